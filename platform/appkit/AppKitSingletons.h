#pragma once

// The program-wide objects of the AppKit layer that other ones of them use, in one owner: C++ destroys the
// separate function statics at exit in the reverse order of their first use, so a document held by the
// implicit document controller could detach from a responder registry already freed. Members go in
// reverse order of declaration: the controller (and the documents it still holds) first, then the registry.
// Private to platform/appkit.

#include <QHash>
#include <memory>

class QWidget;

namespace platform {

class DocumentController;
class Responder;

namespace appkitsingletons {

struct Singletons {
    Singletons();
    ~Singletons();
    Singletons(const Singletons&) = delete;
    Singletons& operator=(const Singletons&) = delete;

    // Widget -> attached responder; the widget's destruction ends the entry.
    QHash<const QWidget*, Responder*> responderAttachments;
    // The controller DocumentController::shared() made itself, when the program made none.
    std::unique_ptr<DocumentController> implicitDocumentController;
};

// The one set; null while the program exits, once it is gone (a responder destroyed later detaches from
// nothing).
Singletons* singletons();

} // namespace appkitsingletons

} // namespace platform
