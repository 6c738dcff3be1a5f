#pragma once

#include "app/PlumenerExport.h"

#include <QColor>
#include <QString>
#include <optional>

// What a binder item needs of the project's keyword tree to show its keyword references: a keyword's
// title and colour by its identifier, found depth first as the keyword model's look-up does.
struct PLMKeywordInfo {
    QString title;
    QColor color; // invalid when the keyword has none
};

class PLMProjectPort;

class PLM_EXPORT PLMKeywordLookup {
public:
    virtual ~PLMKeywordLookup();

    // This part of a project (null for null).
    static PLMKeywordLookup& of(PLMProjectPort& project);
    static const PLMKeywordLookup& of(const PLMProjectPort& project);
    static PLMKeywordLookup* of(PLMProjectPort* project);
    static const PLMKeywordLookup* of(const PLMProjectPort* project);

    virtual std::optional<PLMKeywordInfo> keywordWithID(qint64 keywordID) const = 0;
};
