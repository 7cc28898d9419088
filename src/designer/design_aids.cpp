// Design-time borders (a temporary style sheet of the page) and tag glyphs. Neither
// ever reaches the source: the page's HTML is always taken without them.
#include <QAction>

#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "designer/design_session.h"
#include "designer/designer_core.h"
#include "designer/engine.h"

namespace {

const QString kCaption = QStringLiteral("Tavrino");

}  // namespace

void DesignSession::setBordersMarked(bool marked)
{
    bordersMarked_ = marked;
    // The flag is set while the borders are off; the button shows pressed while they are on.
    core_.setActionChecked(Act::ToolButtonBorders, !marked);
}

void DesignSession::raiseShowHtml()
{
    core_.setActionChecked(Act::ToolButtonShowHtml, false);
}

bool DesignSession::waitReady()
{
    Engine* e = core_.engineIfCreated();
    return e && e->waitUntilLoaded();
}

void DesignSession::ToolButtonBordersClick()
{
    // The mark follows the borders, not the click.
    setBordersMarked(bordersMarked_);
    if (core_.refusedInEditorView() || !core_.hasPage()) return;
    if (!borderStyleFlag_ && !core_.engine().designMode().value_or(false)) return;
    SwitchBorderStyle();
}

void DesignSession::createBorderStyle()
{
    if (!core_.hasPage() || !form.DesignModeAvailable) return;
    waitReady();
    borderStyleFlag_ = true;
    // A source that already holds the style keeps it (and gets no second one).
    if (form.editor()->text().contains(QLatin1String("<style title=tmpie8style>"), Qt::CaseInsensitive)) return;
    if (!core_.engine().createBorderStyle()) borderStyleFlag_ = false;
    waitReady();
}

void DesignSession::SwitchBorderStyle()
{
    if (!borderStyleFlag_) {
        createBorderStyle();
        return;
    }
    if (!core_.hasPage()) return;
    waitReady();
    switch (core_.engine().toggleBorderStyle()) {
    case Engine::BorderToggle::Enabled:
        setBordersMarked(false);
        break;
    case Engine::BorderToggle::Disabled:
        setBordersMarked(true);
        break;
    case Engine::BorderToggle::NotOurs:
        break;
    case Engine::BorderToggle::Failed:
        form.prompts().message(QStringLiteral("SwitchBorders: Error temporary style!"), kCaption,
                               Prompts::Icon::Warning, Prompts::Buttons::Ok);
        break;
    }
}

void DesignSession::RemoveBorderStyle()
{
    Engine* engine = core_.engineIfCreated();
    if (!engine) return;
    borderStyleFlag_ = false;
    setBordersMarked(true);
    // Not waited for: every text taken from the page leaves the style out anyway, and the
    // source is checked as well, so it can never reach the file.
    engine->post(QStringLiteral("removeBorderStyle"));
    SourceEditor* editor = form.editor();
    const QString text = editor->text();
    if (text.contains(QLatin1String("tmpie8style"), Qt::CaseInsensitive))
        editor->replaceChangedPart(designer::StripBorderStyleFromSource(text));
}

void DesignSession::dropBorderStyle()
{
    if (borderStyleFlag_) RemoveBorderStyle();
}

void DesignSession::ToolButtonShowHtmlClick()
{
    QAction* button = form.action(Act::ToolButtonShowHtml);
    const bool down = button && button->isChecked();
    if (core_.refusedInEditorView() || !core_.hasPage()) {
        raiseShowHtml();
        return;
    }
    if (!core_.engine().designMode().value_or(false)) {
        core_.say(MsgEnableDesignMode, Prompts::Icon::Warning);
        raiseShowHtml();
        return;
    }
    if (!form.DesignModeAvailable) return;
    waitReady();
    // A page that refuses is ignored.
    core_.engine().setGlyphs(down);
}
