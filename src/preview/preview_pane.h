#pragma once

#include <QElapsedTimer>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class Engine;
class QTimer;
class QWidget;

namespace designer {
class SourceMap;
}

// The page beside the source: a browser view under every rule of the Browser view's page
// (it is the same engine adapter), which shows a text from memory and keeps its place
// from one text to the next. Nothing of ours goes into the page's document: what we ask
// and do on the page runs in our own script world, and the outline of an element is
// drawn on a widget above the view.
class PreviewPane : public QObject {
    Q_OBJECT

public:
    explicit PreviewPane(QWidget* parent);
    ~PreviewPane() override;

    Engine& engine() const { return *engine_; }
    QWidget* view() const;

    // Shows html with relative addresses against base (empty: none). An update still on
    // its way is replaced by this one; the page keeps its scroll place on the element
    // at its top. A text too large for an address goes through file (the document's
    // file, loaded as it is when fileIsText, else replaced by the text after loading).
    void show(const QString& html, const QUrl& base, bool fileIsText = false);
    // Asks the page where it stands while the user is still typing, so that the next
    // update need not wait for the answer. Cheap to call on every change.
    void prepare();
    // The text the page shows (or is loading), and whether it is there.
    const QString& shownText() const { return shown_; }
    bool isUpToDate() const { return !pending_; }
    // The source map of the text shown, made when first asked for.
    const designer::SourceMap& sourceMap();

    // Scrolls to the element at path when it is out of sight and outlines it briefly.
    void reveal(const QList<int>& path, const QStringList& tags);

signals:
    // The text asked for last is shown and laid out (ms: from show() to that moment).
    void updated(qint64 ms);
    // A script kept the page busy: the text is shown without its scripts.
    void stopped();
    // The user clicked the element at path on the page.
    void clicked(const QList<int>& path, const QStringList& tags);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load(int generation, QJsonObject anchor);
    // The anchor's element named in the new text (typing may have moved it among its siblings).
    void followEdit(QJsonObject& anchor);
    void loaded(bool ok);
    void askClicked(int asks);
    void outline(const QRectF& box);
    void installAnchorScript(const QJsonObject& anchor);
    QPointF scrollOffset() const;
    bool placeIsFresh(int generation, QPointF offset) const;
    void askWhere();

    Engine* engine_ = nullptr;
    QWidget* outline_ = nullptr;
    QTimer* outlineTimer_ = nullptr;
    QString shown_;
    QUrl base_;
    bool fileIsText_ = false;
    bool pending_ = false;
    bool quirks_ = false;
    int generation_ = 0;
    // The page's last answer to where it stands: for the text of which generation, at
    // which scroll offset and how long ago; and the update waiting for an answer.
    QJsonObject place_;
    int placeGeneration_ = -1;
    QPointF placeAt_;
    QElapsedTimer placeAge_;
    bool asking_ = false;
    int askSerial_ = 0;
    int waiting_ = 0;
    QElapsedTimer clock_;
    std::unique_ptr<designer::SourceMap> map_;
    QString previous_;  // the text shown before the one loading, and its map
    std::unique_ptr<designer::SourceMap> previousMap_;
};
