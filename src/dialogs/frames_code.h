#pragma once

#include <QString>

// Frame pages and inline frames, built from the values of the frame dialogs.

struct FrameValues {
    QString source;        // as typed; an empty box gives an empty src value
    QString marginWidth;   // empty (after trimming) counts as "0"
    QString marginHeight;  // empty (after trimming) counts as "0"
    QString scrolling;     // empty (after trimming) counts as "auto"
    bool noResize = true;
};

struct FramesetSpec {
    int frameCount = 2;  // 2, 3 or 4; the layout
    bool borders = true;
    FrameValues frames[4];
    bool english = false;  // language of the no-frames text
};

// The document type line of a frameset page (HTML 4.01 Frameset with its system identifier).
QString FramesetDocType();
// The whole frameset page: document type, head, the frameset of the chosen layout and "</html>".
QString BasicFramesetPage(const FramesetSpec& in);

struct IFrameSpec {
    QString name = QStringLiteral("Inline Page");
    QString width = QStringLiteral("400");
    QString height = QStringLiteral("400");
    QString source = QStringLiteral("Seite.htm");
};

// An inline frame with a plain fallback link, four lines each ending in CR LF.
QString IFrameCode(const IFrameSpec& in);
