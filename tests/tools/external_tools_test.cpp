#include "tools/external_tools.h"

#include <gtest/gtest.h>

#include "support/qt_printers.h"


namespace {

TEST(ExternalTools, FtpLaunch)
{
    struct Case {
        FtpSettings settings;
        bool none;
        bool desktop;
        QString program;
        QString address;
    };
    const Case cases[] = {
        {{"", "u", "p", "UserLogin", "filezilla"}, true, false, "", ""},
        {{"   ", "u", "p", "UserLogin", "filezilla"}, true, false, "", ""},
        {{"ftp.example.com", "joe", "secret", "UserLogin", "explorer.exe"}, false, true, "",
         "ftp://joe:secret@ftp.example.com"},
        {{"ftp.example.com/dir", "joe", "s", "", "filezilla"}, false, false, "filezilla",
         "ftp://joe:s@ftp.example.com/dir"},
        {{"ftp.example.com", "joe", "s", "Unknown", ""}, false, true, "", "ftp://joe:s@ftp.example.com"},
        {{"sftp://host.example.com", "joe", "s", "Anonymous", "/usr/bin/client"}, false, false, "/usr/bin/client",
         "sftp://host.example.com"},
        {{"sftp://host.example.com", "joe", "s", "UserLogin", "C:\\Windows\\EXPLORER.EXE"}, false, true, "",
         "sftp://joe:s@host.example.com"},
        {{"ftp.example.com", "joe", "s", "anonymous", "x"}, false, false, "x", "ftp://joe:s@ftp.example.com"},
        // Signs that would change the address are percent-encoded.
        {{"ftp.example.com", "a@b.c", "p:w/d@#%", "UserLogin", "x"}, false, false, "x",
         "ftp://a%40b.c:p%3Aw%2Fd%40%23%25@ftp.example.com"},
        {{"ftp.example.com", "Jörg", "pass word", "UserLogin", "x"}, false, false, "x",
         "ftp://J%C3%B6rg:pass%20word@ftp.example.com"},
    };
    for (const Case& c : cases) {
        const ExternalLaunch l = ftpLaunch(c.settings);
        EXPECT_EQ(l.none, c.none) << c.settings.server.toStdString();
        if (c.none) continue;
        EXPECT_EQ(l.desktop, c.desktop) << c.settings.server.toStdString();
        if (c.desktop) {
            EXPECT_EQ(l.target, c.address);
        } else {
            EXPECT_EQ(l.program, c.program);
            EXPECT_EQ(l.arguments, QStringList{c.address});
        }
    }
}

TEST(ExternalTools, BrowserLaunch)
{
    EXPECT_TRUE(browserLaunch("", "firefox").none);
    EXPECT_TRUE(browserLaunch("Untitled", "firefox").none);
    ExternalLaunch l = browserLaunch("/home/u/My Pages/a#1.htm", "firefox");
    EXPECT_FALSE(l.desktop);
    EXPECT_EQ(l.program, "firefox");
    EXPECT_EQ(l.arguments, QStringList{"file:///home/u/My%20Pages/a%231.htm"});
    l = browserLaunch("/home/u/Grüße.htm", "firefox");
    EXPECT_EQ(l.arguments, QStringList{"file:///home/u/Gr%C3%BC%C3%9Fe.htm"});
    l = browserLaunch("/home/u/a.htm", "  ");
    EXPECT_TRUE(l.desktop);
    EXPECT_EQ(l.target, "/home/u/a.htm");
}

TEST(ExternalTools, UpdaterCommandLines)
{
    struct Case {
        UpdaterRequest request;
        QString line;
    };
    const Case cases[] = {
        {{"Tavrino", "0.1.0.0", "tavrino", 0, "", ""}, R"("Tavrino" "0.1.0.0" "tavrino" "0" "default" "")"},
        {{"Tavrino", "0.1.0.0", "tavrino", 1, "/data/files.txt", "del"},
         R"("Tavrino" "0.1.0.0" "tavrino" "1" "/data/files.txt" "del")"},
        {{"Tavrino", "2.4.0.17", "tavrino.exe", 3, "C:\\Program Data\\x.ini", "del"},
         R"("Tavrino" "2.4.0.17" "tavrino.exe" "3" "C:\Program Data\x.ini" "del")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(updaterCommandLine(c.request), c.line);
        const QStringList args = updaterArguments(c.request);
        ASSERT_EQ(args.size(), 6);
        EXPECT_EQ(args[4], c.request.path.isEmpty() ? QString("default") : c.request.path);
        EXPECT_EQ(args[5], c.request.action);
    }
    EXPECT_EQ(versionText("0.1.0"), "0.1.0.0");
    EXPECT_EQ(versionText("2.4.0.17"), "2.4.0.17");
    EXPECT_EQ(versionText(""), "Not available");
}

}  // namespace
