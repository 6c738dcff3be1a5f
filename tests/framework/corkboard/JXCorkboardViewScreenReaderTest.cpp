// Run by the DisplayRun test on a display with an accessibility bus of its own: a screen reader (pyatspi)
// finds a card by its title and text, reads it as an index card of a list, and focuses it, which selects the
// card.
#include "FakeCorkboardDataSource.h"
#include "support/DisplayRun.h"
#include "support/ScreenReaderRun.h"

#include "platform/appkit/ScrollView.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const char* const screenReaderScript = R"py(
target = sys.argv[1]

card = wait_for(lambda node: node.name == target, 16)
if card is None:
    print("no element named", target)
    sys.exit(1)
print("found", card.getRoleName())
print("description", card.description)
print("parent", card.parent.getRoleName())
states = card.getState()
print("selectable" if states.contains(pyatspi.STATE_SELECTABLE) else "not selectable")
print("focused" if card.queryComponent().grabFocus() else "focus refused")
deadline = time.time() + 10
while not card.getState().contains(pyatspi.STATE_SELECTED) and time.time() < deadline:
    time.sleep(0.1)
print("selected" if card.getState().contains(pyatspi.STATE_SELECTED) else "not selected")
)py";

} // namespace

TEST(CorkboardReadAloud, ScreenReaderFindsAndFocusesACard)
{
    REQUIRE_DISPLAY_RUN();
    if (qEnvironmentVariableIsEmpty("PLM_ACCESSIBILITY_BUS_TEST"))
        GTEST_SKIP() << "runs with the accessibility bus that DisplayRun.CorkboardReadByAScreenReader sets up";
    platform::ScrollView scrollView;
    auto* view = new JXCorkboardView;
    FakeCorkboardDataSource source;
    source.flatCount = 3;
    source.titles = {{0, QStringLiteral("Opening")}, {1, QStringLiteral("Scene")}, {2, QStringLiteral("Close")}};
    source.texts = {{1, QStringLiteral("Arrival")}};
    scrollView.setDocumentView(view);
    view->setDataSource(&source);
    scrollView.resize(900, 600);
    scrollView.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&scrollView));

    QTemporaryDir folder;
    QProcess reader;
    ASSERT_TRUE(testtools::screenReaderStarted(reader, folder, screenReaderScript, {QStringLiteral("Scene: Arrival")}));
    // The board answers the reader's questions from this thread's event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 60000));
    const QString output = QString::fromUtf8(reader.readAll());
    EXPECT_TRUE(output.contains(QStringLiteral("found list item\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("description index card\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("parent list\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\nselectable\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\nfocused\n"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("\nselected\n"))) << output.toStdString();
    EXPECT_EQ(view->selectedCardIndexes(), platform::IndexSet {1});
    view->setDataSource(nullptr);
}
