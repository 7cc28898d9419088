/*
 * Maps an HTML version number to its document type declaration, ending in CR LF.
 */
#include "dialogs/doctype_code.h"

QString DocTypeDeclaration(int htmlVersion)
{
    switch (htmlVersion) {
    case 5: return QStringLiteral("<!DOCTYPE html>\r\n");
    case 4: return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n");
    default: return {};
    }
}
