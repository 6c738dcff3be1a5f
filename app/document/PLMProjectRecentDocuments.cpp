// The project's recently viewed items.

#include "app/document/PLMProjectRecentDocuments.h"

#include "PLMRecentDocumentsFile.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

// The recently viewed items of a project, kept in "Settings/recents.txt" (UUIDs, one a line, most recent
// first), so that a reopened project shows the last item again.

namespace plmrecentdocuments {

QString recentsFilePath(const QUrl& projectURL)
{
    return QDir(projectURL.toLocalFile()).filePath(QStringLiteral("Settings/recents.txt"));
}

// The file can be written when its folder (or, while that is missing, the package) can be.
bool canWriteRecentsFile(const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.exists())
        return folder.isDir() && folder.isWritable();
    const QFileInfo package(folder.absolutePath());
    return package.isDir() && package.isWritable();
}

bool writeRecents(const QStringList& uuids, const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    platform::Error error;
    if ((!QFileInfo(folder).isDir() && !platform::makeFolderReplacingLink(folder, &error))
        || !platform::writeDataToFileAtomically(PLMRecentDocumentsFile::dataForUUIDs(uuids), path, &error)) {
        qWarning().noquote() << "Could not write the recent documents file" << path << error.localizedDescription();
        return false;
    }
    return true;
}

} // namespace plmrecentdocuments

PLMProjectRecentDocuments::PLMProjectRecentDocuments(PLMProjectPort& project)
    : m_project(project)
{
}

PLMProjectRecentDocuments::~PLMProjectRecentDocuments() = default;

void PLMProjectRecentDocuments::updateRecentDocumentsWithBinderDocument(const Pointer& item)
{
    if (!item || (!m_recentDocumentUUIDs.isEmpty() && m_recentDocumentUUIDs.first() == item->uniqueID()))
        return;
    m_recentDocumentUUIDs.removeAll(item->uniqueID());
    m_recentDocumentUUIDs.prepend(item->uniqueID());
    if (m_recentDocumentUUIDs.size() > maximumRecentDocuments)
        m_recentDocumentUUIDs.resize(maximumRecentDocuments);
    // Looking at a document changes nothing of the project: the list goes to its file with the next save or
    // when the project closes, and the project is not marked changed for it.
    m_recentsNeedSaving = true;
}

void PLMProjectRecentDocuments::removeBinderDocumentFromRecents(const Pointer& item)
{
    if (item)
        removeBinderDocumentUUIDFromRecents(item->uniqueID());
}

void PLMProjectRecentDocuments::removeBinderDocumentUUIDFromRecents(const QString& uuid)
{
    if (!m_recentDocumentUUIDs.contains(uuid))
        return;
    m_recentDocumentUUIDs.removeAll(uuid);
    m_recentsNeedSaving = true;
    PLMProjectChangesPort::of(m_project).setHasChanges_updateModificationState(true, false);
}

PLMProjectRecentDocuments::Pointer PLMProjectRecentDocuments::mostRecentBinderDocument() const
{
    for (const QString& uuid : m_recentDocumentUUIDs) {
        if (Pointer item = PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid))
            return item;
    }
    return nullptr;
}

void PLMProjectRecentDocuments::loadRecentDocumentsFromProjectURL(const QUrl& projectURL)
{
    using namespace plmrecentdocuments;
    m_recentDocumentUUIDs.clear();
    if (!projectURL.isLocalFile())
        return;
    const QString path = recentsFilePath(projectURL);
    if (!QFileInfo::exists(path))
        return;
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data || data->isEmpty())
        return;
    m_recentDocumentUUIDs = PLMRecentDocumentsFile::uuidsInData(
        *data,
        [this](const QString& uuid) {
            return PLMProjectItemsPort::of(m_project).binderDocumentForUniqueID(uuid) != nullptr;
        },
        maximumRecentDocuments);
    // Stale lines, repeated lines or a final line feed: the file is brought in line with the list at once,
    // unless the package is read-only (it is then read as it is each time).
    if (PLMRecentDocumentsFile::needsRewriting(*data, m_recentDocumentUUIDs) && canWriteRecentsFile(path))
        writeRecents(m_recentDocumentUUIDs, path);
}

bool PLMProjectRecentDocuments::saveRecentsFileIfNeededToProjectURL(const QUrl& projectURL)
{
    if (!m_recentsNeedSaving || !projectURL.isLocalFile())
        return true;
    // A failed write keeps the mark: the next save tries again.
    if (!plmrecentdocuments::writeRecents(m_recentDocumentUUIDs, plmrecentdocuments::recentsFilePath(projectURL)))
        return false;
    m_recentsNeedSaving = false;
    return true;
}
