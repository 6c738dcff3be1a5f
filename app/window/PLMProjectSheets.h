#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectSheetsPort.h"

#include <memory>

class PLMCompileDraftSheetController;
class PLMNewClippingSheetController;
class PLMNewPlumenerLinkSheetController;
class PLMProjectPort;
namespace platform {
class TextView;
} // namespace platform

// The sheets the project's commands open on its window: the compile window, and the document-link and
// clipping sheets that make items from selected text. Each is made on the first request and kept among the
// project's window controllers for the project's lifetime. The project document owns one, made through the
// sheets port's maker that PLMWindowMakers installs, so the document core names none of their classes.
class PLM_EXPORT PLMProjectSheets : public PLMProjectSheetsPort {
public:
    explicit PLMProjectSheets(PLMProjectPort& project);
    ~PLMProjectSheets() override;
    PLMProjectSheets(const PLMProjectSheets&) = delete;
    PLMProjectSheets& operator=(const PLMProjectSheets&) = delete;

    void orderFrontCompileDraftSheet() override;
    const std::shared_ptr<PLMCompileDraftSheetController>& compileDraftSheetController() const override
    {
        return m_compileDraftSheet;
    }

    PLMNewPlumenerLinkSheetController& newPlumenerLinkSheetController() override;
    PLMNewClippingSheetController& newClippingSheetController() override;
    void orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(platform::TextView& textView,
        const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& linkedItem) override;

private:
    PLMProjectPort& m_project;
    std::shared_ptr<PLMCompileDraftSheetController> m_compileDraftSheet;
    std::shared_ptr<PLMNewPlumenerLinkSheetController> m_newPlumenerLinkSheet;
    std::shared_ptr<PLMNewClippingSheetController> m_newClippingSheet;
};
