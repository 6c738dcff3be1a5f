// Custom icons of an opened project: setting and clearing them, the recent icons, renaming an icon file,
// the list of available icons and the icon menu's structure (families, recents, fixed commands).

#include "DocumentTestSupport.h"

#include <QTimeZone>

#include "app/binder/PLMBinderNotifications.h"
#include "app/metadata/PLMIconManagerSheetController.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QImage>

namespace customiconstest {

// The list under this key lives in the program's user defaults, not in the project, and holds the
// icon names as they were given, newest first.
const QString recentIconsKey = QStringLiteral("PLMRecentIcons");

// The image format follows from the suffix of the name, so "Star.bmp" becomes a real BMP file. A
// failed save marks the test as failed but leaves only this helper, because ASSERT_TRUE returns
// from the function it stands in.
void writeIcon(const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    QImage pixels(16, 16, QImage::Format_ARGB32);
    pixels.fill(Qt::red);
    ASSERT_TRUE(pixels.save(QDir(folder).filePath(name))) << name.toStdString();
}

// One line per item: "---" for separators, "." per indentation level, ">" before a submenu's lines. The
// built-in icons are left out (a family of them alone, and the separators they leave doubled, too) unless
// asked for.
QString iconMenuText(const platform::Menu& menu, int depth = 0, bool withBuiltIns = false)
{
    // Built-in items are recognised by the icon name in their represented object, not by their
    // title, which may be shortened to the part in parentheses.
    const QStringList builtIns = PLMIconManagerSheetController::customIconNames();
    QStringList lines;
    for (const platform::MenuItem* item : menu.items()) {
        QString line = QString(depth * 2, u' ');
        if (item->isSeparator()) {
            // A separator is written only after some other line. When the built-in items between
            // two separators are skipped, the second one finds "---" as the last entry and is
            // dropped. The test uses endsWith because the entry may be indented.
            if (!lines.isEmpty() && !lines.constLast().endsWith(QStringLiteral("---")))
                lines.append(line + QStringLiteral("---"));
            continue;
        }
        // An item with a submenu is not judged here, since its fate depends on what is left inside
        // the submenu.
        if (!withBuiltIns && !item->submenu() && builtIns.contains(item->representedObject().toString()))
            continue;
        // Each level down adds two spaces, so an item in a family's submenu reads "  Blue Book". A
        // family with nothing but built-in icons gives an empty text and is left out together with
        // its own title.
        const QString below = item->submenu() ? iconMenuText(*item->submenu(), depth + 1, withBuiltIns) : QString();
        if (item->submenu() && below.isEmpty())
            continue;
        // Submenu depth shows as leading spaces and the item's own indentation level as dots: a
        // recent icon at level 1 in the top menu reads ".F".
        lines.append(line + QString(item->indentationLevel(), u'.') + item->title() + (item->submenu() ? " >" : ""));
        if (item->submenu())
            lines.append(below);
    }
    // Built-in icons skipped at the end of the menu leave their separator as the last entry, so it
    // has to be taken off once the loop is over.
    while (!lines.isEmpty() && lines.constLast().endsWith(QStringLiteral("---")))
        lines.removeLast();
    return lines.join(u'\n');
}

} // namespace customiconstest

using namespace customiconstest;

class CustomIcons : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        // The recent icons would carry over from one test to the next, and the exact lists
        // expected below need an empty start. TearDown removes them again for the tests that
        // follow.
        platform::UserDefaults::standard().removeObject(recentIconsKey);
        projectIcons = QDir(project->builder.path).filePath(QStringLiteral("Icons"));
        applicationIcons = JXFileManagerExtensions::processesApplicationSupportSubfolderWithName_createIfNecessary(
            QStringLiteral("Icons"), true);
        ASSERT_FALSE(applicationIcons.isEmpty());
    }

    void TearDown() override
    {
        // The folder goes with everything in it, so icons one test wrote do not turn up in the
        // menu of another. The next SetUp asks for it to be created again.
        QDir(applicationIcons).removeRecursively();
        platform::UserDefaults::standard().removeObject(recentIconsKey);
        OpenedProjectTest::TearDown();
    }

    QString projectIcons;
    QString applicationIcons;
};

TEST_F(CustomIcons, SettingNamesKeepsFiveRecentIconsAndClearingKeepsThem)
{
    // The fixture's items belong to the builder. item() finds the opened document's own item with
    // the same unique ID, and that is the one the document changes.
    const PLMBinderDocumentPointer scene = item(project->scene);
    int notifications = 0;
    platform::ObserverToken token(platform::NotificationCenter::defaultCenter(),
        platform::NotificationCenter::defaultCenter().addObserver(PLMBinderIconSettingsDidChangeNotification,
            document.get(), [&notifications](const platform::Notification&) { ++notifications; }));
    for (const char* name : {"A", "B", "C", "D", "E", "F"})
        document->setCustomIconFilename_forBinderDocuments(QString::fromLatin1(name), {scene});
    // Six names were set and the list holds five, so "A", the oldest, has dropped out.
    EXPECT_EQ(
        platform::UserDefaults::standard().stringArrayForKey(recentIconsKey).join(u','), QStringLiteral("F,E,D,C,B"));
    // A name already in the list moves to the front instead of being added twice: F,E,D,C,B
    // becomes C,F,E,D,B and nothing drops out.
    document->setCustomIconFilename_forBinderDocuments(QStringLiteral("C"), {scene});
    EXPECT_EQ(
        platform::UserDefaults::standard().stringArrayForKey(recentIconsKey).join(u','), QStringLiteral("C,F,E,D,B"));
    EXPECT_EQ(scene->iconFilename(), QStringLiteral("C"));

    // Setting the names has already changed the document. The flag is reset so that hasChanges()
    // further down can only come from the clearing.
    document->setHasChanges(false);
    // The commands act on the items this provider returns, so it has to be in place before a
    // command is validated or run.
    PLMProjectCustomIcons::of(*document).setIconSelectionProvider([scene] { return PLMBinderDocumentList {scene}; });
    ASSERT_TRUE(document->answersCommand(platform::CommandId {u"clearCustomIconForSelectedBinderDocument"}));
    document->runCommand(platform::CommandId {u"clearCustomIconForSelectedBinderDocument"}, nullptr);
    EXPECT_TRUE(scene->iconFilename().isEmpty());
    EXPECT_TRUE(document->hasChanges());
    // Six names, "C" a second time and the clearing make eight, so each call posts one
    // notification.
    EXPECT_EQ(notifications, 8);
    EXPECT_EQ(
        platform::UserDefaults::standard().stringArrayForKey(recentIconsKey).join(u','), QStringLiteral("C,F,E,D,B"));

    // Title and represented object differ on purpose: the command must take the icon name
    // "star.png" from the represented object, not "Star" from the title.
    platform::MenuItem chosen(QStringLiteral("Star"));
    chosen.setRepresentedObject(QStringLiteral("star.png"));
    document->runCommand(platform::CommandId {u"addCustomIconForSelectedBinderDocument"}, &chosen);
    EXPECT_EQ(scene->iconFilename(), QStringLiteral("star.png"));
}

TEST_F(CustomIcons, RenamingAnIconFileUpdatesTheItemsUsingIt)
{
    const PLMBinderDocumentPointer scene = item(project->scene);
    const PLMBinderDocumentPointer notes = item(project->notes);
    document->setCustomIconFilename_forBinderDocuments(QStringLiteral("bolt.png"), {scene});
    // This name begins like the renamed file apart from case. It shows that a rename matches whole
    // names and not beginnings.
    document->setCustomIconFilename_forBinderDocuments(QStringLiteral("Bolt.png.old"), {notes});
    document->setHasChanges(false);

    document->customIconNameWasChangedFromOldFilename_toNewFilename(
        QStringLiteral("bolt.png"), QStringLiteral("Bolt.png"));
    // A new name that differs from the old one only in case counts as no rename: the item keeps
    // "bolt.png" and the document stays unchanged.
    EXPECT_EQ(scene->iconFilename(), QStringLiteral("bolt.png"));
    EXPECT_FALSE(document->hasChanges());

    document->customIconNameWasChangedFromOldFilename_toNewFilename(
        QStringLiteral("bolt.png"), QStringLiteral("flash.png"));
    EXPECT_EQ(scene->iconFilename(), QStringLiteral("flash.png"));
    EXPECT_EQ(notes->iconFilename(), QStringLiteral("Bolt.png.old"));
    EXPECT_TRUE(document->hasChanges());

    // The menu offers the renamed file under its new name.
    writeIcon(projectIcons, QStringLiteral("flash.png"));
    // The two old names are still among the recent icons but have no file, so they give no items
    // and the project's only icon ends the menu. Its title is the file name without the suffix.
    EXPECT_EQ(iconMenuText(*document->customIconsMenu()).split(u'\n').constLast(), QStringLiteral("flash"));
}

TEST_F(CustomIcons, FamilyNamesSplitIntoSubmenuAndItem)
{
    // Each row gives a title, whether it splits, and the two parts expected. Spaces inside the
    // parentheses are trimmed, so "( Red Flag )" gives "Red Flag", while the row with extra spaces
    // around the whole title is refused. Both parts must have content: "(Draft)" lacks a family
    // and "Book ()" an item.
    const struct {
        const char* title;
        bool qualifies;
        const char* family;
        const char* item;
    } cases[] = {
        {"Book (Blue Book)", true, "Book", "Blue Book"},
        {"  Flag  ( Red Flag ) ", false, "", ""},
        {"Flag ( Red Flag )", true, "Flag", "Red Flag"},
        {"Notes", false, "", ""},
        {"(Draft)", false, "", ""},
        {"Book ()", false, "", ""},
        {"- (x)", false, "", ""},
    };
    for (const auto& entry : cases) {
        // The outputs start with a value no row expects. A refused title must therefore empty both
        // strings and not just leave them alone.
        QString family = QStringLiteral("stale");
        QString name = QStringLiteral("stale");
        EXPECT_EQ(
            PLMMainDocument::iconNameNeedsSubmenu_submenuName_itemName(QString::fromUtf8(entry.title), &family, &name),
            entry.qualifies)
            << entry.title;
        EXPECT_EQ(family.toStdString(), entry.family) << entry.title;
        EXPECT_EQ(name.toStdString(), entry.item) << entry.title;
    }
    QString family;
    // The title itself would split, so the refusal comes from the missing item output alone.
    EXPECT_FALSE(PLMMainDocument::iconNameNeedsSubmenu_submenuName_itemName(
        QStringLiteral("Book (Blue Book)"), &family, nullptr));
}

TEST_F(CustomIcons, NothingCustomGivesTheThreeFixedItems)
{
    std::unique_ptr<platform::Menu> menu = document->customIconsMenu();
    // No separator is expected, because the helper drops the one left in front of the hidden
    // built-in icons.
    EXPECT_EQ(iconMenuText(*menu).toStdString(), "Reset Icon to Default\nIcon from Text...\nManage Custom Icons...");
    // Below them, every built-in icon.
    const QString all = iconMenuText(*menu, 0, true);
    EXPECT_TRUE(all.contains(QStringLiteral("Flag >\n  Blue Flag\n")));
    EXPECT_TRUE(all.contains(QStringLiteral("\nWarning")));
    EXPECT_EQ(menu->itemAtIndex(0)->actionName(), platform::CommandId {u"clearCustomIconForSelectedBinderDocument"});
    EXPECT_EQ(menu->itemAtIndex(2)->actionName(), platform::CommandId {u"orderFrontIconManagerSheet"});
}

TEST_F(CustomIcons, FamiliesGoToTheTopAndALoneFamilyNameStays)
{
    for (const char* name :
        {"Book (Blue Book).png", "Book (Red Book).png", "Calendar.png", "Kite (Red Kite).png", "Zebra.png"})
        writeIcon(projectIcons, QString::fromLatin1(name));
    // This is a valid picture in spite of its name. The small first letter checks the sorting:
    // "broken" comes before "Calendar", while an order by character code would put it after
    // "Zebra".
    writeIcon(projectIcons, QStringLiteral("broken.png"));
    // Not an image: left out everywhere.
    documenttest::writeBytes(QDir(projectIcons).filePath(QStringLiteral("notes.png")), "no picture");

    std::unique_ptr<platform::Menu> menu = document->customIconsMenu();
    // Two "Book" icons make a family, which moves above the single icons. "Kite (Red Kite)" is the
    // only one of its family, so it stays in the alphabetical list under its full name.
    EXPECT_EQ(iconMenuText(*menu).toStdString(),
        "Reset Icon to Default\n"
        "Icon from Text...\n"
        "Manage Custom Icons...\n"
        "---\n"
        "Book >\n"
        "  Blue Book\n"
        "  Red Book\n"
        "---\n"
        "broken\n"
        "Calendar\n"
        "Kite (Red Kite)\n"
        "Zebra");
    // Indexes count separators too: the fixed items are 0 to 2, the separator is 3 and the "Book"
    // family is 4.
    const platform::MenuItem* blue = menu->itemAtIndex(4)->submenu()->itemAtIndex(0);
    // The shortened title "Blue Book" would not identify the file, so the item carries the whole
    // file name for the command to use.
    EXPECT_EQ(blue->representedObject().toString(), QStringLiteral("Book (Blue Book).png"));
    EXPECT_EQ(blue->actionName(), platform::CommandId {u"addCustomIconForSelectedBinderDocument"});
    EXPECT_FALSE(blue->image().isNull());
}

TEST_F(CustomIcons, RecentIconsComeFirstAndAProjectIconHidesTheApplicationsOfTheSameFileName)
{
    writeIcon(projectIcons, QStringLiteral("Star.png"));
    writeIcon(applicationIcons, QStringLiteral("Star.png"));
    writeIcon(applicationIcons, QStringLiteral("Star.bmp"));
    for (const char* name : {"B.png", "C.png", "D.png", "E.png", "F.png"})
        writeIcon(applicationIcons, QString::fromLatin1(name));

    const QVariantList icons = document->allCustomIconFilenamesSortedAlphabetically(false);
    QStringList paths;
    for (const QVariant& icon : icons)
        paths.append(icon.toMap().value(QStringLiteral("Path")).toString());
    // Both folders hold a "Star.png" and only the project's is listed. "Star.bmp" has the same
    // base name but another file name, so it is not hidden.
    EXPECT_EQ(paths.filter(QStringLiteral("Star.png")),
        QStringList {QDir(projectIcons).filePath(QStringLiteral("Star.png"))});
    EXPECT_EQ(paths.filter(QStringLiteral("Star.bmp")).size(), 1);

    const PLMBinderDocumentPointer scene = item(project->scene);
    // "A.png" has no file, but it is set first and has dropped out of the five recent names by the
    // time the menu is built.
    for (const char* name : {"A.png", "B.png", "C.png", "D.png", "E.png", "F.png"})
        document->setCustomIconFilename_forBinderDocuments(QString::fromLatin1(name), {scene});
    EXPECT_TRUE(iconMenuText(*document->customIconsMenu())
                    .startsWith(QStringLiteral("Reset Icon to Default\nIcon from Text...\nManage Custom Icons...\n---\n"
                                               "Recent\n.F\n.E\n.D\n.C\n.B\n---\nB\nC\n")));
    document->setCustomIconFilename_forBinderDocuments(QStringLiteral("C.png"), {scene});
    EXPECT_TRUE(
        iconMenuText(*document->customIconsMenu()).contains(QStringLiteral("Recent\n.C\n.F\n.E\n.D\n.B\n---\n")));

    // A recent text-based icon is drawn from its characters; an unknown name gives no item.
    platform::UserDefaults::standard().setObject(
        recentIconsKey, QStringList {QStringLiteral("{\u2605}"), QStringLiteral("gone.png")});
    std::unique_ptr<platform::Menu> menu = document->customIconsMenu();
    // The fixed items take 0 to 2 and a separator 3, so the heading is at 4 and the text-based
    // icon at 5. The separator at 6 shows that "gone.png" left no item behind.
    EXPECT_EQ(menu->itemAtIndex(4)->title(), QStringLiteral("Recent"));
    EXPECT_EQ(menu->itemAtIndex(5)->representedObject().toString(), QStringLiteral("{\u2605}"));
    EXPECT_FALSE(menu->itemAtIndex(5)->image().isNull());
    EXPECT_TRUE(menu->itemAtIndex(6)->isSeparator());
}
