#pragma once

#include <QString>
#include <QStringList>

// What a reader and other pages see of an HTML page, read by an HTML5 parser the way
// a browser reads it.
struct PageView {
    QString text;           // the text shown, runs of white space folded to one blank
    QStringList anchors;    // every id and every anchor name, sorted, without repeats
    QStringList addresses;  // every href and src value, sorted, without repeats
    QStringList comments;   // the text of every comment and processing instruction, in order
};

PageView viewPage(const QString& html);
