/*
 * Defines the texts that identify the project window's toolbar and the items on it. Each text
 * repeats the name of its constant. The constants are inline, so all files that include this
 * header share one object for each. A saved toolbar is matched by text: a constant may be renamed
 * if its text stays, but a changed text no longer matches what users have stored. A new item needs
 * a text that no other item uses.
 */
#pragma once

#include <QString>

// The identifiers of the project window's toolbar items. The user defaults keep the toolbar's configuration
// in these texts, so they never change (two end in "Itemidentifier").
inline const QString PLMToolbarBinderItemIdentifier = QStringLiteral("PLMToolbarBinderItemIdentifier");
// QStringLiteral keeps the characters in the program's read-only data, so these constants allocate
// nothing at start and are cheap to copy. None of them depends on another, so their order here is
// free.
inline const QString PLMToolbarCollectionsItemIdentifier = QStringLiteral("PLMToolbarCollectionsItemIdentifier");
inline const QString PLMToolbarAddItemIdentifier = QStringLiteral("PLMToolbarAddItemIdentifier");
inline const QString PLMToolbarDeleteItemIdentifier = QStringLiteral("PLMToolbarDeleteItemIdentifier");
inline const QString PLMToolbarCompileDraftItemIdentifier = QStringLiteral("PLMToolbarCompileDraftItemIdentifier");
inline const QString PLMToolbarQuickReferenceItemIdentifier = QStringLiteral("PLMToolbarQuickReferenceItemIdentifier");
inline const QString PLMToolbarKeywordsItemIdentifier = QStringLiteral("PLMToolbarKeywordsItemIdentifier");
// The small "i" in "Itemidentifier" is part of the stored text. QString compares with case, so the
// regular spelling would be a different identifier.
inline const QString PLMToolbarBookmarksItemidentifier = QStringLiteral("PLMToolbarBookmarksItemidentifier");
// Has "Toolbar" a second time before "ItemIdentifier", as do the two backup items and the project
// replace item. An identifier therefore cannot be put together from the item's short name; use the
// constant.
inline const QString PLMToolbarProjectSettingsToolbarItemIdentifier
    = QStringLiteral("PLMToolbarProjectSettingsToolbarItemIdentifier");
inline const QString PLMToolbarViewOptionsItemIdentifier = QStringLiteral("PLMToolbarViewOptionsItemIdentifier");
inline const QString PLMToolbarLayoutsItemIdentifier = QStringLiteral("PLMToolbarLayoutsItemIdentifier");
inline const QString PLMToolbarStatisticsItemIdentifier = QStringLiteral("PLMToolbarStatisticsItemIdentifier");
inline const QString PLMToolbarTargetsItemIdentifier = QStringLiteral("PLMToolbarTargetsItemIdentifier");
inline const QString PLMToolbarFormatBarItemIdentifier = QStringLiteral("PLMToolbarFormatBarItemIdentifier");
inline const QString PLMToolbarToggleRulersItemIdentifier = QStringLiteral("PLMToolbarToggleRulersItemIdentifier");
inline const QString PLMToolbarPageModeItemIdentifier = QStringLiteral("PLMToolbarPageModeItemIdentifier");
inline const QString PLMToolbarTextModeItemIdentifier = QStringLiteral("PLMToolbarTextModeItemIdentifier");
inline const QString PLMToolbarTypewriterScrollingItemIdentifier
    = QStringLiteral("PLMToolbarTypewriterScrollingItemIdentifier");
// Ends in "ModeIdentifier" without "Item", unlike the page mode and text mode items above. Code
// that picks out items by the ending "ItemIdentifier" would miss this one.
inline const QString PLMToolbarFocusModeIdentifier = QStringLiteral("PLMToolbarFocusModeIdentifier");
inline const QString PLMToolbarInvisiblesItemIdentifier = QStringLiteral("PLMToolbarInvisiblesItemIdentifier");
inline const QString PLMToolbarAnnotationItemIdentifier = QStringLiteral("PLMToolbarAnnotationItemIdentifier");
// The footnote, comment and combined footnote-comment items have three separate texts. Compare
// them whole: the start "PLMToolbarFootnote" fits both this one and the combined one.
inline const QString PLMToolbarFootnoteItemIdentifier = QStringLiteral("PLMToolbarFootnoteItemIdentifier");
inline const QString PLMToolbarCommentItemIdentifier = QStringLiteral("PLMToolbarCommentItemIdentifier");
inline const QString PLMToolbarFootnoteCommentItemIdentifier
    = QStringLiteral("PLMToolbarFootnoteCommentItemIdentifier");
inline const QString PLMToolbarTextTableItemIdentifier = QStringLiteral("PLMToolbarTextTableItemIdentifier");
inline const QString PLMToolbarInsertItemIdentifier = QStringLiteral("PLMToolbarInsertItemIdentifier");
inline const QString PLMToolbarShowFontsItemIdentifier = QStringLiteral("PLMToolbarShowFontsItemIdentifier");
inline const QString PLMToolbarFontBiggerItemIdentifier = QStringLiteral("PLMToolbarFontBiggerItemIdentifier");
inline const QString PLMToolbarFontSmallerItemIdentifier = QStringLiteral("PLMToolbarFontSmallerItemIdentifier");
inline const QString PLMToolbarSubscriptItemIdentifier = QStringLiteral("PLMToolbarSubscriptItemIdentifier");
inline const QString PLMToolbarSuperscriptItemIdentifier = QStringLiteral("PLMToolbarSuperscriptItemIdentifier");
inline const QString PLMToolbarSpellingItemIdentifier = QStringLiteral("PLMToolbarSpellingItemIdentifier");
inline const QString PLMToolbarDictionaryItemIdentifier = QStringLiteral("PLMToolbarDictionaryItemIdentifier");
inline const QString PLMToolbarSpeechItemIdentifier = QStringLiteral("PLMToolbarSpeechItemIdentifier");
inline const QString PLMToolbarPrintItemIdentifier = QStringLiteral("PLMToolbarPrintItemIdentifier");
inline const QString PLMToolbarShowColorsItemIdentifier = QStringLiteral("PLMToolbarShowColorsItemIdentifier");
// Copying and pasting of formatting have an identifier each, so a stored toolbar can hold one
// without the other.
inline const QString PLMToolbarCopyFormattingItemIdentifier = QStringLiteral("PLMToolbarCopyFormattingItemIdentifier");
inline const QString PLMToolbarPasteFormattingItemIdentifier
    = QStringLiteral("PLMToolbarPasteFormattingItemIdentifier");
// "PLMToolbarTakeSnapshot" is also the start of the next identifier, so a test by prefix would
// take the one with a title for this one.
inline const QString PLMToolbarTakeSnapshotItemIdentifier = QStringLiteral("PLMToolbarTakeSnapshotItemIdentifier");
inline const QString PLMToolbarTakeSnapshotWithTitleItemIdentifier
    = QStringLiteral("PLMToolbarTakeSnapshotWithTitleItemIdentifier");
inline const QString PLMToolbarExpandAllItemIdentifier = QStringLiteral("PLMToolbarExpandAllItemIdentifier");
inline const QString PLMToolbarCollapseAllItemIdentifier = QStringLiteral("PLMToolbarCollapseAllItemIdentifier");
inline const QString PLMToolbarFolderSyncItemIdentifier = QStringLiteral("PLMToolbarFolderSyncItemIdentifier");
// The second text with a small "i" in "Itemidentifier"; the folder sync item just above has the
// capital, so a line copied from there does not fit here.
inline const QString PLMToolbarMobileSyncItemidentifier = QStringLiteral("PLMToolbarMobileSyncItemidentifier");
// Differs from the next identifier only in "To" against "Now", which is easy to mix up when one
// line is copied from the other.
inline const QString PLMToolbarBackupToToolbarItemIdentifier
    = QStringLiteral("PLMToolbarBackupToToolbarItemIdentifier");
inline const QString PLMToolbarBackupNowToolbarItemIdentifier
    = QStringLiteral("PLMToolbarBackupNowToolbarItemIdentifier");
inline const QString PLMToolbarSearchItemIdentifier = QStringLiteral("PLMToolbarSearchItemIdentifier");
inline const QString PLMToolbarProjectReplaceToolbarItemIdentifier
    = QStringLiteral("PLMToolbarProjectReplaceToolbarItemIdentifier");
inline const QString PLMToolbarFullScreenItemIdentifier = QStringLiteral("PLMToolbarFullScreenItemIdentifier");
inline const QString PLMToolbarInspectorItemIdentifier = QStringLiteral("PLMToolbarInspectorItemIdentifier");
inline const QString PLMToolbarViewModeItemIdentifier = QStringLiteral("PLMToolbarViewModeItemIdentifier");
// An identifier of its own, not a combination: a stored toolbar with this item does not match the
// separate targets and search items, nor the other way round.
inline const QString PLMToolbarTargetsAndSearchItemIdentifier
    = QStringLiteral("PLMToolbarTargetsAndSearchItemIdentifier");
// Distinct from PLMToolbarSearchItemIdentifier, whose text lacks "Field"; the two are not
// interchangeable in a stored toolbar.
inline const QString PLMToolbarSearchFieldItemIdentifier = QStringLiteral("PLMToolbarSearchFieldItemIdentifier");
// This and the next two are separate texts, so each move item is stored and found on its own.
inline const QString PLMToolbarMoveUpDownItemIdentifier = QStringLiteral("PLMToolbarMoveUpDownItemIdentifier");
inline const QString PLMToolbarMoveLeftRightItemIdentifier = QStringLiteral("PLMToolbarMoveLeftRightItemIdentifier");
inline const QString PLMToolbarMoveAllItemIdentifier = QStringLiteral("PLMToolbarMoveAllItemIdentifier");
inline const QString PLMToolbarMathTypeEquationItemIdentifier
    = QStringLiteral("PLMToolbarMathTypeEquationItemIdentifier");

// The label, status and icon choosers of the selection.
inline const QString PLMToolbarChangeLabelItemIdentifier = QStringLiteral("PLMToolbarChangeLabelItemIdentifier");
// Label, status and icon each have their own text, so each chooser can be present in a stored
// toolbar without the others.
inline const QString PLMToolbarChangeStatusItemIdentifier = QStringLiteral("PLMToolbarChangeStatusItemIdentifier");
inline const QString PLMToolbarChangeIconItemIdentifier = QStringLiteral("PLMToolbarChangeIconItemIdentifier");

// The toolbar's identifier, under which the user defaults keep its configuration.
inline const QString PLMMainToolbarIdentifier = QStringLiteral("PLMMainToolbarIdentifier");
