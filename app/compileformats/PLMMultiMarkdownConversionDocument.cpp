/*
 * Packs the notes and text of a list of items into one attributed string of marked blocks, and
 * cuts such a string apart again once it has been converted. Both directions share the marker
 * strings below. The writer numbers each block by its place in the list and records that number
 * against the unique ID; the reader needs the same map to get from number to ID. Markers are found
 * by plain text search, and the parts are then cut out as attributed substrings.
 */
#include "app/compileformats/PLMMultiMarkdownConversionDocument.h"

#include "platform/text/MutableAttributedString.h"

#include <QDebug>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace {

const QString newDocument = QStringLiteral("(!::NEW:MMD:CONVERSION:DOCUMENT::)");
const QString endDocument = QStringLiteral("(!::END:MMD:CONVERSION:DOCUMENT::)");
const QString binderID = QStringLiteral("(!::MMD:CONVERSION:BINDER:ID::)");
const QString endBinderID = QStringLiteral("(!::END:MMD:CONVERSION:BINDER:ID::)");
const QString notesStart = QStringLiteral("(!::MMD:CONVERSION:NOTES::)");
const QString notesEnd = QStringLiteral("(!::END:MMD:CONVERSION:NOTES::)");
const QString textStart = QStringLiteral("(!::MMD:CONVERSION:TEXT::)");
const QString textEnd = QStringLiteral("(!::END:MMD:CONVERSION:TEXT::)");

// The part between two markers of the block, trimmed at each end of the newlines the block put there (at most
// `newlines`) and then of at most one space; false when a marker is missing.
bool partBetween(const AttributedString& document, Range block, const QString& start, const QString& end,
    qsizetype newlines, AttributedString* part)
{
    const QString& string = document.string();
    // The search runs on past the block, so a marker missing here may be found in a later block;
    // the comparison with block.max() rejects that one.
    const qsizetype from = string.indexOf(start, block.location);
    if (from < 0 || from >= block.max())
        return false;
    qsizetype location = from + start.length();
    const qsizetype to = string.indexOf(end, location);
    if (to < 0 || to > block.max())
        return false;
    qsizetype max = to;
    // The limit keeps line breaks that belong to the item: with newlines at 2, a part starting
    // with three keeps one. The guards against max here and against location below stop the two
    // ends from crossing, so empty notes, written as two newlines between their markers, come back
    // as a range of length 0.
    for (qsizetype i = 0; i < newlines && location < max && string.at(location) == QLatin1Char('\n'); ++i)
        ++location;
    for (qsizetype i = 0; i < newlines && max > location && string.at(max - 1) == QLatin1Char('\n'); ++i)
        --max;
    if (location < max && string.at(location) == QLatin1Char(' '))
        ++location;
    if (max > location && string.at(max - 1) == QLatin1Char(' '))
        --max;
    *part = document.attributedSubstring(Range(location, max - location));
    return true;
}

} // namespace

namespace PLMMultiMarkdownConversionDocument {

AttributedString combinedDocumentForItems(const QList<ItemTexts>& items, QHash<qsizetype, QString>* identifierMap)
{
    MutableAttributedString document;
    document.beginEditing();
    const auto add = [&](const QString& string) { document.append(AttributedString(string)); };
    for (qsizetype k = 0; k < items.size(); ++k) {
        if (k > 0)
            add(QStringLiteral("\n\n"));
        add(newDocument + QStringLiteral("\n\n") + binderID + QString::number(k) + endBinderID + QStringLiteral("\n\n")
            + notesStart + QStringLiteral("\n"));
        document.append(items.at(k).notes);
        add(QStringLiteral("\n") + notesEnd + QStringLiteral("\n\n") + textStart + QStringLiteral("\n\n"));
        document.append(items.at(k).text);
        add(QStringLiteral("\n\n") + textEnd + QStringLiteral("\n\n") + endDocument);
        // The key is the same k written into the block, so items with equal unique IDs still get
        // separate numbers. A null map is allowed and only skips the record.
        if (identifierMap)
            identifierMap->insert(k, items.at(k).uniqueID);
    }
    document.endEditing();
    return AttributedString(document);
}

QVariantMap conversionTableFromCombinedDocument(
    const AttributedString& document, const QHash<qsizetype, QString>& identifierMap)
{
    QVariantMap table;
    const QString& string = document.string();
    for (qsizetype start = string.indexOf(newDocument); start >= 0; start = string.indexOf(newDocument, start)) {
        const qsizetype end = string.indexOf(endDocument, start + newDocument.length());
        if (end < 0)
            break;
        const Range block(start, end - start);
        // Moved on before the checks below, because the loop's step searches from start itself:
        // each continue then resumes behind this block instead of finding it again.
        start = end + endDocument.length();
        const qsizetype idFrom = string.indexOf(binderID, block.location);
        const qsizetype idTo = idFrom < 0 ? -1 : string.indexOf(endBinderID, idFrom);
        // Testing idTo alone against the block is enough, since an ID marker found beyond the
        // block has its end marker beyond it too.
        if (idFrom < 0 || idTo < 0 || idTo > block.max())
            continue;
        const QString number = string.mid(idFrom + binderID.length(), idTo - idFrom - binderID.length()).trimmed();
        bool isNumber = false;
        const qsizetype k = number.toLongLong(&isNumber);
        // Empty or non-numeric text takes the same path as an unknown number.
        if (!isNumber || !identifierMap.contains(k)) {
            qWarning().noquote()
                << QStringLiteral("MMD->rich text conversion error: could not find ID tag '%1'.").arg(number);
            continue;
        }
        AttributedString notes;
        AttributedString text;
        if (!partBetween(document, block, notesStart, notesEnd, 1, &notes)
            || !partBetween(document, block, textStart, textEnd, 2, &text))
            continue;
        // With a repeated number or unique ID, the later block replaces the earlier entry.
        table.insert(identifierMap.value(k),
            QVariantMap {{QStringLiteral("Notes"), QVariant::fromValue(notes)},
                {QStringLiteral("Text"), QVariant::fromValue(text)}});
    }
    return table;
}

} // namespace PLMMultiMarkdownConversionDocument
