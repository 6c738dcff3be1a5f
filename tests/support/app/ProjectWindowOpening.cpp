/*
 * Reads a project into a document first and builds its window only if that succeeds, so a failed
 * read leaves no window.
 */
#include "ProjectWindowOpening.h"

#include "app/document/PLMMainDocument.h"
#include "app/window/PLMMainWindowController.h"

#include <QUrl>
#include <QWidget>

namespace testtools {

std::shared_ptr<PLMMainDocument> openProjectWithWindow(const QString& path, const QRect& geometry)
{
    auto document = std::make_shared<PLMMainDocument>();
    if (!document->readFromURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, nullptr))
        return nullptr;
    // makeWindowControllers() needs the maker to give the document its main window controller,
    // used below. Afterwards the maker is null, whatever it was before.
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    document->makeWindowControllers();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    QWidget* window = document->mainWindowController()->window();
    window->setGeometry(geometry);
    window->show();
    return document;
}

} // namespace testtools
