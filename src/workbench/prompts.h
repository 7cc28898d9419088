#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Every message box, input box and file, folder, colour or font dialog a handler
// shows goes through this seam. The Qt implementation shows real dialogs; tests
// use a scripted one that records what was shown and answers from a queue.
class Prompts {
public:
    enum class Icon { None, Information, Warning, Error, Confirmation, Question };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    struct FileRequest {
        QString caption;
        QString folder;    // initial folder; empty keeps the last one
        QString fileName;  // initial file name
        // Filter in the stored form "Text|*.a;*.b|Text|*.c" (pairs of text and patterns).
        QString filter;
        QString defaultSuffix;
    };

    virtual ~Prompts() = default;

    // Closing the box without a button answers Cancel (or No where there is no Cancel).
    virtual Answer message(const QString& text, const QString& caption, Icon icon, Buttons buttons) = 0;
    // Empty optional: cancelled.
    virtual std::optional<QString> input(const QString& caption, const QString& label, const QString& value) = 0;
    // Empty result: cancelled.
    virtual QString openFile(const FileRequest& request) = 0;
    virtual QStringList openFiles(const FileRequest& request) = 0;
    virtual QString saveFile(const FileRequest& request) = 0;
    virtual QString chooseFolder(const QString& caption, const QString& folder) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;

    // Shorthand for the common one-button message.
    void show(const QString& text, const QString& caption, Icon icon)
    {
        message(text, caption, icon, Buttons::Ok);
    }
};

// Converts the stored filter form "Text|*.a;*.b|Text|*.c" into Qt's "Text (*.a *.b);;Text (*.c)".
QString qtFileFilter(const QString& storedFilter);
