/*
 * Builds the marker of a list item from a format string. The first placeholder in braces is
 * located, its name is tried as a number style and then as a bullet, and the text found replaces
 * it. A null string, as opposed to an empty one, is the signal between these steps that a name is
 * no number style. Number styles that cannot express a number fall back to plain decimal digits.
 */
#include "TextList.h"

#include <QRegularExpression>

namespace platform {

namespace textlist {

struct Placeholder {
    qsizetype position = -1;
    qsizetype length = 0;
    QString name;
};

// Matches lower-case letters and hyphens only, so "{Decimal}" counts as literal text. Only the
// first match is used; without one the name is empty, which is what callers test.
Placeholder findPlaceholder(const QString& format)
{
    static const QRegularExpression pattern(QStringLiteral("\\{([a-z-]+)\\}"));
    const QRegularExpressionMatch match = pattern.match(format);
    if (!match.hasMatch())
        return {};
    return {match.capturedStart(), match.capturedLength(), match.captured(1)};
}

// Numbering with letters as digits of a base without zero: a..z, aa, ab ... (the CSS alphabetic system).
QString alphabetic(qsizetype number, const QString& symbols)
{
    if (number < 1)
        return QString::number(number);
    // Symbols are taken one UTF-16 unit at a time, so each has to fit in a single unit.
    const qsizetype base = symbols.size();
    QString result;
    while (number > 0) {
        // There is no zero digit, so each place is shifted down by one first. 28 becomes 27, which
        // gives b and leaves 1; that becomes 0, which gives a: "ab".
        --number;
        result.prepend(symbols.at(number % base));
        number /= base;
    }
    return result;
}

QString roman(qsizetype number, bool upper)
{
    if (number < 1 || number > 3999)
        return QString::number(number);
    // Must stay in descending order, with the subtractive pairs as entries of their own, for the
    // greedy loop to work: 1994 takes 1000, 900, 90 and 4, giving "mcmxciv".
    static const std::pair<int, const char*> values[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
        {90, "xc"}, {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    QString result;
    for (const auto& [value, letters] : values) {
        while (number >= value) {
            result += QLatin1String(letters);
            number -= value;
        }
    }
    return upper ? result.toUpper() : result;
}

QString hebrew(qsizetype number)
{
    if (number < 1 || number > 10999)
        return QString::number(number);
    // 15 to 19 are whole entries ahead of 10, so that 15 and 16 get their customary spelling with
    // 9 instead of being put together from 10. 115 takes 100, then 15.
    static const std::pair<int, const char16_t*> values[] = {{400, u"ת"}, {300, u"ש"}, {200, u"ר"}, {100, u"ק"},
        {90, u"צ"}, {80, u"פ"}, {70, u"ע"}, {60, u"ס"}, {50, u"נ"}, {40, u"מ"}, {30, u"ל"}, {20, u"כ"}, {19, u"יט"},
        {18, u"יח"}, {17, u"יז"}, {16, u"טז"}, {15, u"טו"}, {10, u"י"}, {9, u"ט"}, {8, u"ח"}, {7, u"ז"}, {6, u"ו"},
        {5, u"ה"}, {4, u"ד"}, {3, u"ג"}, {2, u"ב"}, {1, u"א"}};
    QString result;
    if (number >= 1000) {
        // Thousands are written as the letter of their count with a geresh.
        result = hebrew(number / 1000) + QChar(0x05F3);
        number %= 1000;
    }
    for (const auto& [value, letters] : values) {
        while (number >= value) {
            result += QString::fromUtf16(letters);
            number -= value;
        }
    }
    return result;
}

QString cjkIdeographic(qsizetype number)
{
    if (number < 0 || number > 9999)
        return QString::number(number);
    static const QString digits = QStringLiteral("零一二三四五六七八九");
    if (number < 10)
        return digits.at(number);
    static const QString units = QStringLiteral("千百十");
    const int values[] = {1000, 100, 10};
    QString result;
    // Set while zero places have been skipped since the last written digit. A run of them yields a
    // single zero sign: 1005 is written 一千零五.
    bool gap = false;
    for (int i = 0; i < 3; ++i) {
        const qsizetype digit = number / values[i];
        number %= values[i];
        if (digit == 0) {
            // Leading zero places are not marked: 105 has no thousands and still starts with 一百.
            gap = !result.isEmpty();
            continue;
        }
        if (gap)
            result += digits.at(0);
        gap = false;
        // Ten to nineteen are written without the leading one.
        if (!(values[i] == 10 && digit == 1 && result.isEmpty()))
            result += digits.at(digit);
        result += units.at(i);
    }
    // A final zero is not written, so 100 is just 一百, even though a gap is pending.
    if (number > 0) {
        if (gap)
            result += digits.at(0);
        result += digits.at(number);
    }
    return result;
}

QString signedInBase(qsizetype number, int base, bool upper)
{
    const QString digits = QString::number(number, base);
    return upper ? digits.toUpper() : digits;
}

const QHash<QString, QChar>& bullets()
{
    static const QHash<QString, QChar> table = {
        {QStringLiteral("disc"), QChar(0x2022)},
        {QStringLiteral("circle"), QChar(0x25E6)},
        {QStringLiteral("square"), QChar(0x25AA)},
        {QStringLiteral("box"), QChar(0x25AB)},
        {QStringLiteral("check"), QChar(0x2713)},
        {QStringLiteral("diamond"), QChar(0x25C6)},
        {QStringLiteral("hyphen"), QChar(0x2043)},
    };
    return table;
}

// The number written in the named style; a null string for an unknown style.
QString formatNumber(const QString& style, qsizetype number)
{
    static const QString latin = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    static const QString greek = QStringLiteral("αβγδεζηθικλμνξοπρστυφχψω");
    static const QString russian = QStringLiteral("абвгдежзиклмнопрстуфхцчшщэюя");
    static const QString katakana = QStringLiteral(
        "イロハニホヘトチリヌルヲワカヨタレソツネナラムウヰノオクヤマケフコエテアサキユメミシヱヒモセス");
    static const QString hiragana = QStringLiteral(
        "いろはにほへとちりぬるをわかよたれそつねならむうゐのおくやまけふこえてあさきゆめみしゑひもせす");
    if (style == u"decimal")
        return QString::number(number);
    // Pads single digits only: 7 gives "07", while 12 and -3 stay as they are.
    if (style == u"decimal-leading-zero")
        return number >= 0 && number < 10 ? u'0' + QString::number(number) : QString::number(number);
    if (style == u"lower-alpha" || style == u"lower-latin")
        return alphabetic(number, latin);
    if (style == u"upper-alpha" || style == u"upper-latin")
        return alphabetic(number, latin).toUpper();
    if (style == u"lower-roman")
        return roman(number, false);
    if (style == u"upper-roman")
        return roman(number, true);
    if (style == u"lower-greek")
        return alphabetic(number, greek);
    if (style == u"lower-russian")
        return alphabetic(number, russian);
    if (style == u"upper-russian")
        return alphabetic(number, russian).toUpper();
    if (style == u"lower-hexadecimal")
        return signedInBase(number, 16, false);
    if (style == u"upper-hexadecimal")
        return signedInBase(number, 16, true);
    if (style == u"octal")
        return signedInBase(number, 8, false);
    if (style == u"hebrew")
        return hebrew(number);
    if (style == u"katakana-iroha")
        return alphabetic(number, katakana);
    if (style == u"hiragana-iroha")
        return alphabetic(number, hiragana);
    if (style == u"cjk-ideographic")
        return cjkIdeographic(number);
    // Null marks an unknown style for isOrdered and markerForItemNumber, so a style added above
    // must return a non-null string for every number.
    return {};
}

} // namespace textlist

TextList::TextList(QString markerFormat, unsigned listOptions)
    : m_markerFormat(std::move(markerFormat))
    , m_listOptions(listOptions)
{
}

bool TextList::isOrdered() const
{
    const textlist::Placeholder placeholder = textlist::findPlaceholder(m_markerFormat);
    // Formatting the number 1 serves as the test for a known number style; bullet names yield null
    // here and so count as unordered.
    return !placeholder.name.isEmpty() && !textlist::formatNumber(placeholder.name, 1).isNull();
}

QString TextList::markerForItemNumber(qsizetype itemNumber) const
{
    const textlist::Placeholder placeholder = textlist::findPlaceholder(m_markerFormat);
    if (placeholder.name.isEmpty())
        return m_markerFormat;
    // The number is used as passed in: neither the starting number nor the option to prepend the
    // enclosing marker is applied here.
    QString replacement = textlist::formatNumber(placeholder.name, itemNumber);
    if (replacement.isNull()) {
        const QChar bullet = textlist::bullets().value(placeholder.name);
        if (bullet.isNull())
            return m_markerFormat;
        replacement = bullet;
    }
    QString marker = m_markerFormat;
    // Text around the placeholder is kept: "({lower-roman})" with 4 has its 13 characters from
    // position 1 replaced, giving "(iv)".
    return marker.replace(placeholder.position, placeholder.length, replacement);
}

bool TextList::operator==(const TextList& other) const
{
    return m_markerFormat == other.m_markerFormat && m_listOptions == other.m_listOptions
        && m_startingItemNumber == other.m_startingItemNumber;
}

size_t qHash(const TextList& list, size_t seed)
{
    // Covers the same three fields as operator==, so that equal lists hash alike; a field added to
    // one belongs in the other.
    return qHashMulti(seed, list.markerFormat(), list.listOptions(), list.startingItemNumber());
}

} // namespace platform
