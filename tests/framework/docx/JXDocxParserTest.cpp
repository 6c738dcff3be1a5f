// The DOCX reader on hand-made packages zipped by the test: the package and its failures, the body, runs,
// fields and links, paragraph and run properties and the styles part.
#include "framework/docx/JXDocxParser.h"
#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/foundation/JXAttributedStringAttributeUtilities.h"
#include "framework/foundation/JXZipArchiveReader.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextTab.h"
#include "support/PictureBytes.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QUrl>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::ParagraphStyle;

namespace docxparsertest {

// These declarations go on the root element of the parts built below. Without them the w:, r: and
// mc: prefixes in the fragments would be undeclared, which a namespace-aware XML reader treats as
// an error, and w14 is named by the Requires value of the alternate content. A fragment that needs
// a further prefix has to declare it itself, as drawing() does for wp:, a: and pic:.
const QString namespaces
    = QStringLiteral("xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
                     "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
                     "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\" "
                     "xmlns:w14=\"http://schemas.microsoft.com/office/word/2010/wordml\"");

// Both values go in through one arg call with two arguments, which fills the markers in a single
// pass. Text inside the body that looks like a marker, such as the %20 of an encoded link or the
// %1 of a level text, is therefore left as it stands; two chained calls would try to fill it.
QByteArray documentXML(const QString& body)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document %1><w:body>%2</w:body></w:document>")
                .arg(namespaces, body))
        .toUtf8();
}

// The argument holds finished w:style and w:docDefaults elements, which become the direct children
// of w:styles. As in documentXML(), the two values are filled in one pass.
QByteArray stylesXML(const QString& styles)
{
    return (
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:styles %1>%2</w:styles>").arg(namespaces, styles))
        .toUtf8();
}

// Declares the main part and the styles part. read() stores it in its packages even when it adds
// no styles part, so the reader has to accept a declared part that is absent. Stored alone, it
// makes a package whose named main part does not exist, which is one of the failures tested below.
const QByteArray contentTypes = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
    "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "<Override PartName=\"/word/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml\"/></Types>");

// The content types of a package that also holds a numbering part.
const QByteArray contentTypesWithNumbering
    = QByteArray(contentTypes)
          .replace("</Types>",
              "<Override PartName=\"/word/numbering.xml\" ContentType=\"application/"
              "vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml\"/></Types>");

// Wraps finished Relationship elements as the content of a .rels part. The identifiers in them
// must match the r:id, r:embed or r:link values that the body uses, since that is the sole
// connection between the two parts.
QByteArray relationships(const QString& entries)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
                           "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">%1</Relationships>")
                .arg(entries))
        .toUtf8();
}

// The properties stand before the runs because w:pPr has to be the first child of a paragraph.
// Without properties the element is left out rather than written empty, so paragraphOf({}) gives a
// bare w:p with no content, which the tests use as the empty paragraph.
QString paragraphOf(const QString& runs, const QString& properties = {})
{
    return QStringLiteral("<w:p>%1%2</w:p>")
        .arg(properties.isEmpty() ? QString() : QStringLiteral("<w:pPr>%1</w:pPr>").arg(properties), runs);
}

// xml:space="preserve" marks the blanks at the ends of the text as content, which cases such as "
// two  spaces " and " after" depend on. The text goes into the XML as it stands, without escaping,
// so callers pass no ampersand or less-than sign.
QString run(const QString& text, const QString& properties = {})
{
    return QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>")
        .arg(properties.isEmpty() ? QString() : QStringLiteral("<w:rPr>%1</w:rPr>").arg(properties), text);
}

// A character without a font attribute gives a default-constructed QFont, not a failure, because
// that is what QVariant returns for a missing value. A check on family or size therefore needs an
// expected value that differs from the default font's.
QFont fontAt(const platform::AttributedString& text, qsizetype index)
{
    return text.attribute(platform::FontAttributeName, index).value<QFont>();
}

// The index counts characters of the whole text, paragraph marks included: in "a\nb\nc" the three
// paragraphs start at 0, 2 and 4. As with fontAt(), a character without the attribute gives a
// default ParagraphStyle.
ParagraphStyle styleAt(const platform::AttributedString& text, qsizetype index)
{
    return text.attribute(platform::ParagraphStyleAttributeName, index).value<ParagraphStyle>();
}

} // namespace docxparsertest

using namespace docxparsertest;

// Writes packages into the test's temporary folder and reads them back. read() puts its package in
// the same file as the read before it and replaces the parser, so m_parser and test.docx belong to
// the latest call; a test that needs two packages at once names the second one itself.
class JXDocxParserTest : public TemporaryFolderTest {
protected:
    // Zips the entries, writes them under the given name and returns the path. An existing file of
    // that name is replaced, since WriteOnly truncates it. Tests that build several packages and
    // read them later must therefore give each its own name, as the failure cases do with
    // body.docx, other.docx and types.docx.
    QString writePackage(const QList<JXZipArchiveEntry>& entries, const QString& name = QStringLiteral("test.docx"))
    {
        // A fixed modification time keeps the archive's bytes from depending on the clock, so a
        // test that cuts or compares them meets the same package on each run.
        const std::optional<QByteArray> data
            = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
                entries, QDateTime(QDate(2026, 1, 1), QTime(12, 0)), 6, nullptr);
        // EXPECT and not ASSERT: an ASSERT returns without a value, which does not compile in a
        // function that returns a string. The code therefore carries on after a failure, and
        // value_or below writes an empty file instead of dereferencing an empty optional.
        EXPECT_TRUE(data);
        const QString path = pathFor(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data.value_or(QByteArray()));
        // The QFile is local, so its destructor flushes and closes it as the function returns. The
        // caller can open the path at once and find the complete package there.
        return path;
    }

    // Reads a package of a body and, maybe, a styles part; the text and the reader for its tables.
    platform::AttributedString read(const QString& body, const QString& styles = {}, const QString& rels = {},
        const std::function<void(JXDocxParser&)>& setUp = {})
    {
        // The content types and the main part are present in every package made here. The styles
        // and relationship parts are added just when the test gives them, so a plain body also
        // exercises the reader without either part.
        QList<JXZipArchiveEntry> entries {{QStringLiteral("[Content_Types].xml"), contentTypes},
            {QStringLiteral("word/document.xml"), documentXML(body)}};
        if (!styles.isEmpty())
            entries.append({QStringLiteral("word/styles.xml"), stylesXML(styles)});
        if (!rels.isEmpty())
            entries.append({QStringLiteral("word/_rels/document.xml.rels"), relationships(rels)});
        // Taking over the pointer destroys the reader of the previous call. Anything a test wants
        // from an earlier read, such as its style tables, has to be copied before it calls read()
        // again.
        m_parser = std::make_unique<JXDocxParser>(QUrl::fromLocalFile(writePackage(entries)));
        // Options have to be set between construction and reading, because readWithError() does
        // the whole work. The callback gives tests that moment: they use it to allow negative tail
        // indents or to hand over the list of permitted styles.
        if (setUp)
            setUp(*m_parser);
        platform::Error error;
        // A failed read is reported here with the reader's own description, and the test then goes
        // on with an empty text. Tests that index into the result first assert its exact string,
        // so that they stop there instead of running past the end.
        EXPECT_TRUE(m_parser->readWithError(&error)) << error.localizedDescription().toStdString();
        return m_parser->attributedString.value_or(platform::AttributedString());
    }

    // Kept after read() returns so that tests can look at what the reader gathers beside the text:
    // contentWidth, paragraphStyles and the default attributes.
    std::unique_ptr<JXDocxParser> m_parser;
};

// Broken and hostile packages fail with the reader's own error and read nothing.
TEST_F(JXDocxParserTest, PackagesThatCannotBeReadFailWithAClearError)
{
    // The name ends in .docx like the others, so a refusal has to come from the content and not
    // from the file's extension. The explicit close flushes the text before the reader opens the
    // path, while this QFile is still in scope.
    QFile plain(pathFor(QStringLiteral("plain.docx")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("This is no zip archive at all.");
    plain.close();

    // A readable package without content types, under the default name test.docx. It serves twice:
    // its bytes are cut in half for the truncated case, and the file itself is read with a tiny
    // size limit. The packages written further down carry other names and so leave it intact.
    const QString good = writePackage({{QStringLiteral("word/document.xml"), documentXML(paragraphOf(run("Hi")))}});
    QFile goodFile(good);
    ASSERT_TRUE(goodFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = goodFile.readAll();
    QFile truncated(pathFor(QStringLiteral("truncated.docx")));
    ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
    // A zip archive keeps its directory of entries at the end. The first half still begins like an
    // archive but has lost that directory, so this tests another failure than the plain text file
    // does, with the same message expected.
    truncated.write(bytes.left(bytes.size() / 2));
    truncated.close();

    // One failing package with the exact description the reader has to give. An empty path stands
    // for a parser made without a URL.
    struct Case {
        const char* label;
        QString path;
        QString description;
        // Last and with a default, so that a case may leave it out. One case sets it, to 64 bytes,
        // which is less than the namespace declarations of the main part alone take up.
        qint64 maximumPartSize = JXDocxParser::MaximumPartSize;
    };
    // Well-formed XML with known namespaces but the wrong root element. It gets past the archive
    // and the XML reader and has to fail on the document's structure, hence "Invalid document."
    // and not the extraction message.
    const QString bodyRoot = QStringLiteral("<w:body %1/>").arg(namespaces);
    // The descriptions tell at which stage a package fails. Trouble with the archive, the file or
    // the size limit gives the extraction message. A missing main part gives one of two texts: the
    // one beginning "Docx error:" when there are no content types to name the part, the shorter
    // one when they name a part that is not there.
    const QList<Case> cases {
        {"no zip", pathFor(QStringLiteral("plain.docx")), QStringLiteral("Could not extract Docx file.")},
        {"truncated zip", pathFor(QStringLiteral("truncated.docx")), QStringLiteral("Could not extract Docx file.")},
        {"missing file", pathFor(QStringLiteral("missing.docx")), QStringLiteral("Could not extract Docx file.")},
        {"root is w:body",
            writePackage({{QStringLiteral("word/document.xml"), bodyRoot.toUtf8()}}, QStringLiteral("body.docx")),
            QStringLiteral("Invalid document.")},
        {"no main part, no content types",
            writePackage({{QStringLiteral("word/other.xml"), documentXML({})}}, QStringLiteral("other.docx")),
            QStringLiteral("Docx error: could not find document text.")},
        {"no main part, content types",
            writePackage({{QStringLiteral("[Content_Types].xml"), contentTypes}}, QStringLiteral("types.docx")),
            QStringLiteral("Could not find document text.")},
        {"part past the size limit", good, QStringLiteral("Could not extract Docx file."), 64},
        {"no URL", QString(), QStringLiteral("Could not extract Docx file.")},
    };
    for (const Case& test : cases) {
        JXDocxParser parser(test.path.isEmpty() ? QUrl() : QUrl::fromLocalFile(test.path));
        // The limit has to be in place before the read, which compares part sizes with it. A new
        // parser is made for each case, so the 64 bytes of one case do not reach the next.
        parser.maximumPartSize = test.maximumPartSize;
        platform::Error error;
        EXPECT_FALSE(parser.readWithError(&error)) << test.label;
        EXPECT_EQ(error.domain, JXDocxErrorDomain) << test.label;
        EXPECT_EQ(error.localizedDescription(), test.description) << test.label;
        // A failed read leaves the optional unset. That differs from an empty document, which
        // succeeds and gives an empty string, as the narrow page further down shows.
        EXPECT_FALSE(parser.attributedString) << test.label;
    }
}

// The body is read a block at a time: the blocks of a content control and an alternate content's fallback stand
// in their place, the section properties at the end give the page width, the last paragraph has no break after
// it, and a body whose XML breaks after many paragraphs fails the read rather than give part of the text.
TEST_F(JXDocxParserTest, TheBodyIsReadBlockByBlock)
{
    QString many;
    for (int index = 0; index < 2000; ++index)
        many += paragraphOf(run(QStringLiteral("Line %1").arg(index)));
    // Page measures are in twentieths of a point: 12240 is 612 points, the left margin of 1440 is
    // 72 and the right one of 2880 is 144. Unequal margins make a reader that counts one of them
    // twice give another width.
    const QString section = QStringLiteral("<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:left=\"1440\" "
                                           "w:right=\"2880\"/></w:sectPr>");
    // An empty expected string marks the long body, for which the loop counts breaks instead of
    // comparing text. In the first case the bookmark marks and the section properties add neither
    // text nor breaks, and the Choice branch "Chosen" must not appear beside "Fallback".
    const struct {
        const char* label;
        QString body;
        QString expected;
    } cases[] = {
        {"blocks of every kind",
            paragraphOf(run(QStringLiteral("First")))
                + QStringLiteral("<w:sdt><w:sdtPr/><w:sdtContent>%1</w:sdtContent></w:sdt>")
                      .arg(paragraphOf(run(QStringLiteral("In a control"))))
                + QStringLiteral("<mc:AlternateContent><mc:Choice Requires=\"w14\">%1</mc:Choice>"
                                 "<mc:Fallback>%2</mc:Fallback></mc:AlternateContent>")
                      .arg(paragraphOf(run(QStringLiteral("Chosen"))), paragraphOf(run(QStringLiteral("Fallback"))))
                + QStringLiteral("<w:bookmarkStart w:id=\"1\" w:name=\"a\"/>")
                + paragraphOf(run(QStringLiteral("Last"))) + QStringLiteral("<w:bookmarkEnd w:id=\"1\"/>") + section,
            QStringLiteral("First\nIn a control\nFallback\nLast")},
        {"many paragraphs", many + section, QString()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        const platform::AttributedString text = read(testCase.body);
        if (!testCase.expected.isEmpty())
            EXPECT_EQ(text.string(), testCase.expected);
        else
            EXPECT_EQ(text.string().count(u'\n'), 1999);
        // 612 - 72 - 144 leaves 396 points. Both bodies end with the same section properties, so
        // the second case also shows that they are still found after 2000 paragraphs.
        EXPECT_EQ(m_parser->contentWidth, 612 - 72 - 144);
    }

    // In the last paragraph w:r closes while w:t is still open, so the XML is not well-formed from
    // there on. It needs a file name of its own and a parser of its own, because read() expects
    // success.
    const QString broken = writePackage({{QStringLiteral("[Content_Types].xml"), contentTypes},
                                            {QStringLiteral("word/document.xml"),
                                                documentXML(many + QStringLiteral("<w:p><w:r><w:t>Cut</w:r></w:p>"))}},
        QStringLiteral("broken.docx"));
    JXDocxParser parser(QUrl::fromLocalFile(broken));
    platform::Error error;
    EXPECT_FALSE(parser.readWithError(&error));
    EXPECT_FALSE(error.localizedDescription().isEmpty());
    // The paragraphs before the broken one were sound, yet none of them may be handed out: the
    // optional stays unset as for packages that fail at once.
    EXPECT_FALSE(parser.attributedString);
}

// Entries that would lead outside the package are never offered; a package without content types is read
// from word/document.xml; the page gives the text width.
TEST_F(JXDocxParserTest, ThePackageIsReadInsideItselfWithThePageWidth)
{
    // The names climb out of the package from its root, start at the file system's root, climb out
    // after first entering a folder, use a backslash, or name a folder instead of a file. The
    // picture path below is the counterpart, an ordinary nested name that has to pass.
    for (const char* name : {"../escape.xml", "/etc/passwd", "word/../../x.xml", "a\\b.xml", "word/"})
        EXPECT_FALSE(JXZipArchiveReader::isSafeEntryName(QString::fromLatin1(name))) << name;
    EXPECT_TRUE(JXZipArchiveReader::isSafeEntryName(QStringLiteral("word/media/image1.png")));

    // One package covers several points: it holds an entry whose name leads outside, it has no
    // content types, and its margins of 72 and 54 points differ from those of the test above.
    const QString path = writePackage({{QStringLiteral("../escape.xml"), QByteArrayLiteral("<x/>")},
        {QStringLiteral("word/document.xml"),
            documentXML(paragraphOf(run(QStringLiteral("Hello")))
                + QStringLiteral("<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/>"
                                 "<w:pgMar w:left=\"1440\" w:right=\"1080\"/></w:sectPr>"))}});
    const std::unique_ptr<JXZipArchiveReader> archive = JXZipArchiveReader::readerForZipFileAtPath_error(path, nullptr);
    ASSERT_TRUE(archive);
    // The whole list is compared, so the outside entry must be missing from the names themselves
    // and not merely fail when it is read.
    EXPECT_EQ(archive->entryNames(), QStringList {QStringLiteral("word/document.xml")});

    // The package is read in memory: nothing lands in the temporary folder.
    const QString temporary = pathFor(QStringLiteral("tmp"));
    // A folder of its own, because the test checks that it is empty afterwards. The fixture's
    // folder would not do, as it already holds the package.
    ASSERT_TRUE(QDir().mkpath(temporary));
    // qgetenv gives a null array for a variable that is not set and an empty one for a variable
    // set to nothing. The restoring code relies on that difference, so it asks isNull() and not
    // isEmpty().
    const QByteArray previousTemporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    JXDocxParser parser(QUrl::fromLocalFile(path));
    // The result is kept and asserted further down, after TMPDIR is back. An ASSERT at this place
    // would leave the test on a failure and let the changed variable reach the tests that run
    // later in the process.
    const bool read = parser.readWithError(nullptr);
    // An empty TMPDIR left behind would break the outside tools later tests run.
    if (previousTemporary.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previousTemporary);
    ASSERT_TRUE(read);
    EXPECT_TRUE(QDir(temporary).isEmpty());
    EXPECT_EQ(parser.attributedString->string(), QStringLiteral("Hello"));
    // 12240, 1440 and 1080 twentieths are 612, 72 and 54 points, which leaves 486.
    EXPECT_DOUBLE_EQ(parser.contentWidth, 612 - 72 - 54);

    const QString narrow
        = writePackage({{QStringLiteral("word/document.xml"),
                           documentXML(QStringLiteral("<w:sectPr><w:pgSz w:w=\"2400\"/>"
                                                      "<w:pgMar w:left=\"1440\" w:right=\"1440\"/></w:sectPr>"))}},
            QStringLiteral("narrow.docx"));
    // The page is 2400 twentieths or 120 points wide, while its margins take 72 + 72 = 144, so the
    // text width would be -24. The reader falls back to 468 points, the same width that the tail
    // indent in the paragraph test below is measured from when a body has no section properties.
    JXDocxParser narrowParser(QUrl::fromLocalFile(narrow));
    ASSERT_TRUE(narrowParser.readWithError(nullptr));
    EXPECT_DOUBLE_EQ(narrowParser.contentWidth, 468);
    // A body without paragraphs is a successful read of an empty text, so the optional is set and
    // may be dereferenced here.
    EXPECT_EQ(narrowParser.attributedString->string(), QString());
}

// What the children of runs and paragraphs yield, and where paragraphs break.
TEST_F(JXDocxParserTest, RunChildrenFieldsAndLinksYieldTheirText)
{
    // A body and the exact text it has to give; the label names the case when the comparison
    // fails.
    struct Case {
        const char* label;
        QString body;
        QString expected;
    };
    // A complex field spread over five runs: begin, instruction, separator, result, end. The first
    // marker takes the instruction and the second the result. Just the result belongs to the text,
    // so a page field with the result 7 reads as "7" and its instruction leaves no trace.
    const QString field
        = QStringLiteral("<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>%1</w:instrText></w:r>"
                         "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>%2</w:t></w:r>"
                         "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>");
    // Breaks map to different characters: a plain and a column break give U+2028, a page break
    // U+000C and w:cr U+000D. Symbol codes from the F000 range lose that offset, F021 - F000 = 21,
    // which is "!", while 2192 is kept as it is. A last paragraph keeps its break when it is empty
    // or stands in a table cell, and drops it otherwise. Deleted text is left out even in a run
    // that no w:del encloses.
    const QList<Case> cases {
        {"breaks and specials",
            paragraphOf(QStringLiteral("<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t><w:br/><w:t>c</w:t><w:br w:type=\"page\"/>"
                                       "<w:br w:type=\"column\"/><w:cr/><w:noBreakHyphen/><w:softHyphen/></w:r>")),
            QStringLiteral("a\tb\u2028c\u000C\u2028\u000D\u2011\u00AD")},
        {"preserved spaces", paragraphOf(run(QStringLiteral(" two  spaces "))), QStringLiteral(" two  spaces ")},
        {"Wingdings F04A", paragraphOf(QStringLiteral("<w:r><w:sym w:font=\"Wingdings\" w:char=\"F04A\"/></w:r>")),
            QStringLiteral("\u263A\uFE0E")},
        {"other symbol font", paragraphOf(QStringLiteral("<w:r><w:sym w:font=\"DejaVu Sans\" w:char=\"F021\"/></w:r>")),
            QStringLiteral("!")},
        {"symbol code below F000 stays",
            paragraphOf(QStringLiteral("<w:r><w:sym w:font=\"DejaVu Sans\" w:char=\"2192\"/></w:r>")),
            QStringLiteral("\u2192")},
        {"deleted and inserted revisions",
            paragraphOf(QStringLiteral("<w:del><w:r><w:delText>gone</w:delText></w:r></w:del><w:ins>%1</w:ins>")
                            .arg(run(QStringLiteral("kept"))))
                + paragraphOf(QStringLiteral("<w:r><w:delText>gone</w:delText><w:t>x</w:t></w:r>")),
            QStringLiteral("kept\nx")},
        {"alternate content fallback",
            paragraphOf(QStringLiteral("<mc:AlternateContent><mc:Choice Requires=\"w14\">%1</mc:Choice>"
                                       "<mc:Fallback>%2</mc:Fallback></mc:AlternateContent>")
                            .arg(run(QStringLiteral("choice")), run(QStringLiteral("fallback")))),
            QStringLiteral("fallback")},
        {"page field result", paragraphOf(field.arg(QStringLiteral(" PAGE "), QStringLiteral("7"))),
            QStringLiteral("7")},
        {"inline and block content controls",
            QStringLiteral("<w:sdt><w:sdtPr/><w:sdtContent>%1</w:sdtContent></w:sdt>")
                    .arg(paragraphOf(run(QStringLiteral("Cover Title"))))
                + paragraphOf(QStringLiteral("<w:sdt><w:sdtContent>%1</w:sdtContent></w:sdt>")
                                  .arg(run(QStringLiteral("inline")))),
            QStringLiteral("Cover Title\ninline")},
        {"empty last paragraph keeps its break", paragraphOf(run(QStringLiteral("one"))) + paragraphOf({}),
            QStringLiteral("one\n\n")},
        {"table paragraphs",
            QStringLiteral("<w:tbl><w:tr><w:tc>%1</w:tc><w:tc>%2</w:tc></w:tr></w:tbl>")
                .arg(paragraphOf(run(QStringLiteral("A"))), paragraphOf(run(QStringLiteral("B")))),
            QStringLiteral("A\nB\n")},
        {"caps", paragraphOf(run(QStringLiteral("abc"), QStringLiteral("<w:caps/>"))), QStringLiteral("ABC")},
    };
    // Each case goes through read(), so a failing read is reported there and then again as a text
    // mismatch with the label.
    for (const Case& test : cases)
        EXPECT_EQ(read(test.body).string(), test.expected) << test.label;

    // HYPERLINK fields link their result unless the instruction has a leading space; hyperlinks link through
    // their relationship, with the place in the page when they give one; anchors alone give plain text.
    const QString hyperlinkRelationship
        = QStringLiteral("<Relationship Id=\"%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                         "relationships/hyperlink\" Target=\"%2\" TargetMode=\"External\"/>");
    // The body template holds the markers %1 to %5 and also the %20 of the encoded anchor. One arg
    // call with five values fills the five lowest-numbered markers, so %20 stays. paragraphOf()
    // and documentXML() insert the result in one pass too and do not scan it again; a chained call
    // here would damage the link.
    const platform::AttributedString linked = read(
        paragraphOf(field.arg(QStringLiteral("HYPERLINK \"https://example.org/a\""), QStringLiteral("A"))
            + field.arg(QStringLiteral(" HYPERLINK \"https://example.org/b\""), QStringLiteral("B"))
            + QStringLiteral("<w:hyperlink r:id=\"rId9\">%1%2</w:hyperlink><w:hyperlink w:anchor=\"x\">%3</w:hyperlink>"
                             "<w:hyperlink r:id=\"rId9\" w:anchor=\"!/wiki/page/EOL%20support\">%4</w:hyperlink>"
                             "<w:hyperlink r:id=\"rId8\" w:anchor=\"other\">%5</w:hyperlink>")
                  .arg(run(QStringLiteral("C")), run(QStringLiteral("c")), run(QStringLiteral("D")),
                      run(QStringLiteral("E")), run(QStringLiteral("F")))),
        {},
        hyperlinkRelationship.arg(QStringLiteral("rId9"), QStringLiteral("https://example.org/c?lang=en"))
            + hyperlinkRelationship.arg(QStringLiteral("rId8"), QStringLiteral("https://example.org/f#own")));
    // An ASSERT, because the table below addresses the letters by position: A and B come from
    // fields, C and c share one hyperlink, D has an anchor alone, E adds an anchor to the target
    // and F has a target with a fragment of its own.
    ASSERT_EQ(linked.string(), QStringLiteral("ABCcDEF"));
    const struct {
        qsizetype index;
        const char* url; // null: no link
    } links[] = {{0, "https://example.org/a"}, {1, nullptr}, {2, "https://example.org/c?lang=en"},
        {3, "https://example.org/c?lang=en"}, {4, nullptr},
        {5, "https://example.org/c?lang=en#!/wiki/page/EOL%20support"},
        // A target with a place of its own keeps it.
        {6, "https://example.org/f#own"}};
    for (const auto& link : links) {
        SCOPED_TRACE(link.index);
        const QVariant value = linked.attribute(platform::LinkAttributeName, link.index);
        // The fully encoded form keeps the anchor's %20 as written. The default form could show it
        // decoded as a blank and would not match the text in the table.
        if (link.url)
            EXPECT_EQ(value.toUrl().toString(QUrl::FullyEncoded), QString::fromLatin1(link.url));
        else
            EXPECT_FALSE(value.isValid());
    }

    // A symbol font this machine lacks stays named on its character, which means a picture only in that font.
    const QString absentFamily = QStringLiteral("Plumener Absent Symbols");
    // The check means something only on a machine without this family. If a font of that name were
    // installed, the test would show nothing about absent fonts, so it stops here.
    ASSERT_FALSE(platform::FontManager::isFamilyAvailable(absentFamily));
    const platform::AttributedString symbol
        = read(paragraphOf(QStringLiteral("<w:r><w:rPr><w:sz w:val=\"28\"/></w:rPr><w:sym w:font=\"%1\" "
                                          "w:char=\"F021\"/></w:r>")
                               .arg(absentFamily)));
    ASSERT_EQ(symbol.string(), QStringLiteral("!"));
    // The family has to be the requested name, not that of a substitute, although the font cannot
    // be loaded. The size comes from the run: w:sz counts half points, so 28 gives 14.
    EXPECT_EQ(fontAt(symbol, 0).family(), absentFamily);
    EXPECT_DOUBLE_EQ(fontAt(symbol, 0).pointSizeF(), 14);
}

// A w:pPr's indents, spacing, alignment, outline level, keep-with-next and tab stops.
TEST_F(JXDocxParserTest, ParagraphPropertiesBecomeTheParagraphStyle)
{
    // Three paragraphs in one body, so that properties leaking from one into the next would show.
    // The first has indents, spacing and an outline level; the second runs right to left with
    // exact line height and tabs; the third switches the direction off explicitly and asks for a
    // least line height.
    const platform::AttributedString text
        = read(paragraphOf(run(QStringLiteral("a")),
                   QStringLiteral("<w:ind w:left=\"720\" w:hanging=\"360\" w:right=\"1440\"/>"
                                  "<w:spacing w:before=\"240\" w:after=\"120\" w:line=\"360\" w:lineRule=\"auto\"/>"
                                  "<w:jc w:val=\"both\"/><w:keepNext/><w:outlineLvl w:val=\"2\"/>"))
            + paragraphOf(run(QStringLiteral("b")),
                QStringLiteral("<w:bidi/><w:jc w:val=\"left\"/><w:spacing w:line=\"240\" w:lineRule=\"exact\"/>"
                               "<w:tabs><w:tab w:val=\"right\" w:pos=\"2880\"/><w:tab w:val=\"center\" w:pos=\"1440\"/>"
                               "<w:tab w:val=\"clear\" w:pos=\"720\"/></w:tabs>"))
            + paragraphOf(run(QStringLiteral("c")),
                QStringLiteral("<w:bidi w:val=\"0\"/><w:jc w:val=\"left\"/><w:keepNext/><w:keepLines/>"
                               "<w:spacing w:line=\"300\" w:lineRule=\"atLeast\"/><w:outlineLvl w:val=\"9\"/>")));
    ASSERT_EQ(text.string(), QStringLiteral("a\nb\nc"));
    // Lengths are in twentieths of a point. Left 720 gives a head indent of 36, and hanging 360
    // pulls the first line back by 18 to 18. Right 1440 is 72 points, turned into a position from
    // the left edge: 468 - 72 = 396. With lineRule "auto" the line value counts in 240ths of a
    // line, so 360 becomes a multiple of 1.5 and not a height.
    const ParagraphStyle first = styleAt(text, 0);
    EXPECT_DOUBLE_EQ(first.headIndent(), 36);
    EXPECT_DOUBLE_EQ(first.firstLineHeadIndent(), 18);
    EXPECT_DOUBLE_EQ(first.tailIndent(), 468 - 72);
    EXPECT_DOUBLE_EQ(first.paragraphSpacingBefore(), 12);
    EXPECT_DOUBLE_EQ(first.paragraphSpacing(), 6);
    EXPECT_DOUBLE_EQ(first.lineHeightMultiple(), 1.5);
    EXPECT_EQ(first.alignment(), platform::TextAlignment::Justified);
    // w:keepNext alone gives the value 2 here, while the third paragraph, which also has
    // w:keepLines, gets 1. A change to either property has to keep the two values apart.
    EXPECT_EQ(text.attribute(JXKeepWithNextAttributeName, 0).toLongLong(), 2);
    EXPECT_EQ(text.attribute(JXDocxParagraphOutlineLevelAttributeName, 0).toLongLong(), 2);
    // The paragraph mark carries the paragraph's attributes.
    EXPECT_EQ(styleAt(text, 1), first);

    // In a right-to-left paragraph the file's "left" means the side where lines begin, so the
    // alignment becomes Right. An exact line height of 240 twentieths sets both bounds to 12
    // points, which leaves the lines no room to grow or shrink.
    const ParagraphStyle second = styleAt(text, 2);
    EXPECT_EQ(second.alignment(), platform::TextAlignment::Right);
    EXPECT_EQ(second.baseWritingDirection(), platform::WritingDirection::RightToLeft);
    EXPECT_DOUBLE_EQ(second.minimumLineHeight(), 12);
    EXPECT_DOUBLE_EQ(second.maximumLineHeight(), 12);
    // The file names the right tab at 2880 before the centred one at 1440; the style has them
    // sorted by position, at 72 and 144 points. The entry of kind "clear" removes a stop and so
    // adds none, which leaves two.
    ASSERT_EQ(second.tabStops().size(), 2);
    EXPECT_DOUBLE_EQ(second.tabStops().at(0).location(), 72);
    EXPECT_EQ(second.tabStops().at(0).alignment(), platform::TextAlignment::Center);
    EXPECT_DOUBLE_EQ(second.tabStops().at(1).location(), 144);
    EXPECT_EQ(second.tabStops().at(1).alignment(), platform::TextAlignment::Right);

    // w:bidi with the value 0 is switched off, not on by its mere presence, so "left" stays Left
    // and the direction is the default. "atLeast" 300 sets a minimum of 15 points and leaves the
    // maximum at 0, the unbounded value.
    const ParagraphStyle third = styleAt(text, 4);
    EXPECT_EQ(third.alignment(), platform::TextAlignment::Left);
    EXPECT_EQ(third.baseWritingDirection(), ParagraphStyle().baseWritingDirection());
    EXPECT_DOUBLE_EQ(third.minimumLineHeight(), 15);
    EXPECT_DOUBLE_EQ(third.maximumLineHeight(), 0);
    EXPECT_EQ(text.attribute(JXKeepWithNextAttributeName, 4).toLongLong(), 1);
    // Outline level 9 stands for body text in the file format, so it must leave no attribute at
    // all, whereas level 2 of the first paragraph is kept as a number.
    EXPECT_FALSE(text.attribute(JXDocxParagraphOutlineLevelAttributeName, 4).isValid());

    // Right indents: measured from the right margin when negative tail indents are allowed.
    const platform::AttributedString negative
        = read(paragraphOf(run(QStringLiteral("x")), QStringLiteral("<w:ind w:right=\"1440\"/>")), {}, {},
            [](JXDocxParser& parser) { parser.allowsNegativeTailIndents = true; });
    // The same right indent of 1440 twentieths as in the first paragraph, which gave 468 - 72.
    // With the option set it is a distance back from the right margin and no longer depends on the
    // page width.
    EXPECT_DOUBLE_EQ(styleAt(negative, 0).tailIndent(), -72);
}

// A w:rPr's font, underline, strikethrough, colours, highlight, shading, position, outline and spacing.
TEST_F(JXDocxParserTest, RunPropertiesBecomeCharacterAttributes)
{
    // Five runs of one character each, so that an index names a run: A, B, C, the superscript 2
    // and D. They follow one another directly in one paragraph, so an attribute that spilled over
    // from a neighbour would show in the checks that expect none.
    const platform::AttributedString text = read(paragraphOf(
        run(QStringLiteral("A"),
            QStringLiteral("<w:b/><w:i/><w:sz w:val=\"24\"/><w:u w:val=\"words\"/><w:color w:val=\"FF0000\"/>"))
        + run(QStringLiteral("B"),
            QStringLiteral("<w:sz w:val=\"0\"/><w:strike/><w:dstrike w:val=\"0\"/><w:highlight w:val=\"yellow\"/>"
                           "<w:spacing w:val=\"20\"/><w:outline/>"))
        + run(QStringLiteral("C"),
            QStringLiteral("<w:sz w:val=\"24\"/><w:u w:val=\"none\" w:color=\"00FF00\"/><w:highlight w:val=\"yellow\"/>"
                           "<w:shd w:fill=\"auto\"/><w:spacing w:val=\"0\"/><w:color w:val=\"auto\"/><w:shadow/>"))
        + run(QStringLiteral("2"), QStringLiteral("<w:sz w:val=\"24\"/><w:vertAlign w:val=\"superscript\"/>"))
        + run(QStringLiteral("D"),
            QStringLiteral(
                "<w:sz w:val=\"24\"/><w:b w:val=\"0\"/><w:u w:val=\"double\"/><w:shd w:fill=\"00FF00\"/>"))));
    ASSERT_EQ(text.string(), QStringLiteral("ABC2D"));
    // Run A. w:sz counts half points, so 24 is 12 points. Bold and italic are read from the font's
    // traits, because they are part of the font and not attributes of their own.
    const QFont first = fontAt(text, 0);
    EXPECT_DOUBLE_EQ(first.pointSizeF(), 12);
    EXPECT_TRUE(platform::FontManager::traits(first) & platform::BoldFontMask);
    EXPECT_TRUE(platform::FontManager::traits(first) & platform::ItalicFontMask);
    EXPECT_EQ(text.attribute(platform::UnderlineStyleAttributeName, 0).toLongLong(), 0x8001);
    EXPECT_EQ(text.attribute(platform::ForegroundColorAttributeName, 0).value<QColor>(), QColor(255, 0, 0));

    // Run B. A size of 0 is not taken as a size: the font has 12 points here, not 0, and also not
    // the 10 points that a run without any size gets further down. w:dstrike with the value 0 does
    // not cancel the w:strike before it. The spacing of 20 twentieths becomes a kern of 1 point.
    EXPECT_DOUBLE_EQ(fontAt(text, 1).pointSizeF(), 12);
    EXPECT_EQ(text.attribute(platform::StrikethroughStyleAttributeName, 1).toLongLong(), 1);
    EXPECT_EQ(text.attribute(platform::BackgroundColorAttributeName, 1).value<QColor>(), QColor::fromRgbF(1, 1, 0));
    EXPECT_DOUBLE_EQ(text.attribute(platform::KernAttributeName, 1).toDouble(), 1);
    EXPECT_DOUBLE_EQ(text.attribute(platform::StrokeWidthAttributeName, 1).toDouble(), 3);

    // Run C collects values that mean "nothing". Underline "none" gives no style but keeps its
    // colour, the "auto" fill leaves no background although the run is highlighted, and spacing 0
    // and colour "auto" add no attribute. The checks ask for a missing attribute, as one with a
    // neutral value would still override a style's.
    EXPECT_FALSE(text.attribute(platform::UnderlineStyleAttributeName, 2).isValid());
    EXPECT_EQ(text.attribute(platform::UnderlineColorAttributeName, 2).value<QColor>(), QColor(0, 255, 0));
    EXPECT_FALSE(text.attribute(platform::BackgroundColorAttributeName, 2).isValid());
    EXPECT_FALSE(text.attribute(platform::KernAttributeName, 2).isValid());
    EXPECT_FALSE(text.attribute(platform::ForegroundColorAttributeName, 2).isValid());
    EXPECT_TRUE(text.attribute(platform::ShadowAttributeName, 2).isValid());

    // A 12-point superscript after 12-point text shrinks to 8 points.
    EXPECT_EQ(text.attribute(platform::SuperscriptAttributeName, 3).toLongLong(), 1);
    // Two thirds of the 12 points that the run's own w:sz gives. The raised position is a separate
    // attribute, so both have to be checked.
    EXPECT_DOUBLE_EQ(fontAt(text, 3).pointSizeF(), 8);

    // Run D. w:b with the value 0 switches bold off, although the element is present. With no
    // highlight in the run, the fill colour alone becomes the background.
    EXPECT_FALSE(platform::FontManager::traits(fontAt(text, 4)) & platform::BoldFontMask);
    EXPECT_EQ(text.attribute(platform::UnderlineStyleAttributeName, 4).toLongLong(), 9);
    EXPECT_EQ(text.attribute(platform::BackgroundColorAttributeName, 4).value<QColor>(), QColor(0, 255, 0));

    // Without any size the run takes 10 points; small capitals set lower-case letters at 75 %.
    const platform::AttributedString plain
        = read(paragraphOf(run(QStringLiteral("x"), QStringLiteral("<w:i w:val=\"0\"/>"))
            + run(QStringLiteral("Abc"), QStringLiteral("<w:sz w:val=\"24\"/><w:smallCaps/>"))));
    // The text itself is in capitals, so the size alone still tells which letters were small.
    // "Abc" at 12 points gives A at 12 and the other two at 12 × 0.75 = 9.
    ASSERT_EQ(plain.string(), QStringLiteral("xABC"));
    EXPECT_DOUBLE_EQ(fontAt(plain, 0).pointSizeF(), 10);
    EXPECT_DOUBLE_EQ(fontAt(plain, 1).pointSizeF(), 12);
    EXPECT_DOUBLE_EQ(fontAt(plain, 2).pointSizeF(), 9);
    EXPECT_DOUBLE_EQ(fontAt(plain, 3).pointSizeF(), 9);
}

// Styles: document defaults, the default paragraph style, basedOn chains (also cycles), the style IDs in the
// text and the tables handed back for matching.
TEST_F(JXDocxParserTest, StylesAreResolvedAndHandedBack)
{
    // Normal's 12 points stand over the document default of 11, and Heading1 inherits Normal's
    // alignment. Other is marked default with "true" and centred, so it would show if it were
    // taken for the default style. LoopA and LoopB are based on each other. Empty adds nothing to
    // Normal, and Strong has a comma in its name, which must not split it.
    const QString styles = QStringLiteral(
        "<w:docDefaults><w:rPrDefault><w:rPr><w:rFonts w:ascii=\"DejaVu Serif\"/><w:sz "
        "w:val=\"22\"/></w:rPr></w:rPrDefault>"
        "<w:pPrDefault><w:pPr><w:spacing w:after=\"160\"/></w:pPr></w:pPrDefault></w:docDefaults>"
        "<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\"><w:name w:val=\"Normal\"/>"
        "<w:pPr><w:jc w:val=\"both\"/></w:pPr><w:rPr><w:sz w:val=\"24\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Heading1\"><w:name w:val=\"heading 1\"/><w:basedOn "
        "w:val=\"Normal\"/>"
        "<w:next w:val=\"Normal\"/><w:pPr><w:spacing w:before=\"480\"/><w:outlineLvl w:val=\"0\"/></w:pPr>"
        "<w:rPr><w:b/><w:sz w:val=\"32\"/></w:rPr></w:style>"
        "<w:style w:type=\"paragraph\" w:default=\"true\" w:styleId=\"Other\"><w:name w:val=\"Other\"/><w:pPr><w:jc "
        "w:val=\"center\"/></w:pPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"LoopA\"><w:name w:val=\"Loop A\"/><w:basedOn "
        "w:val=\"LoopB\"/><w:pPr><w:jc w:val=\"right\"/></w:pPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"LoopB\"><w:name w:val=\"Loop B\"/><w:basedOn "
        "w:val=\"LoopA\"/><w:pPr><w:jc w:val=\"left\"/></w:pPr></w:style>"
        "<w:style w:type=\"paragraph\" w:styleId=\"Empty\"><w:name w:val=\"Empty\"/><w:basedOn "
        "w:val=\"Normal\"/></w:style>"
        "<w:style w:type=\"character\" w:styleId=\"Strong\"><w:name w:val=\"Strong, "
        "bold\"/><w:rPr><w:b/></w:rPr></w:style>");
    // The later checks address this text by position: the heading starts at 0, the body paragraph
    // at 6, its character style at 11, the paragraph with the circular style at 18 and the one
    // with an unknown style at 23.
    const QString body = paragraphOf(run(QStringLiteral("Title")), QStringLiteral("<w:pStyle w:val=\"Heading1\"/>"))
        + paragraphOf(run(QStringLiteral("Body "))
            + run(QStringLiteral("strong"), QStringLiteral("<w:rStyle w:val=\"Strong\"/>")))
        + paragraphOf(run(QStringLiteral("loop")), QStringLiteral("<w:pStyle w:val=\"LoopA\"/>"))
        + paragraphOf(run(QStringLiteral("unknown")), QStringLiteral("<w:pStyle w:val=\"Missing\"/>"));
    const platform::AttributedString text = read(body, styles);
    ASSERT_EQ(text.string(), QStringLiteral("Title\nBody strong\nloop\nunknown"));

    EXPECT_EQ(text.attribute(JXDocxParagraphStyleAttributeName, 0).toString(), QStringLiteral("Heading1"));
    // Heading1 states its spacing of 480 twentieths (24 points), its 32 half points (16 points)
    // and bold itself; the justified alignment reaches it through basedOn. The outline level 0 is
    // a real level and has to be present as a value, not be mistaken for a missing one.
    const ParagraphStyle heading = styleAt(text, 0);
    EXPECT_EQ(heading.alignment(), platform::TextAlignment::Justified);
    EXPECT_DOUBLE_EQ(heading.paragraphSpacingBefore(), 24);
    EXPECT_DOUBLE_EQ(fontAt(text, 0).pointSizeF(), 16);
    EXPECT_TRUE(platform::FontManager::traits(fontAt(text, 0)) & platform::BoldFontMask);
    EXPECT_EQ(text.attribute(JXDocxParagraphOutlineLevelAttributeName, 0).toLongLong(), 0);

    // The default paragraph style (w:default "1", not "true") stands for the defaults.
    EXPECT_EQ(styleAt(text, 6).alignment(), platform::TextAlignment::Justified);
    // 12 points come from Normal's 24 half points, although the paragraph names no style; the
    // document default alone would give 11.
    EXPECT_DOUBLE_EQ(fontAt(text, 6).pointSizeF(), 12);
    EXPECT_EQ(text.attribute(JXDocxCharacterStyleAttributeName, 11).toString(), QStringLiteral("Strong"));
    EXPECT_TRUE(platform::FontManager::traits(fontAt(text, 11)) & platform::BoldFontMask);
    // The last paragraph names the style "Missing", which the styles part does not define. Its
    // text is read, but the identifier is not passed on, so nothing later looks for a style that
    // does not exist.
    EXPECT_FALSE(text.attribute(JXDocxParagraphStyleAttributeName, text.length() - 1).isValid());

    // The table holds the paragraph styles that have properties of their own. "Empty" is left out
    // since it has none beside its parent's, "Strong" since it is a character style, and both
    // styles of the cycle are kept.
    EXPECT_EQ(QStringList(m_parser->paragraphStyles.keys()),
        (QStringList {QStringLiteral("Heading1"), QStringLiteral("LoopA"), QStringLiteral("LoopB"),
            QStringLiteral("Normal"), QStringLiteral("Other")}));
    // Heading1 itself names spacing and an outline level. The alignment property "jc" is Normal's,
    // so finding it here shows that the handed-back style is the resolved one, with its ancestors'
    // properties included.
    EXPECT_TRUE(m_parser->paragraphStyles.value(QStringLiteral("Heading1"))
                    .activeParagraphProperties.contains(QStringLiteral("jc")));
    ASSERT_TRUE(m_parser->defaultParagraphAttributes);

    // The reader entry hands the tables back in the form the styles import takes.
    QVariantMap documentAttributes;
    // Reads test.docx again, the default name under which read() has just written this package. A
    // name passed to writePackage() in read() would have to be repeated here.
    const std::optional<platform::AttributedString> entry = JXDocxParser::readDocxURL_options_documentAttributes_error(
        QUrl::fromLocalFile(pathFor(QStringLiteral("test.docx"))), {}, &documentAttributes, nullptr);
    ASSERT_TRUE(entry);
    // The result maps style identifiers to maps of their properties. The name "Strong, bold" is
    // compared whole, comma included.
    const QVariantMap characters = documentAttributes.value(JXDocxCharacterStyles).toMap();
    EXPECT_EQ(characters.value(QStringLiteral("Strong")).toMap().value(JXDocxStyleName).toString(),
        QStringLiteral("Strong, bold"));
    const QVariantMap headingEntry
        = documentAttributes.value(JXDocxParagraphStyles).toMap().value(QStringLiteral("Heading1")).toMap();
    EXPECT_EQ(headingEntry.value(JXDocxStyleNextStyleIdentifier).toString(), QStringLiteral("Normal"));
    EXPECT_TRUE(
        headingEntry.value(JXDocxStyleAttributes).value<Attributes>().contains(platform::ParagraphStyleAttributeName));
    EXPECT_TRUE(documentAttributes.contains(JXDocxDefaultParagraphAttributes));
    EXPECT_TRUE(documentAttributes.contains(JXDocxDefaultCharacterAttributes));

    // With an allowed list, names match without regard to case and the text holds the program's identifiers.
    const QVariantList allowed {QVariantMap {
        {JXDocxStyleName, QStringLiteral("HEADING 1")}, {JXDocxAllowedStyleIdentifier, QStringLiteral("UUID-H1")}}};
    // The callback holds the list by reference, which works because read() calls it before it
    // returns. The flag and the list are both set before the reading starts.
    const platform::AttributedString mapped = read(body, styles, {}, [&allowed](JXDocxParser& parser) {
        parser.hasAllowedParagraphStyles = true;
        parser.allowedParagraphStyleNamesAndIDs = allowed;
    });
    EXPECT_EQ(mapped.attribute(JXDocxParagraphStyleAttributeName, 0).toString(), QStringLiteral("UUID-H1"));
    // Position 13 lies in the body paragraph, which names no style. It gets no identifier, and
    // neither does its default style, which the list does not contain.
    EXPECT_FALSE(mapped.attribute(JXDocxParagraphStyleAttributeName, 13).isValid());
    // A style missing from the list loses its identifier but not its look. LoopA's own right
    // alignment wins over the left of its base style, and the cycle between the two ends instead
    // of being followed forever.
    EXPECT_EQ(styleAt(mapped, 18).alignment(), platform::TextAlignment::Right);
}

namespace docxparsertest {

// Builds a footnotes, endnotes or comments part. The texts get the identifiers 1, 2 and so on in
// their order; 0 is taken by a separator entry, as in real files, which must not be read as a
// note. The extra text goes directly behind the identifier's closing quote, so it has to begin
// with a blank, as the author attribute does.
QByteArray notesXML(const QString& root, const QString& element, const QStringList& texts, const QString& extra = {})
{
    QString notes;
    // The order of the arg calls matters. The element name and the number are filled first; the
    // attributes and the paragraph go in last and together, so a percent sign in a note's text is
    // not taken for a marker.
    for (qsizetype index = 0; index < texts.size(); ++index)
        notes += QStringLiteral("<w:%1 w:id=\"%2\"%3>%4</w:%1>")
                     .arg(element)
                     .arg(index + 1)
                     .arg(extra, paragraphOf(run(texts.at(index))));
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:%1 %2><w:%3 w:id=\"0\" w:type=\"separator\">"
                           "<w:p><w:r><w:separator/></w:r></w:p></w:%3>%4</w:%1>")
                .arg(root, namespaces, element, notes))
        .toUtf8();
}

// Declares the four parts from one list. The entry "document.main" serves two purposes: the text
// before the dot names the file document.xml, while the whole string belongs in the content type.
// A package may hold fewer of these parts; the comment tests store no footnotes or endnotes.
QByteArray contentTypesWithNotes()
{
    QString overrides;
    for (const char* part : {"document.main", "footnotes", "endnotes", "comments"}) {
        const QString name = QString::fromLatin1(part).section(u'.', 0, 0);
        overrides
            += QStringLiteral("<Override PartName=\"/word/%1.xml\" "
                              "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.%2+xml\"/>")
                   .arg(name == u"document" ? QStringLiteral("document") : name, QString::fromLatin1(part));
    }
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types "
                           "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">%1</Types>")
                .arg(overrides))
        .toUtf8();
}

// An inline picture with a stated size of 1270000 by 635000. The format counts 12700 of these
// units to a point, which gives 100 by 50 points. With r:embed the relationship names a picture in
// the package, with r:link one that is merely referred to, and the caller chooses the attribute.
// The three drawing namespaces are declared on the elements, as the document's root lacks them.
QString drawing(const QString& identifier, const QString& attribute = QStringLiteral("r:embed"))
{
    return QStringLiteral("<w:r><w:drawing><wp:inline xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/"
                          "wordprocessingDrawing\"><wp:extent cx=\"1270000\" cy=\"635000\"/><a:graphic "
                          "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><a:graphicData><pic:pic "
                          "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"><pic:blipFill>"
                          "<a:blip %1=\"%2\"/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline>"
                          "</w:drawing></w:r>")
        .arg(attribute, identifier);
}

} // namespace docxparsertest

// Footnotes and endnotes link to the word before them or stand inline; comments cover their ranges across
// paragraphs; pictures come from inside the package only.
TEST_F(JXDocxParserTest, NotesCommentsAndPicturesAreLinkedToTheirText)
{
    // 20 by 10 pixels, unlike the 100 by 50 points that drawing() states, so the size check at the
    // end can tell which of the two the reader used.
    const QByteArray png = testpictures::png(QSize(20, 10), Qt::red);
    // A genuine picture beside the package. If the reader followed a relationship to it, an
    // additional attachment would appear in the text; with a missing file the test could not tell
    // a refused target from one that was not found.
    QFile outside(pathFor(QStringLiteral("outside.png")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write(png);
    outside.close();

    const QString footnote = QStringLiteral("<w:r><w:footnoteReference w:id=\"%1\"/></w:r>");
    // The body's paragraphs in turn: two notes on one word, a note at a paragraph's start, a
    // paragraph made of references alone, a comment that starts in one paragraph and ends in the
    // next, a comment with identifier 9 that the comments part does not hold, and five pictures.
    // Footnote 1 is referred to twice on purpose.
    const QString body = paragraphOf(run(QStringLiteral("Hello world")) + footnote.arg(1) + footnote.arg(2))
        + paragraphOf(footnote.arg(3) + run(QStringLiteral("Next end.")))
        + paragraphOf(footnote.arg(1) + QStringLiteral("<w:r><w:endnoteReference w:id=\"1\"/></w:r>"))
        + paragraphOf(QStringLiteral("<w:commentRangeStart w:id=\"1\"/>") + run(QStringLiteral("over two")))
        + paragraphOf(run(QStringLiteral("paragraphs")) + QStringLiteral("<w:commentRangeEnd w:id=\"1\"/>")
            + QStringLiteral("<w:r><w:commentReference w:id=\"1\"/></w:r>") + run(QStringLiteral(" after")))
        + paragraphOf(QStringLiteral("<w:commentRangeStart w:id=\"9\"/>") + run(QStringLiteral("empty"))
            + QStringLiteral("<w:commentRangeEnd w:id=\"9\"/><w:r><w:commentReference w:id=\"9\"/></w:r>"))
        + paragraphOf(drawing(QStringLiteral("rIdImage")) + drawing(QStringLiteral("rIdEscape"))
            + drawing(QStringLiteral("rIdAbsolute")) + drawing(QStringLiteral("rIdExternal"))
            + drawing(QStringLiteral("rIdImage"), QStringLiteral("r:link")) + run(QStringLiteral("pictures")));
    // One arg call puts the outside picture's path into both markers. The targets cover a file in
    // the package, a path that climbs out of it, an absolute path and an external address; the
    // first is also used a second time through r:link.
    const QString rels = QStringLiteral(
        "<Relationship Id=\"rIdImage\" Type=\"image\" Target=\"media/image1.png\"/>"
        "<Relationship Id=\"rIdEscape\" Type=\"image\" Target=\"../../outside.png\"/>"
        "<Relationship Id=\"rIdAbsolute\" Type=\"image\" Target=\"%1\"/>"
        "<Relationship Id=\"rIdExternal\" Type=\"image\" Target=\"file://%1\" TargetMode=\"External\"/>")
                             .arg(pathFor(QStringLiteral("outside.png")));
    const QString path = writePackage({{QStringLiteral("[Content_Types].xml"), contentTypesWithNotes()},
        {QStringLiteral("word/document.xml"), documentXML(body)},
        {QStringLiteral("word/_rels/document.xml.rels"), relationships(rels)},
        {QStringLiteral("word/footnotes.xml"),
            notesXML(QStringLiteral("footnotes"), QStringLiteral("footnote"),
                {QStringLiteral(" First note."), QStringLiteral("Second note."), QStringLiteral("Third note.")})},
        {QStringLiteral("word/endnotes.xml"),
            notesXML(QStringLiteral("endnotes"), QStringLiteral("endnote"), {QStringLiteral("An endnote.")})},
        {QStringLiteral("word/comments.xml"),
            notesXML(QStringLiteral("comments"), QStringLiteral("comment"), {QStringLiteral("A remark.")},
                QStringLiteral(" w:author=\"Ann Editor\""))},
        {QStringLiteral("word/media/image1.png"), png}});

    JXDocxParser parser(QUrl::fromLocalFile(path));
    ASSERT_TRUE(parser.readWithError(nullptr));
    const platform::AttributedString text = *parser.attributedString;
    const QString picture = QString(platform::AttachmentCharacter);
    // The second note on "world" is read inline (that word has a note); the third, at a paragraph's start,
    // would anchor on inline note text and stays inline; the fourth paragraph's footnote links back to "end."
    // and its endnote, finding that word taken, stays inline.
    const QString expected = QStringLiteral("Hello world Second note.\n Third note.Next end.\n An endnote.\n"
                                            "over two\nparagraphs after\nempty\n")
        + picture + QStringLiteral("[Linked picture: file://") + pathFor(QStringLiteral("outside.png"))
        + QStringLiteral("][Linked picture: media/image1.png]pictures");
    // An ASSERT, because positions found in the expected string are used on the text below and
    // hold only if the two are equal. The five drawings leave one attachment character, nothing
    // for the climbing and the absolute target, and a bracketed name each for the external and the
    // linked one.
    ASSERT_EQ(text.string(), expected);

    const auto noteAt = [&text](const QString& name, qsizetype index) {
        return text.attribute(name, index).value<platform::AttributedString>().string();
    };
    // Position 6 is the start of "world", 0 lies in "Hello": the note belongs to the last word
    // before its reference, not to the whole run. The note's text starts with a blank in the part
    // and has lost it here. "Hello world" is 11 characters long, so 12 is the first letter of the
    // inline second note, behind a separating blank.
    EXPECT_EQ(noteAt(JXDocxLinkedFootnoteAttributeName, 6), QStringLiteral("First note."));
    EXPECT_FALSE(text.attribute(JXDocxLinkedFootnoteAttributeName, 0).isValid());
    EXPECT_TRUE(text.attribute(JXDocxInlineFootnoteAttributeName, 12).isValid());
    EXPECT_TRUE(text.attribute(JXDocxInlineFootnoteAttributeName, expected.indexOf(QStringLiteral("Third"))).isValid());
    // "end." takes the notes of the next paragraph: the footnote first, then the endnote on the same word.
    const qsizetype endWord = expected.indexOf(QStringLiteral("end."));
    EXPECT_EQ(noteAt(JXDocxLinkedFootnoteAttributeName, endWord), QStringLiteral("First note."));
    EXPECT_TRUE(
        text.attribute(JXDocxInlineEndnoteAttributeName, expected.indexOf(QStringLiteral("An endnote"))).isValid());

    // The comment covers both paragraphs, with its author.
    const qsizetype over = expected.indexOf(QStringLiteral("over"));
    platform::Range commentRange;
    // Asks for the range over which the comment has one and the same value, searched in the whole
    // text. Without the last argument's limits the two paragraphs could not be checked as one
    // stretch.
    const QVariantMap comment
        = text.attribute(JXDocxLinkedCommentAttributeName, over, &commentRange, platform::Range(0, text.length()))
              .toMap();
    EXPECT_EQ(comment.value(JXDocxLinkedCommentAuthor).toString(), QStringLiteral("Ann Editor"));
    EXPECT_EQ(comment.value(JXDocxLinkedCommentText).value<platform::AttributedString>().string(),
        QStringLiteral("A remark."));
    EXPECT_EQ(commentRange.location, over);
    // The comment reaches across the paragraph mark: 8 + 1 + 10 = 19 characters. It ends before "
    // after", which stands behind the range's end in the same paragraph.
    EXPECT_EQ(commentRange.length, QStringLiteral("over two\nparagraphs").size());
    // This attribute must be gone once the read is over; the import below works on the finished
    // attributes.
    EXPECT_FALSE(text.attribute(QStringLiteral("LinkedCommentPlaceholder"), over).isValid());
    // A comment without text leaves an empty comment on its range.
    const QVariant empty = text.attribute(JXDocxLinkedCommentAttributeName, expected.indexOf(QStringLiteral("empty")));
    // The attribute is present with an empty map. That differs from a missing attribute, so both
    // the validity and the emptiness are checked.
    EXPECT_TRUE(empty.isValid());
    EXPECT_TRUE(empty.toMap().isEmpty());

    // One picture: the embedded one at 100 by 50 points; escaping and absolute targets read nothing, external
    // and linked ones leave their names.
    const auto attachment = platform::identityObject<platform::TextAttachment>(
        text.attribute(platform::AttachmentAttributeName, expected.indexOf(picture)));
    // The attachment is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(attachment);
    EXPECT_EQ(attachment->bounds().size(), QSizeF(100, 50));
    // The picture's bytes are passed through unchanged, not decoded and encoded again.
    EXPECT_EQ(attachment->fileWrapper()->regularFileContents(), png);

    // Converted, the import gives comments and notes of the program.
    platform::MutableAttributedString converted(text);
    JXAttributedStringAdditions::convertDocxReaderAttributesToPlumenerAttributes(converted, {});
    // The three checks tell what the import makes of each kind: the comment becomes a comment, the
    // footnote linked to "world" at 6 becomes a comment as well, and the inline footnote at 12
    // becomes a footnote.
    EXPECT_TRUE(converted.attribute(JXCommentAttributeName, over).isValid());
    EXPECT_TRUE(converted.attribute(JXCommentAttributeName, 6).isValid());
    EXPECT_TRUE(converted.attribute(JXFootnoteAttributeName, 12).isValid());
}

// A comment whose range holds another's keeps its text: each lies over the words only it covers, or, where
// the inner one splits the outer, the two become one comment over all their words.
TEST_F(JXDocxParserTest, CommentsAroundOtherCommentsKeepTheirTexts)
{
    // Opens a comment's range. The identifiers follow the order in which the comments part below
    // lists the texts, so 1 is the outer remark and 2 the inner one.
    const auto start = [](int id) { return QStringLiteral("<w:commentRangeStart w:id=\"%1\"/>").arg(id); };
    // Closes the range and adds the run with the reference, which stands directly behind it. A
    // single value fills both markers with the same identifier.
    const auto end = [](int id) {
        return QStringLiteral("<w:commentRangeEnd w:id=\"%1\"/><w:r><w:commentReference w:id=\"%1\"/></w:r>").arg(id);
    };
    const QString outer = QStringLiteral("Outer remark.");
    const QString inner = QStringLiteral("Inner remark.");
    // Where two comments become one, the inner text comes first and a line break parts them. The
    // comparisons are exact, so the order counts.
    const QString both = inner + u'\n' + outer;
    // Each layout lists its words in text order with the comment expected on them; the last loop
    // depends on that order. In "three paragraphs" the outer range ends in a paragraph without
    // text, so the inner one does not split it and both stay apart. With "gamma" behind the inner
    // range, the outer one would fall into two pieces, so the two texts merge over all three
    // words.
    const struct {
        const char* layout;
        QString body;
        QList<std::pair<QString, QString>> commentOnWord;
    } cases[] = {
        {"three paragraphs",
            paragraphOf(start(1) + run(QStringLiteral("Alpha")))
                + paragraphOf(start(2) + run(QStringLiteral("beta")) + end(2)) + paragraphOf(end(1)),
            {{QStringLiteral("Alpha"), outer}, {QStringLiteral("beta"), inner}}},
        {"one paragraph",
            paragraphOf(
                start(1) + run(QStringLiteral("Alpha ")) + start(2) + run(QStringLiteral("beta")) + end(2) + end(1)),
            {{QStringLiteral("Alpha"), outer}, {QStringLiteral("beta"), inner}}},
        {"inner in the middle",
            paragraphOf(start(1) + run(QStringLiteral("Alpha ")) + start(2) + run(QStringLiteral("beta")) + end(2)
                + run(QStringLiteral(" gamma")) + end(1)),
            {{QStringLiteral("Alpha"), both}, {QStringLiteral("beta"), both}, {QStringLiteral("gamma"), both}}},
        {"inner paragraph in the middle",
            paragraphOf(start(1) + run(QStringLiteral("Alpha")))
                + paragraphOf(start(2) + run(QStringLiteral("beta")) + end(2))
                + paragraphOf(run(QStringLiteral("gamma")) + end(1)),
            {{QStringLiteral("Alpha"), both}, {QStringLiteral("beta"), both}, {QStringLiteral("gamma"), both}}},
        {"inner over two paragraphs",
            paragraphOf(start(1) + run(QStringLiteral("Alpha ")) + start(2) + run(QStringLiteral("beta")))
                + paragraphOf(run(QStringLiteral("gamma")) + end(2) + end(1)),
            {{QStringLiteral("Alpha"), outer}, {QStringLiteral("beta"), inner}, {QStringLiteral("gamma"), inner}}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.layout);
        const QString path = writePackage({{QStringLiteral("[Content_Types].xml"), contentTypesWithNotes()},
            {QStringLiteral("word/document.xml"), documentXML(testCase.body)},
            {QStringLiteral("word/comments.xml"),
                notesXML(QStringLiteral("comments"), QStringLiteral("comment"), {outer, inner})}});
        JXDocxParser parser(QUrl::fromLocalFile(path));
        ASSERT_TRUE(parser.readWithError(nullptr));
        const platform::AttributedString text = *parser.attributedString;
        for (const auto& [word, expected] : testCase.commentOnWord) {
            const qsizetype at = text.string().indexOf(word);
            ASSERT_GE(at, 0) << word.toStdString();
            // Goes through the word letter by letter, so that a comment covering a part of it, or
            // changing in its middle, fails at the position where it does.
            for (qsizetype index = at; index < at + word.size(); ++index)
                EXPECT_EQ(text.attribute(JXDocxLinkedCommentAttributeName, index)
                              .toMap()
                              .value(JXDocxLinkedCommentText)
                              .value<platform::AttributedString>()
                              .string(),
                    expected)
                    << word.toStdString() << " at " << index;
        }
        // Nothing stands inline, no mark is left, and the import makes a comment of each text.
        for (const QString& name : {JXDocxInlineCommentAttributeName, QStringLiteral("FallbackComment"),
                 QStringLiteral("LinkedCommentPlaceholder")})
            EXPECT_FALSE(JXAttributedStringAttributeUtilities::attribute_existsInRange(
                text, name, platform::Range(0, text.length())))
                << name.toStdString();
        // The remarks end in a full stop and the body's words contain none. A full stop in the
        // text would therefore mean that a remark had been written into it.
        EXPECT_FALSE(text.string().contains(u'.'));
        platform::MutableAttributedString converted(text);
        JXAttributedStringAdditions::convertDocxReaderAttributesToPlumenerAttributes(converted, {});
        QStringList madeTexts;
        // Collects one text per stretch with the same comment. A merged comment that the import
        // made as three separate ones would appear three times here, although the word checks
        // above would pass.
        converted.enumerateAttribute(JXCommentAttributeName, platform::Range(0, converted.length()), {},
            [&madeTexts](const QVariant& value, platform::Range, bool&) {
                if (const auto comment = platform::identityObject<JXComment>(value))
                    madeTexts.append(comment->string());
            });
        QStringList expectedTexts;
        // Words that share a comment count once. In "inner in the middle" three words expect the
        // same joined text, so a single entry is expected from the import.
        for (const auto& [word, expected] : testCase.commentOnWord) {
            if (!expectedTexts.contains(expected))
                expectedTexts.append(expected);
        }
        EXPECT_EQ(madeTexts, expectedTexts);
    }
}

namespace docxparsertest {

// Builds one w:lvl. The indent grows with the level: 720 twentieths (36 points) for level 0 and
// 1440 (72 points) for level 1, with the marker hanging 360 (18 points) to the left. The extra XML
// stands before the number format, since w:start is the first child a level may have.
QString level(int index, const QString& format, const QString& text, const QString& extra = {})
{
    // Concatenated: the level texts hold "%1", which QString::arg would fill.
    return QStringLiteral("<w:lvl w:ilvl=\"") + QString::number(index) + QStringLiteral("\">") + extra
        + QStringLiteral("<w:numFmt w:val=\"") + format + QStringLiteral("\"/><w:lvlText w:val=\"") + text
        + QStringLiteral("\"/><w:pPr><w:ind w:left=\"") + QString::number(720 * (index + 1))
        + QStringLiteral("\" w:hanging=\"360\"/></w:pPr></w:lvl>");
}

// The numbering is the w:numId of an instance, not the identifier of the abstract definition
// behind it. The level may lie beyond the defined ones, which a case below uses. The text is
// handed to paragraphOf() separately, so the arg calls for the numbers do not scan it.
QString listParagraph(int numbering, int levelIndex, const QString& text)
{
    return paragraphOf(run(text),
        QStringLiteral("<w:numPr><w:ilvl w:val=\"%1\"/><w:numId w:val=\"%2\"/></w:numPr>")
            .arg(levelIndex)
            .arg(numbering));
}

} // namespace docxparsertest

// List markers count per list and level across the paragraphs that break a list, in every number format.
TEST_F(JXDocxParserTest, ListParagraphsGetTheirMarkers)
{
    // The position in this list becomes the abstract definition's identifier. 27 is the first
    // number that needs two letters, "aa", and 1994 gives a Roman numeral with three subtractive
    // pairs, MCMXCIV.
    const QStringList levels {level(0, QStringLiteral("decimal"), QStringLiteral("%1."))
            + level(1, QStringLiteral("decimal"), QStringLiteral("%1.%2.")),
        level(0, QStringLiteral("decimalZero"), QStringLiteral("%1)")),
        level(0, QStringLiteral("lowerLetter"), QStringLiteral("%1."), QStringLiteral("<w:start w:val=\"27\"/>")),
        level(0, QStringLiteral("upperRoman"), QStringLiteral("%1"), QStringLiteral("<w:start w:val=\"1994\"/>")),
        level(0, QStringLiteral("bullet"), QStringLiteral("\uF0B7"))
            + level(1, QStringLiteral("bullet"), QStringLiteral("o")),
        // Outline numbering as office converters write it, the separator only between the numbers.
        level(0, QStringLiteral("decimal"), QStringLiteral("%1"))
            + level(1, QStringLiteral("decimal"), QStringLiteral("%1.%2"))};
    QString numbering = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:numbering ") + namespaces + u'>';
    // Joined with plus signs, because the level texts hold %1 and %2 and an arg call on the
    // growing string would fill those instead.
    for (qsizetype index = 0; index < levels.size(); ++index)
        numbering += QStringLiteral("<w:abstractNum w:abstractNumId=\"") + QString::number(index)
            + QStringLiteral("\">") + levels.at(index) + QStringLiteral("</w:abstractNum>");
    // Instance 8 uses the last entry of the list, the outline numbering, which is definition 5
    // here. An entry added behind it would silently give instance 8 another definition. The arg
    // call is confined to this fragment and does not touch the level texts already in the string.
    numbering += QStringLiteral("<w:num w:numId=\"8\"><w:abstractNumId w:val=\"%1\"/></w:num>").arg(levels.size() - 1);
    // Instances 1 to 5 use definitions 0 to 4. Instance 6 goes a longer way: definition 55 has no
    // levels and names the style OutlineList, whose numbering is instance 2, which uses definition
    // 1. Instance 7 shares definition 0 with instance 1 but starts its first level at 10.
    numbering += QStringLiteral(
        "<w:abstractNum w:abstractNumId=\"55\"><w:numStyleLink w:val=\"OutlineList\"/></w:abstractNum>"
        "<w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
        "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
        "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"2\"/></w:num>"
        "<w:num w:numId=\"4\"><w:abstractNumId w:val=\"3\"/></w:num>"
        "<w:num w:numId=\"5\"><w:abstractNumId w:val=\"4\"/></w:num>"
        "<w:num w:numId=\"6\"><w:abstractNumId w:val=\"55\"/></w:num>"
        "<w:num w:numId=\"7\"><w:abstractNumId w:val=\"0\"/><w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"10\"/>"
        "</w:lvlOverride></w:num></w:numbering>");
    // The paragraph style ListBullet names a numbering without a level, so a paragraph with this
    // style and no numbering of its own is an item of level 0.
    const QString styles
        = QStringLiteral("<w:style w:type=\"numbering\" w:styleId=\"OutlineList\"><w:name w:val=\"Outline List\"/>"
                         "<w:pPr><w:numPr><w:numId w:val=\"2\"/></w:numPr></w:pPr></w:style>"
                         "<w:style w:type=\"paragraph\" w:styleId=\"ListBullet\"><w:name w:val=\"List Bullet\"/>"
                         "<w:pPr><w:numPr><w:numId w:val=\"5\"/></w:numPr></w:pPr></w:style>");
    // Instance 1 comes back after an ordinary paragraph and again after items of other lists, so
    // its count has to be kept across both. The item at level 12 asks for a level that its
    // definition, with levels 0 and 1, does not have.
    const QString body = listParagraph(1, 0, QStringLiteral("one")) + listParagraph(1, 0, QStringLiteral("two"))
        + paragraphOf(run(QStringLiteral("break"))) + listParagraph(1, 0, QStringLiteral("three"))
        + listParagraph(1, 1, QStringLiteral("three.one")) + listParagraph(1, 1, QStringLiteral("three.two"))
        + listParagraph(1, 0, QStringLiteral("four")) + listParagraph(1, 1, QStringLiteral("four.one"))
        + listParagraph(2, 0, QStringLiteral("zero")) + listParagraph(3, 0, QStringLiteral("letters"))
        + listParagraph(4, 0, QStringLiteral("roman"))
        + paragraphOf(run(QStringLiteral("bullet")), QStringLiteral("<w:pStyle w:val=\"ListBullet\"/>"))
        + listParagraph(5, 1, QStringLiteral("circle")) + listParagraph(6, 0, QStringLiteral("linked"))
        + listParagraph(7, 0, QStringLiteral("restarted")) + listParagraph(1, 12, QStringLiteral("deepest"))
        + listParagraph(8, 0, QStringLiteral("chapter")) + listParagraph(8, 1, QStringLiteral("section"));
    const QString path = writePackage({{QStringLiteral("[Content_Types].xml"), contentTypesWithNumbering},
        {QStringLiteral("word/document.xml"), documentXML(body)},
        {QStringLiteral("word/styles.xml"), stylesXML(styles)},
        {QStringLiteral("word/numbering.xml"), numbering.toUtf8()}});
    JXDocxParser parser(QUrl::fromLocalFile(path));
    ASSERT_TRUE(parser.readWithError(nullptr));
    const platform::AttributedString text = *parser.attributedString;
    // An item reads as tab, marker, tab, text. "three" goes on from 2 behind the plain paragraph,
    // and "four.one" starts again at 1 because level 0 moved on from 3 to 4. "linked" shows 01)
    // and not 02), so instance 6 counts apart from instance 2. "deepest" falls back to level 1 and
    // continues there: 4.1 was the last, so it gets 4.2.
    EXPECT_EQ(text.string().split(u'\n'),
        (QStringList {QStringLiteral("\t1.\tone"), QStringLiteral("\t2.\ttwo"), QStringLiteral("break"),
            QStringLiteral("\t3.\tthree"), QStringLiteral("\t3.1.\tthree.one"), QStringLiteral("\t3.2.\tthree.two"),
            QStringLiteral("\t4.\tfour"), QStringLiteral("\t4.1.\tfour.one"), QStringLiteral("\t01)\tzero"),
            QStringLiteral("\taa.\tletters"), QStringLiteral("\tMCMXCIV\troman"), QStringLiteral("\t\u2022\tbullet"),
            QStringLiteral("\t\u25E6\tcircle"), QStringLiteral("\t01)\tlinked"), QStringLiteral("\t10.\trestarted"),
            QStringLiteral("\t4.2.\tdeepest"), QStringLiteral("\t1\tchapter"), QStringLiteral("\t1.1\tsection")}));

    // The level's indents become the marker and text tab stops; the items carry the levels' text lists.
    const ParagraphStyle first = styleAt(text, 0);
    // The level's left indent is 36 points with the marker hanging 18, so the first tab leads to
    // 36 - 18 = 18 for the marker and the second to 36 for the text; the next stop lies 18
    // further. The line itself begins at 0, because the leading tab does the indenting.
    ASSERT_GE(first.tabStops().size(), 3);
    EXPECT_DOUBLE_EQ(first.tabStops().at(0).location(), 18);
    EXPECT_DOUBLE_EQ(first.tabStops().at(1).location(), 36);
    EXPECT_DOUBLE_EQ(first.tabStops().at(2).location(), 54);
    EXPECT_DOUBLE_EQ(first.headIndent(), 36);
    EXPECT_DOUBLE_EQ(first.firstLineHeadIndent(), 0);
    EXPECT_EQ(first.textLists().size(), 1);
    // An item of level 1 carries the list of level 0 as well as its own, so the number of lists
    // gives its depth.
    EXPECT_EQ(styleAt(text, text.string().indexOf(QStringLiteral("three.one"))).textLists().size(), 2);
}

// A level text names the numbers of the levels around it, each in its own format, and a level no item has
// reached yet stands at its start; a list instance may bring a level of its own in place of its numbering's.
TEST_F(JXDocxParserTest, ListMarkersFollowTheirLevelTextAndTheInstancesOwnLevels)
{
    // The levels start at 20, which reads differently in each format: 20, t, XX. A number shown in
    // the format of the wrong level is therefore visible at once. The third level shows just its
    // own number, in brackets, while the fourth names the numbers of all four.
    const QString outline
        = level(0, QStringLiteral("decimal"), QStringLiteral("b_%1_a"), QStringLiteral("<w:start w:val=\"20\"/>"))
        + level(
            1, QStringLiteral("lowerLetter"), QStringLiteral("b_%1.%2_a"), QStringLiteral("<w:start w:val=\"20\"/>"))
        + level(2, QStringLiteral("upperRoman"), QStringLiteral("(%3)"), QStringLiteral("<w:start w:val=\"20\"/>"))
        + level(
            3, QStringLiteral("decimal"), QStringLiteral("b_%1.%2.%3.%4_a"), QStringLiteral("<w:start w:val=\"20\"/>"));
    // Shared by instances 2 and 3. The former shows it as it is; the latter replaces both levels,
    // so a replacement written into the shared definition would also change the markers of
    // instance 2.
    const QString roman = level(0, QStringLiteral("upperRoman"), QStringLiteral("%1."))
        + level(1, QStringLiteral("lowerRoman"), QStringLiteral("%2."));
    // Instance 3 lists its override for level 1 before the one for level 0, so they have to be
    // matched by level number and not by position. The override for level 0 brings both a new
    // start of 4 and a level of its own, and the two must work together: the fourth upper-case
    // letter is D.
    const QString numbering = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:numbering ") + namespaces
        + QStringLiteral("><w:abstractNum w:abstractNumId=\"0\">") + outline
        + QStringLiteral("</w:abstractNum><w:abstractNum w:abstractNumId=\"1\">") + roman
        + QStringLiteral("</w:abstractNum><w:num w:numId=\"1\"><w:abstractNumId w:val=\"0\"/></w:num>"
                         "<w:num w:numId=\"2\"><w:abstractNumId w:val=\"1\"/></w:num>"
                         "<w:num w:numId=\"3\"><w:abstractNumId w:val=\"1\"/><w:lvlOverride w:ilvl=\"1\">")
        + level(1, QStringLiteral("lowerLetter"), QStringLiteral("%2)"))
        + QStringLiteral("</w:lvlOverride><w:lvlOverride w:ilvl=\"0\"><w:startOverride w:val=\"4\"/>")
        + level(0, QStringLiteral("upperLetter"), QStringLiteral("%1."))
        + QStringLiteral("</w:lvlOverride></w:num></w:numbering>");
    // The third item jumps from level 1 to level 3, leaving level 2 without an item. The fifth
    // then uses level 2 for the first time, after another item of level 1.
    const QString body = listParagraph(1, 0, QStringLiteral("first")) + listParagraph(1, 1, QStringLiteral("second"))
        + listParagraph(1, 3, QStringLiteral("deep")) + listParagraph(1, 1, QStringLiteral("again"))
        + listParagraph(1, 2, QStringLiteral("own")) + listParagraph(2, 0, QStringLiteral("roman"))
        + listParagraph(2, 1, QStringLiteral("small")) + listParagraph(3, 0, QStringLiteral("letter"))
        + listParagraph(3, 1, QStringLiteral("lower"));
    const QString path = writePackage({{QStringLiteral("[Content_Types].xml"), contentTypesWithNumbering},
        {QStringLiteral("word/document.xml"), documentXML(body)},
        {QStringLiteral("word/numbering.xml"), numbering.toUtf8()}});
    JXDocxParser parser(QUrl::fromLocalFile(path));
    ASSERT_TRUE(parser.readWithError(nullptr));
    // "deep" shows XX for level 2, which no item has reached, so that level stands at its start.
    // "again" moves level 1 from t to u, and "own" still gets XX, since naming the level in "deep"
    // did not use up its first number. Instances 2 and 3 give I. and i. against D. and a).
    EXPECT_EQ(parser.attributedString->string().split(u'\n'),
        (QStringList {QStringLiteral("\tb_20_a\tfirst"), QStringLiteral("\tb_20.t_a\tsecond"),
            QStringLiteral("\tb_20.t.XX.20_a\tdeep"), QStringLiteral("\tb_20.u_a\tagain"),
            QStringLiteral("\t(XX)\town"), QStringLiteral("\tI.\troman"), QStringLiteral("\ti.\tsmall"),
            QStringLiteral("\tD.\tletter"), QStringLiteral("\ta)\tlower")}));
}

namespace docxparsertest {

// The first occurrence of the word decides, so it has to be in the text and must not be part of an
// earlier word. The result is null when the paragraph lies in no block or when its outermost block
// is no table cell; callers assert it before they use it.
std::shared_ptr<platform::TextTableBlock> cellAt(const platform::AttributedString& text, const QString& word)
{
    const ParagraphStyle style = styleAt(text, text.string().indexOf(word));
    if (style.textBlocks().isEmpty())
        return nullptr;
    return std::dynamic_pointer_cast<platform::TextTableBlock>(style.textBlocks().first());
}

} // namespace docxparsertest

// Tables: one block per cell with its place, spans, borders, padding, widths, heights and the table style's
// conditional formats.
TEST_F(JXDocxParserTest, TablesBecomeTextTablesWithTheirCells)
{
    using platform::TextBlock;
    // The return type is spelled out so that the lambda gives a finished QString. With Qt's string
    // builder switched on, the sum would otherwise be an expression that refers to temporaries
    // already gone when the caller uses it.
    const auto cell = [](const QString& text, const QString& properties = {}) -> QString {
        return QStringLiteral("<w:tc>")
            + (properties.isEmpty() ? QString() : QStringLiteral("<w:tcPr>") + properties + QStringLiteral("</w:tcPr>"))
            + paragraphOf(run(text)) + QStringLiteral("</w:tc>");
    };
    // The red colour is given to two of the borders, the right one and the horizontal one between
    // rows, so a colour check also tells which border it came from. Widths of 24, 8 and 4 are each
    // expected to read as 1 below.
    const QString borders = QStringLiteral("<w:tblBorders><w:top w:val=\"single\" w:sz=\"24\"/><w:left "
                                           "w:val=\"single\" w:sz=\"4\"/><w:bottom w:val=\"single\" w:sz=\"4\"/>"
                                           "<w:right w:val=\"single\" w:sz=\"2\" w:color=\"FF0000\"/><w:insideH "
                                           "w:val=\"single\" w:sz=\"8\" w:color=\"FF0000\"/>"
                                           "<w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders>");
    // Three rows on a grid of 72, 36 and 36 points. "head" starts a vertical merge that the blank
    // first cells of the next two rows continue; "wide" takes the second and third column; the
    // last cell has properties but no paragraph, not even an empty one.
    const QString table = QStringLiteral("<w:tbl><w:tblPr><w:tblStyle w:val=\"Grid\"/>") + borders
        + QStringLiteral(
            "<w:tblW w:w=\"50%\" w:type=\"pct\"/><w:tblLook w:val=\"04A0\"/></w:tblPr>"
            "<w:tblGrid><w:gridCol w:w=\"1440\"/><w:gridCol w:w=\"720\"/><w:gridCol w:w=\"720\"/></w:tblGrid>")
        + QStringLiteral("<w:tr><w:trPr><w:trHeight w:val=\"567\" w:hRule=\"exact\"/></w:trPr>")
        + cell(QStringLiteral("head"), QStringLiteral("<w:vMerge w:val=\"restart\"/>"))
        + cell(
            QStringLiteral("wide"), QStringLiteral("<w:gridSpan w:val=\"2\"/><w:tcMar><w:top w:w=\"144\"/></w:tcMar>"))
        + QStringLiteral("</w:tr><w:tr>") + cell(QString(), QStringLiteral("<w:vMerge/>"))
        + cell(QStringLiteral("b1"), QStringLiteral("<w:tcW w:w=\"720\" w:type=\"dxa\"/>"))
        + cell(QStringLiteral("c1"), QStringLiteral("<w:shd w:fill=\"00FF00\"/><w:vAlign w:val=\"center\"/>"))
        + QStringLiteral("</w:tr><w:tr>") + cell(QString(), QStringLiteral("<w:vMerge/>")) + cell(QStringLiteral("b2"))
        + QStringLiteral("<w:tc><w:tcPr/></w:tc></w:tr></w:tbl>");
    // The style makes the header row bold and colours the first band of rows blue. c1 has a fill
    // of its own, so it shows whether the cell or the band wins.
    const QString styles = QStringLiteral(
        "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:name w:val=\"Grid\"/>"
        "<w:tblStylePr w:type=\"firstRow\"><w:rPr><w:b/></w:rPr></w:tblStylePr>"
        "<w:tblStylePr w:type=\"band1Horz\"><w:tcPr><w:shd w:fill=\"0000FF\"/></w:tcPr></w:tblStylePr></w:style>");
    const platform::AttributedString text = read(paragraphOf(run(QStringLiteral("before"))) + table, styles);
    // The two cells that continue the merge leave no paragraph behind, or there would be empty
    // lines before b1 and b2. The last line break belongs to the cell without a paragraph.
    ASSERT_EQ(text.string(), QStringLiteral("before\nhead\nwide\nb1\nc1\nb2\n\n"));

    const auto head = cellAt(text, QStringLiteral("head"));
    ASSERT_TRUE(head);
    const std::shared_ptr<platform::TextTable> textTable = head->table();
    // The table's width is stated as "50%", with the sign in the value, and has to come out as the
    // number 50 with the percentage type rather than as 50 points.
    EXPECT_EQ(textTable->numberOfColumns(), 3);
    EXPECT_TRUE(textTable->collapsesBorders());
    EXPECT_DOUBLE_EQ(textTable->width(TextBlock::Layer::Border, TextBlock::Edge::MinY).value, 1);
    EXPECT_EQ(textTable->borderColor(TextBlock::Edge::MaxX), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(textTable->contentWidth(), 50);
    EXPECT_EQ(textTable->contentWidthValueType(), TextBlock::ValueType::Percentage);
    // The vertical merge: one block over three rows; the header row's exact height and bold text.
    EXPECT_EQ(head->rowSpan(), 3);
    // The exact height of 567 twentieths is 28.35 points, and the block holds the whole number 28.
    // As the rule is "exact", it is the height and not the minimum height, which the later table
    // without a rule uses. The content width of 72 is the first grid column.
    EXPECT_DOUBLE_EQ(head->value(TextBlock::Dimension::Height).value, 28);
    EXPECT_DOUBLE_EQ(head->contentWidth(), 72);
    EXPECT_TRUE(platform::FontManager::traits(fontAt(text, text.string().indexOf(QStringLiteral("head"))))
        & platform::BoldFontMask);
    // The merged cell reaches down to the table's last row. Its lower border is 0, while the one
    // towards the next column is 1.
    EXPECT_DOUBLE_EQ(head->width(TextBlock::Layer::Border, TextBlock::Edge::MaxY).value, 0);
    EXPECT_DOUBLE_EQ(head->width(TextBlock::Layer::Border, TextBlock::Edge::MaxX).value, 1);

    const auto wide = cellAt(text, QStringLiteral("wide"));
    ASSERT_TRUE(wide);
    // The cell's own top margin of 144 twentieths, 7.2 points, becomes a padding of 7. The left
    // padding of 6 comes from no setting in this file: it is what a cell gets when neither it nor
    // its table names a margin.
    EXPECT_EQ(wide->startingColumn(), 1);
    EXPECT_EQ(wide->columnSpan(), 2);
    EXPECT_DOUBLE_EQ(wide->width(TextBlock::Layer::Padding, TextBlock::Edge::MinY).value, 7);
    EXPECT_DOUBLE_EQ(wide->width(TextBlock::Layer::Padding, TextBlock::Edge::MinX).value, 6);
    // 36 + 36 points of columns with one gap of padding and right border between them.
    EXPECT_DOUBLE_EQ(wide->contentWidth(), 36 + 36 + 6 + 6 + 0);
    // The lower edge takes the border between rows, recognisable by its red, because another row
    // follows.
    EXPECT_DOUBLE_EQ(wide->width(TextBlock::Layer::Border, TextBlock::Edge::MaxY).value, 1);
    EXPECT_EQ(wide->borderColor(TextBlock::Edge::MaxY), QColor(255, 0, 0));

    // The cell is the second in its row and still starts in column 1, since the continued merge
    // takes up column 0. The first row below the header counts as an odd band, so it is blue, and
    // the header's bold does not reach it.
    const auto b1 = cellAt(text, QStringLiteral("b1"));
    ASSERT_TRUE(b1);
    EXPECT_EQ(b1->startingRow(), 1);
    EXPECT_EQ(b1->startingColumn(), 1);
    EXPECT_EQ(b1->backgroundColor(), QColor(0, 0, 255)); // the style's odd band
    EXPECT_DOUBLE_EQ(b1->width(TextBlock::Layer::Border, TextBlock::Edge::MinY).value, 1);
    EXPECT_FALSE(platform::FontManager::traits(fontAt(text, text.string().indexOf(QStringLiteral("b1"))))
        & platform::BoldFontMask);
    // The fill set on the cell itself replaces the band's blue, which its neighbour b1 in the same
    // row has.
    const auto c1 = cellAt(text, QStringLiteral("c1"));
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->backgroundColor(), QColor(0, 255, 0));
    EXPECT_EQ(c1->verticalAlignment(), TextBlock::VerticalAlignment::Middle);
    // An empty cell keeps a paragraph of its own in its place.
    const ParagraphStyle emptyCell = styleAt(text, text.length() - 1);
    ASSERT_EQ(emptyCell.textBlocks().size(), 1);
    const auto empty = std::dynamic_pointer_cast<platform::TextTableBlock>(emptyCell.textBlocks().first());
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->startingRow(), 2);
    EXPECT_EQ(empty->startingColumn(), 2);
    // Text before the table is outside it.
    EXPECT_TRUE(styleAt(text, 0).textBlocks().isEmpty());

    // A row's exceptions give its cells their margins, spacing and outer borders; a row without a height of its
    // own takes the table style's.
    const QString exceptions
        = QStringLiteral(
              "<w:tbl><w:tblPr><w:tblStyle w:val=\"Tall\"/></w:tblPr><w:tblGrid><w:gridCol w:w=\"1440\"/></w:tblGrid>"
              "<w:tr><w:tblPrEx><w:tblBorders><w:left w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" "
              "w:sz=\"4\"/>"
              "</w:tblBorders><w:tblCellMar><w:left w:w=\"200\" w:type=\"dxa\"/></w:tblCellMar>"
              "<w:tblCellSpacing w:w=\"40\" w:type=\"dxa\"/></w:tblPrEx>")
        + cell(QStringLiteral("only")) + QStringLiteral("</w:tr></w:tbl>");
    // One row whose exceptions are the sole source of its borders, left margin and spacing, while
    // the height comes from the style. As the style gives no height rule, the 400 twentieths are a
    // minimum of 20 points.
    const platform::AttributedString single = read(exceptions,
        QStringLiteral("<w:style w:type=\"table\" w:styleId=\"Tall\"><w:name w:val=\"Tall\"/>"
                       "<w:trPr><w:trHeight w:val=\"400\"/></w:trPr></w:style>"));
    const auto only = cellAt(single, QStringLiteral("only"));
    ASSERT_TRUE(only);
    EXPECT_DOUBLE_EQ(only->width(TextBlock::Layer::Border, TextBlock::Edge::MinX).value, 1);
    EXPECT_DOUBLE_EQ(only->width(TextBlock::Layer::Border, TextBlock::Edge::MaxX).value, 0);
    // Twentieths again: the left margin of 200 becomes a padding of 10, and the cell spacing of 40
    // becomes a margin of 2 on the block.
    EXPECT_DOUBLE_EQ(only->width(TextBlock::Layer::Padding, TextBlock::Edge::MinX).value, 10);
    EXPECT_DOUBLE_EQ(only->width(TextBlock::Layer::Margin, TextBlock::Edge::MinY).value, 2);
    EXPECT_DOUBLE_EQ(only->value(TextBlock::Dimension::MinimumHeight).value, 20);

    // The table style's row properties give the cell spacing too: its header row's own, else the style's;
    // a row's exceptions still win over both.
    const QString styledRows
        = QStringLiteral("<w:tbl><w:tblPr><w:tblStyle w:val=\"Spaced\"/><w:tblLook w:firstRow=\"1\"/></w:tblPr>"
                         "<w:tblGrid><w:gridCol w:w=\"1440\"/></w:tblGrid><w:tr>")
        + cell(QStringLiteral("head")) + QStringLiteral("</w:tr><w:tr>") + cell(QStringLiteral("body"))
        + QStringLiteral("</w:tr><w:tr><w:tblPrEx><w:tblCellSpacing w:w=\"100\" w:type=\"dxa\"/>"
                         "<w:shd w:val=\"clear\" w:fill=\"00FF00\"/></w:tblPrEx>")
        + cell(QStringLiteral("own")) + QStringLiteral("</w:tr></w:tbl>");
    // The spacing is set at three places with different values, so that the margin tells which one
    // was used: 20 in the style's header format, 60 in the style itself and 100 in the last row's
    // exceptions. As twentieths of a point these are 1, 3 and 5.
    const platform::AttributedString spaced = read(styledRows,
        QStringLiteral("<w:style w:type=\"table\" w:styleId=\"Spaced\"><w:name w:val=\"Spaced\"/>"
                       "<w:trPr><w:tblCellSpacing w:w=\"60\" w:type=\"dxa\"/></w:trPr>"
                       "<w:tblStylePr w:type=\"firstRow\"><w:trPr><w:tblCellSpacing w:w=\"20\" w:type=\"dxa\"/>"
                       "</w:trPr></w:tblStylePr></w:style>"));
    // A missing cell gives -1, a margin that none of the checks expects, so the failure names a
    // wrong number instead of ending the program on a null pointer.
    const auto margin = [&](const char* name) {
        const auto block = cellAt(spaced, QString::fromLatin1(name));
        return block ? block->width(TextBlock::Layer::Margin, TextBlock::Edge::MinY).value : -1.0;
    };
    EXPECT_DOUBLE_EQ(margin("head"), 1);
    EXPECT_DOUBLE_EQ(margin("body"), 3);
    EXPECT_DOUBLE_EQ(margin("own"), 5);
    const auto own = cellAt(spaced, QStringLiteral("own"));
    ASSERT_TRUE(own);
    // The fill stands in the row's exceptions and not in the cell, and the cell takes it as its
    // background.
    EXPECT_EQ(own->backgroundColor(), QColor(0, 255, 0));
}
