/*
 * Draws and edits a text cell that can also carry an image, an indentation, a label colour, a
 * count badge and an attention highlight. drawWithFrame takes space from the left for the
 * indentation and the image before the base class draws; drawInteriorWithFrame takes strips from
 * the right for the badge and the label disc and leaves the rest to the text. editingFrame works
 * out the matching text area for the field editor. The measuring methods count the same image
 * width plus totalImagePadding() as the drawing, so a change to that strip has to reach all of
 * them.
 */
#include "JXImageAndTextCell.h"

#include "framework/controls/JXFieldEditor.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXFontAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextView.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

namespace jximageandtextcell {

constexpr double indentPerLevel = 8.0;

// The system grey of count badges.
QColor systemGray()
{
    return QColor::fromRgbF(0.56f, 0.56f, 0.58f);
}

} // namespace jximageandtextcell

QRectF JXImageAndTextCell::indentInFrame(const QRectF& frame) const
{
    // At level 3 the left edge moves by 24. If the indent would use up the width, 20 units are
    // kept for the content: level 4 in a width of 30 indents by 10 instead of 32. A frame narrower
    // than 20 is not indented.
    double indent = jximageandtextcell::indentPerLevel * m_indentationLevel;
    if (frame.width() <= indent)
        indent = std::max(0.0, frame.width() - 20.0);
    return frame.adjusted(indent, 0, 0, 0);
}

QRectF JXImageAndTextCell::centerInFrame(const QRectF& frame) const
{
    QRectF band = frame;
    if (m_rowHeight > 0)
        band.setHeight(m_rowHeight);
    // A band of 40 with text 17 high gives floor(11.5) = 11, so 11 goes from the top and from the
    // bottom. Text as high as the band or higher leaves the band as it is.
    const double offset = std::floor((band.height() - cellSizeForBounds(band).height()) / 2.0);
    if (offset > 0)
        band.adjust(0, offset, 0, -offset);
    return band;
}

QRectF JXImageAndTextCell::imageFrameForCellFrame_inView(const QRectF& frame, const QWidget*) const
{
    if (m_image.isNull())
        return {};
    const QSizeF size = m_image.size();
    const double x = frame.x() + 3.0;
    double y = 0;
    // Table and outline views grow downwards.
    if (!m_alignsImageAtTop) {
        // A 16-high image in a 24-high frame at y 0 gets ceil(20) - 16 = 4, then 3 after the step
        // up by one. An image that fills the frame or exceeds it skips that step.
        y = frame.y() + std::ceil((frame.height() + size.height()) / 2.0) - size.height();
        if (frame.height() > size.height())
            y -= 1.0;
    } else if (m_rowHeight <= 0) {
        y = frame.y();
    } else {
        // With a row height set, the image is centred in the first row's height rather than in the
        // whole frame, so it stays beside the first line of a taller cell.
        y = frame.y() + std::ceil((m_rowHeight + size.height()) / 2.0) - size.height() - 1.0;
    }
    return {QPointF(x, y), size};
}

// While m_ignoresBackgroundDrawing is set, a request to draw is passed on as false.
void JXImageAndTextCell::setDrawsBackground(bool draws)
{
    platform::TextFieldCell::setDrawsBackground(!m_ignoresBackgroundDrawing && draws);
}

QSizeF JXImageAndTextCell::cellSize() const
{
    QSizeF size = platform::TextFieldCell::cellSize();
    if (!m_image.isNull())
        size.rwidth() += m_image.size().width() + totalImagePadding();
    return size;
}

QSizeF JXImageAndTextCell::cellSizeForBounds(const QRectF& bounds) const
{
    QRectF text = bounds;
    // Only the width left beside the image is offered to the text, and the result is returned
    // without adding the image strip back.
    if (!m_image.isNull())
        text.setLeft(text.left() + m_image.size().width() + totalImagePadding());
    return platform::TextFieldCell::cellSizeForBounds(text);
}

void JXImageAndTextCell::fillLabelGradient(QPainter& painter, const QPainterPath& path, const QRectF& bounds) const
{
    QLinearGradient gradient(bounds.topLeft(), bounds.bottomLeft());
    gradient.setColorAt(0, JXColorAdditions::blendedColor(m_labelColor, 0.5, Qt::white));
    gradient.setColorAt(1, m_labelColor);
    painter.fillPath(path, gradient);
}

void JXImageAndTextCell::drawWithFrame(QPainter& painter, const QRectF& cellFrame, QWidget* controlView)
{
    QRectF frame = cellFrame;
    if (m_verticallyCentersText && m_rowHeight > 0)
        frame.setHeight(m_rowHeight);
    if (m_indentationLevel > 0)
        frame = indentInFrame(frame);
    if (m_sizeToFit || m_labelColor.isValid() || m_drawsAttentionHighlight || m_count > 0) {
        // Cuts the frame at the view's right edge so that decorations on that side stay visible: x
        // 150 and width 100 in a 200-wide view leave 50. Without a view the width does not change.
        const double visibleWidth = controlView ? controlView->rect().width() : frame.right();
        frame.setWidth(std::min(frame.width(), visibleWidth - frame.x()));
    }
    // Kept before the image strip and the centring change the frame, because the attention outline
    // goes around the whole cell.
    const QRectF highlightFrame = frame;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A highlighted cell gets no pill; drawInteriorWithFrame shows its label colour as a disc
    // instead.
    if (m_labelColor.isValid() && !isHighlighted() && !m_drawsLabelAsDisc && !m_drawsAttentionHighlight) {
        QPainterPath pill;
        pill.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
        fillLabelGradient(painter, pill, frame);
    }
    if (m_drawsAttentionHighlight) {
        QPainterPath attention;
        attention.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
        painter.fillPath(attention, QColor::fromRgbF(1.0f, 0.96f, 0.62f));
    }
    if (!m_image.isNull()) {
        const double strip = m_image.size().width() + totalImagePadding();
        const QRectF imageFrame = imageFrameForCellFrame_inView(frame, controlView);
        // The base class receives only the frame to the right of the image, so the background
        // behind the image is filled here.
        if (drawsBackground() && backgroundColor().isValid())
            painter.fillRect(QRectF(frame.left(), frame.top(), strip, frame.height()), backgroundColor());
        m_image.draw(painter, imageFrame);
        frame.setLeft(frame.left() + strip);
    }
    painter.restore();
    if (m_verticallyCentersText)
        frame = centerInFrame(frame);
    platform::TextFieldCell::drawWithFrame(painter, frame, controlView);
    // The outline comes after the base drawing so that the cell's content cannot cover it; the
    // fill had to come before.
    if (m_drawsAttentionHighlight) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor::fromRgbF(0.94f, 0.8f, 0.15f), 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(highlightFrame.toAlignedRect(), frame.height() / 2, frame.height() / 2);
        painter.restore();
    }
}

void JXImageAndTextCell::drawInteriorWithFrame(QPainter& painter, const QRectF& interior, QWidget* controlView)
{
    QRectF frame = interior;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_hasCount) {
        const QFont badgeFont = JXFontAdditions::nonNilFontWithName_size(
            QStringLiteral("Helvetica-Bold"), effectiveFont(controlView).pointSizeF());
        const QString digits = QString::number(m_count);
        const QFontMetricsF metrics(badgeFont);
        const QSizeF size(metrics.horizontalAdvance(digits), metrics.height());
        // Digits 9 wide use the minimum, 20 + 5 = 25; digits 18.7 wide give 24 + 5 = 29. The last
        // 5 are the gap to the right of the badge.
        const double strip = std::trunc(std::max(20.0, size.width() + 6.0)) + 5.0;
        // Must be computed before the frame is narrowed, since it is measured from the frame's
        // right edge.
        const QRectF stripRect(frame.right() - strip, frame.top(), strip, frame.height());
        frame.setWidth(frame.width() - strip);
        if (drawsBackground() && backgroundColor().isValid())
            painter.fillRect(frame, backgroundColor());
        const QRectF badge(stripRect.left(), stripRect.top() + 1.0, stripRect.width() - 5.0, stripRect.height() - 2.0);
        QPainterPath path;
        path.addRoundedRect(badge, size.height() / 2, size.height() / 2);
        painter.fillPath(
            path, m_countBackgroundColor.isValid() ? m_countBackgroundColor : jximageandtextcell::systemGray());
        painter.setFont(badgeFont);
        painter.setPen(m_countTextColor.isValid() ? m_countTextColor : QColor(Qt::white));
        const QPointF origin(std::round(badge.x() + (badge.width() - size.width()) / 2),
            std::round(badge.y() + (badge.height() - size.height()) / 2));
        painter.drawText(QRectF(origin, size), Qt::AlignLeft | Qt::AlignTop, digits);
    }
    if (m_labelColor.isValid() && (m_drawsLabelAsDisc || isHighlighted())) {
        // The frame has already lost the badge strip, so the disc lands to the left of the badge.
        // A height of 17 takes 21: a square of 17, inset by 1 on each side, and a gap of 4.
        const double strip = frame.height() + 4.0;
        const QRectF square(frame.right() - strip, frame.top(), strip - 4.0, frame.height());
        frame.setWidth(frame.width() - strip);
        QPainterPath disc;
        disc.addEllipse(square.adjusted(1, 1, -1, -1));
        fillLabelGradient(painter, disc, square);
    }
    painter.restore();
    if (!m_shadow) {
        platform::TextFieldCell::drawInteriorWithFrame(painter, frame, controlView);
        return;
    }
    // The shadow goes with the text while it is drawn.
    platform::AttributedString text = attributedStringValue(controlView);
    platform::MutableAttributedString shadowed;
    shadowed.replaceCharacters(platform::Range(0, 0), text);
    shadowed.addAttribute(
        platform::ShadowAttributeName, QVariant::fromValue(*m_shadow), platform::Range(0, text.length()));
    // The shadowed text goes into a copy, so this cell keeps its own value. The base method is
    // called by its qualified name because the override would draw the badge and the disc a second
    // time.
    JXImageAndTextCell plain(*this);
    plain.setShadow(std::nullopt);
    plain.setObjectValue(QVariant::fromValue(platform::AttributedString(shadowed)));
    plain.platform::TextFieldCell::drawInteriorWithFrame(painter, frame, controlView);
}

QColor JXImageAndTextCell::highlightColorWithFrame(const QRectF& frame, QWidget* controlView) const
{
    if (m_drawsAttentionHighlight)
        return {};
    return platform::TextFieldCell::highlightColorWithFrame(frame, controlView);
}

QRectF JXImageAndTextCell::editingFrame(const QRectF& cellFrame) const
{
    // Centring runs on the full cell width, before the indentation and the image strip move the
    // left edge. Editing and selecting both use this frame, which keeps the text in one place
    // between them.
    QRectF frame = cellFrame;
    if (m_verticallyCentersText)
        frame = centerInFrame(frame);
    if (m_indentationLevel > 0)
        frame = indentInFrame(frame);
    if (!m_image.isNull())
        frame.setLeft(frame.left() + m_image.size().width() + totalImagePadding());
    return frame;
}

void JXImageAndTextCell::editWithFrame(
    const QRectF& frame, QWidget* controlView, platform::TextView& editor, const platform::Event* event)
{
    platform::TextFieldCell::editWithFrame(editingFrame(frame), controlView, editor, event);
}

void JXImageAndTextCell::selectWithFrame(
    const QRectF& frame, QWidget* controlView, platform::TextView& editor, qsizetype start, qsizetype length)
{
    platform::TextFieldCell::selectWithFrame(editingFrame(frame), controlView, editor, start, length);
}

void JXImageAndTextCell::setUpFieldEditorAttributes(platform::TextView& editor)
{
    platform::TextFieldCell::setUpFieldEditorAttributes(editor);
    auto* fieldEditor = dynamic_cast<JXFieldEditor*>(&editor);
    if (!fieldEditor)
        return;
    // Both setters run whether or not there is something to show, so an editor used before does
    // not keep the previous cell's values.
    const QString placeholder = placeholderString();
    fieldEditor->setTitlePlaceholderString(
        m_showsPlaceholderInTitles && !placeholder.isEmpty() ? placeholder : QString());
    fieldEditor->setTitleNewlineDelimiterAttribute(
        m_showsPlaceholderInTitles && !m_titleDelimiterAttribute.isEmpty() ? m_titleDelimiterAttribute : QString());
}
