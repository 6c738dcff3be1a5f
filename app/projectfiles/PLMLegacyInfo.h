#pragma once

#include "app/PlumenerExport.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <optional>

class PLMBinderMetadataPort;

// An item's identity in the previous project format: a small integer instead of its UUID, and its title.
struct PLMLegacyIDAndTitle {
    qint64 legacyID = -1;
    QString title;
};

// Item UUID to its previous-format identity.
using PLMBinderIDAndTitleMap = QHash<QString, PLMLegacyIDAndTitle>;

// What the element writers need to write the previous project format ("1.5") instead of the current one.
// Writers given no legacy info, or legacy info whose useLegacyFormat is false, write the current format.
struct PLMLegacyInfo {
    bool useLegacyFormat = false;
    // Missing: items are written with their own legacy identifiers and references to other items are left
    // out.
    std::optional<PLMBinderIDAndTitleMap> binderIDAndTitleMap;
    // The project, for the display texts of custom metadata values; may be null.
    const PLMBinderMetadataPort* mainDocument = nullptr;
    // The project's section types (maps with "Name" and "Identifier"), consulted only with a project.
    QVariantList sectionTypes;

    static bool usesLegacyFormat(const PLMLegacyInfo* info) { return info && info->useLegacyFormat; }
};
