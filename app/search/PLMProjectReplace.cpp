/*
 * Replaces matches inside an attributed text in place, by regular expression or by a literal
 * search that can be held to word boundaries. The plain-string entry wraps its text in an
 * attributed copy and takes the same path. The expression route collects its matches first and
 * applies them from the end, while the literal route searches again after each replacement and
 * moves forward. Neither replaces an empty match, and both keep their edits within one
 * beginEditing and endEditing pair.
 */
#include "app/search/PLMProjectReplace.h"

#include "framework/foundation/JXRegularExpressionOptions.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXStringWordRange.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/RegularExpression.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>

namespace {

void replaceRange(platform::MutableAttributedString& text, platform::Range range, const QString& replacement,
    const QColor& revisionColor)
{
    text.replaceCharacters(range, replacement);
    // The coloured range is measured by the new text, not the old: three characters at 10 replaced
    // by five colour 10 to 14. A plain deletion leaves nothing to colour.
    if (revisionColor.isValid() && !replacement.isEmpty())
        text.addAttribute(
            platform::ForegroundColorAttributeName, revisionColor, platform::Range(range.location, replacement.size()));
}

bool replaceWithRegularExpression(
    platform::MutableAttributedString& text, const PLMProjectReplaceOptions& options, const QColor& revisionColor)
{
    const platform::RegularExpression expression(options.findString,
        platform::RegularExpression::Options(JXStandardRegularExpressionOptionsWithCaseSensitive(!options.ignoreCase)));
    if (!expression.isValid())
        return false;
    // This copy keeps the text as it was before the edits. The match ranges and the replacement
    // templates refer to it, even while the attributed text is already changing.
    const QString string = text.string();
    const QList<platform::RegularExpressionMatch> matches = expression.matchResultsInString(string);
    bool changed = false;
    text.beginEditing();
    // From the last match to the first, so that the ranges found stay valid.
    for (qsizetype index = matches.size() - 1; index >= 0; --index) {
        const platform::RegularExpressionMatch& match = matches.at(index);
        // An expression such as x* also matches between characters; those empty matches are
        // skipped, so nothing is inserted there.
        if (match.range().isNotFound() || match.range().isEmpty())
            continue;
        const QString replacement = options.replacement.isEmpty()
            ? QString()
            : expression.replacementStringForMatch(match, string, 0, options.replacement);
        replaceRange(text, match.range(), replacement, revisionColor);
        changed = true;
    }
    text.endEditing();
    return changed;
}

// Compares the match with the range of the word around it. For "cat" found in "cats", with a word
// range of 0 to 4, StartsWord accepts since both begin at 0, while WholeWord and EndsWord refuse
// since the match ends at 3.
bool counts(const QString& string, platform::Range match, int kind)
{
    if (kind == PLMProjectReplaceOptions::Contains)
        return true;
    const platform::Range word = JXStringWordRange::wordRangeForRange(string, match);
    switch (kind) {
    case PLMProjectReplaceOptions::StartsWord:
        return word.location == match.location;
    case PLMProjectReplaceOptions::WholeWord:
        return word == match;
    case PLMProjectReplaceOptions::EndsWord:
        return word.max() == match.max();
    default:
        return true;
    }
}

} // namespace

namespace PLMProjectReplace {

bool replaceInText(
    platform::MutableAttributedString& text, const PLMProjectReplaceOptions& options, const QColor& revisionColor)
{
    if (options.findString.isEmpty())
        return false;
    if (options.kind == PLMProjectReplaceOptions::RegularExpression)
        return replaceWithRegularExpression(text, options, revisionColor);

    platform::StringCompareOptions compare = 0;
    if (options.ignoreCase)
        compare |= platform::CaseInsensitiveSearch;
    const bool loose = JXStringAdditions::shouldUseLoosePunctuationForFind(options.findString);
    const bool findIsUppercase = JXStringUtilities::isUppercase(options.findString);
    bool changed = false;
    text.beginEditing();
    qsizetype position = 0;
    while (position < text.length()) {
        // Read again on each pass, because the previous replacement may have changed both the
        // characters and the length.
        const QString string = text.string();
        const platform::Range match = JXStringAdditions::rangeOfString_options_range_loosePunctuation_ignoreDiacritics(
            string, options.findString, compare, platform::Range(position, string.size() - position), loose,
            options.ignoreDiacritics);
        if (match.isNotFound() || match.isEmpty())
            break;
        if (!counts(string, match, options.kind)) {
            position = match.max();
            continue;
        }
        const QString matched = string.mid(match.location, match.length);
        // An all-capitals occurrence keeps its capitals, unless the replacement only changes the letter case
        // or the find text was typed in capitals itself.
        const bool shout = matched.compare(options.replacement, Qt::CaseInsensitive) != 0
            && JXStringUtilities::isUppercase(matched) && !findIsUppercase;
        // With case ignored, finding "cat" and replacing with "dog" turns "CAT" into "DOG". With
        // "Cat" as the replacement, "CAT" becomes "Cat" as typed.
        const QString replacement = shout ? options.replacement.toUpper() : options.replacement;
        replaceRange(text, match, replacement, revisionColor);
        changed = true;
        // Going on after the inserted text keeps it from being searched: replacing "a" with "aa"
        // at 0 continues at 2, where continuing at 0 would never end.
        position = match.location + replacement.size();
    }
    text.endEditing();
    return changed;
}

bool replaceInString(QString& text, const PLMProjectReplaceOptions& options)
{
    // The caller's string is assigned only after a replacement was made, so it is untouched when
    // the result is false.
    platform::MutableAttributedString copy(text);
    if (!replaceInText(copy, options))
        return false;
    text = copy.string();
    return true;
}

} // namespace PLMProjectReplace
