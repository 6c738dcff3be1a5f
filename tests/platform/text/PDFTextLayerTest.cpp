// Text printed into a PDF file through the program's own text layer reads and sits as the same text drawn glyph
// by glyph by Qt's engine: the same words extracted, each within a tenth of a point of its place, the faces
// embedded, the file sound.

#include "TextLayoutSupport.h"
#include "platform/appkit/PrintOperation.h"
#include "platform/text/Colors.h"
#include "support/ExternalTool.h"
#include "support/PDFPrintedBothWays.h"

#include <QFile>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

using namespace textlayouttest;

namespace {

constexpr double PageWidth = 420;
constexpr double PageHeight = 300;

// One container of the text system per page.
class ContainerPagesView : public platform::PrintableView {
public:
    explicit ContainerPagesView(TextSystem& system)
        : m_system(system)
    {
    }
    QWidget* printedWidget() override { return &m_widget; }
    bool knowsPageRange(qint64& first, qint64& count) override
    {
        first = 1;
        count = qint64(m_system.layout->textContainers().size());
        return true;
    }
    QRectF rectForPage(qint64 page) override { return QRectF(0, double(page - 1) * PageHeight, PageWidth, PageHeight); }
    void drawPageContentInRect(QPainter& painter, QRectF rect) override
    {
        const int page = int(rect.top() / PageHeight);
        // A highlight under the text: the text must stay over Qt's drawing of the page.
        painter.fillRect(QRectF(rect.left() + 30, rect.top() + 30, 200, 12), QColor(255, 240, 160));
        m_system.layout->drawTextContainer(
            painter, m_system.container(page), QRectF(0, 0, PageWidth, PageHeight), rect.topLeft() + QPointF(30, 30));
    }

private:
    TextSystem& m_system;
    QWidget m_widget;
};

struct Word {
    QString text;
    double x = 0;
    double y = 0;
};

QList<Word> wordsOf(const QString& pdf)
{
    const testtools::ToolResult result
        = testtools::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"[\\d.]+\" yMax=\"[\\d.]+\">([^<]*)</word>"));
    QList<Word> words;
    for (const QRegularExpressionMatch& match : word.globalMatch(QString::fromUtf8(result.standardOutput)))
        words.append({match.captured(3), match.captured(1).toDouble(), match.captured(2).toDouble()});
    return words;
}

platform::Attributes styled(QFont font, const QColor& color = QColor())
{
    platform::ParagraphStyle justified;
    justified.setAlignment(platform::TextAlignment::Justified);
    platform::Attributes attributes {
        {platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(justified)}};
    if (color.isValid())
        attributes.insert(platform::ForegroundColorAttributeName, color);
    return attributes;
}

} // namespace

// A face with TrueType tables (embedded from them), one with CFF or Type 1 outlines (turned into TrueType), and one
// with no bold or italic of its own (which Qt thickens and slants as it draws: those lines stay Qt's).
class PDFTextLayerFaces : public testing::TestWithParam<const char*> { };

INSTANTIATE_TEST_SUITE_P(PDFTextLayer, PDFTextLayerFaces, testing::Values("DejaVu Sans", "Nimbus Sans", "Noto Mono"));

TEST_P(PDFTextLayerFaces, TextReadsLooksAndSitsAsQtsEngineDrawsIt)
{
    REQUIRE_TOOL("pdftotext");
    REQUIRE_TOOL("pdftoppm");
    REQUIRE_TOOL("qpdf");
    REQUIRE_TOOL("pdffonts");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TextSystem system(QSizeF(360, 230), 0, 3);
    const QString family = QString::fromLatin1(GetParam());
    auto face = [&family](double points, bool bold = false, bool italic = false) {
        QFont font(family);
        font.setPointSizeF(points);
        font.setBold(bold);
        font.setItalic(italic);
        return font;
    };
    ASSERT_TRUE(QFontInfo(face(12)).family().startsWith(family)) << "the face is not installed";
    const QFont plain = face(12);
    const QFont bold = face(12, true);
    const QFont italic = face(10, false, true);
    system.setText(QStringLiteral("AVATAR Wolf, Tea and Toffee: a justified paragraph whose spaces stretch so that "
                                  "its lines meet both edges, long enough to wrap several times over. "),
        styled(plain));
    system.append(QStringLiteral("Bold words "), styled(bold));
    system.append(QStringLiteral("in red "), styled(plain, QColor(200, 0, 0)));
    system.append(QStringLiteral("and smaller slanted ones, “quoted”, naïve café – ﬁne, "), styled(italic));
    // Raised and lowered runs, as notes' numbers and formulas have them.
    platform::Attributes raised = styled(plain);
    raised.insert(platform::SuperscriptAttributeName, 1);
    platform::Attributes lowered = styled(plain);
    lowered.insert(platform::SuperscriptAttributeName, -1);
    platform::Attributes offset = styled(plain);
    offset.insert(platform::BaselineOffsetAttributeName, 3.0);
    system.append(QStringLiteral("note"), styled(plain));
    system.append(QStringLiteral("12"), raised);
    system.append(QStringLiteral(" water H"), styled(plain));
    system.append(QStringLiteral("2"), lowered);
    system.append(QStringLiteral("O and "), styled(plain));
    system.append(QStringLiteral("lifted"), offset);
    system.append(QStringLiteral(" words.\n"), styled(plain));
    // Right-to-left words between left-to-right ones.
    system.append(QStringLiteral("Shalom שלום עולם and salaam سلام عليكم in a line.\n"), styled(plain));
    QString more;
    for (int i = 1; i <= 40; ++i)
        more += QStringLiteral("Line %1 of the pages that follow, printed where Qt would print it.\n").arg(i);
    system.append(more, styled(face(11)));
    system.layout->ensureLayoutForCharacterRange(platform::Range(0, system.storage->length()));
    ContainerPagesView view(system);
    platform::PrintInfo info;
    info.setPaperSize(QSizeF(PageWidth, PageHeight));

    const testtools::PDFsPrintedBothWays pdfs = testtools::printBothWays(view, info, folder);
    ASSERT_TRUE(pdfs.printed());
    const QString& byQt = pdfs.byQt;
    const QString& byLayer = pdfs.byLayer;

    const testtools::ToolResult check
        = testtools::runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), byLayer});
    EXPECT_EQ(check.exitCode, 0) << check.standardOutput.toStdString() << check.standardError.toStdString();

    const QList<Word> expected = wordsOf(byQt);
    const QList<Word> written = wordsOf(byLayer);
    ASSERT_GT(expected.size(), 200);
    ASSERT_EQ(written.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(written[i].text, expected[i].text) << i;
        EXPECT_NEAR(written[i].x, expected[i].x, 0.1) << expected[i].text.toStdString();
        EXPECT_NEAR(written[i].y, expected[i].y, 0.1) << expected[i].text.toStdString();
    }

    // The pages look the same: the glyphs are the faces' own, where Qt's engine would draw them.
    for (int page = 1; page <= 3; ++page) {
        auto render = [&](const QString& pdf) {
            const QString stem = pdf + QStringLiteral("-page");
            testtools::runTool(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-gray"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                    QString::number(page), pdf, stem});
            return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
        };
        const QImage expectedPage = render(byQt);
        const QImage writtenPage = render(byLayer);
        ASSERT_FALSE(expectedPage.isNull());
        ASSERT_EQ(writtenPage.size(), expectedPage.size());
        qint64 difference = 0;
        qint64 inked = 0;
        for (int y = 0; y < expectedPage.height(); ++y) {
            const uchar* a = expectedPage.constScanLine(y);
            const uchar* b = writtenPage.constScanLine(y);
            for (int x = 0; x < expectedPage.width(); ++x) {
                difference += std::abs(int(a[x]) - int(b[x]));
                inked += 255 - a[x];
            }
        }
        EXPECT_GT(inked, 0) << page;
        // Edges may differ by a shade where a glyph sits a fraction of a point apart.
        EXPECT_LT(double(difference), 0.05 * double(inked)) << "page " << page;
    }

    // The faces used, each embedded.
    const QString fonts = QString::fromUtf8(testtools::runTool(QStringLiteral("pdffonts"), {byLayer}).standardOutput);
    EXPECT_GE(fonts.count(QStringLiteral(" yes yes yes ")), 3) << fonts.toStdString();
    // Every face embedded (a line Qt draws itself embeds its own).
    for (const QString& line : fonts.split(u'\n').mid(2)) {
        if (!line.trimmed().isEmpty())
            EXPECT_TRUE(line.contains(QStringLiteral("CID TrueType")) && line.contains(QStringLiteral(" yes ")))
                << line.toStdString();
    }
}

namespace {

// The file's bytes but for the time it was written.
QByteArray withoutCreationDate(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    static const QRegularExpression date(QStringLiteral("/CreationDate \\(D:[^)]*\\)"));
    return QString::fromLatin1(bytes).replace(date, QString()).toLatin1();
}

struct PrintedText {
    QByteArray file;
    QString words;
    qsizetype linesReadAhead = 0;
};

PrintedText printThroughLayer(ContainerPagesView& view, TextSystem& system, bool readAhead, const QString& pdf)
{
    system.layout->setReadsGlyphRunsAheadWhenPrinting(readAhead);
    platform::PrintInfo info;
    info.setPaperSize(QSizeF(PageWidth, PageHeight));
    platform::PrintOperation operation(view, info);
    if (!operation.runToPDFFile(pdf))
        return {};
    const testtools::ToolResult words
        = testtools::runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression dateLine(QStringLiteral("<meta name=\"CreationDate\"[^>]*>"));
    return {withoutCreationDate(pdf), QString::fromUtf8(words.standardOutput).replace(dateLine, QString()),
        system.layout->linesReadAheadInLastPrint()};
}

} // namespace

// A long printed text has the glyph runs of its coming paragraphs read on another thread while the pages before
// them are drawn: the file is the one printed without, byte for byte, with runs of other colours, raised runs and
// paragraphs running on from one page to the next; and again after an edit laid part of it out anew.
TEST(PDFTextLayerReadAhead, PrintsTheFileTheDrawingAloneWrites)
{
    REQUIRE_TOOL("pdftotext");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    constexpr int Pages = 24;
    TextSystem system(QSizeF(360, 230), 0, Pages);
    system.layout->setKeepsAllParagraphLayouts(true);
    const QFont plain = dejaVu();
    platform::Attributes raised = styled(plain);
    raised.insert(platform::SuperscriptAttributeName, 1);
    system.setText(QStringLiteral("Opening words of the printed book.\n"), styled(plain));
    for (int i = 1; i <= 150; ++i) {
        system.append(QStringLiteral("Paragraph %1 goes on for a while, so that its words wrap at the edge, ").arg(i),
            styled(plain));
        if (i % 7 == 0)
            system.append(QStringLiteral("some of them red, "), styled(plain, QColor(200, 0, 0)));
        if (i % 11 == 0)
            system.append(QStringLiteral("a note"), raised);
        if (i % 13 == 0)
            system.append(
                QStringLiteral("and this one is long: it runs over several lines of the page, well past the right edge "
                               "of its container more than once, to the end of it. "),
                styled(plain));
        system.append(
            QStringLiteral("and stops here.\n"), i % 17 == 0 ? styled(plain, QColor(0, 0, 160)) : styled(plain));
    }
    system.layout->ensureLayoutForCharacterRange(platform::Range(0, system.storage->length()));
    // Some paragraph runs on from one page to the next.
    const QString text = system.storage->string();
    bool runsOn = false;
    for (qsizetype start = 0; start < text.size() && !runsOn;) {
        const qsizetype end = text.indexOf(u'\n', start);
        const qsizetype last = end < 0 ? text.size() - 1 : end;
        runsOn = system.layout->textContainerForGlyphAtIndex(start, nullptr)
            != system.layout->textContainerForGlyphAtIndex(last, nullptr);
        start = last + 1;
    }
    ASSERT_TRUE(runsOn);
    ASSERT_NE(system.layout->textContainerForGlyphAtIndex(system.storage->length() - 1, nullptr), nullptr)
        << "the text does not fit the pages";
    ContainerPagesView view(system);

    for (const char* round : {"as laid out", "after an edit"}) {
        SCOPED_TRACE(round);
        const PrintedText alone = printThroughLayer(view, system, false, folder.filePath(QStringLiteral("alone.pdf")));
        ASSERT_FALSE(alone.file.isEmpty());
        EXPECT_EQ(alone.linesReadAhead, 0);
        // Read ahead where a core is free beside the drawing (the runs the drawing reached first read by the
        // drawing itself), and with the drawing waiting for the reader at every paragraph, so that every plain
        // line's runs come from the reader however busy the machine.
        const PrintedText read = printThroughLayer(view, system, true, folder.filePath(QStringLiteral("read.pdf")));
        EXPECT_EQ(read.words, alone.words);
        EXPECT_TRUE(read.file == alone.file) << "the files differ";
        system.layout->setPrintDrawingWaitsForGlyphRunReader(true);
        const PrintedText waited = printThroughLayer(view, system, true, folder.filePath(QStringLiteral("waited.pdf")));
        system.layout->setPrintDrawingWaitsForGlyphRunReader(false);
        EXPECT_EQ(waited.words, alone.words);
        EXPECT_TRUE(waited.file == alone.file) << "the files differ";
        if (QThread::idealThreadCount() > 1)
            EXPECT_GT(waited.linesReadAhead, 0);
        // The second round: words put in near the start move every line after them.
        system.storage->replaceCharacters(platform::Range(8, 0), QStringLiteral("and more "));
        system.layout->ensureLayoutForCharacterRange(platform::Range(0, system.storage->length()));
    }
}
