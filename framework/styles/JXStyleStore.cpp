/*
 * Connects the manager's list in memory with the styles file. A load runs from
 * reloadStylesFromDisk through stylesSavedOnDisk, which parses the file or falls back to the
 * built-in styles, to setStyles, which announces the list. A save goes the other way through
 * saveStylesToDisk. Both directions ask stylesFilepath for the place, so the delegate has to be
 * set before they run for its path to count.
 */
#include "JXStylesManager.h"

#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/text/JXXMLFiles.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/NotificationCenter.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace stylestore {

const QString StylesFileName = QStringLiteral("styles.xml");
const QString DefaultStylesFileName = QStringLiteral("default_styles.xml");

// A file of the program's Application Support folder (which is not created); empty when there is none.
QString applicationSupportFile(const QString& name)
{
    const QString folder = JXFileManagerExtensions::processesApplicationSupportFolder(false);
    return folder.isEmpty() ? QString() : QDir(folder).filePath(name);
}

} // namespace stylestore

void JXStylesManager::setDelegate(JXStylesManagerDelegate* delegate)
{
    // Set first, because the reload asks the new delegate for the path.
    m_delegate = delegate;
    reloadStylesFromDisk();
}

QString JXStylesManager::stylesFilepath()
{
    if (m_delegate) {
        const std::optional<QString> path = m_delegate->XMLFilepathForStylesManager(*this);
        // An empty path counts as no answer, like a missing delegate.
        if (path && !path->isEmpty())
            return *path;
    }
    return stylestore::applicationSupportFile(stylestore::StylesFileName);
}

JXStyleList JXStylesManager::stylesSavedOnDisk()
{
    const QString path = stylesFilepath();
    // What is no regular file of the package (a pipe, a link out of it) is not read, and the next save
    // replaces it.
    if (!path.isEmpty() && platform::isReadableRegularFile(path)) {
        bool repaired = false;
        const std::optional<JXStyleList> styles = stylesFromXMLAtURL(path, nullptr, &repaired);
        if (!styles || repaired) {
            // The file holds the only copy of the user's style IDs: keep it from the next save.
            const QString aside
                = styles ? JXXMLFiles::copyDamagedFileAside(path) : JXXMLFiles::moveDamagedFileAside(path);
            if (m_delegate)
                m_delegate->stylesManagerDidFindDamagedStylesFile(*this, path, aside, styles.has_value());
        }
        // A readable file without styles stays where it is and is answered with the built-in
        // styles.
        if (styles && !styles->isEmpty())
            return *styles;
    }
    return defaultStyles();
}

void JXStylesManager::reloadStylesFromDisk()
{
    if (m_readsStylesFromDisk)
        setStyles(stylesSavedOnDisk());
}

void JXStylesManager::createOrReloadStylesFromDiskWithDefaultBodyAttributes(const platform::Attributes& bodyAttributes)
{
    const QString path = stylesFilepath();
    if (!QFileInfo::exists(path)) {
        const QString defaultStylesPath = stylestore::applicationSupportFile(stylestore::DefaultStylesFileName);
        // A missing template and a failed copy both lead to writing the built-in styles.
        const bool copied = !defaultStylesPath.isEmpty() && QFileInfo::exists(defaultStylesPath)
            && platform::copyRegularFile(defaultStylesPath, path);
        if (!copied && !saveStylesToDisk(defaultStylesWithBodyAttributes(bodyAttributes)))
            qWarning("*** ERROR: Could not create styles file on disk.");
    }
    // The list saved above is a temporary, so m_styles takes it up only through this reload.
    reloadStylesFromDisk();
}

bool JXStylesManager::saveStylesToDisk(const JXStyleList& styles, platform::Error* error)
{
    // The IDs are gathered before the check, since a next style may stand later in the list: with
    // A followed by B, A's reference to B must survive.
    QSet<QString> uuids;
    for (const JXStyleRef& style : styles)
        uuids.insert(style->uuid());
    for (const JXStyleRef& style : styles) {
        if (style->contains(JXStyleNextStyleUUIDKey) && !uuids.contains(style->nextStyleUUID()))
            style->remove(JXStyleNextStyleUUIDKey);
    }

    const QString path = stylesFilepath();
    platform::Error writeError;
    const bool written = JXXMLFiles::writeAtomically(path, XMLDataFromStyles(styles), &writeError);
    // Done even after a failed write, since the list in memory keeps its change, and before the
    // notification, so that its observers find sorted lists and colours that match.
    if (isOwnList(styles))
        stylesDidChange();
    platform::NotificationCenter::defaultCenter().post(JXStylesManagerDidUpdateAvailableStylesNotification, this);
    if (!written) {
        platform::setError(error, writeError);
        if (m_delegate)
            m_delegate->stylesManagerDidFailToSaveStyles(*this, path, writeError);
    }
    return written;
}
