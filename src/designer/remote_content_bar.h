#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>
#include <QUrl>

class QLabel;
class QPushButton;

// The folders whose local pages may load what they name from the internet (pictures,
// style sheets, fonts), kept in a small file of the data folder. A text without a folder
// (an untitled document) is allowed for the run only.
class RemoteContentFolders {
public:
    explicit RemoteContentFolders(QString storePath);
    bool allowed(const QUrl& page) const;
    // Allows the page's folder, and keeps it; false when it could not be kept.
    bool allow(const QUrl& page);

private:
    static QString folderOf(const QUrl& page);

    QString storePath_;
    QStringList folders_;
    bool withoutFolder_ = false;
};

// The bar above the Browser view's page that asks to let a local page load its content
// from the internet.
class RemoteContentBar : public QFrame {
    Q_OBJECT

public:
    explicit RemoteContentBar(QWidget* parent);
    // Shows the bar for page with the texts given.
    void ask(const QUrl& page, const QString& text, const QString& allow, const QString& notNow);
    // The page the bar asks for (empty while hidden).
    QUrl page() const { return isVisible() ? page_ : QUrl(); }
    void dismiss();

signals:
    void allowed(const QUrl& page);

private:
    QLabel* text_;
    QPushButton* allow_;
    QPushButton* notNow_;
    QUrl page_;
};
