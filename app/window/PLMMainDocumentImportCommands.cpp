// The Import commands of a project window: the open panels of files, research aliases, a file to split, a
// plain-text screenplay and a project, the web page import, and the window's reader of template files.
#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderController.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/document/PLMDocumentImportServices.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/window/PLMBinderDocumentFileReading.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Localized.h"

#include <QFileInfo>
#include <QUrl>

namespace plmimportcommands {

// The action names are also the names of the document methods they run; they are matched by exact,
// case-sensitive comparison.
const QString importFilesAction = QStringLiteral("importFiles");
const QString importResearchFilesAsAliasesAction = QStringLiteral("importResearchFilesAsAliases");
const QString importAndSplitFileAction = QStringLiteral("importAndSplitFile");
const QString importPlainTextScreenplayAction = QStringLiteral("importPlainTextScreenplay");
const QString importPlumenerProjectAction = QStringLiteral("importPlumenerProject");
const QString importWebPageAction = QStringLiteral("orderFrontImportWebPageSheet");

// Keeps the order of the URLs and drops those that are not local files, so the result can be
// shorter than the input: a file URL and a web URL give one path.
QStringList pathsOfURLs(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

// The window's new items from outside template files, made by the project's import.
class ProjectFileReader : public PLMBinderDocumentFileReading {
public:
    // The document is held by reference, so the reader must not be used once the document is gone.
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

// Makes a new panel for each command, shared so that the completion handler can hold it and read
// the chosen URLs after the sheet has ended.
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
    return QFileInfo(path).isDir() || PLMApplicationPort::isFileOfImportableTextType(path);
}

// The files chosen in an ended panel; none when it was cancelled or the user heeded the converter warning.
QStringList convertiblePathsChosenIn(const platform::OpenPanel& panel, qint64 response)
{
    if (response != platform::ModalResponseOK)
        return {};
    const QStringList paths = pathsOfURLs(panel.URLs());
    // The path test comes first, so the converter warning is not raised for an empty choice. A
    // false answer from the warning gives the same empty list as a cancelled panel, which leaves
    // callers a single isEmpty() test.
    if (paths.isEmpty() || !PLMCompileRun::showConverterWarningIfNecessary(platform::localized("Import Anyway"), paths))
        return {};
    return paths;
}

} // namespace plmimportcommands

using namespace plmimportcommands;

void PLMMainDocument::connectImportToWindow()
{
    // The reader is set only on a PLMMainWindowController and only when an import controller maker
    // is present; otherwise the window is left as it was.
    if (auto* window = dynamic_cast<PLMMainWindowController*>(m_mainWindowController.get());
        window && importControllerMaker())
        window->setBinderDocumentFileReader(std::make_shared<ProjectFileReader>(*this));
}

bool PLMMainDocument::handlesImportAction(const QString& action)
{
    return action == importFilesAction || action == importResearchFilesAsAliasesAction
        || action == importAndSplitFileAction || action == importPlainTextScreenplayAction
        || action == importPlumenerProjectAction || action == importWebPageAction;
}

bool PLMMainDocument::validateImportAction(const QString& action)
{
    // Without an import controller no action is valid, and splitting a file also needs the
    // controller's consent. The name itself is not checked here: an unknown one gives true when a
    // controller exists, so ask handlesImportAction() first.
    PLMImportControllerServices* controller = importController();
    if (!controller)
        return false;
    return action != importAndSplitFileAction || controller->canImportAndSplit();
}

bool PLMMainDocument::performImportAction(const QString& action)
{
    // This guard is what lets the last branch below go without a test: of the names let through,
    // only the plain-text screenplay is left there. A name added to handlesImportAction() without
    // its own branch would run that import.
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
    // True says that the action was recognized, not that something was imported: a beep or a
    // cancelled panel ends here too.
    return true;
}

void PLMMainDocument::importFiles()
{
    // The import services are used further down without a test of their own, so this check has to
    // stay ahead of them.
    if (!importController()) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    panel->canChooseDirectories = true;
    panel->allowsMultipleSelection = true;
    // Only the first selected item decides on the filter: with a Draft item first and a research
    // item second it is on, the other way round it is off. With no selection the panel gets no
    // filter.
    const PLMBinderDocumentList selection = m_importServices->binderOrSearchSelection();
    // The Draft holds text only.
    if (!selection.isEmpty() && m_binderController->documentsContainDraftItems({selection.first()}))
        panel->shouldEnableURL = enablesTextFileURL;
    // The handler shares ownership of the panel but holds the document as a bare pointer, so the
    // document must still exist when the sheet ends.
    panel->beginSheetModalForWindow(m_importServices->window(), [this, panel](qint64 response) {
        const QStringList paths = convertiblePathsChosenIn(*panel, response);
        if (paths.isEmpty())
            return;
        // The place of the import is worked out after the panel has ended, not when it opens, so
        // it follows the selection at that moment.
        Pointer parent;
        qsizetype index = -1;
        getImportParent_andIndex(&parent, &index);
        importFiles_intoParent_atIndex(paths, parent, index);
    });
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
    // Set before the sheet begins and cleared first thing in the handler, ahead of the response
    // test, so that cancelling clears it as well.
    m_showingResearchAliasPanel = true;
    panel->beginSheetModalForWindow(m_importServices->window(), [this, panel](qint64 response) {
        m_showingResearchAliasPanel = false;
        if (response != platform::ModalResponseOK)
            return;
        Pointer parent;
        qsizetype index = -1;
        getImportParent_andIndex(&parent, &index);
        // These paths do not pass through the converter warning, and URLs that are not local files
        // are dropped on the way.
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
    // The controller is captured as a bare pointer and must stay valid until the sheet has ended.
    panel->beginSheetModalForWindow(m_importServices->window(), [this, panel, controller](qint64 response) {
        const QStringList paths = convertiblePathsChosenIn(*panel, response);
        if (paths.isEmpty())
            return;
        Pointer parent;
        qsizetype index = -1;
        getImportParent_andIndex(&parent, &index);
        // Takes one file: the panel is not set to allow multiple selection, and first() is valid
        // because an empty list has already returned.
        controller->importAndSplitFile_intoParent_atIndex(paths.first(), parent, index);
        // With nothing selected in the binder or the search results, the parent is revealed to
        // show where the new items went. A null parent is skipped.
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
        // suffix() gives what follows the last dot, and lower case makes the test below ignore
        // case: "Act One.FDX" gives "fdx" and goes to the file import, while "act.fountain.txt"
        // gives "txt" and goes to the screenplay importer, as does a file without an extension.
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
    // No parent or index is worked out for a project: the controller gets the path alone. The URL
    // test guards the use of panel->URL() in the handler.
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
    // Needs no panel and no parent or index from here, since the controller works from the current
    // selection itself.
    controller->importWebPageAtCurrentSelection();
}
