#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectStylesPort.h"

#include <memory>

class PLMProjectPort;

// The project's styles imports, the progress panel its project-wide style updates show, and which items carry
// styles. The document owns
// it (the document is the styles manager's delegate); main thread only.
class PLM_EXPORT PLMProjectStyles : public PLMProjectStylesPort {
public:
    explicit PLMProjectStyles(PLMProjectPort& project);
    ~PLMProjectStyles() override;

    void importStylesFromPath(const QString& path) override;
    PLMProgressPanel* stylesUpdatePanel() const override { return m_stylesUpdatePanel.get(); }

    // The panel an update shows, made on first use and kept.
    PLMProgressPanel& madeStylesUpdatePanel();

    QStringList uniqueIDsOfAllBinderDocumentsWithStyles() override;

private:
    PLMProjectPort& m_project;
    std::unique_ptr<PLMProgressPanel> m_stylesUpdatePanel;
};
