// The compile window's metadata tab: the sections each output type shows, the fields editing the project
// options, contributor details, the metadata tables and the MultiMarkdown block's coloured preview.

#include "CompileSheetTestSupport.h"

#include "app/compile/PLMEBookGenerator.h"
#include "app/compile/PLMMultiMarkdownOutputs.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/compilesheet/PLMCompileMetaDataPane.h"
#include "app/compilesheet/PLMCompileMetaDataTable.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/controls/PLMOptionsController.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/DragOperation.h"
#include "platform/appkit/Popover.h"
#include "support/ExternalTool.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QVBoxLayout>

namespace compilemetadatapanetest {

// MultiMarkdown rows use the lower-case keys "key" and "data", while title page rows use "Key" and
// "Value". QVariantMap compares its keys by case, so a row built in one shape never equals a row
// in the other.
QVariantMap mmdRow(const QString& key, const QString& data)
{
    return {{QStringLiteral("key"), key}, {QStringLiteral("data"), data}};
}

// A pane built on a page of its own, editing a record of project options.
struct PaneOnPage {
    // The values become the project options before any view exists, so the fields can be checked
    // for showing what was stored as soon as the pane is built. Content goes into the controller
    // ahead of buildViews for the same reason.
    PaneOnPage(const QVariantMap& values = {})
        : options(PLMOptionsRecord::make(values))
    {
        // Constructing the layout with the page as its parent installs it there and hands it to
        // the page, which deletes it. It has to exist before buildViews is given the page to fill.
        new QVBoxLayout(&page);
        controller.setContent(options);
        pane.buildViews(page, controller);
        page.resize(640, 600);
    }
    // Members are destroyed in reverse order of declaration: the pane goes first, then the
    // controller, the record pointer and last the page with its widgets. Keep the page declared
    // first, so that the pane and controller never outlive the widgets they were given.
    QWidget page;
    PLMOptionsRecordPointer options;
    PLMOptionsController controller;
    PLMCompileMetaDataPane pane;
};

// One pane is taken through the whole table instead of a new one for each row, so a section left
// over from the previous type would show up as an extra name in the next comparison.
TEST(CompileMetaDataPane, EachOutputTypeShowsItsSections)
{
    // The row says what update(type, pandoc) should leave on show. The Pandoc flag matters apart
    // from the type: 30 without it has the MultiMarkdown section straight in the tab, while 30
    // with it gains pandocMetaDataView, an aligned field and the scroll view.
    const struct {
        quint64 type;
        bool pandoc;
        QString sections; // after the general section
        QString aligned;
        bool scrolls;
        bool versionButton; // with the user default on
    } cases[] {
        {1, false, "metaDataDivider pdfMetaDataView", "topPDFMetaDataField", true, false},
        {11, false, "metaDataDivider eBookMetaDataView", "contributorsTokenField", true, true},
        {12, false, "metaDataDivider eBookMetaDataView", "contributorsTokenField", true, false},
        {13, false, "metaDataDivider eBookMetaDataView", "contributorsTokenField", true, false},
        {15, false, "metaDataDivider eBookMetaDataView", "contributorsTokenField", true, false},
        {52, true, "metaDataDivider eBookMetaDataView pandocMetaDataView",
            "contributorsTokenField topPandocMetaDataField", true, true},
        {10, false, "metaDataDivider fountainTitlePageView", "", false, false},
        {30, false, "metaDataDivider mmdMetaDataView", "", false, false},
        {31, false, "metaDataDivider mmdMetaDataView", "", false, false},
        {30, true, "metaDataDivider mmdMetaDataView pandocMetaDataView", "topPandocMetaDataField", true, false},
        {50, true, "metaDataDivider mmdMetaDataView pandocMetaDataView", "topPandocMetaDataField", true, false},
        {51, true, "metaDataDivider mmdMetaDataView pandocMetaDataView", "topPandocMetaDataField", true, false},
        {0, false, "", "", true, false},
        {7, false, "", "", true, false},
        {9, false, "", "", true, false},
        {17, false, "", "", true, false},
        {2, false, "metaDataDivider rtfMetaDataView", "topRTFMetaDataField", true, false},
        {4, false, "metaDataDivider rtfMetaDataView", "topRTFMetaDataField", true, false},
        {6, false, "metaDataDivider rtfMetaDataView", "topRTFMetaDataField", true, false},
        {8, false, "metaDataDivider rtfMetaDataView", "topRTFMetaDataField", true, false},
        {16, false, "metaDataDivider rtfMetaDataView", "topRTFMetaDataField", true, false},
    };
    // The default is switched on for the whole loop, so a hidden version button in a row is due to
    // the file type. Types 11 and 52 are the two rows that expect it; 12, 13 and 15 show the same
    // e-book section without it.
    platform::UserDefaults::standard().setBool(QStringLiteral("PLMShowAppleBooksVersionOption"), true);
    PaneOnPage shown;
    // The page has to be on show for its layouts to place the fields, which the position check for
    // type 2 depends on.
    shown.page.show();
    for (const auto& sample : cases) {
        // Type 30 occurs twice in the table, so the label carries the flag as well: a failure
        // reads "30" or "30 pandoc".
        const std::string label = std::to_string(sample.type) + (sample.pandoc ? " pandoc" : "");
        shown.pane.update(sample.type, sample.pandoc);
        // The general section heads the list for each type. List equality also checks order, so
        // sections stacked in the wrong sequence fail as surely as a missing one.
        QStringList expected {QStringLiteral("generalMetaDataView")};
        expected << sample.sections.split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(shown.pane.shownViewNames(), expected) << label;
        EXPECT_EQ(shown.pane.alignedFieldNames(), sample.aligned.split(u' ', Qt::SkipEmptyParts)) << label;
        EXPECT_EQ(shown.pane.embedsMetaDataInScrollView(), sample.scrolls) << label;
        EXPECT_EQ(shown.pane.scrollView()->isHidden(), !sample.scrolls) << label;
        EXPECT_EQ(shown.pane.eBookVersionButton()->isHidden(), !sample.versionButton) << label;
        // The sections' first fields start where the title field does.
        if (sample.type == 2) {
            // Qt lays widgets out in answer to posted events. Both calls flush them, so that the
            // positions read next belong to type 2 and not to the type shown before it.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            const QWidget* title = shown.pane.titleTextField();
            const auto* subject = shown.pane.section(QStringLiteral("rtfMetaDataView"))
                                      ->findChild<QLineEdit*>(QStringLiteral("PLMCompileProjectDocumentSubjects"));
            ASSERT_NE(subject, nullptr);
            // Two fields that were never placed would both sit at 0 and compare equal, so the
            // title field must first prove to have been moved off the left edge.
            EXPECT_GT(title->mapTo(&shown.page, QPoint()).x(), 0);
            EXPECT_EQ(title->mapTo(&shown.page, QPoint()).x(), subject->mapTo(&shown.page, QPoint()).x());
        }
    }
    // With the default gone, a further update to type 11, which showed the button in the loop,
    // must hide it. The default therefore has to be consulted on each update and not just when the
    // views are built.
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMShowAppleBooksVersionOption"));
    shown.pane.update(11, false);
    EXPECT_TRUE(shown.pane.eBookVersionButton()->isHidden());

    // From MultiMarkdown (the stack straight in the tab) back to RTF: the stack scrolls again, at least 375
    // points high; only Pandoc ePub enables its chapter split.
    shown.pane.update(30, false);
    // Parentage tells the two arrangements apart: here the stack is a direct child of the page,
    // while after the change to type 2 it is the scroll area's own widget.
    EXPECT_EQ(shown.pane.stackView()->parentWidget(), &shown.page);
    shown.pane.update(2, false);
    EXPECT_EQ(shown.pane.scrollView()->widget(), shown.pane.stackView());
    EXPECT_GE(shown.pane.scrollView()->minimumHeight(), 375);
    // The control is looked up once by object name and kept, so the checks below follow the same
    // widget from type to type.
    auto* split = shown.page.findChild<QWidget*>(QStringLiteral("PLMCompileProjectPandocEPubSplitAtChapterLevel"));
    ASSERT_NE(split, nullptr);
    shown.pane.update(50, true);
    // Type 50 shows the Pandoc section too, so the control is present but disabled. Whether it can
    // be used depends on the type and not on its section being shown.
    EXPECT_FALSE(split->isEnabled());
    // A value arriving later (an undo) leaves it off.
    shown.options->setValue(PLMCompileProjectPandocEPubSplitAtChapterLevel, qint64(3));
    EXPECT_FALSE(split->isEnabled());
    shown.pane.update(52, true);
    EXPECT_TRUE(split->isEnabled());
}

// Checks both directions of the binding, from field to option and from option to field, and then
// that replacing the whole record moves the binding over to the new one.
TEST(CompileMetaDataPane, FieldsEditTheProjectOptions)
{
    PaneOnPage shown({{PLMCompileProjectDocumentAuthors, QStringList {QStringLiteral("Ann Author")}},
        {PLMCompileProjectDocumentComments, QStringLiteral("First line")}});
    shown.pane.update(2, false);
    auto* authors = shown.page.findChild<QLineEdit*>(QStringLiteral("authorsTokenField"));
    auto* company = shown.page.findChild<QLineEdit*>(PLMCompileProjectDocumentCompany);
    auto* comments = shown.page.findChild<QPlainTextEdit*>(PLMCompileProjectDocumentComments);
    // Contributors and PDF keywords belong to sections that type 2 does not show. They are still
    // found under the page, so the fields of unshown sections exist and stay bound.
    auto* contributors = shown.page.findChild<QLineEdit*>(QStringLiteral("contributorsTokenField"));
    auto* pdfKeywords = shown.page.findChild<QLineEdit*>(QStringLiteral("pdfKeywordsField"));
    ASSERT_TRUE(authors && company && comments && contributors && pdfKeywords);
    EXPECT_EQ(authors->text(), QStringLiteral("Ann Author"));
    EXPECT_EQ(comments->toPlainText(), QStringLiteral("First line"));

    // Names are separated by semicolons, trimmed, and dropped when empty: the double space, the
    // space before the last semicolon and the trailing semicolon all vanish, leaving two names.
    authors->setText(QStringLiteral("Ann Author;  Bob Writer ;"));
    // QLineEdit sends editingFinished on Return or loss of focus, not from setText, so the test
    // sends it to stand for the user leaving the field.
    Q_EMIT authors->editingFinished();
    EXPECT_EQ(shown.options->value(PLMCompileProjectDocumentAuthors).toStringList(),
        (QStringList {QStringLiteral("Ann Author"), QStringLiteral("Bob Writer")}));
    company->setText(QStringLiteral("Quill & Co"));
    Q_EMIT company->editingFinished();
    EXPECT_EQ(shown.options->value(PLMCompileProjectDocumentCompany).toString(), QStringLiteral("Quill & Co"));
    // A QPlainTextEdit has no editingFinished signal. The comments must reach the options as the
    // text changes, so no signal is sent by hand here.
    comments->setPlainText(QStringLiteral("Two\nlines"));
    EXPECT_EQ(shown.options->value(PLMCompileProjectDocumentComments).toString(), QStringLiteral("Two\nlines"));
    contributors->setText(QStringLiteral("Cy Editor"));
    Q_EMIT contributors->editingFinished();
    EXPECT_EQ(shown.options->value(PLMCompileProjectEBookContributors).toStringList(),
        QStringList {QStringLiteral("Cy Editor")});

    // The options changing elsewhere show in the fields; a new record (a reset) too.
    shown.options->setValue(PLMCompileProjectDocumentKeywords, QStringList {"sea", "storm"});
    // The reverse of splitting: a stored list is shown joined with "; ", so "sea" and "storm"
    // become "sea; storm".
    EXPECT_EQ(pdfKeywords->text(), QStringLiteral("sea; storm"));
    shown.options->setValue(PLMCompileProjectDocumentComments, QStringLiteral("Changed"));
    EXPECT_EQ(comments->toPlainText(), QStringLiteral("Changed"));
    const PLMOptionsRecordPointer other
        = PLMOptionsRecord::make({{PLMCompileProjectDocumentComments, QStringLiteral("Reset")},
            {PLMCompileProjectMultiMarkdownMetaData, QVariantList {mmdRow("Title", "T")}}});
    // Replacing the controller's content must rebind both the plain fields and the tables. The new
    // record holds a single MultiMarkdown row, which the row count below confirms.
    shown.controller.setContent(other);
    shown.pane.update(30, false);
    EXPECT_EQ(comments->toPlainText(), QStringLiteral("Reset"));
    EXPECT_EQ(shown.pane.mmdMetaDataTable().tableView()->tableModel().rowCount(), 1);
    // An edit after the swap has to land in the new record alone. The old one keeps "Changed",
    // which would be overwritten if a field still held on to the record it was built with.
    comments->setPlainText(QStringLiteral("Into the new one"));
    EXPECT_EQ(other->value(PLMCompileProjectDocumentComments).toString(), QStringLiteral("Into the new one"));
    EXPECT_EQ(shown.options->value(PLMCompileProjectDocumentComments).toString(), QStringLiteral("Changed"));
}

// Follows the details through three stages: options to rows, rows back to what is stored, and the
// popover's table, whose edits take the same way back into the options.
TEST(CompileMetaDataPane, ContributorDetailsRowsAndWhatIsStored)
{
    // The list is checked for its order as well as its content, through the first, fifth and last
    // entries. Each role pairs a stored code with a label for display.
    const QVariantList roles = PLMCompileMetaDataPane::contributorRoles();
    ASSERT_EQ(roles.size(), 14);
    EXPECT_EQ(roles.first().toMap().value("code"), "default");
    EXPECT_EQ(roles.at(4).toMap().value("label"), "Author");
    EXPECT_EQ(roles.last().toMap().value("code"), "oth");

    // Cy is an author and a contributor; Gone is in neither list any more.
    const QVariantMap options {{PLMCompileProjectDocumentAuthors, QStringList {"Ann", "Cy"}},
        {PLMCompileProjectEBookContributors, QStringList {"Cy", "Dee"}},
        {PLMCompileProjectEBookAuthorAndContributorDetails,
            QVariantMap {{"Ann", QVariantMap {{"FileAs", "Author, Ann"}}}, {"Cy", QVariantMap {{"Role", "edt"}}},
                {"Gone", QVariantMap {{"Role", "ill"}}}}}};
    // Builds a row in full, with an empty string where a person has no file-as name, because the
    // rows always carry all three keys while the stored details may leave some out.
    const auto row = [](const char* name, const char* fileAs, const char* role) {
        return QVariant(QVariantMap {{"Name", name}, {"FileAs", fileAs}, {"Role", role}});
    };
    // Authors come first and contributors after them, each in list order. Ann has no stored role
    // and gets "aut" as an author; Dee, a contributor without details, gets "default"; Cy's stored
    // "edt" appears in both of Cy's rows. Gone has details but is in neither list, so no row is
    // made.
    QVariantList rows = PLMCompileMetaDataPane::contributorDetailsRows(options);
    EXPECT_EQ(rows,
        (QVariantList {
            row("Ann", "Author, Ann", "aut"), row("Cy", "", "edt"), row("Cy", "", "edt"), row("Dee", "", "default")}));

    // The later of Cy's rows wins; "default" roles and empty file-as names are not stored.
    rows[2] = row("Cy", "Editor, Cy", "trl");
    // The capitals show that the default role is recognised whatever its case. Dee then has
    // neither a role nor a file-as name worth keeping, so no entry is stored under that name at
    // all.
    rows[3] = row("Dee", "", "DEFAULT");
    // Two rows that must be dropped: one for a name in neither list of the options, and one with
    // no name.
    rows << row("Gone", "X", "ill") << row("", "Y", "aut");
    // Ann's "aut" is now stored although it was filled in from the author list, since only
    // "default" counts as no role. Cy's entry comes from row 2, which replaces the "edt" of row 1.
    EXPECT_EQ(PLMCompileMetaDataPane::authorAndContributorDetailsFromRows(rows, options),
        (QVariantMap {{"Ann", QVariantMap {{"FileAs", "Author, Ann"}, {"Role", "aut"}}},
            {"Cy", QVariantMap {{"FileAs", "Editor, Cy"}, {"Role", "trl"}}}}));

    // The popover's table edits the details.
    PaneOnPage shown(options);
    shown.pane.update(11, false);
    shown.page.show();
    shown.pane.showContributorDetailsPopover();
    QTableWidget* table = shown.pane.contributorDetailsTableView();
    ASSERT_NE(table, nullptr);
    // Four rows again, because this pane starts from the original options and not from the rows
    // edited above. Cy still takes two of them, which puts Dee at row 3.
    ASSERT_EQ(table->rowCount(), 4);
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("Author, Ann"));
    // Column 1 is the file-as name. Changing the item's text is the edit itself; nothing else is
    // called to store it.
    table->item(3, 1)->setText(QStringLiteral("Dee, D."));
    auto* role = qobject_cast<QComboBox*>(table->cellWidget(3, 2));
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->currentData().toString(), QStringLiteral("default"));
    // The role is found by its code, held as the combo box's item data, so the test does not
    // depend on the label or on the position in the list.
    role->setCurrentIndex(role->findData(QStringLiteral("ill")));
    const QVariantMap stored = shown.options->value(PLMCompileProjectEBookAuthorAndContributorDetails).toMap();
    // Both edits were made one after the other and both must survive: storing the role may not
    // lose the file-as name set just before it.
    EXPECT_EQ(stored.value("Dee"), (QVariantMap {{"FileAs", "Dee, D."}, {"Role", "ill"}}));
    // The details are rebuilt from the rows, so an entry for a person no longer listed disappears
    // with the first edit.
    EXPECT_FALSE(stored.contains("Gone"));
    EXPECT_EQ(shown.pane.lastShownPopover()->contentView()->objectName(), "contributorDetailsPopoverView");
}

// The checks build on one another: each step starts from the rows and the selection the step
// before left behind, so inserting or reordering a step shifts the indexes that follow.
TEST(CompileMetaDataPane, MetaDataTablesInsertDeleteAndPasteKeyLines)
{
    PaneOnPage shown({{PLMCompileProjectMultiMarkdownMetaData, QVariantList {mmdRow("Title", "<$projecttitle>")}},
        {PLMCompileProjectFountainTitlePageMetaData,
            QVariantList {QVariantMap {{"Key", "Title"}, {"Value", "<$projecttitle>"}}}}});
    int beeps = 0;
    // The beep handler is shared by the whole process and this one refers to a local counter. The
    // previous handler is kept so that it can be put back before the counter goes out of scope.
    const auto previous = platform::setBeepHandler([&beeps] { ++beeps; });
    shown.pane.update(30, false);
    PLMCompileMetaDataTable& mmd = shown.pane.mmdMetaDataTable();
    // Reads the rows from the project options each time and not from the table, so the checks see
    // what would be compiled.
    const auto rowsOf = [&shown](const QString& key) { return shown.options->value(key).toList(); };

    // Pasted with nothing selected: at the end; a continuation line joins its key's value.
    QMimeData text;
    text.setText(QStringLiteral("Author: Ann\n  and Bob\nBase Header Level: 2"));
    // Three pasted lines make two rows. The indented line has no key of its own and is added to
    // Ann's value with its line break and indentation, giving "Ann\n  and Bob".
    ASSERT_TRUE(mmd.acceptPasteFromData(&text));
    EXPECT_EQ(rowsOf(PLMCompileProjectMultiMarkdownMetaData),
        (QVariantList {
            mmdRow("Title", "<$projecttitle>"), mmdRow("Author", "Ann\n  and Bob"), mmdRow("Base Header Level", "2")}));
    EXPECT_EQ(mmd.tableView()->selectedRowIndexes().toList(), QList<qsizetype> {1});
    // After the selected row; the first pasted row is selected.
    mmd.tableView()->selectRowIndexes(platform::IndexSet {0});
    // Row 0 was selected for this paste, so Subtitle goes in at 1. With the selection the first
    // paste left on row 1 it would have gone in at 2.
    text.setText(QStringLiteral("Subtitle: Rain"));
    ASSERT_TRUE(mmd.acceptPasteFromData(&text));
    EXPECT_EQ(rowsOf(PLMCompileProjectMultiMarkdownMetaData).at(1), mmdRow("Subtitle", "Rain"));
    EXPECT_EQ(mmd.tableView()->selectedRowIndexes().toList(), QList<qsizetype> {1});
    // Text without a key line, or none, beeps and changes nothing.
    text.setText(QStringLiteral("no key here\n: empty key"));
    // The second line does have a colon but nothing before it, so it does not count as a key line
    // either.
    EXPECT_FALSE(mmd.acceptPasteFromData(&text));
    EXPECT_FALSE(mmd.acceptPasteFromData(nullptr));
    // One beep for the unusable text and one for the null data, which is refused without being
    // read.
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(rowsOf(PLMCompileProjectMultiMarkdownMetaData).size(), 4);

    // Return adds an empty row after the selection, Delete removes the selected rows (a beep without).
    mmd.insertRow();
    // The last paste left row 1 selected, so the new row is at 2. It is an empty map: the keys are
    // absent until a cell is filled in.
    EXPECT_EQ(rowsOf(PLMCompileProjectMultiMarkdownMetaData).at(2), QVariantMap());
    // The selection has a gap on purpose. Of Title, Subtitle, the empty row, Author and Base
    // Header Level, rows 0 and 2 must go; taking out row 0 first without allowing for the shift
    // would remove Author in place of the empty row.
    mmd.tableView()->selectRowIndexes(platform::IndexSet {0, 2});
    mmd.removeSelectedRows();
    EXPECT_EQ(rowsOf(PLMCompileProjectMultiMarkdownMetaData),
        (QVariantList {
            mmdRow("Subtitle", "Rain"), mmdRow("Author", "Ann\n  and Bob"), mmdRow("Base Header Level", "2")}));
    // The deletion leaves no selection behind, so a second Delete finds nothing to remove and
    // gives the third beep.
    mmd.removeSelectedRows();
    EXPECT_EQ(beeps, 3);
    // Cells edit the rows.
    QAbstractItemModel& model = mmd.tableView()->tableModel();
    // Column 1 holds the row's "data" value. The edit must be readable both through the model and
    // in the stored options.
    ASSERT_TRUE(model.setData(model.index(2, 1), QStringLiteral("3")));
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), QStringLiteral("3"));
    EXPECT_EQ(rowsOf(PLMCompileProjectMultiMarkdownMetaData).at(2), mmdRow("Base Header Level", "3"));

    // Rows dragged inside the table move to the drop row; drags from elsewhere are refused.
    QMimeData dragged;
    // The same dragged data is offered twice below, first without a source and then with the table
    // as its source, so the answer changes on the source alone.
    ASSERT_TRUE(mmd.writeRows(*mmd.tableView(), platform::IndexSet {0, 1}, dragged));
    platform::DraggingInfo drop;
    drop.data = &dragged;
    EXPECT_EQ(mmd.validateDrop(*mmd.tableView(), drop, 3, platform::TableViewDropOperation::Above),
        platform::DragOperation::None);
    drop.source = mmd.tableView();
    EXPECT_EQ(mmd.validateDrop(*mmd.tableView(), drop, 3, platform::TableViewDropOperation::Above),
        platform::DragOperation::Move);
    // The drop row is counted before the dragged rows are taken out. Row 3 is the end of three
    // rows; with rows 0 and 1 lifted out, the insertion point becomes 3 - 2 = 1, behind Base
    // Header Level. The moved rows keep their order and are selected at 1 and 2.
    ASSERT_TRUE(mmd.acceptDrop(*mmd.tableView(), drop, 3, platform::TableViewDropOperation::Above));
    EXPECT_EQ(rowsOf(PLMCompileProjectMultiMarkdownMetaData),
        (QVariantList {
            mmdRow("Base Header Level", "3"), mmdRow("Subtitle", "Rain"), mmdRow("Author", "Ann\n  and Bob")}));
    EXPECT_EQ(mmd.tableView()->selectedRowIndexes().toList(), (QList<qsizetype> {1, 2}));

    // The title page table takes no pasted text; its rows are "Key" and "Value".
    PLMCompileMetaDataTable& fountain = shown.pane.fountainTitlePageTable();
    // Each table reorders under its own internal drag type.
    QMimeData titlePageDrag;
    ASSERT_TRUE(fountain.writeRows(*fountain.tableView(), platform::IndexSet {0}, titlePageDrag));
    // Comparing the complete format list shows that the drag carries this one type and nothing
    // else, such as plain text. As the MultiMarkdown table's type differs, neither table's rows
    // can be mistaken for the other's.
    EXPECT_EQ(titlePageDrag.formats(),
        QStringList {QStringLiteral("com.quorvane.plumener.compile-pboard-fountain-title-page-drag")});
    EXPECT_EQ(dragged.formats(),
        QStringList {QStringLiteral("com.quorvane.plumener.compile.pboard-mmd-project-metadata-drag")});
    shown.pane.update(10, false);
    text.setText(QStringLiteral("Credit: written by"));
    // The text would be a valid key line for the MultiMarkdown table; the refusal comes from the
    // table and not from the text.
    EXPECT_FALSE(fountain.canAcceptPasteFromData(&text));
    fountain.insertRow();
    // Column 0 writes "Key". The value is not touched, so the stored row has no "Value" entry, as
    // opposed to an empty one.
    fountain.setObjectValue(*fountain.tableView(), QStringLiteral("Credit"), fountain.tableView()->tableColumnAt(0), 1);
    EXPECT_EQ(rowsOf(PLMCompileProjectFountainTitlePageMetaData).at(1), (QVariantMap {{"Key", "Credit"}}));
    platform::setBeepHandler(previous);
}

TEST(CompileMetaDataPane, PreviewHelpTextColoursItsThreeSources)
{
    const PLMCompileMetaDataPane::ColouredText coloured = PLMCompileMetaDataPane::mmdMetaDataPreviewHelpText(true);
    EXPECT_EQ(coloured.text,
        "Project metadata may be combined with other metadata defined in the Compile format, and with the contents "
        "of any \"Metadata\" document found at the start of the draft contents.");
    // Each range is a start and a length into the text. Cutting the stretches out and comparing
    // words with colours checks the offsets without writing numbers down, so a change of wording
    // that shifts them is noticed.
    QMap<QString, QColor> stretches;
    for (const auto& [range, colour] : coloured.colours)
        stretches.insert(coloured.text.mid(range.first, range.second), colour);
    EXPECT_EQ(stretches,
        (QMap<QString, QColor> {{"Project metadata", PLMCompileDraftHelper::mmdProjectMetaDataPreviewColor()},
            {"metadata defined in the Compile format", PLMCompileDraftHelper::mmdCompileFormatMetaDataPreviewColor()},
            {"\"Metadata\" document", PLMCompileDraftHelper::mmdDocumentMetaDataPreviewColor()}}));
    // Without colouring the sentence stays the same and just the colour ranges are left out.
    const PLMCompileMetaDataPane::ColouredText plain = PLMCompileMetaDataPane::mmdMetaDataPreviewHelpText(false);
    EXPECT_EQ(plain.text, coloured.text);
    EXPECT_TRUE(plain.colours.isEmpty());
}

// Adds nothing to the shared fixture; googletest takes the suite name from the class. The tests
// using it need a project and the whole compile window, where those above make do with a bare
// pane.
class CompileSheetMetaData : public compilesheettest::CompileSheetTest { };

TEST_F(CompileSheetMetaData, ThePreviewColoursEachLineBySource)
{
    // English quotes: no quotes language line.
    platform::UserDefaults::standard().setInteger(QStringLiteral("PLMMultiMarkdownExportLanguage"), 2);
    writeSettings(30, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    // A "Metadata" document at the start of the draft, the format's rows around the project's.
    const PLMBinderDocumentPointer first = document->binderDocumentForUniqueID(project->chapterOne->uniqueID());
    ASSERT_TRUE(first);
    // The title is what makes the first document a metadata source. Renaming it later in this test
    // takes that source away again, though its text stays.
    first->setTitle(QStringLiteral("Metadata"));
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(first);
    ASSERT_TRUE(storage);
    storage->replaceCharacters(platform::Range(0, storage->length()), QStringLiteral("Subtitle: From the draft\n"));
    sheet.chooseFileType(30);
    sheet.projectCompileOptions()->setValue(
        PLMCompileProjectMultiMarkdownMetaData, QVariantList {mmdRow("Author", "Ann")});
    PLMCompileMetaDataPane& pane = sheet.metaDataPane();
    // The window's own function is copied before being replaced. The wrapper calls the copy, since
    // calling pane.previewSettings would make it call itself, and the copy is also what restores
    // the pane for the last part of the test.
    const auto windowSettings = pane.previewSettings;
    pane.previewSettings = [windowSettings] {
        PLMCompileMetaDataPane::PreviewSettings settings = windowSettings();
        // The placeholder row marks where the project's rows go among the format's, so Author
        // comes out between Title and Base Header Level. All other settings stay as the window
        // supplies them.
        settings.formatCompileOptions.insert(PLMCompileFormatMultiMarkdownMetaData,
            QVariantList {mmdRow("Title", "Book"), PLMCompileDraftHelper::mmdProjectMetaDataPlaceholder(),
                mmdRow("Base Header Level", "2")});
        return settings;
    };
    int sources = 0;
    const auto [block, runs] = PLMCompileMetaDataPane::mmdMetaDataPreview(pane.previewSettings(), &sources);
    EXPECT_EQ(sources, 3);
    // The draft document's line follows the project's rows and still comes before the format's
    // last row. The blank line at the end closes the block.
    EXPECT_EQ(block, "Title: Book  \nAuthor: Ann  \nSubtitle: From the draft\nBase Header Level: 2\n\n");

    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::MetaDataTab);
    pane.showMMDMetaDataPreview();
    QTextEdit* preview = pane.mmdMetaDataPreviewTextView();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->toPlainText().trimmed(), block.trimmed());
    // The keys must match the block's lines to the letter, including the two spaces that end the
    // Title and Author lines. Title and Base Header Level share a colour, as both come from the
    // format although other sources lie between them.
    const QMap<QString, QColor> expected {
        {"Title: Book  ", PLMCompileDraftHelper::mmdCompileFormatMetaDataPreviewColor()},
        {"Author: Ann  ", PLMCompileDraftHelper::mmdProjectMetaDataPreviewColor()},
        {"Subtitle: From the draft", PLMCompileDraftHelper::mmdDocumentMetaDataPreviewColor()},
        {"Base Header Level: 2", PLMCompileDraftHelper::mmdCompileFormatMetaDataPreviewColor()}};
    // The loop passes over lines it does not know, so without a count it would succeed even if no
    // line matched.
    int checked = 0;
    for (QTextBlock line = preview->document()->begin(); line.isValid(); line = line.next()) {
        if (!expected.contains(line.text()))
            continue;
        ++checked;
        // A line can consist of several fragments with different formats, so the colour is checked
        // on all of them and not just at the start of the line.
        for (auto fragment = line.begin(); !fragment.atEnd(); ++fragment)
            EXPECT_EQ(fragment.fragment().charFormat().foreground().color(), expected.value(line.text()))
                << line.text().toStdString();
    }
    EXPECT_EQ(checked, 4);
    if (const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR"); !folder.isEmpty())
        pane.lastShownPopover()->contentView()->grab().save(folder + QStringLiteral("/metadata-mmd-preview.png"));
    // The help label holds rich text, where a colour appears by its hexadecimal name. Finding the
    // document colour there ties the explanation to the colour used in the preview.
    EXPECT_TRUE(pane.mmdMetaDataPreviewHelpLabel()->text().contains(
        PLMCompileDraftHelper::mmdDocumentMetaDataPreviewColor().name()));

    // One source only: plain text, no colours in the help.
    pane.previewSettings = windowSettings;
    first->setTitle(QStringLiteral("Chapter One"));
    pane.showMMDMetaDataPreview();
    // The text view is the one fetched at the first showing: the pane must switch the same view
    // from coloured to plain text when the preview is shown again.
    EXPECT_FALSE(preview->acceptRichText());
    EXPECT_FALSE(pane.mmdMetaDataPreviewHelpLabel()->text().contains("span"));
    platform::UserDefaults::standard().removeObject(QStringLiteral("PLMMultiMarkdownExportLanguage"));
}

TEST_F(CompileSheetMetaData, TheTabFollowsTheWindowsType)
{
    // A project format writing MultiMarkdown in Pandoc's syntax.
    QVariantMap pandocFormat = PLMCompileDraftHelper::defaultCompileFormatOptions();
    // The format starts as a copy of the default options and gets its own identifier, name and
    // file types, so the Pandoc syntax flag is the setting that matters to the tab.
    pandocFormat.insert(PLMCompileFormatIdentifier, QStringLiteral("P-PANDOC"));
    pandocFormat.insert(PLMCompileFormatName, QStringLiteral("Pandoc Flavour"));
    pandocFormat.insert(PLMCompileFormatSupportedFileTypes, compilesheettest::types({30}));
    pandocFormat.insert(PLMCompileFormatMMDUsesPandocSyntax, true);
    PLMCompileFormatDataManager formatWriter;
    formatWriter.setFormatCompileOptions(pandocFormat);
    // The format is written into the project's formats folder before the window opens, so that it
    // can be chosen by its identifier further down.
    documenttest::writeBytes(projectFormats() + QStringLiteral("/Pandoc.plmformat"), formatWriter.xmlData());
    writeSettings(1, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    auto choose = [&sheet](quint64 value) { compilesheettest::chooseFileType(sheet, value); };
    // Screenshots of the tab land in PLM_SCREENSHOT_DIR when it is set.
    auto screenshot = [&sheet](const QString& name) {
        const QString folder = qEnvironmentVariable("PLM_SCREENSHOT_DIR");
        if (folder.isEmpty())
            return;
        sheet.window()->resize(1180, 760);
        // Lets the new window size reach the layouts before the picture is taken.
        QCoreApplication::processEvents();
        sheet.window()->grab().save(folder + QStringLiteral("/metadata-") + name + QStringLiteral(".png"));
    };
    sheet.setSelectedOptionsTab(PLMCompileDraftSheetController::MetaDataTab);
    PLMCompileMetaDataPane& pane = sheet.metaDataPane();
    choose(1);
    EXPECT_EQ(pane.shownViewNames(), (QStringList {"generalMetaDataView", "metaDataDivider", "pdfMetaDataView"}));
    screenshot(QStringLiteral("pdf"));
    choose(11);
    EXPECT_EQ(pane.shownViewNames(), (QStringList {"generalMetaDataView", "metaDataDivider", "eBookMetaDataView"}));
    // The identifier field sits in the e-book section and edits the ePub identifier.
    QLineEdit* identifier = pane.eBookUUIDTextField();
    // The section must contain the very widget the pane hands out, so that the edit below goes
    // through the field the user sees.
    EXPECT_TRUE(pane.section(QStringLiteral("eBookMetaDataView"))->isAncestorOf(identifier));
    identifier->setText(QStringLiteral("urn:isbn:9780000000002"));
    Q_EMIT identifier->editingFinished();
    EXPECT_EQ(sheet.projectCompileOptions()->value(PLMCompileProjectEBookEPUBUniqueIdentifier).toString(),
        QStringLiteral("urn:isbn:9780000000002"));
    screenshot(QStringLiteral("epub3"));
    // Escape over the contributor details closes them, not the window.
    QApplication::processEvents();
    pane.showContributorDetailsPopover();
    platform::Popover* details = pane.lastShownPopover();
    ASSERT_TRUE(details && details->isShown());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // The key goes to the window and not to the popover. The window therefore has to close an open
    // popover first and use up the key, or it would close itself.
    QApplication::sendEvent(sheet.window(), &escape);
    EXPECT_FALSE(details->isShown());
    EXPECT_TRUE(sheet.window()->isVisible());
    choose(30);
    EXPECT_EQ(pane.shownViewNames(), (QStringList {"generalMetaDataView", "metaDataDivider", "mmdMetaDataView"}));
    EXPECT_FALSE(pane.embedsMetaDataInScrollView());
    // Choosing the Pandoc-syntax format brings the Pandoc section, and the stack scrolls again.
    sheet.selectFormatWithIdentifierIfPossible(QStringLiteral("P-PANDOC"));
    // Selecting a format may leave the current one in place, as the method's name allows, so the
    // change is confirmed before the sections are judged.
    ASSERT_EQ(sheet.currentFormatIdentifier(), QStringLiteral("P-PANDOC"));
    EXPECT_EQ(pane.shownViewNames(),
        (QStringList {"generalMetaDataView", "metaDataDivider", "mmdMetaDataView", "pandocMetaDataView"}));
    EXPECT_TRUE(pane.embedsMetaDataInScrollView());
    // The file type stays at 30 throughout; going back to the default format is enough to take the
    // Pandoc section and the scrolling away.
    sheet.selectFormatWithIdentifierIfPossible(PLMCompileDefaultFormatIdentifier);
    EXPECT_FALSE(pane.embedsMetaDataInScrollView());
    // The rows are the window's: the window's insert goes after the table's selected row and shows there.
    const qsizetype rows = sheet.mmdMetaData().size();
    // With at least two rows, position 1 differs from the end of the list, so the check below can
    // tell "after the selected row" from "appended".
    ASSERT_GE(rows, 2);
    pane.mmdMetaDataTable().tableView()->selectRowIndexes(platform::IndexSet {0});
    // The insert is called on the window and not on the table, which shows that the window uses
    // the table's selection and that the table shows rows changed from outside it.
    sheet.insertMMDMetaData();
    EXPECT_EQ(pane.mmdMetaDataTable().tableView()->tableModel().rowCount(), int(rows + 1));
    EXPECT_EQ(sheet.mmdMetaData().at(1), QVariantMap());
    screenshot(QStringLiteral("mmd"));

    // The title field is bound with the project's name as its placeholder, and a reset shows the saved title.
    QLineEdit* title = pane.titleTextField();
    EXPECT_EQ(title->placeholderText(), QStringLiteral("Novel"));
    title->setText(QStringLiteral("A Storm"));
    Q_EMIT title->editingFinished();
    EXPECT_EQ(sheet.projectCompileOptions()->value(PLMCompileProjectDocumentTitle).toString(), "A Storm");
    ASSERT_TRUE(sheet.saveCompileSettings());
    // The options now differ from what was just saved. The reset has to discard this value and
    // bring "A Storm" back into the field.
    sheet.projectCompileOptions()->setValue(PLMCompileProjectDocumentTitle, QStringLiteral("Unsaved"));
    sheet.resetAndClose(false);
    EXPECT_EQ(pane.titleTextField()->text(), QStringLiteral("A Storm"));
}

// The tab's e-book metadata in a Pandoc ePub: two authors, the identifier and the language reach the package
// file, which epubcheck accepts; the contributor's role and file-as reach the options the e-book side reads.
TEST_F(CompileSheetMetaData, APandocEPubCarriesTheTabsMetaData)
{
    REQUIRE_TOOL("pandoc");
    REQUIRE_TOOL("unzip");
    writeSettings(52, {});
    PLMCompileDraftSheetController& sheet = openSheet();
    // Having pandoc installed does not mean the window lists this type, so the menu is asked
    // before the type is chosen.
    if (sheet.fileTypePopUp()->findData(quint64(52)) < 0)
        SKIP_OR_FAIL_IN_CI() << "Pandoc ePub is not offered";
    sheet.chooseFileType(52);
    ASSERT_EQ(sheet.selectedCompileFileType(), 52u);
    QWidget* tab = sheet.metaDataPane().stackView();
    // Edits a field as a user would, by setting the text and then leaving it. Looking fields up by
    // name inside the tab makes the metadata travel through the views instead of being written
    // into the options directly.
    const auto edit = [tab](const QString& name, const QString& text) {
        auto* field = tab->findChild<QLineEdit*>(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        field->setText(text);
        Q_EMIT field->editingFinished();
    };
    edit(QStringLiteral("authorsTokenField"), QStringLiteral("Ann Author; Bob Writer"));
    edit(QStringLiteral("contributorsTokenField"), QStringLiteral("Cy Editor"));
    edit(QStringLiteral("eBookUUIDTextField"), QStringLiteral("urn:isbn:9780000000002"));
    edit(PLMCompileProjectEBookLanguage, QStringLiteral("en-GB"));
    // A click toggles the box and sends the signals a user's click would; the next check confirms
    // that it ended up on.
    tab->findChild<QCheckBox*>(PLMCompileProjectEBookUseCustomIdentifier)->click();
    EXPECT_TRUE(sheet.projectCompileOptions()->value(PLMCompileProjectEBookUseCustomIdentifier).toBool());
    PLMCompileMetaDataPane& pane = sheet.metaDataPane();
    pane.showContributorDetailsPopover();
    QTableWidget* details = pane.contributorDetailsTableView();
    // Two authors and one contributor make three rows, with the authors first, so Cy Editor is at
    // row 2.
    ASSERT_EQ(details->rowCount(), 3);
    details->item(2, 1)->setText(QStringLiteral("Editor, Cy"));
    auto* role = qobject_cast<QComboBox*>(details->cellWidget(2, 2));
    role->setCurrentIndex(role->findData(QStringLiteral("edt")));

    // The compile helper works on settings handed over from the window. This step must come after
    // the edits above, or the helper would compile without them.
    PLMCompileRun(sheet).applyCompileSettingsToCompileDraftHelper();
    PLMCompileDraftHelper& engine = *sheet.compileDraftHelper();
    const QVariantMap carried = engine.projectCompileOptions()
                                    .value(PLMCompileProjectEBookAuthorAndContributorDetails)
                                    .toMap()
                                    .value(QStringLiteral("Cy Editor"))
                                    .toMap();
    EXPECT_EQ(carried, (QVariantMap {{"FileAs", "Editor, Cy"}, {"Role", "edt"}}));
    const QString epub = pathFor(QStringLiteral("Novel.epub"));
    platform::Error error;
    // The metadata comes from the e-book generator, as the program installs it at launch.
    PLMEBookGenerator::installPandocCoverWriter();
    const bool written = PLMMultiMarkdownOutputs(engine).writeCompiledText_toPath(
        engine.compiledAttributedString(), epub, nullptr, &error);
    // The installed services are shared by the process. They are cleared before the result is
    // checked, because a failed ASSERT leaves the test at once and would hand them on to later
    // tests.
    PLMMultiMarkdownOutputs::setEBookServices({});
    ASSERT_TRUE(written) << error.localizedDescription().toStdString();
    // With -p, unzip prints the package file to standard output, so nothing has to be unpacked on
    // disk.
    const testtools::ToolResult opf = testtools::runTool("unzip", {"-p", epub, "EPUB/content.opf"});
    for (const char* expected :
        {"Ann Author", "Bob Writer", "urn:isbn:9780000000002", "<dc:language>en-GB</dc:language>"})
        EXPECT_TRUE(opf.standardOutput.contains(expected)) << expected << "\n" << opf.standardOutput.toStdString();
    // Debian's epubcheck is a jar behind a link, run by java where no jar launcher is registered.
    if (const QString checker = QFileInfo(testtools::findTool("epubcheck")).canonicalFilePath(); !checker.isEmpty()) {
        // Links were resolved to reach the real file, whose ending tells a jar from a program that
        // runs by itself. Where no epubcheck is found the path is empty and this check is left
        // out.
        const testtools::ToolResult check = checker.endsWith(QLatin1String(".jar"))
            ? testtools::runTool("java", {"-jar", checker, epub})
            : testtools::runTool(checker, {epub});
        EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString() << check.standardError.toStdString();
    }
}

// With a title page item of fields first in the draft, the window's title-page rows are the item's fields, and
// an edit of the rows goes into the item: the two are one source for the next compile.
TEST_F(CompileSheetMetaData, TitlePageRowsAreTheTitlePageItems)
{
    // The saved rows hold placeholders while the item holds real names, so it is plain from the
    // values which of the two the window shows.
    const QVariantList defaults {QVariantMap {{"Key", "Title"}, {"Value", "<$projecttitle>"}},
        QVariantMap {{"Key", "Author"}, {"Value", "<$author>"}}};
    writeSettings(10, {}, {},
        {{PLMCompileProjectFDXFirstPageIsTitle, true}, {PLMCompileProjectFountainTitlePageMetaData, defaults}});
    // The project is opened ahead of the window so that the first item's text can be replaced
    // before the window takes its rows from it.
    document = openProject(*project);
    const PLMBinderDocumentPointer first = document->binderDocumentForUniqueID(project->chapterOne->uniqueID());
    ASSERT_TRUE(first);
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(first);
    ASSERT_TRUE(storage);
    storage->replaceCharacters(
        platform::Range(0, storage->length()), QStringLiteral("Title: Night Train\nAuthor: Ann Writer"));
    PLMCompileDraftSheetController& sheet = openSheet();
    const QVariantList shown {QVariantMap {{"Key", "Title"}, {"Value", "Night Train"}},
        QVariantMap {{"Key", "Author"}, {"Value", "Ann Writer"}}};
    // The item wins over the saved rows: "Night Train" is shown and not "<$projecttitle>".
    EXPECT_EQ(sheet.projectCompileOptions()->value(PLMCompileProjectFountainTitlePageMetaData).toList(), shown);
    // Changes one value, leaves one alone and adds a row whose key contains a space, so replacing
    // and appending are both covered.
    const QVariantList edited {QVariantMap {{"Key", "Title"}, {"Value", "Late Train"}},
        QVariantMap {{"Key", "Author"}, {"Value", "Ann Writer"}},
        QVariantMap {{"Key", "Draft date"}, {"Value", "May"}}};
    sheet.projectCompileOptions()->setValue(PLMCompileProjectFountainTitlePageMetaData, edited);
    // The rows are written back as "Key: Value" lines in row order, with line breaks between them
    // and none after the last. The storage was fetched before the window opened, so the edit must
    // change that same text in place.
    EXPECT_EQ(storage->string(), QStringLiteral("Title: Late Train\nAuthor: Ann Writer\nDraft date: May"));
}

} // namespace compilemetadatapanetest
