// Short plain-text views of items (text, notes, synopsis, comments, tooltips, automatic synopses) and the
// placeholder title and synopsis of untitled items, kept cheap by a cache of the snippets they came from; and
// the comparisons of an item's files with another project's item folder (the item text store's).
#include "PLMMainDocument.h"

#include "PLMItemTextFiles.h"
#include "PLMOpenOrIndexedStrings.h"

#include "app/binder/PLMBinderTree.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/JXStringPlainTextSyncing.h"
#include "framework/media/JXWebArchiver.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXWordCounting.h"
#include "platform/appkit/PDFEngine.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"
#include "platform/text/TextStorage.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <type_traits>

using namespace plmitemtextstrings;

// --- PLMMainDocument

// The binder's and the metadata models' question, answered as the item text queries answer it.
bool PLMMainDocument::binderDocumentHasText(const PLMBinderDocument& item) const
{
    return m_itemTextStore.binderDocumentHasText(const_cast<PLMBinderDocument&>(item).sharedFromThis());
}

bool PLMMainDocument::binderDocumentHasSynopsis(const PLMBinderDocument& item) const
{
    return m_itemTextStore.binderDocumentHasSynopsis(const_cast<PLMBinderDocument&>(item).sharedFromThis());
}

// --- PLMMainDocument: placeholders -------------------------------------------------------------------------

QString PLMMainDocument::titleOrPlaceholderTitleForBinderDocument(const Pointer& item) const
{
    return item ? titleOrPlaceholderTitleForBinderDocument(*item) : QString();
}

QString PLMMainDocument::titleOrPlaceholderTitleForBinderDocument(const PLMBinderDocument& item) const
{
    if (!item.title().isEmpty())
        return item.title();
    switch (item.type()) {
    case PLMBinderDocument::DraftFolderType:
        return platform::localized("Draft");
    case PLMBinderDocument::ResearchFolderType:
        return platform::localized("Research");
    case PLMBinderDocument::TrashFolderType:
        return platform::localized("Trash");
    default:
        break;
    }
    const Pointer pointer = const_cast<PLMBinderDocument&>(item).sharedFromThis();
    m_placeholders.updateTitleAndSynopsisPlaceholderCacheIfNecessaryForBinderDocument(pointer);
    const QString placeholder = m_placeholders.placeholderRecord(item.uniqueID()).titlePlaceholder;
    if (!placeholder.isEmpty())
        return placeholder;
    return item.isLeaf() ? platform::localized("Untitled Document") : platform::localized("Untitled Folder");
}

QString PLMMainDocument::displayTitleForBinderDocument(const PLMBinderDocument& item) const
{
    if (!item.title().isEmpty() || item.isSpecialRootFolderType())
        return titleOrPlaceholderTitleForBinderDocument(item);
    const Pointer pointer = const_cast<PLMBinderDocument&>(item).sharedFromThis();
    if (textStringForBinderDocument(pointer).isEmpty() && synopsisStringForBinderDocument(pointer).isEmpty())
        return QString();
    return titleOrPlaceholderTitleForBinderDocument(item);
}

// --- PLMMainDocument

QString PLMMainDocument::searchIndexTitleForUniqueID(const QString& uuid) const
{
    const auto it = searchIndexStrings().constFind(uuid);
    return it == searchIndexStrings().cend() ? QString() : it->title;
}

// --- Another project's item folders --------------------------------------------------------------------------

bool PLMMainDocument::
    notesTextOnDiskForBinderDocument_matchesNotesTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return m_itemTextStore.notesTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
}

