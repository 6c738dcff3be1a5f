// Synopses made from the text or from the selected text, appended to the text, and titles and synopses
// cleared after a confirmation.

#include "WindowTestSupport.h"

#include "app/binder/PLMBinderNotifications.h"
#include "app/binderview/PLMBinderController.h"
#include "app/commands/PLMQuickReferenceCommandIds.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Alert.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/UndoManager.h"

// The inspector's stand-in, showing the item it is given (no synopsis view of its own).
class SynopsesAndTitlesTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // The presenter answers every alert in place of a dialog, so no test blocks on a modal
        // question. The lambda holds this fixture's address, which is why the presenter that was
        // there before is kept and put back in TearDown().
        m_previousPresenter = platform::Alert::setPresenter([this](const platform::Alert& alert) {
            alerts.append(alert.messageText);
            // Answers are used up in order, one for each alert. With the list empty the first
            // button is pressed, so a test that queues nothing still gets an answer. What the
            // first button means differs between alerts.
            const qint64 code = answers.isEmpty() ? platform::AlertFirstButtonReturn : answers.takeFirst();
            return platform::Alert::Response {code, false};
        });
    }
    void TearDown() override
    {
        // Put back before the base class tears down, so an alert raised while the project closes
        // no longer reaches this fixture's lists.
        platform::Alert::setPresenter(m_previousPresenter);
        ProjectWindowTest::TearDown();
    }
    QString synopsisOf(const QString& name) const { return document->synopsisStringForBinderDocument(item(name)); }
    void setSynopsis(const QString& name, const QString& synopsis)
    {
        document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(uuids.value(name), synopsis);
    }
    void setText(const QString& name, const QString& text)
    {
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item(name));
        storage->replaceCharacters(platform::Range(0, storage->length()), text);
        // The text was changed straight in its storage, so the document is told about the change
        // here instead of through an editor.
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(item(name), 2, false);
    }
    QString textOf(const QString& name) const { return document->textStringForBinderDocument(item(name)); }
    void focusBinderSelecting(const QStringList& names)
    {
        binder().setFocus(Qt::OtherFocusReason);
        selectInBinder(names);
    }

    QStringList alerts;
    QList<qint64> answers;

private:
    platform::Alert::Presenter m_previousPresenter;
};

TEST_F(SynopsesAndTitlesTest, SelectedRangesInTheEditorMakeTheSynopsisJoinedByOneLineBreak)
{
    openWindow();
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    setText(QStringLiteral("s1"), QStringLiteral("First\t part  here. Middle. Last  piece\tends."));
    pane->setBinderDocuments({item("s1")});
    controller->inspector()->setBinderDocument(item("s1"));
    JXBaseTextView* text = pane->firstTextView();
    text->setFocus(Qt::OtherFocusReason);
    // The two ranges leave out the middle sentence. Characters 0 to 17 are "First\t part  here."
    // and 27 to 43 are "Last  piece\tends.", the end of the 44 character text.
    text->setSelectedRanges(
        {platform::Range(0, 18), platform::Range(27, 17)}, platform::SelectionAffinity::Downstream, false);
    ASSERT_TRUE(controller->autoGenerateSynopsisCanUseSelection());
    platform::MenuItemState state;
    controller->commandEnabled(plmcommand::autoGenerateSynopsesOfSelectedDocuments, state);
    EXPECT_EQ(state.title, QStringLiteral("Set Synopsis from Selection"));

    controller->autoGenerateSynopsesOfSelectedDocuments();
    // Each run of tabs and spaces inside a range shrinks to one space, and the ranges become one
    // line each, in text order.
    EXPECT_EQ(synopsisOf(QStringLiteral("s1")), QStringLiteral("First part here.\nLast piece ends."));
    EXPECT_TRUE(alerts.isEmpty());

    // An existing synopsis is kept unless the user says "Yes".
    answers = {platform::AlertFirstButtonReturn};
    // Selecting only "First" would give a different synopsis if the overwrite went through, so the
    // unchanged text below proves that the first button keeps the old one.
    text->setSelectedRange(platform::Range(0, 5));
    controller->autoGenerateSynopsesOfSelectedDocuments();
    EXPECT_EQ(alerts, QStringList {"Overwrite synopsis?"});
    EXPECT_EQ(synopsisOf(QStringLiteral("s1")), QStringLiteral("First part here.\nLast piece ends."));
}

// The three items cover the three situations of a mixed selection: s1 has a long text and no
// synopsis, s2 has a synopsis of its own, and s3 has neither a long text nor a synopsis. One
// synopsis that exists is enough to raise the question.
TEST_F(SynopsesAndTitlesTest, SynopsesFromTextAreCutAt500AndNoFillsOnlyEmptyOnes)
{
    openWindow();
    setText(QStringLiteral("s1"), QStringLiteral("x").repeated(600));
    setSynopsis(QStringLiteral("s2"), QStringLiteral("Kept."));
    focusBinderSelecting({QStringLiteral("s1"), QStringLiteral("s2"), QStringLiteral("s3")});

    // "No": only the empty synopses are made.
    answers = {platform::AlertFirstButtonReturn};
    controller->autoGenerateSynopsesOfSelectedDocuments();
    EXPECT_EQ(alerts, QStringList {"Overwrite existing synopses?"});
    // The 600 characters are cut to 500 and three dots follow, so the stored synopsis is 503
    // characters long.
    EXPECT_EQ(synopsisOf(QStringLiteral("s1")), QStringLiteral("x").repeated(500) + QStringLiteral("..."));
    EXPECT_EQ(synopsisOf(QStringLiteral("s2")), QStringLiteral("Kept."));
    EXPECT_EQ(synopsisOf(QStringLiteral("s3")), QStringLiteral("Scene 3."));
    // Making synopses for a selection leaves no step on the document's undo manager, which is why
    // the question comes first.
    EXPECT_FALSE(document->undoManager()->canUndo());

    // "Cancel" changes nothing, "Yes" overwrites.
    answers = {platform::AlertSecondButtonReturn};
    controller->autoGenerateSynopsesOfSelectedDocuments();
    EXPECT_EQ(synopsisOf(QStringLiteral("s2")), QStringLiteral("Kept."));
    answers = {platform::AlertThirdButtonReturn};
    // In this alert the first button means "No", the second "Cancel" and the third "Yes". Only the
    // third replaces the "Kept." of s2 with its text.
    controller->autoGenerateSynopsesOfSelectedDocuments();
    EXPECT_EQ(synopsisOf(QStringLiteral("s2")), QStringLiteral("Scene 2."));
}

TEST_F(SynopsesAndTitlesTest, AppendingGivesAnEmptyTextExactlyItsSynopsis)
{
    openWindow();
    setSynopsis(QStringLiteral("a"), QStringLiteral("What happens in a."));
    setSynopsis(QStringLiteral("s1"), QStringLiteral("The storm."));
    // The selection mixes an item with text and synopsis (s1), one with only a synopsis (a) and
    // one with neither (b).
    focusBinderSelecting({QStringLiteral("s1"), QStringLiteral("a"), QStringLiteral("b")});
    // This answer is false for the very selection the append below handles, so the two must not be
    // taken for the same condition.
    EXPECT_FALSE(controller->canSendSynopsesToMainText());
    QList<PLMBinderDocumentList> converted;
    // The list is declared before the token because the callback writes to it by reference; locals
    // go in reverse order, so the token goes first.
    const platform::ObserverToken token = platform::observe(
        PLMBinderDocumentsWereConvertedNotification, nullptr, [&converted](const platform::Notification& note) {
            converted.append(note.userInfo.value(PLMChangedBinderDocumentsKey).value<PLMBinderDocumentList>());
        });

    controller->appendSynopsesToMainText();
    EXPECT_EQ(textOf(QStringLiteral("a")), QStringLiteral("What happens in a."));
    // A text that is not empty gets one blank line before the synopsis, while the empty one above
    // takes it with no separator.
    EXPECT_EQ(textOf(QStringLiteral("s1")), QStringLiteral("Scene 1.\n\nThe storm."));
    EXPECT_TRUE(textOf(QStringLiteral("b")).isEmpty());
    ASSERT_EQ(converted.size(), 1);
    // Only a went from empty to having text. s1 had text already and b received nothing, so
    // neither is reported as converted.
    EXPECT_EQ(titlesOf(converted.first()), QStringList {"a"});
    EXPECT_TRUE(document->binderDocumentIsUnsaved(item("a")));
    EXPECT_FALSE(document->undoManagerForBinderDocument(item("s1"))->canUndo());
}

TEST_F(SynopsesAndTitlesTest, ClearingAsksUnlessSilencedAndUndoesInOneStep)
{
    openWindow();
    setSynopsis(QStringLiteral("s1"), QStringLiteral("One."));
    setSynopsis(QStringLiteral("s2"), QStringLiteral("Two."));
    focusBinderSelecting({QStringLiteral("s1"), QStringLiteral("s2")});

    // The second button declines. The next call finds the list empty and gets the first button,
    // which clears.
    answers = {platform::AlertSecondButtonReturn};
    controller->clearDocumentSynopses();
    EXPECT_EQ(alerts, QStringList {"Clear document synopses?"});
    EXPECT_EQ(synopsisOf(QStringLiteral("s1")), QStringLiteral("One."));
    // Lets the event loop run between two commands. The checks at the end need the two clearings
    // to be separate undo steps.
    QTest::qWait(20);
    controller->clearDocumentSynopses();
    EXPECT_TRUE(synopsisOf(QStringLiteral("s1")).isEmpty());
    EXPECT_TRUE(synopsisOf(QStringLiteral("s2")).isEmpty());
    EXPECT_EQ(document->undoManager()->undoActionName(), QStringLiteral("Clear Synopses"));

    // Silenced: no question, the titles go at once, and one undo brings both back.
    QTest::qWait(20);
    setDefault(QStringLiteral("PLMClearTitlesWarning"), true);
    alerts.clear();
    controller->clearDocumentTitles();
    EXPECT_TRUE(alerts.isEmpty());
    EXPECT_TRUE(item("s1")->title().isEmpty());
    EXPECT_TRUE(item("s2")->title().isEmpty());
    EXPECT_EQ(document->undoManager()->undoActionName(), QStringLiteral("Clear Titles"));
    QTest::qWait(20);
    document->undoManager()->undo();
    EXPECT_EQ(item("s1")->title(), QStringLiteral("s1"));
    EXPECT_EQ(item("s2")->title(), QStringLiteral("s2"));
    // The one undo took back the titles alone; the synopses cleared by the earlier command stay
    // empty.
    EXPECT_TRUE(synopsisOf(QStringLiteral("s1")).isEmpty());
}
