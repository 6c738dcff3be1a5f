#pragma once

// The compile window's own format editor, in place of the fake one of the compile window's tests.

#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"

namespace compilesheettest {

// The format editor of the compile window, opened on the format and output type when it is not shown yet
// (openedNow tells whether it was).
inline PLMCompileFormatEditorController& formatEditorOn(
    PLMCompileDraftSheetController& sheet, const QString& format, qint64 fileType, bool* openedNow = nullptr)
{
    auto& shown = dynamic_cast<PLMCompileFormatEditorController&>(*sheet.formatEditorController());
    const bool opening = !sheet.showingFormatEditor();
    if (opening) {
        sheet.selectFormatWithIdentifier_fileType(format, fileType);
        sheet.editFormat();
    }
    if (openedNow)
        *openedNow = opening;
    return shown;
}

} // namespace compilesheettest
