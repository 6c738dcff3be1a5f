#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/WindowController.h"

class PLMMainDocument;

// The window an opened project shows until the project window exists: the project's name and package
// path, under the main menu.
class PLM_EXPORT PLMProjectPlaceholderWindowController : public platform::WindowController {
public:
    explicit PLMProjectPlaceholderWindowController(PLMMainDocument& project);

protected:
    std::unique_ptr<QWidget> makeWindow() override;

private:
    PLMMainDocument& m_project;
};
