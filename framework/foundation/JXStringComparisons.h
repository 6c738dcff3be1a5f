#pragma once

#include "framework/AppKitExport.h"

#include <QString>

// Whether one version of a text simply contains the other: every paragraph of the other occurs in it, as it
// is or lightly edited (a few words dropped, a few characters changed). Mobile sync keeps the longer version
// without asking when it does. Lengths and positions count UTF-16 code units.
namespace JXStringComparisons {

enum ContainmentResult : int {
    JXContainmentNone = 0, // neither text contains the other
    JXContainmentEqual = 1, // part of the set, never answered here
    JXContainmentReceiverContainsArgument = 2,
    JXContainmentArgumentContainsReceiver = 3,
};

// The containment of the receiver against the other text.
JX_EXPORT int containmentResultForString(const QString& receiver, const QString& other);

// Whether the paragraph fuzzily contains the shorter paragraph.
JX_EXPORT bool jxParagraphContainsParagraph(const QString& paragraph, const QString& shorterParagraph);

// How many words of the other text occur in the receiver as whole words, in the same order; the other
// text's word count goes to stringWordCount when given. A word is matched literally (characters such as
// "." and "+" stand for themselves), bounded on both sides by anything but a letter, mark, digit or
// connector.
JX_EXPORT qsizetype numberOfMatchingWordsInOrderWithString_stringWordCount(
    const QString& receiver, const QString& other, qsizetype* stringWordCount = nullptr);

// Whether every code unit of the other text occurs in the receiver in the same order; the number of gaps
// (a match not right after the previous one, or a first match not at 0) goes to numberNonConsecutive.
JX_EXPORT bool containsAllCharactersInOrderInString(const QString& receiver, const QString& other);
JX_EXPORT bool containsAllCharactersInOrderInString_numberNonConsecutive(
    const QString& receiver, const QString& other, qsizetype* numberNonConsecutive);

} // namespace JXStringComparisons
