#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"

#include <QEvent>
#include <QIcon>
#include <QObject>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QWidget>
#include <functional>

// Pieces the framework's toolbar items share.
namespace JXToolbarItemImages {

// Posted by the framework's toolbar before its size mode changes (object: the toolbar, a
// platform::Toolbar; "NewSizeMode": the new mode as a number); the items that follow the size mode hear it.
inline const QString JXToolbarWillChangeSizeModeNotification
    = QStringLiteral("JXToolbarWillChangeSizeModeNotification");
inline const QString NewSizeModeKey = QStringLiteral("NewSizeMode");
// The platform's small size mode.
inline constexpr int SmallSizeMode = 2;
inline constexpr int RegularSizeMode = 1;
// The side of an item's button: in a capsule, and square at the regular and the small size.
inline const QSize CapsuleButtonSize(46, 27);
inline const QSize RegularButtonSize(32, 32);
inline const QSize SmallButtonSize(24, 24);
inline QSize buttonSizeForSizeMode(int mode)
{
    return mode == SmallSizeMode ? SmallButtonSize : RegularButtonSize;
}
// The icon as an image at its largest size, or at the regular button size when it names none.
JX_EXPORT platform::Image imageOfIcon(const QIcon& icon);

// A copy of the image at the size in points.
JX_EXPORT platform::Image copyWithSize(const platform::Image& image, QSizeF size);
// The image tinted in the colour (itself without a valid colour).
JX_EXPORT platform::Image tinted(const platform::Image& image, const QColor& tint);
// The image as a button's icon at its size (sharp on screens of a higher scale).
JX_EXPORT QIcon iconForImage(const platform::Image& image);

// Calls back when the watched button's palette or style changes with the appearance (to tint again).
class AppearanceWatcher : public QObject {
public:
    AppearanceWatcher(QWidget* watched, std::function<void()> changed)
        : m_changed(std::move(changed))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
            m_changed();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

} // namespace JXToolbarItemImages
