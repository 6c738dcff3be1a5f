// The pane's outliner: what it shows in each content mode, the expanded rows kept on the shown item and in
// the project file, outline numbers, sorting by headers, edits of titles and synopses with undo, the delayed
// refresh after a synopsis changed elsewhere, the drop rules, keyword drops and the delimited-text export
// read back by Python's csv module and by LibreOffice.

#include "EditorPaneTestSupport.h"

#include "../../support/ExternalTool.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/document/PLMMainDocument.h"
#include "app/editor/PLMOutlinerController.h"
#include "app/editor/PLMOutlinerLayout.h"
#include "app/outline/PLMOutlinerTextStorage.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "framework/controls/JXTextHeights.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

#include <QApplication>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>

// Drives the outliner through the pane, its header signals and its data calls: a test shows items
// by title, acts on the outliner, then reads back row titles, model values or exported text. The
// fixture opens the pane in view mode 3 and keeps a pointer to the pane's outliner for all
// helpers. Items are looked up by their current title, so after a rename a test has to use the new
// one. The layout tests call free functions and need no project, which is why they do without the
// fixture.
class OutlinerControllerTest : public EditorPaneTest {
protected:
    void SetUp() override
    {
        EditorPaneTest::SetUp();
        // The pane hands out the outliner as a more general type. A fatal failure in SetUp keeps
        // the test body from running, so the tests can use the pointer unchecked.
        outliner = dynamic_cast<PLMOutlinerController*>(pane->outlinerController());
        ASSERT_NE(outliner, nullptr);
        pane->setEditorViewMode(3);
    }
    void show(const QStringList& titles)
    {
        // Takes the lock off first, so the new set is shown whatever state an earlier step left
        // the pane in.
        pane->setLockedInPlace(false);
        pane->setBinderDocuments(items(titles));
    }
    // Follows the displayed rows, so the result reflects the sort order and includes children of
    // expanded rows but not those of collapsed ones.
    QStringList rowTitles() const
    {
        QStringList titles;
        for (qsizetype row = 0; row < outliner->numberOfRows(); ++row)
            titles.append(outliner->itemAtRow(row)->title());
        return titles;
    }
    void clickHeader(const QString& identifier)
    {
        // Emits the header's own signal in place of a mouse click. It carries a column number, so
        // the identifier must belong to a column that is present.
        outliner->outlinerView().header()->sectionClicked(outliner->outlinerView().columnWithIdentifier(identifier));
    }
    void rename(const QString& from, const QString& to)
    {
        document->setTitleOfBinderDocumentWithUniqueID_newTitle(item(from)->uniqueID(), to);
    }

    // Belongs to the pane. A test that opens another pane has to fetch it again.
    PLMOutlinerController* outliner = nullptr;
};

TEST_F(OutlinerControllerTest, ContentModesFollowWhatThePaneShows)
{
    // Mode 0 lists the children of the one shown item, mode 1 shows several groups as expandable
    // rows, and mode 2 is a flat list. A single scene or loose item beside Chapter is enough to
    // make the list flat.
    const struct {
        QStringList shown;
        unsigned mode;
        QStringList rows;
    } cases[] = {
        {{"Chapter"}, 0, {"Scene 1", "Scene 2", "Scene 3"}},
        {{"Chapter", "Pictures"}, 1, {"Chapter", "Pictures"}},
        {{"Chapter", "Scene 1"}, 2, {"Chapter", "Scene 1"}},
        {{"Chapter", "Loose 1"}, 2, {"Chapter", "Loose 1"}},
    };
    for (const auto& c : cases) {
        show(c.shown);
        EXPECT_EQ(outliner->mode(), c.mode) << c.shown.join(',').toStdString();
        EXPECT_EQ(rowTitles(), c.rows) << c.shown.join(',').toStdString();
    }
    // A flat list shows no children; several groups do.
    show({"Chapter", "Loose 1"});
    EXPECT_FALSE(outliner->outlinerView().isExpandable(item("Chapter")));
    show({"Chapter", "Pictures"});
    EXPECT_TRUE(outliner->outlinerView().isExpandable(item("Chapter")));
    // The two shown groups, the five items below Chapter and two below Pictures. Collapsed rows
    // count as well.
    EXPECT_EQ(outliner->allDisclosableItems().size(), 2 + 5 + 2);

    // Mode 0 reads the folder's own children: a new child shows at the next reload.
    show({"Chapter"});
    // The child goes straight into the model, so the test reloads the view itself. Three scenes
    // and the new leaf make four rows, as Scene 3 is collapsed.
    item("Chapter")->insertChild_atIndex(PLMBinderDocument::initLeaf(), 0);
    outliner->outlinerView().reloadData();
    EXPECT_EQ(outliner->numberOfRows(), 4);

    show({"Empty"});
    EXPECT_EQ(outliner->itemCountText(), QStringLiteral("0 items"));
    JXRoundedSelectionOutlineView& view = outliner->outlinerView();
    EXPECT_EQ(outliner->emptyMessageForOutlineView(view).value_or(QString()),
        QStringLiteral("\"Empty\" contains no subdocuments."));
}

TEST_F(OutlinerControllerTest, ExpandedRowsAreKeptOnTheItemAndInTheProjectFile)
{
    REQUIRE_TOOL("xmllint");
    show({"Chapter"});
    outliner->expandRow(2);
    EXPECT_EQ(rowTitles(), (QStringList {"Scene 1", "Scene 2", "Scene 3", "Subscene A", "Subscene B"}));
    EXPECT_EQ(item("Chapter")->outlinerState(), QStringList {item("Scene 3")->uniqueID()});

    const QString uuid = item("Scene 3")->uniqueID();
    const QString path = document->fileURL().toLocalFile();
    // Set by hand, so the save does not depend on whether expanding a row counts as a change.
    document->setHasChanges(true);
    ASSERT_TRUE(
        document->saveToURL(document->fileURL(), PLMProjectDocumentType, platform::SaveOperation::Save, nullptr));
    // The index is written on the writer's thread.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    const QStringList index = QDir(path).entryList({QStringLiteral("*.plumx")});
    ASSERT_EQ(index.size(), 1);
    // An outside XML reader looks into the saved index, so the check does not lean on the
    // program's own reading code. One expanded row gives one ID.
    const testtools::ToolResult listed = testtools::runTool(QStringLiteral("xmllint"),
        {QStringLiteral("--xpath"), QStringLiteral("//OutlinerExpandedState/ItemID/text()"),
            QDir(path).filePath(index.first())});
    EXPECT_EQ(QString::fromUtf8(listed.standardOutput).trimmed(), uuid) << listed.standardError.toStdString();

    // Reopened, the chapter opens with the scene expanded.
    openPane(path);
    // A fatal assertion inside openPane only leaves that function, so the failure has to be looked
    // for here before the new pane is used.
    ASSERT_FALSE(HasFatalFailure());
    outliner = dynamic_cast<PLMOutlinerController*>(pane->outlinerController());
    pane->setEditorViewMode(3);
    show({"Chapter"});
    // Three scenes and two subscenes, with no expandRow since reopening: the expansion came from
    // the file.
    EXPECT_EQ(outliner->numberOfRows(), 5);
}

TEST_F(OutlinerControllerTest, OutlineNumbersInTheDraftAndInAFlatList)
{
    show({"Chapter"});
    // The number follows the place in the draft and not the row. Chapter is 1 although it has no
    // row here, Scene 3 is its third child, and Subscene B the second below that.
    EXPECT_EQ(outliner->hierarchicalStringForBinderDocument(item("Scene 3")), QStringLiteral("1.3"));
    EXPECT_EQ(outliner->hierarchicalStringForBinderDocument(item("Subscene B")), QStringLiteral("1.3.2"));
    PLMOutlinerDisplayOptions options = outliner->displayOptions();
    options.showsNumbers = true;
    options.titlesOnly = true;
    outliner->setDisplayOptions(options);
    EXPECT_EQ(outliner->objectValueForColumn(QStringLiteral("title"), item("Scene 2")).toString(),
        QStringLiteral("1.2. Scene 2"));

    show({"Chapter", "Scene 1", "Scene 2", "Scene 3", "Subscene A", "Subscene B", "Loose 1", "Loose 2", "Empty",
        "Picture"});
    ASSERT_EQ(outliner->mode(), 2u);
    // In a flat list the number is the row's position counted from 1, so row 9 gives 10.
    EXPECT_EQ(outliner->hierarchicalStringForBinderDocument(outliner->itemAtRow(9)), QStringLiteral("10"));
}

TEST_F(OutlinerControllerTest, HeaderClicksSortAscendingThenDescendingThenBinderOrderKeepingTheSelection)
{
    // These titles tell the sort from a plain text comparison, which would put "Chapter 10" before
    // "Chapter 2" and the lower-case "chapter 1" last.
    rename(QStringLiteral("Scene 1"), QStringLiteral("Chapter 2"));
    rename(QStringLiteral("Scene 2"), QStringLiteral("Chapter 10"));
    rename(QStringLiteral("Scene 3"), QStringLiteral("chapter 1"));
    show({"Chapter"});
    // Row 1 is "Chapter 10". The sorts below move it to row 2, then 0, then back to 1, so a
    // selection kept by row number would end up on another item.
    outliner->selectRows({1});
    clickHeader(QStringLiteral("title"));
    EXPECT_EQ(rowTitles(), (QStringList {"chapter 1", "Chapter 2", "Chapter 10"}));
    EXPECT_EQ(outliner->selectedItems(), PLMBinderDocumentList {item("Chapter 10")});
    clickHeader(QStringLiteral("title"));
    EXPECT_EQ(rowTitles(), (QStringList {"Chapter 10", "Chapter 2", "chapter 1"}));
    EXPECT_EQ(outliner->selectedItems(), PLMBinderDocumentList {item("Chapter 10")});
    clickHeader(QStringLiteral("title"));
    EXPECT_FALSE(outliner->isOutlinerSorted());
    EXPECT_EQ(rowTitles(), (QStringList {"Chapter 2", "Chapter 10", "chapter 1"}));
    EXPECT_EQ(outliner->selectedItems(), PLMBinderDocumentList {item("Chapter 10")});
    // The binder itself never changed.
    EXPECT_EQ(item("Chapter")->binderChildAtIndex(0)->title(), QStringLiteral("Chapter 2"));

    // Children sort too: an expanded row's children follow the same key.
    outliner->expandRow(2);
    clickHeader(QStringLiteral("title"));
    // The sort was off, so the first click sorts ascending and this one descending. The subscenes
    // turn round too, but stay below their parent.
    clickHeader(QStringLiteral("title"));
    EXPECT_EQ(rowTitles(), (QStringList {"Chapter 10", "Chapter 2", "chapter 1", "Subscene B", "Subscene A"}));
}

TEST_F(OutlinerControllerTest, UndatedItemsComeFirstWhenSortedByACustomDate)
{
    const QString field = QStringLiteral("due");
    PLMProjectModelsPort::of(*document).projectContents().customMetaDataList
        = {QVariantMap {{PLMCustomMetaDataIdentifierKey, field}, {PLMCustomMetaDataTitleKey, QStringLiteral("Due")},
            {PLMCustomMetaDataTypeKey, qint64(3)}}};
    // The dates run against the binder order and Scene 2 has none. The expected order 2, 3, 1
    // moves every item from its place in the input, so an unsorted list cannot pass.
    item("Scene 1")->setDate_forCustomMetaDataKey_isAbsolute(QDateTime(QDate(2026, 5, 1), QTime(9, 0)), field, true);
    item("Scene 3")->setDate_forCustomMetaDataKey_isAbsolute(QDateTime(QDate(2025, 5, 1), QTime(9, 0)), field, true);
    const PLMBinderDocumentList sorted
        = outliner->arrayOfBinderDocuments_sortedByKey(items({"Scene 1", "Scene 2", "Scene 3"}), field);
    EXPECT_EQ(sorted, items({"Scene 2", "Scene 3", "Scene 1"}));
}

TEST_F(OutlinerControllerTest, ATitleAndSynopsisEditIsTwoUndoStepsAndNoSelfRefresh)
{
    show({"Chapter"});
    std::vector<std::pair<int, std::function<void()>>> scheduled;
    // Collects delayed work with its delay instead of running it. The test can then check that
    // none was asked for, and later run it without waiting.
    outliner->setDelayedCallForTesting(
        [&](int milliseconds, std::function<void()> work) { scheduled.emplace_back(milliseconds, std::move(work)); });
    platform::UndoManager* undo = document->undoManager();
    ASSERT_NE(undo, nullptr);
    // The test does not return to the event loop between changes, so grouping by event would join
    // the title and synopsis changes into one step.
    undo->setGroupsByEvent(false);
    const int before = undo->undoCount();
    platform::MutableAttributedString edited;
    edited.append(platform::AttributedString(QStringLiteral("Opening")));
    // The newline carrying PLMTitleDivider marks where the title ends. The text before it becomes
    // the title, the text after it the synopsis, and the newline itself lands in neither.
    edited.append(platform::AttributedString(QStringLiteral("\n"), {{PLMTitleDivider, true}}));
    edited.append(platform::AttributedString(QStringLiteral("Dawn breaks.")));
    outliner->setObjectValueForColumn(
        QVariant::fromValue(platform::AttributedString(edited)), QStringLiteral("title"), item("Scene 1"));
    EXPECT_EQ(item("Opening")->uniqueID(), outliner->itemAtRow(0)->uniqueID());
    EXPECT_EQ(
        document->synopsisTextStorageForBinderDocument(item("Opening"))->string(), QStringLiteral("Dawn breaks."));
    EXPECT_EQ(undo->undoCount() - before, 2);
    // The synopsis changed here as well, but through the outliner's own edit, which must not ask
    // for a delayed refresh.
    EXPECT_TRUE(scheduled.empty());

    // A synopsis changed elsewhere refreshes once, 0.2 s after its last change.
    const int reloads = outliner->reloadCountForTesting();
    for (int i = 0; i < 2; ++i)
        platform::NotificationCenter::defaultCenter().post(PLMContentsOfBinderDocumentDidChangeNotification,
            document->notificationObject(),
            {{PLMBinderDocumentKey, QVariant::fromValue(item("Scene 2"))}, {PLMSynopsisChangedKey, true}});
    ASSERT_EQ(scheduled.size(), 2u);
    EXPECT_EQ(scheduled.back().first, 200);
    // Both collected calls run, yet the reload count may rise by one only. The call made for the
    // first change must do nothing once a second has followed.
    for (auto& [milliseconds, work] : scheduled)
        work();
    EXPECT_EQ(outliner->reloadCountForTesting(), reloads + 1);
}

TEST_F(OutlinerControllerTest, DropRules)
{
    // Index -1 drops onto the item itself, 0 or more between its children. A sorted outliner
    // accepts a drop onto a row but refuses a position between rows, and a flat list refuses a
    // position at its top level.
    const struct {
        QStringList shown;
        bool sorted;
        QString onto; // empty: the top level
        int index;
        bool accepted;
    } cases[] = {
        {{"Chapter"}, false, "Scene 1", -1, true},
        {{"Chapter"}, false, "", 1, true},
        {{"Chapter"}, true, "Scene 1", -1, true},
        {{"Chapter"}, true, "", 1, false},
        {{"Chapter", "Loose 1"}, false, "", 2, false},
        {{"Chapter", "Pictures"}, false, "Chapter", 0, true},
    };
    for (const auto& c : cases) {
        show(c.shown);
        // One click on an unsorted outliner sorts it. Each case takes its sort off again at the
        // end, so the cases do not depend on their order.
        if (c.sorted != outliner->isOutlinerSorted())
            clickHeader(QStringLiteral("title"));
        PLMBinderDocumentPointer target;
        EXPECT_EQ(outliner->canAcceptDropOnBinderDocument_atIndex_updatedDropTarget(
                      c.onto.isEmpty() ? nullptr : item(c.onto), c.index, false, &target),
            c.accepted)
            << c.shown.join(',').toStdString() << " " << c.onto.toStdString() << " " << c.index;
        // With one folder shown, the top level stands for that folder, so the target comes back as
        // Chapter although no item was passed in.
        if (c.accepted && c.onto.isEmpty())
            EXPECT_EQ(target, item("Chapter"));
        if (outliner->isOutlinerSorted())
            outliner->removeOutlinerSort();
    }
}

TEST_F(OutlinerControllerTest, AKeywordDroppedOnASelectedRowGoesToEverySelectedRowOnceAsOneUndoStep)
{
    show({"Chapter"});
    // Scene 2 has the keyword already. The drop must not add it twice, and undoing the drop must
    // not take away the one it had before.
    item("Scene 2")->setKeywords({QVariantMap {{PLMKeywordIDKey, qint64(7)}}});
    outliner->selectRows({0, 1, 2});
    platform::UndoManager* undo = document->undoManager();
    undo->setGroupsByEvent(false);
    const int before = undo->undoCount();
    ASSERT_TRUE(outliner->addKeywordIDs_toDropTarget({7}, item("Scene 1")));
    for (const QString& title : {"Scene 1", "Scene 2", "Scene 3"})
        EXPECT_EQ(item(title)->keywords().size(), 1) << title.toStdString();
    // Grouping by event is off and two items changed, so a count of one shows that the drop puts
    // its changes into one group itself.
    EXPECT_EQ(undo->undoCount() - before, 1);
    undo->undo();
    EXPECT_TRUE(item("Scene 1")->keywords().isEmpty());
    EXPECT_EQ(item("Scene 2")->keywords().size(), 1);

    // An unselected row takes it alone.
    outliner->selectRows({0});
    ASSERT_TRUE(outliner->addKeywordIDs_toDropTarget({7}, item("Scene 3")));
    EXPECT_EQ(item("Scene 3")->keywords().size(), 1);
    EXPECT_TRUE(item("Scene 1")->keywords().isEmpty());
}

TEST_F(OutlinerControllerTest, ExportedCellsReadBackInPythonAndThroughLibreOffice)
{
    REQUIRE_TOOL("python3");
    // The title holds a comma, a semicolon and quotes, the synopsis a line break and a tab. With
    // each of the three separators, some cell therefore contains the separator and has to be
    // quoted.
    rename(QStringLiteral("Scene 1"), QStringLiteral("One, \"two\"; three"));
    document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(
        item("Scene 2")->uniqueID(), QStringLiteral("First line\nsecond\tline"));
    show({"Chapter"});
    outliner->addColumn(QStringLiteral("words"));
    // Reads the export from standard input, splits it at the separator given as the first
    // argument, and prints the rows as a JSON array of arrays.
    const QString script
        = QStringLiteral("import csv,io,json,sys\n"
                         "sep=sys.argv[1]\n"
                         "print(json.dumps(list(csv.reader(io.StringIO(sys.stdin.read()), delimiter=sep))))\n");
    QString commaExport;
    for (const QString& separator : {QStringLiteral(","), QStringLiteral("\t"), QStringLiteral(";")}) {
        const QString text = outliner->contentWithCellsSeparatedByString(separator, false);
        if (separator == QLatin1String(","))
            commaExport = text;
        const testtools::ToolResult read
            = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script, separator}, text.toUtf8());
        ASSERT_EQ(read.exitCode, 0) << read.standardError.toStdString();
        const QJsonArray rows = QJsonDocument::fromJson(read.standardOutput).array();
        // One header row and Chapter's five descendants. Chapter itself is not exported, and the
        // line break in the synopsis must not start a further row.
        ASSERT_EQ(rows.size(), 1 + 5) << separator.toStdString();
        EXPECT_EQ(rows.at(0).toArray().at(0).toString(), QStringLiteral("Title"));
        EXPECT_EQ(rows.at(0).toArray().at(1).toString(), QStringLiteral("Synopsis"));
        EXPECT_EQ(rows.at(1).toArray().at(0).toString(), QStringLiteral("One, \"two\"; three"));
        EXPECT_EQ(rows.at(2).toArray().at(1).toString(), QStringLiteral("First line\nsecond\tline"));
        // Descendants are exported whether expanded or not.
        EXPECT_EQ(rows.at(5).toArray().at(0).toString(), QStringLiteral("Subscene B"));
        // A separator left unquoted in the title would split it and make this row longer than the
        // header.
        EXPECT_EQ(rows.at(1).toArray().size(), rows.at(0).toArray().size());
    }

    // Asked for only at this point, so the Python checks have already run where LibreOffice is not
    // installed.
    REQUIRE_TOOL("soffice");
    const QString csvPath = pathFor(QStringLiteral("outline.csv"));
    QFile file(csvPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(commaExport.toUtf8());
    // Another process reads the file next, so buffered bytes have to be on disk by then.
    file.close();
    const QString odsFolder = pathFor(QStringLiteral("ods"));
    QDir().mkpath(odsFolder);
    ASSERT_EQ(testtools::convertWithLibreOffice(csvPath, QStringLiteral("ods"), odsFolder).exitCode, 0);
    // The file that comes back is called outline.csv again. A folder of its own keeps it apart
    // from the export it is compared with.
    const QString backFolder = pathFor(QStringLiteral("back"));
    QDir().mkpath(backFolder);
    ASSERT_EQ(testtools::convertWithLibreOffice(
                  QDir(odsFolder).filePath(QStringLiteral("outline.ods")), QStringLiteral("csv"), backFolder)
                  .exitCode,
        0);
    QFile back(QDir(backFolder).filePath(QStringLiteral("outline.csv")));
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    // Both texts pass through the same reader, so cells are compared and not styles of quoting.
    // JSON writes a tab as a backslash and a t, and that pair is what the comparison strips from
    // the original.
    const testtools::ToolResult original = testtools::runTool(
        QStringLiteral("python3"), {QStringLiteral("-c"), script, QStringLiteral(",")}, commaExport.toUtf8());
    const testtools::ToolResult roundTrip = testtools::runTool(
        QStringLiteral("python3"), {QStringLiteral("-c"), script, QStringLiteral(",")}, back.readAll());
    // A spreadsheet cell holds no tab: LibreOffice drops the one in the synopsis, and only that.
    EXPECT_EQ(QJsonDocument::fromJson(roundTrip.standardOutput),
        QJsonDocument::fromJson(QByteArray(original.standardOutput).replace("\\t", "")))
        << roundTrip.standardOutput.toStdString() << "\n"
        << original.standardOutput.toStdString();
}

TEST(OutlinerLayoutTest, WidthsSpacingsHeightsAndSortOrder)
{
    using namespace PLMOutlinerLayout;
    // Raising the last argument from 50 to 450 lifts the result from 420 to 450, so it acts as a
    // lower bound. An empty result means there is nothing to reduce, not a width of zero.
    EXPECT_EQ(reducedSingleCenteredColumnWidth(1000, 900, 50), std::optional<double>(600));
    EXPECT_EQ(reducedSingleCenteredColumnWidth(500, 900, 50), std::optional<double>(420));
    EXPECT_EQ(reducedSingleCenteredColumnWidth(500, 900, 450), std::optional<double>(450));
    EXPECT_EQ(reducedSingleCenteredColumnWidth(1000, 500, 50), std::nullopt);
    // The padding is half the space left over, (900 - 300) / 2 = 300, held between the last two
    // arguments. A limit of 200 cuts it to 200, and content wider than the view, (900 - 1300) / 2
    // = -200, gives the minimum of 10.
    EXPECT_EQ(paddingColumnWidth(900, 300, 10, 1000), 300);
    EXPECT_EQ(paddingColumnWidth(900, 300, 10, 200), 200);
    EXPECT_EQ(paddingColumnWidth(900, 1300, 10, 1000), 10);
    EXPECT_EQ(intercellSpacingForRowSpacing(1), QSizeF(3, 1));
    EXPECT_EQ(intercellSpacingForRowSpacing(14), QSizeF(10, 14));
    EXPECT_EQ(rowHeightForLineHeight(11), 16);
    EXPECT_EQ(rowHeightForLineHeight(29, 16), 31);
    // A negative result puts the first value ahead. A missing value comes before text, which is
    // why undated items lead an ascending sort.
    EXPECT_LT(compareSortValues(QVariant(), QStringLiteral("a")), 0);
    EXPECT_EQ(compareSortValues(QVariant(), QVariant()), 0);
    // Case is ignored and digits compare as numbers, so 2 comes before 10.
    EXPECT_LT(compareSortValues(QStringLiteral("chapter 1"), QStringLiteral("Chapter 2")), 0);
    EXPECT_LT(compareSortValues(QStringLiteral("Chapter 2"), QStringLiteral("Chapter 10")), 0);
    EXPECT_LT(compareSortValues(false, true), 0);
    EXPECT_LT(compareSortValues(qint64(9), qint64(10)), 0);
}

TEST(OutlinerLayoutTest, ParagraphHeightsMatchTheLaidOutText)
{
    QFont title = QApplication::font();
    title.setPointSizeF(13);
    title.setBold(true);
    QFont synopsis = QApplication::font();
    synopsis.setPointSizeF(11);
    platform::ParagraphStyle style;
    style.setLineSpacing(2);
    const platform::Attributes titleLook {
        {platform::FontAttributeName, title}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    const platform::Attributes synopsisLook {
        {platform::FontAttributeName, synopsis}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
    const QString words
        = QStringLiteral("The harbour lay under grey light while the boats came home and nobody spoke ");
    // With 0 repeats there is a title alone, without divider or synopsis. The narrow widths and
    // long texts make lines wrap, where an estimate would drift furthest from the real layout.
    for (const int repeats : {0, 1, 3, 8}) {
        for (const double width : {120.0, 260.0, 600.0}) {
            platform::MutableAttributedString text;
            text.append(platform::AttributedString(QStringLiteral("Scene title"), titleLook));
            if (repeats > 0) {
                platform::Attributes divider = titleLook;
                divider.insert(PLMTitleDivider, true);
                text.append(platform::AttributedString(QStringLiteral("\n"), divider));
                text.append(platform::AttributedString(
                    words.repeated(repeats).trimmed() + QStringLiteral("\nEnd."), synopsisLook));
            }
            // The height of the text as laid out is the reference. The paragraph calculation may
            // differ from it by one unit at most, whatever the number of lines.
            const double laidOut = JXHeightForAttributedStringDrawing(text, true, true, width);
            EXPECT_NEAR(PLMOutlinerLayout::heightOfParagraphs(text, width), laidOut, 1.0)
                << repeats << " repeats at " << width;
        }
    }
}

TEST_F(OutlinerControllerTest, ChoiceColumnsStoreTheChosenEntryAndEditLeavesTheValue)
{
    show({"Chapter"});
    const PLMBinderDocumentPointer scene = item("Scene 1");
    const QStringList labels = outliner->choicesForColumn(QStringLiteral("label"));
    ASSERT_GE(labels.size(), 3);
    EXPECT_EQ(labels.last(), QStringLiteral("Edit..."));
    outliner->setObjectValueForColumn(labels.at(2), QStringLiteral("label"), scene);
    const qint64 chosen = scene->label();
    EXPECT_EQ(outliner->objectValueForColumn(QStringLiteral("label"), scene).toString(), labels.at(2));
    // "Edit..." stands in the list like a label but is no value, so the setter receives it and
    // must leave the label alone.
    outliner->setObjectValueForColumn(labels.last(), QStringLiteral("label"), scene);
    EXPECT_EQ(scene->label(), chosen);

    outliner->setObjectValueForColumn(QStringLiteral("Characters"), QStringLiteral("targetCountType"), scene);
    EXPECT_EQ(scene->targetCountType(), 1);
    outliner->setObjectValueForColumn(QStringLiteral("No"), QStringLiteral("includeInExport"), scene);
    EXPECT_FALSE(scene->includeInExport());

    // A custom list: the entry's option, and "none" back again.
    const QString field = QStringLiteral("mood");
    PLMProjectModelsPort::of(*document).projectContents().customMetaDataList
        = {QVariantMap {{PLMCustomMetaDataIdentifierKey, field}, {PLMCustomMetaDataTitleKey, QStringLiteral("Mood")},
            {PLMCustomMetaDataTypeKey, qint64(2)},
            {PLMCustomMetaDataListOptionsKey,
                QVariantList {QVariantMap {{PLMCustomMetaDataListItemIDKey, qint64(4)},
                                  {PLMCustomMetaDataListItemNameKey, QStringLiteral("Calm")}},
                    QVariantMap {{PLMCustomMetaDataListItemIDKey, qint64(9)},
                        {PLMCustomMetaDataListItemNameKey, QStringLiteral("Tense")}}}}}};
    // The list starts with an empty entry for no choice and ends with "Edit...". The option IDs 4
    // and 9 differ from the positions 1 and 2, so taking one for the other would show.
    EXPECT_EQ(outliner->choicesForColumn(field), (QStringList {"", "Calm", "Tense", "Edit..."}));
    outliner->setObjectValueForColumn(QStringLiteral("Tense"), field, scene);
    EXPECT_EQ(outliner->objectValueForColumn(field, scene).toString(), QStringLiteral("Tense"));
    outliner->setObjectValueForColumn(QString(), field, scene);
    EXPECT_EQ(outliner->objectValueForColumn(field, scene).toString(), QString());
}

TEST(OutlinerLayoutTest, InvertedTextColoursInLightAndDark)
{
    // Inverted means the opposite of the mode's usual text colour. The same light yellow gives
    // false in light and true in dark, so the background alone does not decide. An invalid colour,
    // meaning no background, keeps the usual text.
    const struct {
        QColor background;
        bool dark;
        bool inverted;
    } cases[] = {
        {QColor(40, 40, 120), false, true}, // a dark label in light: white text
        {QColor(250, 230, 150), false, false}, // a light label in light: the usual text
        {QColor(250, 230, 150), true, true}, // a light label in dark: black text
        {QColor(30, 30, 30), true, false}, // the dark background itself
        {QColor(), false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PLMOutlinerLayout::usesInvertedTextColor(c.background, c.dark), c.inverted)
            << c.background.name().toStdString() << " dark " << c.dark;
}

TEST_F(OutlinerControllerTest, TheOutlineColumnAndACustomDateBothWays)
{
    show({"Chapter"});
    // The padding column comes first but is passed over, so the triangles go to the first column
    // with content.
    outliner->setVisibleColumnIdentifiers({"padding", "label", "title"});
    EXPECT_EQ(outliner->columnForIndentsAndDisclosureTriangles(), QStringLiteral("label"));
    {
        // The setting holds only inside these braces, so the checks after them run without it.
        editorpanetest::ScopedDefault always(QStringLiteral("PLMOutlinerTitleIsAlwaysOutlineColumn"), true);
        EXPECT_EQ(outliner->columnForIndentsAndDisclosureTriangles(), QStringLiteral("title"));
    }
    outliner->setVisibleColumnIdentifiers({"status", "title"});
    EXPECT_EQ(outliner->columnForIndentsAndDisclosureTriangles(), QStringLiteral("status"));

    const QString field = QStringLiteral("due");
    PLMProjectModelsPort::of(*document).projectContents().customMetaDataList
        = {QVariantMap {{PLMCustomMetaDataIdentifierKey, field}, {PLMCustomMetaDataTitleKey, QStringLiteral("Due")},
            {PLMCustomMetaDataTypeKey, qint64(3)}}};
    const PLMBinderDocumentPointer scene = item("Scene 2");
    outliner->setObjectValueForColumn(QStringLiteral("2026-05-01T09:30:00"), field, scene);
    EXPECT_EQ(scene->dateForCustomMetaDataKey_isAbsolute(field, false), QDateTime(QDate(2026, 5, 1), QTime(9, 30)));
    // The field has no pattern of its own here, so the test only asks for some text and leaves its
    // form open.
    EXPECT_FALSE(outliner->objectValueForColumn(field, scene).toString().isEmpty());
    // Unreadable text stores nothing; an empty text clears the date.
    outliner->setObjectValueForColumn(QStringLiteral("not a date"), field, scene);
    EXPECT_TRUE(scene->dateForCustomMetaDataKey_isAbsolute(field, false).isValid());
    outliner->setObjectValueForColumn(QString(), field, scene);
    EXPECT_FALSE(scene->dateForCustomMetaDataKey_isAbsolute(field, false).isValid());
}

// A date typed as the cell shows dates is kept; text it cannot read keeps the date and says so. The field's
// own pattern makes the short form independent of the locale.
TEST_F(OutlinerControllerTest, ADateTypedInTheCellsOwnFormatIsKept)
{
    const QString field = QStringLiteral("due");
    PLMProjectModelsPort::of(*document).projectContents().customMetaDataList
        = {QVariantMap {{PLMCustomMetaDataIdentifierKey, field}, {PLMCustomMetaDataTitleKey, QStringLiteral("Due")},
            {PLMCustomMetaDataTypeKey, qint64(3)}, {PLMCustomMetaDataDateFormatTypeKey, qint64(9)},
            {PLMCustomMetaDataCustomDateFormatKey, QStringLiteral("MM/dd/yy")}}};
    show({"Chapter"});
    const PLMBinderDocumentPointer scene = item("Scene 2");
    // The order matters: the two unreadable texts come last and must leave 2026-12-24 in place.
    // 31/10/26 fails because the pattern puts the month first. Qt reads a two-digit year as 19yy,
    // so the year 26 has to be moved to 2026. The ISO form is accepted beside the field's own
    // pattern, and spaces around the text are ignored.
    const struct {
        QString typed;
        QDate stored; // null: the date before stays
        bool told;
    } cases[] = {
        {QStringLiteral("10/31/26"), QDate(2026, 10, 31), false},
        {QStringLiteral(" 11/02/26 "), QDate(2026, 11, 2), false},
        {QStringLiteral("2026-12-24"), QDate(2026, 12, 24), false},
        {QStringLiteral("31/10/26"), QDate(), true},
        {QStringLiteral("soon"), QDate(), true},
    };
    QDate expected;
    for (const auto& sample : cases) {
        SCOPED_TRACE(sample.typed.toStdString());
        alerts.clear();
        outliner->setObjectValueForColumn(sample.typed, field, scene);
        // Pending events run before the alerts are counted, so an alert that is shown later than
        // the setter call is not missed, in the cases that expect none either.
        QCoreApplication::processEvents();
        if (sample.stored.isValid())
            expected = sample.stored;
        EXPECT_EQ(scene->dateForCustomMetaDataKey_isAbsolute(field, false).date(), expected);
        EXPECT_EQ(
            outliner->objectValueForColumn(field, scene).toString(), expected.toString(QStringLiteral("MM/dd/yy")));
        ASSERT_EQ(alerts.size(), sample.told ? 1 : 0);
        if (sample.told) {
            EXPECT_EQ(alerts.at(0).title, QStringLiteral("\"%1\" is not a date.").arg(sample.typed.trimmed()));
            // In both cases with an alert the item still holds 2026-12-24, which the field's
            // pattern writes as 12/24/26.
            EXPECT_TRUE(alerts.at(0).text.contains(QStringLiteral("\"12/24/26\"")));
        }
    }
}

// A column ticked or unticked in the columns menu leaves the expanded rows open.
TEST_F(OutlinerControllerTest, ATickedColumnKeepsTheExpandedRows)
{
    show({"Chapter"});
    outliner->expandRow(2);
    const QStringList expanded {"Scene 1", "Scene 2", "Scene 3", "Subscene A", "Subscene B"};
    ASSERT_EQ(rowTitles(), expanded);
    // The words column starts hidden, so the first pass adds it and the second takes it away
    // again.
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "ticked" : "unticked");
        pane->toggleOutlinerColumnVisible(QStringLiteral("words"));
        EXPECT_EQ(pane->isOutlinerColumnWithIdentifierVisible(QStringLiteral("words")), shown);
        EXPECT_EQ(rowTitles(), expanded);
        // The stored list is checked as well as the rows: a rebuild of the columns must not be
        // recorded as the user closing Scene 3.
        EXPECT_EQ(item("Chapter")->outlinerState(), QStringList {item("Scene 3")->uniqueID()});
    }
}
