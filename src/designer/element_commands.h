#pragma once

#include <QObject>
#include <QString>

#include "designer/engine_elements.h"
#include "designer/table_text.h"

class DesignerCore;
class DesignSession;
class TFormInsTR;
class TFormSelect;
class TFormSelTd;
class ViewSwitch;
class Workbench;

// The table commands of both views (select, insert, delete, merge and split table
// parts, select a form) and the element commands of the Browser view, which find the
// element of a tag around the page's selection and act on it.
class ElementCommands : public QObject {
    Q_OBJECT

public:
    ElementCommands(DesignerCore& core, DesignSession& session, ViewSwitch& views);

    enum class Command { Select, InsertRow, InsertCell, Split, Delete, BlockRemoval, Properties };
    // Finds the element of tag (the engine's upper-case tagName) around the page's
    // selection and applies command to it; false when none was found (the caller says so).
    bool DesignerElementCommand(Command command, const QString& tag);

    void ToolButtonPropertyClick();  // properties of the element at the selection
    void ToolButtonNoDivClick();     // a DIV, SPAN or P removed, its content kept
    void ToolButton20Click();        // properties of the page
    // The element chooser over the element and its ancestors, then the property dialog
    // of the chosen element (the page's for BODY).
    void ShowElementProperties(const ElementHandle& element, const QString& selectedText);

    // Remove formatting in the Designer: the engine's commands, then the heading or span
    // around the selection; the page is saved.
    void RemoveFormatClick();

private:
    // Found: the command acted; NotFound: the search ran and found no such element;
    // Ended: nothing to search, an engine failure or a branch that ends the command.
    enum class Result { Found, NotFound, Ended };
    Result run(Command command, const QString& tag);

    // ---- Editor view ----
    // Selects the element of openTag around the caret; false (and MsgCursorIntoTable)
    // when there is none.
    bool selectInSource(const QString& openTag, const QString& closeTag);
    void deleteInSource(const QString& openTag, const QString& closeTag);
    void insertInSource(designer::TablePart part);
    void mergeInSource();
    void splitInSource();

    // ---- Browser view ----
    // The select and delete commands and their not-found message.
    void elementCommand(Command command, const QString& tag, bool saysNichtGefunden = false);
    void insertRowOnPage(const ElementHandle& row);
    void insertCellOnPage(const ElementHandle& cell);
    // Offers the element clipboard beside the element when it holds an element of
    // clipboardTag; true when it was placed (or the dialog was cancelled).
    bool offerElementClipboard(const ElementHandle& element, const QString& clipboardTag, const QString& before);
    void tableOperation(EngineElements::TableOutcome (EngineElements::*operation)(), int noCellMessage);
    // What an operation's outcome tells the user.
    void sayOutcome(EngineElements::TableOutcome outcome, int noCellMessage);

    template <typename D>
    D& dialog();

    DesignerCore& core_;
    Workbench& form;
    DesignSession& session_;
    ViewSwitch& views_;
};
