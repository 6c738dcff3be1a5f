// The project's two sheets that make items from selected text: the document-link sheet and the clipping
// sheet, one each, made on first use and kept among the project's window controllers.
#include "app/document/PLMMainDocument.h"

#include "app/window/PLMNewClippingSheetController.h"
#include "app/window/PLMNewPlumenerLinkSheetController.h"
#include "platform/text/TextView.h"

namespace plmitemsheets {

template <typename Controller> Controller& sheetOf(PLMMainDocument& document, std::shared_ptr<Controller>& held)
{
    if (!held)
        held = std::make_shared<Controller>();
    const auto& controllers = document.windowControllers();
    if (std::find(controllers.cbegin(), controllers.cend(), held) == controllers.cend())
        document.addWindowController(held);
    return *held;
}

} // namespace plmitemsheets

PLMNewPlumenerLinkSheetController& PLMMainDocument::newPlumenerLinkSheetController()
{
    return plmitemsheets::sheetOf(*this, m_newPlumenerLinkSheetController);
}

PLMNewClippingSheetController& PLMMainDocument::newClippingSheetController()
{
    return plmitemsheets::sheetOf(*this, m_newClippingSheetController);
}

void PLMMainDocument::orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
    platform::TextView& textView, const Pointer& item, const Pointer& linkedItem)
{
    newPlumenerLinkSheetController().editPlumenerLinkInTextView_forBinderDocument_existingLink(
        textView, item, linkedItem);
}
