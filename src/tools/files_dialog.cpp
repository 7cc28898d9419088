/*
 * A non-modal dialog that searches and replaces text in many files on disk. Files come in through
 * a file picker or a folder walk and reach setLoadedFiles, which fills the visible search list and
 * the hidden ListBox1 with one path per file. A run takes its paths from ListBox1 and hands them
 * to processFiles on a worker thread, which sends each file's outcome back to the dialog's thread
 * through a queued call to fileDone. fileDone applies outcomes in file order and moves files with
 * matches to the result list. finishRun is queued for the thread's end: it deletes the thread,
 * shows the match total, reloads the open document if the run wrote it, and reports failures and
 * split hard links. While a run is active, setRunning disables the inputs and each handler returns
 * early when running() is true.
 */
#include "tools/files_dialog.h"

#include "workbench/app_context.h"
#include "workbench/source_editor.h"
#include "document/document.h"
#include "workbench/source_editor.h"
#include "document/text_file.h"
#include "text/text_ops.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

namespace {

// Each list item keeps its file's path under this role, and its text is only what is shown;
// skipped files carry no path at all.
constexpr int kPathRole = Qt::UserRole + 1;
constexpr int kHelpTopic = 60;
// The most paths one report names; pathList counts the rest instead.
constexpr int kMaxNamedFailures = 20;

QString pathOf(const QListWidgetItem* item)
{
    return item ? item->data(kPathRole).toString() : QString();
}

// The items that stand for a file (skipped files are listed without one).
int fileCount(const QListWidget* list)
{
    int n = 0;
    // Counts only items with a path, so a list holding "a.html" and a skipped "b.lnk (skipped:
    // symbolic link)" gives 1.
    for (int i = 0; i < list->count(); ++i) n += !pathOf(list->item(i)).isEmpty();
    return n;
}

// Whether two paths name one file. When both exist they are compared by canonical path, which
// resolves links and "..", otherwise by absolute path; an empty path matches nothing.
bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty()) return false;
    const QFileInfo fa(a), fb(b);
    const QString ca = fa.canonicalFilePath(), cb = fb.canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, hence the fallback to absolute
    // paths.
    if (!ca.isEmpty() && !cb.isEmpty()) return ca == cb;
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

}  // namespace

// The editor callback is optional; showFile calls it, when set, before opening a file in document.
TFormFiles::TFormFiles(AppContext& context, Document& document, std::function<void()> showEditorView,
                       QWidget* parent)
    : QDialog(parent), context_(context), document_(document), showEditorView_(std::move(showEditorView))
{
    setObjectName(QStringLiteral("FormFiles"));
    // Non-modal: the rest of the window keeps working while the dialog is open.
    setModal(false);
    setWindowTitle(QStringLiteral("Suchen/Ersetzen"));

    GroupBox1 = named<QGroupBox>(QStringLiteral("GroupBox1"), this);
    Label1 = named<QLabel>(QStringLiteral("Label1"), GroupBox1);
    Label2 = named<QLabel>(QStringLiteral("Label2"), GroupBox1);
    EditSearch = named<QLineEdit>(QStringLiteral("EditSearch"), GroupBox1);
    EditReplace = named<QLineEdit>(QStringLiteral("EditReplace"), GroupBox1);
    CheckBoxCase = named<QCheckBox>(QStringLiteral("CheckBoxCase"), GroupBox1);
    CheckBoxWord = named<QCheckBox>(QStringLiteral("CheckBoxWord"), GroupBox1);
    CheckBoxSearch = named<QCheckBox>(QStringLiteral("CheckBoxSearch"), GroupBox1);
    CheckBoxAll = named<QCheckBox>(QStringLiteral("CheckBoxAll"), GroupBox1);
    LabelTreffer = named<QLabel>(QStringLiteral("LabelTreffer"), GroupBox1);
    EditTreffer = named<QLineEdit>(QStringLiteral("EditTreffer"), GroupBox1);
    EditTreffer->setReadOnly(true);
    BitBtn3 = named<QPushButton>(QStringLiteral("BitBtn3"), GroupBox1);
    BitBtn3->setDefault(true);
    ButtonStop = named<QPushButton>(QStringLiteral("ButtonStop"), GroupBox1);
    ButtonStop->setEnabled(false);

    auto* options = new QGridLayout(GroupBox1);
    options->addWidget(Label1, 0, 0);
    options->addWidget(EditSearch, 0, 1, 1, 3);
    options->addWidget(Label2, 1, 0);
    options->addWidget(EditReplace, 1, 1, 1, 3);
    options->addWidget(CheckBoxCase, 2, 0, 1, 2);
    options->addWidget(CheckBoxWord, 2, 2, 1, 2);
    options->addWidget(CheckBoxSearch, 3, 0, 1, 2);
    options->addWidget(CheckBoxAll, 3, 2, 1, 2);
    options->addWidget(LabelTreffer, 4, 0);
    options->addWidget(EditTreffer, 4, 1);
    options->addWidget(BitBtn3, 4, 2);
    options->addWidget(ButtonStop, 4, 3);

    StaticText1 = named<QLabel>(QStringLiteral("StaticText1"), this);
    StaticText2 = named<QLabel>(QStringLiteral("StaticText2"), this);
    ListBox1 = named<QListWidget>(QStringLiteral("ListBox1"), this);
    // ListBox1 is never shown. It holds the plain paths of all loaded files and is where a run
    // gets its paths.
    ListBox1->setVisible(false);
    ListBoxSearch = named<QListWidget>(QStringLiteral("ListBoxSearch"), this);
    ListBoxSearch->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListBoxResult = named<QListWidget>(QStringLiteral("ListBoxResult"), this);
    ListBoxResult->setSelectionMode(QAbstractItemView::SingleSelection);
    LabelFiles1 = named<QLabel>(QStringLiteral("LabelFiles1"), this);
    LabelFiles2 = named<QLabel>(QStringLiteral("LabelFiles2"), this);
    Edit1 = named<QLineEdit>(QStringLiteral("Edit1"), this);
    Edit2 = named<QLineEdit>(QStringLiteral("Edit2"), this);
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    ButtonSearchOpen = named<QPushButton>(QStringLiteral("ButtonSearchOpen"), this);
    ButtonResultOpen = named<QPushButton>(QStringLiteral("ButtonResultOpen"), this);
    BitBtn5 = named<QPushButton>(QStringLiteral("BitBtn5"), QStringLiteral("-"), this);
    BtnBackToSearch = named<QPushButton>(QStringLiteral("BtnBackToSearch"), QStringLiteral("<<"), this);

    auto* lists = new QGridLayout;
    lists->addWidget(StaticText1, 0, 0);
    lists->addWidget(StaticText2, 0, 2);
    lists->addWidget(ListBoxSearch, 1, 0);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(BitBtn5);
    middle->addWidget(BtnBackToSearch);
    middle->addStretch();
    lists->addLayout(middle, 1, 1);
    lists->addWidget(ListBoxResult, 1, 2);
    auto* count1 = new QHBoxLayout;
    count1->addWidget(LabelFiles1);
    count1->addWidget(Edit1);
    count1->addWidget(ButtonSearchOpen);
    auto* count2 = new QHBoxLayout;
    count2->addWidget(LabelFiles2);
    count2->addWidget(Edit2);
    count2->addWidget(ButtonResultOpen);
    lists->addLayout(count1, 2, 0);
    lists->addLayout(count2, 2, 2);

    ProgressBar1 = named<QProgressBar>(QStringLiteral("ProgressBar1"), this);
    ProgressBar1->setRange(0, 0);
    ProgressBar1->setMaximum(1);
    ProgressBar1->setValue(0);

    BitBtn1 = named<QPushButton>(QStringLiteral("BitBtn1"), this);
    ButtonLoadFolder = named<QPushButton>(QStringLiteral("ButtonLoadFolder"), this);
    BitBtn4 = named<QPushButton>(QStringLiteral("BitBtn4"), this);
    BitBtn2 = named<QPushButton>(QStringLiteral("BitBtn2"), this);
    SpeedButton1 = named<QPushButton>(QStringLiteral("SpeedButton1"), QStringLiteral("?"), this);
    // Only BitBtn3 stays a default button, so Return starts a run rather than pressing whichever
    // button last had focus.
    for (QPushButton* b : {ButtonStop, ButtonSearchOpen, ButtonResultOpen, BitBtn5, BtnBackToSearch, BitBtn1,
                           ButtonLoadFolder, BitBtn4, BitBtn2, SpeedButton1})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(ButtonLoadFolder);
    buttons->addWidget(BitBtn4);
    buttons->addStretch();
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(BitBtn2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(lists, 1);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    layout->addWidget(ListBox1);

    connect(BitBtn1, &QPushButton::clicked, this, &TFormFiles::BitBtn1Click);
    connect(ButtonLoadFolder, &QPushButton::clicked, this, &TFormFiles::ButtonLoadFolderClick);
    connect(BitBtn3, &QPushButton::clicked, this, &TFormFiles::BitBtn3Click);
    connect(ButtonStop, &QPushButton::clicked, this, &TFormFiles::ButtonStopClick);
    connect(BitBtn4, &QPushButton::clicked, this, &TFormFiles::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TFormFiles::BitBtn5Click);
    connect(BtnBackToSearch, &QPushButton::clicked, this, &TFormFiles::BtnBackToSearchClick);
    connect(ButtonSearchOpen, &QPushButton::clicked, this, &TFormFiles::ButtonSearchOpenClick);
    connect(ButtonResultOpen, &QPushButton::clicked, this, &TFormFiles::ButtonResultOpenClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFormFiles::SpeedButton1Click);
    // Close goes through closeEvent, which stops a run first.
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    connect(ListBoxSearch, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { ButtonSearchOpenClick(); });
    connect(ListBoxResult, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { ButtonResultOpenClick(); });

    ApplyLanguage();
    resize(620, 560);
}

TFormFiles::~TFormFiles()
{
    // Stops a running worker and waits for it, so the thread no longer reads this dialog's members
    // once it is deleted.
    stopAndWait();
    delete worker_;
}

QString TFormFiles::t(const char* german, const char* english) const
{
    // Picks the text by the interface language in Sprache; both literals are read as UTF-8.
    return isEnglish(Sprache) ? QString::fromUtf8(english) : QString::fromUtf8(german);
}

void TFormFiles::message(const QString& text)
{
    context_.prompts().show(text, QStringLiteral("Tavrino"), Prompts::Icon::None);
}

void TFormFiles::ApplyLanguage()
{
    setWindowTitle(t("Suchen/Ersetzen", "Search/Replace"));
    GroupBox1->setTitle(t("Suchen/Ersetzen Optionen", "Search/Replace options"));
    Label1->setText(t("Suche nach...", "Search for..."));
    Label2->setText(t("Ersetzen mit...", "Replace by..."));
    LabelTreffer->setText(t("Treffer gesamt", "Total matches"));
    CheckBoxCase->setText(t("Groß-/Kleinschreibung beachten", "Case sensitive"));
    CheckBoxCase->setToolTip(t("Groß-/Keilnschreibung berücksichtigen", "Case sensitive"));
    CheckBoxWord->setText(t("Nur ganzes Wort", "Whole word"));
    CheckBoxWord->setToolTip(t("Nur komplettes Wort finden", "Find whole word only"));
    CheckBoxSearch->setText(t("Nur suchen/nichts ersetzen", "Search only/Do not replace"));
    CheckBoxSearch->setToolTip(t("Nur suchen. Keine Änderungen vornehmen. Wenn nicht angeklickt, wird ersetzt.",
                                 "Search only. No changes will be made. If unchecked matches will be replaced."));
    CheckBoxAll->setText(t("Alle finden/ersetzen", "Find/Replace all"));
    CheckBoxAll->setToolTip(t("Findet/Ersetzt alle Vorkommen des Suchbegriffs in den Dateien", "Find/Replace all matches"));
    BitBtn3->setText(QStringLiteral("Start"));
    ButtonStop->setText(t("Anhalten", "Stop"));
    ButtonStop->setToolTip(t("Suche nach der aktuellen Datei anhalten", "Stop the run after the current file"));
    StaticText1->setText(t("Suchliste", "Search list"));
    StaticText2->setText(t("Ergebnisliste", "Result list"));
    LabelFiles1->setText(t("Dateien", "Files"));
    LabelFiles2->setText(t("Dateien", "Files"));
    for (QPushButton* b : {ButtonSearchOpen, ButtonResultOpen}) {
        b->setText(t("Zeige Datei", "Show file"));
        b->setToolTip(t("Öffnet die ausgewählte Datei im Editor", "Opens the selected file in source editor"));
    }
    BitBtn1->setText(t("Dateien laden", "Load files"));
    BitBtn1->setToolTip(t("Lädt Dateien in die Suchliste", "Load files to search list"));
    ButtonLoadFolder->setText(t("Ordner laden", "Load folder"));
    ButtonLoadFolder->setToolTip(t("Lädt alle passenden Dateien eines Ordners und seiner Unterordner in die Suchliste",
                                   "Load all matching files of a folder and its subfolders to search list"));
    BitBtn4->setText(t("Neu", "New"));
    BitBtn4->setToolTip(t("Alle Einstellungen zurücksetzen ", "Clear lists and reset to default"));
    BitBtn2->setText(t("Schliessen", "Close"));
    BitBtn2->setToolTip(t("Fenster schliessen", "Close window"));
    BitBtn5->setToolTip(t("Datei aus Liste entfernen.", "Remove file from list."));
    BtnBackToSearch->setToolTip(t("Dateien in die Suchliste zurückstellen", "Set files back to search list"));
    SpeedButton1->setToolTip(t("Hilfe", "Help"));
}

void TFormFiles::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only a show requested by the program resets the dialog; a spontaneous show, such as the
    // window system restoring the window, leaves lists and fields as they are.
    if (!event->spontaneous()) FormShow();
}

void TFormFiles::FormShow()
{
    ApplyLanguage();
    ProgressBar1->setValue(0);
    EditSearch->setFocus();
    // A requested show with no run active clears lists, fields and check boxes through
    // BitBtn4Click, so a reopened dialog starts empty.
    if (!running()) BitBtn4Click();
}

void TFormFiles::closeEvent(QCloseEvent* event)
{
    // A close stops the run after the current file and waits for the thread; CurDir is cleared as
    // well.
    stopAndWait();
    CurDir.clear();
    QDialog::closeEvent(event);
}

void TFormFiles::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        SpeedButton1Click();
        return;
    }
    // Escape does not close this window: none of its buttons is a cancel button.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}

void TFormFiles::BitBtn4Click()
{
    // Reset is ignored during a run, because the run still moves items between the lists.
    if (running()) return;
    EditTreffer->clear();
    EditSearch->clear();
    EditReplace->clear();
    ListBoxSearch->clear();
    ListBoxResult->clear();
    ListBox1->clear();
    displayText_.clear();
    Edit1->clear();
    Edit2->clear();
    // Search only is checked, so a run after a reset changes no files unless the user unchecks it.
    CheckBoxSearch->setChecked(true);
    CheckBoxAll->setChecked(false);
    CheckBoxCase->setChecked(false);
    CheckBoxWord->setChecked(false);
    ProgressBar1->setValue(0);
}

QListWidgetItem* TFormFiles::makeItem(const QString& path) const
{
    // The shown text comes from displayText_ when setLoadedFiles recorded one, otherwise from the
    // file name. The path goes into kPathRole and, with native separators, into the tool tip.
    auto* item = new QListWidgetItem(displayText_.value(path, QFileInfo(path).fileName()));
    item->setData(kPathRole, path);
    item->setToolTip(QDir::toNativeSeparators(path));
    return item;
}

void TFormFiles::setLoadedFiles(const FileSelection& selection, const QString& baseFolder)
{
    ListBox1->clear();
    ListBoxResult->clear();
    ListBoxSearch->clear();
    displayText_.clear();
    // Repainting is off while the items are added and is turned back on once at the end.
    ListBoxSearch->setUpdatesEnabled(false);
    // Files picked one by one show their names; files of a loaded folder show their
    // path below that folder, since many of them share a name (index.html). The files
    // taken are named by their real paths, the skipped ones as they were found.
    const QDir found(baseFolder);
    // real is the canonical form of baseFolder, matching the real paths of the files taken. If
    // folder "/site" is a link to "/srv/site", the file "/srv/site/en/index.html" shows as
    // "en/index.html".
    const QDir real(QFileInfo(baseFolder).canonicalFilePath());
    auto shown = [&](const QDir& base, const QString& path) {
        // With no base folder only the file name is shown.
        return baseFolder.isEmpty() ? QFileInfo(path).fileName() : QDir::toNativeSeparators(base.relativeFilePath(path));
    };
    for (const QString& path : selection.files) {
        displayText_.insert(path, shown(real, path));
        // ListBox1 gets the same path as plain text, which BitBtn5Click and BitBtn3Click read
        // back.
        ListBox1->addItem(path);
        ListBoxSearch->addItem(makeItem(path));
    }
    for (const SkippedFile& skipped : selection.skipped) {
        auto* item = new QListWidgetItem(shown(found, skipped.path) + t(" (übersprungen: ", " (skipped: ")
                                         + skipReasonText(skipped.reason) + u')');
        // Skipped entries can be neither selected nor enabled. They carry no path, so fileCount
        // leaves them out.
        item->setFlags(Qt::NoItemFlags);
        item->setToolTip(QDir::toNativeSeparators(skipped.path));
        ListBoxSearch->addItem(item);
    }
    ListBoxSearch->setUpdatesEnabled(true);
    updateCounts();
}

QString TFormFiles::skipReasonText(SkipReason reason) const
{
    switch (reason) {
    case SkipReason::Link:
        return t("symbolische Verknüpfung", "symbolic link");
    case SkipReason::NotRegular:
        return t("keine normale Datei", "not a regular file");
    case SkipReason::Missing:
        return t("nicht gefunden", "not found");
    case SkipReason::Outside:
        return t("außerhalb des Ordners", "outside the folder");
    case SkipReason::Duplicate:
        return t("dieselbe Datei wie eine andere der Liste", "the same file as another in the list");
    case SkipReason::NameNotUtf8:
        return t("Name nicht in UTF-8", "name not in UTF-8");
    }
    // Reached only for a value outside the listed reasons, which gives an empty text.
    return {};
}

void TFormFiles::updateCounts()
{
    // Edit1 counts files only, not skipped entries; Edit2 counts every item of the result list.
    Edit1->setText(QString::number(fileCount(ListBoxSearch)));
    Edit2->setText(QString::number(ListBoxResult->count()));
}

void TFormFiles::BitBtn1Click()
{
    if (running()) return;
    Prompts::FileRequest request;
    request.caption = t("Dateien laden", "Load files");
    // A blank CurDir leaves the picker's starting folder to Prompts.
    if (!TextOps::isBlank(CurDir)) request.folder = CurDir;
    request.filter = QStringLiteral("All|*.*");
    // The chosen paths become a FileSelection of files and skipped entries. The empty base folder
    // makes setLoadedFiles show bare file names.
    setLoadedFiles(selectRunFiles(context_.prompts().openFiles(request)), QString());
}

void TFormFiles::ButtonLoadFolderClick()
{
    if (running()) return;
    const QString folder = context_.prompts().chooseFolder(t("Ordner laden", "Load folder"), CurDir);
    // A cancelled folder choice leaves the lists unchanged, and so does a cancelled pattern prompt
    // below.
    if (folder.isEmpty()) return;
    const std::optional<QString> pattern =
        context_.prompts().input(t("Ordner laden", "Load folder"),
                              t("Dateimuster (mehrere durch ; getrennt):", "File pattern (separate several by ;):"),
                              folderPattern);
    if (!pattern) return;
    // A blank answer keeps the previous pattern; a non-blank one is trimmed, so " *.html;*.htm "
    // becomes "*.html;*.htm".
    if (!TextOps::isBlank(*pattern)) folderPattern = pattern->trimmed();
    const FileSelection files = filesBelow(folder, folderPattern);
    setLoadedFiles(files, folder);
    // The message comes only when the walk found nothing at all; skipped files still show in the
    // list.
    if (files.files.isEmpty() && files.skipped.isEmpty())
        message(t("Keine passenden Dateien gefunden.", "No matching files found."));
}

void TFormFiles::BitBtn5Click()
{
    if (running()) return;
    const QList<QListWidgetItem*> selected = ListBoxSearch->selectedItems();
    if (selected.isEmpty()) return;
    for (QListWidgetItem* item : selected) {
        const QString path = pathOf(item);
        for (int i = 0; i < ListBox1->count(); ++i) {
            // The hidden list holds the path as text, so the match is by exact path, and only the
            // first equal entry is removed.
            if (ListBox1->item(i)->text() == path) {
                delete ListBox1->takeItem(i);
                break;
            }
        }
        // Deleting an item also takes it out of ListBoxSearch.
        delete item;
    }
    Edit1->setText(QString::number(fileCount(ListBoxSearch)));
}

void TFormFiles::BtnBackToSearchClick()
{
    // Moves every result item back as it is, path and shown text included. ListBox1 already holds
    // their paths, so nothing is added there.
    if (running()) return;
    while (ListBoxResult->count() > 0) ListBoxSearch->addItem(ListBoxResult->takeItem(0));
    Edit2->clear();
    EditTreffer->clear();
    Edit1->setText(QString::number(fileCount(ListBoxSearch)));
}

void TFormFiles::showFile(QListWidget* list, const QString& noSelectionText)
{
    if (running()) return;
    QListWidgetItem* item = list->currentItem();
    // The current item counts only if it is also selected; otherwise the first selected item is
    // used.
    if (!item || !item->isSelected()) {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        item = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!item || pathOf(item).isEmpty()) {  // a skipped file has no path to open
        message(noSelectionText);
        return;
    }
    FileName = pathOf(item);
    if (showEditorView_) showEditorView_();
    // Unsaved edits of the open document are saved before another file replaces it in the editor.
    if (document_.buffer().modified()) document_.save();
    document_.open(FileName);
}

void TFormFiles::ButtonSearchOpenClick()
{
    showFile(ListBoxSearch, t("Bitte markieren Sie eine Datei in der Suchliste", "Please select a file in the search list."));
}

void TFormFiles::ButtonResultOpenClick()
{
    showFile(ListBoxResult,
             t("Bitte markieren Sie eine Datei in der Ergebnisliste", "Please select a file an the result list."));
}

void TFormFiles::SpeedButton1Click()
{
    context_.showHelpTopic(kHelpTopic);
}

void TFormFiles::setRunning(bool on)
{
    // Disables every input that starts or changes a run. Stop is enabled only while running, and
    // Close and Help stay usable.
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, ButtonLoadFolder, BitBtn3, BitBtn4, BitBtn5,
                                                      BtnBackToSearch, ButtonSearchOpen, ButtonResultOpen,
                                                      EditSearch, EditReplace, CheckBoxCase, CheckBoxWord,
                                                      CheckBoxSearch, CheckBoxAll})
        w->setEnabled(!on);
    ButtonStop->setEnabled(on);
}

void TFormFiles::BitBtn3Click()
{
    if (running()) return;
    EditTreffer->clear();
    total_ = 0;
    ProgressBar1->setValue(0);
    ListBoxResult->clear();
    FileName.clear();
    failures_.clear();
    parted_.clear();
    documentWritten_ = false;
    // Taken before the run, so that applyOutcome and finishRun can compare each path with the
    // document that was open at its start.
    rememberedDocument_ = document_.fileName().trimmed();

    // With no files the user is told so, but the method goes on. A blank search text then gets its
    // own message; otherwise finishRun below updates the display without starting a thread.
    if (fileCount(ListBoxSearch) == 0)
        message(t("Bitte Dateien laden, um die Suche zu starten.", "Please load files to start operation."));
    // Each outcome advances the bar by one, so the maximum is the number of paths. It is at least
    // 1, so the bar has a range when ListBox1 is empty.
    ProgressBar1->setMaximum(std::max(1, ListBox1->count()));
    if (TextOps::isBlank(EditSearch->text())) {
        message(t("Bitte Suchtext angeben.", "Please enter a search string."));
        return;
    }
    if (fileCount(ListBoxSearch) == 0) {
        finishRun();
        return;
    }

    MultiReplaceOptions options;
    options.search = EditSearch->text();
    options.replacement = EditReplace->text();
    options.caseSensitive = CheckBoxCase->isChecked();
    options.wholeWord = CheckBoxWord->isChecked();
    options.replace = !CheckBoxSearch->isChecked();
    options.all = CheckBoxAll->isChecked();

    QStringList paths;
    // The paths come from ListBox1, which holds every loaded file, including those an earlier run
    // moved to the result list.
    for (int i = 0; i < ListBox1->count(); ++i) paths.append(ListBox1->item(i)->text());

    if (options.replace) {
        const QString question =
            isEnglish(Sprache)
                ? QStringLiteral("Replace the search text in %1 files on disk? This cannot be undone.").arg(paths.size())
                : QStringLiteral("Den Suchtext in %1 Dateien auf der Festplatte ersetzen? Das kann nicht rückgängig "
                                 "gemacht werden.")
                      .arg(paths.size());
        // Any answer but Yes ends here, before stop_, the lists or the buttons are touched.
        if (context_.prompts().message(question, windowTitle(), Prompts::Icon::Question, Prompts::Buttons::YesNo)
            != Prompts::Answer::Yes)
            return;
        // The open document's unsaved edits must reach its file before the file is changed
        // on disk and read back into the editor.
        if (document_.hasFileName() && document_.buffer().modified()) {
            // The save happens only when one of the paths is the open document's file; sameFile
            // treats different spellings of one path as the same file.
            for (const QString& p : paths) {
                if (sameFile(p, rememberedDocument_)) {
                    document_.save();
                    break;
                }
            }
        }
    }

    // Reset before the thread starts: the stop request of an earlier run, the reorder buffer and
    // the next index awaited.
    stop_ = false;
    pending_.clear();
    nextIndex_ = 0;
    setRunning(true);
    // The lambda keeps its own copies of paths and options, so the thread never reads the dialog's
    // widgets or this method's local list.
    worker_ = QThread::create([this, paths, options]() {
        processFiles(paths, options, defaultThreadCount(options), stop_, [this, &paths](int i, const FileOutcome& o) {
            QMetaObject::invokeMethod(
                this, [this, i, path = paths[i], o]() { fileDone(i, path, o); }, Qt::QueuedConnection);
        });
    });
    // The finished signal is queued as well, so finishRun also runs on the dialog's thread.
    connect(worker_, &QThread::finished, this, &TFormFiles::finishRun, Qt::QueuedConnection);
    worker_->start();
}

void TFormFiles::ButtonStopClick()
{
    // stop_ is handed to processFiles as the stop request; the thread's end still leads to
    // finishRun.
    stop_ = true;
}

void TFormFiles::fileDone(int index, const QString& path, const FileOutcome& outcome)
{
    // Outcomes are held by file index and applied strictly in that order. If 2 arrives before 0
    // and 1, it waits; when 0 and then 1 arrive, the second call applies 1 and 2, and nextIndex_
    // becomes 3.
    pending_.emplace(index, std::make_pair(path, outcome));
    for (auto it = pending_.find(nextIndex_); it != pending_.end(); it = pending_.find(nextIndex_)) {
        applyOutcome(it->second.first, it->second.second);
        pending_.erase(it);
        ++nextIndex_;
    }
}

void TFormFiles::applyOutcome(const QString& path, const FileOutcome& outcome)
{
    // FileName ends up as the last file applied.
    FileName = path;
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    total_ += outcome.matches;
    // documentWritten_ is set when a written file is the document that was open at the start;
    // finishRun then reloads it.
    if (outcome.written && sameFile(path, rememberedDocument_)) documentWritten_ = true;
    if (outcome.status == FileOutcome::Status::ReadFailed)
        failures_.append(QDir::toNativeSeparators(path) + t(" (nicht lesbar: ", " (cannot be read: ") + outcome.error + ')');
    else if (outcome.status == FileOutcome::Status::WriteFailed)
        failures_.append(QDir::toNativeSeparators(path) + t(" (nicht geschrieben: ", " (not written: ") + outcome.error
                         + ')');
    if (outcome.written && outcome.otherNames > 0) parted_.append(QDir::toNativeSeparators(path));
    // Files without matches stay in the search list; a file with matches gets a new item in the
    // result list and loses its search item.
    if (outcome.matches == 0) return;
    ListBoxResult->addItem(makeItem(path));
    for (int i = 0; i < ListBoxSearch->count(); ++i) {
        if (pathOf(ListBoxSearch->item(i)) == path) {
            delete ListBoxSearch->takeItem(i);
            break;
        }
    }
}

void TFormFiles::finishRun()
{
    // worker_ is null when BitBtn3Click found no files and called this directly, so the thread
    // part is skipped then.
    if (worker_) {
        // The thread has already sent finished; wait makes sure it has ended before it is deleted.
        worker_->wait();
        delete worker_;
        worker_ = nullptr;
        setRunning(false);
    }
    // Outcomes still held here sit behind an index that never arrived. They are applied now, so
    // none is lost.
    for (const auto& [index, result] : pending_) applyOutcome(result.first, result.second);
    pending_.clear();
    updateCounts();
    EditTreffer->setText(QString::number(total_));

    // Replacements in the open document show at once; its name does not change.
    const QString doc = rememberedDocument_;
    // The reload is skipped when the buffer has unsaved edits, so those edits stay; an empty or
    // untitled name has no file to read.
    if (documentWritten_ && !doc.isEmpty() && doc.toLower() != QLatin1String("untitled")
        && !document_.buffer().modified()) {
        QString error;
        if (!document_.reload(&error))
            context_.prompts().show(QStringLiteral("Systemfehler: ") + error, windowTitle(), Prompts::Icon::Error);
    }
    documentWritten_ = false;

    // Each report names at most kMaxNamedFailures paths; pathList counts the rest.
    if (!failures_.isEmpty()) {
        const QString text = pathList(t("Diese Dateien wurden übersprungen:", "These files were skipped:"), failures_);
        failures_.clear();
        context_.prompts().show(text, windowTitle(), Prompts::Icon::Error);
    }
    if (!parted_.isEmpty()) {
        const QString text = pathList(t("Diese Dateien hatten weitere Namen (harte Links). Sie wurden als eigene "
                                        "Dateien geschrieben; die anderen Namen behalten den alten Text:",
                                        "These files had other names (hard links). They were written as files of "
                                        "their own; the other names keep the old text:"),
                                      parted_);
        parted_.clear();
        context_.prompts().show(text, windowTitle(), Prompts::Icon::Warning);
    }
    // Emitted at the end of every run, including one with no files to process.
    emit runFinished();
}

QString TFormFiles::pathList(const QString& heading, const QStringList& paths) const
{
    // With 25 paths the text is the heading, then 20 paths and then "... and 5 more".
    QStringList shown = paths.mid(0, kMaxNamedFailures);
    if (paths.size() > kMaxNamedFailures)
        shown.append(t("... und %1 weitere", "... and %1 more").arg(paths.size() - kMaxNamedFailures));
    return heading + QStringLiteral("\n") + shown.join(QLatin1Char('\n'));
}

void TFormFiles::stopAndWait()
{
    if (!worker_) return;
    // Asks the run to stop after the current file and blocks until the thread ends. worker_ stays
    // set, so a queued finishRun still deletes it.
    stop_ = true;
    worker_->wait();
}
