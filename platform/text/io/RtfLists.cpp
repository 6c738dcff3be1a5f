/*
 * Translates list markers between RTF's level description and the marker format of a TextList,
 * such as "{decimal}.". Reading walks the level text and replaces the level's own number with a
 * placeholder; writing splits the format around its first placeholder and builds the level text
 * together with the positions of the numbers in it. Both directions search the same two tables
 * from the top, so where a number format or placeholder occurs twice, the earlier entry wins.
 */
#include "platform/text/io/RtfLists.h"

#include "platform/text/TextList.h"
#include "platform/text/io/RtfEscaping.h"

#include <QList>

namespace platform {

namespace rtflists {

struct NumberStyle {
    // Format 3 reads as "upper-alpha", the first of its two entries, while "upper-latin" is still
    // written as 3.
    int numberFormat;
    const char16_t* placeholder;
};

// RTF number formats and the placeholders of text lists that draw the same numbers.
constexpr NumberStyle NumberStyles[] = {
    {0, u"decimal"},
    {1, u"upper-roman"},
    {2, u"lower-roman"},
    {3, u"upper-alpha"},
    {3, u"upper-latin"},
    {4, u"lower-alpha"},
    {4, u"lower-latin"},
    {22, u"decimal-leading-zero"},
};

struct Bullet {
    // The private-use characters at the end of the table serve reading only: "disc" is found first
    // at U+2022, so that is what gets written.
    char16_t character;
    const char16_t* placeholder;
};

constexpr Bullet Bullets[] = {
    {0x2022, u"disc"}, {0x25E6, u"circle"}, {0x25AA, u"square"}, {0x25AB, u"box"}, {0x2713, u"check"},
    {0x25C6, u"diamond"}, {0x2043, u"hyphen"}, {0xF0B7, u"disc"}, // the bullet of the Symbol font
    {0xF0A7, u"square"}, // the square of the Wingdings font
};

constexpr int BulletFormat = 23;

QString placeholderForNumberFormat(int numberFormat)
{
    for (const NumberStyle& style : NumberStyles) {
        if (style.numberFormat == numberFormat)
            return QString::fromUtf16(style.placeholder);
    }
    // A number format without an entry still counts, in decimal.
    return QStringLiteral("decimal");
}

QString placeholderForBullet(QChar character)
{
    for (const Bullet& bullet : Bullets) {
        if (bullet.character == character.unicode())
            return u'{' + QString::fromUtf16(bullet.placeholder) + u'}';
    }
    // A character without an entry stays as literal marker text, without braces.
    return QString(character);
}

} // namespace rtflists

// The level text starts with a unit that holds the count of those after it; among these, units 0
// to 8 stand for the numbers of levels. At level 1 with format 0, the units 4, 0, ".", 1, "." give
// "{decimal}." and set PrependEnclosingMarker. Other bits in options are kept, and options may be
// null.
QString rtfListMarkerFormat(int numberFormat, const QString& levelText, int level, unsigned* options)
{
    using namespace rtflists;
    const bool noNumber = numberFormat == rtfListNoNumberFormat;
    const bool bullet = numberFormat == BulletFormat || noNumber;
    // Must come before the count is read, since an empty text has no first unit.
    if (levelText.isEmpty())
        return noNumber ? QString()
            : bullet    ? QStringLiteral("{disc}")
                        : u'{' + placeholderForNumberFormat(numberFormat) + u"}.";
    // A count larger than the text is cut to what is there: a count of 5 before two characters
    // gives 2.
    const qsizetype length = std::min<qsizetype>(levelText.at(0).unicode(), levelText.size() - 1);
    const QStringView text = QStringView(levelText).mid(1, length);
    QString format;
    // Set from an enclosing level's number up to the level's own, so that separators between them,
    // such as the "." in "1.2", are dropped; the prepended marker stands for them.
    bool skippingEnclosing = false;
    for (const QChar character : text) {
        if (character.unicode() < 9) {
            if (noNumber) {
                skippingEnclosing = false; // the placeholders of a level without a number show nothing
            } else if (character.unicode() == level) {
                skippingEnclosing = false;
                format += u'{' + placeholderForNumberFormat(numberFormat) + u'}';
            } else {
                // The number of an enclosing level: the text list shows it by prepending that marker.
                skippingEnclosing = true;
                if (options)
                    *options |= TextList::PrependEnclosingMarker;
            }
            continue;
        }
        if (skippingEnclosing)
            continue;
        // A bullet character is turned into a placeholder only when it is the whole text; U+2022
        // alone gives "{disc}", while "(" U+2022 ")" stays literal.
        format += bullet && text.size() == 1 ? placeholderForBullet(character) : QString(character);
    }
    return format;
}

// The reverse of rtfListMarkerFormat, with the level counted from 0. At level 2, "{decimal}." with
// PrependEnclosingMarker becomes six characters: number 0, ".", number 1, ".", number 2, ".". The
// level text is then "\'06\'00.\'01.\'02.;" and the level numbers are "\'01\'03\'05;".
RtfListLevel rtfListLevel(const TextList& list, int level)
{
    using namespace rtflists;
    RtfListLevel result;
    const QString& format = list.markerFormat();
    const qsizetype open = format.indexOf(u'{');
    // Without a complete pair of braces both positions are -1, so the whole format becomes text
    // before an empty placeholder.
    const qsizetype close = open >= 0 ? format.indexOf(u'}', open) : -1;
    QString placeholder = close > open ? format.mid(open + 1, close - open - 1) : QString();
    QString before = close > open ? format.left(open) : format;
    QString after = close > open ? format.mid(close + 1) : QString();

    bool number = false;
    // Stays null unless the placeholder names a bullet; the code below tells the marker kinds
    // apart by that.
    QChar bulletCharacter;
    if (!placeholder.isEmpty()) {
        for (const NumberStyle& style : NumberStyles) {
            if (placeholder == QStringView(style.placeholder)) {
                result.numberFormat = style.numberFormat;
                number = true;
                break;
            }
        }
        if (!number) {
            for (const Bullet& bullet : Bullets) {
                if (placeholder == QStringView(bullet.placeholder)) {
                    bulletCharacter = QChar(bullet.character);
                    break;
                }
            }
            // Numbers RTF has no format for are written as decimal numbers.
            number = bulletCharacter.isNull() && list.isOrdered();
        }
    }

    // The characters of the level text, each either text or the number of a level.
    QList<std::pair<QChar, int>> characters;
    // Enclosing numbers go in front of the format's own leading text, each followed by a ".".
    if (number && (list.listOptions() & TextList::PrependEnclosingMarker)) {
        for (int enclosing = 0; enclosing < level; ++enclosing) {
            characters.append({QChar(), enclosing});
            characters.append({u'.', -1});
        }
    }
    for (const QChar character : before)
        characters.append({character, -1});
    if (number)
        characters.append({QChar(), level});
    else if (!bulletCharacter.isNull())
        characters.append({bulletCharacter, -1});
    else if (!placeholder.isEmpty()) {
        // An unknown placeholder of an unordered list is shown as written, braces included; they
        // are escaped further down.
        const QString literal = u'{' + placeholder + u'}';
        for (const QChar character : literal)
            characters.append({character, -1});
    }
    for (const QChar character : after)
        characters.append({character, -1});
    // A marker of plain text such as "*" takes the format without a number, and its text still
    // goes into the level text.
    if (!number)
        result.numberFormat = bulletCharacter.isNull() ? rtfListNoNumberFormat : BulletFormat;

    QByteArray text = rtfHexByte(uchar(std::min<qsizetype>(characters.size(), 255)));
    QByteArray numbers;
    for (qsizetype index = 0; index < characters.size(); ++index) {
        const auto& [character, levelNumber] = characters[index];
        if (levelNumber >= 0) {
            text += rtfHexByte(uchar(levelNumber));
            // Positions count from 1 because the count byte takes position 0.
            numbers += rtfHexByte(uchar(index + 1));
        } else {
            text += rtfEscapedText(QString(character));
        }
    }
    // The ";" closes each text and is not part of the count.
    result.levelText = text + ';';
    result.levelNumbers = numbers + ';';
    return result;
}

} // namespace platform
