// Print and PDF output of a compile: the page view prepared from the compiled text (page numbers, page
// references, recto and verso starts, left-out and blank pages), the headers and footers of each page kind,
// and the finished PDF file (links, outline, document information) read back with the poppler tools and qpdf.
#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compile/PLMCompilePrintJob.h"
#include "app/compile/PLMCompilePrintPages.h"
#include "app/compile/PLMPDFFinishing.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextStorage.h"
#include "tests/support/PictureBytes.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QMap>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/xattr.h>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;
using namespace compiletest;

namespace compileprintoutputtest {

// Runs the program to its end, for at most a minute, and returns what it wrote to standard output,
// read as UTF-8. Standard error is not part of the result, and a program that cannot start gives
// an empty string. The exit code is handed over only if the caller passes a place for it, as the
// qpdf --check calls do.
QString runTool(const QString& program, const QStringList& arguments, int* exitCode = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of one page, its runs of spaces made single.
QString pageText(const QString& pdf, int page)
{
    // The same number is the first and the last page, so pdftotext reads just one. With -layout,
    // header, body and footer come in the order they stand on the page, and simplified() turns
    // line ends into spaces too, so a search may run across lines.
    const QString n = QString::number(page);
    QString text = runTool(QStringLiteral("pdftotext"), {"-f", n, "-l", n, "-layout", pdf, "-"});
    return text.simplified();
}

// Takes the first line that starts with the key and its colon, so "Pages" finds "Pages: 8" and
// gives "8". Asking for the colon keeps a key from matching a longer one that begins alike, and
// cutting at the key's length keeps colons inside the value. A key that is not there gives an
// empty string.
QString pdfInfoValue(const QString& pdf, const QString& key)
{
    for (const QString& line : runTool(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (line.startsWith(key + u':'))
            return line.mid(key.size() + 1).trimmed();
    return {};
}

// The fixture's sections and footnotes use this font. Its 12 points decide how many lines fit on a
// page, and with that the page numbers expected below; the page break test also compares with 12
// directly.
QFont testFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    return font;
}

// Every link annotation as "page>target text-under-it", sorted; the objects of the file by name.
QJsonObject pdfObjects(const QString& pdf)
{
    // The "qpdf" value is an array of a header and then the map of objects, hence at(1). The keys
    // of the map look like "obj:5 0 R", and an object that is not a stream keeps its content under
    // "value". If qpdf printed nothing, each step yields an empty value and the result is an empty
    // map.
    return QJsonDocument::fromJson(runTool(QStringLiteral("qpdf"), {"--json", "--json-key=qpdf", pdf}).toUtf8())
        .object()
        .value(QStringLiteral("qpdf"))
        .toArray()
        .at(1)
        .toObject();
}

// The object names, such as "5 0 R", in page order, so that a page's number is its index here plus
// one. Links name their own page and their target in the same form, which is what lets linkSummary
// turn them into page numbers.
QStringList pageObjectNames(const QString& pdf)
{
    QStringList names;
    const QJsonObject json
        = QJsonDocument::fromJson(runTool(QStringLiteral("qpdf"), {"--json", "--json-key=pages", pdf}).toUtf8())
              .object();
    for (const QJsonValue& page : json.value(QStringLiteral("pages")).toArray())
        names << page.toObject().value(QStringLiteral("object")).toString();
    return names;
}

// Makes one string for each link annotation. A link on page 1 to page 4 drawn over the text "4"
// becomes "1>4 4". The text is read from the rendered place of the link, not from its entry, so a
// rectangle in the wrong place shows up as wrong text.
QStringList linkSummary(const QString& pdf)
{
    const QStringList pageObjects = pageObjectNames(pdf);
    const QJsonObject objects = pdfObjects(pdf);
    QStringList links;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        // Streams have no "value", so they come out as empty objects here and the subtype test
        // passes over them.
        const QJsonObject value = it.value().toObject().value(QStringLiteral("value")).toObject();
        if (value.value(QStringLiteral("/Subtype")).toString() != QStringLiteral("/Link"))
            continue;
        // indexOf gives -1 for a name that is no page, so a link without a known page or target
        // shows as page 0 rather than being dropped.
        const int onPage = int(pageObjects.indexOf(value.value(QStringLiteral("/P")).toString())) + 1;
        const int toPage
            = int(pageObjects.indexOf(value.value(QStringLiteral("/Dest")).toArray().at(0).toString())) + 1;
        const QJsonArray rect = value.value(QStringLiteral("/Rect")).toArray();
        // PDF coordinates count up from the bottom of the page while pdftotext's -y counts down
        // from the top, so the page's height is needed to turn one into the other. On a page 792
        // points high, a link whose upper edge is at 700 starts 92 points from the top.
        const QJsonArray media = objects.value(QStringLiteral("obj:") + value.value(QStringLiteral("/P")).toString())
                                     .toObject()
                                     .value(QStringLiteral("value"))
                                     .toObject()
                                     .value(QStringLiteral("/MediaBox"))
                                     .toArray();
        const double x = rect.at(0).toDouble(), top = media.at(3).toDouble() - rect.at(3).toDouble();
        // pdftotext works at 72 dots per inch by default, so points serve as its pixels. The box
        // is drawn in at the sides to keep neighbouring letters out: a link from x 100 to 110 is
        // read from 102 with a width of 7. The width never falls below 1, even for a very narrow
        // link.
        const QString under = runTool(QStringLiteral("pdftotext"),
            {"-f", QString::number(onPage), "-l", QString::number(onPage), "-x", QString::number(int(x) + 2), "-y",
                QString::number(int(top)), "-W", QString::number(std::max(1, int(rect.at(2).toDouble() - x) - 3)), "-H",
                QString::number(int(rect.at(3).toDouble() - rect.at(1).toDouble())), pdf, "-"})
                                  .simplified();
        links << QStringLiteral("%1>%2 %3").arg(onPage).arg(toPage).arg(under);
    }
    // The map is walked by object name, which says nothing about the order on the pages. Sorting
    // gives the tests a fixed order to compare with, capitals before small letters ("1>5 V", then
    // "1>5 v"). Equal entries stay, so a test can count two links over the same number.
    links.sort();
    links.sort();
    return links;
}

// Collects a compiled text by hand, section by section, instead of compiling a draft. A test adds
// its sections, changes the format and calls applyFormat(), then gives the text to a
// PLMCompilePrintJob. The order of the section() calls is the order of the items in the text, and
// with it the order of pages and outline entries.
class CompilePrintOutput : public CompileEngineTest {
protected:
    void SetUp() override
    {
        CompileEngineTest::SetUp();
        // File type 1 is what the PDF tests run with; the print dialog test sets 0 instead. The
        // options are read after the type is set and copied into the member.
        engine->setCompileFileType(1);
        format = engine->formatCompileOptions();
    }
    // Until this is called, changes to the format member stay in the test's copy and the engine
    // does not see them. It has to come before the part of the job that should follow the new
    // settings.
    void applyFormat() { engine->setFormatCompileOptions(format); }

    // Appends a section of an item: its title info over the whole piece.
    void section(const PLMBinderDocumentPointer& item, const QString& piece, const QString& title = {})
    {
        // The start is taken before appending, since afterwards the length already includes the
        // piece. The title range is counted from that start, so a title has to be the very
        // beginning of its piece, as in "Storm\nRain fell." with "Storm". The item's range covers
        // the whole piece, page breaks included, and that is how a page is traced back to its
        // item.
        const qsizetype start = text.length();
        text.append(AttributedString(piece, {{platform::FontAttributeName, testFont()}}));
        text.addAttribute(PLMBinderDocTitleInfo, QVariantMap {{QStringLiteral("BinderUUID"), item->uniqueID()}},
            Range(start, piece.size()));
        if (!title.isEmpty())
            text.addAttribute(PLMTitle, title, Range(start, title.size()));
    }
    // Links the first occurrence of what, after from, to the item.
    void link(const QString& what, const PLMBinderDocumentPointer& item, qsizetype from = 0)
    {
        // The search respects case, which tells <$P-R> from <$p-r>. A text that is not found ends
        // only this helper and marks the test as failed; the caller carries on without the link.
        const qsizetype at = text.string().indexOf(what, from);
        ASSERT_GE(at, 0);
        text.addAttribute(platform::LinkAttributeName, QString(QStringLiteral("plumlnk://") + item->uniqueID()),
            Range(at, what.size()));
    }

    // Chapter One's scene on page 1, a one-page section, an empty page, a page holding only a page break, a
    // section asking for a verso start, and a last section over two pages.
    void buildFixture()
    {
        section(project->scenes.at(0),
            QStringLiteral("Arrival\nCounters <$np> <$NP> <$Np>\nSee IV=<$P-R> iv=<$p-r> at=<$p> none=<$p> "
                           "esc=\\<$p>\n\f"),
            QStringLiteral("Arrival"));
        link(QStringLiteral("<$P-R>"), project->scenes.at(5));
        link(QStringLiteral("<$p-r>"), project->scenes.at(5));
        // Of the three <$p> on the page, the search finds the one after "at=". <$np> and <$p-r> do
        // not contain it, so they cannot be taken by mistake.
        link(QStringLiteral("<$p>"), project->scenes.at(3));
        section(project->scenes.at(2), QStringLiteral("Visitor\nBob arrived. <$np>\n\f"), QStringLiteral("Visitor"));
        // The blank and the first break make a page that is empty but real; the second break then
        // has a page to itself. Both belong to the item of the section before, and with no title
        // passed they add no PLMTitle.
        section(project->scenes.at(2), QStringLiteral(" \f\f"));
        section(project->chapterTwo, QStringLiteral("Chapter Two\n"), QStringLiteral("Chapter Two"));
        // The setting sits on one character, the C of the heading, and the value 1 asks for a
        // verso, as the set of verso pages checked below shows. The heading has to be in the text
        // already, and its words must not occur earlier, because the first occurrence is taken.
        text.addAttribute(PLMCompiledTextRectoVersoSettingAttributeName, 1,
            Range(text.string().indexOf(QStringLiteral("Chapter Two")), 1));
        section(project->scenes.at(3), QStringLiteral("Storm\nRain fell.\n\f"), QStringLiteral("Storm"));
        // The title and 120 numbered lines, 121 paragraphs in all, fill real pages 6 to 8. That
        // gives the header tests a first page of an item and later pages on an odd and an even
        // number. The numbers also let another test hang a footnote on a chosen line.
        QString longText = QStringLiteral("Dawn\n");
        for (int i = 1; i <= 120; ++i)
            longText += QStringLiteral("Dawn line %1\n").arg(i);
        section(project->scenes.at(5), longText, QStringLiteral("Dawn"));
    }

    // The project's afterword as the format's back matter, compiled on a page of its own after the fixture.
    void addBackMatter()
    {
        // The settings are stored under the format's identifier, so the format has to carry the
        // same identifier for its back matter to be found. The identifier is written into the
        // member, so applyFormat() must still follow.
        format.insert(PLMCompileFormatIdentifier, FormatID);
        engine->setFormatSettings(QVariantMap {{FormatID,
            QVariantMap {{PLMFormatSettingsAddBackMatterByDefault, true},
                {PLMFormatSettingsDefaultBackMatterUUID, project->backMatter->uniqueID()}}}});
        // The fixture's text does not end with a page break. This one, counted to the item before,
        // puts the afterword on a new page, printed page 8.
        section(project->scenes.at(5), QStringLiteral("\f"));
        section(project->backMatter, QStringLiteral("Afterword\nThanks.\n"), QStringLiteral("Afterword"));
    }

    QVariantMap format;
    MutableAttributedString text;
};

TEST_F(CompilePrintOutput, PageBreakOnlyPagesAreLeftOutAndVersoStartsGetABlankBefore)
{
    buildFixture();
    PLMCompilePrintJob job(*engine);
    QVariantMap info;
    auto view = job.draftPrintingViewForText_PDFLinkInfo_pageNumberInfo(text, nullptr, &info);
    // Real pages: 1 Arrival, 2 Visitor, 3 " ", 4 the lone page break, 5 Chapter Two and Storm, 6 to 8 Dawn.
    ASSERT_EQ(view->realPageCount(), 8u);
    // These sets count real pages from 0. Index 3 is the page that holds only the break, and index
    // 4 is the one where Chapter Two asks for a verso. As the page before it is left out, Chapter
    // Two is printed on page 4, which is already even.
    EXPECT_EQ(view->ignoredPagesIndexesForPrinting(), platform::IndexSet({3}));
    EXPECT_EQ(view->versoPageIndexesForPrinting(), platform::IndexSet({4}));
    EXPECT_TRUE(view->rectoPageIndexesForPrinting().isEmpty());
    // Printed: Arrival, Visitor, empty, (left out), Storm on page 4 (a verso), Dawn 5 and 6.
    EXPECT_EQ(info.value(project->scenes.at(3)->uniqueID()).toMap().value(QStringLiteral("PrintedPageNumber")), 4);
    // Dawn is on real page 6, but one page before it is left out, so it is page 5 of the output.
    // Its position 4 counts from 0 over the different items: Arrival, Visitor, Chapter Two, Storm,
    // Dawn. The second section of the Visitor item takes no place of its own.
    EXPECT_EQ(info.value(project->scenes.at(5)->uniqueID()).toMap().value(QStringLiteral("ActualPageNumber")), 5);
    EXPECT_EQ(info.value(project->scenes.at(5)->uniqueID()).toMap().value(QStringLiteral("Position")), 4);
    EXPECT_EQ(info.value(project->scenes.at(0)->uniqueID()).toMap().value(QStringLiteral("Title")),
        QStringLiteral("Arrival"));

    // Counters restart per page; references show the linked item's page; an unlinked or escaped one not.
    const QString& string = view->textStorage()->string();
    EXPECT_TRUE(string.contains(QStringLiteral("Counters 1 2 3"))) << string.toStdString();
    EXPECT_TRUE(string.contains(QStringLiteral("Bob arrived. 1")));
    EXPECT_TRUE(string.contains(QStringLiteral("See IV=V iv=v at=4 none=?? esc=<$p>"))) << string.toStdString();
}

TEST(CompilePrintPages, PageBreaksBeforeTextAndSeparatorsAtPageEdges)
{
    struct Case {
        const char* text;
        qsizetype breaks;
    };
    // Breaks count only if text follows and none comes before. In " \f\n\f x" the blanks and the
    // line end between the breaks do not stop the count, so it is 2. In "a\fb" the a comes first,
    // and in "\f \n" no text follows, so both give 0.
    const Case cases[] = {{"", 0}, {"abc", 0}, {"\fabc", 1}, {" \f\n\f x", 2}, {"a\fb", 0}, {"\f \n", 0}};
    for (const Case& row : cases)
        EXPECT_EQ(PLMCompilePrintPages::numberOfPageBreaksBeforeTextInString(QString::fromLatin1(row.text)), row.breaks)
            << row.text;

    // The breaks are at 1 and 3. Both shrink to 1 point, while the b between them at 2 must keep
    // its 12 points, which shows that the change stays on the breaks.
    MutableAttributedString text(QStringLiteral("a\fb\f"), {{platform::FontAttributeName, testFont()}});
    PLMCompilePrintPages::reduceSizeOfPageBreakCharactersInTextForPrinting(text);
    EXPECT_EQ(text.attribute(platform::FontAttributeName, 1).value<QFont>().pointSizeF(), 1);
    EXPECT_EQ(text.attribute(platform::FontAttributeName, 3).value<QFont>().pointSizeF(), 1);
    EXPECT_EQ(text.attribute(platform::FontAttributeName, 2).value<QFont>().pointSizeF(), 12);

    // A single blank line at a page's top gets the separator; two blank lines, a long separator or none
    // leave the text alone.
    auto pageTopText = [](int blankLines) {
        QString string;
        for (int i = 1; i <= 53; ++i)
            string += QStringLiteral("Line %1\n").arg(i);
        string.chop(1);
        string += QString(blankLines + 1, u'\n') + QStringLiteral("Next");
        platform::ParagraphStyle style;
        // Equal minimum and maximum heights make the number of lines on a page independent of the
        // font's own metrics. With another height the blank line would no longer meet the page's
        // edge.
        style.setMinimumLineHeight(14);
        style.setMaximumLineHeight(14);
        return AttributedString(string,
            {{platform::FontAttributeName, testFont()},
                {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}});
    };
    struct SeparatorCase {
        int blankLines;
        const char* separator;
        bool replaced;
    };
    // Only the first row has both a lone blank line and a short separator of one line. The others
    // change one thing each: a second blank line, a separator of ten characters, and one with a
    // line end in it. None of these strings occurs in the text beforehand, so finding one means it
    // was put in.
    const SeparatorCase separatorCases[]
        = {{1, "#", true}, {2, "#", false}, {1, "0123456789", false}, {1, "a\nb", false}};
    for (const SeparatorCase& row : separatorCases) {
        SCOPED_TRACE(row.separator);
        JXPageLayoutView view;
        platform::PrintInfo info;
        info.setTopMargin(20);
        info.setBottomMargin(20);
        view.setPrintInfo(info);
        // The text has to be laid out before the replacement is called, because the replacement
        // looks for blank lines at the edges of the finished pages. Without a second page there
        // would be no such edge, hence the check that follows.
        view.setUpForPrintingWithText_processFootnotes(pageTopText(row.blankLines), false);
        ASSERT_GE(view.realPageCount(), 2u);
        const QVariantMap options {{PLMCompileFormatUseAlternativeBlankLineSeparatorBetweenPages, true},
            {PLMCompileFormatAlternativeBlankLineSeparator, QString::fromLatin1(row.separator)}};
        PLMCompilePrintPages::replaceBlankLinesAtTopOrBottomOfPagesInPrintingViewIfNecessary(view, options);
        EXPECT_EQ(view.textStorage()->string().contains(QString::fromLatin1(row.separator)), row.replaced);
    }
}

TEST_F(CompilePrintOutput, ThePDFCarriesEachPageKindsHeaderWithSectionTitlesAndIsValid)
{
    buildFixture();
    addBackMatter();
    // Five kinds of page get a header that starts with a word of its own, so the text of a page
    // tells which kind was chosen. The regular header starts at page 2, which leaves FIRST to page
    // 1.
    format.insert(PLMCompileFormatDifferentFirstPageHeaderAndFooter, true);
    format.insert(PLMCompileFormatFirstPageForRegularHeaderAndFooter, 2);
    format.insert(PLMCompileFormatCountFirstPages, true);
    format.insert(PLMCompileFormatFirstPageRightHeaderString, QStringLiteral("FIRST <$sectiontitle>"));
    // A placeholder in capitals gives its title in capitals. Dawn's parent is Chapter Two, so page
    // 7 reads "REG Dawn of CHAPTER TWO".
    format.insert(PLMCompileFormatLeftHeaderString, QStringLiteral("REG <$sectiontitle> of <$SECTIONPARENTTITLE>"));
    format.insert(PLMCompileFormatDifferentAlternatePageHeaderAndFooter, true);
    format.insert(PLMCompileFormatAlternateLeftHeaderString, QStringLiteral("ALT <$sectiontitle>"));
    format.insert(PLMCompileFormatDifferentNewPageHeaderAndFooter, true);
    format.insert(PLMCompileFormatNewPageLeftHeaderString, QStringLiteral("NEW <$sectiontitle>"));
    // This is the regular footer. Pages where an item begins use the footer of their own kind,
    // which gets no text here, so page 2 must not show "page 2". The back matter has a footer with
    // small roman numbers, and page 8 gives "end viii".
    format.insert(PLMCompileFormatCenterFooterString, QStringLiteral("page <$p>"));
    format.insert(PLMCompileFormatDifferentBackMatterHeaderAndFooter, true);
    format.insert(PLMCompileFormatBackMatterLeftHeaderString, QStringLiteral("BACK <$sectiontitle>"));
    format.insert(PLMCompileFormatBackMatterCenterFooterString, QStringLiteral("end <$p-r>"));
    // The empty page 3 must stay bare, while Arrival and Visitor, which fill one page each, must
    // still get their headers. So the two settings have to differ.
    format.insert(PLMCompileFormatNoHeaderOrFooterOnBlankPages, true);
    format.insert(PLMCompileFormatNoHeaderOrFooterOnSinglePages, false);
    format.insert(PLMCompileFormatPDFExportGeneratesOutline, true);
    applyFormat();
    setProjectOption(PLMCompileProjectDocumentKeywords, QStringList {QStringLiteral("rain"), QStringLiteral("dawn")});

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Novel.pdf"));
    PLMCompilePrintJob job(*engine);
    // The list in the third argument ends up as the file's tags, which are read back from its
    // extended attributes further down.
    const PLMCompilePrintJob::Result result = job.printCompiledText(text, pdf, {QStringLiteral("Draft")});
    ASSERT_TRUE(result.succeeded) << result.errorMessage.toStdString();
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();

    struct Expect {
        int page;
        const char* contains;
        const char* lacks;
    };
    // The table shows which kind wins. Page 4 is even and begins an item: NEW goes before ALT.
    // Page 6 is even and continues Dawn, so it gets ALT. Page 7 is odd and continues Dawn, so it
    // falls back to REG. Page 1 begins an item too, yet it gets FIRST.
    const Expect pages[] = {
        {1, "FIRST Arrival", "REG"},
        {2, "NEW Visitor", "page 2"},
        {3, "", "page"},
        {4, "NEW Chapter Two", "Visitor"},
        {5, "NEW Dawn", "REG"},
        {6, "ALT Dawn", "REG"},
        {7, "REG Dawn of CHAPTER TWO", "NEW"},
        // An even page, and an item's first: the back matter's own header wins over both.
        {8, "BACK Afterword", "ALT"},
    };
    for (const Expect& row : pages) {
        SCOPED_TRACE(row.page);
        const QString page = pageText(pdf, row.page);
        EXPECT_TRUE(page.contains(QString::fromLatin1(row.contains))) << page.toStdString();
        // Every text contains the empty string, so an empty entry is passed over here instead of
        // failing. For the same reason the empty entry of page 3 in the other column accepts
        // whatever the page holds.
        if (*row.lacks)
            EXPECT_FALSE(page.contains(QString::fromLatin1(row.lacks))) << page.toStdString();
    }
    EXPECT_TRUE(pageText(pdf, 3).isEmpty());
    EXPECT_TRUE(pageText(pdf, 7).contains(QStringLiteral("page 7")));
    EXPECT_TRUE(pageText(pdf, 1).contains(QStringLiteral("Counters 1 2 3")));

    EXPECT_FALSE(pageText(pdf, 8).contains(QStringLiteral("NEW")));
    EXPECT_TRUE(pageText(pdf, 8).contains(QStringLiteral("end viii")));
    EXPECT_EQ(pdfInfoValue(pdf, QStringLiteral("Pages")), QStringLiteral("8"));
    EXPECT_EQ(pdfInfoValue(pdf, QStringLiteral("Title")), QStringLiteral("Novel"));
    // One byte less than the buffer is offered, so a zero stays at the end. getxattr gives -1 if
    // the attribute is missing or the file system has none; the length then becomes 0 and the
    // comparison with "Draft" fails with an empty value.
    char tags[64] = {};
    const ssize_t tagLength = ::getxattr(QFile::encodeName(pdf).constData(), "user.xdg.tags", tags, sizeof tags - 1);
    EXPECT_EQ(QByteArray(tags, tagLength > 0 ? int(tagLength) : 0), QByteArray("Draft"));
    EXPECT_TRUE(pdfInfoValue(pdf, QStringLiteral("Creator")).startsWith(QStringLiteral("Plumener (")));
    EXPECT_EQ(pdfInfoValue(pdf, QStringLiteral("Keywords")), QStringLiteral("rain, dawn"));
    // qpdf --check ends with 0 only if it has neither errors nor warnings to report, so a file
    // that is merely repairable fails here as well.
    int check = -1;
    runTool(QStringLiteral("qpdf"), {"--check", pdf}, &check);
    EXPECT_EQ(check, 0);
    // Hidden files are listed too, so a temporary file that the job left next to the PDF would
    // show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("Novel.pdf")});

    // The internal links jump to the linked items' pages; the outline nests the items as the binder does.
    const QJsonObject json = QJsonDocument::fromJson(
        runTool(QStringLiteral("qpdf"), {"--json", "--json-key=pages", "--json-key=outlines", pdf}).toUtf8())
                                 .object();
    const QJsonArray jsonPages = json.value(QStringLiteral("pages")).toArray();
    ASSERT_EQ(jsonPages.size(), 8);
    QStringList pageObjects;
    for (const QJsonValue& page : jsonPages)
        pageObjects << page.toObject().value(QStringLiteral("object")).toString();
    const QStringList links = linkSummary(pdf);
    EXPECT_EQ(links, QStringList({QStringLiteral("1>4 4"), QStringLiteral("1>5 V"), QStringLiteral("1>5 v")}));

    const QJsonArray outlines = json.value(QStringLiteral("outlines")).toArray();
    // Writes each entry as its title and its page counted from 1, such as "Storm@4". Children are
    // not followed, so each level is compared by itself.
    auto titles = [](const QJsonArray& nodes) {
        QStringList list;
        for (const QJsonValue& node : nodes)
            list << node.toObject().value(QStringLiteral("title")).toString() + u'@'
                    + QString::number(node.toObject().value(QStringLiteral("destpageposfrom1")).toInt());
        return list;
    };
    // Scene items whose parent is not in the text stand at the top level. The second Visitor
    // section has no title and adds no entry of its own. Storm follows the chapter's heading on
    // the same page, so the parent and its first child both point to page 4.
    EXPECT_EQ(titles(outlines),
        QStringList({QStringLiteral("Arrival@1"), QStringLiteral("Visitor@2"), QStringLiteral("Chapter Two@4"),
            QStringLiteral("Afterword@8")}));
    ASSERT_EQ(outlines.size(), 4);
    EXPECT_EQ(titles(outlines.at(2).toObject().value(QStringLiteral("kids")).toArray()),
        QStringList({QStringLiteral("Storm@4"), QStringLiteral("Dawn@5")}));
}

TEST(CompilePrintPages, ItalicCourierIsSlantedOnlyForPrintsOnHPPrinters)
{
    QFont italicCourier(QStringLiteral("Courier"));
    italicCourier.setPointSizeF(12);
    italicCourier.setItalic(true);
    QFont italicOther = testFont();
    italicOther.setItalic(true);
    MutableAttributedString text(QStringLiteral("mono"), {{platform::FontAttributeName, italicCourier}});
    text.append(AttributedString(QStringLiteral("sans"), {{platform::FontAttributeName, italicOther}}));
    struct Case {
        const char* printer;
        int compileFileType;
        bool slanted;
    };
    // The slant needs a printer whose name begins with HP and file type 0. "Office_HP_Color" has
    // the letters in the middle and is left alone, and so is the right printer with file type 1.
    const Case cases[] = {{"HP LaserJet 4050", 0, true}, {"Office_HP_Color", 0, false}, {"HP LaserJet 4050", 1, false},
        {"Brother HL-2270", 0, false}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.printer);
        platform::PrintInfo info;
        info.setPrinterName(QString::fromLatin1(row.printer));
        const AttributedString made
            = PLMCompilePrintPages::workAroundHPCourierItalicBugForText_printInfo(text, info, row.compileFileType);
        const QFont mono = made.attribute(platform::FontAttributeName, 0).value<QFont>();
        // The italic flag is taken off and an obliqueness attribute put on in its place, so the
        // text still looks slanted while the upright Courier is used. The family must stay the
        // same. The second half of the text, italic in another font, has to come back with its
        // attributes unchanged.
        EXPECT_EQ(mono.italic(), !row.slanted);
        EXPECT_EQ(mono.family(), QStringLiteral("Courier"));
        EXPECT_EQ(made.attribute(platform::ObliquenessAttributeName, 0).isValid(), row.slanted);
        EXPECT_EQ(made.attributedSubstring(Range(4, 4)), text.attributedSubstring(Range(4, 4)));
    }
}

TEST_F(CompilePrintOutput, ACancelledJobLeavesTheDestinationByteForByteAndNoTemporaryFile)
{
    buildFixture();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Old.pdf"));
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("%PDF-1.4 the old file");
    old.close();
    PLMCompilePrintJob job(*engine);
    // The runner stands in for the printing. It leaves half a file at the path it was given and
    // returns false, as a cancelled print would. The old file can only survive this if that path
    // is not the destination itself, so the check of its bytes also checks that the job prints
    // elsewhere first.
    job.setPrintRunner([](JXPageLayoutView&, const QString& path, QString*) {
        QFile partial(path);
        if (partial.open(QIODevice::WriteOnly))
            partial.write("%PDF-1.4 half");
        return false;
    });
    const PLMCompilePrintJob::Result result = job.printCompiledText(text, pdf);
    EXPECT_FALSE(result.succeeded);
    EXPECT_FALSE(result.errorMessage.isEmpty());
    QFile reread(pdf);
    ASSERT_TRUE(reread.open(QIODevice::ReadOnly));
    EXPECT_EQ(reread.readAll(), QByteArray("%PDF-1.4 the old file"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("Old.pdf")});
    // What the job gathered about headers and footers must be gone after a cancel as well.
    EXPECT_TRUE(job.headerFooterBinderDocumentInfo().isEmpty());
}

TEST_F(CompilePrintOutput, PDFX1aHasItsVersionOutputIntentAndEmbeddedFontsAndWithoutGhostscriptIsTold)
{
    // The last character is the placeholder for a picture. The attachment added below goes on
    // exactly this character, at length - 1, so nothing may be appended in between.
    section(project->scenes.at(0),
        QStringLiteral("Arrival\nAlice walked in.\n") + QChar(QChar::ObjectReplacementCharacter),
        QStringLiteral("Arrival"));
    // The picture is plain red in RGB. PDF/X-1a takes no RGB, so it has to come out as CMYK, which
    // the list of images further down confirms.
    const QByteArray png = testpictures::png(QSize(40, 30), Qt::red);
    text.addAttribute(platform::AttachmentAttributeName,
        QVariant::fromValue(
            platform::TextAttachment::make(platform::FileWrapper::regularFile(png, QStringLiteral("Red.png")))),
        Range(text.length() - 1, 1));
    format.insert(PLMCompileFormatPDFConvertToGenericPDFX1a, true);
    applyFormat();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("X.pdf"));
    PLMCompilePrintJob job(*engine);
    PLMCompilePrintJob::Result result = job.printCompiledText(text, pdf);
    ASSERT_TRUE(result.succeeded) << result.errorMessage.toStdString();
    EXPECT_TRUE(result.warnings.isEmpty()) << result.warnings.join(u'\n').toStdString();
    EXPECT_EQ(pdfInfoValue(pdf, QStringLiteral("PDF version")), QStringLiteral("1.3"));
    const QString json = runTool(QStringLiteral("qpdf"), {"--json", "--json-key=qpdf", pdf});
    // Depending on its JSON format, qpdf writes a string with "u:" in front or without it, so both
    // spellings are accepted.
    EXPECT_TRUE(json.contains(QStringLiteral("\"/GTS_PDFXVersion\": \"u:PDF/X-1a:2001\""))
        || json.contains(QStringLiteral("\"/GTS_PDFXVersion\": \"PDF/X-1a:2001\"")));
    EXPECT_TRUE(json.contains(QStringLiteral("\"/S\": \"/GTS_PDFX\"")));
    EXPECT_TRUE(json.contains(QStringLiteral("/OutputIntents")));
    // pdffonts prints two heading lines before the fonts, and mid(2) drops them. The check for an
    // empty list matters, as a loop over no fonts would pass without having looked at anything.
    const QStringList fonts = runTool(QStringLiteral("pdffonts"), {pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains(QStringLiteral(" yes "))) << font.toStdString();
    EXPECT_TRUE(pageText(pdf, 1).contains(QStringLiteral("Alice walked in.")));
    const QStringList images
        = runTool(QStringLiteral("pdfimages"), {"-list", pdf}).split(u'\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(images.isEmpty());
    // The columns are page, num, type, width, height and color, so the one at 5 is the colour
    // space. simplified() first reduces the padding to single spaces; otherwise the split would
    // count empty columns.
    for (const QString& line : images)
        EXPECT_TRUE(line.simplified().split(u' ').value(5) == QStringLiteral("cmyk")) << line.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList {QStringLiteral("X.pdf")});

    // Without Ghostscript the file is the plain PDF, and the compile says so.
    const QByteArray path = qgetenv("PATH");
    // With only the temporary directory on the path, no gs program can be found. The path is put
    // back straight after the job, before the first check that could leave the test and before
    // pdfinfo and qpdf are needed again. The same destination is used, so the plain PDF also has
    // to replace the PDF/X file.
    qputenv("PATH", dir.path().toLocal8Bit());
    result = job.printCompiledText(text, pdf);
    qputenv("PATH", path);
    ASSERT_TRUE(result.succeeded);
    ASSERT_EQ(result.warnings.size(), 1);
    EXPECT_TRUE(result.warnings.first().contains(QStringLiteral("plain PDF")));
    EXPECT_NE(pdfInfoValue(pdf, QStringLiteral("PDF version")), QStringLiteral("1.3"));
    EXPECT_FALSE(
        runTool(QStringLiteral("qpdf"), {"--json", "--json-key=qpdf", pdf}).contains(QStringLiteral("GTS_PDFX")));
}

TEST_F(CompilePrintOutput, APrintCompileOpensThePrintDialogAndACancelIsReported)
{
    section(project->scenes.at(0), QStringLiteral("Arrival\nAlice walked in.\n"), QStringLiteral("Arrival"));
    link(QStringLiteral("Alice"), project->scenes.at(3));
    engine->setCompileFileType(0);
    PLMCompilePrintJob job(*engine);
    QString dialogClass;
    // The -1 means that the runner was never called. It sets the count to 0 itself, so a job that
    // never reached the printing cannot pass for one that removed the links.
    qsizetype linksLeft = -1;
    // The dialog blocks the job until it is closed, so it has to be closed from inside its own
    // event loop, where this timer fires. The class name is noted first. If no modal window is
    // open by then, the name stays empty and the comparison below fails.
    QTimer::singleShot(300, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        dialogClass = QString::fromLatin1(dialog->metaObject()->className());
        if (const QString shot = qEnvironmentVariable("PLM_PRINT_DIALOG_SCREENSHOT"); !shot.isEmpty())
            dialog->grab().save(shot);
        // The window is known here only as a QWidget, so the slot is called by its name.
        QMetaObject::invokeMethod(dialog, "reject");
    });
    // With no destination passed to the job, the runner gets an empty path. What printWithDialog()
    // returns goes back to the job unchanged, so the rejected dialog turns into a failed result
    // with a message.
    job.setPrintRunner([&](JXPageLayoutView& view, const QString& path, QString*) {
        EXPECT_TRUE(path.isEmpty());
        // Printing keeps no item links in the text.
        linksLeft = 0;
        view.textStorage()->enumerateAttribute(platform::LinkAttributeName, Range(0, view.textStorage()->length()), {},
            [&](const QVariant& value, Range, bool&) { linksLeft += value.isValid() ? 1 : 0; });
        return view.printWithDialog(nullptr);
    });
    const PLMCompilePrintJob::Result result = job.printCompiledText(text);
    EXPECT_EQ(dialogClass, QStringLiteral("QPrintDialog"));
    EXPECT_EQ(linksLeft, 0);
    EXPECT_FALSE(result.succeeded);
    EXPECT_FALSE(result.errorMessage.isEmpty());
}

TEST_F(CompilePrintOutput, ACoverImageIsPageOneWithTrimAndBleedAndShiftsLinksAndOutline)
{
    buildFixture();
    format.insert(PLMCompileFormatPDFExportGeneratesOutline, true);
    applyFormat();
    // The afterword becomes an image item with a PNG file.
    const PLMBinderDocumentPointer image = item(project->backMatter);
    image->setType(PLMBinderDocument::ImageType);
    image->setPathExtension(QStringLiteral("png"));
    // One flat colour makes the later check simple: on a cover without marks, each pixel has to be
    // this red.
    QImage picture(40, 60, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(document->filePathForBinderDocument(image), "PNG"));
    setProjectOption(PLMCompileProjectAddPrintMarks, true);
    setProjectOption(PLMCompileProjectPDFCoverUsesBleed, true);
    // Nine in unit 3 comes out as 9 points, as the distance between the trim box and the bleed box
    // below shows.
    setProjectOption(PLMCompileProjectPDFCoverBleedAmount, 9.0);
    setProjectOption(PLMCompileProjectPDFCoverBleedUnits, 3);

    QTemporaryDir dir;
    // Each call makes a new job and writes over the same file, so what was read from it before
    // belongs to the earlier cover. The lambda returns a value, so it uses EXPECT here: a failing
    // ASSERT would have to return nothing.
    auto compile = [&](const QString& cover) {
        setProjectOption(PLMCompileProjectPDFCoverBinderDocumentUUID, cover);
        const QString pdf = dir.filePath(QStringLiteral("Cover.pdf"));
        PLMCompilePrintJob job(*engine);
        const PLMCompilePrintJob::Result result = job.printCompiledText(text, pdf);
        EXPECT_TRUE(result.succeeded) << result.errorMessage.toStdString();
        return pdf;
    };

    // A cover item that is no image inserts nothing and shifts nothing.
    QString pdf = compile(project->scenes.at(1)->uniqueID());
    // Eight real pages less the one left out make 7. The links are the same as without a cover,
    // which shows that an item without a picture moves nothing.
    EXPECT_EQ(pdfInfoValue(pdf, QStringLiteral("Pages")), QStringLiteral("7"));
    EXPECT_EQ(
        linkSummary(pdf), QStringList({QStringLiteral("1>4 4"), QStringLiteral("1>5 V"), QStringLiteral("1>5 v")}));

    pdf = compile(image->uniqueID());
    EXPECT_EQ(pdfInfoValue(pdf, QStringLiteral("Pages")), QStringLiteral("8"));
    EXPECT_TRUE(pageText(pdf, 1).isEmpty());
    EXPECT_TRUE(pageText(pdf, 2).contains(QStringLiteral("Arrival")));
    // The cover moves both ends of each link by one, so "1>4 4" becomes "2>5 4". The text under
    // the link is still 4, because the printed page numbers do not count the cover.
    EXPECT_EQ(
        linkSummary(pdf), QStringList({QStringLiteral("2>5 4"), QStringLiteral("2>6 V"), QStringLiteral("2>6 v")}));
    const QString outline = runTool(QStringLiteral("qpdf"), {"--json", "--json-key=outlines", pdf});
    EXPECT_TRUE(outline.contains(QStringLiteral("\"destpageposfrom1\": 2")));
    // The comma is part of the search so that a page number such as 10 would not match. No outline
    // entry may point to the cover.
    EXPECT_FALSE(outline.contains(QStringLiteral("\"destpageposfrom1\": 1,")));

    // Page 1 is as large as the others; the trim lies 36 points in, the bleed 9 points beyond it.
    const QJsonObject objects = pdfObjects(pdf);
    const QStringList pages = pageObjectNames(pdf);
    // The page counts from 0 here, unlike in the other helpers. The numbers become strings with
    // one decimal, so that the comparison is not upset by tiny differences in the PDF's numbers.
    auto box = [&](int page, const char* name) {
        QStringList numbers;
        const QJsonObject value = objects.value(QStringLiteral("obj:") + pages.at(page))
                                      .toObject()
                                      .value(QStringLiteral("value"))
                                      .toObject();
        for (const QJsonValue& number : value.value(QString::fromLatin1(name)).toArray())
            numbers << QString::number(number.toDouble(), 'f', 1);
        return numbers;
    };
    const QStringList media = box(0, "/MediaBox");
    ASSERT_EQ(media.size(), 4);
    EXPECT_EQ(media, box(1, "/MediaBox"));
    const double w = media.at(2).toDouble(), h = media.at(3).toDouble();
    auto numbers = [](std::initializer_list<double> list) {
        QStringList strings;
        for (double n : list)
            strings << QString::number(n, 'f', 1);
        return strings;
    };
    // The trim is 36 points in from each edge. The bleed reaches 9 points further out, so its box
    // begins at 36 - 9 = 27.
    EXPECT_EQ(box(0, "/TrimBox"), numbers({36, 36, w - 36, h - 36}));
    EXPECT_EQ(box(0, "/BleedBox"), numbers({27, 27, w - 27, h - 27}));
    int check = -1;
    runTool(QStringLiteral("qpdf"), {"--check", pdf}, &check);
    EXPECT_EQ(check, 0);

    // A bleed asked for without printer's marks: zero insets, so the cover page carries no marks, only its
    // picture from edge to edge.
    setProjectOption(PLMCompileProjectAddPrintMarks, false);
    pdf = compile(image->uniqueID());
    const QString rendered = dir.filePath(QStringLiteral("cover"));
    int rendering = -1;
    // At 36 dots per inch one pixel covers two points, which is fine enough to see marks or a
    // white edge and keeps the loop short. With -singlefile, pdftoppm adds only ".png" to the name
    // and no page number.
    runTool(QStringLiteral("pdftoppm"), {"-f", "1", "-l", "1", "-r", "36", "-png", "-singlefile", pdf, rendered},
        &rendering);
    ASSERT_EQ(rendering, 0);
    const QImage cover(rendered + QStringLiteral(".png"));
    ASSERT_FALSE(cover.isNull());
    int unmarked = 0;
    for (int y = 0; y < cover.height(); ++y)
        for (int x = 0; x < cover.width(); ++x) {
            const QColor pixel = cover.pixelColor(x, y);
            // The limits leave room for small shifts of colour in the rendering. As the count must
            // equal the whole area, a single white or black pixel at an edge is enough to fail.
            unmarked += pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
        }
    EXPECT_EQ(unmarked, cover.width() * cover.height());
}

TEST_F(CompilePrintOutput, PrintOnDemandHasNeitherLinksNorOutlineAndIsPDFX)
{
    buildFixture();
    // An outline is asked for on purpose: the setting for print on demand has to win over it. The
    // page references still need the links in the text to find their numbers, so the links may be
    // dropped only after that.
    format.insert(PLMCompileFormatOptimizesForPrintOnDemand, true);
    format.insert(PLMCompileFormatPDFExportGeneratesOutline, true);
    applyFormat();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("POD.pdf"));
    PLMCompilePrintJob job(*engine);
    const PLMCompilePrintJob::Result result = job.printCompiledText(text, pdf);
    ASSERT_TRUE(result.succeeded) << result.errorMessage.toStdString();
    EXPECT_TRUE(linkSummary(pdf).isEmpty());
    const QString json = runTool(QStringLiteral("qpdf"), {"--json", pdf});
    EXPECT_FALSE(json.contains(QStringLiteral("/Outlines")));
    EXPECT_FALSE(json.contains(QStringLiteral("/Annots")));
    EXPECT_TRUE(json.contains(QStringLiteral("/GTS_PDFX")));
    // The page references are still filled in.
    EXPECT_TRUE(pageText(pdf, 1).contains(QStringLiteral("See IV=V iv=v at=4")));
}

TEST_F(CompilePrintOutput, HeaderAnswersLeaveSinglePagesBareAndFormatMarkdownTitles)
{
    // The item's title differs from the heading "Arrival" in its text. The header below reads "The
    // Long Road", so it takes its titles from the item and not from the compiled text.
    item(project->scenes.at(0))->setTitle(QStringLiteral("The *Long* Road"));
    buildFixture();
    format.insert(PLMCompileFormatNoHeaderOrFooterOnSinglePages, true);
    applyFormat();
    PLMCompilePrintJob job(*engine);
    auto view = job.draftPrintingViewForText_PDFLinkInfo_pageNumberInfo(text, nullptr, nullptr);
    // Works out which item each page belongs to and which pages are single ones. It needs the
    // finished pages of the view and has to run before the header questions below.
    job.buildHeaderAndFooterInformationForPrintView(*view);
    // Arrival and Visitor fill one page each; the page of blanks is blank, not single.
    ASSERT_TRUE(job.singlePageNumbers().has_value());
    // The numbers of single pages count from 1, the indexes of blank pages from 0, so 3 in the one
    // and 2 in the other are the same page. The map of items goes by real page numbers from 1:
    // Dawn begins on page 6, although 5 is printed there.
    EXPECT_TRUE(job.singlePageNumbers()->contains(1));
    EXPECT_TRUE(job.singlePageNumbers()->contains(2));
    EXPECT_FALSE(job.singlePageNumbers()->contains(3));
    EXPECT_TRUE(view->blankPageIndexesForPrinting().contains(2));
    EXPECT_EQ(job.headerFooterBinderDocumentInfo().value(6), item(project->scenes.at(5)));

    const AttributedString header(QStringLiteral("<$sectiontitle> | \\<$sectiontitle>"));
    auto answer
        = job.pageLayoutView_shouldPrintHeader_forPage_printedPageNumber_isBlankPage(*view, header, 1, 1, false);
    ASSERT_TRUE(answer.has_value());
    // Page 1 is a single page. The answer is there but holds no text, which is different from
    // having no answer.
    EXPECT_TRUE(answer->isEmpty());
    answer = job.pageLayoutView_shouldPrintHeader_forPage_printedPageNumber_isBlankPage(*view, header, 6, 5, false);
    ASSERT_TRUE(answer.has_value());
    // Real page 6 and printed page 5 are passed side by side, and the title is looked up by the
    // real one. An escaped placeholder keeps its backslash at this step, unlike one in the body
    // text.
    EXPECT_EQ(answer->string(), QStringLiteral("Dawn | \\<$sectiontitle>"));

    // With single pages allowed, the first page's title (in either case) loses its asterisks and is italic.
    format.insert(PLMCompileFormatNoHeaderOrFooterOnSinglePages, false);
    applyFormat();
    // The view stays as it is and only the format has changed. The information is built again so
    // that page 1, no longer held back as a single page, gets its header.
    job.buildHeaderAndFooterInformationForPrintView(*view);
    answer = job.pageLayoutView_shouldPrintHeader_forPage_printedPageNumber_isBlankPage(
        *view, AttributedString(QStringLiteral("<$SECTIONTITLE>: <$sectiontitle>")), 1, 1, false);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->string(), QStringLiteral("THE LONG ROAD: The Long Road"));
    // The search respects case, so it passes over LONG in the first title and finds the word in
    // the second.
    const QFont italic
        = answer->attribute(platform::FontAttributeName, answer->string().indexOf(QStringLiteral("Long")))
              .value<QFont>();
    EXPECT_TRUE(italic.italic());
}

TEST_F(CompilePrintOutput, PageFootnoteMarkersAndLabelsLinkToEachOthersPlace)
{
    // A marker on page 1 and one on page 2, each with its footnote at the foot of its page.
    auto note = [&](const QString& marker, const QString& body) {
        const qsizetype at = text.string().indexOf(marker);
        ASSERT_GE(at, 0);
        text.addAttribute(JXPageViewFootnoteAttributeName,
            QVariant::fromValue(AttributedString(body, {{platform::FontAttributeName, testFont()}})),
            Range(at, marker.size()));
    };
    section(project->scenes.at(0), QStringLiteral("Arrival\nRain fell 7 all night.\n\f"), QStringLiteral("Arrival"));
    section(project->scenes.at(2), QStringLiteral("Visitor\nBob came 8 at dawn.\n"), QStringLiteral("Visitor"));
    note(QStringLiteral("7"), QStringLiteral("7 Rain note."));
    note(QStringLiteral("8"), QStringLiteral("8 Dawn note."));
    applyFormat();

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Notes.pdf"));
    PLMCompilePrintJob job(*engine);
    const PLMCompilePrintJob::Result result = job.printCompiledText(text, pdf);
    ASSERT_TRUE(result.succeeded) << result.errorMessage.toStdString();
    ASSERT_EQ(pdfInfoValue(pdf, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(pageText(pdf, 1).contains(QStringLiteral("7 Rain note.")));
    EXPECT_TRUE(pageText(pdf, 2).contains(QStringLiteral("8 Dawn note.")));

    // Each marker and each label is a link on its page, to its page, over its number.
    EXPECT_EQ(linkSummary(pdf),
        QStringList(
            {QStringLiteral("1>1 7"), QStringLiteral("1>1 7"), QStringLiteral("2>2 8"), QStringLiteral("2>2 8")}));
    // The marker (high on the page) jumps down to the label, the label back up to the marker.
    const QJsonObject objects = pdfObjects(pdf);
    int down = 0, up = 0;
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        const QJsonObject value = it.value().toObject().value(QStringLiteral("value")).toObject();
        if (value.value(QStringLiteral("/Subtype")).toString() != QStringLiteral("/Link"))
            continue;
        const QJsonArray dest = value.value(QStringLiteral("/Dest")).toArray();
        // An /XYZ destination has five parts: page, /XYZ, left, top and zoom. The check makes sure
        // that at(3) is the top.
        ASSERT_EQ(dest.size(), 5);
        EXPECT_EQ(dest.at(1).toString(), QStringLiteral("/XYZ"));
        const double linkTop = value.value(QStringLiteral("/Rect")).toArray().at(3).toDouble();
        const double destinationTop = dest.at(3).toDouble();
        // Heights count from the bottom of the page, so a link far above its target has the larger
        // number and jumps down. Pairs less than 100 points apart count for neither side, so a
        // link that points to its own place makes one of the two counts come out short.
        if (linkTop > destinationTop + 100)
            ++down;
        else if (destinationTop > linkTop + 100)
            ++up;
    }
    EXPECT_EQ(down, 2);
    EXPECT_EQ(up, 2);
    int check = -1;
    runTool(QStringLiteral("qpdf"), {"--check", pdf}, &check);
    EXPECT_EQ(check, 0);
    // Each page's content draws its own divider (half a point high) and not the other page's.
    const QString qdf = dir.filePath(QStringLiteral("Notes.qdf"));
    // The --qdf form is uncompressed and marks the content with "%% Contents for page N" comments.
    // Without object streams the rest is plain text as well, so the file can be searched as a
    // string.
    runTool(QStringLiteral("qpdf"), {"--qdf", "--object-streams=disable", pdf, qdf});
    QFile expanded(qdf);
    ASSERT_TRUE(expanded.open(QIODevice::ReadOnly));
    // A page's content may come in several streams (the text apart from the drawing): each is marked with
    // its page.
    const QStringList contents = QString::fromLatin1(expanded.readAll()).split(QStringLiteral("%% Contents for page "));
    QMap<int, QString> streams;
    // The piece at 0 is what stands before the first mark. In the others, the first line begins
    // with the page number, and everything from "endstream" on belongs to other objects and is cut
    // off. Adding to the map's entry joins several streams of one page.
    for (qsizetype k = 1; k < contents.size(); ++k) {
        const int page = contents.at(k).section(u'\n', 0, 0).trimmed().toInt();
        streams[page] += contents.at(k).section(QStringLiteral("endstream"), 0, 0);
    }
    ASSERT_EQ(streams.keys(), (QList<int> {1, 2}));
    for (int page = 1; page <= 2; ++page) {
        const QString& stream = streams[page];
        // A rectangle is written as x, y, width, height and the operator re. The pattern looks for
        // a height of 0.5, with or without more zeros, right before the operator. One match per
        // page means the divider is neither missing nor drawn twice.
        EXPECT_EQ(stream.count(QRegularExpression(QStringLiteral(" 0\\.50* re\\s"))), 1) << stream.toStdString();
    }
}

} // namespace compileprintoutputtest

namespace compileprintoutputtest {

// The same text printed twice, by two jobs, gives the same pages: footnotes long enough to push lines onto
// the next page, and the page breaks, blank and left-out pages of the fixture.
TEST_F(CompilePrintOutput, TheSameTextPrintsToTheSamePagesEveryTime)
{
    buildFixture();
    const QString note = QStringLiteral("A note that runs over several lines at the foot of the page. ").repeated(4);
    for (int line = 5; line <= 120; line += 9) {
        const QString marker = QStringLiteral("Dawn line %1\n").arg(line);
        const qsizetype at = text.string().indexOf(marker);
        ASSERT_GE(at, 0);
        text.addAttribute(JXPageViewFootnoteAttributeName,
            QVariant::fromValue(
                AttributedString(QString::number(line) + u' ' + note, {{platform::FontAttributeName, testFont()}})),
            Range(at + marker.size() - 2, 1));
    }
    format.insert(PLMCompileFormatCenterFooterString, QStringLiteral("page <$p>"));
    applyFormat();

    QTemporaryDir dir;
    QStringList texts;
    for (const QString& name : {QStringLiteral("First.pdf"), QStringLiteral("Second.pdf")}) {
        const QString pdf = dir.filePath(name);
        // A new job for each file, both given the same text, so a job that changed the text or
        // depended on an earlier run would make the second result differ.
        PLMCompilePrintJob job(*engine);
        const PLMCompilePrintJob::Result result = job.printCompiledText(text, pdf);
        ASSERT_TRUE(result.succeeded) << result.errorMessage.toStdString();
        // The number of pages goes in front of the text. pdftotext ends each page with a form
        // feed, so a line that moved to another page changes the string even if the words are the
        // same.
        texts << pdfInfoValue(pdf, QStringLiteral("Pages")) + u'\n'
                + runTool(QStringLiteral("pdftotext"), {"-layout", pdf, "-"});
    }
    EXPECT_TRUE(texts.at(0).contains(QStringLiteral("113 A note that runs"))) << texts.at(0).toStdString();
    EXPECT_EQ(texts.at(0), texts.at(1));
}

} // namespace compileprintoutputtest
