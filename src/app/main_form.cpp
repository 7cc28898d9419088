/*
 * Builds and runs the main window: a tab control with the source editor page (index 0) and the
 * Browser page (index 1), menus and toolbars made from the action table, and a four-panel status
 * bar. Creation wires the Document and editor signals and then hands the window to
 * createControllers. The first show resets state, loads settings, applies the language and opens a
 * file named on the command line. Other folders are reached only through Workbench signals and the
 * DesignerHost. Closing asks the document and designer first, then asks the controllers to save
 * the session and the recent files.
 */
#include "app/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <Qsci/qsciscintilla.h>

#include "app/app_actions.h"
#include "workbench/action_ids.h"
#include "workbench/controllers.h"
#include "workbench/help_window.h"
#include "workbench/platform.h"
#include "workbench/qt_prompts.h"
#include "workbench/source_editor.h"

namespace {

// A small picture with a few letters, for commands no icon theme has a picture for.
QIcon letterIcon(const QString& letters)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x55, 0x55, 0x55));
    p.setBrush(QColor(0xf4, 0xf4, 0xf4));
    p.drawRoundedRect(QRectF(1.5, 1.5, 21, 21), 3, 3);
    QFont f = p.font();
    // Three or more letters drop to an 8-pixel font so they fit the 21-pixel square; one or two
    // letters use 10 pixels.
    f.setPixelSize(letters.size() > 2 ? 8 : 10);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0x20, 0x40, 0x80));
    p.drawText(QRect(0, 0, 24, 24), Qt::AlignCenter, letters);
    return QIcon(pm);
}

QIcon iconFor(const char* iconName)
{
    const QString name = QString::fromUtf8(iconName);
    // A name has three forms: "text:XY" draws the letters XY, a name starting with ':' is a
    // resource path, and anything else is looked up in the icon theme. An empty name gives a null
    // icon, which buildActions replaces with letters for toolbar items.
    if (name.isEmpty()) return {};
    if (name.startsWith(QLatin1String("text:"))) return letterIcon(name.mid(5));
    if (name.startsWith(u':')) return QIcon(name);
    return QIcon::fromTheme(name);
}

}  // namespace

TMainForm::TMainForm(std::shared_ptr<Prompts> prompts, QStringList arguments, QWidget* parent)
    : QMainWindow(parent), context_(new AppContext(std::move(prompts), this)),
      arguments_(std::move(arguments))
{
    context_->setDialogParent(this);
    FormCreate();
}

TMainForm::~TMainForm()
{
    // The controllers go first, while the window they reach through the Workbench is whole.
    PageControl1->disconnect(this);
    delete workbench_;
    workbench_ = nullptr;
}


int TMainForm::activeView() const { return PageControl1->currentIndex(); }

void TMainForm::setActiveView(int index)
{
    PageControl1->setCurrentIndex(index);
    // Also when the page control's signals are blocked (a switch turned back).
    document_->setEditorViewActive(PageControl1->currentIndex() == 0);
}

// ---- Creation -------------------------------------------------------------

void TMainForm::FormCreate()
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("Tavrino"));
    setAcceptDrops(true);
    qApp->installEventFilter(this);  // drops on the editor and the page (eventFilter)

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::South);
    PageControl1->setDocumentMode(true);
    TabSheet3 = new QWidget(PageControl1);
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    auto* editorLayout = new QVBoxLayout(TabSheet3);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    SynMemo1 = new SourceEditor(TabSheet3);
    SynMemo1->setObjectName(QStringLiteral("SynMemo1"));
    editorLayout->addWidget(SynMemo1);
    // The Document works on the editor and reports name changes, openings and save steps through
    // the signals connected below.
    document_ = new Document(*SynMemo1, context_->prompts(), context_->messages(), this);
    document_->setDialogFolders(context_);
    connect(document_, &Document::fileNameChanged, this, &TMainForm::onFileNameChanged);
    connect(document_, &Document::opened, this, [this] { UpdateCaretStatus(); });
    connect(document_, &Document::askingSaveName, this, [this] {
        if (QMenu* browserMenu = menu(Act::Browser1.text())) browserMenu->menuAction()->setEnabled(false);
    });
    connect(document_, &Document::saveDone, this, [this] {
        // Either button name may be missing from the action table; only actions that exist and are
        // checkable are unchecked.
        for (const char* button : {"SaveButton", "ToolButtonShowHtml"})
            if (QAction* a = action(QString::fromLatin1(button)); a && a->isCheckable()) a->setChecked(false);
    });
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* browserLayout = new QVBoxLayout(TabSheet2);
    browserLayout->setContentsMargins(0, 0, 0, 0);
    // The tab order fixes the view indices: 0 is the source editor and 1 is the Browser page, as
    // activeView, F1 and Help1Click assume.
    PageControl1->addTab(TabSheet3, QStringLiteral("Quellcode"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Browser"));
    PageControl1->setCurrentIndex(0);
    setCentralWidget(PageControl1);
    // Every tab change tells the document which view is active and forwards the index to the
    // controllers. The workbench_ check covers changes made before createControllers has run.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        document_->setEditorViewActive(index == 0);
        if (workbench_) emit workbench_->viewChanged(index);
    });

    // The status bar is built before UpdateCaretStatus, which writes into panels_.
    buildStatusBar();
    buildActions();

    document_->dropFileName();  // the name is still empty: the language is applied in the show step
    UpdateCaretStatus();

    // Without a primary screen, a 1280×1024 area is assumed. The window is 1000 wide when the
    // screen is wider than that, otherwise the screen width less 20, and at most 750 high with 40
    // pixels to spare; a 900×700 area gives 880×660.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
    const int width = screen.width() > 1000 ? 1000 : screen.width() - 20;
    resize(width, qMin(750, screen.height() - 40));

    connect(SynMemo1, &SourceEditor::keyReleased, this, [this](int, Qt::KeyboardModifiers) { UpdateCaretStatus(); });
    connect(SynMemo1, &SourceEditor::selectionChanged, this, [this] { UpdateCaretStatus(); });
    SynMemo1->scintilla()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(SynMemo1->scintilla(), &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The controllers get the editor's context menu first; only when showEditorMenu declines
        // is the PopupMenu2 menu shown at the click point.
        if (workbench_ && workbench_->showEditorMenu(pos)) return;
        if (QMenu* popup = menu(Act::PopupMenu2.text()))
            popup->popup(SynMemo1->scintilla()->mapToGlobal(pos));
    });

    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // F1 opens topic 60 in the editor view and topic 70 in the Browser view.
    connect(f1, &QShortcut::activated, this, [this] { showHelpTopic(activeView() == 0 ? 60 : 70); });
    auto* f4 = new QShortcut(QKeySequence(Qt::Key_F4), this);
    connect(f4, &QShortcut::activated, this, [this] {
        runGuarded([this] { emit workbench_->nextFindingRequested(); });
    });

    // Items stay disabled from buildActions until a handler is connected through the registry, as
    // done here for the window's own commands.
    auto connectAction = [this](ActionId id, auto handler) { actions_.connectAction(id.text(), this, handler); };
    connectAction(Act::FileOpenItem, &TMainForm::FileOpen);
    connectAction(Act::OpenButton, &TMainForm::FileOpen);
    connectAction(Act::FileSaveItem, &TMainForm::SaveDocument);
    connectAction(Act::SaveButton, &TMainForm::SaveDocument);
    connectAction(Act::FileSaveAsItem, &TMainForm::SaveDocumentAs);
    connectAction(Act::ASCIITextspeichern1, &TMainForm::ASCIITextspeichern1Click);
    connectAction(Act::Utf8speichern1, &TMainForm::Utf8speichern1Click);
    connectAction(Act::Deletebackupfiles1, &TMainForm::Deletebackupfiles1Click);
    connectAction(Act::FileExitItem, &TMainForm::FileExit);
    connectAction(Act::ToolButton3, &TMainForm::ToolButton3Click);
    connectAction(Act::Help1, &TMainForm::Help1Click);
    connectAction(Act::Englisch1, &TMainForm::Englisch1Click);
    connectAction(Act::Deutsch1, &TMainForm::Deutsch1Click);

    // The controllers are made last, once the editor, document, actions and status bar they reach
    // through the Workbench exist; designer() is usable only after this.
    workbench_ = &createControllers(*this);
}

void TMainForm::buildActions()
{
    // The table is walked in order, so a parent menu or toolbar must come before its entries. An
    // entry whose parent is not yet registered gets neither a menu nor a bar.
    for (const ActionSpec& entry : appActions()) {
        const QString name = QString::fromUtf8(entry.name);
        const QString parentName = QString::fromUtf8(entry.parent);
        const QString caption = QString::fromUtf8(entry.caption);
        QMenu* parentMenu = actions_.menu(parentName);
        QToolBar* parentBar = actions_.toolBar(parentName);
        switch (entry.kind) {
        case ActionKind::ToolBar: {
            // Every toolbar after the first starts a new row.
            if (!actions_.toolBars().isEmpty()) addToolBarBreak();
            QToolBar* bar = addToolBar(caption);
            bar->setObjectName(name);
            bar->setIconSize(QSize(22, 22));
            bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
            actions_.add(name, bar);
            break;
        }
        case ActionKind::Menu: {
            QMenu* m = nullptr;
            // A menu nests in its parent menu, stands alone as a popup shown on demand (such as
            // PopupMenu2), or goes on the menu bar.
            if (parentMenu)
                m = parentMenu->addMenu(caption);
            else if (entry.popup)
                m = new QMenu(caption, this);
            else
                m = menuBar()->addMenu(caption);
            m->setObjectName(name);
            m->menuAction()->setObjectName(name + QStringLiteral("Action"));
            actions_.add(name, m, {entry.view, entry.refusal});
            break;
        }
        case ActionKind::Separator:
            if (parentMenu) parentMenu->addSeparator();
            if (parentBar) parentBar->addSeparator();
            break;
        case ActionKind::Item:
        case ActionKind::Checkable: {
            auto* a = new QAction(caption, this);
            a->setObjectName(name);
            a->setCheckable(entry.kind == ActionKind::Checkable);
            if (*entry.shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut), QKeySequence::PortableText));
            QIcon icon = iconFor(entry.icon);
            // A toolbar item without an icon gets the first two letters of its caption; for
            // example, "Bold" becomes "Bo".
            if (icon.isNull() && parentBar) icon = letterIcon(caption.left(2));
            a->setIcon(icon);
            if (parentBar) {
                // The status tip reaches ShowHint through event() when the pointer rests on the
                // toolbar button.
                a->setToolTip(caption);
                a->setStatusTip(caption);
            }
            a->setEnabled(false);  // until a handler is connected
            if (parentMenu) parentMenu->addAction(a);
            if (parentBar) parentBar->addAction(a);
            // Adding the action to the window as well keeps its shortcut live when the action
            // appears in no visible menu.
            addAction(a);  // shortcuts work even when the item sits in a popup menu only
            actions_.add(name, a, {entry.view, entry.refusal});
            break;
        }
        }
    }
}

void TMainForm::buildStatusBar()
{
    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    // The panels are 0 caret line and column, 1 selection start, 2 word-wrap state and 3 file
    // path. The first three have fixed widths; the last has a minimum width and stretches.
    const int widths[4] = {120, 120, 60, 450};
    for (int i = 0; i < 4; ++i) {
        panels_[i] = new QLabel(StatusBar);
        panels_[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        // The caret panel grows to fit "Zeile: 1234   Spalte: 123" in the current font.
        const int needed = i == 0 ? panels_[i]->fontMetrics().horizontalAdvance(QStringLiteral("Zeile: 00000   Spalte: 0000")) : 0;
        if (i < 3)
            panels_[i]->setFixedWidth(qMax(widths[i], needed));
        else
            panels_[i]->setMinimumWidth(widths[i]);
        if (i == 1) panels_[i]->setAlignment(Qt::AlignCenter);
        StatusBar->addWidget(panels_[i], i == 3 ? 1 : 0);
    }
    // The hint label shares the bar but starts hidden; ShowHint swaps it with the four panels
    // while a status tip is shown.
    hintPanel_ = new QLabel(StatusBar);
    hintPanel_->setObjectName(QStringLiteral("StatusHint"));
    hintPanel_->hide();
    StatusBar->addWidget(hintPanel_, 1);
}

// ---- Show ------------------------------------------------------------------

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // FormShow runs only on the first show; later shows skip it.
    if (shown_) return;
    shown_ = true;
    runGuarded([this] { FormShow(); });
}

void TMainForm::FormShow()
{
    // The designer and document are reset and the recent list cleared before the settings load;
    // the list is reloaded at the end.
    designer().resetState();
    document_->startEmpty();
    emit workbench_->recentFilesClearRequested();
    QDir().mkpath(Platform::dataFolder());
    runGuarded([this] { emit workbench_->loadSettingsRequested(); });
    ApplyLanguage();
    UpdateCaretStatus();
    SynMemo1->setFocus();
    // Only the first argument is tried, and only when it names an existing regular file.
    if (!arguments_.isEmpty() && QFileInfo(arguments_.first()).isFile()) document_->open(arguments_.first());
    runGuarded([this] { emit workbench_->toolbarFontRequested(); });
    // The comment command, if already enabled, stays enabled only in the editor view.
    if (QAction* comment = action(Act::Kommentar1.text()); comment && comment->isEnabled())
        comment->setEnabled(activeView() == 0);
    runGuarded([this] { emit workbench_->recentFilesLoadRequested(); });
}

// ---- Language --------------------------------------------------------------

void TMainForm::ApplyLanguage()
{
    // The context applies the language first, so msg() below returns the new texts.
    context_->applyLanguage();
    // The action table names each control's caption row; a row may serve two controls.
    for (const ActionSpec& entry : appActions()) {
        if (entry.captionRow < 0) continue;
        const QString name = QString::fromUtf8(entry.name);
        const QString text = msg(entry.captionRow);
        if (QAction* a = actions_.action(name)) {
            // Only actions that sit on a toolbar get the tooltip and status tip, matching
            // buildActions.
            const bool onToolBar = std::any_of(actions_.toolBars().cbegin(), actions_.toolBars().cend(),
                                               [a](QToolBar* bar) { return bar->actions().contains(a); });
            if (onToolBar) {
                a->setToolTip(text);
                a->setStatusTip(text);
            }
            a->setText(text);
        } else if (QMenu* m = actions_.menu(name)) {
            m->setTitle(text);
        }
    }
    // Tab 0 takes message 189; tab 1 keeps its "Browser" caption.
    PageControl1->setTabText(0, msg(189));
    // In both bookmark submenus, the first ten plain items are numbered 0 to 9 after the prefix;
    // separators and submenus are skipped.
    for (const char* submenu : {"Lesezeichensetzen1", "GehezuLesezeichen1"}) {
        QMenu* m = actions_.menu(QString::fromLatin1(submenu));
        if (!m) continue;
        int digit = 0;
        for (QAction* a : m->actions()) {
            if (a->isSeparator() || a->menu()) continue;
            if (digit > 9) break;
            a->setText(msg(MsgBookmarkPrefix) + QString::number(digit++));
        }
    }
    UpdateCaretStatus();
    // The controllers hear languageApplied after the window's own texts are set.
    emit workbench_->languageApplied();
}

void TMainForm::Englisch1Click()
{
    context_->UiLanguage = 1;
    ApplyLanguage();
}

void TMainForm::Deutsch1Click()
{
    context_->UiLanguage = 0;
    ApplyLanguage();
}

// ---- Status bar and window state ----------------------------------------------

void TMainForm::onFileNameChanged(const QString& path)
{
    panels_[3]->setText(path);
}

void TMainForm::UpdateCaretStatus()
{
    const QString format = msg(MsgCaretPos);
    panels_[0]->setText(format.isEmpty() ? QString()
                                         : QString::asprintf(format.toUtf8().constData(), SynMemo1->caretLine() + 1,
                                                             SynMemo1->caretColumn() + 1));
    const int start = SynMemo1->selStart();
    // A negative selection start leaves panel 1 unchanged.
    if (start >= 0) panels_[1]->setText(QString::number(start));
}

bool TMainForm::event(QEvent* event)
{
    // Status tips are routed into ShowHint instead of Qt's default status message, which hides the
    // four panels while a hint shows; an empty tip brings them back.
    if (event->type() == QEvent::StatusTip) {
        ShowHint(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Back in the window after another program may have changed the file: ask once, after
    // the activation itself has been handled.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && shown_)
        QTimer::singleShot(0, this, [this] { runGuarded([this] { document_->resolveChangeOnDisk(); }); });
}

void TMainForm::ShowHint(const QString& hint)
{
    const bool hintMode = !hint.isEmpty();
    hintPanel_->setText(hint);
    hintPanel_->setVisible(hintMode);
    for (QLabel* panel : panels_) panel->setVisible(!hintMode);
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (!SynMemo1) return;
    UpdateCaretStatus();
    // The right-edge marker sits one column short of what fits in the editor's width and never
    // goes below 0.
    SynMemo1->setRightEdge(qMax(0, SynMemo1->charactersPerLine() - 1));
}

void TMainForm::ToolButton3Click()
{
    QAction* button = action(Act::ToolButton3.text());
    // Outside the editor view, word wrap is not changed, and the button's check is set back to the
    // editor's current wrap state.
    if (activeView() != 0) {
        if (button) button->setChecked(SynMemo1->wordWrap());
        return;
    }
    const bool on = !SynMemo1->wordWrap();
    SynMemo1->setWordWrap(on);
    panels_[2]->setText(on ? QStringLiteral("WW=on") : QStringLiteral("WW=off"));
    if (button) button->setChecked(on);
}

void TMainForm::keyPressEvent(QKeyEvent* event) { QMainWindow::keyPressEvent(event); }

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // The editor and the page take drags themselves; files dropped on them open here.
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // Only widgets inside this window are handled here, not the window itself, whose own drag
        // handlers call takeFileDrag. A drag without local files passes on to the widget.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != this && w->window() == this && takeFileDrag(event))
            return true;
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::OpenWithShell(const QString& path) { Platform::openWithDesktop(path); }

void TMainForm::Help1Click()
{
    // The editor view shows the contents page (topic 0); the Browser view shows topic 70.
    if (activeView() == 0)
        showHelpContents();
    else
        showHelpTopic(70);
}

void TMainForm::showHelpTopic(int topic) { context_->showHelpTopic(topic); }

void TMainForm::showHelpContents() { context_->showHelpTopic(0); }

// ---- Dropped files -----------------------------------------------------------

void TMainForm::dragEnterEvent(QDragEnterEvent* event) { takeFileDrag(event); }

void TMainForm::dropEvent(QDropEvent* event) { takeFileDrag(event); }

bool TMainForm::takeFileDrag(QEvent* event)
{
    // DragEnter and DragMove events are drop events too.
    auto* drag = static_cast<QDropEvent*>(event);
    // Only local-file URLs count. All of them are collected, but dropFiles opens only the first.
    QStringList paths;
    if (const QMimeData* data = drag->mimeData())
        for (const QUrl& url : data->urls())
            if (url.isLocalFile()) paths.append(url.toLocalFile());
    if (paths.isEmpty()) return false;  // text moved inside the editor, for one
    drag->acceptProposedAction();
    // Opened once the drop is over: the save question must not hold up the program the
    // file came from.
    if (event->type() == QEvent::Drop)
        QTimer::singleShot(0, this, [this, paths] { runGuarded([&] { dropFiles(paths); }); });
    return true;
}

bool TMainForm::dropFiles(const QStringList& paths)
{
    if (paths.isEmpty()) return false;
    const QString path = paths.first();
    // The current document must first agree to be left; a refusal keeps it and opens nothing.
    if (!document_->maySwitchAway(Document::Discard::Always, false)) return false;
    return document_->open(path);
}

// ---- Closing -----------------------------------------------------------------

void TMainForm::FileExit()
{
    // In the Browser view, the source is first taken back from the view, so the close query sees
    // those edits.
    if (activeView() == 1) designer().SyncSourceFromView();
    close();
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    bool allowed = true;
    runGuarded([&] { allowed = FormCloseQuery(); });
    if (!allowed) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TMainForm::FormCloseQuery()
{
    // The script check comes first. In the Browser view, a page never edited in design mode closes
    // without the save question. Otherwise the view is asked to switch to the editor, which it may
    // refuse, and the save question follows.
    if (!document_->confirmScriptsRemoved()) return false;
    if (activeView() == 1) {
        if (!(designer().hasDocument() && designer().designModeUsed())) return true;
        designer().SwitchToEditorView();
    }
    return document_->maySwitchAway(Document::Discard::OnClose, false);
}

void TMainForm::FormClose()
{
    // Failures here are not reported; a failure of the settings skips the list.
    try {
        emit workbench_->sessionSettingsSaveRequested();
        emit workbench_->recentFilesSaveRequested();
    } catch (...) {
    }
}
