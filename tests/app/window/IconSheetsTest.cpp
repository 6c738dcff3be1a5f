// The icon manager and character icon sheets of a real project window: imports and their alerts and
// notifications, renames that items follow, icons copied between the lists (also dragged with xdotool on a
// display), and the character icons listed, applied and offered again.

#include "WindowTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/metadata/PLMIconManagerSheetController.h"
#include "app/metadata/PLMUnicodeIconEntryKeys.h"
#include "app/projectsettings/PLMIconListWidget.h"
#include "app/projectsettings/PLMIconManagerSheet.h"
#include "app/projectsettings/PLMUnicodeIconSheetManager.h"
#include "app/window/PLMDocumentWindowCommands.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "support/DisplayRun.h"
#include "tests/support/ExternalTool.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>

namespace iconsheetstest {

// Answers every alert with its first button and keeps the titles.
class Alerts {
public:
    // titles is declared before m_previous and so is already built when the presenter, which
    // writes to it, is installed.
    Alerts()
        : m_previous(platform::Alert::setPresenter([this](const platform::Alert& alert) {
            titles << alert.messageText;
            return platform::Alert::Response {platform::AlertFirstButtonReturn, false};
        }))
    {
    }
    // The presenter captures this object, so the previous one must be back in place before the
    // object is gone.
    ~Alerts() { platform::Alert::setPresenter(m_previous); }
    QStringList titles;

private:
    platform::Alert::Presenter m_previous;
};

// Returns void because ASSERT_TRUE can be used only in such functions. save() creates no folders,
// so the target folder must exist beforehand.
void writeImage(const QString& path, QSize size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(path));
}

} // namespace iconsheetstest

using namespace iconsheetstest;

// Works on two icon folders, one inside the project package and one in the application's support
// folder, through the sheets of an open window. Some tests write images straight into the
// application's folder; the sheet lists those once loadIconsFromDisk() has run or the sheet is
// opened.
class IconSheetsTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // Source images go in a folder of their own, apart from the icon folders that imports copy
        // them into.
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("pictures")));
        // Counts the announcements of changed icons. A new fixture is made for each test, so the
        // count starts at 0.
        notifications = platform::observe(PLMBinderIconSettingsDidChangeNotification, nullptr,
            [this](const platform::Notification&) { ++iconChanges; });
    }
    void TearDown() override
    {
        // This folder belongs to the application and not to the test's project, so icons left in
        // it would appear in the next test's lists.
        QDir(applicationIcons()).removeRecursively();
        // The loader keeps icons in memory as well, and the cache has to go along with the files
        // it was filled from.
        PLMIconManagerSheetController::sharedIconLoader().clearApplicationIconCache();
        ProjectWindowTest::TearDown();
    }
    QString picture(const QString& name) const { return folder.filePath(QStringLiteral("pictures/") + name); }
    // Asks for the folder to be created when it is missing, so a test can write an image there
    // without preparing anything.
    static QString applicationIcons()
    {
        return JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
            QStringLiteral("Icons"), true);
    }
    // Lies inside the project package. This merely builds the path and does not create the folder.
    QString projectIcons() const { return QDir(packagePath).filePath(QStringLiteral("Icons")); }
    // Needs an open window, as does sheet(), which goes through it.
    PLMDocumentWindowCommands& windowCommands() const { return *controller->documentWindowCommands(); }
    PLMIconManagerSheet& sheet() const { return windowCommands().iconManagerSheet(); }

    int iconChanges = 0;
    platform::ObserverToken notifications;
};

TEST_F(IconSheetsTest, ImportsAlertOnlyOnFailureAndNotifyOnlyOnSuccess)
{
    openWindow();
    Alerts alerts;
    writeImage(picture(QStringLiteral("Star.png")), {24, 24}, Qt::yellow);
    QFile text(picture(QStringLiteral("readme.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("words");
    text.close();
    sheet().loadIconsFromDisk();

    // One usable image and one text file in a single import. The image is copied all the same, but
    // the batch counts as failed: one alert for the whole of it and no change notification.
    sheet().addIconFiles_toList({picture(QStringLiteral("Star.png")), picture(QStringLiteral("readme.txt"))},
        PLMIconManagerSheet::List::Project);
    EXPECT_EQ(alerts.titles, QStringList {QStringLiteral("Some icons could not be copied.")});
    EXPECT_EQ(iconChanges, 0);
    EXPECT_EQ(sheet().fileNames(PLMIconManagerSheet::List::Project), QStringList {QStringLiteral("Star.png")});

    writeImage(picture(QStringLiteral("Moon.png")), {24, 24}, Qt::white);
    sheet().addIconFiles_toList({picture(QStringLiteral("Moon.png"))}, PLMIconManagerSheet::List::Project);
    // Still the one alert from before, so a clean import says nothing and announces itself once.
    EXPECT_EQ(alerts.titles.size(), 1);
    EXPECT_EQ(iconChanges, 1);
    // A replacement asks first.
    sheet().addIconFiles_toList({picture(QStringLiteral("Moon.png"))}, PLMIconManagerSheet::List::Project);
    // The alert names the file that would be replaced, and it is asked although source and target
    // hold the same picture.
    EXPECT_EQ(alerts.titles.last(),
        QStringLiteral("An icon with the filename 'Moon.png' already exists. Do you want "
                       "to replace it?"));
}

TEST_F(IconSheetsTest, RenamingAProjectIconCarriesItsItemsAlongAndCopyingKeepsTheSource)
{
    openWindow();
    Alerts alerts;
    writeImage(picture(QStringLiteral("Star.png")), {24, 24}, Qt::yellow);
    sheet().loadIconsFromDisk();
    sheet().addIconFiles_toList({picture(QStringLiteral("Star.png"))}, PLMIconManagerSheet::List::Project);
    // Scene 1 now refers to the icon by its filename, which is what the rename has to carry along.
    document->setCustomIconFilename_forBinderDocuments(QStringLiteral("Star.png"), {item(QStringLiteral("s1"))});

    // The new name is given without an extension and the file keeps its own, so Star.png becomes
    // Moon.png.
    EXPECT_TRUE(sheet().renameIcon(0, QStringLiteral("Moon"), PLMIconManagerSheet::List::Project));
    EXPECT_EQ(sheet().fileNames(PLMIconManagerSheet::List::Project), QStringList {QStringLiteral("Moon.png")});
    // An item stores just the filename, so without this update it would point at a file that no
    // longer exists.
    EXPECT_EQ(item(QStringLiteral("s1"))->iconFilename(), QStringLiteral("Moon.png"));
    // A name with a path in it is refused with an alert, since it would lead out of the icon
    // folder.
    EXPECT_FALSE(sheet().renameIcon(0, QStringLiteral("../x"), PLMIconManagerSheet::List::Project));
    EXPECT_EQ(alerts.titles.last(), QStringLiteral("Could not rename icon."));

    // From the application's list into the project's.
    writeImage(QDir(applicationIcons()).filePath(QStringLiteral("Cat.png")), {16, 16}, Qt::black);
    // The file was written behind the sheet's back, so the lists have to be read again before the
    // icon can be copied.
    sheet().loadIconsFromDisk();
    EXPECT_TRUE(sheet().copyIcons(
        {QStringLiteral("Cat.png")}, PLMIconManagerSheet::List::Application, PLMIconManagerSheet::List::Project));
    EXPECT_TRUE(QFileInfo::exists(QDir(projectIcons()).filePath(QStringLiteral("Cat.png"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(applicationIcons()).filePath(QStringLiteral("Cat.png"))));
    // The list is in name order and not in order of arrival: Cat.png was added last but comes
    // first.
    EXPECT_EQ(sheet().fileNames(PLMIconManagerSheet::List::Project), (QStringList {"Cat.png", "Moon.png"}));

    // Removing an application icon: items using it fall back to their type icon.
    const platform::Image typeIcon = document->iconForBinderDocument(item(QStringLiteral("s2")));
    writeImage(QDir(applicationIcons()).filePath(QStringLiteral("Dog.png")), {16, 16}, Qt::magenta);
    sheet().loadIconsFromDisk();
    document->setCustomIconFilename_forBinderDocuments(QStringLiteral("Dog.png"), {item(QStringLiteral("s2"))});
    // Shows that the custom icon is really in use, so that the equality at the end can only mean a
    // return to the type icon.
    EXPECT_FALSE(document->iconForBinderDocument(item(QStringLiteral("s2"))) == typeIcon);
    // An ASSERT, because the removal below goes by row and row 1 has to be Dog.png.
    ASSERT_EQ(sheet().fileNames(PLMIconManagerSheet::List::Application), (QStringList {"Cat.png", "Dog.png"}));
    // Earlier steps may have announced changes already, so the count is compared with its value at
    // this point and not with a fixed number.
    const int changes = iconChanges;
    sheet().removeIconsAtRows({1}, PLMIconManagerSheet::List::Application);
    EXPECT_GT(iconChanges, changes);
    EXPECT_FALSE(QFileInfo::exists(QDir(applicationIcons()).filePath(QStringLiteral("Dog.png"))));
    EXPECT_TRUE(document->iconForBinderDocument(item(QStringLiteral("s2"))) == typeIcon);
}

TEST_F(IconSheetsTest, CharacterIconsAreListedOnceSortedByNameAndAppliedFromTheSheet)
{
    // One image filename and one character in braces; the braces are what mark a character icon.
    // Set before the window opens, so that the list finds them when it is first made.
    setDefault(QStringLiteral("PLMRecentIcons"), QStringList {QStringLiteral("Star.png"), QStringLiteral("{\u2600}")});
    openWindow();
    // The list is made on first need, from the items' icons then.
    for (const char* name : {"s1", "s2"})
        item(QString::fromLatin1(name))->setIconFilename(QStringLiteral("{\u2605}"));
    // Set before allProjectUnicodeIconNames() is called, as an icon given directly to an item
    // later might not be in the list.
    item(QStringLiteral("a"))->setIconFilename(QStringLiteral("{A}"));
    PLMUnicodeIconSheetManager& manager = windowCommands().unicodeIconManagerCreatingIfNecessary();
    QStringList listed;
    // Entries are flattened to "character=sort name", so one comparison covers their number, their
    // names and their order.
    for (const QVariantMap& entry : document->allProjectUnicodeIconNames())
        listed << entry.value(PLMUnicodeIconCharacterName).toString() + u'='
                + entry.value(PLMUnicodeIconSortName).toString();
    // One entry per character icon, the recent image name skipped, the recent character listed.
    EXPECT_EQ(listed,
        (QStringList {QStringLiteral("{\u2605}=Black Star"), QStringLiteral("{\u2600}=Black Sun With Rays"),
            QStringLiteral("{A}=Latin Capital Letter A")}));

    manager.orderFrontForWindow_binderDocuments(controller->window(), {item(QStringLiteral("b"))});
    // The field is empty and there is nothing to apply, so OK stays off until text is entered and
    // goes off again when it is cleared.
    EXPECT_FALSE(manager.okButton()->isEnabled());
    manager.textField()->setText(QStringLiteral("ab"));
    EXPECT_TRUE(manager.okButton()->isEnabled());
    manager.textField()->clear();
    EXPECT_FALSE(manager.okButton()->isEnabled());
    // The result 0 stands for cancelling. The item's icon is checked afterwards, since the sheet
    // was opened for it.
    manager.closeSheet(0);
    EXPECT_TRUE(item(QStringLiteral("b"))->iconFilename().isEmpty()) << "cancel changes nothing";

    manager.orderFrontForWindow_binderDocuments(controller->window(), {item(QStringLiteral("b"))});
    manager.textField()->setText(QStringLiteral("ab"));
    manager.okButton()->click();
    // The text is typed without braces and stored with them, which marks it as characters and not
    // as a filename.
    EXPECT_EQ(item(QStringLiteral("b"))->iconFilename(), QStringLiteral("{ab}"));
    // The three entries from before and the new {ab}, which also goes to the front of the recent
    // icons.
    EXPECT_EQ(document->allProjectUnicodeIconNames().size(), 4);
    EXPECT_EQ(platform::UserDefaults::standard().stringArrayForKey(QStringLiteral("PLMRecentIcons")).first(),
        QStringLiteral("{ab}"));
    // The icon menus offer them.
    std::unique_ptr<platform::Menu> menu = document->unicodeIconsMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->numberOfItems(), 4);
    // The button is hidden exactly when no picker program is found, so the check holds on machines
    // with one and without.
    EXPECT_EQ(manager.charactersButton()->isHidden(), PLMUnicodeIconSheetManager::characterPickerProgram().isEmpty());
}

// Drags an application icon onto the project list with xdotool: run under xvfb-run with QT_QPA_PLATFORM=xcb
// and PLM_SCREENSHOT_DIR set (a picture of the sheet is left there). Offscreen, this executable's DisplayRun test runs
// it on a display of its own.
TEST_F(IconSheetsTest, AnApplicationIconDraggedOntoTheProjectListOnADisplay)
{
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("xdotool");
    openWindow();
    // Written before the sheet is opened, so that the icon is already in the application's list
    // and can be picked up at row 0.
    writeImage(QDir(applicationIcons()).filePath(QStringLiteral("Cat.png")), {16, 16}, Qt::darkGreen);
    windowCommands().orderFrontIconManagerSheet();
    QDialog* dialog = sheet().sheet();
    // Positions on screen mean something only once the dialog is shown, and real pointer input
    // would otherwise miss it.
    ASSERT_TRUE(dialog && QTest::qWaitForWindowExposed(dialog));
    QTest::qWait(300);
    PLMIconListWidget* from = sheet().listWidget(PLMIconManagerSheet::List::Application);
    PLMIconListWidget* to = sheet().listWidget(PLMIconManagerSheet::List::Project);
    // xdotool moves the real pointer, so both ends are given in screen coordinates and not in
    // those of the lists.
    const QPoint start = from->viewport()->mapToGlobal(from->visualItemRect(from->item(0)).center());
    const QPoint end = to->viewport()->mapToGlobal(to->viewport()->rect().center());
    // Real input through the XTest extension, sent while this program's event loop runs the drag.
    QStringList steps {QStringLiteral("mousemove"), QString::number(start.x()), QString::number(start.y()),
        QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("mousedown"), QStringLiteral("1"),
        QStringLiteral("sleep"), QStringLiteral("0.3")};
    // Ten moves with pauses let the drag start and follow the pointer, where a single jump could
    // go unnoticed. Odd steps are one pixel to the right: over a distance of 200, step 1 goes to
    // 21 and step 2 to 40. Step 10 is even and so ends exactly on the target.
    for (int step = 1; step <= 10; ++step) {
        const QPoint at = start + (end - start) * step / 10;
        steps << QStringLiteral("mousemove") << QString::number(at.x() + step % 2) << QString::number(at.y())
              << QStringLiteral("sleep") << QStringLiteral("0.1");
    }
    // The pause before the release lets the list receive the last move, so that the drop finds its
    // target.
    steps << QStringLiteral("sleep") << QStringLiteral("0.4") << QStringLiteral("mouseup") << QStringLiteral("1");
    QProcess xdotool;
    // Started without blocking: the drag is handled by this program's own event loop, which could
    // not run while waiting for the tool to end.
    xdotool.start(testtools::findTool(QStringLiteral("xdotool")), steps);
    ASSERT_TRUE(xdotool.waitForStarted());
    EXPECT_TRUE(waitUntil([&] { return xdotool.state() == QProcess::NotRunning; }));
    QScreen* screen = QGuiApplication::primaryScreen();
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(QDir(projectIcons()).filePath(QStringLiteral("Cat.png"))); }));
    // Dragging between the lists copies, so the application's file must still be there.
    EXPECT_TRUE(QFileInfo::exists(QDir(applicationIcons()).filePath(QStringLiteral("Cat.png"))));
    QTest::qWait(300);
    EXPECT_TRUE(screen->grabWindow(0).save(
        QDir(testtools::screenshotFolder()).filePath(QStringLiteral("icon-manager-after.png"))));
    sheet().closeIconManager();
}
