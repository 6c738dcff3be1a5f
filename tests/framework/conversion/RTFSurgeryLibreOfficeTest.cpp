// The raw-RTF surgery against a real word processor: RTF that LibreOffice writes is turned into the
// reader's tags, and RTF written by the platform writer with the writer's tags, after the surgery, opens
// in LibreOffice with its notes, comments, link and character style. User text that reads like a tag
// survives both ways.
#include "ExtendedRTFTexts.h"
#include "PackageRTFTexts.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/conversion/JXRTFTagMarkers.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"
#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace platform;
using namespace packagertftexts;
namespace Surgery = JXMutableStringRTFHelperMethods;
namespace Queries = JXStringRTFHelperMethods;

namespace {

// A flat OpenDocument text with one sample of each thing the surgery handles: footnotes in body
// and table cell, an endnote, a comment over a range, paragraph and character styles and a heading
// level. The tests look for its words literally, so a change here needs the same change there.
// "_20_" in a style name is the encoded space; the display name is the one looked up later.
const char* const sampleDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:dc="http://purl.org/dc/elements/1.1/" office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:styles>
  <style:style style:name="Standard" style:family="paragraph"/>
  <style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" style:default-outline-level="1"><style:text-properties fo:font-weight="bold"/></style:style>
  <style:style style:name="Quote_20_Block" style:display-name="Quote Block" style:family="paragraph"><style:paragraph-properties fo:margin-left="1in"/></style:style>
  <style:style style:name="Aside_20_Text" style:display-name="Aside Text" style:family="paragraph"><style:text-properties fo:font-style="italic"/></style:style>
  <style:style style:name="Strong_20_Word" style:display-name="Strong Word" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
 </office:styles>
 <office:body><office:text>
  <text:h text:style-name="Heading_20_1" text:outline-level="1">Chapter heading</text:h>
  <text:p text:style-name="Standard">First body<text:note text:id="n1" text:note-class="footnote"><text:note-citation>1</text:note-citation><text:note-body><text:p>Footnote one text.</text:p></text:note-body></text:note> and second<text:note text:id="n2" text:note-class="footnote"><text:note-citation>2</text:note-citation><text:note-body><text:p>Footnote two text.</text:p></text:note-body></text:note> and end<text:note text:id="n3" text:note-class="endnote"><text:note-citation>i</text:note-citation><text:note-body><text:p>Endnote text.</text:p></text:note-body></text:note>.</text:p>
  <text:p text:style-name="Quote_20_Block">Quoted paragraph words.</text:p>
  <text:p text:style-name="Aside_20_Text">Aside paragraph words.</text:p>
  <text:p text:style-name="Standard">Plain then <text:span text:style-name="Strong_20_Word">strong run</text:span> after. Some <office:annotation office:name="c1"><dc:creator>Ann Author</dc:creator><dc:date>2024-03-05T10:20:00</dc:date><text:p>Comment body text.</text:p></office:annotation>commented words<office:annotation-end office:name="c1"/> here.</text:p>
  <table:table table:name="T1"><table:table-column/><table:table-row><table:table-cell office:value-type="string"><text:p>Cell text<text:note text:id="n4" text:note-class="footnote"><text:note-citation>3</text:note-citation><text:note-body><text:p>Cell footnote text.</text:p></text:note-body></text:note></text:p></table:table-cell></table:table-row></table:table>
  <text:p text:style-name="Standard">Last line.</text:p>
 </office:text></office:body>
</office:document>
)";

class RTFSurgeryLibreOffice : public TemporaryFolderTest {
protected:
    // Converts the file with LibreOffice into the format; the path of the result.
    QString convert(const QString& input, const QString& format)
    {
        // The checks here are EXPECT and not ASSERT, since ASSERT returns without a value and
        // cannot be used in a function that returns a string. After a failed conversion the path
        // is still returned and may name no file.
        const testtools::ToolResult conversion = testtools::convertWithLibreOffice(input, format, folder());
        EXPECT_EQ(conversion.exitCode, 0) << conversion.standardError.toStdString();
        // The result takes the base name of the input with the new extension, in the test's
        // folder, so "sample.fodt" becomes "sample.rtf". Two inputs with the same base name would
        // share one result.
        return pathFor(QFileInfo(input).completeBaseName() + u'.' + format);
    }
};

// The reader's surgery in the extended reader's order.
void readingSurgery(QString& rtf, const QVariantMap& styleKeys)
{
    // Must come first. At this point the RTF holds nothing but the document's own text, so
    // whatever reads like a tag is user text. After the later steps have added real tags, the two
    // could no longer be told apart.
    JXRTFTagMarkers::protectTagMarkersInRTF(rtf);
    Surgery::fixUpRTFDefaultFont(rtf);
    Surgery::fixUpRTFRightMargins(rtf);
    Surgery::changeRTFHighlightsToRTFBackgroundColors(rtf);
    Surgery::fixUpPlumenerHyperlinks(rtf);
    Surgery::convertRTFCommentsAndFootnotesToPlumenerTagsWithCommentsInline(rtf, false);
    Surgery::processRTFStylesTableInfoAndAddTags(rtf, styleKeys);
    // %@ is where the level of the paragraph is filled in.
    Surgery::insertOutlineTagsWithFormat(rtf, QStringLiteral("<$--PLM_OUTLINE::%@-->"));
}

// The number of a named style in the style sheet ("\s<n>" or "\cs<n>").
QString styleNumber(const QString& rtf, const QString& name)
{
    // The optional \* lets character entries match too, and excluding braces and semicolons keeps
    // the match within one entry. For "{\*\cs15 ... Strong Word;" the result is "15". The kind is
    // not returned, so the caller has to add PARA:: or CHAR:: itself. An unknown name gives an
    // empty string.
    const QRegularExpression entry(
        QStringLiteral(R"(\{(?:\\\*)?\\c?s(\d+)[^{};]*\s)") + QRegularExpression::escape(name) + QStringLiteral(";"));
    return entry.match(rtf).captured(1);
}

using extendedrtftexts::bracesBalance;

TEST_F(RTFSurgeryLibreOffice, WordProcessorNotesCommentsAndStylesBecomeTags)
{
    REQUIRE_TOOL("soffice");
    const QString rtfPath = convert(writeFile(QStringLiteral("sample.fodt"), sampleDocument), QStringLiteral("rtf"));
    // Latin-1 maps each byte to one character and back, so the RTF passes through QString and the
    // later toLatin1() without loss.
    QString rtf = QString::fromLatin1(readFile(rtfPath));
    ASSERT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf"))) << rtf.left(200).toStdString();
    // LibreOffice chooses the style numbers when it writes the file, so they are looked up by name
    // and not fixed in the test.
    const QString quote = styleNumber(rtf, QStringLiteral("Quote Block"));
    const QString aside = styleNumber(rtf, QStringLiteral("Aside Text"));
    const QString strong = styleNumber(rtf, QStringLiteral("Strong Word"));
    // An empty number would produce the bare key "PARA::" and make the later checks fail far from
    // the cause.
    ASSERT_FALSE(quote.isEmpty() || aside.isEmpty() || strong.isEmpty()) << rtf.toStdString();
    readingSurgery(rtf,
        {{QStringLiteral("PARA::") + quote, 1}, {QStringLiteral("PARA::") + aside, 1},
            {QStringLiteral("CHAR::") + strong, 1}});
    ASSERT_TRUE(bracesBalance(rtf));
    // From here on the tags are ordinary characters in the text that was read, which is why the
    // checks below search the string.
    const std::optional<AttributedString> read = RtfReader::read(rtf.toLatin1());
    ASSERT_TRUE(read);
    const QString text = read->string();

    // The match is lazy, or the first note would reach to the end marker of the last one. The dot
    // also matches line breaks, because a note may contain them.
    const QRegularExpression notes(
        QStringLiteral(R"(\{\\PLMV_FN=(.*?)\\END_PLMV_FN\})"), QRegularExpression::DotMatchesEverythingOption);
    QStringList noteTexts;
    for (auto it = notes.globalMatch(text); it.hasNext();)
        noteTexts.append(it.next().captured(1).simplified());
    // Footnotes and endnotes get the same marker, so the endnote appears third, in document order,
    // and the note in the table cell comes last. Line breaks and padding around the note texts are
    // removed before comparing.
    EXPECT_EQ(noteTexts,
        QStringList({QStringLiteral("Footnote one text."), QStringLiteral("Footnote two text."),
            QStringLiteral("Endnote text."), QStringLiteral("Cell footnote text.")}))
        << text.toStdString();
    // \itap is RTF's word for the nesting depth of table paragraphs. The sample has a footnote
    // inside a cell, and none of these words may be left after the surgery.
    EXPECT_FALSE(rtf.contains(QStringLiteral("\\itap")));

    // The comment becomes an annotation with a fixed red colour, directly followed by a marker
    // that carries its author. White space around the text is left open, as it depends on how the
    // RTF was written.
    const QRegularExpression annotation(QStringLiteral(
        R"(\{\\PLMV_ANNOT \\COLOR=\{\\R=1.0\\G=0.0\\B=0.0\} \\TEXT=\s*Comment body text\.\s*\\END_PLMV_ANNOT\}\s*<<!ZRT_CMMT_AUTHOR::Ann Author>>)"));
    EXPECT_TRUE(annotation.match(text).hasMatch()) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("<<<<START_PLMV_CMMT>>>>")), 1);
    EXPECT_EQ(text.count(QStringLiteral("<<<<END_PLMV_CMMT>>>>")), 1);
    // Checks the exact borders: the space before the range and the one after it stay outside the
    // markers.
    EXPECT_TRUE(text.contains(QStringLiteral("Some <<<<START_PLMV_CMMT>>>>commented words<<<<END_PLMV_CMMT>>>>")));

    // Collects the texts between the start and end tags of one key. The end tag stands behind the
    // next \pard, so a paragraph's run includes its line break. That is why the dot must match
    // line breaks and the result is trimmed. The key goes into the pattern unescaped, which is
    // fine for letters, colons and digits.
    const auto styled = [&text](const QString& key) {
        const QRegularExpression run(
            QStringLiteral("<\\$--PLM_") + key + QStringLiteral("-->(.*?)<!--PLM_") + key + QStringLiteral("-->"),
            QRegularExpression::DotMatchesEverythingOption);
        QStringList runs;
        for (auto it = run.globalMatch(text); it.hasNext();)
            runs.append(it.next().captured(1).trimmed());
        return runs;
    };
    // Comparing the whole list also shows that the style was tagged exactly once and that the
    // neighbouring paragraphs got no tag of this number.
    EXPECT_EQ(styled(QStringLiteral("PARA::") + quote), QStringList {QStringLiteral("Quoted paragraph words.")});
    EXPECT_EQ(styled(QStringLiteral("PARA::") + aside), QStringList {QStringLiteral("Aside paragraph words.")});
    EXPECT_EQ(styled(QStringLiteral("CHAR::") + strong), QStringList {QStringLiteral("strong run")});
    // The heading's outline level (RTF counts from 0) stands in the heading's paragraph.
    const QRegularExpression outline(QStringLiteral(R"(<\$--PLM_OUTLINE::0-->[^\n\x{2029}]*Chapter heading)"));
    EXPECT_TRUE(outline.match(text).hasMatch()) << text.toStdString();
    // The heading style defines an outline level as well, but only the paragraph in the body may
    // get a tag.
    EXPECT_EQ(text.count(QStringLiteral("<$--PLM_OUTLINE::")), 1);
}

// A text as the extended writer hands it to the platform writer: the writer's tags in plain text.
MutableAttributedString taggedText(const QString& userText)
{
    MutableAttributedString text;
    const Attributes plain = base();
    const Attributes bold = with(base(), {{FontAttributeName, QFont(QStringLiteral("Helvetica"), 12, QFont::Bold)}});
    const QString off = QStringLiteral("\\b0\\i0\\ul0 ");
    const auto tag = [&off](const QString& name) -> QString {
        return QStringLiteral("<<**") + name + u'(' + off + QStringLiteral(")**>>");
    };
    append(text, QStringLiteral("<<**JX_FN_OR_ENDN_TAG**>>\n"), plain);
    // FN1 tags become footnotes. The FN2 pair holds a linked note, which becomes an endnote
    // through the option set in writingSurgery.
    append(text,
        QStringLiteral("Opening words") + tag(QStringLiteral("ZRT_FN1_START_TAG")) + QStringLiteral("First footnote.")
            + tag(QStringLiteral("ZRT_FN1_END_TAG")) + QStringLiteral(" then")
            + tag(QStringLiteral("ZRT_FN1_START_TAG")) + QStringLiteral("Second footnote.")
            + tag(QStringLiteral("ZRT_FN1_END_TAG")) + QStringLiteral(" and") + tag(QStringLiteral("ZRT_FN2_START_TAG"))
            + QStringLiteral("Linked note as endnote.") + tag(QStringLiteral("ZRT_FN2_END_TAG"))
            + QStringLiteral(".\n"),
        plain);
    // The ranges overlap without nesting: A covers "alpha beta" and B covers "beta gamma", so
    // start and end can be paired only by the id in brackets. Each comment's text follows the end
    // of its range directly. The inline remark has neither id nor range.
    append(text,
        tag(QStringLiteral("ZRT_CMMTLNK_START_TAG[A]")) + QStringLiteral("alpha ")
            + tag(QStringLiteral("ZRT_CMMTLNK_START_TAG[B]")) + QStringLiteral("beta")
            + tag(QStringLiteral("ZRT_CMMTLNK_END_TAG[A]")) + tag(QStringLiteral("ZRT_CMMTTXT_START_TAG[A]"))
            + QStringLiteral("First comment.") + tag(QStringLiteral("ZRT_CMMTTXT_END_TAG[A]"))
            + QStringLiteral(" gamma") + tag(QStringLiteral("ZRT_CMMTLNK_END_TAG[B]"))
            + tag(QStringLiteral("ZRT_CMMTTXT_START_TAG[B]")) + QStringLiteral("Second comment.")
            + tag(QStringLiteral("ZRT_CMMTTXT_END_TAG[B]")) + QStringLiteral(" and ")
            + tag(QStringLiteral("ZRT_ANNOT_START_TAG")) + QStringLiteral("Inline remark.")
            + tag(QStringLiteral("ZRT_ANNOT_END_TAG")) + QStringLiteral(" Plain ")
            + QStringLiteral("<$--PLM_STYLE_NUM::30--><$--PLM_STYLE_START-->"),
        plain);
    append(text, QStringLiteral("styled words"), bold);
    // The end tag is still bold and the tag after it is plain, so the change of formatting falls
    // between the two. The surgery has to cope with whatever the writer puts there.
    append(text, QStringLiteral("<$--PLM_STYLE_END-->"), bold);
    append(text, QStringLiteral("<$--PLM_STYLE_PREV_ATTRIBS--><$--PLM_STYLE_RESET--> after, "), plain);
    append(text, QStringLiteral("see the target"),
        with(plain, {{LinkAttributeName, QStringLiteral("bkmklink://Target")}}));
    // The user text stands last, right before the final line break. The round-trip test relies on
    // this when it inserts at length minus one.
    append(text, QStringLiteral(". ") + userText + u'\n', plain);
    return text;
}

// The writer's surgery in the extended writer's order, with a style sheet for the notes and the
// character style.
QString writingSurgery(QString rtf)
{
    if (!Queries::hasRTFStylesheet(rtf)) {
        // The range is empty when there is no sheet, so the replace below is a pure insertion.
        // Number 30 must equal the one in the text's PLM_STYLE_NUM tag, or the run would refer to
        // a style that is not defined.
        const Range place = Queries::rangeForRTFStylesheetInsertion(rtf);
        if (!place.isNotFound())
            rtf.replace(place.location, place.length,
                QStringLiteral("\n{\\stylesheet{\\s0 Normal;}{\\s99 Footnote;}{\\s100 Endnote;}{\\*\\cs30 \\additive "
                               "Emphasis Style;}}"));
    }
    Surgery::changeRTFBackgroundColorsToRTFHighlightsForMSWord(rtf, true);
    // The keys A and B are the ids in the brackets of the comment tags; through them each comment
    // finds its author.
    const QMap<QString, JXCommentRef> comments = [] {
        QMap<QString, JXCommentRef> made;
        for (const auto& [id, author] : {std::pair(QStringLiteral("A"), QStringLiteral("Ann Author")),
                 std::pair(QStringLiteral("B"), QStringLiteral("Ben Writer"))}) {
            auto comment = std::make_shared<JXComment>();
            comment->setUniqueID(id);
            comment->setAuthor(author);
            made.insert(id, comment);
        }
        return made;
    }();
    // \fs20 in the font tag is the same size as the option's 10 points, since \fs counts half
    // points. The inline remark has no id to look up in the comments, and "Doc Author" from the
    // document attributes is the author expected for it.
    Surgery::
        insertCommentsAndFootnotesRTFWithOptions_documentAttributes_footnoteFontTag_commentInfo_containsAnnotations_sectionFootnotesTag(
            rtf, {{JXRTFStringConvertLinkedFootnotesToEndnotesOption, true}, {JXRTFStringFootnoteFontSizeOption, 10.0}},
            {{AuthorDocumentAttribute, QStringLiteral("Doc Author")}}, QStringLiteral("\\f0\\fs20"), comments, true,
            nullptr);
    Surgery::replaceCharacterStyleTagsWithRTF(rtf);
    Surgery::updateInternalRTFHyperlinks(rtf);
    return rtf;
}

QString zipEntry(const QString& archive, const QString& entry)
{
    // With -p unzip writes the entry to standard output, so nothing is unpacked into the folder.
    const testtools::ToolResult unzip
        = testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    EXPECT_EQ(unzip.exitCode, 0);
    return QString::fromUtf8(unzip.standardOutput);
}

TEST_F(RTFSurgeryLibreOffice, WriterTagsBecomeNotesCommentsLinksAndStyles)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("unzip");
    const QString rtf = writingSurgery(QString::fromLatin1(RtfWriter::write(taggedText(QString()))));
    ASSERT_TRUE(bracesBalance(rtf)) << rtf.toStdString();
    // No opening of a writer's tag may be left, since it would show up as text in the word
    // processor.
    EXPECT_FALSE(rtf.contains(QStringLiteral("<<**"))) << rtf.toStdString();
    EXPECT_FALSE(rtf.contains(QStringLiteral("PLM_STYLE"))) << rtf.toStdString();

    const QString odt = convert(writeFile(QStringLiteral("written.rtf"), rtf.toLatin1()), QStringLiteral("odt"));
    const QString content = zipEntry(odt, QStringLiteral("content.xml"));
    EXPECT_EQ(content.count(QStringLiteral("text:note-class=\"footnote\"")), 2) << content.toStdString();
    EXPECT_EQ(content.count(QStringLiteral("text:note-class=\"endnote\"")), 1);
    for (const QString& note : {QStringLiteral("First footnote."), QStringLiteral("Second footnote."),
             QStringLiteral("Linked note as endnote."), QStringLiteral("First comment."),
             QStringLiteral("Second comment."), QStringLiteral("Inline remark.")})
        EXPECT_TRUE(content.contains(note)) << note.toStdString();
    // An annotation element may be written with or without attributes, so both forms are counted.
    // The space or bracket at the end of the pattern keeps "<office:annotation-end" out of the
    // count. Three are expected: the two comments and the inline remark.
    EXPECT_EQ(
        content.count(QStringLiteral("<office:annotation ")) + content.count(QStringLiteral("<office:annotation>")), 3)
        << content.toStdString();
    // Only the two comments cover a range; the remark sits at a single point and has no end
    // element.
    EXPECT_EQ(content.count(QStringLiteral("<office:annotation-end")), 2);
    for (const QString& author :
        {QStringLiteral("Ann Author"), QStringLiteral("Ben Writer"), QStringLiteral("Doc Author")})
        EXPECT_TRUE(content.contains(QStringLiteral("<dc:creator>") + author + QStringLiteral("</dc:creator>")))
            << author.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("xlink:href=\"#Target\""))) << content.toStdString();
    const QString styles = zipEntry(odt, QStringLiteral("styles.xml"));
    EXPECT_TRUE(
        styles.contains(QStringLiteral("Emphasis Style")) || styles.contains(QStringLiteral("Emphasis_20_Style")));
    // The style must be used by text in the body and not merely be defined in styles.xml.
    EXPECT_TRUE(content.contains(QStringLiteral("text:style-name=\"Emphasis_20_Style\"")));
}

const QStringList& literalMarkers()
{
    // Mixes complete tags, tags without their end and spellings in other letter case. The last one
    // puts an accented letter and an escaped brace in front of a tag opening, so RTF escapes and a
    // marker meet.
    static const QStringList markers {QStringLiteral("{\\PLMV_FN=x\\END_PLMV_FN}"), QStringLiteral("{\\plmv_annot y"),
        QStringLiteral("<<<<START_PLMV_CMMT>>>>"), QStringLiteral("<<<<END_PLMV_CMMT>>>>"),
        QStringLiteral("<<!ZRT_CMMT_AUTHOR::Me>>"), QStringLiteral("<<**ZRT_FN1_START_TAG(a)**>>"),
        QStringLiteral("<<**JX_FN_OR_ENDN_TAG**>>"), QStringLiteral("<$--PLM_STYLE_NUM::3-->"),
        QStringLiteral("<$--PLM_PARA::2-->"), QStringLiteral("<!--PLM_PARA::2-->"), QStringLiteral("<$Plm_Ps::1>"),
        QStringLiteral("<IMG0_PLMV_TAG>"), QStringLiteral("\u00e9\\{<<**")};
    return markers;
}

TEST_F(RTFSurgeryLibreOffice, TextThatReadsLikeATagSurvivesBothWays)
{
    const QString userText = literalMarkers().join(u' ');

    // Writing: the stand-ins pass the tagging and the surgery and are written back.
    MutableAttributedString text = taggedText(QString());
    // The text ends with a line break, so this is the position just before it.
    const qsizetype userStart = text.length() - 1;
    MutableAttributedString user(userText, base());
    // The user text is protected on its own, before it joins the rest. Protecting the finished
    // text would also mask the writer's real tags, and the surgery would no longer find them.
    EXPECT_TRUE(JXRTFTagMarkers::protectTagMarkersInText(user));
    EXPECT_FALSE(user.string().contains(QStringLiteral("<<**")));
    text.replaceCharacters(Range(userStart, 0), user);
    QString rtf = writingSurgery(QString::fromLatin1(RtfWriter::write(text)));
    // Comes after the surgery: restored any earlier, the user's "<<**ZRT_FN1_START_TAG(a)**>>"
    // would look like a real tag again.
    JXRTFTagMarkers::restoreTagMarkersInRTF(rtf);
    ASSERT_TRUE(bracesBalance(rtf));
    const std::optional<AttributedString> written = RtfReader::read(rtf.toLatin1());
    ASSERT_TRUE(written);
    EXPECT_TRUE(written->string().contains(userText)) << written->string().toStdString();
    EXPECT_FALSE(written->string().contains(QChar(JXRTFTagMarkers::JXTagMarkerStandIn)));

    // Reading: RTF holding the same text keeps it after the surgery and the tags' conversion.
    QString incoming = QString::fromLatin1(RtfWriter::write(MutableAttributedString(userText + u'\n', base())));
    // The key PARA::2 is given on purpose, as the user text holds literal tags with that number.
    // Conversion would remove them if they were not protected.
    readingSurgery(incoming, {{QStringLiteral("PARA::2"), 1}});
    const std::optional<AttributedString> read = RtfReader::read(incoming.toLatin1());
    ASSERT_TRUE(read);
    MutableAttributedString converted
        = JXAttributedStringPlumener::attributedStringByConvertingTagsToAttributesWithStylesString_isMainText(
            *read, QString(), true);
    // The markers come back only after the tags have been converted to attributes, so the
    // conversion never sees them.
    JXRTFTagMarkers::restoreTagMarkersInText(converted);
    EXPECT_EQ(converted.string(), userText + u'\n');
    // Position 1 lies inside the leading "{\PLMV_FN=x\END_PLMV_FN}", so the literal marker has
    // stayed text and has not become a footnote.
    EXPECT_FALSE(converted.attribute(JXFootnoteAttributeName, 1).isValid());
}

} // namespace
