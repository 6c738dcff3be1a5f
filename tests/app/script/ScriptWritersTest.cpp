// The FDX and Fountain writers of screenplay compiles: the FDX text attributes of a script text, the FDX
// document's numbering and dual dialogue, and the markers of Fountain lines.

#include "app/script/JXFDXConverter.h"
#include "app/script/JXFountainWriter.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "framework/foundation/JXXMLDocument.h"
#include "framework/foundation/JXXMLNode.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QSizeF>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

// Its own namespace: the unity batches put it beside tests with helpers of the same names.
namespace scriptwriterstest {

namespace {

// Short script texts are made from lines with element attributes and passed through the two
// writers. For FDX the text is first converted, so that page breaks, notes and dual dialogue
// become FDX attributes; the converter then turns it into bytes, which are parsed again and
// searched by XPath. Fountain takes the same kind of text straight to a string. The texts depend
// on the element indexes matching the order of the built-in screenplay that the helper is loaded
// with.
JXScreenplayTextHelper screenplay()
{
    JXScreenplayTextHelper helper;
    // The language is fixed because the tests expect English type names such as "Scene Heading",
    // whatever the language of the machine.
    helper.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElementsForLanguage(QStringLiteral("en")));
    return helper;
}

// Element indices of the built-in screenplay.
enum Element { Heading = 0, Action = 1, Cue = 2, Parenthetical = 3, Speech = 4, Transition = 5 };

// The FDX element descriptions of the built-in screenplay: its attributes and type names.
QList<QVariantMap> fdxElements(const JXScreenplayTextHelper& helper)
{
    QList<QVariantMap> list;
    for (qint64 i = 0; i < helper.scriptElements().size(); ++i) {
        QVariantMap entry = helper.scriptElementAttributes().value(i).toVariantMap();
        // The element's title joins its attributes as the FDX type name, which is where "Scene
        // Heading" and "Dialogue" in the checks come from.
        entry.insert(FDXElementTypeAttributeName, helper.scriptElements().at(i).value(JXScriptElementTitleKey));
        list.append(entry);
    }
    return list;
}

// With the empty default for the extra attributes, most lines can be given as a text and an
// element index.
struct Line {
    QString text;
    int element; // -1: none
    Attributes extra = {};
};

MutableAttributedString script(const JXScreenplayTextHelper& helper, const QList<Line>& lines)
{
    MutableAttributedString text;
    for (const Line& line : lines) {
        // An index of -1 gives text without element attributes, as in "Plain" below, which must
        // end up without an FDX type.
        Attributes attributes = line.element >= 0 ? helper.scriptElementAttributes().value(line.element) : Attributes();
        attributes.insert(line.extra);
        // The line break carries the same attributes as its line, so the paragraph is uniform up
        // to its end.
        text.append(AttributedString(line.text + QLatin1Char('\n'), attributes));
    }
    return text;
}

QStringList values(const JXXMLDocumentPtr& document, const QString& xpath)
{
    QStringList list;
    // stringValue() serves attributes and elements alike, so one helper handles paths that end in
    // @Number as well as in Text.
    for (const JXXMLNodePtr& node : document->nodesForXPath_error(xpath))
        list.append(node->stringValue());
    return list;
}

} // namespace

TEST(FDXScriptAttributes, PageBreaksElementsNotesAndDualDialogueBecomeFDXAttributes)
{
    const JXScreenplayTextHelper helper = screenplay();
    MutableAttributedString text = script(helper,
        {{QStringLiteral("INT. A - DAY"), Heading},
            {QStringLiteral("ANNA"), Cue, {{JXPreserveFormattingAttributeName, true}}},
            {QStringLiteral("Hi."), Speech, {{JXPreserveFormattingAttributeName, true}}},
            {QStringLiteral("Plain"), -1}});
    // The form feed stands directly before the heading text in the same run, so the new page has
    // to be attached to the paragraph that follows it.
    text.insert(
        AttributedString(QStringLiteral("\fEXT. B"), helper.scriptElementAttributes().value(Heading)), text.length());
    // The comment covers all 5 characters of "Plain"; after the conversion it is expected on the
    // last one alone.
    text.addAttribute(JXCommentAttributeName,
        platform::identityValue(JXComment::create(AttributedString(QStringLiteral("check")))),
        Range(text.string().indexOf(QStringLiteral("Plain")), 5));
    const qsizetype hi = text.string().indexOf(QStringLiteral("Hi."));
    // The note goes in right after the 3 characters of "Hi.". Its blanks on both sides are there
    // to be trimmed, and the insertion moves the later text with its attributes, so the comment
    // stays on "Plain".
    text.insert(AttributedString(QStringLiteral(" note "), {{JXFootnoteAttributeName, true}}), hi + 3);

    const AttributedString fdx = JXFDXConverter::attributedStringWithFDXScriptAttributes(text, fdxElements(helper));
    // Positions are looked up again in the converted string, because the form feed and the note
    // text are gone from it and offsets of the source no longer fit.
    const QString& s = fdx.string();
    EXPECT_FALSE(s.contains(QChar(u'\f')));
    EXPECT_FALSE(s.contains(QStringLiteral("note")));
    // The type is read at the first character of the first match, so each search text must occur
    // first in its own paragraph.
    const auto type
        = [&](const QString& of) { return fdx.attribute(FDXElementTypeAttributeName, s.indexOf(of)).toString(); };
    EXPECT_EQ(type(QStringLiteral("INT.")), QStringLiteral("Scene Heading"));
    EXPECT_EQ(type(QStringLiteral("ANNA")), QStringLiteral("Character"));
    EXPECT_EQ(type(QStringLiteral("Hi.")), QStringLiteral("Dialogue"));
    EXPECT_FALSE(fdx.attribute(FDXElementTypeAttributeName, s.indexOf(QStringLiteral("Plain"))).isValid());
    // The form feed itself is removed above; this attribute on the heading is what remains of the
    // page break.
    EXPECT_TRUE(fdx.attribute(FDXStartsNewPageAttributeName, s.indexOf(QStringLiteral("EXT. B"))).toBool());
    EXPECT_FALSE(fdx.attribute(FDXStartsNewPageAttributeName, s.indexOf(QStringLiteral("Plain"))).toBool());
    EXPECT_TRUE(fdx.attribute(FDXDualDialogueAttributeName, s.indexOf(QStringLiteral("ANNA"))).toBool());
    // The marker of the source is taken away once it has become dual dialogue.
    EXPECT_FALSE(fdx.attribute(JXPreserveFormattingAttributeName, s.indexOf(QStringLiteral("ANNA"))).isValid());
    // The trimmed note rides on the character before it.
    const QVariantMap note = fdx.attribute(FDXScriptNoteAttributeName, s.indexOf(QStringLiteral("Hi.")) + 2).toMap();
    EXPECT_EQ(note.value(FDXScriptNoteTextKey).value<AttributedString>().string(), QStringLiteral("note"));
    // An offset of 4 is the "n", the last character of "Plain"; the check at its first character
    // finds no note.
    const QVariantMap comment
        = fdx.attribute(FDXScriptNoteAttributeName, s.indexOf(QStringLiteral("Plain")) + 4).toMap();
    EXPECT_EQ(comment.value(FDXScriptNoteTextKey).value<AttributedString>().string(), QStringLiteral("check"));
    EXPECT_FALSE(fdx.attribute(FDXScriptNoteAttributeName, s.indexOf(QStringLiteral("Plain"))).isValid());
}

TEST(FDXWriter, NumbersScenesAndWrapsDualDialogueWithItsOwnCount)
{
    const JXScreenplayTextHelper helper = screenplay();
    // The same attribute marks both speakers, so the four lines from "ANNA" to "Yo." form one dual
    // block.
    const Attributes dual {{JXPreserveFormattingAttributeName, true}};
    const MutableAttributedString text = script(helper,
        {{QStringLiteral("INT. A"), Heading}, {QStringLiteral("ANNA"), Cue, dual},
            {QStringLiteral("Hi."), Speech, dual}, {QStringLiteral("BOB"), Cue, dual},
            {QStringLiteral("Yo."), Speech, dual}, {QStringLiteral("INT. B"), Heading}, {QStringLiteral("CARL"), Cue},
            {QStringLiteral("Hey."), Speech}});
    JXFDXConverter converter;
    // Before a text is set there is no data, so a caller has to test the optional.
    EXPECT_FALSE(converter.FDXData());
    converter.setScriptElements(fdxElements(helper));
    converter.setAttributedString(JXFDXConverter::attributedStringWithFDXScriptAttributes(text, fdxElements(helper)));
    // Just the named types are numbered: the two headings get 1 and 2, and the dialogue between
    // them does not advance the count.
    converter.setNumberedElementNames({QStringLiteral("Scene Heading")});
    converter.setShowNumbersOnLeft(true);
    // A default-made QSizeF is invalid, with -1 for both sides, and must not reach the document as
    // a page size.
    converter.setPageLayoutAttributes({{QStringLiteral("PageSize"), QSizeF()}});
    const std::optional<QByteArray> data = converter.FDXData();
    ASSERT_TRUE(data);
    const JXXMLDocumentPtr document = JXXMLDocument::XMLDocumentWithDataPreservingWhitespace_error(*data);
    ASSERT_TRUE(document);
    EXPECT_EQ(values(document, QStringLiteral("/FinalDraft/Content/Paragraph[@Type='Scene Heading']/@Number")),
        (QStringList {QStringLiteral("1"), QStringLiteral("2")}));
    // One wrapping paragraph of type "Action" holds the whole dual block, so a single value is
    // expected for the two speakers.
    EXPECT_EQ(values(document, QStringLiteral("/FinalDraft/Content/Paragraph[DualDialogue]/@Type")),
        QStringList {QStringLiteral("Action")});
    EXPECT_EQ(values(document, QStringLiteral("//DualDialogue/Paragraph/Text")),
        (QStringList {QStringLiteral("ANNA"), QStringLiteral("Hi."), QStringLiteral("BOB"), QStringLiteral("Yo.")}));
    // The path takes direct children of Content, so "ANNA" and "BOB" inside the wrapper are not
    // found and "CARL" is left.
    EXPECT_EQ(values(document, QStringLiteral("/FinalDraft/Content/Paragraph[@Type='Character']/Text")),
        QStringList {QStringLiteral("CARL")});
    EXPECT_EQ(values(document, QStringLiteral("/FinalDraft/SceneNumberOptions/@ShowNumbersOnLeft")),
        QStringList {QStringLiteral("Yes")});
    // A page size without dimensions is a portrait US Letter page.
    EXPECT_EQ(values(document, QStringLiteral("/FinalDraft/PageLayout/PageSize/@Width")),
        QStringList {QStringLiteral("8.50")});
    EXPECT_EQ(values(document, QStringLiteral("/FinalDraft/PageLayout/PageSize/@Height")),
        QStringList {QStringLiteral("11.00")});
}

TEST(FountainWriter, LinesCarryTheMarkersThatKeepTheirElements)
{
    const JXScreenplayTextHelper helper = screenplay();
    struct Case {
        QList<Line> lines;
        QString expected;
    };
    // A marker appears where the text alone would not show its element: "Kitchen" gets a dot and
    // "Bob" an @, while "INT. KITCHEN - DAY" and "BOB" stay as they are. "Cut to black" is put in
    // capitals after ">", but "CUT TO:" needs no mark. In the dual case just the second speaker
    // gets the caret.
    const QList<Case> cases {
        {{{QStringLiteral("Kitchen"), Heading}}, QStringLiteral(".Kitchen\n")},
        {{{QStringLiteral("INT. KITCHEN - DAY"), Heading}}, QStringLiteral("INT. KITCHEN - DAY\n")},
        {{{QStringLiteral("Bob"), Cue}, {QStringLiteral("Hi."), Speech}}, QStringLiteral("@Bob\nHi.\n")},
        {{{QStringLiteral("BOB"), Cue}, {QStringLiteral("whispering"), Parenthetical}, {QStringLiteral("Hi."), Speech}},
            QStringLiteral("BOB\n(whispering)\nHi.\n")},
        {{{QStringLiteral("Cut to black"), Transition}}, QStringLiteral("> CUT TO BLACK\n")},
        {{{QStringLiteral("CUT TO:"), Transition}}, QStringLiteral("CUT TO:\n")},
        {{{QStringLiteral("BANG"), Action}, {QStringLiteral("It echoes."), Action}},
            QStringLiteral("BANG\n\n!It echoes.\n")},
        {{{QStringLiteral("ANNA"), Cue, {{JXPreserveFormattingAttributeName, true}}},
             {QStringLiteral("Hi."), Speech, {{JXPreserveFormattingAttributeName, true}}},
             {QStringLiteral("BOB"), Cue, {{JXPreserveFormattingAttributeName, true}}},
             {QStringLiteral("Yo."), Speech, {{JXPreserveFormattingAttributeName, true}}}},
            QStringLiteral("ANNA\nHi.\n\nBOB ^\nYo.\n")},
    };
    for (const Case& c : cases) {
        const MutableAttributedString text = script(helper, c.lines);
        // The empty last argument means no title page, so the expected texts start with the first
        // script line.
        EXPECT_EQ(JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(text, helper, {}),
            c.expected)
            << c.expected.toStdString();
    }

    // Sections and synopses before the scene's heading, page breaks on their own line, the title page first.
    MutableAttributedString scene
        = script(helper, {{QStringLiteral("Rain."), Action}, {QStringLiteral("INT. A"), Heading}});
    // The properties cover both paragraphs, yet the section and synopsis appear once, just before
    // the heading and after "Rain."; level 2 gives the two # signs.
    scene.addAttribute(JXScenePropertiesAttributeName,
        QVariantMap {{QStringLiteral("Title"), QStringLiteral("Act One")}, {QStringLiteral("Level"), quint64(2)},
            {QStringLiteral("Synopsis"), QStringLiteral("The setup")}},
        Range(0, scene.length()));
    // Added after the range was marked, the form feed has no scene properties; it becomes "==="
    // between blank lines.
    scene.insert(AttributedString(QStringLiteral("\f")), scene.length());
    scene.append(script(helper, {{QStringLiteral("The end."), Action}}));
    // The title page is a list of maps because a single QVariantMap would sort its keys and put
    // Contact before Title. The value with a line break goes below its key, each line indented by
    // three blanks.
    const QVariantList titlePage {QVariantMap {{QStringLiteral("Key"), QStringLiteral("Title")},
                                      {QStringLiteral("Value"), QStringLiteral("Storm")}},
        QVariantMap {
            {QStringLiteral("Key"), QStringLiteral("Contact")}, {QStringLiteral("Value"), QStringLiteral("A\nB")}}};
    EXPECT_EQ(
        JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(scene, helper, titlePage),
        QStringLiteral(
            "Title: Storm\nContact:\n   A\n   B\n\nRain.\n\n## Act One\n\n= The setup\n\nINT. A\n\n===\n\nThe end.\n"));
}

} // namespace scriptwriterstest
