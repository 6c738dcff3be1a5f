// Composition mode's own answers to the project's commands (collections, quick reference, highlighting, the
// binder, document links) and its text delegate's project questions (icons, contextual menus, title colours).
#include "app/composition/PLMCompositionBinderCommandIds.h"
#include "app/composition/PLMCompositionItemCommandIds.h"
#include "app/composition/PLMCompositionTextCommandIds.h"
#include "tests/app/composition/CompositionTestSupport.h"
#include "tests/app/window/RecordedQuickReferencePanels.h"

#include "app/binder/PLMCollection.h"
#include "app/composition/PLMCompositionInspector.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/textview/PLMNotesTextView.h"
#include "app/window/PLMCollectionsController.h"
#include "app/window/PLMQuickReferencePanels.h"
#include "framework/text/JXLayoutManager.h"
#include "platform/appkit/MenuItem.h"
#include "platform/text/AttributeNames.h"
#include "support/BeepCounter.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QTest>

namespace {

using windowtest::RecordedPanels;

using testtools::BeepCounter;

} // namespace

// Adds a shortcut for asking whether a command is enabled to the window fixture, which supplies
// the project, its items and the composition window.
class CompositionCommandsTest : public CompositionWindowTest {
protected:
    // Asks the mode directly instead of going through the responder chain, so the answer is the
    // mode's own. The represented object stands for what a menu item would carry, such as a
    // collection's identifier; left out, it is an empty QVariant.
    bool validate(
        PLMFullScreenWindowController& mode, const platform::CommandId& action, const QVariant& represented = {})
    {
        platform::MenuItemState state;
        state.representedObject = represented;
        return mode.commandEnabled(action, state);
    }
};

// Both commands act on the current document, s1, although two documents are shown.
TEST_F(CompositionCommandsTest, CollectionsAndQuickReferenceTakeTheCurrentDocument)
{
    PLMFullScreenWindowController& mode = showing({"s1", "s2"});
    PLMCollectionsController* collections = controller->collectionsController();
    ASSERT_TRUE(collections);
    // The collection starts with s2 alone, so s1 can still be added. The final false keeps the new
    // collection from being revealed.
    collections->addBinderDocumentsToNewArbitraryCollection_revealNewCollection({item("s2")}, false);
    // The collection just made is the last in the list; its identifier is what the menu items
    // below carry.
    const QString collection = collections->collections().last()->uniqueIdentifier();
    ASSERT_EQ(mode.currentBinderDocument(), item("s1"));

    // Offered while the collection lacks the current document; after adding it, no longer.
    EXPECT_TRUE(validate(mode, plmcommand::addToCollection, collection));
    platform::MenuItem menuItem(QStringLiteral("Collection"));
    // The command learns which collection is meant from the represented object, not from the
    // item's title.
    menuItem.setRepresentedObject(collection);
    mode.runCommand(plmcommand::addToCollection, &menuItem);
    // Looks the collection up again by its identifier, so the check reads its state after the
    // command.
    EXPECT_TRUE(collections->collection_containsBinderDocuments(
        collections->collectionWithUniqueIdentifier(collection), {item("s1")}));
    EXPECT_FALSE(validate(mode, plmcommand::addToCollection, collection));
    // A collection that does not exist beeps.
    BeepCounter beeps;
    platform::MenuItem gone(QStringLiteral("Gone"));
    gone.setRepresentedObject(QStringLiteral("NO-SUCH-COLLECTION"));
    mode.runCommand(plmcommand::addToCollection, &gone);
    // The counter was created after the successful add, so the one beep belongs to the unknown
    // identifier.
    EXPECT_EQ(beeps.count, 1);

    // Quick reference opens the current document only.
    QStringList panels;
    // Puts a recorder in place of the real panels, handing it over to the editors object; what
    // gets opened is written to the list as item names.
    controller->editors().setQuickReferencePanels(std::make_unique<RecordedPanels>(panels));
    EXPECT_TRUE(validate(mode, plmcommand::openAsQuickReference));
    mode.runCommand(plmcommand::openAsQuickReference, nullptr);
    EXPECT_EQ(panels, QStringList {QStringLiteral("s1")});
}

// A new document made in composition mode has to land in the collection on show as well as become
// the current document.
TEST_F(CompositionCommandsTest, ANewItemJoinsTheArbitraryCollectionTheSidebarShows)
{
    PLMFullScreenWindowController& mode = showing({"s1", "s2"});
    PLMCollectionsController* collections = controller->collectionsController();
    ASSERT_TRUE(collections);
    // Revealing the collection this time makes it the one the sidebar shows, which the next check
    // confirms.
    collections->addBinderDocumentsToNewArbitraryCollection_revealNewCollection({item("s1"), item("s2")}, true);
    ASSERT_TRUE(controller->isShowingArbitraryCollection());
    // Taken before the command runs, so membership is checked in the collection that was on show
    // when the item was added.
    const auto shown = collections->currentCollection();
    mode.runCommand(plmcommand::addNewTextItem, nullptr);
    // The command returns nothing to the test; the new item is found by its having become the
    // current document, and so must differ from s1.
    const PLMBinderDocumentPointer made = mode.currentBinderDocument();
    ASSERT_TRUE(made && made != item("s1"));
    // Right after the current document, which is a member.
    EXPECT_EQ(collections->binderDocumentsInCollection(shown), (PLMBinderDocumentList {item("s1"), made, item("s2")}));
}

TEST_F(CompositionCommandsTest, HighlightingMarksTheFocusedTextAndRevealingLeavesForTheBinder)
{
    PLMFullScreenWindowController& mode = showing({"s1", "s2"});
    ZRTTextView* text = mode.firstTextView();
    // More than three characters are needed, since three are selected below.
    ASSERT_TRUE(text && text->textStorage()->length() > 3);
    // Qt reports a focus widget just for the active window, and activation arrives through the
    // event loop, hence the wait after setFocus.
    mode.compositionWindow()->activateWindow();
    text->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == text; }));
    // The text view holds both documents joined, so positions are taken from the first one's range
    // within the joined text.
    const platform::Range own = mode.aggregateTextStorage().rangeOfTextStorageForComponentAtIndex(0);
    text->setSelectedRange(platform::Range(own.location, 3));
    mode.runCommand(plmcommand::toggleHighlightTextSelection, nullptr);
    // The selection began at this character, so it must carry the highlight.
    EXPECT_EQ(text->textStorage()->attribute(platform::BackgroundColorAttributeName, own.location).value<QColor>(),
        mode.currentHighlightColor());

    // The shown documents are selected in the binder, and composition mode gets out of the way.
    EXPECT_TRUE(validate(mode, plmcommand::revealInBinder));
    mode.runCommand(plmcommand::revealInBinder, nullptr);
    EXPECT_EQ(selectedInBinder(), (QStringList {QStringLiteral("s1"), QStringLiteral("s2")}));
    // Waits, because the mode may still be showing when the command returns.
    EXPECT_TRUE(waitUntil([&] { return !mode.isShowing(); }));
}

TEST_F(CompositionCommandsTest, TitlesTakeLabelColoursUnlessTheTextColourIsOverridden)
{
    PLMFullScreenWindowController& mode = showing({"s1", "s2"});
    JXLayoutManager& manager = *mode.textEditorController().layoutManager();
    const qint64 tag = document->labelList().last().toMap().value(PLMLabelTag).toLongLong();
    // Only s2 gets a label, leaving s1 as the counterexample further down.
    item("s2")->setLabel(tag);
    // The entire component begins with its title, unlike the text storage range used for
    // highlighting, so its first character lies in the title.
    const platform::Range title = mode.aggregateTextStorage().rangeOfEntireComponentAtIndex(1);

    PLMProjectDisplayOptionsPort::of(*document).projectDisplayOptions().setDisplayOption(
        PLMDisplayOption::ShowLabelColorsInPlumenings, false);
    // The answer is optional; value_or(false) counts no answer as no custom colours.
    EXPECT_FALSE(mode.shouldUseCustomTextComponentTitleColorsForLayoutManager(manager).value_or(false));
    PLMProjectDisplayOptionsPort::of(*document).projectDisplayOptions().setDisplayOption(
        PLMDisplayOption::ShowLabelColorsInPlumenings, true);
    EXPECT_TRUE(mode.shouldUseCustomTextComponentTitleColorsForLayoutManager(manager).value_or(false));
    const std::optional<QColor> colour
        = mode.layoutManager_colorForTextComponentTitleContainingRange(manager, platform::Range(title.location, 1));
    ASSERT_TRUE(colour && colour->isValid());
    // The first document has no label of its own colour.
    EXPECT_FALSE(mode.layoutManager_colorForTextComponentTitleContainingRange(
        manager, platform::Range(mode.aggregateTextStorage().rangeOfEntireComponentAtIndex(0).location, 1)));
    setDefault(QStringLiteral("PLMFullScreenOverrideTextColor"), true);
    // The same title gave a valid colour a moment ago, so the override alone takes it away.
    EXPECT_FALSE(
        mode.layoutManager_colorForTextComponentTitleContainingRange(manager, platform::Range(title.location, 1)));
    // One document alone has no joined titles.
    mode.setBinderDocuments({item("s2")});
    EXPECT_FALSE(mode.shouldUseCustomTextComponentTitleColorsForLayoutManager(manager).value_or(false));
}

TEST_F(CompositionCommandsTest, EditsUpdateIconsAndTheMenusComeFromTheProjectByView)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    PLMCompositionInspector& panel = mode.inspector();
    panel.changeMetaDataViewed(PLMCompositionInspector::NotesMode);

    // The synopsis's edit reports its old and new lengths for the item's icon.
    platform::TextView* synopsis = panel.synopsisTextView();
    ASSERT_TRUE(synopsis && synopsis->textStorage());
    // With the caret at the end, adding the four letters of "more" must report before and before +
    // 4: an empty synopsis gives 0 and 4.
    const qsizetype before = synopsis->textStorage()->length();
    // The record is static and may already hold reports from opening the window, so it is emptied
    // before each edit under test.
    FailingHandBack::iconUpdates.clear();
    synopsis->setSelectedRange(platform::Range(before, 0));
    synopsis->insertText(QStringLiteral("more"));
    ASSERT_FALSE(FailingHandBack::iconUpdates.isEmpty());
    EXPECT_EQ(FailingHandBack::iconUpdates.last(), std::make_pair(before, before + 4));

    // The main text reports too.
    FailingHandBack::iconUpdates.clear();
    ZRTTextView* text = mode.firstTextView();
    text->setSelectedRange(platform::Range(0, 0));
    text->insertText(QStringLiteral("x"));
    EXPECT_FALSE(FailingHandBack::iconUpdates.isEmpty());

    // Menu type 2 for the composition text, 3 for the notes.
    auto* notes = panel.notesTextView();
    FailingHandBack::menuTypesAsked.clear();
    // Asks the delegate directly, without opening a menu. The items returned are ignored; what
    // counts is the menu type requested from the project.
    dynamic_cast<JXBaseTextViewDelegate*>(text->delegate())
        ->customItemsForContextualMenuOfTextView_isTextTable(*text, false);
    dynamic_cast<JXBaseTextViewDelegate*>(notes->delegate())
        ->customItemsForContextualMenuOfTextView_isTextTable(*notes, false);
    // Compares order too: the composition text was asked first, then the notes.
    EXPECT_EQ(FailingHandBack::menuTypesAsked, (QList<int> {2, 3}));
}

TEST_F(CompositionCommandsTest, TypedDocumentLinksAndTheLinkCommandsFollowTheFocus)
{
    setDefault(QStringLiteral("PLMEnableSmartPlumenerLinks"), true);
    PLMFullScreenWindowController& mode = showing({"s1"});
    ZRTTextView* text = mode.firstTextView();
    mode.compositionWindow()->activateWindow();
    text->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == text; }));
    // Everything from this position on is what the test types.
    const qsizetype end = text->textStorage()->length();
    text->setSelectedRange(platform::Range(end, 0));
    text->insertText(QStringLiteral(" [[s2]"));
    // The last bracket is a separate insertion, as in typing, so the link is made when "]]" is
    // completed.
    text->insertText(QStringLiteral("]"));
    // The bracketed title became a link to s2, and the brackets went.
    const QString typed = text->textStorage()->string().mid(end);
    EXPECT_FALSE(typed.contains(QStringLiteral("[["))) << typed.toStdString();
    const qsizetype at = text->textStorage()->string().lastIndexOf(QStringLiteral("s2"));
    // Guards against finding an s2 in the document's earlier text, and against -1 when there is
    // none.
    ASSERT_GE(at, end);
    EXPECT_TRUE(text->textStorage()->attribute(platform::LinkAttributeName, at).isValid());

    // With the link selected the titles can be updated; in plain text they cannot.
    text->setSelectedRange(platform::Range(at, 2));
    EXPECT_TRUE(validate(mode, plmcommand::updatePlumenerLinksToUseTargetTitles));
    EXPECT_TRUE(validate(mode, plmcommand::createPlumenerLink));
    // This one plain character also stays selected for the command below, which must turn it into
    // a link.
    text->setSelectedRange(platform::Range(0, 1));
    EXPECT_FALSE(validate(mode, plmcommand::updatePlumenerLinksToUseTargetTitles));
    // A link made from a menu item naming its target.
    platform::MenuItem target(QStringLiteral("s3"));
    // The target is named by its identifier; the title s3 is just the item's text.
    target.setRepresentedObject(uuids.value(QStringLiteral("s3")));
    mode.runCommand(plmcommand::createPlumenerLink, &target);
    EXPECT_TRUE(text->textStorage()->attribute(platform::LinkAttributeName, 0).isValid());
}

// A screen reader reads the composition editor by name, as it reads the main window's.
TEST_F(CompositionCommandsTest, TheEditorIsNamedForAScreenReader)
{
    PLMFullScreenWindowController& mode = showing({"s1"});
    ZRTTextView* text = mode.firstTextView();
    ASSERT_TRUE(text);
    // Qt keeps ownership of the interface it returns, so the test must not delete it.
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(text);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->text(QAccessible::Name), QStringLiteral("Text Editor"));
}
