#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Workbench;
class TFormSelPage;

// File > New (menu FileNewItem, toolbar ToolButton1): replaces the document with a new,
// unsaved page, a built-in template or a frameset page.
class NewPageCommands : public QObject {
    Q_OBJECT

public:
    explicit NewPageCommands(Workbench& form);

    // The New command: asks for the template.
    void FileNew();
    // The New command started by the frameset dialog: the new document's text is
    // framesetPage and no template is asked for.
    void FileNewFrameset(const QString& framesetPage);

    TFormSelPage* selPageDialog();

private:
    void newDocument(const QString* framesetPage);

    Workbench& form_;
    QPointer<TFormSelPage> selPage_;
};

// Entry point for the frameset dialog: File > New with the frameset page as the new
// document (the same questions as New: saved scripts, unsaved changes). Does nothing
// when the New command is not installed.
void FileNewFrameset(Workbench& form, const QString& framesetPage);
