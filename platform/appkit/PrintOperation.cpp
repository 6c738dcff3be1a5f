#include "PrintOperation.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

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
        for (const auto& [child, frame] : children) {
            if (frame.intersects(rect))
                m_view.printChildWidget(painter, *child);
        }
        painter.restore();
        painter.save();
        m_view.drawPageBorderWithSize(painter, paperSize);
        painter.restore();
    }
    m_currentPage = 0;
    return true;
}

} // namespace platform
