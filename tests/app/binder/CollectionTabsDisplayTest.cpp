// The collection tabs of a real project window on a display: a tab dragged with real X input (xdotool) to a
// new place keeps it after the project is saved and opened again, read back from the saved index with
// xmllint; a tab recoloured from the colour panel's command. Pictures are left for a look. Run by
// DisplayRunTest.cpp.
#include "CollectionsTestSupport.h"

#include "app/binderview/PLMCollectionTabListView.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "framework/tables/JXTabListView.h"
#include "platform/appkit/StandardCommandIds.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"

#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace collectiontabsdisplaytest {

bool runXdotool(const QStringList& steps)
{
    QProcess xdotool;
    xdotool.start(testtools::findTool(QStringLiteral("xdotool")), steps);
    // The drag's own event loop keeps running while the pointer moves.
    if (!QTest::qWaitFor([&] { return xdotool.state() == QProcess::NotRunning; }, 30000))
        return false;
    return xdotool.exitStatus() == QProcess::NormalExit && xdotool.exitCode() == 0;
}

void shoot(const QString& name)
{
    QTest::qWait(300);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(testtools::screenshotPath(name));
}

} // namespace collectiontabsdisplaytest

using namespace collectiontabsdisplaytest;

class CollectionTabsOnDisplayTest : public CollectionsTest {
protected:
    JXTabListView* tabList() const { return qobject_cast<JXTabListView*>(collections().tabListView()->view()); }
    QPoint globalCentreOfTab(int index) const
    {
        JXTabListView* view = tabList();
        return view->mapToGlobal(view->qtRectFromView(view->frameOfTabAtIndex(index)).center().toPoint());
    }
    QStringList savedTitles()
    {
        const QString path = document->fileURL().toLocalFile();
        EXPECT_TRUE(
            document->saveToURL(document->fileURL(), PLMProjectDocumentType, platform::SaveOperation::Save, nullptr));
        EXPECT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
        const QStringList index = QDir(path).entryList({QStringLiteral("*.plumx")});
        if (index.size() != 1)
            return {};
        const testtools::ToolResult listed = testtools::runTool(QStringLiteral("xmllint"),
            {QStringLiteral("--xpath"), QStringLiteral("//Collections/Collection/Title/text()"),
                QDir(path).filePath(index.first())});
        return QString::fromUtf8(listed.standardOutput).split(u'\n', Qt::SkipEmptyParts);
    }
};

TEST_F(CollectionTabsOnDisplayTest, ATabDraggedToANewPlaceKeepsItAfterSaveAndReopen)
{
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("xdotool");
    REQUIRE_TOOL("xmllint");
    openWindow([](PLMMainDocument& project) {
        PLMProjectDisplayPort::of(project).crossPlatformUIStates().collectionsListVisible = true;
    });
    controller->window()->move(0, 0);
    controller->window()->resize(1000, 800);
    controller->window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()));
    addCollection(QStringLiteral("Ideas"), {"s1", "a"});
    addCollection(QStringLiteral("Places"), {"s2"});
    addCollection(QStringLiteral("People"), {"b"});
    QApplication::processEvents();
    ASSERT_NE(tabList(), nullptr);
    ASSERT_EQ(tabList()->numberOfTabs(), 5);
    ASSERT_EQ(collectionTitles(), (QStringList {"Binder", "Search Results", "Ideas", "Places", "People"}));
    // The tab list is tall enough for every tab on screen.
    ASSERT_TRUE(tabList()->visibleRegion().boundingRect().contains(
        tabList()->qtRectFromView(tabList()->frameOfTabAtIndex(4)).toAlignedRect()));
    shoot(QStringLiteral("collection-tabs-before.png"));

    // People (tab 4, the top one) dragged onto the lower half of Ideas (tab 2) goes in front of it.
    const QPoint start = globalCentreOfTab(4);
    const QPoint end = globalCentreOfTab(2) + QPoint(0, 7);
    ASSERT_TRUE(runXdotool({QStringLiteral("mousemove"), QString::number(start.x()), QString::number(start.y()),
        QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousedown"), QStringLiteral("1"),
        QStringLiteral("mousemove"), QString::number(start.x()), QString::number(start.y() + 10),
        QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousemove"), QString::number(end.x()),
        QString::number(end.y() - 10), QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousemove"),
        QString::number(end.x()), QString::number(end.y()), QStringLiteral("sleep"), QStringLiteral("0.3"),
        QStringLiteral("mouseup"), QStringLiteral("1")}));
    const QStringList moved {"Binder", "Search Results", "People", "Ideas", "Places"};
    EXPECT_TRUE(QTest::qWaitFor([&] { return collectionTitles() == moved; }, 10000))
        << collectionTitles().join(u',').toStdString();
    shoot(QStringLiteral("collection-tabs-after-drag.png"));

    // Recoloured through the colour panel's command to the selected tab.
    collections().goToCollection(collections().collections().at(3));
    QObject panel;
    panel.setProperty("color", QColor(200, 120, 220));
    tabList()->runCommand(platform::command::changeColor, &panel);
    EXPECT_EQ(collections().collections().at(3)->color().toRgb(), QColor(200, 120, 220));
    shoot(QStringLiteral("collection-tabs-recoloured.png"));

    EXPECT_EQ(savedTitles(), moved);
    reopen();
    EXPECT_EQ(collectionTitles(), moved);
    EXPECT_EQ(collections().collections().at(3)->color().toRgb(), QColor(200, 120, 220));
}
