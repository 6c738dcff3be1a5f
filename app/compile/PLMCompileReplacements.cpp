// The replacement lists of the project and of the compile format: plain, whole-word, wildcard ("$@") and
// regular-expression entries, applied once to each piece of compiled text (text that an earlier pass marked
// as handled is left alone).
#include "PLMCompileReplacements.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompilePlaceholderText.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/conversion/JXBatchedTextEdits.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/TextBoundaries.h"

#include <QDebug>
#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QVarLengthArray>
#include <algorithm>
#include <optional>
#include <type_traits>
#include <vector>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;
using platform::StringCompareOptions;

namespace plmcompilereplacements {

using namespace PLMCompilePlaceholderText;

struct Entry {
    QString variable;
    QString replacement;
    bool caseSensitive = false;
    bool regEx = false;
    bool wholeWord = false;
};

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
            while (i + 1 < replacement.size() && replacement.at(i + 1).isDigit()
                && group * 10 + replacement.at(i + 1).digitValue() <= groups)
                group = group * 10 + replacement.at(++i).digitValue();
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
    // Each search starts behind the previous occurrence, so the occurrences are those of the text as it was:
    // the result is built in one walk rather than by moving the rest of the text at every occurrence.
    const Range bounded = platform::clampRange(range, text.size());
    qsizetype count = 0;
    QString result;
    qsizetype copied = 0;
    for (Range found = platform::rangeOfString(text, target, options, bounded); !found.isNotFound();) {
        if (count == 0)
            result.reserve(text.size());
        result.append(QStringView(text).sliced(copied, found.location - copied));
        result.append(replacement);
        copied = found.max();
        ++count;
        found = copied < bounded.max()
            ? platform::rangeOfString(text, target, options, Range(copied, bounded.max() - copied))
            : Range::notFound();
    }
    if (count > 0) {
        result.append(QStringView(text).sliced(copied));
        text = std::move(result);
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
    if (PLMCompileReplacements::handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
            text, entry.variable, entry.replacement, options, stretch))
        return lengthOf(text) - before;
    if (hasLetter(entry.variable) && !entry.caseSensitive
        && !entry.replacement.contains(entry.variable, Qt::CaseInsensitive)) {
        replaceAll(text, entry.variable.toUpper(), entry.replacement.toUpper(), 0, stretch, entry.wholeWord);
        stretch.length += lengthOf(text) - before;
    }
    if (stretch.length > 0)
        replaceAll(text, entry.variable, entry.replacement, options, stretch, entry.wholeWord);
    return lengthOf(text) - before;
}

QRegularExpression expressionOf(const Entry& entry)
{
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
    QRegularExpressionMatchIterator it = expression.globalMatch(QStringView(string).first(range.max()), range.location);
    while (it.hasNext())
        matches.prepend(it.next());
    return matches;
}

void applyRegExEntry(QString& text, const Entry& entry, const QRegularExpression& expression)
{
    const QList<QRegularExpressionMatch> matches = matchesIn(expression, text, Range(0, text.size()));
    if (matches.isEmpty())
        return;
    // The matches are those of the text as it was: one walk builds the result.
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    for (auto it = matches.crbegin(); it != matches.crend(); ++it) {
        result.append(QStringView(text).sliced(copied, it->capturedStart() - copied));
        result.append(expandedTemplate(entry.replacement, *it));
        copied = it->capturedEnd();
    }
    result.append(QStringView(text).sliced(copied));
    text = std::move(result);
}

// A replacement of characters by plain ones, which take the attributes replaceCharacters would give them.
struct PlainEdit {
    Range range;
    QString string;
};

// Replacements of a long attributed text gathered and then made in one rebuild: made one by one, each would
// move the rest of the text, so a pass over thousands of matches or stretches grew with their product.
class GatheredReplacements {
public:
    explicit GatheredReplacements(MutableAttributedString& text)
        : m_text(text)
    {
    }

    bool isEmpty() const { return m_pending.empty(); }
    // Where the first gathered replacement starts (the text before it is as the one-by-one order leaves it).
    qsizetype lowestLocation() const { return m_pending.empty() ? m_text.length() : m_lowest; }

    // Replacements come in groups, each group in text order and each before the groups gathered already.
    void addGroup(std::vector<PlainEdit> group)
    {
        if (group.empty())
            return;
        m_lowest = group.front().range.location;
        m_groups.push_back(std::move(group));
        m_pending.push_back(m_groups.size() - 1);
    }

    void apply()
    {
        if (m_pending.empty())
            return;
        std::vector<PlainEdit> all;
        for (auto it = m_pending.crbegin(); it != m_pending.crend(); ++it)
            for (PlainEdit& one : m_groups[*it])
                all.push_back(std::move(one));
        m_pending.clear();
        m_groups.clear();
        if (!applyWithinRuns(all))
            applyAnyhow(all);
    }

private:
    // Every edit inside one attribute run (an insertion belongs to the run of the character before it): the
    // runs are rebuilt string by string, with no attributed piece per edit.
    bool applyWithinRuns(const std::vector<PlainEdit>& edits)
    {
        const qsizetype runCount = m_text.runCount();
        if (runCount == 0)
            return false;
        std::vector<qsizetype> runs;
        runs.reserve(edits.size());
        qsizetype run = 0;
        for (const PlainEdit& edit : edits) {
            const qsizetype inRun
                = edit.range.length > 0 ? edit.range.location : std::max<qsizetype>(0, edit.range.location - 1);
            while (run + 1 < runCount && m_text.runRange(run).max() <= inRun)
                ++run;
            if (edit.range.max() > m_text.runRange(run).max())
                return false;
            runs.push_back(run);
        }
        const qsizetype firstRun = runs.front();
        const qsizetype lastRun = runs.back();
        const QString& string = m_text.string();
        MutableAttributedString rebuilt;
        size_t next = 0;
        for (qsizetype at = firstRun; at <= lastRun; ++at) {
            const Range runRange = m_text.runRange(at);
            QString piece;
            qsizetype copied = runRange.location;
            for (; next < edits.size() && runs[next] == at; ++next) {
                const PlainEdit& edit = edits[next];
                piece.append(QStringView(string).sliced(copied, edit.range.location - copied));
                piece.append(edit.string);
                copied = edit.range.max();
            }
            piece.append(QStringView(string).sliced(copied, runRange.max() - copied));
            rebuilt.append(AttributedString(piece, m_text.runAttributes(at)));
        }
        const qsizetype start = m_text.runRange(firstRun).location;
        m_text.replaceCharacters(Range(start, m_text.runRange(lastRun).max() - start), rebuilt);
        return true;
    }

    void applyAnyhow(const std::vector<PlainEdit>& edits)
    {
        std::vector<JXBatchedTextEdits::Replacement> replacements;
        replacements.reserve(edits.size());
        for (const PlainEdit& edit : edits) {
            Attributes inherited;
            if (!edit.string.isEmpty()) {
                if (edit.range.length > 0)
                    inherited = m_text.attributesAtIndex(edit.range.location);
                else if (edit.range.location > 0)
                    inherited = m_text.attributesAtIndex(edit.range.location - 1);
                else if (m_text.length() > 0)
                    inherited = m_text.attributesAtIndex(0);
            }
            replacements.emplace_back(edit.range, AttributedString(edit.string, inherited));
        }
        JXBatchedTextEdits::replaceRanges(m_text, replacements);
    }

    MutableAttributedString& m_text;
    std::vector<std::vector<PlainEdit>> m_groups;
    std::vector<size_t> m_pending;
    qsizetype m_lowest = 0;
};

// Case folded as the case-insensitive search folds it, with ASCII at no cost.
inline char16_t folded(QChar c)
{
    const char16_t unit = c.unicode();
    if (unit < 128)
        return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 32) : unit;
    return c.toCaseFolded().unicode();
}

// The case-insensitive occurrences of an ASCII target in one walk (a walk that folds each character once,
// several times quicker than the general search, which each entry of a long list runs over the whole text).
QList<Range> caseInsensitiveASCIIOccurrences(const QString& string, const QString& target, Range range)
{
    QList<Range> found;
    QVarLengthArray<char16_t, 32> wanted;
    for (const QChar c : target)
        wanted.append(folded(c));
    const qsizetype size = wanted.size();
    const qsizetype last = range.max() - size;
    const QChar* characters = string.constData();
    // The first character in both cases: most characters are told apart by two comparisons.
    const char16_t first = wanted[0];
    const char16_t firstUpper = first >= u'a' && first <= u'z' ? char16_t(first - 32) : first;
    for (qsizetype at = range.location; at <= last;) {
        const char16_t unit = characters[at].unicode();
        if (unit != first && unit != firstUpper && (unit < 128 || folded(characters[at]) != first)) {
            ++at;
            continue;
        }
        qsizetype matched = 1;
        while (matched < size && folded(characters[at + matched]) == wanted[matched])
            ++matched;
        if (matched == size) {
            found.append(Range(at, size));
            at += size;
        } else {
            ++at;
        }
    }
    return found;
}

// The occurrences a forward replacement walk over range meets (each search behind the previous one).
QList<Range> occurrencesIn(const QString& string, const QString& target, StringCompareOptions options, Range range)
{
    const auto isASCII = [](QChar c) { return c.unicode() < 128; };
    if (options == platform::CaseInsensitiveSearch && !target.isEmpty()
        && std::all_of(target.begin(), target.end(), isASCII))
        return caseInsensitiveASCIIOccurrences(string, target, platform::clampRange(range, string.size()));
    QList<Range> found;
    Range search = platform::clampRange(range, string.size());
    while (search.length > 0) {
        const Range occurrence = platform::rangeOfString(string, target, options, search);
        if (occurrence.isNotFound())
            break;
        found.append(occurrence);
        search = Range(occurrence.max(), search.max() - occurrence.max());
    }
    return found;
}

// Whether an occurrence is a whole word, as the word-break rules find it. Where an ASCII letter or digit
// touches the occurrence's own, no word boundary lies between them: the rules need not be asked.
bool isWholeWord(const QString& string, Range occurrence)
{
    const auto asciiLetterOrDigit = [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); };
    if (occurrence.location > 0 && asciiLetterOrDigit(string.at(occurrence.location - 1))
        && asciiLetterOrDigit(string.at(occurrence.location)))
        return false;
    if (occurrence.max() < string.size() && asciiLetterOrDigit(string.at(occurrence.max()))
        && asciiLetterOrDigit(string.at(occurrence.max() - 1)))
        return false;
    // ASCII letters and digits between spaces, tabs, line ends or the text's ends: a word of their own.
    const auto separates = [&](qsizetype at) {
        if (at < 0 || at >= string.size())
            return true;
        const char16_t c = string.at(at).unicode();
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
    };
    const QStringView characters = QStringView(string).sliced(occurrence.location, occurrence.length);
    if (!characters.isEmpty() && separates(occurrence.location - 1) && separates(occurrence.max())
        && std::all_of(characters.begin(), characters.end(), asciiLetterOrDigit))
        return true;
    return platform::doubleClickRange(string, occurrence.location) == occurrence;
}

// A whole-word test looks at the characters around an occurrence; stretches closer than this may see the
// edits of their neighbours.
constexpr qsizetype wordContextReach = 16;

// The plain form of an entry over many stretches of an attributed text (in text order) with one rebuild per
// step instead of one per stretch; false (nothing done) where only the stretch-by-stretch order gives the
// same result: wildcards, repointed addresses, and whole words in stretches that nearly touch.
bool applyPlainEntryToStretches(MutableAttributedString& text, const Entry& entry, QList<Range> stretches)
{
    if (entry.variable.contains(QLatin1String("$@")))
        return false;
    if (entry.wholeWord) {
        if (entry.variable.contains(QLatin1String("://")))
            return false;
        for (qsizetype i = 1; i < stretches.size(); ++i) {
            if (stretches.at(i).location - stretches.at(i - 1).max() < wordContextReach)
                return false;
        }
    }
    const auto replaceInAll = [&](const QString& target, const QString& replacement, StringCompareOptions options) {
        GatheredReplacements gathered(text);
        QList<qsizetype> changes;
        changes.reserve(stretches.size());
        const QString& string = text.string();
        for (auto it = stretches.crbegin(); it != stretches.crend(); ++it) {
            std::vector<PlainEdit> group;
            qsizetype change = 0;
            for (const Range& occurrence : occurrencesIn(string, target, options, *it)) {
                if (entry.wholeWord && !isWholeWord(string, occurrence))
                    continue;
                group.push_back({occurrence, replacement});
                change += replacement.size() - occurrence.length;
            }
            changes.prepend(change);
            gathered.addGroup(std::move(group));
        }
        gathered.apply();
        qsizetype shift = 0;
        for (qsizetype i = 0; i < stretches.size(); ++i) {
            stretches[i] = Range(stretches.at(i).location + shift, stretches.at(i).length + changes.at(i));
            shift += changes.at(i);
        }
    };
    const StringCompareOptions options = entry.caseSensitive ? 0 : platform::CaseInsensitiveSearch;
    text.beginEditing();
    if (hasLetter(entry.variable) && !entry.caseSensitive
        && !entry.replacement.contains(entry.variable, Qt::CaseInsensitive))
        replaceInAll(entry.variable.toUpper(), entry.replacement.toUpper(), 0);
    replaceInAll(entry.variable, entry.replacement, options);
    text.endEditing();
    return true;
}

Range paragraphRangeAround(const QString& string, Range range)
{
    const qsizetype start = range.location > 0 ? string.lastIndexOf(u'\n', range.location - 1) + 1 : 0;
    const qsizetype lineEnd = string.indexOf(u'\n', range.length > 0 ? range.max() - 1 : range.location);
    const qsizetype end = lineEnd < 0 ? string.size() : lineEnd + 1;
    return Range(start, end - start);
}

bool handledBy(const QVariant& mark, const QString& pattern)
{
    return mark.toMap().value(QStringLiteral("RegExHandled")).toStringList().contains(pattern);
}

// Answers whether the expression matched anywhere it was looked for.
bool applyRegExEntry(MutableAttributedString& text, const Entry& entry, const QRegularExpression& expression,
    const QList<Range>& unhandled)
{
    bool matched = false;
    // The stretches' replacements are made together; a stretch whose paragraph reaches the replacements
    // gathered so far sees them made first, as the one-by-one order would have.
    GatheredReplacements gathered(text);
    for (auto it = unhandled.crbegin(); it != unhandled.crend(); ++it) {
        const Range stretch = *it;
        if (!gathered.isEmpty() && paragraphRangeAround(text.string(), stretch).max() >= gathered.lowestLocation())
            gathered.apply();
        const QString& string = text.string();
        const Range paragraph = paragraphRangeAround(string, stretch);
        Range search = stretch;
        if (!(stretch == paragraph)) {
            // A match may run into text handled before, unless this very pattern was applied there.
            if (stretch.location > paragraph.location) {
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
                if (!handledBy(mark, entry.variable))
                    search.length = effective.max() - search.location;
            }
        }
        const QList<QRegularExpressionMatch> matches = matchesIn(expression, string, search);
        matched = matched || !matches.isEmpty();
        std::vector<PlainEdit> group;
        for (auto match = matches.crbegin(); match != matches.crend(); ++match) {
            const Range range(match->capturedStart(), match->capturedLength());
            if (range.length > 0 && text.attribute(PLMCompileTagAttributeName, range.location).toBool())
                continue;
            const QString replacement = expandedTemplate(entry.replacement, *match);
            if (range.length == 0 && replacement.isEmpty())
                continue;
            group.push_back({range, replacement});
        }
        gathered.addGroup(std::move(group));
    }
    gathered.apply();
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
        end += insertedLength - whole.length;
        from = whole.location + insertedLength;
    }
    if (changedRange)
        *changedRange = Range(range.location, end - range.location);
    return true;
}

} // namespace plmcompilereplacements

PLMCompileReplacements::PLMCompileReplacements(
    const QVariantMap& projectCompileOptions, const QVariantMap& formatCompileOptions)
    : m_projectCompileOptions(projectCompileOptions)
    , m_formatCompileOptions(formatCompileOptions)
{
}

bool PLMCompileReplacements::handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
    QString& text, const QString& variable, const QString& replacement, StringCompareOptions options, Range range,
    Range* changedRange)
{
    return plmcompilereplacements::handleWildcard(text, variable, replacement, options, range, changedRange);
}

bool PLMCompileReplacements::handleFormatVariableReplacementInText_withVariableStr_replacementStr_options_range(
    MutableAttributedString& text, const QString& variable, const QString& replacement, StringCompareOptions options,
    Range range, Range* changedRange)
{
    return plmcompilereplacements::handleWildcard(text, variable, replacement, options, range, changedRange);
}

bool PLMCompileReplacements::hasReplacementLists() const
{
    using namespace plmcompilereplacements;
    return !entriesOf(m_projectCompileOptions.value(PLMCompileProjectReplacements).toList()).isEmpty()
        || !entriesOf(m_formatCompileOptions.value(PLMCompileFormatReplacements).toList()).isEmpty();
}

QStringList PLMCompileReplacements::applyReplacementLists(QString& text) const
{
    using namespace plmcompilereplacements;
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

QStringList PLMCompileReplacements::applyReplacementLists(MutableAttributedString& text) const
{
    using namespace plmcompilereplacements;
    QStringList applied;
    for (const QString& key : {PLMCompileProjectReplacements, PLMCompileFormatReplacements}) {
        const QVariantMap& options
            = key == PLMCompileProjectReplacements ? m_projectCompileOptions : m_formatCompileOptions;
        for (const Entry& entry : entriesOf(options.value(key).toList())) {
            const QList<Range> unhandled = unhandledStretches(text);
            if (unhandled.isEmpty())
                return applied;
            if (entry.regEx) {
                const QRegularExpression expression = expressionOf(entry);
                if (expression.isValid() && applyRegExEntry(text, entry, expression, unhandled)
                    && !applied.contains(entry.variable))
                    applied.append(entry.variable);
                continue;
            }
            const QList<Range> parts = untaggedParts(text, unhandled);
            if (applyPlainEntryToStretches(text, entry, parts))
                continue;
            for (auto it = parts.crbegin(); it != parts.crend(); ++it)
                applyPlainEntry(text, entry, *it);
        }
    }
    return applied;
}
