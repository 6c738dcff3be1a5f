// The sheet that edits an item's writing target.

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMProjectTargetsPort.h"
#include "app/ports/PLMProjectUIStatesPort.h"
#include "app/window/PLMBinderDocumentTargetPanel.h"
#include "app/window/PLMWindowItemCommands.h"
#include "framework/foundation/desktop/JXWindowAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/Sheets.h"

#include <QCheckBox>
#include <QLineEdit>

namespace plmtargetsheet {

// Key in the project's UI states. It is written when a sheet is accepted with a count of at least
// 1, and read when the sheet opens for an item whose count is 0.
const QString PreviousDocumentTargetTypeKey = QStringLiteral("previousDocumentTargetType");

} // namespace plmtargetsheet

PLMBinderDocumentTargetPanel* PLMWindowItemCommands::targetPanel() const
{
    return m_targetPanel;
}

// --- The target sheet ----------------------------------------------------------------------------------------------

void PLMWindowItemCommands::orderFrontTargetPanelForBinderDocument(const PLMBinderDocumentPointer& item)
{
    PLMProjectPort* document = mainDocument();
    // A set m_targetPanel means a sheet is already up, so a second request is dropped rather than
    // replacing the panel. The completion handler clears it again.
    if (!item || !document || !isWindowLoaded() || m_targetPanel)
        return;
    m_targetPanel = new PLMBinderDocumentTargetPanel(window());
    PLMBinderDocumentTargetPanel& panel = *m_targetPanel;
    panel.targetTextField()->setText(QString::number(item->targetCount()));
    // An item without a target offers the count type used last in this project.
    panel.selectCountType(item->targetCount() != 0 ? item->targetCountType()
                                                   : PLMProjectUIStatesPort::of(document)
                                                         ->UIStateForKey(plmtargetsheet::PreviousDocumentTargetTypeKey)
                                                         .toLongLong());
    panel.showOverrunButton()->setChecked(item->showsTargetOverrun());
    panel.showOverrunAllowanceButton()->setChecked(item->showsTargetOverrunAllowance());
    panel.overrunAllowanceTextField()->setText(QString::number(item->targetOverrunAllowance()));
    panel.minimumTextField()->setText(QString::number(item->targetMinimum()));
    panel.showNotificationsButton()->setChecked(item->usesTargetNotifications());
    panel.setButtonAction([this](QObject* sender) { changeBinderDocumentTarget(sender); });

    // The handler keeps the item's ID instead of the item, and asks for the project again when the
    // sheet ends, since both may have changed while the sheet was open.
    const QString uuid = item->uniqueID();
    QPointer<PLMBinderDocumentTargetPanel> shown = m_targetPanel;
    platform::Sheets::beginSheet(window(), shown, [this, shown, uuid](qint64 returnCode) {
        PLMProjectPort* project = mainDocument();
        if (shown && returnCode == 1 && project) {
            const PLMBinderDocumentTargetPanel& values = *shown;
            // The results of wholeNumberOf are dereferenced without a test. That relies on
            // changeBinderDocumentTarget, which passes 1 only after firstInvalidField has found
            // nothing to complain about. Another path that ends the sheet with 1 must validate
            // first.
            const quint64 count = *PLMBinderDocumentTargetPanel::wholeNumberOf(values.targetTextField());
            // Accepting a count of 0 leaves the remembered type as it was, so clearing one item's
            // target does not alter what the next item is offered.
            if (count >= 1)
                PLMProjectUIStatesPort::of(project)->setUIElementState_forKey(
                    values.selectedCountType(), plmtargetsheet::PreviousDocumentTargetTypeKey);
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
        // Deletion waits for the event loop, because this handler can run while a button of the
        // panel is still delivering its click.
        if (shown)
            shown->deleteLater();
    });
}

// Button action of the panel. Tag 1 accepts and ends the sheet with 1; another tag ends it with 0,
// which the completion handler treats as cancelled, and skips validation.
void PLMWindowItemCommands::changeBinderDocumentTarget(QObject* sender)
{
    if (!m_targetPanel)
        return;
    const qint64 tag = platform::senderTag(sender);
    if (tag == 1) {
        // Pending typing is committed first, so that the check below and the completion handler
        // read the final text of the fields.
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
