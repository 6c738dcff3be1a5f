#include "StringSearch.h"

#include "platform/foundation/CharacterClasses.h"

#include <QCollator>
#include <QStringView>
#include <vector>

namespace platform {

namespace stringsearch {

// A text with its combining marks removed (after canonical decomposition), and for every unit left the
// index in the original text where the character it came from starts.
struct FoldedText {
    QString units;
    std::vector<qsizetype> origins;
};

bool isCombiningMark(char32_t c)
{
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing
        || category == QChar::Mark_SpacingCombining;
}

void appendWithoutMarks(FoldedText& folded, char32_t c, qsizetype origin)
{
    if (c < 0x80) {
        folded.units.append(QChar(char16_t(c)));
        folded.origins.push_back(origin);
        return;
    }
    if (QChar::decompositionTag(c) == QChar::Canonical) {
        const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_D);
        qsizetype i = 0;
        while (i < decomposed.size()) {
            qsizetype unitLength = 1;
            const char32_t part = codePointAt(decomposed, i, &unitLength);
            if (!isCombiningMark(part)) {
                for (qsizetype k = 0; k < unitLength; ++k) {
                    folded.units.append(decomposed.at(i + k));
                    folded.origins.push_back(origin);
                }
            }
            i += unitLength;
        }
        return;
    }
    if (isCombiningMark(c))
        return;
    const QString units = QString::fromUcs4(&c, 1);
    for (QChar unit : units) {
        folded.units.append(unit);
        folded.origins.push_back(origin);
    }
}

FoldedText foldDiacritics(QStringView text, qsizetype offset)
{
    FoldedText folded;
    folded.units.reserve(text.size());
    folded.origins.reserve(text.size());
    const QString copy = text.toString();
    qsizetype i = 0;
    while (i < copy.size()) {
        qsizetype unitLength = 1;
        const char32_t c = codePointAt(copy, i, &unitLength);
        appendWithoutMarks(folded, c, offset + i);
        i += unitLength;
    }
    return folded;
}

qsizetype findIn(QStringView haystack, QStringView needle, StringCompareOptions options)
{
    const Qt::CaseSensitivity cs = (options & CaseInsensitiveSearch) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    const bool backwards = options & BackwardsSearch;
    if (options & AnchoredSearch) {
        if (needle.size() > haystack.size())
            return -1;
        if (backwards)
            return haystack.endsWith(needle, cs) ? haystack.size() - needle.size() : -1;
        return haystack.startsWith(needle, cs) ? 0 : -1;
    }
    return backwards ? haystack.lastIndexOf(needle, -1, cs) : haystack.indexOf(needle, 0, cs);
}

int compareUnitsNumerically(const QString& a, const QString& b, bool caseInsensitive)
{
    auto unit = [&](QChar c) { return caseInsensitive ? c.toCaseFolded().unicode() : c.unicode(); };
    auto isDigit = [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; };
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a.at(i)) && isDigit(b.at(j))) {
            qsizetype runA = i;
            qsizetype runB = j;
            while (runA < a.size() && a.at(runA) == u'0')
                ++runA;
            while (runB < b.size() && b.at(runB) == u'0')
                ++runB;
            qsizetype endA = runA;
            qsizetype endB = runB;
            while (endA < a.size() && isDigit(a.at(endA)))
                ++endA;
            while (endB < b.size() && isDigit(b.at(endB)))
                ++endB;
            if (endA - runA != endB - runB)
                return endA - runA < endB - runB ? -1 : 1;
            for (qsizetype k = 0; k < endA - runA; ++k) {
                if (a.at(runA + k) != b.at(runB + k))
                    return a.at(runA + k) < b.at(runB + k) ? -1 : 1;
            }
            i = endA;
            j = endB;
            continue;
        }
        const char16_t ca = unit(a.at(i));
        const char16_t cb = unit(b.at(j));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace stringsearch

Range rangeOfString(const QString& text, const QString& target, StringCompareOptions options, Range range)
{
    const Range bounded = clampRange(range, text.size());
    if (target.isEmpty() || bounded.length == 0)
        return Range::notFound();
    const QStringView slice = QStringView(text).mid(bounded.location, bounded.length);

    if (!(options & DiacriticInsensitiveSearch)) {
        const qsizetype found = stringsearch::findIn(slice, target, options);
        if (found < 0)
            return Range::notFound();
        return {bounded.location + found, target.size()};
    }

    const stringsearch::FoldedText foldedText = stringsearch::foldDiacritics(slice, bounded.location);
    const stringsearch::FoldedText foldedTarget = stringsearch::foldDiacritics(target, 0);
    if (foldedTarget.units.isEmpty())
        return Range::notFound();
    const qsizetype found = stringsearch::findIn(foldedText.units, foldedTarget.units, options);
    if (found < 0)
        return Range::notFound();
    const qsizetype end = found + foldedTarget.units.size();
    const qsizetype start = foldedText.origins[size_t(found)];
    // Marks that follow the last matched character belong to it.
    const qsizetype originalEnd = end < foldedText.units.size() ? foldedText.origins[size_t(end)] : bounded.max();
    return {start, originalEnd - start};
}

Range rangeOfString(const QString& text, const QString& target, StringCompareOptions options)
{
    return rangeOfString(text, target, options, Range(0, text.size()));
}

int compareStrings(const QString& a, const QString& b, StringCompareOptions options)
{
    const bool caseInsensitive = options & CaseInsensitiveSearch;
    if (options & NumericSearch)
        return stringsearch::compareUnitsNumerically(a, b, caseInsensitive);
    const int result = QString::compare(a, b, caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

int localizedStandardCompare(const QString& a, const QString& b)
{
    // QCollator is reentrant, not thread-safe: one per thread.
    thread_local const QCollator collator = [] {
        QLocale locale;
        if (locale.language() == QLocale::C)
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        QCollator made(locale);
        made.setNumericMode(true);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    const int result = collator.compare(a, b);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

} // namespace platform
