/*
 * Gives names to the strings that link a menu item, toolbar button or shortcut to the handler that
 * runs for it. Each constant's text repeats its own name, so a rename has to change both, along
 * with whatever sends or stores the old string. Being inline constants, they are one shared object
 * for the whole program however many source files include the header. An id does nothing by
 * itself: registerCommands in PLMProjectMenuCommands, or another owner's registration, has to bind
 * it to a handler.
 */
#pragma once

#include <QString>

// The ids of the project document's menu commands and options, the text display toggles, custom icons and
// script formats (the action names its menu items, toolbar items and shortcuts send), each defined once. The
// room that does a command's work registers it into the document's commands under this id.
namespace plmcommand {

// Snapshots and backups, the project settings sheet, bookmarks, favourites, compiling, printing and styles
// (PLMProjectMenuCommands).
inline const QString takeSnapshotsOfSelection = QStringLiteral("takeSnapshotsOfSelection");
inline const QString takeTitledSnapshotsOfSelection = QStringLiteral("takeTitledSnapshotsOfSelection");
inline const QString orderFrontSnapshotsSheet = QStringLiteral("orderFrontSnapshotsSheet");
// Handled by the backups part, while backupProjectTo goes through a hook of the document.
inline const QString backUpProjectNow = QStringLiteral("backUpProjectNow");
// Its registration carries an enabling test of its own: the project's file address must be a local
// file.
inline const QString backupProjectTo = QStringLiteral("backupProjectTo");
// Registered together with a second id, so two senders reach one handler.
inline const QString showProjectSettings = QStringLiteral("showProjectSettings");
inline const QString showProjectBookmarks = QStringLiteral("showProjectBookmarks");
inline const QString showProjectBookmarksAsQuickReference = QStringLiteral("showProjectBookmarksAsQuickReference");
inline const QString toggleProjectAsFavorite = QStringLiteral("toggleProjectAsFavorite");
inline const QString orderFrontCompileDraftSheet = QStringLiteral("orderFrontCompileDraftSheet");
// The work belongs to the main window, so without one the command just beeps.
inline const QString printCurrentDocument = QStringLiteral("printCurrentDocument");
inline const QString importStyles = QStringLiteral("importStyles");

// The project's options with check marks (PLMProjectMenuCommands).
inline const QString toggleContinuousSpellCheckingForDocument
    = QStringLiteral("toggleContinuousSpellCheckingForDocument");
// The ids of this group are the rows of optionToggles in PLMProjectMenuCommands.cpp, where each is
// paired with a PLMDisplayOption. A new one needs a row there as well, or the registration loop
// gives it no handler.
inline const QString toggleGrammarCheckingForDocument = QStringLiteral("toggleGrammarCheckingForDocument");
// Paired with AutomaticQuoteSubstitution: the option behind an id may go by another name.
inline const QString toggleSmartQuotesForDocument = QStringLiteral("toggleSmartQuotesForDocument");
inline const QString toggleSmartDashesForDocument = QStringLiteral("toggleSmartDashesForDocument");
inline const QString toggleUsesVerticalTextLayout = QStringLiteral("toggleUsesVerticalTextLayout");
inline const QString toggleShowsBinderSubdocumentsCount = QStringLiteral("toggleShowsBinderSubdocumentsCount");
inline const QString toggleShowsInspectorFootnoteNumbering = QStringLiteral("toggleShowsInspectorFootnoteNumbering");
inline const QString toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering
    = QStringLiteral("toggleShowsPromptBeforeUpdatingInspectorFootnoteNumbering");
inline const QString toggleShowLabelsInCorkboards = QStringLiteral("toggleShowLabelsInCorkboards");
inline const QString toggleShowLabelsInBinder = QStringLiteral("toggleShowLabelsInBinder");
inline const QString toggleShowLabelsInIcons = QStringLiteral("toggleShowLabelsInIcons");
inline const QString toggleTintIndexCardsWithLabelColor = QStringLiteral("toggleTintIndexCardsWithLabelColor");
inline const QString toggleTintOutlinerRowsWithLabelColor = QStringLiteral("toggleTintOutlinerRowsWithLabelColor");
inline const QString toggleShowLabelColorsInPlumenings = QStringLiteral("toggleShowLabelColorsInPlumenings");
// Its option is named UsesFullWidthBinderLabels, with a prefix the id lacks.
inline const QString toggleFullWidthBinderLabels = QStringLiteral("toggleFullWidthBinderLabels");
inline const QString toggleShowCardNumbersInCorkboards = QStringLiteral("toggleShowCardNumbersInCorkboards");
inline const QString toggleShowKeywordColorsInCorkboards = QStringLiteral("toggleShowKeywordColorsInCorkboards");
inline const QString toggleShowStatusStampsInCorkboards = QStringLiteral("toggleShowStatusStampsInCorkboards");
inline const QString toggleCorkboardCardNumbersRestartAtSections
    = QStringLiteral("toggleCorkboardCardNumbersRestartAtSections");
inline const QString toggleCorkboardDrawsBlankCardsAsGhosts = QStringLiteral("toggleCorkboardDrawsBlankCardsAsGhosts");
inline const QString toggleCorkboardSnapsToGrid = QStringLiteral("toggleCorkboardSnapsToGrid");

// The text display toggles and the targets panel's (PLMTextDisplayToggles).
inline const QString toggleEditPlumeningsTitles = QStringLiteral("toggleEditPlumeningsTitles");
// This group is outside optionToggles. Menu validation reads the state of the two title toggles,
// this one from onlyShowsPlumeningsTitlesGroups, through PLMProjectDisplayPort and not through the
// display options.
inline const QString togglePlumeningsTitlesForGroupsOnly = QStringLiteral("togglePlumeningsTitlesForGroupsOnly");
inline const QString toggleShowsInvisibles = QStringLiteral("toggleShowsInvisibles");
// Validation reads hidesMarkup and showsInvisibles from the display port too.
inline const QString toggleHidesMarkup = QStringLiteral("toggleHidesMarkup");
inline const QString toggleProjectTargets = QStringLiteral("toggleProjectTargets");

// Custom icons (PLMProjectCustomIcons).
inline const QString addCustomIconForSelectedBinderDocument = QStringLiteral("addCustomIconForSelectedBinderDocument");
inline const QString clearCustomIconForSelectedBinderDocument
    = QStringLiteral("clearCustomIconForSelectedBinderDocument");
inline const QString orderFrontUnicodeIconSheet = QStringLiteral("orderFrontUnicodeIconSheet");
inline const QString orderFrontIconManagerSheet = QStringLiteral("orderFrontIconManagerSheet");

// Script formats (PLMProjectScriptFormats).
inline const QString changeScriptSettings = QStringLiteral("changeScriptSettings");
inline const QString orderFrontScriptSettingsPanel = QStringLiteral("orderFrontScriptSettingsPanel");
inline const QString orderFrontConvertScriptFormatSheet = QStringLiteral("orderFrontConvertScriptFormatSheet");

} // namespace plmcommand
