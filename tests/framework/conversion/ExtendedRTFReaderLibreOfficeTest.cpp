// The extended RTF reader on a real word processor's RTF: LibreOffice turns a flat ODT document into RTF,
// which imports with the heading's style ID, the comment with its author over its range, the footnote
// and the endnote as linked footnotes and the highlight as a background colour.
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/notes/JXComment.h"
#include "framework/styles/JXStyle.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QColor>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace platform;

namespace extendedrtfreaderlibreofficetest {

// The document feeds a single test: it is written as a flat ODT file, turned into RTF by the
// external tool, read by the extended reader and then checked attribute by attribute. The
// footnote, endnote and comment texts all end in "words.", while the heading and the two body
// paragraphs never use it, so one search tells whether a note's text has leaked into the body. The
// texts and the test's expected strings belong together: change one and the other must follow.
const char* const flatDocument = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" xmlns:dc="http://purl.org/dc/elements/1.1/"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:styles>
  <style:style style:name="Standard" style:family="paragraph"/>
  <style:style style:name="Heading_20_1" style:display-name="Heading 1" style:family="paragraph" style:default-outline-level="1"><style:text-properties fo:font-weight="bold" fo:font-size="18pt"/></style:style>
 </office:styles>
 <office:automatic-styles>
  <style:style style:name="T1" style:family="text"><style:text-properties fo:background-color="#ffff00"/></style:style>
 </office:automatic-styles>
 <office:body><office:text>
  <text:h text:style-name="Heading_20_1" text:outline-level="1">Chapter One</text:h>
  <text:p text:style-name="Standard">Body with a note<text:note text:id="n1" text:note-class="footnote"><text:note-citation>1</text:note-citation><text:note-body><text:p>Footnote words.</text:p></text:note-body></text:note> and an end<text:note text:id="n2" text:note-class="endnote"><text:note-citation>i</text:note-citation><text:note-body><text:p>Endnote words.</text:p></text:note-body></text:note> here.</text:p>
  <text:p text:style-name="Standard">Some <office:annotation office:name="c1"><dc:creator>Ann Author</dc:creator><dc:date>2024-03-05T10:20:00</dc:date><text:p>Comment words.</text:p></office:annotation>commented span<office:annotation-end office:name="c1"/> and <text:span text:style-name="T1">marked text</text:span> end.</text:p>
 </office:text></office:body>
</office:document>
)";

class ExtendedRTFReaderLibreOffice : public TemporaryFolderTest { };

TEST_F(ExtendedRTFReaderLibreOffice, HeadingCommentNotesAndHighlight)
{
    // Stands before any other step because everything below needs the RTF that soffice makes.
    REQUIRE_TOOL("soffice");
    const QString input = writeFile(QStringLiteral("chapter.fodt"), flatDocument);
    const testtools::ToolResult conversion = testtools::convertWithLibreOffice(input, QStringLiteral("rtf"), folder());
    // A failed conversion ends the test here with the tool's own error text, before the output
    // file is read.
    ASSERT_EQ(conversion.exitCode, 0) << conversion.standardError.toStdString();
    // The converted file is looked for in the same folder under the input's base name, so
    // chapter.fodt is expected as chapter.rtf.
    const QByteArray rtf = readFile(pathFor(QStringLiteral("chapter.rtf")));

    // The one project style handed to the reader. Its name is in lower case while the document
    // displays "Heading 1", and the ID is expected to be found all the same.
    JXStyle heading;
    heading.setUUID(QStringLiteral("STYLE-H1"));
    heading.setName(QStringLiteral("heading 1"));
    const std::optional<MutableAttributedString> read
        = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
            rtf, nullptr, {{JXRTFStyles, QVariantList {heading.values()}}});
    ASSERT_TRUE(read);
    const QString& string = read->string();
    // Also makes sure that position 0 lies in the heading, where its style ID is looked up below.
    ASSERT_TRUE(string.startsWith(QStringLiteral("Chapter One\n"))) << string.toStdString();
    EXPECT_FALSE(string.contains(QStringLiteral("words."))) << string.toStdString();
    // This and the next check look for remains of the marker texts that stand for notes while the
    // RTF is being read.
    EXPECT_FALSE(string.contains(QStringLiteral("PLMV"))) << string.toStdString();
    EXPECT_FALSE(string.contains(QStringLiteral("--PLM_"))) << string.toStdString();

    EXPECT_EQ(read->attribute(JXParagraphStyleIDAttributeName, 0).toString(), QStringLiteral("STYLE-H1"));
    // The body paragraph's style, Standard, is not among the styles given, so it must have no ID
    // at all, rather than an empty one or the heading's.
    EXPECT_FALSE(read->attribute(JXParagraphStyleIDAttributeName, string.indexOf(QStringLiteral("Body"))).isValid());

    QStringList footnotes;
    JXCommentRef comment;
    Range commentRange = Range::notFound();
    // Footnotes and comments share one attribute, so the walk tells them apart with isFootnote().
    // Runs without a note give a null reference and are passed over.
    read->enumerateAttribute(
        JXCommentAttributeName, Range(0, read->length()), {}, [&](const QVariant& value, Range run, bool&) {
            const JXCommentRef note = identityObject<JXComment>(value);
            if (!note)
                return;
            if (note->isFootnote()) {
                footnotes.append(note->text().string().trimmed());
            } else {
                comment = note;
                commentRange = run;
            }
        });
    // The walk goes through the text in order, so the footnote comes before the endnote, and the
    // endnote counts as a footnote too.
    EXPECT_EQ(footnotes, QStringList({QStringLiteral("Footnote words."), QStringLiteral("Endnote words.")}));
    ASSERT_TRUE(comment);
    EXPECT_EQ(comment->author(), QStringLiteral("Ann Author"));
    EXPECT_EQ(comment->text().string().trimmed(), QStringLiteral("Comment words."));
    EXPECT_EQ(string.mid(commentRange.location, commentRange.length), QStringLiteral("commented span"));

    // rgb() compares the colour values alone, without the alpha or the colour model: #ffff00 in
    // the document is 255, 255, 0.
    const QColor highlight
        = read->attribute(BackgroundColorAttributeName, string.indexOf(QStringLiteral("marked"))).value<QColor>();
    EXPECT_EQ(highlight.rgb(), QColor(255, 255, 0).rgb());
}

} // namespace extendedrtfreaderlibreofficetest
