#pragma once

#include <QString>

// The link dialog's code: four link types, the checks of the OK button, the link
// type guessed from a selection and the file-address reduction of the no-protocol
// type.

enum LinkType : int {
    LinkWeb = 1,      // 0 means the same to callers
    LinkMail = 2,
    LinkChapter = 3,  // link to "#name" plus the named anchor
    LinkPlain = 4,    // no protocol handling
};

// The texts the dialog holds for its checks and defaults, by language (0 German).
struct LinkTexts {
    QString externalQuestion;
    QString defaultChapterText;  // begins with a double-quote character
    QString anchorText;
    QString missingText;
    QString invalidMail;
    QString missingAddress;
    QString defaultChapterName;
    QString chapterTitle;        // title put in when the chapter type is chosen
};
LinkTexts linkTexts(int language);

struct LinkSpec {
    int type = LinkWeb;
    QString address;  // EditName
    QString text;     // EditColor (the link text)
    QString title;    // EditMyTitle
    QString target;   // ComboBox1
    bool fromBrowser = false;
};

struct LinkResult {
    enum Outcome {
        Built,                  // html holds the link
        AskExternalAddress,     // chapter name looks like a web address: ask, then call again with confirmed
        MissingAddress,
        MissingText,
        InvalidMail,
    };
    Outcome outcome = Built;
    QString html;
    // What the address and link-text boxes show afterwards (also after a failed check).
    QString address;
    QString text;
};

// The OK button. externalConfirmed: the user answered Yes to the question about a
// web address as chapter name.
LinkResult buildLink(const LinkSpec& in, const LinkTexts& texts, bool externalConfirmed = false);

// The type for a selected source text; 0 when it names none (or is shorter than two
// characters). The later rule wins: "http"/"www." web, "#" chapter, "@"/"mailto" mail.
int deriveLinkType(const QString& selection);

// The no-protocol type keeps only the file name of a "file..." address.
QString reduceFileAddress(const QString& address);
