/*
 * Plants second copies of item files in a package's mobile data, lets the engine resolve them and
 * checks both the files and the binder that result. A copy adding nothing is removed, one that
 * holds more replaces the main file, and one with something of its own becomes an item below
 * "Conflicts". The fixture's reset ties package, engine and binder together, so files have to be
 * written after it and before the engine runs. The binder items are shared with the engine, which
 * is why links can be read from the fixture's owner. The last test follows the result into the
 * saved index.
 */
#include "MobileFolderBuilder.h"

#include "app/syncsheets/PLMMobileSyncHelper.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class MobileSyncConflictsTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        reset();
    }

    // A fresh package whose mobile binder holds the text "Scene" in the draft.
    void reset(const QString& ownerTitle = QStringLiteral("Scene"))
    {
        // Emptied before the builder is made, since the builder's constructor creates the data
        // folders that the tests write into.
        QDir(pathFor(QStringLiteral("Novel.plum"))).removeRecursively();
        builder = std::make_unique<MobileFolderBuilder>(pathFor(QStringLiteral("Novel.plum")));
        // A new engine each time, so that an answer such as didAddFilesToConflictsFolder cannot
        // come from an earlier run.
        engine = std::make_unique<PLMMobileSyncingController>();
        engine->setProjectPath(builder->package());
        binder = MobileFolderBuilder::roots();
        owner = MobileFolderBuilder::text(ownerTitle);
        binder.first()->addChild(owner);
        // The info names a checksums file, but none is written here; the row on loose files
        // supplies one. The binder must be complete by now, owner included, or the owner's folder
        // would count as unowned.
        engine->setMobileProjectInfo(MobileFolderBuilder::info(binder, checksumsUUID));
    }

    QString ownerFile(const QString& name) const { return owner->uniqueID() + u'/' + name; }
    // An empty name gives the owner's folder itself, which the rows use to list all that is left
    // in it.
    QString ownerPath(const QString& name) const { return QDir(builder->dataFolder()).filePath(ownerFile(name)); }
    PLMBinderDocumentList resultBinder() const
    {
        // Read back from the engine, as the conflicts folder is added to its list and the
        // fixture's own list is the one handed in at the start.
        return engine->mobileProjectInfo().value(PLMMobileBinderKey).value<PLMBinderDocumentList>();
    }
    // The items of the dated subfolder of "Conflicts"; empty when there is no such folder.
    PLMBinderDocumentList conflictItems() const
    {
        const PLMBinderDocumentList top = resultBinder();
        // Three roots and the conflicts folder make four, and the folder's place is index 2,
        // between research and trash. One resolving run makes one dated subfolder; any other
        // layout answers an empty list.
        if (top.size() != 4 || top.at(2)->title() != QStringLiteral("Conflicts") || top.at(2)->childCount() != 1)
            return {};
        return top.at(2)->binderChildAtIndex(0)->binderChildren();
    }
    static QStringList documentLinks(const PLMBinderDocumentPointer& item)
    {
        QStringList uuids;
        // A bookmark without a document UUID adds an empty string, so comparing with an exact list
        // also catches links of the wrong kind.
        for (const QVariant& bookmark : item->bookmarks())
            uuids.append(bookmark.toMap().value(QStringLiteral("DocumentUUID")).toString());
        return uuids;
    }
    QByteArray conflictContent(
        const PLMBinderDocumentPointer& item, const QString& name = QStringLiteral("content.rtf")) const
    {
        // A conflict item keeps its files in a folder named by its own UUID, beside the owner's. A
        // missing file reads as empty bytes, so the comparison fails instead of the read.
        return MobileFolderBuilder::read(QDir(builder->dataFolder()).filePath(item->uniqueID() + u'/' + name));
    }

    const QString checksumsUUID = QStringLiteral("ABCDEF01-2345-4678-9ABC-DEF012345678");
    std::unique_ptr<MobileFolderBuilder> builder;
    std::unique_ptr<PLMMobileSyncingController> engine;
    PLMBinderDocumentList binder;
    PLMBinderDocumentPointer owner;
};

// Public access to the fixture for the table's lambdas.
class ConflictTableTest : public MobileSyncConflictsTest {
public:
    using MobileSyncConflictsTest::builder;
    using MobileSyncConflictsTest::conflictContent;
    using MobileSyncConflictsTest::conflictItems;
    using MobileSyncConflictsTest::documentLinks;
    using MobileSyncConflictsTest::engine;
    using MobileSyncConflictsTest::owner;
    using MobileSyncConflictsTest::ownerFile;
    using MobileSyncConflictsTest::ownerPath;
    using MobileSyncConflictsTest::reset;
    using MobileSyncConflictsTest::resultBinder;
    // The test framework leaves this method abstract and TEST_F normally fills it in. The empty
    // body lets the table create fixtures as plain objects.
    void TestBody() override { }
};

// The build step runs before the engine resolves and the check step after it, both on the same
// fixture.
struct ConflictCase {
    const char* name;
    std::function<void(ConflictTableTest&)> build;
    std::function<void(ConflictTableTest&)> check;
};

TEST_F(MobileSyncConflictsTest, ConflictsTable)
{
    using B = MobileFolderBuilder;
    using T = ConflictTableTest;
    // Wraps the words in a whole RTF file: "Hello" ends in a closing brace where "Hello world"
    // goes on. The bytes of the one are therefore not part of the other, and the rows on
    // containment need the texts compared, not the files.
    const auto rtf = [](const char* body) { return B::rtf(body); };
    const std::vector<ConflictCase> cases {
        {"a copy the main text contains is removed with its siblings",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("content.rtf"), rtf("Hello world"));
                t.builder->writeData(t.ownerFile("content 2.rtf"), rtf("Hello"));
                // Shares the copy's suffix " 2" and belongs to it, so it has to share the copy's
                // fate. The main text has no styles file here, and the check shows that this one
                // is not adopted in its place.
                t.builder->writeData(t.ownerFile("content 2.styles"), "styles");
            },
            [&](auto& t) {
                EXPECT_EQ(QDir(t.ownerPath({})).entryList(QDir::Files), QStringList {"content.rtf"});
                // Still the three roots, so no conflicts folder was made for a copy that held
                // nothing new.
                EXPECT_EQ(t.resultBinder().size(), 3);
                EXPECT_FALSE(t.engine->didAddFilesToConflictsFolder());
            }},
        {"a copy that contains the main text replaces it with its siblings",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("content.rtf"), rtf("Hello"));
                t.builder->writeData(t.ownerFile("content.styles"), "old styles");
                t.builder->writeData(t.ownerFile("content 2.rtf"), rtf("Hello world"));
                t.builder->writeData(t.ownerFile("content 2.styles"), "new styles");
            },
            [&](auto& t) {
                EXPECT_EQ(B::read(t.ownerPath("content.rtf")), rtf("Hello world"));
                // Text and styles have to change together, or the new text would be shown with
                // styles made for the old one.
                EXPECT_EQ(B::read(t.ownerPath("content.styles")), "new styles");
                EXPECT_EQ(QDir(t.ownerPath({})).entryList(QDir::Files).size(), 2);
                EXPECT_EQ(t.resultBinder().size(), 3);
            }},
        {"two texts that each hold something of their own become a linked conflict item",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("content.rtf"), rtf("Hello there"));
                // The suffix in brackets counts as a second copy just as a number does.
                t.builder->writeData(t.ownerFile("content (conflicted copy).rtf"), rtf("Goodbye"));
            },
            [&](auto& t) {
                const PLMBinderDocumentList items = t.conflictItems();
                ASSERT_EQ(items.size(), 1);
                EXPECT_EQ(items.first()->title(), "Scene (Text Conflict)");
                EXPECT_EQ(t.conflictContent(items.first()), rtf("Goodbye"));
                EXPECT_EQ(B::read(t.ownerPath("content.rtf")), rtf("Hello there"));
                // The links run both ways: the owner points to the conflict item and the item back
                // to its owner.
                EXPECT_EQ(T::documentLinks(t.owner), QStringList {items.first()->uniqueID()});
                EXPECT_EQ(T::documentLinks(items.first()), QStringList {t.owner->uniqueID()});
                EXPECT_TRUE(t.engine->didAddFilesToConflictsFolder());
                EXPECT_EQ(t.resultBinder().at(2)->iconFilename(), "Warning.tiff");
                EXPECT_TRUE(t.resultBinder().at(2)->properties().value("omitFromSyncCollection").toBool());
            }},
        {"a copy differing only in case is kept as a conflict item",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("content.rtf"), rtf("Hello world"));
                // Containment respects case: neither text holds the other, so both are kept.
                t.builder->writeData(t.ownerFile("content 2.rtf"), rtf("hello world"));
            },
            [&](auto& t) {
                ASSERT_EQ(t.conflictItems().size(), 1);
                EXPECT_EQ(t.conflictContent(t.conflictItems().first()), rtf("hello world"));
            }},
        {"a copy differing only in formatting is kept as a conflict item",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("content.rtf"), rtf("Hello world"));
                // The words are the same and only the bold differs. Comparing plain text alone
                // would call this copy contained and lose the formatting.
                t.builder->writeData(t.ownerFile("content 2.rtf"), rtf("{\\b Hello} world"));
            },
            [&](auto& t) { ASSERT_EQ(t.conflictItems().size(), 1); }},
        {"an identical copy is removed",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("content.rtf"), rtf("Hello world"));
                t.builder->writeData(t.ownerFile("content 2.rtf"), rtf("Hello world"));
            },
            [&](auto& t) {
                EXPECT_TRUE(t.conflictItems().isEmpty());
                EXPECT_FALSE(QFileInfo::exists(t.ownerPath("content 2.rtf")));
            }},
        {"a notes copy without notes becomes the notes",
            [&](auto& t) { t.builder->writeData(t.ownerFile("notes 2.rtf"), rtf("Remember")); },
            [&](auto& t) {
                // With no main notes to compare with, the copy simply takes the main name.
                EXPECT_EQ(B::read(t.ownerPath("notes.rtf")), rtf("Remember"));
                EXPECT_FALSE(QFileInfo::exists(t.ownerPath("notes 2.rtf")));
            }},
        {"two notes copies without notes: the second becomes a notes conflict",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("notes 2.rtf"), rtf("First"));
                // The copies are taken in turn: "notes 2" becomes the main file first, and "notes
                // 3" is then compared with it and differs.
                t.builder->writeData(t.ownerFile("notes 3.rtf"), rtf("Second"));
            },
            [&](auto& t) {
                EXPECT_EQ(B::read(t.ownerPath("notes.rtf")), rtf("First"));
                ASSERT_EQ(t.conflictItems().size(), 1);
                EXPECT_EQ(t.conflictItems().first()->title(), "Scene (Notes Conflict)");
                EXPECT_EQ(t.conflictItems().first()->iconFilename(), "Notes (Yellow Notepad).tiff");
            }},
        {"a synopsis copy that contains the synopsis replaces it",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("synopsis.txt"), "A man");
                t.builder->writeData(t.ownerFile("synopsis 2.txt"), "A man walks in");
            },
            [&](auto& t) {
                EXPECT_EQ(B::read(t.ownerPath("synopsis.txt")), "A man walks in");
                EXPECT_FALSE(QFileInfo::exists(t.ownerPath("synopsis 2.txt")));
            }},
        {"a synopsis copy the synopsis contains is removed",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("synopsis.txt"), "A man walks in");
                // The words stand in the middle of the synopsis, so containment means anywhere in
                // the text and not just at its start.
                t.builder->writeData(t.ownerFile("synopsis 2.txt"), "man walks");
            },
            [&](auto& t) {
                EXPECT_EQ(B::read(t.ownerPath("synopsis.txt")), "A man walks in");
                EXPECT_FALSE(QFileInfo::exists(t.ownerPath("synopsis 2.txt")));
                EXPECT_TRUE(t.conflictItems().isEmpty());
            }},
        {"a synopsis copy that is no text keeps its bytes in a conflict item",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("synopsis.txt"), "A man");
                // The length is given because the third byte is zero, where a plain string would
                // end after two bytes. The literal is split because the letters of "bad" are hex
                // digits and would otherwise be read as part of the escape.
                t.builder->writeData(t.ownerFile("synopsis 2.txt"),
                    QByteArray("\xff\xfe\x00"
                               "bad",
                        6));
            },
            [&](auto& t) {
                ASSERT_EQ(t.conflictItems().size(), 1);
                // Kept as "content.txt" with its bytes unchanged, since bytes that are no text
                // cannot be turned into RTF without loss.
                EXPECT_EQ(t.conflictContent(t.conflictItems().first(), "content.txt"),
                    QByteArray("\xff\xfe\x00"
                               "bad",
                        6));
            }},
        {"a different synopsis becomes a synopsis conflict in RTF",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("synopsis.txt"), "A man");
                // "A woman" contains "man" but not "A man", so neither synopsis holds the other.
                t.builder->writeData(t.ownerFile("synopsis 2.txt"), "A woman");
            },
            [&](auto& t) {
                ASSERT_EQ(t.conflictItems().size(), 1);
                EXPECT_EQ(t.conflictItems().first()->title(), "Scene (Synopsis Conflict)");
                // The plain synopsis is converted for the new item. Only the start and the words
                // are checked, which leaves the rest of the RTF header open.
                EXPECT_TRUE(t.conflictContent(t.conflictItems().first()).startsWith("{\\rtf1"));
                EXPECT_TRUE(t.conflictContent(t.conflictItems().first()).contains("A woman"));
            }},
        {"an empty second text file is removed",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("content.rtf"), rtf("Hello"));
                t.builder->writeData(t.ownerFile("content 2.rtf"), "");
            },
            [&](auto& t) {
                EXPECT_FALSE(QFileInfo::exists(t.ownerPath("content 2.rtf")));
                EXPECT_TRUE(t.conflictItems().isEmpty());
            }},
        {"loose files go, the named checksums file stays",
            [&](auto& t) {
                t.builder->writeData("stray.txt", "x");
                // Lower-case UUID and upper-case extension, while the info has the UUID in
                // capitals: the name has to be matched without regard to case, or the file would
                // be removed as a loose one.
                t.builder->writeData("abcdef01-2345-4678-9abc-def012345678.CHECKSUMS", "");
            },
            [&](auto& t) {
                EXPECT_EQ(QDir(t.builder->dataFolder()).entryList(QDir::Files),
                    QStringList {"abcdef01-2345-4678-9abc-def012345678.CHECKSUMS"});
            }},
        {"unowned folders: unknown files go, notes become numbered conflicted documents",
            [&](auto& t) {
                // New UUIDs belong to no binder item, so these folders have no owner whose title
                // could be used.
                t.builder->writeData(B::newUUID() + "/unknown.bin", "x");
                t.builder->writeData(B::newUUID() + "/notes.rtf", rtf("Lost notes"));
                t.builder->writeData(B::newUUID() + "/notes.rtf", rtf("More lost notes"));
                t.builder->writeData("not-a-uuid/notes.rtf", rtf("Left alone"));
            },
            [&](auto& t) {
                QStringList titles;
                for (const PLMBinderDocumentPointer& item : t.conflictItems())
                    titles.append(item->title());
                // The folders have random names, so either notes file may be met first. The check
                // compares the numbered titles and not which text got which.
                EXPECT_EQ(titles, (QStringList {"Conflicted Document", "Conflicted Document-1"}));
                EXPECT_TRUE(QFileInfo::exists(QDir(t.builder->dataFolder()).filePath("not-a-uuid/notes.rtf")));
                // The owner's, the two conflict items', and the conflicts folder and its subfolder.
                EXPECT_EQ(QDir(t.builder->dataFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 5);
            }},
        {"a second image becomes an image conflict item",
            [&](auto& t) {
                // The owner is the same object the engine holds, so the change of type and
                // extension reaches the engine without setting the info again.
                t.owner->setType(PLMBinderDocument::ImageType);
                t.owner->setPathExtension("png");
                t.builder->writeData(t.ownerFile("content.png"), "png");
                // The capital extension still matches the owner's "png", and the conflict item's
                // file gets the lower-case form.
                t.builder->writeData(t.ownerFile("content 2.PNG"), "other png");
            },
            [&](auto& t) {
                ASSERT_EQ(t.conflictItems().size(), 1);
                EXPECT_EQ(t.conflictItems().first()->type(), PLMBinderDocument::ImageType);
                EXPECT_EQ(t.conflictItems().first()->title(), "Scene (File Conflict)");
                EXPECT_EQ(t.conflictContent(t.conflictItems().first(), "content.png"), "other png");
            }},
        {"a link in the mobile data is removed and never followed",
            [&](auto& t) {
                const QString outside = QFileInfo(t.builder->package()).path() + "/Outside";
                B::write(outside + "/stray.txt", "keep me");
                // The link takes the name of the owner's folder, which is free because no file of
                // the owner's has been written in this row.
                QFile::link(outside, QDir(t.builder->dataFolder()).filePath(t.owner->uniqueID()));
            },
            [&](auto& t) {
                EXPECT_EQ(B::read(QFileInfo(t.builder->package()).path() + "/Outside/stray.txt"), "keep me");
                EXPECT_FALSE(QFileInfo(QDir(t.builder->dataFolder()).filePath(t.owner->uniqueID())).isSymLink());
                // The folder lies beside the package, where the removal in reset does not reach
                // it.
                QDir(QFileInfo(t.builder->package()).path() + "/Outside").removeRecursively();
            }},
        {"a subfolder inside an item folder is removed",
            [&](auto& t) { t.builder->writeData(t.ownerFile("Extra/thing.txt"), "x"); },
            [&](auto& t) { EXPECT_FALSE(QFileInfo::exists(t.ownerPath("Extra"))); }},
        {"two conflicts of one owner: both items, the later one linked",
            [&](auto& t) {
                t.builder->writeData(t.ownerFile("content.rtf"), rtf("Main"));
                t.builder->writeData(t.ownerFile("content 2.rtf"), rtf("Second"));
                t.builder->writeData(t.ownerFile("content 3.rtf"), rtf("Third"));
            },
            [&](auto& t) {
                const PLMBinderDocumentList items = t.conflictItems();
                ASSERT_EQ(items.size(), 2);
                // The second conflict's link takes the place of the first one's on the owner, and
                // the first item ends up without a link back.
                EXPECT_EQ(T::documentLinks(t.owner), QStringList {items.last()->uniqueID()});
                EXPECT_TRUE(T::documentLinks(items.first()).isEmpty());
            }},
    };
    for (const ConflictCase& testCase : cases) {
        // Names the row in any failure. A failing ASSERT inside a check leaves just that lambda,
        // so the remaining rows still run.
        SCOPED_TRACE(testCase.name);
        // The framework calls SetUp only on the fixture it creates itself, so this one has to be
        // reset by hand before anything is built in it.
        ConflictTableTest table;
        table.reset();
        testCase.build(table);
        table.engine->resolveMobileConflictsIfNecessary();
        testCase.check(table);
    }
}

// Shows three answers of the resolving call: 2 when there is nothing to resolve, 3 when a copy
// became a conflict item and 1 when the info has no binder.
TEST_F(MobileSyncConflictsTest, UntitledOwnerAndAnswers)
{
    EXPECT_EQ(engine->resolveMobileConflictsIfNecessary(), 2); // an empty data folder
    reset(QString());
    builder->writeData(ownerFile(QStringLiteral("content.rtf")), MobileFolderBuilder::rtf("One"));
    builder->writeData(ownerFile(QStringLiteral("content 2.rtf")), MobileFolderBuilder::rtf("Two"));
    EXPECT_EQ(engine->resolveMobileConflictsIfNecessary(), 3);
    ASSERT_EQ(conflictItems().size(), 1);
    EXPECT_EQ(conflictItems().first()->title(), QStringLiteral("Untitled Document (Text Conflict)"));

    // This replaces the whole info, so the binder is gone although the package still has its
    // files.
    engine->setMobileProjectInfo({{PLMMobileDeviceNameKey, QStringLiteral("Pocket")}});
    EXPECT_EQ(engine->resolveMobileConflictsIfNecessary(), 1);
}

TEST_F(MobileSyncConflictsTest, ConflictItemsAndLinksReachTheWrittenIndex)
{
    REQUIRE_TOOL("xmllint");
    builder->writeData(ownerFile(QStringLiteral("content.rtf")), MobileFolderBuilder::rtf("Hello there"));
    builder->writeData(ownerFile(QStringLiteral("content 2.rtf")), MobileFolderBuilder::rtf("Goodbye"));
    engine->resolveMobileConflictsIfNecessary();
    PLMMobileSyncHelper helper;
    // The helper is a local handed over by address, so it has to live through the save that
    // follows.
    engine->setDelegate(&helper);
    // The fixture never writes an index itself, so the file queried below can come only from this
    // save.
    ASSERT_TRUE(engine->saveMobileBinderFileIfNecessary());

    // The expressions used are string() and count(), which print one plain value; trimming takes
    // off the line end.
    const auto xpath = [this](const QString& expression) {
        return QString::fromUtf8(
            testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, builder->indexPath()})
                .standardOutput.trimmed());
    };
    // string() gives an empty text when nothing matches, so the assertion after it keeps the later
    // queries from searching for an empty UUID.
    const QString conflict = xpath(QStringLiteral("string(//BinderItem[Title='Scene (Text Conflict)']/@UUID)"));
    ASSERT_FALSE(conflict.isEmpty());
    // The full path is spelled out, so the item must lie exactly two levels below the binder's
    // top: in "Conflicts", then in its dated subfolder.
    EXPECT_EQ(xpath(QStringLiteral("count(/PlumenerProject/Binder/BinderItem[Title='Conflicts']/Children/BinderItem/"
                                   "Children/BinderItem[@UUID='%1'])")
                        .arg(conflict)),
        QStringLiteral("1"));
    // The written bookmark names its target in "BinderUUID", where the bookmark in memory uses
    // "DocumentUUID".
    EXPECT_EQ(xpath(QStringLiteral("count(//BinderItem[@UUID='%1']/Bookmarks/Bookmark[@BinderUUID='%2'])")
                        .arg(owner->uniqueID(), conflict)),
        QStringLiteral("1"));
    EXPECT_EQ(xpath(QStringLiteral("count(//BinderItem[@UUID='%1']/Bookmarks/Bookmark[@BinderUUID='%2'])")
                        .arg(conflict, owner->uniqueID())),
        QStringLiteral("1"));
    // XPath counts from 1, so this is the same place as index 2 in conflictItems.
    EXPECT_EQ(
        xpath(QStringLiteral("string(/PlumenerProject/Binder/BinderItem[3]/Title)")), QStringLiteral("Conflicts"));
}

} // namespace
