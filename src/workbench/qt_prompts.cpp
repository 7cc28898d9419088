/*
 * Implements the Prompts seam with real Qt dialogs parented to parent_, and converts stored
 * filters into Qt's filter syntax. The three file methods share prepare, which applies caption,
 * filter, start folder, file name and default suffix. Every file and folder dialog then runs
 * through execSized, which picks a size, sets the detail columns to fit their contents and writes
 * the final size back to the store given to setSizeStore. Message boxes turn the Icon and Buttons
 * choices into standard buttons and map the pressed one back to an Answer. A cancelled dialog
 * comes back as an empty string, list or optional.
 */
#include "workbench/qt_prompts.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTreeView>

QString qtFileFilter(const QString& storedFilter)
{
    const QStringList parts = storedFilter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        filters.append(parts[i] + QStringLiteral(" (") + patterns + u')');
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

// Joins folder and file name for selectFile; with no folder the bare name is used, and with no
// name the folder alone.
QString startPath(const Prompts::FileRequest& r)
{
    if (r.folder.isEmpty()) return r.fileName;
    return r.fileName.isEmpty() ? r.folder : QDir(r.folder).filePath(r.fileName);
}

void prepare(QFileDialog& d, const Prompts::FileRequest& r)
{
    d.setWindowTitle(r.caption);
    if (!r.filter.isEmpty()) d.setNameFilter(qtFileFilter(r.filter));
    if (!r.folder.isEmpty()) d.setDirectory(r.folder);
    if (!r.fileName.isEmpty()) d.selectFile(startPath(r));
    if (!r.defaultSuffix.isEmpty()) d.setDefaultSuffix(r.defaultSuffix);
}

// Wide and tall enough for the name, size, type and date columns of the detail view.
constexpr QSize kFileDialogSize(980, 600);

}  // namespace

int QtPrompts::execSized(QFileDialog& d)
{
    // A stored size is used only when it is valid; an unset store, or a store holding an invalid
    // size such as a default QSize, falls back to 980 by 600.
    QSize size = dialogSize_ && dialogSize_->isValid() ? *dialogSize_ : kFileDialogSize;
    QScreen* screen = parent_ ? parent_->screen() : QGuiApplication::primaryScreen();
    // Clamped to the screen's available area, e.g. 980x600 on a 1280x560 area becomes 980x560.
    if (screen) size = size.boundedTo(screen->availableGeometry().size());
    d.resize(size);
    // The detail view's columns follow their contents and the name takes the rest, so that
    // sizes, types and dates are never cut.
    if (auto* view = d.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    const int result = d.exec();
    // The size the user left the dialog at is written back whether the dialog was accepted or
    // cancelled.
    if (dialogSize_) *dialogSize_ = d.size();
    return result;
}

Prompts::Answer QtPrompts::message(const QString& text, const QString& caption, Icon icon, Buttons buttons)
{
    QMessageBox box(parent_);
    box.setWindowTitle(caption);
    box.setText(text);
    // Confirmation and Question share Qt's question icon; None leaves the box without an icon.
    switch (icon) {
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Confirmation:
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::None:
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        // The escape button decides what Esc and closing the window return.
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    }
    const int result = box.exec();
    switch (result) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    // Escape, a closed box or Cancel land here; a Yes/No box has no Cancel button, so it answers
    // No.
    default:
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

std::optional<QString> QtPrompts::input(const QString& caption, const QString& label, const QString& value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent_, caption, label, QLineEdit::Normal, value, &ok);
    // ok tells a cancel apart from an accepted empty text, which comes back as an empty string
    // rather than nullopt.
    if (!ok) return std::nullopt;
    return text;
}

QString QtPrompts::openFile(const FileRequest& request)
{
    QFileDialog d(parent_);
    prepare(d, request);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    // A rejected dialog and an empty selection both give an empty string, which callers read as
    // cancelled.
    if (execSized(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

QStringList QtPrompts::openFiles(const FileRequest& request)
{
    QFileDialog d(parent_);
    prepare(d, request);
    d.setFileMode(QFileDialog::ExistingFiles);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    if (execSized(d) != QDialog::Accepted) return {};
    return d.selectedFiles();
}

QString QtPrompts::saveFile(const FileRequest& request)
{
    QFileDialog d(parent_);
    prepare(d, request);
    d.setFileMode(QFileDialog::AnyFile);
    d.setAcceptMode(QFileDialog::AcceptSave);
    // The callers ask their own overwrite question.
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (execSized(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

QString QtPrompts::chooseFolder(const QString& caption, const QString& folder)
{
    // Caption and start folder go to the constructor instead of prepare, since there is no
    // FileRequest here.
    QFileDialog d(parent_, caption, folder);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly, true);
    if (execSized(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) return {};
    return d.selectedFiles().first();
}

std::optional<QColor> QtPrompts::chooseColor(const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, parent_);
    // getColor returns an invalid colour when cancelled, which becomes nullopt.
    if (!c.isValid()) return std::nullopt;
    return c;
}

std::optional<QFont> QtPrompts::chooseFont(const QFont& initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parent_);
    if (!ok) return std::nullopt;
    return f;
}
