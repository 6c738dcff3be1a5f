#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace platform {

// One criterion of a sort: the value under a key, a direction and a comparison (negative, 0 or positive).
struct PLM_PLATFORM_EXPORT SortDescriptor {
    using Comparator = std::function<int(const QVariant&, const QVariant&)>;

    QString key;
    bool ascending = true;
    Comparator comparator; // compareValues when empty

    // The comparison in the descriptor's direction.
    int compare(const QVariant& a, const QVariant& b) const;

    // The platform's default comparison of two values: numbers by value, strings as the platform's compare
    // (code units), dates in time; a missing value sorts first.
    static int compareValues(const QVariant& a, const QVariant& b);
};

} // namespace platform
