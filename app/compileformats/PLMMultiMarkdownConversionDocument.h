#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

// The one document that carries the notes and main text of every item through a single outside
// MultiMarkdown conversion, and its split back into a table of item unique ID -> {"Notes", "Text"}.
namespace PLMMultiMarkdownConversionDocument {

struct ItemTexts {
    QString uniqueID;
    platform::AttributedString notes;
    platform::AttributedString text;
};

// Blocks numbered from 0 in order; identifierMap receives number -> unique ID.
PLM_EXPORT platform::AttributedString combinedDocumentForItems(
    const QList<ItemTexts>& items, QHash<qsizetype, QString>* identifierMap);
// A block whose number is not in the map is logged and left out; a block missing a marker is skipped.
PLM_EXPORT QVariantMap conversionTableFromCombinedDocument(
    const platform::AttributedString& document, const QHash<qsizetype, QString>& identifierMap);

} // namespace PLMMultiMarkdownConversionDocument
