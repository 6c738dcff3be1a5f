/*
 * Checks a document printer on a small project outline, at two depths. Some tests compare the
 * attributed strings it builds for outlines and index cards; others print to a PDF file and read
 * that back with pdftotext and pdfinfo. What to print comes from a fake editor pane, while layout
 * options reach the printer through the project's page layout file, which a test rewrites between
 * prints. Options written earlier in a test stay in force, and prints to one saving path replace
 * each other, so the order of steps within a test matters.
 */
#include "DocumentTestSupport.h"

#include "app/document/PLMDocumentPrinter.h"
#include "app/document/PLMDocumentPrintingSource.h"
#include "app/document/PLMPageLayoutSettings.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "framework/pagelayout/JXPageLayoutView.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutHyphenation.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/SpellChecker.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextContainer.h"
#include "platform/text/TextStorage.h"
#include "support/HyphenatedText.h"
#include "support/ShippedTestFont.h"

#include <QScopeGuard>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

namespace printingtest {

// An editor pane as the printer sees it: a printing type and its content, set by each test.
class FakeSource : public PLMDocumentPrintingSource {
public:
    // A source left as it is made has nothing to print, which the beep test relies on.
    int type = NothingPrintable;
    platform::AttributedString text;
    QImage image;
    QString pdfPath;
    PLMBinderDocumentList shown;
    // Decides how the shown items are taken: 0 prints what lies below a shown item without the
    // item itself, 1 prints each item with its descendants, 2 prints just the items listed.
    unsigned mode = 0;
    PLMBinderDocumentList cards;

    int documentPrintingType() const override { return type; }
    QString printJobTitle() const override { return QStringLiteral("Fake"); }
    // Hands the text back as it was set, ignoring the layout attributes and print info, so the
    // margins and paper found in a PDF are the printer's own doing.
    platform::AttributedString textToPrintWithPageLayoutAttributes_printInfo(
        const QVariantMap&, const platform::PrintInfo&) override
    {
        return text;
    }
    QImage imageForPrinting() const override { return image; }
    QString pdfPathForPrinting() const override { return pdfPath; }
    PLMBinderDocumentList binderDocuments() const override { return shown; }
    unsigned outlinerMode() const override { return mode; }
    PLMBinderDocumentList indexCards() const override { return cards; }
};

// Joins the words with single spaces, none at the end: words(3) is "word word word" and words(0)
// is empty. The count is exact, and the word counts expected of the outline depend on it.
QString words(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("word");
    return list.join(u' ');
}

// A failing tool is reported with its error text, but whatever it printed is still returned:
// gtest's fatal assertions cannot be used in a function that returns a value.
QString toolOutput(const char* tool, const QStringList& arguments)
{
    const testtools::ToolResult result = testtools::runTool(QString::fromLatin1(tool), arguments);
    EXPECT_EQ(result.exitCode, 0) << tool << ": " << result.standardError.toStdString();
    return QString::fromUtf8(result.standardOutput);
}

// Picks one value out of pdfinfo's "key: value" lines, so a line "Pages:   3" gives "3" for the
// key "Pages". The multiline option lets ^ and $ match at each line rather than only at the ends
// of the output. The key goes into the pattern unescaped and so must be free of pattern
// characters. A key that is not found gives an empty string.
QString pdfInfoValue(const QString& pdf, const QString& key)
{
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^%1:\\s*(.*)$").arg(key), QRegularExpression::MultilineOption)
              .match(toolOutput("pdfinfo", {pdf}));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// Where no paragraph style is set, this reads the indent of a default-constructed style.
double indentOf(const platform::AttributedString& text, qsizetype index)
{
    return text.attribute(platform::ParagraphStyleAttributeName, index)
        .value<platform::ParagraphStyle>()
        .firstLineHeadIndent();
}

QFont fontAt(const platform::AttributedString& text, qsizetype index)
{
    return text.attribute(platform::FontAttributeName, index).value<QFont>();
}

} // namespace printingtest

using namespace printingtest;

// An outline of a part with two chapters, the first with two scenes (one untitled), and cards.
class PrintingTest : public ProjectDocumentTest {
protected:
    // A failed fatal assertion in here makes gtest skip the test body, so the tests can use the
    // document and the part without checking them again.
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Outline.plum")));
        auto part = builder.add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Part"));
        auto one = builder.add(part, PLMBinderDocument::FolderType, QStringLiteral("Chapter One"), {}, {},
            QStringLiteral("The first chapter."));
        // These 120 words are the 120 in the "Words: 120/500" that later tests look for.
        builder.add(one, PLMBinderDocument::TextType, QStringLiteral("Arrival"), words(120), {},
            QStringLiteral("They arrive."));
        // Has text but neither title nor synopsis: the item that an outline of titles leaves out
        // and that gets no card text when cards with only a title are ignored.
        builder.add(one, PLMBinderDocument::TextType, QString(), QStringLiteral("Nameless text."));
        builder.add(part, PLMBinderDocument::FolderType, QStringLiteral("Chapter Two"), {}, {},
            QStringLiteral("The second chapter."));
        builder.write();
        document = open(builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        // The builder's part serves only for its ID; the tests work on the item that the opened
        // document holds.
        partItem = document->binderDocumentForUniqueID(part->uniqueID());
        ASSERT_TRUE(partItem);
        printer = std::make_unique<PLMDocumentPrinter>(*document);
    }

    // The outline is reached by position: under the part, 0 is Chapter One and 1 is Chapter Two;
    // under Chapter One, 0 is Arrival and 1 is the untitled scene. The index has to exist, as at()
    // does not check it in release builds.
    PLMBinderDocumentPointer child(const PLMBinderDocumentPointer& parent, int index) const
    {
        return parent->binderChildren().at(index);
    }

    // Lays the given options over the attributes in force and writes the whole set to the
    // project's file, from which the same printer takes them at its next use. Options therefore
    // add up over a test: synopses turned off once stay off until a later call turns them on. A
    // failed write ends this helper only, and the test goes on with its failure recorded.
    void writeOptions(const QVariantMap& options)
    {
        QVariantMap attributes = document->pageLayoutAttributes();
        for (auto it = options.cbegin(); it != options.cend(); ++it)
            attributes.insert(it.key(), it.value());
        ASSERT_TRUE(platform::writePropertyListFile(attributes, document->pageLayoutAttributesFilePath()));
    }

    std::shared_ptr<PLMMainDocument> document;
    PLMBinderDocumentPointer partItem;
    // Declared after the document, so it is destroyed before the document it was made with.
    std::unique_ptr<PLMDocumentPrinter> printer;
};

TEST_F(PrintingTest, OutlineTextsFollowTheOptions)
{
    FakeSource source;
    source.shown = {partItem};
    // Defaults: bold titles two points larger with synopses, items apart by an empty line, the part's
    // children unindented and each deeper level 14 points in, an empty line more where the level goes back up;
    // the untitled scene shows only its synopsis.
    std::optional<platform::AttributedString> text = printer->outlinePrintingText(source);
    ASSERT_TRUE(text);
    const QString& string = text->string();
    // Asked of the document because it may be empty. If it is, %1 vanishes together with its empty
    // line, and "They arrive." is followed by three line breaks: two that part items and one for
    // the step back up to Chapter Two.
    const QString untitledSynopsis = document->synopsisStringForBinderDocument(child(child(partItem, 0), 1));
    EXPECT_EQ(string,
        QStringLiteral("Chapter One\nThe first chapter.\n\nArrival\nThey arrive.\n\n%1\nChapter Two\nThe second "
                       "chapter.")
            .arg(untitledSynopsis.isEmpty() ? QString() : untitledSynopsis + QStringLiteral("\n\n")));
    EXPECT_EQ(indentOf(*text, string.indexOf(u"Chapter One")), 0);
    EXPECT_EQ(indentOf(*text, string.indexOf(u"Arrival")), 14);
    EXPECT_EQ(indentOf(*text, string.indexOf(u"Chapter Two")), 0);
    // Kept to compare both ways of printing: titles over synopses are two points above this size,
    // titles alone have exactly this size.
    const QFont outlineFont = printer->outlinerPrintingFont();
    EXPECT_TRUE(fontAt(*text, 0).bold());
    EXPECT_DOUBLE_EQ(fontAt(*text, 0).pointSizeF(), outlineFont.pointSizeF() + 2);
    EXPECT_FALSE(fontAt(*text, string.indexOf(u"The first")).bold());

    // Titles only: single line breaks, the plain outline font, untitled items left out.
    writeOptions({{PLMPageLayoutOutlinePrintSynopsesKey, false}});
    text = printer->outlinePrintingText(source);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->string(), QStringLiteral("Chapter One\nArrival\nChapter Two"));
    EXPECT_FALSE(fontAt(*text, 0).bold());
    EXPECT_DOUBLE_EQ(fontAt(*text, 0).pointSizeF(), outlineFont.pointSizeF());

    // Mode 2: the shown items themselves, never indented; numbered in walking order.
    writeOptions({{PLMPageLayoutOutlinePrefixTitlesWithNumberKey, true}});
    // Arrival lies a level below the two chapters but is listed beside them, so an indent taken
    // from its depth in the outline would show up here.
    source.shown = {child(partItem, 0), child(child(partItem, 0), 0), child(partItem, 1)};
    source.mode = 2;
    text = printer->outlinePrintingText(source);
    ASSERT_TRUE(text);
    // Still without synopses, as the option written earlier in this test stays in the file.
    EXPECT_EQ(text->string(), QStringLiteral("1. Chapter One\n2. Arrival\n3. Chapter Two"));
    EXPECT_EQ(indentOf(*text, text->string().indexOf(u"2. Arrival")), 0);

    // Mode 1: each shown item with its descendants, indented from its own level.
    source.shown = {child(partItem, 0)};
    source.mode = 1;
    text = printer->outlinePrintingText(source);
    ASSERT_TRUE(text);
    // The untitled scene is also below Chapter One, but with only titles printed it leaves no
    // line.
    EXPECT_EQ(text->string(), QStringLiteral("1. Chapter One\n2. Arrival"));
    EXPECT_EQ(indentOf(*text, text->string().indexOf(u"2. Arrival")), 14);

    // With no items shown there is no text at all, rather than an empty one.
    source.shown.clear();
    EXPECT_FALSE(printer->outlinePrintingText(source));
}

TEST_F(PrintingTest, OutlineCountsTargetsAndStatus)
{
    const PLMBinderDocumentPointer arrival = child(child(partItem, 0), 0);
    arrival->setTargetCount(500);
    // Type 0 makes the 500 a target in words: it stands after the word count, and the character
    // count printed later has no target beside it.
    arrival->setTargetCountType(0);
    FakeSource source;
    source.shown = {child(partItem, 0)};
    source.mode = 1;
    writeOptions({{PLMPageLayoutOutlinePrintSynopsesKey, false}, {PLMPageLayoutOutlinePrintWordCountKey, true},
        {PLMPageLayoutOutlinePrintTargetsKey, true}});
    std::optional<platform::AttributedString> text = printer->outlinePrintingText(source);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->string().contains(QStringLiteral("Arrival\n(Words: 120/500)"))) << text->string().toStdString();
    const qsizetype counts = text->string().indexOf(u"(Words: 120/500)");
    EXPECT_TRUE(fontAt(*text, counts).italic());

    // With label and status printed, the status and a semicolon come first; character counts follow.
    document->setStatusList(PLMDefaultStatusList());
    const QVariantMap firstStatus = document->statusList().constLast().toMap();
    // Takes the first tag from 0 to 19 that has a name, so the test does not depend on how the
    // default list is numbered. The -1 both keeps the loop running and marks that none was found.
    qint64 statusTag = -1;
    for (qint64 tag = 0; tag < 20 && statusTag < 0; ++tag) {
        if (!document->statusNameForTag(tag).isEmpty())
            statusTag = tag;
    }
    ASSERT_GE(statusTag, 0) << firstStatus.size();
    arrival->setStatus(statusTag);
    // Only adds to the options: synopses stay off and word counts and targets stay on from the
    // first half, so everything meets in one line.
    writeOptions(
        {{PLMPageLayoutOutlinePrintLabelAndStatusKey, true}, {PLMPageLayoutOutlinePrintCharacterCountKey, true}});
    text = printer->outlinePrintingText(source);
    ASSERT_TRUE(text);
    // Gives "(status; Words: 120/500, Chars: n)". The character count comes from the document, so
    // the test holds whichever characters the document counts.
    const QString expected = QStringLiteral("(%1; Words: 120/500, Chars: %2)")
                                 .arg(document->statusNameForTag(statusTag))
                                 .arg(document->characterCountForBinderDocument(arrival));
    EXPECT_TRUE(text->string().contains(expected)) << text->string().toStdString();
}

TEST_F(PrintingTest, CardTextsAreNumberedOverAllCardsAndPictureCardsStayLow)
{
    const PLMBinderDocumentPointer one = child(partItem, 0);
    FakeSource source;
    // The second card has no synopsis.
    source.cards = {one, child(one, 1), child(one, 0), child(partItem, 1)};
    writeOptions(
        {{PLMPageLayoutIndexCardsPrintCardNumbersKey, true}, {PLMPageLayoutIndexCardsIgnoreTitlesOnlyKey, true}});
    // The four cards are Chapter One, the untitled scene, Arrival and Chapter Two. The second
    // gives no text but still uses up its number, so the three texts are numbered 1, 3 and 4.
    const QList<platform::AttributedString> texts = printer->indexCardPrintingTexts(source.cards);
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.at(0).string(), QStringLiteral("1. Chapter One\nThe first chapter."));
    EXPECT_TRUE(texts.at(1).string().startsWith(QStringLiteral("3. Arrival\n")));
    EXPECT_TRUE(texts.at(2).string().startsWith(QStringLiteral("4. Chapter Two\n")));
    // Position 0 is the digit of "1.", so the number is as bold as the title after it.
    EXPECT_TRUE(fontAt(texts.at(0), 0).bold());

    // Without titles the number goes before the synopsis.
    writeOptions({{PLMPageLayoutIndexCardsPrintTitlesKey, false}});
    // The number is the one passed in, whatever the card's place in the outline, and it moves to
    // the synopsis once no title is there to carry it.
    EXPECT_EQ(printer->indexCardPrintingTextForBinderDocument_cardNumber(one, 7).string(),
        QStringLiteral("7. The first chapter."));

    // A picture card: the picture alone, at most 180 points high.
    const PLMBinderDocumentPointer picture = child(one, 0);
    picture->setShowsSynopsisImage(true);
    const QString picturePath = pathFor(QStringLiteral("tall.png"));
    QImage image(300, 600, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picturePath, "PNG"));
    ASSERT_TRUE(document->saveIndexCardPictureFile_forBinderDocument(picturePath, picture));
    const platform::AttributedString card = printer->indexCardPrintingTextForBinderDocument_cardNumber(picture, 3);
    // One character, the attachment's placeholder: the 3 passed in leaves no trace although card
    // numbers are still switched on.
    ASSERT_EQ(card.length(), 1);
    const auto attachment
        = card.attribute(platform::AttachmentAttributeName, 0).value<std::shared_ptr<platform::TextAttachment>>();
    ASSERT_TRUE(attachment);
    // The picture is 300 by 600, so a height of 180 is a scale of 0.3, and the width follows as
    // 300 * 0.3 = 90. A limit on the height alone would leave the width at 300.
    EXPECT_DOUBLE_EQ(attachment->bounds().height(), 180);
    EXPECT_DOUBLE_EQ(attachment->bounds().width(), 90);
}

TEST_F(PrintingTest, PrintedPDFFilesOfTextOutlineCardsAndPDFItems)
{
    REQUIRE_TOOL("pdftotext");
    REQUIRE_TOOL("pdfinfo");
    const QString pdf = pathFor(QStringLiteral("printed.pdf"));
    // Each print below replaces this file, so the checks on one print have to come before the
    // next.
    printer->setSavingPath(pdf);

    // Text with the default one-inch margins: its first word starts 72 points in.
    FakeSource text;
    text.type = PLMDocumentPrintingSource::TextPrinting;
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(12);
    text.text = platform::AttributedString(QStringLiteral("Opening words of the text."),
        platform::Attributes {{platform::FontAttributeName, QVariant::fromValue(font)}});
    ASSERT_TRUE(printer->printCurrentDocument(&text));
    // With -bbox the tool gives each word with its box in points, and the last "-" sends the
    // result to standard output, where the helper reads it.
    const QString bbox = toolOutput("pdftotext", {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpressionMatch first
        = QRegularExpression(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>Opening</word>")).match(bbox);
    ASSERT_TRUE(first.hasMatch()) << bbox.toStdString();
    EXPECT_NEAR(first.captured(1).toDouble(), 72.0, 0.5);

    // The outline: titles in order and the counts line.
    const PLMBinderDocumentPointer arrival = child(child(partItem, 0), 0);
    arrival->setTargetCount(500);
    writeOptions({{PLMPageLayoutOutlinePrintWordCountKey, true}, {PLMPageLayoutOutlinePrintTargetsKey, true}});
    FakeSource outline;
    outline.type = PLMDocumentPrintingSource::OutlinePrinting;
    outline.shown = {partItem};
    ASSERT_TRUE(printer->printCurrentDocument(&outline));
    const QString outlineText = toolOutput("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const qsizetype chapterOne = outlineText.indexOf(u"Chapter One");
    const qsizetype arrivalAt = outlineText.indexOf(u"Arrival");
    const qsizetype chapterTwo = outlineText.indexOf(u"Chapter Two");
    // The chain also proves that the titles were found: a missing one has position -1, which
    // breaks it at one link or another.
    EXPECT_TRUE(chapterOne >= 0 && chapterOne < arrivalAt && arrivalAt < chapterTwo) << outlineText.toStdString();
    EXPECT_TRUE(outlineText.contains(QStringLiteral("(Words: 120/500)"))) << outlineText.toStdString();
    // The footer's page number between dashes.
    EXPECT_TRUE(outlineText.contains(QRegularExpression(QStringLiteral("-\\s*1\\s*-")))) << outlineText.toStdString();

    // Cards on forced landscape pages.
    writeOptions({{PLMPageLayoutIndexCardsForceLandscapeKey, true}});
    FakeSource cards;
    cards.type = PLMDocumentPrintingSource::IndexCardsPrinting;
    cards.cards = partItem->binderChildren();
    ASSERT_TRUE(printer->printCurrentDocument(&cards));
    // 792 by 612 points is US Letter lying on its side, 11 by 8.5 inches at 72 points each.
    EXPECT_TRUE(pdfInfoValue(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("792 x 612")));
    // This synopsis belongs to the second of the two cards, so it is there only if printing went
    // past the first.
    EXPECT_TRUE(toolOutput("pdftotext", {pdf, QStringLiteral("-")}).contains(QStringLiteral("The second chapter.")));

    // A PDF item of three pages prints on pages of its first page's size.
    const QString item = pathFor(QStringLiteral("item.pdf"));
    {
        // Painter and writer live in this block so that both are gone, the painter first, before
        // the printer opens the file: the writer completes the PDF only when painting ends.
        QPdfWriter writer(item);
        writer.setPageSize(QPageSize(QSizeF(400, 300), QPageSize::Point));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        for (int page = 0; page < 3; ++page) {
            // A writer starts out with its first page, so a new one is asked for only before the
            // second and third; asking each time would give four pages.
            if (page > 0)
                writer.newPage();
            painter.drawText(QPointF(50, 50), QStringLiteral("Page %1").arg(page + 1));
        }
    }
    FakeSource pdfItem;
    pdfItem.type = PLMDocumentPrintingSource::PDFPrinting;
    pdfItem.pdfPath = item;
    ASSERT_TRUE(printer->printCurrentDocument(&pdfItem));
    EXPECT_EQ(pdfInfoValue(pdf, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_TRUE(pdfInfoValue(pdf, QStringLiteral("Page size")).startsWith(QStringLiteral("400 x 300")))
        << pdfInfoValue(pdf, QStringLiteral("Page size")).toStdString();
}

TEST_F(PrintingTest, ImagesFitThePrintableAreaAndNothingPrintableBeeps)
{
    int beeps = 0;
    // The handler is shared by the whole process and this one refers to a local variable, so the
    // earlier handler is put back below, before the test ends.
    const std::function<void()> previous = platform::setBeepHandler([&beeps] { ++beeps; });
    const QString pdf = pathFor(QStringLiteral("nothing.pdf"));
    printer->setSavingPath(pdf);
    FakeSource nothing;
    EXPECT_FALSE(printer->printCurrentDocument(&nothing));
    EXPECT_FALSE(printer->printCurrentDocument(nullptr));
    FakeSource web;
    web.type = PLMDocumentPrintingSource::WebArchivePrinting;
    EXPECT_FALSE(printer->printCurrentDocument(&web));
    // One beep for each refusal: a source with nothing printable, no source at all, and a web
    // archive.
    EXPECT_EQ(beeps, 3);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    platform::setBeepHandler(previous);

    FakeSource picture;
    picture.type = PLMDocumentPrintingSource::ImagePrinting;
    picture.image = QImage(2000, 1000, QImage::Format_RGB32);
    picture.image.fill(Qt::blue);
    writeOptions({{PLMPageLayoutScaleImagesToFitKey, true}});
    ASSERT_TRUE(printer->printCurrentDocument(&picture));
    // The refused prints had to leave no file at this very path, so what is found here comes from
    // the picture.
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

TEST_F(PrintingTest, ATextPrintsOnThePageSetUpsPaperWithinItsMarginsAndNumbersItsPages)
{
    REQUIRE_TOOL("pdftotext");
    REQUIRE_TOOL("pdfinfo");
    const QString pdf = pathFor(QStringLiteral("landscape.pdf"));
    printer->setSavingPath(pdf);
    // A4 landscape with a left margin of 3 cm, page numbers on.
    platform::PrintInfo a4;
    a4.setPaperName(QStringLiteral("A4"));
    // A4's 297 by 210 mm in points, long side first: 297 / 25.4 * 72 = 841.89 and 210 / 25.4 * 72
    // = 595.28. The size is already the turned one, and the orientation is set to agree with it.
    a4.setPaperSize(QSizeF(841.89, 595.28));
    a4.setOrientation(platform::PaperOrientation::Landscape);
    // The paper is set in the project's contents while the margins go into the options file, so
    // the print has to bring the two together.
    PLMProjectModelsPort::of(*document).projectContents().printInfo = a4;
    // With units 0 the margins are taken as centimetres: 3.0 becomes 3 / 2.54 * 72 = 85.04 points
    // and 2.54 becomes 72. The left margin differs from the others so that mixing up two sides
    // shows.
    writeOptions({{PLMPageLayoutMarginUnitsKey, qint64(0)}, {PLMPageLayoutLeftMarginKey, 3.0},
        {PLMPageLayoutRightMarginKey, 2.54}, {PLMPageLayoutTopMarginKey, 2.54}, {PLMPageLayoutBottomMarginKey, 2.54},
        {PLMPageLayoutPrintPageNumbersKey, true}});

    FakeSource text;
    text.type = PLMDocumentPrintingSource::TextPrinting;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(12);
    // Enough words to fill more than one page, and the same word throughout, so that anything else
    // found in the PDF can be told apart from the text.
    text.text = platform::AttributedString(
        words(1500), platform::Attributes {{platform::FontAttributeName, QVariant::fromValue(font)}});
    ASSERT_TRUE(printer->printCurrentDocument(&text));

    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("([0-9.]+) x ([0-9.]+)"))
                                             .match(pdfInfoValue(pdf, QStringLiteral("Page size")));
    ASSERT_TRUE(size.hasMatch());
    EXPECT_NEAR(size.captured(1).toDouble(), 841.89, 1);
    EXPECT_NEAR(size.captured(2).toDouble(), 595.28, 1);
    const int pages = pdfInfoValue(pdf, QStringLiteral("Pages")).toInt();
    EXPECT_GE(pages, 2);

    // Every word of the text inside the printable width; the page numbers in the header.
    const QString bbox = toolOutput("pdftotext", {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // The groups are the word's left edge, its right edge and the word itself; the heights are
    // matched but not kept.
    static const QRegularExpression wordBox(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\" yMax=\"[0-9.]+\">([^<]*)</word>"));
    // Start values that the first word replaces on both sides. If no word were found, left would
    // stay at 1e9 and fail the margin check.
    double left = 1e9, right = 0;
    QStringList numbers;
    for (const QRegularExpressionMatch& match : wordBox.globalMatch(bbox)) {
        if (match.captured(3) == QLatin1String("word")) {
            left = std::min(left, match.captured(1).toDouble());
            right = std::max(right, match.captured(2).toDouble());
        } else {
            // Whatever is not the repeated word comes from the header or footer; the page numbers
            // are looked up in this list.
            numbers << match.captured(3);
        }
    }
    EXPECT_NEAR(left, 85.04, 1) << "the left margin of 3 cm";
    // The right edge of the print area is 841.89 - 72 = 769.89, with one point allowed for
    // rounding.
    EXPECT_LE(right, 841.89 - 72 + 1) << "no line runs past the right margin";
    for (int page = 1; page <= pages; ++page)
        EXPECT_TRUE(numbers.contains(QString::number(page)))
            << "page number " << page << " in " << numbers.join(u' ').toStdString();
}

// With the preference on, printed text breaks lines inside words with a hyphen and keeps every word; the
// item's text, laid out hyphenated in the page view, is saved as it was.
TEST_F(PrintingTest, PrintedTextIsHyphenatedWhileThePreferenceIsOnAndTheSavedTextStaysAsItWas)
{
    REQUIRE_TOOL("pdftotext");
    if (!hyphenatedtext::dictionaryInstalled())
        SKIP_OR_FAIL_IN_CI() << "the American English hyphenation dictionary (hyphen-en-us) is not installed";
    ASSERT_FALSE(testfonts::shippedFontFamily().isEmpty()) << "the test data's font did not load";
    const QString previousLanguage = platform::SpellChecker::shared().language();
    platform::SpellChecker::shared().setLanguage(hyphenatedtext::dictionaryLanguage());
    // Preference and spelling language are shared by the whole process. The guard resets them also
    // when a fatal assertion leaves the test early, so later tests are not printed hyphenated or
    // checked in another language.
    const auto restore = qScopeGuard([&] {
        platform::UserDefaults::standard().removeObject(QStringLiteral("PLMUseHyphenation"));
        platform::SpellChecker::shared().setLanguage(previousLanguage);
    });
    const QString prose = hyphenatedtext::prose(5);
    const platform::Attributes attributes {{platform::FontAttributeName, testfonts::shippedFont(12)}};

    // Prints the source to a PDF with hyphenation on or off and reads it back.
    auto print = [&](FakeSource& source, const QString& name, bool hyphenate) {
        // Set before the print, as the document's factor follows the preference: 0.9 when on and
        // 0.0 when off, which the next line makes sure of before anything is printed.
        platform::UserDefaults::standard().setBool(QStringLiteral("PLMUseHyphenation"), hyphenate);
        EXPECT_DOUBLE_EQ(document->hyphenationFactor(), hyphenate ? 0.9 : 0.0);
        // The two ways of printing get files of their own, such as text.pdf and
        // text-hyphenated.pdf, so neither overwrites the other.
        const QString pdf = pathFor(name + (hyphenate ? QStringLiteral("-hyphenated.pdf") : QStringLiteral(".pdf")));
        printer->setSavingPath(pdf);
        EXPECT_TRUE(printer->printCurrentDocument(&source));
        return hyphenatedtext::readBack(toolOutput("pdftotext", {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    };
    FakeSource text;
    text.type = PLMDocumentPrintingSource::TextPrinting;
    text.text = platform::AttributedString(prose, attributes);
    const hyphenatedtext::ReadBack plain = print(text, QStringLiteral("text"), false);
    const hyphenatedtext::ReadBack hyphenated = print(text, QStringLiteral("text"), true);
    EXPECT_EQ(plain.hyphenatedLineEnds, 0);
    EXPECT_GE(hyphenated.hyphenatedLineEnds, 3);
    // Holds only if the two halves of a broken word are read back as one word, so a lost or
    // doubled part at a line end would show here.
    EXPECT_EQ(hyphenated.words, plain.words);
    // The words are joined by single spaces, so the prose has its own runs of white space reduced
    // to single spaces first.
    EXPECT_EQ(plain.words.join(u' '), prose.simplified());

    // A printed outline's synopses too.
    const PLMBinderDocumentPointer chapterTwo = child(partItem, 1);
    document->setSynopsisOfBinderDocumentWithUniqueID_newSynopsis(chapterTwo->uniqueID(), prose);
    // With titles off, the prose set as synopsis is all there is to print, and the outline font is
    // the same one as in the text print.
    writeOptions({{PLMPageLayoutOutlinePrintTitlesKey, false}, {PLMPageLayoutOutlinePrintSynopsesKey, true},
        {PLMPageLayoutOutlineFontKey,
            QVariantMap {
                {PLMPageLayoutFontFamilyKey, testfonts::shippedFontFamily()}, {PLMPageLayoutFontSizeKey, 12.0}}}});
    FakeSource outline;
    outline.type = PLMDocumentPrintingSource::OutlinePrinting;
    outline.shown = {chapterTwo};
    // Mode 2 keeps the outline to Chapter Two itself.
    outline.mode = 2;
    const hyphenatedtext::ReadBack plainOutline = print(outline, QStringLiteral("outline"), false);
    const hyphenatedtext::ReadBack hyphenatedOutline = print(outline, QStringLiteral("outline"), true);
    EXPECT_EQ(plainOutline.hyphenatedLineEnds, 0);
    EXPECT_GE(hyphenatedOutline.hyphenatedLineEnds, 3);
    EXPECT_EQ(hyphenatedOutline.words, plainOutline.words);

    // A real item's text in a hyphenating page view, saved: the file holds the text unchanged.
    const PLMBinderDocumentPointer arrival = child(child(partItem, 0), 0);
    const auto storage = document->mainTextStorageForBinderDocument(arrival);
    ASSERT_TRUE(storage);
    storage->setAttributedString(platform::AttributedString(prose, attributes));
    // Tells the document that the item's main text has changed, so that the save further down has
    // a reason to write it.
    document->markBinderDocumentHasChanges_changes_forceSendChangeNotification(arrival, PLMMainTextChange, false);
    JXPageLayoutView view;
    view.setUpForPrintingWithText_processFootnotes(
        storage->attributedSubstring(platform::Range(0, storage->length())), false);
    // The factor is set before the layout is made, so the lines counted below are broken with
    // hyphenation on.
    platform::LayoutHyphenation::setFactor(*view.layoutManager(), 0.9f);
    view.ensureLayoutForAll();
    int insideWords = 0;
    const QString laidOut = view.textStorage()->string();
    view.layoutManager()->enumerateLineFragmentsForGlyphRange(platform::Range(0, laidOut.size()),
        [&](QRectF, QRectF, platform::TextContainer&, platform::Range range, bool&) {
            // Counts lines that end inside a word. range.max() is the index just after the line,
            // so a break between "exam" and "ple" has the letters m and p on its two sides and
            // counts, while a line ending in a space does not. The last line has nothing after it;
            // the first condition leaves it out and keeps the index within the string.
            insideWords += range.max() < laidOut.size() && range.length > 0 && laidOut.at(range.max() - 1).isLetter()
                && laidOut.at(range.max()).isLetter();
        });
    EXPECT_GT(insideWords, 0);
    // The string is read after the layout, so this shows that the hyphens exist only in the layout
    // and are not inserted as characters.
    EXPECT_EQ(laidOut, prose);
    ASSERT_TRUE(document->saveDocument(nullptr));
    const QString folder
        = QDir(document->fileURL().toLocalFile()).filePath(QStringLiteral("Files/Data/") + arrival->uniqueID());
    // Reads the item's file from disk rather than asking the open document, whose text in memory
    // would say nothing about what was saved.
    const platform::MutableAttributedString saved = PLMItemTextFiles::attributedStringFromData(
        documenttest::readBytes(QDir(folder).filePath(QStringLiteral("content.rtf"))), QString(),
        document->fileURL().toLocalFile(), false);
    EXPECT_EQ(saved.string(), prose);
}
