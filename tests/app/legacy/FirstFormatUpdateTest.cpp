// Oldest-format and first-format packages written by a Python script the way those editions laid them out
// (texts by the program's own RTF writer), updated by the converter's ladder and checked from outside: the
// steps run, the index against its schema, the files on disk, property lists read by plistlib, and the
// project opened.

#include "LegacyProjectFixtures.h"

#include "app/legacy/PLMFirstFormatArchive.h"
#include "app/script/PLMScriptFormatFile.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

using legacyfixtures::copyOf;
using legacyfixtures::differences;
using PLMFirstFormatArchive::Node;

// Writes old packages into the test's folder, runs the converter on them and offers ways to look
// at the result that do not depend on the converter: xmllint for the index, plistlib for property
// lists. The archive and RTFD readers below are the program's own.
class FirstFormatUpdateTest : public LegacyProjectTest {
protected:
    void SetUp() override
    {
        // The base class comes first, then the scratch pad folder is pointed at the test's own
        // path. Step 11 moves a file out of the project into that folder, and would otherwise use
        // whatever folder the converter has by default.
        LegacyProjectTest::SetUp();
        converter.setScratchPadNotesFolderForTesting(pathFor(QStringLiteral("Scratchpad")));
    }

    static QString dataPath(const QString& name)
    {
        // The variable has to name the data folder; the scripts and the index schema are all
        // looked up below it.
        return QDir(qEnvironmentVariable("PLM_TEST_DATA_DIR")).filePath(name);
    }

    // A package of the script with its texts written as RTFD and RTF.
    QString writePackage(qint64 version, const QString& package, int extraTexts = 0)
    {
        // The script lays out everything but the texts and prints a JSON object for those: each
        // key is a path inside the package, each value a pair of kind and text. If it fails, the
        // expectation below reports it and there may be no texts to write.
        const testtools::ToolResult result = testtools::runTool(QStringLiteral("python3"),
            {dataPath(QStringLiteral("legacy/first_format_package.py")), package, QString::number(version),
                QString::number(extraTexts)});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        const QJsonObject texts = QJsonDocument::fromJson(result.standardOutput).object();
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const QString kind = it.value().toArray().at(0).toString();
            const platform::MutableAttributedString text(it.value().toArray().at(1).toString());
            const QString path = QDir(package).filePath(it.key());
            // Kind "rtf" becomes a single file; every other kind is written as an RTFD package.
            if (kind == QLatin1String("rtf"))
                documenttest::writeBytes(path, platform::RtfWriter::write(text));
            else
                EXPECT_TRUE(platform::RtfWriter::writeRTFD(text, platform::Range(0, text.length()))->writeToPath(path));
        }
        return package;
    }

    // A package of version 15: the previous form of the index still named "binder.plumproj".
    QString writeVersion15Package(const QString& package)
    {
        // The script writes a newer package, which the following lines turn back into version 15:
        // the index gets its old name, the version file goes, and the number is put into
        // info.plist. All three are needed, since the test first checks that the converter
        // recognises the package as 15.
        const testtools::ToolResult result = testtools::runTool(QStringLiteral("python3"),
            {dataPath(QStringLiteral("legacy/previous_format_package.py")), package, pathFor(QStringLiteral("Sync")),
                QStringLiteral("1.0"), QStringLiteral("16")});
        EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
        EXPECT_TRUE(QFile::rename(PLMProjectSavingPort::plumXMLPathForProjectPath(package),
            QDir(package).filePath(QStringLiteral("binder.plumproj"))));
        EXPECT_TRUE(QFile::remove(legacyfixtures::versionFile(package)));
        EXPECT_TRUE(platform::writePropertyListFile(QVariantMap {{QStringLiteral("PLMProjectVersion"), qint64(15)}},
            QDir(package).filePath(QStringLiteral("info.plist"))));
        return package;
    }

    // Wraps every installed step so that its number is recorded before it runs.
    void recordSteps()
    {
        // Steps are replaceable functions held by the converter, so they can be wrapped in place
        // while the real work is still done.
        PLMProjectUpdateSteps& s = converter.updateSteps();
        const auto wrap = [this](auto& slot, int number) {
            // The capture copies the old function before the slot is overwritten, so the wrapper
            // calls the real step and not itself. The open parameter list lets one wrapper serve
            // steps that take more than the path, such as number 22 with the old version and the
            // error. Wrapping twice would record every step twice.
            slot = [this, number, inner = slot](const QString& path, auto&&... rest) {
                recorded.append(QString::number(number));
                return inner(path, rest...);
            };
        };
        wrap(s.updatePlumenerGoldProjectAtPath, 1);
        wrap(s.plumener_1_1_ProjectDataFrom_1_0_DataAtPath, 2);
        wrap(s.convertPre_1_1_SnapsotsToXMLFormatForProjectAtPath, 3);
        wrap(s.removePlaceholderSynopsesFromProjectAtPath, 4);
        wrap(s.extractSynopsisBinderStringsForProjectAtPath, 5);
        wrap(s.updateProjectNotesForProjectAtPath, 6);
        wrap(s.updateProjectIntegerValuesToObjectsAtPathIfNecessary, 7);
        wrap(s.updateKeywordsForProjectAtPath, 8);
        wrap(s.convertSavedSearchesToCollectionsInProjectAtPath, 9);
        wrap(s.create2_0FoldersAndUpdateRTFDFilesToRTFForProjectAtPath, 10);
        wrap(s.moveScratchPadFileFromProjectAtPath, 11);
        wrap(s.updateTextLinksToXMLForProjectAtPath, 12);
        wrap(s.updateArchivedSnapshotsToXMLFormatForProjectAtPath, 13);
        wrap(s.updateArchivedProjectNotesToXMLFormatForProjectAtPath, 14);
        wrap(s.updateArchivedSearchIndexesToXMLFormatForProjectAtPath, 15);
        wrap(s.updateVersion1PropertiesToVersion2InstanceVariablesForProjectAtPath, 16);
        wrap(s.updateBinderPlumProjFileToXMLForProjectAtPath, 17);
        wrap(s.updateScriptSettingsToXMLForProjectAtPath, 18);
        wrap(s.updateVersionFileAndProjectNotesAndPrefsXMLPathsForProjectAtPath, 19);
        wrap(s.renameBinderPlumProjFileInProjectAtPath, 20);
        // The numbers are only labels shared with the expected lists; 21 is used in neither.
        wrap(s.convert2xProjectTo3xFormatAtPath_oldVersion_error, 22);
    }

    QString index(const QString& package) const { return PLMProjectSavingPort::plumXMLPathForProjectPath(package); }

    QString xpath(const QString& package, const QString& expression) const
    {
        // The exit code is not looked at. An expression that prints nothing gives an empty string,
        // which then fails the caller's comparison with a real value. Trimming removes the line
        // end xmllint adds.
        const testtools::ToolResult result
            = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, index(package)});
        return QString::fromUtf8(result.standardOutput).trimmed();
    }

    // A value of a property list as plistlib reads it, printed by Python.
    static QString plistValue(const QString& path, const QString& expression)
    {
        // The expression is Python source in which p is the loaded list. It becomes the arguments
        // of print, so two parts separated by a comma come out with a space between them. Error
        // output is appended, so a missing key appears as a traceback in the failed comparison.
        const testtools::ToolResult result = testtools::runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import plistlib,sys; p=plistlib.load(open(sys.argv[1],'rb')); print(%1)")
                    .arg(expression),
                path});
        return QString::fromUtf8(result.standardOutput + result.standardError).trimmed();
    }

    // The rebuilt binder archive's items, each followed by its descendants.
    static QList<Node> rebuiltItems(const QString& package)
    {
        const std::optional<QVariantMap> archive
            = PLMFirstFormatArchive::readBinderArchiveAtPath(QDir(package).filePath(QStringLiteral("binder.plumproj")));
        EXPECT_TRUE(archive);
        // An unreadable archive has already failed the expectation above; here it becomes an empty
        // list, so the caller fails on its own checks rather than on an empty optional.
        QList<Node> top = PLMFirstFormatArchive::nodesFromVariant(
            archive ? archive->value(QStringLiteral("BinderContents")) : QVariant());
        QList<Node> all;
        PLMFirstFormatArchive::forEachNode(top, [&](Node& node) { all.append(node); });
        return all;
    }

    // The number lies one level down, in the item's "properties". A missing one reads as 0, which
    // is also the number of a real item, so 0 alone does not prove that a number was stored.
    static qint64 numberOf(const Node& item)
    {
        return item.fields.value(QStringLiteral("properties")).toMap().value(QStringLiteral("BinderID")).toLongLong();
    }

    // A missing or damaged file gives a marker instead of an empty string, so it cannot pass for a
    // text that is there but empty.
    static QString rtfdText(const QString& path)
    {
        const auto wrapper = platform::FileWrapper::fromPath(path);
        const auto text = wrapper ? platform::RtfReader::readRTFD(*wrapper) : std::nullopt;
        return text ? text->string() : QStringLiteral("<unreadable>");
    }

    // Numbers of the steps in the order they ran; a test that updates several projects has to
    // clear it before each.
    QStringList recorded;
};

// What one version must run and contain afterwards. Empty notes or synopsis mean that these are
// not checked. The keywords are the first two at the top level of the project, not those of the
// chapter.
struct LadderCase {
    qint64 version;
    QStringList steps;
    QString chapter; // the main text's title
    QString text;
    QString notes;
    QString synopsis;
    QStringList keywords;
};

// Produces the same decimal strings that recordSteps stores, so the two lists compare directly and
// a failure prints readable numbers.
QStringList steps(std::initializer_list<int> numbers)
{
    QStringList list;
    for (const int number : numbers)
        list.append(QString::number(number));
    return list;
}

// Each version runs exactly its steps of the ladder and opens with its titles, texts, notes, synopses,
// keywords, collections and labels; the index passes its schema.
TEST_F(FirstFormatUpdateTest, EveryOlderVersionRunsItsStepsAndOpens)
{
    REQUIRE_TOOL("python3");
    REQUIRE_TOOL("xmllint");
    // The ladder is not simply entered at one point and climbed. Version 0 runs 1 and 2 but skips
    // 3, 4 and 6; version 1 starts at 2 and skips none up to 20; version 2 starts at 5, version 5
    // at 7, and version 15 needs only 20 and 22.
    const QList<LadderCase> cases {
        {0, steps({1, 2, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22}), QStringLiteral("Chapter 1"),
            QStringLiteral("It began."), QStringLiteral("Notes on one."), QStringLiteral("The start"),
            {QStringLiteral("Blue"), QStringLiteral("red")}},
        {1, steps({2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22}),
            QStringLiteral("Chapter One"), QStringLiteral("Chapter one text."), QStringLiteral("Chapter one notes."),
            QString(), {QStringLiteral("Green"), QStringLiteral("red")}},
        {2, steps({5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22}), QStringLiteral("Chapter One"),
            QStringLiteral("Chapter one text."), QStringLiteral("Chapter one notes."),
            QStringLiteral("Opening synopsis"), {QStringLiteral("Green"), QStringLiteral("red")}},
        {5, steps({7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22}), QStringLiteral("Chapter One"),
            QStringLiteral("Chapter one text."), QStringLiteral("Chapter one notes."),
            QStringLiteral("Opening synopsis"), {QStringLiteral("Green"), QStringLiteral("red")}},
        {15, steps({20, 22}), QStringLiteral("Chapter Two"), QStringLiteral("Chapter two stands alone."), QString(),
            QString(), {}},
    };
    // Called once, outside the loop, because the converter is the same for every case and each
    // further wrapping would add another record per step.
    recordSteps();
    for (const LadderCase& c : cases) {
        SCOPED_TRACE(c.version);
        recorded.clear();
        // Each version has a folder of its own, so the package can be called Novel.plum every
        // time.
        const QString package = pathFor(QStringLiteral("v%1/Novel.plum").arg(c.version));
        if (c.version == 15)
            writeVersion15Package(package);
        else
            writePackage(c.version, package);
        // Asked before the update, to make sure that the package is taken for the version it is
        // meant to be; otherwise a wrong list of steps could be the fault of the fixture.
        EXPECT_EQ(converter.versionNumberForProjectAtPath(package), c.version);
        platform::Error error;
        ASSERT_TRUE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(package, {}, &error))
            << error.localizedDescription().toStdString() << " / " << error.localizedRecoverySuggestion().toStdString();
        // The comparison covers order as well as membership: a step run too early, twice or not at
        // all fails here.
        EXPECT_EQ(recorded, c.steps);
        EXPECT_EQ(legacyfixtures::versionFileText(package), QStringLiteral("23"));
        EXPECT_TRUE(testtools::validatesAgainstRelaxNG(
            documenttest::readBytes(index(package)), dataPath(QStringLiteral("projectfiles/ProjectIndex.rng"))));
        // Names are compared in lower case, so an old file left behind under any capitalisation is
        // found.
        for (const QString& name : QDir(package).entryList(QDir::Files)) {
            EXPECT_NE(name.toLower(), QStringLiteral("binder.plumproj"));
            EXPECT_NE(name.toLower(), QStringLiteral("binderstrings.xml"));
        }

        const auto document = open(package);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        PLMBinderDocumentPointer chapter;
        QStringList titles;
        for (const PLMBinderDocumentPointer& item : document->allBinderDocuments()) {
            titles.append(item->title());
            if (item->title() == c.chapter)
                chapter = item;
        }
        // Everything below needs the chapter, so a missing one ends the test, printing the titles
        // that were found instead.
        ASSERT_TRUE(chapter) << titles.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(titles.contains(QStringLiteral("Draft")) && titles.contains(QStringLiteral("Trash")));
        EXPECT_EQ(document->mainTextStorageForBinderDocument(chapter)->string(), c.text);
        if (!c.notes.isEmpty())
            EXPECT_EQ(document->notesTextStorageForBinderDocument(chapter)->string(), c.notes);
        if (!c.synopsis.isEmpty())
            EXPECT_EQ(document->synopsisStringForBinderDocument(chapter), c.synopsis);
        QStringList keywordTitles;
        // The chapter stores identifiers, not titles. Each is looked up in the project, and one
        // that leads nowhere becomes "?", so a broken link shows up in the comparison instead of
        // being passed over.
        for (const QVariant& entry : chapter->keywords()) {
            const std::optional<PLMKeywordInfo> keyword
                = document->keywordWithID(entry.toMap().value(QStringLiteral("keywordID")).toLongLong());
            keywordTitles.append(keyword ? keyword->title : QStringLiteral("?"));
        }
        // In version 0 the chapter keeps its keywords in its own order, red before Blue, while the
        // project's list checked below is sorted: Blue, red. In versions 1, 2 and 5 the chapter
        // has only red, although the project also has Green.
        if (c.version == 0)
            EXPECT_EQ(keywordTitles, (QStringList {QStringLiteral("red"), QStringLiteral("Blue")}));
        else if (c.version != 15)
            EXPECT_EQ(keywordTitles, QStringList {QStringLiteral("red")});
        // The project's keywords, sorted at the top level.
        if (c.version < 15)
            EXPECT_EQ(
                xpath(package, QStringLiteral("concat(//Keywords/Keyword[1]/Title, ',', //Keywords/Keyword[2]/Title)")),
                c.keywords.join(QLatin1Char(',')));
        // The chapter holds only the number of its label, so the index is asked as well whether
        // label 1 still has its name.
        if (c.version >= 1 && c.version < 15) {
            EXPECT_EQ(chapter->label(), 1);
            EXPECT_EQ(chapter->status(), 1);
            EXPECT_EQ(xpath(package, QStringLiteral("string(//LabelSettings/Labels/Label[@ID='1'])")),
                QStringLiteral("Concept"));
        }
        if (c.version >= 2 && c.version < 15) {
            // The saved search is a text item and a saved-search collection.
            EXPECT_TRUE(titles.contains(QStringLiteral("Red things")));
            EXPECT_EQ(xpath(package, QStringLiteral("string(//BinderItem[Title='Red things']/@Type)")),
                QStringLiteral("Text"));
            EXPECT_EQ(xpath(package, QStringLiteral("string(//Collection[Title='Red things']/@Type)")),
                QStringLiteral("SavedSearch"));
            EXPECT_EQ(xpath(package, QStringLiteral("string(//Collection[Title='Red things']/SearchSettings)")),
                QStringLiteral("red"));
        }
        // The members are a comma-separated list of UUIDs. Empty parts are skipped, so an empty
        // element counts as 0 and not as 1, and the two chapters have to be there as two entries.
        if (c.version == 5) {
            // The project's own collection stays beside the saved search.
            EXPECT_EQ(xpath(package, QStringLiteral("string(//Collection[Title='Chapters']/BinderUUIDs)"))
                          .split(QLatin1Char(','), Qt::SkipEmptyParts)
                          .size(),
                2);
            // Step 11 took the scratch pad file out of the package; its new name begins with the
            // project's, so Novel.plum gives "Novel Notes.rtfd" in the folder chosen in SetUp.
            EXPECT_TRUE(QFileInfo::exists(pathFor(QStringLiteral("Scratchpad/Novel Notes.rtfd"))));
        }
        if (c.version < 15) {
            // The snapshot is a folder of the item's UUID with its index and text.
            const QString folder
                = QDir(package).filePath(QStringLiteral("Snapshots/%1.snapshots").arg(chapter->uniqueID()));
            EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("index.xml")))) << folder.toStdString();
        }
        if (c.version == 1 || c.version == 5) {
            // Project notes, whether from their RTFD or their archive.
            bool found = false;
            // The note is looked for by its text, whatever title or place the update gave it. Only
            // items of a text type are asked for their text.
            for (const PLMBinderDocumentPointer& item : document->allBinderDocuments()) {
                const auto text = item->isTextType() ? document->mainTextStorageForBinderDocument(item) : nullptr;
                if (text && text->string() == QLatin1String("A note for the whole book."))
                    found = true;
            }
            EXPECT_TRUE(found);
        }
    }
}

// Keyword titles match in any case, new keywords get identifiers not yet taken, and the top level is sorted.
TEST_F(FirstFormatUpdateTest, KeywordsTakeIdentifiersAndLinkIgnoringCase)
{
    // Two forms of keyword side by side: a plain node with a title but no identifier, and a
    // keyword that already has identifier 0.
    Node plain = Node::make(PLMFirstFormatArchive::PlainNodeClass);
    plain.fields.insert(QStringLiteral("title"), QStringLiteral("red"));
    Node kept = Node::make(PLMFirstFormatArchive::KeywordClass);
    kept.fields = {{QStringLiteral("title"), QStringLiteral("apple")}, {QStringLiteral("keywordID"), qint64(0)}};
    Node item = Node::make(PLMFirstFormatArchive::BinderItemClass);
    // The item links in three ways: by a title that differs only in case from an existing one, by
    // a title that the project does not have, and by identifier.
    item.fields.insert(QStringLiteral("keywords"),
        QVariantList {QVariantMap {{QStringLiteral("keyword"), QStringLiteral("Red")}},
            QVariantMap {{QStringLiteral("keyword"), QStringLiteral("blue")}},
            QVariantMap {{QStringLiteral("keywordID"), qint64(0)}}});
    QVariantMap contents {{QStringLiteral("Keywords"), PLMFirstFormatArchive::variantFromNodes({plain, kept})},
        {QStringLiteral("BinderContents"), PLMFirstFormatArchive::variantFromNodes({item})}};

    // Changes the map it is given, which is why both the keywords and the items are read back from
    // "contents" below.
    PLMOldFileFormatConverter::keywordsUpdatedToVersion2Format_updatingAllBinderDocuments(contents);

    const QList<Node> keywords = PLMFirstFormatArchive::nodesFromVariant(contents.value(QStringLiteral("Keywords")));
    QStringList tree;
    for (const Node& keyword : keywords)
        tree.append(QStringLiteral("%1=%2").arg(keyword.title()).arg(keyword.integer(QStringLiteral("keywordID"))));
    // "red" does not take the identifier "apple" already has.
    EXPECT_EQ(tree, (QStringList {QStringLiteral("apple=0"), QStringLiteral("blue=2"), QStringLiteral("red=1")}));
    // The plain node has to become a keyword of the same class as the others.
    for (const Node& keyword : keywords)
        EXPECT_EQ(keyword.className, PLMFirstFormatArchive::KeywordClass);
    const QList<Node> items = PLMFirstFormatArchive::nodesFromVariant(contents.value(QStringLiteral("BinderContents")));
    ASSERT_EQ(items.size(), 1);
    QList<qint64> ids;
    for (const QVariant& entry : items.first().fields.value(QStringLiteral("keywords")).toList())
        ids.append(entry.toMap().value(QStringLiteral("keywordID")).toLongLong());
    // "Red" now points to 1, "blue" to the new 2, and the link that was already an identifier
    // stays 0. The order of the item's links is kept; only the project's list is sorted.
    EXPECT_EQ(ids, (QList<qint64> {1, 2, 0}));
}

// Script settings: indents rounded to the units' grid (none for units 2), completions as dictionaries, the
// delimiter renamed; written as the project's script format in XML. Page layout units.
TEST_F(FirstFormatUpdateTest, ScriptSettingsAndPageLayoutAreCarriedOver)
{
    REQUIRE_TOOL("python3");
    // With units 0 an indent of 1.234 inches is 88.848 points, rounded to 89, and 89 / 72 is about
    // 1.2361 inches. With units 2 the value stays 1.234.
    for (const auto& [units, expected] : {std::pair {qint64(0), std::round(1.234 * 72) / 72}, {qint64(2), 1.234}}) {
        SCOPED_TRACE(units);
        const QString package = pathFor(QStringLiteral("u%1.plum").arg(units));
        QDir().mkpath(package);
        // The completion list mixes a bare string, a dictionary with a title and a number. The
        // first two have to survive as dictionaries and the number has to be dropped.
        ASSERT_TRUE(platform::writePropertyListFile(
            QVariantMap {{QStringLiteral("PLMScriptSettingsParagraphStyleUnitsKey"), units},
                {QStringLiteral("PLMScriptSettingsElementsKey"),
                    QVariantList {QVariantMap {{QStringLiteral("JXScriptElementHeadIndentInInchesKey"), 1.234},
                        {QStringLiteral("JXScriptElementAllCapsDelimiterKey"), QStringLiteral("*")},
                        {QStringLiteral("JXScriptElementAutoCompleteListKey"),
                            QVariantList {QStringLiteral("INT."),
                                QVariantMap {{QStringLiteral("title"), QStringLiteral("EXT.")}}, qint64(3)}}}}}},
            QDir(package).filePath(QStringLiteral("scriptSettings.xml"))));
        converter.updateScriptSettingsToXMLForProjectAtPath(package);
        // The old file must be gone, and not because it was put aside as unreadable, which the
        // next check rules out.
        EXPECT_FALSE(QFileInfo::exists(QDir(package).filePath(QStringLiteral("scriptSettings.xml"))));
        EXPECT_FALSE(
            QFileInfo::exists(QDir(package).filePath(QStringLiteral("Settings/scriptSettings.xml.unconverted"))));
        // Written as the project's script format in XML, which Python's parser and the format reader take.
        const QString format = QDir(package).filePath(QStringLiteral("Settings/scriptformat.xml"));
        const testtools::ToolResult parsed = testtools::runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import sys, xml.etree.ElementTree as t; print(t.parse(sys.argv[1]).getroot().tag)"),
                format});
        EXPECT_EQ(parsed.standardOutput.trimmed(), QByteArray("PlumenerScriptFormat"))
            << parsed.standardError.toStdString();
        const std::optional<PLMScriptSettings> read = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(format);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->paragraphStyleUnits, units);
        ASSERT_EQ(read->elements.size(), 1);
        const QVariantMap element = read->elements.first();
        // The rounded and the unrounded indent are about 0.002 apart, so this tolerance tells them
        // from each other while leaving room for the number being written as text and read again.
        EXPECT_NEAR(element.value(QStringLiteral("JXScriptElementHeadIndentInInchesKey")).toDouble(), expected, 1e-6);
        EXPECT_EQ(element.value(QStringLiteral("JXScriptElementStyleDelimiterKey")).toString(), QStringLiteral("*"));
        EXPECT_FALSE(element.contains(QStringLiteral("JXScriptElementAllCapsDelimiterKey")));
        QStringList completions;
        for (const QVariant& entry : element.value(QStringLiteral("JXScriptElementAutoCompleteListKey")).toList())
            completions << entry.toMap().value(QStringLiteral("title")).toString();
        // An entry kept without a title would appear here as an empty string, so two entries mean
        // that the number was really dropped.
        EXPECT_EQ(completions, (QStringList {QStringLiteral("INT."), QStringLiteral("EXT.")}));
    }
    // Checks the expected value itself: the rounding used above does arrive at 89 points.
    EXPECT_NEAR(std::round(1.234 * 72) / 72, 89.0 / 72, 1e-12);

    const QString package = pathFor(QStringLiteral("layout.plum"));
    QDir().mkpath(package);
    // Each side of the page has its own unit key in the old form. They have to merge into a single
    // key for all margins, with the old value 1 becoming 3.
    ASSERT_TRUE(platform::writePropertyListFile(
        QVariantMap {{QStringLiteral("PLMPageLayoutTopUnitKey"), qint64(1)},
            {QStringLiteral("PLMPageLayoutLeftUnitKey"), qint64(1)}, {QStringLiteral("PLMPageLayoutTopKey"), 2.5}},
        QDir(package).filePath(QStringLiteral("PageLayout.xml"))));
    converter.updateVersionFileAndProjectNotesAndPrefsXMLPathsForProjectAtPath(package);
    // The expression prints two values: the new unit and the list of old keys still present. The
    // new key ends in "UnitsKey", so the test for "UnitKey" at the end does not catch it, and an
    // empty list means that the old keys are gone.
    EXPECT_EQ(
        plistValue(QDir(package).filePath(QStringLiteral("Settings/pagesetup.plist")),
            QStringLiteral("p.get('PLMPageLayoutMarginUnitsKey'), sorted(k for k in p if k.endswith('UnitKey'))")),
        QStringLiteral("3 []"));

    // Without settings of its own the project keeps the built-in screenplay: nothing is written.
    converter.updateScriptSettingsToXMLForProjectAtPath(package);
    EXPECT_FALSE(QFileInfo::exists(QDir(package).filePath(QStringLiteral("Settings/scriptformat.xml"))));
}

// A binder archive without items cannot become an index: the step answers no and the archive stays.
TEST_F(FirstFormatUpdateTest, AnArchiveWithoutItemsIsNotTurnedIntoAnIndex)
{
    const QString package = pathFor(QStringLiteral("Empty.plum"));
    QDir().mkpath(package);
    const QString archive = QDir(package).filePath(QStringLiteral("binder.plumproj"));
    // The archive is well formed and has a label title but no "BinderContents", so the step has to
    // stop for lack of items and not because of a damaged file.
    ASSERT_TRUE(
        PLMFirstFormatArchive::writeBinderArchive({{QStringLiteral("LabelTitle"), QStringLiteral("Label")}}, archive));
    // Read before the step, so that the archive can be compared byte for byte; the file merely
    // existing afterwards would not show that it was left alone.
    const QByteArray before = documenttest::readBytes(archive);
    EXPECT_FALSE(converter.updateBinderPlumProjFileToXMLForProjectAtPath(package));
    EXPECT_EQ(documenttest::readBytes(archive), before);
}

// The rebuild of the oldest format: item 2 renumbered with its files, the trash root numbered 2, the to-do
// list as "TO DO" (11) at the top, annotations appended, files renamed by number, and a title that leaves the
// package reads nothing.
TEST_F(FirstFormatUpdateTest, OldestFormatRebuildNumbersItemsAndFiles)
{
    REQUIRE_TOOL("python3");
    // The package gets a folder to itself, so the last check can list that folder and find
    // anything the rebuild left beside it.
    QDir().mkpath(pathFor(QStringLiteral("sub")));
    const QString package = writePackage(0, pathFor(QStringLiteral("sub/Gold.plum")));
    // The bait for the title "../../x": from inside sub/Gold.plum the first step up is "sub" and
    // the second is the test's folder, where this file lies. It really exists and can be read, so
    // finding nothing of it later means that the path was refused.
    const platform::MutableAttributedString secret(QStringLiteral("SECRET outside"));
    ASSERT_TRUE(platform::RtfWriter::writeRTFD(secret, platform::Range(0, secret.length()))
                    ->writeToPath(pathFor(QStringLiteral("x"))));

    // Only the first step is called, not the whole ladder, because later steps would turn the
    // archive, strings and snapshots examined below into newer forms.
    ASSERT_TRUE(converter.updatePlumenerGoldProjectAtPath(package));
    const QDir rebuilt(package);
    const QList<Node> items = rebuiltItems(package);
    QHash<qint64, Node> byNumber;
    // Items are looked up by number from here on; if two shared a number, the later one would
    // replace the earlier.
    for (const Node& item : items)
        byNumber.insert(numberOf(item), item);
    // Has to hold before going on, since looking up a missing number would return an empty node.
    ASSERT_TRUE(byNumber.contains(10) && byNumber.contains(2) && byNumber.contains(11));
    EXPECT_EQ(byNumber.value(10).title(), QStringLiteral("Chapter 1"));
    EXPECT_EQ(byNumber.value(2).title(), QStringLiteral("Trash"));
    // The trash has taken number 2, so the chapter that had it must be found under 10, with
    // everything that is filed under its number.
    EXPECT_EQ(byNumber.value(2).integer(QStringLiteral("type")), 2);
    EXPECT_EQ(items.first().title(), QStringLiteral("TO DO"));
    EXPECT_EQ(numberOf(items.first()), 11);
    EXPECT_EQ(byNumber.value(0).integer(QStringLiteral("type")), 0);
    EXPECT_EQ(byNumber.value(1).integer(QStringLiteral("type")), 1);

    // Item 2's text, notes and strings follow it to 10; the trash root starts empty.
    EXPECT_EQ(rtfdText(rebuilt.filePath(QStringLiteral("10.rtfd"))), QStringLiteral("It began."));
    EXPECT_EQ(rtfdText(rebuilt.filePath(QStringLiteral("10_notes.rtfd"))), QStringLiteral("Notes on one."));
    EXPECT_FALSE(QFileInfo::exists(rebuilt.filePath(QStringLiteral("2.rtfd"))));
    const QString strings = rebuilt.filePath(QStringLiteral("BinderStrings.xml"));
    // Prints the moved synopsis and whether an entry "2" is left. The strings have to move, not be
    // copied, or the trash would inherit the chapter's synopsis.
    EXPECT_EQ(plistValue(strings, QStringLiteral("p['10']['Synopsis'], '2' in p")), QStringLiteral("The start False"));

    // The item's own text comes first, then a heading, then each annotation after a blank line, so
    // nothing of the original is replaced.
    EXPECT_EQ(rtfdText(rebuilt.filePath(QStringLiteral("3.rtfd"))),
        QStringLiteral("Then more.\n\n\nANNOTATIONS From Plumener Gold\n\n\nFirst note\n\nSecond note"));
    const QString toDo = rtfdText(rebuilt.filePath(QStringLiteral("11.rtfd")));
    // Each entry is a hyphen, a tab and the task, with a blank line between entries; a finished
    // one has "[Done]" added, since plain text has no other place for its state.
    EXPECT_EQ(toDo, QStringLiteral("-\tWrite the end [Done]\n\n-\tEdit"));
    EXPECT_EQ(plistValue(strings, QStringLiteral("p['11']['Synopsis']")), QStringLiteral("To Do List"));
    // A folder's notes become its text.
    EXPECT_EQ(rtfdText(rebuilt.filePath(QStringLiteral("4.rtfd"))), QStringLiteral("About the part."));
    // The notes were moved into the text, so they must not also remain as notes. repr prints an
    // empty string as two quotes, which cannot be mistaken for a script that printed nothing.
    EXPECT_EQ(plistValue(strings, QStringLiteral("repr(p['4']['Notes'])")), QStringLiteral("''"));
    // The picture is named by its number and keeps its extension.
    EXPECT_TRUE(QFileInfo::exists(rebuilt.filePath(QStringLiteral("5.jpg"))));
    EXPECT_EQ(byNumber.value(5).title(), QStringLiteral("Photo"));
    // The extension is kept in the item's properties because the title, "Photo", no longer has it;
    // number and extension together give the file name 5.jpg.
    EXPECT_EQ(byNumber.value(5).fields.value(QStringLiteral("properties")).toMap().value(QStringLiteral("Extension")),
        QStringLiteral("jpg"));
    // "../../x" names a file outside the package: nothing is read from there.
    EXPECT_FALSE(QFileInfo::exists(rebuilt.filePath(QStringLiteral("6.rtfd"))));
    // The text recorded for searching has to be empty as well, so the outside file has not come in
    // by that way either.
    EXPECT_EQ(plistValue(strings, QStringLiteral("repr(p['6']['Text'])")), QStringLiteral("''"));
    // The snapshot file in the first format's form, following its item to 10.
    EXPECT_FALSE(QFileInfo::exists(rebuilt.filePath(QStringLiteral("Snapshots/2.snapshots"))));
    // At this stage snapshots are still one archived file per item; the folder with an index that
    // the ladder test finds is made by later steps.
    const auto snapshot = PLMFirstFormatArchive::readArchivedValueAtPath(
        rebuilt.filePath(QStringLiteral("Snapshots/10.snapshots")), QStringLiteral("Snapshots"));
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->toList().value(0).toMap().value(QStringLiteral("Text")), QStringLiteral("Old opening."));
    // A keyed archive keeps its values in one flat list, "$objects", so the version mark can be
    // found there without decoding the items. It marks the rebuilt package as one of the first
    // format, which the following steps expect.
    EXPECT_EQ(plistValue(QDir(package).filePath(QStringLiteral("binder.plumproj")),
                  QStringLiteral("'PLUM_1.0' in p['$objects']")),
        QStringLiteral("True"));
    // Nothing of the rebuild is left beside the package.
    EXPECT_EQ(QDir(pathFor(QStringLiteral("sub"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("Gold.plum")});
}

// A rebuild that cannot copy an item file leaves the package exactly as it was, and the update fails with
// the oldest format's error.
TEST_F(FirstFormatUpdateTest, AFailedRebuildLeavesTheOriginal)
{
    REQUIRE_TOOL("python3");
    QDir().mkpath(pathFor(QStringLiteral("sub")));
    const QString package = writePackage(0, pathFor(QStringLiteral("sub/Gold.plum")));
    // A link in place of the picture is not followed, so the picture cannot be copied.
    documenttest::writeBytes(pathFor(QStringLiteral("elsewhere.jpg")), "picture");
    // The link has a target that exists and can be read, so it is the link itself and not a
    // missing file that stops the copying.
    ASSERT_TRUE(QFile::remove(QDir(package).filePath(QStringLiteral("Photo.jpg"))));
    ASSERT_TRUE(
        QFile::link(pathFor(QStringLiteral("elsewhere.jpg")), QDir(package).filePath(QStringLiteral("Photo.jpg"))));
    // Taken after the picture was replaced, so the later comparison is with the package exactly as
    // the converter received it.
    const QString untouched = copyOf(package, pathFor(QStringLiteral("copy")));

    platform::Error error;
    EXPECT_FALSE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(
        package, {{PLMProjectUpdateOptionUpdateSilently, true}}, &error));
    EXPECT_EQ(error.localizedDescription(), QStringLiteral("Could not open project"));
    EXPECT_EQ(error.localizedRecoverySuggestion(), QStringLiteral("Conversion of Plumener Gold project failed."));
    // An empty string means that no differences were found, so files already renumbered when the
    // picture failed must not have touched the original.
    EXPECT_EQ(differences(untouched, package), QString());
    // Hidden entries are listed too, so a half-built copy beside the package would be found even
    // under a name beginning with a dot.
    EXPECT_EQ(QDir(pathFor(QStringLiteral("sub"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("Gold.plum")});
}

// Inputs no step can read are kept in "Settings" rather than deleted; an archive of an unknown class is
// refused with the first format's error and the package stays as it was.
TEST_F(FirstFormatUpdateTest, UnreadableInputsAreKeptAsideNotDeleted)
{
    const QString package = pathFor(QStringLiteral("Damaged.plum"));
    for (const QString& name : {QStringLiteral("BinderStrings.xml"), QStringLiteral("scriptSettings.xml")})
        documenttest::writeBytes(QDir(package).filePath(name), "not a property list");
    // Each step deals with one of the two files: the first with BinderStrings.xml, the second with
    // scriptSettings.xml. They are called directly, as the package has no binder archive for a
    // full update.
    converter.updateArchivedSearchIndexesToXMLFormatForProjectAtPath(package);
    converter.updateScriptSettingsToXMLForProjectAtPath(package);
    // The old name has to be free and the bytes unchanged under the new one, so the user's data
    // can still be recovered by hand.
    for (const QString& name : {QStringLiteral("BinderStrings.xml"), QStringLiteral("scriptSettings.xml")}) {
        EXPECT_FALSE(QFileInfo::exists(QDir(package).filePath(name)));
        EXPECT_EQ(documenttest::readBytes(
                      QDir(package).filePath(QStringLiteral("Settings/") + name + QStringLiteral(".unconverted"))),
            QByteArray("not a property list"));
    }

    // An object whose class is none of the archive's own, placed where a binder item belongs.
    platform::KeyedArchivedObject foreign;
    foreign.classNames = {QStringLiteral("NSWindow"), QStringLiteral("NSObject")};
    const QString version1 = pathFor(QStringLiteral("Foreign.plum"));
    QDir().mkpath(version1);
    // The version mark is correct, so the package is accepted as the first format and the refusal
    // has to come from reading its contents.
    const QByteArray data = platform::KeyedArchiver::archivedDataWithRootObject(
        QVariantMap {{QStringLiteral("FileTypeVersion"), QStringLiteral("PLUM_1.0")},
            {QStringLiteral("BinderContents"), QVariantList {foreign.toVariant()}}},
        platform::PropertyListFormat::Binary);
    documenttest::writeBytes(QDir(version1).filePath(QStringLiteral("binder.plumproj")), data);
    // Taken before the update, because a refused package must come out with every file as it went
    // in, including the archive that could not be read.
    const QString untouched = copyOf(version1, pathFor(QStringLiteral("copy")));
    platform::Error error;
    EXPECT_FALSE(converter.checkProjectVersionAndUpdateIfNecessary_options_withError(
        version1, {{PLMProjectUpdateOptionUpdateSilently, true}}, &error));
    // The wording names the 1.0x format, unlike the failed rebuild above, so the error shows at
    // which format the update stopped.
    EXPECT_EQ(error.localizedRecoverySuggestion(), QStringLiteral("Conversion of Plumener 1.0x project failed."));
    EXPECT_EQ(differences(untouched, version1), QString());
}

} // namespace
