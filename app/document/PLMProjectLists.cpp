/*
 * Supplies the plain answers a project has without window-level panels: no outside templates
 * folder, no quick reference panels, and text types judged by the MIME database. The bookmarks
 * panel is reached through the project's objects port. Asking about it or closing it works with
 * the panel that exists, while showing it may make one.
 */
#include "app/document/PLMProjectLists.h"

#include "app/document/PLMDocumentBookmarks.h"
#include "app/ports/PLMProjectObjectsPort.h"

#include "framework/foundation/PLMAcceptableTextTypes.h"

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

PLMProjectLists::~PLMProjectLists() = default;

QString PLMProjectLists::externalTemplatesFolderPath() const
{
    return {};
}

bool PLMProjectLists::isImportableTextType(const QString& mimeTypeName) const
{
    const QMimeDatabase database;
    // An alias resolves to its main type here, so the later comparisons use the canonical name. An
    // unknown name gives an invalid type and is refused.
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
        // The made-up name "x.docx" is matched by its extension alone, so no such file need exist.
        // A type named for Word's docx format is accepted when this look-up gives the same type.
        if (database.mimeTypeForFile(QStringLiteral("x.") + extension, QMimeDatabase::MatchExtension) == type)
            return true;
    }
    return false;
}

QList<PLMProjectLists::QuickReferencePanel> PLMProjectLists::quickReferencePanels(const PLMProjectPort& document) const
{
    Q_UNUSED(document);
    return {};
}

void PLMProjectLists::setProjectBookmarksPaneVisible(PLMProjectPort& document, qsizetype index, bool visible)
{
    Q_UNUSED(document);
    Q_UNUSED(index);
    Q_UNUSED(visible);
}

bool PLMProjectLists::bookmarksPanelIsKeyWindow(const PLMProjectPort& document) const
{
    // The cast is needed because the port is reached from a non-const document; the panel itself
    // is only read. No panel counts as not being key.
    const PLMBookmarksPanelPort* panel
        = PLMProjectObjectsPort::of(const_cast<PLMProjectPort&>(document)).bookmarksServices().bookmarksPanel();
    return panel && panel->isKeyWindow();
}

void PLMProjectLists::closeBookmarksPanel(PLMProjectPort& document)
{
    if (PLMBookmarksPanelPort* panel = PLMProjectObjectsPort::of(document).bookmarksServices().bookmarksPanel())
        panel->hidePanel();
}

void PLMProjectLists::showBookmarksPanel(PLMProjectPort& document)
{
    // The creating accessor can still answer null, and then nothing is shown.
    if (PLMBookmarksPanelPort* panel
        = PLMProjectObjectsPort::of(document).bookmarksServices().bookmarksPanelCreatingIfNecessary())
        panel->showPanel();
}
