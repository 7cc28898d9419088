#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPageLayout>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

// A bare engine view of the Designer's size, nothing of ours in it.
struct BareEngine {
    // How long a call into the page is waited for.
    static constexpr int kCallWaitMs = 30000;
    QWebEngineProfile profile;
    QWebEnginePage* page = new QWebEnginePage(&profile);
    QWebEngineView view;
    BareEngine()
    {
        view.setPage(page);
        view.resize(1000, 600);
        view.show();
    }
    ~BareEngine()
    {
        view.setPage(nullptr);
        delete page;
    }
    void load(const QString& path)
    {
        QEventLoop loop;
        QObject::connect(page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        page->load(QUrl::fromLocalFile(path));
        loop.exec();
    }
    // Until the page loaded is laid out and the renderer answers: where a timed step on it
    // starts (ours starts from the same point).
    void settle() { run(QStringLiteral("document.body ? document.body.offsetHeight : 0")); }
    // The engine's own design mode on the page at path, loaded here: from the page loaded,
    // laid out, looked at lookMs and the renderer answering, design mode and the border rules
    // with a forced layout. Returns the milliseconds of that switch.
    double timedDesignModeOn(const QString& path, int lookMs)
    {
        load(path);
        settle();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < lookMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        settle();
        clock.restart();
        run(QStringLiteral("document.designMode='on';"));
        bordersAndLayout();
        return double(clock.elapsed());
    }
    // Lets the page go, so that the bare engine holds nothing while ours is timed.
    void unload()
    {
        QEventLoop loop;
        QObject::connect(page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
        QTimer::singleShot(30000, &loop, &QEventLoop::quit);
        page->setHtml(QString());
        loop.exec();
    }
    // Runs a script in the page and waits for its answer.
    QVariant run(const QString& script)
    {
        QVariant answer;
        QEventLoop loop;
        page->runJavaScript(script, [&](const QVariant& v) {
            answer = v;
            loop.quit();
        });
        QTimer::singleShot(kCallWaitMs, &loop, &QEventLoop::quit);
        loop.exec();
        return answer;
    }
    // Prints the page to PDF as the preview does, and waits for the document.
    QByteArray printToPdf(const QPageLayout& layout)
    {
        QByteArray pdf;
        QEventLoop loop;
        page->printToPdf(
            [&](const QByteArray& data) {
                pdf = data;
                loop.quit();
            },
            layout);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        return pdf;
    }
    // The same five border rules the Designer adds, and a forced layout with them.
    void bordersAndLayout() { run(withBorders(QString())); }
    // What the engine itself has to do for our round trip after the load, each step one
    // call into the page as ours are: design mode and the border rules with a layout, the
    // selection, the bold command, reading the changed paragraph and design mode off.
    void designBoldAndBack()
    {
        run(withBorders(QStringLiteral("document.designMode='on';")));
        run(QStringLiteral("(function(){var t=document.getElementById('last').firstChild;"
                           "var r=document.createRange();r.setStart(t,4);r.setEnd(t,7);"
                           "getSelection().removeAllRanges();getSelection().addRange(r);})()"));
        run(QStringLiteral("document.execCommand('bold')"));
        run(QStringLiteral("(function(){var p=document.getElementById('last').outerHTML;"
                           "document.designMode='off';return p;})()"));
    }

private:
    static QString withBorders(const QString& before)
    {
        return QStringLiteral("(function(){") + before +
               QStringLiteral("var e=document.createElement('style');e.textContent="
                              "'TABLE,TD,FORM,DIV{border-width:1px;border-style:dotted;border-color:gray}"
                              "IMG{border-width:1px;border-style:solid;border-color:gray}';"
                              "document.head.appendChild(e);return document.body.offsetHeight;})()");
    }
};
