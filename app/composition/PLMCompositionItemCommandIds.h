#pragma once

#include <QString>

// The ids of the menus' commands the composition window performs for the items of the binder: adding and
// sorting them (the panes and the project window answer them too).
namespace plmcommand {

inline const QString addNewTextItem = QStringLiteral("addNewTextItem");
inline const QString addNewDefaultItem = QStringLiteral("addNewDefaultItem");
inline const QString addNewGroupItem = QStringLiteral("addNewGroupItem");
inline const QString sortSelectedItems = QStringLiteral("sortSelectedItems");

} // namespace plmcommand
