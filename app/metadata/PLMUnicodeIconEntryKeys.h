#pragma once

#include <QString>

// Keys of an entry of a project's list of character icons (its items' character icons and the recent ones).
inline const QString PLMUnicodeIconCharacterName = QStringLiteral("PLMUnicodeIconCharacterName");
inline const QString PLMUnicodeIconDisplayName = QStringLiteral("PLMUnicodeIconDisplayName");
inline const QString PLMUnicodeIconSortName = QStringLiteral("PLMUnicodeIconSortName");
