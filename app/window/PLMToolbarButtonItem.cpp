/*
 * Builds a toolbar item around a tool button and keeps the two in step. The setters for image,
 * tint and menu store their value and then call updateButton, which copies the item's state to the
 * button. Clicks become an action or a popover toggle according to the item's kind, and drops go
 * from the button through the item to its delegate.
 */
#include "app/window/PLMToolbarButtonItem.h"

#include "platform/appkit/Image.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

namespace {

// The button of a toolbar item: it takes drops of the item's types.
class PLMToolbarItemButton : public QToolButton {
public:
    explicit PLMToolbarItemButton(PLMToolbarButtonItem& item)
        : m_item(item)
    {
    }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        // Accepting here is what makes Qt deliver the later drop; an ignored drag never reaches
        // dropEvent.
        if (offersType(event->mimeData()))
            event->acceptProposedAction();
        else
            event->ignore();
    }
    void dropEvent(QDropEvent* event) override
    {
        platform::DraggingInfo info;
        info.data = event->mimeData();
        info.source = event->source();
        info.location = event->position();
        // The delegate has the last word: a drag of a fitting type is still refused if it returns
        // false or none is set.
        if (m_item.acceptDrop(info))
            event->acceptProposedAction();
        else
            event->ignore();
    }

private:
    bool offersType(const QMimeData* data) const
    {
        // One matching type is enough. With no registered types, or no data, the answer is false.
        for (const QString& type : m_item.dragTypes())
            if (data && data->hasFormat(type))
                return true;
        return false;
    }
    PLMToolbarButtonItem& m_item;
};

} // namespace

PLMToolbarButtonItemDelegate::~PLMToolbarButtonItemDelegate() = default;

QIcon PLMToolbarImageNamed(const QString& name, const QColor& tint)
{
    const platform::Image image = platform::Image::imageNamed(name);
    if (image.isNull())
        return {};
    QImage pixels = image.rasterised(QSize(48, 48)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (tint.isValid()) {
        // A template image: its shape in the tint colour.
        QPainter painter(&pixels);
        // SourceIn paints the tint with the image's own opacity: a clear pixel stays clear, and a
        // half-opaque one becomes half-opaque tint.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(pixels.rect(), tint);
    }
    return QIcon(QPixmap::fromImage(pixels));
}

PLMToolbarButtonItem::PLMToolbarButtonItem(const QString& identifier, Kind kind)
    : platform::ToolbarItem(identifier)
    , m_kind(kind)
{
    auto* button = new PLMToolbarItemButton(*this);
    button->setObjectName(identifier);
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(46, 27);
    button->setAutoRaise(false);
    // A popover button toggles its popover. A pop-up that opens its menu at once sends no action,
    // since the click belongs to the menu; other buttons send theirs.
    QObject::connect(button, &QToolButton::clicked, button, [this] {
        if (m_kind == Kind::Popover)
            isPopoverShown() ? closePopover() : showPopover();
        else if (!(m_kind == Kind::PopUp && m_showsMenuImmediately))
            sendAction(m_button);
    });
    // Set before updateButton, which returns early while there is no button.
    m_button = button;
    setView(button);
    updateButton();
}

PLMToolbarButtonItem::~PLMToolbarButtonItem() = default;

void PLMToolbarButtonItem::setImageName(const QString& name)
{
    m_imageName = name;
    m_untintedImage = PLMToolbarImageNamed(name);
    // Calls the base class directly, because this class's setImage would clear the name just
    // stored.
    platform::ToolbarItem::setImage(PLMToolbarImageNamed(name, m_tint));
    updateButton();
}

void PLMToolbarButtonItem::setIconTintColor(const QColor& color)
{
    m_tint = color;
    // Only a named image can be drawn again in a new tint; one given as an icon stays as it is.
    if (!m_imageName.isEmpty())
        platform::ToolbarItem::setImage(PLMToolbarImageNamed(m_imageName, color));
    updateButton();
}

void PLMToolbarButtonItem::setImage(const QIcon& image)
{
    // Forgetting the name keeps a later tint change from bringing the old named image back over
    // this one.
    m_imageName.clear();
    platform::ToolbarItem::setImage(image);
    updateButton();
}

void PLMToolbarButtonItem::setAction(const QString& action)
{
    platform::ToolbarItem::setAction(action);
}

void PLMToolbarButtonItem::setMenu(QMenu* menu)
{
    m_menu = menu;
    updateButton();
}

void PLMToolbarButtonItem::setShowsMenuImmediately(bool immediately)
{
    m_showsMenuImmediately = immediately;
    updateButton();
}

void PLMToolbarButtonItem::setDragTypes(const QStringList& types)
{
    m_dragTypes = types;
    if (m_button)
        m_button->setAcceptDrops(!types.isEmpty());
}

bool PLMToolbarButtonItem::acceptDrop(const platform::DraggingInfo& info)
{
    return m_delegate && m_delegate->dragWellToolbarItem_acceptDrag(*this, info);
}

bool PLMToolbarButtonItem::isPopoverShown() const
{
    return m_popover && m_popover->isShown();
}

void PLMToolbarButtonItem::showPopover()
{
    if (!m_button)
        return;
    // The content is made once and kept for later openings. If there is no maker, or it returns
    // null, no popover is stored and the next call tries again.
    if (!m_popover) {
        QWidget* content = m_popoverViewMaker ? m_popoverViewMaker() : nullptr;
        if (!content)
            return;
        m_popover = std::make_unique<platform::Popover>();
        m_popover->setBehavior(platform::Popover::Behavior::Transient);
        m_popover->setContentView(content);
    }
    m_popover->showRelativeToRect_ofView_preferredEdge(QRectF(m_button->rect()), m_button, platform::RectEdge::MaxY);
}

void PLMToolbarButtonItem::closePopover()
{
    // The delegate is asked only while the popover is open, and without a delegate it closes
    // unasked.
    if (isPopoverShown() && (!m_delegate || m_delegate->shouldClosePopoverForToolbarItem(*this)))
        m_popover->close();
}

void PLMToolbarButtonItem::updateButton()
{
    if (!m_button)
        return;
    m_button->setIcon(image());
    m_button->setText(label());
    // Without an image the label shows, so that no button is blank.
    m_button->setToolButtonStyle(image().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    // Other kinds get a null menu, even if one was set. The guarded pointer also gives null once
    // the menu has been deleted.
    m_button->setMenu(m_kind == Kind::PopUp ? m_menu.data() : nullptr);
    // InstantPopup opens the menu on the press; DelayedPopup opens it on a hold, leaving a short
    // click to send the action.
    if (m_kind == Kind::PopUp && m_menu)
        m_button->setPopupMode(m_showsMenuImmediately ? QToolButton::InstantPopup : QToolButton::DelayedPopup);
}
