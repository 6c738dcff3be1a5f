#pragma once

#include "platform/PlatformExport.h"

#include <QList>
#include <functional>

class QDialog;
class QWidget;

namespace platform {

// Sheets are window-modal dialogs attached to a window, ended with a return code (the tag of the button
// that ended them, or the platform's OK 1 / Cancel 0 for a dialog accepted or rejected). Modal panels are
// application-modal dialogs run until stopped with a code.
namespace Sheets {

// Shows the dialog as a sheet of the window (the dialog becomes the window's child; the caller keeps
// ownership through Qt's parent) and calls completion with the return code when it ends. Answers false,
// showing nothing, when the window already has a sheet.
PLM_PLATFORM_EXPORT bool beginSheet(QWidget* window, QDialog* sheet, std::function<void(qint64 returnCode)> completion);
// Ends the sheet with the code: it closes and its completion runs.
PLM_PLATFORM_EXPORT void endSheet(QDialog* sheet, qint64 returnCode);
// The visible sheet of the window, or nullptr.
PLM_PLATFORM_EXPORT QDialog* attachedSheet(const QWidget* window);
// Whether any of the windows shows a sheet.
PLM_PLATFORM_EXPORT bool hasSheetsAttached(const QList<QWidget*>& windows);

// Runs the dialog application-modally until stopModal (or accept / reject) ends it; answers the code.
PLM_PLATFORM_EXPORT qint64 runModal(QDialog* panel);
PLM_PLATFORM_EXPORT void stopModal(QDialog* panel, qint64 returnCode);

} // namespace Sheets

} // namespace platform
