#pragma once

#include "app/PlumenerExport.h"
#include <QColor>

#include <QVariantMap>

class PLMProjectPort;
struct PLMDocumentTextDisplayOptions;
class PLMBinderDocument;
class PLMCrossPlatformUIStates;
class PLMDocumentPrinter;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
// How the project's texts are shown and printed (page layout, printer, text display options, the UI states
// shared with other platforms); for the editors, the inspector and the printing commands.
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectDisplayPort {
public:
    virtual ~PLMProjectDisplayPort();

    // This part of a project (null for null).
    static PLMProjectDisplayPort& of(PLMProjectPort& project);
    static const PLMProjectDisplayPort& of(const PLMProjectPort& project);
    static PLMProjectDisplayPort* of(PLMProjectPort* project);
    static const PLMProjectDisplayPort* of(const PLMProjectPort* project);

    // The printing options read afresh from the project's file, with every default filled in.
    virtual QVariantMap pageLayoutAttributes() const = 0;
    virtual PLMDocumentPrinter& documentPrinter() = 0;
    virtual PLMCrossPlatformUIStates& crossPlatformUIStates() = 0;
    virtual PLMDocumentTextDisplayOptions& textDisplayOptions() = 0;
    virtual const PLMDocumentTextDisplayOptions& textDisplayOptions() const = 0;

    // Whether joined texts show the item's title.
    virtual bool plumeningsShouldShowTitleForBinderDocument(const PLMBinderDocumentPointer& item) const = 0;
    virtual QColor currentAnnotationColor() const = 0;
};
