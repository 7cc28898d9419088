/*
 * Connects the HTML check, F4 problem stepping, remove formatting and the search-engine check to
 * the workbench's actions, each working on the source editor's text. Paragraph1Click runs the
 * check under a busy bar and shows its report, then may start a problem scan. ProblemScan fills
 * problems, and NextProblem selects them one by one. problemIndex is shared by both and is 0 when
 * no stepping is under way. The search-engine dialog is made on first use and reused while it
 * exists.
 */
#include "analysis/analysis_commands.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QStatusBar>

#include "analysis/remove_format.h"
#include "analysis/seo.h"
#include "analysis/seo_dialog.h"
#include "analysis/text_scan.h"
#include "text/text_ops.h"
#include "workbench/controllers.h"
#include "workbench/workbench.h"
#include "workbench/source_editor.h"

// The commands object is parented to the workbench, so it lives as long as the window without
// being held here.
void createAnalysisCommands(Workbench& f) { new AnalysisCommands(f); }

namespace {

const QString kCaption = QStringLiteral("Tavrino");

// Message boxes break lines at "\n".
QString boxText(const QString& text) { return TextScan::convertLineBreaks(text, u"\n"); }

// A long command in the window's thread: a busy cursor and a bar in the status bar.
// The window keeps painting between the steps; the user's input waits until the end,
// so nothing changes the text under the command.
class BusyProgress {
public:
    // The destructor deletes the bar and undoes the override cursor, so any way out of the owning
    // scope ends the busy state.
    explicit BusyProgress(Workbench& form) : bar_(new QProgressBar(form.views().status()))
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bar_->setObjectName(QStringLiteral("StatusProgress"));
        bar_->setRange(0, 100);
        bar_->setMaximumWidth(200);
        form.views().status()->addPermanentWidget(bar_);
        bar_->show();
        step(0);
    }
    ~BusyProgress()
    {
        delete bar_;
        QApplication::restoreOverrideCursor();
    }
    BusyProgress(const BusyProgress&) = delete;
    BusyProgress& operator=(const BusyProgress&) = delete;

    void step(int percent)
    {
        bar_->setValue(percent);
        // Repaints the bar without delivering clicks or keys, which would otherwise reach the
        // editor in the middle of the command.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    QProgressBar* bar_;
};

}  // namespace

AnalysisCommands::AnalysisCommands(Workbench& form) : QObject(&form), form_(form)
{
    setObjectName(QStringLiteral("AnalysisCommands"));
    form.connectAction(Act::Paragraph1, this, &AnalysisCommands::Paragraph1Click);
    form.connectAction(Act::RemoveFormat1, this, &AnalysisCommands::RemoveFormat1Click);
    form.connectAction(Act::ToolButtonFormat, this, &AnalysisCommands::RemoveFormat1Click);
    form.connectAction(Act::SEOCheck1, this, &AnalysisCommands::SEOCheck1Click);
    connect(&form, &Workbench::nextFindingRequested, this, [this] { CheckNextFinding(); });
}

void AnalysisCommands::showInfo(const QString& text)
{
    form_.prompts().message(boxText(text), kCaption, Prompts::Icon::Information, Prompts::Buttons::Ok);
}

void AnalysisCommands::Paragraph1Click()
{
    // Each check ends any stepping through older findings, whose positions belong to the text
    // before the check.
    problemIndex = 0;
    SourceEditor* editor = form_.editor();
    const QString source = editor->text();
    // A blank source is left alone without any message.
    if (TextOps::isBlank(source)) return;
    const QString suffix = QFileInfo(form_.document().fileName()).suffix().toLower();
    if (suffix != QLatin1String("htm") && suffix != QLatin1String("html")) {
        showInfo(form_.msg(MsgHtmFilesOnly));
        return;
    }
    HtmlCheckResult result;
    {
        // The inner scope ends the busy cursor and bar before the report box opens.
        BusyProgress busy(form_);
        result = RunHtmlCheck(source, form_.context().UiLanguage, [&busy](int percent) { busy.step(percent); });
        // A closing tag that lost its "<" is repaired in this text too; the file itself is
        // written only when the user saves.
        if (result.text != source) editor->setText(result.text);
    }
    showInfo(result.report);
    // The editor counts as modified after every check of a non-blank HTML page, whether or not the
    // text changed.
    editor->setModified(true);
    if (result.scanProblems) ProblemScan();
}

void AnalysisCommands::CheckNextFinding()
{
    if (problemIndex == 0) ProblemScan();
    else NextProblem();
}

void AnalysisCommands::ProblemScan()
{
    problemIndex = 0;
    problems = FindProblems(form_.editor()->text());
    const int language = form_.context().UiLanguage;
    if (problems.isEmpty()) {
        showInfo(checkText(TextNoProblems, language));
        return;
    }
    // The count is put in front of the translated text. Cancel leaves problemIndex at 0, so the
    // next F4 scans again.
    const Prompts::Answer answer =
        form_.prompts().message(QString::number(problems.size()) + checkText(TextProblemsFound, language), kCaption,
                                Prompts::Icon::Information, Prompts::Buttons::OkCancel);
    if (answer == Prompts::Answer::Ok) NextProblem();
}

void AnalysisCommands::NextProblem()
{
    if (problems.size() > problemIndex) {
        SourceEditor* editor = form_.editor();
        // Positions are those of the scan; edits made since are not followed.
        const Finding f = problems.at(problemIndex);
        const qsizetype length = editor->length();
        // For example, if the text has shrunk to 50 characters, a finding at 60 with length 5
        // becomes an empty selection at 50.
        const qsizetype start = std::min(f.position, length);
        editor->setSelection(int(start), int(std::min(f.length, length - start)));
        editor->ensureCaretVisible();
        ++problemIndex;
        return;
    }
    // After the last finding the index is reset, so the next F4 starts a fresh scan.
    showInfo(checkText(TextNoFurtherErrors, form_.context().UiLanguage));
    problemIndex = 0;
}

void AnalysisCommands::centreOnLine(int line)
{
    SourceEditor* editor = form_.editor();
    const int visible = editor->linesOnScreen();
    editor->setFirstVisibleLine(std::max(0, line - visible / 2));
}

void AnalysisCommands::RemoveFormat1Click()
{
    // The Browser view (with or without design mode) is served by the designer side.
    if (form_.activeView() == 1) return;
    SourceEditor* editor = form_.editor();
    const int s0 = editor->selStart();
    // A zero-length element means there is nothing to strip around the caret. The stripped text
    // replaces the selection only when something changed.
    const RemoveFormatResult r = RemoveFormatting(editor->text(), s0);
    if (r.element.length > 0) {
        editor->setSelection(int(r.element.start), int(r.element.length));
        if (r.changed) editor->setSelText(r.stripped);
    }
    if (s0 >= 1) {
        const int length = editor->length();
        if (length > 0) {
            // This is the line of the character before the caret. The position is clamped to the
            // last character and the line to the last line. A caret at 0 does not scroll.
            const int line = std::min(editor->lineFromPosition(std::min(s0 - 1, length - 1)), editor->lineCount() - 1);
            centreOnLine(line);
        }
    }
}

TFormSEO* AnalysisCommands::seoDialog()
{
    // The QPointer turns null if the dialog is destroyed, and a new dialog with its own help
    // connection is made then.
    if (!seo_) {
        seo_ = new TFormSEO(form_.window());
        connectHelp(seo_, form_.context());
    }
    return seo_;
}

void AnalysisCommands::SEOCheck1Click()
{
    const QString html = form_.editor()->text();
    const SeoMeasures measures = MeasureSeo(html);
    TFormSEO* dialog = seoDialog();
    dialog->Language = form_.context().UiLanguage;
    dialog->setResults(measures, EvaluateSeo(measures));
    dialog->exec();
    if (!dialog->createMetaTagsChosen) return;

    // "Create META Tags": the missing description and keywords elements go into the
    // head of the source, with the caret in the first one.
    if (form_.activeView() == 1) {
        form_.handBack().SwitchToEditorView();
        // If the switch back to the editor view fails, nothing is inserted.
        if (form_.activeView() == 1) return;
    }
    SourceEditor* editor = form_.editor();
    const QString text = editor->text();
    const MetaInsertion r = InsertMissingMetaTags(text, TextScan::firstLineBreak(text));
    if (r.inserted) {
        editor->setText(r.text);
        editor->setModified(true);
    }
    // A negative caret leaves the caret where it is. Focus goes to the editor either way.
    if (r.caret >= 0) {
        editor->setCaretPosition(int(r.caret));
        editor->ensureCaretVisible();
    }
    editor->setFocus();
}
