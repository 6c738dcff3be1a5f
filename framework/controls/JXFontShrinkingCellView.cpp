/*
 * Fits the font of a label that fills the cell. Text, font and colour live in the label, while the
 * cell keeps the base and minimum sizes that bound the fitting. Changes of text, font, minimum
 * size or cell size each run the fitting again. The label is held weakly and may be null: the
 * getters then fall back to defaults, and the setters leave it out.
 */
#include "JXFontShrinkingCellView.h"

#include "framework/controls/JXAutoShrinking.h"
#include "platform/text/FontManager.h"

#include <QFontMetricsF>
#include <QLabel>

namespace jxfontshrinkingcellview {

constexpr double defaultBaseSize = 11;
// The text field's inset on each side of its text.
constexpr double textPadding = 2;

// Fonts sized in pixels report a point size of -1, which could not serve as an upper bound for the
// fitting.
double sizeOf(const QFont& font)
{
    return font.pointSizeF() > 0 ? font.pointSizeF() : defaultBaseSize;
}

} // namespace jxfontshrinkingcellview

namespace jxfscv = jxfontshrinkingcellview;

JXFontShrinkingCellView::JXFontShrinkingCellView(QWidget* parent)
    : QWidget(parent)
{
    setTextField(new QLabel(this));
}

void JXFontShrinkingCellView::setTextField(QLabel* textField)
{
    m_textField = textField;
    if (!textField)
        return;
    if (textField->parentWidget() != this)
        textField->setParent(this);
    textField->setGeometry(rect());
    // Shown literally, the text matches what the fitting measures; with rich text the markup
    // characters would be measured but not drawn.
    textField->setTextFormat(Qt::PlainText);
    // Must be set before the fitting below, which would otherwise start from the previous label's
    // size.
    m_baseFontSize = jxfscv::sizeOf(textField->font());
    updateFontWithFrame(QRectF(geometry()));
}

void JXFontShrinkingCellView::setMinFontSize(double size)
{
    m_minFontSize = size;
    updateFontWithFrame(QRectF(geometry()));
}

QString JXFontShrinkingCellView::stringValue() const
{
    return m_textField ? m_textField->text() : QString();
}

void JXFontShrinkingCellView::setStringValue(const QString& text)
{
    if (m_textField)
        m_textField->setText(text);
    updateFontWithFrame(QRectF(geometry()));
}

void JXFontShrinkingCellView::setObjectValue(const QVariant& value)
{
    setStringValue(value.toString());
}

QFont JXFontShrinkingCellView::font() const
{
    return m_textField ? m_textField->font() : QWidget::font();
}

void JXFontShrinkingCellView::setFont(const QFont& font)
{
    if (!m_textField || m_textField->font() == font)
        return;
    m_textField->setFont(font);
    m_baseFontSize = jxfscv::sizeOf(font);
    updateFontWithFrame(QRectF(geometry()));
}

QColor JXFontShrinkingCellView::textColor() const
{
    return m_textField ? m_textField->palette().color(QPalette::WindowText) : QColor();
}

void JXFontShrinkingCellView::setTextColor(const QColor& color)
{
    if (!m_textField)
        return;
    QPalette palette = m_textField->palette();
    // Without a colour group this sets the colour for the active, inactive and disabled states
    // alike.
    palette.setColor(QPalette::WindowText, color);
    m_textField->setPalette(palette);
}

void JXFontShrinkingCellView::updateFontWithFrame(const QRectF& frame)
{
    if (!m_textField || m_minFontSize >= m_baseFontSize)
        return;
    // The label's font may still be small from an earlier fitting, so the trials start from the
    // base: a label at 8 with a base of 11 is tried at 11 first.
    const QFont start = platform::FontManager::convertFontToSize(m_textField->font(), m_baseFontSize);
    const QString text = m_textField->text();
    const double size
        = JXFittedFontSize(m_baseFontSize, m_minFontSize, frame.width() - jxfscv::textPadding, [&](double trial) {
              return QFontMetricsF(platform::FontManager::convertFontToSize(start, trial)).horizontalAdvance(text);
          });
    if (size != m_textField->font().pointSizeF())
        m_textField->setFont(platform::FontManager::convertFontToSize(start, size));
}

void JXFontShrinkingCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_textField)
        m_textField->setGeometry(rect());
    // Only the width of the geometry is used, so the cell's position in its parent has no effect.
    updateFontWithFrame(QRectF(geometry()));
}
