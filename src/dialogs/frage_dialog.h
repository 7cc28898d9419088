#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QPushButton;
class AppContext;

// A group box of radio buttons with an item index, as the small choice dialogs use it.
class RadioGroupBox : public QGroupBox {
    Q_OBJECT

public:
    RadioGroupBox(const QString& caption, const QStringList& items, QWidget* parent = nullptr);
    int itemIndex() const;
    void setItemIndex(int index);
    int count() const;

private:
    QButtonGroup* group_;
};

// The tag choice dialog of the font command: "<span>" (0) or "<font>" (1).
class TFormFrage : public QDialog {
    Q_OBJECT

public:
    explicit TFormFrage(QWidget* parent = nullptr);
    static TFormFrage* of(AppContext& context);

    int Language = 0;

    RadioGroupBox* RadioGroup1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
};
