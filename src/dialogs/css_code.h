#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The CSS style generator: the style dialog's boxes as texts and the CSS they give,
// either a whole style element (block mode) or the declarations of a "style"
// attribute run together on one line (one-line mode).

constexpr int kCssPropertyCount = 21;
constexpr int kCssLinkStyleCount = 5;

// Property i is written as cssPropertyPrefix(i), the value and ";" (");" for the
// background image).
enum CssProperty {
    CssPosition, CssTop, CssLeft, CssWidth, CssMargin, CssBorderWidth, CssBorderColor,
    CssBorderStyle, CssPadding, CssFontFamily, CssFontSize, CssFontWeight, CssFontStyle,
    CssColor, CssTextDecoration, CssTextAlign, CssBackgroundImage, CssBackgroundRepeat,
    CssBackgroundPosition, CssBackgroundAttachment, CssBackgroundColor,
};

QString cssPropertyPrefix(int property);
// "a:link {" ... "a:active {".
QString cssLinkSelector(int index);
// The initial texts of the five link-style boxes.
QString cssDefaultLinkStyle(int index);

struct CssSpec {
    QString selector = QStringLiteral(".myClass");
    bool useId = false;  // "ID" selected instead of "Class"
    std::array<QString, kCssPropertyCount> properties;
    bool linkStyles = false;
    std::array<QString, kCssLinkStyleCount> links;

    CssSpec();  // the dialog's initial values
};

// Drops one leading "." or "#" from the trimmed selector and puts "." (class) or
// "#" (id) in front.
QString normaliseCssSelector(const QString& selector, bool useId);

struct CssResult {
    QString css;
    // The selector as the box shows it afterwards (unchanged when it was not
    // normalised: an empty selector in block mode).
    QString selector;
};

CssResult buildCss(const CssSpec& in, bool oneLine);
