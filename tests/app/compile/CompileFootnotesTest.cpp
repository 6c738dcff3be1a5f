// Linked footnotes through a print compile (their texts numbered with the text, the project's own notes
// untouched) and the note numbers a compile stores for the inspector.
#include "tests/app/compile/CompileEngineTestSupport.h"

#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/Attributes.h"

using namespace compiletest;
using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace compilefootnotestest {

// Attaches notes to text as attributes, sends the text through a document's compile engine, then
// checks the text, the note objects and their stored numbers. The print test drives three engine
// steps by hand, and their order matters: note texts go in at the end, the whole text is numbered,
// then the note texts come out again into copies. The other tests run whole compiles and read
// footnoteNumber() from the notes attached to the project's scenes, where -1 means no number.
class CompileFootnotes : public CompileEngineTest {
protected:
    // A linked note over the first word of the scene's text.
    JXCommentRef addNote(int scene, bool footnote, const QString& noteText = QStringLiteral("note"))
    {
        // Range takes a position and a length, so "One two" would give Range(0, 3). Without a
        // space indexOf returns -1 and the note covers the whole text.
        const std::shared_ptr<JXTextStorage> storage
            = document->mainTextStorageForBinderDocument(item(project->scenes.at(scene)));
        // The attribute stores the note's identity, so the reference returned here shows the
        // number a compile later gives it.
        JXCommentRef comment = JXComment::create(AttributedString(noteText), footnote);
        const qsizetype space = storage->string().indexOf(QLatin1Char(' '));
        storage->addAttribute(
            JXCommentAttributeName, platform::identityValue(comment), Range(0, space < 0 ? storage->length() : space));
        return comment;
    }
    void setFormatOption(const QString& key, const QVariant& value)
    {
        // The options are read, changed and set back as a whole, so a second call keeps what the
        // first one set.
        QVariantMap format = engine->formatCompileOptions();
        format.insert(key, value);
        engine->setFormatCompileOptions(format);
    }
};

TEST_F(CompileFootnotes, PrintedFootnotesAreNumberedWithTheTextAsCopies)
{
    MutableAttributedString text(QStringLiteral("One two three"));
    const JXCommentRef first = JXComment::create(AttributedString(QStringLiteral("See <$n>.")), true);
    const JXCommentRef empty = JXComment::create(AttributedString(), true);
    const JXCommentRef margin = JXComment::create(AttributedString(QStringLiteral("<$n>")), false);
    text.addAttribute(JXCommentAttributeName, platform::identityValue(first), Range(0, 3));
    text.addAttribute(JXCommentAttributeName, platform::identityValue(empty), Range(4, 3));
    text.addAttribute(JXCommentAttributeName, platform::identityValue(margin), Range(8, 5));
    // These five characters move the notes from 0, 4 and 8 to 5, 9 and 13, and give the body a
    // number of its own to use up.
    text.insert(AttributedString(QStringLiteral("<$n> ")), 0);

    const QHash<QString, JXCommentRef> map
        = engine->footnotes().prepareFootnotesForPrintingByTemporarilyInsertingAtEndOfText(text);
    // Only the first note is taken: the second has no text and the third is not a footnote.
    ASSERT_EQ(map.size(), 1);
    EXPECT_TRUE(text.string().endsWith(QStringLiteral("\n\nSee <$n>.\n\n")));
    // One pass numbers body and appended notes together, so the body's tag becomes 1 and the
    // note's becomes 2. Run before the insertion, it would miss the note's tag.
    engine->autoNumberText(text);
    engine->footnotes().updateFootnotesForPrintingWithTemporaryEndnotesInText_commentsMap(text, map);
    EXPECT_EQ(text.string(), QStringLiteral("1 One two three"));
    // With "1 " in front, the three words start at 2, 6 and 10, the positions read here and below.
    const JXCommentRef copy = platform::identityObject<JXComment>(text.attribute(JXCommentAttributeName, 2));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->string(), QStringLiteral("See 2."));
    EXPECT_EQ(first->string(), QStringLiteral("See <$n>."));
    EXPECT_EQ(platform::identityObject<JXComment>(text.attribute(JXCommentAttributeName, 6)), empty);
    EXPECT_EQ(platform::identityObject<JXComment>(text.attribute(JXCommentAttributeName, 10)), margin);
}

TEST_F(CompileFootnotes, InspectorNumbersFollowTheCompile)
{
    document->setShowsInspectorFootnoteNumbering(true);
    document->setShowsPromptBeforeUpdatingInspectorFootnoteNumbering(false);
    setProjectOption(PLMCompileProjectRemoveComments, false);
    engine->setCompileFileType(2);
    const JXCommentRef a = addNote(0, true);
    const JXCommentRef b = addNote(2, true);
    const JXCommentRef comment = addNote(3, false);
    const JXCommentRef excluded = addNote(4, true); // Night is not included in the compile
    // A number left from before shows the difference between a note that is cleared to -1 and one
    // that is not touched.
    excluded->setFootnoteNumber(7);
    const JXCommentRef c = addNote(5, true);

    // Statistics compiles change nothing.
    engine->compiledAttributedStringForStatisticsFromBinderDocuments(engine->binderDocumentsToCompile());
    EXPECT_EQ(a->footnoteNumber(), -1);
    EXPECT_EQ(excluded->footnoteNumber(), 7);

    int notified = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    const platform::ObserverId observer = center.addObserver(PLMInspectorFootnoteNumberingWasUpdatedNotification,
        document.get(), [&](const platform::Notification&) { ++notified; });
    engine->compiledAttributedString();
    EXPECT_EQ(a->footnoteNumber(), 1);
    EXPECT_EQ(b->footnoteNumber(), 2);
    EXPECT_EQ(comment->footnoteNumber(), 1); // comments count apart
    EXPECT_EQ(excluded->footnoteNumber(), -1);
    EXPECT_EQ(c->footnoteNumber(), 3);
    // Five notes changed their number in this compile, yet the document sends a single notice.
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(document->binderDocumentIsUnsaved(item(project->scenes.at(0))));

    // Numbering that restarts on every page cannot be shown: every number goes.
    setFormatOption(PLMCompileFormatRTFFootnotesRestartOption, qint64(1));
    engine->compiledAttributedString();
    for (const JXCommentRef& note : {a, b, comment, excluded, c})
        EXPECT_EQ(note->footnoteNumber(), -1);
    // The observer writes to a local counter, so it must go before the test returns.
    center.removeObserver(observer);

    // Without the project setting nothing is touched.
    setFormatOption(PLMCompileFormatRTFFootnotesRestartOption, qint64(0));
    // With the restart option back at 0, only this setting still keeps the numbers at -1.
    document->setShowsInspectorFootnoteNumbering(false);
    engine->compiledAttributedString();
    EXPECT_EQ(a->footnoteNumber(), -1);
}

TEST_F(CompileFootnotes, TheUserIsAskedBeforeNumbersChange)
{
    document->setShowsInspectorFootnoteNumbering(true);
    document->setShowsPromptBeforeUpdatingInspectorFootnoteNumbering(true);
    engine->setCompileFileType(2);
    const JXCommentRef a = addNote(0, true);
    // The second button declines: the note keeps -1 although the compile itself runs.
    alertAnswers = {platform::AlertSecondButtonReturn};
    engine->compiledAttributedString();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(
        alerts.constFirst().title, QStringLiteral("Would you like to update the footnote numbers in the inspector?"));
    EXPECT_EQ(a->footnoteNumber(), -1);
    // The refusal held for that one compile; the next one can still be accepted and then numbers
    // the note.
    alertAnswers = {platform::AlertFirstButtonReturn};
    engine->compiledAttributedString();
    EXPECT_EQ(a->footnoteNumber(), 1);
}

} // namespace compilefootnotestest
