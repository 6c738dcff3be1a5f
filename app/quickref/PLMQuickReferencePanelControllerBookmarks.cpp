// The panel's project bookmarks pane and the item's own lists on the metadata pages (keywords, bookmarks,
// custom metadata), listed from the project's data.

#include "app/document/PLMDocumentKeywordsServices.h"
#include "app/inspector/PLMCustomMetaDataViewController.h"
#include "app/inspector/PLMKeywordsArrayController.h"
#include "app/quickref/PLMQuickReferencePanelController.h"

#include "app/document/PLMMainDocument.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/metadata/PLMCustomMetaDataKeys.h"
#include "platform/foundation/Localized.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace {

constexpr int EntryRole = Qt::UserRole;

// A bookmark's row: the item's display title for an item, else its stored title or its address.
QListWidgetItem* bookmarkRow(const PLMMainDocument& document, const QVariantMap& entry)
{
    const QString uuid = entry.value(PLMBookmarkDocumentUUIDKey).toString();
    const QUrl url(entry.value(PLMBookmarkURLStringKey).toString());
    QString title;
    if (!uuid.isEmpty()) {
        const PLMBinderDocumentPointer item = document.binderDocumentForUniqueID(uuid);
        title = item ? document.displayTitleForBinderDocument(*item) : platform::localized("Missing Item");
    } else {
        title = entry.value(PLMBookmarkTitleKey).toString();
        if (title.isEmpty())
            title = url.isLocalFile() ? url.toLocalFile() : url.toString();
    }
    auto* row = new QListWidgetItem(title);
    row->setData(EntryRole, entry);
    if (uuid.isEmpty())
        row->setIcon(QIcon(QPixmap::fromImage(
            PLMBinderIcons::bookmarkIconForURL_addAliasOverlay(url, false).rasterised(QSize(16, 16)))));
    return row;
}

void fillBookmarks(QListWidget& list, const PLMMainDocument* document, const QVariantList& entries)
{
    const QSignalBlocker quiet(&list);
    list.clear();
    if (!document)
        return;
    for (const QVariant& entry : entries)
        list.addItem(bookmarkRow(*document, entry.toMap()));
}

} // namespace

void PLMQuickReferencePanelController::reloadProjectBookmarks()
{
    if (!isWindowLoaded())
        return;
    fillBookmarks(
        *m_projectBookmarksList, m_mainDocument, m_mainDocument ? m_mainDocument->projectBookmarks() : QVariantList());
    selectShownBookmark();
    // A change of the list while it is shown acts like a change of its selection.
    if (m_isProjectBookmarksPaneVisible && m_projectBookmarksList->count() == 0)
        changeProjectBookmarkSelection();
}

void PLMQuickReferencePanelController::selectShownBookmark()
{
    const QSignalBlocker quiet(m_projectBookmarksList);
    m_projectBookmarksList->clearSelection();
    for (int row = 0; row < m_projectBookmarksList->count(); ++row) {
        const QVariantMap entry = m_projectBookmarksList->item(row)->data(EntryRole).toMap();
        const QString uuid = entry.value(PLMBookmarkDocumentUUIDKey).toString();
        const bool shown = !m_binderDocumentUUID.isEmpty() ? uuid == m_binderDocumentUUID
                                                           : uuid.isEmpty() && m_externalURL.isValid()
                && QUrl(entry.value(PLMBookmarkURLStringKey).toString()) == m_externalURL;
        if (shown) {
            m_projectBookmarksList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
}

void PLMQuickReferencePanelController::changeProjectBookmarkSelection()
{
    if (!m_mainDocument)
        return;
    QList<QListWidgetItem*> selected = m_projectBookmarksList->selectedItems();
    std::sort(selected.begin(), selected.end(), [this](QListWidgetItem* a, QListWidgetItem* b) {
        return m_projectBookmarksList->row(a) < m_projectBookmarksList->row(b);
    });
    PLMBinderDocumentPointer first;
    for (QListWidgetItem* row : selected) {
        const QVariantMap entry = row->data(EntryRole).toMap();
        const QString uuid = entry.value(PLMBookmarkDocumentUUIDKey).toString();
        if (uuid.isEmpty()) {
            const QUrl url(entry.value(PLMBookmarkURLStringKey).toString());
            if (url.isValid() && !url.isEmpty()) {
                if (url != m_externalURL)
                    setExternalURL_name(url, entry.value(PLMBookmarkTitleKey).toString());
                return;
            }
        } else if (!first) {
            first = m_mainDocument->binderDocumentForUniqueID(uuid);
        }
    }
    if (first) {
        openBookmarkSubdocument(first);
    } else if (m_projectBookmarksList->count() == 0) {
        setBinderDocument(nullptr);
    }
}

bool PLMQuickReferencePanelController::canOpenBinderDocumentsInQuickReference(
    bool projectList, const PLMBinderDocumentList& items) const
{
    return !(projectList && items.size() == 1 && items.front() && items.front()->uniqueID() == m_binderDocumentUUID);
}

void PLMQuickReferencePanelController::openBookmarkSubdocument(const PLMBinderDocumentPointer& item)
{
    if (!item)
        return;
    if (m_services)
        m_services->destroyExistingQuickReferencePanelForBinderDocument_ignoringQuickReferenceController(item, *this);
    setBinderDocument(item);
}

void PLMQuickReferencePanelController::reloadItemLists()
{
    const PLMBinderDocumentPointer item = binderDocument();
    const bool lists = item && !PLMBinderDocument::isRootTypeCode(item->type());
    fillBookmarks(*m_bookmarksTable, m_mainDocument, lists ? item->bookmarks() : QVariantList());

    if (m_keywordsController)
        m_keywordsController->setBinderDocument(lists ? item : nullptr);
    if (m_customMetaDataController) {
        m_customMetaDataController->endEditing();
        m_customMetaDataController->setBinderDocument(lists ? item : nullptr);
    }
}
