// The context menu of an editor pane's corkboard and outliner: metadata submenus that work on the pane's
// own selection, the entries filled as it opens, and the open-with submenu from the desktop's entries.

#include "WindowTestSupport.h"

#include "app/binder/PLMCollection.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/editor/PLMMetadataMenus.h"
#include "app/window/PLMCollectionsController.h"
#include "framework/text/JXBaseTextView.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

QStringList entryTitles(const platform::Menu& menu)
{
    return menuEntryTitles(menu);
}

// Points the desktop's data folders at one folder for the test's lifetime.
class DesktopDataFolders {
public:
    // Both old values and both set flags are read in the initialiser list, before the body
    // overwrites the variables. The flags are needed because qgetenv returns an empty array for an
    // unset variable as well as for an empty one.
    explicit DesktopDataFolders(const QString& folder)
        : m_home(qgetenv("XDG_DATA_HOME"))
        , m_dirs(qgetenv("XDG_DATA_DIRS"))
        , m_hadHome(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
        , m_hadDirs(qEnvironmentVariableIsSet("XDG_DATA_DIRS"))
    {
        // The test's folder becomes the user's data folder and also heads the search list. The
        // previous search list is replaced, not extended.
        qputenv("XDG_DATA_HOME", folder.toUtf8());
        // The system's folders stay for the MIME database.
        qputenv("XDG_DATA_DIRS", (folder + QStringLiteral(":/usr/local/share:/usr/share")).toUtf8());
    }
    ~DesktopDataFolders()
    {
        // A variable that was not set is unset again: set empty, it names no folder at all for the programs
        // later tests start (the icons of a window drawn at a scale factor among them).
        restore("XDG_DATA_HOME", m_hadHome, m_home);
        restore("XDG_DATA_DIRS", m_hadDirs, m_dirs);
    }

private:
    static void restore(const char* name, bool wasSet, const QByteArray& value)
    {
        // The flag decides, not whether the value is empty, so a variable that was set but empty
        // comes back set and empty.
        if (wasSet)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    QByteArray m_home;
    QByteArray m_dirs;
    bool m_hadHome = false;
    bool m_hadDirs = false;
};

} // namespace

class PaneMenusTest : public ProjectWindowTest {
protected:
    // Usable only after openWindow(), since it dereferences the controller's pane on each call.
    PLMDocumentViewController& pane() const { return *controller->mainDocumentViewController(); }
    // The rows are 0-based positions among Chapter's children s1 to s5, so {1, 3} selects s2 and
    // s4. The selection comes last because the rows refer to the contents the two calls before it
    // put in the outliner.
    void showChapterInOutliner(const QList<qsizetype>& rows)
    {
        pane().setBinderDocuments({item(QStringLiteral("Chapter"))});
        pane().setEditorViewMode(3);
        pane().outlinerController()->selectRows(rows);
    }
};

TEST_F(PaneMenusTest, ALabelChosenInTheOutlinerChangesItsRowsAndTheContextMenuSumsThem)
{
    openWindow();
    binder().setFocus();
    // Gives the binder a selection, and the focus, that differ from the pane's. If the label menu
    // worked on the binder's selection, a would get the label instead of s2 and s4.
    selectInBinder({QStringLiteral("a")});
    // The binder's selection reaches the pane deferred: under load it would replace the chapter shown next.
    ASSERT_TRUE(waitUntil([&] { return titlesOf(pane().binderDocuments()) == QStringList({QStringLiteral("a")}); }));
    showChapterInOutliner({1, 3});
    ASSERT_EQ(titlesOf(pane().selectedItems()), QStringList({QStringLiteral("s2"), QStringLiteral("s4")}));

    platform::Menu& menu = *pane().outlinerAndCorkboardContextMenu();
    // Compared by address: the context menu has to hang the very submenu that the metadata menus
    // fill, so updating the one below updates what the user sees.
    EXPECT_EQ(menu.itemWithTag(400)->submenu(), &pane().metadataMenus()->labelMenu());
    platform::Menu& labels = pane().metadataMenus()->labelMenu();
    labels.update();
    platform::MenuItem* chosen = labels.itemAtIndex(3);
    // The tag is the value stored as the item's label. It is copied before the action runs,
    // because the change makes the menu rebuild its entries and the old entry should not be read
    // after that.
    const qint64 tag = chosen->tag();
    ASSERT_TRUE(chosen->validate());
    ASSERT_TRUE(chosen->performAction());
    EXPECT_EQ(item(QStringLiteral("s2"))->label(), tag);
    EXPECT_EQ(item(QStringLiteral("s4"))->label(), tag);
    EXPECT_NE(item(QStringLiteral("a"))->label(), tag);
    EXPECT_NE(item(QStringLiteral("s1"))->label(), tag);
    // The entries are rebuilt after the change, and tick the new label.
    EXPECT_TRUE(waitUntil([&] {
        // The menu is refilled on each try and the entry fetched again by index, so no pointer to
        // an earlier entry is kept.
        labels.update();
        return labels.itemAtIndex(3)->state() == platform::ControlState::On;
    }));

    // The last line sums the selection's words and characters; the convert entry names the first item.
    menu.update();
    const quint64 words = document->wordCountForBinderDocument(item(QStringLiteral("s2")))
        + document->wordCountForBinderDocument(item(QStringLiteral("s4")));
    // A sum of 0 would make this check look the same as the empty selection further down, so the
    // two scenes must have some words.
    ASSERT_GT(words, 0u);
    EXPECT_TRUE(menu.items().last()->title().startsWith(QStringLiteral("Words: %1   Chars: ").arg(words)));
    EXPECT_EQ(menu.itemWithTag(100)->title(), QStringLiteral("Convert to Folder"));

    // Nothing selected: the labels are off (their settings entry is not), and the counts are 0.
    pane().outlinerController()->selectRows({});
    labels.update();
    EXPECT_FALSE(labels.itemAtIndex(1)->isEnabled());
    EXPECT_TRUE(labels.itemWithTag(-2)->isEnabled());
    menu.update();
    EXPECT_EQ(menu.items().last()->title(), QStringLiteral("Words: 0   Chars: 0"));
}

TEST_F(PaneMenusTest, OpenWithListsTheDesktopEntriesForTheFileAndTellsSameNamesApart)
{
    QTemporaryDir data;
    // The desktop entry files are looked up in a subfolder named applications below each data
    // folder.
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("applications"))));
    // The two entries share their Name and MIME type and differ only in file name, so the menu has
    // to add the file name to tell them apart, as in "Writer (org.example.WriterA.desktop)".
    for (const char* id : {"org.example.WriterA", "org.example.WriterB"}) {
        QFile entry(data.filePath(QStringLiteral("applications/%1.desktop").arg(QLatin1String(id))));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Writer\nExec=writer %f\nMimeType=application/rtf;\n");
        // Closing flushes the text to disk, so the validator and the menu read a complete file.
        entry.close();
        // The check runs only where the validator is installed. Exit code 0 means it accepted the
        // entry.
        if (!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
            EXPECT_EQ(QProcess::execute(QStringLiteral("desktop-file-validate"), {entry.fileName()}), 0);
    }
    // Declared after the temporary folder, so it is destroyed first: the variables are restored
    // before the folder they name is deleted.
    DesktopDataFolders folders(data.path());
    openWindow();
    showChapterInOutliner({0});
    platform::Menu& openWith = *pane().openWithMenu();
    openWith.update();
    // The second update stands for opening the menu again. Entries must be replaced and not added,
    // or the counts below would be 2.
    openWith.update();
    const QStringList titles = entryTitles(openWith);
    EXPECT_EQ(titles.count(QStringLiteral("Writer (org.example.WriterA.desktop)")), 1);
    EXPECT_EQ(titles.count(QStringLiteral("Writer (org.example.WriterB.desktop)")), 1);
    // The desktop's default for the type may head the menu, by its plain name, before a separator.
    if (titles.contains(QStringLiteral("Writer"))) {
        EXPECT_EQ(titles.indexOf(QStringLiteral("Writer")), 0);
        EXPECT_EQ(titles.value(1), QStringLiteral("-"));
    }
    // Takes the last two titles only, because the system's own applications may add entries before
    // them. A separator is listed as "-".
    EXPECT_EQ(titles.mid(titles.size() - 2), QStringList({QStringLiteral("-"), QStringLiteral("Other...")}));
    for (const platform::MenuItem* entry : openWith.items()) {
        // Each entry carries the path of its desktop file. The prefix shows that it came from the
        // test's folder and not from an application of the same name on the machine.
        if (entry->title().startsWith(QStringLiteral("Writer")))
            EXPECT_TRUE(entry->representedObject().toString().startsWith(data.path()));
    }
}

TEST_F(PaneMenusTest, DeletingTheCollectionAPaneShowsAloneEmptiesItEvenWhenLocked)
{
    openWindow();
    PLMCollectionsController& collections = *controller->collectionsController();
    auto kept = PLMCollection::initRegularCollection();
    auto deleted = PLMCollection::initRegularCollection();
    collections.addCollection(kept);
    collections.addCollection(deleted);
    const PLMBinderDocumentPointer shown
        = collections.binderDocumentRepresentationForCollectionWithIdentifier_isMainEditor(
            deleted->uniqueIdentifier(), true);
    ASSERT_TRUE(shown);
    pane().setBinderDocuments({shown});
    // The lock is set so the test can show that a deletion overrides it and also ends it.
    pane().setLockedInPlace(true);
    // Posts the notification by hand and deletes nothing, so only the pane's reaction is tested.
    // The sender is a plain pointer that tells one window's controller from another's, and the
    // collection travels in the user info under PLMCollectionKey.
    auto announce = [&](const std::shared_ptr<PLMCollection>& collection, const void* sender) {
        platform::NotificationCenter::defaultCenter().post(PLMCollectionsControllerWillDeleteCollectionNotification,
            sender, {{PLMCollectionKey, QVariant::fromValue(collection)}});
    };
    // Another collection, or another window's controller: the pane keeps what it shows.
    announce(kept, &collections);
    announce(deleted, nullptr);
    // One check covers both posts above, the wrong collection from the right sender and the right
    // collection from the wrong sender.
    EXPECT_EQ(pane().binderDocuments(), PLMBinderDocumentList {shown});
    announce(deleted, &collections);
    EXPECT_TRUE(pane().binderDocuments().isEmpty());
    EXPECT_FALSE(pane().lockedInPlace());
}

TEST_F(PaneMenusTest, TheHeaderMenuOffersTheLastCopyholderItemOnceHoweverOftenItOpens)
{
    openWindow();
    platform::Menu& header = *pane().headerViewMenu();
    // Counted before any copyholder item is remembered. The reopen entry brings a separator with
    // it, so the menu must hold two more entries afterwards, and still only two after the second
    // update.
    const int fixed = header.numberOfItems();
    pane().setLastCopyholderUUID(uuids[QStringLiteral("s3")]);
    header.update();
    header.update();
    ASSERT_EQ(header.numberOfItems(), fixed + 2);
    // The added pair is looked for relative to this entry, so the test does not depend on how many
    // entries come before it.
    const int anchor = header.indexOfItemWithTag(202);
    EXPECT_TRUE(header.itemAtIndex(anchor + 1)->isSeparator());
    EXPECT_EQ(header.itemAtIndex(anchor + 2)->title(), QStringLiteral("Reopen \"s3\" on Copyholder"));
    EXPECT_EQ(header.itemAtIndex(anchor + 2)->tag(), 1351);
    // In the header menu tag 100 finds the lock entry. The same tag finds the convert entry in the
    // context menu, so a tag has meaning only within its own menu.
    EXPECT_EQ(header.itemWithTag(100)->state(), platform::ControlState::Off);

    // Locked, and the remembered item gone: the lock is ticked and the entry and the UUID go.
    pane().setLockedInPlace(true);
    pane().setLastCopyholderUUID(QStringLiteral("no-such-item"));
    header.update();
    EXPECT_EQ(header.numberOfItems(), fixed);
    EXPECT_EQ(header.itemWithTag(100)->state(), platform::ControlState::On);
    // Filling the menu changes the pane as well: an identifier that no item answers to is
    // forgotten, not just left out of the menu.
    EXPECT_TRUE(pane().lastCopyholderUUID().isEmpty());
}

TEST_F(PaneMenusTest, RevealInCollectionsListsTheCollectionsHoldingTheShownItemsOrSaysThereAreNone)
{
    openWindow();
    pane().setBinderDocuments({item(QStringLiteral("s1"))});
    platform::Menu* reveal = nullptr;
    // The submenu is found by its entry's title. The pointer stays null if no entry matches, which
    // the assertion after the loop catches before it is used.
    for (platform::MenuItem* entry : pane().outlinerAndCorkboardContextMenu()->items()) {
        if (entry->title() == QStringLiteral("Reveal in Collection"))
            reveal = entry->submenu();
    }
    ASSERT_NE(reveal, nullptr);
    reveal->update();
    EXPECT_EQ(entryTitles(*reveal), QStringList {QStringLiteral("No collections contain current document")});
    EXPECT_FALSE(reveal->itemAtIndex(0)->isEnabled());
    // With two items shown the message turns plural. It is still the only entry, so the earlier
    // message has been replaced.
    pane().setBinderDocuments({item(QStringLiteral("s1")), item(QStringLiteral("s2"))});
    reveal->update();
    EXPECT_EQ(entryTitles(*reveal), QStringList {QStringLiteral("No collections contain current documents")});

    auto kept = PLMCollection::initRegularCollection();
    kept->setTitle(QStringLiteral("Kept"));
    controller->collectionsController()->addCollection(kept);
    // Only s2 joins the collection while the pane shows s1 and s2. A collection is therefore
    // listed when it holds some of the shown items, not only when it holds them all.
    controller->collectionsController()->addBinderDocuments_toArbitraryCollection({item(QStringLiteral("s2"))}, kept);
    reveal->update();
    reveal->update();
    EXPECT_EQ(entryTitles(*reveal), QStringList {QStringLiteral("Kept")});
    // The entry carries the collection's identifier, which tells collections apart even if their
    // titles match.
    EXPECT_EQ(reveal->itemAtIndex(0)->representedObject().toString(), kept->uniqueIdentifier());
}

TEST_F(PaneMenusTest, TheHeaderMenuGoesToCollectionsAlongThePathAndToTheCurrentItemsSnapshots)
{
    openWindow();
    pane().setBinderDocuments({item(QStringLiteral("s1"))});
    EXPECT_EQ(pane().headerView()->menu(), pane().headerViewMenu());

    // The cast is not checked at run time, so it relies on the getter handing back a
    // platform::Menu. The same holds for the go-to menu below.
    auto* path = static_cast<platform::Menu*>(pane().documentPathMenu());
    path->update();
    const QStringList steps = entryTitles(*path);
    EXPECT_TRUE(steps.contains(QStringLiteral("s1")) && steps.contains(QStringLiteral("Chapter")))
        << steps.join(u',').toStdString();
    // The go-to menu nests the binder's folders: the current item is ticked at its place.
    auto* goTo = static_cast<platform::Menu*>(pane().goToHeaderMenu());
    goTo->update();
    // A std::function, because the lambda has to call itself for submenus. It searches depth first
    // and stops at the first ticked entry titled s1, however deeply its folder is nested.
    std::function<bool(const platform::Menu&)> ticksCurrent = [&](const platform::Menu& menu) {
        for (const platform::MenuItem* entry : menu.items()) {
            if ((entry->title() == QStringLiteral("s1") && entry->state() == platform::ControlState::On)
                || (entry->submenu() && ticksCurrent(*entry->submenu())))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(ticksCurrent(*goTo));

    // Collections other than the binder, the shown one ticked; choosing one shows it, even when locked.
    platform::Menu& collections = *pane().goToCollectionMenu();
    collections.update();
    // The titles before the change serve as the baseline. The new collection has to come right
    // after them, so with n titles here its entry sits at index n.
    const QStringList before = entryTitles(collections);
    EXPECT_FALSE(before.contains(QStringLiteral("Binder")));
    auto kept = PLMCollection::initRegularCollection();
    kept->setTitle(QStringLiteral("Kept"));
    controller->collectionsController()->addCollection(kept);
    collections.update();
    // Updated twice so that an entry added again on each opening would break the exact comparison
    // below.
    collections.update();
    ASSERT_EQ(entryTitles(collections), before + QStringList {QStringLiteral("Kept")});
    platform::MenuItem* keptEntry = collections.itemAtIndex(int(before.size()));
    EXPECT_EQ(keptEntry->representedObject().toString(), kept->uniqueIdentifier());
    EXPECT_EQ(keptEntry->state(), platform::ControlState::Off);
    pane().setLockedInPlace(true);
    keptEntry->trigger();
    ASSERT_EQ(pane().numberOfBinderDocuments(), 1);
    // The pane shows one item standing for the whole collection, not the collection's contents, so
    // the match is made through representedCollection().
    EXPECT_EQ(pane().binderDocuments().first()->representedCollection(), kept);
    collections.update();
    // The entry is fetched again after the update and not read through keptEntry, which came from
    // the earlier filling.
    EXPECT_EQ(collections.itemAtIndex(int(before.size()))->state(), platform::ControlState::On);

    // Snapshots of the current item: none, then one that opens in the copyholder with its text.
    pane().setLockedInPlace(false);
    pane().setBinderDocuments({item(QStringLiteral("s1"))});
    platform::Menu& inCopyholder = *pane().openSnapshotInAssistantHeaderMenu();
    inCopyholder.update();
    EXPECT_EQ(entryTitles(inCopyholder), QStringList {QStringLiteral("No Snapshots")});
    EXPECT_FALSE(inCopyholder.itemAtIndex(0)->isEnabled());
    ASSERT_TRUE(document->takeSnapshotOfBinderDocument_snapshotTitle_playShutterSound(
        item(QStringLiteral("s1")), QStringLiteral("First"), false));
    inCopyholder.update();
    ASSERT_EQ(inCopyholder.numberOfItems(), 1);
    // Only the start is compared, up to the opening parenthesis. What follows the snapshot's title
    // is left unchecked.
    EXPECT_TRUE(inCopyholder.itemAtIndex(0)->title().startsWith(QStringLiteral("First (")));
    // The entry carries a map that says which item the snapshot belongs to and how to title it.
    // The title there joins the item's and the snapshot's names, as in "s1 - First".
    const QVariantMap description = inCopyholder.itemAtIndex(0)->representedObject().toMap();
    EXPECT_EQ(description.value(QStringLiteral("SnapshotBinderUUID")).toString(), uuids[QStringLiteral("s1")]);
    EXPECT_TRUE(description.value(QStringLiteral("SnapshotTitle")).toString().startsWith(QStringLiteral("s1 - First")));
    inCopyholder.itemAtIndex(0)->trigger();
    EXPECT_TRUE(pane().hasDockedQuickReference());
    EXPECT_TRUE(pane().dockedQuickRefIsDisplayingSnapshot());
}

TEST_F(PaneMenusTest, OpenInNamesTheEditorsAndOpenWithPrefersTheApplicationChosenForTheExtension)
{
    QTemporaryDir data;
    ASSERT_TRUE(QDir().mkpath(data.filePath(QStringLiteral("applications"))));
    const QString chosen = data.filePath(QStringLiteral("applications/org.example.Chosen.desktop"));
    QFile entry(chosen);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    // This entry declares no MIME type, so a lookup by type has no reason to offer it. It can head
    // the menu only through the application set for the extension.
    entry.write("[Desktop Entry]\nType=Application\nName=Chosen Writer\nExec=chosen %f\n");
    entry.close();
    DesktopDataFolders folders(data.path());
    // Maps a file extension to the path of a desktop file. It is set before the window opens, so
    // the window and its menus find it from the start.
    setDefault(QStringLiteral("PLMExternalApplications"), QVariantMap {{QStringLiteral("rtf"), chosen}});
    openWindow();
    showChapterInOutliner({0});
    platform::Menu& openWith = *pane().openWithMenu();
    openWith.update();
    // Four counts the chosen application, its separator, and the separator and "Other..." that end
    // the menu. It is a lower bound because the machine's own applications may be listed too.
    ASSERT_GE(openWith.numberOfItems(), 4);
    EXPECT_EQ(openWith.itemAtIndex(0)->representedObject().toString(), chosen);
    EXPECT_TRUE(openWith.itemAtIndex(1)->isSeparator());

    platform::Menu& openIn = *pane().openInMenu();
    openIn.update();
    // Tag 0 is the current editor and tag 1 the other one. The last check makes sure the two names
    // differ, since equal titles would leave the user unable to choose.
    EXPECT_EQ(openIn.itemWithTag(0)->title(), QStringLiteral("in %1").arg(controller->nameOfCurrentEditor()));
    EXPECT_EQ(openIn.itemWithTag(1)->title(), QStringLiteral("in %1").arg(controller->nameOfOtherEditor()));
    EXPECT_NE(openIn.itemWithTag(0)->title(), openIn.itemWithTag(1)->title());
}

TEST_F(PaneMenusTest, ThePaneValidatesItsCommandsByWhatItShowsAndSelects)
{
    openWindow();
    auto enabled = [&](const platform::CommandId& action) {
        // The state is only there to satisfy the call. The test looks at the returned value and
        // drops whatever is written to the state.
        platform::MenuItemState state;
        return pane().commandEnabled(action, state);
    };
    auto kept = PLMCollection::initRegularCollection();
    controller->collectionsController()->addCollection(kept);
    // The window holds one representative item per editor: made anew for each case.
    auto wholeCollection = [&] {
        return controller->collectionsController()
            ->binderDocumentRepresentationForCollectionWithIdentifier_isMainEditor(kept->uniqueIdentifier(), true);
    };
    // One row of the table: what the pane shows, in which view mode, with which rows selected, and
    // whether the command must then be enabled. The field order matters, as the rows are filled in
    // by position.
    struct Case {
        const char* shown;
        unsigned viewMode;
        QList<qsizetype> selectedRows;
        platform::CommandId action;
        bool enabled;
    };
    // For example, {"Chapter", 3, {1}, duplicateSelectedItems, true} shows Chapter in the
    // outliner, selects row 1, which is s2, and expects the command on. The same case with no rows
    // expects it off. The word "collection" is not an item title but asks for the representative
    // item.
    const Case cases[] = {
        {"s1", 1, {}, platform::CommandId {u"revealInBinderFromContextualMenu"}, true},
        {"collection", 3, {}, platform::CommandId {u"revealInBinderFromContextualMenu"}, false},
        {"s1", 1, {}, platform::CommandId {u"takeSnapshotOfCurrentDocument"}, true},
        {"collection", 3, {}, platform::CommandId {u"takeSnapshotOfCurrentDocument"}, false},
        {"Chapter", 3, {}, platform::CommandId {u"takeSnapshotOfCurrentDocument"}, false},
        {"Chapter", 3, {}, platform::CommandId {u"duplicateSelectedItems"}, false},
        {"Chapter", 3, {1}, platform::CommandId {u"duplicateSelectedItems"}, true},
        {"Chapter", 3, {}, platform::CommandId {u"openSelectionInOtherEditor"}, false},
        {"Chapter", 3, {}, platform::CommandId {u"openSelectionInCopyholder"}, false},
        // No copyholder yet: choosing it docks one.
        {"Chapter", 3, {1}, platform::CommandId {u"openSelectionInCopyholder"}, true},
    };
    for (const Case& c : cases) {
        const QString shown = QString::fromLatin1(c.shown);
        pane().setBinderDocuments({shown == u"collection" ? wholeCollection() : item(shown)});
        pane().setEditorViewMode(c.viewMode);
        // In this mode the text view may appear only after events have run, so the case waits for
        // it before asking about commands.
        if (c.viewMode == 1)
            ASSERT_TRUE(waitUntil([&] { return pane().firstTextView() && pane().firstTextView()->isVisible(); }));
        // Set in every case, with an empty list too, so that no selection is carried over from the
        // case before.
        pane().outlinerController()->selectRows(c.selectedRows);
        // The copyholder case expects the command to be enabled although none is docked. Asking
        // whether a command is enabled must not dock one either, or the next case would stop here.
        ASSERT_FALSE(pane().hasDockedQuickReference());
        EXPECT_EQ(enabled(c.action), c.enabled)
            << c.action.name().toStdString() << " " << c.shown << " " << c.selectedRows.size();
    }
}

TEST_F(PaneMenusTest, TheOutlinerAndCorkboardOpenThePanesContextMenuFilledOnARightClick)
{
    openWindow();
    showChapterInOutliner({0});
    platform::Menu* menu = pane().outlinerAndCorkboardContextMenu();
    EXPECT_EQ(pane().corkboardController()->contextMenu(), menu);
    ASSERT_EQ(pane().outlinerController()->contextMenu(), menu);
    QWidget* outliner = pane().outlinerController()->view();
    ASSERT_NE(outliner, nullptr);
    // Emits the signal a right click sends, with a position in the view's own coordinates, so no
    // real mouse event is needed. The controller has to remember that same position.
    Q_EMIT outliner->customContextMenuRequested(QPoint(5, 6));
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(pane().outlinerController()->contextualMenuPosition(), QPointF(5, 6));
    // The test never calls update() itself, so the word count line shows that opening the menu
    // filled it.
    EXPECT_TRUE(menu->itemAtIndex(menu->numberOfItems() - 1)->title().startsWith(QStringLiteral("Words: ")));
    // Closed here so that the popup does not stay open when the window is torn down.
    menu->close();
}
