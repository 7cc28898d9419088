#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

// The element chooser of the properties command and of block removal: the caller fills
// ListBox1 ("<TAG>" entries) and sets BitBtn2's caption ("Property", or "Delete" for
// block removal), shows it and reads SelectIndex (-1: nothing chosen or cancelled).
class TFormSelect : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 80;
    explicit TFormSelect(QWidget* parent = nullptr);

    int Sprache = 0;  // 0 German, any other value English
    int SelectIndex = -1;

    QLabel* Label3;
    QListWidget* ListBox1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

signals:
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
