// Inline notes made from the selection, linked comments and footnotes added at it, the conversions between
// the two kinds (one undo step each, two ranges in a joined text), and a new comment saved with its project.
#include "app/document/DocumentTestSupport.h"
#include "app/textview/PLMTextView.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextContainer.h"

#include "support/ExternalTool.h"
#include "support/RangePrinting.h"

#include <QApplication>
#include <gtest/gtest.h>

using platform::Range;

namespace zrtnotestest {

// A writing view on a storage of its own kind (a document's, or a joined text that refuses edits of its
// titles and separators).
struct NotesEditor : ZRTTextViewDelegate {
    // Held as the base type, since the tests pass both document texts and joined texts; those that
    // need comments cast it or keep their own pointer.
    std::shared_ptr<platform::TextStorage> storage;
    std::shared_ptr<JXLayoutManager> manager = std::make_shared<JXLayoutManager>();
    std::unique_ptr<PLMTextView> view;
    // Filled by textView_didAddComment, in the order the view reports new notes.
    QList<JXCommentRef> added;

    // The text system is built from the storage outwards: manager, then container, then view.
    // Grouping by event is switched off because these tests run commands back to back without an
    // event loop, and act sets the bounds of an undo step itself.
    explicit NotesEditor(std::shared_ptr<platform::TextStorage> text)
        : storage(std::move(text))
    {
        storage->addLayoutManager(manager);
        auto container = std::make_shared<platform::TextContainer>(QSizeF(400, platform::TextContainer::Unlimited));
        manager->addTextContainer(container);
        view = std::make_unique<PLMTextView>(container);
        view->resize(400, 300);
        view->setDelegate(this);
        view->undoManager()->setGroupsByEvent(false);
    }
    // The view is a member and so is destroyed after this body; with the delegate cleared it
    // cannot call back into an editor that is going away. The storage is shared and can outlive
    // the editor, as in the project test, so the manager is taken off it.
    ~NotesEditor() override
    {
        view->setDelegate(nullptr);
        storage->removeLayoutManager(manager.get());
    }
    std::optional<bool> textViewShouldChangeTextInRanges(
        platform::TextView&, const QList<Range>& ranges, const std::optional<QStringList>& strings) override
    {
        // A joined text judges the change itself, which keeps its titles and separators out of
        // reach. For a document's text there is no verdict, and the empty optional leaves the
        // decision to the view.
        if (auto* aggregate = dynamic_cast<JXAggregateTextStorage*>(storage.get()))
            return aggregate->rangesAreEditable_replacementStrings(ranges, strings);
        return std::nullopt;
    }
    void textView_didAddComment(ZRTTextView&, const std::shared_ptr<JXComment>& comment) override
    {
        added.append(comment);
    }
    // One command: one undo step.
    template <typename Command> void act(Command command)
    {
        platform::UndoManager& undo = *view->undoManager();
        // An open run of typing is closed first, so that it cannot merge with the command's own
        // step.
        view->breakUndoCoalescing();
        undo.beginUndoGrouping();
        command();
        undo.endUndoGrouping();
    }
    platform::UndoManager& undo() { return *view->undoManager(); }
    QVariant attribute(const QString& name, qsizetype index) const { return storage->attribute(name, index); }
};

// The text starts without attributes, so whatever a test later finds on it was set by the test or
// by the view.
std::shared_ptr<JXTextStorage> documentText(const QString& text)
{
    return std::make_shared<JXTextStorage>(platform::AttributedString(text));
}

} // namespace zrtnotestest

using zrtnotestest::NotesEditor;

TEST(ZRTTextViewNotes, TheFirstCharacterDecidesWhetherAnAnnotationIsMadeOrRemoved)
{
    NotesEditor editor(zrtnotestest::documentText(QStringLiteral("plain words then more")));
    // Blue covers "plain words", so the check at index 2 shows that making an annotation takes the
    // text colour off. Indexes 0 to 4 become the annotation.
    editor.storage->addAttribute(platform::ForegroundColorAttributeName, QColor(Qt::blue), Range(0, 11));
    editor.view->setSelectedRange(Range(0, 5));
    editor.act([&] { editor.view->inlineAnnotationFromSelectedText(); });
    EXPECT_EQ(editor.attribute(JXAnnotationAttributeName, 4).value<QColor>(), ZRTTextView::redAnnotationColor());
    EXPECT_FALSE(editor.attribute(platform::ForegroundColorAttributeName, 2).isValid());
    EXPECT_EQ(editor.undo().undoActionName(), QStringLiteral("Annotation"));

    // Starting inside the annotation: the whole selection loses it, even where it was plain.
    editor.view->setSelectedRange(Range(3, 8));
    editor.act([&] { editor.view->inlineAnnotationFromSelectedText(); });
    for (qsizetype index : {3, 4, 6, 10})
        EXPECT_FALSE(editor.attribute(JXAnnotationAttributeName, index).isValid()) << index;
    EXPECT_TRUE(editor.attribute(JXAnnotationAttributeName, 2).isValid());
    // Starting outside: the whole selection gains it.
    editor.view->setSelectedRange(Range(6, 8));
    editor.act([&] { editor.view->inlineAnnotationFromSelectedText(); });
    for (qsizetype index : {6, 10, 13})
        EXPECT_TRUE(editor.attribute(JXAnnotationAttributeName, index).isValid()) << index;

    // Inline footnotes toggle the same way and push an annotation out.
    editor.view->setSelectedRange(Range(6, 5));
    // With the custom font off, the toggle is checked apart from the font change, which has a test
    // of its own.
    editor.view->setUsesCustomFootnotesFont(false);
    editor.act([&] { editor.view->inlineFootnoteFromSelectedText(); });
    EXPECT_TRUE(editor.attribute(JXFootnoteAttributeName, 8).isValid());
    EXPECT_FALSE(editor.attribute(JXAnnotationAttributeName, 8).isValid());
    EXPECT_EQ(editor.undo().undoActionName(), QStringLiteral("Footnote"));
}

TEST(ZRTTextViewNotes, FootnotesTakeTheFootnotesFontAndGiveBackTheFontBeforeThem)
{
    // The two fonts differ in family and in size, so a change that carried over just one of them
    // would show.
    const QFont body(QStringLiteral("DejaVu Sans"), 14);
    const QFont footnotes(QStringLiteral("DejaVu Serif"), 9);
    NotesEditor editor(std::make_shared<JXTextStorage>(
        platform::AttributedString(QStringLiteral("Body text with a note in it."), {{platform::FontAttributeName, body}})));
    editor.view->setFootnotesFont(footnotes);
    ASSERT_TRUE(editor.view->usesCustomFootnotesFont());
    // Indexes 17 to 20 are the word "note".
    editor.view->setSelectedRange(Range(17, 4));
    editor.act([&] { editor.view->inlineFootnoteFromSelectedText(); });
    EXPECT_EQ(editor.view->string(), QStringLiteral("Body text with a note in it."));
    EXPECT_TRUE(editor.attribute(JXFootnoteAttributeName, 18).isValid());
    EXPECT_EQ(editor.attribute(platform::FontAttributeName, 18).value<QFont>().family(), footnotes.family());
    EXPECT_EQ(editor.attribute(platform::FontAttributeName, 18).value<QFont>().pointSizeF(), 9);
    // The selection has to survive the command, because the next one toggles the same four
    // characters without selecting them again.
    EXPECT_EQ(editor.view->selectedRange(), Range(17, 4));
    EXPECT_EQ(editor.undo().undoActionName(), QStringLiteral("Footnote"));

    editor.act([&] { editor.view->inlineFootnoteFromSelectedText(); });
    EXPECT_FALSE(editor.attribute(JXFootnoteAttributeName, 18).isValid());
    EXPECT_EQ(editor.attribute(platform::FontAttributeName, 18).value<QFont>().family(), body.family());
    EXPECT_EQ(editor.attribute(platform::FontAttributeName, 18).value<QFont>().pointSizeF(), 14);
    // One undo takes back the removal alone, so the footnote made by the first command is there
    // again.
    editor.undo().undo();
    EXPECT_TRUE(editor.attribute(JXFootnoteAttributeName, 18).isValid());
}

// With nothing selected there is no text to mark, so the toggle changes what the next typed
// character would carry and leaves the storage as it is.
TEST(ZRTTextViewNotes, ACaretTogglesOnlyTheTypingAttributes)
{
    NotesEditor editor(zrtnotestest::documentText(QStringLiteral("some text")));
    editor.view->setSelectedRange(Range(4, 0));
    // Taken before the toggles and compared after both. Although act opens and closes a group each
    // time, a change of typing attributes must add no undo step.
    const int steps = editor.undo().undoCount();
    editor.act([&] { editor.view->inlineAnnotationFromSelectedText(); });
    EXPECT_TRUE(editor.view->typingAttributes().contains(JXAnnotationAttributeName));
    // While the caret would type inside an inline annotation, a linked note is refused there too.
    EXPECT_FALSE(editor.view->canAddCommentOrFootnote());
    editor.act([&] { editor.view->inlineAnnotationFromSelectedText(); });
    EXPECT_FALSE(editor.view->typingAttributes().contains(JXAnnotationAttributeName));
    EXPECT_EQ(editor.view->string(), QStringLiteral("some text"));
    EXPECT_EQ(editor.undo().undoCount(), steps);

    // With the custom footnotes font, a typed footnote takes it.
    const QFont footnotes(QStringLiteral("DejaVu Serif"), 9);
    editor.view->setFootnotesFont(footnotes);
    editor.act([&] { editor.view->inlineFootnoteFromSelectedText(); });
    EXPECT_TRUE(editor.view->typingAttributes().contains(JXFootnoteAttributeName));
    // The font is compared whole, so family and size must both be those of the footnotes font.
    EXPECT_EQ(editor.view->typingAttributes().value(platform::FontAttributeName).value<QFont>(), footnotes);
}

TEST(ZRTTextViewNotes, LinkedNotesAnchorAtTheSelectionOrOnATypedMarker)
{
    NotesEditor editor(zrtnotestest::documentText(QStringLiteral("Hello world. Again")));
    // Comments and their ranges are asked of the document's storage type, which the editor holds
    // as its base; the cast gives the test access to them.
    auto* comments = dynamic_cast<JXTextStorage*>(editor.storage.get());

    // Indexes 6 to 10 are "world", and the new comment is anchored to exactly that selection.
    editor.view->setSelectedRange(Range(6, 5));
    editor.act([&] { editor.view->addCommentAtSelection(); });
    ASSERT_EQ(comments->comments().size(), 1);
    EXPECT_EQ(comments->rangeOfComment(comments->comments().first()), Range(6, 5));
    EXPECT_FALSE(comments->comments().first()->isFootnote());
    EXPECT_EQ(editor.undo().undoActionName(), QStringLiteral("Add Comment"));
    // The delegate heard of the comment once, not once for each change made to the text.
    ASSERT_EQ(editor.added.size(), 1);

    editor.view->setFootnoteMarker(QStringLiteral("*"));
    // The caret stands after "Hello". With a marker set, the footnote brings its own text: "*" is
    // typed at 5 and becomes the anchor, Range(5, 1).
    editor.view->setSelectedRange(Range(5, 0));
    editor.act([&] { editor.view->addFootnoteAtSelection(); });
    EXPECT_EQ(editor.view->string(), QStringLiteral("Hello* world. Again"));
    ASSERT_EQ(comments->comments().size(), 2);
    const JXCommentRef footnote = JXCommentAt(*editor.storage, 5);
    ASSERT_TRUE(footnote);
    EXPECT_TRUE(footnote->isFootnote());
    EXPECT_EQ(comments->rangeOfComment(footnote), Range(5, 1));
    EXPECT_EQ(editor.undo().undoActionName(), QStringLiteral("Add Footnote"));
    // Marker and footnote leave together in one step. The comment on "world" was a step of its own
    // and stays.
    editor.undo().undo();
    EXPECT_EQ(editor.view->string(), QStringLiteral("Hello world. Again"));
    EXPECT_EQ(comments->comments().size(), 1);

    // A selection touching an inline annotation takes no linked note.
    editor.storage->addAttribute(JXAnnotationAttributeName, QColor(Qt::red), Range(13, 5));
    // The range covers 11 to 14, while the annotation on "Again" starts at 13. An overlap of two
    // characters is enough to refuse the note, and the range for a new comment comes back as not
    // found.
    editor.view->setSelectedRange(Range(11, 4));
    EXPECT_FALSE(editor.view->canAddCommentOrFootnote());
    EXPECT_TRUE(editor.view->rangeForNewComment().isNotFound());

    QString title;
    // From a caret inside the annotation, at 15, the selection grows to its full extent, 13 to 17.
    // Once all of it is selected there is nothing left to expand to.
    editor.view->setSelectedRange(Range(15, 0));
    EXPECT_TRUE(editor.view->canExpandSelectionToEncloseMarkUp(&title));
    EXPECT_EQ(title, QStringLiteral("Select Annotation"));
    editor.view->expandSelectionToEncloseAllMarkUp();
    EXPECT_EQ(editor.view->selectedRange(), Range(13, 5));
    EXPECT_FALSE(editor.view->canExpandSelectionToEncloseMarkUp());
}

TEST(ZRTTextViewNotes, AnnotationsBecomeCommentsAndBackOneStepEach)
{
    NotesEditor editor(zrtnotestest::documentText(QStringLiteral("The storm came check the date at night.")));
    auto* comments = dynamic_cast<JXTextStorage*>(editor.storage.get());
    // Indexes 15 to 28 are "check the date".
    editor.storage->addAttribute(JXAnnotationAttributeName, QColor(Qt::red), Range(15, 14));
    // The caret is at the very start, outside the annotation, and yet the annotation is converted:
    // an empty selection stands for the whole text.
    editor.view->setSelectedRange(Range(0, 0));

    editor.act([&] { editor.view->convertInlineAnnotationsToMarginCommentsInSelection(); });
    EXPECT_EQ(editor.undo().undoActionName(), QStringLiteral("Convert Annotations"));
    ASSERT_EQ(comments->comments().size(), 1);
    EXPECT_EQ(comments->comments().first()->text().string(), QStringLiteral("check the date"));
    // The words have moved out of the text and into the comment, not been copied there.
    EXPECT_FALSE(editor.view->string().contains(QStringLiteral("check")));

    editor.view->setSelectedRange(Range(0, 0));
    editor.act([&] { editor.view->convertMarginCommentsToInlineAnnotationsInSelection(); });
    EXPECT_EQ(editor.undo().undoActionName(), QStringLiteral("Convert Comments"));
    EXPECT_TRUE(comments->comments().isEmpty());
    // The note is searched for by its words, so the test does not depend on the exact index or the
    // spacing around it.
    const qsizetype note = editor.view->string().indexOf(QStringLiteral("check the date"));
    ASSERT_GE(note, 0);
    EXPECT_TRUE(editor.attribute(JXAnnotationAttributeName, note).isValid());

    // Each conversion undoes as one step.
    editor.undo().undo();
    EXPECT_EQ(comments->comments().size(), 1);
    editor.undo().undo();
    EXPECT_EQ(editor.view->string(), QStringLiteral("The storm came check the date at night."));
    EXPECT_TRUE(comments->comments().isEmpty());
}

TEST(ZRTTextViewNotes, AJoinedTextConvertsEachItemsPartAndLeavesTheTitle)
{
    auto first = zrtnotestest::documentText(QStringLiteral("First item with a note here."));
    auto second = zrtnotestest::documentText(QStringLiteral("Second item note too."));
    // Both annotations mark the word "note": 18 to 21 in the first text, 12 to 15 in the second.
    first->addAttribute(JXAnnotationAttributeName, QColor(Qt::red), Range(18, 4));
    second->addAttribute(JXAnnotationAttributeName, QColor(Qt::red), Range(12, 4));
    auto aggregate = std::make_shared<JXAggregateTextStorage>();
    // With titles shown, the title "Two" stands between the two texts in the joined one, where a
    // selection across both must run over it.
    aggregate->setShowsTitles(true);
    JXTextComponent one;
    one.text = first;
    one.title = QStringLiteral("One");
    JXTextComponent two;
    two.text = second;
    two.title = QStringLiteral("Two");
    aggregate->setComponents({one, two});
    NotesEditor editor(aggregate);
    ASSERT_EQ(aggregate->textRanges().size(), 2);
    const Range firstText = aggregate->textRanges().at(0);
    const Range secondText = aggregate->textRanges().at(1);

    // The range starts 6 characters into the first text and ends 10 into the second. The first has
    // 28 characters, so the split gives its last 22 and the second's first 10, and drops the title
    // and separator between them.
    const Range across(firstText.location + 6, secondText.location + 10 - (firstText.location + 6));
    EXPECT_EQ(editor.view->rangesIntersectingAggregatedTextStoragesFromRanges({across}),
        (QList<Range> {Range(across.location, firstText.location + firstText.length - across.location),
            Range(secondText.location, 10)}));

    const QString before = aggregate->string();
    // The selection goes from 2 in the first text to 18 in the second, so both annotations lie
    // wholly inside it.
    editor.view->setSelectedRange(Range(firstText.location + 2, secondText.location + 18 - firstText.location - 2));
    editor.act([&] { editor.view->convertInlineAnnotationsToMarginCommentsInSelection(); });
    // The comments land in the storages of the items themselves, one in each, so each is kept with
    // the item it belongs to.
    EXPECT_EQ(first->comments().size(), 1);
    EXPECT_EQ(second->comments().size(), 1);
    // The title's range is asked for after the conversion, because the first text has lost its
    // annotation and what follows it has moved.
    const Range title = aggregate->rangeOfTitleForComponentAtIndex(1);
    EXPECT_EQ(aggregate->string().mid(title.location, title.length).trimmed(), QStringLiteral("Two"));
    EXPECT_EQ(aggregate->textRanges().size(), 2);
    EXPECT_EQ(editor.undo().undoActionName(), QStringLiteral("Convert Annotations"));
    EXPECT_NE(aggregate->string(), before);
}

class ZRTTextViewNotesInAProject : public OpenedProjectTest { };

TEST_F(ZRTTextViewNotesInAProject, ACommentAddedInTheViewIsSavedInTheItemsCommentsFile)
{
    REQUIRE_TOOL("xmllint");
    const PLMBinderDocumentPointer scene = item(project->scene);
    {
        // This is the document's own storage for the item, so a comment added through the editor's
        // view is in the text that the document saves.
        auto text = document->mainTextStorageForBinderDocument(scene);
        ASSERT_TRUE(text);
        NotesEditor editor(text);
        // The view works here without a delegate, so the editor passes nothing on about the
        // change; the item is marked as changed by hand below, before the save.
        editor.view->setDelegate(nullptr);
        editor.view->setSelectedRange(Range(9, 4)); // "dark"
        editor.view->addCommentAtSelection();
        ASSERT_EQ(text->comments().size(), 1);
        text->comments().first()->setText(platform::AttributedString(QStringLiteral("Darker still?")));
        document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(scene, 2, false);
    }
    // The editor went with the block above, so its layout manager is off the storage by the time
    // the project is saved.
    ASSERT_TRUE(document->saveDocument(nullptr));
    const QString commentsFile
        = QDir(project->builder.path).filePath(QStringLiteral("Files/Data/%1/content.comments").arg(scene->uniqueID()));
    // xmllint parses the file from disk and fails when it is malformed, so the exit code also
    // vouches for well-formed XML.
    const testtools::ToolResult listed = testtools::runTool(
        QStringLiteral("xmllint"), {QStringLiteral("--xpath"), QStringLiteral("//Comment"), commentsFile});
    ASSERT_EQ(listed.exitCode, 0) << listed.standardError.toStdString();
    // The space after the name keeps an element such as "<Comments" out of the count.
    EXPECT_EQ(QString::fromUtf8(listed.standardOutput).count(QStringLiteral("<Comment ")), 1);
    EXPECT_TRUE(listed.standardOutput.contains("Darker still?"));

    // The project is closed and opened again, so what follows is read from disk and not from the
    // storage edited above.
    document->close();
    document = open(project->builder.path);
    ASSERT_TRUE(document);
    document->makeWindowControllers();
    // The item is looked up anew, as the earlier pointer belongs to the document that was closed.
    auto reopened = document->mainTextStorageForBinderDocument(item(project->scene));
    ASSERT_TRUE(reopened);
    ASSERT_EQ(reopened->comments().size(), 1);
    EXPECT_EQ(reopened->rangeOfComment(reopened->comments().first()), Range(9, 4));
}
