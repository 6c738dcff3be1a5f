// Links and paragraph settings made through the two sheets, written as RTF and opened by LibreOffice: the
// links arrive with their addresses, the paragraph with its indent and decimal tab. With PLM_SCREENSHOT_DIR
// set, the sheets are also photographed as they stand on their window.
#include "TextCommandsSupport.h"

#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextIndentsAndTabsPanelController.h"
#include "framework/text/JXTextLinkSheetController.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "platform/foundation/UndoManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/io/RtfWriter.h"
#include "support/DisplayRun.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Range;
using Panel = JXTextIndentsAndTabsPanelController;

namespace {

// Goes in as the fourth address and must come out letter for letter. It has a scheme, so the
// reading loop keeps it as plain text; passing it through QUrl would turn the capitals of the host
// part to lower case.
const QString ItemLink = QStringLiteral("plumlnk://0A1B2C3D-AAAA-4BBB-8CCC-1234567890AB");

// Selects the text first, because the sheet is opened for the view's selection. Closing with 1
// applies the link, which the undo name checked after the four calls confirms.
void linkThroughSheet(CommandEditor& editor, Range range, int row, const QString& address)
{
    // The same sheet object serves the four calls, so row, prefix and address are set afresh on
    // each one.
    JXTextLinkSheetController& sheet = JXTextLinkSheetController::sharedInstance();
    editor.view->setSelectedRange(range);
    sheet.orderFrontWithTextView(editor.view);
    sheet.selectRow(row);
    sheet.changePrefix();
    sheet.linkTextField()->setText(address);
    sheet.closeLinkSheet(1);
}

// A length of ODF ("1.27cm", "0.5in", "36pt") in centimetres; -1 when it has no known unit.
double centimetres(const QString& length)
{
    // Factors to centimetres, with 72 points to the inch: "36pt" gives 36 * 2.54 / 72 = 1.27, the
    // same as "0.5in".
    const struct {
        const char* unit;
        double factor;
    } units[] = {{"cm", 1}, {"mm", 0.1}, {"in", 2.54}, {"pt", 2.54 / 72}};
    // No unit here is the ending of another, so their order does not matter. A number that cannot
    // be read gives 0, not -1.
    for (const auto& unit : units) {
        if (length.endsWith(QLatin1String(unit.unit)))
            return length.chopped(qsizetype(strlen(unit.unit))).toDouble() * unit.factor;
    }
    // Also reached for an empty string, so a style without a margin fails the comparison with 1.27
    // instead of passing by chance.
    return -1;
}

class SheetsThroughLibreOffice : public TemporaryFolderTest { };

TEST_F(SheetsThroughLibreOffice, LinksAndIndentsArriveInTheDocument)
{
    REQUIRE_TOOL("soffice");
    QApplication::clipboard()->clear();
    CommandEditor editor(true);
    // The first paragraph takes characters 0 to 18 with its line end: web at 0, mail at 4, file at
    // 9, item at 14. "Indented" therefore starts at 19.
    editor.setText(
        AttributedString(QStringLiteral("web mail file item\nIndented\t3.14 units\nAfter\n"), fontAttributes(12)));
    // The space and the accented letters check the encoding on the way: they must arrive as %20
    // and as the UTF-8 bytes %C3%A9.
    linkThroughSheet(
        editor, Range(0, 3), JXTextLinkSheetController::WebLink, QStringLiteral("example.com/a b/\u00E9t\u00E9"));
    linkThroughSheet(editor, Range(4, 4), JXTextLinkSheetController::EmailLink, QStringLiteral("me@example.com"));
    linkThroughSheet(editor, Range(9, 4), JXTextLinkSheetController::FileLink, QStringLiteral("/tmp/my notes.txt"));
    linkThroughSheet(editor, Range(14, 4), JXTextLinkSheetController::OtherLink, ItemLink);
    EXPECT_EQ(editor.undoName(), QStringLiteral("Link"));

    Panel& panel = Panel::sharedInstance();
    // Two characters into "Indented". An insertion point is enough, since indents and tabs belong
    // to the whole paragraph.
    editor.view->setSelectedRange(Range(21, 0));
    panel.orderFrontWithTextView(editor.view);
    const Panel::Units centimetre = Panel::unitsNamed(QStringLiteral("Centimeters"));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // The values are dereferenced unchecked, so these strings must parse; the fixed English locale
    // makes the dot a decimal point on any machine. 1.27 cm is half an inch, or 36 points.
    panel.setFirstLineIndent(*Panel::parseValue(QStringLiteral("1.27 cm"), centimetre, english));
    panel.setLeftIndent(*Panel::parseValue(QStringLiteral("1.27 cm"), centimetre, english));
    // A stop of kind 3 has to come back from LibreOffice as a tab of type "char", the form ODF
    // gives to decimal tabs.
    panel.setTabStops({{*Panel::parseValue(QStringLiteral("5 cm"), centimetre, english), 3}});
    panel.closePanel(1);
    EXPECT_EQ(editor.undoName(), QStringLiteral("Indent and Tab Settings"));

    const QString rtfPath = pathFor(QStringLiteral("links.rtf"));
    QFile rtf(rtfPath);
    ASSERT_TRUE(rtf.open(QIODevice::WriteOnly));
    rtf.write(platform::RtfWriter::write(*editor.storage));
    // Closing flushes the buffered bytes, without which the converter could read a shortened file.
    rtf.close();
    // The flat form of ODF is one XML file, so it can be read below without unpacking an archive.
    const testtools::ToolResult result = testtools::convertWithLibreOffice(rtfPath, QStringLiteral("fodt"), folder());
    ASSERT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    QFile fodt(pathFor(QStringLiteral("links.fodt")));
    ASSERT_TRUE(fodt.open(QIODevice::ReadOnly));

    // The links, and the paragraph properties of every paragraph style.
    QStringList links;
    QHash<QString, std::pair<QString, bool>> paragraphStyles; // margin, has a character-aligned tab
    QStringList indentedStyles;
    QString currentStyle;
    // Tab stops lie inside paragraph properties, and those inside their style, so the name
    // remembered at the start of the style still holds when its margin and tabs are met.
    QXmlStreamReader xml(&fodt);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.qualifiedName() == u"text:a") {
            // LibreOffice writes links to local files relative to the document.
            const QString href = attributes.value(QStringLiteral("xlink:href")).toString();
            links.append(QUrl(href).isRelative()
                    ? QUrl::fromLocalFile(fodt.fileName()).resolved(QUrl(href)).toString(QUrl::FullyEncoded)
                    : href);
        } else if (xml.qualifiedName() == u"style:style") {
            currentStyle = attributes.value(QStringLiteral("style:name")).toString();
        } else if (xml.qualifiedName() == u"style:paragraph-properties") {
            paragraphStyles[currentStyle].first = attributes.value(QStringLiteral("fo:margin-left")).toString();
        } else if (xml.qualifiedName() == u"style:tab-stop"
            && attributes.value(QStringLiteral("style:type")) == u"char") {
            paragraphStyles[currentStyle].second = true;
        }
    }
    // The loop also ends on malformed XML, so without this check half a document would pass for a
    // whole one.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    fodt.seek(0);
    // Paragraphs need a pass of their own: reading the text of one consumes the elements inside
    // it, and the first loop would then miss the links there.
    QXmlStreamReader paragraphs(&fodt);
    while (!paragraphs.atEnd()) {
        if (paragraphs.readNext() != QXmlStreamReader::StartElement || paragraphs.qualifiedName() != u"text:p")
            continue;
        // Taken before the text is read, because that moves the reader on to the end of the
        // paragraph.
        const QString style = paragraphs.attributes().value(QStringLiteral("text:style-name")).toString();
        // The tab in the paragraph is a child element, which the default behaviour would report as
        // an error.
        if (paragraphs.readElementText(QXmlStreamReader::IncludeChildElements).startsWith(QStringLiteral("Indented")))
            indentedStyles.append(style);
    }
    EXPECT_EQ(links,
        (QStringList {QStringLiteral("http://example.com/a%20b/%C3%A9t%C3%A9"), QStringLiteral("mailto:me@example.com"),
            QStringLiteral("file:///tmp/my%20notes.txt"), ItemLink}));
    // Stops the test before first() is called on an empty list.
    ASSERT_EQ(indentedStyles.size(), 1);
    const auto& [margin, decimalTab] = paragraphStyles.value(indentedStyles.first());
    EXPECT_NEAR(centimetres(margin), 1.27, 0.01) << margin.toStdString();
    EXPECT_TRUE(decimalTab);
}

// Photographs of the sheets on their window, each a drawing, for looking at (in PLM_SCREENSHOT_DIR when set;
// under xvfb-run with QT_QPA_PLATFORM=xcb they are the real windows).
TEST(SheetScreenshots, LinkAndIndentsSheets)
{
    const QString folder = testtools::screenshotFolder();
    QApplication::clipboard()->clear();
    // Forgets a link kind stored earlier; this test picks no row itself, so a stored one could
    // change the picture.
    platform::UserDefaults::standard().removeObject(PLMSelectedTextLinkTypeKey);
    CommandEditor editor(true);
    editor.window->setWindowTitle(QStringLiteral("Sheets"));
    editor.setText(AttributedString(QStringLiteral("A word to link.\nA paragraph\twith a tab.\n"), fontAttributes(14)));
    (void)QTest::qWaitForWindowExposed(editor.window.get());

    JXTextLinkSheetController& sheet = JXTextLinkSheetController::sharedInstance();
    // Covers "word".
    editor.view->setSelectedRange(Range(2, 4));
    // Opens the sheet by its command instead of calling the controller, so the view's command
    // handling is exercised too.
    editor.view->runCommand(jxcommand::orderFrontLinkPanel, nullptr);
    sheet.linkTextField()->setText(QStringLiteral("example.com/a page"));
    // Lets the event loop run so that pending layout and painting are done before the picture is
    // taken.
    QTest::qWait(300);
    EXPECT_TRUE(sheet.window()->grab().save(folder + QStringLiteral("/link-sheet.png")));
    // A successful save says nothing about the content, so the picture itself is examined as well.
    EXPECT_TRUE(testtools::isDrawnPicture(folder + QStringLiteral("/link-sheet.png")));
    sheet.closeLinkSheet(1);
    QTest::qWait(100);
    EXPECT_TRUE(editor.window->grab().save(folder + QStringLiteral("/linked-word.png")));
    EXPECT_TRUE(testtools::isDrawnPicture(folder + QStringLiteral("/linked-word.png")));
    EXPECT_EQ(editor.view->undoManager()->undoMenuItemTitle(), QStringLiteral("Undo Link"));

    Panel& panel = Panel::sharedInstance();
    // The first line takes 16 characters with its line end, so 20 lies inside "paragraph" on the
    // second.
    editor.view->setSelectedRange(Range(20, 0));
    editor.view->runCommand(jxcommand::orderFrontIndentsAndTabsPanel, nullptr);
    panel.setFirstLineIndent(36);
    panel.setLeftIndent(36);
    panel.addTabStop();
    QTest::qWait(300);
    EXPECT_TRUE(panel.window()->grab().save(folder + QStringLiteral("/indents-sheet.png")));
    EXPECT_TRUE(testtools::isDrawnPicture(folder + QStringLiteral("/indents-sheet.png")));
    panel.closePanel(1);
    QTest::qWait(100);
    EXPECT_TRUE(editor.window->grab().save(folder + QStringLiteral("/indented-paragraph.png")));
    EXPECT_TRUE(testtools::isDrawnPicture(folder + QStringLiteral("/indented-paragraph.png")));
    EXPECT_EQ(editor.view->undoManager()->undoMenuItemTitle(), QStringLiteral("Undo Indent and Tab Settings"));
}

} // namespace
