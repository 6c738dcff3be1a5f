// The project's items in the text views' contextual menus: open-link items for placeholders and links,
// splitting, appending and linking, updating link texts, opening linked items, and the selected text.

#include "WindowTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMTextContextualMenuItems.h"
#include "app/ports/PLMProjectTextMenusPort.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

using platform::MenuItem;
using platform::Range;

namespace textcontextualmenustest {

// Writes a separator as "-", so one list comparison checks the grouping of the items as well as
// their titles and order.
QStringList titlesOf(const std::vector<std::unique_ptr<MenuItem>>& items)
{
    QStringList titles;
    for (const std::unique_ptr<MenuItem>& item : items)
        titles << (item->isSeparator() ? QStringLiteral("-") : item->title());
    return titles;
}

// A missing submenu gives an empty list, so an item that opens its link directly matches an
// expected list of {}.
QStringList titlesOf(const platform::Menu* menu)
{
    return menu ? menuEntryTitles(*menu) : QStringList();
}

} // namespace textcontextualmenustest

// Each test puts text into the main editor with edit(), selects part of it and asks the project
// for the items it adds to that text view's menu. No menu has to open on screen: the tests read
// the returned items or run their commands directly.
class TextContextualMenusTest : public ProjectWindowTest {
protected:
    // Tests install beep handlers that capture a local counter by reference. That local is gone by
    // the time this runs, so the handler is dropped before the base class's teardown, where a beep
    // would otherwise write to a dead variable.
    void TearDown() override
    {
        platform::setBeepHandler(nullptr);
        ProjectWindowTest::TearDown();
    }
    // The first call in a test opens the project and renames the photo; later calls only swap the
    // shown item and its text, so a loop over cases can call this in every pass. The renaming
    // belongs to the first call because photo() looks the item up by its old title.
    void edit(const QString& name, const QString& text)
    {
        if (!document) {
            openWindow();
            photo()->setTitle(QStringLiteral("Map"));
        }
        pane()->setBinderDocuments({item(name)});
        // The view is asked for after the item is set, and checked because the lines below
        // dereference it. A failed ASSERT leaves only edit(); the calling test goes on.
        ASSERT_TRUE(textView());
        textView()->setString(text);
        textView()->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(waitUntil([this] { return textView()->hasFocus(); }));
    }
    PLMDocumentViewController* pane() const { return controller->mainDocumentViewController(); }
    JXBaseTextView* textView() const { return pane()->firstTextView(); }
    PLMBinderDocumentPointer photo() const
    {
        return document->binderController()->firstBinderDocumentWithTitle(QStringLiteral("Photo"));
    }
    // The caller owns the returned items. A raw item or submenu pointer taken from the vector is
    // good only as long as the vector lives.
    std::vector<std::unique_ptr<MenuItem>> extraItems(int menuType, bool inTable = false)
    {
        return document->customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(
            *textView(), controller, menuType, inTable);
    }
    // Sets the attribute straight on the text storage, without a command or menu item. The target
    // is not looked up here, so a test can link to an ID that no item has.
    void linkRange(Range range, const QString& uuid)
    {
        textView()->textStorage()->addAttribute(
            platform::LinkAttributeName, JXURLAdditions::plumenerLinkURLFromUniqueID(uuid), range);
    }
};

TEST_F(TextContextualMenusTest, PlaceholderItemsFollowTheMenuType)
{
    using textcontextualmenustest::titlesOf;
    // An empty title means that no open item is expected. An empty submenu means that the item
    // itself opens the link instead of offering a choice of places.
    struct Case {
        const char* name;
        QString text;
        int menuType;
        QString title;
        QStringList submenu;
    };
    // Both lists end with the panel; the check of the action below relies on that when it takes
    // the last entry.
    const QStringList all {"Current Editor", "Other Editor", "Copyholder", "Quick Reference Panel"};
    const QStringList composition {"Current Editor", "Quick Reference Panel"};
    // Type 0 is an editor, 1 a quick reference, 2 composition and 3 its notes. The title is what
    // stands between the colon and the semicolon or closing bracket, so "<$img:Map;w=100>" gives
    // "Map", and the keyword also matches in capitals. "<$include:Map>" gets no open item because
    // edit() gave the title Map to the photo.
    const QList<Case> cases {
        {"image in an editor", "<$img:Map;w=100>", 0, "Open \"Map\" in", all},
        {"image in a quick reference", "<$img:Map;w=100>", 1, "Open \"Map\" in Quick Reference Panel", {}},
        {"image in composition", "<$IMG:Map>", 2, "Open \"Map\" in Quick Reference Panel", {}},
        {"include in composition", "<$include:Chapter>", 2, "Open \"Chapter\" in", composition},
        {"include in composition notes", "<$include:Chapter>", 3, "Open \"Chapter\" in Quick Reference Panel", {}},
        {"include names no image", "<$include:Map>", 0, "", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        edit(QStringLiteral("s1"), test.text);
        // The selection covers the whole placeholder, brackets included: 16 characters for
        // "<$img:Map;w=100>".
        textView()->setSelectedRange(Range(0, test.text.size()));
        const std::vector<std::unique_ptr<MenuItem>> items = extraItems(test.menuType);
        ASSERT_FALSE(items.empty());
        // The project still offers its other items here, so the list is not empty; the first of
        // them just must not be an open item.
        if (test.title.isEmpty()) {
            EXPECT_FALSE(items.front()->title().startsWith(QStringLiteral("Open")));
            continue;
        }
        EXPECT_EQ(items.front()->title(), test.title);
        EXPECT_EQ(titlesOf(items.front()->submenu()), test.submenu);
        // Tag 3 stands for the panel, not for a position: in the editor's submenu the panel is at
        // index 3, in composition's at index 1, and an item without a submenu carries the same
        // tag.
        const MenuItem* open = test.submenu.isEmpty() ? items.front().get() : items.front()->submenu()->items().last();
        EXPECT_EQ(open->actionName(), platform::CommandId {u"openPlumenerLinkFromContextualMenu"});
        EXPECT_EQ(open->tag(), 3);
    }

    // A link's own item.
    const std::unique_ptr<MenuItem> linkItem
        = document->customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
            *textView(), JXURLAdditions::plumenerLinkURLFromUniqueID(uuids.value("s2")), controller, 1);
    ASSERT_TRUE(linkItem);
    EXPECT_EQ(linkItem->title(), QStringLiteral("Open Link in Quick Reference Panel"));
    // A web address gets no item, even in an editor, where a link to a project item could be
    // opened.
    EXPECT_FALSE(document->customOpenLinkMenuItemForContextualMenuOfTextView_link_controller_menuType(
        *textView(), QStringLiteral("https://example.org"), controller, 0));
}

TEST_F(TextContextualMenusTest, SplitAppendAndLinkItemsDependOnTheSelection)
{
    using textcontextualmenustest::titlesOf;
    // Long enough that the longest selection, characters 50 to 550, leaves text on both sides of
    // it, so a split has something to put in each half.
    const QString longText = QStringLiteral("y").repeated(700);
    struct Case {
        const char* name;
        Range selection;
        int menuType;
        bool inTable;
        QStringList titles;
    };
    // These three need selected text: they are missing at an insertion point and present in every
    // other case, whatever the menu type.
    const QStringList selectionItems {
        "Append Selection to Document", "Set Selected Text as Title", "Add Selection to Auto-Complete List"};
    // Ten selected characters may become the title of the split-off document, 501 may not, while
    // the plain split stays. In a table or a quick reference both split items go, together with
    // the separator that would have followed them.
    const QList<Case> cases {
        {"insertion point", Range(50, 0), 0, false, {"Split at Selection", "-", "Link to Document"}},
        {"short selection", Range(50, 10), 0, false,
            QStringList {"Split at Selection", "Split with Selection as Title", "-"} + selectionItems
                + QStringList {"-", "Link to Document"}},
        {"501 characters", Range(50, 501), 0, false,
            QStringList {"Split at Selection", "-"} + selectionItems + QStringList {"-", "Link to Document"}},
        {"in a table", Range(50, 10), 0, true, selectionItems + QStringList {"-", "Link to Document"}},
        {"quick reference", Range(50, 10), 1, false, selectionItems + QStringList {"-", "Link to Document"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        edit(QStringLiteral("s1"), longText);
        textView()->setSelectedRange(test.selection);
        EXPECT_EQ(titlesOf(extraItems(test.menuType, test.inTable)), test.titles);
    }

    // The submenus fill as they open.
    edit(QStringLiteral("s1"), QStringLiteral("Go to the Part now"));
    // Characters 10 to 13 are the word "Part", which is also the title of an item in the project,
    // so the link submenu has something to suggest.
    textView()->setSelectedRange(Range(10, 4));
    // Kept in a variable because append and link below point into it.
    const std::vector<std::unique_ptr<MenuItem>> items = extraItems(0);
    const auto find = [&items](const QString& title) -> MenuItem* {
        for (const std::unique_ptr<MenuItem>& item : items) {
            if (item->title() == title)
                return item.get();
        }
        return nullptr;
    };
    MenuItem* append = find(QStringLiteral("Append Selection to Document"));
    MenuItem* link = find(QStringLiteral("Link to Document"));
    ASSERT_TRUE(append && link);
    // No menu opens in this test, so the update that fills a submenu is asked for by hand; the
    // titles can be read only afterwards.
    PLMProjectTextMenusPort::of(*document).menuNeedsUpdate(*append->submenu());
    const QStringList appendTitles = titlesOf(append->submenu());
    ASSERT_FALSE(appendTitles.isEmpty());
    EXPECT_EQ(appendTitles.first(), QStringLiteral("New..."));
    PLMProjectTextMenusPort::of(*document).menuNeedsUpdate(*link->submenu());
    const QStringList linkTitles = titlesOf(link->submenu());
    // The three entries compared below and at least one more after them.
    ASSERT_GE(linkTitles.size(), 4);
    EXPECT_EQ(linkTitles.mid(0, 3), QStringList({"New Link...", "Suggestions", "Part"}));
}

// The window lends the project its part of the menus only while it has the project: once it lets go, the
// project answers alone, as it does without a window.
TEST_F(TextContextualMenusTest, WithoutItsWindowTheProjectOffersItsOwnItemsOnly)
{
    using textcontextualmenustest::titlesOf;
    const QStringList selectionItems {
        "Append Selection to Document", "Set Selected Text as Title", "Add Selection to Auto-Complete List"};
    // Ten of a hundred characters, as in the short selection above, so the full set of split items
    // is due while the window is attached.
    edit(QStringLiteral("s1"), QStringLiteral("y").repeated(100));
    textView()->setSelectedRange(Range(50, 10));
    ASSERT_TRUE(PLMProjectMainWindowPort::of(*document).documentWindowMenus());
    EXPECT_EQ(document->windowControllerForFirstResponder(), controller);
    EXPECT_EQ(titlesOf(extraItems(0)),
        QStringList({"Split at Selection", "Split with Selection as Title", "-"}) + selectionItems
            + QStringList({"-", "Link to Document"}));

    // Only the tie between window and project is cut. The document and the text view live on, so
    // the selection set above can still be read.
    controller->setDocument(nullptr);
    EXPECT_EQ(PLMProjectMainWindowPort::of(*document).documentWindowMenus(), nullptr);
    EXPECT_EQ(document->windowControllerForFirstResponder(), nullptr);
    EXPECT_EQ(document->binderDocumentForFirstResponderIncludingSelection(true), nullptr);
    // extraItems() still passes the controller, so the split items disappear because the project
    // has lost its window's part, not because the argument is null.
    EXPECT_EQ(titlesOf(extraItems(0)), selectionItems + QStringList({"-", "Link to Document"}));
    // The text view's selection is the project's to read; which item the focus shows is the window's.
    platform::MenuItemState state;
    EXPECT_TRUE(
        document->commandEnabled(platform::CommandId {u"orderFrontAppendSelectionToNewBinderDocumentSheet"}, state));
    EXPECT_FALSE(document->commandEnabled(platform::CommandId {u"setSelectionAsTitle"}, state));

    // Attaching the project again brings the split items back, without a new selection or a new
    // text.
    controller->setDocument(document.get());
    EXPECT_TRUE(PLMProjectMainWindowPort::of(*document).documentWindowMenus());
    EXPECT_EQ(titlesOf(extraItems(0)).first(), QStringLiteral("Split at Selection"));
}

// Links three stretches of one text: a placeholder, a word whose target has another title, and a
// word whose target is gone. The update has to treat each differently in a single pass over the
// selection.
TEST_F(TextContextualMenusTest, UpdatingLinksKeepsPlaceholdersAndUnlinksDeletedTargets)
{
    const QString text = QStringLiteral("<$p> and Old and Gone");
    edit(QStringLiteral("s1"), text);
    linkRange(Range(0, 4), uuids.value("s2"));
    // The text is "Old" but the target is titled "Part", so this is the one stretch whose
    // characters change.
    linkRange(Range(9, 3), uuids.value("Part"));
    linkRange(Range(17, 4), QStringLiteral("00000000-0000-0000-0000-000000000000"));
    textView()->setSelectedRange(Range(0, text.size()));
    EXPECT_TRUE(document->textViewContainsPlumenerLinksInSelectedRanges(*textView()));
    const auto items = extraItems(0);
    // The update item comes last, after the link submenu, when the selection contains links to
    // project items.
    EXPECT_EQ(items.back()->title(), QStringLiteral("Update Links to Use Target Titles"));

    document->updatePlumenerLinksInTextViewToUseTargetTitles(*textView());
    platform::TextStorage& storage = *textView()->textStorage();
    // "Old" becomes "Part", one character longer, so "Gone" moves from 17 to 18. The attribute
    // checks below use these new positions: 10 lies within "Part" and 18 is the "G".
    EXPECT_EQ(storage.string(), QStringLiteral("<$p> and Part and Gone"));
    EXPECT_TRUE(storage.attribute(platform::LinkAttributeName, 0).isValid()) << "placeholder keeps its link";
    EXPECT_TRUE(storage.attribute(platform::LinkAttributeName, 10).isValid());
    EXPECT_FALSE(storage.attribute(platform::LinkAttributeName, 18).isValid()) << "the deleted target's link goes";
    EXPECT_EQ(textView()->undoManager()->undoActionName(), QStringLiteral("Update Links to Use Target Titles"));

    int beeps = 0;
    platform::setBeepHandler([&beeps] { ++beeps; });
    // Characters 4 to 8 are " and ", exactly what lies between the first two links. Links that
    // merely touch the selection do not count.
    textView()->setSelectedRange(Range(4, 5));
    document->updatePlumenerLinksInTextViewToUseTargetTitles(*textView());
    EXPECT_EQ(beeps, 1) << "no link in the selection";
}

TEST_F(TextContextualMenusTest, OpenLinkTagsOpenTheEditorTheOtherEditorTheCopyholderOrAPanel)
{
    edit(QStringLiteral("s1"), QStringLiteral("text"));
    textView()->setSelectedRange(Range(0, 2));
    extraItems(0); // remembers the project window as the controller
    int beeps = 0;
    platform::setBeepHandler([&beeps] { ++beeps; });
    // Builds the item the menu would have sent: the tag chooses the place and the represented
    // object carries the target's unique ID. The item lives only for the call, as runCommand()
    // gets a pointer to this local.
    const auto open = [this](qint64 tag, const QString& name) {
        MenuItem item(QStringLiteral("Open"), platform::CommandId {u"openPlumenerLinkFromContextualMenu"});
        item.setTag(tag);
        item.setRepresentedObject(uuids.value(name));
        document->runCommand(platform::CommandId {u"openPlumenerLinkFromContextualMenu"}, &item);
    };
    open(0, QStringLiteral("s3"));
    EXPECT_EQ(pane()->binderDocuments(), PLMBinderDocumentList({item("s3")}));
    // The copyholder belongs to the pane, so s4 is docked there beside the editor, while tag 1
    // below reaches the window's second editor.
    open(2, QStringLiteral("s4"));
    EXPECT_EQ(pane()->dockedQuickReferenceBinderDocument(), item("s4"));
    open(1, QStringLiteral("s5"));
    ASSERT_TRUE(controller->supportingDocumentViewController());
    EXPECT_EQ(controller->supportingDocumentViewController()->binderDocuments(), PLMBinderDocumentList({item("s5")}));
    EXPECT_EQ(beeps, 0);
    // No item has this name, so there is no unique ID to open and the command beeps.
    open(0, QStringLiteral("nothing"));
    EXPECT_EQ(beeps, 1) << "a deleted target";

    // From a quick reference view only the panel opens.
    document->customItemsForContextualMenuOfTextView_controller_menuType_isTextTable(*textView(), nullptr, 1, false);
    // The call above was made for its effect alone: it replaces the remembered window with none.
    // The item s2 exists, so the second beep comes from the missing editor and not from the
    // target.
    open(1, QStringLiteral("s2"));
    EXPECT_EQ(beeps, 2);
}

TEST_F(TextContextualMenusTest, TheSelectionOfTwoRangesIsOneTextWithANewline)
{
    edit(QStringLiteral("s1"), QStringLiteral("alpha beta gamma"));
    // Takes "alpha" and "gamma" and leaves out " beta " between them; the newline in the result
    // comes from joining the ranges, not from the text.
    textView()->setSelectedRanges({Range(0, 5), Range(11, 5)}, platform::SelectionAffinity::Downstream, false);
    const std::optional<platform::AttributedString> selection = document->currentAttributedStringSelection();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->string(), QStringLiteral("alpha\ngamma"));
    textView()->setSelectedRange(Range(3, 0));
    // An insertion point gives no value at all rather than an empty text.
    EXPECT_FALSE(document->currentAttributedStringSelection());

    // The editor's text view hands its menu to the project: the link submenu is there.
    textView()->setSelectedRange(Range(0, 5));
    const QList<MenuItem*> items = pane()->customItemsForContextualMenuOfTextView_isTextTable(*textView(), false);
    QStringList titles;
    // This call hands over raw pointers that the caller owns, so each item is deleted once its
    // title is read.
    for (MenuItem* item : items) {
        titles << item->title();
        delete item;
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("Link to Document")));
}
