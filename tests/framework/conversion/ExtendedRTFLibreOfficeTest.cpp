// The extended RTF writer's output as a word processor reads it: LibreOffice headless converts it to ODT
// (styles, notes, comments, bookmarks, columns, widows, keep-with-next) and to PDF (headers, footers and
// page numbers of each section).
#include "ExtendedRTFTexts.h"

#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/io/DocumentAttributes.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QFileInfo>
#include <QFont>
#include <QSizeF>
#include <gtest/gtest.h>

using namespace platform;
using namespace extendedrtftexts;

namespace {

// An element or attribute name in any namespace.
QString e(const QString& name)
{
    // local-name() leaves out the namespace prefix, so xmllint needs no namespace declared for the
    // expressions.
    return QStringLiteral("*[local-name()='%1']").arg(name);
}
QString a(const QString& name)
{
    // The same test on the attribute axis; the result can stand inside a predicate or as the last
    // step of a path.
    return QStringLiteral("@*[local-name()='%1']").arg(name);
}

class ExtendedRTFLibreOffice : public TemporaryFolderTest {
protected:
    // Writes the RTF and converts it; the path of the result.
    QString convert(const QByteArray& rtf, const QString& format)
    {
        // The name is fixed because LibreOffice names its result after the input: "written.rtf"
        // becomes "written.odt" or "written.pdf" in the same folder. A second conversion to the
        // same format in one test would replace the first.
        const QString input = writeFile(QStringLiteral("written.rtf"), rtf);
        const testtools::ToolResult conversion = testtools::convertWithLibreOffice(input, format, folder());
        // An ASSERT needs a function returning void, so a failure is just noted here and the path
        // comes back all the same. The tests therefore check that the file exists before they read
        // it.
        EXPECT_EQ(conversion.exitCode, 0) << conversion.standardError.toStdString();
        return pathFor(QStringLiteral("written.") + format);
    }
    // One member of the ODT package, saved as a file of its own.
    QString member(const QString& odt, const QString& name)
    {
        // With -p, unzip writes the member's bytes to standard output and nothing else, so they
        // can be saved as they are.
        const testtools::ToolResult unzip
            = testtools::runTool(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, name});
        EXPECT_EQ(unzip.exitCode, 0);
        return writeFile(name, unzip.standardOutput);
    }
    // The answer comes back as text, a count too, so callers compare with "1" or use toInt(). A
    // failed query prints no result, and an empty string equals none of the expected values.
    static QString xpath(const QString& file, const QString& expression)
    {
        const testtools::ToolResult result
            = testtools::runTool(QStringLiteral("xmllint"), {QStringLiteral("--xpath"), expression, file});
        // xmllint ends its output with a newline, which would spoil the comparisons.
        return QString::fromUtf8(result.standardOutput).trimmed();
    }
};

TEST_F(ExtendedRTFLibreOffice, StylesNotesCommentsBookmarksColumnsAndKeepWithNext)
{
    REQUIRE_TOOL("soffice");
    const MutableAttributedString text = richText();
    const std::optional<QByteArray> rtf
        = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
            text, Range(0, text.length()), richDocumentAttributes(), richOptions());
    ASSERT_TRUE(rtf);
    const QString odt = convert(*rtf, QStringLiteral("odt"));
    ASSERT_TRUE(QFileInfo::exists(odt));
    // In an ODT package, styles.xml holds the named styles, while content.xml holds the text and
    // the automatic styles made for it. A check has to ask the right one, or both.
    const QString styles = member(odt, QStringLiteral("styles.xml"));
    const QString content = member(odt, QStringLiteral("content.xml"));

    // ODF encodes a space in a style's name and keeps the readable form as its display name:
    // "Heading 1" is stored as "Heading_20_1". A name that needs no encoding may have no display
    // name, so either attribute may match.
    const auto style = [&](const QString& family, const QString& name) {
        return QStringLiteral("//%1[%2='%3'][%4='%5' or %6='%5']")
            .arg(e(QStringLiteral("style")), a(QStringLiteral("family")), family, a(QStringLiteral("display-name")),
                name, a(QStringLiteral("name")));
    };
    // The style sheet's styles, one name beyond ASCII; the unused style stays out.
    EXPECT_EQ(
        xpath(styles, QStringLiteral("count(%1)").arg(style(QStringLiteral("paragraph"), QStringLiteral("Heading 1")))),
        QStringLiteral("1"));
    EXPECT_EQ(xpath(styles, QStringLiteral("count(%1)").arg(style(QStringLiteral("paragraph"), bodyStyleName()))),
        QStringLiteral("1"));
    // Character styles belong to the family "text" in ODF.
    EXPECT_EQ(xpath(styles, QStringLiteral("count(%1)").arg(style(QStringLiteral("text"), QStringLiteral("Stress")))),
        QStringLiteral("1"));
    EXPECT_EQ(
        xpath(styles, QStringLiteral("count(%1)").arg(style(QStringLiteral("paragraph"), QStringLiteral("Unused")))),
        QStringLiteral("0"));
    // "Heading 1" is the first outline level and keeps with the next paragraph.
    const QString heading = style(QStringLiteral("paragraph"), QStringLiteral("Heading 1"));
    EXPECT_EQ(xpath(styles, QStringLiteral("string(%1/%2)").arg(heading, a(QStringLiteral("default-outline-level")))),
        QStringLiteral("1"));
    // The property is not on the style itself but on its paragraph-properties child, hence the
    // extra step in the path.
    EXPECT_EQ(xpath(styles,
                  QStringLiteral("string(%1/%2/%3)")
                      .arg(heading, e(QStringLiteral("paragraph-properties")), a(QStringLiteral("keep-with-next")))),
        QStringLiteral("always"));

    // Paragraphs use their styles (through LibreOffice's automatic styles).
    const auto parentOf = [&](const QString& paragraph) {
        // Finds the automatic style with the name that the paragraph uses and gives its parent,
        // the named style. A paragraph that used a named style directly would give an empty
        // string.
        return xpath(content,
            QStringLiteral("string(//%1/%2[%3=string(%4/%5)]/%6)")
                .arg(e(QStringLiteral("automatic-styles")), e(QStringLiteral("style")), a(QStringLiteral("name")),
                    paragraph, a(QStringLiteral("style-name")), a(QStringLiteral("parent-style-name"))));
    };
    // The parentheses matter: (//h)[1] is the first heading of the document, while //h[1] would be
    // the first one within each parent.
    const QString firstHeading = QStringLiteral("(//%1)[1]").arg(e(QStringLiteral("h")));
    // Starts below the element called text, so paragraphs elsewhere in the file, such as in the
    // style definitions, cannot come first.
    const QString bodyParagraph
        = QStringLiteral("(//%1//%2)[1]").arg(e(QStringLiteral("text")), e(QStringLiteral("p")));
    // The parent is given by its encoded name, in which _20_ stands for the space.
    EXPECT_EQ(parentOf(firstHeading), QStringLiteral("Heading_20_1"));
    EXPECT_EQ(parentOf(bodyParagraph), bodyStyleName());
    EXPECT_EQ(xpath(content, QStringLiteral("string(%1/%2)").arg(firstHeading, a(QStringLiteral("outline-level")))),
        QStringLiteral("1"));
    // The span names its character style directly, so no automatic style has to be followed here.
    EXPECT_EQ(
        xpath(content,
            QStringLiteral("count(//%1[%2='Stress'])").arg(e(QStringLiteral("span")), a(QStringLiteral("style-name")))),
        QStringLiteral("1"));
    // The paragraph after the kept heading has the heading's size and weight nowhere.
    EXPECT_EQ(xpath(content,
                  QStringLiteral("count(//%1/%2[%3=%4//%5/%6]/%7[%8='bold' or %9='18pt'])")
                      .arg(e(QStringLiteral("automatic-styles")), e(QStringLiteral("style")), a(QStringLiteral("name")),
                          bodyParagraph, e(QStringLiteral("span")), a(QStringLiteral("style-name")),
                          e(QStringLiteral("text-properties")), a(QStringLiteral("font-weight")),
                          a(QStringLiteral("font-size")))),
        QStringLiteral("0"));

    // Notes and comments with their authors.
    const auto count = [&](const QString& path) { return xpath(content, QStringLiteral("count(%1)").arg(path)); };
    // ODF uses one element for both kinds of note, and note-class tells them apart.
    EXPECT_EQ(
        count(QStringLiteral("//%1[%2='footnote']").arg(e(QStringLiteral("note")), a(QStringLiteral("note-class")))),
        QStringLiteral("1"));
    EXPECT_EQ(
        count(QStringLiteral("//%1[%2='endnote']").arg(e(QStringLiteral("note")), a(QStringLiteral("note-class")))),
        QStringLiteral("1"));
    // Exactly two annotations, and below one for each author, so no comment is doubled or loses
    // its author.
    EXPECT_EQ(count(QStringLiteral("//%1").arg(e(QStringLiteral("annotation")))), QStringLiteral("2"));
    for (const QString& author : {QStringLiteral("Ann Author"), QStringLiteral("Bob Writer")})
        EXPECT_EQ(count(QStringLiteral("//%1/%2[.='%3']")
                            .arg(e(QStringLiteral("annotation")), e(QStringLiteral("creator")), author)),
            QStringLiteral("1"))
            << author.toStdString();

    // The bookmark and the page reference to it.
    EXPECT_EQ(count(QStringLiteral("//%1[%2='%3']")
                        .arg(e(QStringLiteral("bookmark-start")), a(QStringLiteral("name")), bookmarkName())),
        QStringLiteral("1"));
    // Besides its target, the format is checked: a reference that showed the bookmarked text in
    // place of the page would not count.
    EXPECT_EQ(count(QStringLiteral("//%1[%2='%3'][%4='page']")
                        .arg(e(QStringLiteral("bookmark-ref")), a(QStringLiteral("ref-name")), bookmarkName(),
                            a(QStringLiteral("reference-format")))),
        QStringLiteral("1"));

    // Two columns and widow control.
    const QString columns
        = QStringLiteral("count(//%1[%2='2'])").arg(e(QStringLiteral("columns")), a(QStringLiteral("column-count")));
    // Columns may be written as a section's style in content.xml or as a page layout in
    // styles.xml. Either will do, so the counts are added.
    EXPECT_EQ(xpath(content, columns).toInt() + xpath(styles, columns).toInt() > 0, true);
    const QString widows
        = QStringLiteral("count(//%1[%2])").arg(e(QStringLiteral("paragraph-properties")), a(QStringLiteral("widows")));
    // Widow control too may land in a named style or in an automatic one.
    EXPECT_GT(xpath(content, widows).toInt() + xpath(styles, widows).toInt(), 0);
}

// Front matter (roman numbers), two regular sections (one of a single page) and back matter, with first
// pages, facing pages and back pages: each printed page shows the header of its kind and number.
TEST_F(ExtendedRTFLibreOffice, SectionsPrintTheirHeadersAndNumbers)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("pdftotext");
    QFont font(QStringLiteral("Helvetica"));
    // At 12 points, 70 lines need at least 840 points, more than the 648 that the page below
    // leaves between its margins (792 - 2 * 72). A long section thus runs over onto a second page,
    // and one of three lines stays on a single page.
    font.setPointSizeF(12);
    MutableAttributedString text;
    // Appends one section. The title goes into the section info, where the header's
    // <$sectiontitle> finds it, and into each line, by which a printed page is recognised.
    const auto section = [&](const QString& title, int lines, const QVariantMap& flags, bool pageBreakBefore) {
        // Sections are parted by a form feed in a run of its own without section info. The first
        // section has none, as it would begin with an empty page.
        if (pageBreakBefore)
            text.append(AttributedString(QString(QChar(0x000C)), {{FontAttributeName, font}}));
        QVariantMap info = flags;
        info.insert(JXRTFSectionTitle, title);
        QString body;
        for (int line = 1; line <= lines; ++line)
            body += QStringLiteral("%1 line %2 of the section's text.\n").arg(title).arg(line);
        // Takes off the last newline, so that no empty paragraph stands between the section's last
        // line and the page break.
        body.chop(1);
        // One run carries the info over the whole body, so the section reaches as far as its text.
        text.append(AttributedString(body, {{FontAttributeName, font}, {JXRTFSectionInfoAttributeName, info}}));
    };
    // The printed pages follow from the lengths: Preface takes 1 and 2, Chapter 3 and 4, Interlude
    // 5, and Appendix starts on 6.
    section(QStringLiteral("Preface"), 70, {{JXRTFSectionIsPartOfFrontMatter, true}}, false);
    section(QStringLiteral("Chapter"), 70, {}, true);
    section(QStringLiteral("Interlude"), 3, {}, true);
    section(QStringLiteral("Appendix"), 70, {{JXRTFSectionIsPartOfBackMatter, true}}, true);
    // Each kind of header has a word of its own, so the text of a page tells which one was used.
    // <$p> prints the page number and <$p-r> prints it in roman numerals.
    const QVariantMap options {{JXRTFHeaderString, QStringLiteral("RIGHTHEAD <$p>")},
        {JXRTFAlternateHeaderString, QStringLiteral("LEFTHEAD <$p>")},
        {JXRTFFirstPageHeaderString, QStringLiteral("FRONTHEAD <$p-r>")},
        {JXRTFBackPagesHeaderString, QStringLiteral("BACKHEAD <$sectiontitle> <$p>")}, {JXRTFDifferentFirstPages, true},
        {JXRTFStartRegularHeaderAndFooterAfterFrontMatter, true}, {JXRTFHasFacingPages, true},
        {JXRTFDifferentBackPages, true}, {JXRTFNoHeaderOrFooterOnSinglePages, true}};
    const QVariantMap page {{PaperSizeDocumentAttribute, QSizeF(612, 792)}, {LeftMarginDocumentAttribute, 72.0},
        {RightMarginDocumentAttribute, 72.0}, {TopMarginDocumentAttribute, 72.0},
        {BottomMarginDocumentAttribute, 72.0}};
    const std::optional<QByteArray> rtf
        = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes_RTFAttributes(
            text, Range(0, text.length()), page, options);
    ASSERT_TRUE(rtf);
    const QString pdf = convert(*rtf, QStringLiteral("pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // Takes the text of one page: -f and -l name the same page, and the last "-" sends the text to
    // standard output.
    const auto pageText = [&](int number) {
        const testtools::ToolResult result = testtools::runTool(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(number), QStringLiteral("-l"),
                QString::number(number), pdf, QStringLiteral("-")});
        // Turns the padding of the layout and the line ends into single spaces, so header and body
        // can be searched as one line that begins with the header.
        return QString::fromUtf8(result.standardOutput).simplified();
    };
    struct Expected {
        int page;
        QString header;
        QString body;
    };
    const Expected pages[] = {
        {1, QStringLiteral("FRONTHEAD i"), QStringLiteral("Preface line 1 ")},
        {2, QStringLiteral("FRONTHEAD ii"), QStringLiteral("Preface line 70 ")},
        {3, QStringLiteral("RIGHTHEAD 1"), QStringLiteral("Chapter line 1 ")},
        {4, QStringLiteral("LEFTHEAD 2"), QStringLiteral("Chapter line 70 ")},
        {5, QString(), QStringLiteral("Interlude line 1 ")},
        {6, QStringLiteral("BACKHEAD Appendix"), QStringLiteral("Appendix line 1 ")},
    };
    for (const Expected& expected : pages) {
        const QString shown = pageText(expected.page);
        EXPECT_TRUE(shown.contains(expected.body)) << expected.page << ": " << shown.left(300).toStdString();
        // Every text starts with an empty string, so startsWith() would prove nothing for a page
        // without a header. All four header words are looked for instead.
        if (expected.header.isEmpty()) {
            for (const char* header : {"FRONTHEAD", "RIGHTHEAD", "LEFTHEAD", "BACKHEAD"})
                EXPECT_FALSE(shown.contains(QLatin1String(header)))
                    << expected.page << ": " << shown.left(300).toStdString();
        } else {
            EXPECT_TRUE(shown.startsWith(expected.header)) << expected.page << ": " << shown.left(300).toStdString();
        }
    }
}

} // namespace
