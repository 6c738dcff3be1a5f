// The New From Template menu (the project's templates folder and the user's folder of outside templates) and
// the project's two background images: the composition backdrop and the freeform corkboard background.
#include "PLMMainDocument.h"

#include "app/document/PLMProjectLists.h"
#include "app/document/PLMProjectMenus.h"

#include "app/binder/PLMBinderTree.h"
#include "framework/conversion/JXAttributedStringTextBlocks.h"
#include "framework/foundation/images/JXImageQuickLookAdditions.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

namespace plmtemplatesandbackdrops {

const QString addFromTemplateAction = QStringLiteral("addNewItemFromTemplate");
const QString addFromExternalTemplateAction = QStringLiteral("addNewItemFromExternalTemplate");

// The entries of a folder, by name; hidden ones are left out.
QFileInfoList visibleEntries(const QString& folder)
{
    QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    entries.removeIf([](const QFileInfo& entry) { return entry.fileName().startsWith(QLatin1Char('.')); });
    return entries;
}

// Every file and package below the folder, depth first. Folders give no item of their own; the insides of
// packages and folders reached through links are not entered.
void collectOutsideTemplates(const QString& folder, QFileInfoList& templates)
{
    for (const QFileInfo& entry : visibleEntries(folder)) {
        if (!entry.exists())
            continue;
        const bool package = entry.isDir() && platform::isFilePackageAtPath(entry.filePath());
        if (entry.isDir() && !package) {
            if (!entry.isSymLink())
                collectOutsideTemplates(entry.filePath(), templates);
            continue;
        }
        templates.append(entry);
    }
}

platform::Image imageFromFile(const QString& path)
{
    const std::optional<QByteArray> data = platform::readFileContents(path);
    return data ? platform::Image::fromData(*data) : platform::Image();
}

} // namespace plmtemplatesandbackdrops

std::unique_ptr<platform::Menu> PLMMainDocument::
    templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        const QString& templateAction, const QString& externalTemplateAction, platform::Responder* target,
        bool addKeyEquivalent, bool usePlaceholder)
{
    return m_menus
        .templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
            templateAction, externalTemplateAction, target, addKeyEquivalent, usePlaceholder);
}

std::unique_ptr<platform::Menu> PLMMainDocument::templateBinderDocumentsMenuWithoutPlaceholderWithTarget(
    platform::Responder* target)
{
    return m_menus.templateBinderDocumentsMenuWithoutPlaceholderWithTarget(target);
}

std::unique_ptr<platform::Menu> PLMMainDocument::templateBinderDocumentsMenuWithKeyEquivalentForFirstItemWithTarget(
    platform::Responder* target)
{
    using namespace plmtemplatesandbackdrops;
    return templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        addFromTemplateAction, addFromExternalTemplateAction, target, true, true);
}

// --- Backgrounds -----------------------------------------------------------------------------------------------

platform::Image PLMMainDocument::fullScreenBackgroundImage() const
{
    return m_menus.fullScreenBackgroundImage();
}

QString PLMMainDocument::freeformCorkboardBackgroundImagePath() const
{
    const QString folder = QDir(settingsFolderPath()).filePath(QStringLiteral("FreeformBackground"));
    if (!QFileInfo(folder).isDir())
        return {};
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (JXURLAdditions::typeIdentifierMatchesTypes(
                QUrl::fromLocalFile(entry.filePath()), JXAttributedStringAdditions::imageTypes()))
            return entry.filePath();
    }
    return {};
}

platform::Image PLMMainDocument::freeformCorkboardBackgroundImage() const
{
    const QString path = freeformCorkboardBackgroundImagePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    return plmtemplatesandbackdrops::imageFromFile(path);
}

// --- PLMProjectMenus

std::unique_ptr<platform::Menu> PLMProjectMenus::
    templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        const QString& templateAction, const QString& externalTemplateAction, platform::Responder* target,
        bool addKeyEquivalent, bool usePlaceholder)
{
    using namespace plmtemplatesandbackdrops;
    std::unique_ptr<platform::Menu> menu;
    const PLMBinderDocumentPointer folder = m_document.templateBinderDocumentsFolder();
    if (folder && folder->childCount() > 0) {
        menu
            = menuFromBinderDocuments_withAction_target_representedObjectInfo_createSubmenusForChildren_groupsOnly_tickDocumentWithUUID(
                folder->binderChildren(), templateAction, target, QVariantMap(), true, false, QString());
        if (addKeyEquivalent && menu->numberOfItems() > 0)
            menu->itemAtIndex(0)->setKeyEquivalent(QKeySequence(QStringLiteral("Ctrl+Alt+Shift+N")));
    } else {
        menu = std::make_unique<platform::Menu>();
    }

    const QString outsideFolder = externalTemplateAction.isEmpty()
        ? QString()
        : m_document.m_neighbours.projectLists->externalTemplatesFolderPath();
    if (!outsideFolder.isEmpty() && QFileInfo(outsideFolder).isDir()) {
        QFileInfoList templates;
        collectOutsideTemplates(outsideFolder, templates);
        const QMimeDatabase types;
        bool separated = menu->numberOfItems() == 0;
        for (const QFileInfo& file : templates) {
            if (!separated) {
                menu->addSeparatorItem();
                separated = true;
            }
            platform::MenuItem* item
                = menu->addItem(platform::deletingPathExtension(file.fileName()), externalTemplateAction);
            item->setTarget(target);
            item->setImage(JXImageQuickLookAdditions::iconForFile(file.filePath(), QSizeF(16, 16)));
            const bool isText
                = m_document.m_neighbours.projectLists->isImportableTextType(types.mimeTypeForFile(file).name());
            item->setRepresentedObject(
                QVariantMap {{QStringLiteral("File"), file.filePath()}, {QStringLiteral("isText"), isText}});
        }
    }

    if (usePlaceholder && menu->numberOfItems() == 0)
        menu->addItem(platform::localized("No templates folder set for project"));
    return menu;
}

std::unique_ptr<platform::Menu> PLMProjectMenus::templateBinderDocumentsMenuWithoutPlaceholderWithTarget(
    platform::Responder* target)
{
    using namespace plmtemplatesandbackdrops;
    return templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
        addFromTemplateAction, addFromExternalTemplateAction, target, false, false);
}

platform::Image PLMProjectMenus::fullScreenBackgroundImage() const
{
    using namespace plmtemplatesandbackdrops;
    const QVariantMap& info = m_document.m_project.fullScreenBackdrop;
    if (info.isEmpty())
        return {};
    const PLMBinderDocumentPointer item
        = m_document.binderDocumentForUniqueID(info.value(QStringLiteral("BinderUUID")).toString());
    if (item && item->type() == PLMBinderDocument::ImageType) {
        const QString path = m_document.filePathForBinderDocument(item);
        if (!path.isEmpty())
            return imageFromFile(path);
    }
    // The name comes from the project file: only a file directly in the backdrop folder is read.
    const QString name = QFileInfo(info.value(QStringLiteral("Filename")).toString()).fileName();
    if (name.isEmpty() || name == QLatin1String("..") || name == QLatin1String("."))
        return {};
    return imageFromFile(QDir(m_document.settingsFolderPath()).filePath(QStringLiteral("ComposeBackdrop/") + name));
}

const QVariantMap& PLMProjectMenus::fullScreenBackgroundImageInfo() const
{
    return m_document.m_project.fullScreenBackdrop;
}

void PLMProjectMenus::fillTemplatesMenu(platform::Menu& menu, platform::Responder* target)
{
    menu.removeAllItems();
    std::unique_ptr<platform::Menu> built
        = m_document.templateBinderDocumentsMenuWithKeyEquivalentForFirstItemWithTarget(target);
    // The items (with their submenus) change menus: the main menu's submenu stays the one the bar knows.
    for (platform::MenuItem* item : built->items()) {
        built->removeAction(item);
        menu.addItem(item);
    }
}

void PLMProjectMenus::setTemplateBinderDocumentsFolderUUID(const QString& uuid)
{
    m_document.m_project.templateFolderUUID = uuid;
}
