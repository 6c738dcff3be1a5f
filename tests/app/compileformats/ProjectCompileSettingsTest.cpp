// The project compile settings file "Settings/compile.xml": file type names, the Content element, options and
// metadata with their absent and new-project values, format settings, last used formats, the new project's
// file and the template form.

#include "CompileFormatTestSupport.h"

#include "app/compile/PLMCompileDraftProject.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "framework/foundation/PLMUserInformation.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QSet>

using namespace compileformattest;

namespace {

// A project with a few known identifiers.
class FakeProject : public PLMCompileDraftProject {
public:
    // Defaults take the document title from the file name without its extension, so this path
    // yields "My Novel". The template test assigns another path to see the title change.
    QString path = QStringLiteral("/projects/My Novel.plum");
    QString draft = QStringLiteral("DRAFT-UUID");
    // Identifiers that should resolve belong in this set. GONE, DELETED-GROUP and DELETED-COVER
    // are used by the tests as items that no longer exist, so they must stay out of it and out of
    // collections. The draft UUID is listed too, because it is itself a binder item.
    QSet<QString> items {QStringLiteral("DRAFT-UUID"), QStringLiteral("CHAPTER-UUID"), QStringLiteral("FRONT-UUID"),
        QStringLiteral("BACK-UUID"), QStringLiteral("COVER-UUID")};
    QSet<QString> collections {QStringLiteral("COLLECTION-1")};
    QSet<QString> fields {QStringLiteral("custom:pov")};
    // Keyed by format identifier, with the file type numbers as values. It starts empty, so
    // formats have the base class's options until a test adds an entry.
    QMap<QString, QVariantList> supportedTypes;

    QString projectPath() const override { return path; }
    QString draftFolderUUID() const override { return draft; }
    bool hasBinderDocumentWithUniqueID(const QString& uuid) const override { return items.contains(uuid); }
    bool hasCollectionWithIdentifier(const QString& id) const override { return collections.contains(id); }
    bool hasCustomMetaDataFieldWithIdentifier(const QString& id) const override { return fields.contains(id); }
    // Starts from the base class's options and replaces just the list of supported file types, so
    // a test can steer which file type gets chosen without describing a whole format.
    QVariantMap compileFormatOptionsForIdentifier(const QString& identifier) const override
    {
        QVariantMap options = PLMCompileDraftProject::compileFormatOptionsForIdentifier(identifier);
        if (supportedTypes.contains(identifier))
            options.insert(PLMCompileFormatSupportedFileTypes, supportedTypes.value(identifier));
        return options;
    }
};

QString schemaPath()
{
    return dataPath(QStringLiteral("CompileSettings.rng"));
}

// Each test gets its own project, engine and user name. The engine shares the project object with
// the fixture, so a test can change the path or the supported types after SetUp and the next
// manager works with the change.
class ProjectCompileSettingsTest : public CompileFormatTest {
protected:
    void SetUp() override
    {
        CompileFormatTest::SetUp();
        project = std::make_shared<FakeProject>();
        engine = std::make_unique<PLMCompileDraftHelper>(project);
        // The name lives in the standard user defaults, outside the fixture, and feeds the default
        // authors, surname and sorting name. The expected "Ada Lovelace" values depend on it.
        setUserName(QStringLiteral("Ada"), QStringLiteral("Lovelace"));
    }
    // Two null names remove both keys, so the name set for one test does not reach the next.
    void TearDown() override { setUserName({}, {}); }

    static void setUserName(const QString& first, const QString& last)
    {
        auto& defaults = platform::UserDefaults::standard();
        for (const auto& [key, value] : {std::pair {PLMUserFirstName, first}, std::pair {PLMUserLastName, last}}) {
            // A null string removes the key and an empty but non-null one would be stored. Passing
            // {} therefore means "no name set", not "a name that is empty".
            if (value.isNull())
                defaults.removeObject(key);
            else
                defaults.setString(key, value);
        }
    }

    PLMProjectCompileSettingsDataManager manager() const
    {
        PLMProjectCompileSettingsDataManager m;
        // The manager gets a plain pointer while the fixture keeps ownership of the engine, so
        // managers, including the copies that read() returns, must not be used after the test has
        // ended.
        m.setCompileDraftHelper(engine.get());
        return m;
    }

    // Reads file bytes; the manager afterwards, with the result.
    std::pair<bool, PLMProjectCompileSettingsDataManager> read(const QByteArray& xml)
    {
        const QString path = writeFile(QStringLiteral("Settings/compile.xml"), xml);
        PLMProjectCompileSettingsDataManager m = manager();
        // The result is kept beside the manager because a failed read also leaves a state worth
        // checking: default options after damaged XML, for example.
        const bool ok = m.readFromURL(QUrl::fromLocalFile(path));
        return {ok, m};
    }

    // The options read from a file whose ProjectSettings holds the given children.
    QVariantMap readProjectSettings(const QString& children)
    {
        // The file has neither FormatSettings nor LastUsedFormats, so the returned options come
        // from the given children and from what the reader supplies for elements that are not
        // there.
        const auto [ok, m] = read(QStringLiteral("<CompileSettings><ProjectSettings>%1</ProjectSettings>"
                                                 "<CurrentFileType>Print</CurrentFileType></CompileSettings>")
                                      .arg(children)
                                      .toUtf8());
        // An EXPECT is needed here: the ASSERT macros return without a value and do not compile in
        // a function that returns a map.
        EXPECT_TRUE(ok);
        return m.projectCompileOptions();
    }

    // Writes the options, checks the file against the schema, reads it back.
    QVariantMap roundTrip(const QVariantMap& options, QByteArray* written = nullptr)
    {
        // Only the options are set on this manager, so roundTrip says nothing about format
        // settings, last used formats or the chosen file type.
        PLMProjectCompileSettingsDataManager m = manager();
        m.setProjectCompileOptions(options);
        const QByteArray xml = m.xmlData();
        EXPECT_TRUE(testtools::validatesAgainstRelaxNG(xml, schemaPath()));
        // The bytes are handed out before reading back, for tests that must tell a value that was
        // written from one the reader filled in.
        if (written)
            *written = xml;
        // Reading goes through a second manager, so a value that was not written cannot survive by
        // still being held in the first one.
        return read(xml).second.projectCompileOptions();
    }

    std::shared_ptr<FakeProject> project;
    std::unique_ptr<PLMCompileDraftHelper> engine;
};

// Comparing bytes also pins down element order, attribute spelling and white space. The golden
// file can only name a collection and a metadata field that FakeProject knows: an unknown one
// would be dropped on reading and would be missing from the output.
TEST_F(ProjectCompileSettingsTest, GoldenFileWithEveryElementReadsAndWritesBackByteIdentical)
{
    const QByteArray golden = readBytes(dataPath(QStringLiteral("compile.xml")));
    ASSERT_FALSE(golden.isEmpty());
    ASSERT_TRUE(testtools::validatesAgainstRelaxNG(golden, schemaPath()));
    const auto [ok, m] = read(golden);
    ASSERT_TRUE(ok);
    // Nothing is changed between reading and writing, so a difference here means that the reader
    // lost something or the writer spelled it differently.
    EXPECT_EQ(m.xmlData(), golden);

    // A sample of what it holds.
    const QVariantMap& o = m.projectCompileOptions();
    EXPECT_EQ(o.value(PLMCompileProjectGroupIdentifierInfo).toMap().value(PLMCompileGroupIdentifierKey),
        QStringLiteral("COLLECTION-1"));
    EXPECT_EQ(o.value(PLMCompileProjectFilterByMetaDataID), QStringLiteral("custom:pov"));
    EXPECT_EQ(o.value(PLMCompileProjectPDFCoverBinderDocumentUUID), QStringLiteral("COVER-UUID"));
    EXPECT_EQ(o.value(PLMCompileProjectReplacements).toList().size(), 2);
    EXPECT_EQ(m.selectedFileType(), 11);
    EXPECT_EQ(m.lastUsedFormats().value(17), QStringLiteral("SCREENPLAY"));
    const QVariantMap format = m.formatSettings().value(QStringLiteral("DEFAULT")).toMap();
    EXPECT_EQ(format.value(PLMFormatSettingsFontOverrideFaceName), QStringLiteral("Courier Prime"));
    EXPECT_EQ(format.value(PLMFormatSettingsDefaultFrontMatterUUID), QStringLiteral("FRONT-UUID"));
    // Matter settings are keyed by the file type number as a string, "11", whereas lastUsedFormats
    // uses the number itself as its key.
    const QVariantMap epub = format.value(PLMFormatSettingsFrontAndBackMatterByFileType).toMap().value("11").toMap();
    EXPECT_TRUE(epub.value(PLMFileTypeLockBackMatter).toBool());
    EXPECT_EQ(epub.value(PLMFileTypeBackMatterUUID), QStringLiteral("BACK-UUID"));
}

// Covers which documents get compiled. Identifiers are checked against the project while reading,
// and a compile group that cannot be found turns into the Draft folder instead of failing the
// read.
TEST_F(ProjectCompileSettingsTest, ContentCompileGroupAndFilterCases)
{
    // Missing group information would come out as an empty identifier and false, which matches
    // none of the cases below, so a reader that left it out would be noticed.
    const auto group = [](const QVariantMap& o) {
        const QVariantMap info = o.value(PLMCompileProjectGroupIdentifierInfo).toMap();
        return std::pair {
            info.value(PLMCompileGroupIdentifierKey).toString(), info.value(PLMCompileGroupIsCollectionKey).toBool()};
    };
    struct Case {
        const char* content;
        QString identifier;
        bool isCollection;
    };
    // The flag has to change along with the identifier. The collection GONE falls back to
    // DRAFT-UUID and must then be reported as no collection, since the Draft folder is a binder
    // item. The selection counts as a collection although it has no text.
    const Case cases[] = {
        {"<Content><CompileGroup Type=\"Selection\"/></Content>", "CURRENT_SELECTION", true},
        {"<Content><CompileGroup Type=\"Collection\">COLLECTION-1</CompileGroup></Content>", "COLLECTION-1", true},
        {"<Content><CompileGroup Type=\"Collection\">GONE</CompileGroup></Content>", "DRAFT-UUID", false},
        {"<Content><CompileGroup Type=\"BinderItem\">CHAPTER-UUID</CompileGroup></Content>", "CHAPTER-UUID", false},
        {"<Content><CompileGroup Type=\"BinderItem\">DELETED-GROUP</CompileGroup></Content>", "DRAFT-UUID", false},
        {"<Content><CompileGroup Type=\"BinderItem\"/></Content>", "DRAFT-UUID", false},
        {"<Content/>", "DRAFT-UUID", false},
    };
    for (const Case& c : cases) {
        const QVariantMap o = readProjectSettings(QString::fromLatin1(c.content));
        // The content is printed on failure because all cases share this one line.
        EXPECT_EQ(group(o), std::pair(c.identifier, c.isCollection)) << c.content;
    }

    // The selection is written back without text; the Draft folder (what a deleted group became) is not written.
    QByteArray xml;
    const QVariantMap selection
        = roundTrip(readProjectSettings("<Content><CompileGroup Type=\"Selection\"/></Content>"), &xml);
    EXPECT_TRUE(xml.contains("<CompileGroup Type=\"Selection\"/>")) << xml.constData();
    EXPECT_EQ(group(selection), std::pair(QStringLiteral("CURRENT_SELECTION"), true));
    // The returned options are ignored: the Draft folder would be read back whether or not it had
    // been written, so only the bytes can show the difference.
    roundTrip(
        readProjectSettings("<Content><CompileGroup Type=\"BinderItem\">DELETED-GROUP</CompileGroup></Content>"), &xml);
    EXPECT_FALSE(xml.contains("CompileGroup")) << xml.constData();

    // No Filter: status filter off; a stale collection and an unknown field are dropped, the rest kept.
    const QVariantMap noFilter = readProjectSettings("<Content Scope=\"All\"/>");
    // Without a Filter element the type is 1, while a new project has 0. The scope "All" is 2,
    // "excluded" is 1, and a missing scope is 0 in the table of absent values.
    EXPECT_EQ(noFilter.value(PLMCompileProjectFilterType).toLongLong(), 1);
    EXPECT_EQ(noFilter.value(PLMCompileProjectIncludedTag).toLongLong(), 2);
    // -1 stands for no label chosen. The status uses the same value below, even inside a Filter
    // that simply has no status element.
    EXPECT_EQ(noFilter.value(PLMCompileProjectFilterSelectedLabel).toLongLong(), -1);
    const QVariantMap stale = readProjectSettings(
        "<Content Scope=\"excluded\"><Filter State=\"on\" Exclude=\"yes\" Type=\"Custom\" MetaDataFilterID=\"gone\">"
        "<CollectionID>GONE</CollectionID><Label>3</Label><MetaDataID>First person</MetaDataID></Filter></Content>");
    EXPECT_EQ(stale.value(PLMCompileProjectIncludedTag).toLongLong(), 1);
    // State "on" and Exclude "yes" are accepted in lower case.
    EXPECT_TRUE(stale.value(PLMCompileProjectFilterContents).toBool());
    EXPECT_TRUE(stale.value(PLMCompileProjectFilterExclude).toBool());
    // The filter type stays 4 although the field it refers to has been dropped, so code using this
    // type has to expect the field identifier to be missing.
    EXPECT_EQ(stale.value(PLMCompileProjectFilterType).toLongLong(), 4);
    // The key itself must be absent, which is why contains() is checked and not an empty value.
    EXPECT_FALSE(stale.contains(PLMCompileProjectFilterSelectedCollectionID));
    EXPECT_FALSE(stale.contains(PLMCompileProjectFilterByMetaDataID));
    EXPECT_EQ(stale.value(PLMCompileProjectFilterSelectedLabel).toLongLong(), 3);
    EXPECT_EQ(stale.value(PLMCompileProjectFilterSelectedStatus).toLongLong(), -1);
    EXPECT_EQ(stale.value(PLMCompileProjectFilterSelectedMetaDataID), QStringLiteral("First person"));
}

// An option has two defaults: one for an element missing from an existing file and one for a new
// project. They often differ, for instance RemoveComments is false when absent and true when new.
// A new option needs a row with both.
TEST_F(ProjectCompileSettingsTest, AbsentAndNewValuesOfTheOptionsAndMetaData)
{
    // Key, value read from an empty ProjectSettings, value of a new project.
    const std::tuple<QString, QVariant, QVariant> table[] = {
        {PLMCompileProjectIncludedTag, qint64(0), qint64(0)},
        {PLMCompileProjectFilterType, qint64(1), qint64(0)},
        {PLMCompileProjectRemoveComments, false, true},
        {PLMCompileProjectRemoveInlineAnnotations, false, true},
        {PLMCompileProjectResampleImages, false, false},
        {PLMCompileProjectImageResampleDPI, qint64(72), qint64(72)},
        {PLMCompileProjectConvertTablesAndListsToMultiMarkdown, false, true},
        {PLMCompileProjectPDFCoverBinderDocumentUUID, QStringLiteral("None"), QStringLiteral("None")},
        {PLMCompileProjectPDFCoverBleedAmount, 9.0, 9.0},
        {PLMCompileProjectPDFCoverBleedUnits, qint64(3), qint64(3)},
        {PLMCompileProjectPDFImageResolutionCompressionType, qint64(0), qint64(1)},
        {PLMCompileProjectPDFImageResolution, qint64(300), qint64(150)},
        {PLMCompileProjectPDFImageCompressionQuality, 0.0, 0.5},
        {PLMCompileProjectFDXIncludeDocumentTitles, false, true},
        {PLMCompileProjectFDXIncludeCommentsAndAnnotationsAsScriptNotes, false, true},
        {PLMCompileProjectEBookStartsAfterFrontMatter, false, true},
        {PLMCompileProjectEBookCoverBinderDocumentUUID, QStringLiteral("None"), QStringLiteral("FrontMatter")},
        {PLMCompileProjectEBookCoverTitle, QString(""), QStringLiteral("Cover")},
        {PLMCompileProjectEBookCoverSVGViewBoxWidth, qint64(600), qint64(600)},
        {PLMCompileProjectEBookCoverSVGViewBoxHeight, qint64(800), qint64(800)},
        {PLMCompileProjectPandocToCDepth, qint64(3), qint64(3)},
        {PLMCompileProjectEBookGenerateHTMLToC, false, true},
        {PLMCompileProjectEBookHTMLToCTitle, QString(""), QStringLiteral("Contents")},
        {PLMCompileProjectDocumentTitle, QString(""), QStringLiteral("My Novel")},
        {PLMCompileProjectDocumentAuthors, QStringList(), QStringList {QStringLiteral("Ada Lovelace")}},
        {PLMCompileProjectDocumentSurname, QString(""), QStringLiteral("Lovelace")},
        {PLMCompileProjectEBookLanguage, QString(""), QStringLiteral("en")},
        {PLMCompileProjectPandocShiftHeaderLevelsBy, qint64(0), qint64(0)},
        {PLMCompileProjectPandocEPubSplitAtChapterLevel, qint64(1), qint64(1)},
    };
    // ProjectSettings is present but empty here, so these are the values the reader gives to
    // single missing elements.
    const QVariantMap absent = readProjectSettings(QString());
    const QVariantMap fresh = engine->defaultProjectCompileOptions();
    for (const auto& [key, absentValue, newValue] : table) {
        EXPECT_EQ(absent.value(key), absentValue) << key.toStdString();
        EXPECT_EQ(fresh.value(key), newValue) << key.toStdString();
    }
    // A new project names no compile group at all. Reading a file without one gives the Draft
    // folder instead.
    EXPECT_FALSE(fresh.contains(PLMCompileProjectGroupIdentifierInfo));
    // Details are keyed by the full name as it appears in the author list, "Ada Lovelace". The
    // sorting name is built the other way round, surname first: "Lovelace, Ada".
    EXPECT_EQ(fresh.value(PLMCompileProjectEBookAuthorAndContributorDetails).toMap(),
        (QVariantMap {{QStringLiteral("Ada Lovelace"),
            QVariantMap {{QStringLiteral("Role"), QStringLiteral("aut")},
                {QStringLiteral("FileAs"), QStringLiteral("Lovelace, Ada")}}}}));

    // A new project's file: resampling "No" at 72 DPI, the PDF cover bleed and compression written.
    QByteArray xml;
    // Where the new value differs from the absent one, the writer has to write it. If the
    // compression quality of 0.5 were left out, it would read back as 0.0.
    const QVariantMap back = roundTrip(fresh, &xml);
    // The resolution is kept even though resampling is off, so the number is still there when the
    // option is switched on.
    EXPECT_TRUE(xml.contains("<ResampleImages DPI=\"72\">No</ResampleImages>")) << xml.constData();
    EXPECT_TRUE(xml.contains("<Compression Enabled=\"No\">")) << xml.constData();
    // The pattern stops after the 9 so that the test does not fix how decimals are written.
    EXPECT_TRUE(xml.contains("<Cover Bleed=\"9")) << xml.constData();
    for (const auto& [key, absentValue, newValue] : table)
        EXPECT_EQ(back.value(key), newValue) << key.toStdString();

    // Zero resolution, image resolution and bleed are not written and read back as 72, 300 and 9.
    QVariantMap zero = fresh;
    zero.insert(PLMCompileProjectImageResampleDPI, qint64(0));
    zero.insert(PLMCompileProjectPDFImageResolution, qint64(0));
    zero.insert(PLMCompileProjectPDFCoverBleedAmount, 0.0);
    const QVariantMap zeroBack = roundTrip(zero, &xml);
    EXPECT_FALSE(xml.contains("ResampleImages")) << xml.constData();
    EXPECT_FALSE(xml.contains("ImageResolution>")) << xml.constData();
    EXPECT_EQ(zeroBack.value(PLMCompileProjectImageResampleDPI).toLongLong(), 72);
    EXPECT_EQ(zeroBack.value(PLMCompileProjectPDFImageResolution).toLongLong(), 300);
    EXPECT_EQ(zeroBack.value(PLMCompileProjectPDFCoverBleedAmount).toDouble(), 9.0);
}

// The sorting name needs both a first and a last name. Without any name there is still one author,
// the empty string, and a details entry under that empty key which holds just the role.
TEST_F(ProjectCompileSettingsTest, UsersWithoutFullNamesGetDetailsWithoutSortingName)
{
    setUserName({}, {});
    // This static form takes the title directly and needs no project. A null title gives an empty
    // document title.
    QVariantMap o = PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle({});
    EXPECT_EQ(o.value(PLMCompileProjectDocumentAuthors).toStringList(), QStringList {QString()});
    EXPECT_EQ(o.value(PLMCompileProjectDocumentTitle), QString(""));
    EXPECT_EQ(o.value(PLMCompileProjectEBookAuthorAndContributorDetails).toMap(),
        (QVariantMap {{QString(), QVariantMap {{QStringLiteral("Role"), QStringLiteral("aut")}}}}));
    setUserName(QStringLiteral("Ada"), {});
    o = PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle({});
    EXPECT_FALSE(o.value(PLMCompileProjectEBookAuthorAndContributorDetails)
                     .toMap()
                     .value(QStringLiteral("Ada"))
                     .toMap()
                     .contains(QStringLiteral("FileAs")));
}

// Two elements can supply the header shift: PandocShiftHeaderLevelsBy holds it directly,
// PandocHeaderLevel holds a level that has to be converted.
TEST_F(ProjectCompileSettingsTest, PandocShiftCases)
{
    QVariantMap o = engine->defaultProjectCompileOptions();
    // Both signs are tried because a shift can go either way. Zero is left out, as it is also the
    // value of a missing element and would prove nothing.
    for (const qint64 shift : {qint64(1), qint64(-1)}) {
        o.insert(PLMCompileProjectPandocShiftHeaderLevelsBy, shift);
        EXPECT_EQ(roundTrip(o).value(PLMCompileProjectPandocShiftHeaderLevelsBy).toLongLong(), shift);
    }
    // A header level of 2 is read as a shift of -1.
    const QVariantMap older = readProjectSettings("<MetaData><PandocHeaderLevel>2</PandocHeaderLevel></MetaData>");
    EXPECT_EQ(older.value(PLMCompileProjectPandocShiftHeaderLevelsBy).toLongLong(), -1);
    // With both elements present the shift is taken as it stands. Converting the header level
    // would have given -1, so the result 2 shows which element was used.
    const QVariantMap both = readProjectSettings("<MetaData><PandocShiftHeaderLevelsBy>2</PandocShiftHeaderLevelsBy>"
                                                 "<PandocHeaderLevel>2</PandocHeaderLevel></MetaData>");
    EXPECT_EQ(both.value(PLMCompileProjectPandocShiftHeaderLevelsBy).toLongLong(), 2);
    QByteArray xml;
    o.insert(PLMCompileProjectPandocEPubSplitAtChapterLevel, qint64(1));
    EXPECT_EQ(roundTrip(o, &xml).value(PLMCompileProjectPandocEPubSplitAtChapterLevel).toLongLong(), 1);
    // Level 1 is what a missing element means, so it is not written and still reads back as 1.
    // Level 2 below has to be written to survive.
    EXPECT_FALSE(xml.contains("PandocEpubChapterLevel"));
    o.insert(PLMCompileProjectPandocEPubSplitAtChapterLevel, qint64(2));
    EXPECT_EQ(roundTrip(o).value(PLMCompileProjectPandocEPubSplitAtChapterLevel).toLongLong(), 2);
}

TEST_F(ProjectCompileSettingsTest, AuthorsAndContributorsKeepTheirDetails)
{
    QVariantMap o = engine->defaultProjectCompileOptions();
    // The empty name sits between two real ones, so the check also shows that dropping it on
    // reading keeps the order of the others.
    o.insert(PLMCompileProjectDocumentAuthors,
        QStringList {QStringLiteral("Ada Lovelace"), QString(), QStringLiteral("Charles Babbage")});
    o.insert(PLMCompileProjectEBookContributors, QStringList {QStringLiteral("Mary Somerville")});
    // Mary Somerville deliberately has no FileAs here, to see what the reader makes of a sorting
    // name that is missing.
    o.insert(PLMCompileProjectEBookAuthorAndContributorDetails,
        QVariantMap {{QStringLiteral("Ada Lovelace"),
                         QVariantMap {{QStringLiteral("FileAs"), QStringLiteral("Lovelace, Ada")},
                             {QStringLiteral("Role"), QStringLiteral("aut")}}},
            {QStringLiteral("Mary Somerville"), QVariantMap {{QStringLiteral("Role"), QStringLiteral("edt")}}}});
    QByteArray xml;
    const QVariantMap back = roundTrip(o, &xml);
    // The empty author is written, not read back.
    EXPECT_TRUE(xml.contains("<Author/>")) << xml.constData();
    EXPECT_EQ(back.value(PLMCompileProjectDocumentAuthors).toStringList(),
        (QStringList {QStringLiteral("Ada Lovelace"), QStringLiteral("Charles Babbage")}));
    EXPECT_EQ(back.value(PLMCompileProjectEBookContributors).toStringList(), QStringList {"Mary Somerville"});
    // This is not quite what went in: Mary Somerville now has an empty FileAs. Code that looks for
    // a sorting name should therefore test for an empty string and not just for a missing key.
    EXPECT_EQ(back.value(PLMCompileProjectEBookAuthorAndContributorDetails).toMap(),
        (QVariantMap {{QStringLiteral("Ada Lovelace"),
                          QVariantMap {{QStringLiteral("FileAs"), QStringLiteral("Lovelace, Ada")},
                              {QStringLiteral("Role"), QStringLiteral("aut")}}},
            {QStringLiteral("Mary Somerville"),
                QVariantMap {
                    {QStringLiteral("FileAs"), QString("")}, {QStringLiteral("Role"), QStringLiteral("edt")}}}}));
}

TEST_F(ProjectCompileSettingsTest, MendedFaults)
{
    // A bleed of one pica is written in points.
    QVariantMap o = engine->defaultProjectCompileOptions();
    // Unit 2 is the pica and unit 3 the point. One pica is 12 points, so an amount of 1.0 in unit
    // 2 comes back as 12.0 in unit 3. The chosen unit is not kept, and amount and unit make sense
    // only when read together.
    o.insert(PLMCompileProjectPDFCoverBleedAmount, 1.0);
    o.insert(PLMCompileProjectPDFCoverBleedUnits, qint64(2));
    const QVariantMap bleed = roundTrip(o);
    EXPECT_EQ(bleed.value(PLMCompileProjectPDFCoverBleedAmount).toDouble(), 12.0);
    EXPECT_EQ(bleed.value(PLMCompileProjectPDFCoverBleedUnits).toLongLong(), 3);

    // A cover whose item was deleted keeps its UUID (which names no item: no cover), never the front matter.
    const QVariantMap covers = readProjectSettings(
        "<Options><PDF><Cover Source=\"Binder\" BleedUnits=\"pt\">DELETED-COVER</Cover></PDF>"
        "<Ebook><Cover><ImageDocument Source=\"Binder\">DELETED-COVER</ImageDocument></Cover></Ebook></Options>");
    for (const QString& key :
        {PLMCompileProjectPDFCoverBinderDocumentUUID, PLMCompileProjectEBookCoverBinderDocumentUUID}) {
        EXPECT_EQ(covers.value(key), QStringLiteral("DELETED-COVER"));
        // Covers differ from compile groups: the unknown UUID is passed on unchanged, and whoever
        // uses it has to look it up in the project to learn that there is no cover.
        EXPECT_FALSE(project->hasBinderDocumentWithUniqueID(covers.value(key).toString()));
    }
    // A Cover element with neither source nor text gives the same "None" as a missing one.
    const QVariantMap empty = readProjectSettings("<Options><PDF><Cover BleedUnits=\"pt\"/></PDF></Options>");
    EXPECT_EQ(empty.value(PLMCompileProjectPDFCoverBinderDocumentUUID), QStringLiteral("None"));

    // Web archive and FCF have names of their own: their last formats and matter no longer overwrite Print's.
    PLMProjectCompileSettingsDataManager m = manager();
    m.setProjectCompileOptions(engine->defaultProjectCompileOptions());
    // Type 15 has no name in the file, so its entry is expected to vanish. It must not end up
    // under type 0, which would replace MANUSCRIPT.
    m.setLastUsedFormats({{0, QStringLiteral("MANUSCRIPT")}, {15, QStringLiteral("LRF-FORMAT")},
        {16, QStringLiteral("WEB")}, {17, QStringLiteral("SCREENPLAY")}});
    const QVariantMap front {
        {PLMFileTypeAddFrontMatter, true}, {PLMFileTypeFrontMatterUUID, QStringLiteral("FRONT-UUID")}};
    // Type 0 only locks its back matter and types 15 and 17 add front matter, so a mix-up would
    // show as front matter appearing under type 0.
    m.setFormatSettings({{QStringLiteral("DEFAULT"),
        QVariantMap {{PLMFormatSettingsFrontAndBackMatterByFileType,
            QVariantMap {{"0", QVariantMap {{PLMFileTypeLockBackMatter, true}}}, {"15", front}, {"17", front}}}}}});
    const QByteArray xml = m.xmlData();
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(xml, schemaPath()));
    const auto [ok, back] = read(xml);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.lastUsedFormats(),
        (QMap<qint64, QString> {
            {0, QStringLiteral("MANUSCRIPT")}, {16, QStringLiteral("WEB")}, {17, QStringLiteral("SCREENPLAY")}}));
    const QVariantMap byType = back.formatSettings()
                                   .value(QStringLiteral("DEFAULT"))
                                   .toMap()
                                   .value(PLMFormatSettingsFrontAndBackMatterByFileType)
                                   .toMap();
    // The map sorts its keys as strings, which puts "0" before "17". The entry for 15 is gone here
    // as well.
    EXPECT_EQ(byType.keys(), (QStringList {"0", "17"}));
    EXPECT_TRUE(byType.value("0").toMap().value(PLMFileTypeLockBackMatter).toBool());
    // Type 0 has its own lock and nothing taken over from 15 or 17.
    EXPECT_FALSE(byType.value("0").toMap().value(PLMFileTypeAddFrontMatter).toBool());
    EXPECT_EQ(byType.value("17").toMap().value(PLMFileTypeFrontMatterUUID), QStringLiteral("FRONT-UUID"));
}

TEST_F(ProjectCompileSettingsTest, FormatSettingsAndLastUsedFormats)
{
    // One file collects many incomplete entries: an empty font, section types without an ID or a
    // layout, front matter without a UUID, back matter naming an unknown item, a format without an
    // ID and the same file type listed twice. None of them makes the read fail.
    const auto [ok, m] = read(
        "<CompileSettings><CurrentFileType>fdx</CurrentFileType><FormatSettings>"
        "<Format ID=\"A\"><Font></Font><SectionLayouts><Type ID=\"T1\">L1</Type><Type ID=\"\">L2</Type>"
        "<Type ID=\"T3\"></Type></SectionLayouts><FrontAndBackMatter>"
        "<DefaultFrontMatter Add=\"Yes\"></DefaultFrontMatter><DefaultBackMatter Add=\"Yes\">GONE</DefaultBackMatter>"
        "</FrontAndBackMatter></Format><Format ID=\"\"><Font>X</Font></Format></FormatSettings>"
        "<LastUsedFormats><pdf>FIRST</pdf><PDF>SECOND</PDF><fdx>SCRIPT</fdx></LastUsedFormats></CompileSettings>");
    ASSERT_TRUE(ok);
    // The format with the empty ID is skipped together with its font.
    EXPECT_EQ(m.formatSettings().keys(), QStringList {"A"});
    const QVariantMap a = m.formatSettings().value("A").toMap();
    EXPECT_FALSE(a.value(PLMFormatSettingsShouldOverrideFontFace).toBool());
    // An empty Font element switches the override off but still leaves a face name. Whether to
    // override must be decided by the flag, not by looking for a name.
    EXPECT_FALSE(a.value(PLMFormatSettingsFontOverrideFaceName).toString().isEmpty());
    // Only T1 with L1 is complete. The entry without an ID and T3 without a layout are left out.
    EXPECT_EQ(a.value(PLMFormatSettingsSectionLayoutsMap).toList().size(), 1);
    // Add="Yes" does not count without a usable document: the front matter has no UUID, and GONE
    // is not an item of the project. For the unknown one the UUID is removed too.
    EXPECT_FALSE(a.value(PLMFormatSettingsAddFrontMatterByDefault).toBool());
    EXPECT_FALSE(a.value(PLMFormatSettingsAddBackMatterByDefault).toBool());
    EXPECT_FALSE(a.contains(PLMFormatSettingsDefaultBackMatterUUID));
    // Names of file types are matched regardless of case, so pdf and PDF are both type 1 and the
    // later entry replaces the earlier one.
    EXPECT_EQ(m.lastUsedFormats().value(1), QStringLiteral("SECOND"));
    EXPECT_EQ(m.selectedFileType(), 9);

    // A format whose only setting is an empty map is not written.
    PLMProjectCompileSettingsDataManager w = manager();
    w.setFormatSettings({{"EMPTY", QVariantMap {{PLMFormatSettingsSectionLayoutsMap, QVariantList()}}}});
    EXPECT_FALSE(w.xmlData().contains("EMPTY"));

    // The chosen type follows the last used format's supported types.
    project->supportedTypes.insert(QStringLiteral("SCRIPT"), QVariantList {qint64(10), qint64(9)});
    project->supportedTypes.insert(QStringLiteral("BOOK"), QVariantList {qint64(11), qint64(13)});
    const auto [ok2, checked] = read("<CompileSettings><CurrentFileType>docx</CurrentFileType><FormatSettings/>"
                                     "<LastUsedFormats><docx>BOOK</docx></LastUsedFormats></CompileSettings>");
    ASSERT_TRUE(ok2);
    // BOOK is the format last used for docx and supports types 11 and 13. The result is 11, the
    // first in its list, and not the type named in CurrentFileType.
    EXPECT_EQ(checked.selectedFileType(), 11);
}

// Three outcomes must be kept apart. A missing file is a success with new-project values, damaged
// XML is a failure that still leaves those values, and a well-formed file with another root
// element is a failure that changes nothing.
TEST_F(ProjectCompileSettingsTest, MissingDamagedAndForeignFiles)
{
    PLMProjectCompileSettingsDataManager m = manager();
    // Type 4 is set beforehand so that the reset to 0 can be seen.
    m.setSelectedFileType(4);
    EXPECT_TRUE(m.readFromURL(QUrl::fromLocalFile(pathFor(QStringLiteral("none.xml")))));
    EXPECT_EQ(m.selectedFileType(), 0);
    EXPECT_EQ(m.projectCompileOptions().value(PLMCompileProjectDocumentTitle), QStringLiteral("My Novel"));

    auto [damagedOK, damaged] = read("<CompileSettings><ProjectSettings>");
    EXPECT_FALSE(damagedOK);
    EXPECT_EQ(damaged.projectCompileOptions().value(PLMCompileProjectDocumentTitle), QStringLiteral("My Novel"));

    PLMProjectCompileSettingsDataManager foreign = manager();
    // The type has to be set before reading, which read() cannot do since it makes its own
    // manager. That is why the file is written and read by hand here.
    foreign.setSelectedFileType(4);
    const QString path = writeFile(QStringLiteral("foreign.xml"), "<CompileFormat ID=\"X\"/>");
    EXPECT_FALSE(foreign.readFromURL(QUrl::fromLocalFile(path)));
    EXPECT_EQ(foreign.selectedFileType(), 4);
    // Empty options, not defaults, show that the foreign file was turned away before anything was
    // filled in.
    EXPECT_TRUE(foreign.projectCompileOptions().isEmpty());
}

TEST_F(ProjectCompileSettingsTest, NewProjectGetsTheDefaultLayoutMap)
{
    const QString projectPath = pathFor(QStringLiteral("Story.plum"));
    // The Settings folder exists before the first call, so the file missing afterwards is due to
    // the empty section types and not to a folder that could not be written to.
    ASSERT_TRUE(QDir().mkpath(projectPath + "/Settings"));
    const QString file = projectPath + "/Settings/compile.xml";
    using Manager = PLMProjectCompileSettingsDataManager;

    // An as-is type alone is not enough. With the group, text and new page types empty, no file is
    // made.
    Manager::
        createDefaultFormatSectionLayoutsMapForProjectAtPath_groupSectionType_textSectionType_newPageSectionType_asIsSectionTypeUUID(
            projectPath, {}, {}, {}, QStringLiteral("ASIS"));
    EXPECT_FALSE(QFileInfo::exists(file));

    Manager::
        createDefaultFormatSectionLayoutsMapForProjectAtPath_groupSectionType_textSectionType_newPageSectionType_asIsSectionTypeUUID(
            projectPath, "GROUP", "TEXT", "PAGE", "ASIS");
    const QByteArray xml = readBytes(file);
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(xml, schemaPath()));
    EXPECT_TRUE(xml.contains("<CurrentFileType>Print</CurrentFileType>"));
    EXPECT_TRUE(xml.contains("<LastUsedFormats/>"));
    EXPECT_FALSE(xml.contains("CompileGroup"));
    const auto [ok, m] = read(xml);
    ASSERT_TRUE(ok);
    EXPECT_EQ(m.formatSettings().keys(), QStringList {"DEFAULT"});
    // Pairs are joined in list order, so the comparison checks the order of the section types as
    // well as the layout given to each.
    QStringList pairs;
    for (const QVariant& entry :
        m.formatSettings().value("DEFAULT").toMap().value(PLMFormatSettingsSectionLayoutsMap).toList())
        pairs << entry.toMap().value(PLMSectionLayoutsMapSectionTypeIdentifier).toString() + "="
                + entry.toMap().value(PLMSectionLayoutsMapSectionLayoutIdentifier).toString();
    EXPECT_EQ(
        pairs, (QStringList {"GROUP=NEW-PAGE-HEADER-WITH-TEXT", "TEXT=TEXT-SECTION", "PAGE=NEW-PAGE", "ASIS=AS-IS"}));
    // The manager that reads this file belongs to "My Novel", so the title "Story" must have been
    // taken from the new project's path and stored in the file.
    EXPECT_EQ(m.projectCompileOptions().value(PLMCompileProjectDocumentTitle), QStringLiteral("Story"));
}

// Follows settings from a project through the template conversion into a new project. Options that
// the template form does not keep come back with new-project values, not with those of a missing
// element.
TEST_F(ProjectCompileSettingsTest, TemplateFormKeepsFewSettingsAndAProjectMadeFromItReadsThem)
{
    const QString templatePath = pathFor(QStringLiteral("Template.plum"));
    QVariantMap o = engine->defaultProjectCompileOptions();
    const auto row = [](const char* key, const char* data) {
        return QVariantMap {
            {PLMMetaDataRowKeyKey, QString::fromLatin1(key)}, {PLMMetaDataRowDataKey, QString::fromLatin1(data)}};
    };
    // The five rows have different fates: the title and author become placeholders, Affiliation is
    // dropped, and Base Header Level and Date are kept as they are.
    o.insert(PLMCompileProjectMultiMarkdownMetaData,
        QVariantList {row("Title", "The Engine"), row("Author", "Ada"), row("Affiliation", "Analytical Society"),
            row("Base Header Level", "2"), row("Date", "<$date>")});
    o.insert(PLMCompileProjectReplacements,
        QVariantList {QVariantMap {{PLMReplacementVariableKey, "--"}, {PLMReplacementReplacementKey, "\u2014"}}});
    o.insert(PLMCompileProjectFDXFirstPageIsTitle, true);
    o.insert(PLMCompileProjectExportInlineFootnotesAsEndnotes, true);
    o.insert(PLMCompileProjectPandocShiftHeaderLevelsBy, qint64(-1));
    // 600 is neither the new-project value nor the absent one, so the result read later tells what
    // happened to it.
    o.insert(PLMCompileProjectPDFImageResolution, qint64(600));
    // The group names a binder item of this one project, so its identifier must not turn up in the
    // template.
    o.insert(PLMCompileProjectGroupIdentifierInfo,
        QVariantMap {{PLMCompileGroupIdentifierKey, "CHAPTER-UUID"}, {PLMCompileGroupIsCollectionKey, false}});
    PLMProjectCompileSettingsDataManager m = manager();
    m.setProjectCompileOptions(o);
    m.setFormatSettings({{"DEFAULT",
        QVariantMap {{PLMFormatSettingsShouldOverrideFontFace, true},
            {PLMFormatSettingsFontOverrideFaceName, "Courier Prime"}}}});
    m.setSelectedFileType(4);
    m.setLastUsedFormats({{4, "DEFAULT"}});
    writeFile(QStringLiteral("Template.plum/Settings/compile.xml"), m.xmlData());

    // The conversion replaces compile.xml inside the project at this path, so the ordinary form is
    // gone afterwards.
    PLMProjectCompileSettingsDataManager::convertCompileSettingsToProjectTemplateSettingsForProjectAtPath(templatePath);
    const QByteArray templateForm = readBytes(templatePath + "/Settings/compile.xml");
    ASSERT_TRUE(testtools::validatesAgainstRelaxNG(templateForm, schemaPath()));
    EXPECT_TRUE(templateForm.contains("Template=\"Yes\""));
    EXPECT_FALSE(templateForm.contains("Affiliation"));
    EXPECT_FALSE(templateForm.contains("CHAPTER-UUID"));

    // A project made from the template: its own title, only the template's rows, the kept settings.
    project->path = QStringLiteral("/projects/New Book.plum");
    const auto [ok, made] = read(templateForm);
    ASSERT_TRUE(ok);
    const QVariantMap& options = made.projectCompileOptions();
    EXPECT_EQ(options.value(PLMCompileProjectDocumentTitle), QStringLiteral("New Book"));
    EXPECT_EQ(options.value(PLMCompileProjectMultiMarkdownMetaData).toList(),
        (QVariantList {row("Title", "<$projecttitle>"), row("Author", "<$author>"), row("Base Header Level", "2"),
            row("Date", "<$date>")}));
    EXPECT_EQ(options.value(PLMCompileProjectReplacements).toList().size(), 1);
    EXPECT_TRUE(options.value(PLMCompileProjectFDXFirstPageIsTitle).toBool());
    EXPECT_TRUE(options.value(PLMCompileProjectExportInlineFootnotesAsEndnotes).toBool());
    // Inline and linked footnotes are separate options. Setting the first must not switch on the
    // second.
    EXPECT_FALSE(options.value(PLMCompileProjectExportLinkedFootnotesAsEndnotes).toBool());
    EXPECT_EQ(options.value(PLMCompileProjectPandocShiftHeaderLevelsBy).toLongLong(), -1);
    // The 600 was not kept. 150 is the new-project value, whereas an ordinary file without this
    // element would give 300.
    EXPECT_EQ(options.value(PLMCompileProjectPDFImageResolution).toLongLong(), 150);
    EXPECT_FALSE(options.contains(PLMCompileProjectGroupIdentifierInfo));
    EXPECT_EQ(made.selectedFileType(), 4);
    EXPECT_EQ(made.lastUsedFormats().value(4), QStringLiteral("DEFAULT"));
    EXPECT_EQ(made.formatSettings().value("DEFAULT").toMap().value(PLMFormatSettingsFontOverrideFaceName),
        QStringLiteral("Courier Prime"));

    // Saving again writes the ordinary form.
    EXPECT_FALSE(made.xmlData().contains("Template="));
}

TEST_F(ProjectCompileSettingsTest, TemplateConversionOfBareAndBrokenFiles)
{
    const QString templatePath = pathFor(QStringLiteral("T.plum"));
    const QString file = templatePath + "/Settings/compile.xml";
    using Manager = PLMProjectCompileSettingsDataManager;

    // Only a chapter level: no ProjectSettings, and the project reads the defaults.
    writeFile("T.plum/Settings/compile.xml",
        "<CompileSettings><ProjectSettings><MetaData><PandocEpubChapterLevel>3</PandocEpubChapterLevel></MetaData>"
        "</ProjectSettings><FormatSettings/></CompileSettings>");
    // FormatSettings is empty but present, and that is enough for the conversion to go ahead. The
    // chapter level is not among the kept settings, so no option is left to write.
    Manager::convertCompileSettingsToProjectTemplateSettingsForProjectAtPath(templatePath);
    const QByteArray bare = readBytes(file);
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(bare, schemaPath()));
    EXPECT_FALSE(bare.contains("ProjectSettings"));
    // The level is back at 1, so the 3 did not survive the conversion.
    EXPECT_EQ(
        read(bare).second.projectCompileOptions().value(PLMCompileProjectPandocEPubSplitAtChapterLevel).toLongLong(),
        1);

    // Without FormatSettings, or unreadable: the template has no compile settings.
    for (const QByteArray& broken : {QByteArray("<CompileSettings/>"), QByteArray("<CompileSettings>")}) {
        // The file has to be written anew for each case, because the conversion before it removes
        // it.
        writeFile("T.plum/Settings/compile.xml", broken);
        Manager::convertCompileSettingsToProjectTemplateSettingsForProjectAtPath(templatePath);
        EXPECT_FALSE(QFileInfo::exists(file)) << broken.constData();
    }
    // The file is already gone at this point. Converting a project without compile settings does
    // nothing and must not create a file.
    Manager::convertCompileSettingsToProjectTemplateSettingsForProjectAtPath(templatePath);
    EXPECT_FALSE(QFileInfo::exists(file));
}

} // namespace
