#pragma once

#include <QList>
#include <QObject>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>

#include "workbench/designer_host.h"
#include "app/main_form.h"

// The Browser view without the engine: answers what a test sets and records what the
// commands ask of the page. It takes the real designer's place in the window and goes
// with the window.
class FakeDesignerHost : public QObject, public DesignerHost {
public:
    explicit FakeDesignerHost(TMainForm& form) : QObject(&form), form_(form) { form.setDesignerHost(this); }

    // Puts the window into the Browser view over a fake host (only the page index: the
    // real view switch stays out of it).
    static FakeDesignerHost& showBrowserView(TMainForm& form)
    {
        auto* host = new FakeDesignerHost(form);
        const QSignalBlocker quiet(form.pages());
        form.setActiveView(1);
        return *host;
    }

    // ---- What the page answers ----
    bool document = true;
    bool design = false;
    bool succeed = true;
    QString type = QStringLiteral("Text");
    QString selected = QStringLiteral("word");
    std::optional<QString> text = QStringLiteral("a<b Ä");
    QString lastFound;

    // ---- What was asked, in order ----
    // "exec Bold", "insert <br />", "wrap <h2></h2>", "paste …", "browser 32",
    // "navigate about:blank", "editor", "clear".
    QStringList calls;
    struct Command {
        QString name;
        QVariant value;
    };
    QList<Command> commands;  // editing commands with their values
    QStringList inserted;
    QStringList wrapped;  // open + "|" + close

    void SyncSourceFromView() override {}
    std::optional<QString> EngineDocumentHtml(bool) override { return std::nullopt; }
    std::optional<QString> TakeBackSource() override { return std::nullopt; }
    void SwitchToEditorView() override
    {
        calls << QStringLiteral("editor");
        const QSignalBlocker quiet(form_.pages());
        form_.setActiveView(0);
    }
    bool navigate(const QString& address) override
    {
        calls << QStringLiteral("navigate ") + address;
        return succeed;
    }
    QWidget* addressBox() const override { return nullptr; }
    bool hasDocument() const override { return document; }
    bool designMode() const override { return design; }
    bool designModeUsed() const override { return design; }
    bool IsLocalDocument() const override { return document; }
    void ToggleDesignMode() override { design = !design; }
    void resetState() override {}
    void clearTextExtraction() override { calls << QStringLiteral("clear"); }
    QString lastFoundElement() const override { return lastFound; }
    bool InsertDesignerHtml(const QString& html) override
    {
        calls << QStringLiteral("insert ") + html;
        inserted << html;
        return succeed;
    }
    QString ReadDesignerSelection() override { return type == QLatin1String("Text") ? selected : QString(); }
    bool WrapDesignerSelection(const QString& open, const QString& close) override
    {
        calls << QStringLiteral("wrap ") + open + close;
        wrapped << open + u'|' + close;
        return succeed;
    }
    bool execCommand(const QString& name, bool, const QVariant& value) override
    {
        calls << QStringLiteral("exec ") + name;
        commands.append({name, value});
        return true;
    }
    QString selectionType() override { return type; }
    std::optional<QString> selectionText() override { return text; }
    std::optional<QString> selectionHtml() override { return text; }
    bool PasteDesignerHtml(const QString& html) override
    {
        calls << QStringLiteral("paste ") + html;
        return succeed;
    }
    bool browserCommand(int id) override
    {
        calls << QStringLiteral("browser %1").arg(id);
        return true;
    }
    void SelectAllAndCopy() override { calls << QStringLiteral("select all"); }
    QString locationName() const override { return {}; }

private:
    TMainForm& form_;
};
