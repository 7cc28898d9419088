// The image command of both views.

#include <QFileInfo>
#include <QLineEdit>
#include <QUrl>

#include "workbench/controllers.h"
#include "workbench/dialog_command.h"
#include "dialogs/image_code.h"
#include "dialogs/image_dialog.h"

namespace {

// Both the menu item and the tool button land here. Which view is active decides whether the
// designer engine or the image dialog inserts the picture.
void Image1Click(Workbench& wb)
{
    if (wb.activeView() != 0) {
        // The engine has no picture dialog of its own for "InsertImage": ask here.
        Prompts::FileRequest req;
        // UiLanguage 0 gives the German caption, and any other value gives English.
        req.caption = wb.context().UiLanguage == 0 ? QStringLiteral("Bild einfügen") : QStringLiteral("Insert image");
        req.filter = imageFileFilter();
        // An unsaved document has no file name, so no starting folder is set.
        if (wb.document().hasFileName()) req.folder = QFileInfo(wb.document().fileName()).absolutePath();
        const QString chosen = wb.prompts().openFile(req);
        if (chosen.isEmpty()) return;
        // The engine receives the picture as a file URL of its absolute path, not as a path
        // relative to the page.
        wb.designer().execCommand(QStringLiteral("InsertImage"), false,
                                  QUrl::fromLocalFile(QFileInfo(chosen).absoluteFilePath()).toString());
        return;
    }

    // The source of an img tag in the selection, if there is one, prefills the dialog so an
    // existing picture can be edited.
    const QString source = findImageSource(wb.editor()->selText());
    // Left empty for an unsaved document, so the dialog has no page folder to resolve relative
    // sources against.
    const QString folder = wb.document().hasFileName() ? QFileInfo(wb.document().fileName()).absolutePath() : QString();
    DialogCommand<TFormImage>(wb, &TFormImage::Sprache, &TFormImage::ImageSrc)
        .run(SnippetPlace::AfterSelection, [&](TFormImage& dlg) {
            dlg.DocumentFolder = folder;
            if (source.isEmpty()) return;
            // A source relative to the page (logo.png, img/logo.png) is found from the page's folder.
            const bool bare = !source.contains(u'\\') && !source.contains(u'/');
            // A bare name or a page-relative source goes into the file-only box, and TestPfad gets
            // the page's folder with a trailing '/'. Any other source, such as a URL or an
            // absolute path, goes into the full-path box.
            if (bare || (!folder.isEmpty() && isPageRelativeSource(source))) {
                dlg.EditFileonly->setText(source);
                dlg.TestPfad = folder.isEmpty() ? QString() : folder + u'/';
            } else {
                dlg.EditComplete->setText(source);
            }
        });
}

}  // namespace

void createImageCommands(Workbench& wb)
{
    // The menu action and the tool button share one handler, so both behave the same in either
    // view.
    connectDialogCommands(wb, QStringLiteral("ImageCommands"), {{Act::Image1, Image1Click}, {Act::ToolButtonImg, Image1Click}});
}
