#include "PrintOperation.h"

#include "platform/appkit/PDFTextLayer.h"
#include "platform/foundation/BulkAllocationScope.h"
#include "platform/foundation/DiskFull.h"
#include "platform/foundation/OwnedTemporaries.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

PrintOperation* s_currentOperation = nullptr;

// The cores the program may use from which a long PDF is printed in ranges at once (see partRanges).
constexpr int LeastCoresForParts = 3;

// The page set-up's paper as Qt lays it out: a landscape paper is its portrait size turned, so that printers
// and PDF readers see the orientation and not a custom paper wider than tall.
QPageLayout pageLayoutOf(const PrintInfo& info)
{
    const QSizeF paper = info.paperSize();
    const QSizeF portrait(std::min(paper.width(), paper.height()), std::max(paper.width(), paper.height()));
    const bool landscape = paper.width() > paper.height();
    return QPageLayout(QPageSize(portrait, QPageSize::Point),
        landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

// Marks an operation as the current one while it prints.
class CurrentOperationScope {
public:
    explicit CurrentOperationScope(PrintOperation* operation)
        : m_previous(s_currentOperation)
    {
        s_currentOperation = operation;
    }
    ~CurrentOperationScope() { s_currentOperation = m_previous; }

private:
    PrintOperation* m_previous;
};

} // namespace

QPointF PrintableView::locationOfPrintRect(QRectF)
{
    return QPointF(0, 0);
}

void PrintableView::beginPageInRect_atPlacement(QPainter&, QRectF, QPointF) { }

void PrintableView::drawPageContentInRect(QPainter&, QRectF) { }

void PrintableView::drawPageBorderWithSize(QPainter&, QSizeF) { }

void PrintableView::printChildWidget(QPainter& painter, QWidget& child)
{
    child.render(&painter, child.pos(), QRegion(), QWidget::DrawChildren);
}

PrintOperation::PrintOperation(PrintableView& view, PrintInfo printInfo)
    : m_view(view)
    , m_printInfo(std::move(printInfo))
{
}

PrintOperation::~PrintOperation()
{
    if (s_currentOperation == this)
        s_currentOperation = nullptr;
}

PrintOperation* PrintOperation::currentOperation()
{
    return s_currentOperation;
}

bool PrintOperation::currentContextDrawingToScreen()
{
    return s_currentOperation == nullptr;
}

bool PrintOperation::run(QWidget* parent)
{
    if (m_printInfo.jobDisposition() == PrintSaveJob)
        return runToPDFFile(m_printInfo.jobSavingPath());
    return runWithPrintDialog(parent);
}

bool PrintOperation::runToPDFFile(const QString& path, QString* errorMessage)
{
    // Every page's content and its compressed copy are large blocks, made and freed page after page.
    const BulkAllocationScope bulk;
    m_lastPartCount = 1;
    if (path.isEmpty()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("No file to save the PDF to.");
        return false;
    }
    m_printInfo.setJobDisposition(PrintSaveJob);
    m_printInfo.setJobSavingPath(path);
    const std::optional<PageRange> pages = viewPageRange();
    if (pages && m_joiner) {
        const QList<PageRange> ranges = partRanges(*pages);
        // Whatever kept the parts from being printed or joined, the PDF is printed in one go.
        QString partsError;
        if (ranges.size() > 1 && runToPDFFileInParts(path, ranges, &partsError)) {
            m_lastPartCount = int(ranges.size());
            return true;
        }
    }
    return writePagesToPDFFile(path, pages.value_or(PageRange {1, 0}), errorMessage);
}

std::optional<PrintOperation::PageRange> PrintOperation::viewPageRange()
{
    PageRange pages;
    if (!m_view.knowsPageRange(pages.first, pages.count) || pages.count <= 0)
        return std::nullopt;
    return pages;
}

bool PrintOperation::writePagesToPDFFile(
    const QString& path, PageRange pages, QString* errorMessage, Durability durability, Cores cores)
{
    // The writer's own file would swallow a failed write (a full disk) and leave a cut file that seems whole:
    // it writes into this one, whose errors are looked at.
    QFile file(path);
    const auto failed = [&] {
        // The write that failed left its reason in errno (the file's own error may name only a failed write).
        const int number = errno;
        const bool diskFull = file.error() == QFileDevice::ResourceError || lastWriteFailureWasDiskFull()
            || isDiskFullErrorNumber(number);
        if (diskFull)
            noteWriteFailure(ENOSPC);
        if (errorMessage) {
            *errorMessage = diskFull
                ? diskFullDescription(path)
                : QStringLiteral("The PDF file \u201c%1\u201d could not be written.").arg(QFileInfo(path).fileName());
        }
        return false;
    };
    clearLastWriteFailure();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return failed();
    // With the text layer, Qt's engine writes into memory and the file is written once the text is in.
    const bool withTextLayer = m_writesTextLayer;
    // Room for Qt's file made once (its pages take some 800 bytes each beside the text), not grown page by page.
    QByteArray drawnBytes;
    if (withTextLayer)
        drawnBytes.reserve(qsizetype(std::clamp<qint64>(pages.count, 1, 100000)) * 1024);
    QBuffer drawn(&drawnBytes);
    if (withTextLayer)
        drawn.open(QIODevice::WriteOnly);
    QPdfWriter writer(withTextLayer ? static_cast<QIODevice*>(&drawn) : &file);
    writer.setResolution(72); // one unit of the painter is one point
    writer.setPageLayout(pageLayoutOf(m_printInfo));
    writer.setCreator(QStringLiteral("Plumener"));
    // Alone, the drawing holds one core: the compression of the text takes another, when there is one.
    const bool compressesAside = cores == Cores::Own && QThread::idealThreadCount() > 1;
    PDFTextLayer layer(writer.pageLayout().fullRectPoints().height(),
        compressesAside ? PDFTextLayer::Compression::Aside : PDFTextLayer::Compression::AtEnd);
    QPainter painter;
    if (!painter.begin(&writer))
        return failed();
    bool printed = false;
    {
        std::optional<PDFTextLayer::Scope> scope;
        if (withTextLayer)
            scope.emplace(layer, painter);
        printed = printPages(writer, painter, pages, withTextLayer ? &layer : nullptr);
    }
    painter.end();
    if (!printed)
        return false;
    if (withTextLayer) {
        drawn.close();
        // Pages without text of the layer's (pictures, cards) are Qt's file as it is.
        const std::optional<QByteArray> whole = layer.isEmpty() ? std::optional<QByteArray>(std::move(drawnBytes))
                                                                : layer.fileWithText(std::move(drawnBytes));
        if (!whole) {
            // Not laid out as Qt's engine writes its files: the pages again, all drawn by Qt.
            file.close();
            m_writesTextLayer = false;
            const bool again = writePagesToPDFFile(path, pages, errorMessage, durability, cores);
            m_writesTextLayer = true;
            return again;
        }
        if (file.write(*whole) != whole->size())
            return failed();
    }
    if (!file.flush() || file.error() != QFileDevice::NoError
        || (durability == Durability::Synced && ::fdatasync(file.handle()) != 0)) {
        if (errno == ENOSPC || errno == EDQUOT)
            noteWriteFailure(errno);
        return failed();
    }
    return true;
}

QList<PrintOperation::PageRange> PrintOperation::partRanges(PageRange pages) const
{
    const int cores = m_partSettings.maximumParts > 0 ? m_partSettings.maximumParts : QThread::idealThreadCount();
    // On two cores a range printed by a child saves less than the fork costs: every page of memory either
    // process writes afterwards is copied or faulted once (the child's pages as it prints, the program's as it
    // prints, lets the layout go and compiles again), while in one go the other core compresses the text.
    if (m_partSettings.maximumParts <= 0 && cores < LeastCoresForParts)
        return {pages};
    const qint64 byLength = pages.count / std::max<qint64>(1, m_partSettings.pagesPerPartAtLeast);
    // Past eight, another fork and another set of font subsets cost about what the shorter range saves.
    const qint64 parts = std::clamp<qint64>(std::min<qint64>(cores, byLength), 1, 8);
    QList<PageRange> ranges;
    qint64 next = pages.first;
    for (qint64 k = 0; k < parts; ++k) {
        // Pages shared out evenly, the earlier ranges taking one more where they do not divide.
        const qint64 count = pages.count / parts + (k < pages.count % parts ? 1 : 0);
        ranges.append({next, count});
        next += count;
    }
    return ranges;
}

#ifdef Q_OS_UNIX
namespace {

// A child printing a range: it writes one byte into its pipe once its file is written ('1') or could not be
// ('0'). The byte, not the child's end, is what the printing waits for: a child's end first gives back the
// whole copy of this process it ran in, some ten milliseconds during which the parts could be joined.
struct RangePrinter {
    pid_t pid = -1;
    int doneReadEnd = -1;
};

constexpr char RangePrinted = '1';
constexpr char RangeNotPrinted = '0';

void closeDescriptor(int& descriptor)
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
}

void waitForEnd(pid_t child)
{
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
}

// Waits for the child's byte until the deadline; true when it printed its range. A child still running at
// the deadline is killed; one that ended (or was killed) is waited for here.
bool childPrinted(RangePrinter& child, QDeadlineTimer deadline)
{
    char answer = RangeNotPrinted;
    bool answered = false;
    while (child.doneReadEnd >= 0) {
        pollfd done {child.doneReadEnd, POLLIN, 0};
        const qint64 left = deadline.remainingTime();
        const int polled = ::poll(&done, 1, left < 0 ? -1 : int(std::min<qint64>(left, 1000)));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled > 0) {
            const ssize_t read = ::read(child.doneReadEnd, &answer, 1);
            if (read < 0 && errno == EINTR)
                continue;
            answered = read == 1;
            break;
        }
        if (polled < 0 || deadline.hasExpired())
            break;
    }
    closeDescriptor(child.doneReadEnd);
    if (answered && answer == RangePrinted) {
        // Its end is waited for aside, while the parts are joined.
        std::thread([pid = child.pid] { waitForEnd(pid); }).detach();
        return true;
    }
    if (!answered)
        ::kill(child.pid, SIGKILL);
    waitForEnd(child.pid);
    return false;
}

} // namespace
#endif

bool PrintOperation::runToPDFFileInParts(const QString& path, const QList<PageRange>& ranges, QString* errorMessage)
{
#ifdef Q_OS_UNIX
    // Named after this process, so that the next run removes what a killed one left.
    const QString prefix = QStringLiteral("plm-pdf-parts-");
    QTemporaryDir folder(ownedTemporaryTemplate(QDir::tempPath(), prefix));
    if (!folder.isValid())
        return false;
    QStringList parts;
    for (qsizetype k = 0; k < ranges.size(); ++k)
        parts << folder.filePath(QStringLiteral("part-%1.pdf").arg(k));
    // Ranges after the first go to children; what they write lives in their own copy of this process, and
    // they leave without running anything of the program's shutdown.
    std::vector<RangePrinter> children(size_t(ranges.size()));
    for (qsizetype k = 1; k < ranges.size(); ++k) {
        int done[2] = {-1, -1};
        if (::pipe2(done, O_CLOEXEC) != 0)
            continue; // printed here
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(done[0]);
            const bool printed
                = writePagesToPDFFile(parts.at(k), ranges.at(k), nullptr, Durability::Temporary, Cores::Shared);
            const char answer = printed ? RangePrinted : RangeNotPrinted;
            while (::write(done[1], &answer, 1) < 0 && errno == EINTR) { }
            ::_exit(printed ? 0 : 1);
        }
        ::close(done[1]);
        if (child < 0) {
            ::close(done[0]);
            continue;
        }
        children[size_t(k)] = RangePrinter {child, done[0]};
    }
    QElapsedTimer own;
    own.start();
    bool printed
        = writePagesToPDFFile(parts.first(), ranges.first(), errorMessage, Durability::Temporary, Cores::Shared);
    // The children print as many pages: one that takes far longer than this range did is stuck.
    const QDeadlineTimer deadline(std::max<qint64>(5000, 4 * own.elapsed()));
    // While the children finish their ranges.
    removeTemporariesOfEndedOwners(QDir::tempPath(), ownedTemporaryPattern(prefix));
    for (qsizetype k = 1; k < ranges.size(); ++k) {
        RangePrinter& child = children[size_t(k)];
        const bool byChild = child.pid > 0 && childPrinted(child, deadline);
        if (printed && !byChild)
            printed
                = writePagesToPDFFile(parts.at(k), ranges.at(k), errorMessage, Durability::Temporary, Cores::Shared);
    }
    return printed && m_joiner(parts, path, errorMessage);
#else
    (void)path, (void)ranges, (void)errorMessage;
    return false;
#endif
}

bool PrintOperation::runWithPrintDialog(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    const QPageLayout pageSetUp = pageLayoutOf(m_printInfo);
    printer.setPageLayout(pageSetUp);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const BulkAllocationScope bulk;
    if (!printer.printerName().isEmpty())
        m_printInfo.setPrinterName(printer.printerName());
    // A file goes through the same road as a PDF saved from the program, on the page set-up's paper.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return runToPDFFile(printer.outputFileName());
    m_printInfo.setJobDisposition(PrintSpoolJob);
    // Choosing the printer resets its page to the printer's defaults: the paper, orientation and margins are
    // the page set-up's, which the pages were laid out for.
    printer.setPageLayout(pageSetUp);
    // The printer's markable area, already top-down.
    m_printInfo.setImageablePageBounds(printer.pageLayout().paintRect(QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.scale(printer.resolution() / 72.0, printer.resolution() / 72.0);
    const std::optional<PageRange> pages = viewPageRange();
    const bool printed = pages && printPages(printer, painter, *pages);
    painter.end();
    return printed;
}

bool PrintOperation::printPages(QPagedPaintDevice& device, QPainter& painter, PageRange pages, PDFTextLayer* textLayer)
{
    const qint64 first = pages.first;
    const qint64 count = pages.count;
    if (count <= 0)
        return false;
    CurrentOperationScope scope(this);
    // The children and their frames, once for all pages.
    std::vector<std::pair<QWidget*, QRectF>> children;
    if (QWidget* widget = m_view.printedWidget()) {
        for (QObject* child : widget->children()) {
            auto* childWidget = qobject_cast<QWidget*>(child);
            if (childWidget && !childWidget->isHidden())
                children.emplace_back(childWidget, QRectF(childWidget->geometry()));
        }
    }
    // A long book has a child per page: each page looks only at the children that reach down to it, found
    // by their tops in order (and the lowest bottom so far), and draws them in their own order.
    std::vector<size_t> byTop(children.size());
    for (size_t i = 0; i < byTop.size(); ++i)
        byTop[i] = i;
    std::stable_sort(byTop.begin(), byTop.end(),
        [&children](size_t a, size_t b) { return children[a].second.top() < children[b].second.top(); });
    std::vector<double> lowestBottom(byTop.size());
    for (size_t i = 0; i < byTop.size(); ++i)
        lowestBottom[i] = std::max(
            i > 0 ? lowestBottom[i - 1] : children[byTop[i]].second.bottom(), children[byTop[i]].second.bottom());
    std::vector<size_t> onPage;
    const QSizeF paperSize = m_printInfo.paperSize();
    for (qint64 page = first; page < first + count; ++page) {
        if (page > first)
            device.newPage();
        if (textLayer)
            textLayer->beginPage();
        m_currentPage = page;
        const QRectF rect = m_view.rectForPage(page);
        const QPointF placement = m_view.locationOfPrintRect(rect);
        painter.save();
        m_view.beginPageInRect_atPlacement(painter, rect, placement);
        painter.translate(placement - rect.topLeft());
        painter.setClipRect(rect);
        m_view.drawPageContentInRect(painter, rect);
        const auto from = std::upper_bound(lowestBottom.begin(), lowestBottom.end(), rect.top());
        onPage.clear();
        for (size_t i = size_t(from - lowestBottom.begin());
             i < byTop.size() && children[byTop[i]].second.top() < rect.bottom(); ++i) {
            if (children[byTop[i]].second.intersects(rect))
                onPage.push_back(byTop[i]);
        }
        std::sort(onPage.begin(), onPage.end());
        for (const size_t i : onPage)
            m_view.printChildWidget(painter, *children[i].first);
        painter.restore();
        painter.save();
        m_view.drawPageBorderWithSize(painter, paperSize);
        painter.restore();
    }
    m_currentPage = 0;
    return true;
}

} // namespace platform
