// The binder context menu's commands (acting on the sidebar list they were chosen on) and the sheet that
// edits an item's writing target.

#include "app/binderview/PLMBinderController.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/ports/PLMProjectTargetsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/window/PLMBinderDocumentTargetPanel.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/desktop/JXWindowAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/Sheets.h"

#include <QCheckBox>
#include <QHash>
#include <QLineEdit>
#include <functional>

namespace plmbindercommands {

// Key under which the project's UI states remember the count type last saved with a target of at
// least 1.
const QString PreviousDocumentTargetTypeKey = QStringLiteral("previousDocumentTargetType");

// Each binder context command and the general command it performs once the list has the focus.
const QList<std::pair<QString, QString>>& commandsInBinder()
{
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. The entry openAsQuickReferenceInBinder is not reached by performing
    // or validating, as both handle that command before they consult this list.
    static const QList<std::pair<QString, QString>> commands {
        {QStringLiteral("addNewTextItemInBinder"), QStringLiteral("addNewTextItem")},
        {QStringLiteral("addNewDefaultItemInBinder"), QStringLiteral("addNewDefaultItem")},
        {QStringLiteral("addNewGroupItemInBinder"), QStringLiteral("addNewGroupItem")},
        {QStringLiteral("addNewItemFromTemplateInBinder"), QStringLiteral("addNewItemFromTemplate")},
        {QStringLiteral("addNewItemFromExternalTemplateInBinder"), QStringLiteral("addNewItemFromExternalTemplate")},
        {QStringLiteral("importWebFilesInBinder"), QStringLiteral("orderFrontImportWebPageSheet")},
        {QStringLiteral("duplicateSelectedItemsInBinder"), QStringLiteral("duplicateSelectedItems")},
        {QStringLiteral("deleteSelectedItemsInBinder"), QStringLiteral("deleteSelectedItems")},
        {QStringLiteral("convertBetweenGroupAndTextInBinder"), QStringLiteral("convertBetweenGroupAndText")},
        {QStringLiteral("moveBinderDocumentsToBinderAction"), QStringLiteral("moveBinderDocumentsTo")},
        {QStringLiteral("copyBinderDocumentsToProjectBinderAction"), QStringLiteral("copyBinderDocumentsToProject")},
        {QStringLiteral("copyBinderDocumentsToBinderAction"), QStringLiteral("copyBinderDocumentsTo")},
        {QStringLiteral("groupInBinder"), QStringLiteral("group")},
        {QStringLiteral("ungroupInBinder"), QStringLiteral("ungroup")},
        {QStringLiteral("openAsQuickReferenceInBinder"), QStringLiteral("openAsQuickReference")},
    };
    return commands;
}

} // namespace plmbindercommands

// An exact match on the name is needed: "groupInBinder" gives "group". An unknown name gives an
// empty string, which callers have to treat as having no general command. That includes
// "openInCopyholderInBinder", which has no entry in the list.
QString PLMMainWindowController::generalCommandOfBinderCommand(const QString& action)
{
    for (const auto& [inBinder, general] : plmbindercommands::commandsInBinder()) {
        if (inBinder == action)
            return general;
    }
    return {};
}

void PLMMainWindowController::makeBinderOrSearchResultsTableFirstResponder()
{
    if (QWidget* list = m_editors->currentBrowserView())
        list->setFocus(Qt::OtherFocusReason);
}

// The two quick reference commands are judged by the selection, and the rest by whether a
// responder above the list handles the general command. Nothing here moves the focus, so it can be
// called while a menu is being prepared.
bool PLMMainWindowController::canPerformBinderCommand(const QString& action) const
{
    using Window = PLMMainWindowController;
    // The table is static and so shared by all windows. Its functions take the window as a
    // parameter, because a captured pointer would tie them to the window that asked first.
    static const QHash<QString, std::function<bool(const Window&)>> quickReferenceCommands {
        {QStringLiteral("openInCopyholderInBinder"),
            [](const Window& w) {
                const PLMBinderDocumentList selection = w.binderOrSearchSelection();
                // The focused editor docks a copyholder for the item when it has none yet.
                return !selection.isEmpty() && !PLMBinderController::documentsContainUnmovableRootFolder(selection)
                    && w.currentEditor();
            }},
        {QStringLiteral("openAsQuickReferenceInBinder"),
            [](const Window& w) {
                const PLMBinderDocumentList selection = w.binderOrSearchSelection();
                return !selection.isEmpty() && !PLMBinderController::documentsContainUnmovableRootFolder(selection);
            }},
    };
    if (const auto command = quickReferenceCommands.constFind(action); command != quickReferenceCommands.cend())
        return (*command)(*this);
    // Enabled once something on the list's responder chain (the window, the project) performs the general
    // command; until then the entry stays disabled.
    const QString general = generalCommandOfBinderCommand(action);
    if (general.isEmpty() || !isWindowLoaded())
        return false;
    for (const platform::Responder* responder : platform::ResponderChain::chainFrom(m_editors->currentBrowserView())) {
        if (responder->handlesAction(general))
            return true;
    }
    return false;
}

// The focus moves to the list before the command is even looked up, since both the selection read
// below and the untargeted send depend on it. Each route ends in the action or a beep.
void PLMMainWindowController::performBinderCommand(const QString& action, QObject* sender)
{
    makeBinderOrSearchResultsTableFirstResponder();
    using Window = PLMMainWindowController;
    static const QHash<QString, std::function<void(Window&)>> quickReferenceCommands {
        {QStringLiteral("openInCopyholderInBinder"),
            [](Window& w) {
                const PLMBinderDocumentList selection = w.currentSelection();
                // The conditions of canPerformBinderCommand are tested again, this time on the
                // current selection after the focus change, so a call without prior validation
                // ends in a beep. They also guard first() against an empty list.
                if (selection.isEmpty() || PLMBinderController::documentsContainUnmovableRootFolder(selection)
                    || !w.currentEditor()) {
                    platform::beep();
                    return;
                }
                w.currentEditor()->openDockedQuickReferenceBinderDocument(selection.first());
            }},
        {QStringLiteral("openAsQuickReferenceInBinder"),
            [](Window& w) {
                const PLMBinderDocumentList selection = w.currentSelection();
                if (selection.isEmpty())
                    platform::beep();
                else
                    w.editors().showQuickReferencePanelsForBinderDocuments(selection);
            }},
    };
    if (const auto command = quickReferenceCommands.constFind(action); command != quickReferenceCommands.cend()) {
        (*command)(*this);
        return;
    }
    // An unknown command and a general command that nobody on the chain accepts end the same way,
    // in a beep.
    const QString general = generalCommandOfBinderCommand(action);
    if (general.isEmpty() || !platform::ResponderChain::sendAction(general, nullptr, sender))
        platform::beep();
}

// Null while no target sheet is open, as the pointer is cleared when the sheet ends.
PLMBinderDocumentTargetPanel* PLMMainWindowController::targetPanel() const
{
    return m_targetPanel;
}

// --- The target sheet ----------------------------------------------------------------------------------------------

void PLMMainWindowController::orderFrontTargetPanelForBinderDocument(const PLMBinderDocumentPointer& item)
{
    PLMProjectPort* document = mainDocument();
    // A panel that is still set means a sheet is open, so a second request is ignored and the
    // values being typed are kept.
    if (!item || !document || !isWindowLoaded() || m_targetPanel)
        return;
    m_targetPanel = new PLMBinderDocumentTargetPanel(window());
    PLMBinderDocumentTargetPanel& panel = *m_targetPanel;
    panel.targetTextField()->setText(QString::number(item->targetCount()));
    // An item without a target offers the count type used last in this project.
    panel.selectCountType(item->targetCount() != 0
            ? item->targetCountType()
            : PLMProjectUIStatesPort::of(document)
                  ->UIStateForKey(plmbindercommands::PreviousDocumentTargetTypeKey)
                  .toLongLong());
    panel.showOverrunButton()->setChecked(item->showsTargetOverrun());
    panel.showOverrunAllowanceButton()->setChecked(item->showsTargetOverrunAllowance());
    panel.overrunAllowanceTextField()->setText(QString::number(item->targetOverrunAllowance()));
    panel.minimumTextField()->setText(QString::number(item->targetMinimum()));
    panel.showNotificationsButton()->setChecked(item->usesTargetNotifications());
    // The panel's buttons report to changeBinderDocumentTarget, which alone decides whether the
    // sheet may close. The fields are read later, in the completion below.
    panel.setButtonAction([this](QObject* sender) { changeBinderDocumentTarget(sender); });

    // The completion holds the item's ID and not the item, and the project finds the target by
    // that ID. The guarded pointer turns null if the panel is destroyed before the sheet ends, in
    // which case nothing is saved.
    const QString uuid = item->uniqueID();
    QPointer<PLMBinderDocumentTargetPanel> shown = m_targetPanel;
    platform::Sheets::beginSheet(window(), shown, [this, shown, uuid](qint64 returnCode) {
        PLMProjectPort* project = mainDocument();
        if (shown && returnCode == 1 && project) {
            const PLMBinderDocumentTargetPanel& values = *shown;
            // Reading the number without testing it relies on changeBinderDocumentTarget, which
            // returns code 1 only after finding no invalid field. Another route to code 1 would
            // need the same check.
            const quint64 count = *PLMBinderDocumentTargetPanel::wholeNumberOf(values.targetTextField());
            // A count of 0 means no target, so it is saved to the item but leaves the remembered
            // count type alone. Saving 500 also makes its type the one offered for the next item
            // without a target.
            if (count >= 1)
                PLMProjectUIStatesPort::of(project)->setUIElementState_forKey(
                    values.selectedCountType(), plmbindercommands::PreviousDocumentTargetTypeKey);
            PLMProjectTargetsPort::of(project)
                ->setTargetCountForBinderDocumentWithUniqueID_newTargetCount_newTargetType_overrunAllowance_showOverrun_showAllowance_minimum_showUserNotifications(
                    uuid, count, values.selectedCountType(),
                    *PLMBinderDocumentTargetPanel::wholeNumberOf(values.overrunAllowanceTextField()),
                    values.showOverrunButton()->isChecked(), values.showOverrunAllowanceButton()->isChecked(),
                    *PLMBinderDocumentTargetPanel::wholeNumberOf(values.minimumTextField()),
                    values.showNotificationsButton()->isChecked());
        }
        // The sheet is over: a new one may begin while this one goes.
        m_targetPanel = nullptr;
        // Deletion waits for the event loop, because this may run inside a call started by one of
        // the panel's own buttons.
        if (shown)
            shown->deleteLater();
    });
}

// Tag 1 confirms and may be held back by an invalid field. Other tags end the sheet with code 0,
// which discards the values without checking them.
void PLMMainWindowController::changeBinderDocumentTarget(QObject* sender)
{
    if (!m_targetPanel)
        return;
    const qint64 tag = platform::senderTag(sender);
    if (tag == 1) {
        // Text still being edited is committed first, so the check and the later reading see what
        // the user typed last.
        JXWindowAdditions::endEditingAndCommit(m_targetPanel);
        // Counts are whole numbers of at least 0: anything else keeps the sheet open on the field.
        if (QLineEdit* invalid = m_targetPanel->firstInvalidField()) {
            platform::beep();
            invalid->setFocus(Qt::OtherFocusReason);
            invalid->selectAll();
            return;
        }
    }
    platform::Sheets::endSheet(m_targetPanel, tag == 1 ? 1 : 0);
}
