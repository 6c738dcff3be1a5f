#pragma once

#include "app/PlumenerExport.h"

#include <QVariantMap>

class PLMProjectPort;
class PLMDocumentPrinter;

// The project's printing: its page layout options as stored and its document printer; for the editors'
// and text views' printing and the print commands.
// The project's printing object implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectPrintingPort {
public:
    virtual ~PLMProjectPrintingPort();

    // This part of a project (null for null).
    static PLMProjectPrintingPort& of(PLMProjectPort& project);
    static const PLMProjectPrintingPort& of(const PLMProjectPort& project);
    static PLMProjectPrintingPort* of(PLMProjectPort* project);
    static const PLMProjectPrintingPort* of(const PLMProjectPort* project);

    // The printing options read afresh from the project's file, with every default filled in.
    virtual QVariantMap pageLayoutAttributes() const = 0;
    virtual PLMDocumentPrinter& documentPrinter() = 0;
};
