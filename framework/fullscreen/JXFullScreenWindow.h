#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Responder.h"

#include <QString>
#include <QWidget>

#include <functional>

class QKeyEvent;

// Posted (object: the full-screen window, as a QWidget) when the pointer reaches the bottom edge of the
// screen: the control strip should show.
inline const QString JXFullScreenShowControlPanelNotification
    = QStringLiteral("_JXFullScreenShowControlPanelNotification");
// Posted (object: the full-screen window) when the pointer has left the bottom zone: the strip may hide.
inline const QString JXFullScreenCloseControlPanelNotification
    = QStringLiteral("_JXFullScreenCloseControlPanelNotification");
// Posted by the application (object: the application) when Escape asks a full-screen window to close.
inline const QString JXFullScreenShouldCloseNotification = QStringLiteral("_JXFullScreenShouldCloseNotification");

// A borderless top-level window that fills a screen and can still become key and main. Its owner sets its
// content view. Modifier-key changes go to the flags handler the program installs (and no further), and the
// window's own full-screen toggle ("toggleFullScreen") is disabled while it is on the responder chain.
class JX_EXPORT JXFullScreenWindow : public QWidget, public platform::Responder {
    Q_OBJECT
public:
    // Opaque windows hide what is behind them; translucent ones let a faded background show it.
    explicit JXFullScreenWindow(bool opaque = true);
    ~JXFullScreenWindow() override;

    void setOpaque(bool opaque);
    bool isOpaque() const { return m_opaque; }

    void sendShowControlPanelNotification();
    void sendCloseControlPanelNotification();
    const void* notificationObject() const { return static_cast<const QWidget*>(this); }

    // Told of modifier-key changes in full-screen windows and strips (the program reports them program-wide).
    using FlagsChangedHandler = std::function<void(QWidget* window, Qt::KeyboardModifiers modifiers)>;
    static void setFlagsChangedHandler(FlagsChangedHandler handler);
    static void reportFlagsChanged(QWidget* window, Qt::KeyboardModifiers modifiers);
    // The modifier keys held once the key event is done: a modifier key's own press or release counts
    // (display servers report the state from before the event, so its own key is still up or still down).
    static Qt::KeyboardModifiers modifiersAfterKeyEvent(const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Modifier keys pressed or let go while a view inside has the keyboard (a text view keeps them to itself).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_opaque = true;
    bool m_filtering = false;
};
