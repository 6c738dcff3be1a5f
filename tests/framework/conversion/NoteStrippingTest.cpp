// Copies of a text with notes taken out: inline annotations and footnotes (tagged ones too), the anchors of
// linked comments and footnotes, and table cells under notes that run over several cells.
#include "TableTexts.h"

#include "framework/conversion/JXAttributedStringNoteStripping.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"

#include "support/QtPrinters.h"
#include "support/TextBuilders.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace tabletexts;
using textbuilders::append;
using textbuilders::base;
using textbuilders::with;
namespace Copies = JXAttributedStringAdditions;

namespace {

// The two comments are kept beside the text so that a test can later ask for the very same
// objects: once the copies are made, the source text must still give back this comment and this
// footnote.
struct NotedText {
    MutableAttributedString text;
    JXCommentRef comment;
    JXCommentRef footnote;
};

// "Body«aside» more⟦foot⟧ and <anchored>{comment text}{grey text} then <*foot anchor> end⟦[1]⟧. ⟦[1] Tagged.⟧"
// with an inline annotation «», inline footnotes ⟦⟧, a linked comment's anchor <> and a linked footnote's
// anchor <*>, each with link and tool tip, and the text of the coloured comment {} as put into the body (and
// the text of a comment without colour).
NotedText notedText()
{
    NotedText made;
    made.comment = JXComment::create(AttributedString(QStringLiteral("comment text")));
    made.comment->setColor(QColor(Qt::yellow));
    made.footnote = JXComment::create(AttributedString(QStringLiteral("Linked footnote.")), true);
    // A default QColor is invalid, so this comment has no colour. That is what separates "grey
    // text" from "comment text": stripping annotations with linked notes takes out the coloured
    // text and leaves the grey one.
    const auto grey = JXComment::create();
    grey->setColor(QColor());
    const auto anchor = [](const JXCommentRef& comment) {
        return with(base(),
            {{JXCommentAttributeName, identityValue(comment)}, {LinkAttributeName, comment->linkURL()},
                {ToolTipAttributeName, comment->tooltipString()}});
    };
    MutableAttributedString& text = made.text;
    // Order and lengths matter from here on. Pieces of 4, 5, 5, 4 and 5 characters put "anchored"
    // at 23, and 8, 12, 9 and 6 more put "foot anchor" at 58. LinkedNotesLoseOnlyTheirComment
    // looks at fixed positions inside both anchors, so a changed word here has to be followed
    // there.
    append(text, QStringLiteral("Body"), base());
    append(text, QStringLiteral("aside"), with(base(), {{JXAnnotationAttributeName, QColor(Qt::red)}}));
    append(text, QStringLiteral(" more"), base());
    append(text, QStringLiteral("foot"), with(base(), {{JXFootnoteAttributeName, 1}}));
    append(text, QStringLiteral(" and "), base());
    append(text, QStringLiteral("anchored"), anchor(made.comment));
    append(text, QStringLiteral("comment text"),
        with(base(), {{JXLinkedCommentAttributeName, identityValue(made.comment)}}));
    append(text, QStringLiteral("grey text"), with(base(), {{JXLinkedCommentAttributeName, identityValue(grey)}}));
    append(text, QStringLiteral(" then "), base());
    append(text, QStringLiteral("foot anchor"), anchor(made.footnote));
    append(text, QStringLiteral(" end"), base());
    append(text, QStringLiteral("[1]"), with(base(), {{JXFootnoteAttributeName, 2}}));
    append(text, QStringLiteral(". "), base());
    append(text, QStringLiteral("[1] Tagged."), with(base(), {{JXFootnoteAttributeName, 3}}));
    return made;
}

// The text with its notes shown in brackets, as in notedText's comment.
QString shown(const AttributedString& text)
{
    QString result;
    // Attributes do not change within a run, so one look per run is enough. Neighbouring plain
    // runs leave no trace in the result, so a copy may divide its plain text differently and still
    // match. Two neighbouring notes with different values stay two runs and show as two pairs of
    // brackets.
    for (qsizetype run = 0; run < text.runCount(); ++run) {
        const Attributes& attributes = text.runAttributes(run);
        QString part = text.string().mid(text.runRange(run).location, text.runRange(run).length);
        if (attributes.contains(JXAnnotationAttributeName))
            part = u'«' + part + u'»';
        if (attributes.contains(JXFootnoteAttributeName))
            part = u'⟦' + part + u'⟧';
        if (attributes.contains(JXLinkedCommentAttributeName))
            part = u'{' + part + u'}';
        // The brackets go on before the link and tool tip marks, so a whole anchor reads
        // <anchored>~^. An anchor that comes out as bare "anchored" has therefore lost its
        // comment, its link and its tool tip.
        if (const JXCommentRef comment = JXCommentAt(text, text.runRange(run).location))
            part = (comment->isFootnote() ? QStringLiteral("<*") : QStringLiteral("<")) + part + u'>';
        // What an anchor keeps besides its comment.
        if (attributes.contains(LinkAttributeName))
            part += u'~';
        if (attributes.contains(ToolTipAttributeName))
            part += u'^';
        result += part;
    }
    return result;
}

TEST(NoteStripping, AnnotationsFootnotesAndLinkedNotes)
{
    struct Case {
        bool annotations;
        bool footnotes;
        bool linkedNotes;
        QString expected;
    };
    const QString all = QStringLiteral("Body«aside» more⟦foot⟧ and <anchored>~^{comment text}{grey text} then <*foot "
                                       "anchor>~^ end⟦[1]⟧. ⟦[1] Tagged.⟧");
    // The linked flag only widens the other two. Alone it changes nothing; with annotations it
    // reaches the coloured comment's text and anchor; with footnotes it reaches the linked
    // footnote's anchor. Anchors keep their words in each row, because they belong to the body.
    const Case cases[] = {
        {false, false, false, all},
        {false, false, true, all},
        {true, false, false,
            "Body more⟦foot⟧ and <anchored>~^{comment text}{grey text} then <*foot anchor>~^ end⟦[1]⟧. ⟦[1] Tagged.⟧"},
        // Coloured linked-comment text goes as an annotation; the comment's anchor keeps only its text.
        {true, false, true, "Body more⟦foot⟧ and anchored{grey text} then <*foot anchor>~^ end⟦[1]⟧. ⟦[1] Tagged.⟧"},
        // Tagged footnotes go with the others, the definition with the space before it.
        {false, true, false, "Body«aside» more and <anchored>~^{comment text}{grey text} then <*foot anchor>~^ end."},
        {false, true, true, "Body«aside» more and <anchored>~^{comment text}{grey text} then foot anchor end."},
        {true, true, true, "Body more and anchored{grey text} then foot anchor end."},
    };
    const NotedText noted = notedText();
    // The rows below are written against this exact picture of the text, so the test stops here if
    // the text or shown() no longer gives it.
    ASSERT_EQ(shown(noted.text), all);
    for (const Case& test : cases) {
        const MutableAttributedString stripped
            = Copies::attributedStringByStrippingAnnotations_andFootnotes_includingLinkedNotes(
                noted.text, test.annotations, test.footnotes, test.linkedNotes);
        EXPECT_EQ(shown(stripped), test.expected)
            << "annotations " << test.annotations << " footnotes " << test.footnotes << " linked " << test.linkedNotes;
        // shown() has no sign for other attributes, such as those from base(), so a copy with
        // nothing to strip is also compared as a whole attributed string.
        if (!test.annotations && !test.footnotes) {
            EXPECT_EQ(stripped, noted.text);
        }
    }
    // Stripping works on a copy; the source still has its notes after all the rows.
    EXPECT_EQ(shown(noted.text), all);
}

// This call takes out no characters, only the tie between anchor and comment, so the same
// positions can be used in the source and in each copy.
TEST(NoteStripping, LinkedNotesLoseOnlyTheirComment)
{
    const NotedText noted = notedText();
    // The comment's anchor is at 23 to 30, the linked footnote's at 58 to 68.
    for (const auto& [comments, footnotes] :
        {std::pair(true, false), std::pair(false, true), std::pair(true, true), std::pair(false, false)}) {
        const MutableAttributedString stripped
            = Copies::attributedStringByStrippingLinkedComments_andFootnotes(noted.text, comments, footnotes);
        // Each flag is its own expected answer: the comment is gone exactly when its kind was
        // asked for. With (true, false), position 25 gives null while 60 still gives the footnote.
        EXPECT_EQ(JXCommentAt(stripped, 25) == nullptr, comments);
        EXPECT_EQ(JXCommentAt(stripped, 60) == nullptr, footnotes);
        EXPECT_EQ(stripped.string(), noted.text.string());
        // Links and tool tips stay.
        EXPECT_TRUE(stripped.attribute(LinkAttributeName, 25).isValid());
        EXPECT_TRUE(stripped.attribute(ToolTipAttributeName, 60).isValid());
    }
    EXPECT_EQ(JXCommentAt(noted.text, 25), noted.comment);
    EXPECT_EQ(JXCommentAt(noted.text, 60), noted.footnote);
}

// The setting lives in the standard defaults, which tests in one process share, so a value left at
// true would reach later tests. TearDown also runs when a test ends early on a failed assertion.
class NotesInTables : public ::testing::Test {
protected:
    void TearDown() override { UserDefaults::standard().removeObject(JXStripNotesFromTablesDefaultsKey); }
};

TEST_F(NotesInTables, NotesOverSeveralCellsLeaveTheTableWhenAsked)
{
    struct Case {
        const char* name;
        QString attribute;
        Range note;
        bool keepsTable;
    };
    // The cells: A1 at 7, B1 at 10, A2 at 13, B2 at 16 (three characters each).
    const Case cases[] = {
        {"inside one cell", JXFootnoteAttributeName, Range(7, 2), true},
        {"across row and column", JXFootnoteAttributeName, Range(8, 9), false},
        {"annotation across row and column", JXAnnotationAttributeName, Range(10, 4), false},
        {"linked comment text across row and column", JXLinkedCommentAttributeName, Range(7, 10), false},
        {"in one row", JXFootnoteAttributeName, Range(7, 5), true},
        {"into the next row's cell of the same column", JXAnnotationAttributeName, Range(8, 6), true},
        {"from outside the table into a cell", JXFootnoteAttributeName, Range(3, 6), false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        MutableAttributedString text = textWithTable();
        // A linked comment's text is marked with a comment's identity, so that case needs a real
        // comment; the other two attributes make do with a plain number.
        text.addAttribute(test.attribute,
            test.attribute == JXLinkedCommentAttributeName ? identityValue(JXComment::create()) : QVariant(1),
            test.note);

        // The case before left the setting at true, so it is removed first. Without it the copy
        // has to equal the text, attributes included.
        UserDefaults::standard().removeObject(JXStripNotesFromTablesDefaultsKey);
        EXPECT_EQ(Copies::attributedStringByStrippingTextBlocksFromFootnotesAndAnnotations(text), text);

        UserDefaults::standard().setBool(JXStripNotesFromTablesDefaultsKey, true);
        const MutableAttributedString stripped
            = Copies::attributedStringByStrippingTextBlocksFromFootnotesAndAnnotations(text);
        EXPECT_EQ(stripped.string(), text.string());
        for (qsizetype index = 0; index < text.length(); ++index) {
            // Only the noted characters leave the table, not the whole cells. For Range(3, 6),
            // positions 7 and 8 leave A1 while 9 stays; 3 to 6 were outside from the start.
            const bool expected = inTable(text, index) && (test.keepsTable || !test.note.containsLocation(index));
            EXPECT_EQ(inTable(stripped, index), expected) << index;
        }
    }
}

} // namespace
