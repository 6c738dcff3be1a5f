/*
 * Paints a table row's cell (icon, title, suffix, badge, shortcut text, label dot) with one
 * QPainter and hosts an optional child button at the right edge. The property setters store their
 * value and schedule a repaint; no layout is kept except the button's position, so geometry is
 * worked out afresh from the current size and properties. paintEvent() cuts slices off the right
 * end of drawingBounds(), while textFieldFrame() takes the title's rectangle from the full bounds
 * by its own arithmetic, so a change to a gap or width has to reach both.
 * draggingImageComponents() reuses the same frames, fonts and colours to render the icon and title
 * into separate images.
 */
#include "JXImageAndTextCellView.h"

#include "JXCellEditorHeightWatcher.h"
#include "framework/foundation/JXColorAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextView.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace jximageandtextcellview {

// Lies to the right of the badge and is already included in countBadgeWidth(); paintEvent() takes
// it off again to get the badge itself.
constexpr double badgeGap = 5.0;
constexpr double labelDotGap = 4.0;
// Taken off the title once, however many items stand at its right, and not at all when there are
// none.
constexpr double trailingGap = 2.0;
constexpr double shortcutGap = 5.0;
constexpr double buttonGap = 2.0;
constexpr double minimumLineHeight = 16.0;
constexpr double smallSystemFontSize = 11.0;

} // namespace jximageandtextcellview

JXImageAndTextCellView::JXImageAndTextCellView(QWidget* parent)
    : QWidget(parent)
{
    // The widget fills no background of its own, so the row's colour shows through; the text and
    // badge colours are chosen against that colour.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

// Defined here rather than in the header because the unique_ptr member needs the complete
// JXCellEditorHeightWatcher type to destroy it, and the header only forward-declares it.
JXImageAndTextCellView::~JXImageAndTextCellView() = default;

void JXImageAndTextCellView::setStringValue(const QString& value)
{
    m_stringValue = value;
    update();
}

void JXImageAndTextCellView::setCellFont(const QFont& font)
{
    m_font = font;
    // The flag, not the font's value, tells whether a cell font was given. Nothing clears it
    // again, so from the first call on the widget's own font no longer decides the title's font.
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

void JXImageAndTextCellView::setAlignsImageAtTop(bool top)
{
    m_alignsImageAtTop = top;
    update();
}

void JXImageAndTextCellView::setRowHeight(double height)
{
    m_rowHeight = height;
    // The button is a child widget with a stored position, so a repaint alone would leave it
    // centred in the old band.
    updateRightButtonFrameIfNecessary();
    update();
}

void JXImageAndTextCellView::setIndentationLevel(int level)
{
    m_indentationLevel = level;
    update();
}

double JXImageAndTextCellView::indentPadding() const
{
    // Example: level 3 gives 24 points. In a cell 100 points wide, level 13 would give 104, so 80
    // is returned and 20 points stay for the content. The result depends on the current width, so
    // it can change with a resize.
    const double padding = 8.0 * m_indentationLevel;
    if (padding >= width())
        return std::max(0.0, width() - 20.0);
    return padding;
}

void JXImageAndTextCellView::setKeyboardShortcut(const QString& shortcut)
{
    m_keyboardShortcut = shortcut;
    update();
}

// The old button is deleted at once, so callers must not keep using a plain pointer to it. Passing
// the same button again keeps it and only repositions it. The member is a QPointer, so a button
// destroyed elsewhere reads as null and its space is given back to the title.
void JXImageAndTextCellView::setRightButton(QWidget* button)
{
    if (m_rightButton && m_rightButton != button)
        delete m_rightButton.data();
    m_rightButton = button;
    if (button) {
        // Reparenting hides a widget, hence the show() below; placing it in between means it does
        // not appear at its old position first. The placement uses the button's size at this
        // moment, so it should be sized before it is handed over.
        button->setParent(this);
        updateRightButtonFrameIfNecessary();
        button->show();
    }
    update();
}

void JXImageAndTextCellView::updateRightButtonFrameIfNecessary()
{
    if (!m_rightButton)
        return;
    const QRectF band = m_rowHeight > 0 ? QRectF(0, 0, width(), m_rowHeight) : QRectF(rect());
    const QSize size = m_rightButton->size();
    // Example: in a cell 200 points wide with rowHeight 24, a 16 by 16 button goes to x = 200 -
    // (16 + 2) = 182 and y = (24 - 16) / 2 = 4. In a cell too narrow for it, the button stays at
    // the left edge instead of moving to a negative x.
    const double x = std::max(0.0, band.width() - (size.width() + jximageandtextcellview::buttonGap));
    const double y = std::round(band.y() + (band.height() - size.height()) / 2);
    m_rightButton->move(int(x), int(y));
}

void JXImageAndTextCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateRightButtonFrameIfNecessary();
}

void JXImageAndTextCellView::setSuffixString(const QString& suffix)
{
    m_suffixString = suffix;
    update();
}

void JXImageAndTextCellView::setSuffixColor(const QColor& color)
{
    m_suffixColor = color;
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
    // Emphasis without selection cannot be stored, so the drawing code may test m_emphasized alone
    // and take the row as selected.
    m_emphasized = selected && emphasized;
    update();
}

void JXImageAndTextCellView::setEditing(bool editing)
{
    m_editing = editing;
    update();
}

// The watcher is created on the first call and then kept; between edits it merely has no editor.
// m_wraps is read only here, so setWraps() during an edit takes effect at the next call.
void JXImageAndTextCellView::setFieldEditor(platform::TextView* editor)
{
    if (!m_editorWatcher)
        m_editorWatcher = std::make_unique<JXCellEditorHeightWatcher>(this);
    // A shortened title must not be what the user edits. The comparison avoids resetting an editor
    // that already holds the whole title, and the text is put in before the watcher is given the
    // editor.
    if (editor && !m_realStringValue.isEmpty() && editor->string() != m_realStringValue)
        editor->setString(m_realStringValue);
    m_editorWatcher->setEditor(editor && m_wraps ? editor : nullptr);
    setEditing(editor != nullptr);
}

bool JXImageAndTextCellView::isObservingFieldEditor() const
{
    return m_editorWatcher && m_editorWatcher->editor();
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

// The cache is an unguarded static, so this must stay on the main thread. Entries are never
// dropped; there is one for each distinct font key. Example: a line height of 12.4 is rounded up
// to 13, which gives a baseline offset of 16 - 13 = 3; the offset is negative for lines taller
// than 16 points.
JXImageAndTextCellView::FontMetrics JXImageAndTextCellView::fontMetricsFor(const QFont& font)
{
    // Rows are laid out by arithmetic on these; each font is measured once for the whole program.
    static QHash<QString, FontMetrics> cache;
    const QString key = font.key();
    const auto found = cache.constFind(key);
    if (found != cache.cend())
        return *found;
    FontMetrics metrics;
    metrics.defaultLineHeight = std::ceil(QFontMetricsF(font).height());
    // The gap under the first line of a 16-point-high field.
    metrics.baselineOffset = jximageandtextcellview::minimumLineHeight - metrics.defaultLineHeight;
    cache.insert(key, metrics);
    return metrics;
}

double JXImageAndTextCellView::lineHeight() const
{
    return fontMetricsFor(effectiveFont()).defaultLineHeight;
}

QFont JXImageAndTextCellView::shortcutFont() const
{
    // Based on the widget's font, not the cell font, so setCellFont() does not alter the shortcut
    // text. Measuring and painting both go through this method and so agree on the width.
    QFont shortcut = font();
    shortcut.setPointSizeF(jximageandtextcellview::smallSystemFontSize);
    return shortcut;
}

double JXImageAndTextCellView::keyboardShortcutWidth() const
{
    if (m_keyboardShortcut.isEmpty())
        return 0;
    return QFontMetricsF(shortcutFont()).horizontalAdvance(m_keyboardShortcut) + jximageandtextcellview::shortcutGap;
}

QRectF JXImageAndTextCellView::drawingBounds() const
{
    QRectF bounds = QRectF(rect()).adjusted(indentPadding(), 0, 0, 0);
    // The right limit is the button's actual position, so updateRightButtonFrameIfNecessary() must
    // have run for the current width. With an indentation of 16 and the button at x = 182, the
    // bounds are 166 points wide.
    if (m_rightButton)
        bounds.setWidth(std::max(0.0, m_rightButton->x() - bounds.x()));
    return bounds;
}

QRectF JXImageAndTextCellView::attentionHighlightRectForFrame(const QRectF& frame) const
{
    // The indentation is limited by this widget's width, not by the width of the frame passed in.
    const double indent = indentPadding();
    return frame.adjusted(indent, 0, 0, 0);
}

double JXImageAndTextCellView::countBadgeWidth() const
{
    if (!m_hasCount)
        return 0;
    const double digits = QFontMetricsF(badgeFont()).horizontalAdvance(QString::number(m_count));
    // Digits 9 points wide give max(20, 15) + 5 = 25; digits 21.4 points wide give 27 + 5 = 32.
    // The minimum of 20 keeps badges with few digits equally wide.
    return std::trunc(std::max(20.0, digits + 6.0)) + jximageandtextcellview::badgeGap;
}

// Example: a cell 200 points wide at level 1 with a 16-point-wide image and padding 2 starts the
// title at 8 + 2 + 16 + 3 + 2 = 31, leaving 169 points. A 25-point badge slice and the trailing
// gap reduce that to 142. Without vertical centring the frame keeps the full height of the cell.
QRectF JXImageAndTextCellView::textFieldFrame() const
{
    using namespace jximageandtextcellview;
    const QRectF bounds = rect();
    QRectF frame = bounds.adjusted(indentPadding() + 2.0, 0, 0, 0);
    double dotHeight = bounds.height();
    if (!m_image.isNull())
        frame.adjust(m_image.size().width() + 3.0 + m_imagePadding, 0, 0, 0);
    if (m_verticallyCentersText) {
        if (m_rowHeight > 0) {
            dotHeight = m_rowHeight;
            frame.setHeight(m_rowHeight);
        }
        const FontMetrics metrics = fontMetricsFor(effectiveFont());
        // Rounded so that the field starts on a whole point: a 17-point line in a 24-point cell
        // gives 3.5, hence a top of 4.
        const double top = frame.y() + std::round((frame.height() - metrics.defaultLineHeight) / 2);
        frame.moveTop(top);
        frame.setHeight(metrics.defaultLineHeight);
        // A short line still gets a 16-point field, lowered so that the text keeps its baseline.
        if (metrics.defaultLineHeight < minimumLineHeight && bounds.height() >= minimumLineHeight) {
            frame.moveTop(top + metrics.defaultLineHeight + metrics.baselineOffset - minimumLineHeight);
            frame.setHeight(minimumLineHeight);
        }
    }
    bool reserved = false;
    if (m_hasCount) {
        frame.setWidth(frame.width() - countBadgeWidth());
        reserved = true;
    }
    if (!m_keyboardShortcut.isEmpty()) {
        frame.setWidth(frame.width() - keyboardShortcutWidth());
        reserved = true;
    }
    if (m_labelColor.isValid()) {
        frame.setWidth(frame.width() - (dotHeight + labelDotGap));
        reserved = true;
    }
    if (m_rightButton) {
        frame.setWidth(frame.width() - (m_rightButton->width() + buttonGap));
        reserved = true;
    }
    if (reserved)
        frame.setWidth(frame.width() - trailingGap);
    // Several items in a narrow cell can take more than there is; callers get an empty width
    // rather than a negative one.
    frame.setWidth(std::max(0.0, frame.width()));
    return frame;
}

QRectF JXImageAndTextCellView::imageRectForBounds(const QRectF& bounds) const
{
    if (m_image.isNull())
        return {};
    const QSizeF size = m_image.size();
    // Centred and rounded up: a 16-point image in a 19-point cell starts at 2. An image taller
    // than the bounds gets a negative offset and sticks out at both ends.
    double y = bounds.y() + std::ceil((bounds.height() - size.height()) / 2);
    if (m_alignsImageAtTop) {
        // One point below the top, or centred (rounding towards the top) in the top band of rowHeight.
        y = m_rowHeight <= 0
            ? bounds.y() + 1.0
            : bounds.y() + m_rowHeight - (std::round((m_rowHeight - size.height()) / 2) + 1.0) - size.height();
    }
    return {bounds.x() + 3.0, y, size.width(), size.height()};
}

// The first matching case decides. Emphasis outranks everything, and a selection without emphasis
// on a light table counts as light whatever the row's own colour is. Only after these does the
// row's colour count, and the table's background is the fallback. paintEvent() uses the answer to
// choose the badge's colours.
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
    // A colour set by the owner applies only while the row is unselected; a selected row returns
    // to the standard colour, as the owner's colour was not chosen for the selection behind it.
    if (m_textColor.isValid())
        return m_rowSelected ? standard : m_textColor;
    if (!m_rowViewBackgroundColor.isValid() || m_rowSelected)
        return standard;
    // The standard colour already suits the table's background, so it is replaced only where row
    // and table disagree: a dark row in a light table gets white text, a light row in a dark table
    // gets black.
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
    // The blocks below each take their slice off the right end of this rectangle, so their order
    // is the visual order from the right edge inwards: badge, shortcut, dot. Swapping two blocks
    // swaps them on screen.
    QRectF area = drawingBounds();

    if (m_hasCount) {
        const QFont digitsFont = badgeFont();
        const QString digits = QString::number(m_count);
        const QFontMetricsF metrics(digitsFont);
        const QSizeF textSize(metrics.horizontalAdvance(digits), metrics.height());
        const double cut = countBadgeWidth();
        const QRectF slice(area.right() - cut, area.y(), cut, area.height());
        area.setWidth(area.width() - cut);
        // Limits the badge to the cell's height when the digits' line is taller than the cell.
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

    if (!m_keyboardShortcut.isEmpty()) {
        const QFont shortcut = shortcutFont();
        const QFontMetricsF metrics(shortcut);
        const QSizeF textSize(metrics.horizontalAdvance(m_keyboardShortcut), metrics.height());
        const double cut = keyboardShortcutWidth();
        const QRectF slice(area.right() - cut, area.y(), cut, area.height());
        area.setWidth(area.width() - cut);
        const double y = m_verticallyCentersText ? std::floor((slice.height() - textSize.height()) / 2) + slice.y()
                                                 : std::floor(slice.y()) + 1.0;
        QColor colour = m_textColor.isValid() ? m_textColor : palette().color(QPalette::Text);
        colour.setAlphaF(0.6f);
        painter.setFont(shortcut);
        painter.setPen(colour);
        painter.drawText(QRectF(slice.x(), y, slice.width() - shortcutGap, textSize.height()),
            Qt::AlignLeft | Qt::AlignVCenter, m_keyboardShortcut);
    }

    if (m_labelColor.isValid()) {
        // A 20-point-high area gives up 24 points; the dot's square is 20 and the disc, inset by a
        // point on each side, is 18 across.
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

    // While an edit is going on, the title, placeholder and suffix are left out so that they do
    // not show behind the field editor; the icon and the items at the right have been painted by
    // now.
    if (m_editing)
        return;
    const QRectF textFrame = textFieldFrame().adjusted(2.0, 0, -2.0, 0);
    if (m_placeholder && !m_placeholder->isEmpty()) {
        QFont placeholderFont = effectiveFont();
        // The attributes of the first character stand for the whole placeholder. Index 0 exists
        // because an empty placeholder was ruled out above.
        const QVariant fontValue = m_placeholder->attribute(platform::FontAttributeName, 0);
        if (fontValue.canConvert<QFont>())
            placeholderFont = fontValue.value<QFont>();
        QColor color = m_placeholder->attribute(platform::ForegroundColorAttributeName, 0).value<QColor>();
        if (m_emphasized) {
            color = Qt::white;
        } else if (m_rowViewBackgroundColor.isValid()) {
            // The placeholder's own colour may vanish against the row's colour, so it is replaced:
            // on a light row white becomes black and other colours dark grey; on a dark row black
            // or no colour becomes white and others light grey.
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
    const QFontMetricsF metrics(effectiveFont());
    const QString text = metrics.elidedText(m_stringValue, Qt::ElideRight, textFrame.width());
    painter.drawText(textFrame, Qt::AlignLeft | Qt::AlignVCenter, text);
    if (m_suffixString.isEmpty())
        return;
    // The suffix follows the title in the title's font, where width is left.
    const double titleWidth = metrics.horizontalAdvance(text);
    const QRectF suffixArea = textFrame.adjusted(titleWidth, 0, 0, 0);
    if (suffixArea.width() <= 0)
        return;
    const QString suffix = m_stringValue.isEmpty() ? m_suffixString : QStringLiteral(" ") + m_suffixString;
    painter.setPen(m_emphasized ? QColor(Qt::white) : m_suffixColor.isValid() ? m_suffixColor : effectiveTextColor());
    painter.drawText(
        suffixArea, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(suffix, Qt::ElideRight, suffixArea.width()));
}

QList<JXImageAndTextCellView::DraggingImageComponent> JXImageAndTextCellView::draggingImageComponents() const
{
    const bool hasPlaceholder = m_placeholder && !m_placeholder->isEmpty();
    // An empty title with a placeholder gives components even without an image; the icon component
    // then has an empty frame and a null image.
    if (m_image.isNull() && (!m_stringValue.isEmpty() || !hasPlaceholder))
        return {};
    QList<DraggingImageComponent> components;
    const QRectF iconFrame = imageRectForBounds(drawingBounds());
    QImage icon;
    if (!m_image.isNull() && !iconFrame.isEmpty()) {
        icon = QImage(iconFrame.size().toSize(), QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        m_image.draw(painter, QRectF(QPointF(0, 0), iconFrame.size()));
    }
    components.append({QStringLiteral("icon"), iconFrame, icon});

    const QRectF labelFrame = textFieldFrame();
    // At least one point each way, because a QImage without area is null and cannot be painted on;
    // the title's frame can shrink to zero width.
    QImage label(labelFrame.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    label.fill(Qt::transparent);
    {
        // The enclosing block ends this painter before the image is copied into the list.
        QPainter painter(&label);
        const bool showsPlaceholder = m_stringValue.isEmpty() && hasPlaceholder;
        QFont font = effectiveFont();
        QColor color = effectiveTextColor();
        if (showsPlaceholder) {
            const QVariant fontValue = m_placeholder->attribute(platform::FontAttributeName, 0);
            if (fontValue.canConvert<QFont>())
                font = fontValue.value<QFont>();
            const QColor placeholderColor
                = m_placeholder->attribute(platform::ForegroundColorAttributeName, 0).value<QColor>();
            color = placeholderColor.isValid() ? placeholderColor : palette().color(QPalette::PlaceholderText);
        }
        painter.setFont(font);
        painter.setPen(color);
        // The same 2-point insets as in paintEvent(), so the dragged text lines up with the
        // painted one. The frames are in cell coordinates, whereas each image is drawn from its
        // own origin. The text is not elided here; what does not fit is cut off at the image's
        // edge.
        painter.drawText(QRectF(QPointF(0, 0), labelFrame.size()).adjusted(2.0, 0, -2.0, 0),
            Qt::AlignLeft | Qt::AlignVCenter, showsPlaceholder ? m_placeholder->string() : m_stringValue);
    }
    components.append({QStringLiteral("label"), labelFrame, label});
    return components;
}
