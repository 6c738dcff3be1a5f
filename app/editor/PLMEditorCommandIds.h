#pragma once

#include <QString>

// The ids of the commands the editor pane answers for adding items and for its selection, and of the window's
// commands it hands its selection to (the action names menus, toolbars and shortcuts send).
namespace plmcommand {

// Adding items to what the pane shows (the menu forms place the item where the context menu opened).
inline const QString addNewItemFromTemplate = QStringLiteral("addNewItemFromTemplate");
inline const QString addNewItemFromExternalTemplate = QStringLiteral("addNewItemFromExternalTemplate");
inline const QString addNewTextItemFromMenu = QStringLiteral("addNewTextItemFromMenu");
inline const QString addNewGroupItemFromMenu = QStringLiteral("addNewGroupItemFromMenu");
inline const QString addNewItemFromTemplateFromMenu = QStringLiteral("addNewItemFromTemplateFromMenu");
inline const QString addNewItemFromExternalTemplateFromMenu = QStringLiteral("addNewItemFromExternalTemplateFromMenu");

// The pane's selection handed to the window's command of the same purpose (the pane keeps deleting and duplicating its
// own).
inline const QString moveBinderDocumentsToFromMenu = QStringLiteral("moveBinderDocumentsToFromMenu");
inline const QString copyBinderDocumentsToFromMenu = QStringLiteral("copyBinderDocumentsToFromMenu");
inline const QString copyBinderDocumentsToProjectFromMenu = QStringLiteral("copyBinderDocumentsToProjectFromMenu");
inline const QString duplicateSelectedItems = QStringLiteral("duplicateSelectedItems");
inline const QString group = QStringLiteral("group");
inline const QString ungroup = QStringLiteral("ungroup");
inline const QString convertBetweenGroupAndText = QStringLiteral("convertBetweenGroupAndText");
inline const QString openSelectionInEditor = QStringLiteral("openSelectionInEditor");
inline const QString openSelectionInOtherEditor = QStringLiteral("openSelectionInOtherEditor");
inline const QString deleteSelectedItems = QStringLiteral("deleteSelectedItems");

// The window's commands the pane hands its selection to.
inline const QString moveBinderDocumentsTo = QStringLiteral("moveBinderDocumentsTo");
inline const QString copyBinderDocumentsTo = QStringLiteral("copyBinderDocumentsTo");
inline const QString copyBinderDocumentsToProject = QStringLiteral("copyBinderDocumentsToProject");
inline const QString openInEditor = QStringLiteral("openInEditor");
inline const QString openInOtherEditor = QStringLiteral("openInOtherEditor");

} // namespace plmcommand
