/*
 * Splits the text into paragraphs, finds an element number for each by comparing paragraph styles,
 * and appends one record after another to a single byte array. The text passes through macRoman,
 * whose lookup table is built on first use and then shared by later calls. Header and records both
 * write their numbers through appendWord, so a change there alters the whole layout.
 */
#include "JXFCFWriter.h"

#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/RtfCodePages.h"

#include <QHash>
#include <QtEndian>

using platform::AttributedString;

namespace jxfcfwriter {

// Mac OS Roman byte of every character it holds, from the code page's own decoding.
const QHash<char16_t, char>& macRomanBytes()
{
    static const QHash<char16_t, char> bytes = [] {
        QHash<char16_t, char> table;
        platform::RtfCodePages pages;
        for (int byte = 0; byte < 256; ++byte) {
            const char c = char(byte);
            QString decoded;
            pages.decode(10000, &c, 1, decoded);
            // Bytes that decode to nothing, to several units or to the replacement character get
            // no entry; if two bytes decode alike, the lower one wins.
            if (decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter
                && !table.contains(decoded.at(0).unicode()))
                table.insert(decoded.at(0).unicode(), c);
        }
        return table;
    }();
    return bytes;
}

// Characters Mac OS Roman cannot hold become "?", so the paragraph and its element stay in the file.
QByteArray macRoman(const QString& text)
{
    const QHash<char16_t, char>& table = macRomanBytes();
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes.append(char(c.unicode()));
            continue;
        }
        const auto found = table.constFind(c.unicode());
        bytes.append(found == table.cend() ? '?' : *found);
    }
    return bytes;
}

void appendWord(QByteArray& data, quint32 value)
{
    // One number takes eight bytes: 14 becomes 00 00 00 0E, then four zero bytes.
    char word[4];
    qToBigEndian(value, word);
    data.append(word, 4);
    data.append(4, '\0');
}

} // namespace jxfcfwriter

QByteArray JXFCFWriter::FCFDataFromAttributedString_scriptElementFormats(
    const AttributedString& text, const QMap<qint64, platform::Attributes>& formats)
{
    using namespace jxfcfwriter;
    QByteArray data("FCF2", 4);
    data.append(4, '\0');
    appendWord(data, 1);
    data.append(24, '\0');
    const QString& string = text.string();
    for (qsizetype start = 0; start < string.size();) {
        qsizetype end = start;
        while (
            end < string.size() && string.at(end) != QLatin1Char('\n') && string.at(end) != QChar::ParagraphSeparator)
            ++end;
        // The break belongs to the paragraph it ends, so "A\nB" gives "A\n" and "B", and a final
        // break starts no empty record.
        if (end < string.size())
            ++end;
        const QVariant style = text.attribute(platform::ParagraphStyleAttributeName, start);
        qint64 element = 0;
        if (style.canConvert<platform::ParagraphStyle>()) {
            // QMap iterates in ascending key order, so of several equal styles the lowest element
            // number is taken.
            for (auto it = formats.cbegin(); it != formats.cend(); ++it) {
                const QVariant own = it.value().value(platform::ParagraphStyleAttributeName);
                if (own.canConvert<platform::ParagraphStyle>()
                    && own.value<platform::ParagraphStyle>() == style.value<platform::ParagraphStyle>()) {
                    element = it.key();
                    break;
                }
            }
        }
        QString paragraph = string.mid(start, end - start);
        paragraph.replace(QChar::LineSeparator, QLatin1Char('\n'));
        paragraph.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        start = end;
        const QByteArray bytes = macRoman(paragraph);
        data.append("FTXT", 4);
        data.append(4, '\0');
        // The length counts the eight bytes of the element number too: "Hello\n" is 6 bytes and is
        // recorded as 14.
        appendWord(data, quint32(bytes.size() + 8));
        appendWord(data, quint32(element));
        data.append(bytes);
    }
    return data;
}
