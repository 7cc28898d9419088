#pragma once

#include <QList>
#include <QObject>
#include <QSettings>
#include <QStringList>
#include <QUrl>

#include <optional>

#include "preview/preview_text.h"

class PreviewPane;
class QSplitter;
class QTimer;
class Workbench;

// The Editor view with the page beside it. On, the editor keeps the left part of its
// page and the page of its current text (never the file) takes the right part; the page
// follows a pause in typing, a click on it finds the element's start tag in the source and
// a caret that rests shows its element on the page. The choice, the splitter and the
// pause are kept in the data folder.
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

private:
    void ensureSplit();
    void applyLanguage();
    void revealCaret();
    void showInSource(const QList<int>& path, const QStringList& tags);
    bool allowLink(const QUrl& url);
    void followLink(const QUrl& url);
    void zoom(bool in);
    void showMenu(const QPoint& globalPos);

    Workbench& form_;
    QSettings store_;
    bool on_ = false;
    int delayMs_ = preview::kDefaultDelayMs;
    QTimer* typing_ = nullptr;
    QTimer* caret_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QWidget* holder_ = nullptr;
    PreviewPane* pane_ = nullptr;
    quint64 textSerial_ = 0;
    quint64 shownSerial_ = 0;
    bool largeSaid_ = false;
    bool ownCaretMove_ = false;
    std::optional<preview::ElementPlace> lastRevealed_;
};
