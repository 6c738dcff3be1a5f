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
    // Asked before the user closes the popover (a click outside a transient one, performClose); false keeps it
    // open. close() does not ask.
    virtual bool popoverShouldClose(Popover& popover);
    // Whether dragging the popover by its background detaches it (default: no).
    virtual bool popoverShouldDetach(Popover& popover);
    // The window that takes the popover's content when it detaches; none: the popover does not detach.
    virtual QWidget* detachableWindowForPopover(Popover& popover);
    // After the content moved into the detachable window, which shows where the popover was.
    virtual void popoverDidDetach(Popover& popover);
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
    // Closes it (the delegate hears of it) without asking the delegate.
    void close();
    // Closes it as the user would: only when the delegate's popoverShouldClose agrees.
    void performClose();
    // Drags over this distance from a press on the popover's background detach it when the delegate agrees.
    // Detaching moves the content view into the delegate's detachable window (into its layout, or into the
    // central widget of a main window), shows that window where the popover was and hides the popover's
    // window; the popover is then neither shown nor closed but detached, until it is shown again, which takes
    // the content back.
    bool detach();
    bool isDetached() const { return m_detached; }
    // Whether showing and closing animate (kept for owners that turn it off while detaching; nothing animates).
    bool animates() const { return m_animates; }
    void setAnimates(bool animates) { m_animates = animates; }
    // The popover's window while it exists.
    QWidget* window() const;
    // Whether the window is the window of a popover.
    static bool isPopoverWindow(const QWidget* window);
    // The window of the view it was shown for (its window's parent); null before it was first shown.
    QWidget* parentWindow() const { return m_parentWindow; }
    // The view it was last shown for. A press on that view while a transient popover is open goes to the
    // view as a click of its own (rather than closing the popover first), so that a button or field that
    // toggles its popover closes it, with whatever its owner does before.
    QWidget* anchorView() const { return m_anchorView; }

private:
    friend class PopoverWindow;
    bool windowShouldClose();
    void windowWillClose();
    void windowDidHide();

    QPointer<QWidget> m_contentView;
    QPointer<QWidget> m_parentWindow;
    QPointer<QWidget> m_anchorView;
    Behavior m_behavior = Behavior::ApplicationDefined;
    bool m_dark = false;
    bool m_shown = false;
    bool m_detached = false;
    bool m_animates = true;
    bool m_closingWithoutAsking = false;
    bool m_detaching = false;
    PopoverDelegate* m_delegate = nullptr;
    RectEdge m_shownEdge = RectEdge::MinY;
    QRectF m_anchor;
    std::unique_ptr<QWidget> m_window;
};

} // namespace platform
