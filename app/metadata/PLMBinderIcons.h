#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/metadata/PLMIconManagerSheetController.h"
#include "platform/appkit/Image.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QFont>
#include <QUrl>
#include <optional>

class PLMLabelAndStatusModel;
class PLMMetadataProjectPort;
class PLMProjectDisplayOptions;

// How an item's icon is made: the base picture (a named image, a custom icon or the system's icon of its
// file) and the overlay steps applied in order.
struct PLM_EXPORT PLMBinderIconRecipe {
    // The named image, empty for a custom or file icon.
    QString imageName;
    platform::Image baseImage;
    bool templateOverlay = false;
    // Invalid: no tint.
    QColor tint;
    bool aliasOverlay = false;
    bool trashFaded = false;
};

// The icon of every binder item, composed on request from its type, content (text, synopsis, snapshots,
// children), custom icon, place in the tree (templates folder, trash) and the project's label tinting; the
// icons of bookmarks; and the title text of list cells, with a faded italic placeholder for an untitled
// item. Part of the project's metadata model; main thread only.
class PLM_EXPORT PLMBinderIcons {
public:
    PLMBinderIcons(PLMMetadataProjectPort& document, const PLMLabelAndStatusModel& labels,
        const PLMProjectDisplayOptions& displayOptions);
    PLMBinderIcons(const PLMBinderIcons&) = delete;
    PLMBinderIcons& operator=(const PLMBinderIcons&) = delete;

    // The standard icon (template overlays and the templates folder's own icon on). Folders always show
    // their closed form, whatever the open-folder flag says.
    platform::Image iconForBinderDocument(const PLMBinderDocumentPointer& item);
    platform::Image iconForBinderDocument_isOpenFolder(const PLMBinderDocumentPointer& item, bool isOpenFolder);
    platform::Image iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(
        const PLMBinderDocumentPointer& item, bool isOpenFolder, bool showTemplatesOverlays);
    platform::Image iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays_showTemplatesFolderIcon(
        const PLMBinderDocumentPointer& item, bool isOpenFolder, bool showTemplatesOverlays,
        bool showTemplatesFolderIcon);
    // An item of a project that is not open.
    static platform::Image iconForBinderDocument_inProjectAtPath_templatesFolder_trashFolder(
        const PLMBinderDocumentPointer& item, const QString& projectPath,
        const PLMBinderDocumentPointer& templatesFolder, const PLMBinderDocumentPointer& trashFolder);
    // The worker behind all of them; document may be null.
    static platform::Image
    iconForBinderDocument_inMainDocument_projectPath_isOpenFolder_shouldShowTemplatesOverlays_showTemplatesFolderIcon_templatesFolder_trashFolder(
        const PLMBinderDocumentPointer& item, PLMBinderIcons* document, const QString& projectPath, bool isOpenFolder,
        bool showTemplatesOverlays, bool showTemplatesFolderIcon, const PLMBinderDocumentPointer& templatesFolder,
        const PLMBinderDocumentPointer& trashFolder);
    // What the worker composes; nothing for a null item.
    static std::optional<PLMBinderIconRecipe> iconRecipeForBinderDocument(const PLMBinderDocumentPointer& item,
        PLMBinderIcons* document, const QString& projectPath, bool showTemplatesOverlays, bool showTemplatesFolderIcon,
        const PLMBinderDocumentPointer& templatesFolder, const PLMBinderDocumentPointer& trashFolder);
    static platform::Image imageForIconRecipe(const PLMBinderIconRecipe& recipe);

    // "BookmarkBroken" for nothing or a missing file; a file's own icon; "PlumenerDocument" for links to
    // items; "BookmarkWebLink" for web and FTP addresses; "Bookmark" for anything else. The file and item
    // icons carry the alias overlay when asked.
    static platform::Image bookmarkIconForURL_addAliasOverlay(const QUrl& url, bool addAliasOverlay);

    // A list cell's title: the given text with the colour and font, italic (or slanted) and faded for an
    // untitled item that is not being edited, truncated at the tail.
    platform::AttributedString
    attributedStringForCell_fromBinderDocument_font_textColor_fadePlaceHolderText_isEditedRow(const QString& cellText,
        const PLMBinderDocument& item, const std::optional<QFont>& font, const QColor& textColor,
        bool fadePlaceholderText, bool isEditedRow) const;
    // The italic, greyed title an untitled item shows in its place; nothing for a titled item or when the
    // item's text and synopsis give no title either.
    std::optional<platform::AttributedString>
    emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(const PLMBinderDocument& item,
        const std::optional<QFont>& font, const QColor& textColor, bool fadeTextForPlaceholders) const;

    // The project's custom icon images by name.
    PLMCustomIconCache& cachedCustomIcons() { return m_cachedCustomIcons; }
    // The document-templates folder, found by its UUID; null when none.
    PLMBinderDocumentPointer templateBinderDocumentsFolder() const;

private:
    PLMMetadataProjectPort& m_document;
    const PLMLabelAndStatusModel& m_labels;
    const PLMProjectDisplayOptions& m_displayOptions;
    PLMCustomIconCache m_cachedCustomIcons;
};
