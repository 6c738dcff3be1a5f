// The colour submenus of text and highlight colour, and their colour squares.

#include "JXBaseTextView.h"

#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorPanelAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "framework/foundation/images/JXImagePlmAppKitAdditions.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"

#include <QConicalGradient>
#include <QPainter>
#include <QPainterPath>

namespace jxbasetextviewcolormenus {

// Builds the menu that offers a removal item, fixed colours, the user's swatches and an item
// opening the colour panel, and draws the icons beside them. The colour travels in each item's
// represented object: colorItem stores it there, and colorIconForMenuItem_inView reads it back to
// paint the square. An item without a valid colour gets the crossed square instead. One flag picks
// both the palette and the commands, so the text and highlight menus share the same structure.
const QString ShowColorsImageName = QStringLiteral("cp-showColors");

// Highlights and text colours are separate palettes of five; only the text one starts with black.
QList<QColor> fixedColors(bool background)
{
    if (background)
        return {JXColorAdditions::yellowHighlightColor(), JXColorAdditions::orangeHighlightColor(),
            JXColorAdditions::pinkHighlightColor(), JXColorAdditions::greenHighlightColor(),
            JXColorAdditions::blueHighlightColor()};
    return {QColor::fromRgbF(0, 0, 0), JXColorAdditions::redTextColor(), JXColorAdditions::greenTextColor(),
        JXColorAdditions::blueTextColor(), JXColorAdditions::grayTextColor()};
}

// The "Show Colors" image: a small colour wheel, drawn once and kept under its name.
platform::Image showColorsImage()
{
    // The lookup uses the same name that setName gives the drawn image below; the two must stay
    // equal or the wheel is drawn again for each menu.
    platform::Image image = JXImagePlmAppKitAdditions::imageFromPlmAppKitNamed(ShowColorsImageName);
    if (!image.isNull())
        return image;
    image = platform::Image::drawn(QSizeF(16, 16), [](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The 1-wide pen is centred on the edge, so the wheel covers 1 to 15 and stays within the
        // 16-point image.
        const QRectF wheel(1.5, 1.5, 13, 13);
        QConicalGradient hues(wheel.center(), 0);
        // Seven stops span the circle. Step 3 sits at 0.5 with hue 0.5, and step 6 wraps to hue 0,
        // the hue of step 0, so the wheel closes without a seam.
        for (int step = 0; step <= 6; ++step)
            hues.setColorAt(step / 6.0, QColor::fromHsvF(std::fmod(step / 6.0, 1.0), 0.85, 1.0));
        painter.setBrush(hues);
        painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.35), 1.0));
        painter.drawEllipse(wheel);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.9));
        painter.drawEllipse(wheel.center(), 2.5, 2.5);
    });
    image.setName(ShowColorsImageName);
    return image;
}

platform::MenuItem* colorItem(const QString& title, const QColor& color, const platform::CommandId& action,
    platform::Responder* target, platform::Menu& menu)
{
    auto* item = new platform::MenuItem(title, action);
    item->setTarget(target);
    // An invalid colour is left out, so the missing represented object itself means "no colour".
    if (color.isValid())
        item->setRepresentedObject(color);
    // Must follow setRepresentedObject, because the icon is painted from it. With no view at hand,
    // the application's dark mode decides.
    item->setImage(JXBaseTextView::colorIconForMenuItem_inView(*item, nullptr));
    menu.addItem(item);
    return item;
}

} // namespace jxbasetextviewcolormenus

using namespace jxbasetextviewcolormenus;

platform::Menu* JXBaseTextView::submenuForChangingColorsWithTarget_isBackgroundColorMenu(
    platform::Responder* target, bool isBackgroundColorMenu)
{
    const platform::CommandId& action
        = isBackgroundColorMenu ? jxcommand::changeBackgroundColorFromMenu : jxcommand::changeForegroundColorFromMenu;
    auto* menu = new platform::Menu();
    // The default QColor is invalid, which makes this the item without a colour.
    colorItem(platform::localized("Remove Color"), QColor(), action, target, *menu);
    menu->addSeparatorItem();
    for (const QColor& color : fixedColors(isBackgroundColorMenu))
        colorItem(JXColorAdditions::closestName(color), color, action, target, *menu);
    menu->addSeparatorItem();
    // Having no swatch list counts as an empty one.
    const QList<QColor> swatches = JXColorPanelAdditions::userSwatchColors().value_or(QList<QColor>());
    for (const QColor& color : swatches)
        colorItem(JXColorAdditions::closestName(color), color, action, target, *menu);
    // Without swatches the separator above already divides the fixed colours from the last item; a
    // second would sit right beside it.
    if (!swatches.isEmpty())
        menu->addSeparatorItem();
    auto* showColors = new platform::MenuItem(platform::localized("Show Colors"),
        isBackgroundColorMenu ? jxcommand::orderFrontFontBackgroundColorPanel
                              : jxcommand::orderFrontFontForegroundColorPanel);
    showColors->setTarget(target);
    showColors->setImage(showColorsImage());
    // Colour items are given no tag here, so -1 sets this one apart.
    showColors->setTag(-1);
    menu->addItem(showColors);
    return menu;
}

platform::Image JXBaseTextView::colorIconForMenuItem_inView(const platform::MenuItem& item, const QWidget* view)
{
    const QVariant represented = item.representedObject();
    // Both tests are needed: a value may be convertible to QColor and still give an invalid
    // colour.
    const bool hasColor = represented.canConvert<QColor>() && represented.value<QColor>().isValid();
    // White is the ground beneath the red line when there is no colour.
    const QColor color = hasColor ? represented.value<QColor>() : QColor(Qt::white);
    // A given view's own appearance takes precedence over the application's.
    const bool dark = view ? JXViewAdditions::usesDarkMode(view) : JXApplicationAdditions::usesDarkMode();
    return platform::Image::drawn(QSizeF(16, 16), [&](QPainter& painter) {
        // Drawn as the platform draws, y upwards: the square (2, 2, 12, 12) and, for no colour, a red line from
        // its lower-left corner to its upper-right.
        painter.translate(0, 16);
        // Together with the translation this maps y to 16 - y, so a point at y = 2 ends up 14
        // below the top edge.
        painter.scale(1, -1);
        const QRectF square(2, 2, 12, 12);
        painter.fillRect(square, color);
        if (!dark) {
            // A faint dark outline keeps pale colours visible on a light menu; dark mode goes
            // without it. Inset by half the pen width, it runs from 2.5 to 13.5 and paints only
            // within the square.
            painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, 0.2), 1.0));
            painter.drawRect(square.adjusted(0.5, 0.5, -0.5, -0.5));
        }
        if (!hasColor) {
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(QColor::fromRgbF(1, 0, 0), 1.0));
            painter.drawLine(QPointF(2, 2), QPointF(12, 12));
        }
    });
}
