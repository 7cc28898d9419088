/*
 * Checks BasicFramesetPage against stored golden pages and IFrameCode against its default markup.
 * initialSpec fills all four frame slots with numbered sources, margins of 5, auto scrolling and
 * the trailing flag set. Each test then changes only what it probes, and frameCount decides how
 * many slots are read.
 */
#include <gtest/gtest.h>

#include "dialogs/frames_code.h"
#include "support/test_data.h"

namespace {

FramesetSpec initialSpec()
{
    FramesetSpec in;
    for (int k = 0; k < 4; ++k)
        in.frames[k] = {QStringLiteral("Frame%1.htm").arg(k + 1), QStringLiteral("5"), QStringLiteral("5"),
                          QStringLiteral("auto"), true};
    return in;
}

}  // namespace

TEST(FramesetPage, InitialTwoFramesMatchesGolden)
{
    EXPECT_EQ(BasicFramesetPage(initialSpec()),
              QString::fromUtf8(readTestData(QStringLiteral("dialogs/b/frameset2_initial.htm"))));
}

TEST(FramesetPage, FourFramesWithoutBordersAndEmptyBoxesMatchesGolden)
{
    // Four frames, no borders, English texts and blank margins. The first frame also gets empty
    // margins, no scrolling and the flag cleared.
    FramesetSpec in = initialSpec();
    in.frameCount = 4;
    in.borders = false;
    in.english = true;
    for (auto& f : in.frames) f.marginWidth = f.marginHeight = QStringLiteral(" ");
    in.frames[0] = {QStringLiteral("top.htm"), QString(), QString(), QStringLiteral("no"), false};
    // A margin with text keeps its blanks; an empty scrolling box falls back to "auto".
    in.frames[2] = {QString(), QStringLiteral(" 7"), QString(), QStringLiteral("yes"), true};
    // Two blanks count as an empty scrolling box here.
    in.frames[3].scrolling = QStringLiteral("  ");
    EXPECT_EQ(BasicFramesetPage(in),
              QString::fromUtf8(readTestData(QStringLiteral("dialogs/b/frameset4_no_borders.htm"))));
}

TEST(FramesetPage, ThreeFramesReadOnlyTheirFrames)
{
    FramesetSpec in = initialSpec();
    // With three frames the page nests a 30/70 column frameset for Left and Right inside a 20/80
    // row frameset under Top. The fourth slot's source never appears.
    in.frameCount = 3;
    in.frames[3].source = QStringLiteral("never.htm");
    const QString page = BasicFramesetPage(in);
    EXPECT_TRUE(page.contains(QStringLiteral("<frameset rows=\"20%,80%\" frameborder=\"1\" framespacing=\"1\" border=\"1\">\r\n"
                                             "<frame src=\"Frame1.htm\" name=\"Top\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("<frameset cols=\"30%,70%\">\r\n<frame src=\"Frame2.htm\" name=\"Left\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("<frame src=\"Frame3.htm\" name=\"Right\"")));
    EXPECT_FALSE(page.contains(QStringLiteral("never.htm")));
    EXPECT_TRUE(page.endsWith(QStringLiteral("</noframes>\r\n</frameset></html>")));
}

TEST(IFrameCode, InitialValues)
{
    // An empty spec gives the default source, a 400 by 400 size and the name, with a fallback link
    // to the same source inside the frame.
    EXPECT_EQ(IFrameCode({}),
              QStringLiteral("<iframe src=\"Seite.htm\" width=\"400\" height=\"400\" name=\"Inline Page\">\r\n"
                             "<p>Your browser is unable to display inline frames:\r\n"
                             "Use a simple link instead:<a href=\"Seite.htm\">Inline Page</a></p>\r\n"
                             "</iframe>\r\n"));
}
