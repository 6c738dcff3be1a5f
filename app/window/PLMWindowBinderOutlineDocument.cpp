/*
 * Answers the binder outline from the project document. Each piece of project data is reached
 * through a port taken from the one document reference, and label colours and display options are
 * read again at each call instead of being kept here. Icons and the placeholders for empty titles
 * come from a single helper built with the object. The two menus are owned here and lent out as
 * plain pointers.
 */
#include "PLMWindowBinderOutlineDocument.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/metadata/PLMBinderIcons.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectCustomIconsPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectItemsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/window/PLMRecentCopyToProject.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Menu.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"

// The document is kept by reference, so it must outlive this object.
PLMWindowBinderOutlineDocument::PLMWindowBinderOutlineDocument(PLMProjectPort& document)
    : m_document(document)
    , m_icons(std::make_unique<PLMBinderIcons>(PLMMetadataProjectPort::of(document),
          PLMProjectMetadataModelsPort::of(document).labelAndStatusModel(),
          PLMProjectDisplayOptionsPort::of(document).projectDisplayOptions()))
{
}

// Defined here, where PLMBinderIcons is a complete type: the header only declares it, and a
// unique_ptr cannot delete an incomplete type.
PLMWindowBinderOutlineDocument::~PLMWindowBinderOutlineDocument() = default;

platform::Image PLMWindowBinderOutlineDocument::iconForBinderDocument(const std::shared_ptr<PLMBinderDocument>& item)
{
    return m_icons->iconForBinderDocument(item);
}

QColor PLMWindowBinderOutlineDocument::labelColorForBinderDocument(const PLMBinderDocument& item) const
{
    return PLMProjectMetadataModelsPort::of(m_document).labelAndStatusModel().labelColorForBinderDocument(item);
}

bool PLMWindowBinderOutlineDocument::showLabelsInBinder() const
{
    return PLMProjectDisplayOptionsPort::of(m_document).projectDisplayOptions().showLabelsInBinder();
}

bool PLMWindowBinderOutlineDocument::usesFullWidthBinderLabels() const
{
    return PLMProjectDisplayOptionsPort::of(m_document).projectDisplayOptions().usesFullWidthBinderLabels();
}

bool PLMWindowBinderOutlineDocument::showsBinderSubdocumentsCount() const
{
    return PLMProjectDisplayOptionsPort::of(m_document).projectDisplayOptions().showsBinderSubdocumentsCount();
}

std::optional<platform::AttributedString>
PLMWindowBinderOutlineDocument::emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
    const PLMBinderDocument& item, const std::optional<QFont>& font, const QColor& textColor,
    bool fadeTextForPlaceholders) const
{
    return m_icons->emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
        item, font, textColor, fadeTextForPlaceholders);
}

void PLMWindowBinderOutlineDocument::setTitleOfBinderDocumentWithUniqueID_newTitle(
    const QString& uuid, const QString& title)
{
    PLMItemEditsPort::of(m_document).setTitleOfBinderDocumentWithUniqueID_newTitle(uuid, title);
    // Runs after the title is set, and looks the item up by its id only then, so the check follows
    // the edit and does not precede it.
    PLMItemEditsPort::of(m_document)
        .checkForTitleChangeAutomaticBehaviorsForBinderDocument(
            PLMProjectItemsPort::of(m_document).binderDocumentForUniqueID(uuid));
}

void PLMWindowBinderOutlineDocument::setBinderExpandedDocumentIdentifiers(const QStringList& identifiers)
{
    // Replaces the whole saved list, so the caller has to pass all the expanded items, not just
    // those that changed.
    PLMProjectDisplayPort::of(m_document).crossPlatformUIStates().binderExpandedDocumentIdentifiers = identifiers;
}

void PLMWindowBinderOutlineDocument::showQuickReferenceOrQuickLookPanelsForBinderDocuments_modifierFlags(
    const QList<std::shared_ptr<PLMBinderDocument>>&, quint64)
{
    // Quick reference panels belong to the editor's share; nothing opens until they exist.
}

QMenu* PLMWindowBinderOutlineDocument::customIconsMenu()
{
    // The assignment deletes the menu of the previous call, so a caller must neither delete the
    // returned menu nor use it after asking again.
    m_customIconsMenu = PLMProjectCustomIconsPort::of(m_document).customIconsMenu();
    return m_customIconsMenu.get();
}

QMenu* PLMWindowBinderOutlineDocument::recentCopyToProjectMenu()
{
    const QUrl url = PLMRecentCopyToProject::recentCopyToProjectURL();
    // An empty URL is not a local file either, so it gives no menu. A menu from an earlier call is
    // left alive in that case.
    if (!url.isLocalFile())
        return nullptr;
    // With a local URL for /books/Novel, the title is the prefix followed directly by
    // /books/Novel.
    auto menu = std::make_unique<platform::Menu>(PLMRecentCopyToProject::MenuTitlePrefix + url.toLocalFile());
    // The shared menu delegate lists the project's folders as the menu opens.
    if (PLMApplicationPort* delegate = PLMApplicationPort::current())
        delegate->becomeDynamicMenuDelegateOf(*menu);
    // Moving the pointer leaves the menu at its address, so a reference the delegate was given
    // stays valid. The earlier menu is deleted only here, once the new one is complete.
    m_recentCopyToProjectMenu = std::move(menu);
    return m_recentCopyToProjectMenu.get();
}

// Every keyword drag counts as local, whatever its dragging info says.
bool PLMWindowBinderOutlineDocument::isKeywordDragLocal(const platform::DraggingInfo&) const
{
    return true;
}
