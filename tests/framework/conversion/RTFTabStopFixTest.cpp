// The repair of tab-stop types for RTF writers that lose them: the probe, the tags put into the text, the
// repair of the written RTF, and the platform writer's own tab types as a word processor reads them.
#include "framework/conversion/JXRTFTabStopFix.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextTab.h"
#include "platform/text/io/RtfReader.h"
#include "platform/text/io/RtfWriter.h"

#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"
#include "support/TextBuilders.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace platform;
using textbuilders::append;
using textbuilders::base;
using textbuilders::with;
namespace Fixes = JXAttributedStringOSRTFFixes;
namespace Tags = JXMutableAttributedStringOSRTFFixes;
namespace Repair = JXMutableStringOSRTFFixes;

namespace {

// Has the parameter list that the probe and the repair expect of a writer, so it can be handed to
// them directly; it also gives the reference output that repaired RTF is compared with.
QByteArray platformRTF(const AttributedString& text, Range range, const QVariantMap& documentAttributes)
{
    return RtfWriter::write(text, range, documentAttributes);
}

// A writer that loses the types, as some platforms' writers do.
QByteArray typeLosingRTF(const AttributedString& text, Range range, const QVariantMap& documentAttributes)
{
    // Only the type words go; the positions stay. A right stop written as \tqr\tx8640 becomes
    // \tx8640, which reads as a left stop. The search is over plain bytes, so text written through
    // here must not itself contain these words.
    QByteArray rtf = RtfWriter::write(text, range, documentAttributes);
    for (const char* word : {"\\tqdec", "\\tqc", "\\tqr"})
        rtf.replace(word, "");
    return rtf;
}

ParagraphStyle styleWithTabs(const QList<TextTab>& tabs)
{
    ParagraphStyle style;
    style.setTabStops(tabs);
    return style;
}

// Positions are in points, while RTF counts twips, 20 to the point: 72 becomes \tx1440, 432
// becomes \tx8640 and 216 becomes \tx4320. The expected strings below rest on these products.
const TextTab left1(TextAlignment::Left, 72);
const TextTab right6(TextAlignment::Right, 432);
const TextTab centre3(TextAlignment::Center, 216);
const TextTab decimal4(TextTab::Type::Decimal, 288);

TEST(RTFTabStopFix, ThePlatformWriterNeedsNoFix)
{
    EXPECT_FALSE(Fixes::needsStupidElCapitanTabStopsFix());
    // The probe takes the writer as an argument, so both answers can be checked on one platform.
    // Without the true case below, a probe that always said false would pass.
    EXPECT_FALSE(Fixes::writerLosesTabStopTypes(platformRTF));
    EXPECT_TRUE(Fixes::writerLosesTabStopTypes(typeLosingRTF));
}

TEST(RTFTabStopFix, StylesWithTypedStopsAreTagged)
{
    const ParagraphStyle leftAndRight = styleWithTabs({left1, right6});
    MutableAttributedString text;
    // This paragraph and the next have equal styles and touch, so they form one run and share tag
    // 0, placed before the first of them.
    append(text, QStringLiteral("Left\tRight\n"), base(leftAndRight));
    append(text, QStringLiteral("Again\tshared\n"), base(leftAndRight));
    // Left and natural stops have no type word in RTF, so nothing can be lost here: the run gets
    // no tag and uses up no number.
    append(text, QStringLiteral("Only left\n"), base(styleWithTabs({left1, TextTab(TextAlignment::Natural, 144)})));
    append(text, QStringLiteral("Plain\n"), base(styleWithTabs({})));
    const auto image = TextAttachment::make();
    // The attachment character and the text after it differ in attributes but have equal paragraph
    // styles. They must still count as one run, with a single tag in front of the picture.
    append(text, QString(AttachmentCharacter),
        with(base(styleWithTabs({centre3, decimal4, left1})), {{AttachmentAttributeName, identityValue(image)}}));
    append(text, QStringLiteral("\tfigure\n"), base(styleWithTabs({centre3, decimal4, left1})));

    const JXTabStopTypeInfo info = Tags::processStupidElCapitanTabStopsFix(text);
    // Each entry holds one string per stop, empty for a stop without a type word. The strings
    // follow position, not the order in which the stops were given: centre 216, decimal 288, left
    // 72 comes out as left, centre, decimal, the order in which the \tx words are expected.
    EXPECT_EQ(info,
        JXTabStopTypeInfo({{QStringLiteral("0"), {QString(), QStringLiteral("\\tqr")}},
            {QStringLiteral("1"), {QString(), QStringLiteral("\\tqc"), QStringLiteral("\\tqdec")}}}));
    EXPECT_EQ(text.string(),
        QStringLiteral("<::$PLM_TAB_STOPS::0::>Left\tRight\nAgain\tshared\nOnly left\nPlain\n<::$PLM_TAB_STOPS::1::>")
            + QString(AttachmentCharacter) + QStringLiteral("\tfigure\n"));
    // A tag takes the attributes of the run's first character, without its attachment.
    const qsizetype secondTag = text.string().indexOf(QStringLiteral("<::$PLM_TAB_STOPS::1"));
    // If the tag took over the attachment, its ordinary characters would carry the picture's
    // attribute as well.
    EXPECT_FALSE(text.attribute(AttachmentAttributeName, secondTag).isValid());
    // The tag is 23 characters long, so this offset is the attachment character behind it. Equal
    // styles keep the tag inside the paragraph definition that it is meant to mark.
    EXPECT_EQ(text.attribute(ParagraphStyleAttributeName, secondTag),
        text.attribute(ParagraphStyleAttributeName, secondTag + 23));

    // With no typed stop at all the result is empty and the text keeps every character, so there
    // is nothing to repair afterwards.
    MutableAttributedString untyped(QStringLiteral("No tabs\n"), base(styleWithTabs({left1})));
    EXPECT_TRUE(Tags::processStupidElCapitanTabStopsFix(untyped).isEmpty());
    EXPECT_EQ(untyped.string(), QStringLiteral("No tabs\n"));
}

TEST(RTFTabStopFix, TabPositionsAreCollectedInOneUnbrokenRun)
{
    struct Case {
        QString rtf;
        QStringList words;
        Range range;
    };
    // Ranges are start and length. In the first case \pard fills 0 to 4, \tx720 takes 6 characters
    // and \tx1440 takes 7, giving (5, 13). A space or any other control word ends the run, even if
    // more positions follow. After an escaped backslash, tx720 is plain text, and \tx99x is not a
    // position because a letter follows the digits.
    const Case cases[] = {
        {"\\pard\\tx720\\tx1440\\pardirnatural", {"\\tx720", "\\tx1440"}, Range(5, 13)},
        {"\\pard\\tx720 \\tx1440 text", {"\\tx720"}, Range(5, 6)},
        {"\\pard\\tqr\\tx720\\tx1440 ", {"\\tx720", "\\tx1440"}, Range(9, 13)},
        {"\\pard\\tx720\\tqr\\tx1440 ", {"\\tx720"}, Range(5, 6)},
        {"\\pard\\\\tx720 \\tx99x\\li20 ", {}, Range::notFound()},
        {"\\pard\\ql text", {}, Range::notFound()},
    };
    for (const Case& test : cases) {
        Range found;
        EXPECT_EQ(Repair::rtfTXValuesInRange_effectiveRange(test.rtf, Range(0, test.rtf.size()), &found), test.words)
            << test.rtf.toStdString();
        EXPECT_EQ(found, test.range) << test.rtf.toStdString();
    }
}

TEST(RTFTabStopFix, TheRepairPutsTypesBackBeforeTheTag)
{
    // The empty string in the middle of entry 1 checks that types are matched to positions by
    // index: the second position stays bare and the third still gets \tqdec.
    const JXTabStopTypeInfo info {{QStringLiteral("0"), {QString(), QStringLiteral("\\tqr")}},
        {QStringLiteral("1"), {QStringLiteral("\\tqc"), QString(), QStringLiteral("\\tqdec")}}};
    struct Case {
        const char* name;
        QString rtf;
        QString expected;
    };
    // Types go in only if the nearest plain \pard before the tag is followed by an unbroken run of
    // exactly as many positions as the entry has strings. Three positions against the two strings
    // of entry 0 change nothing, since there is no telling which is which. The tag is removed even
    // then, or it would show up as text; it stays only when its number has no entry or its end is
    // missing.
    const Case cases[] = {
        {"left and right", "{\\rtf1 \\pard\\tx1440\\tx8640\\pardirnatural <::$PLM_TAB_STOPS::0::>One\\tab Two\\par}",
            "{\\rtf1 \\pard\\tx1440\\tqr\\tx8640\\pardirnatural One\\tab Two\\par}"},
        {"two definitions, each from its own",
            "{\\rtf1 \\pard\\tx1440\\tx8640 <::$PLM_TAB_STOPS::0::>A\\par\n\\pard\\tx720\\tx1440\\tx2160 "
            "<::$PLM_TAB_STOPS::1::>B\\par}",
            "{\\rtf1 \\pard\\tx1440\\tqr\\tx8640 A\\par\n\\pard\\tqc\\tx720\\tx1440\\tqdec\\tx2160 B\\par}"},
        {"another count of positions", "{\\rtf1 \\pard\\tx1440\\tx4320\\tx8640 <::$PLM_TAB_STOPS::0::>One\\par}",
            "{\\rtf1 \\pard\\tx1440\\tx4320\\tx8640 One\\par}"},
        {"positions broken by another word", "{\\rtf1 \\pard\\tx1440\\plmtabterm46\\tx8640 <::$PLM_TAB_STOPS::0::>A}",
            "{\\rtf1 \\pard\\tx1440\\plmtabterm46\\tx8640 A}"},
        {"no plain paragraph definition", "{\\rtf1 \\pardirnatural\\tx1440\\tx8640 <::$PLM_TAB_STOPS::0::>A}",
            "{\\rtf1 \\pardirnatural\\tx1440\\tx8640 A}"},
        {"an escaped definition", "{\\rtf1 \\\\pard\\tx1440\\tx8640 <::$PLM_TAB_STOPS::0::>A}",
            "{\\rtf1 \\\\pard\\tx1440\\tx8640 A}"},
        {"a tag without an entry stays", "{\\rtf1 \\pard\\tx1440\\tx8640 <::$PLM_TAB_STOPS::7::>A}",
            "{\\rtf1 \\pard\\tx1440\\tx8640 <::$PLM_TAB_STOPS::7::>A}"},
        {"an unclosed tag ends the repair",
            "{\\rtf1 \\pard\\tx1440\\tx8640 <::$PLM_TAB_STOPS::0::>A\\par \\pard\\tx720\\tx1440 <::$PLM_TAB_STOPS::0 "
            "B}",
            "{\\rtf1 \\pard\\tx1440\\tqr\\tx8640 A\\par \\pard\\tx720\\tx1440 <::$PLM_TAB_STOPS::0 B}"},
    };
    for (const Case& test : cases) {
        // The repair edits its argument in place, so each case works on a copy and the table stays
        // usable after the loop.
        QString rtf = test.rtf;
        Repair::processStupidElCapitanTabStopFixesWithInfo(rtf, info);
        EXPECT_EQ(rtf, test.expected) << test.name;
    }
    // Without any entries the string comes back as it was, tag included.
    QString untouched = cases[0].rtf;
    Repair::processStupidElCapitanTabStopFixesWithInfo(untouched, {});
    EXPECT_EQ(untouched, cases[0].rtf);
}

// The tab stops of the paragraphs of RTF as the platform reads it: "type@points" each.
QList<QStringList> tabStopsRead(const QByteArray& rtf)
{
    const std::optional<AttributedString> read = RtfReader::read(rtf);
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded here and the empty list is returned below.
    EXPECT_TRUE(read);
    QList<QStringList> paragraphs;
    if (!read)
        return paragraphs;
    // Steps from paragraph to paragraph and takes the style of each one's first character. A last
    // paragraph without a newline ends at the text's length; a final newline adds no empty
    // paragraph.
    for (qsizetype start = 0; start < read->length();) {
        QStringList stops;
        for (const TextTab& tab :
            read->attribute(ParagraphStyleAttributeName, start).value<ParagraphStyle>().tabStops())
            stops.append(QString::number(int(tab.tabStopType())) + u'@' + QString::number(tab.location()));
        paragraphs.append(stops);
        const qsizetype end = read->string().indexOf(u'\n', start);
        start = end < 0 ? read->length() : end + 1;
    }
    return paragraphs;
}

TEST(RTFTabStopFix, WritingThroughTheRepairRestoresTheTypes)
{
    MutableAttributedString text;
    append(text, QStringLiteral("Left\tRight\n"), base(styleWithTabs({left1, right6})));
    append(
        text, QStringLiteral("Centre\tand\tleft\n"), base(styleWithTabs({centre3, TextTab(TextAlignment::Left, 360)})));
    append(text, QStringLiteral("Plain"), base(styleWithTabs({left1})));
    // The tags must go into a copy and never into the caller's text; this snapshot is what shows
    // it.
    const MutableAttributedString before = text;

    const QByteArray lost = typeLosingRTF(text, Range(0, text.length()), {});
    const QByteArray repaired
        = Fixes::RTFFromRange_documentAttributesRestoringTabStopTypes(text, Range(0, text.length()), {}, typeLosingRTF);
    EXPECT_EQ(text, before);
    EXPECT_FALSE(repaired.contains("PLM_TAB_STOPS"));
    EXPECT_TRUE(repaired.contains("\\tx1440\\tqr\\tx8640")) << repaired.toStdString();
    // The left stop at 360 points, \tx7200, follows directly, with no type word before it.
    EXPECT_TRUE(repaired.contains("\\tqc\\tx4320\\tx7200")) << repaired.toStdString();
    // Compares what a reader makes of the two outputs rather than their bytes, which may differ
    // without harm.
    EXPECT_EQ(tabStopsRead(repaired), tabStopsRead(platformRTF(text, Range(0, text.length()), {})));
    // Shows that the reader does notice lost types; otherwise the equality above would prove
    // nothing.
    EXPECT_NE(tabStopsRead(lost), tabStopsRead(repaired));

    // A range of the text: only its paragraphs, tags numbered from 0 again.
    const QByteArray part = Fixes::RTFFromRange_documentAttributesRestoringTabStopTypes(
        text, Range(11, text.length() - 11), {}, typeLosingRTF);
    // The first paragraph, its newline included, is 11 characters long, so the range starts
    // exactly at the centred paragraph.
    EXPECT_EQ(tabStopsRead(part), tabStopsRead(platformRTF(text, Range(11, text.length() - 11), {})));
    EXPECT_FALSE(part.contains("PLM_TAB_STOPS"));

    // A writer that answers nothing: nothing.
    EXPECT_TRUE(Fixes::RTFFromRange_documentAttributesRestoringTabStopTypes(
        text, Range(0, text.length()), {}, [](const AttributedString&, Range, const QVariantMap&) {
            return QByteArray();
        }).isEmpty());
}

// The tab stops of the paragraphs in an ODT's content.xml, as "type@position" (type left when unset).
const char* const TabStopSummary = R"PY(
import sys, json, xml.etree.ElementTree as ET
S = '{urn:oasis:names:tc:opendocument:xmlns:style:1.0}'
T = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'
root = ET.fromstring(sys.stdin.buffer.read())
styles = {}
for style in root.iter(S + 'style'):
    properties = style.find(S + 'paragraph-properties')
    if properties is not None:
        styles[style.get(S + 'name')] = [tab.get(S + 'type', 'left') for tab in properties.iter(S + 'tab-stop')]
print(json.dumps([styles.get(p.get(T + 'style-name'), []) for p in root.iter(T + 'p')]))
)PY";

class RTFTabStopsLibreOffice : public TemporaryFolderTest { };

TEST_F(RTFTabStopsLibreOffice, ThePlatformWritersTabTypesReachAWordProcessor)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("unzip");
    REQUIRE_TOOL("python3");
    MutableAttributedString text;
    // The stops are listed by rising position, 72, 216, 288 and 432, and the types expected at the
    // end follow the same order.
    append(text, QStringLiteral("Left\tCentre\tRight\tDecimal 3.25\n"),
        base(styleWithTabs({left1, centre3, decimal4, right6})));
    append(text, QStringLiteral("After"), base());
    const QString rtf = writeFile(QStringLiteral("tabs.rtf"), RtfWriter::write(text));

    const testtools::ToolResult conversion = testtools::convertWithLibreOffice(rtf, QStringLiteral("odt"), folder());
    ASSERT_EQ(conversion.exitCode, 0) << conversion.standardError.toStdString();
    // An ODT is a zip archive; -p sends the member to standard output, from where it is passed on
    // as the script's input.
    const testtools::ToolResult content = testtools::runTool(QStringLiteral("unzip"),
        {QStringLiteral("-p"), pathFor(QStringLiteral("tabs.odt")), QStringLiteral("content.xml")});
    ASSERT_EQ(content.exitCode, 0);
    const testtools::ToolResult summary = testtools::runTool(
        QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(TabStopSummary)}, content.standardOutput);
    ASSERT_EQ(summary.exitCode, 0) << summary.standardError.toStdString();
    const QJsonArray paragraphs = QJsonDocument::fromJson(summary.standardOutput).array();
    // Output that is not JSON gives an empty array, so this has to stop the test before the first
    // paragraph is taken.
    ASSERT_FALSE(paragraphs.isEmpty()) << summary.standardOutput.toStdString();
    QStringList types;
    for (const QJsonValue& type : paragraphs.at(0).toArray())
        types.append(type.toString());
    // OpenDocument calls a decimal stop "char", a stop that aligns on a character.
    EXPECT_EQ(types,
        QStringList(
            {QStringLiteral("left"), QStringLiteral("center"), QStringLiteral("char"), QStringLiteral("right")}))
        << summary.standardOutput.toStdString();
}

} // namespace
