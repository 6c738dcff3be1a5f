/*
 * Draws a flat pop-up button whose title, lozenge and arrows are placed by its own layout code,
 * and tracks the selected item of its menu. A choice in the menu and the calls by tag or index end
 * in selectItem, which stores the item, repaints and emits selectedItemChanged. The title's
 * measured size feeds both the width the button asks for and layoutForFrame, whose rectangles
 * paintEvent follows. Those two calculations use matching margins, so a change in one needs the
 * same change in the other.
 */
#include "framework/controls/JXLozengeMenuButton.h"

#include "framework/controls/JXButtonImages.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/foundation/desktop/JXViewAdditions.h"
#include "platform/appkit/SystemColors.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <limits>

namespace lozengemenubutton {

// The title rectangle of a borderless pop-up: the frame less 3 points above and below, the room the
// lozenge grows into.
QRectF titleRectForFrame(const QRectF& frame)
{
    // A 20-point frame leaves a title 14 points high; layoutForFrame gives the 3 points back to
    // the coloured lozenge, which then fills all 20.
    return frame.adjusted(0, 3, 0, -3);
}

double controlHeight(JXControlSize size)
{
    switch (size) {
    case JXControlSize::Mini:
        return 16;
    case JXControlSize::Small:
        return 20;
    case JXControlSize::Regular:
    case JXControlSize::Large:
        break;
    }
    return 24;
}

} // namespace lozengemenubutton

using namespace lozengemenubutton;

// setPopUpMenu connects its own handler first, and Qt calls slots in the order of connection, so
// the new item is already selected when entryChosen runs. Choosing the current entry again still
// calls entryChosen, though selectedItemChanged stays silent. The menu is empty when it is set, so
// nothing is selected until a caller adds entries and selects one.
JXLozengeMenuButton* JXLozengeMenuButton::makeEntriesPopUp(
    QWidget* parent, const QString& objectName, std::function<void(int index)> entryChosen)
{
    auto* popUp = new JXLozengeMenuButton(parent, JXControlSize::Small);
    popUp->setObjectName(objectName);
    auto* menu = new platform::Menu(QString(), popUp);
    menu->setAutoenablesItems(false);
    popUp->setPopUpMenu(menu);
    QObject::connect(menu, &QMenu::triggered, popUp, [menu, entryChosen = std::move(entryChosen)](QAction* action) {
        entryChosen(menu->indexOfItem(qobject_cast<platform::MenuItem*>(action)));
    });
    return popUp;
}

// The arrows are coloured from the application's palette once, here. The title starts in the
// button's font at 12 points.
JXLozengeMenuButton::JXLozengeMenuButton(QWidget* parent, JXControlSize controlSize)
    : QPushButton(parent)
    , m_controlSize(controlSize)
    , m_titleFont(font())
    , m_arrows(JXButtonImages::popUpArrowsForControlSize_color(
          controlSize, platform::secondaryLabelColor(QApplication::palette())))
{
    m_titleFont.setPointSizeF(12);
    setFlat(true);
    setFocusPolicy(Qt::TabFocus);
}

void JXLozengeMenuButton::setPopUpMenu(platform::Menu* menu)
{
    if (m_menu == menu)
        return;
    // Without this, a menu that was replaced but still exists would go on selecting its items
    // here.
    disconnect(m_triggered);
    m_menu = menu;
    setMenu(menu);
    if (menu) {
        m_triggered = connect(menu, &QMenu::triggered, this, [this](QAction* action) {
            if (auto* item = qobject_cast<platform::MenuItem*>(action))
                selectItem(item);
        });
        // A selection that already belongs to the new menu survives; otherwise the first item
        // takes over, or none if the menu is empty. Setting the same menu again returns early
        // above, so items added since then do not get selected that way.
        if (!m_selectedItem || m_selectedItem->parentMenu() != menu)
            selectItem(menu->numberOfItems() > 0 ? menu->itemAtIndex(0) : nullptr);
    } else {
        selectItem(nullptr);
    }
    updateGeometry();
    update();
}

// The item is stored before the signal goes out, so receivers read the new selection, and the
// early return ends the loop when a receiver selects the same item again.
void JXLozengeMenuButton::selectItem(platform::MenuItem* item)
{
    if (m_selectedItem == item)
        return;
    m_selectedItem = item;
    setAccessibleName(selectedTitle());
    update();
    Q_EMIT selectedItemChanged(item);
}

// An unknown tag leaves the selection as it was and returns false, unlike selectItemAtIndex, which
// clears it for an index out of range.
bool JXLozengeMenuButton::selectItemWithTag(qint64 tag)
{
    platform::MenuItem* item = m_menu ? m_menu->itemWithTag(tag) : nullptr;
    if (item)
        selectItem(item);
    return item != nullptr;
}

void JXLozengeMenuButton::selectItemAtIndex(int index)
{
    selectItem(m_menu && index >= 0 && index < m_menu->numberOfItems() ? m_menu->itemAtIndex(index) : nullptr);
}

QColor JXLozengeMenuButton::repColor() const
{
    if (!m_selectedItem)
        return {};
    const QVariant object = m_selectedItem->representedObject();
    // The type must match exactly: QVariant can convert a string to a colour, so an item holding a
    // text such as "red" would otherwise get a lozenge.
    return object.metaType() == QMetaType::fromType<QColor>() ? object.value<QColor>() : QColor();
}

void JXLozengeMenuButton::setControlSize(JXControlSize controlSize)
{
    // The arrows keep the size they were made for.
    m_controlSize = controlSize;
    updateGeometry();
    update();
}

void JXLozengeMenuButton::setTitleFont(const QFont& font)
{
    // QFont() equals the application's default font, so passing that font explicitly also counts
    // as unset. The fallback is the button's font at its own size, not the 12 points set by the
    // constructor.
    m_titleFont = font == QFont() ? this->font() : font;
    updateGeometry();
    update();
}

QString JXLozengeMenuButton::selectedTitle() const
{
    return m_selectedItem ? m_selectedItem->title() : QString();
}

QSizeF JXLozengeMenuButton::titleSize() const
{
    // As a text field cell sizes itself: the text plus 2 points each side.
    const QFontMetricsF metrics(m_titleFont);
    // A title 57.3 wide gives 58 + 4 = 62; paintEvent takes the same 4 points off again before it
    // cuts the text.
    return {std::ceil(metrics.horizontalAdvance(selectedTitle())) + 4, std::ceil(metrics.height())};
}

double JXLozengeMenuButton::minimumWidthForContent() const
{
    const bool coloured = repColor().isValid();
    const double t = coloured ? 8 : 2, g = coloured ? 4 : 2;
    const double arrowsWidth = JXButtonImages::popUpArrowsSizeForControlSize(m_controlSize).width();
    // The arrows' room is counted twice because the title is centred: the left side stays as wide
    // as the right. A title size of 62 needs 70 + 2 * (arrows + 4) with a colour and 64 + 2 *
    // (arrows + 2) without.
    return std::round(std::ceil(titleSize().width() + t) + 2 * (arrowsWidth + g));
}

double JXLozengeMenuButton::leftPadding() const
{
    const double arrowsWidth = JXButtonImages::popUpArrowsSizeForControlSize(m_controlSize).width();
    // The distance from the frame's edge to the title at the minimum width: the arrows' width plus
    // the gap and inner margin of layoutForFrame, 4 + 4 with a colour and 2 + 1 without.
    return arrowsWidth + (repColor().isValid() ? 8 : 3);
}

JXLozengeMenuButton::Layout JXLozengeMenuButton::layoutForFrame(const QRectF& frame) const
{
    Layout layout;
    const QColor colour = repColor();
    const double t = colour.isValid() ? 4 : 1, p = colour.isValid() ? 4 : 2;
    layout.textColor = colour.isValid()
        ? (JXColorAdditions::contrastsWithWhite(colour) ? QColor(Qt::white) : QColor(Qt::black))
        : JXColorPlmAppKitAdditions::plumenerLabelColor();
    if (!layout.textColor.isValid())
        layout.textColor = palette().color(QPalette::WindowText);
    const QRectF title = titleRectForFrame(frame);
    const QSizeF text = titleSize();
    const QSizeF arrows = JXButtonImages::popUpArrowsSizeForControlSize(m_controlSize);
    // With arrows 8 wide, no colour and a frame of 100, a title of 62 gets w = min(64, 80) = 64
    // and x = 18, and the arrows start at 84.
    double w = std::ceil(std::min(text.width() + 2 * t, frame.width() - 2 * (p + arrows.width())));
    double x = std::round(frame.x() + (frame.width() - w) / 2);
    if (text.width() > w) {
        // A long title takes some of the room on the left; the rest is cut at its end.
        const double grown = std::min(text.width(), arrows.width() + w + p - 4);
        x -= grown - w;
        w = grown;
    }
    layout.titleRect = title;
    layout.lozenge = QRectF(x, title.y(), w, title.height());
    if (colour.isValid())
        layout.coloured = layout.lozenge.adjusted(0, -3, 0, 3).intersected(frame);
    layout.text
        = QRectF(x, layout.lozenge.y() + std::round((layout.lozenge.height() - text.height()) / 2), w, text.height());
    layout.arrows = QRectF(std::round(x + w + p), std::round(title.y() + title.height() / 2 - arrows.height() / 2),
        arrows.width(), arrows.height());
    return layout;
}

QSize JXLozengeMenuButton::sizeHint() const
{
    return QSize(int(minimumWidthForContent()), int(controlHeight(m_controlSize)));
}

QSize JXLozengeMenuButton::minimumSizeHint() const
{
    // Equal to the hint, so that a layout does not squeeze the button below its whole title.
    return sizeHint();
}

void JXLozengeMenuButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Layout layout = layoutForFrame(QRectF(rect()));
    const QColor colour = repColor();
    if (colour.isValid()) {
        QPainterPath lozenge;
        lozenge.addRoundedRect(layout.coloured, 3, 3);
        painter.fillPath(lozenge, colour);
        if (!JXViewAdditions::usesDarkMode(this)) {
            QPainterPath outline;
            // Half a point inwards, so that the line, 1 point wide, lies wholly inside the
            // lozenge.
            outline.addRoundedRect(layout.coloured.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
            painter.strokePath(outline, QPen(QColor(0, 0, 0, 26), 1));
        }
    }
    painter.setFont(m_titleFont);
    painter.setPen(isEnabled() ? layout.textColor : palette().color(QPalette::Disabled, QPalette::WindowText));
    const QRectF textRect = layout.text.adjusted(2, 0, -2, 0);
    const QString title = QFontMetricsF(m_titleFont).elidedText(selectedTitle(), Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, title);
    m_arrows.paint(&painter, layout.arrows.toRect());
}
