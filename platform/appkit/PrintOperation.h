#pragma once

#include "platform/PlatformExport.h"
#include "platform/appkit/PrintInfo.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPainter;
class QPagedPaintDevice;
class QWidget;

namespace platform {

class PDFTextLayer;

// A view that prints page by page. The print operation asks it for its page range, then for every page for
// the rectangle of the view that page shows, lets it start the page (it may move the painter, for mirrored
// versos), lets it draw its own content of that rectangle, draws the view's children lying in it and lets it
// draw the page's border (headers, footers, marks) in paper coordinates (points, y down).
class PLM_PLATFORM_EXPORT PrintableView {
public:
    virtual ~PrintableView() = default;
    // The widget whose children print.
    virtual QWidget* printedWidget() = 0;
    // Pages first .. first + count - 1; false when the view does not paginate itself.
    virtual bool knowsPageRange(qint64& first, qint64& count) = 0;
    virtual QRectF rectForPage(qint64 page) = 0;
    // Where the page's rectangle goes on the paper.
    virtual QPointF locationOfPrintRect(QRectF rect);
    virtual void beginPageInRect_atPlacement(QPainter& painter, QRectF rect, QPointF placement);
    // The view's own drawing of the page's rectangle, in the view's coordinates, before its children print.
    virtual void drawPageContentInRect(QPainter& painter, QRectF rect);
    virtual void drawPageBorderWithSize(QPainter& painter, QSizeF paperSize);
    // Draws one child lying in the page's rectangle, the painter in the printed widget's coordinates. The
    // default renders the child with its own children; a view whose children can draw straight into the
    // painter does so, sparing the widget machinery a pass per child and page.
    virtual void printChildWidget(QPainter& painter, QWidget& child);
};

// Joins PDF files of consecutive page ranges, in their order, into one file at output; false with a message
// when it cannot.
using PDFPartJoiner = std::function<bool(const QStringList& parts, const QString& output, QString* errorMessage)>;

// How a long PDF is shared out into ranges printed at once.
struct PDFPartSettings {
    // Pages a range holds at least: a PDF of fewer than twice as many prints in one go.
    qint64 pagesPerPartAtLeast = 48;
    // Most ranges at once; 0: one per core the program may use (eight at most).
    int maximumParts = 0;
};

// Prints a printable view with the Qt print dialog or saves it as a PDF file (the save job disposition).
// Text drawn by the children stays text in the output. One operation runs at a time, on the main thread.
//
// Qt's PDF engine writes and compresses page after page on one thread. Given a joiner and three cores or more,
// a long PDF is printed in page ranges at once by child processes, each forked with the laid-out view as it is and
// writing its range into a file of its own, and the files are joined. A range a child could not print (it failed, or
// did not end in good time) is printed here; where processes cannot be forked every page is printed here.
class PLM_PLATFORM_EXPORT PrintOperation {
public:
    PrintOperation(PrintableView& view, PrintInfo printInfo);
    ~PrintOperation();
    PrintOperation(const PrintOperation&) = delete;
    PrintOperation& operator=(const PrintOperation&) = delete;

    // The operation now printing, or null.
    static PrintOperation* currentOperation();
    // Whether drawing now goes to the screen (no print operation is drawing).
    static bool currentContextDrawingToScreen();

    const PrintInfo& printInfo() const { return m_printInfo; }
    // The page now printing (from the view's first page), 0 outside a run.
    qint64 currentPage() const { return m_currentPage; }

    // A save job writes the PDF file of its saving path; a spool job shows the print dialog on parent.
    bool run(QWidget* parent = nullptr);
    // Writes every page into a PDF file; false with a message when the file cannot be written.
    bool runToPDFFile(const QString& path, QString* errorMessage = nullptr);
    // Shows the print dialog and prints; false when the user cancels.
    bool runWithPrintDialog(QWidget* parent);

    // Lets runToPDFFile print long PDFs in ranges at once (see above); an empty joiner prints in one go.
    void setPDFPartJoiner(PDFPartJoiner joiner, PDFPartSettings settings = {})
    {
        m_joiner = std::move(joiner);
        m_partSettings = settings;
    }
    // Whether the text of a PDF file is written by the program (PDFTextLayer) or, every glyph, by Qt's engine.
    void setWritesPDFTextLayer(bool writes) { m_writesTextLayer = writes; }
    // How many ranges the last runToPDFFile printed apart (1 when it printed in one go).
    int lastPDFPartCount() const { return m_lastPartCount; }

private:
    struct PageRange {
        qint64 first = 1;
        qint64 count = 0;
    };
    // Whether a written PDF file is forced to the disk: the output is; a part, read back at once by the joiner
    // from the page cache and then removed, is not (each sync cost tens of milliseconds of a long print).
    enum class Durability { Synced, Temporary };
    // Whether the pages printing here have the program to themselves (printed in one go) or share the cores
    // with the children printing other ranges.
    enum class Cores { Own, Shared };
    // Pages first .. first + count - 1 of the view into a PDF file.
    bool writePagesToPDFFile(const QString& path, PageRange pages, QString* errorMessage,
        Durability durability = Durability::Synced, Cores cores = Cores::Own);
    bool printPages(QPagedPaintDevice& device, QPainter& painter, PageRange pages, PDFTextLayer* textLayer = nullptr);
    std::optional<PageRange> viewPageRange();
    QList<PageRange> partRanges(PageRange pages) const;
    // Prints the ranges into files of their own at once and joins them into path; false (path untouched)
    // when that could not be done, so that the caller prints in one go.
    bool runToPDFFileInParts(const QString& path, const QList<PageRange>& ranges, QString* errorMessage);

    PrintableView& m_view;
    PrintInfo m_printInfo;
    qint64 m_currentPage = 0;
    PDFPartJoiner m_joiner;
    PDFPartSettings m_partSettings;
    int m_lastPartCount = 1;
    bool m_writesTextLayer = true;
};

} // namespace platform
