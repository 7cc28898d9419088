#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

#include "workbench/prompts.h"

// Prompts for tests: records every call and answers from queues. An empty queue
// answers like a user who closes the box (Cancel / No / nothing chosen).
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        QString kind;  // "message", "input", "open", "openFiles", "save", "folder", "color", "font"
        QString text;
        QString caption;
        Icon icon = Icon::None;
        Buttons buttons = Buttons::Ok;
        FileRequest request;
    };

    Answer message(const QString& text, const QString& caption, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString& caption, const QString& label, const QString& value) override;
    QString openFile(const FileRequest& request) override;
    QStringList openFiles(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    QString chooseFolder(const QString& caption, const QString& folder) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;

    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<QStringList> files;  // for open, openFiles, save and folder; empty list = cancelled
    std::deque<std::optional<QColor>> colors;
    std::deque<std::optional<QFont>> fonts;

    QList<Shown> shown;
    // Texts of the messages shown so far.
    QStringList messages() const;
    void clear() { shown.clear(); }
};
