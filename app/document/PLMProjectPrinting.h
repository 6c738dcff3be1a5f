#pragma once

#include "app/PlumenerExport.h"

#include <memory>

class PLMDocumentPrinter;
class PLMPageLayoutSettings;
class PLMProjectPort;
class PLMQuickLookWriter;

// The project's page layout options, its printer and its Quick Look files, each made on first use and kept.
// The Page Setup sheet and the Print command belong to the project window.
class PLM_EXPORT PLMProjectPrinting {
public:
    explicit PLMProjectPrinting(PLMProjectPort& project);
    ~PLMProjectPrinting();

    PLMPageLayoutSettings& pageLayoutController();
    PLMDocumentPrinter& documentPrinter();
    PLMQuickLookWriter& quickLookWriter();

private:
    PLMProjectPort& m_project;
    std::shared_ptr<PLMPageLayoutSettings> m_pageLayoutController;
    std::shared_ptr<PLMDocumentPrinter> m_documentPrinter;
    std::unique_ptr<PLMQuickLookWriter> m_quickLookWriter;
};
