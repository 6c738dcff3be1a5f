// The project's items: the binder tree, made with the project, and its items as flat lists and by UUID.

#include "app/document/PLMProjectItems.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/ports/PLMItemFilesPort.h"
#include <QMimeDatabase>

PLMProjectItems::PLMProjectItems(const PLMProjectPort& project)
    : m_project(project)
    , m_binderController(PLMBinderTree::make())
{
}

PLMProjectItems::~PLMProjectItems() = default;

PLMBinderDocumentList PLMProjectItems::allBinderDocuments() const
{
    return PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(m_binderController->contents());
}

namespace {

PLMBinderDocumentList topLevelItemsWithDescendants(
    const PLMBinderDocumentList& contents, const std::function<bool(const PLMBinderDocument&)>& include)
{
    PLMBinderDocumentList items;
    for (const PLMBinderDocumentPointer& item : contents) {
        if (!include(*item))
            continue;
        items.append(item);
        items.append(item->binderDescendants());
    }
    return items;
}

} // namespace

PLMBinderDocumentList PLMProjectItems::allBinderDocumentsExcludingDraftAndTrashedItems() const
{
    return topLevelItemsWithDescendants(m_binderController->contents(), [this](const PLMBinderDocument& item) {
        return &item != m_binderController->draftFolder().get() && &item != m_binderController->trashFolder().get();
    });
}

PLMBinderDocumentList PLMProjectItems::allBinderDocumentsExcludingTrashedItems() const
{
    return topLevelItemsWithDescendants(m_binderController->contents(),
        [this](const PLMBinderDocument& item) { return &item != m_binderController->trashFolder().get(); });
}

namespace {

PLMBinderDocumentList textItemsWithTextDescendants(
    const PLMBinderDocumentList& contents, const PLMBinderDocument* trash)
{
    PLMBinderDocumentList items;
    for (const PLMBinderDocumentPointer& item : contents) {
        if (item.get() == trash)
            continue;
        if (item->isTextType())
            items.append(item);
        items.append(item->textBasedDescendants());
    }
    return items;
}

} // namespace

PLMBinderDocumentList PLMProjectItems::allTextBinderDocuments() const
{
    return textItemsWithTextDescendants(m_binderController->contents(), nullptr);
}

PLMBinderDocumentList PLMProjectItems::allTextBinderDocumentsExcludingTrashedItems() const
{
    return textItemsWithTextDescendants(m_binderController->contents(), m_binderController->trashFolder().get());
}

PLMBinderDocumentPointer PLMProjectItems::binderDocumentForUniqueID(const QString& uuid) const
{
    return m_binderController->binderDocumentForUniqueID(uuid);
}

QString PLMProjectItems::typeIdentifierForBinderDocument_resolvingAliases(
    const PLMBinderDocumentPointer& item, bool resolveAliases) const
{
    const QString path
        = PLMItemFilesPort::of(m_project).filePathForBinderDocument_resolvingAliases(item, resolveAliases);
    if (path.isEmpty())
        return QString();
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return type.isDefault() ? QString() : type.name();
}
