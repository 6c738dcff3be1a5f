/*
 * Turns FCF bytes into a list of records, then joins these into one attributed text or cuts them
 * into titled sections. FCFRecordsFromData does all the parsing, and the functions that take bytes
 * pass its empty result on. Both ways of building text look up attributes by element number
 * through the same helper. Nothing is kept between calls.
 */
#include "JXFCFReader.h"

#include "framework/foundation/JXAttributedStringTrimming.h"
#include "platform/foundation/Localized.h"
#include "platform/text/io/RtfCodePages.h"

#include <QtEndian>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;

namespace jxfcfreader {

constexpr qsizetype HeaderSize = 40;
constexpr qsizetype RecordHeaderSize = 24;
constexpr int MacRomanCodePage = 10000;

// Mac OS Roman is what the writer encodes in, so reading never depends on the system's own encoding.
QString macRomanString(const char* bytes, qsizetype size)
{
    // The text ends at the first zero byte or after size bytes, whichever comes first, so it needs
    // no terminator.
    const qsizetype length = qsizetype(qstrnlen(bytes, size_t(size)));
    QString text;
    platform::RtfCodePages().decode(MacRomanCodePage, bytes, size_t(length), text);
    return text;
}

Attributes attributesForElement(const QMap<qint64, Attributes>& formats, qint64 element)
{
    const auto found = formats.constFind(element);
    if (found != formats.cend())
        return *found;
    // Without an entry for 0 either, this gives default-constructed attributes.
    return formats.value(0);
}

} // namespace jxfcfreader

std::optional<QList<QVariantMap>> JXFCFReader::FCFRecordsFromData(const QByteArray& data)
{
    using namespace jxfcfreader;
    // The header's content is not examined. Exactly 40 bytes give an empty list, fewer give no
    // result, and callers can tell the two apart.
    if (data.size() < HeaderSize)
        return std::nullopt;
    QList<QVariantMap> records;
    qsizetype offset = HeaderSize;
    while (offset < data.size()) {
        if (data.size() - offset < RecordHeaderSize)
            break;
        const char* record = data.constData() + offset;
        // Both numbers are big-endian. The stored length counts 8 bytes more than the text: a
        // value of 13 in a record at offset 40 means 5 text bytes from 64, and the next record at
        // 69.
        const quint32 lengthValue = qFromBigEndian<quint32>(record + 8);
        const quint32 element = qFromBigEndian<quint32>(record + 16);
        // The subtraction below is unsigned, so a length under 8 would wrap round to a huge
        // number.
        if (lengthValue < 8)
            break;
        const qsizetype textLength = qsizetype(lengthValue - 8);
        // Moved to the start of the text first, so that the comparison below counts only bytes
        // that can belong to it. Subtracting there, instead of adding the length to the offset,
        // keeps the sum from overflowing.
        offset += RecordHeaderSize;
        // A length from the file is trusted only as far as the bytes that remain.
        if (textLength > data.size() - offset)
            break;
        // The number is stored as text; the functions below turn it back with toLongLong().
        records.append({{QStringLiteral("ID"), QString::number(element)},
            {QStringLiteral("String"), macRomanString(data.constData() + offset, textLength)}});
        offset += textLength;
    }
    return records;
}

MutableAttributedString JXFCFReader::attributedStringFromFCFArray_scriptElementFormats(
    const QList<QVariantMap>& records, const QMap<qint64, Attributes>& formats)
{
    MutableAttributedString text;
    text.beginEditing();
    for (const QVariantMap& record : records) {
        // A caller may pass its own list, so a record without text is skipped. One without an ID
        // reads as 0 and gets the general attributes.
        if (!record.contains(QStringLiteral("String")))
            continue;
        text.append(AttributedString(record.value(QStringLiteral("String")).toString(),
            jxfcfreader::attributesForElement(formats, record.value(QStringLiteral("ID")).toLongLong())));
    }
    text.endEditing();
    return text;
}

std::optional<MutableAttributedString> JXFCFReader::attributedStringWithFCFData_scriptElementFormats(
    const QByteArray& data, const QMap<qint64, Attributes>& formats)
{
    const std::optional<QList<QVariantMap>> records = FCFRecordsFromData(data);
    if (!records)
        return std::nullopt;
    return attributedStringFromFCFArray_scriptElementFormats(*records, formats);
}

// Records "Hi" (general), "INT. A" (split element) and "Go" give two sections: "Untitled Script"
// with "Hi", and "INT. A" with "INT. AGo". The heading is thus both the title and the start of its
// section's text.
std::optional<QList<QVariantMap>> JXFCFReader::scriptSectionsFromFCFData_splitAtSceneElement_scriptElementFormats(
    const QByteArray& data, qint64 splitElement, const QMap<qint64, Attributes>& formats)
{
    const std::optional<QList<QVariantMap>> records = FCFRecordsFromData(data);
    if (!records)
        return std::nullopt;
    QList<QVariantMap> sections;
    QString title;
    MutableAttributedString section;
    const auto closeSection = [&] {
        // Nothing is gathered yet when the file opens with a heading, so no empty section is
        // added. The test comes before trimming: a section of spaces alone still makes an entry.
        if (section.isEmpty())
            return;
        sections.append({{QStringLiteral("ScriptSectionTitle"), title},
            {QStringLiteral("ScriptSectionText"),
                QVariant::fromValue(JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(section))}});
        section = MutableAttributedString();
    };
    for (const QVariantMap& record : *records) {
        const qint64 element = record.value(QStringLiteral("ID")).toLongLong();
        const QString string = record.value(QStringLiteral("String")).toString();
        if (element == splitElement) {
            // Must run before the title changes, since the lambda reads title by reference and the
            // finished section needs the old one.
            closeSection();
            title = string.trimmed();
        } else if (section.isEmpty()) {
            title = platform::localized("Untitled Script");
        }
        section.append(AttributedString(string, jxfcfreader::attributesForElement(formats, element)));
    }
    // The last section has no heading after it to close it.
    closeSection();
    return sections;
}
