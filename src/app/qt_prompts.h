/*
 * A Prompts implementation whose messages, input boxes, file and folder choosers, color chooser
 * and font chooser are Qt dialogs. They open over the widget that was given as parent, either at
 * construction or later through setParent.
 */
#pragma once

#include "app/prompts.h"

#include <QPointer>
#include <QWidget>

// Prompts shown as real Qt dialogs, parented to the main window.
class QtPrompts : public Prompts {
public:
    // The parent may be null at construction and supplied later with setParent.
    explicit QtPrompts(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    Answer message(const QString& text, const QString& caption, Icon icon, Buttons buttons) override;
    std::optional<QString> input(const QString& caption, const QString& label, const QString& value) override;
    QString openFile(const FileRequest& request) override;
    QStringList openFiles(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    QString chooseFolder(const QString& caption, const QString& folder) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;

private:
    // QPointer turns null when the parent widget is destroyed, so the prompts then have no parent
    // instead of a dangling one.
    QPointer<QWidget> parent_;
};
