/*
 * Shows a styled line of text in a label and opens a bubble from it on a left click. Both setters
 * end in setAttributedValue, which keeps the value and turns it into HTML for the label. The
 * bubble's popover is made on first showing and then reused, and the tool tip text is fetched from
 * a callback each time it is needed.
 */
#include "app/texteditor/PLMStatisticsTextField.h"

#include "platform/appkit/Popover.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAlignment.h"

#include <QColor>
#include <QFont>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace plmstatisticstextfield {

// Alpha is written as a fraction with three decimals: red with alpha 128 of 255 gives
// rgba(255,0,0,0.502).
QString cssColor(const QColor& color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(color.alphaF(), 'f', 3));
}

// The attributed text as the rich text of a label: bold runs, text and background colours.
QString htmlForAttributedString(const platform::AttributedString& text)
{
    // Without this, HTML would fold several spaces into one.
    QString html = QStringLiteral("<span style=\"white-space:pre\">");
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const platform::Range range = text.runRange(run);
        const platform::Attributes& attributes = text.runAttributes(run);
        QString style;
        const QVariant font = attributes.value(platform::FontAttributeName);
        // A run without a font attribute gets no font style and takes the label's own font.
        if (font.canConvert<QFont>()) {
            const QFont value = font.value<QFont>();
            if (value.bold())
                style += QStringLiteral("font-weight:bold;");
            // The point size is -1 for a font sized in pixels, so no size is written then.
            if (value.pointSizeF() > 0)
                style += QStringLiteral("font-size:%1pt;").arg(value.pointSizeF());
        }
        const QColor foreground = attributes.value(platform::ForegroundColorAttributeName).value<QColor>();
        // A missing attribute yields an invalid colour, which leaves the style out.
        if (foreground.isValid())
            style += QStringLiteral("color:%1;").arg(cssColor(foreground));
        const QColor background = attributes.value(platform::BackgroundColorAttributeName).value<QColor>();
        if (background.isValid())
            style += QStringLiteral("background-color:%1;").arg(cssColor(background));
        // Escaped so that the text cannot be read as markup: "a<b" becomes "a&lt;b". A bold 9
        // point run "5" without colours ends up in a span styled
        // "font-weight:bold;font-size:9pt;".
        const QString piece = text.string().mid(range.location, range.length).toHtmlEscaped();
        html += style.isEmpty() ? piece : QStringLiteral("<span style=\"%1\">%2</span>").arg(style, piece);
    }
    return html + QStringLiteral("</span>");
}

} // namespace plmstatisticstextfield

PLMStatisticsTextField::PLMStatisticsTextField(QWidget* parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("statisticsTextField"));
    // Fixed as rich text because setAttributedValue hands over HTML; the label need not guess the
    // format.
    setTextFormat(Qt::RichText);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setMinimumWidth(1);
    // Long footers are cut at the field's edge rather than widening the pane.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

PLMStatisticsTextField::~PLMStatisticsTextField()
{
    // The popover is shown relative to this field, so it is closed while the field still exists.
    closeBubble();
}

void PLMStatisticsTextField::setAttributedValue(const platform::AttributedString& value)
{
    using namespace plmstatisticstextfield;
    m_value = value;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // The paragraph style of the first character decides for the whole field, so empty text has
    // none to read. Anything but centred, right-aligned included, is shown at the left.
    if (value.length() > 0) {
        const auto style = value.attribute(platform::ParagraphStyleAttributeName, 0).value<platform::ParagraphStyle>();
        if (style.alignment() == platform::TextAlignment::Center)
            alignment = Qt::AlignCenter;
    }
    setAlignment(alignment);
    setText(htmlForAttributedString(value));
}

void PLMStatisticsTextField::setPlainValue(const QString& text, const QColor& color)
{
    // Carries a colour but no font, so the text appears in the label's font.
    setAttributedValue(platform::AttributedString(text, {{platform::ForegroundColorAttributeName, color}}));
}

void PLMStatisticsTextField::showBubble()
{
    if (!m_bubbleView || isShowingBubbleWindow())
        return;
    // Posted after the checks and before the popover appears, so observers hear of it only when a
    // bubble is about to show and can act first.
    platform::NotificationCenter::defaultCenter().post(JXPopoverTextFieldWillShowPopoverNotification, this);
    if (!m_popover) {
        m_popover = std::make_unique<platform::Popover>();
        m_popover->setBehavior(platform::Popover::Behavior::Transient);
    }
    // Set at each showing, so a bubble view exchanged since the last time is picked up.
    m_popover->setContentView(m_bubbleView);
    m_popover->showRelativeToRect_ofView_preferredEdge(QRectF(rect()), this, platform::RectEdge::MinY);
}

void PLMStatisticsTextField::closeBubble()
{
    if (m_popover && m_popover->isShown())
        m_popover->close();
}

bool PLMStatisticsTextField::isShowingBubbleWindow() const
{
    return m_popover && m_popover->isShown();
}

bool PLMStatisticsTextField::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && m_toolTipSource) {
        const QString tip = m_toolTipSource();
        if (tip.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
        // Handled even when the tip is empty, so QLabel does not show a tip of its own.
        return true;
    }
    return QLabel::event(event);
}

void PLMStatisticsTextField::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        showBubble();
        // Left clicks are accepted even without a bubble to show, so they do not travel on to the
        // parent widget.
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}
