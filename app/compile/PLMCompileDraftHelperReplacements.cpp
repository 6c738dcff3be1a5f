// The replacement lists of the project and of the compile format: plain, whole-word, wildcard ("$@") and
// regular-expression entries, applied once to each piece of compiled text (text that an earlier pass marked
// as handled is left alone).
#include "PLMCompileDraftHelper.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompilePlaceholderText.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"

#include <QDebug>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <type_traits>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;
using platform::StringCompareOptions;

namespace compiledrafthelperreplacements {

using namespace PLMCompilePlaceholderText;

// variable is a search text, a wildcard or a pattern, depending on the rest. regEx is tested
// first, then the wildcard form, and wholeWord counts only for entries that are neither, so it has
// no effect on the other two.
struct Entry {
    QString variable;
    QString replacement;
    bool caseSensitive = false;
    bool regEx = false;
    bool wholeWord = false;
};

// List order is kept and matters, because each entry works on the text the earlier ones left. An
// entry with nothing to search for is dropped here and does not reach the passes below; an empty
// replacement is kept and deletes what it matches. Missing flags read as false.
QList<Entry> entriesOf(const QVariantList& list)
{
    QList<Entry> entries;
    for (const QVariant& value : list) {
        const QVariantMap map = value.toMap();
        const QString variable = map.value(QStringLiteral("variable")).toString();
        if (variable.isEmpty() || map.value(QStringLiteral("ignore")).toBool())
            continue;
        entries.append({variable, map.value(QStringLiteral("replacement")).toString(),
            map.value(QStringLiteral("caseSensitive")).toBool(), map.value(QStringLiteral("regEx")).toBool(),
            map.value(QStringLiteral("wholeWord")).toBool()});
    }
    return entries;
}

bool hasLetter(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

bool isCapitals(const QString& text)
{
    // The letter test is needed because text without letters, such as 123, equals its own upper
    // case and would pass for capitals.
    return hasLetter(text) && text == text.toUpper();
}

// A regular-expression template: "$n" is capture group n (as many digits as name a group), a backslash
// makes the next character literal.
QString expandedTemplate(const QString& replacement, const QRegularExpressionMatch& match)
{
    if (!replacement.contains(u'$') && !replacement.contains(u'\\'))
        return replacement;
    const int groups = match.regularExpression().captureCount();
    QString result;
    for (qsizetype i = 0; i < replacement.size(); ++i) {
        const QChar c = replacement.at(i);
        if (c == u'\\' && i + 1 < replacement.size()) {
            result += replacement.at(++i);
        } else if (c == u'$' && i + 1 < replacement.size() && replacement.at(i + 1).isDigit()) {
            int group = replacement.at(++i).digitValue();
            // Digits are taken only while the number still names an existing group. With 3 groups,
            // $12 is group 1 followed by the character 2; with 12 groups it is group 12.
            while (i + 1 < replacement.size() && replacement.at(i + 1).isDigit()
                && group * 10 + replacement.at(i + 1).digitValue() <= groups)
                group = group * 10 + replacement.at(++i).digitValue();
            // A first digit above the group count, such as $5 with 3 groups, leaves nothing in the
            // result. $0 is the whole match.
            if (group <= groups)
                result += match.captured(group);
        } else {
            result += c;
        }
    }
    return result;
}

qsizetype replaceAll(QString& text, const QString& target, const QString& replacement, StringCompareOptions options,
    Range range, bool wholeWord)
{
    if (wholeWord)
        return JXMutableStringWholeWorldReplace::replaceWholeWordOccurrencesOfString_withString_options_range(
            text, target, replacement, options, range);
    qsizetype count = 0;
    qsizetype end = range.max();
    Range found = platform::rangeOfString(text, target, options, range);
    while (!found.isNotFound()) {
        text.replace(found.location, found.length, replacement);
        // end moves with the text. Replacing 2 characters by 3 in a range that ends at 10 makes it
        // end at 11, so the last characters of the range are still searched.
        end += replacement.size() - found.length;
        ++count;
        // The search goes on behind the inserted text; replacing a by aa would otherwise find its
        // own output again and never finish.
        const qsizetype from = found.location + replacement.size();
        found
            = from < end ? platform::rangeOfString(text, target, options, Range(from, end - from)) : Range::notFound();
    }
    return count;
}

qsizetype replaceAll(MutableAttributedString& text, const QString& target, const QString& replacement,
    StringCompareOptions options, Range range, bool wholeWord)
{
    if (wholeWord)
        return JXMutableAttributedStringUtilities::replaceWholeWordOccurrencesOfString_withString_options_range(
            text, target, replacement, options, range);
    return JXMutableAttributedStringUtilities::replaceOccurrencesOfString_withString_options_range(
        text, target, replacement, options, range);
}

// The plain form of an entry over one stretch; answers the stretch's change in length.
template <typename Text> qsizetype applyPlainEntry(Text& text, const Entry& entry, Range stretch)
{
    const StringCompareOptions options = entry.caseSensitive ? 0 : platform::CaseInsensitiveSearch;
    const qsizetype before = lengthOf(text);
    // True means that the entry was a wildcard, even if nothing matched, so the plain search must
    // not run as well. wholeWord is not passed and has no influence on this form.
    if (PLMCompileDraftHelper::handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
            text, entry.variable, entry.replacement, options, stretch))
        return lengthOf(text) - before;
    // Capitals go first, so that cat to dog turns CAT into DOG and only then Cat and cat into dog.
    // The pass is skipped when the replacement contains the search text: with cat to cats, CAT
    // would become CATS, and the second pass would find CAT in it and leave catsS.
    if (hasLetter(entry.variable) && !entry.caseSensitive
        && !entry.replacement.contains(entry.variable, Qt::CaseInsensitive)) {
        replaceAll(text, entry.variable.toUpper(), entry.replacement.toUpper(), 0, stretch, entry.wholeWord);
        // The stretch takes up the change in length from the first pass; otherwise the second
        // would stop short of its end or run beyond it. It is empty by now if the first pass
        // deleted everything.
        stretch.length += lengthOf(text) - before;
    }
    if (stretch.length > 0)
        replaceAll(text, entry.variable, entry.replacement, options, stretch, entry.wholeWord);
    return lengthOf(text) - before;
}

QRegularExpression expressionOf(const Entry& entry)
{
    // With these options ^ and $ match at each line, and classes such as \w follow Unicode instead
    // of ASCII.
    QRegularExpression::PatternOptions options
        = QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (!entry.caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(entry.variable, options);
}

// The matches of the expression within range, last first.
QList<QRegularExpressionMatch> matchesIn(const QRegularExpression& expression, const QString& string, Range range)
{
    QList<QRegularExpressionMatch> matches;
    // Cutting the view at range.max() keeps a match from running past the range. The start is
    // given as an offset instead, so lookbehind can still see the text before it and positions
    // stay relative to the whole string.
    QRegularExpressionMatchIterator it = expression.globalMatch(QStringView(string).first(range.max()), range.location);
    while (it.hasNext())
        matches.prepend(it.next());
    return matches;
}

void applyRegExEntry(QString& text, const Entry& entry, const QRegularExpression& expression)
{
    // All matches are found before the first change, so replacements are not searched again by
    // this entry. Going from the last to the first, a change in length leaves the positions of the
    // remaining matches correct.
    for (const QRegularExpressionMatch& match : matchesIn(expression, text, Range(0, text.size())))
        text.replace(match.capturedStart(), match.capturedLength(), expandedTemplate(entry.replacement, match));
}

Range paragraphRangeAround(const QString& string, Range range)
{
    // A location of 0 needs its own case, since lastIndexOf takes a start of -1 as the last
    // character. The closing newline belongs to the paragraph: in ab, newline, cd, newline, ef,
    // the range at 4 with length 1 gives start 3 and end 6.
    const qsizetype start = range.location > 0 ? string.lastIndexOf(u'\n', range.location - 1) + 1 : 0;
    const qsizetype lineEnd = string.indexOf(u'\n', range.length > 0 ? range.max() - 1 : range.location);
    const qsizetype end = lineEnd < 0 ? string.size() : lineEnd + 1;
    return Range(start, end - start);
}

bool handledBy(const QVariant& mark, const QString& pattern)
{
    // Only the pattern text is compared, so two entries with the same pattern but different case
    // settings count as the same. Without a mark the list is empty and the answer is false.
    return mark.toMap().value(QStringLiteral("RegExHandled")).toStringList().contains(pattern);
}

// Answers whether the expression matched anywhere it was looked for.
bool applyRegExEntry(MutableAttributedString& text, const Entry& entry, const QRegularExpression& expression,
    const QList<Range>& unhandled)
{
    bool matched = false;
    for (auto it = unhandled.crbegin(); it != unhandled.crend(); ++it) {
        const Range stretch = *it;
        const QString& string = text.string();
        const Range paragraph = paragraphRangeAround(string, stretch);
        Range search = stretch;
        if (!(stretch == paragraph)) {
            // A match may run into text handled before, unless this very pattern was applied there.
            if (stretch.location > paragraph.location) {
                // Looks at the marked run directly before the stretch, no further back than the
                // paragraph start. That run joins the search only if its mark does not list this
                // pattern, so a match can begin in older text without the pattern being applied
                // there twice.
                Range effective;
                const QVariant mark = text.attribute(PLMCompileReplacementsHandledAttributeName, stretch.location - 1,
                    &effective, Range(paragraph.location, stretch.location - paragraph.location));
                if (!handledBy(mark, entry.variable))
                    search = Range(effective.location, search.max() - effective.location);
            }
            if (stretch.max() < paragraph.max()) {
                Range effective;
                const QVariant mark = text.attribute(PLMCompileReplacementsHandledAttributeName, stretch.max(),
                    &effective, Range(stretch.max(), paragraph.max() - stretch.max()));
                // The length is counted from search.location, which may already have moved left,
                // so both extensions hold together.
                if (!handledBy(mark, entry.variable))
                    search.length = effective.max() - search.location;
            }
        }
        const QList<QRegularExpressionMatch> matches = matchesIn(expression, string, search);
        // Set before the skips below, so a pattern counts as applied even when its matches were
        // all tagged or changed nothing.
        matched = matched || !matches.isEmpty();
        for (const QRegularExpressionMatch& match : matches) {
            const Range range(match.capturedStart(), match.capturedLength());
            // Only the first character of a match decides whether it is tagged. An empty match is
            // not looked up, since it may lie at the end of the text, where there is no character
            // to carry an attribute.
            if (range.length > 0 && text.attribute(PLMCompileTagAttributeName, range.location).toBool())
                continue;
            const QString replacement = expandedTemplate(entry.replacement, match);
            if (range.length == 0 && replacement.isEmpty())
                continue;
            text.replaceCharacters(range, replacement);
        }
    }
    return matched;
}

// The stretches of the text without the handled mark, in order.
QList<Range> unhandledStretches(const MutableAttributedString& text)
{
    QList<Range> stretches;
    text.enumerateAttribute(PLMCompileReplacementsHandledAttributeName, Range(0, text.length()), {},
        [&](const QVariant& value, Range range, bool&) {
            if (!value.toMap().value(QStringLiteral("Handled")).toBool())
                stretches.append(range);
        });
    return stretches;
}

// The parts of the stretches that no compile tag covers.
QList<Range> untaggedParts(const MutableAttributedString& text, const QList<Range>& stretches)
{
    QList<Range> parts;
    for (const Range& stretch : stretches) {
        text.enumerateAttribute(
            PLMCompileTagAttributeName, stretch, {}, [&](const QVariant& value, Range range, bool&) {
                if (!value.toBool())
                    parts.append(range);
            });
    }
    return parts;
}

// The wildcard form, for both kinds of text.
template <typename Text>
bool handleWildcard(Text& text, const QString& variable, const QString& replacement, StringCompareOptions options,
    Range range, Range* changedRange)
{
    static const QString wildcard = QStringLiteral("$@");
    if (changedRange)
        *changedRange = range;
    // The wildcard must stand between two fixed texts; at either end nothing would say where the
    // piece stops.
    if (!variable.contains(wildcard) || variable.startsWith(wildcard) || variable.endsWith(wildcard))
        return false;
    const QStringList parts = variable.split(wildcard);
    if (parts.size() < 2 || parts.first().isEmpty() || parts.last().isEmpty())
        return false;
    constexpr bool attributed = std::is_same_v<Text, MutableAttributedString>;
    const bool capturesPieces = replacement.contains(wildcard);
    qsizetype end = range.max();
    qsizetype from = range.location;
    while (from < end) {
        const QString& string = stringOf(text);
        const Range first = platform::rangeOfString(string, parts.first(), options, Range(from, end - from));
        if (first.isNotFound())
            break;
        bool capitals = isCapitals(string.mid(first.location, first.length));
        QList<Range> partMatches {first};
        QStringList pieces;
        QList<AttributedString> attributedPieces;
        bool complete = true;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const qsizetype after = partMatches.last().max();
            const Range next = after <= end
                ? platform::rangeOfString(string, parts.at(i), options, Range(after, end - after))
                : Range::notFound();
            if (next.isNotFound()) {
                complete = false;
                break;
            }
            capitals = capitals && isCapitals(string.mid(next.location, next.length));
            if (capturesPieces) {
                if constexpr (attributed)
                    attributedPieces.append(text.attributedSubstring(Range(after, next.location - after)));
                pieces.append(string.mid(after, next.location - after));
            }
            partMatches.append(next);
        }
        // A part missing after this start is missing after each later start too, so the search can
        // end here instead of trying the next match of the first part.
        if (!complete)
            break;
        const Range whole(first.location, partMatches.last().max() - first.location);
        qsizetype insertedLength = 0;
        if (!capturesPieces) {
            if constexpr (attributed) {
                const Attributes lastAttributes = text.attributesAtIndex(partMatches.last().location);
                text.replaceCharacters(whole, AttributedString(replacement, lastAttributes));
            } else {
                text.replace(whole.location, whole.length, replacement);
            }
            insertedLength = replacement.size();
        } else {
            // Capitals carry over only if every fixed part was in capitals and case was ignored.
            // The wildcard has no letters and survives toUpper, and the pieces keep their own case
            // because they are put in afterwards.
            const QString model
                = (capitals && (options & platform::CaseInsensitiveSearch)) ? replacement.toUpper() : replacement;
            const QStringList literals = model.split(wildcard);
            if constexpr (attributed) {
                MutableAttributedString result;
                for (qsizetype n = 0; n < literals.size(); ++n) {
                    // The literal before the n-th piece looks like the n-th part; the last like the last part.
                    const qsizetype partIndex = qMin<qsizetype>(n, partMatches.size() - 1);
                    const Range at = n < literals.size() - 1 ? partMatches.at(partIndex) : partMatches.last();
                    if (!literals.at(n).isEmpty())
                        result.append(AttributedString(literals.at(n), text.attributesAtIndex(at.location)));
                    // A replacement with more wildcards than pieces repeats the last piece: a$@b
                    // with $@-$@ turns axb into x-x. Surplus pieces are dropped.
                    if (n < literals.size() - 1 && !attributedPieces.isEmpty())
                        result.append(attributedPieces.at(qMin<qsizetype>(n, attributedPieces.size() - 1)));
                }
                text.replaceCharacters(whole, result);
                insertedLength = result.length();
            } else {
                QString result;
                for (qsizetype n = 0; n < literals.size(); ++n) {
                    result += literals.at(n);
                    if (n < literals.size() - 1 && !pieces.isEmpty())
                        result += pieces.at(qMin<qsizetype>(n, pieces.size() - 1));
                }
                text.replace(whole.location, whole.length, result);
                insertedLength = result.size();
            }
        }
        // With [$@] to ($@), x[a]y becomes x(a)y: from moves to 4, behind the new text, and end
        // stays at 5, so inserted text is not matched again.
        end += insertedLength - whole.length;
        from = whole.location + insertedLength;
    }
    if (changedRange)
        *changedRange = Range(range.location, end - range.location);
    return true;
}

} // namespace compiledrafthelperreplacements

bool PLMCompileDraftHelper::handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
    QString& text, const QString& variable, const QString& replacement, StringCompareOptions options, Range range,
    Range* changedRange)
{
    return compiledrafthelperreplacements::handleWildcard(text, variable, replacement, options, range, changedRange);
}

bool PLMCompileDraftHelper::handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
    MutableAttributedString& text, const QString& variable, const QString& replacement, StringCompareOptions options,
    Range range, Range* changedRange)
{
    return compiledrafthelperreplacements::handleWildcard(text, variable, replacement, options, range, changedRange);
}

QStringList PLMCompileDraftHelper::applyReplacementLists(QString& text)
{
    using namespace compiledrafthelperreplacements;
    // Project entries go first, so the format's entries also act on what the project's put in.
    for (const QString& key : {PLMCompileProjectReplacements, PLMCompileFormatReplacements}) {
        const QVariantMap& options
            = key == PLMCompileProjectReplacements ? m_projectCompileOptions : m_formatCompileOptions;
        for (const Entry& entry : entriesOf(options.value(key).toList())) {
            if (entry.regEx) {
                const QRegularExpression expression = expressionOf(entry);
                if (expression.isValid())
                    applyRegExEntry(text, entry, expression);
            } else {
                applyPlainEntry(text, entry, Range(0, text.size()));
            }
        }
    }
    return {};
}

QStringList PLMCompileDraftHelper::applyReplacementLists(MutableAttributedString& text)
{
    using namespace compiledrafthelperreplacements;
    QStringList applied;
    for (const QString& key : {PLMCompileProjectReplacements, PLMCompileFormatReplacements}) {
        const QVariantMap& options
            = key == PLMCompileProjectReplacements ? m_projectCompileOptions : m_formatCompileOptions;
        for (const Entry& entry : entriesOf(options.value(key).toList())) {
            // Worked out anew for each entry, because the one before may have changed the lengths.
            const QList<Range> unhandled = unhandledStretches(text);
            if (unhandled.isEmpty())
                return applied;
            if (entry.regEx) {
                const QRegularExpression expression = expressionOf(entry);
                // The order of the tests matters: the entry has to run even if its pattern is
                // already listed, and contains only prevents a duplicate in the answer. An invalid
                // expression is skipped.
                if (expression.isValid() && applyRegExEntry(text, entry, expression, unhandled)
                    && !applied.contains(entry.variable))
                    applied.append(entry.variable);
                continue;
            }
            const QList<Range> parts = untaggedParts(text, unhandled);
            // From the last part to the first, so that a longer or shorter replacement does not
            // move the parts still to be done.
            for (auto it = parts.crbegin(); it != parts.crend(); ++it)
                applyPlainEntry(text, entry, *it);
        }
    }
    // No mark is written here. The patterns are answered in the form that handledBy looks for
    // under RegExHandled, so whoever marks the text can record them.
    return applied;
}
