/*
 * Turns UTF-16 text into RTF bytes in one pass that appends to the caller's buffer. Characters
 * that need no escape are passed over until something else interrupts them, then copied as one
 * block; the rest are written as an escape or control word each. The variant that returns a new
 * array runs the same pass.
 */
#include "platform/text/io/RtfEscaping.h"

namespace platform {

namespace rtfescaping {

constexpr char HexDigits[] = "0123456789abcdef";

void appendHexByte(QByteArray& out, unsigned char byte)
{
    // Holds four characters and no terminating zero, so the append must pass the length. 0x0B
    // gives "\'0b".
    const char escape[4] = {'\\', '\'', HexDigits[byte >> 4], HexDigits[byte & 15]};
    out.append(escape, 4);
}

// U+F0B7 is 61623, above 32767, so it goes out as 61623 - 65536 = -3913.
void appendUnicode(QByteArray& out, char16_t unit)
{
    // RTF numbers are signed 16-bit values.
    const int value = unit > 0x7FFF ? int(unit) - 0x10000 : int(unit);
    out.append("\\u");
    out.append(QByteArray::number(value));
    // The space ends the number and belongs to the control word; without it a digit that follows
    // in the text would be read as part of the number.
    out.append(' ');
}

} // namespace rtfescaping

void appendRtfEscapedText(QByteArray& out, QStringView text)
{
    bool inUnicodeRun = false;
    const qsizetype size = text.size();
    const QChar* characters = text.data();
    qsizetype plainStart = 0;
    // Plain ASCII goes out in stretches, written when something else interrupts them.
    const auto flushPlain = [&](qsizetype end) {
        if (end <= plainStart)
            return;
        const qsizetype at = out.size();
        out.resize(at + (end - plainStart));
        // Taken after the resize, which may move the buffer.
        char* target = out.data() + at;
        for (qsizetype copy = plainStart; copy < end; ++copy)
            *target++ = char(characters[copy].unicode());
    };
    for (qsizetype index = 0; index < size; ++index) {
        const char16_t unit = characters[index].unicode();
        if (unit >= 0x20 && unit < 0x7F && unit != u'\\' && unit != u'{' && unit != u'}') {
            inUnicodeRun = false;
            continue;
        }
        flushPlain(index);
        // Has to come after the flush, which still needs the old start; the interrupting character
        // itself is left out of the next stretch.
        plainStart = index + 1;
        if (unit == 0x2028) {
            // The line separator is RTF's line break, which every reader breaks the line at.
            inUnicodeRun = false;
            out.append("\\line ");
            continue;
        }
        if (unit >= 0x80) {
            if (!inUnicodeRun)
                out.append("\\uc0");
            inUnicodeRun = true;
            rtfescaping::appendUnicode(out, unit);
            continue;
        }
        inUnicodeRun = false;
        switch (unit) {
        case u'\\':
            out.append("\\\\");
            break;
        case u'{':
            out.append("\\{");
            break;
        case u'}':
            out.append("\\}");
            break;
        case u'\t':
            out.append("\\tab ");
            break;
        case u'\n':
            out.append("\\par ");
            break;
        case 0x0C:
            out.append("\\page ");
            break;
        default:
            // Takes the control characters without a case above, and 0x7F.
            rtfescaping::appendHexByte(out, (unsigned char)unit);
            break;
        }
    }
    flushPlain(size);
}

QByteArray rtfEscapedText(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + 16);
    appendRtfEscapedText(out, text);
    return out;
}

QByteArray rtfHexByte(unsigned char byte)
{
    QByteArray out;
    rtfescaping::appendHexByte(out, byte);
    return out;
}

} // namespace platform
