#pragma once

#include "app/window/PLMMainWindowContentView.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMSlideInSidebars.h"
#include "platform/foundation/NotificationCenter.h"

#include <QHash>
#include <QPointer>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

// What a project window keeps about full screen and window layouts.
struct PLMWindowLayoutState {
    bool windowIsFullScreen = false;
    bool isEnteringFullScreenMode = false;
    bool isExitingFullScreenMode = false;
    // The layout loader takes the window into full screen itself: the default full-screen layout is left out.
    bool isEnteringFullScreenWithLayout = false;
    bool isLoadingDefaultFullScreenLayout = false;
    bool layoutHidesToolbarInFullScreen = false;
    bool isLoadingLayout = false;
    // The arrangement to apply when the window next leaves full screen.
    std::optional<QVariantMap> nonFullScreenLayout;
    bool shouldOpenBinderOnExitingFullScreen = false;
    bool shouldOpenInspectorOnExitingFullScreen = false;
    quint64 expectedPresentationOptions = 0;
    // The window's state changes as the window system reports them.
    bool observedFullScreen = false;

    // Corkboard geometry the corkboard views do not keep themselves, by editor autosave name.
    QHash<QString, QVariantMap> corkboardGeometry;

    PLMMainWindowController::CopyholderFrames copyholderFrames;
    PLMMainWindowController::CopyholderRestore copyholderRestore;

    QPointer<PLMMainWindowContentView> contentView;
    std::unique_ptr<PLMSlideInSidebars> slideIns;
    QPointer<QObject> stateWatcher;
    std::vector<platform::ObserverToken> observers;
};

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
