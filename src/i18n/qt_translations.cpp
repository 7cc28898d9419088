// Qt's own texts (standard dialogs, message-box buttons, key names) follow the
// language of the window.
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/controller_registry.h"
#include "app/main_form.h"
#include "i18n/messages.h"

namespace {

class QtTranslations : public QObject {
public:
    explicit QtTranslations(TMainForm& form) : QObject(&form), form_(form)
    {
        setObjectName(QStringLiteral("QtTranslations"));
        connect(&form, &TMainForm::languageApplied, this, &QtTranslations::apply);
    }

private:
    void apply()
    {
        const bool german = !isEnglish(form_.UiLanguage);
        if (german == installed_) return;
        installed_ = false;
        QCoreApplication::removeTranslator(&translator_);
        // Qt's texts are English already; German comes from the distribution's catalogues.
        if (!german) return;
        if (translator_.load(QStringLiteral("qt_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            installed_ = QCoreApplication::installTranslator(&translator_);
    }

    TMainForm& form_;
    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace

TAVRINO_REGISTER_CONTROLLER(10, [](TMainForm& f) { new QtTranslations(f); });
