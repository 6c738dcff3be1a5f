#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectPrintingPort.h"

#include <QString>
#include <memory>

class PLMDocumentPrinter;
class PLMPageLayoutSettings;
class PLMProjectPort;
class PLMQuickLookWriter;

// The project's page layout options, its printer and its Quick Look files, each made on first use and kept;
// the project's printing part.
// The Page Setup sheet and the Print command belong to the project window.
class PLM_EXPORT PLMProjectPrinting : public PLMProjectPrintingPort {
public:
    explicit PLMProjectPrinting(PLMProjectPort& project);
    ~PLMProjectPrinting() override;

    PLMPageLayoutSettings& pageLayoutController();
    PLMDocumentPrinter& documentPrinter() override;
    PLMQuickLookWriter& quickLookWriter();

    // The file of the printing options in the package's settings folder.
    QString pageLayoutAttributesFilePath() const;
    // The printing options read afresh from the project's file, with every default filled in.
    QVariantMap pageLayoutAttributes() const override;

private:
    PLMProjectPort& m_project;
    std::shared_ptr<PLMPageLayoutSettings> m_pageLayoutController;
    std::shared_ptr<PLMDocumentPrinter> m_documentPrinter;
    std::unique_ptr<PLMQuickLookWriter> m_quickLookWriter;
};
