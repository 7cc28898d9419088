// The image command of both views.

#include <QFileInfo>
#include <QLineEdit>
#include <QObject>
#include <QUrl>

#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"
#include "dialogs/image_code.h"
#include "dialogs/image_dialog.h"

namespace {

class ImageCommands : public QObject {
public:
    explicit ImageCommands(Workbench& form) : QObject(&form), form_(form)
    {
        setObjectName(QStringLiteral("ImageCommands"));
        form.connectAction(QStringLiteral("Image1"), this, &ImageCommands::Image1Click);
        form.connectAction(QStringLiteral("ToolButtonImg"), this, &ImageCommands::Image1Click);
    }

    void Image1Click()
    {
        if (form_.activeView() != 0) {
            // The engine has no picture dialog of its own for "InsertImage": ask here.
            Prompts::FileRequest req;
            req.caption = form_.context().UiLanguage == 0 ? QStringLiteral("Bild einfügen") : QStringLiteral("Insert image");
            req.filter = imageFileFilter();
            if (form_.document().hasFileName()) req.folder = QFileInfo(form_.document().fileName()).absolutePath();
            const QString chosen = form_.prompts().openFile(req);
            if (chosen.isEmpty()) return;
            form_.designer().execCommand(QStringLiteral("InsertImage"), false,
                                         QUrl::fromLocalFile(QFileInfo(chosen).absoluteFilePath()).toString());
            return;
        }

        SourceEditor* ed = form_.editor();
        const QString selected = ed->selText();
        const QString source = findImageSource(selected);
        TFormImage& dlg = TFormImage::instance(form_.context());
        dlg.Sprache = form_.context().UiLanguage;
        const QString folder = form_.document().hasFileName() ? QFileInfo(form_.document().fileName()).absolutePath() : QString();
        dlg.DocumentFolder = folder;
        if (!source.isEmpty()) {
            // A source relative to the page (logo.png, img/logo.png) is found from the page's folder.
            const bool bare = !source.contains(u'\\') && !source.contains(u'/');
            if (bare || (!folder.isEmpty() && isPageRelativeSource(source))) {
                dlg.EditFileonly->setText(source);
                dlg.TestPfad = folder.isEmpty() ? QString() : folder + u'/';
            } else {
                dlg.EditComplete->setText(source);
            }
        }
        dlg.exec();
        if (!dlg.ImageSrc.isEmpty()) ed->setSelText(selected + dlg.ImageSrc);
    }

private:
    Workbench& form_;
};

}  // namespace

void createImageCommands(Workbench& f) { new ImageCommands(f); }
