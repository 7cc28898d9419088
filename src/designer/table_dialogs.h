#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The question of the row insertion: before or after the row at the caret. The
// caller reads Vor (0 before, 1 after, -1 when the window's close box closed it) and
// Abbruch (the cancel button).
class TFormInsTR : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 150;
    explicit TFormInsTR(QWidget* parent = nullptr);

    int Sprache = 0;  // 0 German, any other value English
    int Vor = -1;
    bool Abbruch = false;

    QLabel* Label1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

signals:
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The question of the cell insertion: before (Position 0) or after (1) the selected
// cell; both close with the OK result, the cancel button with Cancel.
class TFormSelTd : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 150;
    explicit TFormSelTd(QWidget* parent = nullptr);

    int Sprache = 0;
    int Position = 0;

    QLabel* Label1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

signals:
    void helpRequested(int topic);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
