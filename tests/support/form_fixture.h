#pragma once

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include "app/main_form.h"
#include "support/qt_printers.h"
#include "support/scripted_prompts.h"

// A main window over a scripted Prompts and a fresh data folder, shown offscreen.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("TAVRINO_DATA_DIR", dataDir.path().toUtf8());
        prompts = std::make_shared<ScriptedPrompts>();
    }

    // Shown in German, whatever the machine's language, unless told otherwise.
    TMainForm& makeForm(const QStringList& arguments = {}, bool show = true, int uiLanguage = 0)
    {
        form = std::make_unique<TMainForm>(prompts, arguments);
        if (show) form->show();
        form->context().UiLanguage = uiLanguage;
        form->ApplyLanguage();
        return *form;
    }

    QString tempFile(const QString& name, const QByteArray& bytes);
    QByteArray fileBytes(const QString& path) const;

    QTemporaryDir dataDir;
    QTemporaryDir workDir;
    std::shared_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<TMainForm> form;
};
