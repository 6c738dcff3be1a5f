#pragma once

// The item texts' strings as the item text store and the item edits read them: the open storage's string when
// the item's texts are open, else its search string.

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectSearchStringsPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "framework/text/JXTextStorage.h"

#include <type_traits>

namespace plmitemtextstrings {

inline bool isRootOrMissing(const PLMBinderDocumentPointer& item)
{
    return !item || item->isSpecialRootFolderType();
}

// The string of the item's open storage when its texts are open, else its search string; empty for roots.
// The store is the item text store; Texts, the open texts of one item it keeps.
template <typename Store, typename Texts, typename Storage>
QString openOrIndexedString(const Store& store, const PLMProjectSearchStringsPort& index,
    const PLMBinderDocumentPointer& item, std::shared_ptr<Storage> Texts::*storage,
    QString PLMSearchIndexStrings::*indexed)
{
    if (isRootOrMissing(item))
        return QString();
    const auto entry = store.openTextStorages().value(item->uniqueID());
    if (entry && (*entry).*storage)
        return ((*entry).*storage)->string();
    // Open notes or synopsis without a storage were read empty.
    bool isMainText = false;
    if constexpr (std::is_same_v<Storage, JXTextStorage>)
        isMainText = storage == &Texts::mainTextStorage;
    if (entry && !isMainText)
        return QString();
    return index.searchIndexStrings().value(item->uniqueID()).*indexed;
}

} // namespace plmitemtextstrings
