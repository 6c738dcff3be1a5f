/*
 * Scans a number off the front of a text and converts it, with one path for integers and one for
 * floating point. Both use the same whitespace and digit helpers and check the index against the
 * size before each read, so a text that ends early falls through to 0. The integer path computes
 * while scanning; the other first collects the accepted characters in an ASCII buffer for
 * std::from_chars, and the float version narrows its result.
 */
#include "StringNumbers.h"

#include "platform/foundation/CharacterClasses.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace platform {

namespace {

qsizetype skipLeadingWhitespace(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && isWhitespaceOrNewline(text[i].unicode()))
        ++i;
    return i;
}

// ASCII only, unlike QChar::isDigit: the callers subtract u'0' or narrow to char, which would give
// wrong digits for other scripts.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

qint64 longLongValue(QStringView text)
{
    qsizetype i = skipLeadingWhitespace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
    // Accumulated as a negative number, whose range holds the smallest value too.
    qint64 value = 0;
    bool overflow = false;
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    for (; i < text.size() && isAsciiDigit(text[i]); ++i) {
        const int digit = text[i].unicode() - u'0';
        if (overflow)
            continue;
        // Tests before multiplying, since signed overflow is undefined. With value
        // -922337203685477580, digit 8 passes and lands exactly on the smallest value, while digit
        // 9 makes the bound -922337203685477579 and counts as overflow.
        if (value < (smallest + digit) / 10) {
            overflow = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (overflow)
        return negative ? smallest : std::numeric_limits<qint64>::max();
    // The smallest value has no positive counterpart, so "9223372036854775808" is capped here
    // instead of being negated.
    if (!negative)
        return value == smallest ? std::numeric_limits<qint64>::max() : -value;
    return value;
}

double doubleValue(QStringView text)
{
    qsizetype i = skipLeadingWhitespace(text);
    // The number's characters, copied as ASCII for a locale-independent conversion.
    QByteArray number;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        // Only a minus is copied, because from_chars rejects a leading plus.
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    const QStringView rest = text.mid(i);
    for (const char* word : {"inf", "nan"}) {
        if (rest.startsWith(QLatin1String(word))) {
            const double value
                = word[0] == 'i' ? std::numeric_limits<double>::infinity() : std::numeric_limits<double>::quiet_NaN();
            return number.startsWith('-') ? -value : value;
        }
    }
    qsizetype digits = 0;
    auto takeDigits = [&] {
        for (; i < text.size() && isAsciiDigit(text[i]); ++i, ++digits)
            number += char(text[i].unicode());
    };
    takeDigits();
    if (i < text.size() && text[i] == u'.') {
        number += '.';
        ++i;
        takeDigits();
    }
    // Digits on either side of the point count, so ".5" and "5." are numbers, while "." or a lone
    // sign gives 0.
    if (digits == 0)
        return 0;
    if (i + 1 < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype exponent = i + 1;
        if (exponent < text.size() && (text[exponent] == u'+' || text[exponent] == u'-'))
            ++exponent;
        // The exponent is taken only when a digit follows it, so "2em" and "2e+" both read as 2.
        if (exponent < text.size() && isAsciiDigit(text[exponent])) {
            number += 'e';
            for (qsizetype j = i + 1; j < text.size() && (j < exponent || isAsciiDigit(text[j])); ++j)
                number += char(text[j].unicode());
        }
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.constData(), number.constData() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // from_chars leaves the value alone: tell an overflow from an underflow by the decimal magnitude.
        const qsizetype exponentAt = number.indexOf('e');
        const QByteArray mantissa = exponentAt < 0 ? number : number.left(exponentAt);
        const qint64 exponent = exponentAt < 0 ? 0 : number.mid(exponentAt + 1).toLongLong();
        const qsizetype point = mantissa.contains('.') ? mantissa.indexOf('.') : mantissa.size();
        const qsizetype firstSignificant = [&] {
            for (qsizetype k = 0; k < mantissa.size(); ++k) {
                if (mantissa[k] >= '1' && mantissa[k] <= '9')
                    return k;
            }
            return mantissa.size();
        }();
        // The power of ten of the first nonzero digit: "1e400" gives 400 + (1 - 0 - 1) = 400, an
        // infinity; "0.001e-400" gives -400 + (1 - 4) = -403, a zero.
        const qint64 magnitude
            = exponent + (firstSignificant < point ? point - firstSignificant - 1 : point - firstSignificant);
        const double result = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        return number.startsWith('-') ? -result : result;
    }
    return value;
}

float floatValue(QStringView text)
{
    return float(doubleValue(text));
}

} // namespace platform
