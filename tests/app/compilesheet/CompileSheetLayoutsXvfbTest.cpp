// The compile window's section layout area on an Xvfb display with real X input (xdotool through XTest): the
// boxes of a draft with three section types, a click on a box that highlights its rows, the edit icon's popover
// shown and hidden by two clicks, and the page layout popover stepping to its second page with its arrow. The
// test runs this program once more on the display to show the window; the two talk through files. With
// PLM_SCREENSHOT_DIR set the screens are left there.

#include "CompileSheetTestSupport.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compilesheet/PLMCompileContentsPane.h"
#include "app/compilesheet/PLMCompilePageLayoutPreview.h"
#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"
#include "app/window/PLMMainWindowController.h"
#include "platform/appkit/Popover.h"
#include "support/EventLoopWaiting.h"
#include "support/XvfbDrive.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace compilelayoutsxvfbtest {

// Names of environment variables, not their values. The first tells the second process that it is
// to act as the window; the second names the folder through which both processes exchange their
// files.
const char* const RoleVariable = "PLM_LAYOUTS_XVFB_ROLE";
const char* const FolderVariable = "PLM_LAYOUTS_XVFB_FOLDER";

// Each step is reported in a file of its own. The driving test waits for the file to appear, so
// writing it is also the signal that the window is ready for the next click.
void tell(const QString& name, const QString& text)
{
    documenttest::writeBytes(testtools::exchangeFile(FolderVariable, name), text.toUtf8());
}

using testtools::screenshotIfAsked;

// Gives a screen position as two numbers with a space between, so that several points can be
// joined and split again by spaces.
QString point(const QPoint& global)
{
    return QStringLiteral("%1 %2").arg(global.x()).arg(global.y());
}

using testtools::waitFor;

using compilesheettest::CompileSheetTest;

// The display side: the compile window of the project; it tells where to click and what each click did.
TEST(CompileSheetLayoutsXvfbRole, Window)
{
    // In an ordinary run of the test program the variable is not set and this test skips itself;
    // it only does its work when the driving test starts it.
    if (qEnvironmentVariable(RoleVariable) != QLatin1String("window"))
        GTEST_SKIP() << "run by CompileSheetLayoutsXvfb.BoxesHighlightRowsAndThePopoversAnswerClicks";
    PLMCompileFormatLocations::setAppBundleCompileFormatsFolder(qEnvironmentVariable("PLM_LAYOUTS_XVFB_BUILTIN"));
    auto project = std::make_shared<PLMMainDocument>();
    ASSERT_TRUE(project->readFromURL(
        QUrl::fromLocalFile(qEnvironmentVariable("PLM_LAYOUTS_XVFB_PROJECT")), PLMProjectDocumentType, nullptr));
    // The maker is set for the whole program, so it is taken back as soon as this document has its
    // window controllers.
    PLMProjectPort::setWindowControllerMaker(&PLMMainWindowController::makeForDocument);
    project->makeWindowControllers();
    PLMProjectPort::setWindowControllerMaker(nullptr);
    project->mainWindowController()->window()->setGeometry(0, 0, 1260, 1000);
    project->mainWindowController()->window()->show();
    // A guard for the end of the scope: shared_ptr runs its deleter even for a null pointer, so
    // the sheet and then the project are closed also when an ASSERT leaves the test early. The
    // captured pointer keeps the document alive until then.
    const std::shared_ptr<void> closing(nullptr, [project](void*) {
        if (const auto& sheet = project->compileDraftSheetController())
            sheet->close();
        project->close();
    });
    project->orderFrontCompileDraftSheet();
    PLMCompileDraftSheetController& sheet = *project->compileDraftSheetController();
    // Lies within the 1280 by 1024 display: the right edge is at 1250 and the lower one at 840.
    // Points outside the screen could not be clicked.
    sheet.window()->setGeometry(10, 40, 1240, 800);
    PLMCompileSectionLayoutsPane& layouts = sheet.sectionLayoutsPane();
    PLMSectionLayoutsViewInterface& view = *layouts.sectionLayoutsView();
    ASSERT_TRUE(waitFor([&] { return view.documentView()->isVisible(); }, 20000));
    // A condition that is never true makes this a plain pause of 600 ms in which events are still
    // handled, so that layout and painting settle before positions are measured. The same form is
    // used for the other pauses.
    waitFor([] { return false; }, 600);
    QWidget* canvas = view.documentView();
    QToolButton* pageButton = sheet.pageLayoutPreview().button();
    // Seven fields: x and y of the first box, of its edit icon and of the page layout button, then
    // the number of boxes. The positions are global because xdotool clicks on the screen, not in a
    // widget.
    tell(QStringLiteral("points.txt"),
        QStringLiteral("%1 %2 %3 %4")
            .arg(point(canvas->mapToGlobal(view.rectOfSection(0).center().toPoint())))
            .arg(point(canvas->mapToGlobal(view.editIconRectOfSection(0).center().toPoint())))
            .arg(point(pageButton->mapToGlobal(pageButton->rect().center())))
            .arg(layouts.usedSectionLayoutPreviews().size()));
    screenshotIfAsked(QStringLiteral("compile-layout-boxes.png"));

    // The box's click highlights the chapter rows.
    const bool highlighted = waitFor([&] { return layouts.layoutHighlightedBinderDocuments().has_value(); }, 30000);
    waitFor([] { return false; }, 400);
    screenshotIfAsked(QStringLiteral("compile-layout-box-highlights.png"));
    QStringList titles;
    if (highlighted) {
        for (const PLMBinderDocumentPointer& item : *layouts.layoutHighlightedBinderDocuments())
            titles << item->title();
    }
    tell(QStringLiteral("highlight.txt"), titles.join(QLatin1Char(',')));

    // The edit icon's popover, then the same icon again.
    const bool shown = waitFor(
        [&] { return layouts.editSectionLayoutPopover() && layouts.editSectionLayoutPopover()->isShown(); }, 30000);
    waitFor([] { return false; }, 400);
    screenshotIfAsked(QStringLiteral("compile-edit-layout-popover.png"));
    tell(
        QStringLiteral("popover.txt"), shown ? layouts.editSectionLayoutButton()->text() : QStringLiteral("not-shown"));
    const bool hidden = waitFor([&] { return !layouts.editSectionLayoutPopover()->isShown(); }, 30000);
    // A click that would open it again would do so at once.
    waitFor([] { return false; }, 800);
    tell(QStringLiteral("hidden.txt"),
        hidden && !layouts.editSectionLayoutPopover()->isShown() ? QStringLiteral("hidden") : QStringLiteral("shown"));

    // The page layout popover and its right arrow.
    PLMCompilePageLayoutPreview& pages = sheet.pageLayoutPreview();
    const bool pageShown = waitFor([&] { return pages.popover() && pages.popover()->isShown(); }, 30000);
    waitFor([] { return false; }, 500);
    JXPrintInfoPreviewView& preview = *pages.previewView();
    screenshotIfAsked(QStringLiteral("compile-page-preview-1.png"));
    // Four fields: x and y of the right arrow, the page count and whether the popover was shown.
    // The arrow can only be located now, since the preview sits inside the popover.
    tell(QStringLiteral("arrow.txt"),
        QStringLiteral("%1 %2 %3")
            .arg(point(preview.mapToGlobal(preview.rightButtonRect().center().toPoint())))
            .arg(preview.pageCount())
            .arg(pageShown ? QStringLiteral("shown") : QStringLiteral("not-shown")));
    const bool stepped = waitFor([&] { return preview.currentPage() == 2; }, 30000);
    waitFor([] { return false; }, 400);
    screenshotIfAsked(QStringLiteral("compile-page-preview-2.png"));
    tell(QStringLiteral("result.txt"),
        QStringLiteral("%1|%2")
            .arg(preview.currentPage())
            .arg(stepped ? QStringLiteral("stepped") : QStringLiteral("stayed")));
}

class CompileSheetLayoutsXvfb : public testtools::XvfbDriven<CompileSheetTest> {
protected:
    QString answer(const QString& name)
    {
        // The limit of 90 seconds is longer than any single wait on the window side, so a step
        // that fails there can still be reported. When no file comes, the result holds the
        // window's output instead, which then appears in the failed comparison.
        if (!waitFor([&] { return QFileInfo::exists(drive.exchangeFile(name)); }, 90000))
            return QStringLiteral("no answer: ") + QString::fromUtf8(drive.window().readAllStandardOutput());
        // The file exists before its content is complete, so reading waits a moment longer.
        waitFor([] { return false; }, 100);
        return drive.answer(name);
    }

    void click(int x, int y)
    {
        // One xdotool call does it all: move, rest for 0.4 seconds so that the window can take in
        // the pointer's arrival, then press and release the left button.
        EXPECT_TRUE(drive.xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y),
            QStringLiteral("sleep"), QStringLiteral("0.4"), QStringLiteral("click"), QStringLiteral("1")}));
    }
};

TEST_F(CompileSheetLayoutsXvfb, BoxesHighlightRowsAndThePopoversAnswerClicks)
{
    REQUIRE_TOOL("Xvfb");
    REQUIRE_TOOL("xdotool");
    using compiletest::ChapterType;
    using compiletest::MatterType;
    using compiletest::SceneType;
    // Three section types in the draft: Chapter (layout A), Scene (B) and Matter (A) give three boxes.
    project->scenes.at(1)->setSectionType(MatterType);
    project->builder.write();
    QVariantMap a = compiletest::sectionLayout(QStringLiteral("L-A"), true, true, 3, 1);
    a.insert(PLMSectionLayoutName, QStringLiteral("Chapter"));
    QVariantMap b = compiletest::sectionLayout(QStringLiteral("L-B"), true, true, 1, 0, QStringLiteral("* * *"));
    b.insert(PLMSectionLayoutName, QStringLiteral("Scene"));
    QVariantMap options = PLMCompileDraftHelper::defaultCompileFormatOptions();
    options.insert(PLMCompileFormatIdentifier, QStringLiteral("P-NOVEL"));
    options.insert(PLMCompileFormatName, QStringLiteral("Novel"));
    options.insert(PLMCompileFormatSupportedFileTypes, compilesheettest::types({1, 2}));
    options.insert(PLMCompileFormatSectionLayouts, QVariantList {a, b});
    options.insert(PLMCompileFormatDifferentFirstPageHeaderAndFooter, true);
    options.insert(PLMCompileFormatFirstPageForRegularHeaderAndFooter, 1);
    options.insert(PLMCompileFormatCenterHeaderString, QStringLiteral("Novel - <$p>"));
    PLMCompileFormatDataManager manager;
    manager.setFormatCompileOptions(options);
    documenttest::writeBytes(projectFormats() + QStringLiteral("/Novel.plmformat"), manager.xmlData());
    QVariantList map;
    // Chapter and Matter share layout L-A, yet three boxes are expected: there is one for each
    // section type, not one for each layout.
    for (const auto& [type, layout] :
        {std::pair {ChapterType, "L-A"}, std::pair {SceneType, "L-B"}, std::pair {MatterType, "L-A"}})
        map << QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, type},
            {PLMSectionLayoutsMapSectionLayoutIdentifier, QString::fromLatin1(layout)}};
    writeSettings(1, {{1, QStringLiteral("P-NOVEL")}},
        {{QStringLiteral("P-NOVEL"), QVariantMap {{PLMFormatSettingsSectionLayoutsMap, map}}}});

    ASSERT_TRUE(drive.startDisplay(241, QStringLiteral("1280x1024x24")));

    // Starts this program again, limited to the role test, and passes it the project and the
    // folder of built-in formats through the environment.
    ASSERT_TRUE(drive.startWindow(QStringLiteral("CompileSheetLayoutsXvfbRole.Window"), RoleVariable, FolderVariable,
        pathFor(QStringLiteral("exchange")),
        {{QStringLiteral("PLM_LAYOUTS_XVFB_PROJECT"), project->builder.path},
            {QStringLiteral("PLM_LAYOUTS_XVFB_BUILTIN"), builtIn}}));

    const QStringList points = answer(QStringLiteral("points.txt")).split(u' ');
    // Checked before the fields are used, as a missing answer comes back as an error text with
    // some other number of words.
    ASSERT_EQ(points.size(), 7) << points.join(u' ').toStdString();
    EXPECT_EQ(points[6], QStringLiteral("3"));
    click(points[0].toInt(), points[1].toInt());
    // Matter uses the same layout but its row is not expected here: the highlight follows the
    // section type of the box that was clicked.
    EXPECT_EQ(answer(QStringLiteral("highlight.txt")), QStringLiteral("Chapter One,Chapter Two"));

    click(points[2].toInt(), points[3].toInt());
    EXPECT_EQ(answer(QStringLiteral("popover.txt")), QStringLiteral("Edit \"Chapter\" Layout"));
    // Clicks the same point again. The popover must close and stay closed; the window side waits
    // 800 ms before it answers, so a popover reopened by this click would be noticed.
    click(points[2].toInt(), points[3].toInt());
    EXPECT_EQ(answer(QStringLiteral("hidden.txt")), QStringLiteral("hidden"));

    click(points[4].toInt(), points[5].toInt());
    const QStringList arrow = answer(QStringLiteral("arrow.txt")).split(u' ');
    ASSERT_EQ(arrow.size(), 4) << arrow.join(u' ').toStdString();
    EXPECT_EQ(arrow[2], QStringLiteral("2"));
    EXPECT_EQ(arrow[3], QStringLiteral("shown"));
    // The click is sent only after the window has told where the arrow is, and the answer to it
    // must give page 2 of the 2 pages reported above.
    click(arrow[0].toInt(), arrow[1].toInt());
    EXPECT_EQ(answer(QStringLiteral("result.txt")), QStringLiteral("2|stepped"));
    // The window may have quit while the answer was awaited: waitForFinished then says false.
    QProcess& window = drive.window();
    if (window.state() != QProcess::NotRunning)
        EXPECT_TRUE(window.waitForFinished(20000));
    EXPECT_EQ(window.state(), QProcess::NotRunning);
    EXPECT_EQ(window.exitStatus(), QProcess::NormalExit);
}

} // namespace compilelayoutsxvfbtest
