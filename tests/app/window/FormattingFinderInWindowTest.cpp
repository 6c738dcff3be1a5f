// Find by Formatting in a project window: bold runs found through the whole project with wrap-around, in
// the editor's own items, in a joined text in place, and a document link's text updated to its target.
#include "WindowTestSupport.h"

#include "app/commands/PLMProjectCommandIds.h"
#include "app/ports/PLMFormattingFinderWindowPort.h"
#include "app/search/PLMFormattingFinderPanelController.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/DocumentController.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "support/DisplayRun.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>

// Drives the formatting finder panel against a real project window and checks which item the
// editor shows, which range is selected and whether the not-found label appears.
// openWithBoldScenes() prepares the texts and the panel's criteria, searchIn() picks the scope,
// and findFormatting() goes on from where the editor stands, so the order of calls within a test
// matters. The panel is one shared instance, so its controls carry over from search to search.
// boldRange records where the bold words were put, which lets the tests compare selections with
// exact positions.
class FormattingFinderInWindowTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // A search writes FormattingFinderSettings to the user defaults, as the settings test
        // below reads back. The list is extended after the base class has set up.
        touchedDefaults << QStringLiteral("FormattingFinderSettings") << QStringLiteral("PLMFormattingFinderFrame");
        // Installed before the test body runs, because one test opens the panel through a document
        // command and not by calling it directly. TearDown clears the shower again.
        PLMFormattingFinderPanelController::install();
    }
    void TearDown() override
    {
        // The shared panel is not destroyed with the fixture, so one left open by a test has to be
        // hidden by hand.
        panel().hide();
        // A test can end before openWindow() has produced a document, hence the check. The
        // document controller is shared too, so the document leaves it before the base class tears
        // down.
        if (document)
            platform::DocumentController::shared().removeDocument(document.get());
        ProjectWindowTest::TearDown();
        setFormattingFinderPanelShower(nullptr);
    }
    static PLMFormattingFinderPanelController& panel() { return PLMFormattingFinderPanelController::sharedInstance(); }

    // Opens the window with "bold" in bold in scenes 2 and 4 (at the end of their text) and the editor on scene 1.
    void openWithBoldScenes()
    {
        openWindow();
        // Registered by hand here and taken out in TearDown; the two calls belong together.
        platform::DocumentController::shared().addDocument(document);
        for (const QString& name : {QStringLiteral("s2"), QStringLiteral("s4")}) {
            const std::shared_ptr<JXTextStorage> text = document->mainTextStorageForBinderDocument(item(name));
            ASSERT_TRUE(text);
            QFont bold(QStringLiteral("Serif"), 12);
            bold.setBold(true);
            // Taken before the insertion, so it is the position of the new space. In a text of 20
            // characters the space lands at 20 and "bold" at 21, giving Range(21, 4).
            const qsizetype at = text->length();
            text->replaceCharacters(platform::Range(at, 0), QStringLiteral(" bold"));
            // The font goes on the four letters and not on the space before them, so the run is
            // exactly the word and a found selection can be compared for equality.
            text->addAttribute(platform::FontAttributeName, QVariant::fromValue(bold), platform::Range(at + 1, 4));
            boldRange.insert(name, platform::Range(at + 1, 4));
        }
        editor()->setBinderDocuments({item(QStringLiteral("s1"))});
        // The entry is looked up by its data, so the order and wording of the menu may change
        // without breaking the test.
        panel().formattingTypePopUpButton()->setCurrentIndex(
            panel().formattingTypePopUpButton()->findData(PLMFormattingFindCriteria::CharacterFormatting));
        // The panel is the application's: what an earlier search left is set afresh.
        for (QCheckBox* box : {panel().italicButton(), panel().underlineButton(), panel().strikethroughButton(),
                 panel().keepWithNextButton()})
            box->setChecked(false);
        // With the other boxes off and the text field empty, bold is the one thing searched for.
        panel().boldButton()->setChecked(true);
        panel().containingTextField()->clear();
    }
    PLMDocumentViewController* editor() const { return controller->currentEditor(); }
    // The tag is the data of the menu entry, not its index. The tests use 1 for the editor's own
    // items and 2 for the whole project.
    void searchIn(int tag)
    {
        panel().searchInPopUpButton()->setCurrentIndex(panel().searchInPopUpButton()->findData(tag));
    }
    QString shownItem() const
    {
        // With no current item the title is empty, so a comparison with an expected name fails
        // plainly instead of reading through a null pointer.
        const PLMBinderDocumentPointer shown = editor()->currentBinderDocument();
        return shown ? shown->title() : QString();
    }
    // The text view is asked for on every call, because a search can switch the editor to another
    // item.
    platform::Range selection() const { return editor()->firstTextView()->selectedRange(); }

    // Keyed by item name, "s2" and "s4", and filled by openWithBoldScenes().
    QHash<QString, platform::Range> boldRange;
};

TEST_F(FormattingFinderInWindowTest, ThroughTheProjectWithWrapAndBackward)
{
    openWithBoldScenes();
    searchIn(2);
    // Starting from scene 1, forward gives s2 and then s4, and a third step wraps past the end to
    // s2. Going back from there wraps past the start to s4, and once more gives s2. The editor
    // therefore ends on s2, which the not-found check after the loop relies on.
    const struct {
        bool forward;
        const char* item;
    } steps[] = {{true, "s2"}, {true, "s4"}, {true, "s2"}, {false, "s4"}, {false, "s2"}};
    for (const auto& step : steps) {
        panel().findFormatting(step.forward);
        EXPECT_EQ(shownItem(), QString::fromLatin1(step.item)) << step.item;
        EXPECT_EQ(selection(), boldRange.value(QString::fromLatin1(step.item))) << step.item;
        // The panel itself has not been shown in this test, so isVisible() would be false whatever
        // the search found. isVisibleTo() tells whether the label would show once the panel does.
        EXPECT_FALSE(panel().notFoundTextField()->isVisibleTo(&panel()));
    }
    // Nothing of the kind anywhere: not found, the editor where it was.
    panel().boldButton()->setChecked(false);
    panel().italicButton()->setChecked(true);
    panel().findFormatting(true);
    EXPECT_TRUE(panel().notFoundTextField()->isVisibleTo(&panel()));
    EXPECT_EQ(shownItem(), QStringLiteral("s2"));
}

TEST_F(FormattingFinderInWindowTest, TheEditorsItemsAndAJoinedTextInPlace)
{
    openWithBoldScenes();
    // Among the editor's own items only: scene 1 has no bold run.
    searchIn(1);
    panel().findFormatting(true);
    EXPECT_TRUE(panel().notFoundTextField()->isVisibleTo(&panel()));
    EXPECT_EQ(shownItem(), QStringLiteral("s1"));

    // The chapter's scenes joined: both matches are selected in the joined text without reloading it.
    editor()->setBinderDocuments({item(QStringLiteral("Chapter"))});
    editor()->setEditorViewMode(1);
    // The joined text is loaded after the switch.
    ASSERT_TRUE(waitUntil([&] {
        // The loading flag alone cannot tell a finished load from one that has not begun, so the
        // text must also hold both words, one each from scenes 2 and 4.
        return !editor()->isLoadingAggregateText()
            && editor()->firstTextView()->textStorage()->string().count(QStringLiteral("bold")) == 2;
    }));
    ASSERT_EQ(editor()->editorViewMode(), 1u);
    // Counted once loading has settled, so a search that reloaded the joined text would show as a
    // higher number at the end.
    const int loadsBefore = loadsOf(editor());
    // The ranges found below are positions in the joined text, not in a single scene, so boldRange
    // does not apply and the selected characters are compared instead.
    const QString joined = editor()->firstTextView()->textStorage()->string();
    panel().findFormatting(true);
    EXPECT_EQ(editor()->editorViewMode(), 1u);
    EXPECT_FALSE(panel().notFoundTextField()->isVisibleTo(&panel()));
    const platform::Range first = selection();
    EXPECT_EQ(joined.mid(first.location, first.length), QStringLiteral("bold"));
    panel().findFormatting(true);
    const platform::Range second = selection();
    // A later position proves that the second search moved on and did not find the first match
    // again.
    EXPECT_GT(second.location, first.location);
    EXPECT_EQ(joined.mid(second.location, second.length), QStringLiteral("bold"));
    EXPECT_EQ(loadsOf(editor()), loadsBefore);
}

TEST_F(FormattingFinderInWindowTest, ADocumentLinksTextBecomesItsTargetsTitle)
{
    openWindow();
    platform::DocumentController::shared().addDocument(document);
    editor()->setBinderDocuments({item(QStringLiteral("s1"))});
    JXBaseTextView* view = editor()->firstTextView();
    ASSERT_TRUE(view);
    platform::TextStorage& text = *view->textStorage();
    const qsizetype at = text.length();
    text.replaceCharacters(platform::Range(at, 0), QStringLiteral(" see here"));
    // The inserted " see " takes five characters, so the link covers "here" alone: with at = 30 it
    // is Range(35, 4).
    const platform::Range link(at + 5, 4);
    text.addAttribute(platform::LinkAttributeName,
        QUrl(JXURLAdditions::plumenerLinkURLFromUniqueID(uuids.value(QStringLiteral("s3")))), link);
    // Not exactly the link: nothing to update.
    view->setSelectedRange(platform::Range(link.location, 2));
    // Two of the link's four characters are selected, which gives the not-found range. The
    // identifier is an optional result, so null may be passed.
    EXPECT_TRUE(panel().selectedPlumenerLinkRange(nullptr).isNotFound());
    view->setSelectedRange(link);
    QString identifier;
    EXPECT_EQ(panel().selectedPlumenerLinkRange(&identifier), link);
    panel().replacePlumenerLinkText();
    // mid() without a length runs to the end of the text, so this also proves that nothing of
    // "here" is left behind the new title.
    EXPECT_EQ(text.string().mid(link.location), QStringLiteral("s3"));
    // The selection shrinks with the text, from the four characters of "here" to the two of "s3".
    EXPECT_EQ(view->selectedRange(), platform::Range(link.location, 2));
    ASSERT_TRUE(view->undoManager());
    EXPECT_EQ(view->undoManager()->undoActionName(), QStringLiteral("Update Document Link"));
}

TEST_F(FormattingFinderInWindowTest, SettingsAreKeptAndTheCommandShowsThePanel)
{
    openWithBoldScenes();
    searchIn(2);
    // The search is what stores the settings read next; choosing the criteria by hand is not
    // tested as a way to save them.
    panel().findFormatting(true);
    const QVariantMap settings
        = platform::UserDefaults::standard().dictionaryForKey(QStringLiteral("FormattingFinderSettings"));
    // The character formatting type chosen in openWithBoldScenes() is stored as 8, and the tag
    // given to searchIn() is stored as it is.
    EXPECT_EQ(settings.value(QStringLiteral("FindType")).toInt(), 8);
    EXPECT_EQ(settings.value(QStringLiteral("SearchIn")).toInt(), 2);
    EXPECT_TRUE(settings.value(QStringLiteral("Bold")).toBool());
    EXPECT_EQ(panel().currentTabIdentifier(), QStringLiteral("CHARFORMAT"));
    // Switching the type by itself leaves the stored settings alone: type 10 shows the MESSAGE
    // tab, and restoreSettings() goes back to the stored 8 and its CHARFORMAT tab.
    panel().switchToFindType(10);
    EXPECT_EQ(panel().currentTabIdentifier(), QStringLiteral("MESSAGE"));
    EXPECT_EQ(panel().containingTextLabel()->text(), QStringLiteral("Name contains text:"));
    panel().restoreSettings();
    EXPECT_EQ(panel().currentTabIdentifier(), QStringLiteral("CHARFORMAT"));

    // Hidden first, so that the command is the only thing that can make the panel visible.
    panel().hide();
    document->runCommand(plmcommand::orderFrontFindByFormattingPanel, nullptr);
    EXPECT_TRUE(panel().isVisible());
}

// On a display: the panel finds the next bold run in the open editor and selects it.
TEST_F(FormattingFinderInWindowTest, OnADisplayTheNextBoldRunIsSelected)
{
    REQUIRE_DISPLAY_RUN();
    openWithBoldScenes();
    searchIn(2);
    panel().showWindow();
    // Placed ten pixels to the right of the window, so that the panel does not cover the selection
    // in the picture.
    panel().move(controller->window()->geometry().right() + 10, controller->window()->geometry().top() + 80);
    ASSERT_TRUE(waitUntil([] { return panel().isVisible(); }));
    // The real button is clicked here, which also covers its connection to the search; the other
    // tests call findFormatting() directly.
    QTest::mouseClick(panel().findNextButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shownItem() == QStringLiteral("s2"); }));
    EXPECT_EQ(selection(), boldRange.value(QStringLiteral("s2")));
    // Leaves time for the selection to be painted before the screen is captured.
    QTest::qWait(400);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(testtools::screenshotPath(QStringLiteral("formatting-finder-bold.png")));
}
