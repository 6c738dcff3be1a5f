// Script text written as Fountain and read back: the same characters, elements, notes, boneyard, dual
// dialogue, scenes and title page, also for text that looks like Fountain markup.
#include "app/script/JXFountainLineFormatting.h"
#include "app/script/JXFountainReader.h"
#include "app/script/JXFountainWriter.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "tests/support/ExternalTool.h"
#include "tests/support/FountainJS.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// The numbers are the element tags that the helper's attributes are looked up by and that
// elementTagForAttributes() gives back, and expectedKinds() uses them as list indexes too.
// Changing a value or the order here means changing the list there as well.
enum Element { Heading = 0, Action = 1, Cue = 2, Parenthetical = 3, Speech = 4, Transition = 5 };

// One helper with the default English elements serves both the writing and the checking in a test,
// so a tag taken from the read text means the same element as a tag in the original.
JXScreenplayTextHelper screenplay()
{
    JXScreenplayTextHelper helper;
    helper.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElementsForLanguage(QStringLiteral("en")));
    return helper;
}

// The reader gets its styles from these attributes rather than from the helper itself. Because
// they come from the same helper, the tag of a paragraph that was read can be compared with the
// tag of the paragraph that was written.
QVariantMap documentAttributes(const JXScreenplayTextHelper& helper)
{
    return {{JXFountainElementStylesDocumentAttribute,
        helper.fountainScriptElementInfo().value(QStringLiteral("ParagraphStyles"))}};
}

// One paragraph of a test script. The text must hold no "\n", since script() adds the breaks
// itself; a line break inside the paragraph is given as U+2028. An element of -1 stands for a
// paragraph in no element's style.
struct Line {
    QString text;
    int element;
    // Laid over the element's attributes, so that a key present in both takes the value given
    // here. The centred lines depend on this, as they replace the paragraph style of the action
    // element.
    Attributes extra = {};
};

// Builds the attributed text that the writer gets. Each line starts from the attributes of its
// element, or from none at all when its element is -1, and then takes its extra ones.
MutableAttributedString script(const JXScreenplayTextHelper& helper, const QList<Line>& lines)
{
    MutableAttributedString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Attributes attributes = helper.scriptElementAttributes().value(lines.at(i).element);
        attributes.insert(lines.at(i).extra);
        text.append(AttributedString(lines.at(i).text, attributes));
        // The break goes between lines only, so the text never ends in "\n" unless the last line
        // does. It carries the element's style but not the line's extra attributes: a kept line
        // marks its own characters and not the break after them.
        if (i + 1 < lines.size())
            text.append(
                AttributedString(QStringLiteral("\n"), helper.scriptElementAttributes().value(lines.at(i).element)));
    }
    return text;
}

// Each paragraph's text with its element tag.
QList<std::pair<QString, qint64>> paragraphs(const JXScreenplayTextHelper& helper, const AttributedString& text)
{
    // Splits at "\n" alone, so a U+2028 stays inside its paragraph and must come back at the same
    // place. An empty text gives one entry, the empty string with -1.
    QList<std::pair<QString, qint64>> list;
    qsizetype start = 0;
    const QString& s = text.string();
    // The loop goes one step past the last character, which closes a last paragraph that has no
    // break after it. For "A\nB" it appends "A" at index 1 and "B" at index 3, the length of the
    // text; the size test in the condition keeps at() inside the string.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s.at(i) != QLatin1Char('\n'))
            continue;
        // The first character decides the element of the whole paragraph. An empty paragraph has
        // no character of its own to ask, so it gets -1 whatever style its line break carries.
        list.append({s.mid(start, i - start),
            start < s.size() && i > start ? helper.elementTagForAttributes(text.attributesAtIndex(start)) : -1});
        start = i + 1;
    }
    return list;
}

// Where a text carries an attribute, as ranges of its longest runs with a value.
QList<Range> rangesOf(const AttributedString& text, const QString& name)
{
    // Only places are collected, not values, so two texts with different comments or colours over
    // the same characters give equal lists. Callers that care about a value check it separately.
    QList<Range> ranges;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
        // A number or bool equal to zero counts as not set, so an underline style of 0 is the same
        // as no underline. Values of other types, such as colours, maps and comments, count as
        // soon as they are valid and not null.
        const bool numeric = value.typeId() == QMetaType::Bool || value.typeId() == QMetaType::Int
            || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::ULongLong;
        if (value.isValid() && !value.isNull() && !(numeric && value.toLongLong() == 0))
            ranges.append(run);
    });
    return ranges;
}

// Reads with the temporary scene attributes removed, which suits tests that look at text, elements
// and styles. A test that needs the scene properties of the result must call the reader itself
// with the last flag false, as the fixture test does.
MutableAttributedString readBack(
    const JXScreenplayTextHelper& helper, const QString& fountain, QVariantMap* titlePage = nullptr)
{
    return JXFountainReader::
        attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
            fountain, documentAttributes(helper), false, true, titlePage);
}

// The element kinds the fountain-js parser (installed by scripts/install-deps) reads a Fountain text into, in
// order; empty when the parser is missing.
std::optional<QStringList> fountainJSElementKinds(const QString& fountain)
{
    // No value means that the parser could not be run at all. That differs from an empty list,
    // which means that it ran and found no known element, so callers can skip the comparison in
    // the first case only.
    if (!testtools::fountainJSAvailable())
        return std::nullopt;
    const testtools::ToolResult result = testtools::runFountainJS(
        QStringLiteral("console.log(JSON.stringify(new Fountain().parse(src,true).tokens.map(t=>t.type)));"), fountain);
    QStringList kinds;
    // The parser also emits tokens that are no paragraphs, such as the begin and end marks around
    // dialogue. Only the kinds that have an element in these tests are kept, so that the list
    // lines up with expectedKinds().
    const QStringList known {QStringLiteral("scene_heading"), QStringLiteral("action"), QStringLiteral("character"),
        QStringLiteral("parenthetical"), QStringLiteral("dialogue"), QStringLiteral("transition")};
    for (const QJsonValue& value : QJsonDocument::fromJson(result.standardOutput).array()) {
        if (known.contains(value.toString()))
            kinds.append(value.toString());
    }
    // A failed run is reported here with the tool's own error output, but the function still
    // returns what it collected. ADD_FAILURE is used because a fatal assertion can't stand in a
    // function that returns a value.
    if (result.exitCode != 0)
        ADD_FAILURE() << result.standardError.toStdString();
    return kinds;
}

// The fountain-js kind of each paragraph of a script text (one kind for consecutive action lines, as one
// Fountain paragraph).
QStringList expectedKinds(const QList<std::pair<QString, qint64>>& paragraphs)
{
    // Indexed by element tag, so the order must be that of Element: tag 2, a cue, gives
    // "character" and tag 4, a speech, gives "dialogue".
    static const QStringList kinds {QStringLiteral("scene_heading"), QStringLiteral("action"),
        QStringLiteral("character"), QStringLiteral("parenthetical"), QStringLiteral("dialogue"),
        QStringLiteral("transition")};
    QStringList list;
    for (const auto& [text, element] : paragraphs) {
        // The -1 of an empty paragraph, or of text in no element's style, has no place in the list
        // and is left out. A cue, an empty speech line and a speech therefore give "character",
        // "dialogue".
        if (element >= 0 && element < kinds.size())
            list.append(kinds.at(element));
    }
    return list;
}

} // namespace

// Every element kind, with the characters that force or escape markup at the start or end of its line, is
// written so that the reader (and an outside parser) reads back the same elements and the same text.
TEST(FountainRoundTrip, MarkupCharactersAtLineEdgesKeepElementAndText)
{
    const JXScreenplayTextHelper helper = screenplay();
    // Characters that Fountain gives a meaning at the start of a line, and the backslash that
    // escapes them. "= " has its blank because the blank is part of what makes a synopsis line.
    // Each of the seven goes through nine cases, with two more added after the loop.
    const QStringList edges {QStringLiteral("#"), QStringLiteral("= "), QStringLiteral("!"), QStringLiteral("@"),
        QStringLiteral("."), QStringLiteral(">"), QStringLiteral("\\")};
    QList<QList<Line>> cases;
    for (const QString& edge : edges) {
        cases.append({{edge + QStringLiteral("starts the action"), Action}});
        cases.append({{QStringLiteral("The action ends ") + edge, Action}});
        cases.append({{QStringLiteral("BOB"), Cue}, {edge + QStringLiteral("starts the speech"), Speech}});
        cases.append({{QStringLiteral("BOB"), Cue}, {QStringLiteral("The speech ends ") + edge, Speech}});
        cases.append({{edge + QStringLiteral("ANN"), Cue}, {QStringLiteral("Hi."), Speech}});
        cases.append({{QStringLiteral("BOB"), Cue},
            {QStringLiteral("(") + edge + QStringLiteral("beat)"), Parenthetical}, {QStringLiteral("Hi."), Speech}});
        cases.append({{QStringLiteral("INT. HOUSE ") + edge, Heading}, {QStringLiteral("Rain."), Action}});
        cases.append({{QStringLiteral("Rain."), Action}, {QStringLiteral("CUT TO ") + edge, Transition},
            {QStringLiteral("INT. HOUSE - DAY"), Heading}});
        // A line break inside an action paragraph, the next line beginning with the character.
        cases.append({{QStringLiteral("First line\u2028") + edge + QStringLiteral("second line"), Action}});
    }
    // An empty line inside one action paragraph. A bare blank line in Fountain would end the
    // paragraph, so the writer has to keep this one apart from a paragraph break, or two
    // paragraphs would come back.
    cases.append({{QStringLiteral("One\u2028\u2028three"), Action}});
    // Speech that has the shape of a parenthetical. It must come back with tag 4 and not 3, and
    // the outside parser must call it dialogue.
    cases.append({{QStringLiteral("BOB"), Cue}, {QStringLiteral("(sic)"), Speech}});

    // One run on a plain action line tells whether the parser is there. Without it the loop still
    // checks the project's own reader; only in CI is a missing parser a failure, so that the
    // outside check can't drop out unnoticed.
    const std::optional<QStringList> probe = fountainJSElementKinds(QStringLiteral("Rain.\n"));
    if (!probe && testtools::runningInCI())
        ADD_FAILURE() << "node with fountain-js is missing in CI ($PLM_NODE_MODULES)";
    for (const QList<Line>& lines : cases) {
        const MutableAttributedString text = script(helper, lines);
        const QString fountain
            = JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(text, helper, {});
        SCOPED_TRACE(fountain.toStdString());
        // U+2028 has no meaning in Fountain, so a break inside a paragraph has to leave the writer
        // as an ordinary line break. Reading it back alone would not show a separator that simply
        // passed through both ways.
        EXPECT_FALSE(fountain.contains(QChar::LineSeparator));
        const MutableAttributedString read = readBack(helper, fountain);
        EXPECT_EQ(paragraphs(helper, read), paragraphs(helper, text));
        // The expected kinds come from the original script, not from the text that was read, so a
        // mistake that writer and reader share still shows up here.
        if (probe)
            EXPECT_EQ(fountainJSElementKinds(fountain), expectedKinds(paragraphs(helper, text)));
    }

    // An emphasis run that ends in a backslash keeps its closing marker.
    MutableAttributedString bold = script(helper, {{QStringLiteral("Type C:\\ now"), Action}});
    // The range of three characters from index 5 covers "C:\". Written without an escape, the
    // backslash would stand right before the closing asterisks and take away their meaning. Index
    // 6, the colon, must come back bold, and index 9, the "n" of "now", must not.
    QFont font = bold.attribute(platform::FontAttributeName, 0).value<QFont>();
    font.setBold(true);
    bold.addAttribute(platform::FontAttributeName, font, Range(5, 3));
    const QString fountain
        = JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(bold, helper, {});
    const MutableAttributedString read = readBack(helper, fountain);
    EXPECT_EQ(read.string(), bold.string()) << fountain.toStdString();
    EXPECT_TRUE(read.attribute(platform::FontAttributeName, 6).value<QFont>().bold()) << fountain.toStdString();
    EXPECT_FALSE(read.attribute(platform::FontAttributeName, 9).value<QFont>().bold()) << fountain.toStdString();
}

// Section and synopsis lines that a script keeps as text in no element's style, marked as kept (as an imported
// Fountain file keeps them), are written as sections and synopses, wherever they stand; the same text typed by the
// writer, unmarked or in an element's style, is forced into action, so that it prints and reads back as typed.
TEST(FountainRoundTrip, KeptSectionAndSynopsisLinesStaySectionsAndSynopses)
{
    const JXScreenplayTextHelper helper = screenplay();
    // No element has this tag, so script() finds no attributes for it and the line carries only
    // its extra ones.
    const int none = -1;
    // This mark alone tells an imported section line from the same characters typed by the writer.
    // It is not enough by itself, though: in the last case a lone "#" carries it and is still
    // written as forced action, "!#".
    const Attributes kept {{JXScriptMarkupLineAttributeName, true}};
    // Pairs a script with the lines expected from the writer. Nothing is read back in this test,
    // so the exact markup is what counts, including whether a "!" was put in front.
    struct Case {
        QList<Line> lines;
        QStringList written; // the non-empty lines of the output
    };
    const Case cases[] = {
        {{{QStringLiteral("# Act One"), none, kept}, {QStringLiteral("= The setup."), none, kept},
             {QStringLiteral("## Arrival"), none, kept}, {QStringLiteral("### The Door"), none, kept},
             {QStringLiteral("INT. HOUSE - DAY"), Heading}, {QStringLiteral("Rain."), Action}},
            {QStringLiteral("# Act One"), QStringLiteral("= The setup."), QStringLiteral("## Arrival"),
                QStringLiteral("### The Door"), QStringLiteral("INT. HOUSE - DAY"), QStringLiteral("Rain.")}},
        // After an upper-case line, where an action line would be forced.
        {{{QStringLiteral("BANG"), Action}, {QStringLiteral("## Later"), none, kept},
             {QStringLiteral("= Quiet."), none, kept}},
            {QStringLiteral("BANG"), QStringLiteral("## Later"), QStringLiteral("= Quiet.")}},
        {{{QStringLiteral("# Act One"), Action}, {QStringLiteral("= not a synopsis"), Action}},
            {QStringLiteral("!# Act One"), QStringLiteral("!= not a synopsis")}},
        // The writer's own paragraphs in no element's style print as typed.
        {{{QStringLiteral("# 1 \u2014 The crossing"), none}, {QStringLiteral("= see notes"), none}},
            {QStringLiteral("!# 1 \u2014 The crossing"), QStringLiteral("!= see notes")}},
        // Text that only looks like one in no element's style is action as before.
        {{{QStringLiteral("=no space"), none}, {QStringLiteral("#"), none, kept}},
            {QStringLiteral("=no space"), QStringLiteral("!#")}},
    };
    for (const Case& c : cases) {
        const QString fountain = JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(
            script(helper, c.lines), helper, {});
        SCOPED_TRACE(fountain.toStdString());
        QStringList written = fountain.split(QLatin1Char('\n'));
        // Blank lines between paragraphs are dropped before comparing, so the cases state only the
        // order and the markup of the lines, not the spacing around them.
        written.removeAll(QString());
        EXPECT_EQ(written, c.written);
    }
}

// Only the round trip is checked here, by text and element of each paragraph. How the writer
// escapes or forces a line is left open, so it may change its markup as long as the reader undoes
// it.
TEST(FountainRoundTrip, HazardsReadBackAsWritten)
{
    const JXScreenplayTextHelper helper = screenplay();
    // Most cases are text that would read as something else if written bare: "INT. NOT A HEADING"
    // is action, "KITCHEN" is a heading without the usual prefix, "Bob" is a cue that is not in
    // capitals. The speech with an empty line in the middle must keep "More." as speech, although
    // a blank line normally ends dialogue.
    const QList<QList<Line>> cases {
        {{QStringLiteral("#1 priority is the house."), Action}},
        {{QStringLiteral("= not a synopsis"), Action}},
        {{QStringLiteral("call snake_case_name now"), Action}},
        {{QStringLiteral("2 * 3 and *stars*"), Action}},
        {{QStringLiteral("a [[bracket]] and /* slash star */"), Action}},
        {{QStringLiteral("INT. NOT A HEADING"), Action}},
        {{QStringLiteral("CUT TO:"), Action}},
        {{QStringLiteral("!Bang"), Action}},
        {{QStringLiteral("@home"), Action}},
        {{QStringLiteral("> arrow"), Action}},
        {{QStringLiteral(".dotted"), Action}},
        {{QStringLiteral("BANG"), Action}, {QStringLiteral("It echoes."), Action}},
        {{QStringLiteral("KITCHEN"), Heading}, {QStringLiteral("Rain."), Action}},
        {{QStringLiteral("INT"), Heading}},
        {{QStringLiteral("Bob"), Cue}, {QStringLiteral("Hi."), Speech}},
        {{QStringLiteral("BOB"), Cue}, {QStringLiteral("(whispering)"), Parenthetical}, {QStringLiteral("Hi."), Speech},
            {QString(), Speech}, {QStringLiteral("More."), Speech}},
        {{QStringLiteral("CUT TO BLACK"), Transition}, {QStringLiteral("CUT TO:"), Transition}},
        {{QStringLiteral("One\u2028two"), Action}},
    };
    // Starts from the action element's style and changes the alignment alone, so that all other
    // settings remain those of an action line.
    platform::ParagraphStyle centred = helper.scriptElementAttributes()
                                           .value(Action)
                                           .value(platform::ParagraphStyleAttributeName)
                                           .value<platform::ParagraphStyle>();
    centred.setAlignment(platform::TextAlignment::Center);
    // This text has a paragraph style and nothing else, not even a font, so the writer must
    // recognise a centred line by its alignment.
    const MutableAttributedString theEnd(
        QStringLiteral("THE END"), {{platform::ParagraphStyleAttributeName, QVariant::fromValue(centred)}});
    const QString theEndFountain
        = JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(theEnd, helper, {});
    // The output ends with a line break that the script does not have, and the reader must not
    // turn it into an extra empty paragraph: the text read back is "THE END" again.
    EXPECT_EQ(theEndFountain, QStringLiteral("> THE END <\n"));
    const MutableAttributedString theEndRead = readBack(helper, theEndFountain);
    EXPECT_EQ(theEndRead.string(), QStringLiteral("THE END"));
    EXPECT_EQ(
        theEndRead.attribute(platform::ParagraphStyleAttributeName, 0).value<platform::ParagraphStyle>().alignment(),
        platform::TextAlignment::Center);

    for (const QList<Line>& lines : cases) {
        const MutableAttributedString text = script(helper, lines);
        const QString fountain
            = JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(text, helper, {});
        const MutableAttributedString read = readBack(helper, fountain);
        EXPECT_EQ(paragraphs(helper, read), paragraphs(helper, text)) << fountain.toStdString();
    }
}

// A centred action line between "> " and " <" is never taken for a section or a synopsis, so it gets no "!"
// (which outside readers print); the mark stays only where the text between the markers would be read as
// another element, or begins with the mark itself. Each line reads back centred, as typed.
TEST(FountainRoundTrip, CentredLinesAreForcedOnlyWhereTheyWouldReadAsAnotherElement)
{
    const JXScreenplayTextHelper helper = screenplay();
    platform::ParagraphStyle centred = helper.scriptElementAttributes()
                                           .value(Action)
                                           .value(platform::ParagraphStyleAttributeName)
                                           .value<platform::ParagraphStyle>();
    centred.setAlignment(platform::TextAlignment::Center);
    // Passed as the extra attributes of a line, where it replaces the paragraph style that
    // script() took from the action element.
    const Attributes centring {{platform::ParagraphStyleAttributeName, QVariant::fromValue(centred)}};
    struct Case {
        QString typed;
        QString written;
    };
    // In the first four cases the text goes between the markers as it is. The last four get a "!"
    // after the opening marker; for "!Bang" that makes two, the first being the mark and the
    // second the typed character.
    const Case cases[] = {
        {QStringLiteral("# 2 - the wall holds"), QStringLiteral("> # 2 - the wall holds <")},
        {QStringLiteral("= see notes"), QStringLiteral("> = see notes <")},
        {QStringLiteral("THE END"), QStringLiteral("> THE END <")},
        {QStringLiteral("Later that night"), QStringLiteral("> Later that night <")},
        {QStringLiteral("INT. HOUSE - DAY"), QStringLiteral("> !INT. HOUSE - DAY <")},
        {QStringLiteral("@home"), QStringLiteral("> !@home <")},
        {QStringLiteral("> arrow"), QStringLiteral("> !> arrow <")},
        {QStringLiteral("!Bang"), QStringLiteral("> !!Bang <")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The plain line takes 13 characters and its break one more, so the centred line starts at
        // index 14 and the lookups below can't pass by reading the start of the text.
        const MutableAttributedString text
            = script(helper, {{QStringLiteral("A quiet room."), Action}, {c.typed, Action, centring}});
        const QString fountain
            = JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(text, helper, {});
        QStringList written = fountain.split(QLatin1Char('\n'));
        written.removeAll(QString());
        EXPECT_EQ(written, (QStringList {QStringLiteral("A quiet room."), c.written}));
        const MutableAttributedString read = readBack(helper, fountain);
        EXPECT_EQ(read.string(), text.string()) << fountain.toStdString();
        const qsizetype at = read.string().indexOf(c.typed);
        // A fatal check, because an index of -1 can't be used for the attribute lookups that
        // follow. It ends the whole test, so later cases do not run after it fails.
        ASSERT_GE(at, 0) << fountain.toStdString();
        EXPECT_EQ(
            read.attribute(platform::ParagraphStyleAttributeName, at).value<platform::ParagraphStyle>().alignment(),
            platform::TextAlignment::Center);
        // One index serves both texts, which holds only while the two strings are equal, as
        // checked above. Centring must not cost the line its element.
        EXPECT_EQ(helper.elementTagForAttributes(read.attributesAtIndex(at)),
            helper.elementTagForAttributes(text.attributesAtIndex(at)));
    }
}

// One script carries every kind of extra at once, which also tests that their marks do not disturb
// each other. The exact output is checked first, then the text read back is compared with the
// original range by range.
TEST(FountainRoundTrip, FixtureKeepsNotesBoneyardDualDialogueScenesAndTitlePage)
{
    const JXScreenplayTextHelper helper = screenplay();
    MutableAttributedString text = script(helper,
        {{QStringLiteral("INT. HOUSE - DAY"), Heading}, {QStringLiteral("Hello there, said the wind."), Action},
            {QStringLiteral("A note of its own"), Action}, {QStringLiteral("Kept cut text."), Action},
            {QStringLiteral("A whole struck line."), Action}, {QStringLiteral("ALICE"), Cue},
            {QStringLiteral("Hi."), Speech}, {QStringLiteral("BOB"), Cue}, {QStringLiteral("Yo."), Speech},
            {QStringLiteral("EXT. YARD - NIGHT"), Heading}, {QStringLiteral("Wind, bold and italic."), Action}});
    const QString& s = text.string();
    // Finds the first occurrence, with case taken into account, so each part looked up must not
    // appear earlier in the script. "Wind," works because the "wind" of the second paragraph is in
    // small letters. Check this when changing any of the lines above.
    const auto at = [&](const char* part) { return s.indexOf(QLatin1String(part)); };
    const auto comment = JXComment::create(AttributedString(QStringLiteral("check this")));
    text.addAttribute(JXCommentAttributeName, QVariant::fromValue(comment), Range(at("Hello"), 5));
    // The paragraph has 17 characters and the range takes its line break as well. An annotation
    // that fills a paragraph is written as a paragraph of its own in double square brackets.
    text.addAttribute(JXAnnotationAttributeName, JXColorAdditions::redAnnotationColor(), Range(at("A note"), 18));
    // A struck part of a paragraph is written as boneyard within the line, while the next range
    // covers all 20 characters of its paragraph and is written as a block, with the markers on
    // lines of their own.
    text.addAttribute(platform::StrikethroughStyleAttributeName, 1, Range(at("cut"), 3));
    text.addAttribute(platform::StrikethroughStyleAttributeName, 1, Range(at("A whole"), 20));
    // One run from the first cue to the end of the second speech makes the two speakers dual
    // dialogue, written as a "^" after the second cue. The run is 17 characters long: "Yo." starts
    // 14 after "ALICE" and adds 3.
    text.addAttribute(JXPreserveFormattingAttributeName, true, Range(at("ALICE"), at("Yo.") + 3 - at("ALICE")));
    QFont font = text.attribute(platform::FontAttributeName, at("bold")).value<QFont>();
    font.setBold(true);
    text.addAttribute(platform::FontAttributeName, font, Range(at("bold"), 4));
    font.setItalic(true);
    // The same font object is used again, so bold has to be cleared or the word would be written
    // as bold and italic. The font already stored for "bold" is a copy and does not change.
    font.setBold(false);
    text.addAttribute(platform::FontAttributeName, font, Range(at("italic"), 6));
    text.addAttribute(platform::UnderlineStyleAttributeName, 1, Range(at("Wind,"), 4));
    // The title and the level become the section line "## Act One" before the heading, with the
    // synopsis under it. The second scene has no title, so its synopsis follows its heading
    // instead and no section line is written.
    const QVariantMap first {{QStringLiteral("Title"), QStringLiteral("Act One")}, {QStringLiteral("Level"), qint64(2)},
        {QStringLiteral("Synopsis"), QStringLiteral("The setup")}};
    const QVariantMap second {
        {QStringLiteral("Level"), qint64(2)}, {QStringLiteral("Synopsis"), QStringLiteral("Dark")}};
    // The range stops before the line break in front of "EXT.", so that break belongs to neither
    // scene.
    text.addAttribute(JXScenePropertiesAttributeName, first, Range(0, at("EXT.") - 1));
    text.addAttribute(JXScenePropertiesAttributeName, second, Range(at("EXT."), text.length() - at("EXT.")));
    // The map sorts its keys as Contact, Notes, Title, while the output below starts with the
    // title. The two-line contact is written as indented lines under its key.
    const QVariantMap titlePage {{QStringLiteral("Contact"), QStringLiteral("Ann\nStreet 1")},
        {QStringLiteral("Title"), QStringLiteral("Storm")}, {QStringLiteral("Notes"), QStringLiteral("Draft")}};

    const QString fountain
        = JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(text, helper, titlePage);
    EXPECT_TRUE(
        fountain.startsWith(QStringLiteral("Title: Storm\nContact:\n   Ann\n   Street 1\nNotes: Draft\n\n## Act "
                                           "One\n\n= The setup\n\nINT. HOUSE - DAY\n\nHello[[check this]] there")))
        << fountain.toStdString();
    EXPECT_TRUE(fountain.contains(QStringLiteral("\n\n[[A note of its own]]\n\n"))) << fountain.toStdString();
    EXPECT_TRUE(fountain.contains(
        QStringLiteral("Kept /*cut*/ text.\n\n/*\nA whole struck line.\n*/\n\nALICE\nHi.\n\nBOB ^\nYo.")))
        << fountain.toStdString();
    EXPECT_TRUE(fountain.contains(QStringLiteral("EXT. YARD - NIGHT\n\n= Dark\n\n_Wind_, **bold** and *italic*.")))
        << fountain.toStdString();

    QVariantMap readTitlePage;
    // The last flag is false here, unlike in readBack(), because the scene properties are compared
    // at the end of the test.
    const MutableAttributedString read = JXFountainReader::
        attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
            fountain, documentAttributes(helper), false, false, &readTitlePage);
    EXPECT_EQ(readTitlePage, titlePage);
    EXPECT_EQ(paragraphs(helper, read), paragraphs(helper, text));
    EXPECT_EQ(rangesOf(read, platform::StrikethroughStyleAttributeName),
        rangesOf(text, platform::StrikethroughStyleAttributeName));
    EXPECT_EQ(rangesOf(read, JXPreserveFormattingAttributeName), rangesOf(text, JXPreserveFormattingAttributeName));
    EXPECT_EQ(rangesOf(read, JXCommentAttributeName), rangesOf(text, JXCommentAttributeName));
    // The ranges compared above say only that a comment stands there, so its text is checked here.
    // The index from the original script fits because both texts hold the same characters.
    EXPECT_EQ(read.attribute(JXCommentAttributeName, at("Hello")).value<std::shared_ptr<JXComment>>()->text().string(),
        QStringLiteral("check this"));
    // The annotation that fills its paragraph comes back with the paragraph's line break.
    EXPECT_EQ(rangesOf(read, JXAnnotationAttributeName), QList<Range> {Range(at("A note"), 18)});
    EXPECT_EQ(
        rangesOf(read, platform::UnderlineStyleAttributeName), rangesOf(text, platform::UnderlineStyleAttributeName));
    EXPECT_TRUE(read.attribute(platform::FontAttributeName, at("bold")).value<QFont>().bold());
    EXPECT_TRUE(read.attribute(platform::FontAttributeName, at("italic")).value<QFont>().italic());
    QVariantMap readFirst = read.attribute(JXScenePropertiesAttributeName, 0).toMap();
    // The first scene may come back with an ID that the original map does not have, so it is taken
    // out before comparing. The second scene is compared whole and must have no additional entry.
    readFirst.remove(QStringLiteral("UniqueID"));
    EXPECT_EQ(readFirst, first);
    EXPECT_EQ(read.attribute(JXScenePropertiesAttributeName, read.length() - 1).toMap(), second);
}

// Known keys are matched without regard to case but keep the spelling they came with, as "TITLE"
// does. A key outside the usual order goes to the end: "Extra" moves from fourth place to behind
// "Notes".
TEST(FountainWriter, TitlePageKeysTakeTheUsualOrder)
{
    EXPECT_EQ(
        JXFountainWriter::fountainTitlePageKeysOrderedFromArray({QStringLiteral("Notes"), QStringLiteral("Contact"),
            QStringLiteral("TITLE"), QStringLiteral("Extra"), QStringLiteral("Draft date"), QStringLiteral("Author")}),
        (QStringList {QStringLiteral("TITLE"), QStringLiteral("Author"), QStringLiteral("Draft date"),
            QStringLiteral("Contact"), QStringLiteral("Notes"), QStringLiteral("Extra")}));
}
