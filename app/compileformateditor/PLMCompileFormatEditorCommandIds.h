#pragma once

#include <QString>

// The commands of the sheet that imports compile presets of the previous edition.
namespace plmcommand {
inline const QString importSelected = QStringLiteral("importSelected");
inline const QString importOther = QStringLiteral("importOther");
inline const QString deleteSelected = QStringLiteral("deleteSelected");
} // namespace plmcommand
