// What imports of files and other projects ask of the project: its binder, its new items, its text
// attributes, the other project's files, and the window's selection (through the window's commands, when the
// project has a window); and the Import commands that need no more than an open panel.
#include "app/document/PLMMainDocument.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/document/PLMDocumentBinderPasteboard.h"
#include "app/document/PLMProjectCommands.h"
#include "app/document/PLMProjectImportExport.h"
#include "app/document/PLMProjectItemsCopier.h"
#include "app/document/PLMProjectSync.h"
#include "app/legacy/PLMLegacyProjectFormats.h"
#include "app/ports/PLMDocumentWindowCommandsPort.h"
#include "app/ports/PLMImportControllerPort.h"
#include "app/ports/PLMProjectPort.h"
#include "app/ports/PLMSearchIndexStrings.h"
#include "app/preferences/PLMPreferences.h"
#include "app/preferences/PLMProjectPreferencesController.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "app/projectfiles/PLMXMLGenerator.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include "app/document/PLMProjectImportServices.h"
#include "platform/text/MutableAttributedString.h"
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>
#include <exception>

namespace plmimportservices {

QStringList pathsOfURLs(const QList<QUrl>& urls)
{
    QStringList paths;
    for (const QUrl& url : urls) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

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
    if (!m_importExport->importController()) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    panel->allowsMultipleSelection = true;
    panel->shouldEnableURL = [this](const QUrl& url) { return panel_shouldEnableURL(url); };
    m_showingResearchAliasPanel = true;
    panel->beginSheetModalForWindow(m_importServices.projectWindow(), [this, panel](qint64 response) {
        m_showingResearchAliasPanel = false;
        if (response != platform::ModalResponseOK)
            return;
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
    panel->accessoryView = controller->plainTextScreenplayAccessoryView();
    panel->beginSheetModalForWindow(m_importServices.projectWindow(), [this, panel, controller](qint64 response) {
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
    PLMImportControllerPort* controller = m_importExport->importController();
    if (!controller) {
        platform::beep();
        return;
    }
    const std::shared_ptr<platform::OpenPanel> panel = importPanel();
    panel->allowedFileTypes = {QStringLiteral("plum"), QStringLiteral("PLUM")};
    panel->beginSheetModalForWindow(m_importServices.projectWindow(), [panel, controller](qint64 response) {
        if (response != platform::ModalResponseOK || panel->URLs().isEmpty())
            return;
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
