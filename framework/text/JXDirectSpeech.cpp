/*
 * Finds the ranges of a text that are direct speech, including the quote marks or dashes that open
 * them. A user default picks one of two scans: the general one looks for straight quotes and those
 * of the spell checker's language, and hands the gaps between quotations to a search for
 * paragraphs opening with an em dash; the Spanish one goes paragraph by paragraph, alternating
 * speech and narration at em dashes. The searches are bounded by paragraphs, so a quote left open
 * does not run into the next one. Ranges are collected in text order.
 */
#include "JXDirectSpeech.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/SpellChecker.h"

#include <QHash>
#include <unicode/ulocdata.h>

using platform::Range;

namespace jxdirectspeech {

const QChar EmDash(0x2014);
const QChar NoBreakSpace(0x00A0);
const QChar RightSingleQuote(0x2019);
const QString LeftGuillemet(QChar(0x00AB));
const QString RightGuillemet(QChar(0x00BB));

// The index of the string within [from, to), or -1; never looks past to, so that a search bounded by a
// paragraph stays within it.
qsizetype indexWithin(const QString& text, const QString& what, qsizetype from, qsizetype to)
{
    // An empty search string answers -1, so callers can pass a missing quote mark and have it
    // count as not found.
    if (what.isEmpty() || from < 0 || from >= to || to > text.size())
        return -1;
    // The search runs on a slice, so the start is added back: in "abcd" from 1 to 4, "c" is at 1
    // in the slice and 2 in the text. A match has to fit completely before the end.
    const qsizetype found = QStringView(text).sliced(from, to - from).indexOf(what);
    return found >= 0 ? from + found : -1;
}

qsizetype contentsEndOfParagraphAt(const QString& text, qsizetype index)
{
    return platform::paragraphBounds(text, Range(index, 0)).contentsEnd;
}

bool paragraphHasTextLists(const platform::AttributedString& text, qsizetype index)
{
    // There is no character to read attributes from at or past the end.
    if (index >= text.length())
        return false;
    const QVariant style = text.attribute(platform::ParagraphStyleAttributeName, index);
    return style.canConvert<platform::ParagraphStyle>()
        && !style.value<platform::ParagraphStyle>().textLists().isEmpty();
}

} // namespace jxdirectspeech

using namespace jxdirectspeech;

QStringList JXDirectSpeech::quotesForLanguage(const QString& language)
{
    static QHash<QString, QStringList> cache;
    if (auto found = cache.constFind(language); found != cache.cend())
        return found.value();
    QStringList quotes;
    UErrorCode status = U_ZERO_ERROR;
    ULocaleData* data = ulocdata_open(language.toUtf8().constData(), &status);
    if (U_SUCCESS(status) && data) {
        // The order matters to the callers: opening, closing, alternate opening, alternate
        // closing.
        for (ULocaleDataDelimiterType type : {ULOCDATA_QUOTATION_START, ULOCDATA_QUOTATION_END,
                 ULOCDATA_ALT_QUOTATION_START, ULOCDATA_ALT_QUOTATION_END}) {
            UChar buffer[16];
            UErrorCode delimiterStatus = U_ZERO_ERROR;
            const int32_t length = ulocdata_getDelimiter(data, type, buffer, 16, &delimiterStatus);
            // A mark too long for the buffer also counts as a failure in ICU, and leaves the list
            // short.
            if (U_FAILURE(delimiterStatus) || length <= 0)
                break;
            quotes.append(QString(reinterpret_cast<const QChar*>(buffer), length));
        }
        // All four or none: a partial list would pair an opening mark with the wrong closing one.
        if (quotes.size() != 4)
            quotes.clear();
    }
    if (data)
        ulocdata_close(data);
    // Failures are stored too, as an empty list, so an unknown language is not opened again on
    // every call.
    cache.insert(language, quotes);
    return quotes;
}

QStringList JXDirectSpeech::userQuotes()
{
    return quotesForLanguage(platform::SpellChecker::shared().language());
}

void JXDirectSpeech::registerDefaults()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The default follows the language at the first call; changing the language later does not
    // register it again.
    platform::UserDefaults::standard().registerDefaults({{JXLinguisticFocusUsesSpanishDialogueKey,
        platform::SpellChecker::shared().language().startsWith(QLatin1String("es"))}});
}

QList<Range> JXDirectSpeech::directSpeechRangesForText(const platform::AttributedString& text)
{
    registerDefaults();
    if (platform::UserDefaults::standard().boolForKey(JXLinguisticFocusUsesSpanishDialogueKey))
        return spanishDirectSpeechRangesForText(text);
    return generalDirectSpeechRangesForText_quotes(text, userQuotes());
}

QList<Range> JXDirectSpeech::generalDirectSpeechRangesForText_quotes(
    const platform::AttributedString& text, const QStringList& quotes)
{
    const QString& string = text.string();
    const qsizetype length = string.size();
    QHash<QString, QString> pairs {
        {QStringLiteral("'"), QStringLiteral("'")}, {QStringLiteral("\""), QStringLiteral("\"")}};
    QString openingCharacters = QStringLiteral("'\"");
    QStringList openers;
    bool searchesStrings = false;
    // With fewer than four quotes only the straight ones are looked for.
    if (quotes.size() >= 4) {
        pairs.insert(quotes.at(0), quotes.at(1));
        pairs.insert(quotes.at(2), quotes.at(3));
        // The quick scan compares single characters, so one longer opening mark switches all
        // openers to string search.
        if (quotes.at(0).size() > 1 || quotes.at(2).size() > 1) {
            searchesStrings = true;
            openers = {QStringLiteral("'"), QStringLiteral("\""), quotes.at(0), quotes.at(2)};
        } else {
            openingCharacters += quotes.at(0) + quotes.at(2);
        }
    }
    // The next occurrence of each opener, found once and searched again only when the scan passed it, so
    // that an opener the text never holds is not searched for again at every quotation.
    QList<qsizetype> nextOpener(openers.size(), -2);
    auto findOpener = [&](qsizetype from) -> Range {
        if (!searchesStrings) {
            for (qsizetype i = from; i < length; ++i) {
                if (openingCharacters.contains(string.at(i)))
                    return Range(i, 1);
            }
            return Range(Range::NotFound, 0);
        }
        Range best(Range::NotFound, 0);
        for (qsizetype k = 0; k < openers.size(); ++k) {
            // -2 means not searched yet and -1 none left. A stored position is reused while it is
            // not behind the scan: a mark found at 40 still serves a search from 10, but a search
            // from 41 looks again.
            if (nextOpener[k] == -2 || (nextOpener[k] >= 0 && nextOpener[k] < from))
                nextOpener[k] = openers.at(k).isEmpty() ? -1 : string.indexOf(openers.at(k), from);
            // The strict comparison keeps the earlier entry of the list when two openers start at
            // the same place. It also relies on NotFound being larger than any index.
            if (nextOpener[k] >= 0 && nextOpener[k] < best.location)
                best = Range(nextOpener[k], openers.at(k).size());
        }
        return best;
    };

    QList<Range> result;
    qsizetype position = 0;
    qsizetype lastEnd = 0;
    while (position < length) {
        const Range opener = findOpener(position);
        if (opener.isNotFound())
            break;
        // An opener has to start the text or follow white space, so the apostrophe in "don't",
        // which follows the n, opens nothing. lastEnd stays as it is, so the skipped stretch
        // remains part of the next gap.
        if (opener.location > 0 && !platform::isWhitespaceOrNewline(string.at(opener.location - 1).unicode())) {
            position = opener.max();
            continue;
        }
        const QString closing = pairs.value(string.mid(opener.location, opener.length));
        const bool single = closing == QString(RightSingleQuote) || closing == QStringLiteral("'");
        const qsizetype contentsEnd = contentsEndOfParagraphAt(string, opener.location);
        qsizetype close = indexWithin(string, closing, opener.max(), contentsEnd);
        // In 'don't go' the mark at 4 is followed by a letter and passed over, and the one at 9
        // closes, giving a range of 10 characters. Double quotes are taken at the first match.
        while (single && close >= 0) {
            const qsizetype after = close + closing.size();
            if (after >= length || !platform::isLetter(string.at(after).unicode()))
                break;
            close = indexWithin(string, closing, after, contentsEnd); // an apostrophe inside a word
        }
        // The gap before the quotation is searched before the quotation is added, which keeps the
        // result in text order.
        result += emDashedParagraphRangesForText_range_quotes(text, Range(lastEnd, opener.location - lastEnd), quotes);
        if (close >= 0) {
            lastEnd = close + closing.size();
        } else {
            // A quotation that is never closed lasts to the end of its paragraph.
            lastEnd = contentsEnd;
        }
        result.append(Range(opener.location, lastEnd - opener.location));
        // Continuing at least past the opener makes sure that the loop moves on.
        position = std::max(lastEnd, opener.max());
    }
    // The text after the last quotation, or the whole text if there was none, can still hold
    // dashed paragraphs.
    if (lastEnd < length)
        result += emDashedParagraphRangesForText_range_quotes(text, Range(lastEnd, length - lastEnd), quotes);
    return result;
}

QList<Range> JXDirectSpeech::emDashedParagraphRangesForText_range_quotes(
    const platform::AttributedString& text, Range range, const QStringList& quotes)
{
    const QString& string = text.string();
    // Left empty without a full set of quotes; the search for it then finds nothing and the whole
    // paragraph counts.
    const QString closingDouble = quotes.size() == 4 ? quotes.at(1) : QString();
    const qsizetype rangeEnd = std::min<qsizetype>(range.max(), string.size());
    QList<Range> result;
    qsizetype from = range.location;
    while (from < rangeEnd) {
        const qsizetype dash = indexWithin(string, QString(EmDash), from, rangeEnd);
        if (dash < 0)
            break;
        const platform::ParagraphBounds bounds = platform::paragraphBounds(string, Range(dash, 0));
        const qsizetype start = bounds.start;
        // The range can stop inside the paragraph, where a quotation begins; the dashed part must
        // not overlap it.
        const qsizetype end = std::min(bounds.contentsEnd, rangeEnd);
        // The dash must be the paragraph's first character, followed by a space or no-break space
        // and at least one more character, and the paragraph must not be in a list, where a dash
        // may be an item's marker. "— Hi" has 4 characters and counts; "— " has 2 and does not.
        const bool counts = dash == start && !paragraphHasTextLists(text, start) && end - start >= 3
            && dash + 1 < string.size()
            && (string.at(dash + 1) == QLatin1Char(' ') || string.at(dash + 1) == NoBreakSpace);
        if (!counts) {
            from = dash + 1;
            continue;
        }
        const qsizetype close = indexWithin(string, closingDouble, start, end);
        // A closing double quote ends the speech and is included: found at 4 in a paragraph
        // starting at 0, it gives a length of 5.
        result.append(close >= 0 ? Range(start, close + closingDouble.size() - start) : Range(start, end - start));
        from = end;
    }
    return result;
}

QList<Range> JXDirectSpeech::spanishDirectSpeechRangesForText(const platform::AttributedString& text)
{
    const QString& string = text.string();
    const QStringList guillemets {LeftGuillemet, RightGuillemet};
    QList<Range> result;
    bool inDialogue = false;
    for (const Range& paragraph : platform::paragraphContentRanges(string)) {
        // Empty paragraphs are passed over without ending a dialogue, and have no first character
        // to read.
        if (paragraph.length == 0)
            continue;
        const qsizetype start = paragraph.location;
        const qsizetype end = paragraph.max();
        const QChar first = string.at(start);
        // A paragraph opening with a right guillemet carries a dialogue on, but only directly
        // after another dialogue paragraph, empty ones aside.
        if (first == EmDash || (inDialogue && first == RightGuillemet.at(0))) {
            qsizetype segmentStart = start;
            bool speech = true;
            while (segmentStart < end) {
                // Starting one further on avoids finding the segment's own dash again. "—Hola
                // —dijo Ana— Ven" splits at 6 and 15 into speech of 6 characters, narration of 9
                // and speech of 5.
                const qsizetype dash = indexWithin(string, QString(EmDash), segmentStart + 1, end);
                const qsizetype segmentEnd = dash >= 0 ? dash : end;
                const Range segment(segmentStart, segmentEnd - segmentStart);
                if (speech)
                    result.append(segment);
                else
                    result
                        += speechRangesBetweenQuotes_inText_range_allowUnclosedQuotes(guillemets, text, segment, false);
                speech = !speech;
                segmentStart = segmentEnd;
            }
            inDialogue = true;
        } else {
            result += speechRangesBetweenQuotes_inText_range_allowUnclosedQuotes(guillemets, text, paragraph, false);
            inDialogue = false;
        }
    }
    return result;
}

QList<Range> JXDirectSpeech::speechRangesBetweenQuotes_inText_range_allowUnclosedQuotes(
    const QStringList& pair, const platform::AttributedString& text, Range range, bool allowUnclosed)
{
    // Without an opening mark there is nothing to look for; an empty closing mark is let through
    // and makes each quotation count as unclosed.
    if (pair.size() < 2 || pair.at(0).isEmpty())
        return {};
    const QString& string = text.string();
    const QString& opening = pair.at(0);
    const QString& closing = pair.at(1);
    const qsizetype rangeEnd = std::min<qsizetype>(range.max(), string.size());
    QList<Range> result;
    qsizetype from = range.location;
    while (from < rangeEnd) {
        const qsizetype open = indexWithin(string, opening, from, rangeEnd);
        if (open < 0)
            break;
        const qsizetype end = std::min(contentsEndOfParagraphAt(string, open), rangeEnd);
        const qsizetype close = indexWithin(string, closing, open + opening.size(), end);
        if (close >= 0) {
            result.append(Range(open, close + closing.size() - open));
            from = close + closing.size();
        } else {
            if (allowUnclosed)
                result.append(Range(open, end - open));
            // Nothing closes after this opening mark, so no later one in the same stretch can be
            // closed either, and the rest of it is skipped. Going at least past the mark keeps the
            // loop moving.
            from = std::max(end, open + opening.size());
        }
    }
    return result;
}

// Answers the earliest opener in the range, or a NotFound location with length 0. When two start
// at the same index the one listed first wins, so a longer mark must be listed before a shorter
// one it begins with.
Range JXDirectSpeech::findOpenQuotes_inString_range(const QStringList& openers, const QString& string, Range range)
{
    const qsizetype rangeEnd = std::min<qsizetype>(range.max(), string.size());
    Range best(Range::NotFound, 0);
    for (const QString& opener : openers) {
        const qsizetype found = indexWithin(string, opener, range.location, rangeEnd);
        if (found >= 0 && found < best.location)
            best = Range(found, opener.size());
    }
    return best;
}
