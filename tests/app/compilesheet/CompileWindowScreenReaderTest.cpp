// The compile window read by a screen reader (pyatspi) on a display with an accessibility bus of its own: its
// pop-ups are named by their labels, not their values, and read their values as their text, the add button by what
// it does, every control that takes the focus has a name, the Include cells are check boxes with their state, and
// no text field without the focus is heard while the writer moves through the formats.

#include "CompileSheetTestSupport.h"

#include "app/compilesheet/PLMCompileContentsPane.h"
#include "platform/appkit/TableView.h"

#include "support/DisplayRun.h"
#include "support/ScreenReaderRun.h"

#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using compilesheettest::CompileSheetTest;

namespace compilewindowscreenreadertest {

// Finds the window by its type pop-up, then prints what a reader hears of each control that shows.
const char* const compileWindowReaderScript = R"py(
type_name = sys.argv[1]

def is_type_pop_up(node):
    return node.getRole() == pyatspi.ROLE_COMBO_BOX and node.name == type_name

pop_up = wait_for(is_type_pop_up, 40)
if pop_up is None:
    print("no pop-up named", repr(type_name), flush=True)
    sys.exit(1)
window = pop_up
while window.parent is not None and window.getRole() not in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME):
    window = window.parent

nameless = []
include_cells = []
list_items = []

def walk(node, depth):
    if node is None or depth > 40:
        return
    try:
        states = node.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            return
        role = node.getRole()
        if role == pyatspi.ROLE_TABLE_CELL:
            # The bridge passes a cell's checked state on (not that it is checkable).
            if node.name == "Include":
                include_cells.append(states.contains(pyatspi.STATE_CHECKED))
            return
        if role == pyatspi.ROLE_LIST_ITEM:
            list_items.append(node.name)
        if role == pyatspi.ROLE_COMBO_BOX:
            # A reader says the label, then the choice, which it reads as the pop-up's text.
            try:
                value = node.queryText().getText(0, -1)
            except NotImplementedError:
                value = None
            print("combo", repr(node.name), flush=True)
            print("combo", repr(node.name), "value", repr(value), flush=True)
            if not node.name.strip():
                nameless.append(node.getRoleName())
            return
        if states.contains(pyatspi.STATE_FOCUSABLE):
            if not node.name.strip():
                nameless.append(node.getRoleName())
            print("control", node.getRoleName(), repr(node.name), flush=True)
        for i in range(node.childCount):
            walk(node.getChildAtIndex(i), depth + 1)
    except Exception as error:
        print("unreadable", error, flush=True)

walk(window, 0)
print("nameless", len(nameless), " ".join(nameless), flush=True)
print("list items", len(list_items), flush=True)
print("unnamed items", sum(1 for name in list_items if not name.strip()), flush=True)
print("indented items", sum(1 for name in list_items if name != name.strip()), flush=True)
print("include cells", " ".join("checked" if each else "unchecked" for each in include_cells), flush=True)

# Then what it hears from text fields while the user works elsewhere in the window, until told to stop.
unfocused = []

def text_listener(event):
    try:
        if not event.source.getState().contains(pyatspi.STATE_FOCUSED):
            unfocused.append(event.type + " " + event.source.getRoleName() + " " + repr(event.source.name))
    except Exception:
        pass

listen_until(sys.argv[2], text_listener,
    "object:text-changed", "object:text-caret-moved", "object:text-selection-changed")
print("unfocused text events", len(unfocused), flush=True)
for line in unfocused:
    print("unfocused", line, flush=True)
)py";

} // namespace compilewindowscreenreadertest

class CompileWindowScreenReader : public CompileSheetTest { };

TEST_F(CompileWindowScreenReader, PopUpsButtonsAndIncludeCellsReadByTheirNamesAndStates)
{
    REQUIRE_DISPLAY_RUN();
    if (qEnvironmentVariableIsEmpty("PLM_ACCESSIBILITY_BUS_TEST"))
        GTEST_SKIP() << "runs with the accessibility bus that DisplayRun.CompileWindowReadByAScreenReader sets up";
    writeSettings(2, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    QWidget* window = sheet.window();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The values the pop-ups show, which are no names for them, and what a reader hears of each: its label, then
    // its value.
    QStringList values;
    QStringList heard;
    for (QComboBox* popUp : window->findChildren<QComboBox*>()) {
        if (!popUp->isVisibleTo(window) || popUp->currentText().isEmpty())
            continue;
        values << popUp->currentText();
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(popUp);
        ASSERT_TRUE(node);
        heard << QStringLiteral("combo '%1' value '%2'\n").arg(node->text(QAccessible::Name), popUp->currentText());
    }
    ASSERT_FALSE(values.isEmpty());
    // The font override pop-up is named by its own label, not by the heading of the section layouts above it.
    EXPECT_TRUE(
        heard.contains(QStringLiteral("combo 'Override text font with' value 'Determined by Section Layout'\n")))
        << heard.join(QString()).toStdString();
    // The first item taken out of the compile by a click on its box, so that the cells show both states.
    platform::TableView* contents = sheet.contentsPane().contentTableView();
    const int include = contents->columnWithIdentifier(PLMCompileContentsPane::IncludeColumn);
    ASSERT_GE(include, 0);
    ASSERT_GT(contents->model()->rowCount(), 1);
    const QModelIndex firstBox = contents->model()->index(0, include);
    ASSERT_TRUE(firstBox.data().toBool());
    QTest::mouseClick(contents->viewport(), Qt::LeftButton, Qt::NoModifier, contents->visualRect(firstBox).center());
    QCoreApplication::processEvents();
    ASSERT_FALSE(contents->model()->index(0, include).data().toBool());

    QTemporaryDir folder;
    QProcess reader;
    const QString stopFile = folder.filePath(QStringLiteral("stop"));
    ASSERT_TRUE(testtools::screenReaderStarted(reader, folder, compilewindowscreenreadertest::compileWindowReaderScript,
        {QStringLiteral("Compile for"), stopFile}));
    // The window answers the reader's questions from this thread's event loop.
    QString output;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            output += QString::fromUtf8(reader.readAll());
            return output.contains(QStringLiteral("\nlistening\n")) || reader.state() == QProcess::NotRunning;
        },
        90000));
    // The writer moves through the formats with the keyboard in their list: the panes show each format's settings.
    QListWidget* formats = sheet.formatsTableView();
    ASSERT_TRUE(formats);
    formats->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return formats->hasFocus(); }));
    const int firstFormat = formats->currentRow();
    QTest::keyClick(formats, Qt::Key_Down);
    ASSERT_TRUE(QTest::qWaitFor([&] { return formats->currentRow() != firstFormat; }));
    QTest::keyClick(formats, Qt::Key_Up);
    ASSERT_TRUE(QTest::qWaitFor([&] { return formats->currentRow() == firstFormat; }));
    // A moment for a late event to reach the reader: it could only miss one, never fail a quiet window.
    QTest::qWait(500);
    QFile(stopFile).open(QIODevice::WriteOnly);
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 90000));
    output += QString::fromUtf8(reader.readAll());
    const std::string shown = output.toStdString();
    EXPECT_EQ(reader.exitCode(), 0) << shown;
    EXPECT_TRUE(output.contains(QStringLiteral("combo 'Compile for'\n"))) << shown;
    for (const QString& value : std::as_const(values))
        EXPECT_FALSE(output.contains(QStringLiteral("combo '%1'\n").arg(value))) << value.toStdString() << "\n"
                                                                                 << shown;
    for (const QString& line : std::as_const(heard))
        EXPECT_TRUE(output.contains(line)) << line.toStdString() << "\n" << shown;
    EXPECT_TRUE(output.contains(QStringLiteral("nameless 0 \n"))) << shown;
    // No text field without the focus says a word while the writer moves through the formats.
    EXPECT_TRUE(output.contains(QStringLiteral("\nunfocused text events 0\n"))) << shown;
    EXPECT_TRUE(output.contains(QRegularExpression(QStringLiteral("\ncontrol [a-z ]+ 'Add Format'\n")))) << shown;
    EXPECT_FALSE(output.contains(QStringLiteral("unreadable"))) << shown;
    // The formats list's headings and formats are its items, each read by its name; its spacing rows are none.
    EXPECT_FALSE(output.contains(QStringLiteral("\nlist items 0\n"))) << shown;
    EXPECT_TRUE(output.contains(QStringLiteral("\nunnamed items 0\n"))) << shown;
    EXPECT_TRUE(output.contains(QStringLiteral("\nindented items 0\n"))) << shown;
    // Each Include cell in the order of the rows, with the state its box shows.
    QStringList states;
    for (int row = 0; row < contents->model()->rowCount(); ++row)
        states << (contents->model()->data(contents->model()->index(row, include)).toBool()
                ? QStringLiteral("checked")
                : QStringLiteral("unchecked"));
    ASSERT_FALSE(states.isEmpty());
    EXPECT_TRUE(output.contains(QStringLiteral("include cells %1\n").arg(states.join(u' ')))) << shown;
}

// The screen reader on the display run's own accessibility bus.
TEST(DisplayRun, CompileWindowReadByAScreenReader)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "started by the offscreen run, which sets up the accessibility bus";
    REQUIRE_TOOL("dbus-daemon");
    if (!testtools::screenReaderToolsInstalled())
        SKIP_OR_FAIL_IN_CI() << "at-spi2-core and python3-pyatspi are needed";
    EXPECT_TRUE(testtools::displayRunPassesOnAnAccessibilityBus(QStringLiteral("CompileWindowScreenReader.*")));
}
