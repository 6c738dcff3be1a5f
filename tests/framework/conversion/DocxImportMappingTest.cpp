// The DOCX import mapping on texts carrying the reader's attributes, the replaceable reader entry, and the
// DOCX highlight colour names.
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"

#include <gtest/gtest.h>

using namespace platform;
namespace Mapping = JXAttributedStringAdditions;
namespace Highlights = JXColorDocxAdditions;

namespace docximportmappingtest {

// "Para <styled> [inline comment] [inline footnote] [inline endnote] linked-comment linked-footnote
// linked-endnote unauthored nameless."
MutableAttributedString readerText()
{
    MutableAttributedString text;
    // Each call appends one run with its own attributes. The spaces added with none keep a note's
    // attribute from reaching the next word.
    const auto add = [&text](const QString& string, const Attributes& attributes) {
        text.append(AttributedString(string, attributes));
    };
    add(QStringLiteral("Para "), {{JXDocxParagraphStyleAttributeName, QStringLiteral("P-ID")}});
    // The paragraph style covers "Para " and "styled", the character style just this word, so here
    // both conversions can be checked at one position.
    add(QStringLiteral("styled"),
        {{JXDocxParagraphStyleAttributeName, QStringLiteral("P-ID")},
            {JXDocxCharacterStyleAttributeName, QStringLiteral("C-ID")}});
    add(QStringLiteral(" "), {});
    // The three inline notes follow each other with no plain run between them, so the conversion
    // has to tell them apart by attribute alone.
    add(QStringLiteral("comment made inline"), {{JXDocxInlineCommentAttributeName, true}});
    add(QStringLiteral("footnote made inline"), {{JXDocxInlineFootnoteAttributeName, 1}});
    add(QStringLiteral("endnote made inline"), {{JXDocxInlineEndnoteAttributeName, 1}});
    add(QStringLiteral(" "), {});
    add(QStringLiteral("remarked"),
        {{JXDocxLinkedCommentAttributeName,
            QVariantMap {{JXDocxLinkedCommentText, QStringLiteral("A remark.")},
                {JXDocxLinkedCommentAuthor, QStringLiteral("Ann Author")}}}});
    add(QStringLiteral(" "), {});
    // The footnote is carried as an attributed string and the endnote below as a plain one; both
    // forms have to become a comment with the same kind of text.
    add(QStringLiteral("noted"),
        {{JXDocxLinkedFootnoteAttributeName, QVariant::fromValue(AttributedString(QStringLiteral("Footnote.")))}});
    add(QStringLiteral(" "), {});
    add(QStringLiteral("ended"), {{JXDocxLinkedEndnoteAttributeName, QStringLiteral("Endnote.")}});
    add(QStringLiteral(" "), {});
    add(QStringLiteral("unauthored"),
        {{JXDocxLinkedCommentAttributeName, QVariantMap {{JXDocxLinkedCommentText, QStringLiteral("Anonymous.")}}}});
    add(QStringLiteral(" "), {});
    // An empty map has neither text nor author, the case in which no comment may be made.
    add(QStringLiteral("nameless"), {{JXDocxLinkedCommentAttributeName, QVariantMap {}}});
    return text;
}

// Gives the first occurrence, or -1 if there is none, so a word looked up here must not occur
// earlier in readerText(), not even inside another word.
qsizetype at(const AttributedString& text, const QString& word)
{
    return text.string().indexOf(word);
}

// Gives a null reference where no comment is set, so callers assert the result before they use it.
JXCommentRef commentAt(const AttributedString& text, const QString& word)
{
    return identityObject<JXComment>(text.attribute(JXCommentAttributeName, at(text, word)));
}

TEST(DocxImportMapping, ReaderAttributesBecomeTheProgramsOwn)
{
    // The two style attributes are left out of this list because they rightly stay when their
    // option is missing.
    const QStringList readerNames {JXDocxInlineCommentAttributeName, JXDocxInlineFootnoteAttributeName,
        JXDocxInlineEndnoteAttributeName, JXDocxLinkedCommentAttributeName, JXDocxLinkedFootnoteAttributeName,
        JXDocxLinkedEndnoteAttributeName};
    struct Case {
        QVariantMap options;
        bool paragraphStyles;
        bool characterStyles;
    };
    // The list names "Body" while the text carries "P-ID", and the style is still converted: the
    // presence of the option decides, not its contents.
    const QVariantList allowed {QVariantMap {{JXDocxStyleName, QStringLiteral("Body")}}};
    // No option, the paragraph option alone, then both. The character option holds an invalid
    // QVariant, which shows that a key without a value switches the conversion on too.
    const Case cases[] {{{}, false, false}, {{{JXDocxAllowedParagraphStyleNamesAndIDsOption, allowed}}, true, false},
        {{{JXDocxAllowedParagraphStyleNamesAndIDsOption, allowed},
             {JXDocxAllowedCharacterStyleNamesAndIDsOption, QVariant()}},
            true, true}};
    for (const Case& c : cases) {
        // The conversion changes the text in place, so each case needs a fresh one.
        MutableAttributedString text = readerText();
        Mapping::convertDocxReaderAttributesToPlumenerAttributes(text, c.options);
        // Only attributes may change. The positions that at() finds therefore mean the same
        // characters as before the conversion.
        EXPECT_EQ(text.string(), readerText().string());
        const qsizetype styled = at(text, QStringLiteral("styled"));
        // Without the option the reader's style attribute stays and no style ID is set.
        EXPECT_EQ(text.attribute(JXParagraphStyleIDAttributeName, styled).toString(),
            c.paragraphStyles ? QStringLiteral("P-ID") : QString());
        EXPECT_EQ(text.attribute(JXDocxParagraphStyleAttributeName, styled).isValid(), !c.paragraphStyles);
        EXPECT_EQ(text.attribute(JXCharacterStyleIDAttributeName, styled).toString(),
            c.characterStyles ? QStringLiteral("C-ID") : QString());
        EXPECT_EQ(text.attribute(JXDocxCharacterStyleAttributeName, styled).isValid(), !c.characterStyles);

        // Notes are converted whatever the options.
        EXPECT_EQ(text.attribute(JXAnnotationAttributeName, at(text, QStringLiteral("comment made"))).value<QColor>(),
            JXColorAdditions::redAnnotationColor());
        // Inline footnotes and inline endnotes end up under the same attribute with the value 1;
        // the difference between them is not kept.
        for (const QString& inlineNote : {QStringLiteral("footnote made"), QStringLiteral("endnote made")})
            EXPECT_EQ(text.attribute(JXFootnoteAttributeName, at(text, inlineNote)).toInt(), 1);
        const JXCommentRef remark = commentAt(text, QStringLiteral("remarked"));
        ASSERT_TRUE(remark);
        EXPECT_FALSE(remark->isFootnote());
        EXPECT_EQ(remark->text().string(), QStringLiteral("A remark."));
        EXPECT_EQ(remark->author(), QStringLiteral("Ann Author"));
        // A linked endnote also becomes a comment that counts as a footnote, so both words go
        // through the same checks.
        for (const auto& [word, note] : {std::pair {QStringLiteral("noted"), QStringLiteral("Footnote.")},
                 std::pair {QStringLiteral("ended"), QStringLiteral("Endnote.")}}) {
            const JXCommentRef linked = commentAt(text, word);
            ASSERT_TRUE(linked) << word.toStdString();
            EXPECT_TRUE(linked->isFootnote());
            EXPECT_EQ(linked->text().string(), note);
        }
        // No author: the default author of a new comment; no text: no comment.
        const JXCommentRef anonymous = commentAt(text, QStringLiteral("unauthored"));
        ASSERT_TRUE(anonymous);
        // Compared with a newly made comment instead of a fixed name, so the check holds whatever
        // the default author is.
        EXPECT_EQ(anonymous->author(), JXComment::create(AttributedString(QStringLiteral("x")))->author());
        EXPECT_FALSE(commentAt(text, QStringLiteral("nameless")));
        // Looks at every character, not just at the words above, so a reader attribute left on
        // part of a run is found as well.
        for (qsizetype i = 0; i < text.length(); ++i) {
            for (const QString& name : readerNames)
                EXPECT_FALSE(text.attribute(name, i).isValid()) << name.toStdString() << " at " << i;
        }
    }
}

TEST(DocxImportMapping, ReadsThroughTheInstalledReader)
{
    // The reader is shared by the whole program, so the one in place is kept and put back after
    // the second read.
    const JXAttributedStringDocxAdditions::DocxReader original = JXAttributedStringDocxAdditions::docxReader();
    // The stand-in reads nothing and says so.
    Error error;
    // The call also has to work without a place for the document attributes, hence the nullptr.
    EXPECT_FALSE(Mapping::initAndConvertToPlumenerAttributesWithDocxURL_options_attributes_error(
        QUrl::fromLocalFile(QStringLiteral("/nowhere/file.docx")), {}, nullptr, &error));
    EXPECT_EQ(error.domain, JXDocxErrorDomain);

    QVariantMap passedOptions;
    // The lambda refers to passedOptions, a local of this test, so it must not stay installed
    // after the test ends.
    JXAttributedStringDocxAdditions::setDocxReader(
        [&](const QUrl& url, const QVariantMap& options, QVariantMap* attributes,
            Error*) -> std::optional<AttributedString> {
            passedOptions = options;
            // A caller may pass no map for the document attributes, as the first call of this test
            // does.
            if (attributes)
                attributes->insert(
                    QStringLiteral("JXDocxParagraphStyles"), QString(QStringLiteral("styles of ") + url.fileName()));
            return readerText();
        });
    QVariantMap documentAttributes;
    const QVariantMap options {
        {JXDocxConvertFootnotesToInlineOption, true}, {JXDocxFootnoteMarker, QStringLiteral("*")}};
    const std::optional<MutableAttributedString> read
        = Mapping::initAndConvertToPlumenerAttributesWithDocxURL_options_attributes_error(
            QUrl::fromLocalFile(QStringLiteral("/tmp/book.docx")), options, &documentAttributes, nullptr);
    // Put back before the first ASSERT that follows: a failed one returns from the test at once
    // and would leave the lambda installed with a reference to a dead local.
    JXAttributedStringDocxAdditions::setDocxReader(original);
    ASSERT_TRUE(read);
    // The options must reach the reader unchanged, including those that the mapping has no use for
    // itself.
    EXPECT_EQ(passedOptions, options);
    EXPECT_EQ(documentAttributes.value(QStringLiteral("JXDocxParagraphStyles")).toString(),
        QStringLiteral("styles of book.docx"));
    // The reader handed back its own attributes, so finding a comment object here shows that the
    // conversion ran on the result.
    EXPECT_TRUE(commentAt(*read, QStringLiteral("remarked")));
}

TEST(DocxHighlightNames, ColoursAndNames)
{
    struct Case {
        QColor color;
        const char* name;
    };
    // The pairs close together fix the limits: hue 0.07 is red and 0.08 yellow, and brightness 0.6
    // is green but 0.59 darkGreen. Hue runs in a circle, so 0.95 is red again. A very dark colour
    // such as (0.05, 0, 0.09) is black although its saturation is full, and an invalid colour has
    // no highlight.
    const Case cases[] {
        {QColor::fromRgbF(0.5, 0.5, 0.5), "darkGray"},
        {QColor::fromRgbF(0.75, 0.75, 0.75), "lightGray"},
        {QColor::fromRgbF(0.99, 0.99, 0.99), "lightGray"},
        {QColor::fromRgbF(1, 1, 1), "none"},
        {QColor::fromRgbF(0.25, 0.25, 0.25), "black"},
        {QColor::fromRgbF(0.05, 0.0, 0.09), "black"},
        {QColor::fromRgbF(1, 1, 0), "yellow"},
        {QColor::fromHsvF(0.08, 1, 1), "yellow"},
        {QColor::fromHsvF(0.07, 1, 1), "red"},
        {QColor::fromHsvF(0.5, 1, 1), "cyan"},
        {QColor::fromRgbF(1, 0, 1), "magenta"},
        {QColor::fromRgbF(0, 0, 1), "blue"},
        {QColor::fromRgbF(0, 0.5, 0), "darkGreen"},
        {QColor::fromHsvF(0.3, 1, 0.6), "green"},
        {QColor::fromHsvF(0.3, 1, 0.59), "darkGreen"},
        {QColor::fromHsvF(0.95, 1, 1), "red"},
        // Too pale for a hue: named as a grey by its brightness, not "yellow".
        {QColor::fromRgbF(1, 1, 0.95), "none"},
        {QColor::fromRgbF(0.92, 0.92, 0.85), "lightGray"},
        {QColor::fromRgbF(0.6, 0.6, 0.56), "darkGray"},
        {QColor(), "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Highlights::docxHighlightName(c.color), QString::fromLatin1(c.name))
            << c.name << " " << c.color.name().toStdString();

    // Every name of the table is the name of its own colour.
    const QMap<QString, QColor>& table = Highlights::docxHighlightColorsByName();
    // A name has to come back from its own colour, so two names sharing a colour would fail the
    // loop below.
    EXPECT_EQ(table.size(), 15);
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        EXPECT_EQ(Highlights::docxHighlightName(it.value()), it.key());
    EXPECT_EQ(Highlights::colorForDocxHighlightName(QStringLiteral("darkCyan")), QColor::fromRgbF(0, 0.5, 0.5));
    // "none" is a possible result of docxHighlightName but has no colour to go back to, and
    // "Yellow" shows that capitals count.
    for (const QString& unknown : {QStringLiteral("none"), QStringLiteral("Yellow"), QStringLiteral("orange")})
        EXPECT_FALSE(Highlights::colorForDocxHighlightName(unknown)) << unknown.toStdString();
}

} // namespace docximportmappingtest
