/*
 * Shows a date in a label, in a form chosen for the cell's width. A new date, font or size leads
 * to updateText, which asks the format chooser for the text and shortens it if needed. The chooser
 * depends on widths measured for the label's font, so a font change measures before the text is
 * rebuilt.
 */
#include "JXDateShrinkingCellView.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>

JXDateShrinkingCellView::JXDateShrinkingCellView(QWidget* parent)
    : QWidget(parent)
    , m_textField(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_textField);
    m_textField->setMinimumWidth(0);
    // An ignored horizontal hint lets the layout make the label narrower than its text; otherwise
    // a long date would keep the cell from shrinking.
    m_textField->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_formats.updateMinimumWidthsForFont(m_textField->font());
}

JXDateShrinkingCellView::~JXDateShrinkingCellView() = default;

void JXDateShrinkingCellView::setObjectValue(const QDateTime& date)
{
    m_date = date;
    updateText();
}

QString JXDateShrinkingCellView::stringValue() const
{
    return m_textField->text();
}

QFont JXDateShrinkingCellView::cellFont() const
{
    return m_textField->font();
}

void JXDateShrinkingCellView::setCellFont(const QFont& font)
{
    if (font == m_textField->font())
        return;
    m_textField->setFont(font);
    m_formats.updateMinimumWidthsForFont(font);
    updateText();
}

void JXDateShrinkingCellView::setTextColor(const QColor& color)
{
    QPalette colours = m_textField->palette();
    colours.setColor(QPalette::WindowText, color);
    m_textField->setPalette(colours);
}

void JXDateShrinkingCellView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateText();
}

void JXDateShrinkingCellView::updateText()
{
    // An invalid date empties the label, so no earlier text stays visible.
    if (!m_date.isValid()) {
        m_textField->clear();
        return;
    }
    const QString text = m_formats.stringForDate(m_date, width());
    // Measured with the label's own font; text that fits comes back unchanged.
    m_textField->setText(QFontMetricsF(m_textField->font()).elidedText(text, Qt::ElideMiddle, width()));
}
