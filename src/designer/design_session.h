#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "designer/designer_text.h"
#include "designer/engine_elements.h"
#include "designer/source_map.h"
#include "designer/take_back.h"
#include "designer/view_switch.h"

class DesignerCore;
enum class TextEncoding;
class Engine;
class Workbench;

// Design mode on the page of the document: the design load of the source and taking
// the user's changes back into it, the design aids (borders, tag glyphs), what the
// selection was when the view was left, and the element state of the table and
// element commands. The view switch below it sees it as its Session.
class DesignSession : public QObject, public ViewSwitch::Session {
    Q_OBJECT

public:
    DesignSession(DesignerCore& core, ViewSwitch& views);

    bool designFlag() const { return designFlag_; }
    bool designModeUsed() const { return designModeUsed_; }
    // Forgets everything of the document before.
    void reset();

    // ---- Design mode -------------------------------------------------------------------
    void BrowserEditmode1Click();
    void ToggleDesignMode() override;
    // Design mode ends without the command (a view switch, a navigation, a reload).
    void leaveDesignWithoutCommand() override;
    // A page finished loading: a load while the flag was set ends design mode.
    void pageLoaded() override;
    // The address box navigates: design mode ends the way its command ends it.
    void endDesignByCommand();

    // ---- The design load and taking changes back -----------------------------------------
    // While the user looks at the document's page: its design load is parsed on the page
    // ahead of time, so that design mode goes on without loading the page again.
    void prepareDesignLoad();
    // Whether the page is the design load this session made of the source.
    bool valid() const override;
    // The source with what the user changed on the page spliced in, plus the generator
    // element when asked; empty when the page is not a design load of the source or
    // does not answer.
    std::optional<QString> takeBackChanges(bool withGenerator) override;
    // Restores the code that is not HTML into HTML taken from the design load.
    QString restorePieces(const QString& html) const override;

    // ---- Selection and editing ---------------------------------------------------------------
    designer::SelectionMemory& selectionMemory() { return memory_; }
    QString ReadDesignerSelection();
    // The Browser view is left: its text selection is remembered for the Editor view.
    void rememberSelection() override;
    bool InsertDesignerHtml(const QString& html);
    bool WrapDesignerSelection(const QString& open, const QString& close);
    // Places html next to the page element, by way of the source, and loads the page
    // again; false on failure.
    bool InsertBesideElement(const ElementHandle& element, bool after, const QString& html);
    // The Editor view was entered: it selects what was selected on the page.
    void editorViewEntered() override;

    // The element state of the table and element commands: the flattened outer HTML of
    // the element found last (cleared when the Browser view is entered) and of the last
    // table, row or cell found through a text selection (kept for the run); what the
    // last selection command selected; remove formatting in progress.
    QString elementClipboard;
    QString lastFoundElement;
    bool cellSelected = false;
    bool rowOrTableSelected = false;
    bool removeFormattingMode = false;
    // The last select command left an element's whole content selected on the page.
    bool elementSelected = false;
    // The Browser view was entered: nothing found before counts any more.
    void browserViewEntered() override;

    // ---- Design aids ---------------------------------------------------------------------
    void ToolButtonBordersClick();
    void ToolButtonShowHtmlClick();
    void SwitchBorderStyle();
    void RemoveBorderStyle();
    void dropBorderStyle() override;
    // The tag-glyph button goes up (a load or a switch ends the glyphs).
    void raiseShowHtml();
    bool borderStyleFlag() const { return borderStyleFlag_; }
    bool bordersMarked() const { return bordersMarked_; }

private:
    // Runs edit on a text (or empty) selection of the page; a control selection or no
    // page is left alone and counts as done. False: the engine did not answer.
    bool withEditableSelection(const std::function<bool(Engine&)>& edit);
    void setDesignFlag(bool on);
    bool enterDesignLoad();
    // The source of the page shown: the editor's text for the document's file.
    std::optional<QString> shownSource(TextEncoding* encoding) const;
    static designer::DesignText designText(const QString& source, const std::optional<designer::PageCharset>& charset);
    // The design load, design mode on, and the map of the source.
    void designLoadAndSwitchOn();
    // Where the page's elements lie in the text of the design load, made on first use.
    const designer::SourceMap& sourceMap();
    // Design mode, change tracking and the borders on the page just loaded for design.
    void switchOnDesign();
    void createBorderStyle();
    void setBordersMarked(bool marked);
    bool waitReady();
    void rewordWidgets();
    // Sets the modified mark when the page has changed since it was last asked.
    void noticePageChanges();
    // Selects in the Editor view what was selected on the page.
    void PlaceEditorCaret();

    DesignerCore& core_;
    Workbench& form;
    ViewSwitch& views_;

    bool designFlag_ = false;
    bool designModeUsed_ = false;
    // Design mode went on just now, in the command still running: nothing on the page can
    // have changed yet.
    bool untouched_ = false;
    designer::SelectionMemory memory_;
    // Where the element a select command left selected lies in the source: its text there
    // and its position in the text of the design load; empty when there is none.
    QString selectedElementSource_;
    qsizetype selectedElementAt_ = -1;
    void rememberSelectedElement();
    std::optional<designer::SourceSpot> rememberedElementSpot();
    bool borderStyleFlag_ = false;
    bool bordersMarked_ = true;
    QTimer changePoll_;
    int seenChanges_ = 0;

    // The source a design load showed: what changes are spliced into.
    struct DesignLoad {
        QString source;
        designer::DesignText design;
        std::optional<designer::PageCharset> charset;
        std::shared_ptr<const designer::SourceMap> map;
        bool quirks = false;
        bool ready = false;
        int loadCount = -1;
        // The prepared copy to swap in when design mode goes on (0: none).
        int swapToken = 0;
    };
    DesignLoad load_;
    // The design load parsed on the page ahead of time.
    struct Prepared {
        int token = 0;
        int loadCount = -1;
        QString source;
        designer::DesignText design;
        bool quirks = false;
    };
    Prepared prepared_;
};
