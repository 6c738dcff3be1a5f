// Short plain-text views of items (text, notes, synopsis, comments, tooltips, automatic synopses) and the
// placeholder title and synopsis of untitled items, kept cheap by a cache of the snippets they came from; and
// the comparisons of an item's files with another project's item folder, which the item text store makes.
#include "PLMMainDocument.h"

#include "PLMItemTextFiles.h"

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

namespace {

constexpr qsizetype synopsisTruncationLength = 500;

bool isRootOrMissing(const PLMBinderDocumentPointer& item)
{
    return !item || item->isSpecialRootFolderType();
}

QString collapsedSpacesAndTabs(QString text)
{
    text.replace(u'\t', u' ');
    text.replace(QStringLiteral("  "), QStringLiteral(" "));
    return text;
}

// The string of the item's open storage when its texts are open, else its search string; empty for roots.
template <typename Storage>
QString openOrIndexedString(const PLMItemTextStore& store, const PLMProjectSearchStringsPort& index,
    const PLMBinderDocumentPointer& item, std::shared_ptr<Storage> PLMTextStorages::*storage,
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
        isMainText = storage == &PLMTextStorages::mainTextStorage;
    if (entry && !isMainText)
        return QString();
    return index.searchIndexStrings().value(item->uniqueID()).*indexed;
}

} // namespace

// --- PLMItemTextStore

QString PLMItemTextStore::textStringForBinderDocument(const Pointer& item) const
{
    // As openOrIndexedString, for the packed search text.
    if (isRootOrMissing(item))
        return QString();
    const auto entry = m_openTextStorages.value(item->uniqueID());
    if (entry && entry->mainTextStorage) {
        // A text held one byte a character is read as a copy: string() would widen it for good.
        const JXTextStorage& text = *entry->mainTextStorage;
        return text.holdsNarrowCharacters() ? text.substring(platform::Range(0, text.length())) : text.string();
    }
    const PLMSearchIndexStringsTable& strings = PLMProjectSearchStringsPort::of(m_project).searchIndexStrings();
    const auto held = strings.constFind(item->uniqueID());
    return held == strings.cend() ? QString() : held->text.toString();
}

quint64 PLMItemTextStore::wordCountForBinderDocument(const Pointer& item)
{
    if (!item || !item->isTextType())
        return 0;
    const QString& uuid = item->uniqueID();
    // Loading or closing an item's texts drops its kept count, so a kept count is never that of an open text.
    QHash<QString, quint64>& wordCounts = m_wordCounts;
    const auto cached = wordCounts.constFind(uuid);
    if (cached != wordCounts.constEnd())
        return cached.value();
    const TextStoragesTable& openTexts = m_openTextStorages;
    if (const auto open = openTexts.constFind(uuid); open != openTexts.constEnd() && open.value()->mainTextStorage)
        return quint64(std::max<qint64>(0, open.value()->mainTextStorage->wordCount()));
    const QString text = textStringForBinderDocument(item);
    const quint64 count
        = quint64(std::max<qint64>(0, JXWordCounting::wordCountForRange(text, platform::Range(0, text.size()), false)));
    wordCounts.insert(uuid, count);
    return count;
}

QString PLMItemTextStore::synopsisStringForBinderDocument(const Pointer& item) const
{
    return openOrIndexedString(*this, PLMProjectSearchStringsPort::of(m_project), item,
        &PLMTextStorages::synopsisTextStorage, &PLMSearchIndexStrings::synopsis);
}

QString PLMItemTextStore::allCommentsStringForBinderDocument(const Pointer& item) const
{
    if (!item || !item->isTextType())
        return QString();
    const auto entry = m_openTextStorages.value(item->uniqueID());
    if (entry && entry->mainTextStorage)
        return JXAttributedStringCommentedTextAdditions::allCommentsAsString(*entry->mainTextStorage);
    return PLMProjectSearchStringsPort::of(m_project).searchIndexStrings().value(item->uniqueID()).comments;
}

bool PLMItemTextStore::binderDocumentHasComments(const Pointer& item) const
{
    if (!item || !item->isTextType())
        return false;
    const auto entry = m_openTextStorages.value(item->uniqueID());
    if (entry && entry->mainTextStorage)
        return !entry->mainTextStorage->comments().isEmpty();
    return !PLMProjectSearchStringsPort::of(m_project).searchIndexStrings().value(item->uniqueID()).comments.isEmpty();
}

bool PLMItemTextStore::binderDocumentHasText(const Pointer& item) const
{
    return !textStringForBinderDocument(item).isEmpty();
}

bool PLMItemTextStore::binderDocumentHasSynopsis(const Pointer& item) const
{
    return !synopsisStringForBinderDocument(item).isEmpty();
}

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

// --- Synopses ------------------------------------------------------------------------------------------------

QString PLMItemTextQueriesPort::synopsisFromString_truncate(const QString& string, bool truncate)
{
    QString synopsis = collapsedSpacesAndTabs(JXStringPlainTextSyncing::stringByRemovingExtraNewlines(string));
    if (truncate && synopsis.size() > synopsisTruncationLength)
        synopsis = synopsis.left(synopsisTruncationLength) + QStringLiteral("...");
    return JXStringAdditions::drawingString(synopsis);
}

QString PLMItemTextQueriesPort::synopsisByTruncatingAttributedString(
    const std::optional<platform::AttributedString>& text)
{
    if (!text)
        return QString();
    return synopsisFromString_truncate(
        JXAttributedStringUtilities::stringWithAttachmentsRepresentedByString(*text, QString()), true);
}

// --- PLMItemTextStore

QString PLMItemTextStore::synopsisFromTextOfBinderDocument(const Pointer& item)
{
    const QString path = m_project.filePathForBinderDocument(item);
    if (!item || path.isEmpty() || !QFileInfo::exists(path))
        return QString();
    if (item->isTextType()) {
        if (areTextStoragesLoadedForBinderDocument(item)) {
            if (const auto storage = mainTextStorageForBinderDocument(item))
                return synopsisByTruncatingAttributedString(*storage);
        }
        const std::optional<QByteArray> data = platform::readFileContents(path);
        if (!data)
            return QString();
        return synopsisByTruncatingAttributedString(
            PLMItemTextFiles::attributedStringFromData(*data, QString(), QString(), false));
    }
    switch (item->type()) {
    case PLMBinderDocument::ImageType:
        return platform::localized("Image Document");
    case PLMBinderDocument::PDFType: {
        QString text;
        if (const std::unique_ptr<platform::PDFEngineDocument> pdf = platform::PDFEngine::documentWithPath(path)) {
            for (int page = 0; page < pdf->pageCount(); ++page) {
                if (const std::unique_ptr<platform::PDFEnginePage> pdfPage = pdf->page(page))
                    text += pdfPage->text(QRectF()) + u'\n';
            }
        }
        const QString synopsis = synopsisFromString_truncate(text, true);
        return synopsis.isEmpty() ? platform::localized("PDF Document") : synopsis;
    }
    case PLMBinderDocument::MediaType:
        return platform::localized("Media");
    case PLMBinderDocument::WebArchiveType: {
        const QString synopsis
            = synopsisFromString_truncate(JXWebArchiver::plainTextStringForWebArchiveAtPath(path), true);
        return synopsis.isEmpty() ? platform::localized("Web Document") : synopsis;
    }
    case PLMBinderDocument::OtherType:
        return platform::localized("Linked File");
    default:
        return QString();
    }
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

// --- PLMItemTextStore

QString PLMItemTextStore::placeholderSynopsisStringForBinderDocument(const Pointer& item) const
{
    if (!item)
        return QString();
    m_placeholders.updateTitleAndSynopsisPlaceholderCacheIfNecessaryForBinderDocument(item);
    return m_placeholders.placeholderRecord(item->uniqueID()).synopsisPlaceholder;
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

// --- PLMItemTextStore

bool PLMItemTextStore::
    mainTextOnDiskForBinderDocument_matchesMainTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return mainTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
}

bool PLMItemTextStore::
    synopsisTextOnDiskForBinderDocument_matchesSynopsisTextInExternalDocumentContainer_existingModDate_externalModDate(
        const Pointer& item, const QString& folderPath, QDateTime* existingModDate, QDateTime* externalModDate) const
{
    return synopsisTextOnDiskMatchesItemFolder(item, folderPath, existingModDate, externalModDate);
}
