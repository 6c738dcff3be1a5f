// The format editor's markup panes on the fixture novel: the MultiMarkdown metadata rows, the element style
// pop-ups, and the LaTeX, plain-text markup and processing options.

#include "FormatEditorTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatFootnotesPane.h"
#include "app/compileformateditor/PLMCompileFormatMarkupElementsPane.h"
#include "app/compileformateditor/PLMCompileFormatMetadataPane.h"
#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"
#include "app/compileformateditor/PLMCompileFormatPageSettingsPane.h"
#include "app/compileformateditor/PLMCompileFormatProcessingPane.h"
#include "app/compileformateditor/PLMCompileFormatStylesPane.h"
#include "app/compileformateditor/PLMPlainTextTagCompletion.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileviews/PLMCompileSheetFieldCompletion.h"
#include "framework/text/PLMTextViewTagsAutoComplete.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Popover.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QUrl>

using compilesheettest::CompileSheetTest;
using compilesheettest::types;

namespace {

// The same identifier names the format written to disk in SetUp, the entry in the settings, and
// the format that editor() opens. If one of the three differs, the editor does not open on the
// file the tests then save and read back.
const QString MarkupFormat = QStringLiteral("P-MARKUP");

// Builds the smallest style map the style tests need. The type decides which pop-ups list the
// style: 1 is a character style, 2 a paragraph style, and 0 serves both kinds, so a type 0 style
// is listed for block quotes but not for code spans.
QVariantMap markupStyle(const QString& identifier, const QString& name, qint64 type)
{
    return {{PLMCompileFormatStyleIdentifier, identifier}, {PLMCompileFormatStyleName, name},
        {PLMCompileFormatStyleType, type}};
}

// Lists the titles in item order, the entry for none included, so comparing the result with a
// whole list checks sorting and catches extra or missing entries as well.
QStringList popUpTitles(const QComboBox& popUp)
{
    QStringList list;
    for (int i = 0; i < popUp.count(); ++i)
        list << popUp.itemText(i);
    return list;
}

} // namespace

// Fixture for the tests below: it puts a format with one section layout on disk, points the
// settings at it, and counts beeps instead of sounding them. Tests reach the editor through
// editor() or, with a pane already selected, through shownPane().
class CompileFormatMarkupPanes : public CompileSheetTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the base tear-down last, so what this fixture adds lives
        // entirely within the base's environment.
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
        // The four file types are the ones the tests select: 30 for the MultiMarkdown panes, 31
        // for LaTeX, 7 for plain text markup, and 2 for styles, footnotes, text layout and page
        // settings.
        writeFormat(projectFormats() + QStringLiteral("/Markup.plmformat"), MarkupFormat, QStringLiteral("Markup"),
            types({2, 7, 30, 31}), {compiletest::sectionLayout(QStringLiteral("L-A"), true, true, 1, 1)});
        writeSettings(2, {{2, MarkupFormat}});
        // The handler captures this fixture, so it must not outlast it. The one it replaces is
        // kept for TearDown to put back.
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        // Restored before the base tears down and before the fixture is destroyed; left in place,
        // a later beep would increment a counter in a dead object.
        platform::setBeepHandler(m_previousBeep);
        CompileSheetTest::TearDown();
    }

    // Opens the sheet and its editor on the fixture's format. Tests call this repeatedly, directly
    // and through shownPane(), and count on reaching the same editing state: styles set through
    // one reference must be offered by a pane fetched with a later call.
    PLMCompileFormatEditorController& editor()
    {
        return compilesheettest::formatEditorOn(openSheet(), MarkupFormat, 2);
    }
    // Selects a pane for a file type and returns it as its concrete class. The type is set first
    // because it decides which panes are listed. A pane of another class makes the reference cast
    // throw, which fails the test at once.
    template <typename Pane> Pane& shownPane(const QString& identifier, quint64 type)
    {
        PLMCompileFormatEditorController& shown = editor();
        shown.setSelectedFileType(type);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns a reference.
        EXPECT_TRUE(shown.selectPane(identifier)) << identifier.toStdString() << " " << type;
        return dynamic_cast<Pane&>(*shown.pane(identifier));
    }

    // Beeps heard so far. Google Test builds a new fixture for each test, so the count starts at
    // 0; a test may also set it back itself to make later expectations easier to follow.
    int beeps = 0;

private:
    std::function<void()> m_previousBeep;
};

// Follows the rows from the lone placeholder through inserting, editing, deleting, committing and
// pasting. Later steps depend on the rows left by earlier ones, so moving a step shifts the
// indexes expected after it.
TEST_F(CompileFormatMarkupPanes, TheMetadataPlaceholderIsNotEditedAndInsertsGoAfterTheSelection)
{
    PLMCompileFormatEditorController& shown = editor();
    auto& pane = shownPane<PLMCompileFormatMetadataPane>(QStringLiteral("MMDMETADATA"), 30);
    QTableWidget* table = pane.metaDataTableView();
    ASSERT_TRUE(table);
    // A new format has the one placeholder row.
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_TRUE(pane.multiMarkdownMetaData().at(0).toMap().value(QStringLiteral("isProjectMetaDataHolder")).toBool());
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("Insert Project Metadata Here"));
    pane.doubleClickMultiMarkdownMetaData(0, 0);
    EXPECT_EQ(beeps, 1);
    // Qt's item views create a cell editor as a child of the viewport, so finding no line edit
    // there means that editing did not start.
    EXPECT_TRUE(table->viewport()->findChildren<QLineEdit*>().isEmpty());
    EXPECT_FALSE(table->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(table->item(0, 0)->font().italic());
    // Delete on it beeps and keeps it.
    table->selectRow(0);
    EXPECT_FALSE(pane.deleteSelectedMetaData());
    EXPECT_EQ(beeps, 2);
    ASSERT_EQ(table->rowCount(), 1);
    // Set back to 1 so that the double click on an ordinary row must leave it at 1, and the paste
    // that yields nothing must bring it to 2.
    beeps = 1;

    // With the placeholder selected the new row goes right after it; without a selection, to the end.
    table->selectRow(0);
    pane.insertMMDMetaData();
    ASSERT_EQ(table->rowCount(), 2);
    // The new row is an empty map, without even empty key or data entries, until its cells are
    // filled in.
    EXPECT_EQ(pane.multiMarkdownMetaData().at(1).toMap(), QVariantMap());
    EXPECT_EQ(table->currentRow(), 1);
    EXPECT_EQ(table->currentColumn(), 0);
    table->item(1, 0)->setText(QStringLiteral("Author"));
    table->item(1, 1)->setText(QStringLiteral("Ann Vale"));
    // Selecting the placeholder again puts the next row at 1 and pushes Author from 1 to 2.
    table->selectRow(0);
    pane.insertMMDMetaData();
    // Clearing the selection leaves Qt's current cell where it was. The next row must still go to
    // the end, at 3, which shows that the insertion point follows the selection and not the
    // current cell.
    table->clearSelection();
    pane.insertMMDMetaData();
    ASSERT_EQ(pane.multiMarkdownMetaData().size(), 4);
    EXPECT_EQ(
        pane.multiMarkdownMetaData().at(2).toMap().value(QStringLiteral("key")).toString(), QStringLiteral("Author"));
    EXPECT_EQ(pane.multiMarkdownMetaData().at(3).toMap(), QVariantMap());

    // A row added after the placeholder is edited on double click, without a beep.
    table->show();
    pane.doubleClickMultiMarkdownMetaData(2, 1);
    EXPECT_EQ(beeps, 1);
    EXPECT_FALSE(table->viewport()->findChildren<QLineEdit*>().isEmpty());
    table->hide();
    EXPECT_FALSE(table->item(2, 0)->font().italic());
    // Other rows are deleted.
    table->selectRow(3);
    EXPECT_TRUE(pane.deleteSelectedMetaData());
    // Brings the count back to 4 after the deletion. Author must still be at 2 in the stored list,
    // so the new row has to land behind it.
    pane.insertMMDMetaData();

    // The rows reach the format when editing is committed, the placeholder kept in its place.
    shown.commitAllEditing();
    // A copy taken before the paste further down. The last check of this test therefore still
    // finds Author at 2, although the two pasted rows have by then moved it to 4 in the pane.
    const QVariantList stored = shown.formatCompileOptions().value(PLMCompileFormatMultiMarkdownMetaData).toList();
    ASSERT_EQ(stored.size(), 4);
    EXPECT_TRUE(stored.at(0).toMap().value(QStringLiteral("isProjectMetaDataHolder")).toBool());
    // Pasted "Key: value" lines become rows after the selection; text that gives none beeps.
    table->selectRow(0);
    QMimeData lines;
    // Two lines and a closing line break give two rows, 4 + 2 = 6, so the break adds no empty row.
    // The comma in the second value must not split it.
    lines.setText(QStringLiteral("Title: A Long Way\nKeywords: sea, rain\n"));
    ASSERT_TRUE(pane.acceptPasteFromData(&lines));
    ASSERT_EQ(pane.multiMarkdownMetaData().size(), 6);
    EXPECT_EQ(
        pane.multiMarkdownMetaData().at(1).toMap().value(QStringLiteral("key")).toString(), QStringLiteral("Title"));
    EXPECT_EQ(pane.multiMarkdownMetaData().at(2).toMap().value(QStringLiteral("data")).toString(),
        QStringLiteral("sea, rain"));
    QMimeData empty;
    EXPECT_FALSE(pane.acceptPasteFromData(&empty));
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(stored.at(2).toMap(),
        (QVariantMap {
            {QStringLiteral("key"), QStringLiteral("Author")}, {QStringLiteral("data"), QStringLiteral("Ann Vale")}}));
}

// Checks the pop-ups in both directions: which styles they offer for their element, and how a
// choice passes into the format's options and back.
TEST_F(CompileFormatMarkupPanes, ElementPopUpsOfferStylesOfTheirKindByName)
{
    PLMCompileFormatEditorController& shown = editor();
    // Given in the order beta, Code, Alpha, gamma, so that the expected Alpha, beta, gamma cannot
    // come from the order of storage.
    shown.stylesPane().setStyles(QVariantList {markupStyle(QStringLiteral("S-B"), QStringLiteral("beta"), 2),
        markupStyle(QStringLiteral("S-C"), QStringLiteral("Code"), 1),
        markupStyle(QStringLiteral("S-A"), QStringLiteral("Alpha"), 2),
        markupStyle(QStringLiteral("S-G"), QStringLiteral("gamma"), 0)});
    auto& pane = shownPane<PLMCompileFormatMarkupElementsPane>(QStringLiteral("MMDSETTINGS"), 30);
    // Paragraph styles and styles of both kinds, by name without regard to case, after the entry for none.
    for (const QString& key : {PLMCompileFormatMMDBlockQuoteStyleID, PLMCompileFormatMMDCodeBlockStyleID,
             PLMCompileFormatMMDCaptionStyleID, PLMCompileFormatPageTitleStyleID}) {
        QComboBox* popUp = pane.stylePopUp(key);
        ASSERT_TRUE(popUp) << key.toStdString();
        EXPECT_EQ(popUpTitles(*popUp),
            (QStringList {
                QStringLiteral("None"), QStringLiteral("Alpha"), QStringLiteral("beta"), QStringLiteral("gamma")}))
            << key.toStdString();
        // The format holds no style for these elements yet, so the pop-ups rest on the entry for
        // none at index 0.
        EXPECT_EQ(popUp->currentIndex(), 0);
    }
    // The code span takes character styles only: the paragraph-and-character style is not offered.
    QComboBox* codeSpan = pane.stylePopUp(PLMCompileFormatMMDCodeSpanStyleID);
    ASSERT_TRUE(codeSpan);
    EXPECT_EQ(popUpTitles(*codeSpan), (QStringList {QStringLiteral("None"), QStringLiteral("Code")}));

    // A choice stores the identifier; none removes the key.
    QComboBox* caption = pane.stylePopUp(PLMCompileFormatMMDCaptionStyleID);
    // With None at 0, Alpha at 1 and beta at 2, index 3 is gamma, whose identifier is S-G.
    caption->setCurrentIndex(3);
    // Qt emits activated for a user's choice but not for setCurrentIndex, so the test emits it by
    // hand to imitate the choice.
    caption->activated(3);
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatMMDCaptionStyleID).toString(), QStringLiteral("S-G"));
    caption->setCurrentIndex(0);
    caption->activated(0);
    // The key has to be absent, not stored with an empty value.
    EXPECT_FALSE(shown.formatCompileOptions().contains(PLMCompileFormatMMDCaptionStyleID));

    // A stored choice shows when the pop-ups are rebuilt.
    shown.setOption(PLMCompileFormatMMDBlockQuoteStyleID, QStringLiteral("S-B"));
    shown.setOption(PLMCompileFormatMMDCodeSpanStyleID, QStringLiteral("S-C"));
    pane.updateMMDStylePopUps();
    EXPECT_EQ(pane.stylePopUp(PLMCompileFormatMMDBlockQuoteStyleID)->currentText(), QStringLiteral("beta"));
    // This pointer was fetched before the rebuild, so the rebuild must refill the existing combo
    // box and not replace it.
    EXPECT_EQ(codeSpan->currentText(), QStringLiteral("Code"));
}

// Moves rows by handing the table the same data a drag would carry, together with a drop point.
// The half of the target row that the point falls in decides whether the rows go above or below
// it.
TEST_F(CompileFormatMarkupPanes, MetadataRowsDragIntoANewOrderThatIsSaved)
{
    auto& pane = shownPane<PLMCompileFormatMetadataPane>(QStringLiteral("MMDMETADATA"), 30);
    // Drops reach a table of a window on screen.
    QWidget* window = editor().view()->window();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // Makes an ordinary row. The tests tell the rows apart by key, so they can share one value.
    const auto field = [](const char* key) {
        return QVariantMap {
            {QStringLiteral("key"), QString::fromLatin1(key)}, {QStringLiteral("data"), QStringLiteral("v")}};
    };
    // The starting order is the project's row at 0, Author at 1, Title at 2 and Date at 3.
    pane.setMultiMarkdownMetaData(QVariantList {QVariantMap {{QStringLiteral("isProjectMetaDataHolder"), true}},
        field("Author"), field("Title"), field("Date")});
    PLMRowDraggingTableWidget* table = pane.metaDataTableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(
        table->internalDragType(), QStringLiteral("com.quorvane.plumener.compile.pboard-mmd-format-metadata-drag"));
    // The fields' names in the table's order; "*" for the project's row.
    const auto keys = [&] {
        QStringList list;
        // The text comes from the table but the star from the pane's list, so if a drop moved one
        // and not the other, the star would show up at the wrong place. The size is checked first
        // because the table could have more rows than the list.
        for (int row = 0; row < table->rowCount(); ++row)
            list << (row < pane.multiMarkdownMetaData().size()
                        && pane.multiMarkdownMetaData()
                               .at(row)
                               .toMap()
                               .value(QStringLiteral("isProjectMetaDataHolder"))
                               .toBool()
                    ? QStringLiteral("*")
                    : table->item(row, 0)->text());
        return list;
    };
    // Title and Date dragged onto the project's row go above it; the edit reaches the format's options.
    std::unique_ptr<QMimeData> data(table->mimeDataForRows({3, 2}));
    // One pixel below the top edge lies in the upper half of row 0, so the rows go above it. They
    // were named as 3, 2 but arrive as Title, Date, the order they had in the table.
    const QRect first = table->visualRect(table->model()->index(0, 0));
    EXPECT_TRUE(table->acceptRowDrop(data.get(), table, QPoint(first.center().x(), first.top() + 1)));
    EXPECT_EQ(keys(),
        (QStringList {QStringLiteral("Title"), QStringLiteral("Date"), QStringLiteral("*"), QStringLiteral("Author")}));
    // The two moved rows end up selected at their new place.
    EXPECT_EQ(table->selectionModel()->selectedRows().size(), 2);
    // No commit comes before this check: a drop writes the new order to the options by itself.
    EXPECT_EQ(editor().formatCompileOptions().value(PLMCompileFormatMultiMarkdownMetaData).toList(),
        pane.multiMarkdownMetaData());
    // Dropped after the last row (the lower half of it) they go to the end.
    std::unique_ptr<QMimeData> again(table->mimeDataForRows({0}));
    // Title is at row 0 by now and Author at row 3. A point just above the bottom edge of row 3
    // lies in its lower half, so Title goes behind Author.
    const QRect last = table->visualRect(table->model()->index(3, 0));
    EXPECT_TRUE(table->acceptRowDrop(again.get(), table, QPoint(last.center().x(), last.bottom() - 1)));
    EXPECT_EQ(keys().last(), QStringLiteral("Title"));
}

// Holds on to pop-ups of two panes while styles change in a third, to check that the change
// reaches panes that are not on show.
TEST_F(CompileFormatMarkupPanes, AStyleAddedOrDeletedInTheStylesPaneIsOfferedOrGoneAtOnce)
{
    PLMCompileFormatEditorController& shown = editor();
    shown.stylesPane().setStyles(QVariantList {markupStyle(QStringLiteral("S-A"), QStringLiteral("Alpha"), 2)});
    auto& elements = shownPane<PLMCompileFormatMarkupElementsPane>(QStringLiteral("MMDSETTINGS"), 30);
    // The footnotes pane of a type that lists it; the MultiMarkdown pane keeps its pop-ups meanwhile.
    auto* footnotes = &shownPane<PLMCompileFormatFootnotesPane>(QStringLiteral("FOOTNOTES"), 2);
    // The styles pane as the user sees it, where styles are added and deleted.
    shownPane<PLMCompileFormatStylesPane>(QStringLiteral("STYLES"), 2);
    // Both pointers are fetched once and read again after each change, so the lists must be
    // refilled inside the same combo boxes.
    QComboBox* blockQuote = elements.stylePopUp(PLMCompileFormatMMDBlockQuoteStyleID);
    QComboBox* footnoteStyle = footnotes->stylePopUp(PLMCompileFormatFootnotesStyleIdentifier);
    ASSERT_TRUE(blockQuote);
    ASSERT_TRUE(footnoteStyle);
    EXPECT_EQ(popUpTitles(*blockQuote), (QStringList {QStringLiteral("None"), QStringLiteral("Alpha")}));

    // Added in the styles pane, without a visit to the section layouts in between.
    shown.stylesPane().addUnsortedStyle_isParaStyle_edit(
        markupStyle(QStringLiteral("S-Q"), QStringLiteral("Quote"), 2), true, false);
    EXPECT_EQ(popUpTitles(*blockQuote),
        (QStringList {QStringLiteral("None"), QStringLiteral("Alpha"), QStringLiteral("Quote")}));
    EXPECT_TRUE(popUpTitles(*footnoteStyle).contains(QStringLiteral("Quote")));

    // Deleted again: gone from both.
    shown.stylesPane().selectRow(1);
    shown.stylesPane().deleteSelectedStyle();
    EXPECT_EQ(popUpTitles(*blockQuote), (QStringList {QStringLiteral("None"), QStringLiteral("Alpha")}));
    EXPECT_FALSE(popUpTitles(*footnoteStyle).contains(QStringLiteral("Quote")));
}

// Stores three identifiers that do not fit their element and one that does, then checks the
// options, the pop-ups and finally the saved file.
TEST_F(CompileFormatMarkupPanes, AStaleOrWrongKindStyleIsDroppedAndNotSaved)
{
    PLMCompileFormatEditorController& shown = editor();
    shown.stylesPane().setStyles(QVariantList {markupStyle(QStringLiteral("S-A"), QStringLiteral("Alpha"), 2),
        markupStyle(QStringLiteral("S-C"), QStringLiteral("Code"), 1)});
    // A deleted style, a paragraph style for the code span and a character style for a paragraph element.
    shown.setOption(PLMCompileFormatMMDBlockQuoteStyleID, QStringLiteral("S-DELETED"));
    shown.setOption(PLMCompileFormatMMDCodeSpanStyleID, QStringLiteral("S-A"));
    shown.setOption(PLMCompileFormatPageTitleStyleID, QStringLiteral("S-C"));
    shown.setOption(PLMCompileFormatMMDCodeBlockStyleID, QStringLiteral("S-A"));
    auto& pane = shownPane<PLMCompileFormatMarkupElementsPane>(QStringLiteral("MMDSETTINGS"), 30);
    for (const QString& key :
        {PLMCompileFormatMMDBlockQuoteStyleID, PLMCompileFormatMMDCodeSpanStyleID, PLMCompileFormatPageTitleStyleID}) {
        // It is not enough for the pop-up to show none: the key itself must leave the options, or
        // the next save would write the unusable identifier again.
        EXPECT_FALSE(shown.formatCompileOptions().contains(key)) << key.toStdString();
        EXPECT_EQ(pane.stylePopUp(key)->currentIndex(), 0) << key.toStdString();
    }
    // The counterpart to the three above: a paragraph style on a paragraph element must survive
    // the same clean-up.
    EXPECT_EQ(pane.stylePopUp(PLMCompileFormatMMDCodeBlockStyleID)->currentText(), QStringLiteral("Alpha"));

    ASSERT_TRUE(shown.saveCompileFormat());
    // Reads the file back from the path written in SetUp. A failed read becomes an empty map,
    // which the next check rejects; without that, the checks for absent keys would pass on a file
    // that was never read.
    const QVariantMap saved = PLMCompileFormatDataManager::compileFormatOptionsFromURL(
        QUrl::fromLocalFile(projectFormats() + QStringLiteral("/Markup.plmformat")))
                                  .value_or(QVariantMap());
    ASSERT_FALSE(saved.isEmpty());
    EXPECT_FALSE(saved.contains(PLMCompileFormatMMDBlockQuoteStyleID));
    EXPECT_FALSE(saved.contains(PLMCompileFormatMMDCodeSpanStyleID));
    EXPECT_EQ(saved.value(PLMCompileFormatMMDCodeBlockStyleID).toString(), QStringLiteral("S-A"));
}

// Controls are looked up by the option key they edit, and the result is read from the format's
// options, so each step checks the link between a widget and its key.
TEST_F(CompileFormatMarkupPanes, LaTeXMarkupAndProcessingControlsEditTheirKeys)
{
    PLMCompileFormatEditorController& shown = editor();
    // LaTeX: the class pop-up and the three texts.
    PLMCompileFormatEditorPane& latex = *shown.pane(QStringLiteral("LATEX"));
    shown.setSelectedFileType(31);
    ASSERT_TRUE(shown.selectPane(QStringLiteral("LATEX")));
    auto& latexPane = dynamic_cast<PLMCompileFormatOptionsPane&>(latex);
    // The cast gives null when the control is missing or of another class, so the assertion after
    // it covers both cases.
    auto* documentClass = qobject_cast<QComboBox*>(latexPane.control(PLMCompileFormatMMDLaTeXDocumentClass));
    ASSERT_TRUE(documentClass);
    EXPECT_EQ(documentClass->currentData().toLongLong(), 3);
    auto* header = qobject_cast<QPlainTextEdit*>(latexPane.control(PLMCompileFormatMMDLaTeXHeaderString));
    ASSERT_TRUE(header);
    // Setting the text emits the document's change signal, and the option must follow at once,
    // with no commit in between.
    header->setPlainText(QStringLiteral("\\usepackage{microtype}"));
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatMMDLaTeXHeaderString).toString(),
        QStringLiteral("\\usepackage{microtype}"));

    // Markup of plain text.
    shown.setSelectedFileType(7);
    ASSERT_TRUE(shown.selectPane(QStringLiteral("PLAINTEXT")));
    auto& markup = dynamic_cast<PLMCompileFormatOptionsPane&>(*shown.pane(QStringLiteral("PLAINTEXT")));
    auto* italics = qobject_cast<QLineEdit*>(markup.control(PLMCompileFormatPlainTextItalicsPrefixString));
    ASSERT_TRUE(italics);
    QTest::keyClicks(italics, QStringLiteral("_"));
    // Typing alone does not end the editing of a line edit. Qt emits this signal on Return or when
    // focus leaves, and neither happens here, so the test emits it.
    italics->editingFinished();
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatPlainTextItalicsPrefixString).toString(),
        QStringLiteral("_"));

    // Processing: the controls follow the switch and the choice of script or program.
    auto& processing = shownPane<PLMCompileFormatProcessingPane>(QStringLiteral("MMDPROCESS"), 30);
    QWidget* path = processing.control(PLMCompileFormatPostProcessPath);
    auto* uses = qobject_cast<QCheckBox*>(processing.control(PLMCompileFormatUsesPostProcessing));
    ASSERT_TRUE(path && uses);
    // The path needs two conditions: the switch on, and option 1 chosen. At first the switch is
    // off; after the click it is on, but the choice is not yet 1, so the field stays disabled
    // until both hold.
    EXPECT_FALSE(path->isEnabled());
    uses->click();
    EXPECT_TRUE(shown.formatCompileOptions().value(PLMCompileFormatUsesPostProcessing).toBool());
    EXPECT_FALSE(path->isEnabled());
    shown.setOption(PLMCompileFormatPostProcessOption, 1);
    EXPECT_TRUE(path->isEnabled());
    // Back to 0, the choice under which the script button must be enabled.
    shown.setOption(PLMCompileFormatPostProcessOption, 0);
    // The script popover edits the shell and the script.
    auto* button = shown.view()->findChild<QPushButton*>(QStringLiteral("mmdPostProcessingScriptButton"));
    ASSERT_TRUE(button && button->isEnabled());
    // Set before the popover opens, so that its text view has to start out with the stored script.
    shown.setOption(PLMCompileFormatPostProcessScript, QStringLiteral("wc -w \"$1\""));
    processing.showMMDPostProcessingScriptPopover();
    ASSERT_TRUE(shown.helpPopover(QStringLiteral("mmdPostProcessingScript")));
    auto* script = processing.scriptPopoverView()->findChild<QPlainTextEdit*>(PLMCompileFormatPostProcessScript);
    ASSERT_TRUE(script);
    EXPECT_EQ(script->toPlainText(), QStringLiteral("wc -w \"$1\""));
    script->setPlainText(QStringLiteral("pandoc \"$1\""));
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatPostProcessScript).toString(),
        QStringLiteral("pandoc \"$1\""));
    // Closed here so that no open popover is left over when the fixture tears down.
    shown.helpPopover(QStringLiteral("mmdPostProcessingScript"))->close();
}

TEST_F(CompileFormatMarkupPanes, TheEditorsFieldsOfferPlaceholderTags)
{
    PLMCompileFormatEditorController& shown = editor();
    shown.setSelectedFileType(7);
    ASSERT_TRUE(shown.selectPane(QStringLiteral("PLAINTEXT")));
    auto* field
        = qobject_cast<QLineEdit*>(dynamic_cast<PLMCompileFormatOptionsPane&>(*shown.pane(QStringLiteral("PLAINTEXT")))
                                       .control(PLMCompileFormatPlainTextImageReplacementString));
    ASSERT_TRUE(field);
    // The compile window's tag completion serves every line edit inside it, the editor's included.
    auto* completion = shown.view()->window()->findChild<PLMCompileSheetFieldCompletion*>();
    ASSERT_TRUE(completion);
    // The bracket in front shows that a tag need not start the field. The offered entries leave
    // out the opening characters but repeat the letters already typed: for ti the entry is time>
    // and not me>.
    field->setText(QStringLiteral("[<$ti"));
    field->setCursorPosition(int(field->text().size()));
    platform::Range range;
    const std::optional<QStringList> offered = PLMCompileSheetFieldCompletion::completionsForLineEdit(*field, &range);
    ASSERT_TRUE(offered);
    EXPECT_TRUE(offered->contains(QStringLiteral("time>"))) << offered->join(u' ').toStdString();
    EXPECT_TRUE(completion->offerCompletions(*field, false));
}

// Runs similar partial tags through different fields, since the field decides which tags are
// offered: a tag that completes in a header cell must give nothing in the image field.
TEST_F(CompileFormatMarkupPanes, EachTextCompletesThePlaceholdersOfItsKind)
{
    PLMCompileFormatEditorController& shown = editor();
    shown.setSelectedFileType(2);
    ASSERT_TRUE(shown.selectPane(QStringLiteral("TEXTLAYOUT")));
    // The document's opening text is plain text: it completes the tags of prefixes and suffixes (item tags
    // such as the synopsis among them), and the chosen rest replaces the partial word undoably.
    auto* prefix = qobject_cast<QPlainTextEdit*>(
        dynamic_cast<PLMCompileFormatOptionsPane&>(*shown.pane(QStringLiteral("TEXTLAYOUT")))
            .control(PLMCompileFormatDocumentPrefixString));
    ASSERT_TRUE(prefix);
    auto* completion = prefix->findChild<PLMPlainTextTagCompletion*>();
    ASSERT_TRUE(completion);
    prefix->setPlainText(QStringLiteral("Intro\n<$syn"));
    // Setting the text leaves the cursor at the start, outside the tag, so it has to be moved
    // behind the partial word first.
    prefix->moveCursor(QTextCursor::End);
    const std::optional<QStringList> offered = PLMPlainTextTagCompletion::completionsForTextView(
        *prefix, PLMTextViewTagsAutoComplete::FormatEditorAffixes, nullptr);
    ASSERT_TRUE(offered);
    EXPECT_TRUE(offered->contains(QStringLiteral("synopsis>"))) << offered->join(u' ').toStdString();
    ASSERT_TRUE(completion->offerCompletions(false));
    // The entry replaces syn and is not added after it, which would give synsynopsis>.
    completion->insertCompletion(QStringLiteral("synopsis>"));
    EXPECT_EQ(prefix->toPlainText(), QStringLiteral("Intro\n<$synopsis>"));
    EXPECT_EQ(shown.formatCompileOptions().value(PLMCompileFormatDocumentPrefixString).toString(),
        QStringLiteral("Intro\n<$synopsis>"));
    // One undo must bring back the partial word, so removing it and inserting the entry have to
    // form a single undo step.
    prefix->undo();
    EXPECT_EQ(prefix->toPlainText(), QStringLiteral("Intro\n<$syn"));
    // Outside a tag there is nothing to offer.
    prefix->setPlainText(QStringLiteral("Intro"));
    prefix->moveCursor(QTextCursor::End);
    // The optional itself must be empty; an empty list inside it would fail this check.
    EXPECT_FALSE(PLMPlainTextTagCompletion::completionsForTextView(*prefix, 1, nullptr));

    // Title prefixes take the same kind; header and footer cells take page numbers; other fields general text.
    auto* titlePrefix = shown.view()->findChild<QLineEdit*>(QStringLiteral("titlePrefixField"));
    ASSERT_TRUE(titlePrefix);
    EXPECT_EQ(PLMCompileSheetFieldCompletion::placeholderTypeForWidget(titlePrefix),
        PLMTextViewTagsAutoComplete::FormatEditorAffixes);
    ASSERT_TRUE(shown.selectPane(QStringLiteral("PAGESETTINGS")));
    auto& pages = dynamic_cast<PLMCompileFormatPageSettingsPane&>(*shown.pane(QStringLiteral("PAGESETTINGS")));
    ASSERT_TRUE(pages.headerAndFooterTableView());
    // Stands in for a cell editor: being a child of the table's viewport marks it as one for the
    // completion. It lives on the stack and is destroyed before the table, so it detaches itself
    // and is not deleted a second time by its parent.
    QLineEdit cellEditor(pages.headerAndFooterTableView()->viewport());
    // The earlier tag is left unclosed on purpose. The completion has to work on the one at the
    // cursor, pagec, and not be misled by the first.
    cellEditor.setText(QStringLiteral("Page <$p of <$pagec"));
    cellEditor.setCursorPosition(int(cellEditor.text().size()));
    const std::optional<QStringList> pageTags
        = PLMCompileSheetFieldCompletion::completionsForLineEdit(cellEditor, nullptr);
    ASSERT_TRUE(pageTags);
    EXPECT_TRUE(pageTags->contains(QStringLiteral("pagecount>")));
    shown.setSelectedFileType(7);
    ASSERT_TRUE(shown.selectPane(QStringLiteral("PLAINTEXT")));
    auto* imageField
        = qobject_cast<QLineEdit*>(dynamic_cast<PLMCompileFormatOptionsPane&>(*shown.pane(QStringLiteral("PLAINTEXT")))
                                       .control(PLMCompileFormatPlainTextImageReplacementString));
    ASSERT_TRUE(imageField);
    imageField->setText(QStringLiteral("<$pagec"));
    // Position 7 is the end of the seven characters, right behind the partial word, so a cursor
    // outside the tag cannot be the reason that nothing is offered.
    imageField->setCursorPosition(7);
    EXPECT_FALSE(PLMCompileSheetFieldCompletion::completionsForLineEdit(*imageField, nullptr));
    // The LaTeX texts and the script complete nothing of the sort.
    shown.setSelectedFileType(31);
    ASSERT_TRUE(shown.selectPane(QStringLiteral("LATEX")));
    auto* latex = dynamic_cast<PLMCompileFormatOptionsPane&>(*shown.pane(QStringLiteral("LATEX")))
                      .control(PLMCompileFormatMMDLaTeXHeaderString);
    ASSERT_TRUE(latex);
    EXPECT_FALSE(latex->findChild<PLMPlainTextTagCompletion*>());
}

// The text view and the data cell of the selected row show the same value, and an edit in either
// must reach the other.
TEST_F(CompileFormatMarkupPanes, TheMetadataTextViewEditsTheSelectedFieldsValue)
{
    editor();
    auto& pane = shownPane<PLMCompileFormatMetadataPane>(QStringLiteral("MMDMETADATA"), 30);
    pane.setMultiMarkdownMetaData(QVariantList {QVariantMap {{QStringLiteral("isProjectMetaDataHolder"), true}},
        QVariantMap {
            {QStringLiteral("key"), QStringLiteral("Abstract")}, {QStringLiteral("data"), QStringLiteral("One")}}});
    QTableWidget* table = pane.metaDataTableView();
    QPlainTextEdit* text = pane.metaDataTextView();
    ASSERT_TRUE(table && text);
    EXPECT_TRUE(text->findChild<PLMPlainTextTagCompletion*>());
    table->selectRow(1);
    EXPECT_TRUE(text->isEnabled());
    EXPECT_EQ(text->toPlainText(), QStringLiteral("One"));
    // A value of several lines is typed here and shows in the table.
    text->setPlainText(QStringLiteral("First line\nsecond line"));
    EXPECT_EQ(pane.multiMarkdownMetaData().at(1).toMap().value(QStringLiteral("data")).toString(),
        QStringLiteral("First line\nsecond line"));
    EXPECT_EQ(table->item(1, 1)->text(), QStringLiteral("First line\nsecond line"));
    // The opposite direction, from the cell to the text view, while the row is still selected.
    table->item(1, 1)->setText(QStringLiteral("Changed"));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Changed"));
    // The project's row and a selection of several rows leave it empty and disabled.
    table->selectRow(0);
    EXPECT_FALSE(text->isEnabled());
    EXPECT_TRUE(text->toPlainText().isEmpty());
    // Selects both rows, the project's row among them, so there is no single value to show.
    table->selectAll();
    EXPECT_FALSE(text->isEnabled());
    EXPECT_TRUE(pane.multiMarkdownMetaData().at(0).toMap().value(QStringLiteral("isProjectMetaDataHolder")).toBool());
    // Emptying the view on a change of selection must not count as an edit. If it did, the blank
    // text would overwrite Changed here or add data to the project's row.
    EXPECT_EQ(
        pane.multiMarkdownMetaData().at(1).toMap().value(QStringLiteral("data")).toString(), QStringLiteral("Changed"));
}
