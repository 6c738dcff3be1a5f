// Which update each followed preference, project setting and appearance change runs in composition mode.
#include "app/composition/PLMCompositionAppearanceRouting.h"

#include "platform/foundation/Localized.h"

#include <QHash>

#include <functional>

// Defined out of line, so the class's one virtual function that isn't pure has its body here and
// its virtual table is emitted with this file.
PLMCompositionAppearanceUpdates::~PLMCompositionAppearanceUpdates() = default;

namespace PLMCompositionAppearanceRouting {

// Each key listed here also has an entry in preferenceRoutes(); the two lists must be changed
// together. A key only in this list would be observed, yet route() would answer false and nothing
// would update. A key only in the routes would never be registered from here.
const QStringList& preferencesToObserve()
{
    static const QStringList keys {QStringLiteral("PLMNotesFont"), QStringLiteral("PLMIndexCardsTextFont"),
        QStringLiteral("PLMIndexCardsTitleFont"), QStringLiteral("PLMCommentsFont"), QStringLiteral("PLMFootnotesFont"),
        QStringLiteral("PLMUsesCustomFootnotesFont"), QStringLiteral("PLMInspectorFootnotesUseFootnotesFont"),
        QStringLiteral("PLMFullScreenBackgroundColor"), QStringLiteral("PLMEditorTextAttributes"),
        QStringLiteral("PLMDefaultWritingDirection"), QStringLiteral("PLMEditPlumeningsTitleFont"),
        QStringLiteral("PLMCenterEditPlumeningsTitles"), QStringLiteral("PLMUnderlineEditPlumeningsTitles"),
        QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFolders"),
        QStringLiteral("PLMPlumeningsDisplayPageBreakBeforeFiles"),
        QStringLiteral("PLMFullScreenPlumeningTitlesForegroundColor"),
        QStringLiteral("PLMFullScreenPlumeningTitlesBackgroundColor"),
        QStringLiteral("PLMEditPlumeningsTitlesUseBackgroundColor"),
        QStringLiteral("PLMFullScreenInspectorUsesDarkAppearance"), QStringLiteral("PLMFullScreenPaperColor"),
        QStringLiteral("PLMFullScreenOverrideTextColor"), QStringLiteral("PLMFullScreenTextColor"),
        QStringLiteral("PLMFullScreenOverrideInspectorTextColor"), QStringLiteral("PLMFullScreenInspectorTextColor"),
        QStringLiteral("PLMRulerUnits"), QStringLiteral("PLMLabelTintOpacity"),
        QStringLiteral("PLMFootnoteCommentsBackgroundColor"), QStringLiteral("PLMFirstRevisionColor"),
        QStringLiteral("PLMSecondRevisionColor"), QStringLiteral("PLMThirdRevisionColor"),
        QStringLiteral("PLMFourthRevisionColor"), QStringLiteral("PLMFifthRevisionColor"),
        QStringLiteral("PLMNotesUseRevisionColors"), QStringLiteral("PLMPlumeningsDoNotShowSeparatorsAboveTitles"),
        QStringLiteral("PLMPlumeningsTitleSizeReductionPerLevel"), QStringLiteral("PLMPlumeningsTitlesMinimumSize"),
        QStringLiteral("PLMPlumeningsSeparatorType"), QStringLiteral("PLMPlumeningsScriptSeparatorType")};
    return keys;
}

// These are the four key paths the Project case of route() compares by name. A new setting needs
// both an entry here and a branch there.
const QStringList& observedProjectKeyPaths()
{
    static const QStringList keys {QStringLiteral("editPlumeningsShowsTitles"),
        QStringLiteral("onlyShowsPlumeningsTitlesGroups"), QStringLiteral("fullScreenBackgroundImageInfo"),
        QStringLiteral("revisionMode")};
    return keys;
}

namespace {

using Update = std::function<void(PLMCompositionAppearanceUpdates&)>;

// Built on the first call and kept for the life of the program. Preferences that end in the same
// work share one entry, so a change to any of the five revision colours runs
// updateRevisionColors() once for that key.
const QHash<QString, Update>& preferenceRoutes()
{
    static const QHash<QString, Update> routes = [] {
        QHash<QString, Update> made;
        // Gives every key of the list its own copy of the update. Inserting replaces an earlier
        // value, so a key written in two add() calls would run just the later update; keep each
        // key in one call.
        auto add = [&made](std::initializer_list<const char*> keys, const Update& update) {
            for (const char* key : keys)
                made.insert(QString::fromLatin1(key), update);
        };
        using U = PLMCompositionAppearanceUpdates;
        add({"PLMEditorTextAttributes"}, [](U& u) { u.updateAggregatedSeparatorAttributes(); });
        add({"PLMNotesFont"}, [](U& u) { u.notesFontDidChange(); });
        add({"PLMDefaultWritingDirection"}, [](U& u) { u.defaultWritingDirectionDidChange(); });
        add({"PLMEditPlumeningsTitleFont", "PLMCenterEditPlumeningsTitles", "PLMUnderlineEditPlumeningsTitles",
                "PLMFullScreenPlumeningTitlesForegroundColor", "PLMFullScreenPlumeningTitlesBackgroundColor",
                "PLMEditPlumeningsTitlesUseBackgroundColor"},
            [](U& u) { u.updateEditPlumeningsTitleFormat(); });
        add({"PLMPlumeningsDisplayPageBreakBeforeFolders", "PLMPlumeningsDisplayPageBreakBeforeFiles"},
            [](U& u) { u.updateAggregatedSeparatorPageBreaks(); });
        add({"PLMIndexCardsTextFont"}, [](U& u) { u.updateIndexCardTextFont(); });
        add({"PLMIndexCardsTitleFont"}, [](U& u) { u.updateIndexCardTitleHeight(); });
        add({"PLMFootnoteCommentsBackgroundColor"}, [](U& u) { u.updateFootnoteCommentsColor(); });
        add({"PLMFullScreenBackgroundColor"}, [](U& u) { u.updateFullScreenBackgroundColor(); });
        // The only preferences here that run two updates, the ruler first and the fade controls
        // after it.
        add({"PLMFullScreenPaperColor", "PLMFullScreenOverrideTextColor", "PLMFullScreenTextColor"}, [](U& u) {
            u.updateRulerColorsIfNecessary();
            u.updateControlsWithCurrentFadeSettings();
        });
        add({"PLMFullScreenOverrideInspectorTextColor", "PLMFullScreenInspectorTextColor"},
            [](U& u) { u.updateNotesOverrideColor(); });
        add({"PLMCommentsFont", "PLMUsesCustomFootnotesFont", "PLMFootnotesFont",
                "PLMInspectorFootnotesUseFootnotesFont"},
            [](U& u) { u.updateCommentAttributes(); });
        add({"PLMRulerUnits"}, [](U& u) { u.updateRulerUnits(); });
        add({"PLMLabelTintOpacity", "PLMPlumeningsDoNotShowSeparatorsAboveTitles"},
            [](U& u) { u.redisplayJoinedText(); });
        add({"PLMFirstRevisionColor", "PLMSecondRevisionColor", "PLMThirdRevisionColor", "PLMFourthRevisionColor",
                "PLMFifthRevisionColor", "PLMNotesUseRevisionColors"},
            [](U& u) { u.updateRevisionColors(); });
        add({"PLMPlumeningsTitleSizeReductionPerLevel", "PLMPlumeningsTitlesMinimumSize"},
            [](U& u) { u.refreshTitleSizesInPlumenings(); });
        add({"PLMPlumeningsSeparatorType", "PLMPlumeningsScriptSeparatorType"},
            [](U& u) { u.updatePlumeningsSeparatorLines(); });
        add({"PLMFullScreenInspectorUsesDarkAppearance"}, [](U& u) { u.updateInspectorAppearance(); });
        return made;
    }();
    return routes;
}

} // namespace

// Project and Application keys are compared right in the switch, while Preferences leaves it and
// looks the key up in the table. A key unknown to its source runs nothing and returns false. The
// source matters as well as the key: "revisionMode" is found as a Project change but not as a
// preference.
bool route(PLMCompositionChangeSource source, const QString& key, PLMCompositionAppearanceUpdates& updates)
{
    switch (source) {
    case PLMCompositionChangeSource::Project:
        if (key == QLatin1String("editPlumeningsShowsTitles")
            || key == QLatin1String("onlyShowsPlumeningsTitlesGroups"))
            updates.updatePlumeningsTitles();
        else if (key == QLatin1String("fullScreenBackgroundImageInfo"))
            updates.updateBackgroundImageSettings();
        else if (key == QLatin1String("revisionMode"))
            updates.updateRevisionColors();
        else
            return false;
        return true;
    // The application reports a single key, and it ends in the same update as the
    // PLMFullScreenInspectorUsesDarkAppearance preference.
    case PLMCompositionChangeSource::Application:
        if (key != QLatin1String("effectiveAppearance"))
            return false;
        updates.updateInspectorAppearance();
        return true;
    case PLMCompositionChangeSource::Preferences:
        break;
    }
    const auto found = preferenceRoutes().constFind(key);
    if (found == preferenceRoutes().constEnd())
        return false;
    (*found)(updates);
    return true;
}

} // namespace PLMCompositionAppearanceRouting

// Works out the whole strip from five facts. With the fade on the window and a backdrop picture,
// enabled is false and so the fader is hidden. With the fade on the paper and the same picture,
// enabled is true, the slider starts at 0.0, and the fader goes only in page view.
PLMCompositionFadeControls PLMCompositionFadeControls::forState(
    bool fadeActsOnPaper, bool hasBackdropPicture, bool backgroundIsPattern, bool pageView, bool separateSpace)
{
    PLMCompositionFadeControls controls;
    controls.textDrawsBackground = !fadeActsOnPaper;
    controls.label = fadeActsOnPaper ? platform::localized("Paper Fade") : platform::localized("Background Fade");
    // The paper can fade away completely, but the window's background stops at a tenth.
    controls.sliderMinimum = fadeActsOnPaper ? 0.0 : 0.1;
    // A picture or a pattern rules out the background fade, but neither has a say once the fade
    // acts on the paper.
    controls.enabled = fadeActsOnPaper || (!hasBackdropPicture && !backgroundIsPattern);
    controls.widthAndPositionHidden = pageView;
    // Depends on enabled, so it must be worked out after it. A separate space hides the fader for
    // the background fade but leaves the paper fade's alone.
    controls.faderHidden = !controls.enabled || pageView || (separateSpace && !fadeActsOnPaper);
    return controls;
}
