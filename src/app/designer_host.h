#pragma once

#include <QString>
#include <QVariant>

class Engine;
class QWidget;

#include <optional>

// What the rest of the program asks of the Browser/Designer view. The main window
// starts with the do-nothing host below; the designer folder installs the real one
// (TMainForm::setDesignerHost). Callers never talk to the browser engine directly.
class DesignerHost {
public:
    virtual ~DesignerHost() = default;

    // View hand-back operations used by the document layer and the closing steps.
    virtual void SyncSourceFromView() {}
    // Outer HTML of the page's root element; empty optional when it cannot be read.
    virtual std::optional<QString> EngineDocumentHtml(bool wait)
    {
        (void)wait;
        return std::nullopt;
    }
    // The source as the Browser view hands it back for saving (only the changed spots
    // rewritten); empty optional when the view holds no page of the source.
    virtual std::optional<QString> TakeBackSource() { return std::nullopt; }
    // Makes the Editor view active through the normal view switch (may be refused).
    virtual void SwitchToEditorView() {}

    // Designer state.
    virtual bool hasDocument() const { return false; }
    virtual bool designMode() const { return false; }
    virtual bool designModeUsed() const { return false; }
    virtual bool IsLocalDocument() const { return false; }
    virtual void ToggleDesignMode() {}
    virtual void resetState() {}
    // Forgets a pending text extraction, so no view switch opens the text editor for it (New).
    virtual void clearTextExtraction() {}
    // Navigates the engine to a file or address; false when navigation failed.
    virtual bool navigate(const QString& pathOrUrl)
    {
        (void)pathOrUrl;
        return false;
    }

    // Editing through the engine.
    // Inserts an HTML fragment at the start of the designer selection; false on failure
    // (the caller reports it).
    virtual bool InsertDesignerHtml(const QString& html)
    {
        (void)html;
        return false;
    }
    // Selected plain text; empty for a control selection, no selection or a failure.
    virtual QString ReadDesignerSelection() { return {}; }
    // Replaces the text selection by open + its plain text + close; false on failure.
    virtual bool WrapDesignerSelection(const QString& open, const QString& close)
    {
        (void)open;
        (void)close;
        return false;
    }
    // The engine's editing command ("Bold", "CreateLink", "InsertInputText", ...).
    virtual bool execCommand(const QString& name, bool showUi = false, const QVariant& value = {})
    {
        (void)name;
        (void)showUi;
        (void)value;
        return false;
    }
    // "None", "Text" or "Control".
    virtual QString selectionType() { return QStringLiteral("None"); }

    // Plain text of the page's text selection; empty optional without a document, for a
    // control selection or on failure.
    virtual std::optional<QString> selectionText() { return std::nullopt; }
    // Replaces the text selection by an HTML fragment (pasteHTML); false on failure.
    virtual bool PasteDesignerHtml(const QString& html)
    {
        (void)html;
        return false;
    }
    // Browser commands: 3 save, 7 print preview, 12 copy, 17 select all, 32 find.
    virtual bool browserCommand(int id)
    {
        (void)id;
        return false;
    }
    // Select all in the Browser view: select and copy the page's content.
    virtual void SelectAllAndCopy() {}
    // The engine's location name (the file path for a local page); empty without a page.
    virtual QString locationName() const { return {}; }
    // The address box EditUrl (a QLineEdit) on the toolbar; null until the designer exists.
    virtual QWidget* addressBox() const { return nullptr; }
    // The flattened outer HTML of the element the designer's table and element commands
    // found last; empty when none (cleared whenever the Browser view is entered).
    virtual QString lastFoundElement() const { return {}; }

    // Places the element clipboard next to the page element with this sourceIndex, by way
    // of the source; false on failure.
    virtual bool InsertBesideElement(int sourceIndex, bool after)
    {
        (void)sourceIndex;
        (void)after;
        return false;
    }
    // The element clipboard: outer HTML of the element last taken by the table commands.
    virtual QString elementClipboard() const { return {}; }
    virtual void setElementClipboard(const QString& html) { (void)html; }
    // The engine adapter (src/designer/engine.h) for the designer's own commands; created
    // on first use. Null in the do-nothing host.
    virtual Engine* engine() { return nullptr; }
};
