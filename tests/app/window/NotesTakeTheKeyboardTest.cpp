// A comment and a footnote added from the Insert menu take the keyboard: the inspector shows its comments
// pane (opened first when it was closed), the new card's editor has all its text selected and the focus, the
// typed keys go into the note and never into the text, and one Undo takes back the typed run. Where comments
// open in popovers, a new note and a clicked one open in the popover instead (Ctrl swaps to the inspector);
// a note clicked in the docked copyholder opens in the popover. A note asked for inside an existing one opens
// that one, as the kind asked for, instead of adding a second.
#include "InspectorWindowTest.h"

#include "app/editor/PLMCopyholderDock.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/inspector/PLMCommentPlacement.h"
#include "app/inspector/PLMInspectorViewController.h"
#include "app/itemviews/PLMCopyholderViewController.h"
#include "app/shell/PLMMainMenu.h"
#include "app/textview/ZRTTextView.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentsEditor.h"
#include "framework/notes/JXTextCommentPopover.h"
#include "framework/notes/JXTextCommentPopoverViewController.h"
#include "framework/notes/JXTextCommentsView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"
#include "platform/text/TextView.h"

#include <QApplication>

class NotesTakeTheKeyboardTest : public InspectorWindowTest {
protected:
    static bool chooseInsertMenuItem(const QString& action)
    {
        static PLMMainMenu menu;
        for (QAction* entry : menu.menu(QStringLiteral("insertMenu"))->actions()) {
            if (auto* item = qobject_cast<platform::MenuItem*>(entry); item && item->actionName().name() == action)
                return item->performAction();
        }
        return false;
    }

    // Adds the note over the range of the shown text from the menu; answers the card's editor once it edits.
    platform::TextView* addNoteFromTheMenu(
        platform::TextView& text, const platform::Range& range, const QString& action)
    {
        text.window()->activateWindow();
        text.setFocus();
        EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == &text; }));
        text.setSelectedRange(range);
        EXPECT_TRUE(chooseInsertMenuItem(action));
        JXTextCommentsView* comments = inspector()->commentsView();
        if (!waitUntil([&] {
                return comments->editedCommentIndex() >= 0 && comments->commentEditor()
                    && QApplication::focusWidget() == comments->commentEditor();
            }))
            return nullptr;
        return comments->commentEditor();
    }

    // The window opened on scene 2 with its inspector closed, as the project was left, and the inspector showing
    // the scene: the pane's text view.
    void openOnSceneTwoWithTheInspectorClosed(platform::TextView*& text)
    {
        openWindow([](PLMMainDocument& project) {
            PLMProjectDisplayPort::of(project).crossPlatformUIStates().inspectorVisible = false;
        });
        ASSERT_TRUE(inspector());
        PLMDocumentViewController* pane = controller->mainDocumentViewController();
        pane->setBinderDocuments({item(QStringLiteral("s2"))});
        ASSERT_TRUE(waitUntil([&] { return pane->inspectedTextView() != nullptr; }));
        text = pane->inspectedTextView();
        ASSERT_TRUE(waitUntil([&] { return inspector()->binderDocument() == item(QStringLiteral("s2")); }));
    }

    // Types into what has the keyboard, as the keys would.
    static void typeKeys(const QString& keys)
    {
        for (const QChar c : keys)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
};

TEST_F(NotesTakeTheKeyboardTest, ACommentAndAFootnoteFromTheMenusTakeTheTypedKeys)
{
    // The project was left with its inspector closed.
    platform::TextView* text = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOnSceneTwoWithTheInspectorClosed(text));
    ASSERT_EQ(text->string(), QStringLiteral("Scene 2."));
    ASSERT_FALSE(controller->isInspectorVisible());

    struct Case {
        const char* action;
        platform::Range anchor;
        bool footnote;
    };
    const Case cases[] = {
        {"addCommentAtSelection", platform::Range(0, 5), false},
        {"addFootnoteAtSelection", platform::Range(6, 1), true},
    };
    qsizetype notes = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        platform::TextView* editor = addNoteFromTheMenu(*text, c.anchor, QString::fromLatin1(c.action));
        ASSERT_TRUE(editor) << "the card's editor did not take the keyboard";
        ++notes;
        EXPECT_TRUE(controller->isInspectorVisible());
        EXPECT_EQ(inspector()->inspectorViewMode(), 4);
        JXTextCommentsView* comments = inspector()->commentsView();
        ASSERT_EQ(comments->numberOfComments(), notes);
        // The cards, made while the inspector was closed, fit its width once it shows.
        QCoreApplication::processEvents();
        const QWidget* viewport = comments->parentWidget();
        for (qsizetype index = 0; index < notes; ++index) {
            const QRectF card = comments->rectOfCommentAtIndex(index);
            EXPECT_LE(comments->mapTo(viewport, card.topRight().toPoint()).x(), viewport->width()) << "card " << index;
        }
        ASSERT_LT(comments->editedCommentIndex(), comments->comments().size());
        const JXCommentRef note = comments->comments().at(comments->editedCommentIndex());
        ASSERT_TRUE(note);
        EXPECT_EQ(note->isFootnote(), c.footnote);
        // The card's default text (the writer's name and the date, as far as they are known).
        const QString placeholder = editor->string();
        EXPECT_EQ(editor->selectedRange(), platform::Range(0, placeholder.size())) << "all its text selected";
        EXPECT_EQ(platform::ResponderChain::firstResponderWidget(), editor);

        // Select all and typing stay in the note.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(QStringLiteral("Check the tide tables"));
        EXPECT_EQ(editor->string(), QStringLiteral("Check the tide tables"));
        EXPECT_EQ(text->string(), QStringLiteral("Scene 2.")) << "the keys reached the text";

        // One Undo takes back the whole typed run.
        platform::UndoManager* undo = editor->undoManager();
        ASSERT_TRUE(undo);
        ASSERT_TRUE(undo->canUndo());
        undo->undo();
        EXPECT_EQ(editor->string(), placeholder);
        EXPECT_EQ(text->string(), QStringLiteral("Scene 2."));
        typeKeys(QStringLiteral("Low water"));
        comments->endEditing();
        EXPECT_TRUE(note->string().contains(QStringLiteral("Low water"))) << note->string().toStdString();
    }
}

TEST_F(NotesTakeTheKeyboardTest, WithCommentsInPopoversANewNoteAndAClickedOneOpenInThePopover)
{
    setDefault(QStringLiteral("PLMOpenCommentsInPopovers"), true);
    platform::TextView* text = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOnSceneTwoWithTheInspectorClosed(text));
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    JXTextCommentPopover& popover = JXTextCommentPopover::sharedInstance();
    const auto popoverShows = [&](const JXCommentRef& note) {
        return popover.popover() && popover.popover()->isShown() && popover.viewController().currentComment() == note;
    };
    const auto closePopover = [&] {
        if (popover.popover())
            popover.popover()->close();
        return waitUntil([&] { return !popover.popover() || !popover.popover()->isShown(); });
    };

    // Added from the menu: the popover opens on the new note; the inspector stays closed.
    text->window()->activateWindow();
    text->setFocus();
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == text; }));
    text->setSelectedRange(platform::Range(0, 5));
    ASSERT_TRUE(chooseInsertMenuItem(QStringLiteral("addCommentAtSelection")));
    const JXCommentRef note = text->textStorage()->attribute(JXCommentAttributeName, 1).value<JXCommentRef>();
    ASSERT_TRUE(note);
    EXPECT_TRUE(waitUntil([&] { return popoverShows(note); }));
    EXPECT_FALSE(controller->isInspectorVisible());
    ASSERT_TRUE(closePopover());

    // A click on its anchor opens the popover too; once the inspector shows its comments, they open there.
    const QVariant link = text->textStorage()->attribute(platform::LinkAttributeName, 1);
    ASSERT_TRUE(link.isValid());
    EXPECT_EQ(pane->textViewClickedOnLink(*text, link, 1), true);
    EXPECT_TRUE(waitUntil([&] { return popoverShows(note); }));
    ASSERT_TRUE(closePopover());
    controller->sidebars().toggleInspector(nullptr);
    inspector()->changeInspectorViewMode(4);
    ASSERT_TRUE(waitUntil([&] { return controller->isInspectorVisible() && inspector()->inspectorViewMode() == 4; }));
    pane->textViewClickedOnLink(*text, link, 1);
    QApplication::processEvents();
    EXPECT_FALSE(popover.popover() && popover.popover()->isShown());

    // Alt or Ctrl swap the two places, unless the modifiers are ignored; an inspector that cannot list the
    // text's comments never takes them, one that shows them always does.
    using plmcommentplacement::commentsOpenInInspector;
    for (const bool popovers : {false, true}) {
        setDefault(QStringLiteral("PLMOpenCommentsInPopovers"), popovers);
        EXPECT_EQ(commentsOpenInInspector(true, false, false, Qt::NoModifier), !popovers);
        EXPECT_EQ(commentsOpenInInspector(true, false, false, Qt::AltModifier), popovers);
        EXPECT_EQ(commentsOpenInInspector(true, false, false, Qt::ControlModifier), popovers);
        EXPECT_EQ(commentsOpenInInspector(true, false, true, Qt::ControlModifier), !popovers);
        EXPECT_FALSE(commentsOpenInInspector(false, true, false, Qt::NoModifier));
        EXPECT_TRUE(commentsOpenInInspector(true, true, false, Qt::AltModifier));
    }
}

TEST_F(NotesTakeTheKeyboardTest, ACommentClickedInTheDockedCopyholderOpensInThePopover)
{
    platform::TextView* text = nullptr;
    ASSERT_NO_FATAL_FAILURE(openOnSceneTwoWithTheInspectorClosed(text));
    PLMDocumentViewController* pane = controller->mainDocumentViewController();
    ASSERT_TRUE(addNoteFromTheMenu(*text, platform::Range(0, 5), QStringLiteral("addCommentAtSelection")));
    inspector()->commentsView()->endEditing();

    // The same text in the copyholder beside another: the inspector lists the editor's notes, not its.
    pane->setBinderDocuments({item(QStringLiteral("s1"))});
    pane->openDockedQuickReferenceBinderDocument(item(QStringLiteral("s2")));
    PLMCopyholderDock* dock = pane->copyholderDock();
    ASSERT_TRUE(dock);
    ZRTTextView* copy = dock->viewer().firstTextView();
    ASSERT_TRUE(copy && copy->textStorage());
    ASSERT_TRUE(waitUntil([&] { return copy->textStorage()->length() > 1; }));
    const JXCommentRef note = copy->textStorage()->attribute(JXCommentAttributeName, 1).value<JXCommentRef>();
    ASSERT_TRUE(note);
    const QVariant link = copy->textStorage()->attribute(platform::LinkAttributeName, 1);
    ASSERT_TRUE(link.isValid());
    EXPECT_EQ(dock->viewer().textViewClickedOnLink(*copy, link, 1), true);
    JXTextCommentPopover& popover = JXTextCommentPopover::sharedInstance();
    EXPECT_TRUE(waitUntil([&] {
        return popover.popover() && popover.popover()->isShown() && popover.viewController().currentComment() == note;
    }));
    if (popover.popover())
        popover.popover()->close();
}

// The notes anchored in the text, each once, by their identities.
static QStringList noteIdentities(const platform::TextView& text)
{
    QStringList identities;
    const platform::TextStorage& storage = *text.textStorage();
    for (qsizetype index = 0; index < storage.length(); ++index) {
        const JXCommentRef note = storage.attribute(JXCommentAttributeName, index).value<JXCommentRef>();
        if (note && !identities.contains(note->uniqueID()))
            identities << note->uniqueID();
    }
    return identities;
}

TEST_F(NotesTakeTheKeyboardTest, ANoteAskedForInsideAnExistingOneEditsThatOneInsteadOfAddingASecond)
{
    for (const bool popovers : {true, false}) {
        SCOPED_TRACE(popovers ? "comments in popovers" : "comments in the inspector");
        setDefault(QStringLiteral("PLMOpenCommentsInPopovers"), popovers);
        platform::TextView* text = nullptr;
        ASSERT_NO_FATAL_FAILURE(openOnSceneTwoWithTheInspectorClosed(text));
        JXTextCommentPopover& popover = JXTextCommentPopover::sharedInstance();
        JXTextCommentsView* comments = inspector()->commentsView();
        const auto shownNote = [&]() -> JXCommentRef {
            if (popovers)
                return popover.popover() && popover.popover()->isShown() ? popover.viewController().currentComment()
                                                                         : JXCommentRef();
            return comments->editedCommentIndex() >= 0 ? comments->comments().value(comments->editedCommentIndex())
                                                       : JXCommentRef();
        };
        const auto putAway = [&] {
            if (popover.popover())
                popover.popover()->close();
            comments->endEditing();
            QApplication::processEvents();
        };
        const auto askFromTheMenu = [&](const platform::Range& selection, const char* action) {
            putAway();
            text->window()->activateWindow();
            text->setFocus();
            EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == text; }));
            text->setSelectedRange(selection);
            EXPECT_TRUE(chooseInsertMenuItem(QString::fromLatin1(action)));
        };

        askFromTheMenu(platform::Range(0, 5), "addCommentAtSelection");
        ASSERT_EQ(noteIdentities(*text).size(), 1);
        const QString identity = noteIdentities(*text).constFirst();
        ASSERT_TRUE(waitUntil([&] { return shownNote() && shownNote()->uniqueID() == identity; }));

        // Asked again, then as a footnote, with the selection inside its anchor: the one note opens each time, as
        // the kind asked for, and nothing else is anchored there.
        struct Step {
            const char* action;
            platform::Range selection;
            bool footnote;
        };
        for (const Step& step : {Step {"addCommentAtSelection", platform::Range(1, 2), false},
                 Step {"addFootnoteAtSelection", platform::Range(2, 1), true}}) {
            SCOPED_TRACE(step.action);
            askFromTheMenu(step.selection, step.action);
            EXPECT_EQ(noteIdentities(*text), QStringList {identity}) << "a second note was added";
            EXPECT_TRUE(waitUntil([&] { return shownNote() && shownNote()->uniqueID() == identity; }));
            const JXCommentRef note = text->textStorage()->attribute(JXCommentAttributeName, 1).value<JXCommentRef>();
            ASSERT_TRUE(note);
            EXPECT_EQ(note->isFootnote(), step.footnote);
            if (!popovers) {
                EXPECT_EQ(text->selectedRange(), platform::Range(0, 5)) << "the whole anchor selected";
                EXPECT_EQ(comments->numberOfComments(), 1);
                EXPECT_FALSE(popover.popover() && popover.popover()->isShown());
            } else {
                EXPECT_FALSE(controller->isInspectorVisible());
            }
        }
        // Outside the anchor a note of its own is added.
        askFromTheMenu(platform::Range(6, 1), "addCommentAtSelection");
        EXPECT_EQ(noteIdentities(*text).size(), 2);
        putAway();
        document->close();
        document.reset();
    }
}
