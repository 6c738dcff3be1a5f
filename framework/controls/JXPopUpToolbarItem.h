#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXActionAndMenuButton.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Toolbar.h"
#include "platform/foundation/NotificationCenter.h"

#include <QColor>
#include <QPointer>
#include <memory>

// The button of a pop-up toolbar item: an action-and-menu button that opens its menu 3 points lower and
// draws a small downward arrow beside its image.
class JX_EXPORT JXPopUpToolbarButton : public JXActionAndMenuButton {
    Q_OBJECT
public:
    explicit JXPopUpToolbarButton(QWidget* parent = nullptr);

    bool usesSmallToolbarSizeMode() const { return m_usesSmallToolbarSizeMode; }
    void setUsesSmallToolbarSizeMode(bool small);
    bool usesCapsuleStyle() const { return m_usesCapsuleStyle; }
    void setUsesCapsuleStyle(bool capsule);
    // The image drawn (at its size in points).
    const platform::Image& image() const { return m_image; }
    void setImage(const platform::Image& image);

    QPointF menuPositionForFrame(const QRectF& frame) const override;
    // Where the image and the arrow go in a button of this size: the capsule centres the image left of
    // a 7 x 4 arrow 5 points from the right edge; the plain button puts its image at the left and the arrow
    // at x 30 (23 in the small size mode).
    QRectF imageRect() const;
    QRectF arrowRect() const;
    // The arrow's strength: halved while the button's window is not active.
    double arrowFraction() const;
    // Wide enough for the title beside the arrow while there is no image to show.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    platform::Image m_image;
    bool m_usesSmallToolbarSizeMode = false;
    bool m_usesCapsuleStyle = false;
};

// A toolbar item whose button sends its action on a click and pulls its menu down when held (0.6 seconds)
// or pressed on the arrow at its right edge (15 points), or, with showsMenuImmediately, on every click.
// A plain item may follow the toolbar's size mode (38 x 32 with a 32-point image, 31 x 24 with a 24-point
// one); a capsule item is 46 x 27 with its image tinted. Enabled by the toolbar delegate's answer, else by
// whether the action finds a receiver that enables it; a pure menu (shown at once, no action) is always
// enabled. Main thread.
class JX_EXPORT JXPopUpToolbarItem : public platform::ToolbarItem {
public:
    // Plain, following the size mode from this one on.
    JXPopUpToolbarItem(const QString& identifier, int toolbarSizeMode);
    // Plain, of the fixed regular size.
    explicit JXPopUpToolbarItem(const QString& identifier);
    static std::unique_ptr<JXPopUpToolbarItem> asCapsule(const QString& identifier);
    ~JXPopUpToolbarItem() override;

    static QSize sizeForToolbarSizeMode(int mode);

    bool usesCapsuleStyle() const { return m_usesCapsuleStyle; }
    void setUsesCapsuleStyle(bool capsule);
    bool allowsSizeChange() const { return m_allowsSizeChange; }
    void setAllowsSizeChange(bool allows);
    bool showsMenuImmediately() const { return m_showsMenuImmediately; }
    void setShowsMenuImmediately(bool immediately);
    int fixedSizeMode() const { return m_fixedSizeMode; }
    QColor iconTintColor() const { return m_iconTintColor; }
    void setIconTintColor(const QColor& color);
    QMenu* menu() const { return m_button ? m_button->menu() : nullptr; }
    void setMenu(QMenu* menu);
    JXPopUpToolbarButton* button() const { return m_button; }
    const platform::Image& regularImage() const { return m_regularImage; }
    const platform::Image& smallImage() const { return m_smallImage; }

    platform::CommandId action() const override;
    void setAction(const platform::CommandId& action) override;
    platform::Responder* target() const override;
    void setTarget(platform::Responder* target) override;
    QString toolTip() const override;
    void setToolTip(const QString& toolTip) override;
    using platform::ToolbarItem::setImage;
    void setImage(const platform::Image& image);
    void setImage(const QIcon& image) override;
    void setLabel(const QString& label);

    void validate() override;

private:
    void createButton();
    void updateTintedImage();
    int modeForImages() const;
    void toolbarSizeWillChange(const platform::Notification& notification);

    bool m_usesCapsuleStyle = false;
    bool m_allowsSizeChange = false;
    bool m_showsMenuImmediately = false;
    int m_fixedSizeMode = 1;
    QColor m_iconTintColor;
    QPointer<JXPopUpToolbarButton> m_button;
    platform::Image m_regularImage;
    platform::Image m_smallImage;
    platform::ObserverToken m_sizeModeObserver;
    std::unique_ptr<QObject> m_appearanceWatcher;
};
