#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QVariant>

#include <functional>
#include <memory>

#include "designer/engine_elements.h"

class Designer;
class Engine;
class ScriptedPrompts;
class TMainForm;

namespace enginetest {

// Processes events until cond holds or ms have passed; returns cond's last value.
bool waitUntil(const std::function<bool()>& cond, int ms = 10000);
// Waits ms while processing events.
void pause(int ms);

// Small pages in a temporary folder.
class PageFolder {
public:
    QString write(const QString& name, const QByteArray& html);
    QString path(const QString& name) const;

private:
    QTemporaryDir dir_;
};

// Runs script in the page's own (main) world, as a page script would.
QVariant runInPageWorld(Engine& engine, const QString& script);
// Runs script in the isolated world of our page script.
QVariant runIsolated(Engine& engine, const QString& script);
// Selects the text of the element with this id, characters from..to of its first text node.
void selectText(Engine& engine, const QString& id, int from, int to);
// Selects the element with this id as a whole (a control selection for images).
void selectElement(Engine& engine, const QString& id);
// The element the selection names after selecting the first character of the element
// with this id, or (whole) the element itself.
ElementHandle selectedElement(EngineElements& elements, Engine& engine, const QString& id, bool whole = false);
// Clicks the middle of the element with this id with the mouse, as the user does.
void clickElement(Engine& engine, const QString& id);

// An online page: a one-page HTTP server on 127.0.0.1.
class PageServer : public QTcpServer {
public:
    explicit PageServer(QByteArray html);
    QString url(const QString& path) const;
    // The request lines received ("GET /path HTTP/1.1"), in order.
    QStringList requests;

private:
    QByteArray html_;
};

// One bare engine (no main window) for the whole test binary, and a page loaded into it
// from a temporary folder.
Engine& bareEngine();
Engine& loadBare(const QString& name, const QByteArray& html);

// The window's designer and its engine (made on first use).
Designer& designerOf(TMainForm& form);
Engine& engineOf(TMainForm& form);

// One main window for the whole test binary (starting the engine is slow), over a
// scripted Prompts and a temporary data folder, with a folder for the test pages.
struct SharedForm {
    QTemporaryDir data;
    std::shared_ptr<ScriptedPrompts> prompts;
    TMainForm* form = nullptr;
    PageFolder pages;
};
SharedForm& sharedForm();
// Back to the Editor view with no queued answers, nothing shown and nothing modified.
void resetForm();
// Writes a page into the shared folder and opens it as the document; returns its path.
QString openDocument(const QString& name, const QByteArray& html);
// Makes the Browser view active and waits until its page has loaded.
void toBrowserView();

}  // namespace enginetest
