/*
 * Two modal dialogs. TFormMap takes a site address and a list of local folders, and lists the
 * files of the folder in view. Create builds the XML and HTML sitemap text into two memos. Save
 * writes the XML file, the HTML file when there is one, and a gzip copy of the XML bytes.
 * TFormSelMap is asked from the Google button for the file name to add to the submit base before
 * the ping address is opened. shownFolder_ records which folder FileList lists, and file deletion
 * works against it. Language picks German (0) or English text, and both dialogs apply it again
 * each time they are shown.
 */
#include "tools/sitemap_dialog.h"

#include "workbench/app_context.h"
#include "workbench/platform.h"
#include "document/text_file.h"
#include "text/text_ops.h"
#include "tools/flow_layout.h"
#include "tools/sitemap_code.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Topic number handed to AppContext::showHelpTopic by both the Help button and F1.
constexpr int kHelpTopic = 230;
// Caption of every error and question box the generator shows.
const QString kCaption = QStringLiteral("Sitemap Generator");

// The memo shows the text with plain line feeds; the files get CR LF after every line.
QByteArray fileBytes(const QString& memoText)
{
    QString text = memoText;
    // Example: the memo text "a\nb" becomes "a\r\nb\r\n". A line break is also added after the
    // last line, so an empty memo still writes CR LF.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    text += QStringLiteral("\r\n");
    return text.toUtf8();
}

QString memoText(QString text)
{
    // Only CR LF pairs become LF, so the builders' output shows line by line in the memo and
    // fileBytes can restore CR LF on Save. A lone CR is kept.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

// ---- TFormSelMap -------------------------------------------------------------

TFormSelMap::TFormSelMap(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelMap"));
    setWindowTitle(QStringLiteral("Sitemap"));
    setModal(true);
    RadioGroup1 = named<QGroupBox>(QStringLiteral("RadioGroup1"), this);
    RadioGzip = named<QRadioButton>(QStringLiteral("RadioGzip"), QStringLiteral("google_sitemap.xml.gz"), RadioGroup1);
    RadioXml = named<QRadioButton>(QStringLiteral("RadioXml"), QStringLiteral("sitemap.xml"), RadioGroup1);
    // The gzip name is the default choice. chosenFile returns the XML name only while RadioXml is
    // checked.
    RadioGzip->setChecked(true);
    auto* group = new QVBoxLayout(RadioGroup1);
    group->addWidget(RadioGzip);
    group->addWidget(RadioXml);
    const OkCancel buttons =
        okCancelRow({.okName = "ButtonOk", .cancelName = "ButtonCancel", .cancelText = QString(), .parent = this});
    ButtonOk = buttons.ok;
    ButtonCancel = buttons.cancel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addLayout(buttons.row);
    connect(ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Captions are set here while Language is still 0. showEvent applies them again after the
    // owner sets Language, as ButtonGoogleClick does before exec.
    ApplyLanguage();
}

void TFormSelMap::ApplyLanguage()
{
    // Any nonzero Language picks the second, English, text of each pair.
    setCaptions(Language != 0, {{RadioGroup1, {"Datei wählen", "Select File"}}, {ButtonCancel, kCancelCaption}});
}

void TFormSelMap::showEvent(QShowEvent* event)
{
    ApplyLanguage();
    QDialog::showEvent(event);
}

QString TFormSelMap::chosenFile() const
{
    // The radio button's caption is the file name itself, so whatever text it shows is what gets
    // added to the submit address.
    return RadioXml->isChecked() ? RadioXml->text() : RadioGzip->text();
}

// ---- TFormMap ----------------------------------------------------------------

TFormMap::TFormMap(AppContext& context, QWidget* parent) : QDialog(parent), context_(context)
{
    setObjectName(QStringLiteral("FormMap"));
    setWindowTitle(QStringLiteral("Offline Sitemap Generator"));
    setModal(true);

    // Makes a named, auto-raised tool button with a theme icon. Its text is filled in later from
    // its tooltip by ApplyLanguage.
    auto tool = [this](const char* name, const char* icon) {
        auto* b = named<QToolButton>(QString::fromLatin1(name), this);
        b->setIcon(QIcon::fromTheme(QString::fromLatin1(icon)));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setAutoRaise(true);
        return b;
    };
    ButtonFolder = tool("ButtonFolder", "folder-new");
    ButtonDel = tool("ButtonDel", "list-remove");
    ButtonDelFile = tool("ButtonDelFile", "user-trash");
    ButtonClear = tool("ButtonClear", "edit-clear");
    ButtonCreate = tool("ButtonCreate", "system-run");
    ButtonSave = tool("ButtonSave", "document-save");
    ButtonGoogle = tool("ButtonGoogle", "network-transmit");
    ButtonHelp = tool("ButtonHelp", "help-contents");
    ButtonQuit = tool("ButtonQuit", "application-exit");
    // The buttons wrap onto a second row in a narrow window instead of widening it.
    auto* toolbar = new FlowLayout;
    for (QToolButton* b : {ButtonFolder, ButtonDel, ButtonDelFile, ButtonClear, ButtonCreate, ButtonSave, ButtonGoogle,
                           ButtonHelp, ButtonQuit})
        toolbar->addWidget(b);

    LabelUrl = named<QLabel>(QStringLiteral("LabelUrl"), this);
    EditUrl = named<QLineEdit>(QStringLiteral("EditUrl"), this);
    LabelFolders = named<QLabel>(QStringLiteral("LabelFolders"), this);
    ListBox1 = named<QListWidget>(QStringLiteral("ListBox1"), this);
    FileList = named<QListWidget>(QStringLiteral("FileList"), this);
    LabelXml = named<QLabel>(QStringLiteral("LabelXml"), this);
    Memo1 = named<QPlainTextEdit>(QStringLiteral("Memo1"), this);
    LabelHtml = named<QLabel>(QStringLiteral("LabelHtml"), this);
    MemoHtml = named<QPlainTextEdit>(QStringLiteral("MemoHtml"), this);
    // With no wrapping and a monospace font, each generated line shows as one row, just as it is
    // written to the file.
    for (QPlainTextEdit* m : {Memo1, MemoHtml}) {
        m->setLineWrapMode(QPlainTextEdit::NoWrap);
        m->setFont(QFont(QStringLiteral("Monospace")));
    }

    auto* left = new QVBoxLayout;
    left->addWidget(LabelUrl);
    left->addWidget(EditUrl);
    left->addWidget(LabelFolders);
    // Stretch 1 against 2: the file list gets twice the spare height of the folder list.
    left->addWidget(ListBox1, 1);
    left->addWidget(FileList, 2);
    auto* right = new QVBoxLayout;
    right->addWidget(LabelXml);
    right->addWidget(Memo1, 1);
    right->addWidget(LabelHtml);
    right->addWidget(MemoHtml, 1);
    auto* body = new QHBoxLayout;
    // The memo column gets twice the spare width of the folder column.
    body->addLayout(left, 1);
    body->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolbar);
    layout->addLayout(body, 1);

    connect(ButtonFolder, &QToolButton::clicked, this, &TFormMap::ButtonFolderClick);
    connect(ButtonDel, &QToolButton::clicked, this, &TFormMap::ButtonDelClick);
    connect(ButtonDelFile, &QToolButton::clicked, this, &TFormMap::ButtonDelFileClick);
    connect(ButtonClear, &QToolButton::clicked, this, &TFormMap::ButtonClearClick);
    connect(ButtonCreate, &QToolButton::clicked, this, &TFormMap::ButtonCreateClick);
    connect(ButtonSave, &QToolButton::clicked, this, &TFormMap::ButtonSaveClick);
    connect(ButtonGoogle, &QToolButton::clicked, this, &TFormMap::ButtonGoogleClick);
    connect(ButtonHelp, &QToolButton::clicked, this, &TFormMap::ButtonHelpClick);
    connect(ButtonQuit, &QToolButton::clicked, this, &QDialog::close);
    // Only a click reloads the file list. Moving the current row with the keyboard leaves FileList
    // on the previous folder.
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { ListBox1Click(); });

    ApplyLanguage();
    // Starting size. fitToScreen may shrink it when the dialog is first shown.
    resize(900, 600);
    setSizeGripEnabled(true);
}

QString TFormMap::t(const char* german, const char* english) const
{
    // 0 means German; any other value means English.
    return Language != 0 ? QString::fromUtf8(english) : QString::fromUtf8(german);
}

void TFormMap::error(const QString& text)
{
    context_.prompts().show(text, kCaption, Prompts::Icon::Error);
}

void TFormMap::ApplyLanguage()
{
    LabelUrl->setText(t("Url Ihrer Webseite", "Url of your webpage"));
    LabelFolders->setText(t("Lokale HTML Ordner", "Local HTML folder"));
    LabelXml->setText(t("Sitemap XML Code", "Sitemap code"));
    // This label has the same text in both languages.
    LabelHtml->setText(QStringLiteral("Sitemap HTML Code"));
    struct Hint {
        QToolButton* button;
        const char* german;
        const char* english;
    };
    const Hint hints[] = {
        {ButtonFolder, "Lokale HTML Ordner auswählen", "Select local HTML folder(s)"},
        {ButtonDel, "Markierten Ordner aus der Liste löschen", "Remove selected folder from list"},
        {ButtonDelFile, "Markierte Datei aus der Liste löschen", "Remove selected file from list"},
        {ButtonClear, "Alle Felder löschen", "Clear all"},
        {ButtonCreate, "Sitemap generieren", "Create sitemap"},
        {ButtonSave, "Sitemap speichern", "Save sitemap"},
        {ButtonGoogle, "Sitemap bei Google anmelden", "Sitemap bei Google anmelden"},
        {ButtonHelp, "Hilfe", "Help"},
        {ButtonQuit, "Beenden", "Quit"},
    };
    for (const Hint& h : hints) {
        h.button->setToolTip(t(h.german, h.english));
        // The button text is copied from the tooltip just set, so the label and the hint always
        // agree.
        h.button->setText(h.button->toolTip());
    }
}

void TFormMap::showEvent(QShowEvent* event)
{
    // Only shows the program asks for, such as exec, reset the dialog and fit it. Spontaneous
    // shows from the window system, such as restoring after minimizing, keep the lists and memos.
    if (!event->spontaneous()) {
        // Clears folders, files and both memos on every show. EditUrl keeps its text, so a value
        // the launcher filled in survives.
        FormShow();
        fitToScreen();
    }
    QDialog::showEvent(event);
}

void TFormMap::fitToScreen()
{
    const QScreen* shown = screen();
    if (!shown) return;
    const QRect room = shown->availableGeometry();
    // Example: 900x600 with 1280x720 available is bounded by 1264x672 and fits unchanged. With
    // 800x600 available it becomes 784x552.
    const QSize size = this->size().boundedTo(room.size() - QSize(16, 48));  // leave room for the frame
    if (size == this->size()) return;
    // The shrunken size is never allowed below the layout's minimum size hint.
    resize(size.expandedTo(minimumSizeHint()));
}

void TFormMap::FormShow()
{
    ListBox1->clear();
    FileList->clear();
    shownFolder_.clear();
    Memo1->clear();
    MemoHtml->clear();
    ApplyLanguage();
}

void TFormMap::keyPressEvent(QKeyEvent* event)
{
    // F1 acts like the Help button. Every other key, Escape included, goes to QDialog.
    if (event->key() == Qt::Key_F1) {
        ButtonHelpClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormMap::showFolder(const QString& folder)
{
    // Recorded before listing, so ButtonDelFileClick joins file names to the folder whose files
    // are actually listed.
    shownFolder_ = folder;
    FileList->clear();
    const FolderListing listing = readSitemapFolder(folder);
    // These items keep their default flags and count as addressable pages.
    FileList->addItems(listing.files);
    // Names that cannot become an address are shown, but cannot be chosen or deleted.
    for (const QString& name : listing.unaddressable) {
        auto* item = new QListWidgetItem(name + t(" (übersprungen: der Name ist kein gültiges UTF-8 und kann nicht Teil "
                                                  "einer Adresse werden)",
                                                  " (skipped: the name is not valid UTF-8 and cannot become part of an "
                                                  "address)"),
                                         FileList);
        // No flags means the item can be neither selected nor used. pageCount and
        // ButtonDelFileClick recognise such items by the missing enabled flag.
        item->setFlags(Qt::NoItemFlags);
    }
}

int TFormMap::pageCount() const
{
    int n = 0;
    // Only enabled items count. A folder holding only unaddressable names gives 0, and Create
    // refuses.
    for (int i = 0; i < FileList->count(); ++i) n += (FileList->item(i)->flags() & Qt::ItemIsEnabled) ? 1 : 0;
    return n;
}

void TFormMap::ButtonFolderClick()
{
    // The folder dialog starts in the most recently added folder, or with an empty start when none
    // is listed.
    const QString start = ListBox1->count() > 0 ? ListBox1->item(ListBox1->count() - 1)->text() : QString();
    const QString folder = context_.prompts().chooseFolder(t("Lokale HTML Ordner auswählen", "Select local HTML folder(s)"),
                                                        start);
    // An empty result means the user cancelled.
    if (folder.isEmpty()) return;
    // cleanPath drops repeated separators and "." parts, and native separators are used for
    // display. Folders are appended without checking for one already listed.
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(folder));
    ListBox1->addItem(path);
    // The new folder becomes current and its files are listed at once.
    ListBox1->setCurrentRow(ListBox1->count() - 1);
    showFolder(path);
}

void TFormMap::ListBox1Click()
{
    if (QListWidgetItem* item = ListBox1->currentItem()) showFolder(item->text());
}

void TFormMap::ButtonDelClick()
{
    QListWidgetItem* item = ListBox1->currentItem();
    if (!item) return;
    // Deleting a QListWidgetItem removes it from its list.
    delete item;
    if (ListBox1->count() == 0) {
        FileList->clear();
        shownFolder_.clear();
        return;
    }
    // After a removal the first folder becomes current, whichever row was removed.
    ListBox1->setCurrentRow(0);
    showFolder(ListBox1->item(0)->text());
}

void TFormMap::ButtonDelFileClick()
{
    QListWidgetItem* item = FileList->currentItem();
    // Unaddressable items, and a state with no folder in view (after Clear or removing the last
    // folder), are ignored without asking.
    if (!item || !(item->flags() & Qt::ItemIsEnabled) || shownFolder_.isEmpty()) return;
    if (context_.prompts().message(t("Markierte Datei wirklich löschen?", "Delete selected file?"), kCaption,
                                Prompts::Icon::Question, Prompts::Buttons::YesNo)
        != Prompts::Answer::Yes)
        return;
    const QString path = QDir(shownFolder_).filePath(item->text());
    // The file goes to the trash rather than being erased. Its item is removed only on success, so
    // the list matches the disk.
    if (moveFileToTrash(path)) {
        delete item;
    } else {
        error(t("Fehler beim löschen der Datei", "Error deleting file") + QLatin1Char(' ')
              + QDir::toNativeSeparators(path));
    }
}

void TFormMap::ButtonClearClick()
{
    ListBox1->clear();
    FileList->clear();
    shownFolder_.clear();
    Memo1->clear();
    EditUrl->clear();
}

void TFormMap::ButtonCreateClick()
{
    // Cleared first, so a refused Create leaves the XML memo blank and Save then does nothing.
    Memo1->clear();
    const QString site = EditUrl->text().trimmed();
    // The check counts the addressable files of the folder in view only. The sitemap itself is
    // built from every listed folder.
    if (site.isEmpty() || pageCount() == 0) {
        error(t("Keine Url angegeben und/oder Dateiliste leer", "No Url specified or blank file list"));
        return;
    }
    QList<SitemapFolder> folders;
    for (int i = 0; i < ListBox1->count(); ++i) {
        const QString path = ListBox1->item(i)->text();
        // Each folder is listed again here rather than taken from FileList.
        folders.append({path, listFolderFiles(path)});
    }
    // Like walking through the folders one by one, the last one stays shown.
    if (!folders.isEmpty()) {
        ListBox1->setCurrentRow(int(folders.size()) - 1);
        showFolder(folders.last().path);
    }
    // The same time stamp goes into both the XML and the HTML.
    const QDateTime now = clock ? clock() : QDateTime::currentDateTime();
    Memo1->setPlainText(memoText(buildSitemapXml(site, folders, now)));
    MemoHtml->setPlainText(memoText(buildSitemapHtml(site, folders, now)));
}

bool TFormMap::writeFile(const QString& path, const QByteArray& bytes)
{
    QString why;
    // On failure the reason writeFileAtomic reports is added to the error box, and false stops
    // ButtonSaveClick.
    if (writeFileAtomic(path, bytes, &why)) return true;
    error(t("Fehler beim Schreiben der Datei ", "Error writing file ") + QDir::toNativeSeparators(path)
          + QStringLiteral(": ") + why);
    return false;
}

void TFormMap::ButtonSaveClick()
{
    // Nothing can be saved until Create has filled the XML memo.
    if (TextOps::isBlank(Memo1->toPlainText())) return;
    Prompts::FileRequest request;
    request.caption = t("Sitemap speichern", "Save sitemap");
    // The save dialog starts in the first listed folder, when there is one.
    if (ListBox1->count() > 0) request.folder = ListBox1->item(0)->text();
    request.fileName = QStringLiteral("sitemap.xml");
    request.filter = QStringLiteral("XML|*.xml|All|*.*");
    request.defaultSuffix = QStringLiteral("xml");
    const QString path = context_.prompts().saveFile(request);
    if (path.isEmpty()) return;

    const QByteArray xml = fileBytes(Memo1->toPlainText());
    // The XML file is written first. If it fails, neither the HTML file nor the gzip copy is
    // written.
    if (!writeFile(path, xml)) return;
    if (!TextOps::isBlank(MemoHtml->toPlainText())) {
        // The HTML file is written only when its memo has text, at a path sitemapHtmlPath derives
        // from the chosen XML path.
        if (!writeFile(sitemapHtmlPath(path), fileBytes(MemoHtml->toPlainText()))) return;
    }
    // The gzip copy is made from the same CR LF bytes as the XML file. An empty result counts as a
    // failure.
    const QByteArray gz = gzipBytes(xml);
    if (gz.isEmpty() || !writeFileAtomic(sitemapGzipPath(path), gz))
        error(t("Fehler beim Erstellen des GZip Archivs!", "Error creating GZIP archive!"));
}

void TFormMap::ButtonGoogleClick()
{
    const QString base = sitemapSubmitBase(EditUrl->text());
    // An empty base returns silently, with no dialog.
    if (base.isEmpty()) return;
    // Made once and parented to this dialog, so the radio choice carries over between clicks.
    // Language is copied before each exec so the captions match.
    if (!FormSelMap) FormSelMap = new TFormSelMap(this);
    FormSelMap->Language = Language;
    if (FormSelMap->exec() != QDialog::Accepted) return;
    // Example: base + "sitemap.xml" when RadioXml is checked.
    const QString sitemapUrl = base + FormSelMap->chosenFile();
    const QString question = Language != 0
        ? QStringLiteral("Register ") + QLatin1Char(' ') + sitemapUrl + QLatin1Char(' ') + QStringLiteral("with Google?")
        : sitemapUrl + QLatin1Char(' ') + QStringLiteral("bei Google anmelden?");
    if (context_.prompts().message(question, kCaption, Prompts::Icon::Question, Prompts::Buttons::YesNo)
        != Prompts::Answer::Yes)
        return;
    // The ping address is handed to the desktop to open.
    Platform::openWithDesktop(sitemapPingUrl(sitemapUrl));
}

void TFormMap::ButtonHelpClick()
{
    context_.showHelpTopic(kHelpTopic);
}
