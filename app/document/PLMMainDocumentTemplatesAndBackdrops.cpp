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

// Provides the templates menus and the project's two background images. The menus and the
// composition backdrop come from m_menus, with the two action names here filled in for the New
// From Template menu. The freeform corkboard's image is found on disk at each call, in a folder of
// the project's settings, so nothing has to be refreshed when the file is replaced.
const QString addFromTemplateAction = QStringLiteral("addNewItemFromTemplate");
const QString addFromExternalTemplateAction = QStringLiteral("addNewItemFromExternalTemplate");

// A file that cannot be read gives an empty image, so callers need no error path of their own.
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

// Fills in the standard actions and turns on both the key equivalent for the first item and the
// placeholder.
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

// Takes the first file, by name, whose type is an image type. With "a.txt", "b.png" and "c.png" in
// the folder, the text file is passed over and "b.png" is returned. Sorting keeps the choice the
// same from call to call. A missing folder, or one without an image, gives an empty path.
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

// An empty image means that there is no background. The file is tested again because it may have
// gone since the folder was listed.
platform::Image PLMMainDocument::freeformCorkboardBackgroundImage() const
{
    const QString path = freeformCorkboardBackgroundImagePath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        return {};
    return plmtemplatesandbackdrops::imageFromFile(path);
}
