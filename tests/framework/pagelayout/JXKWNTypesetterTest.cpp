/*
 * Lays out small generated texts on pages and checks where the page breaks fall, by reading the
 * line that starts page 2. textOf() builds the text, laidOut() picks the typesetter and its
 * switches before the text goes in, and startOfPage() and startOfPDFPage() read the result from
 * the layout and from the written PDF. The number of one-line paragraphs in front decides how much
 * room is left at the foot of the page. The remaining tests compare the switched-off typesetter
 * with the platform's, check the page break character, and check that a layout manager passes its
 * switches on.
 */
#include "PageLayoutTestSupport.h"

#include "framework/pagelayout/JXKWNTypesetter.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/TextStorage.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;
using namespace pagelayouttest;

namespace {

// A paragraph of lineCount lines ("<label> 1", "<label> 2" ... joined by line separators), with a keep-with-next
// value (0: none) and an optional ending before its paragraph break.
struct Paragraph {
    const char* label;
    int lineCount;
    // In the cases below, 1 keeps the paragraph whole and with the next one, while 2 keeps it with
    // the next one but lets it split between its lines.
    qint64 keep = 0;
    const char* ending = "";
};

// oneLiners paragraphs "Line 1" ... (a page holds LinesPerPage), then the paragraphs, then "After" unless the
// last paragraph ends the text.
AttributedString textOf(int oneLiners, std::initializer_list<Paragraph> paragraphs, bool after = true)
{
    platform::MutableAttributedString text(lines(oneLiners, true));
    qsizetype count = 0;
    for (const Paragraph& paragraph : paragraphs) {
        QString string;
        // U+2028 starts a new line without ending the paragraph, so five lines with one label
        // remain a single paragraph to the typesetter.
        for (int i = 1; i <= paragraph.lineCount; ++i)
            string += QStringLiteral("%1 %2").arg(QString::fromLatin1(paragraph.label)).arg(i)
                + (i < paragraph.lineCount ? QString(QChar(0x2028)) : QString::fromLatin1(paragraph.ending));
        // The counter advances only when after is false. With two paragraphs it reaches 1 < 2,
        // which adds a break, then 2 < 2, which leaves the last paragraph without one.
        if (after || ++count < qsizetype(paragraphs.size()))
            string += u'\n';
        platform::Attributes attributes = fixedLineAttributes();
        // A value of 0 leaves the attribute out altogether instead of storing a zero.
        if (paragraph.keep != 0)
            attributes.insert(JXKeepWithNextAttributeName, paragraph.keep);
        text.append(AttributedString(string, attributes));
    }
    if (after)
        text.append(AttributedString(QStringLiteral("After"), fixedLineAttributes()));
    return text;
}

// Platform keeps the layout manager's own typesetter. Off installs JXKWNTypesetter with both
// switches off, so the two can be compared.
enum class Typesetting { Platform, Off, KeepWithNext, Both };

std::unique_ptr<JXPageLayoutView> laidOut(const AttributedString& text, Typesetting typesetting)
{
    auto view = std::make_unique<JXPageLayoutView>();
    view->setPrintInfo(printInfoWithMargins());
    // The switches are set while the typesetter is still owned here, since setTypesetter() takes
    // it over. All this comes before the text, so the first layout already follows the chosen
    // rules.
    if (typesetting != Typesetting::Platform) {
        auto typesetter = std::make_unique<JXKWNTypesetter>();
        typesetter->setAllowsKeepWithNext(typesetting != Typesetting::Off);
        typesetter->setAvoidsWidowsAndOrphans(typesetting == Typesetting::Both);
        view->layoutManager()->setTypesetter(std::move(typesetter));
    }
    view->setUpForPrintingWithText_processFootnotes(text, false);
    return view;
}

QString startOfPage(JXPageLayoutView& view, qint64 page)
{
    const Range range = view.characterRangeForPage(page);
    // A page without a range gives a null string, which matches no expected line.
    if (range.isNotFound())
        return QString();
    const QStringList lines
        = view.textStorage()->string().mid(range.location, range.length).split(QRegularExpression("[\\n\\x{2028}\\f]"));
    // Skips empty pieces. After "Head 1\f" comes the paragraph's own line break, so the next page
    // can begin with an empty line before "Para 1".
    for (const QString& line : lines) {
        if (!line.isEmpty())
            return line;
    }
    return QString();
}

// The first line of text on a page of the PDF.
QString startOfPDFPage(const QString& pdf, int page)
{
    for (const QString& line : pdfPageText(pdf, page).split(u'\n')) {
        if (!line.trimmed().isEmpty())
            return line.trimmed();
    }
    return QString();
}

} // namespace

TEST(JXKWNTypesetterTest, KeepWithNextAndWidowCasesInPrintedPages)
{
    struct Case {
        const char* name;
        AttributedString text;
        Typesetting typesetting;
        const char* secondPageStart;
    };
    const Case cases[] = {
        // A heading near the foot whose body would show one line.
        {"heading, one body line fits, widows off", textOf(51, {{"Head", 1, 1}, {"Para", 5}}),
            Typesetting::KeepWithNext, "Para 2"},
        {"heading, one body line fits, widows on", textOf(51, {{"Head", 1, 1}, {"Para", 5}}), Typesetting::Both,
            "Head 1"},
        {"heading, no body line fits, widows off", textOf(52, {{"Head", 1, 1}, {"Para", 5}}), Typesetting::KeepWithNext,
            "Head 1"},
        {"heading, no body line fits, widows on", textOf(52, {{"Head", 1, 1}, {"Para", 5}}), Typesetting::Both,
            "Head 1"},
        // A splittable paragraph at the foot whose next paragraph does not show.
        {"splittable five lines, widows on", textOf(48, {{"Keep", 5, 2}, {"Para", 5}}), Typesetting::Both, "Keep 4"},
        {"splittable five lines, widows off", textOf(48, {{"Keep", 5, 2}, {"Para", 5}}), Typesetting::KeepWithNext,
            "Keep 5"},
        {"splittable three lines, widows on", textOf(50, {{"Keep", 3, 2}, {"Para", 5}}), Typesetting::Both, "Keep 1"},
        // A paragraph kept whole that does not fit in what is left of the page.
        {"kept whole, fits an empty page", textOf(50, {{"Keep", 5, 1}}), Typesetting::KeepWithNext, "Keep 1"},
        {"kept whole, platform layout", textOf(50, {{"Keep", 5, 1}}), Typesetting::Platform, "Keep 4"},
        {"kept whole, taller than a page", textOf(50, {{"Keep", 60, 1}}), Typesetting::KeepWithNext, "Keep 4"},
        {"kept whole, last of the text", textOf(52, {{"Keep", 5, 1}}, false), Typesetting::KeepWithNext, "Keep 2"},
        {"kept whole, last of the text, widows on", textOf(52, {{"Keep", 5, 1}}, false), Typesetting::Both, "Keep 1"},
        // Chains: held together while they take less than half a page.
        {"short chain moves together", textOf(33, {{"Ka", 10, 1}, {"Kb", 10, 1}, {"Para", 5}}),
            Typesetting::KeepWithNext, "Ka 1"},
        {"long chain is not held together", textOf(25, {{"Ka", 14, 1}, {"Kb", 14, 1}, {"Para", 5}}),
            Typesetting::KeepWithNext, "Kb 1"},
        // Widows and orphans of plain paragraphs.
        {"widow: four fit, two move", textOf(49, {{"Para", 5}}), Typesetting::Both, "Para 4"},
        {"orphan: one fits, all move", textOf(52, {{"Para", 5}}), Typesetting::Both, "Para 1"},
        {"three lines, two fit, all move", textOf(51, {{"Para", 3}}), Typesetting::Both, "Para 1"},
        {"widows off, platform lines", textOf(49, {{"Para", 5}}), Typesetting::KeepWithNext, "Para 5"},
        // A page break at the end of a kept paragraph: it never pulls the next one back.
        {"page break ends the kept heading", textOf(51, {{"Head", 1, 1, "\f"}, {"Para", 5}}), Typesetting::Both,
            "Para 1"},
    };
    QTemporaryDir dir;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        auto view = laidOut(row.text, row.typesetting);
        // Stops the row before page 2 is asked for if the text fitted on one page.
        ASSERT_GE(view->realPageCount(), 2u);
        EXPECT_EQ(startOfPage(*view, 2), QString::fromLatin1(row.secondPageStart));
        const QString pdf = dir.filePath(QStringLiteral("kwn.pdf"));
        ASSERT_TRUE(view->writePDFToFile(pdf));
        EXPECT_EQ(startOfPDFPage(pdf, 2), QString::fromLatin1(row.secondPageStart));
        // Nothing is lost: the last page ends the text.
        EXPECT_EQ(view->characterRangeForPage(qint64(view->realPageCount())).max(), view->textStorage()->length());
    }
}

TEST(JXKWNTypesetterTest, WithBothSwitchesOffPagesEqualPlatformLayout)
{
    // Mixes headings, a splittable paragraph, a chain, a page break and paragraphs longer than a
    // page, so that the rules have something to act on when they are on.
    const AttributedString text = textOf(30,
        {{"Head", 1, 1}, {"Para", 5}, {"Keep", 5, 2}, {"Ka", 20, 1}, {"Kb", 14, 1}, {"Page", 2, 1, "\f"}, {"Body", 40},
            {"Tail", 3, 1}, {"End", 70}});
    auto plain = laidOut(text, Typesetting::Platform);
    auto off = laidOut(text, Typesetting::Off);
    auto on = laidOut(text, Typesetting::Both);
    // The loop below uses the plain page count for both views, so the counts must agree first.
    ASSERT_EQ(off->realPageCount(), plain->realPageCount());
    QTemporaryDir dir;
    const QString plainPDF = dir.filePath(QStringLiteral("plain.pdf"));
    const QString offPDF = dir.filePath(QStringLiteral("off.pdf"));
    ASSERT_TRUE(plain->writePDFToFile(plainPDF));
    ASSERT_TRUE(off->writePDFToFile(offPDF));
    for (qint64 page = 1; page <= qint64(plain->realPageCount()); ++page) {
        EXPECT_EQ(off->characterRangeForPage(page), plain->characterRangeForPage(page)) << page;
        EXPECT_EQ(pdfPageText(offPDF, int(page), true), pdfPageText(plainPDF, int(page), true)) << page;
    }
    // The same text with both switches on moves lines somewhere.
    bool moved = on->realPageCount() != plain->realPageCount();
    // Without a difference here, the equal pages above would prove little, as the text might never
    // touch the rules. The loop runs only when the page counts agree, so a page number is valid in
    // both views.
    for (qint64 page = 1; !moved && page <= qint64(plain->realPageCount()); ++page)
        moved = on->characterRangeForPage(page) != plain->characterRangeForPage(page);
    EXPECT_TRUE(moved);
}

TEST(JXKWNTypesetterTest, APageBreakEndsLineParagraphAndContainer)
{
    auto view = laidOut(AttributedString(QStringLiteral("One\fTwo"), fixedLineAttributes()), Typesetting::Both);
    ASSERT_EQ(view->realPageCount(), 2u);
    EXPECT_EQ(startOfPage(*view, 2), QStringLiteral("Two"));
    auto plain = laidOut(AttributedString(QStringLiteral("One\fTwo"), fixedLineAttributes()), Typesetting::Platform);
    EXPECT_EQ(startOfPage(*plain, 2), QStringLiteral("Two"));
    platform::Typesetter& typesetter = view->layoutManager()->typesetter();
    // In "One\fTwo" the page break is the character at index 3. Indexes 0 and 6 are letters, for
    // which the answer must be the platform's.
    EXPECT_EQ(typesetter.actionForControlCharacterAtIndex(3), 56u);
    for (qsizetype index : {0, 6})
        EXPECT_EQ(typesetter.actionForControlCharacterAtIndex(index),
            plain->layoutManager()->typesetter().actionForControlCharacterAtIndex(index));
}

TEST(JXKWNTypesetterTest, TheEditorsLayoutManagerHandsItsSwitchesToTheTypesetter)
{
    JXLayoutManager manager;
    auto owned = std::make_unique<JXKWNTypesetter>();
    // The pointer is taken before the move, which empties owned. It stays usable because the
    // manager keeps the typesetter for the rest of the test.
    JXKWNTypesetter* typesetter = owned.get();
    manager.setTypesetter(std::move(owned));
    manager.setAllowsKeepWithNext(true);
    EXPECT_TRUE(typesetter->allowsKeepWithNext());
    // Turning one switch on must leave the other alone; the last check shows that turning a switch
    // off is passed on too.
    EXPECT_FALSE(typesetter->avoidsWidowsAndOrphans());
    manager.setAvoidsWidowsAndOrphans(true);
    EXPECT_TRUE(typesetter->avoidsWidowsAndOrphans());
    manager.setAllowsKeepWithNext(false);
    EXPECT_FALSE(typesetter->allowsKeepWithNext());
}
