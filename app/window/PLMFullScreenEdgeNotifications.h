#pragma once

#include <QString>

// Announced by the edge watcher of a full-screen project window (object: the watcher).
inline const QString PLMLionFullScreenShowBinderNotification
    = QStringLiteral("_PLMLionFullScreenShowBinderNotification");
inline const QString PLMLionFullScreenHideBinderNotification
    = QStringLiteral("_PLMLionFullScreenHideBinderNotification");
inline const QString PLMLionFullScreenShowInspectorNotification
    = QStringLiteral("_PLMLionFullScreenShowInspectorNotification");
inline const QString PLMLionFullScreenHideInspectorNotification
    = QStringLiteral("_PLMLionFullScreenHideInspectorNotification");
