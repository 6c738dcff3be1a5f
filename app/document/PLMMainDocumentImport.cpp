// The project's import: the file types it takes, the reading options of RTF and Word files, the default
// export folder, and the import itself through the import subsystem. The Import commands and their open panels
// belong to the project window.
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

// The footnote marker and, when asked, the project's styles, for the extended RTF reader.
QVariantMap rtfReadingAttributes(const PLMProjectPort& project, JXStylesManager& styles, bool withStyles)
{
    QVariantMap attributes;
    const QString marker
        = PLMProjectFormattingPreferences::inspectorFootnoteMarkerForPackage(project.fileURL().toLocalFile());
    if (!marker.isEmpty())
        attributes.insert(JXRTFFootnoteMarker, marker);
    if (withStyles) {
        QVariantList values;
        for (const JXStyleRef& style : styles.styles())
            values.append(style->values());
        attributes.insert(JXRTFStyles, values);
    }
    return attributes;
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

QVariantMap PLMMainDocument::RTFFolderSyncingAttributes() const
{
    return rtfReadingAttributes(*this, *m_stylesManager,
        !platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMRTFDoNotSyncStyles")));
}

QString PLMMainDocument::defaultExportFolderAutosaveName() const
{
    return QStringLiteral("%1.defaultExportFolder").arg(QFileInfo(projectPath()).fileName());
}

QString PLMMainDocument::defaultExportFolder() const
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString key = defaultExportFolderAutosaveName();
    const QString folder = defaults.stringForKey(key);
    if (folder.isEmpty())
        return QString();
    if (!QFileInfo(folder).isDir()) {
        defaults.removeObject(key);
        return QString();
    }
    return folder;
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

// --- PLMProjectImportExport

// The project's import, folder sync and export helpers, made on first use by the makers the program installs
// at launch, and the commands that reach them.

namespace plmprojectimportexport {

const QString importFilesAction = QStringLiteral("importFiles");
const QString importResearchFilesAsAliasesAction = QStringLiteral("importResearchFilesAsAliases");
const QString importAndSplitFileAction = QStringLiteral("importAndSplitFile");
const QString importPlainTextScreenplayAction = QStringLiteral("importPlainTextScreenplay");
const QString importPlumenerProjectAction = QStringLiteral("importPlumenerProject");
const QString importWebPageAction = QStringLiteral("orderFrontImportWebPageSheet");

const QString exportFilesAction = QStringLiteral("exportFiles");
const QString exportAsOPMLAction = QStringLiteral("exportAsOPML");
const QString exportOutlinerAction = QStringLiteral("exportOutlinerAsSeparatedValuesFile");
const QString exportAnnotationsAction = QStringLiteral("exportAnnotations");
// Made by the document itself: it needs no export controller.
const QString exportAsPlumener2ProjectAction = QStringLiteral("exportAsPlumener2Project");

} // namespace plmprojectimportexport

using namespace plmprojectimportexport;

PLMProjectImportExport::PLMProjectImportExport(PLMProjectPort& project, Host host)
    : m_project(project)
    , m_host(std::move(host))
{
}

PLMProjectImportExport::~PLMProjectImportExport() = default;

// --- Import ---------------------------------------------------------------------------------------------------

PLMImportControllerPort* PLMProjectImportExport::importController()
{
    if (!m_importController && importControllerMaker())
        m_importController = importControllerMaker()(m_project);
    return m_importController.get();
}

std::optional<PLMBinderDocumentPointer> PLMProjectImportExport::importWebFileAtURL_intoParent_atIndex_title(
    const QUrl& url, const PLMBinderDocumentPointer& parent, qsizetype index, const QString& title)
{
    PLMImportControllerPort* controller = importController();
    if (!controller)
        return std::nullopt;
    return controller->importWebFileAtURL_intoParent_atIndex_title(url, parent, index, title);
}

bool PLMProjectImportExport::handlesImportAction(const QString& action)
{
    return action == importFilesAction || action == importResearchFilesAsAliasesAction
        || action == importAndSplitFileAction || action == importPlainTextScreenplayAction
        || action == importPlumenerProjectAction || action == importWebPageAction;
}

bool PLMProjectImportExport::validateImportAction(const QString& action)
{
    PLMImportControllerPort* controller = importController();
    if (!controller)
        return false;
    return action != importAndSplitFileAction || controller->canImportAndSplit();
}

bool PLMProjectImportExport::performImportAction(const QString& action)
{
    if (!handlesImportAction(action))
        return false;
    // The panels that warn of converters are the window's.
    if (action == importFilesAction || action == importAndSplitFileAction)
        m_host.performWindowAction(action);
    else if (action == importResearchFilesAsAliasesAction)
        m_host.importResearchFilesAsAliases();
    else if (action == importPlumenerProjectAction)
        m_host.importPlumenerProject();
    else if (action == importWebPageAction)
        m_host.orderFrontImportWebPageSheet();
    else
        m_host.importPlainTextScreenplay();
    return true;
}

// --- Sync with an external folder, and the project replace sheet ---------------------------------------------

PLMFolderSyncPort* PLMProjectImportExport::folderSyncingController() const
{
    if (!m_folderSyncingController && folderSyncMaker())
        m_folderSyncingController = folderSyncMaker()(m_project);
    return m_folderSyncingController.get();
}

bool PLMProjectImportExport::handlesFolderSyncAction(const QString& action)
{
    static const QSet<QString> actions {QStringLiteral("syncWithExternalFolder"),
        QStringLiteral("orderFrontFolderSyncingSheet"),
        QStringLiteral("orderFrontFolderSyncingSheetAndSyncImmediately")};
    return actions.contains(action);
}

void PLMProjectImportExport::performFolderSyncAction(const QString& action)
{
    PLMFolderSyncPort* sync = folderSyncingController();
    if (!sync) {
        platform::beep();
        return;
    }
    if (action == QLatin1String("orderFrontFolderSyncingSheetAndSyncImmediately"))
        sync->orderFrontFolderSyncingSheetAndSyncImmediately();
    else
        sync->orderFrontFolderSyncingSheet();
}

bool PLMProjectImportExport::canSyncWithExternalFolderImmediately() const
{
    PLMFolderSyncPort* sync = folderSyncingController();
    return sync && sync->canSyncImmediately();
}

PLMProjectReplaceSheet* PLMProjectImportExport::projectReplaceSheet()
{
    if (!m_projectReplaceSheet && PLMProjectReplaceSheet::maker())
        m_projectReplaceSheet = PLMProjectReplaceSheet::maker()(m_project);
    return m_projectReplaceSheet.get();
}

// --- Export ---------------------------------------------------------------------------------------------------

void PLMProjectImportExport::setDefaultExportFolder(const QString& folder) const
{
    platform::UserDefaults::standard().setString(m_host.defaultExportFolderAutosaveName(), folder);
}

PLMExportControllerPort* PLMProjectImportExport::exportController()
{
    if (!m_exportController && exportControllerMaker())
        m_exportController = exportControllerMaker()(m_host.exportServices());
    return m_exportController.get();
}

bool PLMProjectImportExport::handlesExportAction(const QString& action)
{
    return action == exportFilesAction || action == exportAsOPMLAction || action == exportOutlinerAction
        || action == exportAnnotationsAction || action == exportAsPlumener2ProjectAction;
}

bool PLMProjectImportExport::performExportAction(const QString& action)
{
    if (!handlesExportAction(action))
        return false;
    if (action == exportAsPlumener2ProjectAction) {
        PLMExportAsPlumener2Project(m_project);
        return true;
    }
    PLMExportControllerPort* controller = exportController();
    if (!controller)
        platform::beep();
    else if (action == exportFilesAction)
        controller->exportFiles();
    else if (action == exportAsOPMLAction)
        controller->exportAsOPML();
    else if (action == exportOutlinerAction)
        controller->exportOutlinerAsSeparatedValuesFile();
    else
        controller->exportAnnotations();
    return true;
}

// --- Mobile polling -------------------------------------------------------------------------------------------

void PLMProjectImportExport::resetMobileFolderPollingTimer()
{
    m_mobileFolderPollingTimer.reset();
    const double interval = platform::UserDefaults::standard().hasKey(PLMSyncCheckForChangesInterval)
        ? platform::UserDefaults::standard().doubleForKey(PLMSyncCheckForChangesInterval)
        : 60;
    if (interval <= 0)
        return;
    m_mobileFolderPollingTimer = std::make_unique<QTimer>();
    m_mobileFolderPollingTimer->setInterval(int(std::min(interval * 1000, double(std::numeric_limits<int>::max()))));
    QObject::connect(
        m_mobileFolderPollingTimer.get(), &QTimer::timeout, [this] { m_host.mobileFolderPollingTimerFired(); });
    m_mobileFolderPollingTimer->start();
}

bool PLMProjectImportExport::hasMobileFolderPollingTimer() const
{
    return m_mobileFolderPollingTimer != nullptr;
}

// --- PLMProjectImportServices: the readers' options

QVariantMap PLMProjectImportServices::RTFImportAttributes() const
{
    return rtfReadingAttributes(m_project, PLMProjectModelsPort::of(m_project).stylesManager(),
        platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMRTFImportMatchingStyles")));
}

QVariantMap PLMProjectImportServices::docxImportOptions() const
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QVariantMap options;
    if (defaults.boolForKey(JXRTFImportCommentsInline))
        options.insert(JXDocxConvertCommentsToInlineOption, true);
    if (defaults.boolForKey(JXRTFImportFootnotesInline))
        options.insert(JXDocxConvertFootnotesToInlineOption, true);
    const QString marker
        = PLMProjectFormattingPreferences::inspectorFootnoteMarkerForPackage(m_project.fileURL().toLocalFile());
    if (!marker.isEmpty())
        options.insert(JXDocxFootnoteMarker, marker);
    QVariantList paragraphStyles;
    QVariantList characterStyles;
    for (const JXStyleRef& style : PLMProjectModelsPort::of(m_project).stylesManager().styles()) {
        if (style->name().isEmpty() || style->uuid().isEmpty())
            continue;
        const QVariantMap entry {{JXDocxStyleName, style->name()}, {JXDocxAllowedStyleIdentifier, style->uuid()}};
        (style->type() == 1 ? characterStyles : paragraphStyles).append(entry);
    }
    options.insert(JXDocxAllowedParagraphStyleNamesAndIDsOption, paragraphStyles);
    options.insert(JXDocxAllowedCharacterStyleNamesAndIDsOption, characterStyles);
    return options;
}
