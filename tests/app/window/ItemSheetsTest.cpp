// The document-link sheet and the clipping sheet on a project window: proposed titles, the destination
// pop-up, making the link or the new item, where a new linked item opens, and what the saved index holds.
// Under xvfb-run with QT_QPA_PLATFORM=xcb and PLM_SCREENSHOT_DIR set, one test leaves a picture of the link
// sheet.

#include "WindowTestSupport.h"

#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMProjectIndexWritesPort.h"
#include "app/window/PLMNewClippingSheetController.h"
#include "app/window/PLMNewPlumenerLinkSheetController.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "support/DisplayRun.h"
#include "tests/support/ExternalTool.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using platform::Range;

// The tests put text into an item, open one of two sheets on it, work the sheet's own fields and
// buttons, and then look at the text, the items, the strings for the search index and the editor
// panes. New items are expected in the Research folder, so a list of its children is taken
// beforehand and compared afterwards. Alerts and beeps go to handlers of the fixture, which turns
// a refusal into something that can be counted. The window is opened by the first call of edit and
// not by SetUp, so edit comes before the other helpers.
class ItemSheetsTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // An alert is answered at once with a default response, so the run doesn't wait for a
        // click, and its message is kept for the checks. The function captures this and has to be
        // taken out before the fixture goes.
        m_previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts << alert.messageText;
            return platform::Alert::Response {};
        });
        platform::setBeepHandler([this] { ++beeps; });
    }
    void TearDown() override
    {
        platform::Alert::setPresenter(m_previousPresenter);
        platform::setBeepHandler(nullptr);
        ProjectWindowTest::TearDown();
    }
    // Shows the named item in the main editor, gives it this text and puts the keyboard there. The
    // first call also opens the window and turns on two defaults, back links and a destination
    // list limited to containers. Later calls leave the defaults alone, so a test may change one
    // and call this again.
    void edit(const QString& name, const QString& text)
    {
        if (!document) {
            openWindow();
            setDefault(QStringLiteral("PLMCreateBackLinkBookmarks"), true);
            setDefault(PLMNewLinkSheetDestinationPopUpShowsContainersOnly, true);
        }
        pane()->setBinderDocuments({item(name)});
        ASSERT_TRUE(textView());
        // Plain text: no typing attributes left over from a link made before.
        textView()->textStorage()->setAttributedString(platform::AttributedString(text));
        textView()->setFocus(Qt::OtherFocusReason);
    }
    PLMDocumentViewController* pane() const { return controller->mainDocumentViewController(); }
    JXBaseTextView* textView() const { return pane()->firstTextView(); }
    // Belongs to the document's own objects, so it can be asked for only once edit has opened the
    // project.
    PLMNewPlumenerLinkSheetController& linkSheet() const
    {
        return PLMProjectObjects::of(*document).newPlumenerLinkSheetController();
    }
    void openLinkSheet(Range selection)
    {
        textView()->setSelectedRange(selection);
        // The item is fixed as s1, so edit has to have put s1 in the editor before. The null says
        // that there is no link yet: the sheet is opened for making one, not for changing one.
        document->orderFrontEditPlumenerLinkSheetWithTextView_forBinderDocument_existingLink(
            *textView(), item("s1"), nullptr);
    }
    // The items of the group that were not there before.
    PLMBinderDocumentList newChildren(const PLMBinderDocumentPointer& group, const PLMBinderDocumentList& before) const
    {
        // Items are compared as objects, not by title, so two items with the same title are told
        // apart. The result keeps the order of the group's children.
        PLMBinderDocumentList added;
        for (const PLMBinderDocumentPointer& child : group->binderChildren()) {
            if (!before.contains(child))
                added << child;
        }
        return added;
    }
    PLMBinderDocumentPointer research() const { return document->binderController()->researchFolder(); }
    // Gives the identifier of the item linked at this character. The result is empty both where
    // there is no link and where the link leads somewhere other than to an item.
    QString linkAt(qsizetype index) const
    {
        const QVariant link = textView()->textStorage()->attribute(platform::LinkAttributeName, index);
        return JXURLAdditions::isPlumenerLink(link) ? JXURLAdditions::plumenerLinkUniqueID(link) : QString();
    }

    QStringList alerts;
    int beeps = 0;

private:
    platform::Alert::Presenter m_previousPresenter;
};

TEST_F(ItemSheetsTest, LinkSheetProposesTitlesAndResolvesTheStoredDestination)
{
    const QString letters = QStringLiteral("abcdefghij").repeated(15);
    edit(QStringLiteral("s1"), letters);
    // Stored before the sheet opens, because the destination is checked as soon as it shows. s2 is
    // a leaf, which a list of containers can't offer.
    document->setUIElementState_forKey(uuids.value("s2"), QStringLiteral("PlumenerLinkDestinationGroupUUID"));
    openLinkSheet(Range(0, 150));
    EXPECT_TRUE(linkSheet().isSheetShowing());
    // The selection has 150 characters and the proposal ends after 100 of them, followed by three
    // dots that are not counted in the 100.
    EXPECT_EQ(linkSheet().titleTextField()->text(), letters.left(100) + QStringLiteral("..."));
    EXPECT_EQ(linkSheet().destinationPopUp()->currentData().toString(), uuids.value("Chapter"))
        << "a leaf resolves to its parent while only groups show";
    EXPECT_EQ(linkSheet().destinationPopUp()->findData(uuids.value("s2")), -1);
    linkSheet().containersOnlyCheckBox()->setChecked(false);
    EXPECT_GE(linkSheet().destinationPopUp()->findData(uuids.value("s2")), 0);
    // Now s2 could be picked, but the list doesn't jump back to the stored item. It stays on what
    // was showing, Chapter.
    EXPECT_EQ(linkSheet().destinationPopUp()->currentData().toString(), uuids.value("Chapter"));
    linkSheet().containersOnlyCheckBox()->setChecked(true);

    // OK without a title, or without an item picked, stays.
    linkSheet().titleTextField()->clear();
    linkSheet().okButton()->click();
    // Comparing the whole list also proves that nothing earlier in the test raised an alert.
    EXPECT_EQ(alerts, QStringList({"No link title provided."}));
    EXPECT_TRUE(linkSheet().isSheetShowing());
    linkSheet().cancelButton()->click();
    EXPECT_FALSE(linkSheet().isSheetShowing());
    EXPECT_TRUE(linkAt(0).isEmpty());

    // An existing item picked in the browser.
    openLinkSheet(Range(0, 10));
    // The tab at index 1 offers the existing items. OK has to link to the one picked there instead
    // of making a new one from the title.
    linkSheet().tabView()->setCurrentIndex(1);
    linkSheet().selectBinderDocumentInLinksBrowser(item("b"));
    EXPECT_EQ(linkSheet().binderDocumentSelectedInLinksBrowser(), item("b"));
    linkSheet().okButton()->click();
    EXPECT_EQ(linkAt(0), uuids.value("b"));
    // The range started at 0 and had a length of 10, so 9 is the last linked character and 10 must
    // be free.
    EXPECT_TRUE(linkAt(10).isEmpty());
}

// Goes through the same steps for four ways of opening the new item. The text and the link have to
// come out the same each time; only the place where the item opens differs.
TEST_F(ItemSheetsTest, NewLinkedItemTakesTheTitleAsLinkAndOpensByTheOpenMode)
{
    struct Case {
        const char* name;
        int mode;
    };
    for (const Case& test :
        {Case {"this editor", 0}, Case {"other editor", 1}, Case {"panel", 2}, Case {"copyholder", 3}}) {
        SCOPED_TRACE(test.name);
        // Gives every round the same text to start from and brings s1 back into the editor, which
        // the first round leaves showing the new item.
        edit(QStringLiteral("s1"), QStringLiteral("Scene 1.   "));
        setDefault(PLMNewPlumenerLinksOpenMode, test.mode);
        // Taken anew in each round, since Research still holds the items made in the rounds
        // before.
        const PLMBinderDocumentList before = research()->binderChildren();
        // Only spaces selected: nothing is proposed, the typed title is inserted as the link.
        openLinkSheet(Range(8, 3));
        EXPECT_TRUE(linkSheet().titleTextField()->text().isEmpty());
        linkSheet().titleTextField()->setText(QStringLiteral("Fresh"));
        linkSheet().okButton()->click();
        const PLMBinderDocumentList added = newChildren(research(), before);
        ASSERT_EQ(added.size(), 1);
        const PLMBinderDocumentPointer fresh = added.first();
        EXPECT_EQ(fresh->title(), QStringLiteral("Fresh"));
        const JXBaseTextView* text = item("s1") ? controller->mainDocumentViewController()->firstTextView() : nullptr;
        ASSERT_TRUE(text);
        switch (test.mode) {
        case 0:
            EXPECT_EQ(pane()->binderDocuments(), PLMBinderDocumentList({fresh}));
            break;
        case 1:
            ASSERT_TRUE(controller->supportingDocumentViewController());
            EXPECT_EQ(
                controller->supportingDocumentViewController()->binderDocuments(), PLMBinderDocumentList({fresh}));
            break;
        case 3:
            EXPECT_EQ(pane()->dockedQuickReferenceBinderDocument(), fresh);
            break;
        // Reached by mode 2 alone. The item opens outside the main editor, which has to go on
        // showing s1.
        default:
            EXPECT_EQ(pane()->binderDocuments(), PLMBinderDocumentList({item("s1")}));
        }
        // Read from the document and not from the text view, because in mode 0 the editor no
        // longer shows s1.
        const QString s1Text = document->mainTextStorageForBinderDocument(item("s1"))->string();
        // "Scene 1." fills the indexes 0 to 7, so the title goes in at 8 and takes 8 to 12. The
        // three selected spaces are pushed behind it and not replaced.
        EXPECT_EQ(s1Text, QStringLiteral("Scene 1.Fresh   "));
        const QVariant link
            = document->mainTextStorageForBinderDocument(item("s1"))->attribute(platform::LinkAttributeName, 8);
        EXPECT_EQ(JXURLAdditions::plumenerLinkUniqueID(link), fresh->uniqueID());
        // Index 13 is the first space after the title. The link must not run on into it, or text
        // typed there later could become part of it.
        EXPECT_FALSE(document->mainTextStorageForBinderDocument(item("s1"))
                         ->attribute(platform::LinkAttributeName, 13)
                         .isValid());
        EXPECT_EQ(document->searchIndexStrings().value(fresh->uniqueID()).synopsis, QStringLiteral("Note on: s1"));
        // The folder used is stored as the destination, from which a later sheet can start.
        EXPECT_EQ(document->UIStateForKey(QStringLiteral("PlumenerLinkDestinationGroupUUID")).toString(),
            research()->uniqueID());
    }

    // The back link is in the saved project index.
    const PLMBinderDocumentPointer fresh = research()->binderChildren().last();
    ASSERT_TRUE(document->saveDocument(nullptr));
    // The index may still be waiting to be written when the save returns, so the pending writes
    // are finished before another program reads the file.
    ASSERT_TRUE(PLMProjectIndexWritesPort::of(*document).finishPendingSaves());
    // Asked for this late so that the checks above have already run on a machine without the tool.
    REQUIRE_TOOL("xmllint");
    // Counts the bookmarks of the new item that point to s1. One means that the back link was
    // written and that it wasn't written twice.
    const QString query = QStringLiteral("count(//BinderItem[@UUID='%1']/Bookmarks/Bookmark[@BinderUUID='%2'])")
                              .arg(fresh->uniqueID(), uuids.value("s1"));
    const testtools::ToolResult result = testtools::runTool(QStringLiteral("xmllint"),
        {QStringLiteral("--xpath"), query, PLMProjectSavingPort::firstExistingPlumXMLFileForProjectPath(packagePath)});
    EXPECT_EQ(QString::fromUtf8(result.standardOutput).trimmed(), QStringLiteral("1"));
}

TEST_F(ItemSheetsTest, RefusedTextMakesNoItemAndADeletedItemEndsTheSheet)
{
    edit(QStringLiteral("s1"), QStringLiteral("Scene one"));
    const PLMBinderDocumentList before = research()->binderChildren();
    openLinkSheet(Range(0, 5));
    // Locked after the sheet has opened, so the refusal comes when OK tries to put the link in. By
    // then an item could already have been made, and none may be left behind.
    textView()->setEditable(false);
    linkSheet().okButton()->click();
    EXPECT_TRUE(newChildren(research(), before).isEmpty()) << "the text refused the link: no item";
    EXPECT_EQ(beeps, 1);
    textView()->setEditable(true);

    openLinkSheet(Range(0, 5));
    // No button of the sheet is pressed here. Deleting the item it works on has to close it.
    document->deleteBinderDocumentsCompletely({item("s1")});
    EXPECT_FALSE(linkSheet().isSheetShowing());
    EXPECT_TRUE(newChildren(research(), before).isEmpty());
}

TEST_F(ItemSheetsTest, ClippingSheetProposesTheFirstLineAndMakesTheItemWithoutOpeningIt)
{
    edit(QStringLiteral("s1"), QStringLiteral("x"));
    PLMNewClippingSheetController& sheet = PLMProjectObjects::of(*document).newClippingSheetController();
    // Opens the sheet for a clipping. A null source stands for a text that comes from no item,
    // which changes the synopsis and leaves out the back link. The last argument names the
    // favourites list that the new item is to be recorded in.
    const auto start = [&](const QString& text, const PLMBinderDocumentPointer& source) {
        sheet.createNewDocumentWithClipping_fromBinderDocument_inWindow_favoritesListKey(
            platform::AttributedString(text), source, controller->window(), QStringLiteral("Append"));
    };
    const QString line = QStringLiteral("0123456789").repeated(12);
    start(line + QStringLiteral("\nsecond line"), item("s1"));
    // The first line has 120 characters, so it is cut at 100 like the title of a link, and nothing
    // of the second line shows.
    EXPECT_EQ(sheet.titleTextField()->text(), line.left(100) + QStringLiteral("..."));
    sheet.cancelButton()->click();
    start(QStringLiteral("\nBlank\tfirst\nline"), item("s1"));
    // The first line is empty here, so the text after it is used. Both line breaks and the tab
    // each turn into one space, the leading one included.
    EXPECT_EQ(sheet.titleTextField()->text(), QStringLiteral(" Blank first line"));

    // Cancelling changes nothing.
    const PLMBinderDocumentList before = research()->binderChildren();
    const QVariantMap favorites = document->favoritesLists();
    sheet.cancelButton()->click();
    EXPECT_EQ(research()->binderChildren(), before);
    EXPECT_EQ(document->favoritesLists(), favorites);

    // OK without a source: "Clipping", no back link, the favourite recorded, nothing opened.
    start(QStringLiteral("Cut text"), nullptr);
    sheet.okButton()->click();
    PLMBinderDocumentList added = newChildren(research(), before);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first()->title(), QStringLiteral("Cut text"));
    EXPECT_EQ(document->mainTextStorageForBinderDocument(added.first())->string(), QStringLiteral("Cut text"));
    EXPECT_EQ(document->searchIndexStrings().value(added.first()->uniqueID()).synopsis, QStringLiteral("Clipping"));
    EXPECT_TRUE(added.first()->bookmarks().isEmpty());
    // The new item becomes the one that appending again would go to.
    EXPECT_EQ(document->appendToAgainUUID(), added.first()->uniqueID());
    EXPECT_EQ(pane()->binderDocuments(), PLMBinderDocumentList({item("s1")}));

    // With a source the new item points back to it.
    start(QStringLiteral("More"), item("s2"));
    sheet.okButton()->click();
    added = newChildren(research(), before);
    // The list to compare with dates from before the first clipping, so the total is two and the
    // last one belongs to this step.
    ASSERT_EQ(added.size(), 2);
    EXPECT_EQ(
        document->searchIndexStrings().value(added.last()->uniqueID()).synopsis, QStringLiteral("Clipping from: s2"));
    // Back links were turned on by edit, so having a source is what makes the difference between
    // this one bookmark and none above.
    ASSERT_EQ(added.last()->bookmarks().size(), 1);

    // An empty title is refused; an empty clipping beeps.
    start(QStringLiteral("Some"), nullptr);
    sheet.titleTextField()->clear();
    sheet.okButton()->click();
    EXPECT_EQ(alerts, QStringList({"No title provided"}));
    EXPECT_TRUE(sheet.isSheetShowing());
    sheet.cancelButton()->click();
    start(QString(), nullptr);
    EXPECT_EQ(beeps, 1);
    // An empty clipping is turned away before a sheet appears, so the beep is the one sign of it.
    EXPECT_FALSE(sheet.isSheetShowing());
}

TEST_F(ItemSheetsTest, LinkSheetScreenshot)
{
    // The pictures are taken from a real screen, so this comes before a window is opened.
    REQUIRE_DISPLAY_RUN();
    edit(QStringLiteral("s1"), QStringLiteral("The lighthouse keeper wrote a letter."));
    controller->window()->resize(1100, 700);
    // The range covers the word "lighthouse", ten characters from index 4.
    openLinkSheet(Range(4, 10));
    // The picture shows what is on the screen at that moment, so the window gets time to be drawn
    // first.
    QTest::qWait(400);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    // Window 0 stands for the whole screen in Qt, so the sheet is caught together with the window
    // behind it.
    EXPECT_TRUE(
        screen->grabWindow(0).save(QDir(testtools::screenshotFolder()).filePath(QStringLiteral("link-sheet-new.png"))));
    linkSheet().tabView()->setCurrentIndex(1);
    linkSheet().selectBinderDocumentInLinksBrowser(item("s3"));
    QTest::qWait(400);
    EXPECT_TRUE(screen->grabWindow(0).save(
        QDir(testtools::screenshotFolder()).filePath(QStringLiteral("link-sheet-existing.png"))));
    linkSheet().cancelButton()->click();
}
