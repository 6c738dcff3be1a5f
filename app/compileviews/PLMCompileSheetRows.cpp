/*
 * Converts rows of the compile settings tables to and from text, property list data and XML. A
 * replacement row becomes one line of six fields, which replacementObjectsFromString reads back by
 * the same separator and order; metadata rows are read from lines of a key, a colon and a value.
 * The text readers skip lines they cannot use and return the rest, while the archive and XML
 * readers return nothing at all for input they refuse. No rows are kept between calls, and
 * insertMetaDataRow alone changes the list it is given.
 */
#include "PLMCompileSheetRows.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace {

// Shared by the writer and the reader of replacement lines, so that a change here reaches both.
const QString fieldSeparator = QStringLiteral("  |  ");

// The paragraphs of the text without their terminators ("\n", "\r", "\r\n", U+2029).
QStringList componentParagraphs(const QString& text)
{
    // The pair "\r\n" comes first in the pattern; otherwise "a\r\nb" would split twice and show an
    // empty paragraph between the two.
    static const QRegularExpression terminators(QStringLiteral("\r\n|[\n\r\u2029]"));
    // Empty paragraphs inside the text stay: "a\n\nb\n" gives "a", "" and "b".
    QStringList paragraphs = text.split(terminators);
    // A final terminator ends the last paragraph rather than starting an empty one.
    if (!paragraphs.isEmpty() && paragraphs.last().isEmpty())
        paragraphs.removeLast();
    return paragraphs;
}

QVariant integerValue(const QString& field)
{
    // The leading integer of the field, as C's reading of a number: "2" is 2, "yes" 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*([+-]?\\d+)"));
    // Text after the digits is ignored, so "7x" is 7. A number too large for 64 bits gives 0.
    const QRegularExpressionMatch match = leading.match(field);
    return qint64(match.hasMatch() ? match.captured(1).toLongLong() : 0);
}

QString flagDescription(const QVariant& value)
{
    if (!value.isValid())
        return QStringLiteral("0");
    // Booleans are written as digits because their string form "true" would be read back by
    // integerValue as 0.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

// A value of a replacement row: lists, dictionaries, strings and numbers only, at any depth.
bool isRowValue(const QVariant& value)
{
    // The types are matched exactly and nothing is converted, so an invalid value, a date or a
    // byte array is refused.
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    case QMetaType::QVariantList:
        for (const QVariant& member : value.toList()) {
            if (!isRowValue(member))
                return false;
        }
        return true;
    case QMetaType::QVariantMap: {
        const QVariantMap map = value.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (!isRowValue(it.value()))
                return false;
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace

QString PLMCompileSheetRows::replacementsAsStringWithObjects(const QVariantList& rows)
{
    QString text;
    bool first = true;
    for (const QVariant& value : rows) {
        const QVariantMap row = value.toMap();
        // The order is fixed, since the reader goes by position. A row with variable "a",
        // replacement "b" and no flags becomes "0  |  a  |  b  |  0  |  0  |  0".
        const QStringList fields {flagDescription(row.value(PLMReplacementIgnoreKey)),
            row.value(PLMReplacementVariableKey).toString(), row.value(PLMReplacementReplacementKey).toString(),
            flagDescription(row.value(PLMReplacementRegExKey)),
            flagDescription(row.value(PLMReplacementCaseSensitiveKey)),
            flagDescription(row.value(PLMReplacementWholeWordKey))};
        const QString line = fields.join(fieldSeparator);
        if (line.isEmpty())
            continue;
        if (!first)
            text += QLatin1Char('\n');
        text += line;
        first = false;
    }
    return text;
}

QVariantList PLMCompileSheetRows::replacementObjectsFromString(const QString& text)
{
    QVariantList rows;
    if (text.isEmpty())
        return rows;
    for (const QString& paragraph : componentParagraphs(text)) {
        const QStringList parts = paragraph.split(fieldSeparator);
        // Empty fields count towards the six, so a row with an empty replacement survives.
        if (parts.size() != 6)
            continue;
        // The flags come back as integers, even where the row written out held booleans.
        rows << QVariantMap {{PLMReplacementIgnoreKey, integerValue(parts.at(0))},
            {PLMReplacementVariableKey, parts.at(1)}, {PLMReplacementReplacementKey, parts.at(2)},
            {PLMReplacementRegExKey, integerValue(parts.at(3))},
            {PLMReplacementCaseSensitiveKey, integerValue(parts.at(4))},
            {PLMReplacementWholeWordKey, integerValue(parts.at(5))}};
    }
    return rows;
}

QVariantList PLMCompileSheetRows::mmdMetaDataRowInfoFromString(const QString& text)
{
    QVariantList rows;
    // True while the last row may take further lines. A line with an empty key, such as ": x",
    // clears it, so the lines after it are dropped rather than joined to the previous key's value.
    bool continuing = false;
    for (const QString& paragraph : componentParagraphs(text)) {
        const qsizetype colon = paragraph.indexOf(QLatin1Char(':'));
        // Leading white space makes a line a continuation even if it has a colon: "Title: One"
        // followed by "  Part: Two" gives a single row with the value "One\n  Part: Two".
        const bool keyLine = colon >= 0 && !(paragraph.size() > 0 && paragraph.at(0).isSpace());
        if (keyLine) {
            QString key = paragraph.left(colon);
            while (!key.isEmpty() && (key.front() == QLatin1Char(' ') || key.front() == QLatin1Char('\t')))
                key.remove(0, 1);
            while (!key.isEmpty() && (key.back() == QLatin1Char(' ') || key.back() == QLatin1Char('\t')))
                key.chop(1);
            if (key.isEmpty()) {
                continuing = false;
                continue;
            }
            QString value = paragraph.mid(colon + 1);
            qsizetype start = 0;
            while (start < value.size() && value.at(start).isSpace())
                ++start;
            // A value made up of white space alone is kept as it stands.
            if (start < value.size())
                value = value.mid(start);
            // Keys are not compared with earlier ones, so a key given twice yields two rows in the
            // order of the text.
            rows << QVariantMap {{PLMMetaDataRowKeyKey, key}, {PLMMetaDataRowDataKey, value}};
            continuing = true;
            continue;
        }
        // Lines before the first key belong to no row and are skipped.
        if (!continuing || rows.isEmpty())
            continue;
        // The last row is taken out, extended and put back. The paragraph keeps its indent, and an
        // empty one adds just a line break.
        QVariantMap last = rows.takeLast().toMap();
        last.insert(PLMMetaDataRowDataKey,
            QString(last.value(PLMMetaDataRowDataKey).toString() + QLatin1Char('\n') + paragraph));
        rows << last;
    }
    return rows;
}

qsizetype PLMCompileSheetRows::insertMetaDataRow(QVariantList& rows, qsizetype selectedRow)
{
    // The new row goes below the selection: with 3 rows, selection 1 gives index 2, while -1 or 5
    // gives 3, the end. The index returned is that of the new empty row.
    const qsizetype index = selectedRow >= 0 && selectedRow < rows.size() ? selectedRow + 1 : rows.size();
    rows.insert(index, QVariantMap());
    return index;
}

std::optional<QVariantList> PLMCompileSheetRows::replacementRowsFromArchive(const QByteArray& archive)
{
    const std::optional<QVariant> value = platform::readPropertyList(archive);
    if (!value || value->typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const QVariantList list = value->toList();
    for (const QVariant& row : list) {
        // One unsuitable row refuses the whole list, so a caller never gets part of an archive.
        // The map test is needed besides isRowValue, which would also accept a bare string or
        // number as a row. An empty list passes.
        if (row.typeId() != QMetaType::QVariantMap || !isRowValue(row))
            return std::nullopt;
    }
    return list;
}

QByteArray PLMCompileSheetRows::archiveWithReplacementRows(const QVariantList& rows)
{
    return platform::writeBinaryPropertyList(rows);
}

QString PLMCompileSheetRows::replacementsXMLString(const QVariantList& rows)
{
    // The element name has to agree with the tags looksLikeReplacementsXML tests for, or the text
    // written here would not be recognised when read.
    const platform::XMLElement element
        = PLMProjectCompileSettingsDataManager::replacementsXMLElementFromReplacements_name(
            rows, QStringLiteral("Replacements"));
    if (element.isNull())
        return {};
    return element.XMLString(platform::XMLNodeOptions(platform::XMLNodeOption::PrettyPrint));
}

std::optional<QVariantList> PLMCompileSheetRows::replacementsFromXMLString(const QString& text)
{
    // The test compares just the two ends of the text, so parsing can still fail afterwards and
    // has its own check.
    if (!looksLikeReplacementsXML(text))
        return std::nullopt;
    const platform::XMLElement element = platform::XMLElement::fromXMLString(text.trimmed());
    if (element.isNull())
        return std::nullopt;
    return PLMProjectCompileSettingsDataManager::replacementsFromXMLElement(element);
}

bool PLMCompileSheetRows::looksLikeReplacementsXML(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The match is exact and case-sensitive: an attribute in the opening tag, or an XML
    // declaration before it, makes the answer false. White space around the text does not matter.
    return trimmed.startsWith(QLatin1String("<Replacements>")) && trimmed.endsWith(QLatin1String("</Replacements>"));
}
