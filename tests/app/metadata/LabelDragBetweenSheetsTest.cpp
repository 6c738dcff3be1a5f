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

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <QWidget>

namespace labeldragbetweensheetstest {

const char* const RoleVariable = "PLM_LABEL_DRAG_ROLE";
const char* const FolderVariable = "PLM_LABEL_DRAG_FOLDER";

QString exchangeFile(const QString& name)
{
    return QDir(qEnvironmentVariable(FolderVariable)).filePath(name);
}

using testtools::waitFor;

std::shared_ptr<PLMMainDocument> openWithWindow(const QString& path, const QRect& geometry)
{
    auto document = std::make_shared<PLMMainDocument>();
    if (!document->readFromURL(QUrl::fromLocalFile(path), PLMProjectDocumentType, nullptr))
        return nullptr;
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    document->makeWindowControllers();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    QWidget* window = document->mainWindowController()->window();
    window->setGeometry(geometry);
    window->show();
    return document;
}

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
    auto source = openWithWindow(qEnvironmentVariable("PLM_LABEL_DRAG_SOURCE"), QRect(0, 0, 600, 500));
    auto target = openWithWindow(qEnvironmentVariable("PLM_LABEL_DRAG_TARGET"), QRect(820, 0, 600, 500));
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
    documenttest::writeBytes(exchangeFile(QStringLiteral("points.txt")),
        QStringLiteral("%1 %2 %3 %4").arg(start.x()).arg(start.y()).arg(end.x()).arg(end.y()).toUtf8());

    const bool dropped = waitFor([&] { return into.list().size() > 7; }, 60000);
    waitFor([] { return false; }, 400);
    if (!qEnvironmentVariableIsEmpty("PLM_SCREENSHOT_DIR")) {
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save(
                QDir(qEnvironmentVariable("PLM_SCREENSHOT_DIR")).filePath(QStringLiteral("labels-dragged.png")));
    }
    targetSheet.saveAndClose();
    sourceSheet.cancelAndClose();
    const bool saved = target->saveDocument(nullptr);
    documenttest::writeBytes(exchangeFile(QStringLiteral("result.txt")),
        QStringLiteral("%1|%2|%3|%4")
            .arg(dropped ? QStringLiteral("dropped") : QStringLiteral("not-dropped"))
            .arg(questions)
            .arg(saved ? QStringLiteral("saved") : QStringLiteral("not-saved"))
            .arg(describe(target->labelList()))
            .toUtf8());
}

class LabelDragBetweenSheets : public ProjectDocumentTest {
protected:
    void TearDown() override
    {
        for (QProcess* process : {&m_window, &m_server}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        ProjectDocumentTest::TearDown();
    }

    QProcess m_server;
    QProcess m_window;
};

TEST_F(LabelDragBetweenSheets, ThreeLabelsDraggedWithRealInputTakeTheirColours)
{
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    documenttest::SmallProject source(pathFor(QStringLiteral("Source.plum")));
    documenttest::SmallProject target(pathFor(QStringLiteral("Target.plum")));
    // A display of our own: the first free number from 214 on.
    int display = 214;
    while (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display))
        || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display)))
        ++display;
    m_server.start(testtools::findTool(QStringLiteral("Xvfb")),
        {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1700x1024x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    ASSERT_TRUE(m_server.waitForStarted());
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)); }, 10000));

    const QString exchange = pathFor(QStringLiteral("exchange"));
    QDir().mkpath(exchange);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":%1").arg(display));
    QProcessEnvironment windowEnvironment = environment;
    windowEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    windowEnvironment.insert(QString::fromLatin1(RoleVariable), QStringLiteral("window"));
    windowEnvironment.insert(QString::fromLatin1(FolderVariable), exchange);
    windowEnvironment.insert(QStringLiteral("PLM_LABEL_DRAG_SOURCE"), source.builder.path);
    windowEnvironment.insert(QStringLiteral("PLM_LABEL_DRAG_TARGET"), target.builder.path);
    m_window.setProcessEnvironment(windowEnvironment);
    m_window.setProcessChannelMode(QProcess::MergedChannels);
    m_window.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=LabelDragRole.Window")});
    ASSERT_TRUE(m_window.waitForStarted());
    const QString pointsFile = QDir(exchange).filePath(QStringLiteral("points.txt"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(pointsFile); }, 60000))
        << m_window.readAllStandardOutput().toStdString();
    const QStringList points = QString::fromUtf8(TemporaryFolderTest::readFile(pointsFile)).split(u' ');
    ASSERT_EQ(points.size(), 4);
    const int x1 = points[0].toInt(), y1 = points[1].toInt(), x2 = points[2].toInt(), y2 = points[3].toInt();

    // Press on a selected label, move past the drag distance in small steps into the other sheet, let go.
    QStringList steps {QStringLiteral("mousemove"), QString::number(x1), QString::number(y1), QStringLiteral("sleep"),
        QStringLiteral("0.3"), QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
        QStringLiteral("0.3")};
    for (int i = 1; i <= 12; ++i) {
        steps << QStringLiteral("mousemove") << QString::number(x1 + (x2 - x1) * i / 12 + (i % 2))
              << QString::number(y1 + (y2 - y1) * i / 12) << QStringLiteral("sleep") << QStringLiteral("0.15");
    }
    steps << QStringLiteral("mousemove") << QString::number(x2) << QString::number(y2) << QStringLiteral("sleep")
          << QStringLiteral("0.5") << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess xdotool;
    xdotool.setProcessEnvironment(environment);
    xdotool.start(testtools::findTool(QStringLiteral("xdotool")), steps);
    ASSERT_TRUE(xdotool.waitForFinished(30000));
    EXPECT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();

    const QString resultFile = QDir(exchange).filePath(QStringLiteral("result.txt"));
    ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(resultFile); }, 90000))
        << m_window.readAllStandardOutput().toStdString();
    const QStringList result = QString::fromUtf8(TemporaryFolderTest::readFile(resultFile)).split(u'|');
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
    if (m_window.state() != QProcess::NotRunning)
        EXPECT_TRUE(m_window.waitForFinished(20000));
    EXPECT_EQ(m_window.state(), QProcess::NotRunning);
    EXPECT_EQ(m_window.exitCode(), 0) << m_window.readAllStandardOutput().toStdString();

    // What the target saved is what it reads.
    auto reopened = open(target.builder.path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(describe(reopened->labelList()), result[3]);
    reopened->close();
}
