#pragma once

#include "workbench/prompts.h"

// Answers every question with Yes and shows nothing, so the window can be timed unattended.
class SilentPrompts : public Prompts {
public:
    Answer message(const QString&, const QString&, Icon, Buttons) override { return Answer::Yes; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    QString openFile(const FileRequest&) override { return {}; }
    QStringList openFiles(const FileRequest&) override { return {}; }
    QString saveFile(const FileRequest&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&) override { return {}; }
    std::optional<QFont> chooseFont(const QFont&) override { return {}; }
};
