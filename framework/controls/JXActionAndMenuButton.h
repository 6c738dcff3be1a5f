#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXIconTintingButton.h"
#include "platform/appkit/ActionControl.h"
#include "platform/appkit/Responder.h"

#include <QIcon>
#include <QPointF>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include <QMenu>

// A push button that sends its action on an ordinary click and shows its menu instead when the mouse is held
// still for menuDelay, or at once when the press lands in the zone rightArrowZoneWidth wide at its right
// edge. Qt has no blocking tracking loop, so a press starts a state machine: a timer armed for the delay
// (re-armed by every drag, so the menu needs the whole delay held still), a release inside sending the action
// once, a drag out of the frame ending the press with nothing sent. The menu opens below the button and no
// action follows. Without a menu holding does nothing. It may swap its image while the pointer is over it.
class JX_EXPORT JXActionAndMenuButton : public JXIconTintingButton, public platform::ActionControl {
    Q_OBJECT
public:
    explicit JXActionAndMenuButton(QWidget* parent = nullptr);
    ~JXActionAndMenuButton() override;

    // The menu shown (not owned).
    QMenu* menu() const { return m_menu; }
    void setMenu(QMenu* menu) { m_menu = menu; }
    double menuDelay() const { return m_menuDelay; }
    void setMenuDelay(double seconds) { m_menuDelay = seconds; }
    double rightArrowZoneWidth() const { return m_rightArrowZoneWidth; }
    void setRightArrowZoneWidth(double width);

    platform::CommandId action() const override { return m_action; }
    void setAction(const platform::CommandId& action) override { m_action = action; }
    platform::Responder* target() const override { return m_target; }
    void setTarget(platform::Responder* target) override { m_target = target; }
    // Another way to act on a click than an action (a toolbar item's own handling).
    void setClickHandler(std::function<void()> handler) { m_clickHandler = std::move(handler); }

    void setMouseOverImage(const QIcon& image) { m_mouseOverImage = image; }
    void setNoMouseOverImage(const QIcon& image);
    QIcon mouseOverImage() const { return m_mouseOverImage; }
    QIcon noMouseOverImage() const { return m_noMouseOverImage; }

    // Where the menu opens, in the button's coordinates: 1 point right of the frame's left edge and 5.5 below
    // its bottom (a pop-up toolbar button moves it further).
    virtual QPointF menuPositionForFrame(const QRectF& frame) const;
    // Shows the menu at menuPositionForFrame; tests replace the showing (the menu's own loop blocks).
    void showMenu();
    using MenuPresenter = std::function<void(QMenu& menu, QPoint globalPosition)>;
    static void setMenuPresenter(MenuPresenter presenter);
    // Shows a menu at a global position through the presenter (tests), else in the menu's own loop.
    static void presentMenu(QMenu& menu, QPoint globalPosition);
    // Sends the action (or calls the click handler).
    void sendAction();

    // The timer of the hold delay and what its expiry does, so that tests can be its clock.
    const QTimer& holdTimer() const { return m_holdTimer; }
    void holdDelayElapsed();
    bool isTracking() const { return m_tracking; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void armHoldTimer();
    void endTracking();
    bool inArrowZone(QPointF point) const;

    QPointer<QMenu> m_menu;
    double m_menuDelay = 0.3;
    double m_rightArrowZoneWidth = 0;
    platform::CommandId m_action;
    platform::Responder* m_target = nullptr;
    std::function<void()> m_clickHandler;
    QIcon m_mouseOverImage;
    QIcon m_noMouseOverImage;
    QTimer m_holdTimer;
    bool m_tracking = false;
    bool m_arrowZonePress = false;
};
