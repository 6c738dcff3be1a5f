/*
 * Checks how the styles manager loads, creates, repairs and saves its styles file. A test works in
 * a temporary folder with a delegate that gives the path and records damaged files and failed
 * saves. Setting the delegate loads the styles at once, so the path and any prepared file must be
 * in place before setDelegate is called. When no styles can be read from the file, the manager
 * falls back to eleven built-in styles, which stay in memory until something saves them.
 */
#include "framework/styles/JXStylesManager.h"

#include "framework/foundation/JXFileManagerExtensions.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "support/TemporaryFolder.h"
#include "tests/framework/PackageRTFCodecScope.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <gtest/gtest.h>

namespace {

// The project document's part: where the file lies, and what it hears of damaged files and failed saves.
class RecordingDelegate : public JXStylesManagerDelegate {
public:
    QString path;
    QStringList damaged; // "<path> -> <kept aside> (recovered)"
    QStringList failedSaves;

    std::optional<QString> XMLFilepathForStylesManager(JXStylesManager&) override { return path; }
    void stylesManagerDidFindDamagedStylesFile(
        JXStylesManager&, const QString& file, const QString& keptAside, bool recovered) override
    {
        damaged.append(QStringLiteral("%1 -> %2%3").arg(file, keptAside, recovered ? " (recovered)" : ""));
    }
    void stylesManagerDidFailToSaveStyles(JXStylesManager&, const QString& file, const platform::Error&) override
    {
        failedSaves.append(file);
    }
};

class StyleStoreTest : public TemporaryFolderTest {
protected:
    // Styles keep their attributes as RTF in the file, so the codec has to be held for as long as
    // a test reads or writes styles.
    UsingPackageRTFCodec codec;

    void SetUp() override
    {
        // Comes first, because pathFor needs the folder that the base class sets up.
        TemporaryFolderTest::SetUp();
        delegate.path = pathFor(QStringLiteral("styles.xml"));
    }

    QStringList namesOf(const JXStyleList& styles)
    {
        QStringList names;
        for (const JXStyleRef& style : styles)
            names.append(style->name());
        return names;
    }

    // Counts only posts from this manager, and only those made before action returns, so a post
    // delivered later would be missed.
    int availableStylesPosts(const std::function<void()>& action)
    {
        int count = 0;
        platform::ObserverToken token = platform::observe(JXStylesManagerDidUpdateAvailableStylesNotification, &manager,
            [&](const platform::Notification&) { ++count; });
        action();
        return count;
    }

    // Declared before the manager, so it is destroyed after it and the manager's delegate stays
    // valid to the end.
    RecordingDelegate delegate;
    JXStylesManager manager;
};

TEST_F(StyleStoreTest, WithoutAFileTheBuiltInStylesLiveInMemoryOnly)
{
    manager.setDelegate(&delegate); // reloads at once
    ASSERT_EQ(manager.styles().size(), 11);
    // Without a file the built-in styles are made anew at each load, with new UUIDs. A changed
    // UUID after the reload therefore shows that nothing was stored.
    const QString firstID = manager.styles().first()->uuid();
    manager.reloadStylesFromDisk();
    EXPECT_EQ(namesOf(manager.styles()).first(), QStringLiteral("Title"));
    EXPECT_NE(manager.styles().first()->uuid(), firstID); // nothing was written
    EXPECT_FALSE(QFile::exists(delegate.path));
    EXPECT_TRUE(delegate.damaged.isEmpty());

    // A manager filled in memory never reads.
    JXStylesManager inMemory;
    // Has to come before setDelegate, which would otherwise load the built-in styles straight
    // away.
    inMemory.setReadsStylesFromDisk(false);
    inMemory.setDelegate(&delegate);
    EXPECT_TRUE(inMemory.styles().isEmpty());
}

TEST_F(StyleStoreTest, CreatingTheFileOnFirstUse)
{
    QFont body(QStringLiteral("Times"));
    body.setPointSizeF(14);
    // Leaves the built-in styles in memory without a file; it is the next call that writes them.
    manager.setDelegate(&delegate);
    manager.createOrReloadStylesFromDiskWithDefaultBodyAttributes(
        {{platform::FontAttributeName, QVariant::fromValue(body)}});
    ASSERT_TRUE(QFile::exists(delegate.path));
    ASSERT_EQ(manager.styles().size(), 11);
    const QString titleID = manager.styles().first()->uuid();
    manager.reloadStylesFromDisk();
    EXPECT_EQ(manager.styles().first()->uuid(), titleID); // now kept in the file

    // An existing file is left as it is.
    const QByteArray before = readFile(delegate.path);
    manager.createOrReloadStylesFromDisk();
    EXPECT_EQ(readFile(delegate.path), before);
}

TEST_F(StyleStoreTest, CreatingTheFileFromTheUsersDefaultStyles)
{
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(true);
    const QString defaults = QDir(support).filePath(QStringLiteral("default_styles.xml"));
    JXStyleRef mine = JXStyle::create();
    mine->setUUID(QStringLiteral("MINE"));
    mine->setName(QStringLiteral("My Style"));
    mine->setAttributes({});
    {
        // The inner block closes the file, and with that flushes it, before the manager reads it.
        QFile file(defaults);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(JXStylesManager::XMLDataFromStyles({mine}));
    }
    manager.setDelegate(&delegate);
    manager.createOrReloadStylesFromDisk();
    // This file lies outside the test's own folder. Left behind, it would replace the built-in
    // styles wherever a later test creates its file.
    QFile::remove(defaults);
    // The user's one style stands in place of the eleven built-in ones, not beside them, and keeps
    // its UUID.
    EXPECT_EQ(namesOf(manager.styles()), QStringList({"My Style"}));
    EXPECT_EQ(manager.styles().first()->uuid(), QStringLiteral("MINE"));
}

TEST_F(StyleStoreTest, AnUnreadableFileIsKeptAsideNotReplaced)
{
    struct Case {
        const char* name;
        QByteArray contents;
        bool movedAside;
    };
    const Case cases[] = {
        {"not XML", QByteArray("\x01\x02 binary", 9), true},
        {"wrong root", "<Comments><Style ID=\"A\"/></Comments>", true},
        {"no styles", "<Styles/>", false}, // nothing of the user's to lose
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        delegate.damaged.clear();
        QFile::remove(delegate.path);
        // A copy kept from the previous case would make the existence check below true for a case
        // that moves nothing aside.
        QFile::remove(delegate.path + QStringLiteral(".damaged"));
        writeFile(QStringLiteral("styles.xml"), testCase.contents);

        // Setting the same delegate again loads again, which lets one manager serve the whole
        // table.
        manager.setDelegate(&delegate);
        EXPECT_EQ(manager.styles().size(), 11); // the built-in styles, in memory
        EXPECT_EQ(QFile::exists(delegate.path + QStringLiteral(".damaged")), testCase.movedAside);
        if (testCase.movedAside) {
            EXPECT_EQ(readFile(delegate.path + QStringLiteral(".damaged")), testCase.contents);
            EXPECT_EQ(delegate.damaged, QStringList({delegate.path + " -> " + delegate.path + ".damaged"}));
            // The next save writes a new file and leaves the kept one alone.
            EXPECT_TRUE(manager.saveStylesToDisk(manager.styles()));
            EXPECT_EQ(readFile(delegate.path + QStringLiteral(".damaged")), testCase.contents);
        } else {
            EXPECT_TRUE(delegate.damaged.isEmpty());
        }
    }
}

TEST_F(StyleStoreTest, ARepairedFileIsReadAndACopyKept)
{
    // Cut off inside the second element, so a strict read fails while the first style can still be
    // recovered.
    const QByteArray damaged = "<Styles><Style ID=\"A\" Name=\"Kept\"/><Style ID=\"B\" Na";
    writeFile(QStringLiteral("styles.xml"), damaged);
    manager.setDelegate(&delegate);
    EXPECT_EQ(namesOf(manager.styles()).first(), QStringLiteral("Kept"));
    // The kept copy has the bytes from before the repair, so whatever the repair dropped can still
    // be looked up.
    EXPECT_EQ(readFile(delegate.path + QStringLiteral(".damaged")), damaged);
    EXPECT_EQ(delegate.damaged, QStringList({delegate.path + " -> " + delegate.path + ".damaged (recovered)"}));
}

TEST_F(StyleStoreTest, SavingDropsDanglingNextStylesAndFollowsTheOwnList)
{
    manager.setDelegate(&delegate);
    JXStyleRef first = JXStyle::create();
    first->setUUID(QStringLiteral("FIRST"));
    first->setName(QStringLiteral("First"));
    // No style in the list has this UUID, so saving removes the link.
    first->setNextStyleUUID(QStringLiteral("GONE"));
    JXStyleRef second = JXStyle::create();
    second->setUUID(QStringLiteral("SECOND"));
    second->setName(QStringLiteral("Second"));
    // A style may follow itself: its own UUID is in the list, so this link survives.
    second->setNextStyleUUID(QStringLiteral("SECOND"));
    second->setHighlightBoxColor(Qt::green);
    const JXStyleList other {first, second};

    // A list that is not the manager's own is written but does not become its list.
    const QStringList before = namesOf(manager.styles());
    EXPECT_EQ(availableStylesPosts([&] { EXPECT_TRUE(manager.saveStylesToDisk(other)); }), 1);
    // The dangling link is removed from the caller's style object, not just left out of the file.
    EXPECT_FALSE(first->contains(JXStyleNextStyleUUIDKey));
    EXPECT_EQ(second->nextStyleUUID(), QStringLiteral("SECOND"));
    EXPECT_EQ(namesOf(manager.styles()), before);
    EXPECT_EQ(namesOf(*JXStylesManager::stylesFromXMLAtURL(delegate.path)), QStringList({"First", "Second"}));

    // Changing the own list and saving it updates the highlight boxes and the sorted lists.
    EXPECT_EQ(manager.sortedParagraphStyles().size(), 9);
    manager.mutableStyles().append(second);
    EXPECT_FALSE(manager.highlightBoxColorForStyleID(QStringLiteral("SECOND")).isValid());
    EXPECT_EQ(manager.sortedParagraphStyles().size(), 9); // kept until the list is saved
    EXPECT_TRUE(manager.saveStylesToDisk(manager.styles()));
    // The colour lookup is renewed by the save as well, so a style appended to the list has no box
    // colour until then.
    EXPECT_EQ(manager.highlightBoxColorForStyleID(QStringLiteral("SECOND")), QColor(Qt::green));
    EXPECT_EQ(manager.sortedParagraphStyles().size(), 10);
}

TEST_F(StyleStoreTest, AFailedSaveIsReportedAsAFailure)
{
    // The folder does not exist and saving does not create it, which makes the write fail.
    delegate.path = pathFor(QStringLiteral("no such folder/styles.xml"));
    manager.setDelegate(&delegate);
    platform::Error error;
    int posts = 0;
    platform::ObserverToken token = platform::observe(
        JXStylesManagerDidUpdateAvailableStylesNotification, &manager, [&](const platform::Notification&) { ++posts; });
    EXPECT_FALSE(manager.saveStylesToDisk(manager.styles(), &error));
    EXPECT_EQ(error.code, platform::FileWriteUnknownError);
    EXPECT_EQ(delegate.failedSaves, QStringList({delegate.path}));
    EXPECT_EQ(posts, 1); // the list in memory did change
    EXPECT_EQ(manager.styles().size(), 11);
}

} // namespace
