#pragma once

#include <QString>

// The document type declaration for a version (5 or 4) followed by CR LF; empty otherwise.
QString DocTypeDeclaration(int htmlVersion);
// The version for a radio index: 0 "HTML 5" gives 5, 1 "HTML 4" gives 4.
inline int HtmlVersionForIndex(int index) { return 5 - index; }
