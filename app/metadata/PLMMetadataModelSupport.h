#pragma once

#include "app/binder/PLMBinderDocument.h"

#include <QStringList>
#include <QVariantMap>
#include <functional>

class PLMMetadataProjectPort;

// What the parts of the metadata model share: finding items, posting, and registering undo steps.
namespace PLMMetadataModelSupport {

// Every item of the project: each top-level item followed by all its descendants, depth first; empty while
// the document has no binder.
PLMBinderDocumentList allBinderDocuments(const PLMMetadataProjectPort& document);
// The items the UUIDs name, in order; UUIDs that find nothing are dropped.
PLMBinderDocumentList binderDocumentsForUniqueIDs(const PLMMetadataProjectPort& document, const QStringList& uuids);
QStringList uniqueIDsOf(const PLMBinderDocumentList& items);
// The project's trash folder; null while the document has no binder.
PLMBinderDocumentPointer trashFolder(const PLMMetadataProjectPort& document);
// The draft, research and trash roots take no metadata through the assignments.
bool isRootFolder(const PLMBinderDocument& item);

void post(const PLMMetadataProjectPort& document, const QString& name, const QVariantMap& userInfo = {});
void postChangedItems(const PLMMetadataProjectPort& document, const QString& name, const PLMBinderDocumentList& items);

// Registers the inverse on the document's undo manager with target as owner, and names the step unless
// the manager is undoing or redoing (so the redo keeps the name the change had).
void registerUndo(
    PLMMetadataProjectPort& document, const void* target, std::function<void()> inverse, const QString& actionName);
// Forgets every undo step: earlier steps may name values that no longer exist.
void removeAllUndoActions(PLMMetadataProjectPort& document);

// The value for the item at position i of an assignment: the i-th given value, or the first when fewer
// were given (one value applied to many items).
template <typename List> const typename List::value_type& valueForPosition(const List& values, qsizetype i)
{
    return i < values.size() ? values.at(i) : values.first();
}

} // namespace PLMMetadataModelSupport
