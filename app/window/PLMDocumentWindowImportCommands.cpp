// The Import commands of a project window whose open panels warn of converters (files, and a file to split),
// and the window's reader of template files.
#include "app/ports/PLMProjectImportExportPort.h"
#include "app/window/PLMDocumentWindowCommands.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/document/PLMMainDocument.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/window/PLMBinderDocumentFileReading.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Localized.h"

#include <QFileInfo>
#include <QUrl>

namespace plmimportcommands {

QStringList pathsOfURLs(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        // URLs that aren't local files are dropped, so the result can be shorter than the list
        // given, or empty; the order of the rest is kept.
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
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
    // Held by reference, so the document has to outlive the reader.
    PLMMainDocument& m_document;
};

// Each command gets a new panel and sets its own options on it. It is shared because the
// completion callback holds it too.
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
    // The response is tested first, so a cancelled panel brings up no converter warning.
    if (response != platform::ModalResponseOK)
        return {};
    const QStringList paths = pathsOfURLs(panel.URLs());
    // The empty test comes first, so no warning is shown without files. A false answer from the
    // warning drops the whole choice, not just the files that need a converter.
    if (paths.isEmpty() || !PLMCompileRun::showConverterWarningIfNecessary(platform::localized("Import Anyway"), paths))
        return {};
    return paths;
}

} // namespace plmimportcommands

using namespace plmimportcommands;

void PLMDocumentWindowCommands::connectImportToWindow()
{
    // The cast gives null when there is no main window controller or it is of another type. The
    // reader is installed only when importControllerMaker() is set as well; otherwise the window's
    // item commands are left as they are.
    if (auto* window = dynamic_cast<PLMMainWindowController*>(m_document.mainWindowController().get());
        window && importControllerMaker())
        window->itemCommands().setBinderDocumentFileReader(std::make_shared<ProjectFileReader>(m_document));
}

void PLMDocumentWindowCommands::importFiles()
{
    // Without an import controller no panel opens, so the user isn't asked for files that couldn't
    // be imported.
    if (!PLMProjectImportExportPort::of(m_document).importController()) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    panel->canChooseDirectories = true;
    panel->allowsMultipleSelection = true;
    // Only the first selected item decides on the filter: with a Draft item first and another item
    // second the panel is limited to text types, and the other way round it isn't. An empty
    // selection sets no filter either.
    const PLMBinderDocumentList selection = binderOrSearchSelection();
    // The Draft holds text only.
    if (!selection.isEmpty() && m_document.binderController()->documentsContainDraftItems({selection.first()}))
        panel->shouldEnableURL = enablesTextFileURL;
    // The callback captures the panel, which keeps it alive to be asked for its URLs once the
    // sheet ends.
    panel->beginSheetModalForWindow(projectWindow(), [this, panel](qint64 response) {
        const QStringList paths = convertiblePathsChosenIn(*panel, response);
        if (paths.isEmpty())
            return;
        // The destination is looked up after the panel has ended, not when it opened. A null
        // parent and index -1 are passed on if the lookup leaves them unchanged.
        BinderDocumentPointer parent;
        qsizetype index = -1;
        m_document.getImportParent_andIndex(&parent, &index);
        m_document.importFiles_intoParent_atIndex(paths, parent, index);
    });
}

void PLMDocumentWindowCommands::importAndSplitFile()
{
    PLMImportControllerPort* controller = PLMProjectImportExportPort::of(m_document).importController();
    // The null test has to come first, as the second test calls the controller.
    if (!controller || !controller->canImportAndSplit()) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    panel->shouldEnableURL = enablesTextFileURL;
    // The options are selected before the accessory view is fetched and put on the panel.
    controller->selectImportAndSplitOptionsForFile(QString());
    panel->accessoryView = controller->importAndSplitAccessoryView();
    panel->beginSheetModalForWindow(projectWindow(), [this, panel, controller](qint64 response) {
        const QStringList paths = convertiblePathsChosenIn(*panel, response);
        if (paths.isEmpty())
            return;
        BinderDocumentPointer parent;
        qsizetype index = -1;
        m_document.getImportParent_andIndex(&parent, &index);
        // Only the first path is imported, however many the panel returns.
        controller->importAndSplitFile_intoParent_atIndex(paths.first(), parent, index);
        // The selection is read again after the import. If nothing is selected, the parent is
        // revealed, so the user can see where the new items went; a null parent skips this.
        if (binderOrSearchSelection().isEmpty() && parent)
            revealBinderDocumentsInBinder({parent});
    });
}
