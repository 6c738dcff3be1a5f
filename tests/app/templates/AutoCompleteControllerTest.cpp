// The project settings sheet's Auto-Complete pane: scope choices from the script elements, adding words, new
// entries on Return, copy and paste, drops from another list, and the list kept in the project's index.
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "tests/app/document/DocumentTestSupport.h"

#include "app/document/PLMProjectCommands.h"
#include "app/projectsettings/PLMAutoCompleteController.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "support/ExternalTool.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>

namespace autocompletecontrollertest {

// A project's list in memory, counting the stores.
class FakeList : public PLMAutoCompleteListPort {
public:
    const void* notificationObject() const override { return this; }
    QVariantList autoCompleteList() const override { return list; }
    // The list is stored before the post, so an observer that reads it back during the
    // notification sees the new entries. The notification carries the same object that
    // notificationObject() gives out.
    void setAutoCompleteList(const QVariantList& entries) override
    {
        list = entries;
        ++stores;
        platform::NotificationCenter::defaultCenter().post(
            QStringLiteral("PLMProjectAutoCompleteListDidChangeNotification"), this);
    }
    QList<std::optional<QString>> scriptElementTitles() const override { return elements; }

    QVariantList list;
    // The position of a title is its scope number. An empty string is shown as "Untitled Element"
    // and nullopt as "Unknown".
    QList<std::optional<QString>> elements;
    int stores = 0;
};

QVariantMap entry(const QString& word, qint64 scope)
{
    return {{QStringLiteral("word"), word}, {QStringLiteral("scope"), scope}};
}

// Turns entries into short strings to compare, such as INT./0 for the word INT. in scope 0. An
// entry without a scope would read as /0, so an expected /-1 shows that the scope was really
// filled in.
QStringList wordsOf(const QVariantList& entries)
{
    QStringList words;
    for (const QVariant& value : entries)
        words << value.toMap().value(QStringLiteral("word")).toString() + u'/'
                + QString::number(value.toMap().value(QStringLiteral("scope")).toLongLong());
    return words;
}

} // namespace autocompletecontrollertest

using namespace autocompletecontrollertest;

class AutoCompleteControllerTest : public ::testing::Test {
protected:
    // A pane on a fake list of three words; the fake stays reachable through list.
    std::unique_ptr<PLMAutoCompleteController> makePane(
        QVariantList words = {entry(u"Harbour"_qs, -1), entry(u"INT."_qs, 0), entry(u"Odd"_qs, 7)})
    {
        auto fake = std::make_unique<FakeList>();
        fake->list = std::move(words);
        // Three elements cover scopes 0 to 2, so the default word Odd with scope 7 refers to an
        // element that does not exist.
        fake->elements = {u"Scene Heading"_qs, QString(), std::nullopt};
        // The raw pointer is taken before ownership moves into the pane. The pointers in lists
        // follow the order of the makePane calls and are valid only while their panes live.
        lists.append(fake.get());
        auto pane = std::make_unique<PLMAutoCompleteController>();
        pane->setServices(std::move(fake));
        pane->paneView()->resize(500, 300);
        pane->synchronizeWithMainDocument();
        return pane;
    }
    // The standard defaults are shared between tests, so the value written by ReturnAndDeleteKeys
    // would otherwise carry over into later ones.
    void TearDown() override { platform::UserDefaults::standard().removeObject(u"PLMCreateNewItemsOnReturn"_qs); }

    QList<FakeList*> lists;
};

TEST_F(AutoCompleteControllerTest, ScopeChoicesFollowTheScriptElementsAndUnknownScopesKeepTheirNumber)
{
    auto pane = makePane();
    const QList<std::pair<qint64, QString>> expected {{-1, u"General Text"_qs}, {-2, u"All (Text & Scripts)"_qs},
        {0, u"Script (Scene Heading)"_qs}, {1, u"Script (Untitled Element)"_qs}, {2, u"Script (Unknown)"_qs}};
    EXPECT_EQ(pane->scopeChoices(), expected);
    EXPECT_EQ(pane->titleForScope(7), u"Script (Unknown)"_qs);
    // A renamed element shows in every row at once.
    lists.first()->elements[0] = u"Slug"_qs;
    // Changing the fake alone tells the pane nothing; the notification makes it show the new
    // title. Row 1 is INT. with scope 0, so its scope column follows elements[0].
    platform::NotificationCenter::defaultCenter().post(u"PLMScriptSettingsDidChangeNotification"_qs, lists.first());
    EXPECT_EQ(pane->tableView()->model()->index(1, 1).data().toString(), u"Script (Slug)"_qs);
    pane->saveAutoCompleteList();
    EXPECT_EQ(wordsOf(lists.first()->list), (QStringList {u"Harbour/-1"_qs, u"INT./0"_qs, u"Odd/7"_qs}));
}

TEST_F(AutoCompleteControllerTest, AddingAWordStoresItOnceForEachScope)
{
    auto pane = makePane();
    FakeList& list = *lists.first();
    // A word counts as listed only when word and scope both match: Harbour/-1 is there already and
    // causes no store, while Harbour/-2 is new and is appended.
    pane->addWord_scope(u"Harbour"_qs, -1);
    EXPECT_EQ(list.stores, 0);
    pane->addWord_scope(u"Harbour"_qs, -2);
    EXPECT_EQ(list.stores, 1);
    EXPECT_EQ(wordsOf(list.list), (QStringList {u"Harbour/-1"_qs, u"INT./0"_qs, u"Odd/7"_qs, u"Harbour/-2"_qs}));
    // The pane's own store is no outside change: its working copy stays as it is.
    EXPECT_EQ(pane->content().size(), 4);
    // An outside change replaces the working copy.
    list.list = {entry(u"Other"_qs, -1)};
    platform::NotificationCenter::defaultCenter().post(u"PLMProjectAutoCompleteListDidChangeNotification"_qs, &list);
    EXPECT_EQ(wordsOf(pane->content()), QStringList {u"Other/-1"_qs});
}

TEST_F(AutoCompleteControllerTest, ReturnAndDeleteKeys)
{
    auto pane = makePane();
    platform::TableView* table = pane->tableView();
    pane->paneView()->show();
    struct Case {
        bool newOnReturn;
        QList<qsizetype> selected;
        QStringList words;
        bool editing;
    };
    // With the setting on, Return adds an empty general-text entry right after the selected row:
    // at index 3 for row 2, at index 1 for row 0. With it off, Return edits the selected row and
    // adds nothing, and without a selection it does not start editing.
    const QList<Case> cases {
        {true, {2}, {u"Harbour/-1"_qs, u"INT./0"_qs, u"Odd/7"_qs, u"/-1"_qs}, true},
        {true, {0}, {u"Harbour/-1"_qs, u"/-1"_qs, u"INT./0"_qs, u"Odd/7"_qs}, true},
        {false, {1}, {u"Harbour/-1"_qs, u"INT./0"_qs, u"Odd/7"_qs}, true},
        {false, {}, {u"Harbour/-1"_qs, u"INT./0"_qs, u"Odd/7"_qs}, false},
    };
    for (const Case& c : cases) {
        // Reads the three words back from the fake and so drops a row added by the case before;
        // the expected lists all start from the same content.
        pane->synchronizeWithMainDocument();
        platform::UserDefaults::standard().setBool(u"PLMCreateNewItemsOnReturn"_qs, c.newOnReturn);
        platform::IndexSet rows;
        for (const qsizetype row : c.selected)
            rows.add(row);
        table->selectRowIndexes(rows);
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Return);
        EXPECT_EQ(wordsOf(pane->content()), c.words) << c.newOnReturn << " " << c.selected.size();
        EXPECT_EQ(table->isEditing(), c.editing) << c.newOnReturn << " " << c.selected.size();
        // The last case expects no editing, so an editor opened by an earlier one must be closed
        // first.
        if (table->isEditing())
            table->endEditing(nullptr, false);
    }
    // Delete removes the selected entries.
    pane->synchronizeWithMainDocument();
    table->selectRowIndexes({0, 2});
    QTest::keyClick(table, Qt::Key_Delete);
    EXPECT_EQ(wordsOf(pane->content()), QStringList {u"INT./0"_qs});
}

TEST_F(AutoCompleteControllerTest, CopiedWordsPasteIntoAnotherProjectsList)
{
    auto source = makePane();
    auto target = makePane({entry(u"Harbour"_qs, -1)});
    source->tableView()->selectRowIndexes({0, 2});
    source->copySelection();
    ASSERT_TRUE(target->canPaste());
    // Nothing selected: appended (an entry already listed too) and both selected.
    target->tableView()->deselectAll();
    target->paste();
    EXPECT_EQ(wordsOf(target->content()), (QStringList {u"Harbour/-1"_qs, u"Harbour/-1"_qs, u"Odd/7"_qs}));
    EXPECT_EQ(target->tableView()->selectedRowIndexes(), (platform::IndexSet {1, 2}));
    // After the last selected row.
    target->tableView()->selectRowIndexes({0});
    target->paste();
    EXPECT_EQ(wordsOf(target->content()),
        (QStringList {u"Harbour/-1"_qs, u"Harbour/-1"_qs, u"Odd/7"_qs, u"Harbour/-1"_qs, u"Odd/7"_qs}));
    // Missing keys take an empty word and general text; other clipboard contents paste nothing.
    auto* partial = new QMimeData();
    partial->setData(PLMAutoCompleteListCopyType,
        platform::writeXMLPropertyList(QVariantList {QVariantMap {{u"word"_qs, u"Bare"_qs}}, QVariantMap {}}));
    // The clipboard takes ownership of the mime data, so the test must not delete it.
    QApplication::clipboard()->setMimeData(partial);
    target->tableView()->deselectAll();
    target->paste();
    // The first five entries are the original one plus two pastes of two. The second map has no
    // keys at all and still becomes an entry.
    EXPECT_EQ(wordsOf(target->content()).mid(5), (QStringList {u"Bare/-1"_qs, u"/-1"_qs}));
    QApplication::clipboard()->setText(u"plain"_qs);
    EXPECT_FALSE(target->canPaste());
    target->paste();
    EXPECT_EQ(target->content().size(), 7);
    // Nothing selected, nothing copied.
    source->tableView()->deselectAll();
    EXPECT_FALSE(source->canCopySelection());
}

TEST_F(AutoCompleteControllerTest, DropsFromAnotherListAppendWhatIsMissingAndOwnRowsDoNotMove)
{
    auto source = makePane();
    auto target = makePane({entry(u"INT."_qs, 0)});
    QMimeData drag;
    auto& sourceSide = static_cast<platform::TableViewDataSource&>(*source);
    ASSERT_TRUE(sourceSide.writeRows(*source->tableView(), {0, 1, 2}, drag));
    platform::DraggingInfo info;
    info.data = &drag;
    info.source = source->tableView();
    auto& targetSide = static_cast<platform::TableViewDataSource&>(*target);
    EXPECT_EQ(targetSide.validateDrop(*target->tableView(), info, 0, platform::TableViewDropOperation::Above),
        platform::DragOperation::Copy);
    // validateDrop turns a drop above row 0 into one on the whole table, row -1, so the position
    // under the pointer does not matter. The acceptDrop call below passes that same target.
    EXPECT_EQ(target->tableView()->dropTarget().row, -1);
    ASSERT_TRUE(targetSide.acceptDrop(*target->tableView(), info, -1, platform::TableViewDropOperation::On));
    // INT./0 is already listed and is left out; the other two are appended in their order. Paste
    // differs here, as it keeps duplicates.
    EXPECT_EQ(wordsOf(target->content()), (QStringList {u"INT./0"_qs, u"Harbour/-1"_qs, u"Odd/7"_qs}));
    // Within one list: refused.
    EXPECT_EQ(sourceSide.validateDrop(*source->tableView(), info, 0, platform::TableViewDropOperation::Above),
        platform::DragOperation::None);
    // The drag still names the source's own table as its origin, and acceptDrop refuses it too
    // rather than leaving that to validateDrop.
    EXPECT_FALSE(sourceSide.acceptDrop(*source->tableView(), info, 0, platform::TableViewDropOperation::Above));
}

// Uses an opened project instead of FakeList, to cover the way through the document and its saved
// index.
class AutoCompleteListInProjectTest : public OpenedProjectTest { };

TEST_F(AutoCompleteListInProjectTest, TheListSurvivesSaveAndReopen)
{
    REQUIRE_TOOL("xmllint");
    PLMAutoCompleteController pane;
    pane.setProjectDocument(document.get());
    pane.synchronizeWithMainDocument();
    pane.addWord_scope(u"Harbour"_qs, -1);
    pane.addWord_scope(u"Ødegaard"_qs, -2);
    EXPECT_TRUE(document->hasChanges());
    EXPECT_EQ(wordsOf(PLMProjectObjectsPort::of(*document).projectCommands().autoCompleteList()),
        (QStringList {u"Harbour/-1"_qs, u"Ødegaard/-2"_qs}));
    ASSERT_TRUE(document->saveDocument(nullptr));
    // Index writes can still be pending after a save, so they are finished before xmllint reads
    // the file from disk.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    const QString index = PLMProjectSavingPort::plumXMLPathForProjectPath(project->builder.path);
    // A separate parser reads the index. The query picks completions by their Scope attribute, so
    // it gives Ødegaard and not Harbour, and the non-ASCII letter checks the encoding as well.
    const testtools::ToolResult words = testtools::runTool(
        u"xmllint"_qs, {u"--xpath"_qs, u"//AutoCompleteList/Completion[@Scope='-2']/text()"_qs, index});
    EXPECT_EQ(QString::fromUtf8(words.standardOutput).trimmed(), u"Ødegaard"_qs) << words.standardError.toStdString();
    document->close();
    // The newly opened document has to load its list from the package, so the check below does not
    // rest on what the first document held in memory.
    document = open(project->builder.path);
    ASSERT_TRUE(document);
    EXPECT_EQ(wordsOf(PLMProjectObjectsPort::of(*document).projectCommands().autoCompleteList()),
        (QStringList {u"Harbour/-1"_qs, u"Ødegaard/-2"_qs}));
}
