#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXControlSizes.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPointer>
#include <QPushButton>
#include <QRectF>
#include <functional>

#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

class QPainter;

// A pop-up that shows its selected item's title centred with small up-and-down arrows to its right; when
// the item's represented object is a colour, the title sits on a rounded lozenge of that colour (the label
// and status pop-ups of panels). A push button with a menu: choosing an item selects it.
class JX_EXPORT JXLozengeMenuButton : public QPushButton {
    Q_OBJECT
public:
    explicit JXLozengeMenuButton(QWidget* parent = nullptr, JXControlSize controlSize = JXControlSize::Small);
    // A small pop-up of entries (not commands, so always enabled) with a menu of its own, named for finding it;
    // choosing an entry hands its position in the menu on.
    static JXLozengeMenuButton* makeEntriesPopUp(
        QWidget* parent, const QString& objectName, std::function<void(int index)> entryChosen);

    // The menu (not owned) whose items the button lists; the first item is selected when none is.
    platform::Menu* popUpMenu() const { return m_menu; }
    void setPopUpMenu(platform::Menu* menu);
    platform::MenuItem* selectedItem() const { return m_selectedItem; }
    void selectItem(platform::MenuItem* item);
    bool selectItemWithTag(qint64 tag);
    // By position in the menu; -1 (or any index without an item) selects none.
    int numberOfItems() const { return m_menu ? m_menu->numberOfItems() : 0; }
    int indexOfSelectedItem() const { return m_menu && m_selectedItem ? m_menu->indexOfItem(m_selectedItem) : -1; }
    void selectItemAtIndex(int index);

    // The selected item's colour, invalid when its represented object is none.
    QColor repColor() const;
    JXControlSize controlSize() const { return m_controlSize; }
    void setControlSize(JXControlSize controlSize);
    QFont titleFont() const { return m_titleFont; }
    // An unset font (QFont()) goes back to the button's own font.
    void setTitleFont(const QFont& font);

    // The width the title and arrows need: ceil(title + t) + 2 (arrows + g), t, g = 8, 4 with a colour, else 2, 2.
    double minimumWidthForContent() const;
    double leftPadding() const;

    // The parts of one drawing in the frame.
    struct Layout {
        QRectF titleRect; // the title rectangle of the frame
        QRectF lozenge; // where the title is centred
        QRectF coloured; // the lozenge fill; empty without a colour
        QRectF arrows; // where the arrows image goes
        QRectF text; // where the text is drawn
        QColor textColor;
    };
    Layout layoutForFrame(const QRectF& frame) const;
    // The title's natural width and height in the title font.
    QSizeF titleSize() const;
    QIcon arrowsImage() const { return m_arrows; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void selectedItemChanged(platform::MenuItem* item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString selectedTitle() const;

    QPointer<platform::Menu> m_menu;
    QPointer<platform::MenuItem> m_selectedItem;
    JXControlSize m_controlSize;
    QFont m_titleFont;
    QIcon m_arrows;
    QMetaObject::Connection m_triggered;
};
