// Linked notes turned into inline notes and back: the copies for output, the conversions in place, the
// colours on the way there and back, and the linked form surviving a save and reload.
#include "framework/notes/JXNoteConversion.h"

#include "framework/PackageRTFCodecScope.h"
#include "framework/controls/JXColorHSLAdditions.h"
#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"

#include "support/TemporaryFolder.h"
#include "support/TextBuilders.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;
using textbuilders::append;
using textbuilders::base;
using textbuilders::with;
namespace Copies = JXAttributedStringPlumener;
namespace InPlace = JXMutableAttributedStringPlumener;

namespace {

// The text with its notes made visible: every stretch of characters that carry notes is written
// "[characters|marks]", marks being C:<comment text> for a margin comment's anchor, F:<text> for a linked
// footnote's, L for a link, T for a tool tip, a for an annotation, f<kind> for an inline footnote and lc
// for a comment's text put into the body.
std::string shown(const AttributedString& text)
{
    const auto marksAt = [&text](qsizetype index) {
        QString marks;
        if (const JXCommentRef comment = identityObject<JXComment>(text.attribute(JXCommentAttributeName, index)))
            marks += (comment->isFootnote() ? "F:" : "C:") + comment->string();
        if (text.attribute(LinkAttributeName, index).isValid())
            marks += "L";
        if (text.attribute(ToolTipAttributeName, index).isValid())
            marks += "T";
        if (text.attribute(JXAnnotationAttributeName, index).isValid())
            marks += "a";
        if (const QVariant kind = text.attribute(JXFootnoteAttributeName, index); kind.isValid())
            marks += "f" + QString::number(kind.toInt());
        if (text.attribute(JXLinkedCommentAttributeName, index).isValid())
            marks += "lc";
        return marks;
    };
    QString out;
    qsizetype index = 0;
    while (index < text.length()) {
        const QString marks = marksAt(index);
        qsizetype end = index + 1;
        while (end < text.length() && marksAt(end) == marks)
            ++end;
        const QString characters = text.string().mid(index, end - index);
        out += marks.isEmpty() ? characters : "[" + characters + "|" + marks + "]";
        index = end;
    }
    return out.toStdString();
}

// An anchor as a text storage leaves it: the comment, its link and its tool tip.
void anchor(MutableAttributedString& text, const JXCommentRef& comment, Range range)
{
    text.addAttribute(JXCommentAttributeName, identityValue(comment), range);
    text.addAttribute(LinkAttributeName, comment->linkURL(), range);
    text.addAttribute(ToolTipAttributeName, comment->tooltipString(), range);
}

JXCommentRef note(const QString& text, bool footnote, const QColor& color = QColor())
{
    auto made = JXComment::create(AttributedString(text, base()), footnote);
    if (color.isValid())
        made->setColor(color);
    return made;
}

// The paragraph style of the one cell of a new table.
ParagraphStyle oneCellTableStyle()
{
    ParagraphStyle cell;
    cell.setTextBlocks({std::make_shared<TextTableBlock>(std::make_shared<TextTable>(1), 0, 1, 0, 1)});
    return cell;
}

bool inTableCell(const AttributedString& text, qsizetype index)
{
    return !text.attribute(ParagraphStyleAttributeName, index).value<ParagraphStyle>().textBlocks().isEmpty();
}

double lightnessOf(const QColor& color)
{
    double lightness = -1;
    JXColorHSLAdditions::getHue_saturation_lightness_alpha(color, nullptr, nullptr, &lightness, nullptr);
    return lightness;
}

class MarkersBeforePunctuation {
public:
    explicit MarkersBeforePunctuation(bool before)
    {
        UserDefaults::standard().setBool(JXFootnoteMarkersBeforePunctuation, before);
    }
    ~MarkersBeforePunctuation() { UserDefaults::standard().removeObject(JXFootnoteMarkersBeforePunctuation); }
};

TEST(NoteConversion, CopiesByCommentAndPrintingOptions)
{
    struct Case {
        const char* name;
        int commentOption;
        const char* marker;
        unsigned printingOptions;
        bool emptyComment;
        const char* expected;
    };
    // "One word here*." with a comment "note" on "word", a footnote "fn" on "here" and a footnote "star" on
    // the asterisk.
    const Case cases[] = {
        {"option 0: comment gone, anchor plain", 0, "", 0, false, "One [word|T] [here|T][ fn|f2][*|T][ star|f2]."},
        {"option 1: comment text follows its anchor", 1, "", 0, false,
            "One [word|C:noteT][ note|lc] [here|T][ fn|f2][*|T][ star|f2]."},
        {"option 2 keeping comments linked", 2, "", 8, false, "One [word|C:noteT] [here|T][ fn|f2][*|T][ star|f2]."},
        {"option 2 keeping footnotes linked", 2, "", 2, false, "One [word|T][ note|f3] [here|F:fnT][*|F:starT]."},
        {"option 2: all inline", 2, "", 0, false, "One [word|T][ note|f3] [here|T][ fn|f2][*|T][ star|f2]."},
        {"marker anchor goes, word anchor stays", 0, "*", 0, false, "One [word|T] [here|T][ fn star|f2]."},
        {"other bits ignored", 0, "", 16 | 4, false, "One [word|T] [here|T][ fn|f2][*|T][ star|f2]."},
        {"empty comment under option 2 inserts nothing", 2, "", 0, true,
            "One [word|T] [here|T][ fn|f2][*|T][ star|f2]."},
        {"unknown option leaves comments linked", 7, "", 0, false,
            "One [word|C:noteT] [here|T][ fn|f2][*|T][ star|f2]."},
    };
    for (const Case& c : cases) {
        MutableAttributedString text(QStringLiteral("One word here*."), base());
        anchor(text, note(c.emptyComment ? QString() : QStringLiteral("note"), false), Range(4, 4));
        anchor(text, note(QStringLiteral("fn"), true), Range(9, 4));
        anchor(text, note(QStringLiteral("star"), true), Range(13, 1));
        const MutableAttributedString before = text;
        const MutableAttributedString converted = Copies::
            attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker_printingOptions(
                text, c.commentOption, QString::fromUtf8(c.marker), c.printingOptions);
        EXPECT_EQ(shown(converted), c.expected) << c.name;
        EXPECT_EQ(text, before) << c.name;
    }
}

TEST(NoteConversion, CopyKeepsInsertedTextInTheAnchorsTableCell)
{
    const ParagraphStyle cell = oneCellTableStyle();
    MutableAttributedString text;
    append(text, QStringLiteral("Before\n"), base());
    append(text, QStringLiteral("cell word\n"), base(cell));
    anchor(text, note(QStringLiteral("foot"), true), Range(12, 4));
    const MutableAttributedString converted
        = Copies::attributedStringByConvertingLinkedCommentsToInlineAttributesWithCommentOption_footnoteMarker(
            text, 0, QString());
    ASSERT_EQ(converted.string(), QStringLiteral("Before\ncell word foot\n"));
    for (qsizetype i = 16; i < 21; ++i)
        EXPECT_TRUE(inTableCell(converted, i)) << i;
}

TEST(NoteConversion, AnnotationCopiesBecomeFootnotes)
{
    MutableAttributedString text(QStringLiteral("Body aside end"), base());
    text.addAttribute(JXAnnotationAttributeName, QColor(Qt::red), Range(4, 6));
    EXPECT_EQ(shown(Copies::attributedStringByConvertingInlineAnnotationsToFootnotes(text)), "Body[ aside|f3] end");
}

TEST(NoteConversion, ColoursThereAndBack)
{
    // Lightness L becomes 0.4 L, and comes back as L held between 0.89 and 0.97.
    for (const double lightness : {0.5, 0.9, 0.95, 0.99}) {
        const QColor comment
            = JXColorHSLAdditions::colorWithDeviceHue_saturation_lightness_alpha(0.6, 0.7, lightness, 0.5);
        const QColor annotation = JXNoteColors::annotationColorForCommentColor(comment);
        EXPECT_NEAR(lightnessOf(annotation), 0.4 * lightness, 0.002) << lightness;
        EXPECT_DOUBLE_EQ(annotation.alphaF(), 1.0);
        const QColor back = JXNoteColors::commentColorForAnnotationColor(annotation);
        EXPECT_NEAR(lightnessOf(back), std::clamp(lightness, 0.89, 0.97), 0.002) << lightness;
        EXPECT_NEAR(back.hslHueF(), comment.hslHueF(), 0.01) << lightness;
    }
    EXPECT_EQ(JXNoteColors::annotationColorForCommentColor(QColor()), QColor::fromRgbF(1, 0, 0));

    // In place: the default yellow comes back unchanged; a comment without colour becomes a red annotation.
    MarkersBeforePunctuation markers(false);
    MutableAttributedString text(QStringLiteral("Yellow grey."), base());
    const JXCommentRef yellow = note(QStringLiteral("y"), false, JXComment::defaultYellowCommentColor());
    const JXCommentRef grey = note(QStringLiteral("g"), false);
    grey->setColor(QColor());
    anchor(text, yellow, Range(0, 6));
    anchor(text, grey, Range(7, 4));
    InPlace::convertMarginCommentsToInlineAnnotations(text);
    EXPECT_EQ(shown(text), "Yellow[ y|a] grey[ g|a].");
    EXPECT_EQ(text.attribute(JXAnnotationAttributeName, 13).value<QColor>(), QColor::fromRgbF(1, 0, 0));
    InPlace::convertInlineAnnotationsToMarginComments(text);
    EXPECT_EQ(shown(text), "[Yellow|C:y] [grey.|C:g]");
    const QColor back = identityObject<JXComment>(text.attribute(JXCommentAttributeName, 0))->color();
    const QColor original = JXComment::defaultYellowCommentColor();
    EXPECT_NEAR(back.redF(), original.redF(), 0.01);
    EXPECT_NEAR(back.greenF(), original.greenF(), 0.01);
    EXPECT_NEAR(back.blueF(), original.blueF(), 0.01);
}

TEST(NoteConversion, InPlaceConversionsAndTheirEdgeCases)
{
    MarkersBeforePunctuation markers(false);
    // Margin comments to annotations leave footnotes linked; only the range is converted.
    {
        MutableAttributedString text(QStringLiteral("One two three."), base());
        anchor(text, note(QStringLiteral("c1"), false), Range(0, 3));
        anchor(text, note(QStringLiteral("fn"), true), Range(4, 3));
        anchor(text, note(QStringLiteral("c2"), false), Range(8, 5));
        InPlace::convertMarginCommentsToInlineAnnotationsInRange(text, Range(0, 8));
        EXPECT_EQ(shown(text), "One[ c1|a] [two|F:fnLT] [three|C:c2LT].");
        InPlace::convertMarginCommentsToInlineAnnotationsInRange(text, Range(0, 0));
        EXPECT_EQ(shown(text), "One[ c1|a] [two|F:fnLT] [three|C:c2LT].");
    }
    // An annotation with no free word near it hangs on the placeholder; one after a word takes the word.
    {
        MutableAttributedString text(QStringLiteral("?? aside"), base());
        text.addAttribute(JXAnnotationAttributeName, QColor(Qt::darkRed), Range(3, 5));
        InPlace::convertInlineAnnotationsToMarginComments(text);
        EXPECT_EQ(shown(text), "?? [(Linked Comment)|C:aside]");
    }
    // After import, the author tag right after an annotation names the author and goes; without import, or
    // without its end, it stays.
    {
        const QString tagged = QStringLiteral("Word note<<!ZRT_CMMT_AUTHOR::Ann Smith>> more");
        MutableAttributedString imported(tagged, base());
        imported.addAttribute(JXAnnotationAttributeName, QColor(Qt::darkBlue), Range(4, 5));
        MutableAttributedString plain = imported;
        InPlace::convertInlineAnnotationsToMarginCommentsAfterImport(imported);
        EXPECT_EQ(shown(imported), "[Word|C:note] more");
        EXPECT_EQ(identityObject<JXComment>(imported.attribute(JXCommentAttributeName, 0))->author(),
            QStringLiteral("Ann Smith"));
        InPlace::convertInlineAnnotationsToMarginComments(plain);
        EXPECT_EQ(plain.string(), QStringLiteral("Word<<!ZRT_CMMT_AUTHOR::Ann Smith>> more"));
        ASSERT_EQ(JXAttributedStringCommentedTextAdditions::allCommentsAsString(plain), QStringLiteral("note"));
        MutableAttributedString unclosed(QStringLiteral("Word note<<!ZRT_CMMT_AUTHOR::Ann"), base());
        unclosed.addAttribute(JXAnnotationAttributeName, QColor(Qt::darkBlue), Range(4, 5));
        InPlace::convertInlineAnnotationsToMarginCommentsAfterImport(unclosed);
        EXPECT_EQ(unclosed.string(), QStringLiteral("Word<<!ZRT_CMMT_AUTHOR::Ann"));
        EXPECT_EQ(JXAttributedStringCommentedTextAdditions::allCommentsAsString(unclosed), QStringLiteral("note"));
    }
    // Inline footnotes with a marker: each becomes the marker carrying a linked footnote.
    {
        MutableAttributedString text(QStringLiteral("One first two second."), base());
        text.addAttribute(JXFootnoteAttributeName, 1, Range(3, 6));
        text.addAttribute(JXFootnoteAttributeName, 2, Range(13, 7));
        InPlace::convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(
            text, QStringLiteral("*"), false);
        EXPECT_EQ(shown(text), "One[*|F:first] two[*|F:second].");
        const JXCommentRef footnote = identityObject<JXComment>(text.attribute(JXCommentAttributeName, 3));
        EXPECT_EQ(footnote->footnoteNumber(), -1);
        EXPECT_EQ(footnote->color(), JXComment::defaultFootnoteColor());
    }
    // Without a marker and without a word to take it: the placeholder.
    {
        MutableAttributedString text(QStringLiteral("... lost"), base());
        text.addAttribute(JXFootnoteAttributeName, 1, Range(3, 5));
        InPlace::convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(text, QString(), false);
        EXPECT_EQ(shown(text), "...[(Unattached Footnote)|F:lost]");
    }
    // Inline footnotes right after one another, without a marker: each stays a note of its own, the first on
    // the word before them and the others on placeholders, none on the text of a note still to come.
    {
        MutableAttributedString text(QStringLiteral("Inline.onetwothree"), base());
        text.addAttribute(JXFootnoteAttributeName, 1, Range(7, 3));
        text.addAttribute(JXFootnoteAttributeName, 2, Range(10, 3));
        text.addAttribute(JXFootnoteAttributeName, 1, Range(13, 5));
        InPlace::convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(text, QString(), false);
        EXPECT_EQ(shown(text), "[Inline.|F:one][(Unattached Footnote)|F:two][(Unattached Footnote)|F:three]");
        QList<const JXComment*> notes;
        for (qsizetype index = 0; index < text.length(); ++index) {
            const JXComment* note = identityObject<JXComment>(text.attribute(JXCommentAttributeName, index)).get();
            if (note && !notes.contains(note))
                notes << note;
        }
        EXPECT_EQ(notes.size(), 3);
    }
    // No inline footnote: nothing changes, also when tagged footnotes were to be standardised.
    {
        MutableAttributedString text(QStringLiteral("Plain [1] text"), base());
        text.addAttribute(JXAnnotationAttributeName, QColor(Qt::red), Range(0, 5));
        const MutableAttributedString before = text;
        InPlace::convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(
            text, QStringLiteral("*"), true);
        EXPECT_EQ(text, before);
    }
    // Tagged footnotes are standardised first: the reference takes its definition's text.
    {
        MutableAttributedString text(QStringLiteral("Word[1] end. [1] The note."), base());
        text.addAttribute(JXFootnoteAttributeName, 1, Range(4, 3));
        text.addAttribute(JXFootnoteAttributeName, 1, Range(13, 13));
        InPlace::convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(text, QString(), true);
        EXPECT_EQ(shown(text), "[Word|F:The note.] end.");
    }
}

TEST(NoteConversion, LinkedFootnotesToInlineInPlace)
{
    MarkersBeforePunctuation markers(false);
    // A marker anchor goes, a word anchor stays; comments stay linked; a footnote in a table cell stays in it.
    const ParagraphStyle cell = oneCellTableStyle();
    MutableAttributedString text;
    append(text, QStringLiteral("Mark* and word said.\n"), base());
    append(text, QStringLiteral("cell text\n"), base(cell));
    anchor(text, note(QStringLiteral("one"), true), Range(4, 1));
    anchor(text, note(QStringLiteral("two"), true), Range(10, 4));
    anchor(text, note(QStringLiteral("keep"), false), Range(15, 4));
    anchor(text, note(QStringLiteral("three"), true), Range(26, 4));
    InPlace::convertMarginFootnotesToInlineFootnotesWithMarker(text, QStringLiteral("*"));
    EXPECT_EQ(shown(text), "Mark[ one|f1] and word[ two|f1] [said|C:keepLT].\ncell text[ three|f1]\n");
    const qsizetype cellFootnote = text.string().indexOf(QStringLiteral("three"));
    for (qsizetype i = cellFootnote; i < cellFootnote + 5; ++i)
        EXPECT_TRUE(inTableCell(text, i)) << i;
}

TEST(NoteConversion, RemovesOnlyItemLinks)
{
    MutableAttributedString text(QStringLiteral("item url web comment"), base());
    text.addAttribute(LinkAttributeName, QStringLiteral("plumlnk://ABC"), Range(0, 4));
    text.addAttribute(LinkAttributeName, QUrl(QStringLiteral("plumlnk://abc")), Range(5, 3));
    text.addAttribute(LinkAttributeName, QUrl(QStringLiteral("https://example.org")), Range(9, 3));
    text.addAttribute(LinkAttributeName, QStringLiteral("plumcmt://X"), Range(13, 7));
    InPlace::removePlumenerLinksFromRange(text, Range(0, text.length()));
    EXPECT_EQ(shown(text), "item url [web|L] [comment|L]");
}

// A text with 3 inline footnotes, each after its own word, some of them before punctuation.
MutableAttributedString textWithInlineFootnotes()
{
    MutableAttributedString text(QStringLiteral("Alpha beta, gamma delta. Epsilon"), base());
    const auto insertFootnote = [&text](qsizetype at, const QString& body) {
        MutableAttributedString footnote(" " + body, with(base(), {{JXFootnoteAttributeName, 1}}));
        text.insert(footnote, at);
    };
    insertFootnote(32, QStringLiteral("third"));
    insertFootnote(23, QStringLiteral("second note"));
    insertFootnote(10, QStringLiteral("first"));
    return text;
}

class NoteConversionFiles : public TemporaryFolderTest {
protected:
    UsingPackageRTFCodec codec;
};

TEST_F(NoteConversionFiles, InlineToLinkedAndBackKeepsFootnotesAfterTheirWordsAndSurvivesReload)
{
    for (const bool before : {false, true}) {
        MarkersBeforePunctuation markers(before);
        const MutableAttributedString original = textWithInlineFootnotes();
        ASSERT_EQ(shown(original), "Alpha beta[ first|f1], gamma delta[ second note|f1]. Epsilon[ third|f1]");
        JXTextStorage storage(original);
        InPlace::convertInlineFootnotesToMarginFootnotesWithMarker_standardizeTaggedFootnotes(
            storage, QString(), false);
        if (before)
            EXPECT_EQ(shown(storage), "Alpha [beta|F:firstLT], gamma [delta|F:second noteLT]. [Epsilon|F:thirdLT]");
        else
            EXPECT_EQ(shown(storage), "Alpha [beta,|F:firstLT] gamma [delta.|F:second noteLT] [Epsilon|F:thirdLT]");
        ASSERT_EQ(storage.comments().size(), 3);

        // Saved as the package keeps it and read back: the same notes on the same anchors.
        const QString commentsPath = pathFor(QStringLiteral("content.comments"));
        ASSERT_TRUE(JXAttributedStringCommentedTextAdditions::writeCommentsToURL(storage, commentsPath));
        const QByteArray rtf = Copies::plumenerPackageRTFFromRange_options(
            Copies::attributedStringBySavingCommentAndPlumenerLinkIDsAsLinkAttributes(storage, true),
            Range(0, storage.length()), {});
        JXTextStorage reloaded(Copies::initWithPlumenerPackageRTF_options(rtf, {}));
        EXPECT_EQ(JXTextStorageCommentedTextStorageAdditions::loadCommentsFromURL(reloaded, commentsPath), QString());
        EXPECT_EQ(shown(reloaded), shown(storage));
        ASSERT_EQ(reloaded.comments().size(), 3);
        for (qsizetype i = 0; i < 3; ++i) {
            EXPECT_EQ(reloaded.comments()[i]->uniqueID(), storage.comments()[i]->uniqueID());
            EXPECT_TRUE(reloaded.comments()[i]->isFootnote());
        }

        // And back to inline: each footnote text right after the same word as before.
        InPlace::convertMarginFootnotesToInlineFootnotesWithMarker(reloaded, QString());
        if (before)
            EXPECT_EQ(shown(reloaded), shown(original));
        else
            EXPECT_EQ(shown(reloaded), "Alpha beta,[ first|f1] gamma delta.[ second note|f1] Epsilon[ third|f1]");
        EXPECT_TRUE(reloaded.comments().isEmpty());
    }
}

} // namespace
