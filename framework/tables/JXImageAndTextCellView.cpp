#include "JXImageAndTextCellView.h"

#include "framework/foundation/JXColorAdditions.h"
#include "platform/text/AttributeNames.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace jximageandtextcellview {

constexpr double badgeGap = 5.0;
constexpr double labelDotGap = 4.0;
constexpr double trailingGap = 2.0;

} // namespace jximageandtextcellview

JXImageAndTextCellView::JXImageAndTextCellView(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

JXImageAndTextCellView::~JXImageAndTextCellView() = default;

void JXImageAndTextCellView::setStringValue(const QString& value)
{
    m_stringValue = value;
    update();
}

void JXImageAndTextCellView::setCellFont(const QFont& font)
{
    m_font = font;
    m_hasFont = true;
    update();
}

void JXImageAndTextCellView::setImage(const platform::Image& image)
{
    m_image = image;
    update();
}

void JXImageAndTextCellView::setImagePadding(double padding)
{
    m_imagePadding = padding;
    update();
}

void JXImageAndTextCellView::setVerticallyCentersText(bool centers)
{
    m_verticallyCentersText = centers;
    update();
}

void JXImageAndTextCellView::setHasCount(bool hasCount)
{
    m_hasCount = hasCount;
    update();
}

void JXImageAndTextCellView::setCount(qint64 count)
{
    m_count = count;
    update();
}

void JXImageAndTextCellView::setLabelColor(const QColor& color)
{
    m_labelColor = color;
    update();
}

void JXImageAndTextCellView::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void JXImageAndTextCellView::setRowViewBackgroundColor(const QColor& color)
{
    m_rowViewBackgroundColor = color;
    update();
}

void JXImageAndTextCellView::setTableBackgroundContrastsWithWhite(bool contrasts)
{
    m_tableBackgroundContrastsWithWhite = contrasts;
    update();
}

void JXImageAndTextCellView::setEmptyTitleAttributedPlaceholder(
    const std::optional<platform::AttributedString>& placeholder)
{
    m_placeholder = placeholder;
    update();
}

void JXImageAndTextCellView::setRowSelected(bool selected, bool emphasized)
{
    m_rowSelected = selected;
    m_emphasized = selected && emphasized;
    update();
}

void JXImageAndTextCellView::setEditing(bool editing)
{
    m_editing = editing;
    update();
}

QFont JXImageAndTextCellView::effectiveFont() const
{
    return m_hasFont ? m_font : font();
}

// The badge's digits: bold, at the size of the cell's font (12 points without one).
QFont JXImageAndTextCellView::badgeFont() const
{
    QFont badge = m_hasFont ? m_font : QFont();
    if (!m_hasFont)
        badge.setPointSizeF(12.0);
    badge.setBold(true);
    return badge;
}

double JXImageAndTextCellView::lineHeight() const
{
    return std::ceil(QFontMetricsF(effectiveFont()).height());
}

double JXImageAndTextCellView::countBadgeWidth() const
{
    if (!m_hasCount)
        return 0;
    const double digits = QFontMetricsF(badgeFont()).horizontalAdvance(QString::number(m_count));
    return std::trunc(std::max(20.0, digits + 6.0)) + jximageandtextcellview::badgeGap;
}

QRectF JXImageAndTextCellView::textFieldFrame() const
{
    using namespace jximageandtextcellview;
    const QRectF bounds = rect();
    QRectF frame = bounds.adjusted(2.0, 0, 0, 0);
    if (!m_image.isNull())
        frame.adjust(m_image.size().width() + 3.0 + m_imagePadding, 0, 0, 0);
    if (m_verticallyCentersText) {
        const double height = lineHeight();
        frame.setY(bounds.y() + std::round((bounds.height() - height) / 2));
        frame.setHeight(height);
    }
    bool reserved = false;
    if (m_hasCount) {
        frame.setWidth(frame.width() - countBadgeWidth());
        reserved = true;
    }
    if (m_labelColor.isValid()) {
        frame.setWidth(frame.width() - (bounds.height() + labelDotGap));
        reserved = true;
    }
    if (reserved)
        frame.setWidth(frame.width() - trailingGap);
    frame.setWidth(std::max(0.0, frame.width()));
    return frame;
}

QRectF JXImageAndTextCellView::imageRectForBounds(const QRectF& bounds) const
{
    if (m_image.isNull())
        return {};
    const QSizeF size = m_image.size();
    return {
        bounds.x() + 3.0, bounds.y() + std::ceil((bounds.height() - size.height()) / 2), size.width(), size.height()};
}

bool JXImageAndTextCellView::rowHasDarkBackground() const
{
    if (m_emphasized)
        return true;
    if (m_rowSelected && !m_tableBackgroundContrastsWithWhite)
        return false;
    if (m_rowViewBackgroundColor.isValid())
        return JXColorAdditions::contrastsWithWhite(m_rowViewBackgroundColor);
    return m_tableBackgroundContrastsWithWhite;
}

QColor JXImageAndTextCellView::effectiveTextColor() const
{
    const QColor standard = m_emphasized      ? palette().color(QPalette::HighlightedText)
        : m_tableBackgroundContrastsWithWhite ? QColor(Qt::white)
                                              : palette().color(QPalette::Text);
    if (m_emphasized)
        return standard;
    if (m_textColor.isValid())
        return m_rowSelected ? standard : m_textColor;
    if (!m_rowViewBackgroundColor.isValid() || m_rowSelected)
        return standard;
    const bool rowIsDark = JXColorAdditions::contrastsWithWhite(m_rowViewBackgroundColor);
    if (rowIsDark == m_tableBackgroundContrastsWithWhite)
        return standard;
    return rowIsDark ? QColor(Qt::white) : QColor(Qt::black);
}

void JXImageAndTextCellView::paintEvent(QPaintEvent*)
{
    using namespace jximageandtextcellview;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QRectF area = rect();

    if (m_hasCount) {
        const QFont digitsFont = badgeFont();
        const QString digits = QString::number(m_count);
        const QFontMetricsF metrics(digitsFont);
        const QSizeF textSize(metrics.horizontalAdvance(digits), metrics.height());
        const double cut = countBadgeWidth();
        const QRectF slice(area.right() - cut, area.y(), cut, area.height());
        area.setWidth(area.width() - cut);
        const double badgeHeight = std::min(slice.height(), textSize.height());
        const double badgeY = m_verticallyCentersText ? std::floor((slice.height() - badgeHeight) / 2) + slice.y()
                                                      : std::floor(slice.y()) + 1.0;
        const QRectF badge(slice.x(), badgeY, slice.width() - badgeGap, badgeHeight);
        const bool dark = rowHasDarkBackground();
        QPainterPath path;
        path.addRoundedRect(badge, textSize.height() / 2, textSize.height() / 2);
        painter.fillPath(path, dark ? QColor::fromRgbF(1, 1, 1, 0.7) : QColor::fromRgbF(0, 0, 0, 0.5));
        painter.setFont(digitsFont);
        painter.setPen(dark ? QColor::fromRgbF(0, 0, 0, 0.8) : QColor::fromRgbF(1, 1, 1, 0.8));
        painter.drawText(badge, Qt::AlignCenter, digits);
    }

    if (m_labelColor.isValid()) {
        const double cut = area.height() + labelDotGap;
        const QRectF slice(area.right() - cut, area.y(), cut, area.height());
        area.setWidth(area.width() - cut);
        const double side = std::min(slice.width() - labelDotGap, slice.height());
        const QRectF dot(slice.x(), slice.y() + (slice.height() - side) / 2, side, side);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_labelColor);
        painter.drawEllipse(dot.adjusted(1, 1, -1, -1));
        painter.setBrush(Qt::NoBrush);
    }

    if (!m_image.isNull())
        m_image.draw(painter, imageRectForBounds(area));

    if (m_editing)
        return;
    const QRectF textFrame = textFieldFrame().adjusted(2.0, 0, -2.0, 0);
    if (m_placeholder && !m_placeholder->isEmpty()) {
        QFont placeholderFont = effectiveFont();
        const QVariant fontValue = m_placeholder->attribute(platform::FontAttributeName, 0);
        if (fontValue.canConvert<QFont>())
            placeholderFont = fontValue.value<QFont>();
        QColor color = m_placeholder->attribute(platform::ForegroundColorAttributeName, 0).value<QColor>();
        if (m_emphasized) {
            color = Qt::white;
        } else if (m_rowViewBackgroundColor.isValid()) {
            if (!JXColorAdditions::contrastsWithWhite(m_rowViewBackgroundColor))
                color = JXColorAdditions::isWhite(color) ? QColor(Qt::black) : QColor::fromRgbF(0.2, 0.2, 0.2);
            else
                color = (!color.isValid() || JXColorAdditions::isBlack(color)) ? QColor(Qt::white)
                                                                               : QColor::fromRgbF(0.9, 0.9, 0.9);
        }
        if (!color.isValid())
            color = palette().color(QPalette::PlaceholderText);
        painter.setFont(placeholderFont);
        painter.setPen(color);
        const QString text
            = QFontMetricsF(placeholderFont).elidedText(m_placeholder->string(), Qt::ElideRight, textFrame.width());
        painter.drawText(textFrame, Qt::AlignLeft | Qt::AlignVCenter, text);
        return;
    }
    painter.setFont(effectiveFont());
    painter.setPen(effectiveTextColor());
    const QString text = QFontMetricsF(effectiveFont()).elidedText(m_stringValue, Qt::ElideRight, textFrame.width());
    painter.drawText(textFrame, Qt::AlignLeft | Qt::AlignVCenter, text);
}
