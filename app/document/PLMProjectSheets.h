#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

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
// project's window controllers for the project's lifetime. The project document owns one; how the sheets are
// made and shown is the window's part (app/window/PLMProjectSheets.cpp), so the document core names none of
// their classes.
class PLM_EXPORT PLMProjectSheets {
public:
    explicit PLMProjectSheets(PLMProjectPort& project);
    ~PLMProjectSheets();
    PLMProjectSheets(const PLMProjectSheets&) = delete;
    PLMProjectSheets& operator=(const PLMProjectSheets&) = delete;

    // Opens the compile window as a sheet of the project window, after committing the edits pending in the
    // window and the quick reference panels; it reads the project's compile settings again at every opening.
    void orderFrontCompileDraftSheet();
    // Null until the compile window was first opened.
    const std::shared_ptr<PLMCompileDraftSheetController>& compileDraftSheetController() const
    {
        return m_compileDraftSheet;
    }

    PLMNewPlumenerLinkSheetController& newPlumenerLinkSheetController();
    PLMNewClippingSheetController& newClippingSheetController();
    void orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
        platform::TextView& textView, const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& linkedItem);

private:
    PLMProjectPort& m_project;
    std::shared_ptr<PLMCompileDraftSheetController> m_compileDraftSheet;
    std::shared_ptr<PLMNewPlumenerLinkSheetController> m_newPlumenerLinkSheet;
    std::shared_ptr<PLMNewClippingSheetController> m_newClippingSheet;
};
