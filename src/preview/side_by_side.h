#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

#include "preview/preview_text.h"

class PagePreview;
class PreviewPane;
class QPrinter;
class QSplitter;
class QTimer;
class Workbench;

// The Editor view with the page beside it. On, the editor keeps the left part of its
// page and the page of its current text (never the file) takes the right part; the page
// follows a pause in typing, a click on it finds the element's start tag in the source and
// a caret that rests shows its element on the page. The choice, the splitter, the pause
// and the direction of the split are kept in the data folder.
class SideBySide : public QObject {
    Q_OBJECT

public:
    explicit SideBySide(Workbench& form);
    ~SideBySide() override;

    bool isOn() const { return on_; }
    void setOn(bool on);
    // The page beside the editor; null until the split is first shown.
    PreviewPane* pane() const;
    QSplitter* splitter() const { return splitter_; }
    // Shows the editor's text on the page now (forced: also when it seems unchanged, and
    // for a large document, which follows only on saving and on F5).
    void update(bool forced);
    int delayMs() const { return delayMs_; }
    void setDelay(int ms);
    bool isBelow() const { return below_; }
    // Whether the page has the focus, so that the window's print, zoom and text
    // extraction act on it.
    bool pageHasFocus() const;
    // Asks for the printer before printing the page (tests answer themselves).
    std::function<bool(QPrinter&)> askPrinter;

private:
    void ensureSplit();
    void readChoices();
    void applyOrientation();
    void shareEvenly();
    void applyLanguage();
    void revealCaret();
    void showInSource(const QList<int>& path, const QStringList& tags);
    bool allowLink(const QUrl& url);
    void followLink(const QUrl& url);
    void zoom(bool in);
    void followFocus();
    void runPageCommand(int command);
    void print();
    void printPreview();
    void copyText();
    void showMenu(const QPoint& globalPos);

    Workbench& form_;
    QSettings store_;
    bool on_ = false;
    int delayMs_ = preview::kDefaultDelayMs;
    bool below_ = false;
    QTimer* typing_ = nullptr;
    QTimer* caret_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QWidget* holder_ = nullptr;
    PreviewPane* pane_ = nullptr;
    quint64 textSerial_ = 0;
    quint64 shownSerial_ = 0;
    bool largeSaid_ = false;
    bool ownCaretMove_ = false;
    bool pageCommandsOn_ = false;
    QPointer<PagePreview> preview_;
    std::optional<preview::ElementPlace> lastRevealed_;
};
