// The RTF pieces the package codec and the extended RTF reader and writer share: queries on raw RTF,
// picture groups written in place of tags, note placeholder tags and the most used formatting.
#include "PackageRTFTexts.h"

#include "framework/conversion/JXAttributedStringDiffExtensions.h"
#include "framework/conversion/JXMutableAttributedStringRTFHelperMethods.h"
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace packagertftexts;
namespace Queries = JXStringRTFHelperMethods;
namespace Pictures = JXMutableStringRTFHelperMethods;
namespace Placeholders = JXMutableAttributedStringRTFHelperMethods;

namespace {

// The table queries return an optional, so a missing table and an empty one can be told apart: no
// \colortbl gives no value, while an empty {\colortbl} gives an empty list.
TEST(RTFQueries, FontAndColourTables)
{
    // The font entries stand directly in the table here, each ended by its semicolon; the braced
    // variant below wraps each in its own group. Both forms have to yield two fonts.
    const QString rtf = QStringLiteral("{\\rtf1{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;\\f1\\froman\\fcharset0 "
                                       "Times;}{\\colortbl;\\red255\\green0\\blue0;"
                                       "\\red0\\green0\\blue255;}}");
    const std::optional<QList<QVariantMap>> fonts = Queries::RTFFontTableInfo(rtf);
    // The check has to stop the test, because the lines after it dereference the optional and
    // index into the list.
    ASSERT_TRUE(fonts);
    ASSERT_EQ(fonts->size(), 2);
    // The ID comes without its backslash. The info keeps the control words and the name together,
    // without the closing semicolon.
    EXPECT_EQ(fonts->at(1).value(Queries::JXRTFFontIDKey), QStringLiteral("f1"));
    EXPECT_EQ(fonts->at(1).value(Queries::JXRTFFontInfoKey), QStringLiteral("\\froman\\fcharset0 Times"));
    const QString braced
        = QStringLiteral("{\\rtf1{\\fonttbl{\\f0\\fswiss\\fcharset0 Helvetica;}{\\f1\\froman\\fcharset0 Times;}}}");
    EXPECT_EQ(Queries::RTFFontTableInfo(braced)->size(), 2);
    // The semicolon right after \colortbl closes an empty first entry, which has to stay in the
    // list: \cf1 refers to index 1, here red. The last semicolon ends the blue entry and doesn't
    // start a fourth.
    EXPECT_EQ(Queries::RTFColorTableInfo(rtf),
        QStringList({QString(), QStringLiteral("\\red255\\green0\\blue0"), QStringLiteral("\\red0\\green0\\blue255")}));
    EXPECT_FALSE(Queries::RTFColorTableInfo(QStringLiteral("{\\rtf1 x}")));
    EXPECT_EQ(Queries::RTFColorTableInfo(QStringLiteral("{\\rtf1{\\colortbl}}")), QStringList());
    EXPECT_FALSE(Queries::RTFFontTableInfo(QStringLiteral("{\\rtf1 x}")));
}

TEST(RTFQueries, NumericalControlWords)
{
    // expected is the range of the control word with its number but without the space that ends
    // it; number is what the out parameter holds after the call.
    struct Case {
        QString rtf;
        Range expected;
        qint64 number;
    };
    // In x\cf2 y the word starts at 1 and is four characters long. A word without a number gives
    // 0, \cfpat3 with its space fills the first eight characters and is passed over, and \\cf3 is
    // an escaped backslash before plain text, which gives no range and -1.
    const std::vector<Case> cases {
        {QStringLiteral("x\\cf2 y"), Range(1, 4), 2},
        {QStringLiteral("x\\cf\\b y"), Range(1, 3), 0},
        {QStringLiteral("\\cfpat3 \\cf7 "), Range(8, 4), 7},
        {QStringLiteral("\\\\cf3 text"), Range::notFound(), -1},
    };
    for (const Case& testCase : cases) {
        // 99 is none of the expected numbers, so the comparison also shows that the function
        // writes the number when it finds nothing.
        qint64 number = 99;
        EXPECT_EQ(Queries::rangeOfNumericalRTFTag_range_tagNumber(
                      testCase.rtf, QStringLiteral("cf"), Range(0, testCase.rtf.size()), &number),
            testCase.expected)
            << testCase.rtf.toStdString();
        EXPECT_EQ(number, testCase.number);
    }
}

TEST(RTFQueries, FragmentsAndMarkup)
{
    EXPECT_EQ(Queries::RTFFragmentFromString(QStringLiteral("a {b} \\ caf\u00e9")),
        QStringLiteral("a \\{b\\} \\\\ caf\\uc0\\u233 "));
    EXPECT_EQ(
        Queries::stringFromRTFFragment(QStringLiteral("a \\{b\\} caf\\uc0\\u233 ")), QStringLiteral("a {b} caf\u00e9"));
    // A raw character beyond ASCII isn't accepted as a fragment: the result is no value rather
    // than a partly read string.
    EXPECT_FALSE(Queries::stringFromRTFFragment(QStringLiteral("caf\u00e9")));
    EXPECT_EQ(Queries::RTFStringByConvertingMarkup(QStringLiteral("_under_ **bold**")),
        QStringLiteral("\\ul under\\ul0  \\b1 bold\\b0 \\b0 \\i0 \\ul0 "));
    // Text in double braces passes through as raw RTF, without the closing words that the other
    // conversions add.
    EXPECT_EQ(Queries::RTFStringByConvertingMarkup(QStringLiteral("{{\\b raw}}")), QStringLiteral("\\b raw"));
    // A star with no partner still opens italic, and the closing words end it, so the open style
    // can't run on into the text that follows.
    EXPECT_EQ(Queries::RTFStringByConvertingMarkupOnly(QStringLiteral("*open"), true),
        QStringLiteral("\\i1 open\\b0 \\i0 \\ul0 "));
    // A paragraph ends at a backslash before a newline. The second line ends in two backslashes,
    // an escaped one and no break, so the paragraph that starts at 5 runs on through ghi. It
    // covers ten characters up to the backslash at 14, without the newline at 15.
    EXPECT_EQ(Queries::RTFParagraphRangeForRange(QStringLiteral("abc\\\ndef\\\\\nghi\\\n"), Range(5, 0)), Range(5, 10));
    EXPECT_EQ(Queries::RTFParagraphRangeForRange(QStringLiteral("abc\\\n"), Range(1, 0)), Range(0, 4));
    // Text with no paragraph break gives no range, so callers have to check the result before they
    // use it.
    EXPECT_TRUE(Queries::RTFParagraphRangeForRange(QStringLiteral("abc"), Range(1, 0)).isNotFound());
    EXPECT_EQ(Queries::RTFAlignmentTagForTextAlignment(2), QStringLiteral("\\qc"));
    EXPECT_EQ(Queries::RTFAlignmentTagForTextAlignment(4), QStringLiteral("\\ql"));
}

TEST(RTFPictureGroups, WrittenInPlaceOfTheirTags)
{
    // Three kinds of entry: a PNG with all its details, a JPEG with an empty filename and no
    // sizes, and one that holds PDF data. The byte arrays with bytes beyond ASCII are given their
    // length explicitly.
    const JXRTFImageInfo info {
        {QStringLiteral("<<**ZRT_IMG_TAG0**>>"),
            {{QStringLiteral("imgData"), QByteArray("\x01\xab", 2)},
                {QStringLiteral("filename"), QStringLiteral("chart")}, {QStringLiteral("isJPEG"), false},
                {QStringLiteral("picw"), 100}, {QStringLiteral("pich"), 50}, {QStringLiteral("picwgoal"), 1500},
                {QStringLiteral("pichgoal"), 750}, {QStringLiteral("picscale"), 80},
                {QStringLiteral("MathML"), QStringLiteral("<math>{x}</math>")}}},
        {QStringLiteral("<<**ZRT_IMG_TAG1**>>"),
            {{QStringLiteral("imgData"), QByteArray("\xff", 1)}, {QStringLiteral("filename"), QString()},
                {QStringLiteral("isJPEG"), true}, {QStringLiteral("MathML"), QStringLiteral("<math/>")}}},
        {QStringLiteral("<<**ZRT_IMG_TAG2**>>"),
            {{QStringLiteral("pdfData"), QByteArray("%P")}, {QStringLiteral("filename"), QString()}}},
    };
    // Letters between the tags show that only the tags are replaced and the text around them
    // stays.
    const QString tags = QStringLiteral("a<<**ZRT_IMG_TAG0**>>b<<**ZRT_IMG_TAG1**>>c<<**ZRT_IMG_TAG2**>>");
    QString direct = tags;
    // With the last flag off the data goes straight into the text, so there are no placeholders to
    // return and the map is empty.
    EXPECT_TRUE(
        Pictures::insertImageInfoIntoRTF_includeFilenames_useTemporaryDataPlaceholders(direct, info, true, false)
            .isEmpty());
    // The bytes are written as hexadecimal, so %P becomes 2550, and the braces of the MathML are
    // escaped or they would close its group early. For the JPEG the missing sizes become 0, the
    // missing scale leaves no words at all, and neither a filename nor a MathML group is written.
    EXPECT_EQ(direct,
        QStringLiteral("a{\\*\\shppict{\\pict {\\*\\nisusfilename chart}{\\*\\mathmlequation "
                       "<math>\\{x\\}</math>}\\picw100\\pich50"
                       "\\picwgoal1500\\pichgoal750\\picscalex80\\picscaley80\\pngblip 01ab}}"
                       "b{\\*\\shppict{\\pict\\picw0\\pich0\\picwgoal0\\pichgoal0\\jpegblip ff}}"
                       "c{\\*\\plumenerpdf {2550}}"));
    QString placeheld = tags;
    // The same insertion in two steps: short placeholders first, then the data. The map returned
    // here has to be handed to the second step, and the final text must equal the direct one.
    const QMap<QString, QString> placeholders
        = Pictures::insertImageInfoIntoRTF_includeFilenames_useTemporaryDataPlaceholders(placeheld, info, true, true);
    EXPECT_EQ(placeholders.size(), 3);
    EXPECT_FALSE(placeheld.contains(QStringLiteral("01ab")));
    Pictures::replaceRTFImageDataPlaceholdersWithData(placeheld, placeholders);
    EXPECT_EQ(placeheld, direct);

    // Read back: the MathML of the equation comes back as written.
    QString withData = QStringLiteral("{\\rtf1 {\\*\\shppict{\\pict {\\*\\nisusfilename eq}{\\*\\mathmlequation "
                                      "<math>\\{x\\}</math>}\\pngblip ")
        + QString::fromLatin1(pngData(3, 3).toHex()) + QStringLiteral("}}}");
    JXRTFImageInfo read;
    Pictures::convertRTFImageTagsToPlumenerTagsWithoutLoadingImages_includeCustomPDFData_imageInfo(
        withData, false, true, &read);
    // The whole picture group with both braces is replaced by its tag, and that same tag is the
    // key under which its details are stored.
    EXPECT_EQ(withData, QStringLiteral("{\\rtf1 <IMG0_PLMV_TAG>}"));
    EXPECT_EQ(
        read.value(QStringLiteral("<IMG0_PLMV_TAG>")).value(JXRTFImageMathMLKey), QStringLiteral("<math>{x}</math>"));

    QString unloaded = QStringLiteral("{\\rtf1 {\\pict\\pngblip 00}{\\pict\\pngblip 11}}");
    // With loading switched off each picture leaves a question mark. The map still holds the entry
    // from the call before, so finding it empty shows that the call clears it.
    Pictures::convertRTFImageTagsToPlumenerTagsWithoutLoadingImages_includeCustomPDFData_imageInfo(
        unloaded, true, false, &read);
    EXPECT_EQ(unloaded, QStringLiteral("{\\rtf1 ??}"));
    EXPECT_TRUE(read.isEmpty());

    // A picture word that doesn't open its group is no picture: the text around it stays.
    for (QString stray : {QStringLiteral("{\\rtf1 {\\f1 a;}b\\pict\\pngblip 00 c}"),
             QStringLiteral("{\\rtf1 {\\*\\x \\plumenerpdf {2550}} d}")}) {
        // The loop takes its texts by value because the conversion changes them in place; the copy
        // keeps the original for comparison. Were the enclosing group taken for the picture in the
        // first text, the whole document would be replaced.
        const QString before = stray;
        Pictures::convertRTFImageTagsToPlumenerTagsWithoutLoadingImages_includeCustomPDFData_imageInfo(
            stray, false, true, &read);
        EXPECT_EQ(stray, before);
        EXPECT_TRUE(read.isEmpty());
    }
}

TEST(RTFPictureGroups, ImagesOfATextBecomeNumberedTagsAndComeBack)
{
    // The content is chosen to mix cases: a PNG, a TIFF, bytes that are no picture, a JPEG and an
    // attached text file.
    MutableAttributedString text;
    text.append(imageText(pngData(8, 6), QStringLiteral("a.png")));
    append(text, QStringLiteral(" "), base());
    text.append(imageText(tiffData(8, 6), QStringLiteral("b.tiff")));
    text.append(imageText(QByteArray("not a picture"), QStringLiteral("c.png")));
    text.append(imageText(jpegData(8, 6), QStringLiteral("d.jpeg")));
    const auto attachment
        = TextAttachment::make(FileWrapper::regularFile(QByteArray("notes"), QStringLiteral("notes.txt")));
    append(text, QString(AttachmentCharacter), with(base(), {{AttachmentAttributeName, identityValue(attachment)}}));
    const JXRTFImageInfo info = Placeholders::prepareImagesForRTFExportOnly_pageWidth(text, false, 0);
    // Numbers are given only to pictures that can be exported. The unreadable one keeps its
    // attachment character without using up a number, so the JPEG after it gets 2, and the text
    // file stays an attachment too.
    EXPECT_EQ(
        text.string(), QStringLiteral("<<**ZRT_IMG_TAG0**>> <<**ZRT_IMG_TAG1**>>\ufffc<<**ZRT_IMG_TAG2**>>\ufffc"));
    ASSERT_EQ(info.size(), 3);
    const QVariantMap png = info.value(QStringLiteral("<<**ZRT_IMG_TAG0**>>"));
    EXPECT_EQ(png.value(QStringLiteral("imgData")).toByteArray(), pngData(8, 6)); // kept as it was
    EXPECT_EQ(png.value(QStringLiteral("picw")).toLongLong(), 8);
    // Goal sizes are in twips, twenty to a point: 8 points give 160.
    EXPECT_EQ(png.value(QStringLiteral("picwgoal")).toLongLong(), 160);
    EXPECT_FALSE(png.value(QStringLiteral("isJPEG")).toBool());
    const QVariantMap tiff = info.value(QStringLiteral("<<**ZRT_IMG_TAG1**>>"));
    // RTF has no picture type for TIFF, so the data is converted and now starts with the PNG
    // signature. The filename loses its extension.
    EXPECT_TRUE(tiff.value(QStringLiteral("imgData")).toByteArray().startsWith("\x89PNG"));
    EXPECT_EQ(tiff.value(QStringLiteral("filename")), QStringLiteral("b"));
    EXPECT_TRUE(info.value(QStringLiteral("<<**ZRT_IMG_TAG2**>>")).value(QStringLiteral("isJPEG")).toBool());
    // The attachment has to leave the characters of the tag; otherwise the picture would still
    // hang on plain text.
    EXPECT_FALSE(text.attribute(AttachmentAttributeName, 0).isValid());

    // Back in: a picture smaller than a point goes with its tag, a description without data leaves its tag.
    MutableAttributedString read(QStringLiteral("<IMG0_PLMV_TAG>|<IMG1_PLMV_TAG>|<IMG2_PLMV_TAG>"), base());
    // The three tags cover the three outcomes: the first becomes an attachment character, the
    // second vanishes with its picture, and the third stays as text because its entry has no data.
    Placeholders::insertRTFImages(read,
        {{QStringLiteral("<IMG0_PLMV_TAG>"),
             {{JXRTFImageDataKey, pngData(4, 4)}, {JXRTFImageFilenameKey, QStringLiteral("a.png")},
                 {JXRTFImageMathMLKey, QStringLiteral("<math/>")}}},
            {QStringLiteral("<IMG1_PLMV_TAG>"), {{JXRTFImageDataKey, pngData(1, 1, 144)}}},
            {QStringLiteral("<IMG2_PLMV_TAG>"), {{JXRTFImageFilenameKey, QStringLiteral("x.png")}}}});
    EXPECT_EQ(read.string(), QStringLiteral("\ufffc||<IMG2_PLMV_TAG>"));
    // The MathML travels as an attribute on the attachment character, which keeps the equation
    // with its picture.
    EXPECT_EQ(read.attribute(JXImageMathMLAttributeName, 0), QStringLiteral("<math/>"));
}

TEST(RTFNotePlaceholders, TagsCarryTheFormattingAroundThem)
{
    const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("c")));
    comment->setUniqueID(QStringLiteral("ID1"));
    MutableAttributedString text;
    append(text, QStringLiteral("a "), base());
    append(text, QStringLiteral("bold"),
        with(base(), {{FontAttributeName, font(12, true)}, {JXCommentAttributeName, identityValue(comment)}}));
    append(text, QStringLiteral(" "), base());
    append(text, QStringLiteral(" note "), with(base(), {{JXFootnoteAttributeName, qint64(2)}}));
    append(text, QStringLiteral("end"), with(base(), {{JXCommentAttributeName, identityValue(JXComment::create())}}));
    // This replaces the comment just set on the last three characters with one whose ID is empty.
    // Its tag then has to be named after the document's author, Ann.
    text.addAttribute(JXCommentAttributeName, identityValue([] {
        auto anonymous = JXComment::create();
        anonymous->setUniqueID(QString());
        return anonymous;
    }()),
        Range(text.length() - 3, 3));
    // Both flags start with the opposite of what is expected, so the checks below fail if the call
    // leaves either of them unwritten.
    bool annotations = true;
    bool footnotes = false;
    std::optional<QFont> footnoteFont;
    QMap<QString, JXCommentRef> comments;
    Placeholders::
        replaceCommentsAndFootnotesWithTemporaryTagsForRTFWithStartTagAttributes_containsAnnotations_containsFootnotes_footnoteFont_documentAttributes_commentInfo(
            text, base(), &annotations, &footnotes, &footnoteFont,
            {{QStringLiteral("NSAuthorDocumentAttribute"), QStringLiteral("Ann")}}, &comments);
    // A start tag carries the formatting of the note's own text and an end tag that of the text
    // after it, so bold is on in the first and off in the second. The footnote's number 2 goes
    // into its tag name, and the spaces around its text are dropped. The line in front marks where
    // the note settings go.
    EXPECT_EQ(text.string(),
        QStringLiteral("<<**JX_FN_OR_ENDN_TAG**>>\na <<**ZRT_CMMTLNK_START_TAG[ID1](\\b1\\i0\\ul0)**>>bold"
                       "<<**ZRT_CMMTLNK_END_TAG[ID1](\\b0\\i0\\ul0)**>> <<**ZRT_FN2_START_TAG(\\b0\\i0\\ul0)**>>note"
                       "<<**ZRT_FN2_END_TAG(\\b0\\i0\\ul0)**>><<**ZRT_CMMTLNK_START_TAG[Ann](\\b0\\i0\\ul0)**>>end"
                       "<<**ZRT_CMMTLNK_END_TAG[Ann](\\b0 \\i0 \\ul0 )**>>"));
    EXPECT_FALSE(annotations);
    EXPECT_TRUE(footnotes);
    EXPECT_EQ(footnoteFont, font());
    EXPECT_TRUE(comments.contains(QStringLiteral("ID1")));
}

// Lines that lead the text go in front of and after the notes' tag line in the notes' rebuild, or by themselves in
// a text without notes: the same text as putting them in front before and after the notes were tagged.
TEST(CommentAndFootnotePlaceholders, LeadingLinesMatchLinesPutInFrontAroundTheTagging)
{
    const AttributedString leading(QStringLiteral("<<**JX_WIDOW_ORPHAN_TAG**>>\n"), base());
    const AttributedString trailing(QStringLiteral("<<**HEADER**>>\n<<**COLUMNS**>>\n"), base());
    MutableAttributedString withNote;
    append(withNote, QStringLiteral("a "), base());
    append(withNote, QStringLiteral(" note "), with(base(), {{JXFootnoteAttributeName, qint64(2)}}));
    append(withNote, QStringLiteral("end"), with(base(), {{FontAttributeName, font(12, true)}}));
    MutableAttributedString withoutNote;
    append(withoutNote, QStringLiteral("plain "), base());
    append(withoutNote, QStringLiteral("end"), with(base(), {{FontAttributeName, font(12, true)}}));
    for (const MutableAttributedString& source : {withNote, withoutNote}) {
        SCOPED_TRACE(source.string().toStdString());
        // The match is checked for texts that don't begin inside a note, so each source has to
        // meet that condition first.
        ASSERT_FALSE(Placeholders::startsInNote(source));
        // Annotation flag and comment map are passed as null because this comparison doesn't need
        // them. The footnote font is taken but not compared.
        const auto replace = [](MutableAttributedString& text, const AttributedString& lead,
                                 const AttributedString& trail, bool* footnotes) {
            std::optional<QFont> footnoteFont;
            Placeholders::
                replaceCommentsAndFootnotesWithTemporaryTagsForRTFWithStartTagAttributes_containsAnnotations_containsFootnotes_footnoteFont_documentAttributes_commentInfo(
                    text, base(), nullptr, footnotes, &footnoteFont, {}, nullptr, lead, trail);
        };
        // The trailing lines stood in front of the text before the notes were tagged, the leading one was put in
        // front afterwards.
        MutableAttributedString expected(source);
        // The order of these steps sets the order of the lines: the trailing lines go in first,
        // tagging puts its own line before them when there is a note, and the leading line ends up
        // first of all.
        expected.insert(trailing, 0);
        bool expectedFootnotes = false;
        replace(expected, AttributedString(), AttributedString(), &expectedFootnotes);
        expected.insert(leading, 0);
        MutableAttributedString actual(source);
        // Starting from the opposite value makes the comparison fail if the call doesn't set the
        // flag.
        bool footnotes = !expectedFootnotes;
        replace(actual, leading, trailing, &footnotes);
        EXPECT_EQ(footnotes, expectedFootnotes);
        // Comparing the plain strings first gives a readable failure; the comparison after it
        // covers the attributes as well.
        ASSERT_EQ(actual.string(), expected.string());
        EXPECT_EQ(AttributedString(actual), AttributedString(expected));
    }
    EXPECT_FALSE(Placeholders::startsInNote(AttributedString()));
    // A plain 1 stands in for the note object, so the presence of the attribute is enough to count
    // as a note.
    for (const QString& note :
        {JXCommentAttributeName, JXLinkedCommentAttributeName, JXAnnotationAttributeName, JXFootnoteAttributeName})
        EXPECT_TRUE(Placeholders::startsInNote(AttributedString(QStringLiteral("n"), with(base(), {{note, 1}}))))
            << note.toStdString();
}

TEST(MostUsedFormatting, CountsCharactersByEqualValues)
{
    MutableAttributedString text;
    // Font 14 is spread over two runs of 30 that differ only in colour. Counted by font it has 60
    // characters against 40, although the longest single run has font 10.
    append(text, QString(40, u'a'), {{FontAttributeName, font(10)}});
    append(text, QString(30, u'b'), {{FontAttributeName, font(14)}});
    append(text, QString(30, u'c'), {{FontAttributeName, font(14)}, {ForegroundColorAttributeName, QColor(Qt::red)}});
    EXPECT_EQ(JXAttributedStringDiffExtensions::mostUsedFont(text), font(14));
    EXPECT_FALSE(JXAttributedStringDiffExtensions::mostUsedFont(AttributedString()));
    // Ten characters have a font and ten have none. No font is reported, so one that covers just
    // half of the text doesn't count as the most used.
    MutableAttributedString half;
    append(half, QString(10, u'a'), {{FontAttributeName, font(10)}});
    append(half, QString(10, u'b'), {});
    EXPECT_FALSE(JXAttributedStringDiffExtensions::mostUsedFont(half));
    EXPECT_EQ(JXAttributedStringDiffExtensions::mostUsedParagraphStyle(
                  MutableAttributedString(QStringLiteral("x"), base(headerStyle(2)))),
        headerStyle(2));
}

} // namespace
