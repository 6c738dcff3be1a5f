/*
 * Runs dialogs as sheets or modal panels and reports a 64-bit return code. The code travels in a
 * dynamic property on the dialog: starting clears it, finishWithCode sets it and closes the
 * dialog, and returnCodeOf reads it back for the completion or for runModal. A dialog closed
 * without a code falls back to OK or Cancel.
 */
#include "Sheets.h"

#include "platform/appkit/SavePanel.h"

#include <QDialog>
#include <QWidget>

namespace platform {

namespace sheetstate {

const char* const ReturnCodeProperty = "plmSheetReturnCode";

// A code given with endSheet or stopModal wins over the dialog's own result.
qint64 returnCodeOf(const QDialog& dialog, int result)
{
    const QVariant code = dialog.property(ReturnCodeProperty);
    if (code.isValid())
        return code.toLongLong();
    return result == QDialog::Accepted ? ModalResponseOK : ModalResponseCancel;
}

void finishWithCode(QDialog* dialog, qint64 returnCode)
{
    if (!dialog)
        return;
    // Stored before done(), which emits finished and so leads straight to reading the code. A code
    // of 1001 closes the dialog as Accepted, yet is reported as 1001.
    dialog->setProperty(ReturnCodeProperty, returnCode);
    dialog->done(returnCode == ModalResponseCancel ? QDialog::Rejected : QDialog::Accepted);
}

} // namespace sheetstate

namespace Sheets {

bool beginSheet(QWidget* window, QDialog* sheet, std::function<void(qint64)> completion)
{
    if (!sheet)
        return false;
    QWidget* parent = window ? window->window() : nullptr;
    if (parent && attachedSheet(parent))
        return false;
    // Passing the flags keeps the dialog a window of its own; setParent with the parent alone
    // would embed it.
    if (parent && sheet->parentWidget() != parent)
        sheet->setParent(parent, sheet->windowFlags() | Qt::Dialog);
    // An invalid QVariant removes the property, so a code from an earlier showing cannot win.
    sheet->setProperty(sheetstate::ReturnCodeProperty, QVariant());
    sheet->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // Shared because the handler needs the connection's handle, which exists only once connect has
    // returned. Disconnecting makes the completion run once per beginSheet, even when the dialog
    // is reused.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(sheet, &QDialog::finished, sheet, [sheet, completion, connection](int result) {
        QObject::disconnect(*connection);
        if (completion)
            completion(sheetstate::returnCodeOf(*sheet, result));
    });
    sheet->open();
    return true;
}

void endSheet(QDialog* sheet, qint64 returnCode)
{
    sheetstate::finishWithCode(sheet, returnCode);
}

QDialog* attachedSheet(const QWidget* window)
{
    if (!window)
        return nullptr;
    // beginSheet parents sheets directly to the top-level window, so that is the widget to ask
    // about. Ended sheets may remain its children, hence the visibility check.
    for (QDialog* dialog : window->findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
        if (dialog->isVisible() && dialog->windowModality() == Qt::WindowModal)
            return dialog;
    }
    return nullptr;
}

bool hasSheetsAttached(const QList<QWidget*>& windows)
{
    return std::any_of(windows.begin(), windows.end(), [](const QWidget* window) { return attachedSheet(window); });
}

qint64 runModal(QDialog* panel)
{
    if (!panel)
        return ModalResponseCancel;
    panel->setProperty(sheetstate::ReturnCodeProperty, QVariant());
    panel->setWindowModality(Qt::ApplicationModal);
    const int result = panel->exec();
    return sheetstate::returnCodeOf(*panel, result);
}

void stopModal(QDialog* panel, qint64 returnCode)
{
    sheetstate::finishWithCode(panel, returnCode);
}

} // namespace Sheets

} // namespace platform
