/*
 * Draws a label with the text system and lowers the widget's own font until the text fits. New
 * texts, resizes and awakeFromNib all go through updateTextSize, which uses textFits as its test.
 * Painting then uses the font left on the widget, so measuring and drawing share the same font and
 * padding constant.
 */
#include "JXAutoShrinkingTextField.h"

#include "framework/controls/JXAutoShrinking.h"
#include "framework/controls/JXTextHeights.h"
#include "framework/text/JXAttributedStringDrawing.h"
#include "platform/appkit/SystemColors.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QPainter>

namespace jxautoshrinkingtextfield {

// The cell's inset on each side of the text.
constexpr double textPadding = 2;

platform::Attributes fontAttributes(const QFont& font)
{
    return {{platform::FontAttributeName, font}};
}

} // namespace jxautoshrinkingtextfield

namespace jxast = jxautoshrinkingtextfield;

JXAutoShrinkingTextField::JXAutoShrinkingTextField(QWidget* parent)
    : QWidget(parent)
{
}

void JXAutoShrinkingTextField::setStringValue(const QString& text)
{
    m_stringValue = text;
    // Runs after the text is stored, because both the emptiness check and textFits read the
    // member.
    updateTextSize();
    update();
}

void JXAutoShrinkingTextField::setWraps(bool wraps)
{
    m_wraps = wraps;
    update();
}

void JXAutoShrinkingTextField::awakeFromNib()
{
    updateTextSize();
}

bool JXAutoShrinkingTextField::textFits(const QFont& font) const
{
    // Wrapped text is laid out at the field's width and judged by height alone, with the padding
    // as tolerance: a field 40 high accepts a text 42 high.
    if (m_wraps)
        return JXHeightForStringDrawingBySettingPadding(
                   m_stringValue, jxast::fontAttributes(font), true, width(), jxast::textPadding)
            <= height() + jxast::textPadding;
    // On one line only the width counts; a field 100 wide accepts a text up to 98 wide, whatever
    // its height.
    return JXAttributedStringDrawing::sizeWithLayoutManagerOptions(
               platform::AttributedString(m_stringValue, jxast::fontAttributes(font)), 0)
               .width()
        <= width() - jxast::textPadding;
}

void JXAutoShrinkingTextField::updateTextSize()
{
    // The search starts from the widget's present font, which an earlier fit may already have made
    // smaller. Without a result the font is not touched.
    if (const std::optional<QFont> shrunk
        = JXAutoShrinking::shrunkFont(m_stringValue, font(), [this](const QFont& trial) { return textFits(trial); }))
        setFont(*shrunk);
}

void JXAutoShrinkingTextField::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateTextSize();
}

void JXAutoShrinkingTextField::paintEvent(QPaintEvent*)
{
    if (m_stringValue.isEmpty())
        return;
    platform::ParagraphStyle paragraph;
    // A single line can still be too wide, at the smallest size or in the development language,
    // where nothing shrinks; it then ends in an ellipsis.
    if (!m_wraps)
        paragraph.setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    platform::Attributes attributes = jxast::fontAttributes(font());
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph));
    // The colour is taken from the palette at each paint, so a change of palette shows without any
    // stored colour to refresh.
    attributes.insert(platform::ForegroundColorAttributeName, platform::labelColor(palette()));
    QPainter painter(this);
    JXAttributedStringDrawing::drawWithLayoutManagerInRect_options_lineFragmentPadding(
        platform::AttributedString(m_stringValue, attributes), painter, QRectF(rect()),
        m_wraps ? 0u : unsigned(JXAttributedStringDrawing::TruncatesLastVisibleLine), jxast::textPadding);
}
