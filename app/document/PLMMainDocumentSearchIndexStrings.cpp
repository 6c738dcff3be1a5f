// The plain strings by which closed items are searched: kept in memory per item, refreshed by edits and
// saves, and rebuilt from the item files when the project opens without them or on request. A rebuild
// reads a text file again only when its digest differs from the checksum table's.
#include "PLMMainDocument.h"

#include "PLMItemTextFiles.h"
#include "PLMProgressPanel.h"

#include "app/binder/PLMBinderController.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/foundation/JXAttributedStringUtilities.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"
#include "platform/text/TextStorage.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace plmsearchstrings {

std::optional<QByteArray> readBytes(const QString& path)
{
    return platform::readFileContents(path);
}

// The checksum table's key of an item file: its item folder's name and its own.
QString checksumKey(const QString& path)
{
    const QFileInfo info(path);
    return info.dir().dirName() + u'/' + info.fileName();
}

} // namespace plmsearchstrings

bool PLMMainDocument::binderDocumentIsSearchableType(const Pointer& item) const
{
    return item
        && (item->isTextType() || item->type() == PLMBinderDocument::PDFType
            || item->type() == PLMBinderDocument::WebArchiveType);
}

void PLMMainDocument::setSearchIndexStringsOfBinderDocument_withTextString_synopsisString_notesString_commentsString(
    const Pointer& item, const QString& text, const QString& synopsis, const QString& notes, const QString& comments)
{
    if (!item)
        return;
    if (item->uniqueID().isEmpty()) {
        qWarning().noquote() << QStringLiteral(
            "** Error in -setSearchIndexStringsForBinderDocument:... %1 has nil uniqueID!")
                                    .arg(item->descriptionWithAllSettings());
        return;
    }
    m_searchIndexStrings.insert(
        item->uniqueID(), PLMSearchIndexStrings {item->title(), text, synopsis, notes, comments});
    setHasChanges(true);
}

void PLMMainDocument::updateSearchIndexStringsWithNewTitle_forBinderDocument(const QString& title, const Pointer& item)
{
    if (!item || item->uniqueID().isEmpty())
        return;
    m_searchIndexStrings.insert(item->uniqueID(),
        PLMSearchIndexStrings {title, textStringForBinderDocument(item), synopsisStringForBinderDocument(item),
            notesStringForBinderDocument(item), allCommentsStringForBinderDocument(item)});
}

PLMSearchIndexStrings PLMMainDocument::updatedSearchIndexStringsForBinderDocument_checksumInfo(
    const Pointer& item, QHash<QString, QString>* checksumInfo)
{
    return updatedSearchIndexStringsForBinderDocument_checksumInfo_forceRebuildAllMediaFiles_updateTextField(
        item, checksumInfo, false, false);
}

PLMSearchIndexStrings
PLMMainDocument::updatedSearchIndexStringsForBinderDocument_checksumInfo_forceRebuildAllMediaFiles_updateTextField(
    const Pointer& item, QHash<QString, QString>* checksumInfo, bool forceRebuildAllMediaFiles, bool updateTextField)
{
    using namespace plmsearchstrings;
    if (!item)
        return {};
    const auto cached = m_searchIndexStrings.constFind(item->uniqueID());
    const bool hasCached = cached != m_searchIndexStrings.cend();
    PLMSearchIndexStrings strings = hasCached ? *cached : PLMSearchIndexStrings {};
    const QString displayTitle = item->displayTitleForMainDocument(this);
    const auto showStatus = [&](const QString& title) {
        if (updateTextField && m_syncSearchStringsPanel) {
            m_syncSearchStringsPanel->setMessage(platform::localized("Indexing \"%1\"...").arg(title));
            m_syncSearchStringsPanel->runOnce();
        }
    };
    // A file is read again unless a cached string exists and the file's digest equals the recorded one; a
    // file that is read loses its recorded digest (the checksum table records a fresh one).
    const auto needsReading = [&](const QString& path, bool hasCachedString) {
        const QString key = checksumKey(path);
        const QString recorded = checksumInfo ? checksumInfo->value(key) : QString();
        if (hasCachedString && !recorded.isEmpty() && recorded == JXFileManagerAdditions::SHA1ValueForFileAtPath(path))
            return false;
        if (checksumInfo)
            checksumInfo->remove(key);
        return true;
    };

    // The main content.
    const QString contentPath = filePathForBinderDocument(item);
    if (!binderDocumentIsSearchableType(item) || contentPath.isEmpty() || !QFileInfo(contentPath).isFile()) {
        strings.text.clear();
    } else if (item->isTextType()) {
        if (needsReading(contentPath, hasCached)) {
            showStatus(displayTitle);
            if (const std::optional<QByteArray> data = readBytes(contentPath)) {
                JXTextStorage text(PLMItemTextFiles::attributedStringFromData(*data, QString(), projectPath(), false));
                if (text.length() > 0) {
                    JXTextStorageCommentedTextStorageAdditions::loadCommentsFromURL(
                        text, commentsFilePathForMainTextFilePath(contentPath));
                }
                strings.text
                    = JXAttributedStringUtilities::stringWithAttachmentsRepresentedByString(text, QStringLiteral("#"));
                strings.comments = JXAttributedStringCommentedTextAdditions::allCommentsAsString(text);
            }
        }
    } else if (forceRebuildAllMediaFiles || !hasCached) {
        showStatus(displayTitle);
        if (item->type() == PLMBinderDocument::PDFType) {
            try {
                const std::shared_ptr<platform::PDFDocument> pdf = platform::PDFDocument::documentWithPath(contentPath);
                strings.text = pdf ? pdf->string() : QString();
            } catch (...) {
                qWarning().noquote() << QStringLiteral(
                    "*** Error thrown when trying to update search indexes for PDF document at path: %1")
                                            .arg(contentPath);
            }
        }
        // Web archives have no text reader on this platform: their text stays as it was.
    }

    // The notes.
    const QString notesPath = notesFilePathForBinderDocument(item);
    if (!QFileInfo(notesPath).isFile()) {
        strings.notes.clear();
    } else if (needsReading(notesPath, hasCached)) {
        showStatus(platform::localized("%1 (Notes)").arg(displayTitle));
        if (const std::optional<QByteArray> data = readBytes(notesPath))
            strings.notes = PLMItemTextFiles::attributedStringFromData(*data, QString(), projectPath(), true).string();
    }

    // The synopsis.
    const QString synopsisPath = synopsisFilePathForBinderDocument(item);
    if (!QFileInfo(synopsisPath).isFile()) {
        strings.synopsis.clear();
    } else if (needsReading(synopsisPath, hasCached)) {
        showStatus(platform::localized("%1 (Synopsis)").arg(displayTitle));
        const std::optional<QByteArray> data = readBytes(synopsisPath);
        strings.synopsis = data ? QString::fromUtf8(*data) : QString();
    }

    strings.title = item->title();
    return strings;
}

void PLMMainDocument::rebuildSearchIndexStringsOfBinderDocument_force(const Pointer& item, bool force)
{
    if (!item || item->uniqueID().isEmpty())
        return;
    m_searchIndexStrings.insert(item->uniqueID(),
        updatedSearchIndexStringsForBinderDocument_checksumInfo_forceRebuildAllMediaFiles_updateTextField(
            item, nullptr, force, false));
    platform::NotificationCenter::defaultCenter().post(
        PLMIconStateOfTextDocumentsDidChangeNotification, notificationObject());
}

void PLMMainDocument::rebuildSearchIndexStringsOfBinderDocument(const Pointer& item)
{
    rebuildSearchIndexStringsOfBinderDocument_force(item, false);
}

void PLMMainDocument::rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
    const std::optional<PLMBinderDocumentList>& items, bool forceRebuildAllMediaFiles, bool suppressProgressPanel)
{
    PLMBinderDocumentList list = items ? *items : allBinderDocuments();
    PLMProgressPanel* panel = nullptr;
    if (!suppressProgressPanel) {
        if (!m_syncSearchStringsPanel)
            m_syncSearchStringsPanel = std::make_unique<PLMProgressPanel>();
        panel = m_syncSearchStringsPanel.get();
        panel->setTitle(QFileInfo(projectPath()).fileName());
        panel->setMessage(platform::localized("Looking for changed files..."));
        panel->setDeterminate(false);
        panel->setValue(0);
        panel->begin();
    }

    const PLMBinderDocumentList roots {
        m_binderController->draftFolder(), m_binderController->researchFolder(), m_binderController->trashFolder()};
    list.removeIf([&roots](const Pointer& item) { return !item || roots.contains(item); });

    if (panel) {
        panel->setDeterminate(true, 100);
        panel->setValue(0);
        panel->runOnce();
    }
    PLMSearchIndexStringsTable rebuilt;
    for (qsizetype index = 0; index < list.size(); ++index) {
        const Pointer& item = list.at(index);
        if (panel)
            panel->setValue(double(index) / double(list.size()) * 100);
        if (!item->uniqueID().isEmpty()) {
            rebuilt.insert(item->uniqueID(),
                updatedSearchIndexStringsForBinderDocument_checksumInfo_forceRebuildAllMediaFiles_updateTextField(
                    item, &m_cachedChecksumInfo, forceRebuildAllMediaFiles, panel != nullptr));
        }
        item->trimChildCorkboardInfo();
        if (panel)
            panel->runOnce();
    }
    // The full bar is drawn, and the panel goes at once: nothing is left to wait for.
    if (panel) {
        panel->setValue(100);
        panel->runOnce();
    }

    if (items) {
        for (auto it = rebuilt.cbegin(); it != rebuilt.cend(); ++it)
            m_searchIndexStrings.insert(it.key(), it.value());
    } else {
        m_searchIndexStrings = rebuilt;
    }
    if (!m_wordCounts.isEmpty()) {
        for (auto it = rebuilt.cbegin(); it != rebuilt.cend(); ++it)
            m_wordCounts.remove(it.key());
    }
    if (panel)
        panel->end();

    platform::NotificationCenter::defaultCenter().post(
        PLMIconStateOfTextDocumentsDidChangeNotification, notificationObject());
    platform::NotificationCenter::defaultCenter().post(PLMSearchIndexesWereRebuiltNotification, notificationObject());
    PLMXMLGenerator::sharedInstance().saveSearchIndexes_toPath(m_searchIndexStrings, searchIndexStringsFilePath());
}

void PLMMainDocument::rebuildSearchIndexStringsOfBinderDocuments(const PLMBinderDocumentList& items)
{
    rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(items, false, false);
}

void PLMMainDocument::rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles(
    const PLMBinderDocumentList& items, bool force)
{
    rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(items, force, false);
}

void PLMMainDocument::rebuildAllSearchIndexStrings()
{
    rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
        std::nullopt, false, false);
}

void PLMMainDocument::rebuildAllSearchIndexStringsAndForceRebuildAllMediaFileStrings()
{
    rebuildSearchIndexStringsOfBinderDocuments_forceRebuildAllMediaFiles_suppressProgressPanel(
        std::nullopt, true, false);
}

void PLMMainDocument::rebuildSearchIndexStringsForBinderDocumentsWithUUIDs(const QStringList& uuids)
{
    PLMBinderDocumentList items;
    QSet<QString> seen;
    for (const QString& uuid : uuids) {
        if (seen.contains(uuid))
            continue;
        seen.insert(uuid);
        if (const Pointer item = m_binderController->binderDocumentForUniqueID(uuid))
            items.append(item);
    }
    rebuildSearchIndexStringsOfBinderDocuments(items);
}
