// Sections as the DOCX writer writes them: the section records of a compiled text, the section
// properties, the header and footer texts of each page kind with the section titles put in, their parts,
// and the pages LibreOffice makes of them.
#include "DocxRichSample.h"
#include "framework/docx/JXDocxWriter.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::MutableAttributedString;

namespace docxsections {

// Puts the name and data pairs in a map, so the tests can look a part up by its path in the
// package. The order of the parts is lost, and of two parts with one name the later would stay.
QMap<QString, QByteArray> partsOf(JXDocxWriter& writer)
{
    QMap<QString, QByteArray> parts;
    for (const auto& [name, data] : writer.packageParts())
        parts.insert(name, data);
    return parts;
}

// Gives an element's XML as a string, so the tests can compare it with exact markup, attribute
// order included.
QString xmlOf(const JXDocxElement& element)
{
    QByteArray out;
    element.appendXML(out);
    return QString::fromUtf8(out);
}

AttributedString plainText(const QString& string)
{
    return AttributedString(string, docxrichsample::plain());
}

// Lays one section record over the whole string, as a compiled text carries it. In these tests
// type 0 is an ordinary section, 1 one that starts on a right-hand page, 4 front matter and 8 back
// matter. The parent title is the same for all, so sections differ by title and type.
void appendSection(MutableAttributedString& text, const QString& string, const QString& title, qint64 type)
{
    textbuilders::append(text, string,
        docxrichsample::with(docxrichsample::plain(),
            {{JXDocxSectionInfoAttributeName,
                QVariantMap {{JXDocxSectionInfoTitleKey, title},
                    {JXDocxSectionInfoParentTitleKey, QStringLiteral("Part One")},
                    {JXDocxSectionInfoTypeKey, type}}}}));
}

// Front matter of two pages, then three chapters of four pages each, starting on the right: 150 lines of
// exactly 14 points, 46 to a page.
MutableAttributedString book()
{
    MutableAttributedString text;
    // The first form feed parts the two pages of the front matter. The second stands at the
    // section's edge, where the new section already starts a page, so the writer has to drop it.
    appendSection(text, QStringLiteral("Dedication\n\u000CContents\n\u000C"), QStringLiteral("Front"), 4);
    const QStringList titles {
        QStringLiteral("Chapter One"), QStringLiteral("Chapter Two"), QStringLiteral("Chapter Three")};
    for (const QString& title : titles) {
        QString body;
        // A Letter page with 72-point margins has 648 points for text, and 648 / 14 gives 46 full
        // lines. 150 lines are three full pages and 12 lines on a fourth. Four pages to a chapter,
        // after two of front matter, let each chapter start on an odd page with no blank page in
        // between, 14 pages in all.
        for (int line = 1; line <= 150; ++line)
            body += QStringLiteral("%1 line %2.\n").arg(title).arg(line);
        appendSection(text, body + QStringLiteral("\u000C"), title, 1);
    }
    platform::ParagraphStyle style;
    style.setMinimumLineHeight(14);
    style.setMaximumLineHeight(14);
    // Set over the whole text once it is complete, so the front matter has the same line height
    // too. The fixed height keeps the page count from depending on the metrics of the installed
    // font.
    text.addAttribute(
        platform::ParagraphStyleAttributeName, QVariant::fromValue(style), platform::Range(0, text.length()));
    return text;
}

QVariantMap bookAttributes()
{
    // With facing pages the plain header and footer serve the left-hand pages and the recto ones
    // the right-hand pages. The first-pages texts serve the front matter, because the regular ones
    // start after it; its "<$p-r>" is what prints as i and ii.
    return {{JXDocxHasDifferentFirstPages, true}, {JXDocxStartRegularHeaderAndFooterAfterFrontMatter, true},
        {JXDocxHasFacingPages, true},
        {JXDocxHeaderText, QVariant::fromValue(plainText(QStringLiteral("<$sectiontitle>")))},
        {JXDocxRectoHeaderText, QVariant::fromValue(plainText(QStringLiteral("The Long Book")))},
        {JXDocxFooterText, QVariant::fromValue(plainText(QStringLiteral("<$p>")))},
        {JXDocxRectoFooterText, QVariant::fromValue(plainText(QStringLiteral("<$p> of <$pagecount>")))},
        {JXDocxFirstPagesHeaderText, QVariant::fromValue(plainText(QStringLiteral("Opening pages")))},
        {JXDocxFirstPagesFooterText, QVariant::fromValue(plainText(QStringLiteral("<$p-r>")))}};
}

} // namespace docxsections

class JXDocxWriterSectionsTest : public TemporaryFolderTest { };

// The section records: page breaks at section edges go, a section left empty joins the next, the last
// section closes the body, front matter counts only when the regular headers start after it.
TEST_F(JXDocxWriterSectionsTest, SectionRecordsOfACompiledText)
{
    // No sections, no title tags: one section, nothing removed.
    {
        // Each block has a writer of its own, because checkSectionInfoForText leaves its results
        // in the writer's fields and also changes the text it is given. The form feed here lies
        // inside the single section, so it must stay.
        JXDocxWriter writer;
        MutableAttributedString text(docxsections::plainText(QStringLiteral("One\n\u000CTwo\n")));
        writer.checkSectionInfoForText(text);
        EXPECT_FALSE(writer.hasMultipleSections);
        EXPECT_EQ(text.string(), QStringLiteral("One\n\u000CTwo\n"));
        ASSERT_TRUE(writer.lastSectionInfo);
        EXPECT_EQ(writer.lastSectionInfo->value(QStringLiteral("SectionNum")).toInt(), 0);
    }
    // Two sections of one type, a title tag in the header: each section its own header number.
    {
        JXDocxWriter writer;
        writer.headerText = docxsections::plainText(QStringLiteral("<$SectionTitle>"));
        MutableAttributedString text;
        docxsections::appendSection(text, QStringLiteral("First\n\u000C"), QStringLiteral("A"), 0);
        // This break carries no section record and forms a stretch of its own between the two
        // sections. With the break that ends the first section and the one that starts the second,
        // three stand in a row, and the expected text keeps one.
        textbuilders::append(text, QStringLiteral("\u000C"), docxrichsample::plain());
        docxsections::appendSection(text, QStringLiteral("\u000CSecond\n"), QStringLiteral("B"), 0);
        writer.checkSectionInfoForText(text);
        EXPECT_TRUE(writer.hasMultipleSections);
        EXPECT_EQ(text.string(), QStringLiteral("First\n\u000CSecond\n")) << text.string().toStdString();
        // Both headers come from one text, but the titles put in make them different, so two
        // entries are needed. Equal texts share an entry, as the count of header parts in the book
        // test shows.
        ASSERT_EQ(writer.headerTextByRelID.size(), 2);
        QStringList headers;
        for (const AttributedString& header : std::as_const(writer.headerTextByRelID))
            headers.append(header.string());
        EXPECT_EQ(headers, QStringList({QStringLiteral("A"), QStringLiteral("B")}));
        // A section's record is left as an attribute on its text. The last one is read from
        // lastSectionInfo, since in WordprocessingML the last section's properties stand at the
        // end of the body and not in a paragraph.
        const QVariantMap first = text.attribute(JXDocxParaSectionAttributeName, 0).toMap();
        EXPECT_EQ(first.value(QStringLiteral("SectionNum")).toInt(), 0);
        ASSERT_TRUE(writer.lastSectionInfo);
        EXPECT_EQ(writer.lastSectionInfo->value(QStringLiteral("SectionNum")).toInt(), 1);
    }
    // Front matter: with the regular headers after it the first chapter is marked; without, the front
    // matter counts as ordinary.
    for (const bool startsAfter : {true, false}) {
        JXDocxWriter writer;
        writer.startsRegularHeaderAndFooterAfterFrontMatter = startsAfter;
        MutableAttributedString text;
        docxsections::appendSection(text, QStringLiteral("Front\n"), QStringLiteral("F"), 4);
        docxsections::appendSection(text, QStringLiteral("One\n"), QStringLiteral("C1"), 1);
        docxsections::appendSection(text, QStringLiteral("Two\n"), QStringLiteral("C2"), 1);
        writer.checkSectionInfoForText(text);
        const QVariantMap front = text.attribute(JXDocxParaSectionAttributeName, 0).toMap();
        // "Front\n" is six characters long, so position 6 is the first letter of "One".
        const QVariantMap one = text.attribute(JXDocxParaSectionAttributeName, 6).toMap();
        // When the regular headers do not wait for the front matter to end, the record's type is
        // changed from 4 to 0. The choice of header texts, which goes by the type, then treats the
        // section like any other.
        EXPECT_EQ(front.value(JXDocxSectionInfoTypeKey).toInt(), startsAfter ? 4 : 0);
        EXPECT_EQ(one.value(QStringLiteral("isFirstSectionAfterFrontMatter")).toBool(), startsAfter);
        // The mark belongs to the first chapter alone. On the second it would restart the page
        // numbers once more.
        EXPECT_FALSE(writer.lastSectionInfo->value(QStringLiteral("isFirstSectionAfterFrontMatter")).toBool());
    }
    // The columns marker alone in its paragraph goes with its paragraph; the text before it is one column.
    {
        JXDocxWriter writer;
        // The text has no section records, yet it becomes two sections: the title in one column
        // and the body in two. The marker's newline goes with it, otherwise an empty paragraph
        // would stay behind.
        writer.numberOfColumns = 2;
        MutableAttributedString text(
            docxsections::plainText(QStringLiteral("Title\n<<**columns_start_here**>>\nBody\n")));
        writer.checkSectionInfoForText(text);
        EXPECT_EQ(text.string(), QStringLiteral("Title\nBody\n"));
        EXPECT_TRUE(writer.hasMultipleSections);
        // Position 0 is in "Title"; position 6, just after "Title\n", is the first letter of
        // "Body" and must be free of the one-column mark.
        EXPECT_TRUE(text.attribute(QStringLiteral("_JXDocxNoColumns"), 0).toBool());
        EXPECT_FALSE(text.attribute(QStringLiteral("_JXDocxNoColumns"), 6).toBool());
    }
    // An empty section with no headers on blank sections gets the blank header and footer.
    {
        JXDocxWriter writer;
        writer.noHeaderOrFooterOnBlankSections = true;
        writer.headerText = docxsections::plainText(QStringLiteral("Head"));
        MutableAttributedString text;
        docxsections::appendSection(text, QStringLiteral("Words\n"), QStringLiteral("A"), 0);
        // Two spaces and a newline: a section with nothing but white space counts as empty.
        docxsections::appendSection(text, QStringLiteral("  \n"), QStringLiteral("B"), 0);
        writer.checkSectionInfoForText(text);
        // Zero or more means that a relationship number was given out. The footer takes the number
        // right after the header's, and the section properties then refer to the blank header by
        // it.
        EXPECT_GE(writer.blankHeaderRelID, 0);
        EXPECT_EQ(writer.blankFooterRelID, writer.blankHeaderRelID + 1);
        EXPECT_TRUE(writer.lastSectionInfo->value(QStringLiteral("isEmptySection")).toBool());
        const QString section = docxsections::xmlOf(writer.sectionElementForSectionInfo(*writer.lastSectionInfo));
        EXPECT_TRUE(section.contains(
            QStringLiteral("<w:headerReference w:type=\"default\" r:id=\"rId%1\"/>").arg(writer.blankHeaderRelID)))
            << section.toStdString();
    }
}

// The section properties by case: break kind, numbering restart, first-page flag and references; margins
// clamped at the page's edge; note settings; the schema's order.
TEST_F(JXDocxWriterSectionsTest, SectionPropertiesByCase)
{
    // A section record maps each page kind to the number of its header's relationship, so 11 under
    // "First" is written as rId11 with the type "first".
    const QVariantMap headers {{QStringLiteral("Default"), 10}, {QStringLiteral("First"), 11}};
    // Each case changes a new writer, passes one section record and names the markup that must and
    // must not appear. An empty record stands for a section about which nothing is known. Without
    // a recto text, facing pages write the same reference twice, as "even" and as "default", so
    // that both sides get the header.
    const struct {
        const char* name;
        std::function<void(JXDocxWriter&)> setUp;
        QVariantMap record;
        QStringList present;
        QStringList absent;
    } cases[] = {
        {"one section, different first pages numbered from zero",
            [](JXDocxWriter& w) { w.hasDifferentFirstPages = true; },
            {{QStringLiteral("SectionNum"), 0}, {QStringLiteral("headerRelIDs"), headers}},
            {QStringLiteral("<w:pgNumType w:start=\"0\"/>"), QStringLiteral("<w:titlePg/>"),
                QStringLiteral("<w:headerReference w:type=\"first\" r:id=\"rId11\"/>")},
            {QStringLiteral("<w:type ")}},
        {"counted first pages start at 1",
            [](JXDocxWriter& w) {
                w.hasDifferentFirstPages = true;
                // The opening page now counts as page 1. In the case above it is left out of the
                // count, so it is numbered 0 and the page after it becomes 1.
                w.countsFirstPages = true;
            },
            {{QStringLiteral("SectionNum"), 0}}, {QStringLiteral("<w:pgNumType w:start=\"1\"/>")}, {}},
        {"a right-hand start after the first", [](JXDocxWriter& w) { w.hasMultipleSections = true; },
            {{QStringLiteral("SectionNum"), 2}, {JXDocxSectionInfoTypeKey, 1}},
            {QStringLiteral("<w:type w:val=\"oddPage\"/>")}, {QStringLiteral("<w:pgNumType")}},
        {"a right-hand start numbered from zero",
            [](JXDocxWriter& w) {
                w.hasMultipleSections = true;
                // Numbering from zero shifts the parity: the first right-hand page is number 0,
                // the next ones 2 and 4. A right-hand start therefore has to ask for an even page,
                // where the case above asks for an odd one.
                w.hasDifferentFirstPages = true;
            },
            {{QStringLiteral("SectionNum"), 2}, {JXDocxSectionInfoTypeKey, 1}},
            {QStringLiteral("<w:type w:val=\"evenPage\"/>")}, {}},
        {"continuous after the columns marker", [](JXDocxWriter& w) { w.hasMultipleSections = true; },
            {{QStringLiteral("SectionNum"), 1}, {JXDocxSectionInfoTypeKey, 1}, {QStringLiteral("continuous"), true}},
            {QStringLiteral("<w:type w:val=\"continuous\"/>")}, {}},
        {"facing pages without a recto text", [](JXDocxWriter& w) { w.hasFacingPages = true; },
            {{QStringLiteral("SectionNum"), 1},
                {QStringLiteral("headerRelIDs"), QVariantMap {{QStringLiteral("Default"), 7}}}},
            {QStringLiteral("<w:headerReference w:type=\"even\" r:id=\"rId7\"/><w:headerReference w:type=\"default\" "
                            "r:id=\"rId7\"/>")},
            {QStringLiteral("<w:titlePg")}},
        {"first chapter after the front matter restarts",
            [](JXDocxWriter& w) {
                w.hasMultipleSections = true;
                w.hasDifferentFirstPages = true;
                // All three settings together bring the restart: the front matter has its own
                // numbers, and the first chapter after it begins again at 1.
                w.startsRegularHeaderAndFooterAfterFrontMatter = true;
            },
            {{QStringLiteral("SectionNum"), 1}, {QStringLiteral("isFirstSectionAfterFrontMatter"), true}},
            {QStringLiteral("<w:pgNumType w:start=\"1\"/>")}, {}},
        {"a tall header line never puts the header beyond the page",
            [](JXDocxWriter& w) {
                // QMarginsF takes left, top, right and bottom, so the top margin is the 6. A line
                // of header text is taller than that, and the distance from the page's edge would
                // fall below zero if it were not held there.
                w.pageMargins = QMarginsF(72, 6, 72, 72);
                w.headerText = docxsections::plainText(QStringLiteral("Head"));
            },
            {}, {QStringLiteral("w:header=\"0\"")}, {}},
        {"notes numbered by section, endnotes in capitals",
            [](JXDocxWriter& w) {
                // The expected string runs from the footnote settings straight into the endnote
                // settings, so it checks their order as well. Restart code 2 gives eachSect, and
                // the endnotes, with no restart set, get no numRestart.
                w.documentAttributes = {{JXDocxFootnoteNumberingRestartType, 2}, {JXDocxFootnoteNumberingType, 1},
                    {JXDocxEndnoteNumberingType, 4}, {JXDocxLayoutOrientationVertical, true}};
                // The number of columns is written here as w:num, while the one-column example at
                // the end has the spacing alone. 360 twentieths are 18 points between columns.
                w.numberOfColumns = 3;
            },
            {},
            {QStringLiteral(
                 "<w:footnotePr><w:numFmt w:val=\"lowerLetter\"/><w:numRestart w:val=\"eachSect\"/></w:footnotePr>"
                 "<w:endnotePr><w:numFmt w:val=\"upperRoman\"/></w:endnotePr>"),
                QStringLiteral("<w:cols w:num=\"3\" w:space=\"360\"/>"),
                QStringLiteral("<w:textDirection w:val=\"tbRl\"/>")},
            {}},
        {"endnote code 3 writes no endnote settings",
            [](JXDocxWriter& w) {
                w.documentAttributes = {{JXDocxEndnoteNumberingType, 3}};
            },
            {}, {}, {QStringLiteral("<w:endnotePr")}},
    };
    for (const auto& c : cases) {
        // A new writer for each case, so the settings of one do not reach the next.
        JXDocxWriter writer;
        c.setUp(writer);
        const QString section = docxsections::xmlOf(writer.sectionElementForSectionInfo(c.record));
        for (const QString& part : c.present)
            EXPECT_TRUE(section.contains(part)) << c.name << ": " << section.toStdString();
        for (const QString& part : c.absent)
            EXPECT_FALSE(section.contains(part)) << c.name << ": " << section.toStdString();
    }
    // The worked example: a Letter page, 72-point margins, no header text.
    JXDocxWriter writer;
    // The sizes are in twentieths of a point: 612 * 20 = 12240 and 792 * 20 = 15840 for the page,
    // 72 * 20 = 1440 for the margins. An empty record gives no break kind, numbering or
    // references. The comparison is exact because the schema fixes the order of these elements.
    EXPECT_EQ(docxsections::xmlOf(writer.sectionElementForSectionInfo({})),
        QStringLiteral("<w:sectPr><w:pgSz w:w=\"12240\" w:h=\"15840\"/><w:pgMar w:top=\"1440\" w:right=\"1440\" "
                       "w:bottom=\"1440\" w:left=\"1440\" w:header=\"600\" w:footer=\"600\" w:gutter=\"0\"/>"
                       "<w:cols w:space=\"360\"/><w:docGrid w:linePitch=\"360\"/></w:sectPr>"));
}

// The header and footer texts by page kind, the section titles put in (in capitals, with their emphasis
// markers), and the page-number tags cut out as fields.
TEST_F(JXDocxWriterSectionsTest, HeaderVariantsTitlesAndPageFields)
{
    JXDocxWriter writer;
    writer.hasDifferentFirstPages = true;
    writer.hasFacingPages = true;
    writer.hasDifferentBackPages = true;
    // The spelling of the tag decides the case of the title: in small letters it gives "Rain" as
    // it stands, in capitals it gives "WEATHER".
    writer.headerText = docxsections::plainText(QStringLiteral("<$sectiontitle>"));
    writer.rectoHeaderText = docxsections::plainText(QStringLiteral("<$SECTIONPARENTTITLE>"));
    writer.firstPagesHeaderText = docxsections::plainText(QStringLiteral("First"));
    // Writes the map as "kind=text" pairs. QMap keeps its keys sorted, so the order in the
    // expected strings is alphabetical and stays the same.
    const auto keys = [](const QMap<QString, AttributedString>& texts) {
        QStringList found;
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            found.append(it.key() + u'=' + it.value().string());
        return found.join(u',');
    };
    // An ordinary section gets the regular texts for its left and right pages. The first-page text
    // joins them just when the section is the first of the document, which is the one difference
    // between the next two checks.
    const QVariantMap chapter {{JXDocxSectionInfoTitleKey, QStringLiteral("Rain")},
        {JXDocxSectionInfoParentTitleKey, QStringLiteral("Weather")}, {JXDocxSectionInfoTypeKey, 0}};
    EXPECT_EQ(keys(writer.headerTextsForSectionInfo_isFirstSection(chapter, true)),
        QStringLiteral("Default=Rain,First=First,Recto=WEATHER"));
    EXPECT_EQ(keys(writer.headerTextsForSectionInfo_isFirstSection(chapter, false)),
        QStringLiteral("Default=Rain,Recto=WEATHER"));
    // In front matter the first-pages text takes the place of the default on all pages, so there
    // is no separate "First" or "Recto" entry.
    EXPECT_EQ(keys(writer.headerTextsForSectionInfo_isFirstSection(QVariantMap {{JXDocxSectionInfoTypeKey, 4}}, false)),
        QStringLiteral("Default=First"));
    // Back matter with different back pages but no text of its own: no header at all.
    EXPECT_EQ(keys(writer.headerTextsForSectionInfo_isFirstSection(QVariantMap {{JXDocxSectionInfoTypeKey, 8}}, false)),
        QString());
    // A record without a title still gives readable text and does not leave the header empty.
    EXPECT_EQ(writer
                  .headerOrFooterTextWithSectionTitlesFromText_sectionInfo(
                      docxsections::plainText(QStringLiteral("<$sectiontitle>")), QVariantMap())
                  .string(),
        QStringLiteral("Untitled Section"));

    writer.convertMarkdownInSectionTitles = true;
    // The brackets show that the text around the tag is kept. The last asterisk has no partner, so
    // it marks nothing and stays in the title.
    const AttributedString converted = writer.headerOrFooterTextWithSectionTitlesFromText_sectionInfo(
        docxsections::plainText(QStringLiteral("[<$sectiontitle>]")),
        QVariantMap {{JXDocxSectionInfoTitleKey, QStringLiteral("**Bold** *slant* lone*")}});
    EXPECT_EQ(converted.string(), QStringLiteral("[Bold slant lone*]"));
    // Positions in "[Bold slant lone*]": 1 is the B, 6 the s of "slant" and 12 the l of "lone".
    // The last must not be italic, or the unpaired asterisk would have taken effect.
    const QFont bold = converted.attribute(platform::FontAttributeName, 1).value<QFont>();
    const QFont slant = converted.attribute(platform::FontAttributeName, 6).value<QFont>();
    EXPECT_TRUE(bold.bold());
    EXPECT_TRUE(slant.italic());
    EXPECT_FALSE(converted.attribute(platform::FontAttributeName, 12).value<QFont>().italic());

    // Tags become pieces of their own, in any mix of capitals and with their spelling kept. The
    // pieces joined together give the text back unchanged.
    EXPECT_EQ(JXDocxWriter::stringSplitByHeaderFooterSpecialTags(QStringLiteral("Page <$P> of <$pagecount> (<$p-R>)")),
        QStringList({QStringLiteral("Page "), QStringLiteral("<$P>"), QStringLiteral(" of "),
            QStringLiteral("<$pagecount>"), QStringLiteral(" ("), QStringLiteral("<$p-R>"), QStringLiteral(")")}));
    // A text with no newline is one paragraph, so one entry is expected, with both fields inside
    // it.
    const QList<JXDocxParagraphRunInfo> runs
        = writer.headerFooterRunsFromText(docxsections::plainText(QStringLiteral("Page <$p> of <$pagecount>")));
    ASSERT_EQ(runs.size(), 1);
    const QString paragraph = docxsections::xmlOf(writer.paragraphElementForParagraphRunInfo(runs.first(), 1));
    EXPECT_TRUE(paragraph.contains(QStringLiteral("<w:instrText>PAGE \\* MERGEFORMAT</w:instrText>")));
    EXPECT_TRUE(paragraph.contains(QStringLiteral("<w:instrText>NUMPAGES \\* MERGEFORMAT</w:instrText>")));
    // In XML the tag's angle brackets are escaped, so this is how it would look if it had stayed
    // in the text beside the field.
    EXPECT_FALSE(paragraph.contains(QStringLiteral("&lt;$p&gt;")));
}

// A book of front matter and three chapters starting on the right, with facing pages and different first
// pages: distinct texts give header.xml, header1.xml ... with their relationships, and LibreOffice prints
// the expected header and footer on every page.
TEST_F(JXDocxWriterSectionsTest, ABookPrintsItsHeadersAndFootersByPage)
{
    {
        JXDocxWriter writer(docxsections::book());
        const QVariantMap attributes = docxsections::bookAttributes();
        // Both calls come before the parts are made: the header texts and the flags that choose
        // between them must be known when the sections are written.
        writer.setDocumentAttributes(attributes);
        writer.applyWriterSettings(attributes);
        const QMap<QString, QByteArray> parts = docxsections::partsOf(writer);
        QStringList headers;
        for (const QString& name : parts.keys())
            if (name.startsWith(QLatin1String("word/header")))
                headers.append(name);
        // Opening pages, the recto text and the three chapter titles.
        EXPECT_EQ(headers.size(), 5) << headers.join(u' ').toStdString();
        EXPECT_TRUE(headers.contains(QStringLiteral("word/header.xml")));
        EXPECT_TRUE(headers.contains(QStringLiteral("word/header1.xml")));
        const QString rels = QString::fromUtf8(parts.value(QStringLiteral("word/_rels/document.xml.rels")));
        const QString types = QString::fromUtf8(parts.value(QStringLiteral("[Content_Types].xml")));
        for (const QString& name : std::as_const(headers)) {
            // Relationship targets are relative to the word folder, so "header1.xml" is searched
            // for there. The content types name the part by its full path with a leading slash,
            // "/word/header1.xml".
            const QString file = name.mid(QStringLiteral("word/").size());
            EXPECT_TRUE(rels.contains(QStringLiteral("relationships/header\" Target=\"%1\"").arg(file)))
                << file.toStdString();
            EXPECT_TRUE(types.contains(QStringLiteral("PartName=\"/%1\"").arg(name)));
        }
        const QString document = QString::fromUtf8(parts.value(QStringLiteral("word/document.xml")));
        // Collects the ids of both header and footer references, since the pattern starts at
        // "Reference". An id with no relationship would leave the reference pointing at nothing.
        for (const QString& id : [&] {
                 QStringList ids;
                 QRegularExpressionMatchIterator it
                     = QRegularExpression(QStringLiteral("Reference w:type=\"[a-z]+\" r:id=\"([^\"]+)\""))
                           .globalMatch(document);
                 while (it.hasNext())
                     ids.append(it.next().captured(1));
                 return ids;
             }())
            EXPECT_TRUE(rels.contains(QStringLiteral("Id=\"%1\"").arg(id))) << id.toStdString();
        // One for the front matter and one for each of the three chapters.
        EXPECT_EQ(document.count(QStringLiteral("<w:sectPr>")), 4);
        // A page break left just before a paragraph with section properties would add an empty
        // page and shift all the pages checked below.
        EXPECT_FALSE(document.contains(QStringLiteral("<w:br w:type=\"page\"/></w:r></w:p><w:p><w:pPr><w:sectPr")));
    }

    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("pdftotext");
    const QString path = pathFor(QStringLiteral("Book.docx"));
    platform::Error error;
    ASSERT_TRUE(JXDocxWriter::writeAttributedString_toPath_attributes_error(
        docxsections::book(), path, docxsections::bookAttributes(), &error));
    const QString out = pathFor(QStringLiteral("pdf"));
    QDir().mkpath(out);
    ASSERT_EQ(testtools::convertWithLibreOffice(path, QStringLiteral("pdf"), out).exitCode, 0);
    const QString pdf = out + QStringLiteral("/Book.pdf");
    // The exit code alone does not show that a file was written, and without one each page below
    // would fail with a less useful message.
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // Page by page: the first and the last line of text.
    const struct {
        // The page's position in the PDF, counted from 1, and not the number printed on it. After
        // the two pages of front matter the printed number is two less, so page 3 prints "1 of
        // 14", while the total still counts all 14. Odd pages are right-hand ones and show the
        // book's title, even ones the chapter's.
        int page;
        const char* header;
        const char* footer;
    } pages[] = {
        {1, "Opening pages", "i"},
        {2, "Opening pages", "ii"},
        {3, "The Long Book", "1 of 14"},
        {4, "Chapter One", "2"},
        {5, "The Long Book", "3 of 14"},
        {6, "Chapter One", "4"},
        {7, "The Long Book", "5 of 14"},
        {8, "Chapter Two", "6"},
        {10, "Chapter Two", "8"},
        {11, "The Long Book", "9 of 14"},
        {12, "Chapter Three", "10"},
        {14, "Chapter Three", "12"},
    };
    for (const auto& expected : pages) {
        // The same number as first and last page takes out a single page, and "-" sends it to
        // standard output. The layout option keeps the lines in their place on the page, so the
        // header comes first and the footer last.
        const QString page = QString::fromUtf8(testtools::runTool(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(expected.page), QStringLiteral("-l"),
                QString::number(expected.page), pdf, QStringLiteral("-")})
                                                   .standardOutput);
        QStringList lines;
        for (const QString& line : page.split(u'\n'))
            if (!line.trimmed().isEmpty() && !line.contains(u'\f'))
                lines.append(line.trimmed());
        // first() and last() must not be called on an empty list, so a page without text stops the
        // test here.
        ASSERT_GE(lines.size(), 1) << expected.page;
        // pdftotext may close up the spaces around a dash.
        const auto squeezed = [](QString line) { return line.remove(u' '); };
        EXPECT_EQ(lines.first(), QLatin1String(expected.header))
            << "page " << expected.page << ": " << page.toStdString();
        // Both sides lose their spaces, so "1 of 14" is compared as "1of14". The header above is
        // compared with its spaces.
        EXPECT_EQ(squeezed(lines.last()), squeezed(QLatin1String(expected.footer)))
            << "page " << expected.page << ": " << page.toStdString();
    }
}
