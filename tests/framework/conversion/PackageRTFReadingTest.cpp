// Reading item files that this program did not write as they are: other code pages, plain text, damaged
// RTF, pictures written by other programs.
#include "PackageRTFTexts.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextAttachment.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace packagertftexts;
using JXAttributedStringPlumener::initWithPlumenerPackageRTF_options;

namespace {

// Reads with empty options, so as a main text, and returns the characters alone, for the tests
// below that compare no attributes. The error pointer is handed on as it comes, null included, so
// a caller that does not care about the report can leave it out.
QString readString(const QByteArray& data, Error* error = nullptr)
{
    return initWithPlumenerPackageRTF_options(data, {}, error).string();
}

TEST(PackageRTFReading, BytesBeyondASCIIReadInTheDeclaredCodePage)
{
    struct Case {
        const char* name;
        QByteArray data;
        QString expected;
    };
    // The same letter has different bytes here: 0xE9 is é in Windows-1252 and 0x8E is é in Mac
    // Roman, so a case passes when its bytes go through the code page its own header declares. In
    // the style tag case the escapes leave {\Plmv_fn=été\end_Plmv_fn} as the RTF's text, and
    // reading takes the tags away and keeps été. When adding bytes, remember that a C++ \x escape
    // swallows all hexadecimal digits after it, so the next character must not be one.
    const std::vector<Case> cases {
        {"Windows-1252 letters and quotes", QByteArray("{\\rtf1\\ansi\\ansicpg1252 caf\xe9 \x93na\xefve\x94\\par}"),
            QStringLiteral("caf\u00e9 \u201cna\u00efve\u201d\n")},
        {"Windows-1251 through the code page word", QByteArray("{\\rtf1\\ansi\\ansicpg1251 \xcf\xf0\xe8\xe2\xe5\xf2}"),
            QStringLiteral("\u041f\u0440\u0438\u0432\u0435\u0442")},
        {"Mac Roman", QByteArray("{\\rtf1\\mac caf\x8e}"), QStringLiteral("caf\u00e9")},
        {"beyond ASCII beside style tags",
            QByteArray("{\\rtf1\\ansi\\ansicpg1252 \\{\\\\Plmv_fn=\xe9t\xe9\\\\end_Plmv_fn\\}}"),
            QStringLiteral("\u00e9t\u00e9")},
        {"beyond ASCII beside a picture",
            QByteArray("{\\rtf1\\ansi\\ansicpg1252 \xe0 {\\*\\shppict{\\pict\\pngblip ") + pngData(2, 2).toHex()
                + QByteArray("}} \xe8}"),
            QStringLiteral("\u00e0 \ufffc \u00e8")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new Error for each case, so that a domain set by one case cannot show up in the check
        // of the next; a successful read has to leave it empty.
        Error error;
        EXPECT_EQ(readString(testCase.data, &error), testCase.expected);
        EXPECT_TRUE(error.domain.isEmpty());
    }
}

TEST(PackageRTFReading, DataThatIsNotRTFIsItsTextAndReported)
{
    // The bytes 0xC3 0xA9 are é in UTF-8, so text without an RTF header is tried as UTF-8. The
    // report is no failure: the domain and code are set and the text is returned all the same.
    Error error;
    EXPECT_EQ(readString(QByteArray("Plain caf\xc3\xa9 notes"), &error), QStringLiteral("Plain caf\u00e9 notes"));
    EXPECT_EQ(error.domain, JXPackageRTFErrorDomain);
    EXPECT_EQ(error.code, JXPackageRTFNotRTFError);
    // A lone 0xE9 at the end is not valid UTF-8, yet it has to come out as é, which is its meaning
    // in Windows-1252. The call also passes no Error, so the report must be optional.
    EXPECT_EQ(readString(QByteArray("Windows caf\xe9")), QStringLiteral("Windows caf\u00e9"));
    // Blank lines before the RTF do not matter; other text before it does.
    EXPECT_EQ(readString(QByteArray("\n \r\n{\\rtf1 text}")), QStringLiteral("text"));
    // One letter before the opening brace makes the whole data plain text, and the braces and
    // control words come back as characters.
    EXPECT_EQ(readString(QByteArray("x{\\rtf1 text}")), QStringLiteral("x{\\rtf1 text}"));
    // Empty data has no RTF header either, but it is an empty text and not an error, so the domain
    // must stay empty.
    Error none;
    EXPECT_TRUE(readString(QByteArray(), &none).isEmpty());
    EXPECT_TRUE(none.domain.isEmpty());
}

TEST(PackageRTFReading, PictureWordsCountOnlyUnescaped)
{
    // An escaped "\pict" is text; the text then needs no picture surgery and reads as written.
    EXPECT_EQ(readString(QByteArray("{\\rtf1 about \\\\pict and \\\\plumenerpdf}")),
        QStringLiteral("about \\pict and \\plumenerpdf"));
}

TEST(PackageRTFReading, HyphenationOfOtherWritersIsSwitchedOff)
{
    // Both hyphenation words stand in one paragraph: \plmparhyph50 alone gives a factor of 0.5
    // (see the second read below), but \parhyphenfactor beside it brings the factor to 0.
    const MutableAttributedString read = initWithPlumenerPackageRTF_options(
        QByteArray("{\\rtf1\\ansi\\pard\\plmparhyph50\\parhyphenfactor20 one\\par two}"), {});
    ASSERT_EQ(read.string(), QStringLiteral("one\ntwo"));
    // Index 0 lies in "one" and index 5 in "two" (the line break is at 3). The second paragraph
    // has no \pard of its own, so it carries on the settings of the first and has to be switched
    // off too.
    for (const qsizetype index : {0, 5})
        EXPECT_EQ(read.attribute(ParagraphStyleAttributeName, index).value<ParagraphStyle>().hyphenationFactor(), 0);
    // The counterpart: without \parhyphenfactor the 50 is kept and read as hundredths, 50 / 100 =
    // 0.5. That value is exact in binary, so a plain equality check will do.
    const MutableAttributedString kept
        = initWithPlumenerPackageRTF_options(QByteArray("{\\rtf1\\ansi\\pard\\plmparhyph50 one}"), {});
    EXPECT_EQ(kept.attribute(ParagraphStyleAttributeName, 0).value<ParagraphStyle>().hyphenationFactor(), 0.5f);
}

TEST(PackageRTFReading, PicturesOfOtherWriters)
{
    // The expected bounds below follow from this size, 100 by 50, and its proportion of 2 to 1.
    // The raw bytes are kept beside their hexadecimal form because the loop compares the file
    // contents with them.
    const QByteArray png = pngData(100, 50);
    const QByteArray hex = png.toHex();
    struct Case {
        const char* name;
        QByteArray rtf;
        QString expected;
        QSizeF bounds; // empty: shown at its own size
        // An empty name means that no picture may come out of the case; the loop then checks for
        // the absence of one and skips the rest.
        QString filename;
    };
    // Goals are in twentieths of a point. A width of 2880 is 144 points, and with no height given
    // the 2 to 1 proportion makes it 72. Goals of 4000 and 1000 are 200 by 50 points: the height
    // equals the picture's own 50, so just one side differs and no bounds are set. Scales are
    // percentages, so 50 turns 100 by 50 into 50 by 25.
    const std::vector<Case> cases {
        {"a word processor's picture with its alternative",
            "{\\rtf1 a{\\*\\shppict{\\pict\\pngblip " + hex + "}}{\\nonshppict{\\pict\\wmetafile8 0102}}b}",
            QStringLiteral("a\ufffcb"), {}, QStringLiteral("Image0.png")},
        {"a width goal alone keeps the proportions", "{\\rtf1 {\\pict\\picwgoal2880\\pngblip " + hex + "}}",
            QStringLiteral("\ufffc"), QSizeF(144, 72), QStringLiteral("Image0.png")},
        {"scales above 99 are ignored", "{\\rtf1 {\\pict\\picscalex150\\picscaley150\\pngblip " + hex + "}}",
            QStringLiteral("\ufffc"), {}, QStringLiteral("Image0.png")},
        {"scales of 50 halve both sides", "{\\rtf1 {\\pict\\picscalex50\\picscaley50\\pngblip " + hex + "}}",
            QStringLiteral("\ufffc"), QSizeF(50, 25), QStringLiteral("Image0.png")},
        {"a change of one side only is no resize", "{\\rtf1 {\\pict\\picwgoal4000\\pichgoal1000\\pngblip " + hex + "}}",
            QStringLiteral("\ufffc"), {}, QStringLiteral("Image0.png")},
        {"a named picture with a trailing blip identifier",
            "{\\rtf1 {\\pict {\\*\\nisusfilename caf\\uc0\\u233 }\\pngblip{\\*\\blipuid 0011}" + hex + "}}",
            QStringLiteral("\ufffc"), {}, QStringLiteral("caf\u00e9.png")},
        {"undecodable data removes the picture", "{\\rtf1 a{\\pict\\pngblip 0x9Z}b}", QStringLiteral("ab"), {}, {}},
        // A floating picture as office suites write it: a drawing shape whose picture property holds it.
        {"a shape's picture with the shape around it",
            "{\\rtf1 a{\\shp{\\*\\shpinst\\shpwr1\\shpleft0\\shpright2000{\\sp{\\sn shapeType}{\\sv 75}}"
            "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip\n"
                + hex + "}}}}}b}",
            QStringLiteral("a\ufffcb"), {}, QStringLiteral("Image0.png")},
        {"a shape's picture inside a text box shape, beside its caption",
            "{\\rtf1 {\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 202}}{\\shptxt {\\shp{\\*\\shpinst"
            "{\\sp{\\sn pib}{\\sv {\\pict\\pngblip "
                + hex + "}}}}}Caption\\par}}}}",
            QStringLiteral("\ufffcCaption"), {}, QStringLiteral("Image0.png")},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const MutableAttributedString read = initWithPlumenerPackageRTF_options(testCase.rtf, {});
        EXPECT_EQ(read.string(), testCase.expected);
        const qsizetype at = read.string().indexOf(AttachmentCharacter);
        if (testCase.filename.isEmpty()) {
            EXPECT_LT(at, 0);
            continue;
        }
        // Has to stop here when no picture was found, since the next line uses the position as an
        // index. ASSERT leaves the whole test, so the cases after a failing one do not run.
        ASSERT_GE(at, 0);
        const auto attachment = identityObject<TextAttachment>(read.attribute(AttachmentAttributeName, at));
        ASSERT_TRUE(attachment);
        EXPECT_EQ(attachment->fileWrapper()->regularFileContents(), png); // the bytes as they were
        EXPECT_EQ(attachment->fileWrapper()->preferredFilename(), testCase.filename);
        // A default QSizeF is -1 by -1 and so not valid, which is how a case says "own size". An
        // attachment shown at its own size has bounds of 0 by 0, hence the replacement before
        // comparing.
        EXPECT_EQ(attachment->bounds().size(), testCase.bounds.isValid() ? testCase.bounds : QSizeF(0, 0));
    }
}

TEST(PackageRTFReading, PDFGroupsWithAndWithoutNames)
{
    const QByteArray pdf = pdfData(30, 20);
    // Three groups in a row: a bitmap, a PDF without a name and a PDF whose name sits in a nested
    // group before the data. Each must leave one attachment character, in this order, which the
    // indexes 0, 1 and 2 below rely on.
    const QByteArray rtf = "{\\rtf1 {\\*\\shppict{\\pict\\pngblip " + pngData(4, 4).toHex() + "}}{\\*\\plumenerpdf {"
        + pdf.toHex() + "}}{\\*\\plumenerpdf {{\\*\\pdffilename MathTypeEdEq24373-old} " + pdf.toHex() + "}}}";
    // The same bytes are read twice so that the equation names of the two reads can be compared at
    // the end.
    const MutableAttributedString first = initWithPlumenerPackageRTF_options(rtf, {});
    const MutableAttributedString second = initWithPlumenerPackageRTF_options(rtf, {});
    ASSERT_EQ(first.string(), QStringLiteral("\ufffc\ufffc\ufffc"));
    // Takes for granted that an attachment sits at the index and dereferences it at once, so call
    // it after the string has been asserted to hold the attachment characters.
    const auto fileAt = [](const MutableAttributedString& text, qsizetype index) {
        return identityObject<TextAttachment>(text.attribute(AttachmentAttributeName, index))->fileWrapper();
    };
    EXPECT_EQ(fileAt(first, 0)->preferredFilename(), QStringLiteral("Image0.png"));
    // Numbers go on after the bitmaps; a PDF without a name is called after its number.
    EXPECT_EQ(fileAt(first, 1)->preferredFilename(), QStringLiteral("Image1.pdf"));
    EXPECT_EQ(fileAt(first, 1)->regularFileContents(), pdf);
    // An equation's name gets a fresh identifier on every read.
    const QString equation = fileAt(first, 2)->preferredFilename();
    // The part up to the hyphen is kept, "old" after it is replaced, and ".pdf" is added to the
    // name from the group.
    EXPECT_TRUE(equation.startsWith(QStringLiteral("MathTypeEdEq24373-")) && equation.endsWith(QStringLiteral(".pdf")));
    EXPECT_NE(equation, QStringLiteral("MathTypeEdEq24373-old.pdf"));
    EXPECT_NE(equation, fileAt(second, 2)->preferredFilename());
}

// A file written elsewhere keeps its notes as the program's own: footnotes as inline footnotes, annotations
// as red inline annotations, at their marks; saved and read again they stay so. A notes text, which keeps
// no notes, keeps their text as text.
TEST(PackageRTFReading, FootnotesAndAnnotationsOfOtherWriters)
{
    // The note marks \chftn and \chatn, the hard space \~ after the footnote's mark, the closing
    // \par inside the footnote and the author "Ann" leave no characters. So the footnote adds just
    // "The note." directly behind "Noted", and the annotation just "A comment." behind "here".
    const QByteArray rtf
        = "{\\rtf1 Noted{\\super\\chftn}{\\*\\footnote\\chftn\\~\\plain\\pard {\\pard The note.\\par}} "
          "here{\\*\\atnauthor Ann}\\chatn{\\*\\annotation\\pard\\plain A comment.} and on {\\*\\shppict"
          "{\\pict\\pngblip "
        + pngData(2, 2).toHex() + "}}.}";
    const MutableAttributedString read = initWithPlumenerPackageRTF_options(rtf, {});
    ASSERT_EQ(read.string(), QStringLiteral("NotedThe note. hereA comment. and on \ufffc."));
    // Gives the attribute at the first character of the first place where the word occurs. The
    // words " here" and " and" start with the space right behind a note, so an attribute reaching
    // one character too far is noticed.
    const auto at = [](const AttributedString& text, const QString& name, const char* word) {
        return text.attribute(name, text.string().indexOf(QString::fromLatin1(word)));
    };
    EXPECT_EQ(at(read, JXFootnoteAttributeName, "The note."), QVariant(qint64(1)));
    EXPECT_FALSE(at(read, JXFootnoteAttributeName, " here").isValid());
    EXPECT_EQ(at(read, JXAnnotationAttributeName, "A comment."), QVariant(JXColorAdditions::redAnnotationColor()));
    EXPECT_FALSE(at(read, JXAnnotationAttributeName, " and").isValid());

    QString styles;
    // Second half of the path: the text just read is written in the program's own form and read
    // again, so the notes now have to travel as its tags instead of as RTF footnotes and
    // annotations.
    const QByteArray saved = JXAttributedStringPlumener::plumenerPackageRTFFromRange_options_stylesString(
        read, Range(0, read.length()), {}, &styles);
    const MutableAttributedString again = initWithPlumenerPackageRTF_options(saved, {});
    EXPECT_EQ(again.string(), read.string());
    EXPECT_EQ(at(again, JXFootnoteAttributeName, "The note."), QVariant(qint64(1)));
    EXPECT_TRUE(at(again, JXAnnotationAttributeName, "A comment.").isValid());

    // The same bytes as notes: the characters are equal to those of the main text, and both
    // attributes are absent.
    const MutableAttributedString notes
        = initWithPlumenerPackageRTF_options(rtf, {{JXPlumenerRTFIsNotesTextOption, true}});
    EXPECT_EQ(notes.string(), read.string());
    EXPECT_FALSE(at(notes, JXFootnoteAttributeName, "The note.").isValid());
    EXPECT_FALSE(at(notes, JXAnnotationAttributeName, "A comment.").isValid());
}

// Many pictures, and pictures between other groups: each picture group becomes its picture once, the text
// around them stays.
TEST(PackageRTFReading, ManyPicturesAmongOtherGroups)
{
    const QByteArray hex = pngData(3, 2).toHex();
    QByteArray rtf = "{\\rtf1{\\fonttbl\\f0\\fswiss Helvetica;}";
    QString expected;
    for (int index = 0; index < 300; ++index) {
        // One round reads as "w0x", a picture and é. The \nonshppict alternative and the \pict
        // group without data add nothing. \bin3 announces three raw bytes, so of the four braces
        // behind it three are data and the fourth closes the group; a reader that counted them all
        // as braces would lose its nesting here.
        rtf += "w" + QByteArray::number(index) + "{\\b x}{\\*\\shppict{\\pict\\pngblip " + hex
            + "}}{\\nonshppict{\\pict\\wmetafile8 01}}{\\pict\\pngblip }{\\bin3 }}}}\\'e9";
        expected += QStringLiteral("w%1x\ufffc\u00e9").arg(index);
    }
    rtf += "}";
    const MutableAttributedString read = initWithPlumenerPackageRTF_options(rtf, {});
    EXPECT_EQ(read.string(), expected);
    const auto last = identityObject<TextAttachment>(
        read.attribute(AttachmentAttributeName, read.string().lastIndexOf(AttachmentCharacter)));
    ASSERT_TRUE(last);
    // 300 pictures numbered from 0 end at 299, so neither the empty \pict group nor the
    // alternative in each round may use up a number.
    EXPECT_EQ(last->fileWrapper()->preferredFilename(), QStringLiteral("Image299.png"));
}

} // namespace

TEST(PackageRTFReading, WhiteHighlightsAreRemovedAndOtherBackgroundsKept)
{
    // Main text and notes, with and without a picture (the codec's two reading roads).
    const QByteArray colours("{\\colortbl;\\red255\\green255\\blue255;\\red255\\green255\\blue0;}");
    for (const bool notes : {false, true}) {
        for (const bool picture : {false, true}) {
            SCOPED_TRACE(std::string(notes ? "notes" : "main text") + (picture ? " with a picture" : ""));
            // Entry 0 of the colour table is the empty one before the first semicolon, so 1 is
            // white and 2 is yellow. White is used once as \highlight1 and once as \cb1, and both
            // must go, while the yellow of \cb2 stays. Of two spaces behind a control word the
            // first ends the word and the second is text, which gives "white yellow".
            const QByteArray data = QByteArray("{\\rtf1\\ansi") + colours
                + "\\highlight1 white\\highlight0  \\cb2 yellow"
                + (picture ? QByteArray(" {\\*\\shppict{\\pict\\pngblip ") + pngData(2, 2).toHex() + "}}"
                           : QByteArray())
                + "\\cb1  paper}";
            QVariantMap options;
            if (notes)
                options.insert(JXPlumenerRTFIsNotesTextOption, true);
            // For a main text the notes key is absent from the options, not set to false.
            const MutableAttributedString text = initWithPlumenerPackageRTF_options(data, options, nullptr);
            // Compares the beginning alone, because what follows "yellow" depends on whether the
            // picture is there. It has to hold before the attribute at index 0 can be taken as
            // that of "white".
            ASSERT_TRUE(text.string().startsWith(QStringLiteral("white yellow")));
            EXPECT_FALSE(text.attribute(BackgroundColorAttributeName, 0).isValid());
            EXPECT_EQ(text.attribute(BackgroundColorAttributeName, text.string().indexOf(QStringLiteral("yellow")))
                          .value<QColor>(),
                QColor(255, 255, 0));
            EXPECT_FALSE(
                text.attribute(BackgroundColorAttributeName, text.string().indexOf(QStringLiteral("paper"))).isValid());
        }
    }
}
