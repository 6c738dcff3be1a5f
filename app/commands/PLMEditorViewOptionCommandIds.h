/*
 * Gives each of the pane's view options one named CommandId, built from a UTF-16 literal spelled
 * exactly like its constant. Because the constants are inline, every source that includes the
 * header shares one object per id. Nothing here ties an id to a handler, so the text is the whole
 * contract: rename the constant alone and the literal still carries the old name, while a mistyped
 * literal compiles without complaint.
 */
#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the editor pane's corkboard, outliner and filter options (the action names menus, toolbars and
// shortcuts send).
namespace plmcommand {

// The corkboard, outliner and filter options.
inline const platform::CommandId dismissOutlinerAndCorkboardFilterBar {u"dismissOutlinerAndCorkboardFilterBar"};
inline const platform::CommandId toggleRegExFiltering {u"toggleRegExFiltering"};
inline const platform::CommandId toggleFilterIncludesTextAndNotes {u"toggleFilterIncludesTextAndNotes"};
inline const platform::CommandId toggleFilterControlsVisible {u"toggleFilterControlsVisible"};
inline const platform::CommandId changeCorkboardLayout {u"changeCorkboardLayout"};
inline const platform::CommandId changeCorkboardArrangement {u"changeCorkboardArrangement"};
inline const platform::CommandId toggleArrangeCorkboardByLabel {u"toggleArrangeCorkboardByLabel"};
inline const platform::CommandId commitFreeformCorkboardOrder {u"commitFreeformCorkboardOrder"};
inline const platform::CommandId toggleOutlinerShowsTitlesOnly {u"toggleOutlinerShowsTitlesOnly"};
inline const platform::CommandId toggleOutlinerHidesIcons {u"toggleOutlinerHidesIcons"};
inline const platform::CommandId toggleOutlinerShowsNumbersWithTitles {u"toggleOutlinerShowsNumbersWithTitles"};
inline const platform::CommandId toggleOutlinerShowsKeywordsAsColorChips {u"toggleOutlinerShowsKeywordsAsColorChips"};
inline const platform::CommandId toggleOutlinerCentersContent {u"toggleOutlinerCentersContent"};
inline const platform::CommandId toggleSelectionAffectsOtherEditor {u"toggleSelectionAffectsOtherEditor"};
// The id names no column, so which one to show or hide has to reach the handler by another route.
inline const platform::CommandId toggleOutlinerColumnVisible {u"toggleOutlinerColumnVisible"};
inline const platform::CommandId toggleOutlinerUsesFixedHeightRows {u"toggleOutlinerUsesFixedHeightRows"};
inline const platform::CommandId collapseToCurrentLevel {u"collapseToCurrentLevel"};

} // namespace plmcommand
