// The compile window's replacements table and row texts: the text form of replacement rows, metadata key lines,
// copy and paste (an archive and the XML read by xmllint), dropped rows and text files, Option-clicked check
// boxes, and a compile applying pasted rows.

#include "CompileSheetTestSupport.h"

#include "app/compilesheet/PLMCompileReplacementsPane.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "platform/foundation/PropertyList.h"

#include <QDateTime>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

using compilesheettest::CompileSheetTest;

namespace compilereplacementstest {

// Builds one complete table row as the map that the pane, the text form and the tests exchange.
// The flags are qint64 because that is the type expected back from replacementObjectsFromString,
// and so a parsed row can be compared with a built one as a whole map.
QVariantMap row(const QString& variable, const QString& replacement, qint64 ignore = 0, qint64 regEx = 0)
{
    return {{PLMReplacementIgnoreKey, ignore}, {PLMReplacementVariableKey, variable},
        {PLMReplacementReplacementKey, replacement}, {PLMReplacementRegExKey, regEx},
        {PLMReplacementCaseSensitiveKey, qint64(0)}, {PLMReplacementWholeWordKey, qint64(0)}};
}

// Reduces rows to their variable names in table order, which lets one list comparison check order,
// duplicates and dropped rows together. A row lacking the key still adds an empty string, so the
// length equals the row count.
QStringList variables(const QVariantList& rows)
{
    QStringList list;
    for (const QVariant& value : rows)
        list << value.toMap().value(PLMReplacementVariableKey).toString();
    return list;
}

} // namespace compilereplacementstest

using compilereplacementstest::row;
using compilereplacementstest::variables;

TEST(CompileReplacementRows, TextFormRoundTripsAndSkipsWhatIsNotARow)
{
    // The second row has no replacement and no other flags, and its ignore value is a bool. It
    // covers what the writer fills in: missing text becomes an empty field, missing flags become
    // 0, and true becomes 1.
    const QVariantList rows {row(QStringLiteral("Alice"), QStringLiteral("Alicia"), 0, 1),
        QVariantMap {{PLMReplacementVariableKey, QStringLiteral("x")}, {PLMReplacementIgnoreKey, true}}};
    const QString text = PLMCompileDraftSheetController::replacementsAsStringWithObjects(rows);
    // Rows are joined by a newline with none at the end. The empty replacement keeps the
    // separators on both sides, so the second line still splits into six fields; with five it
    // would be skipped when read back.
    EXPECT_EQ(text, QStringLiteral("0  |  Alice  |  Alicia  |  1  |  0  |  0\n1  |  x  |    |  0  |  0  |  0"));
    const QVariantList back = PLMCompileDraftSheetController::replacementObjectsFromString(text);
    ASSERT_EQ(back.size(), 2);
    // The first row had all six keys, so the whole map must survive. The second comes back fuller
    // than it went in, and its values are therefore checked one by one.
    EXPECT_EQ(back.at(0).toMap(), rows.at(0).toMap());
    EXPECT_EQ(back.at(1).toMap().value(PLMReplacementIgnoreKey), QVariant(qint64(1)));
    EXPECT_EQ(back.at(1).toMap().value(PLMReplacementReplacementKey), QVariant(QString()));

    struct Case {
        const char* name;
        QString text;
        QStringList variables;
    };
    // A row needs exactly six fields. The separator inside a text makes seven, and the line is
    // dropped whole instead of having its later fields shifted; the line with "short" has five and
    // goes the same way, without ending the reading of the lines after it.
    const std::vector<Case> cases {
        {"a separator inside a text", QStringLiteral("0  |  a  |  b  |  c  |  0  |  0  |  0"), {}},
        {"short and empty lines, Windows line ends",
            QStringLiteral("0  |  one  |  1  |  0  |  0  |  0\r\n0  |  short  |  0  |  0  |  0\r\n\r\n"
                           "0  |  two  |  2  |  0  |  0  |  0\r\n"),
            {QStringLiteral("one"), QStringLiteral("two")}},
        {"old Mac and paragraph separators",
            QStringLiteral("0  |  one  |  1  |  0  |  0  |  0\r0  |  two  |  2  |  0  |  0  |  0\u2029"),
            {QStringLiteral("one"), QStringLiteral("two")}},
        {"empty text", QString(), {}},
    };
    for (const Case& sample : cases) {
        SCOPED_TRACE(sample.name);
        EXPECT_EQ(
            variables(PLMCompileDraftSheetController::replacementObjectsFromString(sample.text)), sample.variables);
    }
    // A word in a flag reads as 0, a 2 stays 2.
    const QVariantMap flags = PLMCompileDraftSheetController::replacementObjectsFromString(
        QStringLiteral("yes  |  a  |  b  |  2  |  0  |  1"))
                                  .value(0)
                                  .toMap();
    EXPECT_EQ(flags.value(PLMReplacementIgnoreKey), QVariant(qint64(0)));
    // Flags are kept as the number read and are not reduced to 0 or 1, so a comparison with 1 is
    // not the same as asking whether a flag is set.
    EXPECT_EQ(flags.value(PLMReplacementRegExKey), QVariant(qint64(2)));
}

TEST(CompileReplacementRows, MetaDataKeyLinesAndTheirContinuations)
{
    // "Title" and "Author" open rows, and spaces after the colon are cut. The next two lines have
    // no colon, so they join Ann's data with their indentation kept. ": no key" has an empty key:
    // it opens no row and also ends Author's data, which is why "lost" appears nowhere. "Empty:"
    // gives a row with empty data.
    const QVariantList rows = PLMCompileDraftSheetController::mmdMetaDataRowInfoFromString(
        QStringLiteral("Title: A Story\nAuthor:   Ann\n    indented\nplain\n: no key\nlost\nEmpty:"));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0).toMap().value(PLMMetaDataRowKeyKey), QVariant(QStringLiteral("Title")));
    EXPECT_EQ(rows.at(0).toMap().value(PLMMetaDataRowDataKey), QVariant(QStringLiteral("A Story")));
    EXPECT_EQ(rows.at(1).toMap().value(PLMMetaDataRowDataKey), QVariant(QStringLiteral("Ann\n    indented\nplain")));
    EXPECT_EQ(rows.at(2).toMap().value(PLMMetaDataRowKeyKey), QVariant(QStringLiteral("Empty")));
    EXPECT_EQ(rows.at(2).toMap().value(PLMMetaDataRowDataKey), QVariant(QString()));
    // Lines before the first key have no row to continue, so a text without a key yields no rows
    // at all.
    EXPECT_TRUE(
        PLMCompileDraftSheetController::mmdMetaDataRowInfoFromString(QStringLiteral("no key\nat all")).isEmpty());
    // Return in a metadata table: after the selected row, else at the end.
    QVariantList table {QVariantMap(), QVariantMap()};
    // The result is the index of the new row. Two rows grow to three here, so the append that
    // follows must report index 3 and not 2.
    EXPECT_EQ(PLMCompileDraftSheetController::insertMetaDataRow(table, 0), 1);
    EXPECT_EQ(PLMCompileDraftSheetController::insertMetaDataRow(table, -1), 3);
}

// A pane over six rows, r0 to r5 with replacements w0 to w5. Beeps and modifier keys go through
// members, so a test can count refusals and hold down Option without a keyboard.
class CompileReplacementsTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler is process-wide and captures this fixture, so the one it replaces is kept
        // and put back in TearDown; otherwise a later beep would call into a destroyed object.
        previousBeep = platform::setBeepHandler([this] { ++beeps; });
        pane.makeTableView(&holder);
        // The pane asks this function when it needs the keys, so changing the member between two
        // calls is enough.
        pane.modifierFlags = [this] { return flags; };
        QVariantList rows;
        for (int i = 0; i < 6; ++i)
            rows << row(QStringLiteral("r%1").arg(i), QStringLiteral("w%1").arg(i));
        pane.setReplacements(rows);
    }
    void TearDown() override { platform::setBeepHandler(previousBeep); }

    QList<qsizetype> selection() const { return pane.tableView()->selectedRowIndexes().toList(); }

    // Declared before the pane, so it is destroyed after it: the widget handed to makeTableView
    // outlives the pane using it.
    QWidget holder;
    PLMCompileReplacementsPane pane;
    quint64 flags = 0;
    int beeps = 0;
    std::function<void()> previousBeep;
};

TEST_F(CompileReplacementsTable, CopiedRowsAreXMLAndPasteBackAfterTheSelection)
{
    pane.tableView()->selectRowIndexes({1, 2});
    QMimeData copied;
    // One copy fills two forms: the XML as plain text and an archive under the pane's own type.
    // The parts below paste them separately.
    pane.copySelectionToData(copied);
    const QString xml = copied.text();
    EXPECT_TRUE(xml.trimmed().startsWith(QLatin1String("<Replacements>"))) << xml.toStdString();
    // What a text editor would keep is well-formed XML.
    if (const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint")); !xmllint.isEmpty()) {
        // This block runs where xmllint is installed; elsewhere the check is skipped without
        // failing.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("pasted.xml"));
        documenttest::writeBytes(path, xml.toUtf8());
        QProcess lint;
        lint.start(xmllint, {QStringLiteral("--noout"), path});
        // The exit code means something only once the process has ended, hence the fatal check
        // first.
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
    }
    // The text alone, pasted with row 4 selected: rows 5 and 6, selected.
    QMimeData text;
    // This data holds nothing but the text, so the paste cannot succeed by way of the archive.
    text.setText(xml);
    pane.tableView()->selectRowIndexes({4});
    ASSERT_TRUE(pane.canAcceptPasteFromData(&text));
    ASSERT_TRUE(pane.acceptPasteFromData(&text));
    // Two rows inserted after row 4 push r5 from index 5 to index 7. Rows already in the table are
    // not merged: r1 and r2 now occur twice.
    EXPECT_EQ(variables(pane.replacements()),
        (QStringList {QStringLiteral("r0"), QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3"),
            QStringLiteral("r4"), QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r5")}));
    EXPECT_EQ(selection(), (QList<qsizetype> {5, 6}));
    // The archive, under the current and the older name, with nothing selected: at the end.
    pane.tableView()->deselectAll();
    QMimeData legacy;
    // The same bytes under the older type alone, so the paste has to look for that name too.
    legacy.setData(PLMCompileReplacementsLegacyPboardType, copied.data(PLMCompileReplacementsCopyPasteType));
    ASSERT_TRUE(pane.acceptPasteFromData(&legacy));
    // The table had eight rows before this paste, so everything from index 8 on is what was added.
    EXPECT_EQ(variables(pane.replacements()).mid(8), (QStringList {QStringLiteral("r1"), QStringLiteral("r2")}));
    EXPECT_EQ(beeps, 0);
}

TEST_F(CompileReplacementsTable, UnreadablePastesBeepAndChangeNothing)
{
    const QVariantList before = pane.replacements();
    // A proper property list of rows, but one value is a date. The paste is refused as a whole;
    // the odd key is not dropped to rescue the row.
    QMimeData dated;
    dated.setData(PLMCompileReplacementsCopyPasteType,
        platform::writeBinaryPropertyList(QVariantList {QVariantMap {{PLMReplacementVariableKey, QStringLiteral("a")},
            {QStringLiteral("when"), QDateTime::fromSecsSinceEpoch(0, Qt::UTC)}}}));
    QMimeData garbage;
    garbage.setData(PLMCompileReplacementsCopyPasteType, "not a property list");
    QMimeData otherText;
    otherText.setText(QStringLiteral("plain words"));
    // Well-formed XML without a row counts as unreadable too, so the user hears a beep instead of
    // seeing nothing happen.
    QMimeData emptyList;
    emptyList.setText(QStringLiteral("<Replacements></Replacements>"));
    for (const QMimeData* data : {&dated, &garbage, &otherText, &emptyList})
        EXPECT_FALSE(pane.acceptPasteFromData(data));
    EXPECT_EQ(beeps, 4);
    EXPECT_FALSE(pane.canAcceptPasteFromData(&otherText));
    EXPECT_EQ(pane.replacements(), before);
    // Delete with nothing selected beeps too; with a selection the rows go.
    pane.removeSelectedReplacements();
    // Four refused pastes and one empty delete make five, which also shows that
    // canAcceptPasteFromData asks silently.
    EXPECT_EQ(beeps, 5);
    // First and last row together: taking out row 0 alone would move r5 to index 4, so the removal
    // has to allow for shifting indexes.
    pane.tableView()->selectRowIndexes({0, 5});
    pane.removeSelectedReplacements();
    EXPECT_EQ(variables(pane.replacements()),
        (QStringList {QStringLiteral("r1"), QStringLiteral("r2"), QStringLiteral("r3"), QStringLiteral("r4")}));
}

TEST_F(CompileReplacementsTable, DroppedFilesLandAsBlocksAndDraggedRowsMove)
{
    QTemporaryDir folder;
    QList<QUrl> urls;
    // Two rows, none and one, in that order. The middle file shows that a file without rows
    // neither adds a gap nor spoils the drop of its neighbours.
    const QStringList contents {QStringLiteral("0  |  a1  |  x  |  0  |  0  |  0\n0  |  a2  |  x  |  0  |  0  |  0"),
        QStringLiteral("no rows here"), QStringLiteral("0  |  c1  |  x  |  0  |  0  |  0")};
    for (int i = 0; i < contents.size(); ++i) {
        const QString path = folder.filePath(QStringLiteral("file%1.txt").arg(i));
        documenttest::writeBytes(path, contents.at(i).toUtf8());
        urls << QUrl::fromLocalFile(path);
    }
    QMimeData files;
    files.setUrls(urls);
    platform::DraggingInfo info;
    info.data = &files;
    platform::TableView& table = *pane.tableView();
    // A drop on row 1 is accepted but retargeted to the gap above it, since files are inserted
    // between rows and do not replace one.
    EXPECT_EQ(
        pane.validateDrop(table, info, 1, platform::TableViewDropOperation::On), platform::DragOperation::Generic);
    EXPECT_EQ(table.dropTarget().operation, platform::TableViewDropOperation::Above);
    ASSERT_TRUE(pane.acceptDrop(table, info, 1, platform::TableViewDropOperation::Above));
    // The files' rows form one block in the order of the URLs: a1 and a2 from the first, c1 from
    // the third, then the old row 1.
    EXPECT_EQ(variables(pane.replacements()).mid(0, 5),
        (QStringList {QStringLiteral("r0"), QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("c1"),
            QStringLiteral("r1")}));
    EXPECT_EQ(selection(), (QList<qsizetype> {1, 2, 3}));
    // A file of no rows is refused.
    QMimeData none;
    none.setUrls({urls.at(1)});
    info.data = &none;
    EXPECT_EQ(
        pane.validateDrop(table, info, 0, platform::TableViewDropOperation::Above), platform::DragOperation::None);
    // Rows dragged out of another window's table arrive as rows.
    QMimeData dragged;
    ASSERT_TRUE(pane.writeRows(table, {0}, dragged));
    PLMCompileReplacementsPane other;
    other.makeTableView(&holder);
    // info.source has not been set, so this counts as a drag from elsewhere and gives Generic.
    // Setting it to the receiving table, further down, is what turns the operation into Move.
    info.data = &dragged;
    EXPECT_EQ(other.validateDrop(*other.tableView(), info, 0, platform::TableViewDropOperation::Above),
        platform::DragOperation::Generic);
    ASSERT_TRUE(other.acceptDrop(*other.tableView(), info, 0, platform::TableViewDropOperation::Above));
    EXPECT_EQ(variables(other.replacements()), QStringList {QStringLiteral("r0")});

    // Dragged inside their own table, under its internal type, rows move instead of being copied.
    EXPECT_EQ(PLMCompileReplacementsInternalDragType,
        QStringLiteral("com.quorvane.plumener.compile.pboard.project-replacements-internal-drag"));
    EXPECT_TRUE(dragged.hasFormat(PLMCompileReplacementsInternalDragType));
    const QStringList before = variables(pane.replacements());
    QMimeData moving;
    ASSERT_TRUE(pane.writeRows(table, {0, 1}, moving));
    info.data = &moving;
    info.source = &table;
    EXPECT_EQ(
        pane.validateDrop(table, info, 4, platform::TableViewDropOperation::Above), platform::DragOperation::Move);
    ASSERT_TRUE(pane.acceptDrop(table, info, 4, platform::TableViewDropOperation::Above));
    // The table is r0, a1, a2, c1, r1 and so on. The target 4 counts rows before the move, so with
    // two rows taken from above it the block starts at 4 - 2 = 2: a2, c1, r0, a1, r1. This is also
    // why rows 2 and 3 end up selected.
    QStringList expected = before.mid(2, 2) + before.mid(0, 2) + before.mid(4);
    EXPECT_EQ(variables(pane.replacements()), expected);
    EXPECT_EQ(selection(), (QList<qsizetype> {2, 3}));
}

TEST_F(CompileReplacementsTable, OptionClickedCheckBoxesAndInsertedRows)
{
    // Reads the stored ignore flags, which are the reverse of what the first column's check box
    // shows.
    const auto ignored = [this] {
        QList<bool> list;
        for (const QVariant& value : pane.replacements())
            list << value.toMap().value(PLMReplacementIgnoreKey).toBool();
        return list;
    };
    flags = platform::ModifierFlag::Option;
    // Outside a three-row selection: every row is switched off.
    pane.tableView()->selectRowIndexes({1, 2, 3});
    // The arguments are row, column and new state. In column 0 a cleared box means the row is
    // ignored, so false stores 1; in column 4 below, true stores true.
    pane.changeReplacementCheckbox(5, 0, false);
    EXPECT_EQ(ignored(), QList<bool>(6, true));
    // Inside it: those three only.
    pane.changeReplacementCheckbox(2, 0, true);
    // The clicked row lies in the selection, so rows 1 to 3 are switched on again while 0, 4 and 5
    // keep the state from the click before.
    EXPECT_EQ(ignored(), (QList<bool> {true, false, false, false, true, true}));
    // One selected row: every row again; another flag column.
    pane.tableView()->selectRowIndexes({4});
    pane.changeReplacementCheckbox(4, 4, true);
    for (const QVariant& value : pane.replacements())
        EXPECT_TRUE(value.toMap().value(PLMReplacementCaseSensitiveKey).toBool());
    // Without the Option key only the row.
    flags = 0;
    // Row 4 is still selected and ignored. Without Option neither the selection nor the other rows
    // matter, so row 0 alone changes.
    pane.changeReplacementCheckbox(0, 0, true);
    EXPECT_FALSE(pane.replacements().at(0).toMap().value(PLMReplacementIgnoreKey).toBool());
    EXPECT_TRUE(pane.replacements().at(4).toMap().value(PLMReplacementIgnoreKey).toBool());

    // Inserting into an empty table puts the row at 0.
    PLMCompileReplacementsPane empty;
    empty.makeTableView(&holder);
    empty.insertReplacement();
    EXPECT_EQ(empty.replacements().size(), 1);
    EXPECT_EQ(empty.tableView()->selectedRowIndexes().toList(), QList<qsizetype> {0});
}

// Provides one project format and settings that choose it for file type 7, both written before a
// test opens the sheet.
class CompileSheetReplacements : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        writeFormat(
            projectFormats() + QStringLiteral("/Any.plmformat"), QStringLiteral("P-ANY"), QStringLiteral("Any"));
        writeSettings(7, {{7, QStringLiteral("P-ANY")}});
    }
};

TEST_F(CompileSheetReplacements, ACompileAppliesPastedRows)
{
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.chooseFileType(7);
    QMimeData text;
    // The row is turned into XML and pasted as text, so the whole way from the clipboard to the
    // compiled file is covered.
    text.setText(
        PLMCompileReplacementsPane::replacementsXMLString({row(QStringLiteral("Rain"), QStringLiteral("Snow"))}));
    ASSERT_TRUE(sheet.replacementsPane().acceptPasteFromData(&text));
    // The paste has to reach the project's compile options and not just the table on screen.
    EXPECT_EQ(variables(sheet.projectCompileOptions()->value(PLMCompileProjectReplacements).toList()),
        QStringList {QStringLiteral("Rain")});
    const QString out = pathFor(QStringLiteral("Book.txt"));
    // Must be set before the run, since it is the answer the compile gets when it asks where to
    // save.
    savePanelChoice = out;
    ASSERT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
    const QString compiled = QString::fromUtf8(documenttest::readBytes(out));
    // Both checks are needed: the first shows the new word in place, the second that no copy of
    // the old sentence is left.
    EXPECT_TRUE(compiled.contains(QStringLiteral("Snow fell."))) << compiled.toStdString();
    EXPECT_FALSE(compiled.contains(QStringLiteral("Rain fell.")));
}
