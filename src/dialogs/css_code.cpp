/*
 * Turns a CssSpec into CSS text, using fixed tables for the property prefixes, the link selectors
 * and the default link styles. Each table is indexed by CssProperty or by link index, so the order
 * of each table must match its enum or count. buildCss writes the declarations in enum order and
 * skips blank values. Only in block mode does it wrap the result in a style element, comment
 * markers and the selector's braces; in one-line mode the separator is empty, so everything runs
 * together.
 */
#include "dialogs/css_code.h"

namespace {

const char* const kPrefixes[kCssPropertyCount] = {
    "position:", "top:", "left:", "width:", "margin:", "border-width:", "border-color:",
    "border-style:", "padding:", "font-family:", "font-size:", "font-weight:", "font-style:",
    "color:", "text-decoration:", "text-align:", "background-image:url(", "background-repeat:",
    "background-position:", "background-attachment:", "background-color:",
};

const char* const kLinkSelectors[kCssLinkStyleCount] = {
    "a:link {", "a:visited {", "a:focus {", "a:hover {", "a:active {",
};

const char* const kLinkDefaults[kCssLinkStyleCount] = {
    "font-weight:bold; color:blue; text-decoration:underline;",
    "font-weight:bold; color:silver; text-decoration:underline;",
    "font-weight:bold; color:red; text-decoration:underline;",
    "font-weight:bold; color:purple; text-decoration:none; ",
    "font-weight:bold; color:black; text-decoration:underline;",
};

// A box holding only blanks counts as empty, so it produces no declaration.
bool present(const QString& s) { return !s.trimmed().isEmpty(); }

}  // namespace

QString cssPropertyPrefix(int property)
{
    if (property < 0 || property >= kCssPropertyCount) return {};
    return QString::fromLatin1(kPrefixes[property]);
}

QString cssLinkSelector(int index)
{
    if (index < 0 || index >= kCssLinkStyleCount) return {};
    return QString::fromLatin1(kLinkSelectors[index]);
}

QString cssDefaultLinkStyle(int index)
{
    if (index < 0 || index >= kCssLinkStyleCount) return {};
    return QString::fromLatin1(kLinkDefaults[index]);
}

CssSpec::CssSpec()
{
    // These are the same initial texts the dialog's font boxes and link boxes start with, so an
    // untouched dialog and a fresh CssSpec agree.
    properties[CssFontFamily] = QStringLiteral("Arial,Helvetica");
    properties[CssFontSize] = QStringLiteral("12px");
    for (int i = 0; i < kCssLinkStyleCount; ++i) links[i] = cssDefaultLinkStyle(i);
}

QString normaliseCssSelector(const QString& selector, bool useId)
{
    QString s = selector.trimmed();
    // Only one marker is removed. "#myClass" with useId false gives ".myClass", but "..a" gives
    // "..a".
    if (s.startsWith(u'.') || s.startsWith(u'#')) s.remove(0, 1);
    return (useId ? QStringLiteral("#") : QStringLiteral(".")) + s;
}

CssResult buildCss(const CssSpec& in, bool oneLine)
{
    const QString sep = oneLine ? QString() : QStringLiteral("\r\n");
    CssResult r;
    r.selector = in.selector;
    QString& out = r.css;
    if (!oneLine) out += QStringLiteral("<style type=\"text/css\">") + sep + QStringLiteral("<!--") + sep;

    // The whole body is skipped only in block mode with a blank selector. The output is then just
    // the empty style wrapper, and the selector is left unnormalised.
    if (!(oneLine == false && !present(in.selector))) {
        r.selector = normaliseCssSelector(in.selector, in.useId);
        if (!oneLine) out += r.selector + QStringLiteral("{") + sep;
        for (int i = 0; i < kCssPropertyCount; ++i) {
            const QString& v = in.properties[i];
            if (!present(v)) continue;
            out += QLatin1String(kPrefixes[i]);
            out += v;
            // The background-image prefix ends in "url(", so its value needs a closing
            // parenthesis.
            out += (i == CssBackgroundImage) ? QStringLiteral(");") : QStringLiteral(";");
            out += sep;
        }
        if (!oneLine) out += QStringLiteral("}") + sep + sep;
        // The link rules follow the selector's block as separate rules, each closed by its own
        // "}".
        if (in.linkStyles) {
            for (int i = 0; i < kCssLinkStyleCount; ++i) {
                if (!present(in.links[i])) continue;
                out += QLatin1String(kLinkSelectors[i]);
                out += in.links[i];
                out += QStringLiteral("}");
                out += sep;
            }
        }
    }

    if (!oneLine) out += QStringLiteral("-->") + sep + QStringLiteral("</style>");
    return r;
}
