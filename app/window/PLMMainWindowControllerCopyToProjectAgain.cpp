// The destination of "Copy to ... Again": the project items were last copied to, as its window remembers it.

#include "app/ports/PLMProjectPort.h"
#include "app/window/PLMMainWindowController.h"
#include "app/window/PLMRecentCopyToProject.h"
#include "platform/appkit/DocumentController.h"

#include "platform/appkit/Document.h"
#include <QFileInfo>

namespace PLMRecentCopyToProject {

std::optional<Destination> destinationOtherThan(const PLMProjectPort* project)
{
    const QUrl url = recentCopyToProjectURL();
    platform::DocumentController* controller = platform::DocumentController::sharedIfExists();
    if (url.isEmpty() || !controller || (project && project->fileURL() == url))
        return std::nullopt;
    for (const std::shared_ptr<platform::Document>& open : controller->documents()) {
        auto* destination = PLMProjectPort::of(open.get());
        if (!destination || destination->fileURL() != url)
            continue;
        auto* window = dynamic_cast<PLMMainWindowController*>(destination->mainWindowController().get());
        if (!window || window->recentCopyToProjectFolders().isEmpty())
            return std::nullopt;
        return Destination {QFileInfo(url.toLocalFile()).fileName(),
            {{QStringLiteral("BinderUUID"), window->recentCopyToProjectFolders().first()->uniqueID()},
                {QStringLiteral("Document"), destination->uniqueIdentifier()}}};
    }
    return std::nullopt;
}

} // namespace PLMRecentCopyToProject
