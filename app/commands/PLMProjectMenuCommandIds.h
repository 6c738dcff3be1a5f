/*
 * Names the commands behind the project's menus as CommandId constants, grouped by the owner that
 * registers their handlers. A command passes through here as text only: an item sends an action
 * name, and the handler is registered under the constant holding that same name. Both sides
 * therefore depend on the literal staying unchanged, while the order of the lines carries no
 * meaning. Each id is const, so a check mark's state or a chosen value cannot be kept in it and
 * belongs to the owner of the option.
 */
#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the project document's menu commands and options, the text display toggles, custom icons and
// script formats (the action names its menu items, toolbar items and shortcuts send), each defined once. The
// room that does a command's work registers it into the document's commands under this id.
namespace plmcommand {

// Snapshots and backups, the project settings sheet, bookmarks, favourites, compiling, printing and styles
// (PLMProjectMenuCommands).
inline const platform::CommandId takeSnapshotsOfSelection {u"takeSnapshotsOfSelection"};
inline const platform::CommandId takeTitledSnapshotsOfSelection {u"takeTitledSnapshotsOfSelection"};
inline const platform::CommandId closeTakeSnapshotWithTitlePanel {u"closeTakeSnapshotWithTitlePanel"};
inline const platform::CommandId orderFrontSnapshotsSheet {u"orderFrontSnapshotsSheet"};
inline const platform::CommandId backUpProjectNow {u"backUpProjectNow"};
// The small u in "backup" is part of the name, unlike the capital in backUpProjectNow. An item
// that sends "backUpProjectTo" sends different text from this id.
inline const platform::CommandId backupProjectTo {u"backupProjectTo"};
inline const platform::CommandId showProjectSettings {u"showProjectSettings"};
inline const platform::CommandId showProjectBookmarks {u"showProjectBookmarks"};
inline const platform::CommandId showProjectBookmarksAsQuickReference {u"showProjectBookmarksAsQuickReference"};
inline const platform::CommandId toggleProjectAsFavorite {u"toggleProjectAsFavorite"};
inline const platform::CommandId orderFrontCompileDraftSheet {u"orderFrontCompileDraftSheet"};
// Separate from printDocument, which PLMDocumentCommandIds.h lists among the project document's
// own commands. The two strings differ, so each needs a registration of its own.
inline const platform::CommandId printCurrentDocument {u"printCurrentDocument"};

// The project's options with check marks (PLMProjectMenuCommands).
inline const platform::CommandId toggleContinuousSpellCheckingForDocument {u"toggleContinuousSpellCheckingForDocument"};
// AppKit's text views have a toggleGrammarChecking action of their own. The ForDocument ending
// keeps the project's option under a different name; without it the two would read alike in a menu
// item.
inline const platform::CommandId toggleGrammarCheckingForDocument {u"toggleGrammarCheckingForDocument"};
inline const platform::CommandId toggleSmartQuotesForDocument {u"toggleSmartQuotesForDocument"};
inline const platform::CommandId toggleSmartDashesForDocument {u"toggleSmartDashesForDocument"};
inline const platform::CommandId toggleUsesVerticalTextLayout {u"toggleUsesVerticalTextLayout"};
inline const platform::CommandId toggleShowsBinderSubdocumentsCount {u"toggleShowsBinderSubdocumentsCount"};
inline const platform::CommandId toggleShowsInspectorFootnoteNumbering {u"toggleShowsInspectorFootnoteNumbering"};
inline const platform::CommandId toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering {u"toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering"};
inline const platform::CommandId toggleShowLabelsInCorkboards {u"toggleShowLabelsInCorkboards"};
inline const platform::CommandId toggleShowLabelsInBinder {u"toggleShowLabelsInBinder"};
inline const platform::CommandId toggleShowLabelsInIcons {u"toggleShowLabelsInIcons"};
// LabelColor is singular here and in toggleTintOutlinerRowsWithLabelColor, but plural in
// toggleShowLabelColorsInPlumenings. Copy the spelling into menus and shortcuts instead of
// retyping it, since the literal is not checked against the constant.
inline const platform::CommandId toggleTintIndexCardsWithLabelColor {u"toggleTintIndexCardsWithLabelColor"};
inline const platform::CommandId toggleTintOutlinerRowsWithLabelColor {u"toggleTintOutlinerRowsWithLabelColor"};
inline const platform::CommandId toggleShowLabelColorsInPlumenings {u"toggleShowLabelColorsInPlumenings"};
inline const platform::CommandId toggleFullWidthBinderLabels {u"toggleFullWidthBinderLabels"};
inline const platform::CommandId toggleShowCardNumbersInCorkboards {u"toggleShowCardNumbersInCorkboards"};
inline const platform::CommandId toggleShowKeywordColorsInCorkboards {u"toggleShowKeywordColorsInCorkboards"};
inline const platform::CommandId toggleShowStatusStampsInCorkboards {u"toggleShowStatusStampsInCorkboards"};
inline const platform::CommandId toggleCorkboardCardNumbersRestartAtSections {u"toggleCorkboardCardNumbersRestartAtSections"};
inline const platform::CommandId toggleCorkboardDrawsBlankCardsAsGhosts {u"toggleCorkboardDrawsBlankCardsAsGhosts"};
inline const platform::CommandId toggleCorkboardSnapsToGrid {u"toggleCorkboardSnapsToGrid"};

// The text display toggles and the targets panel's (PLMTextDisplayToggles).
inline const platform::CommandId toggleEditPlumeningsTitles {u"toggleEditPlumeningsTitles"};
inline const platform::CommandId togglePlumeningsTitlesForGroupsOnly {u"togglePlumeningsTitlesForGroupsOnly"};
inline const platform::CommandId toggleShowsInvisibles {u"toggleShowsInvisibles"};
inline const platform::CommandId toggleHidesMarkup {u"toggleHidesMarkup"};
// PLMProjectCommandIds.h has another id for the targets panel, orderFrontProjectTargetsPanel. They
// are independent, so a change to how the panel is shown has to consider both.
inline const platform::CommandId toggleProjectTargets {u"toggleProjectTargets"};

// Custom icons (PLMProjectCustomIcons).
inline const platform::CommandId addCustomIconForSelectedBinderDocument {u"addCustomIconForSelectedBinderDocument"};
inline const platform::CommandId clearCustomIconForSelectedBinderDocument {u"clearCustomIconForSelectedBinderDocument"};
inline const platform::CommandId orderFrontUnicodeIconSheet {u"orderFrontUnicodeIconSheet"};
inline const platform::CommandId orderFrontIconManagerSheet {u"orderFrontIconManagerSheet"};

// Script formats (PLMProjectScriptFormats).
inline const platform::CommandId changeScriptSettings {u"changeScriptSettings"};
// Differs from changeScriptSettings in more than the verb: this name asks for a panel, that one
// for a change, and neither says which format is meant.
inline const platform::CommandId orderFrontScriptSettingsPanel {u"orderFrontScriptSettingsPanel"};
inline const platform::CommandId orderFrontConvertScriptFormatSheet {u"orderFrontConvertScriptFormatSheet"};

} // namespace plmcommand
