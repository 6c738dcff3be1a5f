/*
 * Places and draws a picture or a PDF for printing, in points of 72 to the inch. Both views report
 * their pages counted from 1, give a rectangle for a page and draw into a painter whose state they
 * restore afterwards. The picture view ignores the rectangle it is handed and works from its paper
 * and margins, while the PDF view stacks its pages downwards and reads the page number back from
 * the rectangle's position.
 */
#include "PLMPrintingViews.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <cmath>

namespace plmprintingviews {

// Letter, the platform's paper where nothing else says.
const QSizeF fallbackPaper(612, 792);

// Resolution pages are drawn at: the device's (a printer's), never below 150 dots an inch.
double renderingResolution(const QPainter& painter)
{
    // Without a device 72 is assumed, which the floor below lifts to 150; a 600 dpi printer gives
    // 600.
    const QPaintDevice* device = painter.device();
    const double deviceResolution = device ? double(device->logicalDpiX()) : 72.0;
    return std::max(150.0, deviceResolution);
}

} // namespace plmprintingviews

// --- Picture --------------------------------------------------------------------------------------------------

PLMImagePrintingView::PLMImagePrintingView(QImage image, QSizeF paperSize, QMarginsF margins, bool scalesToFit)
    : m_image(std::move(image))
    , m_paperSize(paperSize)
    , m_margins(margins)
    , m_scalesToFit(scalesToFit)
{
}

bool PLMImagePrintingView::knowsPageRange(qint64& first, qint64& count)
{
    first = 1;
    // A null image gives a count of 0, so there is no page to print.
    count = m_image.isNull() ? 0 : 1;
    return true;
}

QRectF PLMImagePrintingView::rectForPage(qint64)
{
    return QRectF(QPointF(0, 0), m_paperSize);
}

QRectF PLMImagePrintingView::imageRect() const
{
    const QRectF area = QRectF(QPointF(0, 0), m_paperSize).marginsRemoved(m_margins);
    // A picture's size in points follows its resolution (72 dots an inch when it says none).
    QSizeF size = m_image.size().toSizeF();
    // Pixels become points through the dots per inch: 1500 pixels at 11811 dots a metre (300 an
    // inch) are 360 points. Both axes must be known, else pixels count as points; the test also
    // guards the divisions.
    if (m_image.dotsPerMeterX() > 0 && m_image.dotsPerMeterY() > 0)
        size = QSizeF(size.width() * 72.0 / (m_image.dotsPerMeterX() * 0.0254),
            size.height() * 72.0 / (m_image.dotsPerMeterY() * 0.0254));
    // Only ever shrinks: 1000 x 500 points in an area 500 x 700 becomes 500 x 250, while a smaller
    // picture keeps its size.
    if (m_scalesToFit && (size.width() > area.width() || size.height() > area.height()))
        size = size.scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(
        area.center().x() - size.width() / 2, area.center().y() - size.height() / 2, size.width(), size.height());
}

void PLMImagePrintingView::drawPageContentInRect(QPainter& painter, QRectF)
{
    painter.save();
    // An unscaled picture can be larger than the printable area; the clip cuts off what would run
    // into the margins.
    painter.setClipRect(QRectF(QPointF(0, 0), m_paperSize).marginsRemoved(m_margins));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(imageRect(), m_image);
    painter.restore();
}

// --- PDF ------------------------------------------------------------------------------------------------------

PLMPDFPrintingView::PLMPDFPrintingView(std::unique_ptr<platform::PDFEngineDocument> document)
    : m_document(std::move(document))
{
    m_document->setRenderHint(platform::PDFRenderHint::Antialiasing, true);
    m_document->setRenderHint(platform::PDFRenderHint::TextAntialiasing, true);
}

PLMPDFPrintingView::~PLMPDFPrintingView() = default;

std::unique_ptr<PLMPDFPrintingView> PLMPDFPrintingView::viewForPath(const QString& path)
{
    std::unique_ptr<platform::PDFEngineDocument> document = platform::PDFEngine::documentWithPath(path);
    if (!document)
        return nullptr;
    return std::make_unique<PLMPDFPrintingView>(std::move(document));
}

QSizeF PLMPDFPrintingView::paperSize() const
{
    if (m_document->pageCount() > 0) {
        if (const std::unique_ptr<platform::PDFEnginePage> page = m_document->page(0)) {
            const QSizeF size = page->size();
            // A first page that cannot be loaded or has an empty size falls through to the
            // fallback, so the page height used for stacking is never zero.
            if (!size.isEmpty())
                return size;
        }
    }
    return plmprintingviews::fallbackPaper;
}

bool PLMPDFPrintingView::knowsPageRange(qint64& first, qint64& count)
{
    first = 1;
    count = m_document->pageCount();
    return true;
}

QRectF PLMPDFPrintingView::rectForPage(qint64 page)
{
    const QSizeF paper = paperSize();
    // On paper 792 high, page 1 starts at 0 and page 3 at 1584.
    return QRectF(0, double(page - 1) * paper.height(), paper.width(), paper.height());
}

void PLMPDFPrintingView::drawPageContentInRect(QPainter& painter, QRectF rect)
{
    // Undoes the stacking of rectForPage: 1584 / 792 gives index 2, the third page counted from 0.
    // Rounding absorbs small floating point errors, and the rectangle must be a whole page for
    // this to hold.
    const int index = int(std::llround(rect.top() / rect.height()));
    const std::unique_ptr<platform::PDFEnginePage> page = m_document->page(index);
    if (!page)
        return;
    QSizeF pageSize = page->size();
    if (pageSize.isEmpty())
        return;
    // Turned a quarter when the page's shape is not the paper's.
    const bool turned = (pageSize.width() > pageSize.height()) != (rect.width() > rect.height());
    const double resolution = plmprintingviews::renderingResolution(painter);
    const QImage image = page->render(resolution, resolution);
    if (image.isNull())
        return;
    // The fit is worked out for the turned shape: a 792 x 612 page fills 612 x 792 paper, where
    // unturned it would shrink to about 612 x 473.
    if (turned)
        pageSize.transpose();
    const QSizeF fitted = pageSize.scaled(rect.size(), Qt::KeepAspectRatio);
    QRectF target(rect.center().x() - fitted.width() / 2, rect.center().y() - fitted.height() / 2, fitted.width(),
        fitted.height());
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (turned) {
        painter.translate(target.center());
        painter.rotate(90);
        // In the turned coordinates the origin is the target's centre and the sides swap: a target
        // of 612 x 792 is drawn as 792 x 612 from (-396, -306).
        target = QRectF(-target.height() / 2, -target.width() / 2, target.height(), target.width());
        painter.drawImage(target, image);
    } else {
        painter.drawImage(target, image);
    }
    painter.restore();
}
