// The DOCX reader on documents of other programs (pandoc, LibreOffice), checked against LibreOffice's own
// plain text of the same file, and on texts written by the program's own writer.
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxParser.h"
#include "framework/docx/JXDocxWriter.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextAttachment.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"
#include "support/TextBuilders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QUrl>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;

namespace docxparseroutside {

// Lines without their outer white space, inner runs of it as one space, empty lines left out: LibreOffice's
// text indents list items with spaces where the reader puts the list's tabs.
QStringList normalizedLines(const QString& text)
{
    // Both sides of a comparison go through here, so a difference in tabs, indents or empty lines
    // can't fail a test. Where such a character matters, a test has to look at the unnormalized
    // string as well.
    QStringList lines;
    // The break characters are the paragraph end, the line separator U+2028 and the form feed
    // U+000C. A line break inside a paragraph therefore counts the same as a paragraph end,
    // whichever of them either side uses.
    for (QString line : text.split(QRegularExpression(QStringLiteral("[\\n\\x{2028}\\x{000C}]")))) {
        // simplified() also turns tabs into spaces, so "\t3.\tThird" and "  3. Third" both become
        // "3. Third". A line of white space alone becomes empty and is dropped below.
        line = line.simplified();
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

} // namespace docxparseroutside

using namespace docxparseroutside;

// Fixture for the tests that need files on disk. Paths come from pathFor(), and libreOfficeText()
// supplies the expected text for the tests that compare with LibreOffice.
class JXDocxParserOutsideChecksTest : public TemporaryFolderTest {
protected:
    // Converts the file to UTF-8 plain text in a "txt" subfolder and returns the content. The
    // checks are EXPECT and not ASSERT because GoogleTest's ASSERT macros need a function
    // returning void. After a failed conversion the function therefore runs on and returns
    // whatever it could read, possibly an empty string, with the failure already recorded.
    QString libreOfficeText(const QString& docx)
    {
        const QString out = pathFor(QStringLiteral("txt"));
        QDir().mkpath(out);
        EXPECT_EQ(testtools::convertWithLibreOffice(docx, QStringLiteral("txt:Text (encoded):UTF8"), out).exitCode, 0);
        // LibreOffice names its output after the input, so "pandoc.docx" gives "pandoc.txt".
        // completeBaseName() cuts only the last suffix: "a.b.docx" would give "a.b.txt".
        QFile txt(out + u'/' + QFileInfo(docx).completeBaseName() + QStringLiteral(".txt"));
        EXPECT_TRUE(txt.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(txt.readAll());
        // A byte order mark is not white space, so simplified() would keep it and the first line
        // would never match the reader's.
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        return text;
    }
};

// A pandoc document: headings, emphasis, a link, a footnote, an ordered list broken by a paragraph, nested
// bullets, a table and a comment over two paragraphs. The text equals LibreOffice's text of the same file,
// list markers included, note numbers aside.
TEST_F(JXDocxParserOutsideChecksTest, PandocDocumentReadsAsLibreOfficeReadsIt)
{
    // pandoc makes the document and soffice gives the text it is compared with.
    REQUIRE_TOOL("pandoc");
    REQUIRE_TOOL("soffice");
    const QString markdown = pathFor(QStringLiteral("in.md"));
    QFile source(markdown);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    // The second ordered list starts at 3 in the source, so its markers must come out as 3 and 4
    // after the paragraph between. The comment opens in one paragraph and closes in the next,
    // which makes its range cross a paragraph end.
    source.write(
        "# Chapter One\n\nPlain *italic* and **bold** text with a [link](https://example.org/x) and a note.[^1]\n\n"
        "1. First\n2. Second\n\nA paragraph between.\n\n3. Third\n4. Fourth\n\n"
        "- Outer\n    - Inner one\n    - Inner two\n\n| Left | Right |\n|------|-------|\n| a    | b     |\n\n"
        "[Commented]{.comment-start id=\"1\" author=\"Ann Editor\"} over two\n\nparagraphs.[]{.comment-end "
        "id=\"1\"}\n\n"
        "[^1]: The footnote text.\n");
    // QFile buffers its writes. Closing it puts the whole text on disk before another process
    // opens the file.
    source.close();
    const QString docx = pathFor(QStringLiteral("pandoc.docx"));
    ASSERT_EQ(testtools::runTool(QStringLiteral("pandoc"), {markdown, QStringLiteral("-o"), docx}).exitCode, 0);

    QVariantMap documentAttributes;
    platform::Error error;
    const std::optional<platform::AttributedString> text = JXDocxParser::readDocxURL_options_documentAttributes_error(
        QUrl::fromLocalFile(docx), {}, &documentAttributes, &error);
    // ASSERT, because the optional is dereferenced from here on.
    ASSERT_TRUE(text) << error.localizedDescription().toStdString();

    QString expected = libreOfficeText(docx);
    // LibreOffice writes the note's number after its word; the reader links the note to the word.
    expected.replace(QRegularExpression(QStringLiteral("(?<=[a-z]\\.)\\d+")), QString());
    // LibreOffice draws the second level's dash bullet as a white bullet; the reader takes a bullet.
    expected.replace(QChar(0x25E6), QChar(0x2022));
    // LibreOffice leaves the comment's first word out of its text.
    QStringList read = normalizedLines(text->string());
    // Each entry is one line, so ^ matches at the start of that line: "Commented over two" becomes
    // "over two". Only this list is changed; the lookups below still use the full text.
    read.replaceInStrings(QRegularExpression(QStringLiteral("^Commented ")), QString());
    EXPECT_EQ(read, normalizedLines(expected)) << text->string().toStdString();

    // Markers: 1 to 4 across the break, bullets nested.
    EXPECT_TRUE(read.contains(QStringLiteral("3. Third")));
    // Attributes are looked up by character index, so each check first finds a word in this string
    // and then asks for the attribute at its first letter.
    const QString string = text->string();
    const qsizetype italic = string.indexOf(QStringLiteral("italic"));
    // The traits are a bit mask. The & tests the italic bit alone and lets other traits be set.
    EXPECT_TRUE(platform::FontManager::traits(text->attribute(platform::FontAttributeName, italic).value<QFont>())
        & platform::ItalicFontMask);
    EXPECT_EQ(text->attribute(platform::LinkAttributeName, string.indexOf(QStringLiteral("link"))).toUrl(),
        QUrl(QStringLiteral("https://example.org/x")));
    // The note is not part of the running text. It hangs on the word before its mark as an
    // attribute whose value is an attributed string of its own.
    EXPECT_EQ(text->attribute(JXDocxLinkedFootnoteAttributeName, string.indexOf(QStringLiteral("note.")))
                  .value<platform::AttributedString>()
                  .string(),
        QStringLiteral("The footnote text."));
    // The lookup starts in the first of the two commented paragraphs, past the comment's first
    // word. commentRange must then reach "paragraphs" in the second one, which fails if the
    // comment is cut at the paragraph end. The earlier "A paragraph between." has no plural, so it
    // can't satisfy the check by mistake.
    const qsizetype over = string.indexOf(QStringLiteral("over two"));
    platform::Range commentRange;
    const QVariantMap comment
        = text->attribute(JXDocxLinkedCommentAttributeName, over, &commentRange, platform::Range(0, string.size()))
              .toMap();
    EXPECT_EQ(comment.value(JXDocxLinkedCommentAuthor).toString(), QStringLiteral("Ann Editor"));
    EXPECT_TRUE(string.mid(commentRange.location, commentRange.length).contains(QStringLiteral("paragraphs")));
    // pandoc's style IDs, handed back with their names.
    EXPECT_EQ(text->attribute(JXDocxParagraphStyleAttributeName, 0).toString(), QStringLiteral("Heading1"));
    EXPECT_EQ(documentAttributes.value(JXDocxParagraphStyles)
                  .toMap()
                  .value(QStringLiteral("Heading1"))
                  .toMap()
                  .value(JXDocxStyleName)
                  .toString(),
        QStringLiteral("Heading 1"));
}

// LibreOffice's own DOCX of a document with a highlight, an endnote, a symbol and a page field.
TEST_F(JXDocxParserOutsideChecksTest, LibreOfficeDocumentKeepsHighlightsEndnotesAndFields)
{
    REQUIRE_TOOL("soffice");
    const QString fodt = pathFor(QStringLiteral("lo.fodt"));
    QFile source(fodt);
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    // The span style T1 puts highlight, strikethrough and underline on the same word, so one index
    // serves the checks for all three.
    source.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles><style:style style:name="T1" style:family="text"><style:text-properties fo:background-color="#ffff00" style:text-line-through-style="solid" style:text-underline-style="solid" fo:font-weight="bold"/></style:style></office:automatic-styles>
<office:body><office:text>
<text:p>Marked <text:span text:style-name="T1">yellow</text:span> word<text:note text:note-class="endnote"><text:note-citation>i</text:note-citation><text:note-body><text:p>The endnote.</text:p></text:note-body></text:note> and tab<text:tab/>here<text:line-break/>next line.</text:p>
<text:p>Page <text:page-number>1</text:page-number> of the book.</text:p>
</office:text></office:body></office:document>)");
    // Closed before the conversion so that LibreOffice reads the complete file.
    source.close();
    const QString out = pathFor(QStringLiteral("docx"));
    QDir().mkpath(out);
    // The part after the colon names LibreOffice's export filter. The result takes the input's
    // base name, so lo.fodt becomes lo.docx in the output folder.
    ASSERT_EQ(testtools::convertWithLibreOffice(fodt, QStringLiteral("docx:MS Word 2007 XML"), out).exitCode, 0);
    const QString docx = out + QStringLiteral("/lo.docx");

    // This test uses a parser object instead of the static function. attributedString is
    // dereferenced only after readWithError() has returned true, so the two steps must stay in
    // this order.
    JXDocxParser parser(QUrl::fromLocalFile(docx));
    platform::Error error;
    ASSERT_TRUE(parser.readWithError(&error)) << error.localizedDescription().toStdString();
    const platform::AttributedString text = *parser.attributedString;
    QString expected = libreOfficeText(docx);
    // The endnote's mark follows its word directly in the exported text. The lookbehind removes
    // only the mark: "wordi and tab" becomes "word and tab".
    expected.replace(QRegularExpression(QStringLiteral("(?<=word)i")), QString());
    // LibreOffice's text export gives the page field no page; the reader keeps the result stored in the file.
    expected.replace(QStringLiteral("Page 0"), QStringLiteral("Page 1"));
    EXPECT_EQ(normalizedLines(text.string()), normalizedLines(expected)) << text.string().toStdString();
    const QString string = text.string();
    // Checked on the raw string, since normalizedLines() has turned the tab into a space and split
    // the line at U+2028.
    EXPECT_TRUE(string.contains(QStringLiteral("tab\there\u2028next line.")));
    const qsizetype yellow = string.indexOf(QStringLiteral("yellow"));
    // QColor's comparison also looks at the colour model, so toRgb() brings the value to the same
    // one as the expected colour. #ffff00 is 255, 255, 0.
    EXPECT_EQ(
        text.attribute(platform::BackgroundColorAttributeName, yellow).value<QColor>().toRgb(), QColor(255, 255, 0));
    // toLongLong() gives 0 for a missing attribute, so the 1 also shows that the attribute is
    // there.
    EXPECT_EQ(text.attribute(platform::StrikethroughStyleAttributeName, yellow).toLongLong(), 1);
    EXPECT_EQ(text.attribute(platform::UnderlineStyleAttributeName, yellow).toLongLong(), 1);
    EXPECT_EQ(text.attribute(JXDocxLinkedEndnoteAttributeName, string.indexOf(QStringLiteral("word")))
                  .value<platform::AttributedString>()
                  .string(),
        QStringLiteral("The endnote."));
    EXPECT_TRUE(string.contains(QStringLiteral("Page 1 of the book.")));
}

// Texts of the program's own writer read back with the same text, formatting and style tables, also for
// style names in Greek or with a comma.
TEST_F(JXDocxParserOutsideChecksTest, OwnDocumentsReadBackWithTheirStyles)
{
    const auto font = [](double size, bool bold = false, bool italic = false) {
        return QVariant::fromValue(textbuilders::font(QStringLiteral("Liberation Serif"), size, bold, italic));
    };
    // Both styles start from the writer's zero style, so they differ from it only in the values
    // set here.
    ParagraphStyle heading = JXDocxWriter::zeroParagraphStyle();
    heading.setParagraphSpacing(12);
    heading.setAlignment(platform::TextAlignment::Center);
    ParagraphStyle body = JXDocxWriter::zeroParagraphStyle();
    body.setFirstLineHeadIndent(18);
    const Attributes headingAttributes {{platform::FontAttributeName, font(16, true)},
        {platform::ParagraphStyleAttributeName, QVariant::fromValue(heading)}};
    const Attributes bodyAttributes {
        {platform::FontAttributeName, font(12)}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(body)}};
    // The table is keyed by identifier, and the name shown to users is a separate entry. The text
    // refers to a style by its key, as the inserts further down do.
    const QVariantMap paragraphStyles {
        {QStringLiteral("H"),
            QVariantMap {{JXDocxStyleName, QStringLiteral("Κεφάλαιο")},
                {JXDocxStyleAttributes, QVariant::fromValue(headingAttributes)}, {JXDocxStyleAffectsFont, true},
                {JXDocxStyleAffectsFontSize, true}, {JXDocxParagraphStyleAffectsCharacterAttributes, true}}},
        {QStringLiteral("B"),
            QVariantMap {{JXDocxStyleName, QStringLiteral("Body, first")},
                {JXDocxStyleAttributes, QVariant::fromValue(bodyAttributes)}, {JXDocxStyleAffectsFont, true},
                {JXDocxStyleAffectsFontSize, true}}},
    };
    // The text carries the style's formatting as direct attributes and the style's identifier
    // beside it.
    Attributes inHeading = headingAttributes;
    inHeading.insert(JXDocxParagraphStyleAttributeName, QStringLiteral("H"));
    Attributes inBody = bodyAttributes;
    inBody.insert(JXDocxParagraphStyleAttributeName, QStringLiteral("B"));
    MutableAttributedString source;
    textbuilders::append(source, QStringLiteral("Πρώτο\n"), inHeading);
    textbuilders::append(source, QStringLiteral("Rain\tfell\u2028on the "), inBody);
    textbuilders::append(source, QStringLiteral("roof"),
        textbuilders::with(inBody, {{platform::FontAttributeName, font(12, false, true)}}));
    textbuilders::append(source, QStringLiteral(". See "), inBody);
    textbuilders::append(source, QStringLiteral("the site"),
        textbuilders::with(inBody, {{platform::LinkAttributeName, QUrl(QStringLiteral("https://example.org/rain"))}}));
    textbuilders::append(source, QStringLiteral(".\n"), inBody);
    const QString path = pathFor(QStringLiteral("own.docx"));
    platform::Error error;
    ASSERT_TRUE(JXDocxWriter::writeAttributedString_toPath_attributes_error(source, path,
        {{JXDocxParagraphStyles, paragraphStyles},
            {JXDocxDefaultCharacterAttributes,
                QVariant::fromValue(Attributes {{platform::FontAttributeName, font(12)}})}},
        &error))
        << error.localizedRecoverySuggestion().toStdString();

    // With the project's styles allowed, the text holds the project's identifiers.
    const QVariantMap options {{JXDocxAllowedParagraphStyleNamesAndIDsOption,
        QVariantList {QVariantMap {{JXDocxStyleName, QStringLiteral("κεφάλαιο")},
                          {JXDocxAllowedStyleIdentifier, QStringLiteral("H")}},
            QVariantMap {{JXDocxStyleName, QStringLiteral("Body, first")},
                {JXDocxAllowedStyleIdentifier, QStringLiteral("B")}}}}};
    QVariantMap documentAttributes;
    const std::optional<platform::AttributedString> text = JXDocxParser::readDocxURL_options_documentAttributes_error(
        QUrl::fromLocalFile(path), options, &documentAttributes, &error);
    ASSERT_TRUE(text) << error.localizedDescription().toStdString();
    // The source ends with a line break that the reader does not return, so one is added before
    // comparing. Everything before it is equal, which is why indexes found in the source string
    // can be used on the read text below.
    EXPECT_EQ(text->string() + u'\n', source.string());
    // The allowed list spells the Greek name with a small first letter while the file was written
    // with a capital one. The identifier must come back in spite of that.
    EXPECT_EQ(text->attribute(JXDocxParagraphStyleAttributeName, 0).toString(), QStringLiteral("H"));
    // "Πρώτο" and its line break take indexes 0 to 5, so 7 lies inside "Rain" in the second
    // paragraph.
    EXPECT_EQ(text->attribute(JXDocxParagraphStyleAttributeName, 7).toString(), QStringLiteral("B"));
    const ParagraphStyle readHeading
        = text->attribute(platform::ParagraphStyleAttributeName, 0).value<ParagraphStyle>();
    EXPECT_EQ(readHeading.alignment(), platform::TextAlignment::Center);
    // DOCX stores spacing and indents in twentieths of a point and font sizes in half points. 12
    // becomes 240, 18 becomes 360 and a size of 16 becomes 32, all whole numbers, so exact
    // comparison works. A value such as 12.01 would come back rounded.
    EXPECT_DOUBLE_EQ(readHeading.paragraphSpacing(), 12);
    EXPECT_DOUBLE_EQ(
        text->attribute(platform::ParagraphStyleAttributeName, 7).value<ParagraphStyle>().firstLineHeadIndent(), 18);
    const QFont headingFont = text->attribute(platform::FontAttributeName, 0).value<QFont>();
    EXPECT_DOUBLE_EQ(headingFont.pointSizeF(), 16);
    EXPECT_TRUE(platform::FontManager::traits(headingFont) & platform::BoldFontMask);
    const qsizetype roof = source.string().indexOf(QStringLiteral("roof"));
    EXPECT_TRUE(platform::FontManager::traits(text->attribute(platform::FontAttributeName, roof).value<QFont>())
        & platform::ItalicFontMask);
    EXPECT_EQ(text->attribute(platform::LinkAttributeName, source.string().indexOf(QStringLiteral("site"))).toUrl(),
        QUrl(QStringLiteral("https://example.org/rain")));

    QStringList names;
    // Iterating a QVariantMap gives its values, not its keys, so the check does not depend on the
    // identifiers the table uses. The names must match exactly, with the capital letter of the
    // written style.
    for (const QVariant& entry : documentAttributes.value(JXDocxParagraphStyles).toMap())
        names.append(entry.toMap().value(JXDocxStyleName).toString());
    EXPECT_TRUE(names.contains(QStringLiteral("Κεφάλαιο"))) << names.join(u'|').toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("Body, first"))) << names.join(u'|').toStdString();
}
