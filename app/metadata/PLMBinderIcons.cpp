/*
 * Builds a binder item's icon in two steps: the recipe step reads the item and its project and
 * settles on a base picture and a set of effects, and the image step paints them in a fixed order.
 * The instance entry points pass themselves on as the document, while the closed-project entry
 * passes null, so content is then judged from the item alone. Label colours, display options and
 * project data are read again on each call; the custom icon lookup is handed a cache kept on the
 * object. Bookmark icons take a separate path that starts from the URL. The two title methods
 * share one builder of text attributes.
 */
#include "app/metadata/PLMBinderIcons.h"

#include "app/binder/PLMCollection.h"
#include "app/metadata/PLMApplicationImages.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMMetadataModelSupport.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/ports/PLMMetadataProjectPort.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "framework/foundation/images/JXImageQuickLookAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace bindericons {

// In points: at one and two pixels a point the bitmaps are 16 and 32 pixels wide.
constexpr double iconSide = 16;

// A new image of the current one's size: the current image drawn with the operation and fraction, then
// whatever the step adds.
platform::Image composed(const platform::Image& current, QPainter::CompositionMode operation, double fraction,
    const std::function<void(QPainter&, const QRectF&)>& overlay)
{
    // An image without a size gets the standard 16 x 16 canvas, so the result here is never empty.
    // Callers that want a null image to stay null must test for it first.
    const QRectF rect(QPointF(0, 0), current.size().isEmpty() ? QSizeF(iconSide, iconSide) : current.size());
    return PLMApplicationImages::drawnImage(rect.size(), [&](QPainter& painter) {
        current.draw(painter, rect, {}, operation, fraction);
        if (overlay)
            overlay(painter, rect);
    });
}

// The operation applies to the current image only; the overlay itself goes on top with the
// painter's default mode.
platform::Image withOverlayNamed(
    const platform::Image& current, QPainter::CompositionMode operation, const QString& name)
{
    return composed(current, operation, 1.0, [&name](QPainter& painter, const QRectF&) {
        const platform::Image overlay = PLMApplicationImages::imageNamed(name);
        // Drawn from the top left corner at the overlay's own size, not stretched to the canvas,
        // so the two line up only when the image below has the size the overlay was made for.
        overlay.draw(painter, QRectF(QPointF(0, 0), overlay.size()));
    });
}

// Changes the size in points of the copy passed in; a null image is handed back as it is.
platform::Image sizedToIcon(platform::Image image)
{
    if (!image.isNull())
        image.setSize(QSizeF(iconSide, iconSide));
    return image;
}

// Audio the system plays, by the file's contents, or its extension when there is no file.
bool isSoundFile(const QString& path, bool byExtensionOnly)
{
    // An empty path counts as not sound, which makes the caller choose the movie icon.
    if (path.isEmpty())
        return false;
    const QMimeDatabase mimes;
    // Matching by extension never opens the file, so a made-up name such as "media.mp3" will do.
    // The default mode may read the contents and needs the real path.
    const QMimeType type
        = byExtensionOnly ? mimes.mimeTypeForFile(path, QMimeDatabase::MatchExtension) : mimes.mimeTypeForFile(path);
    return type.name().startsWith(QStringLiteral("audio/"));
}

// Text outranks a synopsis, and a synopsis outranks the blank page. The script flag matters only
// in the first and last case: a script with a synopsis but no text is still "BinderIndexCard".
QString textImageName(bool hasText, bool hasSynopsis, bool script)
{
    if (hasText)
        return script ? QStringLiteral("BinderScript") : QStringLiteral("BinderText");
    if (hasSynopsis)
        return QStringLiteral("BinderIndexCard");
    return script ? QStringLiteral("BinderScriptBlank") : QStringLiteral("BinderTextBlank");
}

// Long titles end in an ellipsis instead of having their letters squeezed together.
platform::ParagraphStyle truncatingParagraphStyle()
{
    platform::ParagraphStyle style;
    style.setLineBreakMode(platform::LineBreakMode::TruncatingTail);
    style.setAllowsDefaultTighteningForTruncation(false);
    style.setTighteningFactorForTruncation(0.05f);
    return style;
}

// An invalid colour or a missing font is left out of the attributes altogether, so whoever shows
// the text decides on it.
platform::Attributes titleAttributes(const QColor& color, const std::optional<QFont>& font, bool slanted)
{
    platform::Attributes attributes;
    if (color.isValid())
        attributes.insert(platform::ForegroundColorAttributeName, color);
    if (font)
        attributes.insert(platform::FontAttributeName, *font);
    // The slant stands in for a missing italic: it is added when there is no font, or when the
    // font did not become italic because its family has none. An italic font is not slanted a
    // second time.
    if (slanted && !(font && (platform::FontManager::traits(*font) & platform::ItalicFontMask)))
        attributes.insert(platform::ObliquenessAttributeName, 0.2);
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(truncatingParagraphStyle()));
    return attributes;
}

// Replaces the alpha rather than multiplying it: a colour at 0.5 given 0.6 ends at 0.6, not 0.3.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

// Small text in lists and menus.
constexpr double smallSystemFontSize = 11;

} // namespace bindericons

// Only references are kept, so the project port, the labels and the display options must outlive
// this object.
PLMBinderIcons::PLMBinderIcons(PLMMetadataProjectPort& document, const PLMLabelAndStatusModel& labels,
    const PLMProjectDisplayOptions& displayOptions)
    : m_document(document)
    , m_labels(labels)
    , m_displayOptions(displayOptions)
{
}

// Looked up on each call, so a change of the project's templates folder shows at once. A UUID that
// no longer matches an item gives null, just like no UUID.
PLMBinderDocumentPointer PLMBinderIcons::templateBinderDocumentsFolder() const
{
    const QString uuid = m_document.templateBinderDocumentsFolderUUID();
    if (uuid.isEmpty())
        return nullptr;
    const PLMBinderDocumentList found = PLMMetadataModelSupport::binderDocumentsForUniqueIDs(m_document, {uuid});
    return found.isEmpty() ? nullptr : found.first();
}

// The shorter overloads only fill in defaults: closed folder, template overlay on, templates
// folder icon on.
platform::Image PLMBinderIcons::iconForBinderDocument(const PLMBinderDocumentPointer& item)
{
    return iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays_showTemplatesFolderIcon(
        item, false, true, true);
}

platform::Image PLMBinderIcons::iconForBinderDocument_isOpenFolder(
    const PLMBinderDocumentPointer& item, bool isOpenFolder)
{
    return iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays_showTemplatesFolderIcon(
        item, isOpenFolder, true, true);
}

platform::Image PLMBinderIcons::iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays(
    const PLMBinderDocumentPointer& item, bool isOpenFolder, bool showTemplatesOverlays)
{
    return iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays_showTemplatesFolderIcon(
        item, isOpenFolder, showTemplatesOverlays, true);
}

// Passes no folders, so the worker finds the templates and trash folders through this object.
platform::Image PLMBinderIcons::iconForBinderDocument_isOpenFolder_shouldShowTemplatesOverlays_showTemplatesFolderIcon(
    const PLMBinderDocumentPointer& item, bool isOpenFolder, bool showTemplatesOverlays, bool showTemplatesFolderIcon)
{
    return iconForBinderDocument_inMainDocument_projectPath_isOpenFolder_shouldShowTemplatesOverlays_showTemplatesFolderIcon_templatesFolder_trashFolder(
        item, this, QString(), isOpenFolder, showTemplatesOverlays, showTemplatesFolderIcon, nullptr, nullptr);
}

// With a null document there is no project to ask, so the caller must supply the folders; a null
// folder simply drops the effect that depends on it.
platform::Image PLMBinderIcons::iconForBinderDocument_inProjectAtPath_templatesFolder_trashFolder(
    const PLMBinderDocumentPointer& item, const QString& projectPath, const PLMBinderDocumentPointer& templatesFolder,
    const PLMBinderDocumentPointer& trashFolder)
{
    return iconForBinderDocument_inMainDocument_projectPath_isOpenFolder_shouldShowTemplatesOverlays_showTemplatesFolderIcon_templatesFolder_trashFolder(
        item, nullptr, projectPath, false, true, true, templatesFolder, trashFolder);
}

// The open-folder flag is left unnamed because it has no influence on the recipe.
platform::Image PLMBinderIcons::
    iconForBinderDocument_inMainDocument_projectPath_isOpenFolder_shouldShowTemplatesOverlays_showTemplatesFolderIcon_templatesFolder_trashFolder(
        const PLMBinderDocumentPointer& item, PLMBinderIcons* document, const QString& projectPath, bool,
        bool showTemplatesOverlays, bool showTemplatesFolderIcon, const PLMBinderDocumentPointer& templatesFolder,
        const PLMBinderDocumentPointer& trashFolder)
{
    const std::optional<PLMBinderIconRecipe> recipe = iconRecipeForBinderDocument(
        item, document, projectPath, showTemplatesOverlays, showTemplatesFolderIcon, templatesFolder, trashFolder);
    return recipe ? imageForIconRecipe(*recipe) : platform::Image();
}

// Picks the base picture first, then decides each effect on its own. Tint and trash fading also
// need a base picture, so they are left off when none was found.
std::optional<PLMBinderIconRecipe> PLMBinderIcons::iconRecipeForBinderDocument(const PLMBinderDocumentPointer& item,
    PLMBinderIcons* document, const QString& projectPath, bool showTemplatesOverlays, bool showTemplatesFolderIcon,
    const PLMBinderDocumentPointer& templatesFolder, const PLMBinderDocumentPointer& trashFolder)
{
    if (!item)
        return std::nullopt;
    // Null for a project that is not open; the project queries below are guarded by it.
    PLMMetadataProjectPort* services = document ? &document->m_document : nullptr;
    const bool hasSnapshots = services && QFileInfo::exists(services->pathOfSnapshotsArchiveForBinderDocument(*item));
    // Without a project, a leaf is taken to have text, while snapshots and synopses count as
    // absent. A leaf text item of a closed project thus shows "BinderText", never
    // "BinderIndexCard" or a "-S" name.
    const bool hasText = services ? services->binderDocumentHasText(*item) : item->isLeaf();
    const bool hasSynopsis = services && services->binderDocumentHasSynopsis(*item);
    const bool hasChildren = item->childCount() > 0;
    // The path argument counts only without a document; an open project uses its own.
    const QString iconsProject = services ? services->projectPath() : projectPath;

    PLMBinderIconRecipe recipe;
    // Matches either the folder passed in, by pointer, or the project's UUID. The test for an
    // empty UUID keeps an item with an empty ID from passing as the templates folder when the
    // project has none.
    const bool isTemplatesFolder = showTemplatesFolderIcon
        && ((templatesFolder && templatesFolder == item)
            || (services && !services->templateBinderDocumentsFolderUUID().isEmpty()
                && item->uniqueID() == services->templateBinderDocumentsFolderUUID()));
    if (isTemplatesFolder) {
        // Comes before the custom icon lookup, so the templates folder keeps this icon even when a
        // custom one is set for it. With the flag off it is treated like any other item.
        recipe.imageName = QStringLiteral("BinderTemplateFolder");
    } else if (platform::Image custom = PLMIconManagerSheetController::sharedIconLoader()
                                            .customIconForBinderDocument_mainDocument_cachedProjectCustomIcons(*item,
                                                iconsProject, document ? &document->m_cachedCustomIcons : nullptr);
               !custom.isNull()) {
        // The name stays empty here, which keeps the lookup after the switch from replacing the
        // custom picture.
        recipe.baseImage = custom;
    } else {
        const auto group = [hasChildren](const char* single, const char* withChildren) {
            return QString::fromLatin1(hasChildren ? withChildren : single);
        };
        switch (item->type()) {
        case PLMBinderDocument::DraftFolderType:
            recipe.imageName = QStringLiteral("BinderDraft");
            break;
        case PLMBinderDocument::ResearchFolderType:
            recipe.imageName = QStringLiteral("BinderResearch");
            break;
        case PLMBinderDocument::TrashFolderType:
            recipe.imageName = group("BinderTrashEmpty", "BinderTrashFull");
            break;
        case PLMBinderDocument::FolderType: {
            // Follows the same setting as the label tint further down, so that the colour falls on
            // a white folder. The white form is used even if the item's label ends up giving no
            // tint.
            const bool white = document && document->m_displayOptions.showLabelsInIcons();
            QString name = white ? QStringLiteral("BinderGroupWhite") : QStringLiteral("BinderGroup");
            if (hasText)
                name += QStringLiteral("WithText");
            else if (hasSynopsis)
                name += QStringLiteral("Synopsis");
            // Snapshots show on a folder only together with text or a synopsis. With labels in
            // icons, text and snapshots the name grows to "BinderGroupWhiteWithText-S"; with
            // snapshots alone it stays "BinderGroupWhite".
            if (hasSnapshots && (hasText || hasSynopsis))
                name += QStringLiteral("-S");
            recipe.imageName = name;
            break;
        }
        case PLMBinderDocument::TextType: {
            // The suffix order is part of the image names: a script with text, children and
            // snapshots becomes "BinderScript", then "BinderScriptGroup", then
            // "BinderScriptGroup-S".
            QString name = bindericons::textImageName(hasText, hasSynopsis, item->textMode() == 1);
            if (hasChildren)
                name += QStringLiteral("Group");
            if (hasSnapshots)
                name += QStringLiteral("-S");
            recipe.imageName = name;
            break;
        }
        case PLMBinderDocument::ImageType:
            recipe.imageName = group("BinderImage", "BinderImageGroup");
            break;
        case PLMBinderDocument::PDFType:
            recipe.imageName = group("BinderPDF", "BinderPDFGroup");
            break;
        case PLMBinderDocument::MediaType: {
            // The item's own flag is tried first and spares the file lookup. An open project then
            // examines the file with aliases resolved; a closed one has only the extension, and
            // without an extension the item counts as a movie.
            const bool sound = item->mediaFileContainsSoundOnly()
                || (services ? bindericons::isSoundFile(
                        services->filePathForBinderDocument_resolvingAliases(*item, true), false)
                             : !item->pathExtension().isEmpty()
                            && bindericons::isSoundFile(QStringLiteral("media.") + item->pathExtension(), true));
            recipe.imageName
                = sound ? group("BinderSound", "BinderSoundGroup") : group("BinderMovie", "BinderMovieGroup");
            break;
        }
        case PLMBinderDocument::WebArchiveType:
            recipe.imageName = group("BinderWebDoc", "BinderWebGroup");
            break;
        case PLMBinderDocument::EditorRepresentationType: {
            // The represented collection can be null; the plain collection icon then serves.
            const std::shared_ptr<PLMCollection> collection = item->representedCollection();
            recipe.imageName = collection && collection->isSearchType() ? QStringLiteral("CollectionsSearchIcon")
                                                                        : QStringLiteral("CollectionsIcon");
            break;
        }
        default: {
            // Other files show the system's icon of their file, or of their kind of file.
            const QString path = services         ? services->filePathForBinderDocument_resolvingAliases(*item, false)
                : item->pathExtension().isEmpty() ? QStringLiteral("file")
                                                  : QStringLiteral("file.") + item->pathExtension();
            // An empty path becomes the bare name "file", so the system is still asked for a
            // generic icon.
            recipe.baseImage = JXImageQuickLookAdditions::iconForFile(
                path.isEmpty() ? QStringLiteral("file") : path, QSizeF(bindericons::iconSide, bindericons::iconSide));
            break;
        }
        }
    }
    // Names from all branches are resolved here in one place. Custom and file icons left the name
    // empty and keep the picture they have.
    if (!recipe.imageName.isEmpty())
        recipe.baseImage = PLMApplicationImages::imageNamed(recipe.imageName);

    // A folder passed in wins over the project's own, and with neither there is no overlay.
    const PLMBinderDocumentPointer templates = templatesFolder ? templatesFolder
        : document                                             ? document->templateBinderDocumentsFolder()
                                                               : nullptr;
    recipe.templateOverlay = showTemplatesOverlays && templates && item->isDescendantOfNode(templates);

    // Root folders and collection entries are never tinted, whatever their label.
    if (document && document->m_displayOptions.showLabelsInIcons() && !PLMBinderDocument::isRootTypeCode(item->type())
        && item->type() != PLMBinderDocument::EditorRepresentationType) {
        const QVariantList& labels = document->m_labels.labelList();
        const qsizetype index = document->m_labels.labelIndexForTag(item->label());
        // An index at or past the end of the list means no matching label, and the icon keeps its
        // own colours.
        if (index < labels.size()) {
            const QColor color = labels.at(index).toMap().value(PLMLabelColor).value<QColor>();
            // Opaque white counts as no colour. The comparison includes alpha, so a
            // half-transparent white does not match it.
            if (color.isValid() && color.toRgb().rgba() != QColor(Qt::white).rgba() && !recipe.baseImage.isNull())
                recipe.tint = color;
        }
    }

    // Items of the other-file type get no alias overlay; unless they have a custom icon, their
    // picture was requested for the unresolved path.
    recipe.aliasOverlay = item->type() != PLMBinderDocument::OtherType && item->mediaFileIsAlias();

    // The caller's trash folder comes first, then the project's. A closed project with none passed
    // never fades.
    PLMBinderDocumentPointer trash = trashFolder;
    if (!trash && services)
        trash = PLMMetadataModelSupport::trashFolder(*services);
    recipe.trashFaded = trash && item->isDescendantOfNode(trash) && !recipe.baseImage.isNull();
    return recipe;
}

// The order of the steps shows in the result: the template overlay is tinted along with the icon,
// the alias overlay keeps its own colours, and the trash fade covers everything.
platform::Image PLMBinderIcons::imageForIconRecipe(const PLMBinderIconRecipe& recipe)
{
    platform::Image image = recipe.baseImage;
    // Must come before the effects: composing a null image would turn it into a blank 16 x 16 one,
    // and callers could no longer tell that there is no icon.
    if (image.isNull())
        return image;
    if (recipe.templateOverlay)
        image = bindericons::withOverlayNamed(
            image, QPainter::CompositionMode_Source, QStringLiteral("BinderTemplateOverlay"));
    // An invalid colour is the recipe's sign for no tint.
    if (recipe.tint.isValid()) {
        // Only the icon's opaque pixels take the colour.
        const QColor tint = bindericons::withAlpha(recipe.tint, 0.5);
        image = bindericons::composed(
            image, QPainter::CompositionMode_Source, 1.0, [&tint](QPainter& painter, const QRectF& rect) {
                // Source-atop keeps the alpha of what is already painted, so transparent
                // surroundings stay transparent. At half strength, red (255, 0, 0) over a white
                // pixel gives about (255, 128, 128), and dark outlines remain visible.
                painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
                painter.fillRect(rect, tint);
            });
    }
    if (recipe.aliasOverlay)
        image = bindericons::withOverlayNamed(
            image, QPainter::CompositionMode_Source, QStringLiteral("BinderAliasOverlay"));
    // Drawn at 0.6 onto an empty canvas, so an opaque pixel ends at 60 percent alpha and the row's
    // background shows through.
    if (recipe.trashFaded)
        image = bindericons::composed(image, QPainter::CompositionMode_SourceOver, 0.6, nullptr);
    return image;
}

// The checks run from specific to general: unusable address, local file, item link, web address,
// then the rest. Broken, web and generic bookmarks ignore the overlay flag.
platform::Image PLMBinderIcons::bookmarkIconForURL_addAliasOverlay(const QUrl& url, bool addAliasOverlay)
{
    if (url.isEmpty() || !url.isValid())
        return PLMApplicationImages::imageNamed(QStringLiteral("BookmarkBroken"));
    const auto overlaid = [addAliasOverlay](const platform::Image& image) {
        return addAliasOverlay ? bindericons::withOverlayNamed(
                   image, QPainter::CompositionMode_SourceOver, QStringLiteral("BinderAliasOverlay"))
                               : image;
    };
    if (url.isLocalFile()) {
        const QString path = url.toLocalFile();
        // Existence is checked on every call, so a bookmark turns broken once its file is moved or
        // deleted.
        if (!QFileInfo::exists(path))
            return PLMApplicationImages::imageNamed(QStringLiteral("BookmarkBroken"));
        return overlaid(
            JXImageQuickLookAdditions::iconForFile(path, QSizeF(bindericons::iconSide, bindericons::iconSide)));
    }
    // Lower case makes the prefix tests below independent of how the address was typed.
    const QString text = url.toString().toLower();
    // The size is set before the overlay is added, because composing takes over the size of the
    // image below; the overlay then lands on a 16 x 16 canvas.
    if (text.startsWith(QStringLiteral("x-plumener-item://")))
        return overlaid(bindericons::sizedToIcon(PLMApplicationImages::imageNamed(QStringLiteral("PlumenerDocument"))));
    // Prefixes without "://" let "https" pass along with "http".
    if (text.startsWith(QStringLiteral("http")) || text.startsWith(QStringLiteral("ftp")))
        return PLMApplicationImages::imageNamed(QStringLiteral("BookmarkWebLink"));
    return PLMApplicationImages::imageNamed(QStringLiteral("Bookmark"));
}

// Styles the text it is given and never replaces it; placeholder wording comes from the method
// below.
platform::AttributedString
PLMBinderIcons::attributedStringForCell_fromBinderDocument_font_textColor_fadePlaceHolderText_isEditedRow(
    const QString& cellText, const PLMBinderDocument& item, const std::optional<QFont>& font, const QColor& textColor,
    bool fadePlaceholderText, bool isEditedRow) const
{
    // Decided by the item's title, not the cell text, which may already hold a placeholder. A row
    // being edited gets the plain style, so that typed text does not look like one.
    const bool untitled = item.title().isEmpty() && !isEditedRow;
    QColor color = textColor;
    std::optional<QFont> shownFont = font;
    if (untitled) {
        // Without a valid colour there is nothing to fade, and the colour attribute is left out.
        if (fadePlaceholderText && color.isValid())
            color = bindericons::withAlpha(color, 0.6);
        if (shownFont)
            shownFont = platform::FontManager::convertFontToHaveTrait(*shownFont, platform::ItalicFontMask);
    }
    // The untitled flag also asks for a slant, which takes effect only if no italic font could be
    // had.
    return platform::AttributedString(cellText, bindericons::titleAttributes(color, shownFont, untitled));
}

std::optional<platform::AttributedString>
PLMBinderIcons::emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
    const PLMBinderDocument& item, const std::optional<QFont>& font, const QColor& textColor,
    bool fadeTextForPlaceholders) const
{
    // Nothing returned tells the caller to show the item's real title.
    if (!item.title().isEmpty())
        return std::nullopt;
    // The project may derive a title for the item; only if that is empty too does the fixed name
    // for a leaf or a folder step in.
    QString title = m_document.displayTitleForBinderDocument(item);
    // An untitled item with nothing to take a title from is shown by the untitled name, never as an empty row.
    if (title.isEmpty())
        title = item.isLeaf() ? platform::localized("Untitled Document") : platform::localized("Untitled Folder");
    // Four cases. Fading keeps the text colour at 0.6 alpha, or uses the standard faded colour if
    // there is none. Otherwise a valid text colour only selects a grey: 0.4 (102 of 255) if it
    // contrasts with white, else 0.8 (204), so its hue is lost. With no colour at all the standard
    // placeholder colour applies.
    QColor color;
    if (fadeTextForPlaceholders)
        color = textColor.isValid() ? bindericons::withAlpha(textColor, 0.6)
                                    : JXColorPlmAppKitAdditions::plumenerFadedPlaceholderDocumentTitleColor();
    else if (textColor.isValid())
        color = QColor::fromRgbF(JXColorAdditions::contrastsWithWhite(textColor) ? 0.4f : 0.8f,
            JXColorAdditions::contrastsWithWhite(textColor) ? 0.4f : 0.8f,
            JXColorAdditions::contrastsWithWhite(textColor) ? 0.4f : 0.8f);
    else
        color = JXColorPlmAppKitAdditions::plumenerPlaceholderDocumentTitleColor();
    // Unlike the cell title above, a font is always set here: without one from the caller, the
    // system font at 11 points is made italic.
    const QFont italic = platform::FontManager::convertFontToHaveTrait(
        font ? *font : platform::FontManager::systemFont(bindericons::smallSystemFontSize), platform::ItalicFontMask);
    return platform::AttributedString(title, bindericons::titleAttributes(color, italic, true));
}
