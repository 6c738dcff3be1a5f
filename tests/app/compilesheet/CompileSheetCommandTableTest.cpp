// The compile window's format commands: each is registered once along the window's responder chain, and
// validation through the chain gives what the window's own validation gives, for a format of each location.

#include "CompileSheetTestSupport.h"

#include "app/commands/PLMCompileCommandIds.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/WindowController.h"

#include <QSet>

using compilesheettest::CompileSheetTest;

class CompileSheetCommandTable : public CompileSheetTest { };

// Works on one window for both passes. The inner loops walk the whole chain for each command, so a
// second responder with the same command raises the count even when the sheet comes first.
TEST_F(CompileSheetCommandTable, EachFormatCommandHasOneHandlerAndTheSheetsState)
{
    writeFormat(projectFormats() + QStringLiteral("/x.plmformat"), QStringLiteral("P-MINE"), QStringLiteral("Mine"));
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    ASSERT_TRUE(sheet.window());
    // focusWidget() is null when no child has taken the focus; the chain then starts at the window
    // itself.
    QWidget* start = sheet.window()->focusWidget() ? sheet.window()->focusWidget() : sheet.window();
    const std::vector<platform::Responder*> chain = platform::ResponderChain::chainFrom(start);

    struct Row {
        platform::CommandId id;
        bool enabledOnProjectFormat;
        bool enabledOnBuiltInFormat;
    };
    namespace id = plmcommand;
    const Row rows[] = {
        {id::createNewFormat, true, true},
        {id::duplicateAndEditFormat, true, true},
        {id::editFormat, true, false},
        {id::deleteFormat, true, false},
        {id::importFormats, true, true},
        {id::importLegacyFormat, true, true},
        {id::exportFormat, true, true},
        {id::fixDuplicateFormatIDs, true, true},
    };
    // Collects the IDs of the table for the check after the loop. Both passes insert the same IDs,
    // and the set keeps each once.
    QSet<platform::CommandId> listed;
    for (const bool projectFormat : {true, false}) {
        SCOPED_TRACE(projectFormat ? "a project format" : "a built-in format");
        // The row is selected before validation because the expected state depends on it: edit and
        // delete are enabled for P-MINE and disabled for B-MANUSCRIPT.
        sheet.selectFormatRow(rowOf(sheet, projectFormat ? QStringLiteral("P-MINE") : QStringLiteral("B-MANUSCRIPT")));
        for (const Row& row : rows) {
            const std::string name = row.id.name().toStdString();
            listed.insert(row.id);
            platform::Responder* handler = nullptr;
            int holders = 0;
            for (platform::Responder* responder : chain) {
                if (responder->commands().contains(row.id)) {
                    ++holders;
                    handler = handler ? handler : responder;
                }
            }
            // ASSERT ends the test here, so a command without a holder never reaches validate()
            // with a null handler.
            ASSERT_EQ(holders, 1) << name;
            EXPECT_EQ(handler, &sheet) << name;
            const bool expected = projectFormat ? row.enabledOnProjectFormat : row.enabledOnBuiltInFormat;
            platform::MenuItemState item;
            EXPECT_EQ(platform::ResponderChain::validate(row.id, handler, item), expected) << name;
            EXPECT_EQ(sheet.validateUserInterfaceItem(row.id), expected) << name;
        }
    }
    // Every command the sheet registers is a format command of the table, besides the ones every window
    // controller registers (Close, Minimize, Undo, Redo).
    const platform::WindowController plainWindow;
    for (const platform::CommandId& registered : sheet.commands().ids()) {
        // Checks the direction the loop above can't: a command newly registered on the sheet but
        // left out of `rows` fails here.
        if (!plainWindow.commands().ids().contains(registered))
            EXPECT_TRUE(listed.contains(registered)) << registered.name().toStdString();
    }
}
