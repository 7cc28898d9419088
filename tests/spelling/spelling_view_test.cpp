/*
 * Tests SpellingView as it underlines misspelt visible words in a SourceEditor through a Scintilla
 * indicator. The view works from a SpellChecker over a made-up nine-word dictionary. Whole-page
 * reading runs in the background after a pause, and settle waits for it. processEditsNow instead
 * forces the changed stretch to be checked at once. The tests cover typing, markup edits, very
 * long and one-line pages, context-menu suggestions, personal words across restarts, and stepping
 * to the next misspelt word.
 */
#include "workbench/source_editor.h"
#include "spelling/engine_spelling.h"
#include "spelling/spelling_view.h"

#include <Qsci/qsciscintilla.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using spelling::SpellChecker;

namespace {

// A made-up language "xx" with a few words, so nothing depends on the installed
// dictionaries' word lists.
class SpellingViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        write(dir.filePath("xx_XX.aff"), "SET UTF-8\nTRY eanrtoshiöäüßEANRTOSHI\n");
        // The nine words cover every correct word of kPage and of the long pages, so only the
        // planted misspellings should be underlined.
        write(dir.filePath("xx_XX.dic"), "9\ndas\nHaus\nist\nblau\nund\nder\nGarten\nschön\nEnde\n");
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Each test writes its own personal word file, so the tests do not share added words.
    QString personal() const { return dir.filePath("data/spelling-words.txt"); }

    // The underlined stretches of the editor's text, in order.
    static QStringList underlined(SourceEditor& editor)
    {
        QsciScintilla* sci = editor.scintilla();
        // Scintilla counts positions in bytes, so the walk runs over byte offsets and converts
        // each one back to a character offset with fromBytePos before slicing the QString.
        const long length = sci->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        const QString text = editor.text();
        QStringList out;
        long pos = 0;
        while (pos < length) {
            // INDICATOREND gives the end of the stretch that shares the indicator value at pos, so
            // the loop visits alternating plain and underlined stretches.
            const long end = sci->SendScintilla(QsciScintillaBase::SCI_INDICATOREND, SpellingView::kIndicator, pos);
            if (sci->SendScintilla(QsciScintillaBase::SCI_INDICATORVALUEAT, SpellingView::kIndicator, pos)) {
                const int from = editor.fromBytePos(int(pos));
                out.append(text.mid(from, editor.fromBytePos(int(end)) - from));
            }
            // Stops if Scintilla reports no progress, which would otherwise loop forever at the
            // end of the text.
            if (end <= pos) break;
            pos = end;
        }
        return out;
    }

    // Lets the pause after a change and the idle-time reading run.
    static void settle(SpellingView& view)
    {
        QElapsedTimer clock;
        clock.start();
        do {
            // Events are pumped for at least 400 ms, so the pause timer after a change fires.
            // Pumping continues while the view is still reading, up to 10 s, so a stuck reading
            // fails the test instead of hanging it.
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        } while ((view.checking() || clock.elapsed() < 400) && clock.elapsed() < 10000);
    }

    static void insertAt(SourceEditor& editor, const QString& after, const QString& text)
    {
        // Inserts directly after the first occurrence of after, with an empty selection there, so
        // the text is typed rather than replacing anything.
        const int at = editor.text().indexOf(after);
        ASSERT_GE(at, 0) << after.toStdString();
        editor.setSelection(at + int(after.size()), 0);
        editor.setSelText(text);
    }

    QTemporaryDir dir;
};

// The page contains four misspellings: Gartn, sch&ouml;nn, Kommentr inside a comment, and Hauss in
// a title attribute. Only the three outside the comment should ever be underlined.
const char* const kPage = "<html lang=\"xx\"><body>\n<p>Das Haus ist blau und der Gartn ist sch&ouml;nn.</p>\n"
                          "<!-- Kommentr --><p title=\"Hauss\">Ende</p>\n</body></html>\n";

}  // namespace

TEST_F(SpellingViewTest, UnderlinesFollowTyping)
{
    SpellChecker checker({dir.path()}, personal());
    SourceEditor editor;
    SpellingView view(editor, checker);
    editor.loadText(QString::fromUtf8(kPage));
    settle(view);
    // Underlines cover the word as written in the source, entity included, so "sch&ouml;nn"
    // appears rather than its decoded form.
    EXPECT_EQ(underlined(editor), (QStringList{"Gartn", "sch&ouml;nn", "Hauss"}));

    // Typing inside text: the changed run is checked at once.
    insertAt(editor, "Das Haus", "s");
    view.processEditsNow();
    // "Das Haus" becomes "Das Hauss", and checking the changed run alone puts the new underline
    // first, without waiting for a full reading.
    EXPECT_EQ(underlined(editor), (QStringList{"Hauss", "Gartn", "sch&ouml;nn", "Hauss"}));
    insertAt(editor, "der Gart", "e");
    view.processEditsNow();
    EXPECT_EQ(underlined(editor), (QStringList{"Hauss", "sch&ouml;nn", "Hauss"}));
    insertAt(editor, "title=\"Haus", "'");  // a quote in a value may end it: read again
    settle(view);
    // The apostrophe turns the title value into Haus's. A quote might end the attribute value, so
    // this edit waits for the full reading instead of processEditsNow.
    EXPECT_EQ(underlined(editor), (QStringList{"Hauss", "sch&ouml;nn", "Haus's"}));

    // Markup typed: the page is read again after a pause.
    insertAt(editor, "<body>\n<p>", "<!--");
    insertAt(editor, "sch&ouml;nn.", "-->");
    settle(view);
    // Opening a comment before the first paragraph and closing it after sch&ouml;nn. hides both
    // misspellings in that paragraph, leaving only the title.
    EXPECT_EQ(underlined(editor), (QStringList{"Haus's"}));
    editor.undo();
    // Two undos remove both comment marks, and the next reading restores the earlier underlines.
    editor.undo();
    settle(view);
    EXPECT_EQ(underlined(editor), (QStringList{"Hauss", "sch&ouml;nn", "Haus's"}));

    view.setEnabled(false);
    // Turning the view off removes every underline at once, without any event processing.
    EXPECT_TRUE(underlined(editor).isEmpty());
}

TEST_F(SpellingViewTest, LongPagesAndLongRuns)
{
    SpellChecker checker({dir.path()}, personal());
    SourceEditor editor;
    SpellingView view(editor, checker);
    // A long page read in slices: the last word too; a run of many lines checked by the
    // changed line.
    QString page = QStringLiteral("<html lang=xx><body><p>\n");
    // Twenty thousand identical correct lines make the page long enough to be read in several
    // slices. The only misspelling, Endde, sits after them, so it is found only if the last slice
    // is read too.
    for (int i = 0; i < 20000; ++i) page += QStringLiteral("das Haus ist blau und der Garten\n");
    page += QStringLiteral("Endde</p></body></html>\n");
    editor.loadText(page);
    settle(view);
    EXPECT_EQ(underlined(editor), QStringList{"Endde"});
    // Replaces the first Garten, on the page's second line, by selecting its six characters. The
    // paragraph is one run spanning every line, so only the changed line may be checked.
    editor.setSelection(int(page.indexOf(u"Garten")), 6);
    editor.setSelText(QStringLiteral("Gartem"));
    view.processEditsNow();
    // The new underline comes before Endde, and Endde's underline survives the partial check.
    EXPECT_EQ(underlined(editor), (QStringList{"Gartem", "Endde"}));
}

TEST_F(SpellingViewTest, SuggestionIsOneUndoStepAndKeepsEntities)
{
    SpellChecker checker({dir.path()}, personal());
    SourceEditor editor;
    editor.resize(900, 300);
    // The editor is sized and shown so that Scintilla can turn text positions into real window
    // coordinates for the context menu.
    editor.show();
    SpellingView view(editor, checker);
    const QString page = QString::fromUtf8(kPage);
    editor.loadText(page);
    settle(view);

    // Through the context menu, as a user picks it.
    auto menuAt = [&](const QString& written, QMenu& menu) {
        QsciScintilla* sci = editor.scintilla();
        // Aims one character into the word and two pixels below the line's top, so the point falls
        // inside the word.
        const long byte = editor.toBytePos(int(editor.text().indexOf(written)) + 1);
        const QPoint at(int(sci->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0L, byte)),
                        int(sci->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0L, byte)) + 2);
        // addMenuItems returns whether it added spelling items for the word under the point,
        // passing the labels for adding and ignoring.
        return view.addMenuItems(menu, at, QStringLiteral("Add"), QStringLiteral("Ignore"));
    };
    QMenu none;
    EXPECT_FALSE(menuAt(QStringLiteral("blau"), none)) << "a correct word has no spelling items";

    const struct {
        const char* written;
        const char* replaced;
    } cases[] = {{"Gartn", "Garten"}, {"sch&ouml;nn", "sch&ouml;n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        const QString before = editor.text();
        QMenu menu;
        menu.addAction(QStringLiteral("Copy"));
        ASSERT_TRUE(menuAt(QString::fromUtf8(c.written), menu));
        // At least four actions are expected, the pre-existing Copy plus entries the view adds;
        // the first of them is taken as the top suggestion.
        ASSERT_GE(menu.actions().size(), 4);
        QAction* first = menu.actions().first();
        // The view's items are inserted above whatever the menu already held.
        EXPECT_EQ(menu.actions().last()->text(), "Copy") << "the editor's own items stay below";
        first->trigger();
        // The replacement keeps the entity spelling, so sch&ouml;nn becomes sch&ouml;n rather than
        // a decoded ö.
        EXPECT_TRUE(editor.text().contains(QString::fromUtf8(c.replaced)));
        EXPECT_FALSE(editor.text().contains(QString::fromUtf8(c.written)));
        view.processEditsNow();
        EXPECT_FALSE(underlined(editor).contains(QString::fromUtf8(c.replaced)));
        editor.undo();
        // The replacement must be a single undo action, since one undo restores the whole text.
        EXPECT_EQ(editor.text(), before) << "one undo step";
    }
}

TEST_F(SpellingViewTest, AddedWordStaysAcceptedAfterARestart)
{
    const QString page = QString::fromUtf8(kPage);
    {
        SpellChecker checker({dir.path()}, personal());
        SourceEditor editor;
        SpellingView view(editor, checker);
        editor.loadText(page);
        settle(view);
        view.addToDictionary(QStringLiteral("Gartn"));
        settle(view);
        // Adding through the view reaches the checker's personal list and, after a reading, drops
        // the word's underline.
        EXPECT_EQ(underlined(editor), (QStringList{"sch&ouml;nn", "Hauss"}));
    }
    // The next run reads the personal words from the file.
    SpellChecker checker({dir.path()}, personal());
    SourceEditor editor;
    SpellingView view(editor, checker);
    editor.loadText(page);
    settle(view);
    EXPECT_EQ(underlined(editor), (QStringList{"sch&ouml;nn", "Hauss"}));
}

TEST(EngineSpelling, PersonalWordsBecomeAnEngineDictionary)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bdic = dir.filePath(QStringLiteral("tavrino-personal.bdic"));
    ASSERT_TRUE(EngineSpelling::writePersonal(dir.path(), {QStringLiteral("Tavrinoseite")}))
        << "the engine's converter is installed by scripts/setup";
    ASSERT_TRUE(QFileInfo::exists(bdic));
    EXPECT_TRUE(EngineSpelling::writePersonal(dir.path(), {QStringLiteral("Tavrinoseite"), QStringLiteral("Übergrün")}));
    EXPECT_TRUE(QFileInfo::exists(bdic));
    EXPECT_TRUE(EngineSpelling::writePersonal(dir.path(), {}));
    // Writing an empty list removes the existing dictionary file instead of leaving the old words
    // in force.
    EXPECT_FALSE(QFileInfo::exists(bdic)) << "no words, no dictionary";
}

TEST_F(SpellingViewTest, NextMisspeltWordStepsOnAndWraps)
{
    SpellChecker checker({dir.path()}, personal());
    SourceEditor editor;
    SpellingView view(editor, checker);
    editor.loadText(QString::fromUtf8(kPage));
    auto selected = [&] { return editor.text().mid(editor.selStart(), editor.selLength()); };
    auto steps = [&] {
        QStringList out;
        // Stops at four steps or when nothing is found, so a wrap back to the first word shows up
        // as a fourth entry.
        for (int k = 0; k < 4 && view.selectNextMisspelt(); ++k) out.append(selected());
        return out;
    };
    // Kommentr is missing from the order because it is inside a comment. Gartn returns after Hauss
    // because the search wraps to the start of the page.
    const QStringList order{"Gartn", "sch&ouml;nn", "Hauss", "Gartn"};
    // While the first reading has not run yet, once it has, and with the underlining off.
    editor.setSelection(0, 0);
    // Stepping works before any reading has run, so it must check words itself rather than rely on
    // underlines.
    EXPECT_EQ(steps(), order);
    settle(view);
    editor.setSelection(0, 0);
    EXPECT_EQ(steps(), order);
    // Right after typing, before the edit was taken in: the word typed counts.
    insertAt(editor, "Ende", "e");
    editor.setSelection(int(editor.text().indexOf(u"Hauss")), 0);
    EXPECT_TRUE(view.selectNextMisspelt());
    EXPECT_EQ(selected(), "Hauss");
    EXPECT_TRUE(view.selectNextMisspelt());
    EXPECT_EQ(selected(), "Endee");
    view.setEnabled(false);
    // Starting inside Gartn skips that word itself. With underlining off, stepping still works and
    // wraps back to Gartn last.
    editor.setSelection(int(editor.text().indexOf(u"Gartn")) + 2, 0);
    EXPECT_EQ(steps(), (QStringList{"sch&ouml;nn", "Hauss", "Endee", "Gartn"}));
}

TEST_F(SpellingViewTest, OneLinePageIsUnderlinedInPlace)
{
    // A minified page is one line: positions are converted along it, also after an edit.
    SpellChecker checker({dir.path()}, personal());
    SourceEditor editor;
    SpellingView view(editor, checker);
    QString page = QStringLiteral("<html lang=xx><body>");
    // Three hundred paragraphs on one line, with the misspelling in the middle one. Each schön is
    // multi-byte in UTF-8, so a wrong byte/character conversion along the line would shift the
    // underlines.
    for (int i = 0; i < 300; ++i) page += i == 150 ? QStringLiteral("<p>das Hauss ist schön</p>") : QStringLiteral("<p>das Haus ist schön</p>");
    page += QStringLiteral("<p>der Gartn</p></body></html>");
    editor.loadText(page);
    settle(view);
    EXPECT_EQ(underlined(editor), (QStringList{"Hauss", "Gartn"}));
    // Changes the first schön to schxön. Its underline must land on the edited word while the
    // later positions on the same line stay correct.
    insertAt(editor, "<p>das Haus ist sch", "x");
    view.processEditsNow();
    EXPECT_EQ(underlined(editor), (QStringList{"schxön", "Hauss", "Gartn"}));
}
