/*
 * Splits the drawing of the closed control in two: the style draws the control without its
 * content, then the icon and the title are painted by hand in the edit field. With standard
 * drawing on, everything goes to QComboBox instead.
 */
#include "framework/controls/JXGrayTextPopUpButton.h"

#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "platform/appkit/SystemColors.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

JXGrayTextPopUpButton::JXGrayTextPopUpButton(QWidget* parent)
    : QComboBox(parent)
{
    setFrame(false);
}

void JXGrayTextPopUpButton::setUsesStandardDrawing(bool standard)
{
    m_usesStandardDrawing = standard;
    update();
}

QColor JXGrayTextPopUpButton::titleColor() const
{
    if (m_usesStandardDrawing)
        return palette().color(QPalette::ButtonText);
    // An invalid framework colour falls back to the platform's secondary label colour.
    const QColor label = JXColorPlmAppKitAdditions::plumenerLabelColor();
    return label.isValid() ? label : platform::secondaryLabelColor(palette());
}

void JXGrayTextPopUpButton::paintEvent(QPaintEvent* event)
{
    if (m_usesStandardDrawing) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QString title = option.currentText;
    const QIcon icon = option.currentIcon;
    // The title and icon are copied out first and then cleared, or they would remain in the option
    // handed to the style.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (!icon.isNull()) {
        const QRect iconRect(
            field.x(), field.y() + (field.height() - iconSize().height()) / 2, iconSize().width(), iconSize().height());
        icon.paint(&painter, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // QRect::right() is the last column inside the icon. An icon at x 3, 16 wide, ends at 18,
        // so the title starts at 22.
        field.setLeft(iconRect.right() + 4);
    }
    painter.setPen(isEnabled() ? titleColor() : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(field, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        QFontMetricsF(font()).elidedText(title, Qt::ElideRight, field.width()));
}
