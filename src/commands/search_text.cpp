/*
 * Searches the editor text for the find and replace dialogs and for Find next, reads the Go to
 * line answer and holds the tag completion list. Positions passed to FindWord and returned in
 * SearchHit are 1-based, while the editor's selection start comes in 0-based; startAfterSelection
 * converts between them. FindFromDialog stores the search text and options in SearchState, and
 * FindNext later reads and advances that state. FindForReplace only updates the options.
 * Everywhere in this file, a FindWord result of 0 or less counts as no hit.
 */
#include "commands/search_text.h"

#include "commands/find_word.h"
#include "text/text_ops.h"

namespace {

int startAfterSelection(int selStart, int selLength)
{
    // Example: selStart 4 and selLength 3 cover 0-based 4 to 6, which is 1-based 5 to 7, so the
    // search starts at 8. Without a selection it starts at 1.
    return selLength > 0 ? selStart + selLength + 1 : 1;
}

}  // namespace

SearchHit FindFromDialog(const QString& text, const QString& what, bool matchCase, bool wholeWord,
                         int selStart, int selLength, SearchState& state)
{
    // The text is stored before searching, so a search that finds nothing still becomes the text
    // for Find next.
    state.LastFindText = what;
    state.SearchMatchCase = matchCase;
    state.SearchWholeWord = wholeWord;
    const int start = startAfterSelection(selStart, selLength);
    const int p = FindWord(text, what, start, int(text.size()), wholeWord, matchCase);
    // A miss leaves FindNextStart where it was.
    if (p <= 0) return {};
    // Set one past the hit's first character, not past its end, so overlapping hits are found in
    // turn.
    state.FindNextStart = p + 1;
    return {p, int(what.size())};
}

std::optional<SearchHit> FindNext(const QString& text, SearchState& state)
{
    if (TextOps::isBlank(state.LastFindText) || text.isEmpty()) return std::nullopt;
    const int length = int(text.size());
    const QString& what = state.LastFindText;
    // A start of 0 (the initial value) or one beyond the end, for example after the text got
    // shorter, restarts at 1.
    const int start = (state.FindNextStart >= 1 && state.FindNextStart <= length) ? state.FindNextStart : 1;
    int p = FindWord(text, what, start, length, state.SearchWholeWord, state.SearchMatchCase);
    // The wrap: a second search from 1, only when the first search did not already start there.
    if (p <= 0 && start > 1) p = FindWord(text, what, 1, length, state.SearchWholeWord, state.SearchMatchCase);
    // A miss returns an empty hit rather than nullopt, so the caller can tell "nothing found"
    // apart from "nothing to search".
    if (p <= 0) {
        state.FindNextStart = 1;
        return SearchHit{};
    }
    state.FindNextStart = p + 1;
    return SearchHit{p, int(what.size())};
}

SearchHit FindForReplace(const QString& text, const QString& what, bool matchCase, int selStart,
                         int selLength, SearchState& state)
{
    // Whole word is forced off here, so a following Find next also matches inside words.
    // LastFindText and FindNextStart are not touched.
    state.SearchWholeWord = false;
    state.SearchMatchCase = matchCase;
    const int start = startAfterSelection(selStart, selLength);
    const int p = FindWord(text, what, start, int(text.size()), false, matchCase);
    if (p <= 0) return {};
    return {p, int(what.size())};
}

QString ReplaceAllText(const QString& text, const QString& what, const QString& with, bool matchCase,
                       int* count)
{
    return TextOps::replaceAllUnicode(text, what, with, matchCase, count);
}

std::optional<int> ParseLineNumber(const QString& answer)
{
    bool ok = false;
    // trimmed drops the blanks around the number. An empty or non-numeric answer leaves ok false.
    const int n = answer.trimmed().toInt(&ok, 10);
    if (!ok) return std::nullopt;
    return n;
}

int ClampLine(int number, int lineCount)
{
    // The upper limit is applied first, so even with a negative lineCount the result ends at 0.
    if (number > lineCount) number = lineCount;
    if (number < 0) number = 0;
    return number;
}

const QList<CompletionItem>& CompletionItems()
{
    // The example address of the link, area and form snippets.
    static const QString kExampleUrl = QStringLiteral("https://www.example.com/");
    // Built once, on the first call, by this lambda and kept in a function-local static for the
    // rest of the run.
    static const QList<CompletionItem> items = [] {
        QList<CompletionItem> list;
        // plain makes the closing tag from the item text: "<b>" inserts "<b></b>" and
        // "<blockquote>" inserts "<blockquote></blockquote>".
        auto plain = [&list](const char* tag) {
            const QString item = QString::fromLatin1(tag);
            list.append({item, item + QStringLiteral("</") + item.mid(1)});
        };
        // with lets the listed item and the inserted text differ: "<br>" inserts "<br />" and
        // "<adress>" inserts "<address></address>".
        auto with = [&list](const char* item, const QString& insert) {
            list.append({QString::fromLatin1(item), insert});
        };
        // The returned list keeps the order in which items are appended here.
        with("<a href", QStringLiteral("<a href=\"") + kExampleUrl + QStringLiteral("\" target=\"_blank\">Link</a>"));
        with("<adress>", QStringLiteral("<address></address>"));
        with("<area>", QStringLiteral("<area shape=\"rect\" coords=\"0,0,0,0\" href=\"") + kExampleUrl
                           + QStringLiteral("\" alt=\"caption\" title=\"comment\">"));
        plain("<b>");
        with("<bgsound>", QStringLiteral("<bgsound src=\"background.mid\" loop=\"infinite\">Microsoft (use embed for Netscape)"));
        plain("<blockquote>");
        with("<body>", QStringLiteral("<body background=\"background.jpg\" bgcolor=\"#FFFFFF\" text=\"#000000\" "
                                      "link=\"#FF9966\" vlink=\"#FF9900\" alink=\"#800080\"></body>"));
        with("<br>", QStringLiteral("<br />"));
        with("<button>", QStringLiteral("<button type=\"button\" name=\"Name\" value=\"Wert\" onclick=\"MyScript\"></button>"));
        plain("<del>");
        with("<div>", QStringLiteral("<div style=\"text-align:left; padding:20px; border:thin solid red; margin:25px\"></div>"));
        plain("<em>");
        with("<embed>", QStringLiteral("<embed src=\"background.mid\" autostart=\"true\" loop=\"true\" hidden=\"true\" "
                                       "height=\"0\" width=\"0\">"));
        with("<form>", QStringLiteral("<form action=\"") + kExampleUrl + QStringLiteral("\" method=\"get\"></form>"));
        with("<font>", QStringLiteral("<font face=\"Arial,Verdana\" size=\"7\" color=\"#FF0000\"></font>"));
        with("<frame>", QStringLiteral("<frame src=\"mypage.htm\" name=\"left\">"));
        with("<frameset>", QStringLiteral("<frameset rows=\"100,*,60\">"));
        plain("<h1>");
        plain("<head>");
        with("<hr>", QStringLiteral("<hr id=\"0\" />"));
        plain("<html>");
        with("<iframe>", QStringLiteral("<iframe src=\"mypage.html\" width=\"90%\" height=\"400\" name=\"inline page\"></iframe>"));
        with("<img >", QStringLiteral("<img src=\"mypic.jpg\" width=\"320\" height=\"400\" border=\"0\" alt=\"comment /\">"));
        with("<input>", QStringLiteral("<input name=\"name\" type=\"text\" size=\"30\" maxlength=\"30\" />"));
        plain("<ins>");
        plain("<li>");
        with("<map>", QStringLiteral("<map name=\"MyMap\"></map>"));
        with("<meta>", QStringLiteral("<meta name=\"keywords\" lang=\"de\" content=\"Ferien,Sonne,Spanien\" />"));
        plain("<nobr>");
        plain("<noframes>");
        plain("<noscript>");
        with("<ol>", QStringLiteral("<ol type=\"1\" start=\"1\"></ol>"));
        plain("<p>");
        with("<pre>", QStringLiteral("<pre width=\"50\"></pre>"));
        with("<script>", QStringLiteral("<script type=\"text/javascript\">$ret ...$ret</script>"));
        with("<select>", QStringLiteral("<select name=\"top5\" size=\"3\"><option></option></select>"));
        plain("<small>");
        with("<span>", QStringLiteral("<span class=\"MyStyle\"></span>"));
        plain("<strike>");
        plain("<strong>");
        with("<style>", QStringLiteral("<style type=\"text/css\"></style>"));
        plain("<sub>");
        plain("<sup>");
        with("<table>", QStringLiteral("<table border=\"1\" bgcolor=\"#FFFF00\" cellspacing=\"0\" cellpadding=\"0\" "
                                       "width=\"90%\" height=\"200\"></table>"));
        with("<tr>", QStringLiteral("<tr><td align=\"left\" valign=\"top\" height=\"75\" "
                                    "style=\"background-image:url(background.jpg)\"></td></tr>"));
        with("<td>", QStringLiteral("<td align=\"left\" valign=\"top\" height=\"75\" "
                                    "style=\"background-image:url(background.jpg)\"></td>"));
        with("<textarea>", QStringLiteral("<textarea cols=\"1\" rows=\"5\" name=\"ThisName\"></textarea>"));
        plain("<head>");
        plain("<title>");
        plain("<u>");
        with("<ul>", QStringLiteral("<ul type=\"circle/disc/square\">$ret<li></li>$ret</ul>"));
        with("<!doctype>", QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">"));
        return list;
    }();
    return items;
}
