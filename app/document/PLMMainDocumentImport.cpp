// The project's import: the file types it takes, the default export folder (the readers' options are
// PLMProjectImportServices'), and the import itself through the import subsystem. The Import commands and
// their open panels belong to the project window.
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/preferences/PLMProjectFormattingPreferences.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UserDefaults.h"

#include "app/document/PLMLegacyProjectExportCommand.h"
#include "app/ports/PLMExportProjectPort.h"
#include "app/ports/PLMFolderSyncPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectReplaceSheet.h"
#include "platform/appkit/Beep.h"
#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace {

// One past the item's place among its parent's children (or the top-level items).
qsizetype indexAfter(const PLMBinderDocumentPointer& item, const PLMBinderDocumentList& topLevel)
{
    if (const PLMBinderDocumentPointer parent = item->binderParent())
        return parent->binderChildren().indexOf(item) + 1;
    return topLevel.indexOf(item) + 1;
}

} // namespace

QStringList PLMMainDocument::acceptableTextTypes()
{
    return PLMAcceptableTextTypes::acceptableTextTypes();
}

QStringList PLMMainDocument::acceptableCustomPlainTextTypes()
{
    return PLMAcceptableTextTypes::acceptableCustomPlainTextTypes();
}

QStringList PLMMainDocument::acceptableMediaTypes()
{
    return PLMAcceptableTextTypes::acceptableMediaTypes();
}

QStringList PLMMainDocument::acceptableImportTypes()
{
    return PLMAcceptableTextTypes::acceptableImportTypes();
}

QStringList PLMMainDocument::unacceptableAliasTypes()
{
    return PLMAcceptableTextTypes::unacceptableAliasTypes();
}

QString PLMMainDocument::defaultExportFolder() const
{
    return m_importExport->defaultExportFolder();
}

QString PLMMainDocument::defaultExportFolderAutosaveName() const
{
    return QStringLiteral("%1.defaultExportFolder").arg(QFileInfo(projectPath()).fileName());
}

std::optional<platform::MutableAttributedString> PLMMainDocument::attributedStringFromTextFileAtPath(
    const QString& path)
{
    PLMImportControllerPort* controller = m_importExport->importController();
    return controller ? controller->attributedStringFromTextFileAtPath(path) : std::nullopt;
}

PLMBinderDocumentPointer PLMMainDocument::binderDocumentFromFile_error(const QString& path, platform::Error* error)
{
    return binderDocumentFromFile_resolveAliases_error(path, true, error);
}

PLMBinderDocumentPointer PLMMainDocument::binderDocumentFromFile_resolveAliases_error(
    const QString& path, bool resolveAliases, platform::Error* error)
{
    if (PLMImportControllerPort* controller = m_importExport->importController())
        return controller->binderDocumentFromFile_resolveAliases_error(path, resolveAliases, error);
    platform::setError(error,
        PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
            platform::localized("Could not create document."), QString()));
    return nullptr;
}

std::optional<PLMBinderDocumentList> PLMMainDocument::importFiles_intoParent_atIndex(
    const QStringList& paths, const Pointer& parent, qsizetype index)
{
    PLMImportControllerPort* controller = m_importExport->importController();
    if (!controller)
        return std::nullopt;
    return controller->importFiles_intoParent_atIndex(paths, parent, index);
}

std::optional<PLMBinderDocumentList> PLMMainDocument::importResearchFilesAsAliases_intoParent_atIndex(
    const QStringList& paths, const Pointer& parent, qsizetype index)
{
    PLMImportControllerPort* controller = m_importExport->importController();
    if (!controller)
        return std::nullopt;
    return controller->importResearchFilesAsAliases_intoParent_atIndex(paths, parent, index);
}

void PLMMainDocument::getImportParent_andIndex(Pointer* parent, qsizetype* index) const
{
    PLMBinderTree* binder = m_binderController.get();
    Pointer target = binder ? binder->researchFolder() : nullptr;
    qsizetype at = target ? target->childCount() : -1;
    const PLMBinderDocumentList selection = m_importServices.binderOrSearchSelection();
    if (!selection.isEmpty() && binder) {
        const Pointer first = selection.first();
        const bool siblings
            = platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMAlwaysCreateNewItemsAsSiblings"));
        if (!siblings && first->treatAsFolder()) {
            target = first;
            at = first->childCount();
        } else {
            target = first->binderParent();
            at = indexAfter(first, binder->contents());
        }
    }
    if (parent)
        *parent = target;
    if (index)
        *index = at;
}

bool PLMMainDocument::panel_shouldEnableURL(const QUrl& url) const
{
    if (!m_showingResearchAliasPanel)
        return true;
    if (!url.isLocalFile())
        return false;
    const QString path = url.toLocalFile();
    if (QFileInfo(path).isDir() && !platform::isFilePackageAtPath(path))
        return true;
    return !PLMAcceptableTextTypes::type_conformsToOneOf(
        PLMAcceptableTextTypes::typeForFileAtPath(path), PLMAcceptableTextTypes::unacceptableAliasTypes());
}
