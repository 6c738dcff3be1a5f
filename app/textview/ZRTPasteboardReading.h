#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/TextView.h"

#include <QString>
#include <QStringList>
#include <optional>

class QMimeData;

// What the writing views and the notes read from a clipboard or a drop in the same way.
namespace ZRTPasteboardReading {

// Whether the list allows the type; no list allows every type.
PLM_EXPORT bool allows(const std::optional<QStringList>& allowed, const QString& type);
PLM_EXPORT bool isStringType(const QString& type);
PLM_EXPORT bool isRTFType(const QString& type);
// The richest of the base types the views read that is offered and allowed; empty when there is none.
PLM_EXPORT QString richestBaseType(const QStringList& offered, const std::optional<QStringList>& allowed);
// How a drop of addresses reads: as files when one of them is a local file, else as addresses. Nothing when
// a rich text view is given a local file that is not a picture: files come in only when each is one.
PLM_EXPORT std::optional<platform::PasteboardType> fileURLReading(const QMimeData& data, bool richText);

} // namespace ZRTPasteboardReading
