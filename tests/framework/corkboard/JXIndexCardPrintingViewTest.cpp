#include "framework/corkboard/JXIndexCardPrintingView.h"

#include "platform/appkit/PrintOperation.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

platform::AttributedString cardText(const QString& text, double size = 12)
{
    platform::Attributes attributes;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(size);
    attributes.insert(platform::FontAttributeName, font);
    return platform::AttributedString(text, attributes);
}

platform::AttributedString pictureText(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    auto attachment = platform::TextAttachment::make();
    attachment->setImage(image);
    platform::Attributes attributes;
    attributes.insert(platform::AttachmentAttributeName, QVariant::fromValue(attachment));
    return platform::AttributedString(QString(QChar(0xFFFC)), attributes);
}

platform::PrintInfo paper(QSizeF size)
{
    platform::PrintInfo info;
    info.setPaperSize(size);
    info.setLeftMargin(0);
    info.setRightMargin(0);
    info.setTopMargin(0);
    info.setBottomMargin(0);
    return info;
}

QString printToPDF(JXIndexCardPrintingView& view, const QString& path)
{
    platform::PrintOperation operation(view, view.printInfo());
    QString message;
    EXPECT_TRUE(operation.runToPDFFile(path, &message)) << message.toStdString();
    return path;
}

QString toolText(const QString& tool, const QStringList& arguments)
{
    const testtools::ToolResult result = testtools::runTool(tool, arguments);
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    return QString::fromUtf8(result.standardOutput);
}

// Each word pdftotext finds, with its box.
QList<std::pair<QString, QRectF>> wordBoxes(const QString& pdf)
{
    const QString html = toolText(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<std::pair<QString, QRectF>> words;
    for (const QRegularExpressionMatch& match : word.globalMatch(html)) {
        const QPointF topLeft(match.captured(1).toDouble(), match.captured(2).toDouble());
        const QPointF bottomRight(match.captured(3).toDouble(), match.captured(4).toDouble());
        words.append({match.captured(5), QRectF(topLeft, bottomRight)});
    }
    return words;
}

} // namespace

// Letter portrait holds one card across and three down, landscape two by two, centred; a card-sized paper
// turns landscape; a page smaller than a card still takes one.
TEST(IndexCardPrinting, PageGeometry)
{
    JXIndexCardPrintingView portrait(paper({612, 792}));
    EXPECT_EQ(portrait.indexCardsAcrossPerPage(), 1);
    EXPECT_EQ(portrait.indexCardsDownPerPage(), 3);
    EXPECT_EQ(portrait.xMargin(), 126);
    EXPECT_EQ(portrait.yMargin(), 72);
    JXIndexCardPrintingView landscape(paper({792, 612}));
    EXPECT_EQ(landscape.indexCardsPerPage(), 4);
    EXPECT_EQ(landscape.xMargin(), 36);
    EXPECT_EQ(landscape.yMargin(), 90);
    // Card 5 is the second card of the second page's first row.
    EXPECT_EQ(landscape.rectForCardAtIndex(5), QRectF(396, 612 + 90, 360, 216));
    JXIndexCardPrintingView card(paper({360, 216}));
    EXPECT_EQ(card.printInfo().orientation(), platform::PaperOrientation::Landscape);
    EXPECT_EQ(card.indexCardsPerPage(), 1);
    JXIndexCardPrintingView tiny(QSizeF(200, 100));
    EXPECT_EQ(tiny.indexCardsPerPage(), 1);
    EXPECT_LT(tiny.xMargin(), 0);
    // No texts: one blank card.
    tiny.setUpForPrintingWithIndexCardTexts({});
    EXPECT_EQ(tiny.numberOfIndexCards(), 1);
}

// A long text goes on to the next card and the next text starts a fresh one; a text that exactly fills its
// card leaves no blank card behind.
TEST(IndexCardPrinting, TextsFlowIntoCards)
{
    QStringList lines;
    for (int i = 0; i < 40; ++i)
        lines.append(QStringLiteral("Line %1 of the long synopsis").arg(i));
    JXIndexCardPrintingView view(paper({612, 792}));
    view.setUpForPrintingWithIndexCardTexts(
        {cardText(lines.join(u'\n')), cardText(QString()), cardText(QStringLiteral("Short"))});
    const qsizetype cards = view.numberOfIndexCards();
    EXPECT_GE(cards, 3);
    // The short text is alone on the last card.
    platform::TextContainer& last = *view.layoutManager().textContainers().back();
    const platform::Range onLast = view.layoutManager().glyphRangeForTextContainer(last);
    EXPECT_EQ(view.textStorage().string().mid(onLast.location, onLast.length), QStringLiteral("Short"));

    // Find how many lines exactly fill one card.
    qsizetype fitting = 0;
    for (qsizetype n = 1; n < 40; ++n) {
        JXIndexCardPrintingView probe(paper({612, 792}));
        probe.setUpForPrintingWithIndexCardTexts({cardText(lines.mid(0, n).join(u'\n'))});
        if (probe.numberOfIndexCards() > 1)
            break;
        fitting = n;
    }
    ASSERT_GT(fitting, 3);
    JXIndexCardPrintingView exact(paper({612, 792}));
    exact.setUpForPrintingWithIndexCardTexts(
        {cardText(lines.mid(0, fitting).join(u'\n')), cardText(QStringLiteral("Next"))});
    EXPECT_EQ(exact.numberOfIndexCards(), 2);
}

// Printed to PDF: the page count and size, each text inside its own card (portrait 1 x 3 from x 126,
// landscape 2 x 2 from x 36), and the guides and ticks where they belong.
TEST(IndexCardPrinting, PDFPlacesEachTextInItsCard)
{
    REQUIRE_TOOL("pdftotext");
    REQUIRE_TOOL("pdfinfo");
    REQUIRE_TOOL("pdftoppm");
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QStringList names = {QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie"),
        QStringLiteral("Delta"), QStringLiteral("Echo")};
    QList<platform::AttributedString> texts;
    for (const QString& name : names)
        texts.append(cardText(name + QStringLiteral(" card")));
    for (const auto& [size, pages, left] :
        {std::tuple {QSizeF(612, 792), 2, 126.0}, std::tuple {QSizeF(792, 612), 2, 36.0}}) {
        JXIndexCardPrintingView view(paper(size));
        view.setUpForPrintingWithIndexCardTexts(texts);
        ASSERT_EQ(view.numberOfIndexCards(), 5);
        const QString pdf = printToPDF(view, folder.filePath(QStringLiteral("cards-%1.pdf").arg(size.width())));
        const QString info = toolText(QStringLiteral("pdfinfo"), {pdf});
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages))))
            << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("%1 x %2 pts").arg(size.width()).arg(size.height())))
            << info.toStdString();
        const auto words = wordBoxes(pdf);
        for (qsizetype i = 0; i < names.size(); ++i) {
            QRectF card = view.rectForCardAtIndex(i);
            const qsizetype page = i / view.indexCardsPerPage();
            card.translate(0, -double(page) * size.height());
            EXPECT_EQ(view.rectForCardAtIndex(0).left(), left);
            bool found = false;
            for (const auto& [text, box] : words)
                if (text == names.at(i)) {
                    found = true;
                    EXPECT_TRUE(card.adjusted(9, 9, -9, -9).contains(box)) << text.toStdString();
                }
            // pdftotext pages are stacked in one listing: the same word once per page it is on.
            EXPECT_TRUE(found) << names.at(i).toStdString();
        }
        // The guides: a dashed grey line along the block's left edge, a dark tick above it in the margin.
        ASSERT_EQ(testtools::runTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QStringLiteral("1"),
                          QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf,
                          folder.filePath(QStringLiteral("page"))})
                      .exitCode,
            0);
        QImage page;
        for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("page*.png")}))
            page.load(folder.filePath(name));
        ASSERT_FALSE(page.isNull());
        const int x = int(view.xMargin());
        const int top = int(view.yMargin());
        int darkestGuide = 255;
        for (int y = top + 20; y < top + 40; ++y)
            darkestGuide = std::min(darkestGuide, qGray(page.pixel(x, y)));
        EXPECT_LT(darkestGuide, 215);
        EXPECT_GT(darkestGuide, 110);
        EXPECT_LT(qGray(page.pixel(x, top - 10)), 120);
        EXPECT_GT(qGray(page.pixel(x - 30, top + 30)), 240);
        QFile::remove(folder.filePath(QDir(folder.path()).entryList({QStringLiteral("page*.png")}).value(0)));
    }
}

// A picture taller than a card is scaled onto a card of its own and a line taller than a card is cut at the
// card's edge: the texts after them still print.
TEST(IndexCardPrinting, OverTallElementsLetLaterTextsPrint)
{
    REQUIRE_TOOL("pdftotext");
    QTemporaryDir folder;
    JXIndexCardPrintingView view(paper({792, 612}));
    view.setUpForPrintingWithIndexCardTexts({pictureText(QSize(900, 1200)), cardText(QStringLiteral("After")),
        cardText(QStringLiteral("W"), 240), cardText(QStringLiteral("Last"))});
    EXPECT_EQ(view.numberOfIndexCards(), 4);
    const QString pdf = printToPDF(view, folder.filePath(QStringLiteral("tall.pdf")));
    const QString text = toolText(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("After"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Last"))) << text.toStdString();
    for (const auto& [word, box] : wordBoxes(pdf))
        if (word == QStringLiteral("Last"))
            EXPECT_TRUE(view.rectForCardAtIndex(3).contains(box)) << box.x() << "," << box.y();
}
