/*
 * Shows a cell's text in one label that fills the cell, and recolours it as the row's background
 * style changes. The cell keeps the chosen colour and, when asked to, the attributed text from
 * before the selection; the label keeps what is shown now and works its colour in while painting.
 * A colour set on the cell during selection is stored and reaches the label when the style returns
 * to Normal.
 */
#include "framework/controls/JXTableCellView.h"

#include "framework/text/JXAttributedStringDrawing.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QPainter>

JXTableCellTextLabel::JXTableCellTextLabel(QWidget* parent)
    : QWidget(parent)
{
}

void JXTableCellTextLabel::setStringValue(const QString& text)
{
    m_text = platform::AttributedString(text);
    update();
}

void JXTableCellTextLabel::setAttributedStringValue(const platform::AttributedString& text)
{
    m_text = text;
    update();
}

void JXTableCellTextLabel::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void JXTableCellTextLabel::paintEvent(QPaintEvent*)
{
    if (m_text.isEmpty())
        return;
    QPainter painter(this);
    // Colours go into a copy, so the stored text keeps its uncoloured runs and a later
    // setTextColor still reaches them. If the first four of ten characters are red, the plain
    // colour is added to the last six.
    platform::MutableAttributedString shown(m_text);
    const QColor plain = m_textColor.isValid() ? m_textColor : palette().color(QPalette::Text);
    // Runs without a colour of their own take the field's.
    m_text.enumerateAttribute(platform::ForegroundColorAttributeName, platform::Range(0, m_text.length()), {},
        [&](const QVariant& value, platform::Range range, bool&) {
            if (!value.isValid())
                shown.addAttribute(platform::ForegroundColorAttributeName, plain, range);
        });
    JXAttributedStringDrawing::drawWithLayoutManagerInRect_options(shown, painter, QRectF(rect()),
        JXAttributedStringDrawing::UsesLineFragmentOrigin | JXAttributedStringDrawing::TruncatesLastVisibleLine);
}

JXTableCellView::JXTableCellView(QWidget* parent)
    : QWidget(parent)
    , m_textField(new JXTableCellTextLabel(this))
{
}

void JXTableCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_textField->setGeometry(rect());
}

void JXTableCellView::setTextColor(const QColor& color)
{
    m_textColor = color;
    if (m_backgroundStyle == JXBackgroundStyle::Normal)
        m_textField->setTextColor(color);
}

void JXTableCellView::setBackgroundStyle(JXBackgroundStyle style)
{
    m_backgroundStyle = style;
    const platform::AttributedString& text = m_textField->attributedStringValue();
    if (style != JXBackgroundStyle::Normal) {
        // An invalid colour makes the label paint uncoloured runs in the palette's text colour.
        m_textField->setTextColor(QColor());
        if (!m_updatesAttributedString)
            return;
        m_cached.reset();
        if (text.isEmpty())
            return;
        // Taken before the recolouring below, which covers the whole length and so overwrites the
        // colours of single runs.
        m_cached = text;
        platform::MutableAttributedString selected(text);
        selected.addAttribute(platform::ForegroundColorAttributeName, palette().color(QPalette::HighlightedText),
            platform::Range(0, selected.length()));
        m_textField->setAttributedStringValue(selected);
        return;
    }
    m_textField->setTextColor(m_textColor);
    if (!m_updatesAttributedString)
        return;
    // Text changed while the row was selected stays as it is now.
    if (!text.isEmpty() && m_cached && m_cached->string() == text.string())
        m_textField->setAttributedStringValue(*m_cached);
    m_cached.reset();
}
