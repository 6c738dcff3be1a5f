// Sample views whose formatting alone can be edited.

#include "framework/text/JXAttributeEditingTextViews.h"
#include "DrawingTestSupport.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/UndoManager.h"

#include <QMimeData>

using namespace drawingtest;
using platform::AttributedString;
using platform::Range;

namespace {

// Works on its own copy of the font, so the font handed in by changeFont stays as it was.
QFont bolded(QFont font)
{
    font.setBold(true);
    return font;
}

// Everything a user can do to the characters of a sample.
void tryToChangeCharacters(platform::TextView& view)
{
    // An empty selection after the first character gives both deletes a neighbour to remove. A
    // view that forces its own selection gets the same edits with that selection instead.
    view.setSelectedRange(Range(1, 0));
    view.insertText(QStringLiteral("typed"));
    view.deleteBackward();
    view.deleteForward();
    QMimeData pasted;
    pasted.setText(QStringLiteral("pasted"));
    // Pasting is tried with both values of the flag, so neither path may let characters in.
    view.readSelectionFromPasteboard(pasted, false);
    view.readSelectionFromPasteboard(pasted, true);
    // This edit names its own range, so it does not depend on what is selected.
    view.replaceCharactersWithUserAction(Range(0, 2), AttributedString(QStringLiteral("dropped")));
}

// Plays both delegate roles for one view: it supplies the undo manager and records each format
// change it is told about, so a test can look at both afterwards.
class FormatListener : public JXBaseTextViewDelegate, public JXFormattingChangingTextViewDelegate {
public:
    // Owned by the listener and not by the view, which lets a test register actions of its own
    // beside those of the view.
    platform::UndoManager undo;
    // Messages in order of arrival. The pair holds the tag value first and the attributes second,
    // the reverse of the callback's parameter order.
    QList<std::pair<QVariant, platform::Attributes>> messages;
    platform::UndoManager* undoManagerForTextView(platform::TextView&) override { return &undo; }
    void textView_didChangeAttributes_forFormatValue(
        JXFormattingChangingTextView&, const platform::Attributes& attributes, const QVariant& value) override
    {
        messages.append({value, attributes});
    }
};

// Offsets used by the tests: "Title" and its newline fill 0 to 5, "body" and its newline 6 to 10,
// and "Second" 11 to 16. Index 7 is therefore inside "body" and index 12 inside "Second".
AttributedString taggedSample()
{
    // "Title" and "Second" share the tag "Heading"; "body" is "Text".
    platform::MutableAttributedString sample;
    // All pieces start from the same font and differ just in their tag, so a bold font found later
    // must come from the change under test.
    const auto append = [&](const QString& text, const QString& tag) {
        platform::Attributes attributes = fontAttributes(sans());
        attributes.insert(QStringLiteral("ElementType"), tag);
        sample.append(AttributedString(text, attributes));
    };
    append(QStringLiteral("Title\n"), QStringLiteral("Heading"));
    append(QStringLiteral("body\n"), QStringLiteral("Text"));
    append(QStringLiteral("Second"), QStringLiteral("Heading"));
    return sample;
}

} // namespace

TEST(JXAttributesChangingTextView, TheWholeSampleStaysSelectedAndTakesEveryChange)
{
    JXAttributesChangingTextView view;
    // One custom attribute is allowed here and JXCommentAttributeName is left out, which is what
    // the filtering checks further down rely on.
    view.setAllowedCustomAttributes({JXPreserveFormattingAttributeName});
    view.setString(QStringLiteral("Sample text"));
    // "Sample text" has 11 characters, so setting the string has selected all of it without a call
    // to setSelectedRange.
    EXPECT_EQ(view.selectedRange(), Range(0, 11));
    tryToChangeCharacters(view);
    EXPECT_EQ(view.string(), QStringLiteral("Sample text"));
    // A request for two characters in the middle is answered with the whole sample again.
    view.setSelectedRange(Range(3, 2));
    EXPECT_EQ(view.selectedRange(), Range(0, 11));

    // Choosing a font changes the whole sample; attributes() keeps only standard and allowed ones.
    platform::Attributes attributes = fontAttributes(sans());
    attributes.insert(JXPreserveFormattingAttributeName, 1);
    attributes.insert(JXCommentAttributeName, QStringLiteral("c"));
    view.setAttributes(attributes);
    view.changeFont([](const QFont& font) { return bolded(font); });
    const platform::TextStorage& storage = *view.textStorage();
    // Index 10 is the last character, so the change has reached the end of the sample.
    EXPECT_TRUE(storage.attribute(platform::FontAttributeName, 10).value<QFont>().bold());
    const platform::Attributes result = view.attributes();
    EXPECT_TRUE(result.value(platform::FontAttributeName).value<QFont>().bold());
    EXPECT_TRUE(result.contains(JXPreserveFormattingAttributeName));
    EXPECT_FALSE(result.contains(JXCommentAttributeName));
    // The typing attributes go through the same filter, so the comment attribute is missing from
    // them too.
    EXPECT_EQ(view.typingAttributes(), result);
}

TEST(JXAttributesChangingTextView, RulerAndWritingDirectionCommands)
{
    JXAttributesChangingTextView view;
    platform::MenuItemState item;
    EXPECT_FALSE(view.validateUserInterfaceItem(jxcommand::toggleRuler, item));
    const bool before = view.validateUserInterfaceItem(jxcommand::makeBaseWritingDirectionRightToLeft, item);
    // One switch disables the commands for the base direction as well as those for the text
    // direction, hence one check of each kind.
    view.setDisablesWritingDirectionActions(true);
    EXPECT_FALSE(view.validateUserInterfaceItem(jxcommand::makeBaseWritingDirectionRightToLeft, item));
    EXPECT_FALSE(view.validateUserInterfaceItem(jxcommand::makeTextWritingDirectionNatural, item));
    (void)before;
}

TEST(JXFormattingChangingTextView, AChangeToOneRunReachesEveryRunOfItsTag)
{
    JXFormattingChangingTextView view;
    FormatListener listener;
    view.setDelegate(&listener);
    // The name tells the view which attribute links runs. Without it a change stays in the
    // selection, as the next test shows.
    view.setFormattingAttributeName(QStringLiteral("ElementType"));
    view.setTextForFormatting(taggedSample());
    tryToChangeCharacters(view);
    EXPECT_EQ(view.string(), taggedSample().string());

    // Drops whatever the setup and the attempted edits may have reported, so the count of one
    // below belongs to the font change alone.
    listener.messages.clear();
    // Covers "Title" without its newline. "Second" is outside the selection and can turn bold just
    // through the shared tag.
    view.setSelectedRange(Range(0, 5));
    view.changeFont([](const QFont& font) { return bolded(font); });
    const platform::TextStorage& storage = *view.textStorage();
    auto boldAt
        = [&](qsizetype index) { return storage.attribute(platform::FontAttributeName, index).value<QFont>().bold(); };
    EXPECT_TRUE(boldAt(0));
    EXPECT_TRUE(boldAt(12)); // "Second"
    EXPECT_FALSE(boldAt(7)); // "body"
    // Carrying the font over must leave the tag itself in place, or the next change would no
    // longer find this run.
    EXPECT_EQ(storage.attribute(QStringLiteral("ElementType"), 12).toString(), QStringLiteral("Heading"));
    // Two runs changed but one message arrives, because the message is for the tag value. The
    // assertion stops the test before an empty list is indexed.
    ASSERT_EQ(listener.messages.size(), 1);
    EXPECT_EQ(listener.messages[0].first.toString(), QStringLiteral("Heading"));
    EXPECT_TRUE(listener.messages[0].second.value(platform::FontAttributeName).value<QFont>().bold());
    // The tag travels as the message's value and is taken out of the attributes.
    EXPECT_FALSE(listener.messages[0].second.contains(QStringLiteral("ElementType")));
}

TEST(JXFormattingChangingTextView, WithoutATagNothingIsCarriedOver)
{
    JXFormattingChangingTextView view;
    FormatListener listener;
    view.setDelegate(&listener);
    // The sample still carries its tags, but no formatting attribute name was set, so the view has
    // nothing to match runs by.
    view.setTextForFormatting(taggedSample());
    view.setSelectedRange(Range(0, 5));
    view.changeFont([](const QFont& font) { return bolded(font); });
    EXPECT_FALSE(view.textStorage()->attribute(platform::FontAttributeName, 12).value<QFont>().bold());
    EXPECT_TRUE(listener.messages.isEmpty());
}

TEST(JXFormattingChangingTextView, ANewSampleKeepsTheSelectionAndOthersUndoActions)
{
    JXFormattingChangingTextView view;
    FormatListener listener;
    view.setDelegate(&listener);
    view.setFormattingAttributeName(QStringLiteral("ElementType"));
    view.setTextForFormatting(taggedSample());
    // Selects "ody" inside "body", a place that neither a reset to the start nor a selection of
    // everything could produce.
    view.setSelectedRange(Range(7, 3));
    view.changeFont([](const QFont& font) { return bolded(font); });
    ASSERT_TRUE(listener.undo.canUndo());

    // Another view's action on the same (window's) undo manager.
    int otherUndone = 0;
    // Just its address matters: it is the target of the foreign action and differs from the view,
    // so removing the view's actions must not touch it.
    const int other = 0;
    // An explicit group makes the foreign action an undo step of its own, apart from the font
    // change before it.
    listener.undo.beginUndoGrouping();
    listener.undo.registerUndo(&other, [&] { ++otherUndone; });
    listener.undo.endUndoGrouping();

    // The characters are the same as before, so the selection survives the new sample.
    view.setTextForFormatting(taggedSample());
    EXPECT_EQ(view.selectedRange(), Range(7, 3));
    ASSERT_TRUE(listener.undo.canUndo());
    // One undo runs the foreign action and then nothing is left. The view's own font change,
    // registered earlier, must therefore have been removed when the sample was replaced.
    listener.undo.undo();
    EXPECT_EQ(otherUndone, 1);
    EXPECT_FALSE(listener.undo.canUndo());

    // With different characters the old range means nothing, so the selection goes back to an
    // empty one at the start.
    view.setTextForFormatting(AttributedString(QStringLiteral("Other sample"), fontAttributes(sans())));
    EXPECT_EQ(view.selectedRange(), Range(0, 0));
}
