#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The small before-or-after questions of the row and cell insertion: a label over
// three buttons (BitBtn2 before, BitBtn1 after, BitBtn3 cancel). F1 asks for help
// topic 150.
class TableInsertQuestion : public QDialog {
    Q_OBJECT

public:
    static constexpr int kHelpTopic = 150;

    int Sprache = 0;  // 0 German, any other value English

    QLabel* Label1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    QPushButton* BitBtn3;

signals:
    void helpRequested(int topic);

protected:
    TableInsertQuestion(const QString& objectName, const QString& caption, QWidget* parent);
    void keyPressEvent(QKeyEvent* event) override;
};

// Rows: the caller reads Vor (0 before, 1 after, -1 when the window's close box closed
// it) and Abbruch (the cancel button).
class TFormInsTR : public TableInsertQuestion {
    Q_OBJECT

public:
    explicit TFormInsTR(QWidget* parent = nullptr);

    int Vor = -1;
    bool Abbruch = false;

protected:
    void showEvent(QShowEvent* event) override;
};

// Cells: before (Position 0) or after (1); both close with the OK result, the cancel
// button with Cancel.
class TFormSelTd : public TableInsertQuestion {
    Q_OBJECT

public:
    explicit TFormSelTd(QWidget* parent = nullptr);

    int Position = 0;

protected:
    void showEvent(QShowEvent* event) override;
};
