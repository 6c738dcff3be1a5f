// The tag vocabulary of the package RTF: what the writer puts around each attribute, and what the reader
// accepts, including text that only looks like tags.
#include "PackageRTFTexts.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"

#include "support/QtPrinters.h"
#include <QColor>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace platform;
using namespace packagertftexts;
using JXAttributedStringPlumener::
    attributedStringByConvertingAttributesToTagsUsingHexadecimalAnnotations_isMainText_stylesString;
using JXAttributedStringPlumener::
    attributedStringByConvertingTagsToAttributesAndRemovingNewlinesAroundAnnotations_stylesString_isMainText;
using JXAttributedStringPlumener::attributedStringByConvertingTagsToAttributesWithStylesString_isMainText;

namespace {

// Gives only the characters of the tagged text, so the cases compare the tags without their
// attributes. A null styles place means that no style tags are written.
QString tagged(
    const AttributedString& text, bool hexadecimal = false, bool isMainText = true, QString* styles = nullptr)
{
    return attributedStringByConvertingAttributesToTagsUsingHexadecimalAnnotations_isMainText_stylesString(
        text, hexadecimal, isMainText, styles)
        .string();
}

// Joins three runs, of which only the middle one has the given attributes on top of base(). With
// an empty "after" the marked run ends the text, so its closing tag has no following run to stand
// before.
MutableAttributedString marked(const QString& before, const QString& inside, const QString& after,
    std::initializer_list<Attributes::Entry> attributes)
{
    MutableAttributedString text;
    append(text, before, base());
    append(text, inside, with(base(), attributes));
    append(text, after, base());
    return text;
}

// Each case is converted as main text with a styles place, so every kind of tag may appear and the
// whole string has to match.
TEST(PackageRTFTags, WriterPlacesEachKindAroundItsRun)
{
    struct Case {
        const char* name;
        MutableAttributedString text;
        bool hexadecimal;
        QString expected;
    };
    // The expected numbers follow the order of first use: P is met first and gets 0, Q gets 1.
    // When P comes back as a character style on "word" it keeps 0, which shows that both kinds
    // share one list.
    MutableAttributedString styles;
    append(styles, QStringLiteral("Head\n"), with(base(), {{JXParagraphStyleIDAttributeName, QStringLiteral("P")}}));
    append(styles, QStringLiteral("Body "), with(base(), {{JXParagraphStyleIDAttributeName, QStringLiteral("Q")}}));
    append(styles, QStringLiteral("word"),
        with(base(),
            {{JXParagraphStyleIDAttributeName, QStringLiteral("Q")},
                {JXCharacterStyleIDAttributeName, QStringLiteral("P")}}));
    // "b" and "c" are appended separately but have the same value 2, so they count as one run and
    // share a pair. Only the change from 1 to 2 after "a" closes one footnote and opens the next.
    MutableAttributedString adjacentFootnotes;
    append(adjacentFootnotes, QStringLiteral("a"), with(base(), {{JXFootnoteAttributeName, qint64(1)}}));
    append(adjacentFootnotes, QStringLiteral("b"), with(base(), {{JXFootnoteAttributeName, qint64(2)}}));
    append(adjacentFootnotes, QStringLiteral("c"), with(base(), {{JXFootnoteAttributeName, qint64(2)}}));
    // "a" and "b\n" form one paragraph whose first character lacks the attribute, so the value on
    // "b" writes nothing. The paragraphs "c" and "d" have theirs from the first character on: 3
    // gives the plain tag and 2 the splittable one.
    MutableAttributedString keep;
    append(keep, QStringLiteral("a"), base());
    append(keep, QStringLiteral("b\n"), with(base(), {{JXKeepWithNextAttributeName, qint64(1)}}));
    append(keep, QStringLiteral("c\n"), with(base(), {{JXKeepWithNextAttributeName, qint64(3)}}));
    append(keep, QStringLiteral("d\n"), with(base(), {{JXKeepWithNextAttributeName, qint64(2)}}));
    // The hexadecimal case fixes the rounding: 0.5 of 255 is 127.5, which is cut to 127 and
    // written 7F, where rounding up would give 80. The other parts come out even, 0.2 as 51 or 33
    // and 1.0 as FF.
    const std::vector<Case> cases {
        {"one number for a style used both ways; the later kind closes outside at the end", styles, false,
            QStringLiteral(
                "<$Plm_Ps::0>Head\n<!$Plm_Ps::0><$Plm_Ps::1>Body <$Plm_Cs::0>word<!$Plm_Ps::1><!$Plm_Cs::0>")},
        {"RGB annotation",
            marked(QStringLiteral("x "), QStringLiteral("note"), QStringLiteral(" y"),
                {{JXAnnotationAttributeName, QColor::fromRgbF(0.2f, 0.4f, 0.6f)}}),
            false, QStringLiteral("x {\\Plmv_annot \\color={\\R=0.2\\G=0.4\\B=0.6} \\text=note\\end_Plmv_annot} y")},
        {"hexadecimal annotation, halves truncated",
            marked(QStringLiteral("x "), QStringLiteral("note"), QString(),
                {{JXAnnotationAttributeName, QColor::fromRgbF(0.5f, 0.2f, 1.0f)}}),
            true, QStringLiteral("x {\\Plmv_annot \\color={#7F33FF} \\text=note\\end_Plmv_annot}")},
        {"an annotation that is no colour is no tag",
            marked(QStringLiteral("x "), QStringLiteral("note"), QString(),
                {{JXAnnotationAttributeName, QStringLiteral("red")}}),
            false, QStringLiteral("x note")},
        {"adjacent footnotes of different values are two pairs", adjacentFootnotes, false,
            QStringLiteral("{\\Plmv_fn=a\\end_Plmv_fn}{\\Plmv_fn=bc\\end_Plmv_fn}")},
        {"keep-with-next only where the paragraph's first character carries it; 3 is the plain tag", keep, false,
            QStringLiteral("ab\n<$PlmKeepWithNext>c\n<$PlmKeepWithNextSplittable>d\n")},
        {"preserve formatting",
            marked(
                QStringLiteral("x "), QStringLiteral("kept"), QString(), {{JXPreserveFormattingAttributeName, true}}),
            false, QStringLiteral("x {\\Plmv_ps=kept\\end_Plmv_ps}")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Only has to be there for the style tags to be written; the list of names it receives is
        // not compared here.
        QString stylesString;
        EXPECT_EQ(tagged(testCase.text, testCase.hexadecimal, true, &stylesString), testCase.expected);
    }
}

// The tags are new characters, so they need attributes from somewhere: the colour has to come from
// the footnote's run and the font from neither run.
TEST(PackageRTFTags, TagTextTakesItsNeighboursAttributesInTheTagFont)
{
    // The two runs differ in colour, and the second also in size and weight, so a tag that copied
    // the wrong run or kept the run's font would show.
    MutableAttributedString text;
    append(text, QStringLiteral("plain "), with(base(), {{ForegroundColorAttributeName, QColor(Qt::blue)}}));
    append(text, QStringLiteral("end"),
        with(base(),
            {{FontAttributeName, font(18, true)}, {JXFootnoteAttributeName, qint64(1)},
                {ForegroundColorAttributeName, QColor(Qt::red)}}));
    const MutableAttributedString result
        = attributedStringByConvertingAttributesToTagsUsingHexadecimalAnnotations_isMainText_stylesString(
            text, false, true, nullptr);
    // Stops the test on a mismatch, because the indexes below rely on this layout: "plain " takes
    // 0 to 5, so 6 is the brace of the opening tag, and the last character is the brace of the
    // closing tag.
    ASSERT_EQ(result.string(), QStringLiteral("plain {\\Plmv_fn=end\\end_Plmv_fn}"));
    // The opening tag has the run's first character's attributes, the closing tag at the end of the text
    // the run's last character's; both in Helvetica 12.
    for (const qsizetype index : {qsizetype(6), result.length() - 1}) {
        // Red at index 6 shows that the opening tag belongs to the footnote after it, not to the
        // blue text that ends at index 5.
        EXPECT_EQ(result.attribute(ForegroundColorAttributeName, index).value<QColor>(), QColor(Qt::red));
        EXPECT_EQ(result.attribute(FontAttributeName, index).value<QFont>().pointSizeF(), 12);
        EXPECT_FALSE(result.attribute(FontAttributeName, index).value<QFont>().bold());
    }
    // Notes get style and header tags only; no styles place, no style tags.
    MutableAttributedString notes = marked(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
        {{JXFootnoteAttributeName, qint64(1)}, {JXParagraphStyleIDAttributeName, QStringLiteral("S")}});
    // The header level covers all three characters while style and footnote cover "b" alone. The
    // header pair therefore encloses the whole text, the style pair stands inside it, and the
    // footnote leaves no tag.
    notes.addAttribute(ParagraphStyleAttributeName, QVariant::fromValue(headerStyle(2)), Range(0, 3));
    QString styles;
    EXPECT_EQ(
        tagged(notes, false, false, &styles), QStringLiteral("<$Plm_H::2>a<$Plm_Ps::0>b<!$Plm_Ps::0>c<!$Plm_H::2>"));
}

// Every case is read as main text. The resulting string shows which tags were taken out, and one
// attribute, checked with its exact extent, shows what they were turned into.
TEST(PackageRTFTags, ReaderAcceptsWhatTheVocabularySays)
{
    struct Case {
        const char* name;
        QString text;
        bool newlines;
        QString styles;
        QString expectedString;
        // An attribute expected over the given range of the result (none: no attribute of that name at all).
        QString attribute;
        // Counted in the result, after the tags are gone. In "a{\\Plmv_fn=note\\end_Plmv_fn}b" the
        // note starts at 1 and is 4 long, whatever the length of the tags.
        Range range;
        QVariant value;
    };
    const QColor red = QColor::fromRgbF(1, 0, 0);
    // Touching footnotes take the values 1, 2, 1 in turn, since equal values side by side would
    // merge into one run. Tags that stay as text still count in the ranges: an unmatched closing
    // of 13 characters and "a" put "b" at 14. Style numbers count from 0, so with "A,B" the number
    // 1 means B and 3 names nothing.
    const std::vector<Case> cases {
        {"footnote tags in upper case", QStringLiteral("a{\\PLMV_FN=note\\END_PLMV_FN}b"), false, {},
            QStringLiteral("anoteb"), JXFootnoteAttributeName, Range(1, 4), qint64(1)},
        {"footnote tags in any case", QStringLiteral("a{\\Plmv_fn=note\\end_Plmv_fn}b"), false, {},
            QStringLiteral("anoteb"), JXFootnoteAttributeName, Range(1, 4), qint64(1)},
        {"typed text that reads like tags is taken for tags", QStringLiteral("I typed {\\Plmv_fn=this\\end_Plmv_fn}."),
            false, {}, QStringLiteral("I typed this."), JXFootnoteAttributeName, Range(8, 4), qint64(1)},
        {"an opening without a closing ends the pass; the pairs before it convert",
            QStringLiteral("{\\Plmv_fn=a\\end_Plmv_fn}b{\\Plmv_fn=c"), false, {}, QStringLiteral("ab{\\Plmv_fn=c"),
            JXFootnoteAttributeName, Range(0, 1), qint64(1)},
        {"a closing before every opening stays as text", QStringLiteral("\\end_Plmv_fn}a{\\Plmv_fn=b\\end_Plmv_fn}"),
            false, {}, QStringLiteral("\\end_Plmv_fn}ab"), JXFootnoteAttributeName, Range(14, 1), qint64(1)},
        {"neighbouring footnotes stay two runs: the first",
            QStringLiteral("x{\\Plmv_fn=a\\end_Plmv_fn}{\\Plmv_fn=b\\end_Plmv_fn}y"), false, {}, QStringLiteral("xaby"),
            JXFootnoteAttributeName, Range(1, 1), qint64(1)},
        {"neighbouring footnotes stay two runs: the second",
            QStringLiteral("x{\\Plmv_fn=a\\end_Plmv_fn}{\\Plmv_fn=b\\end_Plmv_fn}y"), false, {}, QStringLiteral("xaby"),
            JXFootnoteAttributeName, Range(2, 1), qint64(2)},
        {"a third neighbour takes the first value again",
            QStringLiteral("{\\Plmv_fn=a\\end_Plmv_fn}{\\Plmv_fn=b\\end_Plmv_fn}{\\Plmv_fn=c\\end_Plmv_fn}"), false, {},
            QStringLiteral("abc"), JXFootnoteAttributeName, Range(2, 1), qint64(1)},
        {"a footnote after text between starts over at the first value",
            QStringLiteral("{\\Plmv_fn=a\\end_Plmv_fn} {\\Plmv_fn=b\\end_Plmv_fn}"), false, {}, QStringLiteral("a b"),
            JXFootnoteAttributeName, Range(2, 1), qint64(1)},
        {"a nested footnote is found again", QStringLiteral("{\\Plmv_fn=a{\\Plmv_fn=b\\end_Plmv_fn}c\\end_Plmv_fn}"),
            false, {}, QStringLiteral("abc"), JXFootnoteAttributeName, Range(0, 3), qint64(1)},
        {"RGB annotation in newline mode loses its line breaks",
            QStringLiteral("x\n{\\PLMV_ANNOT \\COLOR={\\R=1.0\\G=0.0\\B=0.0} \\TEXT=word\\END_PLMV_ANNOT}\ny"), true,
            {}, QStringLiteral("xwordy"), JXAnnotationAttributeName, Range(1, 4), red},
        {"without its line breaks an annotation is no tag in newline mode",
            QStringLiteral("x{\\PLMV_ANNOT \\COLOR={\\R=1.0\\G=0.0\\B=0.0} \\TEXT=word\\END_PLMV_ANNOT}y"), true, {},
            QStringLiteral("x{\\PLMV_ANNOT \\COLOR={\\R=1.0\\G=0.0\\B=0.0} \\TEXT=word\\END_PLMV_ANNOT}y"),
            JXAnnotationAttributeName, Range(), QVariant()},
        {"hexadecimal annotation", QStringLiteral("{\\Plmv_annot \\color={#336699} \\text=w\\end_Plmv_annot}"), false,
            {}, QStringLiteral("w"), JXAnnotationAttributeName, Range(0, 1), QColor::fromRgbF(0.2f, 0.4f, 0.6f)},
        {"an annotation without its text marker stays; the next one converts",
            QStringLiteral("{\\Plmv_annot \\color={#336699} w\\end_Plmv_annot} {\\Plmv_annot \\color={#FF0000} "
                           "\\text=v\\end_Plmv_annot}"),
            false, {}, QStringLiteral("{\\Plmv_annot \\color={#336699} w\\end_Plmv_annot} v"),
            JXAnnotationAttributeName, Range(48, 1), red},
        {"style number beyond the list: tags go, no style", QStringLiteral("<$Plm_Ps::3>x<!$Plm_Ps::3>"), false,
            QStringLiteral("A,B"), QStringLiteral("x"), JXParagraphStyleIDAttributeName, Range(), QVariant()},
        {"a letter in a style number stops that pass; earlier tags convert",
            QStringLiteral("<$Plm_Ps::0>a<!$Plm_Ps::0><$Plm_Ps::1x>b<!$Plm_Ps::1x><$Plm_Cs::1>c<!$Plm_Cs::1>"), false,
            QStringLiteral("A,B"), QStringLiteral("a<$Plm_Ps::1x>b<!$Plm_Ps::1x>c"), JXParagraphStyleIDAttributeName,
            Range(0, 1), QStringLiteral("A")},
        {"character styles still convert after a stopped paragraph pass",
            QStringLiteral("<$Plm_Ps::x>b<$Plm_Cs::1>c<!$Plm_Cs::1>"), false, QStringLiteral("A,B"),
            QStringLiteral("<$Plm_Ps::x>bc"), JXCharacterStyleIDAttributeName, Range(13, 1), QStringLiteral("B")},
        {"a header tag of 0 goes and sets nothing", QStringLiteral("<$Plm_H::0>x<!$Plm_H::0>"), false, {},
            QStringLiteral("x"), QString(), Range(), QVariant()},
        {"keep-with-next in the middle of a paragraph stays", QStringLiteral("a<$PlmKeepWithNext>b\n"), false, {},
            QStringLiteral("a<$PlmKeepWithNext>b\n"), JXKeepWithNextAttributeName, Range(), QVariant()},
        {"keep-with-next in other letter case is no tag", QStringLiteral("<$plmkeepwithnext>b\n"), false, {},
            QStringLiteral("<$plmkeepwithnext>b\n"), JXKeepWithNextAttributeName, Range(), QVariant()},
        {"a plain tag in the middle wins over a splittable tag at the start",
            QStringLiteral("<$PlmKeepWithNextSplittable>a<$PlmKeepWithNext>\nb"), false, {},
            QStringLiteral("<$PlmKeepWithNextSplittable>a<$PlmKeepWithNext>\nb"), JXKeepWithNextAttributeName, Range(),
            QVariant()},
        {"splittable keep-with-next covers its paragraph with its line break",
            QStringLiteral("<$PlmKeepWithNextSplittable>a\nb"), false, {}, QStringLiteral("a\nb"),
            JXKeepWithNextAttributeName, Range(0, 2), qint64(2)},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The input has base() on every character, so an attribute found in the result beyond
        // those comes from a tag.
        const MutableAttributedString result
            = attributedStringByConvertingTagsToAttributesAndRemovingNewlinesAroundAnnotations_stylesString_isMainText(
                AttributedString(testCase.text, base()), testCase.newlines, testCase.styles, true);
        EXPECT_EQ(result.string(), testCase.expectedString);
        // A case without an attribute name, such as the header tag of 0, is finished once its
        // string matches.
        if (testCase.attribute.isEmpty())
            continue;
        // An invalid value means that the attribute must be absent, and the range is not used.
        // Every character is looked at, since a wrongly converted tag could set it anywhere.
        if (!testCase.value.isValid()) {
            for (qsizetype index = 0; index < result.length(); ++index)
                EXPECT_FALSE(result.attribute(testCase.attribute, index).isValid()) << index;
            continue;
        }
        // Receives the longest stretch with the same value within the whole result. Comparing it
        // with the expected range also catches an attribute that spreads too far or is split,
        // which looking at one character would miss.
        Range run;
        const QVariant value
            = result.attribute(testCase.attribute, testCase.range.location, &run, Range(0, result.length()));
        EXPECT_EQ(value, testCase.value);
        EXPECT_EQ(run, testCase.range);
    }
}

// Footnote tags in any arrangement (nested, crossed, unmatched, in either case) come out as a walk that takes
// out one pair at a time would leave them: each opening, in order, with the first closing after it that is
// still in the text; the walk stops at an opening without a closing.
TEST(PackageRTFTags, FootnoteTagsInAnyArrangementMatchAWalkOverThePairs)
{
    // These spellings serve both as pieces of the random texts and as the patterns of the walk,
    // which ignores letter case and so also finds the upper-case pieces.
    const QString opening = QStringLiteral("{\\Plmv_fn=");
    const QString closing = QStringLiteral("\\end_Plmv_fn}");
    const QStringList pieces = {opening, closing, QStringLiteral("{\\PLMV_FN="), QStringLiteral("\\END_PLMV_FN}"),
        QStringLiteral("ab"), QStringLiteral(" "), QStringLiteral("c")};
    // The fixed seed gives the same 300 texts on every run, so a failure can be repeated.
    QRandomGenerator random(1230);
    for (int round = 0; round < 300; ++round) {
        QString text;
        // Draws 0 to 15 pieces, so the empty text can occur too.
        for (int piece = int(random.bounded(16)); piece > 0; --piece)
            text += pieces[int(random.bounded(int(pieces.size())))];
        SCOPED_TRACE(text.toStdString());
        // The walk, on the plain text with a footnote mark per character.
        QString walked = text;
        // Runs parallel to "walked", one mark per character. Each removal from the string has to
        // be repeated here, or the marks would slip against the text.
        std::vector<bool> footnote(size_t(text.size()), false);
        for (qsizetype position = 0;;) {
            const qsizetype open = walked.indexOf(opening, position, Qt::CaseInsensitive);
            // The search starts behind the opening, so closings before it are passed over and stay
            // as text. Without an opening the result is -1 as well, and one test ends the walk for
            // both reasons.
            const qsizetype close = open < 0 ? -1 : walked.indexOf(closing, open + opening.size(), Qt::CaseInsensitive);
            if (close < 0)
                break;
            // The closing goes first because it lies behind the opening; taking out the opening
            // first would shift "close".
            walked.remove(close, closing.size());
            footnote.erase(footnote.begin() + close, footnote.begin() + close + closing.size());
            walked.remove(open, opening.size());
            footnote.erase(footnote.begin() + open, footnote.begin() + open + opening.size());
            // With the opening gone, the inside ends at "close" less the opening's length. For
            // "{\\Plmv_fn=ab\\end_Plmv_fn}" open is 0 and close is 12; less 10 that marks 0 and 1,
            // the two letters.
            std::fill(footnote.begin() + open, footnote.begin() + close - opening.size(), true);
            // Goes on from where the opening stood, not from behind the pair, so that an opening
            // nested inside is found next and paired with a later closing.
            position = open;
        }
        const MutableAttributedString result
            = attributedStringByConvertingTagsToAttributesAndRemovingNewlinesAroundAnnotations_stylesString_isMainText(
                AttributedString(text, base()), false, {}, true);
        // Has to stop on a mismatch: the marks are indexed by positions in the result, which are
        // valid only if both strings are equal.
        ASSERT_EQ(result.string(), walked);
        for (qsizetype index = 0; index < result.length(); ++index) {
            // Compares only whether there is a footnote, as the walk keeps no values to tell
            // neighbours apart.
            EXPECT_EQ(result.attribute(JXFootnoteAttributeName, index).isValid(), footnote[size_t(index)]) << index;
            EXPECT_EQ(result.attribute(FontAttributeName, index), base().value(FontAttributeName)) << index;
        }
    }
}

// Read as a note, the text has its header tags converted, while the footnote and keep-with-next
// tags stay as characters.
TEST(PackageRTFTags, NotesKeepTheirNoteTagsAsText)
{
    const QString text = QStringLiteral("<$Plm_H::2>Head<!$Plm_H::2>{\\Plmv_fn=note\\end_Plmv_fn}<$PlmKeepWithNext>");
    const MutableAttributedString result = attributedStringByConvertingTagsToAttributesWithStylesString_isMainText(
        AttributedString(text, base()), {}, false);
    EXPECT_EQ(result.string(), QStringLiteral("Head{\\Plmv_fn=note\\end_Plmv_fn}<$PlmKeepWithNext>"));
    EXPECT_EQ(result.attribute(ParagraphStyleAttributeName, 0).value<ParagraphStyle>().headerLevel(), 2);
    // "Head" takes 0 to 3, so index 5 is the backslash of the opening tag that was kept.
    EXPECT_FALSE(result.attribute(JXFootnoteAttributeName, 5).isValid());
}

} // namespace
