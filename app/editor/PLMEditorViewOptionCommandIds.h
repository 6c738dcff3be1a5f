/*
 * Defines the option command ids as shared string constants, so that senders and handlers can name
 * a command without retyping its text. Being inline, each constant is one object across the whole
 * program, although many sources may include the header.
 */
#pragma once

#include <QString>

// The ids of the editor pane's corkboard, outliner and filter options (the action names menus, toolbars and
// shortcuts send).
namespace plmcommand {

// The corkboard, outliner and filter options.
inline const QString dismissOutlinerAndCorkboardFilterBar = QStringLiteral("dismissOutlinerAndCorkboardFilterBar");
// Here and below, each string repeats its constant's name exactly. The string is what gets sent,
// so renaming a constant alone changes no command, while editing a string does.
inline const QString toggleRegExFiltering = QStringLiteral("toggleRegExFiltering");
inline const QString toggleFilterIncludesTextAndNotes = QStringLiteral("toggleFilterIncludesTextAndNotes");
inline const QString toggleFilterControlsVisible = QStringLiteral("toggleFilterControlsVisible");
inline const QString changeCorkboardLayout = QStringLiteral("changeCorkboardLayout");
inline const QString changeCorkboardArrangement = QStringLiteral("changeCorkboardArrangement");
inline const QString toggleArrangeCorkboardByLabel = QStringLiteral("toggleArrangeCorkboardByLabel");
inline const QString commitFreeformCorkboardOrder = QStringLiteral("commitFreeformCorkboardOrder");
// PLMOutlinerDisplayOptions has a flag of similar name for this id, the next three and
// toggleOutlinerUsesFixedHeightRows.
inline const QString toggleOutlinerShowsTitlesOnly = QStringLiteral("toggleOutlinerShowsTitlesOnly");
inline const QString toggleOutlinerHidesIcons = QStringLiteral("toggleOutlinerHidesIcons");
inline const QString toggleOutlinerShowsNumbersWithTitles = QStringLiteral("toggleOutlinerShowsNumbersWithTitles");
inline const QString toggleOutlinerShowsKeywordsAsColorChips
    = QStringLiteral("toggleOutlinerShowsKeywordsAsColorChips");
inline const QString toggleOutlinerCentersContent = QStringLiteral("toggleOutlinerCentersContent");
inline const QString toggleSelectionAffectsOtherEditor = QStringLiteral("toggleSelectionAffectsOtherEditor");
inline const QString changeSelectionAffectsMode = QStringLiteral("changeSelectionAffectsMode");
inline const QString toggleOutlinerColumnVisible = QStringLiteral("toggleOutlinerColumnVisible");
inline const QString toggleOutlinerUsesFixedHeightRows = QStringLiteral("toggleOutlinerUsesFixedHeightRows");
// PLMGroupViewController has a method of this name, which does nothing unless a view overrides it.
inline const QString collapseToCurrentLevel = QStringLiteral("collapseToCurrentLevel");

} // namespace plmcommand
