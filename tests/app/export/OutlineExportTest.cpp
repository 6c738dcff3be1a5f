// The outline exports: OPML that xmllint accepts and the program's own OPML reader reads back with the notes
// as they were, and the outliner's contents as separated values that Python's csv module reads, in the three
// encodings, byte for byte.

#include "ExportTestSupport.h"

#include "app/export/PLMOutlineExport.h"
#include "framework/conversion/JXOPMLStorage.h"
#include "framework/foundation/JXStringAdditions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

// Drives the controller's OPML and separated-values exports and reads each result back with an
// outside tool, the program's own reader or a byte comparison. The export helpers put the settings
// into the shared user defaults and the target into the save panel's answer before they call the
// controller, so that order matters. The derived fixture adds an outliner that builds its text
// from a table of rows, which a test may replace before it exports. Alerts and shown panels,
// collected by the base fixture, tell a refusal before the panel from a failure while writing.
class OutlineExport : public ExportTest {
protected:
    // The user defaults outlive the fixture, so a key left behind would change the settings the
    // next test starts with.
    void TearDown() override
    {
        for (const char* key : {"PLMExportOPMLEntireBinder", "PLMExportOPMLNotesType", "exportOutlinerCSVExtension",
                 "exportOutlinerCSVEncodingTag", "exportOutlinerCSVVisibleColumnsOnly"})
            platform::UserDefaults::standard().removeObject(QString::fromLatin1(key));
        ExportTest::TearDown();
    }

    // The tests below use notesType 1 for synopses as notes and 0 for no notes. The selection is
    // set in either case but has no effect on the result when entireBinder is true.
    void exportOPML(
        const PLMBinderDocumentList& selection, const QString& path, qint64 notesType, bool entireBinder = false)
    {
        platform::UserDefaults::standard().setInteger(QStringLiteral("PLMExportOPMLNotesType"), notesType);
        platform::UserDefaults::standard().setBool(QStringLiteral("PLMExportOPMLEntireBinder"), entireBinder);
        services->selection = selection;
        savePanelChoice = path;
        controller->exportAsOPML();
    }
};

TEST_F(OutlineExport, OPMLReadsBackWithNotesLineBreaksAndAmpersandsAndEachItemOnce)
{
    REQUIRE_TOOL("xmllint");
    const QString path = pathFor(QStringLiteral("Outline.opml"));
    // The scene is a child of the part and is selected together with it, so a plain walk of the
    // selection would write it twice.
    const PLMBinderDocumentPointer scene = part->binderChildren().first();
    exportOPML({opening, part, scene}, path, 1);
    EXPECT_TRUE(alerts.isEmpty());
    const testtools::ToolResult lint = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path});
    EXPECT_EQ(lint.exitCode, 0) << lint.standardError.toStdString();

    const std::shared_ptr<JXOPMLStorage> storage = JXOPMLStorage::initWithContentsOfFile(path);
    ASSERT_TRUE(storage && storage->body() && storage->head());
    // The title is the chosen file's name without its extension.
    EXPECT_EQ(storage->head()->value(QStringLiteral("title")), QStringLiteral("Outline"));
    // The date has the form "Wed, 01 May 2024 12:00:00 +0000", with a two-digit day and a numeric
    // zone.
    EXPECT_TRUE(QRegularExpression(
        QStringLiteral("^[A-Z][a-z]{2}, \\d{2} [A-Z][a-z]{2} \\d{4} \\d{2}:\\d{2}:\\d{2} [+-]\\d{4}$"))
                    .match(storage->head()->value(QStringLiteral("dateCreated")))
                    .hasMatch())
        << storage->head()->value(QStringLiteral("dateCreated")).toStdString();
    // This refers into the storage, which must therefore outlive it.
    const JXOPMLItemList& body = *storage->body();
    ASSERT_EQ(body.size(), 2);
    EXPECT_EQ(body[0]->text(), QStringLiteral("Opening"));
    // An XML parser turns a bare line break in an attribute into a space, so the break comes back
    // only if it was written as a character reference.
    EXPECT_EQ(body[0]->note().value_or(QString()), QStringLiteral("The storm & the \"night\"\nand the morning."));
    EXPECT_EQ(body[1]->text(), QStringLiteral("Part"));
    // The selected scene is counted here, among the part's children, and not as a third item of
    // the body.
    EXPECT_EQ(body[1]->itemChildren().size(), 12);
    // Items without a synopsis have no note at all.
    EXPECT_EQ(exporttest::readText(path).count(QStringLiteral("_note=")), 1);

    // Nothing asked for: no notes; the whole binder: its three roots, whatever is selected.
    exportOPML({opening}, path, 0, true);
    // The second export went to the same path, so what is read from here on is the new file,
    // without the note counted above.
    const std::shared_ptr<JXOPMLStorage> binder = JXOPMLStorage::initWithContentsOfFile(path);
    ASSERT_TRUE(binder && binder->body());
    QStringList roots;
    for (const auto& item : *binder->body())
        roots << item->text();
    EXPECT_EQ(roots, QStringList({QStringLiteral("Draft"), QStringLiteral("Research"), QStringLiteral("Trash")}));
    EXPECT_FALSE(exporttest::readText(path).contains(QStringLiteral("_note=")));
}

TEST_F(OutlineExport, OPMLWithoutASelectionBeepsAndAnUnwritablePlaceGivesTheAlert)
{
    // Without a selection the export stops before it asks for a place.
    exportOPML({}, pathFor(QStringLiteral("None.opml")), 1);
    EXPECT_EQ(savePanelsShown, 0);
    const QString folder = pathFor(QStringLiteral("locked"));
    QDir().mkpath(folder);
    // The folder has to exist before it is locked, and the guard stays in scope until the export
    // has run.
    ReadOnlyGuard guard(folder);
    REQUIRE_READ_ONLY(guard);
    exportOPML({opening}, QDir(folder).filePath(QStringLiteral("Outline.opml")), 1);
    // One alert in all also shows that the export without a selection gave none.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title, QStringLiteral("There was a problem exporting the OPML file."));
    EXPECT_TRUE(alerts.first().text.contains(folder));
}

// Replaces the real outliner by one that renders the rows below, so the tests know each cell the
// file should hold.
class SeparatedValuesExport : public OutlineExport {
protected:
    void SetUp() override
    {
        OutlineExport::SetUp();
        // A fatal assertion in the base SetUp returns only from that function, so without this
        // check the code would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // What an outliner shows, quoted the way the outliner quotes its cells.
        services->outliner = [this](const QString& separator, bool) -> std::optional<QString> {
            // The rows are read when the export asks for them, so a test can assign its own after
            // SetUp.
            QStringList lines;
            for (const QStringList& row : rows) {
                QStringList cells;
                for (const QString& cell : row)
                    cells << JXStringAdditions::validCSVStringWithSeparator(cell, separator);
                lines << cells.join(separator);
            }
            // No line break follows the last row, which the byte comparisons below rely on.
            return lines.join(u'\n');
        };
    }

    // Encoding 0 is UTF-8 with a byte order mark, 1 Mac Roman and 2 Windows Latin 1.
    void exportValues(const QString& extension, qint64 encoding, const QString& path)
    {
        platform::UserDefaults::standard().setObject(QStringLiteral("exportOutlinerCSVExtension"), extension);
        platform::UserDefaults::standard().setInteger(QStringLiteral("exportOutlinerCSVEncodingTag"), encoding);
        savePanelChoice = path;
        controller->exportOutlinerAsSeparatedValuesFile();
    }

    // Comma, semicolon and tab each occur inside a cell, so every separator meets a cell that must
    // be quoted for it. Quotes, a line break and an empty last cell cover the other cases.
    QList<QStringList> rows {{QStringLiteral("Title"), QStringLiteral("Synopsis"), QStringLiteral("Label")},
        {QStringLiteral("Caf\u00e9, night"), QStringLiteral("He said \"no\"; she left\nlater"),
            QStringLiteral("Tab\there")},
        {QStringLiteral("Price"), QStringLiteral("10 \u20ac"), QString()}};
};

TEST_F(SeparatedValuesExport, EachSeparatorReadsBackThroughPythonsCsvModule)
{
    REQUIRE_TOOL("python3");
    const struct {
        const char* extension;
        const char* delimiter;
    } cases[] = {{"csv", ","}, {"tsv", "\t"}, {"txt", ";"}};
    for (const auto& type : cases) {
        SCOPED_TRACE(type.extension);
        const QString path = pathFor(QStringLiteral("Outliner.") + QString::fromLatin1(type.extension));
        exportValues(QString::fromLatin1(type.extension), 0, path);
        EXPECT_TRUE(alerts.isEmpty());
        const QByteArray bytes = documenttest::readBytes(path);
        // Checked on the bytes because Python's utf-8-sig reads a file with or without the mark.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        // With newline='' Python leaves line breaks inside quoted cells as they are, and JSON
        // brings the cells back without a second round of separators and quotes.
        const testtools::ToolResult read = testtools::runTool(QStringLiteral("python3"),
            {QStringLiteral("-c"),
                QStringLiteral("import csv, json, sys\n"
                               "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                               "    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))"),
                path, QString::fromLatin1(type.delimiter)});
        ASSERT_EQ(read.exitCode, 0) << read.standardError.toStdString();
        QList<QStringList> back;
        for (const QJsonValue& row : QJsonDocument::fromJson(read.standardOutput).array()) {
            QStringList cells;
            for (const QJsonValue& cell : row.toArray())
                cells << cell.toString();
            back << cells;
        }
        EXPECT_EQ(back, rows);
    }
    // The last pass used txt, and the export leaves that choice in the defaults.
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey(QStringLiteral("exportOutlinerCSVExtension")),
        QStringLiteral("txt"));
}

TEST_F(SeparatedValuesExport, MacRomanAndWindowsLatinAreWrittenByteForByteAndAMissingCharacterIsNamed)
{
    rows = {{QStringLiteral("Caf\u00e9")}};
    exportValues(QStringLiteral("csv"), 1, pathFor(QStringLiteral("roman.csv")));
    // The é is the single byte 8E in Mac Roman. Comparing the whole file also rules out a byte
    // order mark and a closing line break.
    EXPECT_EQ(documenttest::readBytes(pathFor(QStringLiteral("roman.csv"))), QByteArray("Caf\x8E"));
    rows = {{QStringLiteral("10 \u20ac")}};
    exportValues(QStringLiteral("csv"), 2, pathFor(QStringLiteral("latin.csv")));
    EXPECT_EQ(documenttest::readBytes(pathFor(QStringLiteral("latin.csv"))), QByteArray("10 \x80"));
    EXPECT_TRUE(alerts.isEmpty());

    // Windows Latin 1 has no omega: nothing is written and the alert names the character and the way out.
    rows = {{QStringLiteral("\u03a9 and more")}};
    exportValues(QStringLiteral("csv"), 2, pathFor(QStringLiteral("omega.csv")));
    EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("omega.csv"))));
    // The two exports before gave no alert, so this one belongs to the omega.
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.first().text.contains(QStringLiteral("U+03A9"))) << alerts.first().text.toStdString();
    EXPECT_TRUE(alerts.first().text.contains(QStringLiteral("UTF-8")));
}

TEST_F(SeparatedValuesExport, AnOutlinerShowingNothingOnlyBeeps)
{
    // Takes away the outliner that SetUp installed; the export then ends before the save panel.
    services->outliner = nullptr;
    exportValues(QStringLiteral("csv"), 0, pathFor(QStringLiteral("none.csv")));
    EXPECT_EQ(savePanelsShown, 0);
    EXPECT_FALSE(QFileInfo::exists(pathFor(QStringLiteral("none.csv"))));
}
