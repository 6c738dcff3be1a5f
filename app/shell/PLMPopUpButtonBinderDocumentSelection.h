#pragma once

#include "app/PlumenerExport.h"

#include <QString>

class QComboBox;

// Pop-up buttons that list binder items (sheets and panels choosing a folder or a document) carry each item's
// unique ID in their entries' data: either as a {"BinderUUID": id, ...} dictionary, as the binder menus make
// them, or as the plain ID string.
namespace PLMPopUpButtonBinderDocumentSelection {

// The index of the first entry naming the ID; -1 when none does (or the ID is empty).
PLM_EXPORT int indexOfItemWithBinderDocumentUniqueID(const QComboBox& popUp, const QString& uniqueID);
// Selects that entry; without one the selection stays as it is.
PLM_EXPORT void selectItemWithBinderDocumentUniqueID(QComboBox& popUp, const QString& uniqueID);

} // namespace PLMPopUpButtonBinderDocumentSelection
