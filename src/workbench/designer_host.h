#pragma once

#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

// The Browser/Designer view as the window and the document's handlers see it: the
// hand-back of the page into the source, switching back to the Editor view, navigating,
// and forgetting a document. The designer folder installs the real one
// (Workbench::setDesignerHost) when the window is made; tests put a double in its place.
class DesignerHandBack {
public:
    virtual ~DesignerHandBack() = default;

    // Puts the page's changes into the source (the Browser view is being left).
    virtual void SyncSourceFromView() = 0;
    // The page's HTML as the engine has it; empty optional when it cannot be read.
    virtual std::optional<QString> EngineDocumentHtml(bool wait) = 0;
    // The source as the Browser view hands it back for saving (only the changed spots
    // rewritten); empty optional when the view holds no page of the source.
    virtual std::optional<QString> TakeBackSource() = 0;
    // Makes the Editor view active through the normal view switch (may be refused).
    virtual void SwitchToEditorView() = 0;
    // Navigates the engine to a file or address; false when navigation failed.
    virtual bool navigate(const QString& pathOrUrl) = 0;
    // The address box EditUrl on the toolbar.
    virtual QWidget* addressBox() const = 0;
    // Design mode was switched on for the document shown (the closing question).
    virtual bool designModeUsed() const = 0;
    // Forgets everything of the document before (a new or another document).
    virtual void resetState() = 0;
    // Forgets a pending text extraction, so no view switch opens the text editor for it (New).
    virtual void clearTextExtraction() = 0;
};

// What the editing commands ask of the Browser/Designer view. Callers never talk to the
// browser engine directly.
class DesignerEditing {
public:
    virtual ~DesignerEditing() = default;

    // ---- State -----------------------------------------------------------------------
    virtual bool hasDocument() const = 0;
    virtual bool designMode() const = 0;
    virtual bool IsLocalDocument() const = 0;
    virtual void ToggleDesignMode() = 0;
    // The flattened outer HTML of the element the designer's table and element commands
    // found last; empty when none (cleared whenever the Browser view is entered).
    virtual QString lastFoundElement() const = 0;

    // ---- Editing through the engine --------------------------------------------------
    // Inserts an HTML fragment at the start of the designer selection; false on failure
    // (the caller reports it).
    virtual bool InsertDesignerHtml(const QString& html) = 0;
    // Selected plain text; empty for a control selection, no selection or a failure.
    virtual QString ReadDesignerSelection() = 0;
    // Replaces the text selection by open + its plain text + close; false on failure.
    virtual bool WrapDesignerSelection(const QString& open, const QString& close) = 0;
    // The engine's editing command ("Bold", "CreateLink", "InsertInputText", ...).
    virtual bool execCommand(const QString& name, bool showUi = false, const QVariant& value = {}) = 0;
    // "None", "Text" or "Control".
    virtual QString selectionType() = 0;
    // Plain text of the page's text selection; empty optional without a document, for a
    // control selection or on failure.
    virtual std::optional<QString> selectionText() = 0;
    // The markup of the page's text selection (or of nothing, for an empty one); empty
    // optional without a document, for a control selection or on failure.
    virtual std::optional<QString> selectionHtml() = 0;
    // Replaces the text selection by an HTML fragment (pasteHTML); false on failure.
    virtual bool PasteDesignerHtml(const QString& html) = 0;
    // Browser commands: 3 save, 7 print preview, 12 copy, 17 select all, 32 find.
    virtual bool browserCommand(int id) = 0;
    // Select all in the Browser view: select and copy the page's content.
    virtual void SelectAllAndCopy() = 0;
    // The engine's location name (the file path for a local page); empty without a page.
    virtual QString locationName() const = 0;
};

// Both sides, as the designer implements them and the window holds them.
class DesignerHost : public DesignerHandBack, public DesignerEditing {};
