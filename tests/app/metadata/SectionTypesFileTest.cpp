// Section types files: an exported file is valid against the format's schema and reads back as written; an
// import keeps the identifiers of types named as current ones, and changes nothing when there is nothing to
// import or the user declines.
#include "SectionTypesPaneTestSupport.h"

#include "app/projectfiles/PLMProjectListsXML.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"

#include "support/ExternalTool.h"

#include <QFile>
#include <optional>

namespace sectiontypesfiletest {

// The schema's folder comes from the environment, so the tests don't depend on the directory they
// are started in.
QString schemaPath()
{
    return qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/metadata/plmtypes.rng");
}

// A file of types (name, identifier; an empty identifier writes no ID) and level lists.
QByteArray typesFile(const QList<std::pair<QString, QString>>& types, const QStringList& folders,
    const QStringList& containers = {}, const QStringList& files = {})
{
    // Names and identifiers are joined in without escaping, so callers must pass text free of
    // characters such as & and <.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SectionTypes><TypeDefinitions>";
    for (const auto& [name, identifier] : types) {
        xml += identifier.isEmpty() ? QByteArray("<Type>")
                                    : QByteArray("<Type ID=\"") + identifier.toUtf8() + QByteArray("\">");
        xml += name.toUtf8() + "</Type>";
    }
    xml += "</TypeDefinitions><LevelTypes>";
    // Pairs the element names with pointers to the arguments, so the lists aren't copied. The
    // table's order is the order in the file.
    const std::pair<const char*, const QStringList*> lists[]
        = {{"Folders", &folders}, {"Containers", &containers}, {"Files", &files}};
    for (const auto& [element, list] : lists) {
        // An empty list writes no element at all. A list holding an empty string is different: it
        // writes an entry with no text, which the import cases use for a level without a type.
        if (list->isEmpty())
            continue;
        xml += QByteArray("<") + element + ">";
        for (const QString& identifier : *list)
            xml += "<Type>" + identifier.toUtf8() + "</Type>";
        xml += QByteArray("</") + element + ">";
    }
    return xml + "</LevelTypes></SectionTypes>\n";
}

} // namespace sectiontypesfiletest

TEST_F(SectionTypesPaneTest, AnExportedFileIsValidAndReadsBackAsTheListsItWasWrittenFrom)
{
    REQUIRE_TOOL("xmllint");
    // A second folder level with another type makes the folder list two entries long and unlike
    // the other two lists, so swapped lists would show up.
    pane.selectLevelRow(0);
    pane.addNewLevel();
    pane.setLevelTypeAtRow(1, typeID(1));
    panelChoice = pathFor(QStringLiteral("Mine.plmtypes"));
    pane.exportSectionTypes();
    // The panel is offered a default name, which is recorded here; the file itself goes to the
    // path in panelChoice.
    EXPECT_EQ(panelNames, QStringList {QStringLiteral("Section Types.plmtypes")});
    const QByteArray data = readFile(panelChoice);
    EXPECT_TRUE(data.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << data.left(60).toStdString();
    EXPECT_TRUE(testtools::validatesAgainstRelaxNG(data, sectiontypesfiletest::schemaPath()));

    // Whitespace is kept while parsing because it is part of a type's name: the import treats
    // "Heading " and "Heading" as different.
    const platform::XMLDocument document = JXXMLDocumentAdditions::XMLDocumentWithDataPreservingWhitespace_error(data);
    // An optional without a value never equals a list, so the comparisons below also prove that
    // each of the three lists was found in the file.
    std::optional<QStringList> folders, containers, files;
    const std::optional<QVariantList> types
        = PLMProjectListsXML::sectionTypesFromSectionTypesXMLElement_folderTypes_containerTypes_textTypes(
            document.rootElement(), &folders, &containers, &files);
    ASSERT_TRUE(types);
    // Compares complete entries, so identifiers, names and order must all survive the round trip.
    EXPECT_EQ(*types, pane.sectionTypes());
    EXPECT_EQ(folders, (QStringList {typeID(0), typeID(1)}));
    EXPECT_EQ(containers, QStringList {typeID(2)});
    EXPECT_EQ(files, QStringList {typeID(2)});
    EXPECT_TRUE(alerts.isEmpty());

    // A cancelled panel writes nothing; a write that fails is reported and keeps what was there.
    panelChoice.clear();
    pane.exportSectionTypes();
    // The path goes through Mine.plmtypes, which is a file and not a folder, so the write can't
    // succeed.
    panelChoice = pathFor(QStringLiteral("Mine.plmtypes/inside.plmtypes"));
    pane.exportSectionTypes();
    // One alert for two exports: the cancelled one raised none and the failed one raised one.
    EXPECT_EQ(alerts.size(), 1);
    EXPECT_EQ(readFile(pathFor(QStringLiteral("Mine.plmtypes"))), data);
}

TEST_F(SectionTypesPaneTest, ImportingTakesTheCurrentIdentifiersOfTypesNamedAlike)
{
    using sectiontypesfiletest::typesFile;
    // Read before any import, because importing replaces the pane's types.
    const QString heading = typeID(0);
    struct Case {
        const char* label;
        QByteArray file;
        QStringList names;
        // Identifiers expected for the imported types ("" for a new one not in the file).
        QStringList identifiers;
        QStringList folderTypes;
        QStringList fileTypes;
    };
    // In the first case F-HEAD is named "Heading", as a current type is, so the type takes the
    // project's identifier, and folder levels F-HEAD, F-SCENE become that identifier and F-SCENE.
    // In the last case the folder entry "" becomes F-PART, and the file level F-GONE, which no
    // type has, becomes F-PART too.
    const Case cases[] = {
        {"a file \"Heading\" takes the project's identifier and its levels follow",
            typesFile({{"Heading", "F-HEAD"}, {"Scene", "F-SCENE"}}, {"F-HEAD", "F-SCENE"}, {"F-SCENE"}, {"F-HEAD"}),
            {"Heading", "Scene"}, {heading, "F-SCENE"}, {heading, "F-SCENE"}, {heading}},
        {"\"heading\" and \"Heading \" match nothing",
            typesFile({{"heading", "F-1"}, {"Heading ", "F-2"}}, {"F-2"}, {"F-1"}, {"F-1"}), {"heading", "Heading "},
            {"F-1", "F-2"}, {"F-2"}, {"F-1"}},
        {"an empty level entry takes the fallback, an unknown one the first type",
            typesFile({{"Part", "F-PART"}, {"Scene", "F-SCENE"}}, {"", "F-SCENE"}, {"F-SCENE"}, {"F-GONE"}),
            {"Part", "Scene"}, {"F-PART", "F-SCENE"}, {"F-PART", "F-SCENE"}, {"F-PART"}},
    };
    for (const Case& c : cases) {
        // Loads the project's own lists again. Imports stay in the pane until saved, so each case
        // starts from the same three types and the identifier read above still holds.
        pane.setUpInterface();
        const QString path = writeFile(QStringLiteral("case.plmtypes"), c.file);
        alerts.clear();
        EXPECT_TRUE(pane.importSectionTypesFromURL(QUrl::fromLocalFile(path))) << c.label;
        // Exactly one alert, the question before replacing, is expected for an import that
        // succeeds; anything more would mean an error was reported.
        EXPECT_EQ(alerts, QStringList {QStringLiteral("Replace existing section types?")}) << c.label;
        EXPECT_EQ(typeNames(), c.names) << c.label;
        for (int i = 0; i < c.identifiers.size(); ++i)
            EXPECT_EQ(typeID(i), c.identifiers.at(i)) << c.label;
        QStringList folders, containers, files;
        // Reads the level lists as the pane holds them now, without saving to the project.
        pane.getCurrentFolderLevelTypes_containerTypes_textTypes(&folders, &containers, &files);
        EXPECT_EQ(folders, c.folderTypes) << c.label;
        EXPECT_EQ(files, c.fileTypes) << c.label;
    }

    // Without identifiers the file's types give the three defaults, with new identifiers unless the names
    // match current ones.
    pane.setUpInterface();
    const QString section = typeID(2);
    // With row 0 renamed, no current type is called "Heading" any more. The default of that name
    // therefore gets a new identifier, while "Section" still matches and keeps its own.
    pane.renameSectionTypeAtRow(0, QStringLiteral("Chapter"));
    const QString path = writeFile(QStringLiteral("noids.plmtypes"), typesFile({{"A", ""}, {"B", ""}}, {}));
    EXPECT_TRUE(pane.importSectionTypesFromURL(QUrl::fromLocalFile(path)));
    EXPECT_EQ(typeNames(), (QStringList {"Heading", "Sub-Heading", "Section"}));
    EXPECT_NE(typeID(0), heading);
    EXPECT_EQ(typeID(2), section);
    // The file named no levels, so there is one row of each kind.
    EXPECT_EQ(pane.levelTypes().size(), 3);
}

TEST_F(SectionTypesPaneTest, AnImportThatIsRefusedOrCancelledChangesNothing)
{
    // Types and level rows are both copied, since an import replaces both and a refused one must
    // leave both alone.
    const QVariantList before = pane.sectionTypes();
    const QVariantList rowsBefore = pane.levelTypes();
    // This file could be imported, so in the case that uses it the user's answer is what stops the
    // import.
    const QString valid = writeFile(
        QStringLiteral("valid.plmtypes"), sectiontypesfiletest::typesFile({{"Part", "F-PART"}}, {"F-PART"}));
    struct Case {
        const char* label;
        // Each case sets its own panel choice and alert answers when it runs, because the loop
        // clears the choice just before.
        std::function<void()> run;
        QStringList alerts;
    };
    const Case cases[] = {
        {"the open panel cancelled", [this] { pane.importSectionTypes(); }, {}},
        {"the replace alert cancelled",
            [this, valid] {
                alertAnswers = {platform::AlertSecondButtonReturn};
                panelChoice = valid;
                pane.importSectionTypes();
            },
            {"Replace existing section types?"}},
        {"an XML file of another kind",
            [this] {
                // Well-formed XML with another root element: it can be read but holds no types, so
                // it gets a message of its own.
                panelChoice = writeFile(QStringLiteral("other.plmtypes"), "<Keywords><Keyword ID=\"1\"/></Keywords>");
                pane.importSectionTypes();
            },
            {"No section types to import."}},
        {"a file that is not XML",
            [this] {
                // The length is given because the first byte is zero; without it the array would
                // end there and be empty.
                panelChoice = writeFile(QStringLiteral("broken.plmtypes"), QByteArray("\x00\x01", 2));
                pane.importSectionTypes();
            },
            {}},
    };
    for (const Case& c : cases) {
        alerts.clear();
        panelChoice.clear();
        c.run();
        // An empty list here means that the alerts aren't compared. The last case does raise one,
        // which is counted after the loop.
        if (!c.alerts.isEmpty())
            EXPECT_EQ(alerts, c.alerts) << c.label;
        EXPECT_EQ(pane.sectionTypes(), before) << c.label;
        EXPECT_EQ(pane.levelTypes(), rowsBefore) << c.label;
    }
    // The unreadable file was reported in the error alert.
    EXPECT_EQ(alerts.size(), 1);
}
