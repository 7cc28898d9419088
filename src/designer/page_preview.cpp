/*
 * A print preview dialog, plus free functions that print a page the engine has turned into PDF.
 * PagePreview::start asks the engine for the PDF with its page layout and shows a waiting page
 * with the seconds elapsed. pagesMade then loads the bytes through a QBuffer into the QPdfDocument
 * that the QPdfView shows, switches to the pages and reports their count; ready_ guards everything
 * that needs a loaded document. printEnginePage does the same job without a preview, waiting in a
 * local event loop. Both paths hand the PDF to printPdfPages, which draws each page as an image on
 * the printer.
 */
#include "designer/page_preview.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "designer/engine.h"
#include "i18n/messages.h"

// Index 0 of the stack is the waiting page and index 1 the pages; start and pagesMade switch
// between them. The layout starts as A4 portrait with 10 mm margins.
PagePreview::PagePreview(Engine& engine, int uiLanguage, QWidget* parent)
    : QDialog(parent), engine_(engine), language_(uiLanguage),
      layout_(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter)
{
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(tr2("Print preview", "Druckvorschau"));
    resize(820, 900);
    auto* layout = new QVBoxLayout(this);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_);

    // While the engine prints: how long so far, and a way out.
    auto* waiting = new QWidget(stack_);
    auto* waitLayout = new QVBoxLayout(waiting);
    waitLayout->addStretch();
    waitLabel_ = new QLabel(waiting);
    waitLabel_->setAlignment(Qt::AlignCenter);
    waitLayout->addWidget(waitLabel_);
    waitBar_ = new QProgressBar(waiting);
    // A range of 0 to 0 turns the bar into an endless busy indicator.
    waitBar_->setRange(0, 0);
    waitLayout->addWidget(waitBar_);
    auto* cancel = new QPushButton(tr2("Cancel", "Abbrechen"), waiting);
    cancel->setObjectName(QStringLiteral("PreviewCancel"));
    // Cancel closes the dialog. An engine job still running then answers into a QPointer that has
    // become null (see start).
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    waitLayout->addWidget(cancel, 0, Qt::AlignCenter);
    waitLayout->addStretch();
    stack_->addWidget(waiting);

    // The pages, drawn as they come into sight.
    auto* pages = new QWidget(stack_);
    auto* pagesLayout = new QVBoxLayout(pages);
    pagesLayout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    printButton_ = new QPushButton(tr2("Print...", "Drucken..."), pages);
    printButton_->setObjectName(QStringLiteral("PreviewPrint"));
    connect(printButton_, &QPushButton::clicked, this, &PagePreview::printClicked);
    orientationButton_ = new QPushButton(pages);
    orientationButton_->setObjectName(QStringLiteral("PreviewOrientation"));
    connect(orientationButton_, &QPushButton::clicked, this, [this] {
        setOrientation(layout_.orientation() == QPageLayout::Portrait ? QPageLayout::Landscape
                                                                      : QPageLayout::Portrait);
    });
    auto* zoomIn = new QPushButton(QStringLiteral("+"), pages);
    auto* zoomOut = new QPushButton(QStringLiteral("-"), pages);
    auto* fitWidth = new QPushButton(tr2("Page width", "Seitenbreite"), pages);
    auto* close = new QPushButton(tr2("Close", "Schließen"), pages);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* b : {printButton_, orientationButton_, zoomOut, zoomIn, fitWidth}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    pagesLayout->addLayout(buttons);
    pdf_ = new QPdfDocument(this);
    view_ = new QPdfView(pages);
    view_->setObjectName(QStringLiteral("PreviewPages"));
    view_->setPageMode(QPdfView::PageMode::MultiPage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setDocument(pdf_);
    pagesLayout->addWidget(view_);
    // Switching to Custom first keeps FitToWidth from overriding the factor. Each step multiplies
    // and clamps to 0.25..4.0: from 1.0, six steps in give about 3.81, and a seventh stops at 4.0.
    const auto zoomBy = [this](double factor) {
        view_->setZoomMode(QPdfView::ZoomMode::Custom);
        view_->setZoomFactor(std::clamp(view_->zoomFactor() * factor, 0.25, 4.0));
    };
    connect(zoomIn, &QPushButton::clicked, this, [zoomBy] { zoomBy(1.25); });
    connect(zoomOut, &QPushButton::clicked, this, [zoomBy] { zoomBy(0.8); });
    connect(fitWidth, &QPushButton::clicked, this, [this] { view_->setZoomMode(QPdfView::ZoomMode::FitToWidth); });
    stack_->addWidget(pages);

    ticker_ = new QTimer(this);
    // Ticks four times a second although the label shows whole seconds, so the count turns over
    // close to each full second.
    ticker_->setInterval(250);
    connect(ticker_, &QTimer::timeout, this, &PagePreview::tick);
}

PagePreview::~PagePreview()
{
    // The view lets go of the document before the document goes.
    view_->setDocument(nullptr);
}

QString PagePreview::tr2(const char* english, const char* german) const
{
    return QString::fromUtf8(isEnglish(language_) ? english : german);
}

// Answers 0 while a job runs or after one failed, even if pdf_ still holds an earlier document.
int PagePreview::pageCount() const { return ready_ ? pdf_->pageCount() : 0; }

void PagePreview::start()
{
    // Cleared first, so setOrientation and printOn refuse while this job runs.
    ready_ = false;
    stack_->setCurrentIndex(0);
    // The button names the orientation a click switches to.
    orientationButton_->setText(layout_.orientation() == QPageLayout::Portrait ? tr2("Landscape", "Querformat")
                                                                               : tr2("Portrait", "Hochformat"));
    clock_.start();
    // Called once now, so the label shows 0 s before the first timeout.
    tick();
    ticker_->start();
    const QPointer<PagePreview> self(this);
    const bool started = engine_.printToPdf(layout_, [self](const QByteArray& pdf) {
        // A preview closed meanwhile takes nothing.
        if (self) self->pagesMade(pdf);
    });
    if (!started) {
        // The engine is still at an earlier job (one closed before it was done): tried again shortly.
        QTimer::singleShot(200, this, [this] {
            if (!ready_) start();
        });
    }
}

void PagePreview::tick()
{
    waitLabel_->setText(tr2("Preparing the pages for printing ... %1 s", "Seiten werden für den Druck aufbereitet ... %1 s")
                            .arg(clock_.elapsed() / 1000));
}

void PagePreview::setOrientation(QPageLayout::Orientation orientation)
{
    // Ignored while a job runs, after a failed job, and when the orientation would not change.
    if (!ready_ || orientation == layout_.orientation()) return;
    layout_.setOrientation(orientation);
    start();
}

void PagePreview::pagesMade(const QByteArray& pdf)
{
    ticker_->stop();
    // The view is detached and the document closed before the old buffer is deleted, so neither
    // reads freed bytes.
    view_->setDocument(nullptr);
    pdf_->close();
    delete pdfBytes_;
    pdfBytes_ = new QBuffer(this);
    pdfBytes_->setData(pdf);
    pdfBytes_->open(QIODevice::ReadOnly);
    // Empty bytes are not loaded. The status check below then treats them as a failure, like a PDF
    // that does not parse or has no pages.
    if (!pdf.isEmpty()) pdf_->load(pdfBytes_);
    const bool ok = pdf_->status() == QPdfDocument::Status::Ready && pdf_->pageCount() > 0;
    if (!ok) {
        // A range of 0 to 1 ends the busy animation. The dialog stays on the waiting page with the
        // message, and ready_ stays false.
        waitBar_->setRange(0, 1);
        waitLabel_->setText(tr2("The page could not be prepared for printing.",
                                "Die Seite konnte nicht für den Druck aufbereitet werden."));
        emit pagesReady(0);
        return;
    }
    view_->setDocument(pdf_);
    stack_->setCurrentIndex(1);
    ready_ = true;
    setWindowTitle(tr2("Print preview - %1 pages", "Druckvorschau - %1 Seiten").arg(pdf_->pageCount()));
    emit pagesReady(pdf_->pageCount());
}

bool PagePreview::printOn(QPrinter& printer, int first, int last)
{
    // first and last work as in printPdfPages: 0 means from the first page or to the last.
    return ready_ && printPdfPages(*pdf_, printer, first, last, language_, this);
}

bool choosePrinter(QPrinter& printer, QWidget* parent, const std::function<bool(QPrinter&)>& ask, int pages)
{
    // Set before either the hook or the dialog sees the printer, so both start from 300 dpi.
    printer.setResolution(300);
    // When ask is set, it stands in for the dialog and its answer is taken as is.
    if (ask) return ask(printer);
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    // Page limits are set only when the count is known; 0 leaves the dialog's own.
    if (pages > 0) dialog.setMinMax(1, pages);
    return dialog.exec() == QDialog::Accepted;
}

// The wait can be long for a long page: the cursor and the status bar say so.
bool printEnginePage(Engine& engine, QPrinter& printer, int uiLanguage, QWidget* parent, QStatusBar* status,
                     const std::function<void()>& noPages)
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QElapsedTimer clock;
    clock.start();
    QTimer ticker;
    auto tell = [&] {
        const qint64 s = clock.elapsed() / 1000;
        status->showMessage(isEnglish(uiLanguage) ? QStringLiteral("Preparing the pages for printing ... %1 s").arg(s)
                                                  : QStringLiteral("Seiten werden für den Druck aufbereitet ... %1 s").arg(s));
    };
    QObject::connect(&ticker, &QTimer::timeout, tell);
    tell();
    ticker.start(1000);
    // The engine makes the pages from a copy of the page (a renderer that ends meanwhile
    // takes nothing down with it); they go on the printer as the preview's do.
    struct Job {
        bool done = false;
        QByteArray pdf;
        QEventLoop* wait = nullptr;
    };
    // The callback holds its own share of the job, so it always writes into a live object.
    const auto job = std::make_shared<Job>();
    // False: the engine is at the preview's job.
    const bool started = engine.printToPdf(printer.pageLayout(), [job](const QByteArray& pdf) {
        job->pdf = pdf;
        job->done = true;
        if (job->wait) job->wait->quit();
    });
    if (started) {
        // No time limit: a job always ends (with nothing when its renderer ends).
        QEventLoop loop;
        job->wait = &loop;
        while (!job->done) loop.exec(QEventLoop::ExcludeUserInputEvents);
        job->wait = nullptr;
    }
    // Cursor, ticker and status message are restored on every path before anything returns.
    ticker.stop();
    QApplication::restoreOverrideCursor();
    status->clearMessage();
    // noPages is not called here, because the engine never took the job.
    if (!started) return false;
    QBuffer bytes(&job->pdf);
    QPdfDocument pdf;
    if (!job->pdf.isEmpty() && bytes.open(QIODevice::ReadOnly)) pdf.load(&bytes);
    if (pdf.status() != QPdfDocument::Status::Ready) {
        noPages();
        return false;
    }
    // Only a page range passes numbers; otherwise 0 and 0 print every page.
    const bool range = printer.printRange() == QPrinter::PageRange;
    return printPdfPages(pdf, printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0, uiLanguage, parent);
}

bool printPdfPages(QPdfDocument& pdf, QPrinter& printer, int first, int last, int uiLanguage, QWidget* parent)
{
    const auto tr2 = [uiLanguage](const char* english, const char* german) {
        return QString::fromUtf8(isEnglish(uiLanguage) ? english : german);
    };
    const int count = pdf.pageCount();
    // Example with 5 pages: 0 and 0 print pages 1 to 5, and 4 and 9 print 4 to 5. 4 and 2 print
    // nothing and answer false, as does a document of 0 pages.
    first = first > 0 ? std::min(first, count) : 1;
    last = last > 0 ? std::min(last, count) : count;
    if (count <= 0 || last < first) return false;
    // The PDF pages already carry the layout's margins, so the painter's viewport covers the whole
    // sheet.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    QProgressDialog progress(tr2("Printing page %1 of %2 ...", "Seite %1 von %2 wird gedruckt ...").arg(first).arg(last),
                             tr2("Cancel", "Abbrechen"), 0, last - first + 1, parent);
    progress.setObjectName(QStringLiteral("PrintProgress"));
    progress.setWindowModality(Qt::WindowModal);
    // A job shorter than 300 ms shows no dialog.
    progress.setMinimumDuration(300);
    // Each page as a picture of the printer's resolution, at most 300 dots per inch.
    const int dpi = std::min(printer.resolution(), 300);
    for (int page = first; page <= last; ++page) {
        if (progress.wasCanceled()) {
            printer.abort();
            return false;
        }
        progress.setLabelText(tr2("Printing page %1 of %2 ...", "Seite %1 von %2 wird gedruckt ...").arg(page).arg(last));
        progress.setValue(page - first);
        // newPage comes only between pages; the first page is the one begin opened.
        if (page > first) printer.newPage();
        const QSizeF points = pdf.pagePointSize(page - 1);
        // Points are 1/72 inch, so an A4 page of about 595 by 842 points at 300 dpi gives about
        // 2480 by 3508 pixels.
        const QSize pixels = (points * dpi / 72.0).toSize();
        const QImage image = pdf.render(page - 1, pixels);
        const QRect target = painter.viewport();
        // The image is scaled into the viewport, keeping its aspect ratio, and drawn from the top
        // left.
        QSize size = pixels.scaled(target.size(), Qt::KeepAspectRatio);
        painter.drawImage(QRect(target.topLeft(), size), image);
    }
    progress.setValue(last - first + 1);
    // The result of end is the answer, so a failure while finishing the job returns false.
    return painter.end();
}

void PagePreview::printClicked()
{
    // The printer starts from the preview's layout, so the orientation chosen in the preview
    // carries into the dialog.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(layout_);
    if (!choosePrinter(printer, this, askPrinter, pdf_->pageCount())) return;
    int first = 0;
    int last = 0;
    // 0 and 0 print every page unless the dialog chose a range.
    if (printer.printRange() == QPrinter::PageRange) {
        first = printer.fromPage();
        last = printer.toPage();
    }
    printOn(printer, first, last);
}
