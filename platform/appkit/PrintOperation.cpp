#include "PrintOperation.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace platform {

namespace {

PrintOperation* s_currentOperation = nullptr;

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
    if (path.isEmpty()) {
        if (errorMessage)
            *errorMessage = QStringLiteral("No file to save the PDF to.");
        return false;
    }
    m_printInfo.setJobDisposition(PrintSaveJob);
    m_printInfo.setJobSavingPath(path);
    QPdfWriter writer(path);
    writer.setResolution(72); // one unit of the painter is one point
    writer.setPageLayout(QPageLayout(QPageSize(m_printInfo.paperSize(), QPageSize::Point), QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    writer.setCreator(QStringLiteral("Plumener"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        if (errorMessage)
            *errorMessage
                = QStringLiteral("The PDF file \u201c%1\u201d could not be written.").arg(QFileInfo(path).fileName());
        return false;
    }
    const bool printed = printPages(writer, painter);
    painter.end();
    return printed;
}

bool PrintOperation::runWithPrintDialog(QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(m_printInfo.paperSize(), QPageSize::Point), QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!printer.printerName().isEmpty())
        m_printInfo.setPrinterName(printer.printerName());
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        m_printInfo.setJobDisposition(PrintSaveJob);
        m_printInfo.setJobSavingPath(printer.outputFileName());
    } else {
        m_printInfo.setJobDisposition(PrintSpoolJob);
    }
    // The printer's markable area, already top-down.
    m_printInfo.setImageablePageBounds(printer.pageLayout().paintRect(QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    painter.scale(printer.resolution() / 72.0, printer.resolution() / 72.0);
    const bool printed = printPages(printer, painter);
    painter.end();
    return printed;
}

bool PrintOperation::printPages(QPagedPaintDevice& device, QPainter& painter)
{
    qint64 first = 1;
    qint64 count = 0;
    if (!m_view.knowsPageRange(first, count) || count <= 0)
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
