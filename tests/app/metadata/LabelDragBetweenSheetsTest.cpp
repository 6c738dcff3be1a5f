// Labels dragged from one project's settings sheet into another's on an Xvfb display, with real X input
// events (xdotool through the XTest extension): two names both projects have take the dragged colours (the
// question answered "Use dragged colors"), a new one is added, and after OK and a save the target project
// keeps them. The test runs this program once more on the display to show the two projects; the two talk
// through files. With PLM_SCREENSHOT_DIR set the screen after the drop is left there.

#include "tests/app/document/DocumentTestSupport.h"

#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/projectsettings/PLMLabelAndStatusPane.h"
#include "app/projectsettings/PLMProjectSettingsSheetController.h"
#include "app/window/PLMMainWindowController.h"
#include "framework/foundation/JXXMLValues.h"
#include "support/EventLoopWaiting.h"
#include "support/XvfbDrive.h"
#include "support/app/ProjectWindowOpening.h"

#include <QWidget>

namespace labeldragbetweensheetstest {

const char* const RoleVariable = "PLM_LABEL_DRAG_ROLE";
const char* const FolderVariable = "PLM_LABEL_DRAG_FOLDER";

using testtools::openProjectWithWindow;
using testtools::waitFor;

// "name=#rrggbb" for every label.
QString describe(const QVariantList& labels)
{
    QStringList parts;
    for (const QVariant& entry : labels) {
        const QVariantMap label = entry.toMap();
        const QColor color = label.value(PLMLabelColor).value<QColor>();
        parts << label.value(PLMLabelName).toString() + u'='
                + (color.isValid() ? color.name() : QStringLiteral("none"));
    }
    return parts.join(u',');
}

} // namespace labeldragbetweensheetstest

using namespace labeldragbetweensheetstest;

// The display side: both projects with their sheets open on the label pane, side by side; the source's Red
// and Blue recoloured and a new label Ochre, those three selected. It tells where the drag starts and ends,
// waits for the drop, confirms the target's sheet and saves.
TEST(LabelDragRole, Window)
{
    if (qEnvironmentVariable(RoleVariable) != QLatin1String("window"))
        GTEST_SKIP() << "run by LabelDragBetweenSheets.ThreeLabelsDraggedWithRealInputTakeTheirColours";
    int questions = 0;
    platform::Alert::setPresenter([&questions](const platform::Alert&) {
        ++questions;
        return platform::Alert::Response {platform::AlertFirstButtonReturn, false};
    });
    // Answered until both projects have closed.
    const std::shared_ptr<void> presenter(nullptr, [](void*) { platform::Alert::setPresenter(nullptr); });
    auto source = openProjectWithWindow(qEnvironmentVariable("PLM_LABEL_DRAG_SOURCE"), QRect(0, 0, 600, 500));
    auto target = openProjectWithWindow(qEnvironmentVariable("PLM_LABEL_DRAG_TARGET"), QRect(820, 0, 600, 500));
    ASSERT_TRUE(source && target);
    const std::shared_ptr<void> closing(nullptr, [source, target](void*) {
        for (const auto& project : {source, target}) {
            project->canCloseDocument(nullptr);
            project->close();
        }
    });
    source->orderFrontProjectSettingsSheetWithSelectedTab(1);
    target->orderFrontProjectSettingsSheetWithSelectedTab(1);
    PLMProjectSettingsSheetController& sourceSheet = *source->projectSettingsSheetController();
    PLMProjectSettingsSheetController& targetSheet = *target->projectSettingsSheetController();
    // Side by side and inside the screen: the sheets are wider than asked (their panes' least width), and a window
    // reaching past the screen's edge is moved back inside it, over the other.
    sourceSheet.window()->setGeometry(10, 40, 600, 560);
    targetSheet.window()->setGeometry(820, 40, 600, 560);
    PLMLabelAndStatusPane& from = *sourceSheet.labelPane();
    PLMLabelAndStatusPane& into = *targetSheet.labelPane();
    ASSERT_TRUE(waitFor([&] { return from.tableView()->isVisible() && into.tableView()->isVisible(); }, 20000));

    from.selectRows({});
    from.addEntry();
    from.commitEditing();
    from.setObjectValue(*from.tableView(), QStringLiteral("Ochre"),
        from.tableView()->tableColumnWithIdentifier(PLMLabelAndStatusPane::NameColumn), 7);
    const std::pair<int, QColor> colours[]
        = {{1, QColor(128, 0, 0)}, {5, QColor(0, 0, 128)}, {7, QColor(204, 153, 51)}};
    for (const auto& [row, color] : colours) {
        from.selectRows({row});
        from.changeColor(color);
    }
    from.selectRows({1, 5, 7});
    waitFor([] { return false; }, 500);

    platform::TableView& fromTable = *from.tableView();
    platform::TableView& intoTable = *into.tableView();
    const int nameColumn = fromTable.columnWithIdentifier(PLMLabelAndStatusPane::NameColumn);
    QRect startCell = fromTable.visualRect(fromTable.model()->index(7, nameColumn));
    const QPoint start = fromTable.viewport()->mapToGlobal(startCell.center());
    // Between Orange and Yellow of the target.
    const QRect endRow = intoTable.rectOfRow(3);
    const QPoint end = intoTable.viewport()->mapToGlobal(QPoint(endRow.center().x(), endRow.top() + 2));
    documenttest::writeBytes(testtools::exchangeFile(FolderVariable, QStringLiteral("points.txt")),
        QStringLiteral("%1 %2 %3 %4").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y()).toUtf8());

    const bool dropped = waitFor([&] { return into.list().size() > 7; }, 60000);
    waitFor([] { return false; }, 400);
    testtools::screenshotIfAsked(QStringLiteral("labels-dragged.png"));
    targetSheet.saveAndClose();
    sourceSheet.cancelAndClose();
    const bool saved = target->saveDocument(nullptr);
    documenttest::writeBytes(testtools::exchangeFile(FolderVariable, QStringLiteral("result.txt")),
        QStringLiteral("%1|%2|%3|%4")
            .arg(dropped ? QStringLiteral("dropped") : QStringLiteral("not-dropped"))
            .arg(questions)
            .arg(saved ? QStringLiteral("saved") : QStringLiteral("not-saved"))
            .arg(describe(target->labelList()))
            .toUtf8());
}

class LabelDragBetweenSheets : public testtools::XvfbDriven<ProjectDocumentTest> { };

TEST_F(LabelDragBetweenSheets, ThreeLabelsDraggedWithRealInputTakeTheirColours)
{
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    documenttest::SmallProject source(pathFor(QStringLiteral("Source.plum")));
    documenttest::SmallProject target(pathFor(QStringLiteral("Target.plum")));
    // A display of our own: the first free number from 214 on.
    ASSERT_TRUE(drive.startDisplay(214, QStringLiteral("1700x1024x24")));

    ASSERT_TRUE(drive.startWindow(QStringLiteral("LabelDragRole.Window"), RoleVariable, FolderVariable,
        pathFor(QStringLiteral("exchange")),
        {{QStringLiteral("PLM_LABEL_DRAG_SOURCE"), source.builder.path},
            {QStringLiteral("PLM_LABEL_DRAG_TARGET"), target.builder.path}}));
    const QString pointsFile = QStringLiteral("points.txt");
    ASSERT_TRUE(drive.waitForAnswer(pointsFile, 60000));
    const QStringList points = drive.answer(pointsFile).split(u' ');
    ASSERT_EQ(points.size(), 4);

    // Press on a selected label, move past the drag distance in small steps into the other sheet, let go.
    ASSERT_TRUE(drive.xdotool(testtools::xdotoolDragSteps(
        {points[0].toInt(), points[1].toInt()}, {points[2].toInt(), points[3].toInt()}, 12)));

    const QString resultFile = QStringLiteral("result.txt");
    ASSERT_TRUE(drive.waitForAnswer(resultFile, 90000));
    const QStringList result = drive.answer(resultFile).split(u'|');
    ASSERT_EQ(result.size(), 4);
    EXPECT_EQ(result[0], QStringLiteral("dropped"));
    EXPECT_EQ(result[1], QStringLiteral("1"));
    EXPECT_EQ(result[2], QStringLiteral("saved"));
    const QStringList labels = result[3].split(u',');
    ASSERT_EQ(labels.size(), 8) << result[3].toStdString();
    EXPECT_EQ(labels[1], QStringLiteral("Red=#800000"));
    EXPECT_EQ(labels[3], QStringLiteral("Ochre=#cc9933"));
    EXPECT_EQ(labels[6], QStringLiteral("Blue=#000080"));
    // The window may have quit while the answer was awaited: waitForFinished then says false.
    QProcess& window = drive.window();
    if (window.state() != QProcess::NotRunning)
        EXPECT_TRUE(window.waitForFinished(20000));
    EXPECT_EQ(window.state(), QProcess::NotRunning);
    EXPECT_EQ(window.exitCode(), 0) << window.readAllStandardOutput().toStdString();

    // What the target saved is what it reads.
    auto reopened = open(target.builder.path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(describe(reopened->labelList()), result[3]);
    reopened->close();
}
