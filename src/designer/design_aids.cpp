// Design-time borders (a temporary style sheet of the page) and tag glyphs. Neither
// ever reaches the source: the page's HTML is always taken without them.
#include <QAction>

#include "app/main_form.h"
#include "app/source_editor.h"
#include "designer/designer_controller.h"
#include "designer/engine.h"

namespace {

const QString kCaption = QStringLiteral("Tavrino");

}  // namespace

void DesignerController::setBordersMarked(bool marked)
{
    bordersMarked_ = marked;
    // The flag is set while the borders are off; the button shows pressed while they are on.
    if (QAction* a = form.action(QStringLiteral("ToolButtonBorders"))) a->setChecked(!marked);
}

void DesignerController::raiseShowHtml()
{
    if (QAction* a = form.action(QStringLiteral("ToolButtonShowHtml"))) a->setChecked(false);
}

bool DesignerController::waitReady()
{
    return engine_ && engine_->waitUntilLoaded();
}

void DesignerController::ToolButtonBordersClick()
{
    // The mark follows the borders, not the click.
    setBordersMarked(bordersMarked_);
    if (form.activeView() == 0) {
        form.prompts().message(form.msg(MsgSwitchToBrowser), kCaption, Prompts::Icon::Information,
                               Prompts::Buttons::Ok);
        return;
    }
    if (!hasDocument()) return;
    if (!borderStyleFlag_ && !engine_->designMode().value_or(false)) return;
    SwitchBorderStyle();
}

void DesignerController::createBorderStyle()
{
    if (!hasDocument() || !form.DesignModeAvailable) return;
    waitReady();
    borderStyleFlag_ = true;
    // A source that already holds the style keeps it (and gets no second one).
    if (form.editor()->text().contains(QLatin1String("<style title=tmpie8style>"), Qt::CaseInsensitive)) return;
    if (!engine_->createBorderStyle()) borderStyleFlag_ = false;
    waitReady();
}

void DesignerController::SwitchBorderStyle()
{
    if (!borderStyleFlag_) {
        createBorderStyle();
        return;
    }
    if (!hasDocument()) return;
    waitReady();
    switch (engine_->toggleBorderStyle()) {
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

void DesignerController::RemoveBorderStyle()
{
    if (!engine_) return;
    borderStyleFlag_ = false;
    setBordersMarked(true);
    // Not waited for: every text taken from the page leaves the style out anyway, and the
    // source is checked as well, so it can never reach the file.
    engine_->post(QStringLiteral("removeBorderStyle"));
    SourceEditor* editor = form.editor();
    if (editor->text().contains(QLatin1String("tmpie8style"), Qt::CaseInsensitive)) {
        editor->setText(designer::StripBorderStyleFromSource(editor->text()));
    }
}

void DesignerController::ToolButtonShowHtmlClick()
{
    QAction* button = form.action(QStringLiteral("ToolButtonShowHtml"));
    const bool down = button && button->isChecked();
    if (form.activeView() == 0) {
        form.prompts().message(form.msg(MsgSwitchToBrowser), kCaption, Prompts::Icon::Information,
                               Prompts::Buttons::Ok);
        raiseShowHtml();
        return;
    }
    if (!hasDocument()) {
        raiseShowHtml();
        return;
    }
    if (!engine_->designMode().value_or(false)) {
        form.prompts().message(form.msg(MsgEnableDesignMode), kCaption, Prompts::Icon::Warning,
                               Prompts::Buttons::Ok);
        raiseShowHtml();
        return;
    }
    if (!form.DesignModeAvailable) return;
    waitReady();
    // A page that refuses is ignored.
    engine_->setGlyphs(down);
}
