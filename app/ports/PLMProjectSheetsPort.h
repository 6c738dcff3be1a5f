#pragma once

#include "app/PlumenerExport.h"

#include <functional>
#include <memory>

class PLMBinderDocument;
class PLMCompileDraftSheetController;
class PLMNewClippingSheetController;
class PLMNewPlumenerLinkSheetController;
class PLMProjectPort;
namespace platform {
class TextView;
} // namespace platform

// The sheets a project's commands open on its window, for the project document that owns them: the compile
// window, and the document-link and clipping sheets that make items from selected text. The window layer makes
// them (app/window/PLMProjectSheets) and installs the maker at launch and with its first project window; the
// document asks the maker on the first request and keeps what it made for the project's lifetime.
class PLM_EXPORT PLMProjectSheetsPort {
public:
    virtual ~PLMProjectSheetsPort();

    // Opens the compile window as a sheet of the project window, after committing the edits pending in the
    // window and the quick reference panels; it reads the project's compile settings again at every opening.
    virtual void orderFrontCompileDraftSheet() = 0;
    // Null until the compile window was first opened.
    virtual const std::shared_ptr<PLMCompileDraftSheetController>& compileDraftSheetController() const = 0;

    virtual PLMNewPlumenerLinkSheetController& newPlumenerLinkSheetController() = 0;
    virtual PLMNewClippingSheetController& newClippingSheetController() = 0;
    virtual void orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
        platform::TextView& textView, const std::shared_ptr<PLMBinderDocument>& item,
        const std::shared_ptr<PLMBinderDocument>& linkedItem)
        = 0;

    using Maker = std::function<std::unique_ptr<PLMProjectSheetsPort>(PLMProjectPort& project)>;
    static void setMaker(Maker maker);
    static const Maker& maker();
};
