#pragma once

// The preferences window's own state beside its widgets (PLMPreferencesWindow.cpp and
// PLMPreferencesWindowControls.cpp only).
#include "app/preferencespanel/PLMPreferencesWindow.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <utility>

class JXRulerView;

struct PLMPreferencesWindow::Controls {
    // Font choosers by preference key, with their labels, in the window's order.
    static const QList<std::pair<QString, const char*>>& fontChooserKeys();

    QHash<QString, QWidget*> boundControls;
    QHash<QString, JXFontChoosingView*> fontChoosers;
    QStringList observedKeys;
    JXRulerView* ruler = nullptr;
    bool observing = false;

    void observe(const QStringList& keys, const std::function<void(const QString& key)>& changed);
    void stopObserving();
    void updateRulerUnits();
};
