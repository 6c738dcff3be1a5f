// Printed screenplays: speeches across page breaks (MORE and CONT'D, cues kept with their dialogue, sentence
// starts, widows), numbered scene headings, print-only prefixes and dual dialogue in two columns. Lines are
// made independent of the font: every element has a fixed 12-point line height and no spacing before, and the
// dialogue column is so narrow that each four-letter word takes a line of its own.
#include "app/ports/PLMProjectScriptFormatsPort.h"
#include "tests/app/compile/CompileEngineTestSupport.h"
#include "tests/support/ExternalTool.h"

#include "app/compile/PLMCompilePrintJob.h"
#include "app/compile/PLMCompileScreenplayPageBreaks.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "app/textview/PLMTextView.h"
#include "framework/foundation/JXLengthUnits.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXLayoutManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace screenplaypagestest {

// The values are positions in the list from defaultScreenplayElementsForLanguage("en") and also
// the keys for scriptElementAttributes(), so their order must follow that list. An element
// inserted in the middle would shift the ones after it.
enum Element { Heading = 0, Action = 1, Character = 2, Parenthetical = 3, Dialogue = 4 };

// Takes the default English elements and changes only what affects line counting, so a page holds
// a predictable number of lines and a test can place a cue or a word on an exact line. Equal
// minimum and maximum heights pin a line at 12 points whatever font is installed.
JXScreenplayTextHelper::ElementList fixedLineElements()
{
    JXScreenplayTextHelper::ElementList elements = JXScreenplayTextHelper::defaultScreenplayElementsForLanguage("en");
    for (QVariantMap& element : elements) {
        element.insert(JXScriptElementMinimumLineHeightKey, 12.0);
        element.insert(JXScriptElementMaximumLineHeightKey, 12.0);
        element.insert(JXScriptElementSpacingBeforeKey, qint64(0));
        // With keep-with-next off, plain layout leaves a cue at the foot of a page, so a cue that
        // moves down in a test was moved by the page break pass.
        element.insert(JXScriptElementKeepWithNextKey, false);
    }
    // A 44-point column: one four-letter word fits, two never do.
    elements[Dialogue].insert(JXScriptElementTailIndentInInchesKey, 1.5 + 44.0 / 72);
    return elements;
}

// Goes through the helper instead of building attributes by hand, so the test text carries the
// attributes the helper assigns to that element. The expectations on paragraph styles further down
// compare against this same result.
Attributes attributesOf(const JXScreenplayTextHelper::ElementList& elements, Element element)
{
    JXScreenplayTextHelper helper;
    helper.setScriptElements(elements);
    return helper.scriptElementAttributes().value(element);
}

// Builds a script paragraph by paragraph. It holds its own copy of the element list, so changing
// the caller's list later does not alter paragraphs added through this object. The adding methods
// return the object itself, which lets a script be written as one chain.
class ScriptText {
public:
    explicit ScriptText(JXScreenplayTextHelper::ElementList elements)
        : m_elements(std::move(elements))
    {
    }
    // Appends the newline itself, so callers pass the paragraph without one. The newline carries
    // the element's attributes too, which keeps the whole paragraph in one style.
    ScriptText& add(Element element, const QString& paragraph)
    {
        m_text.append(AttributedString(paragraph + u'\n', attributesOf(m_elements, element)));
        return *this;
    }
    // Numbering restarts at 1 on each call. A script with action lines before and after a speech
    // therefore has two paragraphs reading "Action 1.", which matters when searching for one by
    // its text.
    ScriptText& actionLines(int count)
    {
        for (int i = 1; i <= count; ++i)
            add(Action, QStringLiteral("Action %1.").arg(i));
        return *this;
    }
    // Dialogue of words, each a line; "Door moon barn." style sentences of three words when asked.
    ScriptText& words(int count, bool sentences = false)
    {
        // The words come in a fixed order that starts again after six, so the words on either side
        // of a break can be worked out from the count: seven words end with a second "door". Each
        // call starts from "door" again.
        static const QStringList pool {QStringLiteral("door"), QStringLiteral("moon"), QStringLiteral("barn"),
            QStringLiteral("road"), QStringLiteral("roof"), QStringLiteral("bone")};
        QStringList list;
        for (int i = 0; i < count; ++i) {
            QString word = pool.at(i % pool.size());
            if (sentences && i % 3 == 0)
                word[0] = word.at(0).toUpper();
            // The full stop replaces the last letter rather than being added, so the word stays at
            // four characters and still takes one line. Six words with sentences on give "Door
            // moon bar. Road roof bon."
            if (sentences && i % 3 == 2)
                word.chop(1), word += u'.';
            list << word;
        }
        // The words form a single paragraph with no hard breaks, so the lines come purely from
        // wrapping in the narrow column, and the page break pass has to split inside a paragraph.
        return add(Dialogue, list.join(u' '));
    }
    // Returns a reference, so tests can append text or set attributes on the script in place, and
    // later add() calls continue after those changes.
    MutableAttributedString& text() { return m_text; }

private:
    JXScreenplayTextHelper::ElementList m_elements;
    MutableAttributedString m_text;
};

// One-inch margins leave a text block of 468 by 648 points, room for 54 lines of 12 points. The
// tests do not rely on that sum but take the count from linesPerPage().
platform::PrintInfo letterPage()
{
    platform::PrintInfo info;
    info.setPaperSize(QSizeF(612, 792));
    info.setTopMargin(72);
    info.setBottomMargin(72);
    info.setLeftMargin(72);
    info.setRightMargin(72);
    return info;
}

// Lays the text out in a real print view with footnote processing off. The view is returned by
// ownership because the page break pass works on it and the tests then read the changed text from
// it.
std::unique_ptr<JXPageLayoutView> laidOut(const AttributedString& text)
{
    auto view = std::make_unique<JXPageLayoutView>();
    view->setPrintInfo(letterPage());
    view->setUpForPrintingWithText_processFootnotes(text, false);
    // The whole text is laid out before the view is handed over, so questions about which page a
    // character is on are not asked of a half-finished layout.
    view->ensureLayoutForAll();
    return view;
}

// The lines a page holds: how many one-line action paragraphs the first page takes.
int linesPerPage()
{
    // Measured once and kept, since the result depends on fixed inputs only. The 200 paragraphs
    // are far more than the 54 lines a 648-point block could take, so the first page is certainly
    // full and its newlines count its lines.
    static const int lines = [] {
        ScriptText script(fixedLineElements());
        script.actionLines(200);
        auto view = laidOut(script.text());
        const Range page = view->characterRangeForPage(1);
        return int(view->textStorage()->string().mid(page.location, page.length).count(u'\n'));
    }();
    return lines;
}

// The paragraphs of each page, trimmed, page breaks left out, empty ones dropped.
QList<QStringList> pageParagraphs(JXPageLayoutView& view)
{
    // A paragraph cut by a page break appears in both pages' lists, each with its own part.
    // Wrapped lines are not separate entries: "door" and "moon" on two lines read back as one
    // "door moon".
    QList<QStringList> pages;
    const QString& string = view.textStorage()->string();
    for (qint64 page = 1; page <= qint64(view.layoutManager()->textContainers().size()); ++page) {
        const Range range = view.characterRangeForPage(page);
        // A page without characters adds no entry, so positions in the result can fall behind page
        // numbers after such a page. A page holding nothing but blank paragraphs still adds an
        // empty list.
        if (range.location == Range::NotFound || range.length <= 0)
            continue;
        QStringList paragraphs;
        for (QString paragraph : string.mid(range.location, range.length).split(u'\n')) {
            paragraph.remove(QChar(0x000C));
            // Trimming drops a space left where dialogue was cut between two words, so the
            // expected strings need no trailing blanks. It also drops a tab at either end, while a
            // tab inside a cue line survives.
            paragraph = paragraph.trimmed();
            if (!paragraph.isEmpty())
                paragraphs << paragraph;
        }
        pages << paragraphs;
    }
    return pages;
}

// The shared starting point of the tests: both the MORE and CONT'D texts are set. Tests that need
// widow avoidance, whole sentences, same-line cues or an empty text change the returned copy.
PLMCompileScreenplayPageBreaks::Options screenplayOptions()
{
    PLMCompileScreenplayPageBreaks::Options options;
    options.characterElementName = QStringLiteral("Character");
    options.dialogueElementName = QStringLiteral("Dialogue");
    options.parentheticalElementName = QStringLiteral("Parenthetical");
    options.moreText = QStringLiteral("(MORE)");
    options.contdText = QStringLiteral("(CONT'D)");
    return options;
}

// Waits up to a minute and returns standard output only; the exit code is not looked at. A program
// that cannot be started gives an empty string, which pdfPageLines() turns into an empty list, so
// the caller's size check reports it.
QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The non-empty lines of every page of the PDF, as pdftotext lays them out.
QList<QStringList> pdfPageLines(const QString& pdf)
{
    // Lines keep their leading blanks, so callers trim before comparing whole lines. Pages without
    // text are left out, which also removes the empty piece after the form feed that ends the last
    // page.
    QList<QStringList> pages;
    // The "-" argument sends the text to standard output, where runTool() picks it up. The
    // "-layout" option keeps things that stand side by side on one line, which the checks on scene
    // numbers and dual columns depend on.
    for (const QString& page : runTool(QStringLiteral("pdftotext"), {"-layout", pdf, "-"}).split(u'\f')) {
        QStringList lines;
        for (const QString& line : page.split(u'\n'))
            if (!line.trimmed().isEmpty())
                lines << line;
        if (!lines.isEmpty())
            pages << lines;
    }
    return pages;
}

// Boxes on a page in points from its top left, as pdftotext gives words.
struct PageBox {
    // The word as it stands in the HTML; character entities are not decoded.
    QString text;
    QRectF box;
};

// The words of the first page with their boxes.
QList<PageBox> firstPageWords(const QString& pdf, const QString& folder)
{
    // The words go through an HTML file in the given folder, replacing one left by an earlier
    // call. If the tool wrote nothing, the file does not open and the list comes back empty.
    const QString html = QDir(folder).filePath(QStringLiteral("words.html"));
    runTool(QStringLiteral("pdftotext"),
        {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
            pdf, html});
    QFile file(html);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString page = QString::fromUtf8(file.readAll());
    // The pattern relies on the attributes standing in the order xMin, yMin, xMax, yMax. Captures
    // 1 and 2 become the top left corner, 3 and 4 the bottom right, and 5 the text.
    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                 "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<PageBox> words;
    for (QRegularExpressionMatchIterator found = word.globalMatch(page); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        words.append({match.captured(5),
            QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                QPointF(match.captured(3).toDouble(), match.captured(4).toDouble()))});
    }
    return words;
}

// The boxes of the pictures the first page's content draws ("Do" of an image), each where its transformation
// ("cm", through "q" and "Q") puts the unit square, from the page's top left. The content streams are read
// from the file as qpdf --qdf writes it out, uncompressed, each after its page's comment.
QList<QRectF> firstPagePictureBoxes(const QString& pdf, const QString& folder, double pageHeight)
{
    // Works as a very small reader of PDF content: it tracks the transformation through "q", "Q"
    // and "cm", records a box at "Do", and passes over other operators. The result is empty if
    // qpdf wrote no file.
    const QString qdf = QDir(folder).filePath(QStringLiteral("page.qdf"));
    runTool(QStringLiteral("qpdf"), {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"), pdf, qdf});
    QFile file(qdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QByteArray content;
    // A page's content may be divided into several streams that count as one sequence, so they are
    // collected in file order and read together with one graphics state.
    for (qsizetype at = bytes.indexOf("%% Contents for page 1\n"); at >= 0;
         at = bytes.indexOf("%% Contents for page 1\n", at + 1)) {
        const qsizetype start = bytes.indexOf("stream\n", at);
        const qsizetype end = bytes.indexOf("endstream", start);
        if (start < 0 || end < 0)
            break;
        // The 7 is the length of "stream" plus its newline, so the copy begins at the first
        // content byte. The added newline keeps the last token of one stream from joining the
        // first of the next.
        content += bytes.mid(start + 7, end - start - 7) + '\n';
    }
    // The six numbers of a PDF transformation, starting as the identity. A point (x, y) goes to
    // (a*x + c*y + e, b*x + d*y + f).
    struct Matrix {
        double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    };
    std::vector<Matrix> saved;
    Matrix ctm;
    // Numbers come before their operator in PDF content, so they wait here until an operator name
    // is read.
    QList<double> operands;
    QList<QRectF> boxes;
    qsizetype i = 0;
    // The cast to uchar matters: std::isspace is undefined for negative values, and bytes above
    // 127 are negative where char is signed.
    const auto isDelimiter = [](char c) { return QByteArray("()<>[]{}/%").contains(c) || std::isspace(uchar(c)); };
    while (i < content.size()) {
        const char c = content.at(i);
        if (std::isspace(uchar(c))) {
            ++i;
        } else if (c == '(') {
            // A string (glyph codes are any bytes): skipped whole, escapes and nested brackets too.
            int depth = 0;
            // The opening bracket itself raises the depth to 1, and the loop stops at the bracket
            // that brings it back to 0. In "(a\)b)" the backslash skips the inner bracket, so the
            // string ends at the last one. Otherwise text such as "Do" inside a string could pass
            // for an operator.
            for (; i < content.size(); ++i) {
                if (content.at(i) == '\\')
                    ++i;
                else if (content.at(i) == '(')
                    ++depth;
                else if (content.at(i) == ')' && --depth == 0)
                    break;
            }
            ++i;
            operands.clear();
        } else if (c == '<' || c == '>' || c == '[' || c == ']' || c == '/' || c == '%') {
            // Comments are skipped to the line end and hex strings to their ">", while "<<" is
            // stepped over one character at a time. A name is passed whole, so the one before "Do"
            // does not turn into a token. If no end is found, indexOf gives -1 and the loop stops.
            if (c == '%')
                i = content.indexOf('\n', i);
            else if (c == '<' && content.mid(i, 2) != "<<")
                i = content.indexOf('>', i);
            if (i < 0)
                break;
            ++i;
            while (c == '/' && i < content.size() && !isDelimiter(content.at(i)))
                ++i;
        } else {
            const qsizetype from = i;
            while (i < content.size() && !isDelimiter(content.at(i)))
                ++i;
            const QByteArray token = content.mid(from, i - from);
            bool number = false;
            const double value = token.toDouble(&number);
            // A number leaves the loop body early, so it is not cleared with the operands at the
            // end as it would be after an operator.
            if (number) {
                operands.append(value);
                continue;
            }
            if (token == "q") {
                saved.push_back(ctm);
            } else if (token == "Q" && !saved.empty()) {
                ctm = saved.back();
                saved.pop_back();
            } else if (token == "cm" && operands.size() >= 6) {
                // Uses the last six numbers, because numbers inside a dictionary or array that was
                // stepped over may still be waiting in front of them.
                const qsizetype k = operands.size() - 6;
                const Matrix m {
                    operands[k], operands[k + 1], operands[k + 2], operands[k + 3], operands[k + 4], operands[k + 5]};
                // The new matrix is applied first and the current one after it, so the order of
                // this product matters. With "1 0 0 1 72 500 cm" followed by "320 0 0 200 0 0 cm"
                // the result is a=320, d=200, e=72, f=500; the other order would scale the offset
                // as well.
                ctm = Matrix {m.a * ctm.a + m.b * ctm.c, m.a * ctm.b + m.b * ctm.d, m.c * ctm.a + m.d * ctm.c,
                    m.c * ctm.b + m.d * ctm.d, m.e * ctm.a + m.f * ctm.c + ctm.e, m.e * ctm.b + m.f * ctm.d + ctm.f};
            } else if (token == "Do") {
                // The extremes of the four corners are taken because a matrix may flip or turn the
                // square. PDF counts y from the bottom, hence the subtraction: with a=320, d=200,
                // e=72, f=500 on a 792-point page the box runs from x 72 to 392 and from y 92 to
                // 292.
                double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
                for (const auto& [u, v] : {std::pair {0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}}) {
                    const double x = ctm.a * u + ctm.c * v + ctm.e;
                    const double y = pageHeight - (ctm.b * u + ctm.d * v + ctm.f);
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
                boxes.append(QRectF(QPointF(left, top), QPointF(right, bottom)));
            }
            // An operator uses up the numbers before it, so none may be left for the next "cm".
            operands.clear();
        }
    }
    return boxes;
}

} // namespace screenplaypagestest
using namespace screenplaypagestest;

// Each row puts a speech at a chosen distance from the foot of the first page, runs the pass once,
// and compares the end of page one and the start of page two with the expected paragraphs.
TEST(CompileScreenplayPages, SpeechesAcrossAPageBreakGetMoreAndContdWhereTheOptionsSay)
{
    const int page = linesPerPage();
    // The rows subtract up to 6 from the page's line count, so a page that came out very short
    // would make them meaningless; the test stops here instead.
    ASSERT_GT(page, 20);
    struct Case {
        const char* name;
        int linesBefore; // action lines before the cue
        int words;
        bool sentences;
        bool avoidWidows;
        bool avoidSentenceSplits;
        bool sameLine;
        // As many paragraphs are compared as the list holds, counted back from the page's last
        // one. The next list is compared the same way from the top of page two.
        QStringList lastOfFirstPage; // the first page's last paragraphs
        QStringList startOfSecondPage;
        bool contdOnly = false; // an empty MORE option
        int nextWords = 0; // a second dialogue paragraph of the speech
    };
    const QString cue = QStringLiteral("ANNA (V.O.)");
    const QString contd = QStringLiteral("ANNA (V.O.) (CONT'D)");
    // The cue takes one line, so a row with "page - n" leaves n - 1 lines for speech. "split"
    // leaves three: "door" and "moon" stay and MORE takes the third. "one line continuing" leaves
    // five, so five of six words fit and "bone" would go on alone; the expected page keeps three
    // words and MORE, with its last line empty. In "sentence start" five of nine words fit, up to
    // "roof", and the break goes back to "Road".
    const Case cases[] = {
        // Cue and three words on the page: the third gives its line to the MORE.
        {"split", page - 4, 6, false, false, false, false, {cue, "door moon", "(MORE)"},
            {contd, "barn road roof bone"}},
        // Widow avoidance: one word going on pulls another one down with it.
        {"one line continuing", page - 6, 6, false, true, false, false, {"door moon barn", "(MORE)"},
            {contd, "road roof bone"}},
        // Widow avoidance, enough on both sides: as without it.
        {"two lines continuing", page - 5, 7, false, true, false, false, {"door moon barn", "(MORE)"},
            {contd, "road roof bone door"}},
        // Sentences kept whole: the break moves back to the start of the second sentence.
        {"sentence start", page - 6, 9, true, false, true, false, {"Door moon bar.", "(MORE)"},
            {contd, "Road roof bon. Door moon bar."}},
        // A cue alone at the foot of the page goes down to its dialogue (no CONT'D: the speech is whole).
        {"cue alone", page - 1, 3, false, false, false, false, {QStringLiteral("Action %1.").arg(page - 1)},
            {cue, "door moon barn"}},
        // CONT'D only: the cut falls at the page end, one word going on takes one more with it.
        {"contd only", page - 6, 6, false, true, false, false, {cue, "door moon barn road"}, {contd, "roof bone"},
            true},
        // Dialogue ending the page with more of the speech after it gets the MORE even without the option.
        {"dialogue ends the page", page - 4, 3, false, false, false, false, {cue, "door moon", "(MORE)"},
            {contd, "barn", "door moon"}, true, 2},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const JXScreenplayTextHelper::ElementList elements = fixedLineElements();
        ScriptText script(elements);
        // The action lines push the cue to the wanted line; since each is one line high, their
        // number is the cue's distance from the top.
        script.actionLines(row.linesBefore).add(Character, cue).words(row.words, row.sentences);
        // The second dialogue paragraph starts again at "door", which is why the last row expects
        // "barn" followed by a separate "door moon".
        if (row.nextWords)
            script.words(row.nextWords);
        script.actionLines(3);
        auto view = laidOut(script.text());
        PLMCompileScreenplayPageBreaks::Options options = screenplayOptions();
        if (row.contdOnly)
            options.moreText.clear();
        options.avoidWidowsAndOrphans = row.avoidWidows;
        options.avoidSplittingSentences = row.avoidSentenceSplits;
        PLMCompileScreenplayPageBreaks pass(*view, elements, 0, options);
        // True is expected in every row, including the lone cue, where the pass moves text down
        // but adds neither MORE nor CONT'D.
        EXPECT_TRUE(pass.insertMoresAndContdsIfNecessaryForScriptElementsInPrintView());
        const QList<QStringList> pages = pageParagraphs(*view);
        ASSERT_GE(pages.size(), 2);
        EXPECT_EQ(pages.at(0).mid(pages.at(0).size() - row.lastOfFirstPage.size()), row.lastOfFirstPage);
        EXPECT_EQ(pages.at(1).mid(0, row.startOfSecondPage.size()), row.startOfSecondPage);
    }
}

// The cue and its first word share a paragraph, parted by a tab. The repeated cue must end the
// same way, with the speech going on behind the tab and no line break between them, so the check
// is on the start of page two's first paragraph.
TEST(CompileScreenplayPages, SameLineCuesEndWithATabAndAnEmptyMoreOptionGivesOnlyTheCue)
{
    const int page = linesPerPage();
    const JXScreenplayTextHelper::ElementList elements = fixedLineElements();
    for (const bool more : {true, false}) {
        SCOPED_TRACE(more);
        ScriptText script(elements);
        script.actionLines(page - 4).add(Character, QStringLiteral("ANNA (V.O.)\tdoor")).words(6).actionLines(2);
        auto view = laidOut(script.text());
        PLMCompileScreenplayPageBreaks::Options options = screenplayOptions();
        options.characterAndDialogueOnSameLine = true;
        if (!more)
            options.moreText.clear();
        PLMCompileScreenplayPageBreaks pass(*view, elements, 0, options);
        pass.insertMoresAndContdsIfNecessaryForScriptElementsInPrintView();
        const QList<QStringList> pages = pageParagraphs(*view);
        ASSERT_GE(pages.size(), 2);
        // One comparison covers both rounds: the page must end with MORE when the option is set,
        // and must not when it is empty.
        EXPECT_EQ(pages.at(0).last() == QStringLiteral("(MORE)"), more);
        EXPECT_TRUE(pages.at(1).first().startsWith(QStringLiteral("ANNA (V.O.) (CONT'D)\t")))
            << pages.at(1).first().toStdString();
        // The repeated cue's paragraph is a cue paragraph, as the one it repeats.
        const QString& string = view->textStorage()->string();
        // The script's own cue has no CONT'D, so the first match is the inserted one.
        const qsizetype repeated = string.indexOf(QStringLiteral("(CONT'D)"));
        ASSERT_GE(repeated, 0);
        EXPECT_EQ(view->textStorage()->attribute(platform::ParagraphStyleAttributeName, repeated),
            attributesOf(elements, Character).value(platform::ParagraphStyleAttributeName));
    }
}

// Checks both sides of the orphan rule: a tall picture alone on the last line of a page stays
// there, while a text line in the same position is taken down to the rest of its paragraph.
TEST(CompileScreenplayPages, AnImageLineTallerThanAQuarterPageNeverMoves)
{
    const int page = linesPerPage();
    const JXScreenplayTextHelper::ElementList elements = fixedLineElements();
    // At one point per pixel the picture is 300 points high, well above a quarter of the 648-point
    // block, which is 162.
    const QByteArray png = testpictures::png(QSize(100, 300), Qt::blue);
    const auto attachment
        = platform::TextAttachment::make(platform::FileWrapper::regularFile(png, QStringLiteral("Tall.png")));
    // The action lines before the picture so that the picture ends the first page and its caption line
    // starts the second.
    bool tried = false;
    // The number of lines that fit above the picture is searched for, not computed, since the
    // heights of the picture's line and of the caption depend on the font. Counting down finds the
    // fullest page that still has room for the picture but not for its caption.
    for (int before = page - 1; before > 0 && !tried; --before) {
        ScriptText script(elements);
        script.actionLines(before);
        MutableAttributedString& text = script.text();
        const qsizetype at = text.length();
        // General text: the element's fixed line height would squeeze the picture's line.
        Attributes general = attributesOf(elements, Action);
        general.remove(platform::ParagraphStyleAttributeName);
        // A line separator breaks the line without ending the paragraph, so picture and caption
        // are two lines of one paragraph. The picture is at index "at", the separator at "at + 1"
        // and the caption starts at "at + 2".
        text.append(AttributedString(
            QString(QChar(0xFFFC)) + QChar(QChar::LineSeparator) + QStringLiteral("Caption.\n"), general));
        text.addAttribute(platform::AttachmentAttributeName, QVariant::fromValue(attachment), Range(at, 1));
        script.actionLines(3);
        auto view = laidOut(text);
        if (view->realPageNumberForCharacterAtIndex(at) != 1 || view->realPageNumberForCharacterAtIndex(at + 2) != 2)
            continue;
        tried = true;
        PLMCompileScreenplayPageBreaks::Options options = screenplayOptions();
        options.avoidWidowsAndOrphans = true;
        PLMCompileScreenplayPageBreaks pass(*view, elements, 0, options);
        // The handler is called directly first: false means it found nothing to move. The complete
        // pass then runs on the same view, and the picture must still be on page one.
        EXPECT_FALSE(pass.handleScriptwritingWidowsAndOrphansForTextContainerRange(view->characterRangeForPage(1)));
        pass.insertMoresAndContdsIfNecessaryForScriptElementsInPrintView();
        EXPECT_EQ(view->realPageNumberForCharacterAtIndex(view->textStorage()->string().indexOf(QChar(0xFFFC))), 1);

        // A text line in the same place goes down whole with its paragraph.
        ScriptText plain(elements);
        // With one line left on the page, "Short" takes it and "Caption." starts page two, the
        // same split as with the picture.
        plain.actionLines(page - 1);
        plain.text().append(
            AttributedString(QStringLiteral("Short") + QChar(QChar::LineSeparator) + QStringLiteral("Caption.\n"),
                attributesOf(elements, Action)));
        auto plainView = laidOut(plain.text());
        PLMCompileScreenplayPageBreaks plainPass(*plainView, elements, 0, options);
        EXPECT_TRUE(
            plainPass.handleScriptwritingWidowsAndOrphansForTextContainerRange(plainView->characterRangeForPage(1)));
        EXPECT_EQ(
            plainView->realPageNumberForCharacterAtIndex(plainView->textStorage()->string().indexOf(u"Short")), 2);
    }
    // Without this the test would pass having checked nothing, if no line count gave the wanted
    // split.
    EXPECT_TRUE(tried);
}

// Tests the two halves of the cue handling without a page break: finding the cue that belongs to a
// dialogue, and writing it again in front of that dialogue.
TEST(CompileScreenplayPages, CueLookupFindsNameExtensionAndColonAndTheRepeatedCueAddsContdOnce)
{
    JXScreenplayTextHelper::ElementList elements = fixedLineElements();
    elements[Character].insert(JXScriptElementAddColonBeforeReturnKey, true);
    struct Case {
        const char* cue;
        const char* contd;
        const char* repeated;
    };
    // The CONT'D text goes before a closing colon, is not added to a cue that already has it, and
    // adds nothing when empty. The last row starts with a form feed, which must not become part of
    // the name. Cues written without a colon come back without one, even though the element asks
    // for it.
    const Case cases[] = {
        {"ANNA (V.O.):", "(CONT'D)", "ANNA (V.O.) (CONT'D):"},
        {"ANNA (CONT'D)", "(CONT'D)", "ANNA (CONT'D)"},
        {"BOB", "", "BOB"},
        {"\fBOB (O.S.)", "(cont)", "BOB (O.S.) (cont)"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.cue);
        ScriptText script(elements);
        script.add(Action, QStringLiteral("Rain.")).add(Character, QString::fromLatin1(row.cue)).words(2);
        auto view = laidOut(script.text());
        PLMCompileScreenplayPageBreaks::Options options = screenplayOptions();
        options.contdText = QString::fromLatin1(row.contd);
        PLMCompileScreenplayPageBreaks pass(*view, elements, 0, options);
        const qsizetype dialogue = view->textStorage()->string().indexOf(QStringLiteral("door"));
        // The length 10 covers the dialogue paragraph exactly: "door moon" is nine characters and
        // the newline is the tenth.
        const PLMCompileScreenplayPageBreaks::Cue cue
            = pass.previousAttributedCharacterNameFromRange(Range(dialogue, 10));
        ASSERT_NE(cue.location, Range::NotFound);
        // The location must point at the name itself, past a leading form feed, so that reading
        // the name's length from there gives the name back.
        EXPECT_EQ(view->textStorage()->string().mid(cue.location, cue.name.length()), cue.name.string());
        pass.insertCharacterNameAndContdAtIndex(dialogue, cue);
        // The insertion pushes the dialogue down, so the paragraph now starting at the old
        // dialogue position is the repeated cue.
        EXPECT_EQ(view->textStorage()->string().mid(dialogue).section(u'\n', 0, 0), QString::fromLatin1(row.repeated));
    }
}

namespace {

// The compile engine with a project whose script format is the fixed-line one (changed as a test needs).
class CompileScreenplayPrint : public compiletest::CompileEngineTest {
protected:
    // Prepares an engine whose project reads its script format from the elements member and prints
    // on the page that letterPage() describes. The base class goes first, because the steps after
    // it use the document and engine.
    void SetUp() override
    {
        CompileEngineTest::SetUp();
        elements = fixedLineElements();
        QFile file(document->customScriptSettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file's content plays no part in the elements: the reader set below ignores the path
        // it is given and returns the member instead.
        file.write("<ScriptFormat/>");
        file.close();
        // The lambda captures this and reads elements when it is called, so a test may change the
        // member after SetUp and the engine sees the change at the next read.
        PLMProjectScriptFormatsPort::of(*document).setScriptFormatReader([this](const QString&) {
            return std::optional<PLMScriptSettings>(PLMScriptSettings {QStringLiteral("Test"), elements, 0});
        });
        QVariantMap format = engine->formatCompileOptions();
        format.insert(PLMCompileFormatUsesDefaultPaperSize, false);
        format.insert(PLMCompileFormatPrintInfo, QVariant::fromValue(letterPage()));
        // Footers would be printed below the text and become the last line of a page, where the
        // tests look for MORE.
        for (const QString& key : {PLMCompileFormatCenterFooterString, PLMCompileFormatAlternateCenterFooterString,
                 PLMCompileFormatNewPageCenterFooterString})
            format.insert(key, QString());
        engine->setFormatCompileOptions(format);
        engine->setCompileFileType(1);
    }
    // The options are one map that is read and set as a whole, so the current map is fetched
    // first; setting a fresh one would lose what SetUp and earlier calls put in.
    void setFormatOption(const QString& key, const QVariant& value)
    {
        QVariantMap format = engine->formatCompileOptions();
        format.insert(key, value);
        engine->setFormatCompileOptions(format);
    }
    // Prints text directly, without the compile step, so a test that needs numbers, prefixes or
    // columns must compile first and pass the result. The failure check is an EXPECT because
    // GoogleTest's ASSERT cannot be used in a function that returns a value.
    QList<QStringList> printed(const AttributedString& text)
    {
        PLMCompilePrintJob job(*engine);
        const QString pdf = dir.filePath(QStringLiteral("Script.pdf"));
        const PLMCompilePrintJob::Result result = job.printCompiledText(text, pdf);
        EXPECT_TRUE(result.succeeded) << result.errorMessage.toStdString();
        return pdfPageLines(pdf);
    }
    // The Storm scene in script mode with the text.
    PLMBinderDocumentPointer scriptScene(const AttributedString& text)
    {
        const PLMBinderDocumentPointer scene = item(project->scenes.at(3));
        scene->setTextMode(1);
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(scene);
        // Replaces the whole content of the existing storage, so the scene holds the test's text
        // and nothing of the sample project's.
        storage->replaceCharacters(Range(0, storage->length()), text);
        return scene;
    }

    // Shared with the format reader. Changes count only if made before the text is built and
    // compiled, since text already built keeps the attributes it was given.
    JXScreenplayTextHelper::ElementList elements;
    QTemporaryDir dir;
};

} // namespace

// Uses loose conditions on the page count and the number of continued pages, but a firm one on the
// top of page two, where Anna's speech must go on.
TEST_F(CompileScreenplayPrint, AThreePageScreenplayCarriesMoreAtAPageFootAndTheContdCueAtopTheNext)
{
    setFormatOption(PLMCompileFormatScreenplayFixScriptElementsAcrossPages, true);
    setFormatOption(PLMCompileFormatScreenplayMoreText, QStringLiteral("(MORE)"));
    setFormatOption(PLMCompileFormatScreenplayContdText, QStringLiteral("(CONT'D)"));
    ScriptText script(elements);
    script.add(Heading, QStringLiteral("INT. HOUSE - DAY")).actionLines(20);
    script.add(Character, QStringLiteral("ANNA (V.O.)")).words(60);
    script.add(Character, QStringLiteral("BOB")).words(30).actionLines(10);
    const QList<QStringList> pages = printed(script.text());
    ASSERT_GE(pages.size(), 3);
    int continued = 0;
    // The last page is left out because the check looks at the page after it.
    for (qsizetype i = 0; i + 1 < pages.size(); ++i) {
        if (pages.at(i).last().trimmed() != QStringLiteral("(MORE)"))
            continue;
        ++continued;
        EXPECT_TRUE(pages.at(i + 1).first().trimmed() == QStringLiteral("ANNA (V.O.) (CONT'D)")
            || pages.at(i + 1).first().trimmed() == QStringLiteral("BOB (CONT'D)"))
            << pages.at(i + 1).first().toStdString();
    }
    EXPECT_GE(continued, 1);
    // Pins one known break, as the loop would accept either speaker.
    EXPECT_EQ(pages.at(1).first().trimmed(), QStringLiteral("ANNA (V.O.) (CONT'D)"));
    // Off, the speech simply runs on.
    setFormatOption(PLMCompileFormatScreenplayFixScriptElementsAcrossPages, false);
    const QList<QStringList> plain = printed(script.text());
    for (const QStringList& lines : plain)
        for (const QString& line : lines)
            EXPECT_FALSE(line.contains(QStringLiteral("(MORE)")) || line.contains(QStringLiteral("CONT'D")));
}

// Compiles the same scene twice, for two file types, because numbers and prefixes are added while
// compiling and not when printing.
TEST_F(CompileScreenplayPrint, NumberedHeadingsPrintOnBothSidesAndPrintOnlyPrefixesOnlyPrint)
{
    // With this numbering value the checks below expect the number on both sides of the heading.
    elements[Heading].insert(JXScriptElementCompileNumberingType, qint64(3));
    elements[Heading].insert(JXScriptElementCompilePrefixKey, QStringLiteral("SCENE "));
    elements[Heading].insert(JXScriptElementCompilePrefixForPrintOnlyKey, true);
    ScriptText script(elements);
    // The hall heading follows the first one directly and gets no number of its own; the action
    // line in between makes the road heading start number 2.
    script.add(Heading, QStringLiteral("INT. HOUSE - DAY")).add(Heading, QStringLiteral("INT. HALL - DAY"));
    script.add(Action, QStringLiteral("Rain.")).add(Heading, QStringLiteral("EXT. ROAD - NIGHT"));
    const PLMBinderDocumentPointer scene = scriptScene(script.text());

    const MutableAttributedString compiled = engine->compiledAttributedStringFromBinderDocuments({scene});
    const QList<QStringList> pages = printed(compiled);
    ASSERT_FALSE(pages.isEmpty());
    // Joined with newlines so that the multiline patterns can tie each heading to a line of its
    // own. Their gap of two or more blanks before the second number tells it from text that merely
    // ends with a digit.
    const QString all = pages.first().join(u'\n');
    // The number stands left and right of a heading; two headings in a row share one number.
    EXPECT_TRUE(all.contains(QRegularExpression(
        QStringLiteral("^\\s*1\\s+SCENE INT\\. HOUSE - DAY\\s{2,}1\\s*$"), QRegularExpression::MultilineOption)))
        << all.toStdString();
    EXPECT_TRUE(all.contains(QRegularExpression(
        QStringLiteral("^\\s*2\\s+SCENE EXT\\. ROAD - NIGHT\\s{2,}2\\s*$"), QRegularExpression::MultilineOption)))
        << all.toStdString();
    // The second heading of the pair still has its prefix, so it is the number alone that is
    // shared.
    EXPECT_TRUE(all.contains(
        QRegularExpression(QStringLiteral("^\\s*SCENE INT\\. HALL - DAY\\s*$"), QRegularExpression::MultilineOption)))
        << all.toStdString();

    engine->setCompileFileType(2);
    const MutableAttributedString rtf = engine->compiledAttributedStringFromBinderDocuments({scene});
    EXPECT_TRUE(rtf.string().contains(QStringLiteral("INT. HOUSE - DAY")));
    EXPECT_FALSE(rtf.string().contains(QStringLiteral("SCENE")));
    // A number set before a heading would be followed by a tab, so this shows that the numbering
    // is missing from this output as well as the prefix.
    EXPECT_FALSE(rtf.string().contains(QStringLiteral("1\t")));
}

// Marks two stretches, one with two speakers and one with a single speaker, and follows them
// through compiling and printing. The first must become a table with a cell for each speaker, the
// second must stay ordinary paragraphs.
TEST_F(CompileScreenplayPrint, DualDialoguePrintsInTwoColumnsAndASingleSpeakerStays)
{
    setFormatOption(PLMCompileFormatTreatPreserveFormattingAsDualDialogue, true);
    ScriptText script(elements);
    script.add(Action, QStringLiteral("They talk at once."));
    const qsizetype blockStart = script.text().length();
    script.add(Character, QStringLiteral("ANNA")).add(Dialogue, QStringLiteral("door moon"));
    script.add(Character, QStringLiteral("BOB")).add(Dialogue, QStringLiteral("barn road"));
    const qsizetype blockEnd = script.text().length();
    script.add(Action, QStringLiteral("Silence."));
    const qsizetype singleStart = script.text().length();
    script.add(Character, QStringLiteral("CARL")).add(Dialogue, QStringLiteral("roof"));
    MutableAttributedString& text = script.text();
    // The unmarked action line between the stretches keeps the two marks apart. Without it they
    // would touch and read as one block of three speakers.
    text.addAttribute(JXPreserveFormattingAttributeName, true, Range(blockStart, blockEnd - blockStart));
    text.addAttribute(JXPreserveFormattingAttributeName, true, Range(singleStart, text.length() - singleStart));
    const PLMBinderDocumentPointer scene = scriptScene(text);

    const MutableAttributedString compiled = engine->compiledAttributedStringFromBinderDocuments({scene});
    const qsizetype anna = compiled.string().indexOf(QStringLiteral("ANNA"));
    const qsizetype bob = compiled.string().indexOf(QStringLiteral("BOB"));
    const qsizetype carl = compiled.string().indexOf(QStringLiteral("CARL"));
    ASSERT_TRUE(anna >= 0 && bob >= 0 && carl >= 0);
    // Gives the table cell of the paragraph at a position, or null if the paragraph has no text
    // block or its first one is not a table cell. Comparing the pointers tells whether two
    // paragraphs share a cell.
    const auto cellOf = [&](qsizetype at) -> std::shared_ptr<platform::TextTableBlock> {
        const auto style
            = compiled.attribute(platform::ParagraphStyleAttributeName, at).value<platform::ParagraphStyle>();
        return style.textBlocks().isEmpty()
            ? nullptr
            : std::dynamic_pointer_cast<platform::TextTableBlock>(style.textBlocks().first());
    };
    ASSERT_TRUE(cellOf(anna) && cellOf(bob));
    EXPECT_EQ(cellOf(anna)->table(), cellOf(bob)->table());
    EXPECT_EQ(cellOf(anna)->startingColumn(), 0);
    EXPECT_EQ(cellOf(bob)->startingColumn(), 1);
    // Bob's dialogue has to be in the very cell of his cue, not merely in the same column.
    EXPECT_EQ(cellOf(compiled.string().indexOf(QStringLiteral("barn"))), cellOf(bob));
    EXPECT_FALSE(cellOf(carl));
    // The mark is working data of the compile step and must not remain on the finished text.
    EXPECT_FALSE(compiled.attribute(PLMDualDialogueBlock, anna).isValid());

    const QList<QStringList> pages = printed(compiled);
    ASSERT_FALSE(pages.isEmpty());
    const QString all = pages.first().join(u'\n');
    // Printed one below the other, Anna's "door moon" would stand between the two names, so names
    // parted by blanks alone show the columns. The next check works the same way with the first
    // word of each speech.
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("ANNA\\s+BOB")))) << all.toStdString();
    EXPECT_TRUE(all.contains(QRegularExpression(QStringLiteral("door\\s+barn")))) << all.toStdString();
    EXPECT_TRUE(
        all.contains(QRegularExpression(QStringLiteral("^\\s*CARL\\s*$"), QRegularExpression::MultilineOption)));

    // Preserved formatting counts as dual dialogue outside script mode too.
    scene->setTextMode(0);
    const MutableAttributedString prose = engine->compiledAttributedStringFromBinderDocuments({scene});
    const auto proseStyle = prose.attribute(platform::ParagraphStyleAttributeName, prose.string().indexOf(u"BOB"))
                                .value<platform::ParagraphStyle>();
    EXPECT_FALSE(proseStyle.textBlocks().isEmpty());
}

// Two marks that each cover part of a paragraph must not have that paragraph put in two tables, or
// converted twice.
TEST_F(CompileScreenplayPrint, MarksThatWidenToTheSameParagraphsMakeOneTable)
{
    setFormatOption(PLMCompileFormatTreatPreserveFormattingAsDualDialogue, true);
    ScriptText script(elements);
    script.add(Character, QStringLiteral("ANNA")).add(Dialogue, QStringLiteral("door moon"));
    const qsizetype bob = script.text().length();
    script.add(Character, QStringLiteral("BOB")).add(Dialogue, QStringLiteral("barn road"));
    script.add(Character, QStringLiteral("CARL")).add(Dialogue, QStringLiteral("roof"));
    MutableAttributedString text = script.text();
    // Two marks meeting inside BOB's cue: both widen to his paragraph.
    text.addAttribute(PLMDualDialogueBlock, true, Range(0, bob + 1));
    // The "O" of BOB stays unmarked. If the ranges touched, their equal values would form one run
    // and the case of two marks would not be tested.
    text.addAttribute(PLMDualDialogueBlock, true, Range(bob + 2, text.length() - bob - 2));
    engine->scriptFormatting().splitDualDialogueBlocksForElements_inText(elements, text);
    // A paragraph handled once for each mark would show up as a name that is missing or appears
    // twice.
    for (const char* name : {"ANNA", "BOB", "CARL"})
        EXPECT_EQ(text.string().count(QString::fromLatin1(name)), 1) << name;
    const auto tableAt = [&](const char* name) {
        const qsizetype at = text.string().indexOf(QString::fromLatin1(name));
        const auto style = text.attribute(platform::ParagraphStyleAttributeName, at).value<platform::ParagraphStyle>();
        const auto cell = style.textBlocks().isEmpty()
            ? nullptr
            : std::dynamic_pointer_cast<platform::TextTableBlock>(style.textBlocks().first());
        return cell ? cell->table() : nullptr;
    };
    // Checked before the comparisons, since three missing tables would compare equal as null.
    ASSERT_TRUE(tableAt("ANNA"));
    EXPECT_EQ(tableAt("ANNA"), tableAt("BOB"));
    EXPECT_EQ(tableAt("ANNA"), tableAt("CARL"));
}

// Calls the column builder directly with three speakers. Rows fill from the left, two cells each:
// Anna and Bob share row 0, and Carl starts row 1.
TEST_F(CompileScreenplayPrint, SpeakerCellsFillRowsAndLoseTheirSharedIndent)
{
    setFormatOption(PLMCompileFormatTreatPreserveFormattingAsDualDialogue, true);
    ScriptText script(elements);
    for (const char* name : {"ANNA", "BOB", "CARL"})
        script.add(Character, QString::fromLatin1(name)).add(Dialogue, QStringLiteral("door"));
    const std::optional<AttributedString> table
        = engine->tableColumnsAttributedStringFromPreserveFormattingText_leftIndent(script.text(), 36, elements);
    ASSERT_TRUE(table);
    const auto cellAt = [&](const char* what) {
        const qsizetype at = table->string().indexOf(QString::fromLatin1(what));
        const auto style
            = table->attribute(platform::ParagraphStyleAttributeName, at).value<platform::ParagraphStyle>();
        // Taking the first block with value(0) gives a null pointer for a paragraph without
        // blocks, so a missing cell shows up in the assertion and does not crash the lambda.
        return std::make_pair(std::dynamic_pointer_cast<platform::TextTableBlock>(style.textBlocks().value(0)), style);
    };
    const auto [carl, carlStyle] = cellAt("CARL");
    ASSERT_TRUE(carl);
    EXPECT_EQ(carl->startingRow(), 1);
    EXPECT_EQ(carl->startingColumn(), 0);
    // The left indent handed to the builder comes back as padding on the left edge of the first
    // column's cell.
    EXPECT_EQ(carl->width(platform::TextBlock::Layer::Padding, platform::TextBlock::Edge::MinX).value, 36);
    // Character 180 and dialogue 108 points: the smaller goes, the larger is kept within 72 points.
    EXPECT_EQ(carlStyle.headIndent(), 72);
    // The dialogue has the smaller indent, 108 points, so it ends at 0. The cue keeps the
    // difference, 180 - 108 = 72, which just meets the limit.
    EXPECT_EQ(cellAt("door").second.headIndent(), 0);
    EXPECT_TRUE(table->string().endsWith(u'\n'));

    ScriptText single(elements);
    single.add(Character, QStringLiteral("ANNA")).add(Dialogue, QStringLiteral("door"));
    // One speaker gives no table at all, the same rule that keeps Carl out of a table in the scene
    // above.
    EXPECT_FALSE(
        engine->tableColumnsAttributedStringFromPreserveFormattingText_leftIndent(single.text(), 36, elements));
}

// The scene mixes a script paragraph with an ordinary one under a layout that overrides
// formatting. The override must reach the ordinary paragraph and leave the script one as its
// element made it.
TEST_F(CompileScreenplayPrint, ALayoutThatOverridesFormattingLeavesScriptParagraphsTheirOwn)
{
    QVariantMap layout = compiletest::sectionLayout(QStringLiteral("Plain"), false, true, 0, 0);
    layout.insert(PLMSectionLayoutOverridesTextAndNotesFormatting, true);
    QFont big(QStringLiteral("DejaVu Serif"));
    big.setPointSizeF(20);
    layout.insert(PLMTextAttributes,
        QVariant::fromValue(Attributes {{platform::FontAttributeName, big},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(platform::ParagraphStyle())}}));
    useFormat({layout}, {{compiletest::SceneType, QStringLiteral("Plain")}});
    engine->setCompileFileType(1);
    ScriptText script(elements);
    script.add(Heading, QStringLiteral("INT. HOUSE - DAY"));
    // Added without script attributes, so nothing ties this paragraph to an element even though
    // the scene is in script mode.
    script.text().append(AttributedString(QStringLiteral("Plain prose.\n")));
    const PLMBinderDocumentPointer scene = scriptScene(script.text());

    const MutableAttributedString compiled = engine->compiledAttributedStringFromBinderDocuments({scene});
    const qsizetype heading = compiled.string().indexOf(QStringLiteral("INT. HOUSE"));
    const qsizetype prose = compiled.string().indexOf(QStringLiteral("Plain prose"));
    ASSERT_TRUE(heading >= 0 && prose >= 0);
    // The heading keeps 12 points and its own 36-point first-line indent, while the prose below
    // takes the layout's 20 points. Testing both in one text shows that the layout was in fact
    // applied.
    EXPECT_EQ(compiled.attribute(platform::FontAttributeName, heading).value<QFont>().pointSizeF(), 12);
    EXPECT_EQ(compiled.attribute(platform::ParagraphStyleAttributeName, heading)
                  .value<platform::ParagraphStyle>()
                  .firstLineHeadIndent(),
        36);
    EXPECT_EQ(compiled.attribute(platform::FontAttributeName, prose).value<QFont>().pointSizeF(), 20);
}

// Every printed line of a script ends inside the text block and its element's right indent, also on a page
// whose block is narrower than the elements' indents were made for (a right margin of two inches: the action's
// indent reaches past the block).
TEST_F(CompileScreenplayPrint, EveryLineEndsInsideTheTextBlockAndItsElementsIndent)
{
    // Goes back to the unchanged defaults, because the narrow dialogue column from SetUp would
    // hide whether the normal indents are kept.
    elements = JXScreenplayTextHelper::defaultScreenplayElementsForLanguage(QStringLiteral("en"));
    setFormatOption(PLMCompileFormatUseProjectPageSetup, false);
    setFormatOption(PLMCompileFormatPageMarginUnits, qint64(JXPointsUnit));
    for (const QString& key :
        {PLMCompileFormatPageLeftMargin, PLMCompileFormatPageTopMargin, PLMCompileFormatPageBottomMargin})
        setFormatOption(key, 72.0);
    setFormatOption(PLMCompileFormatPageRightMargin, 144.0);
    const QString action = QStringLiteral("The rain comes down in sheets and the wind pushes through the broken "
                                          "shutters of the farmhouse while Anna walks slowly through the hall, "
                                          "through the kitchen and out through the back door into the dark yard.");
    const QString speech = QStringLiteral("I walked all the way through the night to get here, through the woods "
                                          "and through the river, and nobody came looking for me through any of it.");
    ScriptText script(elements);
    script.add(Heading, QStringLiteral("EXT. FARMHOUSE - NIGHT")).add(Action, action);
    script.add(Character, QStringLiteral("ANNA")).add(Dialogue, speech);
    const QString pdf = dir.filePath(QStringLiteral("Script.pdf"));
    PLMCompilePrintJob job(*engine);
    ASSERT_TRUE(job.printCompiledText(script.text(), pdf).succeeded);
    const QString boxesPath = dir.filePath(QStringLiteral("Script.html"));
    runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, boxesPath});
    QFile boxes(boxesPath);
    ASSERT_TRUE(boxes.open(QIODevice::ReadOnly)) << "pdftotext wrote no word boxes";
    const QString html = QString::fromUtf8(boxes.readAll());
    const QRegularExpressionMatch page = QRegularExpression(QStringLiteral("<page width=\"([0-9.]+)\"")).match(html);
    ASSERT_TRUE(page.hasMatch());
    // Worked out from the page width the PDF reports: on a page 612 points wide the block ends at
    // 612 - 144 = 468. The action's indent would reach 72 + 468 = 540, so its lines must be cut
    // short by the block.
    const double textBlockRight = page.captured(1).toDouble() - 144;
    // The dialogue's right edge is 432 points, inside the block's 468, so here it is the element's
    // own indent that limits the line.
    const double dialogueRight = 72 + 5.0 * 72;
    EXPECT_LT(textBlockRight, 72 + 6.5 * 72) << "the action's indent reaches past the block";

    const QRegularExpression word(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" "
                                                 "yMax=\"[0-9.]+\">([^<]*)</word>"));
    QStringList printed;
    for (QRegularExpressionMatchIterator found = word.globalMatch(html); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        const QString text = match.captured(3);
        printed << text;
        // The half point allows for rounding in the reported boxes.
        EXPECT_LE(match.captured(2).toDouble(), textBlockRight + 0.5) << text.toStdString();
        // The dialogue's lines start at its indent, further in than the action's and the cue's further still.
        if (std::abs(match.captured(1).toDouble() - (72 + 1.5 * 72)) < 0.5)
            EXPECT_LE(match.captured(2).toDouble(), dialogueRight + 0.5) << text.toStdString();
    }
    // Every word whole, in order: none cut at the margin.
    const QString expected = QStringLiteral("EXT. FARMHOUSE - NIGHT ") + action + QStringLiteral(" ANNA ") + speech;
    // Comparing the joined words catches a word that was lost, split or moved, which the edge
    // checks alone would let through.
    EXPECT_EQ(printed.join(u' '), expected);
}

// A picture pasted into a script paragraph, whose element fixes its lines at 12 points, takes its own height: in
// the writing view its line is as tall as the picture, and in the compiled PDF no text of the page lies under it.
TEST_F(CompileScreenplayPrint, APicturePastedIntoAScriptParagraphTakesItsOwnHeight)
{
    // Without these programs the helpers return empty lists, and the test would fail for a reason
    // unrelated to the picture. It is skipped on a developer's machine but fails in CI, so the
    // check cannot drop out unnoticed there.
    for (const char* tool : {"pdftotext", "qpdf"}) {
        if (testtools::findTool(QString::fromLatin1(tool)).isEmpty()) {
            if (testtools::runningInCI())
                FAIL() << tool << " is missing in CI";
            GTEST_SKIP() << tool << " is not installed";
        }
    }
    ScriptText script(elements);
    script.add(Heading, QStringLiteral("INT. HOUSE - DAY")).add(Action, QStringLiteral("Anna opens the door."));
    MutableAttributedString text = script.text();
    JXScreenplayTextHelper helper;
    helper.setScriptElements(elements);
    // The key lies past the last element's index, which is the list size less one, so this line
    // has none of the listed elements.
    text.append(AttributedString(
        QStringLiteral("THE END\n"), helper.scriptElementAttributes().value(qint64(elements.size()) + 1)));
    // The paragraph Return starts after the centred line: an element's, with its fixed line height.
    const qsizetype pictureAt = text.length();
    text.append(AttributedString(QStringLiteral("\n"), attributesOf(elements, Action)));
    // The text built so far was already copied out, so the builder can be replaced to make the
    // closing paragraph, which is added behind the empty one.
    script = ScriptText(elements);
    script.add(Action, QStringLiteral("Bob waves below it."));
    text.append(script.text());
    const PLMBinderDocumentPointer scene = scriptScene(text);
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(scene);
    ASSERT_TRUE(storage);

    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QByteArray png = testpictures::encoded(image);
    ASSERT_FALSE(png.isEmpty());
    auto manager = std::make_shared<JXLayoutManager>();
    storage->addLayoutManager(manager);
    // The unlimited height keeps page breaks out of the line measurements, and a width of 600
    // leaves room for the 320-point picture.
    auto container = std::make_shared<platform::TextContainer>(QSizeF(600, platform::TextContainer::Unlimited));
    manager->addTextContainer(container);
    {
        // The view lives only in this block, so it is gone before the layout manager is taken off
        // the storage.
        PLMTextView view(container);
        view.setRichText(true);
        view.setImportsGraphics(true);
        // The insertion point is in the empty action paragraph, so the pasted picture takes on a
        // paragraph with a fixed line height.
        view.setSelectedRange(Range(pictureAt, 0));
        QMimeData clipboard;
        clipboard.setData(QStringLiteral("image/png"), png);
        clipboard.setImageData(image);
        ASSERT_TRUE(view.readSelectionFromPasteboard(clipboard, false));
    }
    ASSERT_EQ(storage->string().indexOf(platform::AttachmentCharacter), pictureAt);
    const auto style
        = storage->attribute(platform::ParagraphStyleAttributeName, pictureAt).value<platform::ParagraphStyle>();
    // Makes sure the test still meets the hard case: had pasting removed the 12-point maximum, the
    // height checks would pass without showing anything.
    ASSERT_EQ(style.maximumLineHeight(), 12) << "the picture's paragraph keeps its element's line height";
    manager->ensureLayoutForCharacterRange(Range(0, storage->length()));
    const QRectF pictureLine = manager->lineFragmentRectForGlyphAtIndex(pictureAt, nullptr);
    // The picture is at pictureAt and its newline follows, so the next paragraph starts two
    // further on. Character positions serve as glyph indexes here, which assumes one glyph for
    // each character.
    const QRectF nextLine = manager->lineFragmentRectForGlyphAtIndex(pictureAt + 2, nullptr);
    EXPECT_GE(pictureLine.height(), 200);
    EXPECT_GE(nextLine.top(), pictureLine.top() + 200);
    // The storage belongs to the document and outlives this test's manager, so the two are parted
    // before compiling.
    storage->removeLayoutManager(manager.get());

    const MutableAttributedString compiled = engine->compiledAttributedStringFromBinderDocuments({scene});
    ASSERT_EQ(compiled.string().count(platform::AttachmentCharacter), 1);
    const QString pdf = dir.filePath(QStringLiteral("Script.pdf"));
    PLMCompilePrintJob job(*engine);
    const PLMCompilePrintJob::Result result = job.printCompiledText(compiled, pdf);
    ASSERT_TRUE(result.succeeded) << result.errorMessage.toStdString();
    // The page height of 792 turns PDF's bottom-up coordinates into the top-down ones of the word
    // boxes, so the two can be compared directly.
    const QList<QRectF> pictures = firstPagePictureBoxes(pdf, dir.path(), 792);
    ASSERT_EQ(pictures.size(), 1);
    const QRectF picture = pictures.first();
    // The picture must print at one point per pixel; a line squeezed to 12 points could otherwise
    // go unnoticed if the picture were shrunk to fit.
    EXPECT_NEAR(picture.width(), 320, 0.5);
    EXPECT_NEAR(picture.height(), 200, 0.5);
    const QList<PageBox> words = firstPageWords(pdf, dir.path());
    QStringList printed;
    for (const PageBox& word : words) {
        printed << word.text;
        // Half a point of slack: a glyph's box may touch the picture's edge.
        EXPECT_FALSE(word.box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(picture))
            << word.text.toStdString() << " lies under the picture";
    }
    // Shows that no word was dropped or hidden to make room for the picture.
    EXPECT_EQ(printed.join(u' '), QStringLiteral("INT. HOUSE - DAY Anna opens the door. THE END Bob waves below it."));
    // The heading above, the last action below.
    ASSERT_FALSE(words.isEmpty());
    EXPECT_LE(words.first().box.bottom(), picture.top());
    // Together with the check above, this puts the picture between the heading and the last
    // action; merely not overlapping could also mean it was drawn elsewhere on the page.
    EXPECT_GE(words.last().box.top(), picture.bottom());
}
