/*
 * Names the entries of the QVariantMap dictionaries that describe script elements, their
 * completion entries and a format's settings; there is no logic here. Writers and readers must go
 * through the same constants, because a lookup with a key that is not in the map reports no error
 * and just yields an invalid QVariant or the caller's default. The texts are therefore part of the
 * data: changing one leaves entries stored under the old text unfound. The inline definitions let
 * several sources include the header without duplicate symbols.
 */
#pragma once

#include <QString>

// Keys of a script element dictionary (one element of a script format) and of a script settings dictionary.
// Each key's text is its name. Fonts are stored as QFont values, colours as QColor values.

inline const QString JXScriptElementTitleKey = QStringLiteral("JXScriptElementTitleKey");
inline const QString JXScriptElementKeyEquivalentKey = QStringLiteral("JXScriptElementKeyEquivalentKey");
inline const QString JXScriptElementFontKey = QStringLiteral("JXScriptElementFontKey");
inline const QString JXScriptElementBoldFontKey = QStringLiteral("JXScriptElementBoldFontKey");
inline const QString JXScriptElementItalicFontKey = QStringLiteral("JXScriptElementItalicFontKey");
inline const QString JXScriptElementUnderlineStyleKey = QStringLiteral("JXScriptElementUnderlineStyleKey");
inline const QString JXScriptElementUnderlineByWordKey = QStringLiteral("JXScriptElementUnderlineByWordKey");
inline const QString JXScriptElementAllCapsKey = QStringLiteral("JXScriptElementAllCapsKey");
inline const QString JXScriptElementTextColorKey = QStringLiteral("JXScriptElementTextColorKey");
inline const QString JXScriptElementStyleDelimiterKey = QStringLiteral("JXScriptElementStyleDelimiterKey");
inline const QString JXScriptElementItalicsAfterDelimiterKey
    = QStringLiteral("JXScriptElementItalicsAfterDelimiterKey");
inline const QString JXScriptElementParenthesisKey = QStringLiteral("JXScriptElementParenthesisKey");
inline const QString JXScriptElementAlignmentKey = QStringLiteral("JXScriptElementAlignmentKey");
inline const QString JXScriptElementSpacingKey = QStringLiteral("JXScriptElementSpacingKey");
inline const QString JXScriptElementSpacingBeforeKey = QStringLiteral("JXScriptElementSpacingBeforeKey");
// The key names say inches, but a format also carries a units value under
// PLMScriptSettingsParagraphStyleUnitsKey, so a length has to be read together with it. At 72
// points to the inch, 1.5 is 108 points in inches, about 42.5 points in centimetres and 1.5 points
// otherwise.
inline const QString JXScriptElementFirstLineHeadIndentInInchesKey
    = QStringLiteral("JXScriptElementFirstLineHeadIndentInInchesKey");
inline const QString JXScriptElementHeadIndentInInchesKey = QStringLiteral("JXScriptElementHeadIndentInInchesKey");
inline const QString JXScriptElementTailIndentInInchesKey = QStringLiteral("JXScriptElementTailIndentInInchesKey");
inline const QString JXScriptElementFirstTabInInchesKey = QStringLiteral("JXScriptElementFirstTabInInchesKey");
// Script paragraph style equality ignores the writing direction, so two elements that differ only
// in this cannot be told apart by their paragraph style.
inline const QString JXScriptElementWritingDirectionKey = QStringLiteral("JXScriptElementWritingDirectionKey");
inline const QString JXScriptElementMinimumLineHeightKey = QStringLiteral("JXScriptElementMinimumLineHeightKey");
inline const QString JXScriptElementMaximumLineHeightKey = QStringLiteral("JXScriptElementMaximumLineHeightKey");
// Also left out of script paragraph style equality, unlike the tab stops, which are compared one
// by one.
inline const QString JXScriptElementDefaultTabIntervalInInchesKey
    = QStringLiteral("JXScriptElementDefaultTabIntervalInInchesKey");
inline const QString JXScriptElementMinimumTabNumberKey = QStringLiteral("JXScriptElementMinimumTabNumberKey");
inline const QString JXScriptElementCompilePrefixKey = QStringLiteral("JXScriptElementCompilePrefixKey");
inline const QString JXScriptElementCompilePrefixForPrintOnlyKey
    = QStringLiteral("JXScriptElementCompilePrefixForPrintOnlyKey");
// Neither the constant nor its text ends in Key like its neighbours. The text is what lookups use,
// so adding the suffix there would miss existing entries.
inline const QString JXScriptElementCompileNumberingType = QStringLiteral("JXScriptElementCompileNumberingType");
inline const QString JXScriptElementKeepWithNextKey = QStringLiteral("JXScriptElementKeepWithNextKey");
// The text helper answers with a tag, a position in the element list, so inserting or moving
// elements shifts what a tag means. In a list of seven, 0 to 6 are elements while 7 and 8 are the
// two general text entries.
inline const QString JXScriptElementNextElementOnReturnKey = QStringLiteral("JXScriptElementNextElementOnReturnKey");
inline const QString JXScriptElementAddColonBeforeReturnKey = QStringLiteral("JXScriptElementAddColonBeforeReturnKey");
// Takes precedence over the Tab targets: for an element that allows tabs, the helper reports no
// next element on Tab, whether the paragraph is empty or already has text.
inline const QString JXScriptElementAllowTabsKey = QStringLiteral("JXScriptElementAllowTabsKey");
inline const QString JXScriptElementEmptyLineTabShouldInsertStringKey
    = QStringLiteral("JXScriptElementEmptyLineTabShouldInsertStringKey");
inline const QString JXScriptElementNextElementOnEmptyLineTabKey
    = QStringLiteral("JXScriptElementNextElementOnEmptyLineTabKey");
inline const QString JXScriptElementStringToInsertOnEmptyLineTabKey
    = QStringLiteral("JXScriptElementStringToInsertOnEmptyLineTabKey");
// Tab after typing has keys separate from those for Tab on an empty line, so a change to one case
// does not carry over to the other.
inline const QString JXScriptElementNextElementOnTabAfterTypingKey
    = QStringLiteral("JXScriptElementNextElementOnTabAfterTypingKey");
inline const QString JXScriptElementStringToInsertOnTabAfterTypingKey
    = QStringLiteral("JXScriptElementStringToInsertOnTabAfterTypingKey");
inline const QString JXScriptElementAutoCompleteListKey = QStringLiteral("JXScriptElementAutoCompleteListKey");
inline const QString JXScriptElementUseScriptAutoCompleteListKey
    = QStringLiteral("JXScriptElementUseScriptAutoCompleteListKey");
inline const QString JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey
    = QStringLiteral("JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey");
inline const QString JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey
    = QStringLiteral("JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey");
inline const QString JXScriptElementAutoCompletePhraseStartDelimiterKey
    = QStringLiteral("JXScriptElementAutoCompletePhraseStartDelimiterKey");
inline const QString JXScriptElementAutoCompletePhraseEndDelimiterKey
    = QStringLiteral("JXScriptElementAutoCompletePhraseEndDelimiterKey");

// A completion entry of an element's list.
inline const QString JXScriptCompletionTitleKey = QStringLiteral("title");
// For completion entries the text differs from the constant's name, so stored data must be
// searched for the short text.
inline const QString JXScriptCompletionGoToNextLineKey = QStringLiteral("goToNextLine");

inline const QString PLMScriptSettingsFormatTitleKey = QStringLiteral("PLMScriptSettingsFormatTitleKey");
// The order of this list carries meaning, since an element's position is its tag.
inline const QString PLMScriptSettingsElementsKey = QStringLiteral("PLMScriptSettingsElementsKey");
inline const QString PLMScriptSettingsParagraphStyleUnitsKey
    = QStringLiteral("PLMScriptSettingsParagraphStyleUnitsKey");
