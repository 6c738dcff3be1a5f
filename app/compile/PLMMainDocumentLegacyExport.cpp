// The project written in the legacy package format, with the compile engine's project properties.
#include "app/document/PLMMainDocument.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileLegacyProjectProperties.h"
#include "app/document/PLMLegacyProjectExportCommand.h"
#include "app/legacy/PLMLegacyProjectExporter.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/SavePanel.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/Localized.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace maindocumentlegacyexport {

// An empty path is the same as no path, not even another empty one.
bool samePath(const QString& a, const QString& b)
{
    // The canonical path resolves symbolic links, so a project reached through a link is still
    // recognised. It is empty for a file that does not exist, as a new export target usually does
    // not; the cleaned absolute path is compared then.
    const auto comparable = [](const QString& path) {
        const QFileInfo info(path);
        const QString canonical = info.canonicalFilePath();
        return QDir::cleanPath(canonical.isEmpty() ? info.absoluteFilePath() : canonical);
    };
    return !a.isEmpty() && !b.isEmpty() && comparable(a) == comparable(b);
}

// Returns only after the alert is dismissed, so a panel opened next does not compete with it. Both
// arguments are keys for localized().
void showRefusal(const char* title, const char* explanation)
{
    platform::Alert alert;
    alert.messageText = platform::localized(title);
    alert.informativeText = platform::localized(explanation);
    alert.runModal();
}

// True when the chosen path may be written; otherwise the alert saying why was shown.
bool mayWriteCopyAt(PLMMainDocument& document, const QString& path)
{
    if (samePath(path, document.projectPath())) {
        showRefusal("You cannot overwrite the current project.",
            "You are trying to overwrite the project from which you are exporting. This is forbidden, as it will "
            "destroy the project data.");
        return false;
    }
    // Asks only for a controller that already exists, so the check never creates one.
    if (platform::DocumentController* controller = platform::DocumentController::sharedIfExists()) {
        for (const std::shared_ptr<platform::Document>& open : controller->documents()) {
            // The exporting document was compared above, and a document without a local file has
            // no path that the export could hit.
            if (open.get() != &document && open->fileURL().isLocalFile()
                && samePath(path, open->fileURL().toLocalFile())) {
                showRefusal("You cannot overwrite an open project.",
                    "You are trying to overwrite a project that is currently open. This is forbidden, as it will "
                    "destroy the project data.");
                return false;
            }
        }
    }
    return true;
}

// Returns once the sheet is started; the export itself happens in the handler.
void runExportPanel(PLMMainDocument& document, const QString& proposedName, const QUrl& folder)
{
    auto panel = std::make_shared<platform::SavePanel>();
    panel->title = platform::localized("Export");
    panel->prompt = platform::localized("Export");
    panel->allowedFileTypes = {QStringLiteral("plum")};
    panel->nameFieldStringValue = proposedName;
    panel->directoryURL = folder;
    // The document may close while the sheet shows; the panel lives until its sheet ends.
    const std::weak_ptr<platform::Document> weakDocument = document.weak_from_this();
    panel->beginSheetModalForWindow(document.windowForSheet(), [panel, weakDocument](qint64 response) {
        // Locking gives a strong reference that keeps the document alive through the export. A
        // document that has gone, a cancelled panel or an empty URL ends here without a message.
        const auto document = std::dynamic_pointer_cast<PLMMainDocument>(weakDocument.lock());
        if (!document || response != platform::ModalResponseOK || panel->URL().isEmpty())
            return;
        const QString path = panel->URL().toLocalFile();
        // The refusal alert has already been shown by this call. For a refused "/books/Novel.plum"
        // the new panel proposes "Novel.plum" in "/books".
        if (!mayWriteCopyAt(*document, path)) {
            // The writer chooses again, starting from the refused place.
            runExportPanel(*document, QFileInfo(path).fileName(), QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
            return;
        }
        PLMLegacyProjectExporter exporter(*document);
        platform::Error error;
        // A cancel answers no without an error: nothing to show then.
        if (!exporter.export2_7ProjectToPath_error(path, &error) && !error.domain.isEmpty())
            document->presentError(error);
    });
}

} // namespace maindocumentlegacyexport

// The port must be a PLMMainDocument, since the static cast does not check it.
void PLMExportAsPlumener2Project(PLMProjectPort& projectPort)
{
    auto& document = static_cast<PLMMainDocument&>(projectPort);
    const QFileInfo project(document.projectPath());
    // completeBaseName() drops only the last suffix: "My.Novel.plum" is proposed as "My.Novel v2
    // Copy.plum" where the label is untranslated, in the project's own folder. The added label
    // keeps the proposal from naming the project itself, which would be refused.
    const QString name = project.completeBaseName() + u' ' + platform::localized("v2 Copy") + QStringLiteral(".plum");
    maindocumentlegacyexport::runExportPanel(document, name, QUrl::fromLocalFile(project.absolutePath()));
}
