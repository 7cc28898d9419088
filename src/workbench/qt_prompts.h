#pragma once

#include "workbench/prompts.h"

#include <QPointer>
#include <QSize>
#include <QWidget>

class QFileDialog;

// Prompts shown as real Qt dialogs, parented to the main window.
class QtPrompts : public Prompts {
public:
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    // Where the file dialogs' size is kept from one showing (and run) to the next.
    void setSizeStore(QSize* size) { dialogSize_ = size; }

    Answer message(const QString& text, const QString& caption, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString& caption, const QString& label, const QString& value) override;
    QString openFile(const FileRequest& request) override;
    QStringList openFiles(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    QString chooseFolder(const QString& caption, const QString& folder) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;

private:
    // Runs a file dialog at the kept size (or one that shows its columns) and keeps its size.
    int execSized(QFileDialog& dialog);

    QPointer<QWidget> parent_;
    QSize* dialogSize_ = nullptr;
};
