// The destination of "Copy to ... Again": the project items were last copied to, as its window remembers it.

#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMRecentCopyToProject.h"
#include "platform/appkit/DocumentController.h"

#include "platform/appkit/Document.h"
#include <QFileInfo>

namespace PLMRecentCopyToProject {

// Matches the remembered file URL against the open documents and turns the match into a
// destination. There is a result only while that project is open, is not the project passed in,
// and its window remembers at least one folder; otherwise the answer is nullopt. Projects are
// compared by file URL, not by pointer. The map carries the first remembered folder's identifier
// and the destination project's own identifier.
std::optional<Destination> destinationOtherThan(const PLMProjectPort* project)
{
    const QUrl url = recentCopyToProjectURL();
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    if (url.isEmpty() || !controller
        || (project && PLMProjectDocumentPort::of(project)->platformDocument().fileURL() == url))
        return std::nullopt;
    for (const std::shared_ptr<platform::Document>& open : controller->documents()) {
        auto* destination = PLMProjectDocumentPort::projectOf(open.get());
        if (!destination || PLMProjectDocumentPort::of(destination)->platformDocument().fileURL() != url)
            continue;
        auto* window = dynamic_cast<PLMMainWindowController*>(
            PLMProjectMainWindowPort::of(destination)->mainWindowController().get());
        // The first open document with this URL settles the answer: without a window or remembered
        // folders the search ends here and does not try later documents.
        if (!window || window->recentCopyToProjectFolders().isEmpty())
            return std::nullopt;
        return Destination {QFileInfo(url.toLocalFile()).fileName(),
            {{QStringLiteral("BinderUUID"), window->recentCopyToProjectFolders().first()->uniqueID()},
                {QStringLiteral("Document"), PLMProjectModelsPort::of(destination)->uniqueIdentifier()}}};
    }
    return std::nullopt;
}

} // namespace PLMRecentCopyToProject
