// The project's own lists: bookmarks (adding, removing, the tests of the menus), the recently viewed items
// and their file, the composition backdrop and freeform background, and the New From Template menu with a
// templates folder and a folder of real outside template files.

#include "DocumentTestSupport.h"

#include "app/document/PLMProjectLists.h"
#include "app/ports/PLMProjectMenusPort.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QImage>

namespace projectliststest {

// The backdrop test gives its pictures different sizes and tells by the size which one was loaded.
// 2835 dots a metre times 0.0254 is about 72.01 an inch, so 7 by 5 pixels measure just under 7 by
// 5 points, and toSize() rounds them back to 7 by 5.
QByteArray pngOfSize(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // 72 dots an inch: a point a pixel.
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    return testpictures::encoded(image);
}

// Title and URLString are present even when empty, but DocumentUUID is left out altogether when
// there is none, so an entry for a link has no such key.
QVariantMap bookmark(const QString& uuid, const QString& title = {}, const QString& url = {})
{
    QVariantMap entry {{QStringLiteral("Title"), title}, {QStringLiteral("URLString"), url}};
    if (!uuid.isEmpty())
        entry.insert(QStringLiteral("DocumentUUID"), uuid);
    return entry;
}

// The outside templates of a test: its own folder, and no panels.
class OutsideTemplates : public PLMProjectLists {
public:
    // The folder is read at each call, so a test can change it after SetUp. It starts empty, which
    // is how the menu test gets its state without outside templates.
    QString externalTemplatesFolderPath() const override { return folder; }
    QString folder;
};

// Lists one level only: a submenu appears as the title of its item, and its own items are not
// entered. Separators become "-", so their position can be compared along with the titles.
QStringList menuTitles(const platform::Menu& menu)
{
    QStringList titles;
    for (const platform::MenuItem* item : menu.items())
        titles.append(item->isSeparator() ? QStringLiteral("-") : item->title());
    return titles;
}

} // namespace projectliststest

// Gives each test an opened project whose project lists object is `outside`, so the test decides
// which outside templates there are. The helpers turn the document's lists into text or paths that
// can be compared directly.
class ProjectLists : public OpenedProjectTest {
protected:
    void SetUp() override
    {
        OpenedProjectTest::SetUp();
        // The neighbours are read, one of them is replaced, and the whole set is given back, so
        // the others stay as they were. The base SetUp has to come first because it provides the
        // document.
        PLMMainDocumentNeighbours neighbours = PLMProjectModelsPort::of(*document).neighbours();
        neighbours.projectLists = outside;
        PLMProjectData::of(*document).setNeighbours(neighbours);
    }

    // "Scene", "Notes"... for the titled fixture items; "?" for anything else.
    QString bookmarksText() const
    {
        QStringList parts;
        for (const QVariant& value : document->projectBookmarks()) {
            const QVariantMap entry = value.toMap();
            const PLMBinderDocumentPointer found
                = document->binderDocumentForUniqueID(entry.value(QStringLiteral("DocumentUUID")).toString());
            // An entry whose item is not found shows its URL text. A title stored in the entry
            // follows in brackets: an entry for Notes with the title "Old title" reads "Notes (Old
            // title)", which lets a test see whether an old entry was kept or replaced.
            QString part = found ? found->title() : entry.value(QStringLiteral("URLString")).toString();
            if (!entry.value(QStringLiteral("Title")).toString().isEmpty())
                part += QStringLiteral(" (") + entry.value(QStringLiteral("Title")).toString() + u')';
            parts.append(part);
        }
        return parts.join(QStringLiteral(", "));
    }

    PLMBinderDocumentPointer byTitle(const QString& title) const
    {
        for (const PLMBinderDocumentPointer& entry : document->allBinderDocuments()) {
            if (entry->title() == title)
                return entry;
        }
        return nullptr;
    }

    // Attaches the new item straight to its parent, not through a command of the document, and
    // returns it so that the test can use its identifier.
    PLMBinderDocumentPointer addItem(const PLMBinderDocumentPointer& parent, qint64 type, const QString& title)
    {
        PLMBinderDocumentPointer added = documenttest::ProjectBuilder::makeItem(type, title);
        parent->addChild(added);
        return added;
    }

    // Has to name the same file that the document loads and saves, because the tests write and
    // compare it behind the document's back.
    QString recentsPath() const { return QDir(project->builder.path).filePath(QStringLiteral("Settings/recents.txt")); }

    // Shared with the document's neighbours: a folder set here later is seen by the document
    // without installing the object again.
    std::shared_ptr<projectliststest::OutsideTemplates> outside
        = std::make_shared<projectliststest::OutsideTemplates>();
};

TEST_F(ProjectLists, BookmarkingPutsTheItemsOnTopInTheirOrderAndRemovingDropsTheirEntries)
{
    using namespace projectliststest;
    const QString scene = item(project->scene)->uniqueID();
    const QString notes = item(project->notes)->uniqueID();
    const QString chapter = item(project->chapter)->uniqueID();
    const QString link = QStringLiteral("https://example.org/map");
    struct Case {
        const char* name;
        QVariantList before;
        // A case either adds or removes. An empty `added` makes it a removal, so a case that fills
        // both would run only the adding.
        QStringList added;
        QStringList removed;
        const char* after;
    };
    // In the first case the list starts as Chapter One, Notes (Old title). Adding Scene and Notes
    // puts both on top in the order given and drops the old Notes entry with its title, so the
    // text ends in "Chapter One" and has no brackets. In the last case both entries of Scene go,
    // not just the first.
    const Case cases[] = {
        {"an already bookmarked item at the bottom moves up, its old entry gone",
            {bookmark(chapter), bookmark(notes, QStringLiteral("Old title"))}, {scene, notes}, {},
            "Scene, Notes, Chapter One"},
        {"the first of an empty list", {}, {scene}, {}, "Scene"},
        {"a single item moves to the top", {bookmark(scene), bookmark(QString(), {}, link), bookmark(chapter)},
            {chapter}, {}, "Chapter One, Scene, https://example.org/map"},
        {"removing keeps links and other items",
            {bookmark(scene), bookmark(QString(), {}, link), bookmark(notes), bookmark(scene)}, {}, {scene},
            "https://example.org/map, Notes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document->setProjectBookmarks(c.before);
        // Cleared after the starting list is set, and the observer is added later still, so the
        // flag and the count speak only of the call under test.
        document->setHasChanges(false);
        int posted = 0;
        platform::ObserverToken token = platform::observe(PLMProjectBookmarksWereUpdatedNotification,
            document->notificationObject(), [&posted](const platform::Notification&) { ++posted; });
        PLMBinderDocumentList items;
        for (const QString& uuid : c.added.isEmpty() ? c.removed : c.added)
            items.append(document->binderDocumentForUniqueID(uuid));
        if (c.added.isEmpty())
            document->removeBinderDocumentsFromBookmarks(items);
        else
            document->addBinderDocumentsToBookmarks(items);
        EXPECT_EQ(bookmarksText(), QString::fromUtf8(c.after));
        // One notification covers the whole call, even in the first case, where two items are
        // added.
        EXPECT_EQ(posted, 1);
        EXPECT_TRUE(document->hasChanges());
    }
}

TEST_F(ProjectLists, BookmarkTestsOfTheMenusAnswerForNoItemsAndForStaleEntries)
{
    using namespace projectliststest;
    const PLMBinderDocumentPointer scene = item(project->scene);
    const PLMBinderDocumentPointer notes = item(project->notes);
    // An item that is not in the binder, though a bookmark names it.
    const PLMBinderDocumentPointer gone = documenttest::ProjectBuilder::makeItem(PLMBinderDocument::TextType, "Gone");
    document->setProjectBookmarks({bookmark(scene->uniqueID()), bookmark(gone->uniqueID())});
    struct Case {
        const char* name;
        PLMBinderDocumentList items;
        bool any;
        bool all;
    };
    // For no items the "any" test is false and the "all" test true, as usual for an empty set. The
    // two also part for the item that is gone: its UUID is among the bookmarks, so "all" holds,
    // while "any" must still answer false.
    const Case cases[] = {
        {"no items", {}, false, true},
        {"a bookmarked item", {scene}, true, true},
        {"one of two bookmarked", {scene, notes}, true, false},
        {"an entry of an item that is gone", {gone}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(document->projectBookmarksContainAnyOfBinderDocuments(c.items), c.any);
        EXPECT_EQ(document->projectBookmarksContainAllBinderDocuments(c.items), c.all);
    }
    // The default folder of new bookmarked items: research until one is set, and again once it is gone or
    // in the trash.
    const PLMBinderDocumentPointer research = document->binderController()->researchFolder();
    EXPECT_EQ(document->bookmarksDefaultFolder(), research);
    document->setBookmarksDefaultFolderUUID(item(project->chapter)->uniqueID());
    EXPECT_EQ(document->bookmarksDefaultFolder(), item(project->chapter));
    // This UUID is well formed but belongs to no item in the binder, so the stored choice cannot
    // be resolved and research is used again.
    document->setBookmarksDefaultFolderUUID(gone->uniqueID());
    EXPECT_EQ(document->bookmarksDefaultFolder(), research);
    // Unlike the item above, this folder is in the binder, below the trash. Being there is the
    // only thing that rules it out as the default folder.
    const PLMBinderDocumentPointer binned
        = addItem(document->binderController()->trashFolder(), PLMBinderDocument::FolderType, QStringLiteral("Binned"));
    document->setBookmarksDefaultFolderUUID(binned->uniqueID());
    EXPECT_EQ(document->bookmarksDefaultFolder(), research);
    EXPECT_FALSE(document->suppressBookmarksFolderCheck());
    document->setSuppressBookmarksFolderCheck(true);
    EXPECT_TRUE(document->suppressBookmarksFolderCheck());
}

TEST_F(ProjectLists, RecentItemsKeepTheLast35AndViewingTheFirstAgainChangesNothing)
{
    using namespace projectliststest;
    const PLMBinderDocumentPointer draft = document->binderController()->draftFolder();
    PLMBinderDocumentList viewed;
    for (int i = 0; i < 40; ++i)
        viewed.append(addItem(draft, PLMBinderDocument::TextType, QStringLiteral("Viewed %1").arg(i)));
    // Building the 40 items is only preparation, so the flag is cleared here; otherwise the later
    // check could not tell whether viewing had set it.
    document->setHasChanges(false);
    for (const PLMBinderDocumentPointer& shown : viewed)
        document->updateRecentDocumentsWithBinderDocument(shown);
    // Of the 40 items viewed, numbers 0 to 4 are pushed out. The newest, number 39, stands first,
    // and the oldest one kept, number 5, stands last.
    ASSERT_EQ(document->recentDocumentUUIDs().size(), 35);
    EXPECT_EQ(document->recentDocumentUUIDs().first(), viewed.last()->uniqueID());
    EXPECT_EQ(document->recentDocumentUUIDs().last(), viewed.at(5)->uniqueID());
    EXPECT_TRUE(document->recentsNeedSaving());
    // Looking at documents marks nothing changed: the list is written with the next save or on closing.
    EXPECT_FALSE(document->hasChanges());

    // Both flags are cleared so that they would show any effect of viewing the item that is
    // already first.
    document->setRecentsNeedSaving(false);
    document->setHasChanges(false);
    const QStringList before = document->recentDocumentUUIDs();
    document->updateRecentDocumentsWithBinderDocument(viewed.last());
    EXPECT_EQ(document->recentDocumentUUIDs(), before);
    EXPECT_FALSE(document->recentsNeedSaving());
    EXPECT_FALSE(document->hasChanges());

    // Viewing an older one again brings it to the front once.
    document->updateRecentDocumentsWithBinderDocument(viewed.at(10));
    // The item is moved, not added a second time: it occurs once and the length stays 35, so no
    // other item is pushed out.
    EXPECT_EQ(document->recentDocumentUUIDs().first(), viewed.at(10)->uniqueID());
    EXPECT_EQ(document->recentDocumentUUIDs().count(viewed.at(10)->uniqueID()), 1);
    EXPECT_EQ(document->recentDocumentUUIDs().size(), 35);
    EXPECT_EQ(document->mostRecentBinderDocument(), viewed.at(10));
}

TEST_F(ProjectLists, TheRecentsFileIsCleanedOnLoadAndWrittenOnSaveUnlessItCannotBe)
{
    using namespace projectliststest;
    const QString scene = item(project->scene)->uniqueID();
    const QString notes = item(project->notes)->uniqueID();
    const QUrl url = document->fileURL();
    struct Case {
        const char* name;
        QByteArray file;
        QStringList loaded;
        QByteArray afterLoad;
    };
    // The form the document writes: one UUID a line, the most recent first, joined by single line
    // feeds with none at the end.
    const QByteArray clean = (notes + u'\n' + scene).toUtf8();
    // The first file has four lines: Notes, an unknown UUID, Scene and Notes again. The unknown
    // one and the repeat are dropped and the first occurrences keep their order, which leaves
    // Notes, Scene. The empty file follows cases that loaded two items, so it also shows that
    // loading replaces the list and does not add to it.
    const Case cases[] = {
        {"a deleted item, a repeated line and a final line feed are written away",
            (notes + QStringLiteral("\nD3F1E5E4-0000-4000-8000-000000000000\n") + scene + u'\n' + notes + u'\n')
                .toUtf8(),
            {notes, scene}, clean},
        {"a clean file stays as it is", clean, {notes, scene}, clean},
        {"line ends with carriage returns", (notes + QStringLiteral("\r\n") + scene).toUtf8(), {notes, scene}, clean},
        {"an empty file gives no items", QByteArray(), {}, QByteArray()},
        {"byte order marks at the heads of lines are written away",
            "\xef\xbb\xbf" + notes.toUtf8() + "\n\xef\xbb\xbf" + scene.toUtf8(), {notes, scene}, clean},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        documenttest::writeBytes(recentsPath(), c.file);
        document->loadRecentDocumentsFromProjectURL(url);
        EXPECT_EQ(document->recentDocumentUUIDs(), c.loaded);
        // Nothing is saved between loading and this check, so a cleaned file must have been
        // written by the load itself.
        EXPECT_EQ(documenttest::readBytes(recentsPath()), c.afterLoad);
    }

    // A stale file in a package that cannot be written is read as it is, and left alone.
    const QByteArray stale = (scene + u'\n').toUtf8();
    // The final line feed makes this file one that a load would normally rewrite. If the bytes are
    // unchanged afterwards, nothing was written.
    documenttest::writeBytes(recentsPath(), stale);
    {
        ReadOnlyGuard readOnly(QFileInfo(recentsPath()).absolutePath());
        // Some users, such as root, can write in spite of the permissions. The checks are left out
        // when the folder did not really become read-only.
        if (readOnly.isReadOnly()) {
            document->loadRecentDocumentsFromProjectURL(url);
            EXPECT_EQ(document->recentDocumentUUIDs(), QStringList {scene});
            EXPECT_EQ(documenttest::readBytes(recentsPath()), stale);
        }
    }

    // Saving writes the list only when it changed; a failed write keeps it marked for the next save.
    document->updateRecentDocumentsWithBinderDocument(item(project->notes));
    // A folder in the file's place makes the write fail whatever the user's rights are, which
    // taking away permissions would not ensure.
    ASSERT_TRUE(QFile::remove(recentsPath()));
    ASSERT_TRUE(QDir().mkpath(recentsPath()));
    EXPECT_FALSE(document->saveRecentsFileIfNeededToProjectURL(url));
    EXPECT_TRUE(document->recentsNeedSaving());
    ASSERT_TRUE(QDir(recentsPath()).removeRecursively());
    // No item is viewed between the failed save and this one, so it writes only because the list
    // stayed marked. Notes was viewed last and therefore takes the first line.
    EXPECT_TRUE(document->saveRecentsFileIfNeededToProjectURL(url));
    EXPECT_FALSE(document->recentsNeedSaving());
    EXPECT_EQ(documenttest::readBytes(recentsPath()), (notes + u'\n' + scene).toUtf8());

    // An item deleted completely leaves the list and the file at once.
    document->deleteBinderDocumentsCompletely({item(project->notes)});
    // No save is asked for here: the deletion itself has to shorten both the list in memory and
    // the file.
    EXPECT_EQ(document->recentDocumentUUIDs(), QStringList {scene});
    EXPECT_EQ(documenttest::readBytes(recentsPath()), scene.toUtf8());
}

TEST_F(ProjectLists, TheBackdropIsAnImageItemOrAFileOfTheSettingsAndTheFreeformBackgroundTheFirstImage)
{
    using namespace projectliststest;
    const PLMBinderDocumentPointer research = document->binderController()->researchFolder();
    const PLMBinderDocumentPointer picture = addItem(research, PLMBinderDocument::ImageType, QStringLiteral("Sky"));
    // The extension is set before the path is asked for, so that the picture is written to the
    // path the document gives for the item with that extension.
    picture->setPathExtension(QStringLiteral("png"));
    documenttest::writeBytes(document->filePathForBinderDocument(picture), pngOfSize(7, 5));
    const PLMBinderDocumentPointer pdf = addItem(research, PLMBinderDocument::PDFType, QStringLiteral("Paper"));
    pdf->setPathExtension(QStringLiteral("pdf"));
    documenttest::writeBytes(document->filePathForBinderDocument(pdf), "%PDF-1.4\n");
    const QString settings = document->settingsFolderPath();
    documenttest::writeBytes(QDir(settings).filePath(QStringLiteral("ComposeBackdrop/Sea.png")), pngOfSize(3, 2));

    const QString sea = QStringLiteral("Sea.png");
    struct Case {
        const char* name;
        QVariantMap info;
        QSize size; // empty: no image
    };
    // The size names the source: 7 by 5 is the image item, 3 by 2 the file Sea.png. An item that
    // is not an image must not block the file name, so the PDF with a file name gives 3 by 2 and
    // the PDF alone gives nothing. Followed from the backdrop folder, the last name leads to x.png
    // above the settings folder and must give no image.
    const Case cases[] = {
        {"nothing set", {}, {}},
        {"an image item", {{"BinderUUID", picture->uniqueID()}}, {7, 5}},
        {"a PDF item falls back to the file name", {{"BinderUUID", pdf->uniqueID()}, {"Filename", sea}}, {3, 2}},
        {"a PDF item alone", {{"BinderUUID", pdf->uniqueID()}}, {}},
        {"a file name only", {{"Filename", sea}}, {3, 2}},
        {"a name that climbs out of the folder", {{"Filename", QStringLiteral("../ComposeBackdrop/../../x.png")}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        document->setFullScreenBackgroundImageInfo(c.info);
        const platform::Image image = document->fullScreenBackgroundImage();
        // A default QSize is -1 by -1, not 0 by 0. A null image is mapped to it so that it equals
        // the empty size in the cases.
        EXPECT_EQ(image.isNull() ? QSize() : image.size().toSize(), c.size);
    }

    EXPECT_TRUE(document->freeformCorkboardBackgroundImagePath().isEmpty());
    const QString freeform = QDir(settings).filePath(QStringLiteral("FreeformBackground"));
    // The name sorts before those of the pictures added below. The text file must be passed over
    // both while it is alone in the folder and when images follow it.
    documenttest::writeBytes(QDir(freeform).filePath(QStringLiteral("a notes.txt")), "not an image");
    EXPECT_TRUE(document->freeformCorkboardBackgroundImagePath().isEmpty());
    EXPECT_TRUE(document->freeformCorkboardBackgroundImage().isNull());
    documenttest::writeBytes(QDir(freeform).filePath(QStringLiteral("b wood.png")), pngOfSize(4, 4));
    documenttest::writeBytes(QDir(freeform).filePath(QStringLiteral("c cork.png")), pngOfSize(2, 2));
    // Both pictures qualify, and the first by name is taken. Their sizes differ, so the next check
    // shows that the image loaded belongs to this path.
    EXPECT_EQ(document->freeformCorkboardBackgroundImagePath(), QDir(freeform).filePath(QStringLiteral("b wood.png")));
    EXPECT_EQ(document->freeformCorkboardBackgroundImage().size().toSize(), QSize(4, 4));
}

TEST_F(ProjectLists, NewFromTemplateListsTheTemplatesFolderThenTheOutsideTemplateFiles)
{
    using namespace projectliststest;
    // Without templates anywhere: the placeholder only when asked for.
    EXPECT_EQ(menuTitles(*document->templateBinderDocumentsMenuWithKeyEquivalentForFirstItemWithTarget(nullptr)),
        QStringList {QStringLiteral("No templates folder set for project")});
    // The outside folder is still unset here and the project has no templates folder, so this
    // variant gives a menu without items.
    EXPECT_TRUE(menuTitles(*document->templateBinderDocumentsMenuWithoutPlaceholderWithTarget(nullptr)).isEmpty());

    // Real files: a text, an image, a hidden file, a package (one item, its inside not entered) and a
    // subfolder's Markdown file.
    outside->folder = pathFor(QStringLiteral("Outside Templates"));
    const QDir files(outside->folder);
    documenttest::writeBytes(files.filePath(QStringLiteral("Letter.txt")), "Dear ...");
    documenttest::writeBytes(files.filePath(QStringLiteral("Picture.png")), pngOfSize(2, 2));
    documenttest::writeBytes(files.filePath(QStringLiteral(".secret.txt")), "hidden");
    documenttest::writeBytes(files.filePath(QStringLiteral("Old.plum/Files/inner.txt")), "inside a package");
    documenttest::writeBytes(files.filePath(QStringLiteral("Sub/Deep.md")), "# Deep");
    // Files directly in the folder come first, by name and without extension, followed by those of
    // subfolders. Deep stands in the same flat list, with no item for Sub; the hidden file and the
    // package's inner file do not appear.
    const QStringList outsideTitles {
        QStringLiteral("Letter"), QStringLiteral("Old"), QStringLiteral("Picture"), QStringLiteral("Deep")};
    std::unique_ptr<platform::Menu> outsideOnly
        = document->templateBinderDocumentsMenuWithKeyEquivalentForFirstItemWithTarget(nullptr);
    // With outside files there is something to list, so the placeholder is gone. There is no
    // separator either, since no items of a templates folder stand above them.
    EXPECT_EQ(menuTitles(*outsideOnly), outsideTitles);

    // The templates folder's items come first, the first with the key, then a separator.
    const PLMBinderDocumentPointer templates
        = addItem(document->binderController()->researchFolder(), PLMBinderDocument::FolderType, "Templates");
    addItem(templates, PLMBinderDocument::TextType, QStringLiteral("Character Sheet"));
    const PLMBinderDocumentPointer setting = addItem(templates, PLMBinderDocument::FolderType, "Setting Sheet");
    addItem(setting, PLMBinderDocument::TextType, QStringLiteral("Place"));
    // Only this UUID makes the folder the templates folder; its title plays no part. The menu is
    // built anew at each call, so the next one already shows the change.
    PLMProjectModelsPort::of(*document).projectContents().templateFolderUUID = templates->uniqueID();

    std::unique_ptr<platform::Menu> menu
        = document->templateBinderDocumentsMenuWithKeyEquivalentForFirstItemWithTarget(nullptr);
    EXPECT_EQ(menuTitles(*menu),
        QStringList({QStringLiteral("Character Sheet"), QStringLiteral("Setting Sheet"), QStringLiteral("-")})
            + outsideTitles);
    const QList<platform::MenuItem*> items = menu->items();
    EXPECT_EQ(items.at(0)->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+Shift+N")));
    EXPECT_EQ(items.at(0)->actionName(), platform::CommandId {u"addNewItemFromTemplate"});
    EXPECT_TRUE(items.at(1)->shortcut().isEmpty());
    // A template folder with items of its own becomes an item with a submenu. The assertion guards
    // the check at the end of the test, which looks inside the submenu at the same position.
    ASSERT_NE(items.at(1)->submenu(), nullptr);
    struct Expected {
        int index;
        const char* file;
        bool isText;
    };
    // The outside files start at index 3, after two template items and the separator. The text
    // file and the Markdown file count as text; the picture and the package do not. The package is
    // represented by its own path, not by a file inside it.
    for (const Expected& e : {Expected {3, "Letter.txt", true}, Expected {4, "Old.plum", false},
             Expected {5, "Picture.png", false}, Expected {6, "Sub/Deep.md", true}}) {
        SCOPED_TRACE(e.file);
        const platform::MenuItem* entry = items.at(e.index);
        EXPECT_EQ(entry->actionName(), platform::CommandId {u"addNewItemFromExternalTemplate"});
        const QVariantMap represented = entry->representedObject().toMap();
        EXPECT_EQ(represented.value(QStringLiteral("File")).toString(), files.filePath(QString::fromUtf8(e.file)));
        EXPECT_EQ(represented.value(QStringLiteral("isText")).toBool(), e.isText);
        EXPECT_FALSE(entry->image().isNull());
        EXPECT_EQ(entry->image().size(), QSizeF(16, 16));
    }
    // Without the outside-template command, and without key: the folder's items only.
    EXPECT_EQ(
        menuTitles(
            *document
                 ->templateBinderDocumentsMenuWithDocumentTemplateAction_externalTemplateAction_target_addKeyEquivalentForFirstItem_usePlaceholderIfNecessary(
                     platform::CommandId {u"x"}, platform::CommandId(), nullptr, false, true)),
        QStringList({QStringLiteral("Character Sheet"), QStringLiteral("Setting Sheet")}));

    // The main menu's submenu takes the items over as it opens.
    platform::Menu mainMenuPart;
    // This entry must disappear when the menu is filled. The expected 3 + 4 = 7 items would be 8
    // if the new ones were merely appended.
    mainMenuPart.addItem(QStringLiteral("stale"));
    PLMProjectMenusPort::of(*document).fillTemplatesMenu(mainMenuPart, nullptr);
    EXPECT_EQ(menuTitles(mainMenuPart).size(), 3 + outsideTitles.size());
    // The items are moved from a menu built for the purpose into this one. Setting Sheet must
    // still have its submenu afterwards, with Place as its first item.
    EXPECT_EQ(mainMenuPart.items().at(1)->submenu()->items().at(0)->title(), QStringLiteral("Place"));
}
