#pragma once

#include "app/PlumenerExport.h"

#include <memory>

class PLMProjectPort;
namespace platform {
class Document;
}

// The platform document the project is (its file, window controllers, change count, errors and responder
// chain), for the callers that ask a project what they would ask any document (the package's folder:
// PLMProjectPathPort).
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectDocumentPort {
public:
    virtual ~PLMProjectDocumentPort();

    // This part of a project (null for null).
    static PLMProjectDocumentPort& of(PLMProjectPort& project);
    static const PLMProjectDocumentPort& of(const PLMProjectPort& project);
    static PLMProjectDocumentPort* of(PLMProjectPort* project);
    static const PLMProjectDocumentPort* of(const PLMProjectPort* project);

    // The project a platform document is; null for a document of another kind.
    static PLMProjectPort* projectOf(platform::Document* document);
    // The same, sharing the document's ownership (what a cast of the shared pointer gives).
    static std::shared_ptr<PLMProjectPort> projectOf(const std::shared_ptr<platform::Document>& document);

    virtual platform::Document& platformDocument() = 0;
    virtual const platform::Document& platformDocument() const = 0;
};
