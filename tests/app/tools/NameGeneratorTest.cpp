/*
 * Tests the name generator from the share taken of a list up to the window that imports, renames
 * and includes lists. The fixture points PLMNameGenerator at temporary folders, writes property
 * lists there and passes their paths in Settings, or stores them as the user's choice. Folders,
 * user defaults, random seed and alert presenter are shared by the whole process, so SetUp sets
 * them and TearDown puts back all but the seed. Where a result is drawn at random, the tests
 * compare sets, forms or bounds, or leave just one possible name. Files that the window writes are
 * read back with Python's plistlib, a reader independent of the program.
 */
#include "app/tools/PLMNameGenerator.h"
#include "app/tools/PLMNameGeneratorWindowController.h"
#include "framework/foundation/JXRandom.h"
#include "platform/appkit/Alert.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QRegularExpression>

namespace namegeneratortest {

QStringList numbered(const QString& stem, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(stem + QString::number(i));
    return names;
}

// Lists written in a private built-in and custom folder; the included lists set per test.
class NameGenerator : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // The base has to be set up first, since pathFor needs its folder.
        TemporaryFolderTest::SetUp();
        builtIn = pathFor(QStringLiteral("builtin"));
        custom = pathFor(QStringLiteral("custom"));
        // Only the built-in folder is made; the custom one does not exist until an import writes
        // to it.
        QDir().mkpath(builtIn);
        PLMNameGenerator::setFoldersForTesting(builtIn, custom);
        // A choice stored earlier would otherwise decide which lists a window starts with.
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMNGIncludedNameLists"));
        // A fixed seed makes the random draws repeat from run to run, so the bounds in the tests
        // below do not fail by chance.
        JXSeedRandomNumbers(42);
        // Alerts are recorded by their message text and answered at once with a default response,
        // so no test waits for a user. The former presenter is kept for TearDown, which must put
        // it back because this lambda holds a pointer to the fixture.
        m_previous = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append(alert.messageText);
            return platform::Alert::Response {};
        });
    }
    void TearDown() override
    {
        platform::Alert::setPresenter(m_previous);
        PLMNameGenerator::setFoldersForTesting(QString(), QString());
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMNGIncludedNameLists"));
    }

    QString writeList(const QString& file, const QVariantMap& list) const
    {
        // Lists go into the built-in folder, so allNameListInfo finds them too; the returned path
        // is what Settings::includedPaths takes.
        const QString path = QDir(builtIn).filePath(file);
        EXPECT_TRUE(platform::writePropertyListFile(*platform::canonicalPropertyList(list), path));
        return path;
    }
    // Type 0 is a male forename list, 1 a female one and 2 a surname list. Every list made here
    // has the title "List", so tests tell them apart by path.
    static QVariantMap list(qint64 type, bool sorted, const QStringList& names)
    {
        return {{QStringLiteral("Name"), QStringLiteral("List")}, {QStringLiteral("Type"), type},
            {QStringLiteral("isSortedByPopularity"), sorted}, {QStringLiteral("NameList"), QVariant(names)}};
    }

    QString builtIn;
    QString custom;
    QStringList alerts;

private:
    platform::Alert::Presenter m_previous;
};

TEST_F(NameGenerator, ShareOfAListFollowsTheObscurityLevel)
{
    struct Case {
        qsizetype count;
        double level;
        qsizetype share;
    };
    // The level is a percentage with a floor of ten names, and no list gives more than it has: 2 %
    // of 1000 is 20, 2 % of 100 would be 2 and is raised to 10, and lists of 5 or 6 are taken
    // whole.
    for (const Case& c : {Case {1000, 2, 20}, Case {6, 2, 6}, Case {5, 2, 5}, Case {100, 2, 10}, Case {1000, 50, 500},
             Case {30, 100, 30}})
        EXPECT_EQ(PLMNameGenerator::shareOfCount(c.count, c.level), c.share) << c.count << " at " << c.level;
    const QStringList thousand = numbered(QStringLiteral("N"), 1000);
    // A list sorted by popularity gives its leading names in order, so a low level means the most
    // common names.
    EXPECT_EQ(PLMNameGenerator::shareOfList(thousand, true, 2), thousand.mid(0, 20));
    const QStringList five = numbered(QStringLiteral("U"), 5);
    QStringList drawn = PLMNameGenerator::shareOfList(five, false, 2);
    // An unsorted list is drawn from at random, so the order is evened out before comparing.
    drawn.sort();
    EXPECT_EQ(drawn, five);
}

TEST_F(NameGenerator, TieredForenameListsDrawOnFurtherPartsAsTheLevelRises)
{
    // Each part has its own letter, so the names in the result show which part they came from.
    QVariantMap tiered = list(0, false, numbered(QStringLiteral("A"), 12));
    tiered.insert(QStringLiteral("NameList1"), QVariant(numbered(QStringLiteral("B"), 33)));
    tiered.insert(QStringLiteral("NameList2"), QVariant(numbered(QStringLiteral("C"), 20)));
    PLMNameGenerator::Settings settings;
    settings.includedPaths = {writeList(QStringLiteral("tiered.xml"), tiered)};
    struct Case {
        double level;
        int fromFirst;
        int fromSecond;
        int fromThird;
    };
    // The first part is used whole even at level 20. At 50 the second gives 25, which is 33 * 50 /
    // 66, and at 66 all of its 33. At 80 the third adds 16, which is 20 * 80 / 100.
    for (const Case& c : {Case {20, 12, 0, 0}, Case {50, 12, 25, 0}, Case {66, 12, 33, 0}, Case {80, 12, 33, 16}}) {
        settings.obscurityLevel = c.level;
        const PLMNameGenerator::Forenames forenames = PLMNameGenerator::forenamesMatchingGenerationCriteria(settings);
        const auto count = [&](const char* prefix) {
            return int(
                forenames.combined.filter(QRegularExpression(QStringLiteral("^") + QLatin1String(prefix))).size());
        };
        EXPECT_EQ(count("A"), c.fromFirst) << c.level;
        EXPECT_EQ(count("B"), c.fromSecond) << c.level;
        EXPECT_EQ(count("C"), c.fromThird) << c.level;
        // The one list is male, so the male pool and the combined pool must be the same.
        EXPECT_EQ(forenames.male, forenames.combined);
        // A set as large as the list shows that no name was drawn twice.
        EXPECT_EQ(
            QSet<QString>(forenames.combined.begin(), forenames.combined.end()).size(), forenames.combined.size());
    }
}

TEST_F(NameGenerator, SearchTextsFixOrFilterNames)
{
    PLMNameGenerator::Settings settings;
    // The lists have fewer than ten names, so they are used whole at any level, and being sorted
    // they keep their order; the surnames below can be compared without sorting.
    settings.includedPaths
        = {writeList(QStringLiteral("male.xml"),
               list(0, true, {QStringLiteral("Bob"), QStringLiteral("Carl"), QStringLiteral("Dan")})),
            writeList(QStringLiteral("female.xml"), list(1, true, {QStringLiteral("Eve"), QStringLiteral("Fay")})),
            writeList(QStringLiteral("surnames.xml"),
                list(2, true,
                    {QStringLiteral("McAdam"), QStringLiteral("MCBRIDE"), QStringLiteral("Jackson"),
                        QStringLiteral("Adamson"), QStringLiteral("Smith"), QStringLiteral("Tomcat")}))};
    settings.numberOfNames = 20;

    // Type 0: the text is the first forename; the second comes from the pool of the first's gender.
    settings.forenameSearchString = QStringLiteral("Ann");
    settings.numberOfForenames = 2;
    settings.gender = 0;
    const QStringList withAnn = PLMNameGenerator::generateNames(settings).names.split(u'\n');
    ASSERT_FALSE(withAnn.isEmpty());
    for (const QString& name : withAnn) {
        const QStringList parts = name.split(u' ');
        // Two forenames and a surname; none of the names contains a space, so the split is exact.
        ASSERT_EQ(parts.size(), 3) << name.toStdString();
        EXPECT_EQ(parts.at(0), QStringLiteral("Ann"));
        EXPECT_TRUE(
            QStringList({QStringLiteral("Bob"), QStringLiteral("Carl"), QStringLiteral("Dan")}).contains(parts.at(1)));
    }

    struct Case {
        qint64 type;
        QString text;
        QStringList surnames;
    };
    // Type 0 gives the text itself, though no list has "Zed". Type 1 matches the start without
    // regard to case, so "mc" finds "MCBRIDE" but not "Tomcat", which has it in the middle. Type 2
    // matches the end, and type 3 finds "cat" in "Tomcat".
    for (const Case& c : {Case {0, QStringLiteral("Zed"), {QStringLiteral("Zed")}},
             Case {1, QStringLiteral("mc"), {QStringLiteral("McAdam"), QStringLiteral("MCBRIDE")}},
             Case {2, QStringLiteral("son"), {QStringLiteral("Jackson"), QStringLiteral("Adamson")}},
             Case {3, QStringLiteral("cat"), {QStringLiteral("Tomcat")}}}) {
        settings.surnameSearchType = c.type;
        settings.surnameSearchString = c.text;
        EXPECT_EQ(PLMNameGenerator::surnamesMatchingGenerationCriteria(settings), c.surnames) << c.type;
    }
    settings.surnameSearchType = 1;
    settings.surnameSearchString = QStringLiteral("xyz");
    // The engine shows no alert itself; it hands the title back in the result for the caller to
    // show.
    const PLMNameGenerator::Result none = PLMNameGenerator::generateNames(settings);
    EXPECT_EQ(none.alertTitle, QStringLiteral("No names could be found that match the current criteria."));
}

TEST_F(NameGenerator, AlliterationTable)
{
    struct Case {
        const char* forename;
        const char* surname;
        bool alliterate;
    };
    // The sound decides, not the letter: "Gn" and "Kn" count as N, so Knut goes with Neville but
    // not with Kane. "Ch" before R goes with K, and C with K, as in Cara and Kelly. "Sh" is not S,
    // and "Th" is not T even in Thomas. The forename "B" is too short for a two-letter start and
    // is matched by its one letter.
    const Case cases[] = {{"Gnarr", "Nash", true}, {"Knut", "Neville", true}, {"Shaun", "Sam", false},
        {"Chris", "Kane", true}, {"Kate", "Christie", true}, {"Thomas", "Tanner", false}, {"Cara", "Kelly", true},
        {"Anna", "Adams", true}, {"Anna", "Brown", false}, {"", "Brown", true}, {"B", "Brown", true},
        {"Knut", "Kane", false}, {"Neil", "Knox", true}};
    for (const Case& c : cases)
        EXPECT_EQ(PLMNameGenerator::forename_alliteratesWithSurname(
                      QString::fromLatin1(c.forename), QString::fromLatin1(c.surname)),
            c.alliterate)
            << c.forename << " " << c.surname;
    // Charles and Carter alliterate only on the draw of 3, about one time in six.
    int yes = 0;
    for (int i = 0; i < 600; ++i)
        yes += PLMNameGenerator::forename_alliteratesWithSurname(QStringLiteral("Charles"), QStringLiteral("Carter"));
    // One in six of 600 is 100 on average with a standard deviation of about 9, so the bounds lie
    // more than five deviations away on either side.
    EXPECT_GT(yes, 50);
    EXPECT_LT(yes, 150);
}

TEST_F(NameGenerator, DuplicatesAreCappedAndInitialsAndDoubleBarrelsAreFormed)
{
    PLMNameGenerator::Settings settings;
    settings.includedPaths = {writeList(QStringLiteral("one.xml"), list(0, true, {QStringLiteral("Abe")})),
        writeList(QStringLiteral("sur.xml"), list(2, true, {QStringLiteral("Stone")}))};
    settings.numberOfNames = 50;
    // One forename and one surname allow a single name. Asked for 50, the generator must stop and
    // give it once, not repeat it or go on looking for others.
    EXPECT_EQ(PLMNameGenerator::generateNames(settings).names, QStringLiteral("Abe Stone"));

    // All twelve forenames start with "A", so with initials only the forename part is "A. A."
    // whichever two are drawn.
    settings.includedPaths = {writeList(QStringLiteral("m.xml"), list(0, true, numbered(QStringLiteral("Al"), 12))),
        writeList(QStringLiteral("s.xml"), list(2, true, {QStringLiteral("Smith-Jones"), QStringLiteral("Brown")}))};
    settings.numberOfForenames = 2;
    settings.gender = 0;
    settings.forenamesUseInitialsOnly = true;
    settings.createsDoubleBarrelledSurnames = true;
    settings.numberOfNames = 30;
    const QStringList names = PLMNameGenerator::generateNames(settings).names.split(u'\n');
    ASSERT_FALSE(names.isEmpty());
    // "Smith-Jones" has its hyphen already and gets no further part, while "Brown" must get one,
    // which may be "Brown" again or the whole of "Smith-Jones". The anchors make a bare "Brown"
    // fail.
    const QRegularExpression form(QStringLiteral("^A\\. A\\. (Smith-Jones|Brown-(Brown|Smith-Jones))$"));
    for (const QString& name : names)
        EXPECT_TRUE(form.match(name).hasMatch()) << name.toStdString();
}

TEST_F(NameGenerator, ListWithoutTypeIsASurnameListAndAnEmptyChoiceIsKept)
{
    QVariantMap untyped = list(2, true, {QStringLiteral("Hill")});
    // Without the key the list must still be found and read, and its names must end up among the
    // surnames and not among the forenames.
    untyped.remove(QStringLiteral("Type"));
    const QString untypedPath = writeList(QStringLiteral("untyped.xml"), untyped);
    const QString male = writeList(QStringLiteral("male.xml"), list(0, true, {QStringLiteral("Ned")}));
    const QList<PLMNameGenerator::ListInfo> lists = PLMNameGenerator::allNameListInfo();
    ASSERT_EQ(lists.size(), 2);
    PLMNameGenerator::Settings settings;
    settings.includedPaths = {untypedPath, male};
    EXPECT_EQ(
        PLMNameGenerator::forenamesMatchingGenerationCriteria(settings).combined, QStringList {QStringLiteral("Ned")});
    EXPECT_EQ(PLMNameGenerator::surnamesMatchingGenerationCriteria(settings), QStringList {QStringLiteral("Hill")});

    // The window: unticking the last included list leaves none, also for the next window.
    PLMNameGenerator::updatePreferencesWithNameListFilepaths({male});
    PLMNameGeneratorWindowController window;
    // Both lists have the same title, so the row is found by path; rows follow the order of
    // allNameListInfo.
    const int maleRow = lists.at(0).path == male ? 0 : 1;
    window.setRowIncluded(maleRow, false);
    EXPECT_TRUE(PLMNameGenerator::includedPathsFromUserDefaults().isEmpty());
    PLMNameGeneratorWindowController next;
    // An empty choice that was stored differs from no choice at all: opening another window must
    // not bring the default lists back over it.
    EXPECT_TRUE(PLMNameGenerator::includedPathsFromUserDefaults().isEmpty());
    next.generateNames();
    // The full comparison also shows that nothing before this raised an alert.
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Names could not be generated.")});
    // With the last argument true the change goes to all rows, not just row 0, as the two included
    // paths show.
    next.setRowIncluded(0, true, true);
    EXPECT_EQ(PLMNameGenerator::includedPathsFromUserDefaults().size(), 2);
    next.generateNames();
    // One forename and one surname are left to combine, so the text is certain in spite of the
    // random draw.
    EXPECT_EQ(next.resultsView().toPlainText(), QStringLiteral("Ned Hill"));
}

TEST_F(NameGenerator, ImportedCSVBecomesAListThatPlistlibReads)
{
    REQUIRE_TOOL("python3");
    const QString csv = writeFile(QStringLiteral("Heroes.csv"), "Aragorn, Boromir ,\r\n\"Faramir\",,Eowyn\n\nGimli");
    // Commas and line ends of either kind separate names, spaces around a name are cut and empty
    // fields dropped. Quotation marks are not CSV quoting here but stay part of the name.
    EXPECT_EQ(PLMNameGenerator::nameListFromCSVFile(csv),
        (QStringList {QStringLiteral("Aragorn"), QStringLiteral("Boromir"), QStringLiteral("\"Faramir\""),
            QStringLiteral("Eowyn"), QStringLiteral("Gimli")}));
    PLMNameGeneratorWindowController window;
    // With a null title the list is named after the file, "Heroes". The 0 makes it a male list and
    // the last argument marks it as sorted by popularity.
    ASSERT_TRUE(window.importNameList(csv, QString(), 0, true));
    const QString path = QDir(custom).filePath(QStringLiteral("Heroes.xml"));
    const auto result = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import plistlib,sys; d=plistlib.load(open(sys.argv[1],'rb')); "
                           "print(d['Name'], d['Type'], d['isSortedByPopularity'], '|'.join(d['NameList']))"),
            path});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // Python prints "True" only if the flag was stored as a real boolean; a number would come out
    // as 1.
    EXPECT_EQ(QString::fromUtf8(result.standardOutput).trimmed(),
        QStringLiteral("Heroes 0 True Aragorn|Boromir|\"Faramir\"|Eowyn|Gimli"));
    ASSERT_TRUE(std::any_of(window.lists().begin(), window.lists().end(),
        [](const PLMNameGenerator::ListInfo& list) { return list.custom && list.title == u"Heroes"; }));
    // A second import of the same file gets a name of its own; an empty file imports nothing.
    ASSERT_TRUE(window.importNameList(csv, QStringLiteral("Again"), 0, false));
    // The file is named after the CSV file and not after the title "Again", so it meets the
    // existing Heroes.xml and gets "-1".
    EXPECT_TRUE(QFileInfo::exists(QDir(custom).filePath(QStringLiteral("Heroes-1.xml"))));
    // The file is not empty of bytes, but its fields are all blank once trimmed. Nothing is left
    // to import, so the call fails with the one alert of this test.
    EXPECT_FALSE(window.importNameList(writeFile(QStringLiteral("empty.csv"), " , \n"), QString(), 2, false));
    EXPECT_EQ(alerts, QStringList {QStringLiteral("No names to import")});
}

TEST_F(NameGenerator, CustomListsAreRenamedInPlaceAndTheHeaderIncludesAllOrNone)
{
    REQUIRE_TOOL("python3");
    writeList(QStringLiteral("builtin.xml"), list(0, true, {QStringLiteral("Ned")}));
    const QString csv = writeFile(QStringLiteral("Villains.csv"), "Sauron, Saruman");
    PLMNameGeneratorWindowController window;
    ASSERT_TRUE(window.importNameList(csv, QString(), 2, false));
    // Looks through the window's current lists at each call and gives -1 if none fits. Rows are
    // looked up anew each time because a new title may move a list in the table.
    const auto rowOf = [&window](bool custom) {
        for (int row = 0; row < window.lists().size(); ++row)
            if (window.lists().at(row).custom == custom)
                return row;
        return -1;
    };
    // Only the custom title can be edited; the built-in list is refused by the engine as well.
    EXPECT_TRUE(window.table().item(rowOf(true), 0)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(window.table().item(rowOf(false), 0)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(PLMNameGenerator::renameNameList(window.lists().at(rowOf(false)).path, QStringLiteral("Mine")),
        PLMNameGenerator::RenameResult::BuiltInList);
    // Custom lists are also marked by an icon beside the title.
    EXPECT_FALSE(window.table().item(rowOf(true), 0)->icon().isNull());

    ASSERT_TRUE(window.renameNameList(rowOf(true), QStringLiteral("Dark Lords")));
    // The title inside the list changes but the file keeps its name, so the path, by which the
    // included lists are stored, stays valid.
    const QString path = QDir(custom).filePath(QStringLiteral("Villains.xml"));
    const auto result = testtools::runTool(QStringLiteral("python3"),
        {QStringLiteral("-c"),
            QStringLiteral("import plistlib,sys; d=plistlib.load(open(sys.argv[1],'rb')); "
                           "print(d['Name'], d['Type'], '|'.join(d['NameList']))"),
            path});
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    // Type and names come through the rename unchanged.
    EXPECT_EQ(QString::fromUtf8(result.standardOutput).trimmed(), QStringLiteral("Dark Lords 2 Sauron|Saruman"));
    EXPECT_EQ(window.lists().at(rowOf(true)).title, QStringLiteral("Dark Lords"));
    // The title it already has is no change: the call returns false, and without an alert.
    EXPECT_FALSE(window.renameNameList(rowOf(true), QStringLiteral("Dark Lords")));
    EXPECT_TRUE(alerts.isEmpty()) << alerts.join(u'|').toStdString();

    // A list whose file went away meanwhile is not written again from nothing, and the user is told.
    const QString copy = pathFor(QStringLiteral("Villains.xml"));
    // The file is moved behind the window's back, so its row still points to the old path.
    ASSERT_TRUE(QFile::rename(path, copy));
    EXPECT_FALSE(window.renameNameList(rowOf(true), QStringLiteral("Other")));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_EQ(alerts, QStringList {QStringLiteral("Name list could not be modified.")});
    // The file is back before the reload, so the table has both lists again for the steps below.
    ASSERT_TRUE(QFile::rename(copy, path));
    window.reloadTable();

    // Option-click on the include header: with the first list out, all come in; then all go.
    PLMNameGenerator::updatePreferencesWithNameListFilepaths({window.lists().at(1).path});
    window.includeAllListsOrNone();
    EXPECT_EQ(PLMNameGenerator::includedPathsFromUserDefaults().size(), 2);
    window.includeAllListsOrNone();
    EXPECT_TRUE(PLMNameGenerator::includedPathsFromUserDefaults().isEmpty());
    // The tick boxes in column 1 must follow the stored choice.
    for (int row = 0; row < window.table().rowCount(); ++row)
        EXPECT_EQ(window.table().item(row, 1)->checkState(), Qt::Unchecked);
}

} // namespace namegeneratortest

namespace namegeneratortest {

TEST(BuiltInNameLists, ComeWithTheProgramAndTheSortedOnesAreIncludedAtFirst)
{
    // A null folder stands for the lists that come with the program; the custom folder is one that
    // does not exist, so lists made by the user cannot change the result.
    PLMNameGenerator::setFoldersForTesting(QString(), QDir::temp().filePath(QStringLiteral("no-such-name-lists")));
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    // The defaults are included only if no stored path resolves, so an old choice has to go first.
    defaults.removeObject(QStringLiteral("PLMNGIncludedNameLists"));
    const QList<PLMNameGenerator::ListInfo> lists = PLMNameGenerator::allNameListInfo();
    QStringList titles;
    for (const PLMNameGenerator::ListInfo& list : lists)
        titles.append(QStringLiteral("%1:%2").arg(list.title).arg(list.type));
    EXPECT_EQ(titles,
        (QStringList {QStringLiteral("English Female Forenames:1"), QStringLiteral("English Male Forenames:0"),
            QStringLiteral("English Surnames:2"), QStringLiteral("Old English and Norse Forenames:0")}));
    PLMNameGenerator::includeDefaultListsIfNoneResolve();
    // Three of the four lists; the Old English and Norse forenames are found but not included.
    EXPECT_EQ(PLMNameGenerator::includedPathsFromUserDefaults().size(), 3);
    JXSeedRandomNumbers(1);
    PLMNameGenerator::Settings settings;
    settings.includedPaths = PLMNameGenerator::includedPathsFromUserDefaults();
    const QStringList names = PLMNameGenerator::generateNames(settings).names.split(u'\n');
    // No number was set, so this is the default of Settings. With lists this long the 50 names
    // must also differ from one another.
    EXPECT_EQ(names.size(), 50);
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 50);
    // This test has no fixture to clean up after it, so the stored choice and the folders are
    // reset by hand for whatever runs next.
    defaults.removeObject(QStringLiteral("PLMNGIncludedNameLists"));
    PLMNameGenerator::setFoldersForTesting(QString(), QString());
}

} // namespace namegeneratortest
