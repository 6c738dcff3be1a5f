// The user's favourite projects: bookmark data of their packages in "favorite-projects.plist".

#include "app/shell/PLMDocumentController.h"
#include "app/commands/PLMShellCommandIds.h"

#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

// Both loading and saving ask for the path here, so the two can't come to use different files.
QString PLMDocumentController::favoriteProjectsPlistPath()
{
    return QDir(JXFileManagerExtensions::processesApplicationSupportFolder(true))
        .filePath(QStringLiteral("favorite-projects.plist"));
}

// A bookmark here is the encoded file URL of the package: the platform keeps no file identities that
// survive a move, so a moved project is treated as gone.
QByteArray PLMDocumentController::bookmarkDataForURL(const QUrl& url)
{
    if (!url.isLocalFile() || url.toLocalFile().isEmpty())
        return {};
    return QUrl::fromLocalFile(QFileInfo(url.toLocalFile()).absoluteFilePath()).toEncoded();
}

QUrl PLMDocumentController::URLByResolvingBookmarkData(const QByteArray& data)
{
    // Damaged data, a URL that is not a file's and a relative path all give an invalid QUrl, which
    // callers test with isValid(). Whether the package still exists is not looked at here.
    const QUrl url = QUrl::fromEncoded(data, QUrl::StrictMode);
    if (!url.isValid() || !url.isLocalFile() || !QDir::isAbsolutePath(url.toLocalFile()))
        return {};
    return url;
}

void PLMDocumentController::loadFavoriteProjectURLBookmarks()
{
    // Emptied before any early return, so a missing or unreadable file leaves no favourites, and
    // loading twice does not double them.
    m_favoriteProjectURLBookmarks.clear();
    const QString path = favoriteProjectsPlistPath();
    if (!QFileInfo::exists(path))
        return;
    const std::optional<QVariant> list = platform::readPropertyListFile(path);
    if (!list || list->typeId() != QMetaType::QVariantList)
        return;
    for (const QVariant& value : list->toList()) {
        // Entries of another type are passed over, and the next save writes the list without them.
        if (value.typeId() == QMetaType::QByteArray)
            m_favoriteProjectURLBookmarks.append(value.toByteArray());
    }
}

void PLMDocumentController::saveFavoriteProjectURLBookmarks()
{
    const QString path = favoriteProjectsPlistPath();
    // An empty list is stored as no file at all, which loading reads back as an empty list.
    if (m_favoriteProjectURLBookmarks.isEmpty()) {
        if (QFileInfo::exists(path))
            QFile::remove(path);
        return;
    }
    QVariantList list;
    for (const QByteArray& bookmark : m_favoriteProjectURLBookmarks)
        list.append(bookmark);
    if (!platform::writePropertyListFile(list, path))
        qWarning("** Error: Could not write favourite projects list to file.");
}

bool PLMDocumentController::isProjectInFavorites_recordedBookmark(
    const platform::Document& document, QByteArray* outBookmark) const
{
    // Cleared before the search, so that after an answer of false the caller does not hold an old
    // bookmark.
    if (outBookmark)
        outBookmark->clear();
    for (const QByteArray& bookmark : m_favoriteProjectURLBookmarks) {
        const QUrl url = URLByResolvingBookmarkData(bookmark);
        // Compared as file URLs and not as bytes, since one package's URL can be written in more
        // than one way.
        if (url.isValid() && JXFileManagerExtensions::fileURL_isEqualToFileURL(url, document.fileURL())) {
            if (outBookmark)
                *outBookmark = bookmark;
            return true;
        }
    }
    return false;
}

bool PLMDocumentController::isProjectInFavorites(const platform::Document& document) const
{
    return isProjectInFavorites_recordedBookmark(document, nullptr);
}

void PLMDocumentController::addProjectToFavorites(const platform::Document& document)
{
    if (!isProjectInFavorites(document)) {
        const QByteArray bookmark = bookmarkDataForURL(document.fileURL());
        if (bookmark.isEmpty())
            qWarning("** Error creating bookmark URL for %s", qPrintable(document.fileURL().toString()));
        else
            m_favoriteProjectURLBookmarks.append(bookmark);
    }
    saveFavoriteProjectURLBookmarks();
}

void PLMDocumentController::removeProjectFromFavorites(const platform::Document& document)
{
    QByteArray recorded;
    // Removal goes by the recorded bytes: a bookmark made anew from the document's URL could be
    // written differently, and removeOne() would then find nothing.
    if (isProjectInFavorites_recordedBookmark(document, &recorded))
        m_favoriteProjectURLBookmarks.removeOne(recorded);
    saveFavoriteProjectURLBookmarks();
}

void PLMDocumentController::clearProjectFavorites()
{
    const qint64 answer = JXRunAlertPanel(platform::localized("Clear the Favorite Projects list?"),
        platform::localized("This will remove all projects from the \"Favorite Projects\" list. (The projects "
                            "themselves will not be deleted and will remain on disk.) This action cannot be undone."),
        platform::localized("OK"), platform::localized("Cancel"), QString(), QString());
    // Only the answer 1000 goes on; with any other the list and its file stay as they are.
    if (answer != 1000)
        return;
    m_favoriteProjectURLBookmarks.clear();
    saveFavoriteProjectURLBookmarks();
}

void PLMDocumentController::populateMenuWithProjectFavorites(platform::Menu& menu)
{
    menu.removeAllItems();
    QList<QUrl> existing;
    bool dropped = false;
    // The iterator moves on only where nothing is erased, since erase() already returns the next
    // entry. With A present, B deleted from disk and C unresolvable, the menu shows A and the list
    // keeps A and C.
    for (auto it = m_favoriteProjectURLBookmarks.begin(); it != m_favoriteProjectURLBookmarks.end();) {
        const QUrl url = URLByResolvingBookmarkData(*it);
        if (!url.isValid()) {
            ++it; // kept: it may resolve another time
        } else if (!QFileInfo::exists(url.toLocalFile())) {
            it = m_favoriteProjectURLBookmarks.erase(it);
            dropped = true;
        } else {
            existing.append(url);
            ++it;
        }
    }
    // Written only after a loss, so filling the menu does not normally touch the disk.
    if (dropped)
        saveFavoriteProjectURLBookmarks();

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Ordered by file name without regard to case; projects of the same name in different folders
    // keep the order in which they were added.
    std::stable_sort(existing.begin(), existing.end(), [&collator](const QUrl& a, const QUrl& b) {
        return collator.compare(QFileInfo(a.toLocalFile()).fileName(), QFileInfo(b.toLocalFile()).fileName()) < 0;
    });
    for (const QUrl& url : existing) {
        // Only the last extension is cut: "Part.One.abc" is shown as "Part.One".
        platform::MenuItem* item
            = menu.addItem(QFileInfo(url.toLocalFile()).completeBaseName(), plmcommand::openFavoriteProject);
        item->setTarget(this);
        item->setRepresentedObject(url);
    }
    if (!existing.isEmpty())
        menu.addSeparatorItem();
    platform::MenuItem* clear = menu.addItem(platform::localized("Clear Favorites"));
    // Asks the bookmark list and not the projects shown: entries that don't resolve have no item,
    // yet can still be cleared. With no bookmarks the item stays but has no command.
    if (!m_favoriteProjectURLBookmarks.isEmpty()) {
        clear->setActionName(plmcommand::clearProjectFavorites);
        clear->setTarget(this);
    }
}

void PLMDocumentController::openFavoriteProject(const QUrl& url)
{
    openDocumentWithContentsOfURL(
        url, true, [this, url](std::shared_ptr<platform::Document> document, bool, const platform::Error& error) {
            if (!document)
                showCouldNotOpenFavoriteProjectError_forURL(error, url);
        });
}

void PLMDocumentController::showCouldNotOpenFavoriteProjectError_forURL(const platform::Error& error, const QUrl& url)
{
    // An error without a domain says nothing to present, so a general message with the project's
    // path is shown instead.
    if (!error.domain.isEmpty()) {
        presentError(error);
        return;
    }
    JXRunAlertPanel(platform::localized("Project could not be opened."),
        platform::localized("Plumener could not open the project at %1.").arg(url.toLocalFile()), QString(), QString(),
        QString(), QString());
}
