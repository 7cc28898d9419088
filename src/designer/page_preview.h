#pragma once

#include <QByteArray>
#include <QDialog>
#include <QElapsedTimer>
#include <QPageLayout>

#include <functional>

class Engine;
class QBuffer;
class QLabel;
class QPdfDocument;
class QPdfView;
class QPrinter;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTimer;

// Draws pages first..last (1-based, 0 for all) of pdf on printer, each as a picture of at
// most 300 dots per inch filling the paper (the pages bring their own margins), with a
// progress window over parent; false when cancelled or nothing could be drawn.
bool printPdfPages(QPdfDocument& pdf, QPrinter& printer, int first, int last, int uiLanguage, QWidget* parent);

// Sets printer up for an engine's pages (pictures at 300 dots per inch print well and
// stay quick) and lets the user choose it in the print dialog over parent; ask, when set,
// stands in for the dialog; pages, when known, bound the page range offered. False when
// the user cancelled.
bool choosePrinter(QPrinter& printer, QWidget* parent, const std::function<bool(QPrinter&)>& ask, int pages = 0);

// Prints engine's page on printer from a script-free copy the engine makes into pages
// (the status bar counts the seconds meanwhile); noPages is told when none came back.
// False when nothing was printed.
bool printEnginePage(Engine& engine, QPrinter& printer, int uiLanguage, QWidget* parent, QStatusBar* status,
                     const std::function<void()>& noPages);

// The print preview of the Browser view. The engine prints the page once, as fast as it
// prints at all; the preview shows the pages it made as the user scrolls to them, and
// printing from here puts them on the printer one by one. While the engine works, the
// window shows how long it has been at it and can be cancelled; so can printing.
class PagePreview : public QDialog {
    Q_OBJECT

public:
    PagePreview(Engine& engine, int uiLanguage, QWidget* parent);
    ~PagePreview() override;

    // Asks the engine for the pages (again after the orientation changed).
    void start();
    bool ready() const { return ready_; }
    int pageCount() const;
    QPageLayout::Orientation orientation() const { return layout_.orientation(); }
    void setOrientation(QPageLayout::Orientation orientation);
    // Draws pages first..last (1-based, 0 for all) on printer, with progress; false when
    // cancelled or nothing could be drawn.
    bool printOn(QPrinter& printer, int first = 0, int last = 0);
    // Asks for a printer (the print dialog); tests replace it. False: cancelled.
    std::function<bool(QPrinter&)> askPrinter;

signals:
    // The pages are shown (count), or the engine could not print the page (0).
    void pagesReady(int count);

private:
    void pagesMade(const QByteArray& pdf);
    void tick();
    void printClicked();
    QString tr2(const char* english, const char* german) const;

    Engine& engine_;
    int language_;
    QPageLayout layout_;
    bool ready_ = false;
    QElapsedTimer clock_;
    QStackedWidget* stack_ = nullptr;
    QLabel* waitLabel_ = nullptr;
    QProgressBar* waitBar_ = nullptr;
    QTimer* ticker_ = nullptr;
    QPdfDocument* pdf_ = nullptr;
    QBuffer* pdfBytes_ = nullptr;
    QPdfView* view_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* orientationButton_ = nullptr;
};
