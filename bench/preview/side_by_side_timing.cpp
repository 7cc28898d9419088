// The page beside the source, timed in the real window against the bare engine in the
// same run (medians; the machine is shared, so ratios count more than absolute figures).
//   QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu
//     xvfb-run -a -s "-screen 0 1600x1000x24" ./bench_side_by_side
// (QT_QPA_PLATFORM=offscreen works too.) Prints one line per measure.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include <Qsci/qsciscintilla.h>

#include "app/main_form.h"
#include "workbench/source_editor.h"
#include "designer/source_map.h"
#include "preview/preview_pane.h"
#include "preview/preview_text.h"
#include "preview/side_by_side.h"
#include "bare_engine.h"
#include "real_page.h"
#include "silent_prompts.h"

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[std::min(v.size() - 1, size_t(p * double(v.size())))];
}

void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool waitFor(const std::function<bool()>& cond, int ms = 60000)
{
    QElapsedTimer t;
    t.start();
    while (!cond()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Resident memory of this process and every process below it (the engine's), in MB.
double residentMb()
{
    std::map<int, int> parent;
    std::map<int, double> rss;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& name : proc.entryList(QDir::Dirs)) {
        bool ok = false;
        const int pid = name.toInt(&ok);
        if (!ok) continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> f = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (f.size() < 22) continue;
        parent[pid] = f[1].toInt();
        rss[pid] = f[21].toDouble() * 4096 / 1048576.0;
    }
    const int self = int(QCoreApplication::applicationPid());
    double total = 0;
    for (const auto& [pid, mb] : rss) {
        for (int p = pid; p > 1; p = parent.count(p) ? parent[p] : 0) {
            if (p == self) {
                total += mb;
                break;
            }
        }
    }
    return total;
}

// The bare engine's floor: the same text from memory, laid out.
double bareLoadMs(BareEngine& bare, const QByteArray& utf8, const QUrl& base)
{
    QElapsedTimer t;
    t.start();
    QEventLoop loop;
    auto c = QObject::connect(bare.page, &QWebEnginePage::loadFinished, &loop, &QEventLoop::quit);
    bare.page->setContent(utf8, QStringLiteral("text/html;charset=UTF-8"), base);
    loop.exec();
    QObject::disconnect(c);
    bare.run(QStringLiteral("document.documentElement.scrollHeight"));
    return double(t.nsecsElapsed()) / 1e6;
}

// Ours: from the end of the pause in typing (the update starts) to the page laid out.
// The pause itself runs as in the window (the page is asked where it stands meanwhile);
// the pause is set longer than that, so that the update starts here, on the clock.
double ourUpdateMs(SideBySide& side, SourceEditor& editor, int round)
{
    // One character changed, as a keystroke does.
    const int at = int(editor.text().indexOf(QStringLiteral("Das Ende")));
    editor.setSelection(at, 1);
    editor.setSelText(round % 2 ? QStringLiteral("D") : QStringLiteral("d"));
    pause(preview::kDefaultDelayMs);
    QElapsedTimer t;
    t.start();
    side.update(false);
    waitFor([&] { return side.pane()->isUpToDate(); });
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir data;
    QTemporaryDir pages;
    qputenv("TAVRINO_DATA_DIR", data.path().toUtf8());
    auto* form = new TMainForm(std::make_shared<SilentPrompts>());
    form->resize(1400, 800);
    form->show();
    auto* side = form->findChild<SideBySide*>();
    SourceEditor& editor = *form->editor();
    const int rounds = qEnvironmentVariableIntValue("BENCH_ROUNDS") > 0 ? qEnvironmentVariableIntValue("BENCH_ROUNDS") : 9;

    auto openPage = [&](int bytes) {
        const QString path = QDir(pages.path()).filePath(QStringLiteral("page%1.html").arg(bytes));
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(makeRealPage(bytes));
        f.close();
        form->PerformFileOpen(path);
        return path;
    };

    // Spell checking works on every change of the text, on the same thread: it is timed
    // apart (BENCH_SPELLING=1 keeps it on).
    if (!qEnvironmentVariableIsSet("BENCH_SPELLING")) {
        if (QAction* spelling = form->action(QStringLiteral("SpellCheck1")); spelling && spelling->isChecked())
            spelling->trigger();
    }
    // Memory: the 1 MB page open with the split off, then on.
    const QString path1 = openPage(1024 * 1024);
    pause(2000);
    const double rssBefore = residentMb();
    side->setDelay(300);
    form->action(QStringLiteral("SideBySide1"))->trigger();
    waitFor([&] { return side->pane()->isUpToDate(); });
    pause(2000);
    const double rssOn = residentMb();
    BareEngine bare;
    bare.view.resize(side->pane()->view()->size());

    for (const int kb : {50, 500}) {
        const QString path = openPage(kb * 1024);
        waitFor([&] { return side->pane()->isUpToDate(); });
        side->setDelay(2000);
        std::vector<double> ours, floor;
        for (int i = 0; i < rounds; ++i) {
            ours.push_back(ourUpdateMs(*side, editor, i));
            floor.push_back(bareLoadMs(bare, editor.text().toUtf8(), QUrl::fromLocalFile(path)));
        }
        const double o = median(ours), b = median(floor);
        std::printf("update %d KB: ours median %.1f ms, bare engine %.1f ms, ratio %.2f (%d rounds)\n", kb, o, b,
                    o / b, rounds);
        std::fflush(stdout);
    }
    bare.unload();
    side->setDelay(preview::kDefaultDelayMs);

    // Typing on 1 MB, the split on and off: a key to the editor's repaint, 200 keys, a
    // pause after every 20 so that the page follows in between.
    openPage(1024 * 1024);
    waitFor([&] { return side->pane()->isUpToDate(); });
    for (const bool on : {true, false, true, false}) {
        if (side->isOn() != on) form->action(QStringLiteral("SideBySide1"))->trigger();
        editor.setFocus();
        editor.setCaretPosition(int(editor.text().indexOf(QStringLiteral("Das Ende"))));
        std::vector<double> keys;
        for (int i = 0; i < 200; ++i) {
            QElapsedTimer t;
            t.start();
            QTest::keyClick(editor.scintilla(), Qt::Key_A);
            editor.scintilla()->viewport()->repaint();
            keys.push_back(double(t.nsecsElapsed()) / 1e6);
            if (i % 20 == 19) pause(500);
            else pause(30);
        }
        std::printf("typing 1 MB, split %s: median %.2f ms, p99 %.2f ms\n", on ? "on " : "off", median(keys),
                    percentile(keys, 0.99));
        std::fflush(stdout);
    }
    if (!side->isOn()) form->action(QStringLiteral("SideBySide1"))->trigger();
    side->update(true);
    waitFor([&] { return side->pane()->isUpToDate(); });

    // Place finding on 1 MB: the program's part (map, element at the caret, start tag of
    // a clicked element); the map is made once per text shown.
    {
        const QString text = editor.text();
        std::vector<double> build, caret, click;
        for (int i = 0; i < rounds; ++i) {
            QElapsedTimer t;
            t.start();
            designer::SourceMap map(text, false);
            build.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            const auto place = preview::elementAt(map, text.size() * (i + 1) / (rounds + 1));
            caret.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            if (place) preview::startTagOf(map, place->path, place->tags);
            click.push_back(double(t.nsecsElapsed()) / 1e6);
        }
        std::printf("place finding 1 MB: source map %.1f ms (once per update), caret to element %.3f ms, "
                    "element to start tag %.3f ms\n",
                    median(build), median(caret), median(click));
    }
    std::printf("memory: %.0f MB before, %.0f MB with the split on a 1 MB page (added %.0f MB, engine processes "
                "included; %s)\n",
                rssBefore, rssOn, rssOn - rssBefore, qPrintable(path1));
    QFile load(QStringLiteral("/proc/loadavg"));
    load.open(QIODevice::ReadOnly);
    std::printf("load average: %s", load.readAll().constData());
    return 0;
}
