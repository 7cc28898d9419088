#pragma once

#include <QObject>
#include <QString>

#include "workbench/prompts.h"

class Workbench;
class SourceEditor;

// What the controllers of this folder share: the form, the active view, the
// document's line break and the two ways a command changes the source (the
// selection, or the whole text), each one undo step that sets the modified flag.
class CommandsBase : public QObject {
    Q_OBJECT

public:
    explicit CommandsBase(Workbench& form);

protected:
    SourceEditor& editor() const;
    bool browserView() const;  // the Browser view is active
    // The document's line break, as the editor writes it.
    QString eol() const;
    // Replaces the selection (or inserts at the caret) as one undo step.
    void replaceSelection(const QString& text);
    // Replaces the whole text as one undo step when it changed; the caret keeps its
    // position as far as the new text allows.
    void replaceWholeText(const QString& text);
    // Message boxes with the program name as caption.
    void showMsg(int key, Prompts::Icon icon) const;
    void showText(const QString& text, Prompts::Icon icon) const;
    bool english() const;
    static QString programName() { return QStringLiteral("Tavrino"); }

    Workbench& form;
};
