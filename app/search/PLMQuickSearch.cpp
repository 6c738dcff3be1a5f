#include "app/search/PLMQuickSearch.h"

#include "app/ports/PLMQuickSearchWindowPort.h"
#include "framework/foundation/JXStringAdditions.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/StringSearch.h"
#include "platform/text/FontManager.h"

#include <QFontMetricsF>

#include <algorithm>
#include <vector>

namespace {

constexpr qsizetype MaximumPerGroup = 10;
constexpr qsizetype ShortParagraphLength = 1000;
constexpr qsizetype NearStartDistance = 200;
constexpr qsizetype ContextLength = 200;

bool isParagraphBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar(0x2029) || c == QChar(0x2028);
}

bool holdsLetterOrDigit(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

// Each pair of adjacent spaces becomes one, in a single pass: a run is halved, an odd one keeping the larger
// half.
QString halvingSpacePairs(QString text)
{
    return text.replace(QStringLiteral("  "), QStringLiteral(" "));
}

struct TextMatch {
    QString uuid;
    QList<std::pair<platform::Range, QString>> remaining;
    QList<std::pair<platform::Range, QString>> shown;
};

} // namespace

namespace PLMQuickSearch {

WidthMeasure userFontWidthMeasure()
{
    const QFontMetricsF metrics(platform::FontManager::userFont());
    return [metrics](const QString& text) { return metrics.horizontalAdvance(text); };
}

QString textSnippetAroundRange_inString_width(
    platform::Range range, const QString& string, double width, const WidthMeasure& measure)
{
    range = platform::clampRange(range, string.size());
    const QString matched = string.mid(range.location, range.length);
    if (!holdsLetterOrDigit(matched))
        return matched;

    qsizetype paragraphStart = range.location;
    while (paragraphStart > 0 && !isParagraphBreak(string.at(paragraphStart - 1)))
        --paragraphStart;
    qsizetype paragraphEnd = range.max();
    while (paragraphEnd < string.size() && !isParagraphBreak(string.at(paragraphEnd)))
        ++paragraphEnd;
    const bool isShort = paragraphEnd - paragraphStart <= ShortParagraphLength;
    const bool nearStart = range.location - paragraphStart <= NearStartDistance;

    qsizetype cutStart = paragraphStart;
    qsizetype cutEnd = paragraphEnd;
    if (!isShort) {
        if (!nearStart)
            cutStart = range.location - ContextLength;
        cutEnd = std::min(range.max() + ContextLength, paragraphEnd);
    }
    QString before = string.mid(cutStart, range.location - cutStart);
    QString after = string.mid(range.max(), cutEnd - range.max());

    qsizetype leading = 0;
    while (leading < before.size() && (before.at(leading).isSpace() || isParagraphBreak(before.at(leading))))
        ++leading;
    before.remove(0, leading);
    before = halvingSpacePairs(before.replace(u'\t', u' '));
    after = halvingSpacePairs(after.replace(u'\t', u' '));
    const QString match = QString(matched).replace(u'\t', u' ');
    const qsizetype matchStart = before.size();
    const QString cut = before + match + after;
    const qsizetype matchEnd = matchStart + match.size();

    if ((isShort || nearStart) && measure(cut.left(matchEnd)) <= width)
        return cut;
    const auto cutBefore = [&](qsizetype keep) {
        const qsizetype start = matchStart > keep ? matchStart - keep : 0;
        const QString prefix = start > 0 ? QStringLiteral("...") : QString();
        return std::pair {QString(prefix + cut.mid(start)), prefix.size() + matchEnd - start};
    };
    const auto [wide, wideEnd] = cutBefore(25);
    if (measure(wide.left(wideEnd)) <= width)
        return wide;
    return cutBefore(10).first;
}

bool rangeStillMatches(const QString& text, platform::Range range, const QString& searchString)
{
    if (range.isNotFound() || range.location < 0 || range.length < 0 || range.max() > text.size())
        return false;
    const bool loose = JXStringAdditions::shouldUseLoosePunctuationForFind(searchString);
    const platform::Range found = JXStringAdditions::rangeOfString_options_range_loosePunctuation(
        text, searchString, platform::CaseInsensitiveSearch, range, loose);
    return found == range;
}

QList<PLMQuickSearchRow> gatherRows(const PLMQuickSearchWindowPort& project, const QString& searchString,
    double availableWidth, const WidthMeasure& measure)
{
    using Kind = PLMQuickSearchRow::Kind;
    if (searchString.isEmpty())
        return {};
    const bool loose = JXStringAdditions::shouldUseLoosePunctuationForFind(searchString);
    // Loose punctuation only changes what a search string with punctuation matches (quotes of either kind):
    // without any, the search is the plain one and the skipping matcher holds.
    bool searchHasPunctuation = false;
    for (qsizetype index = 0; index < searchString.size() && !searchHasPunctuation; ++index)
        searchHasPunctuation = platform::isPunctuation(platform::codePointAt(searchString, index));
    const bool looseMatching = loose && searchHasPunctuation;
    // A skipping matcher rules out most texts at once (a rare word is in few of them); the project's own search
    // then finds the ranges, so both agree on what counts as a match.
    // Both cases of the first character are looked for with the fast exact search, the rest compared folded.
    const QChar first = searchString.at(0);
    const QChar lower = first.toLower();
    const QChar upper = first.toUpper();
    const QString rest = searchString.mid(1);
    const auto mayHold = [&](const QString& text) {
        if (looseMatching || lower == upper || first.isSurrogate())
            return true;
        const QStringView view(text);
        for (const QChar start : {lower, upper}) {
            for (qsizetype at = view.indexOf(start); at >= 0; at = view.indexOf(start, at + 1)) {
                if (view.sliced(at + 1).startsWith(rest, Qt::CaseInsensitive))
                    return true;
            }
        }
        return false;
    };
    const auto find = [&](const QString& text, qsizetype from) {
        return JXStringAdditions::rangeOfString_options_range_loosePunctuation(
            text, searchString, platform::CaseInsensitiveSearch, platform::Range(from, text.size() - from), loose);
    };

    QList<PLMBinderDocumentPointer> exact, startOfTitle, otherTitles, synopses;
    std::vector<TextMatch> texts;
    for (const PLMBinderDocumentPointer& item : project.allBinderDocuments()) {
        if (exact.size() >= MaximumPerGroup && synopses.size() >= MaximumPerGroup
            && qsizetype(texts.size()) >= MaximumPerGroup)
            break;
        const QString title = project.displayTitle(item);
        bool listedByTitle = false;
        if (exact.size() < MaximumPerGroup) {
            const platform::Range found = mayHold(title) ? find(title, 0) : platform::Range::notFound();
            if (!found.isNotFound()) {
                if (title.size() == searchString.size()) {
                    exact.append(item);
                    listedByTitle = true;
                } else {
                    auto& list = found.location == 0 && !project.isInTrash(item) ? startOfTitle : otherTitles;
                    if (list.size() < MaximumPerGroup) {
                        list.append(item);
                        listedByTitle = true;
                    }
                }
            }
        }
        if (!listedByTitle && synopses.size() < MaximumPerGroup && !project.isRootFolder(item)) {
            const QString synopsis = project.synopsisString(item);
            if (!synopsis.isEmpty() && mayHold(synopsis) && !find(synopsis, 0).isNotFound())
                synopses.append(item);
        }
        if (qsizetype(texts.size()) < MaximumPerGroup) {
            const QString text = project.textString(item);
            platform::Range found = text.isEmpty() || !mayHold(text) ? platform::Range::notFound() : find(text, 0);
            if (!found.isNotFound()) {
                TextMatch match {item->uniqueID(), {}, {}};
                while (!found.isNotFound() && found.length > 0) {
                    match.remaining.append(
                        {found, textSnippetAroundRange_inString_width(found, text, availableWidth, measure)});
                    found = find(text, found.max());
                }
                texts.push_back(std::move(match));
            }
        }
    }

    QList<PLMBinderDocumentPointer> titles = exact + startOfTitle + otherTitles;
    titles = titles.mid(0, MaximumPerGroup);
    if (titles.isEmpty() && synopses.isEmpty() && texts.empty())
        return {};

    QList<PLMQuickSearchRow> rows;
    const auto addItems = [&](const QList<PLMBinderDocumentPointer>& items, Kind kind, const char* header) {
        if (items.isEmpty())
            return;
        if (!rows.isEmpty())
            rows.append({Kind::Separator, {}, {}, platform::Range::notFound()});
        rows.append({Kind::Header, {}, platform::localized(header), platform::Range::notFound()});
        for (const PLMBinderDocumentPointer& item : items)
            rows.append({kind, item->uniqueID(), project.displayTitle(item), platform::Range::notFound()});
    };
    addItems(titles, Kind::Title, "Titles");
    addItems(synopses, Kind::Synopsis, "Synopses");
    if (texts.empty())
        return rows;

    if (!rows.isEmpty())
        rows.append({Kind::Separator, {}, {}, platform::Range::notFound()});
    rows.append({Kind::Header, {}, platform::localized("Text"), platform::Range::notFound()});
    qsizetype dealt = 0;
    bool anyLeft = true;
    while (dealt < MaximumPerGroup && anyLeft) {
        for (TextMatch& match : texts) {
            if (dealt >= MaximumPerGroup)
                break;
            if (match.remaining.isEmpty())
                continue;
            match.shown.append(match.remaining.takeFirst());
            ++dealt;
        }
        anyLeft = std::any_of(texts.cbegin(), texts.cend(), [](const TextMatch& m) { return !m.remaining.isEmpty(); });
    }
    for (const TextMatch& match : texts) {
        for (const auto& [range, snippet] : match.shown)
            rows.append({Kind::Text, match.uuid, snippet, range});
    }
    rows.append({Kind::Separator, {}, {}, platform::Range::notFound()});
    rows.append({Kind::FullSearch, {}, platform::localized("Full Project Search"), platform::Range::notFound()});
    return rows;
}

} // namespace PLMQuickSearch
