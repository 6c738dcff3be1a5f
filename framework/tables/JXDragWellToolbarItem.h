#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXToolbarItemImages.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Toolbar.h"
#include "platform/foundation/NotificationCenter.h"

#include <QColor>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <memory>

class JXDragWellToolbarButton;

// A toolbar item whose button also takes drops (a drag well): the drop goes to the toolbar delegate's
// dragWellToolbarItem_acceptDrag. A plain item follows the toolbar's size mode with 32- and 24-point images;
// a capsule item (46 x 27, bordered) keeps its image's size and shows it tinted. Main thread.
class JX_EXPORT JXDragWellToolbarItem : public platform::ToolbarItem {
public:
    // Follows the size changes its toolbar announces, starting at the given mode.
    JXDragWellToolbarItem(const QString& identifier, int toolbarSizeMode);
    // Takes the toolbar's size mode when it is validated.
    explicit JXDragWellToolbarItem(const QString& identifier);
    static std::unique_ptr<JXDragWellToolbarItem> asCapsule(const QString& identifier);
    ~JXDragWellToolbarItem() override;

    bool usesCapsuleStyle() const { return m_usesCapsuleStyle; }
    bool allowsSizeChange() const { return m_allowsSizeChange; }
    void setAllowsSizeChange(bool allows);
    int fixedSizeMode() const { return m_fixedSizeMode; }
    void setFixedSizeMode(int mode) { m_fixedSizeMode = mode; }
    QColor iconTintColor() const { return m_iconTintColor; }
    void setIconTintColor(const QColor& color);
    JXDragWellToolbarButton* button() const { return m_button; }
    const platform::Image& regularImage() const { return m_regularImage; }
    const platform::Image& smallImage() const { return m_smallImage; }
    // The image the button shows now.
    const platform::Image& shownImage() const { return m_shownImage; }
    // The size mode the item draws for: the toolbar's while it may change size, else its own.
    int effectiveSizeMode() const;

    void registerForDraggedTypes(const QStringList& types);
    void setLabel(const QString& label);
    platform::CommandId action() const override;
    void setAction(const platform::CommandId& action) override;
    platform::Responder* target() const override;
    void setTarget(platform::Responder* target) override;
    QString toolTip() const override;
    void setToolTip(const QString& toolTip) override;
    using platform::ToolbarItem::setImage;
    void setImage(const platform::Image& image);
    void setImage(const QIcon& image) override;
    QIcon image() const override;
    void updateTintedImage();
    void validate() override;

private:
    JXDragWellToolbarItem(const QString& identifier, bool allowsSizeChange, int fixedSizeMode, bool capsule);
    void createButton();
    void showImage(const platform::Image& image);
    void toolbarSizeWillChange(const platform::Notification& notification);

    bool m_usesCapsuleStyle = false;
    bool m_allowsSizeChange = true;
    int m_fixedSizeMode = JXToolbarItemImages::RegularSizeMode;
    QColor m_iconTintColor;
    QPointer<JXDragWellToolbarButton> m_button;
    platform::Image m_regularImage;
    platform::Image m_smallImage;
    platform::Image m_shownImage;
    platform::ObserverToken m_sizeModeObserver;
    std::unique_ptr<JXToolbarItemImages::AppearanceWatcher> m_appearanceWatcher;
};
