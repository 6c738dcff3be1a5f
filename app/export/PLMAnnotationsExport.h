#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMExportProjectPort.h"

#include "platform/text/MutableAttributedString.h"

// The inline annotations and margin comments of the project's texts gathered into one rich text, each
// item's part headed by its title and a link back to it when asked.
namespace PLMAnnotationsExport {

// "x-plumener-item://" escaped project path "?id=" UUID.
PLM_EXPORT QString itemLinkForBinderDocument_packagePath(
    const PLMBinderDocumentPointer& item, const QString& packagePath);
// The gathered text, with the annotation and comment attributes gone; empty when no item has any.
PLM_EXPORT platform::MutableAttributedString annotationsTextForBinderDocuments(
    PLMExportProjectPort& project, const PLMBinderDocumentList& items, bool includeTitles, bool includeLinks);

} // namespace PLMAnnotationsExport
