#pragma once

#include <QString>

#include <functional>
#include <optional>

class AppContext;
class ElementAccess;
class QDialog;
class SourceEditor;

// What showing a property dialog needs beyond the element.
struct PropertyEnvironment {
    AppContext& context;
    // The source, for the style look-ups of the cell and block style dialogs and the
    // CSS list of the page properties; may be null.
    SourceEditor* editor = nullptr;
    // Shows a dialog modally and answers its result; tests replace it.
    std::function<int(QDialog&)> exec = defaultExec;

    static int defaultExec(QDialog& dialog);
};

enum class EditOutcome {
    Written,    // OK, and every changed box was written (possibly none)
    Cancelled,  // the dialog was cancelled; nothing written
    Failed,     // reading the element, or writing a box, failed; boxes before it stay written
};

struct PropertyEdit {
    EditOutcome outcome = EditOutcome::Cancelled;
    // The document is to be saved now (the image and link dialogs whatever their result,
    // the block style dialog after OK, the HTML dialog after a change).
    bool saveDocument = false;
    QString failedBox;  // object name of the box whose value failed
};

// Fills the property dialog of the element's tag (upper case, the engine's tagName)
// from the element, shows it and on OK writes the changed boxes back, in the order and
// by the rules of each dialog. selectedText is the link text for the link dialog.
// Failed: the caller shows MsgElementPropsError.
PropertyEdit editElementProperties(PropertyEnvironment& environment, const QString& tag, ElementAccess& element,
                                   const QString& selectedText = {});

struct PageEdit {
    EditOutcome outcome = EditOutcome::Cancelled;
    // After OK: the page's title as read back after writing (for the window caption);
    // empty optional when it could not be read.
    std::optional<QString> title;
    // The find button chose a style sheet: its place in the source (outcome Cancelled).
    int foundPosition = -1;
    int foundLength = 0;
};

// The page properties: fills TfrmPageProp from the page, shows it and on OK writes the
// changed boxes back. A failure ends it without a message (outcome Failed); values
// written before it stay.
PageEdit editPageProperties(PropertyEnvironment& environment, ElementAccess& page, bool designMode);
