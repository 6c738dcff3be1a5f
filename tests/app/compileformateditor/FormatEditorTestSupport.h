#pragma once

// The compile window's own format editor, in place of the fake one of the compile window's tests.

#include "tests/app/compilesheet/CompileSheetTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"

#include <QTest>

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

// Shows the compile window at that size and waits until it is on the screen.
inline void showSheet(PLMCompileDraftSheetController& sheet, QSize size)
{
    QWidget* window = sheet.window();
    window->resize(size);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
}

// The same, with its format editor open on the format and output type.
inline void showFormatEditor(PLMCompileDraftSheetController& sheet, QSize size, const QString& format, qint64 fileType)
{
    ASSERT_NO_FATAL_FAILURE(showSheet(sheet, size));
    sheet.selectFormatWithIdentifier_fileType(format, fileType);
    sheet.editFormat();
    ASSERT_TRUE(sheet.showingFormatEditor());
}

} // namespace compilesheettest
