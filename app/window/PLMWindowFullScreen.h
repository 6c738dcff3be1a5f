#pragma once

#include "app/PlumenerExport.h"
#include "app/window/PLMWindowOwners.h"
#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class JXBaseTextView;
class JXToolbar;
class PLMBinderDocument;
class PLMDocumentViewController;
class PLMEditorPaneWindowPort;
class PLMMainSplitController;
class PLMMainWindowContentView;
class PLMSlideInSidebars;
class PLMWindowEditors;
class PLMWindowPort;
class PLMWindowSidebars;
class PLMWindowToolbar;
class QObject;
class QWidget;

namespace platform {
class WindowController;
}

// Posted (object: the window controller) once the project window has entered or left full screen.
inline const QString PLMMainWindowDidEnterFullScreenNotification
    = QStringLiteral("PLMMainWindowDidEnterFullScreenNotification");
inline const QString PLMMainWindowDidExitFullScreenNotification
    = QStringLiteral("PLMMainWindowDidExitFullScreenNotification");

// User defaults of full screen.
inline const QString PLMHideBinderAndInspectorInFullScreen = QStringLiteral("PLMHideBinderAndInspectorInFullScreen");
inline const QString PLMAlwaysAutoHideToolbarsInLionFullScreen
    = QStringLiteral("PLMAlwaysAutoHideToolbarsInLionFullScreen");
inline const QString PLMSlideInBinderAndInspectorInFullScreen
    = QStringLiteral("PLMSlideInBinderAndInspectorInFullScreen");
// Project UI state while the window is in full screen with its sidebars hidden by the preference.
inline const QString PLMWasBinderOpenBeforeEnteringFullScreen = QStringLiteral("WasBinderOpenBeforeEnteringFullScreen");
inline const QString PLMWasInspectorOpenBeforeEnteringFullScreen
    = QStringLiteral("WasInspectorOpenBeforeEnteringFullScreen");

// The composition window is closing: what it showed, whether it was on the project window's screen, and its
// first text view (its selection and typing attributes).
struct PLMCompositionWindowClosing {
    QList<std::shared_ptr<PLMBinderDocument>> binderDocuments;
    bool onSameScreen = true;
    JXBaseTextView* firstTextView = nullptr;
};

// A project window's full screen: what it hides and shows on the way in and out, the layout it applies there
// and restores afterwards, the sidebars that slide in over the screen's edges, and the text coming back from
// the composition window. Made with the window controller; main thread only.
class PLM_EXPORT PLMWindowFullScreen final : public PLMFullScreenState {
public:
    // The presentation the window asks for on entering full screen gets this option added when the toolbar
    // hides itself there.
    static constexpr quint64 AutoHideToolbarPresentationOption = 0x800;

    // sender is the object the full-screen notifications are posted with (the window controller). It arranges the
    // editors and the split, the sidebars (the focused editor's view) and the toolbar, and saves and applies the
    // window's arrangement through the layouts, which the window's owners give (they are made after it).
    PLMWindowFullScreen(platform::WindowController& window, PLMWindowPort& project, PLMEditorPaneWindowPort& panes,
        const void* sender, PLMWindowEditors& editors, PLMWindowSidebars& sidebars, PLMWindowToolbar& toolbar,
        const PLMWindowOwners& owners);
    ~PLMWindowFullScreen();
    PLMWindowFullScreen(const PLMWindowFullScreen&) = delete;
    PLMWindowFullScreen& operator=(const PLMWindowFullScreen&) = delete;

    // The full screen of the window the controller stands for (null without one).
    static PLMWindowFullScreen* of(const platform::WindowController* controller);

    // Takes the slide-in sidebars and the content view (the edge watcher), and starts following the window's
    // changes of state (also when the window system changes it) and the edge watcher's announcements.
    void setUp(std::unique_ptr<QObject> slideInSidebars, QObject* contentView);

    // The window's own full screen; F11 and View > Enter Full Screen ("toggleFullScreen").
    void toggleFullScreen();
    bool windowIsFullScreen() const override { return m_windowIsFullScreen; }
    bool isEnteringFullScreenMode() const { return m_isEnteringFullScreenMode; }
    bool isExitingFullScreenMode() const { return m_isExitingFullScreenMode; }
    // The presentation the window asked for on entering full screen (0 outside full screen).
    quint64 expectedPresentationOptions() const { return m_windowIsFullScreen ? m_expectedPresentationOptions : 0; }
    void setExpectedPresentationOptions(quint64 options) { m_expectedPresentationOptions = options; }
    quint64 window_willUseFullScreenPresentationOptions(QWidget* window, quint64 proposedOptions);
    static QSize window_willUseFullScreenContentSize(QWidget* window, const QSize& proposedSize);
    // Around the window's change of state.
    void windowWillEnterFullScreen();
    void windowDidEnterFullScreen();
    void windowWillExitFullScreen();
    void windowDidExitFullScreen();
    // The edge watcher's announcements (acted on with one screen and "PLMSlideInBinderAndInspectorInFullScreen").
    void shouldSlideInFullScreenBinder(const platform::Notification& notification);
    void shouldHideFullScreenBinder(const platform::Notification& notification);
    void shouldSlideInFullScreenInspector(const platform::Notification& notification);
    void shouldhideFullScreenInspector(const platform::Notification& notification);
    // The window's content view and slide-in sidebars (null before the window has loaded).
    QObject* contentView() const;
    QObject* slideInSidebars() const override { return m_slideIns.get(); }
    // The composition window is closing: unless the project closes, it is on another screen or the focused
    // editor shows a corkboard or an outline, the focused editor takes its items (joined texts loaded first),
    // its selection where it fits and its typing attributes.
    void fullScreenWillClose(const PLMCompositionWindowClosing& closing);

    // What the layout loader reads and sets of the full-screen state.
    // The layout applied when the window next leaves full screen (none: the hide preference applies).
    std::optional<QVariantMap> nonFullScreenLayout() const { return m_nonFullScreenLayout; }
    void setNonFullScreenLayout(std::optional<QVariantMap> layout) { m_nonFullScreenLayout = std::move(layout); }
    // The layout loader takes the window into full screen itself: the default full-screen layout is left out.
    void setEnteringFullScreenWithLayout(bool entering) { m_isEnteringFullScreenWithLayout = entering; }
    bool isLoadingDefaultFullScreenLayout() const { return m_isLoadingDefaultFullScreenLayout; }
    void setLayoutHidesToolbarInFullScreen(bool hides) { m_layoutHidesToolbarInFullScreen = hides; }

private:
    bool slideInAllowed(const platform::Notification& notification) const;
    void focusEditorUnlessFocused();
    // Slides the binder's (or the inspector's) sidebar in, or out unless its panel has the keyboard.
    void slideSidebar(bool binder, bool in);
    PLMMainWindowContentView* windowContentView() const;
    PLMSlideInSidebars* slideIns() const;

    platform::WindowController& m_window;
    PLMWindowPort& m_project;
    PLMEditorPaneWindowPort& m_panes;
    const void* m_sender;
    PLMWindowEditors& m_editors;
    PLMWindowSidebars& m_sidebars;
    PLMWindowToolbar& m_toolbar;
    const PLMWindowOwners& m_owners;

    bool m_windowIsFullScreen = false;
    bool m_isEnteringFullScreenMode = false;
    bool m_isExitingFullScreenMode = false;
    bool m_isEnteringFullScreenWithLayout = false;
    bool m_isLoadingDefaultFullScreenLayout = false;
    bool m_layoutHidesToolbarInFullScreen = false;
    // The arrangement to apply when the window next leaves full screen.
    std::optional<QVariantMap> m_nonFullScreenLayout;
    bool m_shouldOpenBinderOnExitingFullScreen = false;
    bool m_shouldOpenInspectorOnExitingFullScreen = false;
    quint64 m_expectedPresentationOptions = 0;
    // The window's state as the window system last reported it.
    bool m_observedFullScreen = false;

    QPointer<QObject> m_contentView;
    std::unique_ptr<QObject> m_slideIns;
    QPointer<QObject> m_stateWatcher;
    std::vector<platform::ObserverToken> m_observers;
};
