/*
 * Converts numbers to roman numerals and back, and to repeated letters or footnote symbols. The
 * functions are independent and keep no state.
 */
#include "framework/foundation/JXStringRomanNumerals.h"

namespace JXStringRomanNumerals {

QString romanNumeralsFromInteger(qint64 number)
{
    // Values must fall, with the subtractive pairs among them, because the loop takes the largest
    // that fits: 1994 gives "m", "cm", "xc", "iv".
    static constexpr std::pair<qint64, const char*> numerals[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
        {100, "c"}, {90, "xc"}, {50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
    QString result;
    for (const auto& [value, numeral] : numerals) {
        for (; number >= value; number -= value)
            result += QLatin1String(numeral);
    }
    return result;
}

qint64 romanNumeralIntegerValue(const QString& text)
{
    qint64 total = 0;
    qint64 previous = 0;
    for (const QChar c : text.toLower()) {
        qint64 value = 0;
        switch (c.unicode()) {
        case u'm':
            value = 1000;
            break;
        case u'd':
            value = 500;
            break;
        case u'c':
            value = 100;
            break;
        case u'l':
            value = 50;
            break;
        case u'x':
            value = 10;
            break;
        case u'v':
            value = 5;
            break;
        case u'i':
            value = 1;
            break;
        default:
            continue;
        }
        // A numeral is held back until the next one shows its sign. For "xiv", 10 is added, 1 is
        // subtracted before the 5, and the held 5 is added at the end: 14.
        if (value > previous)
            total -= previous;
        else
            total += previous;
        previous = value;
    }
    return total + previous;
}

namespace {
// The symbol at (number - 1) mod count, written ((number - 1) div count) + 1 times.
QString repeatedSymbol(qint64 number, const QString& symbols)
{
    if (number < 1)
        return QString();
    const qint64 count = symbols.size();
    // With 26 symbols, 28 gives index 27 % 26 = 1 and 27 / 26 + 1 = 2 copies, so "bb".
    return QString(symbols.at(qsizetype((number - 1) % count))).repeated(qsizetype((number - 1) / count + 1));
}
} // namespace

QString alphabeticNumberFromInteger(qint64 number)
{
    return repeatedSymbol(number, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
}

QString chicagoFootnoteMarkerFromInteger(qint64 number)
{
    return repeatedSymbol(number, QStringLiteral("*\u2020\u2021\u00A7"));
}

} // namespace JXStringRomanNumerals
