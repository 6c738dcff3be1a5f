/*
 * Holds the port's defaults that need other headers: the binder is reached through the project,
 * and reading a template file always fails with an error.
 */
#include "app/ports/PLMEditorPaneWindowPort.h"

#include "app/ports/PLMMetadataProjectPort.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/Localized.h"

PLMEditorPaneWindowPort::~PLMEditorPaneWindowPort() = default;

PLMBinderTree* PLMEditorPaneWindowPort::binderController() const
{
    // Asked anew on each call, so a window without its project yields null instead of a
    // dereference.
    PLMProjectPort* document = mainDocument();
    return document ? PLMMetadataProjectPort::of(document)->binderController() : nullptr;
}

std::shared_ptr<PLMBinderDocument> PLMEditorPaneWindowPort::binderDocumentFromFile_error(
    const QString& path, platform::Error* error)
{
    // The error names the path, so the null result comes with a reason.
    platform::setError(error,
        platform::Error(platform::CocoaErrorDomain, platform::FileReadUnknownError,
            {{platform::LocalizedDescriptionKey,
                platform::localized("The template file \"%1\" cannot be read.").arg(path)}}));
    return nullptr;
}
