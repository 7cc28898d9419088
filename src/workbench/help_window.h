#pragma once

#include <QDialog>

class QTextBrowser;

// Our short help pages, one per topic number, in German and English.
class HelpWindow : public QDialog {
    Q_OBJECT

public:
    // Shows the topic (0 = contents) in the window kept under parent, created on first use.
    static void showTopic(QWidget* parent, int uiLanguage, int topic);
    // Resource path of a topic's page in a language; the contents page when there is none.
    static QString pagePath(int uiLanguage, int topic);

private:
    explicit HelpWindow(QWidget* parent);
    QTextBrowser* browser_;
};
