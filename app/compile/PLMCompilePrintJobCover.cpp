/*
 * Chooses the cover picture of a PDF compile, loads it and draws it as a PDF of one page. The
 * answer whether there is a cover comes from a load that runs once and is then kept in mutable
 * members, so const callers share one result. Writing the page asks that same question first and
 * draws the kept image, which means page counting and drawing cannot disagree about the cover.
 * Sizes are in points throughout, and the boxes are turned to PDF coordinates only at the end.
 */
#include "app/compile/PLMCompilePrintJob.h"

#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMItemFilesPort.h"
#include "framework/foundation/JXLengthUnits.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/foundation/Localized.h"

#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

PLMBinderDocumentPointer PLMCompilePrintJob::pdfCoverBinderDocument() const
{
    const PLMBinderDocumentPointer cover = m_engine.coverBinderDocumentForChoice(
        m_engine.projectCompileOptions().value(PLMCompileProjectPDFCoverBinderDocumentUUID).toString());
    // A cover whose file leads out of the package comes only with the compile's yes to it.
    return cover && m_engine.outsideFiles().mayUseContentOfBinderDocument(cover) ? cover : PLMBinderDocumentPointer();
}

bool PLMCompilePrintJob::willInsertPDFCover() const
{
    // The image is loaded once, before any page is counted with it, so that links and outline never count a
    // cover that is not inserted.
    if (!m_coverLoaded) {
        // Set before the attempt, so a failed load is remembered too: later calls answer false
        // without reading the file again or noting the left-out picture twice.
        m_coverLoaded = true;
        m_coverImage.reset();
        if (m_engine.compileFileType() == PLMCompileOutputType::PDF && m_engine.mainDocument()) {
            if (const PLMBinderDocumentPointer item = pdfCoverBinderDocument()) {
                QImageReader reader(PLMItemFilesPort::of(m_engine.mainDocument())->filePathForBinderDocument(item));
                // Applies the orientation stored in the picture's metadata, so the width and
                // height used for cropping are those of the upright image.
                reader.setAutoTransform(true);
                const QImage image = reader.read();
                if (!image.isNull())
                    m_coverImage = image;
                else
                    m_engine.outsideFiles().noteLeftOutOfOutput(
                        platform::localized("The cover picture \"%1\" could not be read (it "
                                            "is too large or damaged) and was left out.")
                            .arg(item->title()));
            }
        }
    }
    return m_coverImage.has_value();
}

bool PLMCompilePrintJob::writeCoverPageToPath(const QString& path, QRectF* trimBox, QRectF* bleedBox) const
{
    // Also makes sure the image is loaded; m_coverImage is dereferenced below without another
    // check. On any false return the two boxes are left untouched.
    if (!willInsertPDFCover())
        return false;
    const QVariantMap& project = m_engine.projectCompileOptions();
    const bool printMarks = project.value(PLMCompileProjectAddPrintMarks).toBool();
    QSizeF page;
    QRectF imageRect;
    QMarginsF insets;
    QRectF bleed;
    if (!printMarks) {
        page = m_engine.printInfoModifiedForPrinting().paperSize();
        imageRect = QRectF(QPointF(0, 0), page);
    } else {
        page = PLMCompileDraftHelper::printInfoModifiedForPrintingForCompileFormatOptions_mainDocument_addTrim(
            m_engine.formatCompileOptions(), m_engine.mainDocument(), true)
                   .paperSize();
        // The trim area lies 36 points inside the sheet on each side: a sheet of 684 by 864 leaves
        // 612 by 792.
        imageRect = QRectF(QPointF(0, 0), page).adjusted(36, 36, -36, -36);
        double horizontal = 36, vertical = 36;
        double amount = project.value(PLMCompileProjectPDFCoverBleedAmount).toDouble();
        if (project.value(PLMCompileProjectPDFCoverUsesBleed).toBool() && amount > 0) {
            const int units = project.value(PLMCompileProjectPDFCoverBleedUnits).toInt();
            if (units != JXPointsUnit)
                amount = JXLengthByConvertingUnits(units, JXPointsUnit, amount);
            // The image grows past the trim edge on all sides: with a bleed of 9, 612 by 792
            // becomes 630 by 810.
            imageRect.adjust(-amount, -amount, amount, amount);
            const double room = 2 * (JXPageLayoutView::trimMarkLineLength + 10);
            const QSizeF needed(imageRect.width() + room, imageRect.height() + room);
            // The sheet only ever grows, when bleed and marks need more room. Half the growth goes
            // to each side and is added to the insets, so the trim area keeps its size and stays
            // centred.
            const QSizeF grown(std::max(needed.width(), page.width()), std::max(needed.height(), page.height()));
            const double dx = (grown.width() - page.width()) / 2, dy = (grown.height() - page.height()) / 2;
            imageRect.translate(dx, dy);
            horizontal += dx;
            vertical += dy;
            page = grown;
            bleed = imageRect;
        }
        insets = QMarginsF(horizontal, vertical, horizontal, vertical);
    }
    if (page.isEmpty())
        return false;

    QPdfWriter writer(path);
    // At 72 dots per inch one painter unit is one point, so the rectangles need no scaling.
    writer.setResolution(72);
    writer.setPageSize(QPageSize(page, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    if (!painter.isActive())
        return false;
    // The image fills its rectangle, cropped to the rectangle's proportions about its centre.
    const QImage& image = *m_coverImage;
    // The larger ratio makes the image cover both directions. A 1000 by 1000 image in 612 by 792
    // gives 0.792, so about 773 by 1000 of it is used, starting about 114 from the left.
    const double scale = std::max(imageRect.width() / image.width(), imageRect.height() / image.height());
    const QSizeF source(imageRect.width() / scale, imageRect.height() / scale);
    const QRectF sourceRect(
        QPointF((image.width() - source.width()) / 2, (image.height() - source.height()) / 2), source);
    painter.drawImage(imageRect, image, sourceRect);
    if (printMarks)
        JXPageLayoutView::drawPrinterMarksInPageRect_trimInsets_bleedRectangle(
            painter, QRectF(QPointF(0, 0), page), insets, bleed);
    painter.end();

    // Boxes in PDF coordinates (origin at the bottom left); the rectangles above are symmetric in height.
    auto flipped
        = [&](QRectF rect) { return QRectF(rect.left(), page.height() - rect.bottom(), rect.width(), rect.height()); };
    if (trimBox)
        *trimBox = printMarks ? flipped(QRectF(QPointF(0, 0), page).marginsRemoved(insets)) : QRectF();
    if (bleedBox)
        *bleedBox = bleed.isEmpty() ? QRectF() : flipped(bleed);
    return true;
}
