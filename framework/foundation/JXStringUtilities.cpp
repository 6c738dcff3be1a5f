#include "JXStringUtilities.h"

#include "platform/foundation/CharacterClasses.h"

#include <QRandomGenerator>
#include <QUuid>

namespace JXStringUtilities {

namespace {

Range clippedToText(const QString& text, Range range)
{
    const qsizetype start = std::clamp<qsizetype>(range.location, 0, text.size());
    const qsizetype end
        = std::clamp<qsizetype>(range.location + std::max<qsizetype>(range.length, 0), start, text.size());
    return Range(start, end - start);
}

// The code point at index and its length; a lone surrogate is invalid in XML and reported as U+FFFF.
char32_t xmlCodePointAt(const QString& text, qsizetype index, qsizetype* length)
{
    const char16_t unit = text.at(index).unicode();
    *length = 1;
    if (QChar::isHighSurrogate(unit) && index + 1 < text.size()
        && QChar::isLowSurrogate(text.at(index + 1).unicode())) {
        *length = 2;
        return QChar::surrogateToUcs4(unit, text.at(index + 1).unicode());
    }
    if (QChar::isSurrogate(unit))
        return 0xFFFF;
    return unit;
}

} // namespace

QString uniqueString()
{
    // A random (version 4) UUID from the program's own seeded generator: QUuid::createUuid asks the system's
    // generator for every one, which costs a microsecond or more a call on some machines, and a compile makes
    // one for every note it prints.
    quint64 words[2];
    QRandomGenerator::global()->fillRange(words);
    QByteArray bytes(reinterpret_cast<const char*>(words), sizeof words);
    bytes[6] = char((bytes[6] & 0x0f) | 0x40);
    bytes[8] = char((bytes[8] & 0x3f) | 0x80);
    return QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces).toUpper();
}

QString stringByStrippingWhitespace(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (!platform::isWhitespaceOrNewline(c.unicode()))
            result += c;
    }
    return result;
}

qsizetype lengthWithoutWhitespace(const QString& text)
{
    return text.size() - numberOfWhitespaceCharacters(text);
}

qsizetype lengthWithoutWhitespaceForRange(const QString& text, Range range)
{
    const Range clipped = clippedToText(text, range);
    return clipped.length - numberOfWhitespaceCharactersInRange(text, clipped);
}

qsizetype numberOfWhitespaceCharactersInRange(const QString& text, Range range)
{
    const Range clipped = clippedToText(text, range);
    qsizetype count = 0;
    for (qsizetype i = clipped.location; i < clipped.max(); ++i) {
        if (platform::isWhitespaceOrNewline(text.at(i).unicode()))
            ++count;
    }
    return count;
}

qsizetype numberOfWhitespaceCharacters(const QString& text)
{
    return numberOfWhitespaceCharactersInRange(text, Range(0, text.size()));
}

QString stringByRemovingMultipleSpaces(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u' ' && i > 0 && text.at(i - 1) == u' ')
            continue;
        result += text.at(i);
    }
    return result;
}

bool isUppercase(const QString& text)
{
    const bool hasLetter = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    return hasLetter && text.toUpper() == text;
}

bool isLowercase(const QString& text)
{
    const bool hasLetter = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    return hasLetter && text.toLower() == text;
}

bool isValidXMLCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

QString validXMLString(const QString& text)
{
    qsizetype length = 0;
    qsizetype firstInvalid = 0;
    while (firstInvalid < text.size() && isValidXMLCharacter(xmlCodePointAt(text, firstInvalid, &length)))
        firstInvalid += length;
    if (firstInvalid == text.size())
        return text;

    QString result = text.left(firstInvalid);
    qsizetype deleted = 0;
    for (qsizetype i = firstInvalid; i < text.size(); i += length) {
        const char32_t c = xmlCodePointAt(text, i, &length);
        if (isValidXMLCharacter(c)) {
            result.append(text.constData() + i, length);
            continue;
        }
        if (deleted > 1000)
            break; // the rest is taken for garbage
        deleted += length;
    }
    return result;
}

QString percentEscapedURLString(const QString& text)
{
    // Kept as they are: the unreserved and reserved characters of URLs, and "%" (which may already
    // escape something).
    static const QByteArray kept = QByteArrayLiteral("-._~!*'();:@&=+$,/?#[]%");
    static const char digits[] = "0123456789ABCDEF";
    const QByteArray bytes = text.toUtf8();
    QString result;
    result.reserve(bytes.size());
    for (char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || kept.contains(char(c))) {
            result += QLatin1Char(char(c));
        } else {
            result += QLatin1Char('%');
            result += QLatin1Char(digits[c >> 4]);
            result += QLatin1Char(digits[c & 0xF]);
        }
    }
    return result;
}

QString stringByRemovingInvalidFilenameCharacters(const QString& text)
{
    QString result = text;
    result.remove(QLatin1Char(':'));
    result.remove(QLatin1Char('/'));
    result.remove(QChar(0));
    return result;
}

QString unicodeValue(const QString& text)
{
    QString result = QStringLiteral("U+");
    for (QChar c : text)
        result += QString::asprintf("%04x", unsigned(c.unicode()));
    return result;
}

qsizetype occurrencesOfString_options_range(
    const QString& text, const QString& target, platform::StringCompareOptions options, Range range)
{
    options &= ~unsigned(platform::BackwardsSearch);
    Range remaining = clippedToText(text, range);
    qsizetype count = 0;
    while (remaining.length > 0) {
        const Range found = platform::rangeOfString(text, target, options, remaining);
        if (found.isNotFound())
            break;
        ++count;
        const qsizetype next = std::max(found.max(), found.location + 1);
        remaining = Range(next, std::max<qsizetype>(remaining.max() - next, 0));
    }
    return count;
}

Range rangeOfClosingTag_forOpeningTag_openTagRange(
    const QString& text, const QString& closingTag, const QString& openingTag, Range openTagRange)
{
    if (openTagRange.length <= 0 || openTagRange.location < 0 || openTagRange.max() > text.size()
        || QStringView(text).mid(openTagRange.location, openTagRange.length) != openingTag)
        return Range::notFound();
    qsizetype opens = 1;
    qsizetype closes = 0;
    qsizetype position = openTagRange.max();
    for (;;) {
        const Range closing = platform::rangeOfString(text, closingTag, 0, Range(position, text.size() - position));
        if (closing.isNotFound())
            return Range::notFound();
        opens += occurrencesOfString_options_range(text, openingTag, 0, Range(position, closing.location - position));
        ++closes;
        position = closing.max();
        if (closes == opens)
            return closing;
    }
}

} // namespace JXStringUtilities
