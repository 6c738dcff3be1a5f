/*
 * Finds and selects a combo box entry by the binder document ID kept in its item data.
 */
#include "app/shell/PLMPopUpButtonBinderDocumentSelection.h"

#include <QComboBox>
#include <QVariantMap>

namespace PLMPopUpButtonBinderDocumentSelection {

int indexOfItemWithBinderDocumentUniqueID(const QComboBox& popUp, const QString& uniqueID)
{
    // No ID names no item, not an entry that lacks one.
    if (uniqueID.isEmpty())
        return -1;
    for (int index = 0; index < popUp.count(); ++index) {
        const QVariant data = popUp.itemData(index);
        // An entry's data may be a map holding the ID under "BinderUUID" or the bare ID string;
        // other types never match. With duplicates, the first entry wins.
        const bool names = data.typeId() == QMetaType::QVariantMap
            ? data.toMap().value(QStringLiteral("BinderUUID")).toString() == uniqueID
            : data.typeId() == QMetaType::QString && data.toString() == uniqueID;
        if (names)
            return index;
    }
    return -1;
}

void selectItemWithBinderDocumentUniqueID(QComboBox& popUp, const QString& uniqueID)
{
    // An unknown or empty ID leaves the current selection alone.
    if (const int index = indexOfItemWithBinderDocumentUniqueID(popUp, uniqueID); index >= 0)
        popUp.setCurrentIndex(index);
}

} // namespace PLMPopUpButtonBinderDocumentSelection
