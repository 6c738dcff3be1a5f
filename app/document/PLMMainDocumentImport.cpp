#include "app/binder/PLMBinderController.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/document/PLMDocumentImportServices.h"
#include "app/document/PLMMainDocument.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/window/PLMBinderDocumentFileReading.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UserDefaults.h"

#include <QFileInfo>
#include <QUrl>

namespace {

const QString importFilesAction = QStringLiteral("importFiles");
const QString importResearchFilesAsAliasesAction = QStringLiteral("importResearchFilesAsAliases");
const QString importAndSplitFileAction = QStringLiteral("importAndSplitFile");
const QString importPlainTextScreenplayAction = QStringLiteral("importPlainTextScreenplay");
const QString importPlumenerProjectAction = QStringLiteral("importPlumenerProject");
const QString importWebPageAction = QStringLiteral("orderFrontImportWebPageSheet");

QStringList pathsOfURLs(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// One past the item's place among its parent's children (or the top-level items).
qsizetype indexAfter(const PLMBinderDocumentPointer& item, const PLMBinderDocumentList& topLevel)
{
    if (const PLMBinderDocumentPointer parent = item->binderParent())
        return parent->binderChildren().indexOf(item) + 1;
    return topLevel.indexOf(item) + 1;
}

// The window's new items from outside template files, made by the project's import.
class ProjectFileReader : public PLMBinderDocumentFileReading {
public:
    explicit ProjectFileReader(PLMMainDocument& document)
        : m_document(document)
    {
    }
    PLMBinderDocumentPointer binderDocumentFromFile_error(const QString& path, platform::Error* error) override
    {
        return m_document.binderDocumentFromFile_error(path, error);
    }

private:
    PLMMainDocument& m_document;
};

// The footnote marker and, when asked, the project's styles, for the extended RTF reader.
QVariantMap rtfReadingAttributes(const PLMMainDocument& document, JXStylesManager& styles, bool withStyles)
{
    QVariantMap attributes;
    const QString marker = PLMProjectPreferencesController::inspectorFootnoteMarkerForMainDocument(&document);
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

std::shared_ptr<platform::OpenPanel> importPanel()
{
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->title = platform::localized("Import");
    panel->prompt = platform::localized("Import");
    return panel;
}

// Folders (for browsing) and files of the text types.
bool enablesTextFileURL(const QUrl& url)
{
    const QString path = url.toLocalFile();
    return QFileInfo(path).isDir()
        || PLMAcceptableTextTypes::type_conformsToOneOf(
            PLMAcceptableTextTypes::typeForFileAtPath(path), PLMAcceptableTextTypes::acceptableTextTypes());
}

// The files chosen in an ended panel; none when it was cancelled or the user heeded the converter warning.
QStringList convertiblePathsChosenIn(const platform::OpenPanel& panel, qint64 response)
{
    if (response != platform::ModalResponseOK)
        return {};
    const QStringList paths = pathsOfURLs(panel.URLs());
    if (paths.isEmpty() || !PLMCompileRun::showConverterWarningIfNecessary(platform::localized("Import Anyway"), paths))
        return {};
    return paths;
}

} // namespace

void PLMMainDocument::connectImportToWindow()
{
    if (auto* window = dynamic_cast<PLMMainWindowController*>(m_mainWindowController.get());
        window && importControllerMaker())
        window->setBinderDocumentFileReader(std::make_shared<ProjectFileReader>(*this));
}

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

QVariantMap PLMMainDocument::RTFImportAttributes() const
{
    return rtfReadingAttributes(*this, *m_stylesManager,
        platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMRTFImportMatchingStyles")));
}

QVariantMap PLMMainDocument::RTFFolderSyncingAttributes() const
{
    return rtfReadingAttributes(*this, *m_stylesManager,
        !platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMRTFDoNotSyncStyles")));
}

QVariantMap PLMMainDocument::docxImportOptions() const
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QVariantMap options;
    if (defaults.boolForKey(JXRTFImportCommentsInline))
        options.insert(JXDocxConvertCommentsToInlineOption, true);
    if (defaults.boolForKey(JXRTFImportFootnotesInline))
        options.insert(JXDocxConvertFootnotesToInlineOption, true);
    const QString marker = PLMProjectPreferencesController::inspectorFootnoteMarkerForMainDocument(this);
    if (!marker.isEmpty())
        options.insert(JXDocxFootnoteMarker, marker);
    QVariantList paragraphStyles;
    QVariantList characterStyles;
    for (const JXStyleRef& style : m_stylesManager->styles()) {
        if (style->name().isEmpty() || style->uuid().isEmpty())
            continue;
        const QVariantMap entry {{JXDocxStyleName, style->name()}, {JXDocxAllowedStyleIdentifier, style->uuid()}};
        (style->type() == 1 ? characterStyles : paragraphStyles).append(entry);
    }
    options.insert(JXDocxAllowedParagraphStyleNamesAndIDsOption, paragraphStyles);
    options.insert(JXDocxAllowedCharacterStyleNamesAndIDsOption, characterStyles);
    return options;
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

void PLMMainDocument::setDefaultExportFolder(const QString& folder) const
{
    platform::UserDefaults::standard().setString(defaultExportFolderAutosaveName(), folder);
}

PLMImportControllerServices* PLMMainDocument::importController()
{
    if (!m_importController && importControllerMaker())
        m_importController = importControllerMaker()(*m_importServices);
    return m_importController.get();
}

std::optional<platform::MutableAttributedString> PLMMainDocument::attributedStringFromTextFileAtPath(
    const QString& path)
{
    PLMImportControllerServices* controller = importController();
    return controller ? controller->attributedStringFromTextFileAtPath(path) : std::nullopt;
}

PLMBinderDocumentPointer PLMMainDocument::binderDocumentFromFile_error(const QString& path, platform::Error* error)
{
    return binderDocumentFromFile_resolveAliases_error(path, true, error);
}

PLMBinderDocumentPointer PLMMainDocument::binderDocumentFromFile_resolveAliases_error(
    const QString& path, bool resolveAliases, platform::Error* error)
{
    if (PLMImportControllerServices* controller = importController())
        return controller->binderDocumentFromFile_resolveAliases_error(path, resolveAliases, error);
    platform::setError(error,
        PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
            platform::localized("Could not create document."), QString()));
    return nullptr;
}

std::optional<PLMBinderDocumentList> PLMMainDocument::importFiles_intoParent_atIndex(
    const QStringList& paths, const Pointer& parent, qsizetype index)
{
    PLMImportControllerServices* controller = importController();
    if (!controller)
        return std::nullopt;
    return controller->importFiles_intoParent_atIndex(paths, parent, index);
}

std::optional<PLMBinderDocumentList> PLMMainDocument::importResearchFilesAsAliases_intoParent_atIndex(
    const QStringList& paths, const Pointer& parent, qsizetype index)
{
    PLMImportControllerServices* controller = importController();
    if (!controller)
        return std::nullopt;
    return controller->importResearchFilesAsAliases_intoParent_atIndex(paths, parent, index);
}

std::optional<PLMMainDocument::Pointer> PLMMainDocument::importWebFileAtURL_intoParent_atIndex_title(
    const QUrl& url, const Pointer& parent, qsizetype index, const QString& title)
{
    PLMImportControllerServices* controller = importController();
    if (!controller)
        return std::nullopt;
    return controller->importWebFileAtURL_intoParent_atIndex_title(url, parent, index, title);
}

void PLMMainDocument::getImportParent_andIndex(Pointer* parent, qsizetype* index) const
{
    PLMBinderController* binder = m_binderController.get();
    Pointer target = binder ? binder->researchFolder() : nullptr;
    qsizetype at = target ? target->childCount() : -1;
    const PLMBinderDocumentList selection = m_importServices->binderOrSearchSelection();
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

bool PLMMainDocument::handlesImportAction(const QString& action)
{
    return action == importFilesAction || action == importResearchFilesAsAliasesAction
        || action == importAndSplitFileAction || action == importPlainTextScreenplayAction
        || action == importPlumenerProjectAction || action == importWebPageAction;
}

bool PLMMainDocument::validateImportAction(const QString& action)
{
    PLMImportControllerServices* controller = importController();
    if (!controller)
        return false;
    return action != importAndSplitFileAction || controller->canImportAndSplit();
}

bool PLMMainDocument::performImportAction(const QString& action)
{
    if (!handlesImportAction(action))
        return false;
    if (action == importFilesAction)
        importFiles();
    else if (action == importResearchFilesAsAliasesAction)
        importResearchFilesAsAliases();
    else if (action == importAndSplitFileAction)
        importAndSplitFile();
    else if (action == importPlumenerProjectAction)
        importPlumenerProject();
    else if (action == importWebPageAction)
        orderFrontImportWebPageSheet();
    else
        importPlainTextScreenplay();
    return true;
}

void PLMMainDocument::importFiles()
{
    if (!importController()) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    panel->canChooseDirectories = true;
    panel->allowsMultipleSelection = true;
    const PLMBinderDocumentList selection = m_importServices->binderOrSearchSelection();
    // The Draft holds text only.
    if (!selection.isEmpty() && m_binderController->documentsContainDraftItems({selection.first()}))
        panel->shouldEnableURL = enablesTextFileURL;
    panel->beginSheetModalForWindow(m_importServices->window(), [this, panel](qint64 response) {
        const QStringList paths = convertiblePathsChosenIn(*panel, response);
        if (paths.isEmpty())
            return;
        Pointer parent;
        qsizetype index = -1;
        getImportParent_andIndex(&parent, &index);
        importFiles_intoParent_atIndex(paths, parent, index);
    });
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

void PLMMainDocument::importResearchFilesAsAliases()
{
    if (!importController()) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    panel->allowsMultipleSelection = true;
    panel->shouldEnableURL = [this](const QUrl& url) { return panel_shouldEnableURL(url); };
    m_showingResearchAliasPanel = true;
    panel->beginSheetModalForWindow(m_importServices->window(), [this, panel](qint64 response) {
        m_showingResearchAliasPanel = false;
        if (response != platform::ModalResponseOK)
            return;
        Pointer parent;
        qsizetype index = -1;
        getImportParent_andIndex(&parent, &index);
        importResearchFilesAsAliases_intoParent_atIndex(pathsOfURLs(panel->URLs()), parent, index);
    });
}

void PLMMainDocument::importAndSplitFile()
{
    PLMImportControllerServices* controller = importController();
    if (!controller || !controller->canImportAndSplit()) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    panel->shouldEnableURL = enablesTextFileURL;
    controller->selectImportAndSplitOptionsForFile(QString());
    panel->accessoryView = controller->importAndSplitAccessoryView();
    panel->beginSheetModalForWindow(m_importServices->window(), [this, panel, controller](qint64 response) {
        const QStringList paths = convertiblePathsChosenIn(*panel, response);
        if (paths.isEmpty())
            return;
        Pointer parent;
        qsizetype index = -1;
        getImportParent_andIndex(&parent, &index);
        controller->importAndSplitFile_intoParent_atIndex(paths.first(), parent, index);
        if (m_importServices->binderOrSearchSelection().isEmpty() && parent)
            m_importServices->revealBinderDocumentsInBinder({parent});
    });
}

void PLMMainDocument::importPlainTextScreenplay()
{
    PLMImportControllerServices* controller = importController();
    if (!controller) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    // The screenplay files a writer brings: plain text, Fountain and Final Draft; "All Files" shows the rest
    // (files without an extension among them).
    panel->allowedFileTypes = {QStringLiteral("fountain"), QStringLiteral("txt"), QStringLiteral("fdx")};
    panel->allowsOtherFileTypes = true;
    panel->accessoryView = controller->plainTextScreenplayAccessoryView();
    panel->beginSheetModalForWindow(m_importServices->window(), [this, panel, controller](qint64 response) {
        if (response != platform::ModalResponseOK || panel->URLs().isEmpty())
            return;
        Pointer parent;
        qsizetype index = -1;
        getImportParent_andIndex(&parent, &index);
        const QString path = panel->URL().toLocalFile();
        // Fountain and Final Draft files carry their elements themselves: their own readers take them in.
        const QString extension = QFileInfo(path).suffix().toLower();
        if (extension == QLatin1String("fountain") || extension == QLatin1String("fdx"))
            importFiles_intoParent_atIndex({path}, parent, index);
        else
            controller->importPlainTextScreenplayFile_intoParent_atIndex(path, parent, index);
    });
}

void PLMMainDocument::importPlumenerProject()
{
    PLMImportControllerServices* controller = importController();
    if (!controller) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    panel->allowedFileTypes = {QStringLiteral("plum"), QStringLiteral("PLUM")};
    panel->beginSheetModalForWindow(m_importServices->window(), [panel, controller](qint64 response) {
        if (response != platform::ModalResponseOK || panel->URLs().isEmpty())
            return;
        controller->importPlumenerProject(panel->URL().toLocalFile());
    });
}

void PLMMainDocument::orderFrontImportWebPageSheet()
{
    PLMImportControllerServices* controller = importController();
    if (!controller) {
        platform::beep();
        return;
    }
    controller->importWebPageAtCurrentSelection();
}
