#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMLegacyInfo.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QVariantMap>

// Forms shared by binder items and collections: the editor view mode ("GroupMode"), the corkboard
// arrangement and the freeform card positions of "CorkboardSettings".
namespace PLMCorkboardSettingsXML {

// "Document" 0, "Plumenings" 1, "Corkboard" 2, "Outliner" 3; any other mode is written "Corkboard", and any
// other text (letter case counts) reads as -1.
PLM_EXPORT QString groupModeName(qint64 groupViewType);
PLM_EXPORT qint64 groupModeFromName(const QString& text);

// "ByThread" 2, "Freeform" 1, "Linear" for anything else; reading compares lower-cased.
PLM_EXPORT QString arrangementName(quint64 arrangement);
PLM_EXPORT quint64 arrangementFromName(const QString& text);

// "FreeformCorkboardDocuments" of a card table (UUID to "cardCoordinate" / "timeStamp"): one
// "IndexCardBinderUUID" per entry, or in the previous format one "IndexCardBinderID" per entry the map
// holds, with "Position" and "TimeStamp" when stored.
PLM_EXPORT platform::XMLElement freeformCardsXMLElement(
    const QVariantMap& cards, bool legacyFormat, const std::optional<PLMBinderIDAndTitleMap>& map);
// The card table of such an element (older integer identifiers become the entry's key as text).
PLM_EXPORT QVariantMap freeformCardsFromXMLElement(const platform::XMLElement& element);

} // namespace PLMCorkboardSettingsXML
