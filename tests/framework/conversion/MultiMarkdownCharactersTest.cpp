// Bold, italic, superscript and subscript written as MultiMarkdown, and the escapes of literal "*" and "_".
#include "MarkdownTexts.h"

#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

#include "support/TextBuilders.h"

#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;
using namespace JXMutableAttributedStringMultiMarkdown;

namespace mmdcharacterstest {

// Takes the text by value and converts that copy in place, so a test can run one case through
// several settings and each run starts from the unconverted text. No raw markup attribute is named
// here, so the tests of raw markup call the conversion directly.
QString converted(MutableAttributedString text, bool cautious = false, bool allowHTML = false)
{
    convertRichTextCharacterFormattingToMarkdownUsingCautiousConversion_rawMarkupAttributes_allowHTMLMarkup(
        text, cautious, {}, allowHTML);
    return text.string();
}

// A positive offset raises the characters and a negative one lowers them: raised(4) on "2" is
// expected as "^2^", raised(-3) as "~2~".
Attributes raised(double offset)
{
    return textbuilders::with(textbuilders::base(), {{BaselineOffsetAttributeName, offset}});
}

// Each piece brings its complete attributes; nothing is added from the base here. Callers
// therefore start from textbuilders::base() and lay the link, offset or raw attribute over it.
MutableAttributedString withPieces(std::initializer_list<std::pair<QString, Attributes>> pieces)
{
    MutableAttributedString text;
    for (const auto& [string, attributes] : pieces)
        textbuilders::append(text, string, attributes);
    return text;
}

TEST(MultiMarkdownCharacters, BoldAndItalicParagraphs)
{
    // The two expected columns belong to the same markup: the first is the result with cautious
    // conversion off, the second with it on. Where a whole paragraph is bold with an italic word
    // inside, the outer pair is written with underscores and the inner one with asterisks, as in
    // "__The *big* dog__", so the two kinds of marker stay apart.
    const struct {
        const char* markup;
        const char* chatty;
        const char* cautious;
    } cases[] = {
        {"<bi>All of it</>", "***All of it***", "***All of it***"},
        {"<b>The </><bi>big</><b> dog</>", "__The *big* dog__", "__The *big* dog__"},
        {"<i>The </><bi>big</><i> dog</>", "_The **big** dog_", "_The **big** dog_"},
        {" <b>Only bold</> ", " **Only bold** ", " **Only bold** "},
        {"<b>bold</> and <i>italic</> here", "**bold** and *italic* here", "**bold** and *italic* here"},
        // Abutting: the cautious rules write only the italics.
        {"Say <b>a bold </><bi>word</><b> here</> now", "Say **a bold** ***word*** **here** now",
            "Say a bold *word* here now"},
        // A word mostly bold with an italic end keeps its bold as an underscore pair, its italics inside.
        {"x <b>abcd</><bi>ef</> y", "x __abcd*ef*__ y", "x abcd*ef* y"},
        {"plain", "plain", "plain"},
    };
    for (const auto& c : cases) {
        const MutableAttributedString text = markdowntexts::rich(QString::fromUtf8(c.markup));
        EXPECT_EQ(converted(text), QString::fromUtf8(c.chatty)) << c.markup;
        // Cautious conversion gives up emphasis that abuts other emphasis: in "Say <b>a bold
        // </><bi>word</><b> here</> now" the bold goes entirely and "*word*" remains, while
        // "**bold** and *italic*", which do not touch, come out alike in both modes.
        EXPECT_EQ(converted(text, true), QString::fromUtf8(c.cautious)) << c.markup;
    }
    // The markers around a bold-italic paragraph are plain.
    MutableAttributedString whole = markdowntexts::rich(QStringLiteral("<bi>All</>"));
    // This call changes its argument in place, so the attributes around the inserted markers can
    // be looked at afterwards. The expected description has the asterisks outside the "<bi>" span,
    // which means that they did not take over the bold italic font of the text they enclose.
    convertRichTextCharacterFormattingToMarkdownWithRawMarkupAttributes_allowHTMLMarkup(whole, {}, false);
    EXPECT_EQ(markdowntexts::describe(whole), QStringLiteral("***<bi>All</>***"));
}

TEST(MultiMarkdownCharacters, EscapesAsteriskAndUnderscore)
{
    // With HTML allowed a literal asterisk becomes the entity "&#42;", while an underscore gets a
    // backslash in both modes. An asterisk with a space on either side cannot open or close
    // emphasis and stays as it is, and one that already has a backslash does not get a second.
    const struct {
        const char* text;
        const char* plain;
        const char* html;
    } cases[] = {
        {"2*3 and a_b", "2\\*3 and a\\_b", "2&#42;3 and a\\_b"},
        {"a * b", "a * b", "a * b"},
        {"already \\* done", "already \\* done", "already \\* done"},
    };
    for (const auto& c : cases) {
        const MutableAttributedString text = markdowntexts::rich(QString::fromUtf8(c.text));
        EXPECT_EQ(converted(text), QString::fromUtf8(c.plain)) << c.text;
        EXPECT_EQ(converted(text, false, true), QString::fromUtf8(c.html)) << c.text;
    }
    // The address is used twice, once as its own link text and once behind the text "my_page".
    // Written out as an address it keeps its underscore, since a backslash would become part of
    // it; as ordinary link text the underscore is escaped.
    const QString address = QStringLiteral("https://example.org/my_page");
    const MutableAttributedString links = withPieces({{QStringLiteral("See "), textbuilders::base()},
        {address, textbuilders::with(textbuilders::base(), {{LinkAttributeName, QUrl(address)}})},
        {QStringLiteral(" or "), textbuilders::base()},
        {QStringLiteral("my_page"), textbuilders::with(textbuilders::base(), {{LinkAttributeName, QUrl(address)}})}});
    EXPECT_EQ(converted(links), QStringLiteral("See https://example.org/my_page or my\\_page"));
    // Raw markup keeps its characters.
    MutableAttributedString raw = withPieces({{QStringLiteral("a_b "), textbuilders::base()},
        {QStringLiteral("c_d"), textbuilders::with(textbuilders::base(), {{QStringLiteral("Raw"), true}})}});
    // The attribute counts as raw markup because its name is in the list passed here. "c_d"
    // carries it and keeps its underscore, while "a_b " in the same text does not and is escaped.
    convertRichTextCharacterFormattingToMarkdownWithRawMarkupAttributes_allowHTMLMarkup(
        raw, {QStringLiteral("Raw")}, false);
    EXPECT_EQ(raw.string(), QStringLiteral("a\\_b c_d"));
}

TEST(MultiMarkdownCharacters, RaisedAndLoweredCharacters)
{
    const Attributes plain = textbuilders::base();
    // A raised or lowered run that directly follows a letter, as in "x2" or "H2O", gets caret or
    // tilde markers in both modes. The "3" after "note " and the lowered "well-known" do not: they
    // lose their position in plain Markdown and keep it as "<sup>" or "<sub>" when HTML is
    // allowed. The last case raises by the superscript attribute instead of a baseline offset,
    // with the same result.
    const struct {
        MutableAttributedString text;
        const char* plain;
        const char* html;
    } cases[] = {
        {withPieces({{QStringLiteral("x"), plain}, {QStringLiteral("2"), raised(4)}, {QStringLiteral(" y"), plain}}),
            "x^2^ y", "x^2^ y"},
        {withPieces({{QStringLiteral("H"), plain}, {QStringLiteral("2"), raised(-3)}, {QStringLiteral("O"), plain}}),
            "H~2~O", "H~2~O"},
        {withPieces({{QStringLiteral("note "), plain}, {QStringLiteral("3"), raised(4)}}), "note 3",
            "note <sup>3</sup>"},
        {withPieces({{QStringLiteral("the "), plain}, {QStringLiteral("well-known"), raised(-2)}}), "the well-known",
            "the <sub>well-known</sub>"},
        {withPieces({{QStringLiteral("E"), plain},
             {QStringLiteral("n"), textbuilders::with(plain, {{SuperscriptAttributeName, 1}})}}),
            "E^n^", "E^n^"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(converted(c.text), QString::fromUtf8(c.plain)) << c.plain;
        EXPECT_EQ(converted(c.text, false, true), QString::fromUtf8(c.html)) << c.html;
    }
}

TEST(MultiMarkdownCharacters, ClosingMarkerOnTheNormalBaseline)
{
    const Attributes bold = textbuilders::with(textbuilders::base(),
        {{FontAttributeName, QVariant::fromValue(textbuilders::font(QStringLiteral("Helvetica"), 12, true))}});
    // The raised "2" is bold too, so one bold run spans "mc2" and its closing marker lands right
    // behind a raised character, where it could pick up that character's offset.
    MutableAttributedString text
        = withPieces({{QStringLiteral("x "), textbuilders::base()}, {QStringLiteral("mc"), bold},
            {QStringLiteral("2"), textbuilders::with(bold, {{BaselineOffsetAttributeName, 4.0}})}});
    convertRichTextCharacterFormattingToMarkdownWithRawMarkupAttributes_allowHTMLMarkup(text, {}, false);
    // Stops the test on a mismatch, because the indexes below count into exactly this string: the
    // "2" is at 7, its closing caret at 8 and the two closing asterisks at 9 and 10.
    ASSERT_EQ(text.string(), QStringLiteral("x **mc^2^**"));
    for (const qsizetype index : {9, 10})
        EXPECT_FALSE(text.attribute(BaselineOffsetAttributeName, index).isValid()) << index;
    EXPECT_TRUE(text.attribute(BaselineOffsetAttributeName, 7).isValid());
}

} // namespace mmdcharacterstest
