/*
 * Answers for a main document which of its quick reference panels are on screen, switches their
 * bookmarks panes, and drives its floating bookmarks panel. Panels are addressed by their position
 * among the visible ones, so the listing and the setter must skip the same panels. Text types for
 * the import are judged by the MIME database, in three tests that go from general to particular.
 */
#include "PLMProjectListsServices.h"

#include "PLMDocumentBookmarksServices.h"
#include "PLMMainDocument.h"
#include "app/window/PLMQuickReferencePanelList.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"

#include <QApplication>
#include <QMimeDatabase>
#include <QMimeType>
#include <QStringList>

namespace plmprojectlistsservices {

// The text formats the import reads, by the extensions their files carry.
const QStringList& importableTextExtensions()
{
    static const QStringList extensions {QStringLiteral("rtf"), QStringLiteral("txt"), QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("odt"), QStringLiteral("fdx"), QStringLiteral("fountain"),
        QStringLiteral("opml"), QStringLiteral("md"), QStringLiteral("markdown")};
    return extensions;
}

} // namespace plmprojectlistsservices

PLMProjectListsServices::~PLMProjectListsServices() = default;

QString PLMProjectListsServices::externalTemplatesFolderPath() const
{
    return {};
}

bool PLMProjectListsServices::isImportableTextType(const QString& mimeTypeName) const
{
    const QMimeDatabase database;
    // Aliases are resolved to the main type by this look-up, which the name and equality tests
    // below rely on.
    const QMimeType type = database.mimeTypeForName(mimeTypeName);
    if (!type.isValid())
        return false;
    // Plain text of any kind (Markdown, Fountain and source files inherit it) imports as text.
    if (type.inherits(QStringLiteral("text/plain")))
        return true;
    // The program's text types and the user's own plain-text extensions.
    if (PLMAcceptableTextTypes::acceptableTextTypes().contains(type.name()))
        return true;
    for (const QString& extension : plmprojectlistsservices::importableTextExtensions()) {
        // Compares types rather than extensions: each extension is turned into its MIME type
        // through a made-up file name, without touching the disk.
        if (database.mimeTypeForFile(QStringLiteral("x.") + extension, QMimeDatabase::MatchExtension) == type)
            return true;
    }
    return false;
}

QList<PLMProjectListsServices::QuickReferencePanel> PLMProjectListsServices::quickReferencePanels(
    const PLMMainDocument& document) const
{
    // Tested first, so a document without a panel list answers with nothing and its list is never
    // asked for.
    if (!document.hasQuickReferencePanelList())
        return {};
    QList<QuickReferencePanel> answer;
    // Null while no window of the program is active; the test of key below then reports every
    // panel as not key.
    const QWidget* key = QApplication::activeWindow();
    for (PLMQuickReferencePanelController* panel :
        const_cast<PLMMainDocument&>(document).quickReferencePanelList().panels()) {
        // The loaded test comes first, so window() is only asked of a panel whose window exists.
        if (!panel->isWindowLoaded() || !panel->window()->isVisible())
            continue;
        answer.append(
            {panel->binderDocumentUUID(), panel->isProjectBookmarksPaneVisible(), key && key == panel->window()});
    }
    return answer;
}

void PLMProjectListsServices::setProjectBookmarksPaneVisible(PLMMainDocument& document, qsizetype index, bool visible)
{
    if (!document.hasQuickReferencePanelList())
        return;
    // Counts visible panels only, to match the positions in quickReferencePanels(). With A
    // visible, B hidden and C visible, index 1 means C. An index that is negative or past the last
    // visible panel changes nothing. Positions shift when a panel is shown or hidden, so an index
    // should come from a fresh listing.
    qsizetype visibleIndex = 0;
    for (PLMQuickReferencePanelController* panel : document.quickReferencePanelList().panels()) {
        if (!panel->isWindowLoaded() || !panel->window()->isVisible())
            continue;
        if (visibleIndex++ == index) {
            panel->setProjectBookmarksPaneVisible(visible);
            return;
        }
    }
}

bool PLMProjectListsServices::bookmarksPanelIsKeyWindow(const PLMMainDocument& document) const
{
    // Looks up the panel without making one, so a mere question never brings a panel into being.
    const PLMBookmarksPanelServices* panel
        = const_cast<PLMMainDocument&>(document).bookmarksServices().bookmarksPanel();
    return panel && panel->isKeyWindow();
}

void PLMProjectListsServices::closeBookmarksPanel(PLMMainDocument& document)
{
    // Hides an existing panel and does nothing when there is none.
    if (PLMBookmarksPanelServices* panel = document.bookmarksServices().bookmarksPanel())
        panel->hidePanel();
}

void PLMProjectListsServices::showBookmarksPanel(PLMMainDocument& document)
{
    // Unlike closing, this may create the panel, and a null answer leaves nothing shown.
    if (PLMBookmarksPanelServices* panel = document.bookmarksServices().bookmarksPanelCreatingIfNecessary())
        panel->showPanel();
}
