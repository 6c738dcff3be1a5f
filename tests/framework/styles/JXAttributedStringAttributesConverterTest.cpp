/*
 * Checks how the attributes converter gives a rich text the font, paragraph style, colour and
 * style ID of a target while sparing what its options name. Texts are put together from runs in
 * DejaVu Sans, converted towards a DejaVu Serif target, and then looked at word by word through
 * small lookup helpers. Each test keeps a converter, changes its options and converts again, so
 * options set early still hold in later steps and the order of the steps matters. The last test
 * sends a converted text through RTF and LibreOffice and compares what a Python script reads out
 * of the resulting flat document.
 */
#include "framework/styles/JXAttributedStringAttributesConverter.h"

#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/io/RtfWriter.h"
#include "support/ExternalTool.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"
#include "tests/framework/styles/StyleTestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::ParagraphStyle;
using platform::Range;
using namespace styletests;

namespace {

// Source runs use DejaVu Sans and target() uses DejaVu Serif, so the family in an expected
// description tells whether a run was converted: "DejaVu Sans 12" means that it was left alone.
Attributes run(double size, bool bold = false, bool italic = false,
    platform::TextAlignment alignment = platform::TextAlignment::Left)
{
    return {{Font, font("DejaVu Sans", size, bold, italic)}, {Paragraph, paragraph(alignment)}};
}

// Works on its own copy of the attributes, so calls can be nested. A value under a name that is
// already there is replaced: the list and spacing tests rely on this to swap the paragraph style
// that run() put in.
Attributes withAttribute(Attributes attributes, const QString& name, const QVariant& value)
{
    attributes.insert(name, value);
    return attributes;
}

// The line spacing of 4 and head indent of 10 serve as marks: a result that shows them took the
// target's paragraph style, while 9 or 36 in the paragraph test come from the source.
Attributes target(double size, bool bold, bool italic)
{
    ParagraphStyle style = aligned(platform::TextAlignment::Justified);
    style.setLineSpacing(4);
    style.setHeadIndent(10);
    return {{Font, font("DejaVu Serif", size, bold, italic)}, {Paragraph, QVariant::fromValue(style)},
        {Color, QColor(Qt::darkGreen)}, {JXParagraphStyleIDAttributeName, QStringLiteral("Target")}};
}

// Looks only at the first character of the first occurrence, so a test's words must not occur
// earlier in its text, even inside another word. A word that is missing gives index -1, not a
// message of its own.
QString fontOf(const platform::AttributedString& text, const QString& substring)
{
    return describeFontIn(text.attributesAtIndex(text.string().indexOf(substring)));
}

// A character without a paragraph style gives a default-constructed one here, so a missing style
// shows up as default values and not as an error.
ParagraphStyle paragraphOf(const platform::AttributedString& text, const QString& substring)
{
    return text.attribute(Paragraph, text.string().indexOf(substring)).value<ParagraphStyle>();
}

// A conversion without a result becomes an empty text here. Checks that must tell "no result" from
// "empty result" call convertedAttributedString() directly, as the ones with an empty converter
// do.
platform::AttributedString converted(JXAttributedStringAttributesConverter& converter)
{
    return converter.convertedAttributedString().value_or(platform::AttributedString());
}

TEST(JXAttributedStringAttributesConverter, FontsFollowTheTargetAsTheOptionsSay)
{
    platform::MutableAttributedString text;
    textbuilders::append(text, "upright ", run(12));
    textbuilders::append(text, "slanted ", run(12, false, true));
    textbuilders::append(text, "heavy ", run(12, true));
    textbuilders::append(text, "sup", withAttribute(run(12), platform::SuperscriptAttributeName, 1));
    textbuilders::append(text, "sub", withAttribute(run(12), platform::SuperscriptAttributeName, -1));

    // With an italic target, slant is used for contrast: upright runs become italic and the
    // slanted one upright, so emphasis stays visible. Bold is added to, not flipped: "heavy" keeps
    // its weight and takes the slant too. The superscript shrinks from the target's 15 points to
    // 10, two thirds, and keeps its superscript attribute.
    JXAttributedStringAttributesConverter italicTarget(text, target(15, false, true));
    const platform::AttributedString inverted = converted(italicTarget);
    EXPECT_EQ(fontOf(inverted, "upright"), "DejaVu Serif 15 italic");
    EXPECT_EQ(fontOf(inverted, "slanted"), "DejaVu Serif 15");
    EXPECT_EQ(fontOf(inverted, "heavy"), "DejaVu Serif 15 bold italic");
    EXPECT_EQ(fontOf(inverted, "sup"), "DejaVu Serif 10 italic");
    EXPECT_EQ(inverted.attribute(platform::SuperscriptAttributeName, inverted.string().indexOf("sup")).toInt(), 1);

    // Without inversion the run's own slant decides: "upright" stays upright although the target
    // is italic. Options are read at each conversion, so the same converter can be asked again.
    italicTarget.invertsItalics = false;
    EXPECT_EQ(fontOf(converted(italicTarget), "upright"), "DejaVu Serif 15");

    // Bold survives from either side: a bold target makes a regular run bold, and a regular target
    // does not take the weight from a bold run.
    JXAttributedStringAttributesConverter boldTarget(text, target(12, true, false));
    EXPECT_EQ(fontOf(converted(boldTarget), "upright"), "DejaVu Serif 12 bold");
    JXAttributedStringAttributesConverter regularTarget(text, target(12, false, false));
    EXPECT_EQ(fontOf(converted(regularTarget), "heavy"), "DejaVu Serif 12 bold");
    // The new target asks for 20 points, but the run keeps its own 12; only the family comes from
    // the target.
    regularTarget.preservesFontSize = true;
    regularTarget.setConversionAttributes(target(20, false, false));
    EXPECT_EQ(fontOf(converted(regularTarget), "upright"), "DejaVu Serif 12");

    // Superscript turned into baseline offsets measured on the 15-point target.
    JXAttributedStringAttributesConverter baselines(text, target(15, false, false));
    baselines.convertSuperscriptToBaselineOffsets = true;
    const platform::AttributedString raised = converted(baselines);
    // The metrics are those of the full 15-point font, not of the 10-point font that the raised
    // run ends up with. Measuring the smaller font would give smaller offsets.
    const QFontMetricsF metrics(font("DejaVu Serif", 15));
    for (const auto& [word, direction, offset] : {std::tuple {QStringLiteral("sup"), 1, metrics.ascent() * 0.4},
             std::tuple {QStringLiteral("sub"), -1, -metrics.descent() * 0.35}}) {
        const Attributes attributes = raised.attributesAtIndex(raised.string().indexOf(word));
        EXPECT_EQ(describeFontIn(attributes), "DejaVu Serif 10");
        // The superscript attribute has to go once an offset stands in for it, or the run would be
        // raised twice. Its direction, 1 or -1, is kept under a separate name.
        EXPECT_FALSE(attributes.contains(platform::SuperscriptAttributeName));
        EXPECT_EQ(attributes.value(JXBaselineConvertedFromSuperscriptAttributeName).toInt(), direction);
        EXPECT_DOUBLE_EQ(attributes.value(platform::BaselineOffsetAttributeName).toDouble(), offset);
    }

    // Fixed-pitch runs take the monospace font; converting the font only leaves everything else.
    platform::MutableAttributedString code;
    // This run has nothing but a font, so a colour or paragraph style in the result could only
    // have come from the target.
    textbuilders::append(code, "code", Attributes {{Font, font("DejaVu Sans Mono", 11)}});
    JXAttributedStringAttributesConverter monospace(code, target(12, false, false));
    // The monospace font brings its own size: the 11-point run becomes 10 points, neither its own
    // size nor the target's 12.
    monospace.setMonospaceFont(font("Liberation Mono", 10));
    monospace.convertsFontOnly = true;
    const platform::AttributedString mono = converted(monospace);
    EXPECT_EQ(fontOf(mono, "code"), "Liberation Mono 10");
    EXPECT_FALSE(mono.attributesAtIndex(0).contains(Color));
    EXPECT_FALSE(mono.attributesAtIndex(0).contains(Paragraph));
}

TEST(JXAttributedStringAttributesConverter, ParagraphsKeepWhatTheOptionsSay)
{
    // The list marker and its tabs are part of the paragraph's characters, as the text appended
    // below shows. The head indent of 36 differs from the target's 10, so it can be seen which one
    // won.
    const auto listed = [] {
        ParagraphStyle style = aligned(platform::TextAlignment::Left);
        style.setTextLists({std::make_shared<platform::TextList>(QStringLiteral("{decimal}."))});
        style.setHeadIndent(36);
        return style;
    }();
    ParagraphStyle spaced = aligned(platform::TextAlignment::Justified);
    spaced.setLineSpacing(9);
    platform::MutableAttributedString text;
    // Justified must come out as the most common alignment. With the marked paragraph it has three
    // paragraphs and 35 characters, against two paragraphs and 15 characters aligned left, and one
    // paragraph each for centred and right.
    textbuilders::append(text, "justified one\n", run(12, false, false, platform::TextAlignment::Justified));
    textbuilders::append(text, "justified two\n", run(12, false, false, platform::TextAlignment::Justified));
    textbuilders::append(text, "centred\n", run(12, false, false, platform::TextAlignment::Center));
    textbuilders::append(text, "right\n", run(12, false, false, platform::TextAlignment::Right));
    textbuilders::append(text, "\t1.\titem\n", withAttribute(run(12), Paragraph, QVariant::fromValue(listed)));
    textbuilders::append(text, "marked\n",
        withAttribute(
            withAttribute(run(12), Paragraph, QVariant::fromValue(spaced)), JXPreserveFormattingAttributeName, 1));
    textbuilders::append(
        text, "styled", withAttribute(run(12), JXParagraphStyleIDAttributeName, QStringLiteral("Own")));

    JXAttributedStringAttributesConverter converter(text, target(12, false, false));
    converter.preservesAlignment = true;
    // Narrows the option above: only alignments other than the most common one are kept. Centred
    // and right therefore stay, while the justified paragraphs follow the target, as their line
    // spacing of 4 shows.
    converter.preservesUncommonAlignmentsOnly = true;
    platform::AttributedString result = converted(converter);
    EXPECT_EQ(converter.mostCommonAlignment(), platform::TextAlignment::Justified);
    EXPECT_EQ(paragraphOf(result, "justified one").alignment(), platform::TextAlignment::Justified);
    EXPECT_EQ(paragraphOf(result, "justified one").lineSpacing(), 4);
    EXPECT_EQ(paragraphOf(result, "centred").alignment(), platform::TextAlignment::Center);
    // The target sets only a head indent, yet the first line gets the same 10. With unequal
    // indents a centred first line would not sit over the middle of the lines below it.
    EXPECT_EQ(paragraphOf(result, "centred").firstLineHeadIndent(), 10); // as its head indent
    EXPECT_EQ(paragraphOf(result, "right").alignment(), platform::TextAlignment::Right);
    // A list item keeps its list and indents without preservesIndents.
    EXPECT_EQ(paragraphOf(result, "item").headIndent(), 36);
    EXPECT_EQ(paragraphOf(result, "item").textLists(), listed.textLists());
    // A marked run without options stays as it was; with the line-spacing option it takes the target font
    // but keeps its spacing.
    EXPECT_EQ(fontOf(result, "marked"), "DejaVu Sans 12");
    converter.setPreserveFormattingOptions({{JXPreserveFormattingPreservesLineSpacing, true}});
    result = converted(converter);
    EXPECT_EQ(fontOf(result, "marked"), "DejaVu Serif 12");
    EXPECT_EQ(paragraphOf(result, "marked").lineSpacing(), 9);
    EXPECT_EQ(
        result.attribute(JXParagraphStyleIDAttributeName, result.string().indexOf("styled")).toString(), "Target");

    // Now a run's own style ID is kept, and the target's ID is not written to unstyled text
    // either: the first character has none at all.
    converter.avoidsOverwritingStyles = true;
    result = converted(converter);
    EXPECT_EQ(result.attribute(JXParagraphStyleIDAttributeName, result.string().indexOf("styled")).toString(), "Own");
    EXPECT_FALSE(result.attribute(JXParagraphStyleIDAttributeName, 0).isValid());

    // Styled runs and runs of chosen attributes can be left alone.
    converter.setPreservesStyles_onlyPreserveStylesWithIDs(true, QStringList {QStringLiteral("Other")});
    EXPECT_EQ(fontOf(converted(converter), "styled"), "DejaVu Serif 12");
    converter.setPreservesStyles_onlyPreserveStylesWithIDs(true, std::nullopt);
    EXPECT_EQ(fontOf(converted(converter), "styled"), "DejaVu Sans 12");
    // The line-spacing option set earlier still holds and by itself would give this run DejaVu
    // Serif. Being named here wins over it, and the run stays whole.
    converter.setPreservedTextAttributeNames({JXPreserveFormattingAttributeName});
    EXPECT_EQ(fontOf(converted(converter), "marked"), "DejaVu Sans 12");
}

TEST(JXAttributedStringAttributesConverter, LinkedCommentsAndFootnotesAndPartialConversions)
{
    platform::MutableAttributedString noteText;
    textbuilders::append(noteText, "note", run(12));
    // Both notes share one source text, so a difference between them after the conversion comes
    // from their kind and the options, not from their content.
    const JXCommentRef comment = JXComment::create(noteText, false);
    const JXCommentRef footnote = JXComment::create(noteText, true);
    platform::MutableAttributedString text;
    textbuilders::append(text, "plain ", run(12));
    textbuilders::append(
        text, "commented ", withAttribute(run(12), JXCommentAttributeName, platform::identityValue(comment)));
    textbuilders::append(text, "noted",
        withAttribute(withAttribute(run(12), JXCommentAttributeName, platform::identityValue(footnote)),
            platform::LinkAttributeName, QStringLiteral("x")));

    JXAttributedStringAttributesConverter converter(text, target(14, false, false));
    converter.convertLinkedFootnotes = true;
    const platform::AttributedString result = converted(converter);
    const JXCommentRef convertedComment = JXCommentAt(result, result.string().indexOf("commented"));
    const JXCommentRef convertedFootnote = JXCommentAt(result, result.string().indexOf("noted"));
    EXPECT_EQ(convertedComment, comment);
    // The converted footnote must be a new object with the old unique ID: other texts may still
    // hold the original, which has to keep its 12-point font, while the ID ties the two together.
    ASSERT_NE(convertedFootnote, footnote);
    EXPECT_EQ(convertedFootnote->uniqueID(), footnote->uniqueID());
    EXPECT_EQ(fontOf(convertedFootnote->text(), "note"), "DejaVu Serif 14");
    EXPECT_EQ(fontOf(footnote->text(), "note"), "DejaVu Sans 12"); // the original is untouched

    // Only the runs of an attribute: the rest and the notes stay.
    converter.convertLinkedComments = true;
    const platform::AttributedString partial
        = converter.convertedAttributedStringConvertingOnlyTextWithAttribute(platform::LinkAttributeName).value();
    EXPECT_EQ(fontOf(partial, "noted"), "DejaVu Serif 14");
    EXPECT_EQ(fontOf(partial, "plain"), "DejaVu Sans 12");
    EXPECT_EQ(JXCommentAt(partial, partial.string().indexOf("commented")), comment);

    // In place, comments converted too; without a source or a target nothing happens.
    platform::MutableAttributedString storage(text);
    converter.convertTextStorage(storage);
    EXPECT_EQ(fontOf(JXCommentAt(storage, storage.string().indexOf("commented"))->text(), "note"), "DejaVu Serif 14");
    // The two cases differ: without a source there is no result at all, while without a target the
    // source text comes back unchanged.
    JXAttributedStringAttributesConverter empty;
    EXPECT_FALSE(empty.convertedAttributedString().has_value());
    JXAttributedStringAttributesConverter noTarget(text, {});
    EXPECT_EQ(noTarget.convertedAttributedString().value(), platform::AttributedString(text));
}

// What LibreOffice makes of the converted text: for each run of the body, its text, size, slant and
// vertical position, from the flat document's automatic styles.
const char* const FlatDocumentRuns = R"PY(
import sys, json, xml.etree.ElementTree as ET
NS = {'office': 'urn:oasis:names:tc:opendocument:xmlns:office:1.0',
      'style': 'urn:oasis:names:tc:opendocument:xmlns:style:1.0',
      'text': 'urn:oasis:names:tc:opendocument:xmlns:text:1.0',
      'fo': 'urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0'}
root = ET.parse(sys.argv[1]).getroot()
props = {}
for style in root.iter('{%s}style' % NS['style']):
    tp = style.find('style:text-properties', NS)
    if tp is not None:
        props[style.get('{%s}name' % NS['style'])] = {
            'size': tp.get('{%s}font-size' % NS['fo']), 'slant': tp.get('{%s}font-style' % NS['fo']),
            'position': tp.get('{%s}text-position' % NS['style'])}
runs = []
def walk(element, inherited):
    own = dict(inherited)
    for key, value in props.get(element.get('{%s}style-name' % NS['text']), {}).items():
        if value is not None:
            own[key] = value
    if element.text and element.text.strip():
        runs.append(dict(own, text=element.text.strip()))
    for child in element:
        walk(child, own)
        if child.tail and child.tail.strip():
            runs.append(dict(own, text=child.tail.strip()))
for paragraph in root.iter('{%s}p' % NS['text']):
    walk(paragraph, {})
print(json.dumps(runs))
)PY";

// The test below hands its text from one program to the next as files: RTF for LibreOffice, then
// the flat document and the script for Python.
class AttributesConverterLibreOffice : public TemporaryFolderTest { };

TEST_F(AttributesConverterLibreOffice, AConvertedTextOpensWithItsSizesSlantsAndRaisedRun)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("python3");
    platform::MutableAttributedString text;
    textbuilders::append(text, "Upright words ", run(12));
    textbuilders::append(text, "slanted words", run(12, false, true));
    // No space stands before this run, so only its attributes separate it from "slanted words". If
    // they were lost on the way, the two would read back as one run.
    textbuilders::append(text, "2", withAttribute(run(12), platform::SuperscriptAttributeName, 1));
    JXAttributedStringAttributesConverter converter(text,
        Attributes {{Font, font("Times", 15, false, true)}, {Paragraph, paragraph(platform::TextAlignment::Left)}});
    converter.convertSuperscriptToBaselineOffsets = true;
    const platform::AttributedString result = converted(converter);

    // What the table expects before LibreOffice reads it.
    EXPECT_EQ(fontOf(result, "Upright"), "Times 15 italic");
    EXPECT_EQ(fontOf(result, "slanted"), "Times 15");
    EXPECT_EQ(fontOf(result, "2"), "Times 10 italic");
    EXPECT_GT(result.attribute(platform::BaselineOffsetAttributeName, result.string().indexOf("2")).toDouble(), 0);

    const QString rtfPath = writeFile(QStringLiteral("converted.rtf"), platform::RtfWriter::write(result));
    // A profile of its own keeps LibreOffice away from the user's settings and from the lock of an
    // instance that is already running. The option takes a URL, hence the conversion from a path.
    QTemporaryDir profile;
    const testtools::ToolResult conversion = testtools::runTool(QStringLiteral("soffice"),
        {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
            QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("fodt"),
            QStringLiteral("--outdir"), folder(), rtfPath},
        {}, 300000, folder());
    ASSERT_EQ(conversion.exitCode, 0) << conversion.standardError.toStdString();
    // LibreOffice names its output after the input file, so converted.rtf becomes converted.fodt
    // in the output folder. The exit code alone does not prove that the file was written, so its
    // existence is checked as well.
    const QString fodt = pathFor(QStringLiteral("converted.fodt"));
    ASSERT_TRUE(QFileInfo::exists(fodt));
    // The script lays a span's text properties over those of its paragraph and prints one JSON
    // entry per piece of text that is not blank. It does not follow parent styles, so a size given
    // only there would be missing from the entry.
    const QString script = writeFile(QStringLiteral("runs.py"), FlatDocumentRuns);
    const testtools::ToolResult parsed = testtools::runTool(QStringLiteral("python3"), {script, fodt});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.standardError.toStdString();

    QStringList runs;
    for (const QJsonValue& value : QJsonDocument::fromJson(parsed.standardOutput).array()) {
        const QJsonObject entry = value.toObject();
        // A property the document does not give arrives as JSON null and reads as an empty string,
        // or as "normal" for the slant. The position starts with a percentage or with a word: "0%
        // 100%" is on the baseline, "-33% 58%" and "sub 58%" are lowered, and what remains, such
        // as "33% 58%", counts as raised.
        const QString position = entry.value("position").toString();
        runs.append(QStringList {entry.value("text").toString(), entry.value("size").toString(),
            entry.value("slant").toString(QStringLiteral("normal")),
            position.isEmpty() || position.startsWith(u'0')                               ? QStringLiteral("base")
                : position.startsWith(u'-') || position.startsWith(QStringLiteral("sub")) ? QStringLiteral("lowered")
                                                                                          : QStringLiteral("raised")}
                        .join(u'|'));
    }
    // The exact height is left open because LibreOffice states it as a percentage; only its
    // direction is compared. Size and slant must match exactly: the "2" has to arrive at 10
    // points, italic and raised.
    EXPECT_EQ(runs,
        QStringList({QStringLiteral("Upright words|15pt|italic|base"), QStringLiteral("slanted words|15pt|normal|base"),
            QStringLiteral("2|10pt|italic|raised")}));
}

} // namespace
