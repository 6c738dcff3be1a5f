#pragma once

#include <QString>
#include <QStringList>

// The preference keys of the user's five revision colours, first level first: script outputs that carry
// revision marks (FDX) give them in this order.
inline const QStringList PLMCompileRevisionColorKeys {QStringLiteral("PLMFirstRevisionColor"),
    QStringLiteral("PLMSecondRevisionColor"), QStringLiteral("PLMThirdRevisionColor"),
    QStringLiteral("PLMFourthRevisionColor"), QStringLiteral("PLMFifthRevisionColor")};
