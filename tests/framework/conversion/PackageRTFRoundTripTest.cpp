// Item texts written as package RTF and read back: every attribute the tags, links and picture groups
// carry comes back over the same characters.
#include "PackageRTFTexts.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfWriter.h"
#include "support/TemporaryFolder.h"
#include "support/TextComparison.h"

#include "support/QtPrinters.h"
#include <QColor>
#include <QDir>
#include <QUrl>
#include <functional>

#include <gtest/gtest.h>

using namespace platform;
using namespace packagertftexts;
using JXAttributedStringPlumener::initWithPlumenerPackageRTF_options;
using JXAttributedStringPlumener::plumenerPackageRTFFromRange_options;
using JXAttributedStringPlumener::plumenerPackageRTFFromRange_options_stylesString;

namespace {

// Fixed identifiers, so that the expected styles strings can be spelled out: the identifiers in
// use, joined by commas, each named once even when several runs carry it, as styleB does in
// styledText.
const QString styleA = QStringLiteral("0A5C2E8B-1111-4C1A-9E2D-5B0F6C7D8E9F");
const QString styleB = QStringLiteral("7F3D2C1B-2222-4A5B-8C9D-0E1F2A3B4C5D");
const QString styleC = QStringLiteral("C0FFEE00-3333-4D4E-9F0A-1B2C3D4E5F60");

const QVariantMap notesOptions {{JXPlumenerRTFIsNotesTextOption, true}};

// One row of the table behind EachTagKindComesBackOverTheSameText. The texts are functions, so a
// text is built when its case runs and two calls give independent copies that a case may change.
struct RoundTripCase {
    const char* name;
    std::function<MutableAttributedString()> text;
    QVariantMap options;
    // The text expected back; the written text when not given.
    std::function<MutableAttributedString()> expected;
    // The styles string expected; null when none is.
    QString stylesString;
};

// "Heading" and its line break take 8 characters, so index 10 lies in "Body with ", under styleB;
// the image case and the styles string test count on that. The last paragraph has a character
// style without a paragraph style, so the two kinds must not depend on each other.
MutableAttributedString styledText()
{
    MutableAttributedString text;
    append(text, QStringLiteral("Heading\n"), with(base(), {{JXParagraphStyleIDAttributeName, styleA}}));
    append(text, QStringLiteral("Body with "), with(base(), {{JXParagraphStyleIDAttributeName, styleB}}));
    append(text, QStringLiteral("a styled word"),
        with(base(), {{JXParagraphStyleIDAttributeName, styleB}, {JXCharacterStyleIDAttributeName, styleC}}));
    append(text, QStringLiteral(" in it.\n"), with(base(), {{JXParagraphStyleIDAttributeName, styleB}}));
    append(text, QStringLiteral("Last, "), base());
    append(text, QStringLiteral("styled again"), with(base(), {{JXCharacterStyleIDAttributeName, styleC}}));
    return text;
}

MutableAttributedString headerText()
{
    MutableAttributedString text;
    append(text, QStringLiteral("Part One\n"), base(headerStyle(1)));
    append(text, QStringLiteral("Deep heading\n"), base(headerStyle(7)));
    append(text, QStringLiteral("Prose."), base());
    return text;
}

// The marked words have plain text on both sides within one paragraph, so an attribute that comes
// back one character too long or too short shows up as a difference.
MutableAttributedString notesAttributeText(const QString& name, const QVariant& value)
{
    MutableAttributedString text;
    append(text, QStringLiteral("Before "), base());
    append(text, QStringLiteral("the marked words"), with(base(), {{name, value}}));
    append(text, QStringLiteral(" after."), base());
    return text;
}

// Covers both values, 1 and 2, in neighbouring paragraphs, so they must be told apart when read.
// The last paragraph has no value and shows that the attribute ends with the paragraph before it.
MutableAttributedString keepWithNextText()
{
    MutableAttributedString text;
    append(
        text, QStringLiteral("Keeps with the next one.\n"), with(base(), {{JXKeepWithNextAttributeName, qint64(1)}}));
    append(
        text, QStringLiteral("May split, but keeps too.\n"), with(base(), {{JXKeepWithNextAttributeName, qint64(2)}}));
    append(text, QStringLiteral("Free.\n"), base());
    return text;
}

// The worked example of the tag vocabulary: a styled heading kept with the next paragraph, then two
// annotated words.
MutableAttributedString workedExample()
{
    MutableAttributedString text;
    append(text, QStringLiteral("Title\n"),
        with(base(headerStyle(1)),
            {{JXParagraphStyleIDAttributeName, styleA}, {JXKeepWithNextAttributeName, qint64(1)}}));
    append(text, QStringLiteral("The end of "), base());
    // The annotation runs to the very end of the text, with no line break behind it, so its
    // closing tag is the last thing in the text.
    append(text, QStringLiteral("two words"), with(base(), {{JXAnnotationAttributeName, QColor::fromRgbF(1, 0, 0)}}));
    return text;
}

MutableAttributedString mixedText()
{
    // Starts from the worked example, whose annotation ends the text, so the footnote added next
    // touches it: one tag closes exactly where another opens, with no character between them.
    MutableAttributedString text = workedExample();
    append(text, QStringLiteral(" and a note"), with(base(), {{JXFootnoteAttributeName, qint64(1)}}));
    append(text, QStringLiteral(", kept "), with(base(), {{JXCharacterStyleIDAttributeName, styleC}}));
    // Keeps the character style of the run before and adds a second attribute, so styleC spans
    // both runs while the preserve tags open inside it and close together with it.
    append(text, QStringLiteral("as it is"),
        with(base(), {{JXCharacterStyleIDAttributeName, styleC}, {JXPreserveFormattingAttributeName, true}}));
    append(text, QStringLiteral(", with a "), base());
    append(text, QStringLiteral("link"),
        with(base(), {{LinkAttributeName, QUrl(QStringLiteral("https://example.com/a"))}}));
    append(text, QStringLiteral(".\n"), base());
    // Braces and backslashes are RTF's own syntax and have to come back as plain characters. The
    // accented letters and curly quotes lie beyond ASCII, which gives the 7-bit check on the
    // written data something to test.
    append(text, QStringLiteral("Caf\u00e9 na\u00efve \u201cquoted\u201d {braces} and \\backslash\\."), base());
    return text;
}

MutableAttributedString imagesText()
{
    MutableAttributedString text;
    append(text, QStringLiteral("A PNG "), base());
    text.append(imageText(pngData(40, 30), QStringLiteral("chart.png")));
    append(text, QStringLiteral(", a JPEG shown smaller "), base());
    // The bounds are half the pixel size, 32 by 24 for 64 by 48, so the size shown has to be
    // stored beside the picture; the bytes alone would bring it back at full size.
    text.append(imageText(jpegData(64, 48), QStringLiteral("photo.jpg"), base(), QRectF(0, 0, 32, 24)));
    append(text, QStringLiteral(", a fine PNG "), base());
    text.append(imageText(pngData(200, 100, 144), QStringLiteral("retina.png")));
    append(text, QStringLiteral(" and a PDF "), base());
    text.append(imageText(pdfData(50, 40), QStringLiteral("figure.pdf")));
    // EPS cannot be drawn or converted here, so it keeps its bytes and its kind.
    append(text, QStringLiteral(", an EPS "), base());
    text.append(imageText(
        QByteArray("%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 20 10\nshowpage\n"), QStringLiteral("diagram.eps")));
    // So do Windows metafiles (a DOCX import brings them): an enhanced one's header and end records, and a
    // placeable one's header.
    QByteArray enhanced(128, '\0');
    // The 128 bytes are a header record of 108 and an end record of 20 that starts at offset 108.
    // The numbers are little-endian and the array is filled with zeros, so setting the lowest byte
    // of each is enough.
    enhanced[0] = 1;
    enhanced[4] = 108;
    enhanced.replace(40, 4, " EMF");
    enhanced[108] = 14;
    enhanced[112] = 20;
    append(text, QStringLiteral(", an enhanced metafile "), base());
    text.append(imageText(enhanced, QStringLiteral("drawing.emf")));
    append(text, QStringLiteral(" and a Windows metafile "), base());
    // The length, 44, has to be given because the data contains zero bytes: without it QByteArray
    // would take the literal as a C string and stop at the first one, after four bytes. Change
    // both together.
    text.append(imageText(QByteArray("\xd7\xcd\xc6\x9a\0\0\0\0\0\0\x40\x01\xf0\0\xa0\x05\0\0\0\0\x30\x10"
                                     "\x01\0\x09\0\0\x03\x0c\0\0\0\0\0\x03\0\0\0\0\0\0\0\0\0",
                              44),
        QStringLiteral("clip.wmf")));
    append(text, QStringLiteral(".\n"), base());
    return text;
}

// Takes the text by value and strips the copy, so the caller's text keeps the attribute and can
// still be used as the other side of a comparison.
MutableAttributedString withoutAttribute(MutableAttributedString text, const QString& name)
{
    text.removeAttribute(name, Range(0, text.length()));
    return text;
}

const std::vector<RoundTripCase>& roundTripCases()
{
    // In a row, nullptr as the fourth value leaves the function empty, which means the written
    // text itself is expected back. A last value of {} is a null string and means that no styles
    // string may be produced.
    static const std::vector<RoundTripCase> cases {
        {"paragraph and character styles", styledText, {}, nullptr, styleA + u',' + styleB + u',' + styleC},
        {"header levels, also beyond RTF's outline levels", headerText, {}, nullptr, {}},
        {"inline annotation",
            [] { return notesAttributeText(JXAnnotationAttributeName, QColor::fromRgbF(0.2f, 0.4f, 0.6f)); }, {},
            nullptr, {}},
        {"inline footnote", [] { return notesAttributeText(JXFootnoteAttributeName, qint64(1)); }, {}, nullptr, {}},
        {"footnote made from a linked footnote comes back typed",
            [] { return notesAttributeText(JXFootnoteAttributeName, qint64(2)); }, {},
            [] { return notesAttributeText(JXFootnoteAttributeName, qint64(1)); }, {}},
        {"preserve formatting", [] { return notesAttributeText(JXPreserveFormattingAttributeName, true); }, {}, nullptr,
            {}},
        {"keep with next, both kinds", keepWithNextText, {}, nullptr, {}},
        {"styles, header, keep-with-next and annotation together", workedExample, {}, nullptr, styleA},
        {"every tag kind, a link and text RTF escapes", mixedText, {}, nullptr, styleA + u',' + styleC},
        {"embedded PNG, JPEG, PDF, EPS and metafile pictures", imagesText, {}, nullptr, {}},
        {"images beside styles",
            [] {
                MutableAttributedString text = styledText();
                // Inserted into the middle of "Body with ". The picture carries styleB itself, so
                // the paragraph style runs on without a gap and the styles string stays the same
                // as without the picture.
                text.insert(imageText(pngData(10, 10), QStringLiteral("dot.png"),
                                with(base(), {{JXParagraphStyleIDAttributeName, styleB}})),
                    10);
                return text;
            },
            {}, nullptr, styleA + u',' + styleB + u',' + styleC},
        {"notes: styles and header levels travel",
            [] {
                MutableAttributedString text = headerText();
                // Range(0, 5) covers "Part ", not the whole heading, so the style has to come back
                // over exactly these five characters and must not spread to the rest of the
                // paragraph.
                text.addAttribute(JXParagraphStyleIDAttributeName, styleB, Range(0, 5));
                return text;
            },
            notesOptions, nullptr, styleB},
        {"notes: annotations, footnotes, preserve formatting and keep-with-next are not written",
            [] {
                // Style identifiers do travel in notes, as the case before shows. They are taken
                // out here before writing, so that the null styles string expected at the end of
                // the row holds.
                MutableAttributedString text = mixedText();
                text.removeAttribute(JXParagraphStyleIDAttributeName, Range(0, text.length()));
                text.removeAttribute(JXCharacterStyleIDAttributeName, Range(0, text.length()));
                return text;
            },
            notesOptions,
            [] {
                // Built from the full text again and stripped of the six attributes. What remains,
                // such as the link and the header level, still has to survive in notes.
                MutableAttributedString text = mixedText();
                for (const QString& name :
                    {JXParagraphStyleIDAttributeName, JXCharacterStyleIDAttributeName, JXAnnotationAttributeName,
                        JXFootnoteAttributeName, JXPreserveFormattingAttributeName, JXKeepWithNextAttributeName})
                    text = withoutAttribute(text, name);
                return text;
            },
            {}},
    };
    return cases;
}

TEST(PackageRTFRoundTrip, EachTagKindComesBackOverTheSameText)
{
    for (const RoundTripCase& testCase : roundTripCases()) {
        SCOPED_TRACE(testCase.name);
        const MutableAttributedString text = testCase.text();
        const RoundTrip trip = roundTrip(text, testCase.options);
        // All written data must be 7-bit, with letters such as é escaped. The cast matters: where
        // char is signed, a byte like 0xE9 is negative and would pass a plain comparison with
        // 0x80.
        EXPECT_TRUE(std::all_of(trip.data.begin(), trip.data.end(), [](char c) { return uchar(c) < 0x80; }));
        EXPECT_EQ(trip.stylesString, testCase.stylesString);
        // QString treats a null and an empty string as equal, so the line above cannot tell "no
        // styles" from an empty styles string; this check does.
        EXPECT_EQ(trip.stylesString.isNull(), testCase.stylesString.isNull());
        const MutableAttributedString expected = testCase.expected ? testCase.expected() : text;
        // The comparison returns a description of what differs, empty when nothing does, so a
        // failure prints the differences themselves, followed by the text that was read.
        EXPECT_EQ(textcomparison::differences(expected, trip.read), QString())
            << textcomparison::describe(trip.read).toStdString();
    }
}

TEST(PackageRTFRoundTrip, TextWithoutTagsIsWhatThePlatformWriterWrites)
{
    MutableAttributedString text;
    append(text, QStringLiteral("Plain prose, "), base());
    append(text, QStringLiteral("bold"), with(base(), {{FontAttributeName, font(12, true)}}));
    append(text, QStringLiteral(" and coloured.\nSecond paragraph."),
        with(base(), {{ForegroundColorAttributeName, QColor(Qt::blue)}}));
    // Starts at 6, the "p" of "prose", so the writer has to respect a range that begins inside a
    // run instead of writing the whole text.
    const Range range(6, text.length() - 6);
    // Filled beforehand on purpose: the null check below then proves that the call resets the
    // string when the text has no styles, and does not just leave it alone.
    QString styles = QStringLiteral("left over");
    const QByteArray data = plumenerPackageRTFFromRange_options_stylesString(text, range, {}, &styles);
    // Compared byte for byte: a text with nothing to tag must pass through without extra groups or
    // changed formatting.
    EXPECT_EQ(data, RtfWriter::write(text, range, {{DocumentTypeDocumentAttribute, RTFTextDocumentType}}));
    EXPECT_TRUE(styles.isNull());
    EXPECT_EQ(
        textcomparison::differences(text.attributedSubstring(range), initWithPlumenerPackageRTF_options(data, {})),
        QString());
}

TEST(PackageRTFRoundTrip, StylesStringDecidesWhichStylesComeBack)
{
    const MutableAttributedString text = styledText();
    QString styles;
    const QByteArray data
        = plumenerPackageRTFFromRange_options_stylesString(text, Range(0, text.length()), {}, &styles);
    ASSERT_EQ(styles, styleA + u',' + styleB + u',' + styleC);

    // A style that no longer exists: the styles manager marks it, its tags go, its attribute is not set,
    // the others stay in place.
    JXStylesManager manager;
    manager.setReadsStylesFromDisk(false);
    JXStyleList kept;
    // The manager gets styles A and C under the identifiers used in the text. styleB is left out,
    // which makes it the one that no longer exists.
    for (const QString& uuid : {styleA, styleC}) {
        kept.append(JXStyle::create());
        kept.last()->setUUID(uuid);
    }
    manager.setStyles(kept);
    // The missing style is replaced in its place and not dropped: the string still has three
    // entries and styleC is still the third.
    const QString stored = manager.validatedStylesStringForString(styles);
    EXPECT_EQ(stored, styleA + u',' + JXInvalidStyleID + u',' + styleC);
    const MutableAttributedString validated
        = initWithPlumenerPackageRTF_options(data, {{JXPlumenerRTFStylesStringOption, stored}});
    // Paragraph styles are removed from both sides because they are meant to differ here. What is
    // left still compares the characters, the formatting and styleC, so a tag of the missing style
    // left in the text would show up.
    EXPECT_EQ(textcomparison::differences(withoutAttribute(text, JXParagraphStyleIDAttributeName),
                  withoutAttribute(validated, JXParagraphStyleIDAttributeName)),
        QString());
    // Index 0 is in the heading with styleA, which is still known; index 10 is in the second
    // paragraph, whose styleB was marked invalid and so sets no attribute.
    EXPECT_EQ(validated.attribute(JXParagraphStyleIDAttributeName, 0).toString(), styleA);
    EXPECT_FALSE(validated.attribute(JXParagraphStyleIDAttributeName, 10).isValid());

    // Without a styles string (and written without a place for one) the tags vanish and set nothing.
    const QByteArray dropped = plumenerPackageRTFFromRange_options(text, Range(0, text.length()), {});
    // The first data was written with a place for the styles string, which is now held back from
    // the reader; the second was written without one. Both have to give the same text, without
    // either kind of style and without leftovers of the tags.
    for (const QByteArray& bytes : {data, dropped}) {
        const MutableAttributedString read = initWithPlumenerPackageRTF_options(bytes, {});
        EXPECT_EQ(textcomparison::differences(withoutAttribute(withoutAttribute(text, JXParagraphStyleIDAttributeName),
                                                  JXCharacterStyleIDAttributeName),
                      read),
            QString());
    }
}

TEST(PackageRTFRoundTrip, CommentLinksCarryTheAnchorsToTheCommentsFile)
{
    const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("Check this.")));
    // The second argument makes this comment a footnote. Its anchor must get the same kind of link
    // as that of an ordinary comment.
    const JXCommentRef footnote = JXComment::create(AttributedString(QStringLiteral("A source.")), true);
    const JXCommentRef withoutID = JXComment::create(AttributedString(QStringLiteral("Lost.")));
    // The identifier is cleared by hand to get a comment that no link can name.
    withoutID->setUniqueID(QString());
    MutableAttributedString text;
    append(text, QStringLiteral("Some "), base());
    append(text, QStringLiteral("commented words"), with(base(), {{JXCommentAttributeName, identityValue(comment)}}));
    append(text, QStringLiteral(" and a "), base());
    append(text, QStringLiteral("footnote anchor"), with(base(), {{JXCommentAttributeName, identityValue(footnote)}}));
    append(text, QStringLiteral(", "), base());
    append(text, QStringLiteral("no ID"), with(base(), {{JXCommentAttributeName, identityValue(withoutID)}}));
    append(text, QStringLiteral("."), base());

    const RoundTrip trip = roundTrip(text);
    EXPECT_TRUE(trip.data.contains(("plumcmt://" + comment->uniqueID()).toLatin1()));
    EXPECT_TRUE(trip.data.contains(("plumcmt://" + footnote->uniqueID()).toLatin1()));
    // Works on a copy, because loading the comments changes the text in place. The RTF holds just
    // the link with the identifier; the comment objects come from the dictionary, as they would
    // from the comments file.
    MutableAttributedString read = trip.read;
    JXTextStorageCommentedTextStorageAdditions::loadCommentsFromDictionary(
        read, {{comment->uniqueID(), comment}, {footnote->uniqueID(), footnote}});
    // An anchor whose comment has no ID gets no link, so nothing can attach it again.
    MutableAttributedString expected = text;
    // The 5 is the length of "no ID". Apart from that anchor the text must equal the original,
    // which has no links, so the comment links must be gone once their comments are attached.
    expected.removeAttribute(JXCommentAttributeName, Range(text.string().indexOf(QStringLiteral("no ID")), 5));
    EXPECT_EQ(textcomparison::differences(expected, read), QString()) << textcomparison::describe(read).toStdString();

    // Notes get no comment links.
    const RoundTrip notes = roundTrip(text, notesOptions);
    EXPECT_FALSE(notes.data.contains("plumcmt://"));
}

TEST(PackageRTFRoundTrip, AbsentOptionsMeanAMainText)
{
    const MutableAttributedString text = notesAttributeText(JXFootnoteAttributeName, qint64(1));
    // Neither the write nor the read below is given the notes key, and both must then act as for a
    // main text: the footnote tag is written, and it turns back into the attribute.
    const QByteArray data = plumenerPackageRTFFromRange_options(text, Range(0, text.length()), {});
    EXPECT_TRUE(data.contains("Plmv_fn="));
    EXPECT_EQ(textcomparison::differences(text, initWithPlumenerPackageRTF_options(data, {})), QString());
    // The same data read as notes keeps its footnote tags as text.
    EXPECT_TRUE(
        initWithPlumenerPackageRTF_options(data, notesOptions).string().contains(QStringLiteral("{\\Plmv_fn=")));
}

} // namespace
