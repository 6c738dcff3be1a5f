// The sheets of a project's window that its commands open, made on the first request and kept among the
// project's window controllers.
#include "app/window/PLMProjectSheets.h"

#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/document/PLMProjectCommands.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "app/ports/PLMProjectDocumentPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/window/PLMNewClippingSheetController.h"
#include "app/window/PLMNewPlumenerLinkSheetController.h"
#include "app/window/PLMWindowMakers.h"
#include "platform/appkit/Document.h"
#include "platform/appkit/WindowController.h"
#include "platform/text/TextView.h"
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace plmprojectsheets {

// The sheet made on first use, and among the project's window controllers again if it was taken out.
template <typename Controller> Controller& keptSheet(PLMProjectPort& project, std::shared_ptr<Controller>& held)
{
    // The slot is one of the caller's members, passed by reference, so filling it here makes later
    // requests return this same controller.
    if (!held)
        held = std::make_shared<Controller>();
    const auto& controllers = PLMProjectDocumentPort::of(project).platformDocument().windowControllers();
    // The search compares shared pointers, so it looks for this very controller and not for
    // another of its class. A controller still in the list is not added a second time.
    if (std::find(controllers.cbegin(), controllers.cend(), held) == controllers.cend())
        PLMProjectDocumentPort::of(project).platformDocument().addWindowController(held);
    return *held;
}

} // namespace plmprojectsheets

PLMProjectSheets::PLMProjectSheets(PLMProjectPort& project)
    : m_project(project)
{
}

PLMProjectSheets::~PLMProjectSheets() = default;

void PLMWindowMakers::installProjectSheetsMaker()
{
    PLMProjectSheetsPort::setMaker([](PLMProjectPort& project) -> std::unique_ptr<PLMProjectSheetsPort> {
        return std::make_unique<PLMProjectSheets>(project);
    });
}

void PLMProjectSheets::orderFrontCompileDraftSheet()
{
    PLMCompileDraftSheetController& sheet = plmprojectsheets::keptSheet(m_project, m_compileDraftSheet);
    const std::shared_ptr<platform::WindowController> projectWindow
        = PLMProjectMainWindowPort::of(m_project).mainWindowController();
    // The cast gives null when there is no main window controller and when it has another type.
    // Either way this step is skipped and the sheet still opens.
    if (auto* window = dynamic_cast<PLMBinderWindowPort*>(projectWindow.get()))
        window->endEditing();
    // Edits pending in the quick reference panels belong to the draft too.
    PLMProjectObjectsPort::of(m_project).projectCommands().endEditingInAllEditableAreas();
    // Both calls that end editing come first, so the sheet is brought in line with the draft after
    // pending edits are committed, not before.
    sheet.synchronizeWithDraft();
    // The controller is asked for its window after it reports one loaded. With no controller or no
    // loaded window the sheet gets a null parent.
    sheet.beginSheetOnWindow(projectWindow && projectWindow->isWindowLoaded() ? projectWindow->window() : nullptr);
}

PLMNewPlumenerLinkSheetController& PLMProjectSheets::newPlumenerLinkSheetController()
{
    return plmprojectsheets::keptSheet(m_project, m_newPlumenerLinkSheet);
}

PLMNewClippingSheetController& PLMProjectSheets::newClippingSheetController()
{
    return plmprojectsheets::keptSheet(m_project, m_newClippingSheet);
}

void PLMProjectSheets::orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
    platform::TextView& textView, const PLMBinderDocumentPointer& item, const PLMBinderDocumentPointer& linkedItem)
{
    // Going through the accessor makes the sheet if needed and puts it among the window
    // controllers before editing starts.
    newPlumenerLinkSheetController().editPlumenerLinkInTextView_forBinderDocument_existingLink(
        textView, item, linkedItem);
}
