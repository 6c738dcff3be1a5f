// The project's import: the file types it takes, the default export folder (the readers' options are
// PLMProjectImportServices'), and the import itself through the import subsystem. The Import commands and
// their open panels belong to the project window.
#include "PLMItemTextStore.h"
#include "PLMMainDocument.h"
#include "PLMWebOrPDFConversion.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMDocumentBinderPasteboard.h"
#include "app/document/PLMLegacyProjectExportCommand.h"
#include "app/document/PLMMainDocument.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectImportServices.h"
#include "app/document/PLMProjectItemsCopier.h"
#include "app/document/PLMProjectSync.h"
#include "app/document/PLMSnapshotNotifications.h"
#include "app/legacy/PLMLegacyProjectFormats.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMExportProjectPort.h"
#include "app/ports/PLMFolderSyncPort.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMProjectReplaceSheet.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferences/PLMProjectFormattingPreferences.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMWebArchive.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/appkit/PDFDocument.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PathUtilities.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"
#include "platform/text/io/HtmlReader.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <algorithm>
#include <exception>
#include <limits>

// This and the type lists below only pass on what PLMAcceptableTextTypes says, so a new file type
// is added there and not here.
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
    // The key is built from the package's file name alone: /a/Novel.plum gives
    // Novel.plum.defaultExportFolder. A renamed project therefore gets a new key, and two projects
    // with the same name in different folders share one.
    return QStringLiteral("%1.defaultExportFolder").arg(QFileInfo(projectPath()).fileName());
}

std::optional<platform::MutableAttributedString> PLMMainDocument::attributedStringFromTextFileAtPath(
    const QString& path)
{
    // No text comes back without an import controller, just as when the controller itself returns
    // none, so callers cannot tell the two apart.
    PLMImportControllerPort* controller = m_importExport->importController();
    return controller ? controller->attributedStringFromTextFileAtPath(path) : std::nullopt;
}

PLMBinderDocumentPointer PLMMainDocument::binderDocumentFromFile_error(const QString& path, platform::Error* error)
{
    // Aliases are resolved unless the caller uses the longer form and says otherwise.
    return binderDocumentFromFile_resolveAliases_error(path, true, error);
}

PLMBinderDocumentPointer PLMMainDocument::binderDocumentFromFile_resolveAliases_error(
    const QString& path, bool resolveAliases, platform::Error* error)
{
    // With a controller, the result and the error are both left to it. The error set below stands
    // only for the case that there is no controller at all.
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
    return m_importServices.importFiles_intoParent_atIndex(paths, parent, index);
}

std::optional<PLMBinderDocumentList> PLMMainDocument::importResearchFilesAsAliases_intoParent_atIndex(
    const QStringList& paths, const Pointer& parent, qsizetype index)
{
    return m_importServices.importResearchFilesAsAliases_intoParent_atIndex(paths, parent, index);
}

void PLMMainDocument::getImportParent_andIndex(Pointer* parent, qsizetype* index) const
{
    m_importServices.getImportParent_andIndex(parent, index);
}

// Filters files only while the panel for research aliases is up; at other times every URL is
// enabled.
bool PLMMainDocument::panel_shouldEnableURL(const QUrl& url) const
{
    if (!m_showingResearchAliasPanel)
        return true;
    if (!url.isLocalFile())
        return false;
    const QString path = url.toLocalFile();
    // Ordinary folders stay enabled so that the user can go into them. A file package is a folder
    // on disk but counts as a file, so it goes on to the type test below.
    if (QFileInfo(path).isDir() && !platform::isFilePackageAtPath(path))
        return true;
    return !PLMAcceptableTextTypes::type_conformsToOneOf(
        PLMAcceptableTextTypes::typeForFileAtPath(path), PLMAcceptableTextTypes::unacceptableAliasTypes());
}

// What imports of files and other projects ask of the project: its binder, its new items, its text
// attributes, the other project's files, and the window's selection (through the window's commands, when the
// project has a window); and the Import commands that need no more than an open panel.
namespace plmimportservices {

// URLs that are not local files are left out without notice, so the result can be shorter than the
// input or empty; the order is kept.
QStringList pathsOfURLs(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// Shared ownership is needed because the sheet is answered after the command has returned: the
// callbacks hold a copy of the pointer and read the chosen files from it.
std::shared_ptr<platform::OpenPanel> importPanel()
{
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->title = platform::localized("Import");
    panel->prompt = platform::localized("Import");
    return panel;
}

} // namespace plmimportservices

using namespace plmimportservices;

void PLMMainDocument::importResearchFilesAsAliases()
{
    // Tested before the panel opens, so the user is not asked to choose files that nothing could
    // import.
    if (!m_importExport->importController()) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    panel->allowsMultipleSelection = true;
    panel->shouldEnableURL = [this](const QUrl& url) { return panel_shouldEnableURL(url); };
    // Raised before the sheet opens, because panel_shouldEnableURL consults it; without it, types
    // that cannot be aliases would be selectable.
    m_showingResearchAliasPanel = true;
    panel->beginSheetModalForWindow(m_importServices.projectWindow(), [this, panel](qint64 response) {
        // Lowered before the response is looked at, so that a cancelled panel ends the filtering
        // too.
        m_showingResearchAliasPanel = false;
        if (response != platform::ModalResponseOK)
            return;
        // The place for the new items is worked out when the panel is answered, not when it opens.
        Pointer parent;
        qsizetype index = -1;
        getImportParent_andIndex(&parent, &index);
        importResearchFilesAsAliases_intoParent_atIndex(pathsOfURLs(panel->URLs()), parent, index);
    });
}

void PLMMainDocument::importPlainTextScreenplay()
{
    PLMImportControllerPort* controller = m_importExport->importController();
    if (!controller) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    // The screenplay files a writer brings: plain text, Fountain and Final Draft; "All Files" shows the rest
    // (files without an extension among them).
    panel->allowedFileTypes = {QStringLiteral("fountain"), QStringLiteral("txt"), QStringLiteral("fdx")};
    panel->allowsOtherFileTypes = true;
    // The view comes from the same controller that later reads the plain text file. The callback
    // keeps the controller as a bare pointer, so it has to live at least as long as the sheet.
    panel->accessoryView = controller->plainTextScreenplayAccessoryView();
    panel->beginSheetModalForWindow(m_importServices.projectWindow(), [this, panel, controller](qint64 response) {
        if (response != platform::ModalResponseOK || panel->URLs().isEmpty())
            return;
        Pointer parent;
        qsizetype index = -1;
        // As with research aliases, the destination is asked for only after a file has been
        // chosen.
        getImportParent_andIndex(&parent, &index);
        const QString path = panel->URL().toLocalFile();
        // Fountain and Final Draft files carry their elements themselves: their own readers take them in.
        const QString extension = QFileInfo(path).suffix().toLower();
        // The suffix was lowercased and is the part after the last dot, so Act.One.FDX counts as
        // fdx. Any other suffix, or none at all, goes to the plain text screenplay import.
        if (extension == QLatin1String("fountain") || extension == QLatin1String("fdx"))
            importFiles_intoParent_atIndex({path}, parent, index);
        else
            controller->importPlainTextScreenplayFile_intoParent_atIndex(path, parent, index);
    });
}

void PLMMainDocument::importPlumenerProject()
{
    PLMImportControllerPort* controller = m_importExport->importController();
    if (!controller) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    // Both spellings are listed, so the choice of a package does not hang on how the panel
    // compares letter case.
    panel->allowedFileTypes = {QStringLiteral("plum"), QStringLiteral("PLUM")};
    panel->beginSheetModalForWindow(m_importServices.projectWindow(), [panel, controller](qint64 response) {
        if (response != platform::ModalResponseOK || panel->URLs().isEmpty())
            return;
        // Unlike the other imports here, no parent or index is passed: the controller gets the
        // path alone and places the items itself.
        controller->importPlumenerProject(panel->URL().toLocalFile());
    });
}

void PLMMainDocument::orderFrontImportWebPageSheet()
{
    PLMImportControllerPort* controller = m_importExport->importController();
    if (!controller) {
        platform::beep();
        return;
    }
    // No file has to be picked, so there is no panel here; the controller takes over from this
    // point.
    controller->importWebPageAtCurrentSelection();
}

// --- What imports ask of the project, answered by PLMProjectImportServices

std::optional<QList<QColor>> PLMMainDocument::FDXRevisionColors() const
{
    return m_importServices.FDXRevisionColors();
}

void PLMMainDocument::addWordToAutoCompleteList_scope(const QString& word, qint64 scope)
{
    m_importServices.addWordToAutoCompleteList_scope(word, scope);
}

// The project's own side of the sync with an external folder: its map of items to sync numbers and its
// commands.
PLMFolderSyncPort* PLMMainDocument::folderSyncingController() const
{
    return m_importExport->folderSyncingController();
}

// An item without an entry gives no value, which keeps it distinct from an item whose sync number
// is 0.
std::optional<qint64> PLMMainDocument::externalFolderSyncIDForBinderUniqueID(const QString& uuid) const
{
    const auto found = m_projectData.projectContents().externalSyncMap.constFind(uuid);
    return found == m_projectData.projectContents().externalSyncMap.cend() ? std::nullopt
                                                                           : std::optional<qint64>(*found);
}

void PLMMainDocument::checkForExternalSyncFolderChanges()
{
    if (PLMFolderSyncPort* sync = folderSyncingController())
        sync->checkForExternalSyncFolderChanges();
}

// False also when the project has no folder sync, so callers need not ask for the controller
// first.
bool PLMMainDocument::checkExternalSyncFolderNeedsUpdating()
{
    PLMFolderSyncPort* sync = folderSyncingController();
    return sync && sync->checkExternalSyncFolderNeedsUpdating();
}

// The conversion of web pages and PDF files of the binder into text items. The command that converts the
// window's selection is in PLMMainDocumentWebOrPDFCommand.cpp.
QString PLMMainDocument::outsideTargetOfContentOfBinderDocument(const Pointer& item) const
{
    // An empty answer means that there is nothing outside the package to ask about. Null and text
    // items get it without any path being looked up.
    if (!item || item->isTextType())
        return QString();
    // Aliases are resolved first, since an item's own file may sit in the package and yet name one
    // elsewhere.
    return PLMOutsideAliasReading::outsideTargetOfContentPath(
        filePathForBinderDocument_resolvingAliases(item, true), projectPath());
}

bool PLMMainDocument::mayReadOutsideContentOfBinderDocument(const Pointer& item)
{
    const QString outside = outsideTargetOfContentOfBinderDocument(item);
    // Content inside the package passes at once and never reaches the permission check; only an
    // outside target is put to it.
    return outside.isEmpty() || m_webOrPDFConversion.outsideAliasReading().mayReadFiles({outside});
}

bool PLMMainDocument::convertWebBinderDocumentToTextBinderDocument(const Pointer& item)
{
    // Read through an alias to the file it names, once the writer agreed to it.
    const QString path = filePathForBinderDocument_resolvingAliases(item, true);
    if (path.isEmpty())
        return false;
    // Must stay ahead of the archive and file reading below, both of which open the path.
    if (!mayReadOutsideContentOfBinderDocument(item))
        return false;
    const QUrl base = QUrl::fromLocalFile(path);
    std::optional<platform::AttributedString> text;
    // The file is tried as a web archive first. Whatever does not read as one is taken to be HTML
    // in UTF-8, with the file's own URL as the base that relative references are resolved against.
    if (const std::optional<PLMWebArchive> archive = PLMWebArchive::fromFile(path)) {
        text = archive->mainResourceAttributedText();
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        text = platform::HtmlReader::read(QString::fromUtf8(file.readAll()), base);
    }
    // The item is touched only once there is text; a page that gave none leaves it as it was and
    // returns false.
    return text && m_webOrPDFConversion.replaceContentOfBinderDocument_withConvertedText(item, *text, true);
}

bool PLMMainDocument::convertPDFBinderDocumentToTextBinderDocument(const Pointer& item)
{
    const QString path = filePathForBinderDocument_resolvingAliases(item, true);
    if (!mayReadOutsideContentOfBinderDocument(item))
        return false;
    // An empty path and a file that does not open as a PDF both end as a null document, so the one
    // test below covers them.
    const std::shared_ptr<platform::PDFDocument> pdf
        = path.isEmpty() ? nullptr : platform::PDFDocument::documentWithPath(path);
    if (!pdf)
        return false;
    // The PDF gives only its characters, so the whole text is set in the user's font; nothing of
    // the look of the pages is carried over.
    const platform::AttributedString text(
        pdf->string(), {{platform::FontAttributeName, QVariant::fromValue(platform::FontManager::userFont())}});
    return m_webOrPDFConversion.replaceContentOfBinderDocument_withConvertedText(item, text, false);
}

// The command that converts the window's selected web pages and PDF files into text items, after a warning the
// user may turn off.

namespace plmweborpdfconversioncommands {

// These have to equal the numbers that type() returns for PDF and web items; they decide both
// whether the command is available and which conversion runs.
constexpr qint64 pdfType = 22;
constexpr qint64 webType = 24;

const QString suppressWarningKey = QStringLiteral("PLMSuppressConvertWebOrPDFWarning");

} // namespace plmweborpdfconversioncommands

bool PLMMainDocument::canConvertSelectedDocumentsFromWebOrPDFToText() const
{
    using namespace plmweborpdfconversioncommands;
    const PLMBinderDocumentList selection = m_importServices.currentSelection();
    // all_of is true for an empty range, hence the separate test for an empty selection. A single
    // item of another type is enough to rule the command out: a web page and a text item together
    // give false.
    return !selection.isEmpty() && std::all_of(selection.cbegin(), selection.cend(), [](const Pointer& item) {
        return item && (item->type() == webType || item->type() == pdfType);
    });
}

void PLMMainDocument::convertWebOrPDFDocumentToText()
{
    using namespace plmweborpdfconversioncommands;
    // Checked again here, since the command can be called without its menu item having been
    // validated.
    if (!canConvertSelectedDocumentsFromWebOrPDFToText()) {
        platform::beep();
        return;
    }
    if (JXRunAlertPanel(platform::localized("Action cannot be undone"),
            platform::localized("Some text attributes may be lost when converting to a text document and the "
                                "action cannot be undone. Continue?"),
            platform::localized("OK"), platform::localized("Cancel"), QString(), suppressWarningKey)
        != platform::AlertFirstButtonReturn)
        return;
    // Kept as one list for the question and the conversions, so that both cover the same items
    // even if converting changes the window's selection.
    const PLMBinderDocumentList selection = m_importServices.currentSelection();
    // One question names every file outside the package that the selection would read; a declined one's
    // item stays as it is.
    QStringList outside;
    for (const Pointer& item : selection) {
        const QString target = outsideTargetOfContentOfBinderDocument(item);
        // Several items may be aliases of the same file; it is named only once in the question.
        if (!target.isEmpty() && !outside.contains(target))
            outside.append(target);
    }
    // The combined result is left unused on purpose: it covers all files together, while the loop
    // below decides item by item. With one file declined and one allowed, the allowed one is still
    // converted.
    if (!outside.isEmpty())
        m_webOrPDFConversion.outsideAliasReading().mayReadFiles(outside);
    bool failed = false;
    for (const Pointer& item : selection) {
        // A declined item is skipped, not failed, so it does not bring up the error alert at the
        // end.
        if (!mayReadOutsideContentOfBinderDocument(item))
            continue;
        // The conversion stands before the || so that it runs for each item. With the operands
        // swapped, the first failure would short-circuit and the remaining items would be left
        // unconverted. Once true, the flag stays true: a failure followed by a success gives false
        // || true.
        if (item->type() == webType)
            failed = !convertWebBinderDocumentToTextBinderDocument(item) || failed;
        else if (item->type() == pdfType)
            failed = !convertPDFBinderDocumentToTextBinderDocument(item) || failed;
    }
    // One alert stands for any number of failures; items converted before or after a failed one
    // keep their new text.
    if (failed)
        JXRunAlertPanel(platform::localized("File Error"),
            platform::localized("A necessary file could not be created during the conversion."),
            platform::localized("OK"), QString(), QString(), QString());
}
