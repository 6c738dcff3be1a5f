#pragma once

#include "platform/PlatformExport.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>

class QWidget;

namespace platform {

// The edges of a rectangle, with the platform's numbers. Views here are flipped (y grows downwards), so
// MinY is a view's top edge and MaxY its bottom edge.
enum class RectEdge { MinX = 0, MinY = 1, MaxX = 2, MaxY = 3 };

class Popover;

// Posted on the default notification centre (object: the popover) after any popover showed and after it
// closed, whoever closed it.
inline const QString PopoverDidShowNotification = QStringLiteral("NSPopoverDidShowNotification");
inline const QString PopoverDidCloseNotification = QStringLiteral("NSPopoverDidCloseNotification");

class PLM_PLATFORM_EXPORT PopoverDelegate {
public:
    virtual ~PopoverDelegate();
    virtual void popoverWillClose(Popover& popover);
    virtual void popoverDidClose(Popover& popover);
};

// A small frameless window that points at a rectangle of a view, opening at the preferred edge of the
// rectangle (the opposite one when the screen has no room there). A transient popover (a popup) closes when
// the user clicks outside it; an application-defined one (a window that never takes the focus) stays until it
// is closed. Neither takes the key window from the view's window. Light or dark.
class PLM_PLATFORM_EXPORT Popover : public QObject {
    Q_OBJECT
public:
    // The platform's behaviours: 0 application-defined, 1 transient.
    enum class Behavior { ApplicationDefined = 0, Transient = 1 };
    // The room of the arrow between the anchor and the content.
    static constexpr int ArrowSize = 8;

    explicit Popover(QObject* parent = nullptr);
    ~Popover() override;

    // The view shown (the popover's window takes it over).
    QWidget* contentView() const { return m_contentView; }
    void setContentView(QWidget* view);
    Behavior behavior() const { return m_behavior; }
    void setBehavior(Behavior behavior) { m_behavior = behavior; }
    bool isDarkAppearance() const { return m_dark; }
    void setDarkAppearance(bool dark) { m_dark = dark; }
    PopoverDelegate* delegate() const { return m_delegate; }
    void setDelegate(PopoverDelegate* delegate) { m_delegate = delegate; }

    // Shows the popover pointing at the rectangle (in the view's coordinates).
    void showRelativeToRect_ofView_preferredEdge(const QRectF& rect, QWidget* view, RectEdge edge);
    bool isShown() const { return m_shown; }
    // The edge it opened at and the rectangle it points at, in global coordinates.
    RectEdge shownEdge() const { return m_shownEdge; }
    QRectF anchorRect() const { return m_anchor; }
    // Closes it (the delegate hears of it).
    void close();
    // The popover's window while it exists.
    QWidget* window() const;
    // Whether the window is the window of a popover.
    static bool isPopoverWindow(const QWidget* window);
    // The window of the view it was shown for (its window's parent); null before it was first shown.
    QWidget* parentWindow() const { return m_parentWindow; }

private:
    friend class PopoverWindow;
    void windowWillClose();
    void windowDidHide();

    QPointer<QWidget> m_contentView;
    QPointer<QWidget> m_parentWindow;
    Behavior m_behavior = Behavior::ApplicationDefined;
    bool m_dark = false;
    bool m_shown = false;
    PopoverDelegate* m_delegate = nullptr;
    RectEdge m_shownEdge = RectEdge::MinY;
    QRectF m_anchor;
    std::unique_ptr<QWidget> m_window;
};

} // namespace platform
