#pragma once

#include "platform/appkit/CommandId.h"

// The ids of the commands the editor pane answers for adding items and for its selection, and of the window's
// commands it hands its selection to (the action names menus, toolbars and shortcuts send).
namespace plmcommand {

// Adding items to what the pane shows (the menu forms place the item where the context menu opened).
inline const platform::CommandId addNewItemFromTemplate {u"addNewItemFromTemplate"};
inline const platform::CommandId addNewItemFromExternalTemplate {u"addNewItemFromExternalTemplate"};
inline const platform::CommandId addNewTextItemFromMenu {u"addNewTextItemFromMenu"};
inline const platform::CommandId addNewGroupItemFromMenu {u"addNewGroupItemFromMenu"};
inline const platform::CommandId addNewItemFromTemplateFromMenu {u"addNewItemFromTemplateFromMenu"};
inline const platform::CommandId addNewItemFromExternalTemplateFromMenu {u"addNewItemFromExternalTemplateFromMenu"};

// The pane's selection handed to the window's command of the same purpose (the pane keeps deleting and duplicating its
// own).
inline const platform::CommandId moveBinderDocumentsToFromMenu {u"moveBinderDocumentsToFromMenu"};
inline const platform::CommandId copyBinderDocumentsToFromMenu {u"copyBinderDocumentsToFromMenu"};
inline const platform::CommandId copyBinderDocumentsToProjectFromMenu {u"copyBinderDocumentsToProjectFromMenu"};
inline const platform::CommandId duplicateSelectedItems {u"duplicateSelectedItems"};
inline const platform::CommandId group {u"group"};
inline const platform::CommandId ungroup {u"ungroup"};
inline const platform::CommandId convertBetweenGroupAndText {u"convertBetweenGroupAndText"};
inline const platform::CommandId openSelectionInEditor {u"openSelectionInEditor"};
inline const platform::CommandId openSelectionInOtherEditor {u"openSelectionInOtherEditor"};
inline const platform::CommandId deleteSelectedItems {u"deleteSelectedItems"};

// The window's commands the pane hands its selection to.
inline const platform::CommandId moveBinderDocumentsTo {u"moveBinderDocumentsTo"};
inline const platform::CommandId copyBinderDocumentsTo {u"copyBinderDocumentsTo"};
inline const platform::CommandId copyBinderDocumentsToProject {u"copyBinderDocumentsToProject"};
inline const platform::CommandId openInEditor {u"openInEditor"};
inline const platform::CommandId openInOtherEditor {u"openInOtherEditor"};

} // namespace plmcommand
