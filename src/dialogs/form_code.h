#pragma once

#include <QString>

// Forms and the fixed selection lists.

struct FormSpec {
    QString name = QStringLiteral("MyForm");
    QString action;
    QString method = QStringLiteral("post");
    QString encType = QStringLiteral("application/x-www-form-urlencoded");
    QString onSubmit;  // written as typed when its trimmed text is not empty
    bool sampleInput = true;
    bool sampleUpload = false;
    bool submitButton = true;
    bool resetButton = true;
};

// The form element with the chosen sample fields; every line ends in CR LF and
// the code starts with an empty line.
QString FormCode(const FormSpec& in);

// The list box (size 3) and drop-down list (size 1) snippets, six lines each ending in CR LF.
QString SelectBoxSnippet();
QString DropDownSnippet();
