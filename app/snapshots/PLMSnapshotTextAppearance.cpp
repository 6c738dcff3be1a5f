/*
 * Applies the snapshot preferences to a text view and its layout manager, reading them from the
 * user defaults at each call, so callers run it again after a change. The override colour is
 * passed on even when it is unset, which replaces one left by an earlier call.
 */
#include "app/snapshots/PLMSnapshotTextAppearance.h"

#include "framework/text/JXLayoutManager.h"
#include "platform/appkit/NamedColorCatalog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/TextView.h"

void PLMSnapshotTextAppearance::apply(platform::TextView& view, JXLayoutManager& layout, bool showsInvisibles,
    const QString& overridesKey, const QString& colorKey)
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QColor background = defaults.colorForKey(QStringLiteral("PLMSnapshotBackgroundColor"));
    view.setDrawsBackground(true);
    view.setBackgroundColor(background.isValid() ? background : view.palette().color(QPalette::Base));
    // Stays an invalid colour unless the dark appearance and the setting under overridesKey are
    // both on.
    QColor override;
    if (platform::NamedColorCatalog::usesDarkAppearance() && defaults.boolForKey(overridesKey))
        override = defaults.colorForKey(colorKey);
    layout.setOverrideTextColor(override);
    layout.setShowsInvisibles(showsInvisibles);
    layout.setShowsInvisiblesWhileSelecting(defaults.boolForKey(QStringLiteral("PLMShowInvisiblesWhenSelecting")));
    if (const QColor invisibles = defaults.colorForKey(QStringLiteral("PLMInvisibleCharactersColor"));
        invisibles.isValid())
        layout.setInvisiblesColor(invisibles);
}
