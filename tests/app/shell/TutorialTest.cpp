// The interactive tutorial: saved once and reopened from there, the offer of a newer tutorial (once per program
// version, never while it is open), reset, a failing copy, and the order of creator codes.

#include "ShellTestSupport.h"

#include "app/projectfiles/PLMProjectIndex.h"
#include "app/shell/PLMVersionComparison.h"
#include "platform/appkit/Beep.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace tutorialtest {

// Gives the package's index another creator code.
void setCreatorCode(const QString& packagePath, const QString& code)
{
    const QString index = PLMProjectIndex::plumXMLPathForProjectPath(packagePath);
    QString text = QString::fromUtf8(documenttest::readBytes(index));
    // The pattern accepts whatever stands between the quotes, even nothing, and each match is
    // replaced. An index without the attribute would pass through unchanged, which the check at
    // the end is there to catch.
    text.replace(QRegularExpression(QStringLiteral("Creator=\"[^\"]*\"")), QStringLiteral("Creator=\"%1\"").arg(code));
    documenttest::writeBytes(index, text.toUtf8());
    // Read back through the index class, so the code is known to be where the program looks for
    // it. A failing ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(PLMProjectIndex::creatorCodeForProjectAtURL(packagePath), code);
}

// The names of the items in the freedesktop Trash.
QStringList trashedNames()
{
    // The variable is read at each call. A Trash that does not exist yet gives an empty list, and
    // hidden items are not listed.
    return QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/files"))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
}

} // namespace tutorialtest

using namespace tutorialtest;

// Runs the tutorial commands of a launched shell against a small project that plays the program's
// own tutorial. The question whether to save and the beep are replaced by counters here; the save
// panel, the alerts with their queued answers and the start panel are counted by ShellTest.
class Tutorial : public ShellTest {
protected:
    // The base class comes first, since the paths below are built with its help. Defaults, Trash
    // and hooks are all prepared before the shell is made, so that the launch already runs with
    // them.
    void SetUp() override
    {
        ShellTest::SetUp();
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        // These keys are what the program remembers of the tutorial between openings. A path left
        // by an earlier test could turn a first opening into a reopening.
        for (const QString& key :
            {PLMTutorialPath, PLMTutorialURLBookmarkData, PLMTutorialCreatorCode, PLMTutorialLastCheckCreator})
            defaults.removeObject(key);
        // Several tests look up names in the Trash and one counts them, so each starts with it
        // empty.
        QDir(qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash")).removeRecursively();
        QDir().mkpath(pathFor(QStringLiteral("resources")));
        resource = std::make_unique<documenttest::SmallProject>(pathFor(QStringLiteral("resources/Tutorial.plum")));
        PLMAppDelegate::setResourceTutorialPath(resource->builder.path);
        // The hook is static and the lambda captures the fixture, so it must not outlive the test;
        // TearDown removes it. The answer is read at each question, which lets a test change it
        // between two openings.
        PLMAppDelegate::setSaveTutorialPanelPresenter([this] {
            ++saveTutorialPanels;
            return saveTutorialAnswer;
        });
        platform::setBeepHandler([this] { ++beeps; });
        shell = makeShell();
        shell->launch();
        // Where the save panel puts the copy. A test that wants another place changes this before
        // the opening concerned.
        savePanelChoice = pathFor(QStringLiteral("Mine.plum"));
    }

    // The shell goes first, while the hooks it may still call are in place. The hooks go next,
    // because they point into this fixture, and the base class is torn down last, the reverse of
    // SetUp.
    void TearDown() override
    {
        shell.reset();
        PLMAppDelegate::setResourceTutorialPath(QString());
        PLMAppDelegate::setSaveTutorialPanelPresenter(nullptr);
        platform::setBeepHandler(nullptr);
        for (const QString& key :
            {PLMTutorialPath, PLMTutorialURLBookmarkData, PLMTutorialCreatorCode, PLMTutorialLastCheckCreator})
            platform::UserDefaults::standard().removeObject(key);
        ShellTest::TearDown();
    }

    PLMAppDelegate& delegate() { return shell->delegate(); }
    // Open means that the controller has a document for the path. Whether the project is on disk
    // is a separate question, which the tests ask of the file system.
    bool isOpen(const QString& path) const
    {
        return shell->documentController().documentForURL(QUrl::fromLocalFile(path)) != nullptr;
    }
    void close(const QString& path)
    {
        shell->documentController().closeProjectWithoutBackup(QUrl::fromLocalFile(path));
    }

    // A saved tutorial at the chosen place, closed again, its creator code given.
    void saveTutorialWithCreatorCode(const QString& code)
    {
        // The copy is closed before its index is edited, so that no open document still holds the
        // older code and could write it back.
        delegate().openTutorial();
        ASSERT_TRUE(isOpen(savePanelChoice));
        close(savePanelChoice);
        setCreatorCode(savePanelChoice, code);
        // Drops the panels and alerts of this preparation, so a test counts just its own.
        // saveTutorialPanels is left alone and stands at 1 afterwards, which is why the tests
        // below expect 1 when no further copy is saved and 2 after one more.
        savePanelsShown = 0;
        alerts.clear();
    }

    std::unique_ptr<documenttest::SmallProject> resource;
    std::unique_ptr<PLMApplicationShell> shell;
    // 1 agrees to save the tutorial, 0 declines.
    qint64 saveTutorialAnswer = 1;
    int saveTutorialPanels = 0;
    int beeps = 0;
};

TEST_F(Tutorial, TheFirstOpeningSavesACopyAndLaterOpeningsReopenIt)
{
    delegate().openTutorial();
    EXPECT_EQ(saveTutorialPanels, 1);
    // The panel proposes the name of the program's tutorial, although the place then chosen is
    // Mine.plum.
    EXPECT_EQ(shownPanelName, QStringLiteral("Tutorial.plum"));
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(PLMTutorialPath), savePanelChoice);
    EXPECT_TRUE(QFileInfo::exists(PLMProjectIndex::plumXMLPathForProjectPath(savePanelChoice)));
    EXPECT_TRUE(isOpen(savePanelChoice));
    EXPECT_TRUE(QFileInfo::exists(resource->builder.path)) << "the program's tutorial stays as it is";

    // Changes to the saved copy survive: the next opening opens it again instead of a new copy.
    close(savePanelChoice);
    // The program's tutorial has no such file, so it would be missing if the copy were made
    // afresh.
    documenttest::writeBytes(savePanelChoice + QStringLiteral("/mark.txt"), "mine");
    delegate().openTutorial();
    EXPECT_EQ(saveTutorialPanels, 1);
    EXPECT_EQ(savePanelsShown, 1);
    EXPECT_TRUE(isOpen(savePanelChoice));
    EXPECT_TRUE(QFileInfo::exists(savePanelChoice + QStringLiteral("/mark.txt")));
}

TEST_F(Tutorial, DecliningToSaveLeavesNothingBehindAndOffersTheStartPanel)
{
    // Declining ends the opening before the save panel, so no place is chosen, nothing is written
    // and no path is remembered.
    saveTutorialAnswer = 0;
    delegate().openTutorial();
    EXPECT_EQ(savePanelsShown, 0);
    EXPECT_FALSE(QFileInfo::exists(savePanelChoice));
    EXPECT_TRUE(platform::UserDefaults::standard().stringForKey(PLMTutorialPath).isEmpty());
    EXPECT_EQ(startPanelShows, 2) << "once at launch, once now";

    // A saved location whose project has gone counts as none: the tutorial is saved afresh.
    saveTutorialAnswer = 1;
    platform::UserDefaults::standard().setObject(PLMTutorialPath, pathFor(QStringLiteral("Gone.plum")));
    delegate().openTutorial();
    // The declined question was the first, this one the second.
    EXPECT_EQ(saveTutorialPanels, 2);
    EXPECT_TRUE(isOpen(savePanelChoice));
}

TEST_F(Tutorial, ANewerTutorialIsNeverOfferedWhileTheSavedOneIsOpen)
{
    // By their codes alone an offer would be due, 3.10 being newer than 3.2. What holds it back is
    // that the copy is open.
    saveTutorialWithCreatorCode(QStringLiteral("PLMLIN-3.2-100"));
    setCreatorCode(resource->builder.path, QStringLiteral("PLMLIN-3.10-100"));
    // Opened through the controller, because openTutorial would make the offer for a closed copy.
    shell->documentController().openDocumentWithContentsOfURL(QUrl::fromLocalFile(savePanelChoice), true,
        [](std::shared_ptr<platform::Document>, bool, const platform::Error&) {});
    ASSERT_TRUE(isOpen(savePanelChoice));

    // Open, it is brought forward: no offer that would move it to the Trash, and no check spent.
    alertAnswers = {platform::AlertFirstButtonReturn};
    delegate().openTutorial();
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(isOpen(savePanelChoice));
    EXPECT_TRUE(trashedNames().isEmpty());
    EXPECT_TRUE(platform::UserDefaults::standard().stringForKey(PLMTutorialLastCheckCreator).isEmpty());

    // Once closed, the offer comes.
    close(savePanelChoice);
    // The second button opens the older tutorial, so the copy stays where it is.
    alertAnswers = {platform::AlertSecondButtonReturn};
    delegate().openTutorial();
    EXPECT_EQ(alerts.size(), 1);
}

TEST_F(Tutorial, TheOfferComesOnceAndOpensTheOlderTutorialWhenDeclined)
{
    saveTutorialWithCreatorCode(QStringLiteral("PLMLIN-3.2-100"));
    setCreatorCode(resource->builder.path, QStringLiteral("PLMLIN-3.10-100"));
    alertAnswers = {platform::AlertSecondButtonReturn};
    delegate().openTutorial();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Updated Tutorial Available"));
    EXPECT_EQ(alerts.first().buttons,
        QStringList({QStringLiteral("Update Tutorial"), QStringLiteral("Open Older Tutorial")}));
    EXPECT_TRUE(isOpen(savePanelChoice));
    EXPECT_EQ(saveTutorialPanels, 1);
    close(savePanelChoice);

    // The same program version does not ask again, nor does a later one for the same resource tutorial.
    delegate().openTutorial();
    close(savePanelChoice);
    platform::UserDefaults::standard().removeObject(PLMTutorialLastCheckCreator);
    delegate().openTutorial();
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_TRUE(isOpen(savePanelChoice));
}

TEST_F(Tutorial, UpdatingMovesTheOldCopyToTheTrashAndSavesTheNewOne)
{
    saveTutorialWithCreatorCode(QStringLiteral("PLMLIN-3.2-100"));
    // The versions are equal here, so the builds decide: 101 against 100.
    setCreatorCode(resource->builder.path, QStringLiteral("PLMLIN-3.2-101"));
    documenttest::writeBytes(savePanelChoice + QStringLiteral("/mark.txt"), "old");
    // Changed after the first copy was saved: the old one stays at Mine.plum and the new one goes
    // to Fresh.plum, so the two can be told apart in the Trash and on disk.
    savePanelChoice = pathFor(QStringLiteral("Fresh.plum"));
    // No answer is queued, so the alert gets the default one, which leads to the update.
    delegate().openTutorial();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(trashedNames().contains(QStringLiteral("Mine.plum")));
    EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("Mine.plum"))));
    EXPECT_EQ(saveTutorialPanels, 2);
    EXPECT_TRUE(isOpen(savePanelChoice));
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(PLMTutorialPath), savePanelChoice);
}

TEST_F(Tutorial, SavingOverAnExistingItemReplacesItOnlyOnceTheCopyIsWhole)
{
    // Gives the chosen place an item of its own, whose fate shows whether the copy has touched it.
    documenttest::writeBytes(savePanelChoice + QStringLiteral("/precious.txt"), "keep me");
    // A link that leads nowhere cannot be copied: the copy fails part way.
    ASSERT_TRUE(
        QFile::link(pathFor(QStringLiteral("nowhere")), resource->builder.path + QStringLiteral("/Files/broken")));
    delegate().openTutorial();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("The tutorial project could not be saved."));
    EXPECT_EQ(documenttest::readBytes(savePanelChoice + QStringLiteral("/precious.txt")), QByteArray("keep me"));
    EXPECT_TRUE(platform::UserDefaults::standard().stringForKey(PLMTutorialPath).isEmpty());
    // A failed copy must leave no temporary item behind. The filter needs Hidden: names that begin
    // with a dot are otherwise left out, and the count would be 0 in any case.
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral(".tutorial-*")}, QDir::AllEntries | QDir::Hidden).size(), 0);

    // Without the broken link the copy replaces the item, which goes to the Trash.
    QFile::remove(resource->builder.path + QStringLiteral("/Files/broken"));
    // Cleared so that the empty list below speaks of the second opening alone.
    alerts.clear();
    delegate().openTutorial();
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(savePanelChoice + QStringLiteral("/precious.txt")));
    EXPECT_TRUE(trashedNames().contains(QStringLiteral("Mine.plum")));
    EXPECT_TRUE(isOpen(savePanelChoice));
}

TEST_F(Tutorial, AMissingProgramTutorialIsReported)
{
    // No project was made at this path. The report comes before the save panel, so the user is not
    // asked for a place in vain.
    PLMAppDelegate::setResourceTutorialPath(pathFor(QStringLiteral("resources/None.plum")));
    delegate().openTutorial();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("Tutorial not found."));
    EXPECT_EQ(savePanelsShown, 0);
}

TEST_F(Tutorial, ResettingAClosedTutorialForgetsItWithoutOpeningAnything)
{
    delegate().resetTutorial();
    EXPECT_EQ(beeps, 1) << "nothing saved, nothing to reset";

    // The preparation clears the alerts, so the two counted below are those of the two resets that
    // follow.
    saveTutorialWithCreatorCode(PLMProjectIndex::currentCreatorCode());
    alertAnswers = {platform::AlertSecondButtonReturn};
    delegate().resetTutorial();
    EXPECT_TRUE(QFileInfo::exists(savePanelChoice)) << "cancelled";

    // The one queued answer was spent on the cancelled reset; this one gets the default and goes
    // ahead.
    delegate().resetTutorial();
    ASSERT_EQ(alerts.size(), 2);
    EXPECT_EQ(alerts.last().title, QStringLiteral("Reset Tutorial project?"));
    EXPECT_TRUE(alerts.last().text.startsWith(QStringLiteral("The tutorial project is currently located at")));
    EXPECT_FALSE(QFileInfo::exists(savePanelChoice));
    EXPECT_TRUE(trashedNames().contains(QStringLiteral("Mine.plum")));
    EXPECT_FALSE(PLMAppDelegate::cachedTutorialURL().isValid());
    // Still the one question from the preparation: resetting a closed tutorial forgets the copy
    // and asks for no new one.
    EXPECT_EQ(saveTutorialPanels, 1);
    EXPECT_FALSE(isOpen(savePanelChoice));
}

TEST_F(Tutorial, ResettingAnOpenTutorialClosesItAndSavesAFreshCopy)
{
    delegate().openTutorial();
    ASSERT_TRUE(isOpen(savePanelChoice));
    documenttest::writeBytes(savePanelChoice + QStringLiteral("/mark.txt"), "changed");
    delegate().resetTutorial();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first().text.startsWith(QStringLiteral("The tutorial project is currently open")));
    EXPECT_EQ(saveTutorialPanels, 2);
    EXPECT_TRUE(isOpen(savePanelChoice));
    // The fresh copy takes the same place as the old one, so the missing mark is what tells them
    // apart.
    EXPECT_FALSE(QFileInfo::exists(savePanelChoice + QStringLiteral("/mark.txt")));
    EXPECT_EQ(trashedNames().size(), 1);
}

// A usable code has three parts joined by dashes, the last two being the version and the build.
// The version decides first, so 3.2.1-1 is newer than 3.2-100 in spite of its lower build, and
// 3.2b1-200 is older because the b marks a pre-release. Builds count between equal versions. A
// resource code that cannot be read this way is not newer, even against an older version.
TEST(TutorialCreatorCodes, AreComparedAsVersionsThenBuilds)
{
    struct Case {
        const char* resource;
        const char* saved;
        bool newer;
    };
    for (const Case& test : {
             Case {"PLMLIN-3.10-100", "PLMLIN-3.2-100", true}, // read as decimals, 3.10 would be older
             Case {"PLMLIN-3.2-100", "PLMLIN-3.10-100", false},
             Case {"PLMLIN-3.2-101", "PLMLIN-3.2-100", true},
             Case {"PLMLIN-3.2-100", "PLMLIN-3.2-100", false},
             Case {"PLMLIN-3.2-99", "PLMLIN-3.2-100", false},
             Case {"PLMLIN-3.2.1-1", "PLMLIN-3.2-100", true},
             Case {"PLMLIN-3.2b1-200", "PLMLIN-3.2-100", false},
             Case {"PLMLIN-3.2", "PLMLIN-3.1-100", false}, // two parts
             Case {"PLMLIN-3.2-100-x", "PLMLIN-3.1-100", false}, // four parts
             Case {"PLMLIN-3.2-abc", "PLMLIN-3.2-100", false}, // no build number
             Case {"", "PLMLIN-3.1-100", false},
         }) {
        EXPECT_EQ(PLMAppDelegate::creatorCode_isNewerThan(
                      QString::fromLatin1(test.resource), QString::fromLatin1(test.saved)),
            test.newer)
            << test.resource << " against " << test.saved;
    }
}

TEST(VersionComparison, OrdersNumbersAsNumbersAndSuffixesAsPreReleases)
{
    struct Case {
        const char* a;
        const char* b;
        int order;
    };
    for (const Case& test : {
             Case {"3.1", "3.1.0", -1}, // the extra part is a separator: the longer is newer
             Case {"3.1", "3.1b", 1}, // a string part marks a pre-release
             Case {"3.2", "3.10", -1},
             Case {"3.9", "3.10", -1},
             Case {"3.1.2", "3.1", 1},
             Case {"3.1b1", "3.1b2", -1},
             Case {"1.0 beta", "1.0", 1},
             Case {"2.0", "2.0", 0},
             Case {"", "", 0},
             Case {"10", "9", 1},
             Case {"99999999999999999999", "99999999999999999998", 1}, // beyond 64 bits
             Case {"007", "7", 0},
         }) {
        EXPECT_EQ(
            PLMVersionComparison::compareVersion_toVersion(QString::fromLatin1(test.a), QString::fromLatin1(test.b)),
            test.order)
            << test.a << " against " << test.b;
        // Each pair is also compared the other way round, which must give the opposite sign and
        // leave 0 as it is; a sort by this comparison relies on that.
        EXPECT_EQ(
            PLMVersionComparison::compareVersion_toVersion(QString::fromLatin1(test.b), QString::fromLatin1(test.a)),
            -test.order)
            << test.b << " against " << test.a;
    }
    // A new part begins where digits, letters and separators change over. The 10 stays whole,
    // which is what lets it be compared as a number.
    EXPECT_EQ(PLMVersionComparison::splitVersionString(QStringLiteral("3.10b2")),
        QStringList({QStringLiteral("3"), QStringLiteral("."), QStringLiteral("10"), QStringLiteral("b"),
            QStringLiteral("2")}));
    // Separators are not joined as digits are: the parts are 1, a dot, another dot and 2.
    EXPECT_EQ(PLMVersionComparison::splitVersionString(QStringLiteral("1..2")).size(), 4);
}
