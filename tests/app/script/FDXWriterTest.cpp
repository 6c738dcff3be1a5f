// The FDX writer: documents written for a table of script texts pass xmllint and the schema of the
// document's tree, and read back to the text they were written from; notes, page breaks and dual dialogue
// cross between the program's forms and the FDX attributes both ways.

#include "app/script/JXFDXConverter.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "framework/foundation/JXColorHexAdditions.h"
#include "framework/foundation/JXXMLDocument.h"
#include "framework/foundation/JXXMLNode.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/MutableAttributedString.h"
#include "tests/support/ExternalTool.h"

#include <QColor>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// With PLM_TEST_DATA_DIR unset the path becomes /script/FinalDraft.rng at the root, so the
// variable has to be set for the schema check to find its schema.
QString schemaPath()
{
    return qEnvironmentVariable("PLM_TEST_DATA_DIR") + QStringLiteral("/script/FinalDraft.rng");
}

JXScreenplayTextHelper builtInScreenplay()
{
    JXScreenplayTextHelper helper;
    helper.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElementsForLanguage(QStringLiteral("en")));
    return helper;
}

// The element descriptions a project hands the converter: each element's attributes, title and capitals.
QList<QVariantMap> projectDescriptions(const JXScreenplayTextHelper& helper)
{
    QList<QVariantMap> list;
    for (qint64 i = 0; i < helper.scriptElements().size(); ++i) {
        QVariantMap entry = helper.scriptElementAttributes().value(i).toVariantMap();
        entry.insert(FDXElementTypeAttributeName, helper.scriptElements().at(i).value(JXScriptElementTitleKey));
        entry.insert(FDXAllCapsAttributeName, helper.scriptElements().at(i).value(JXScriptElementAllCapsKey));
        list.append(entry);
    }
    return list;
}

// Positions in the default English element list, used to index the helper's element attributes
// and, in a later test, the descriptions, so they depend on the order of that list. Position 3,
// which has no name here, is Parenthetical in the type list that TreeDetails checks; Dialogue
// follows at 4.
enum FDXTestElement { HeadingTag = 0, ActionTag = 1, CueTag = 2, SpeechTag = 4, TransitionTag = 5 };

struct ScriptLine {
    QString text;
    int element;
    Attributes extra = {};
};

// Builds one paragraph per line, with the line's extra attributes laid over those of its element.
// A line break carries the attributes of the line it ends, and the last line gets none, so INT. A
// and One. give "INT. A\nOne." with no empty paragraph at the end.
MutableAttributedString scriptText(const JXScreenplayTextHelper& helper, const QList<ScriptLine>& lines)
{
    MutableAttributedString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const ScriptLine& line = lines.at(i);
        Attributes attributes = helper.scriptElementAttributes().value(line.element);
        attributes.insert(line.extra);
        text.append(
            AttributedString(line.text + (i + 1 < lines.size() ? QStringLiteral("\n") : QString()), attributes));
    }
    return text;
}

// Builds the value of the FDX script note attribute. Without a valid colour the key is left out
// altogether, which is the case where the writer leaves off the Color attribute.
QVariantMap noteInfo(const QString& text, const QColor& color = QColor())
{
    QVariantMap info {{FDXScriptNoteTextKey, QVariant::fromValue(AttributedString(text))}};
    if (color.isValid())
        info.insert(FDXScriptNoteColorKey, color);
    return info;
}

// Returns the trimmed text of the nodes an XPath finds in written data. Data that does not parse
// gives an empty list, the same as no match, so pair a check for absence with one that finds nodes
// in the same data.
QStringList values(const QByteArray& data, const QString& xpath)
{
    const JXXMLDocumentPtr document = JXXMLDocument::XMLDocumentWithDataPreservingWhitespace_error(data);
    QStringList list;
    if (!document)
        return list;
    for (const JXXMLNodePtr& node : document->nodesForXPath_error(xpath))
        list.append(node->stringValue().trimmed());
    return list;
}

// The script notes of each paragraph, in text order: FDX keeps a note with its paragraph, not its character.
QStringList paragraphNotes(const AttributedString& text, bool withColours)
{
    // Holds one entry per paragraph, an empty string where there is no note, so the entries of two
    // texts line up by paragraph. Two notes in one paragraph become one|two.
    QStringList notes;
    for (qsizetype at = 0; at < text.length();) {
        const platform::ParagraphBounds p = platform::paragraphBounds(text.string(), Range(at, 0));
        QStringList inParagraph;
        text.enumerateAttribute(FDXScriptNoteAttributeName, Range(p.start, p.contentsEnd - p.start), {},
            [&](const QVariant& value, Range, bool&) {
                if (!value.isValid())
                    return;
                const QVariantMap note = value.toMap();
                inParagraph.append(note.value(FDXScriptNoteTextKey).value<AttributedString>().string()
                    + (withColours ? QStringLiteral(" ")
                                + JXColorHexAdditions::hex16BitRGBString(
                                    note.value(FDXScriptNoteColorKey).value<QColor>())
                                   : QString()));
            });
        notes.append(inParagraph.join(u'|'));
        // Moves on by at least one character even if the bounds do not reach past the current
        // offset, so the loop cannot stand still.
        at = p.end > at ? p.end : at + 1;
    }
    return notes;
}

// What a round trip must keep, character by character.
void expectSameScript(const AttributedString& written, const AttributedString& read, const char* name, bool noteColours)
{
    EXPECT_EQ(paragraphNotes(read, noteColours), paragraphNotes(written, noteColours)) << name;
    // The notes are compared before this, so a mismatch in them is reported even when the strings
    // differ too. This check has to stop the function, since the loop below uses offsets of one
    // text in both; the calling test goes on.
    ASSERT_EQ(read.string(), written.string()) << name;
    const JXScreenplayTextHelper helper = builtInScreenplay();
    for (qsizetype i = 0; i < written.length(); ++i) {
        if (written.string().at(i) == QLatin1Char('\n'))
            continue; // a terminator takes its paragraph's attributes when read
        for (const QString& attribute : {FDXElementTypeAttributeName, FDXStartsNewPageAttributeName,
                 FDXDualDialogueAttributeName, FDXBookmarkAttributeName}) {
            // Compared as strings, so a missing attribute and an empty one count as equal.
            EXPECT_EQ(read.attribute(attribute, i).toString(), written.attribute(attribute, i).toString())
                << name << " " << attribute.toStdString() << " at " << i;
        }
        EXPECT_EQ(helper.elementTagForAttributes(read.attributesAtIndex(i)),
            helper.elementTagForAttributes(written.attributesAtIndex(i)))
            << name << " element at " << i;
        // Scene properties are compared by Title and by the plain characters of Summary; other
        // keys and the summary's formatting are not looked at.
        const QVariantMap writtenScene = written.attribute(FDXScenePropertiesAttributeName, i).toMap();
        const QVariantMap readScene = read.attribute(FDXScenePropertiesAttributeName, i).toMap();
        EXPECT_EQ(
            readScene.value(QStringLiteral("Title")).toString(), writtenScene.value(QStringLiteral("Title")).toString())
            << name << " scene at " << i;
        EXPECT_EQ(readScene.value(QStringLiteral("Summary")).value<AttributedString>().string(),
            writtenScene.value(QStringLiteral("Summary")).value<AttributedString>().string())
            << name << " summary at " << i;
    }
}

} // namespace

// A case passes through source, marked, data, reader and program: script text gets its FDX
// attributes, is written and validated, read by a second converter and turned back into the
// program's forms. The marked text, not the source, is the reference for the comparison, since
// that is the form the reader returns.
TEST(FDXWriter, DocumentsPassTheSchemaAndReadBackToTheirText)
{
    REQUIRE_TOOL("xmllint");
    const JXScreenplayTextHelper helper = builtInScreenplay();
    const QList<QVariantMap> descriptions = projectDescriptions(helper);
    const Attributes dual {{JXPreserveFormattingAttributeName, true}};
    const QVariantMap scene {{QStringLiteral("Title"), QStringLiteral("Arrival")},
        {QStringLiteral("Summary"), QVariant::fromValue(AttributedString(QStringLiteral("Anna comes home.")))}};

    // Members left out of a case take their defaults: no numbered elements, no revision colours,
    // no characters, compatibility 0. For revisions, nullopt means that no colours are set, which
    // the check after reading keeps apart from an empty list.
    struct Case {
        const char* name;
        QList<ScriptLine> lines;
        QStringList numbered;
        std::optional<QList<QColor>> revisions;
        QStringList characters;
        quint64 compatibility = 0;
    };
    // Words in the lines steer the loop below: Rain. brings in the two notes (third and fifth
    // case), Changed the colour check (fourth) and ANNA the dual dialogue check (second).
    // Rewording such a line drops its checks without a failure.
    const Case cases[] = {
        {"scene numbers",
            {{QStringLiteral("INT. A"), HeadingTag}, {QStringLiteral("One."), ActionTag},
                {QStringLiteral("INT. B"), HeadingTag}, {QStringLiteral("CUT TO:"), TransitionTag}},
            {QStringLiteral("Scene Heading")}},
        {"dual dialogue",
            {{QStringLiteral("INT. A"), HeadingTag}, {QStringLiteral("ANNA"), CueTag, dual},
                {QStringLiteral("Hi."), SpeechTag, dual}, {QStringLiteral("BOB"), CueTag, dual},
                {QStringLiteral("Yo."), SpeechTag, dual}, {QStringLiteral("Done."), ActionTag}},
            {QStringLiteral("Scene Heading")}},
        {"scene properties and a page break",
            {{QStringLiteral("INT. A"), HeadingTag, {{FDXScenePropertiesAttributeName, scene}}},
                {QStringLiteral("Rain."), ActionTag,
                    {{FDXStartsNewPageAttributeName, true}, {FDXBookmarkAttributeName, QStringLiteral("mark")}}}}},
        {"revision colours and smart type",
            {{QStringLiteral("INT. A"), HeadingTag},
                {QStringLiteral("Changed."), ActionTag, {{platform::ForegroundColorAttributeName, QColor(Qt::blue)}}}},
            {}, QList<QColor> {QColor(Qt::red), QColor(Qt::blue)}, {QStringLiteral("ANNA"), QStringLiteral("BOB")}},
        {"notes in the older form", {{QStringLiteral("INT. A"), HeadingTag}, {QStringLiteral("Rain."), ActionTag}}, {},
            std::nullopt, {}, 1},
    };
    for (const Case& c : cases) {
        MutableAttributedString source = scriptText(helper, c.lines);
        // Two notes on one character, the first coloured.
        const qsizetype noted = source.string().indexOf(QStringLiteral("Rain."));
        // In both cases with Rain. the text is "INT. A\nRain.", so the offset is 7. The comment
        // covers 7 to 10, and wet is inserted at 11, before the full stop, giving Rainwet. until
        // the conversion lifts the annotation out.
        if (noted >= 0) {
            source.addAttribute(JXCommentAttributeName,
                platform::identityValue(JXComment::create(AttributedString(QStringLiteral("check")))), Range(noted, 4));
            source.insert(
                AttributedString(QStringLiteral("wet"), {{JXAnnotationAttributeName, QColor(Qt::red)}}), noted + 4);
        }
        // The annotation stood after the noted offset, so taking it out leaves that offset valid
        // for the marked text and for the text read back.
        const AttributedString marked = JXFDXConverter::attributedStringWithFDXScriptAttributes(source, descriptions);
        JXFDXConverter writer(marked, descriptions);
        writer.setNumberedElementNames(c.numbered);
        writer.setRevisionColors(c.revisions);
        writer.setCharacterList(c.characters);
        writer.setFileFormatCompatibility(c.compatibility);
        writer.setTitlePage(AttributedString(QStringLiteral("A STORY")));
        writer.setHeaderFooterAttributes({{QStringLiteral("Header"),
            QVariant::fromValue(AttributedString(QStringLiteral("Page <$P> of the script")))}});
        const std::optional<QByteArray> data = writer.FDXData();
        ASSERT_TRUE(data) << c.name;
        EXPECT_TRUE(testtools::validatesAgainstRelaxNG(*data, schemaPath())) << c.name;

        // A separate converter, so the text, title page, header and character list checked below
        // have to come from the data. It is given the writer's descriptions, revision colours and
        // compatibility before it parses anything.
        JXFDXConverter reader(descriptions);
        reader.setRevisionColors(c.revisions);
        reader.setFileFormatCompatibility(c.compatibility);
        // As import reads it: with the project's descriptions.
        ASSERT_TRUE(reader.setRevisionColorsFromFDXData(*data)) << c.name;
        ASSERT_TRUE(reader.setAttributedStringAndTitlePageFromFDXData(*data)) << c.name;
        ASSERT_TRUE(reader.setAutoCompleteListsFromFDXData(*data)) << c.name;
        ASSERT_TRUE(reader.setHeaderFooterAttributesFromFDXData(*data)) << c.name;
        ASSERT_TRUE(reader.attributedString()) << c.name;
        // Note colours are compared for compatibility 0 alone; the older form, which writes its
        // notes with an ID, is held to their text.
        expectSameScript(marked, *reader.attributedString(), c.name, c.compatibility == 0);
        EXPECT_EQ(reader.titlePage()->string(), QStringLiteral("A STORY")) << c.name;
        // The page placeholder goes in with a capital P and comes back with a small one; the rest
        // of the header is unchanged.
        EXPECT_EQ(reader.headerFooterAttributes().value(QStringLiteral("Header")).value<AttributedString>().string(),
            QStringLiteral("Page <$p> of the script"))
            << c.name;
        // Compared as optionals, so a case without revisions must still give nullopt here and not
        // an empty list.
        EXPECT_EQ(reader.revisionColors(), c.revisions) << c.name;
        EXPECT_EQ(reader.characterList().value_or(QStringList()), c.characters) << c.name;
        if (const qsizetype changed = marked.string().indexOf(QStringLiteral("Changed")); changed >= 0)
            EXPECT_EQ(
                reader.attributedString()->attribute(platform::ForegroundColorAttributeName, changed).value<QColor>(),
                QColor(Qt::blue));

        // The element settings read back describe the same indents and spacing.
        JXFDXConverter settings;
        // This converter starts without descriptions, unlike the reader, so the styles compared
        // below have to come from the element settings in the data.
        ASSERT_TRUE(settings.loadScriptFromFDXData(*data)) << c.name;
        for (const QVariantMap& description : descriptions) {
            const QString type = description.value(FDXElementTypeAttributeName).toString();
            const auto style = [](const QVariantMap& d) {
                return d.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
            };
            const platform::ParagraphStyle before = style(description);
            const platform::ParagraphStyle after = style(settings.elementAttributesForType(type));
            // Indents are written in inches with two decimals, such as 3.50. At 72 points to the
            // inch a step of 0.01 is 0.72 points, so rounding can shift an indent by up to 0.36
            // points, which the tolerance of 0.5 allows.
            EXPECT_NEAR(after.headIndent(), before.headIndent(), 0.5) << c.name << " " << type.toStdString();
            EXPECT_NEAR(after.firstLineHeadIndent(), before.firstLineHeadIndent(), 0.5) << type.toStdString();
            EXPECT_NEAR(after.tailIndent(), before.tailIndent(), 0.5) << type.toStdString();
            EXPECT_DOUBLE_EQ(after.paragraphSpacingBefore(), before.paragraphSpacingBefore()) << type.toStdString();
            EXPECT_EQ(after.alignment(), before.alignment()) << type.toStdString();
        }

        // And into the program's forms: the joined note is one comment, dual dialogue a preserved block.
        const AttributedString program
            = JXFDXConverter::attributedStringByConvertingFDXScriptAttributes(*reader.attributedString());
        // FDX holds a note with its paragraph, so the comment is looked up where that paragraph
        // begins, which is the noted offset. The texts of the comment and the annotation come back
        // joined by an empty line.
        if (noted >= 0) {
            const auto comment = platform::identityObject<JXComment>(program.attribute(JXCommentAttributeName, noted));
            ASSERT_TRUE(comment) << c.name;
            EXPECT_EQ(comment->string(), QStringLiteral("check\n\nwet")) << c.name;
        }
        if (const qsizetype anna = program.string().indexOf(QStringLiteral("ANNA")); anna >= 0) {
            EXPECT_TRUE(program.attribute(JXPreserveFormattingAttributeName, anna).toBool());
            EXPECT_FALSE(program.attribute(FDXDualDialogueAttributeName, anna).isValid());
        }
    }
}

// Checks single nodes of one small document, written first with the default compatibility and
// then, by the same converter, in the older form. XPath counts from 1, so Paragraph[1] is the
// heading, [2] ANNA, [3] Hi. and [4] the empty scene.
TEST(FDXWriter, TreeDetails)
{
    const JXScreenplayTextHelper helper = builtInScreenplay();
    const QList<QVariantMap> descriptions = projectDescriptions(helper);
    // The dual dialogue flag is given in its FDX form and on the speech alone, not on the cue
    // before it. FDXEmptySceneText stands in for the text of a scene without content; the writer
    // must leave it out and still write the scene's properties.
    MutableAttributedString text(JXFDXConverter::attributedStringWithFDXScriptAttributes(
        scriptText(helper,
            {{QStringLiteral("INT. A"), HeadingTag}, {QStringLiteral("ANNA"), CueTag},
                {QStringLiteral("Hi."), SpeechTag, {{FDXDualDialogueAttributeName, true}}},
                {FDXEmptySceneText, HeadingTag,
                    {{FDXScenePropertiesAttributeName,
                        QVariantMap {{QStringLiteral("Title"), QStringLiteral("Empty")}}}}}}),
        descriptions));
    text.addAttribute(FDXScriptNoteAttributeName, noteInfo(QStringLiteral("one")), Range(0, 1));
    text.addAttribute(FDXScriptNoteAttributeName, noteInfo(QStringLiteral("two"), QColor(Qt::red)), Range(3, 1));
    JXFDXConverter converter(text, descriptions);
    converter.setCharacterList(QStringList {QStringLiteral("ANNA")});
    // An empty location list leaves the Locations node out of SmartType, whose other five children
    // are still written.
    converter.setLocationList(QStringList());
    // A page size of zero is not written as zero: the width checked below is 8.50, which the
    // writer puts in its place.
    converter.setPageLayoutAttributes({{QStringLiteral("PageSize"), QSizeF(0, 0)}});
    const QByteArray data = *converter.FDXData();
    EXPECT_EQ(values(data, QStringLiteral("/FinalDraft/@Version")), QStringList {QStringLiteral("2")});
    // The descriptions given, then the required types they leave out.
    EXPECT_EQ(values(data, QStringLiteral("/FinalDraft/ElementSettings/@Type")),
        (QStringList {
            "Scene Heading", "Action", "Character", "Parenthetical", "Dialogue", "Transition", "Shot", "General"}));
    EXPECT_EQ(values(data, QStringLiteral("/FinalDraft/ElementSettings[@Type='Character']/FontSpec/@Style")),
        QStringList {QStringLiteral("AllCaps")});
    EXPECT_EQ(values(data, QStringLiteral("/FinalDraft/ElementSettings[@Type='Character']/ParagraphSpec/@LeftIndent")),
        QStringList {QStringLiteral("3.50")});
    EXPECT_EQ(values(data, QStringLiteral("/FinalDraft/ElementSettings[@Type='Character']/Behavior/@PaginateAs")),
        QStringList {QStringLiteral("Character")});
    // Two notes of one paragraph come before its first run, in text order.
    EXPECT_EQ(values(data, QStringLiteral("/FinalDraft/Content/Paragraph[1]/ScriptNote")),
        (QStringList {QStringLiteral("one"), QStringLiteral("two")}));
    EXPECT_EQ(
        values(data, QStringLiteral("/FinalDraft/Content/Paragraph[1]/*[1]/self::ScriptNote/@Color")), QStringList());
    // A channel is written with 16 bits, so a red of 255 becomes FFFF and the other two become
    // 0000.
    EXPECT_EQ(values(data, QStringLiteral("/FinalDraft/Content/Paragraph[1]/ScriptNote[2]/@Color")),
        QStringList {QStringLiteral("#FFFF00000000")});
    // In this form the notes at 0 and 3 do not split the heading, which stays a single Text node.
    EXPECT_EQ(
        values(data, QStringLiteral("/FinalDraft/Content/Paragraph[1]/Text")), QStringList {QStringLiteral("INT. A")});
    // A cue without dual dialogue is an ordinary paragraph even when the next one has it.
    EXPECT_EQ(values(data, QStringLiteral("/FinalDraft/Content/Paragraph[2]/@Type")),
        QStringList {QStringLiteral("Character")});
    // The capitals of an upper-case run of a capitals element are written.
    EXPECT_EQ(values(data, QStringLiteral("/FinalDraft/Content/Paragraph[2]/Text/@Style")),
        QStringList {QStringLiteral("AllCaps")});
    // An empty scene keeps its properties and has no text.
    EXPECT_EQ(values(data, QStringLiteral("/FinalDraft/Content/Paragraph[4]/SceneProperties/@Title")),
        QStringList {QStringLiteral("Empty")});
    // The count is a number and not a node, and for that the helper gives an empty list; the next
    // line asks for the nodes themselves.
    EXPECT_EQ(values(data, QStringLiteral("count(/FinalDraft/Content/Paragraph[4]/Text)")), QStringList());
    EXPECT_TRUE(values(data, QStringLiteral("/FinalDraft/Content/Paragraph[4]/Text")).isEmpty());
    EXPECT_EQ(values(data, QStringLiteral("/FinalDraft/SmartType/*")).size(), 5); // no Locations
    EXPECT_TRUE(values(data, QStringLiteral("/FinalDraft/SmartType/Locations")).isEmpty());
    EXPECT_EQ(
        values(data, QStringLiteral("/FinalDraft/PageLayout/PageSize/@Width")), QStringList {QStringLiteral("8.50")});
    EXPECT_TRUE(values(data, QStringLiteral("/FinalDraft/Revisions")).isEmpty());
    EXPECT_TRUE(values(data, QStringLiteral("/FinalDraft/TitlePage")).isEmpty());

    // The older form: notes after their run, with the note definitions.
    converter.setFileFormatCompatibility(1);
    // Text, notes and lists are still those set above. Just the compatibility differs, and with it
    // the Version, 1 where the default gave 2.
    const QByteArray older = *converter.FDXData();
    EXPECT_EQ(values(older, QStringLiteral("/FinalDraft/@Version")), QStringList {QStringLiteral("1")});
    EXPECT_EQ(values(older, QStringLiteral("/FinalDraft/ScriptNoteDefinitions/ScriptNoteDefinition/@Name")),
        (QStringList {"Important", "Information", "Suggestion"}));
    EXPECT_EQ(values(older, QStringLiteral("/FinalDraft/Content/Paragraph[1]/ScriptNote/@ID")),
        (QStringList {QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(values(older, QStringLiteral("name(/FinalDraft/Content/Paragraph[1]/*[1])")), QStringList());
    // Here a note follows the run it belongs to, so the note at 0 cuts the heading after its first
    // letter and the first Text is just I.
    EXPECT_EQ(
        values(older, QStringLiteral("/FinalDraft/Content/Paragraph[1]/Text[1]")), QStringList {QStringLiteral("I")});

    // An empty text still gives a document, one without paragraphs, even with no descriptions. A
    // converter that was given no text returns no data at all.
    JXFDXConverter empty(AttributedString(), std::nullopt);
    EXPECT_EQ(values(*empty.FDXData(), QStringLiteral("count(/FinalDraft/Content/Paragraph)")), QStringList());
    EXPECT_TRUE(values(*empty.FDXData(), QStringLiteral("/FinalDraft/Content/Paragraph")).isEmpty());
    EXPECT_FALSE(JXFDXConverter().FDXData());
}

// Covers the step between program text and FDX attributes alone, with no file written or read:
// notes and page breaks one way, then which description names an element, then the way back to
// comments.
TEST(FDXScriptAttributes, InlineNotesLinkedNotesAndConvertingBack)
{
    const JXScreenplayTextHelper helper = builtInScreenplay();
    const QList<QVariantMap> descriptions = projectDescriptions(helper);
    struct Case {
        const char* name;
        // A function and not a finished text, so a case builds its text and its JXComment when the
        // loop reaches it. The lambdas take locals by reference and run within this test, while
        // those locals still exist.
        std::function<MutableAttributedString()> build;
        QString string;
        // Offset of the one-character run that must hold the note, or -1 when no note may remain.
        qsizetype noteAt;
        QString note;
        QColor color;
    };
    const Attributes footnote {{JXFootnoteAttributeName, true}};
    // An inline note leaves the text and moves to the character before it: Word followed by note
    // puts it at 3, on the d. With nothing before it the note goes to the character after, at 0,
    // and with no text left it is dropped. A comment linked to the whole of Word also ends up on
    // its last character.
    const Case cases[] = {
        {"footnote at the start",
            [&] {
                MutableAttributedString t(AttributedString(QStringLiteral("  fn  "), footnote));
                t.append(AttributedString(QStringLiteral("Text")));
                return t;
            },
            QStringLiteral("Text"), 0, QStringLiteral("fn"), QColor()},
        {"only a footnote", [&] { return MutableAttributedString(AttributedString(QStringLiteral("fn"), footnote)); },
            QString(), -1, QString(), QColor()},
        {"annotation keeps its colour",
            [&] {
                MutableAttributedString t(AttributedString(QStringLiteral("Word")));
                t.append(AttributedString(QStringLiteral("note"), {{JXAnnotationAttributeName, QColor(Qt::red)}}));
                return t;
            },
            QStringLiteral("Word"), 3, QStringLiteral("note"), QColor(Qt::red)},
        {"linked footnote without colour",
            [&] {
                const auto note = JXComment::create(AttributedString(QStringLiteral("linked")), true);
                // The note created with true loses this green in the conversion, while the comment
                // of the next case, created without that argument, keeps the same colour.
                note->setColor(Qt::green);
                return MutableAttributedString(AttributedString(
                    QStringLiteral("Word"), {{JXCommentAttributeName, platform::identityValue(note)}}));
            },
            QStringLiteral("Word"), 3, QStringLiteral("linked"), QColor()},
        {"comment with its colour",
            [&] {
                const auto note = JXComment::create(AttributedString(QStringLiteral("said")));
                note->setColor(Qt::green);
                return MutableAttributedString(AttributedString(
                    QStringLiteral("Word"), {{JXCommentAttributeName, platform::identityValue(note)}}));
            },
            QStringLiteral("Word"), 3, QStringLiteral("said"), QColor(Qt::green)},
        {"footnote and annotation on one character",
            [&] {
                MutableAttributedString t(AttributedString(QStringLiteral("Word")));
                t.append(AttributedString(QStringLiteral("first"), {{JXAnnotationAttributeName, QColor(Qt::blue)}}));
                // The footnote brings no colour of its own, so the joined note has the blue of the
                // annotation before it.
                t.append(AttributedString(QStringLiteral("second"), footnote));
                return t;
            },
            QStringLiteral("Word"), 3, QStringLiteral("first\n\nsecond"), QColor(Qt::blue)},
        {"page breaks", [&] { return MutableAttributedString(AttributedString(QStringLiteral("a\fb\f"))); },
            QStringLiteral("a\nb\n"), -1, QString(), QColor()},
    };
    for (const Case& c : cases) {
        const AttributedString fdx = JXFDXConverter::attributedStringWithFDXScriptAttributes(c.build(), descriptions);
        EXPECT_EQ(fdx.string(), c.string) << c.name;
        qsizetype notes = 0;
        fdx.enumerateAttribute(
            FDXScriptNoteAttributeName, Range(0, fdx.length()), {}, [&](const QVariant& value, Range run, bool&) {
                if (!value.isValid())
                    return;
                ++notes;
                EXPECT_EQ(run, Range(c.noteAt, 1)) << c.name;
                const QVariantMap info = value.toMap();
                EXPECT_EQ(info.value(FDXScriptNoteTextKey).value<AttributedString>().string(), c.note) << c.name;
                EXPECT_EQ(info.value(FDXScriptNoteColorKey).value<QColor>(), c.color) << c.name;
            });
        // The checks inside the callback prove nothing if it is not reached, so the notes found
        // are counted as well.
        EXPECT_EQ(notes, c.noteAt >= 0 ? 1 : 0) << c.name;
    }
    const AttributedString broken = JXFDXConverter::attributedStringWithFDXScriptAttributes(
        MutableAttributedString(AttributedString(QStringLiteral("a\fb\f"))), descriptions);
    // The form feeds became line breaks, giving "a\nb\n". The flag sits on b at 2, the paragraph
    // after the form feed, and not on a at 0.
    EXPECT_TRUE(broken.attribute(FDXStartsNewPageAttributeName, 2).toBool());
    EXPECT_FALSE(broken.attribute(FDXStartsNewPageAttributeName, 0).toBool());

    // Two descriptions of one style: the first one's type.
    QList<QVariantMap> twice = descriptions;
    twice.prepend(QVariantMap(descriptions.at(ActionTag)));
    twice.first().insert(FDXElementTypeAttributeName, QStringLiteral("First"));
    const AttributedString typed = JXFDXConverter::attributedStringWithFDXScriptAttributes(
        scriptText(helper, {{QStringLiteral("Rain."), ActionTag}}), twice);
    EXPECT_EQ(typed.attribute(FDXElementTypeAttributeName, 0).toString(), QStringLiteral("First"));

    // Back to program text: a coloured note is a comment half-way to white; an empty one goes.
    MutableAttributedString read(AttributedString(QStringLiteral("Some words here")));
    // The text has 15 characters: the red note sits on the e at 3 and the empty one on the last e
    // at 14. The empty one must yield no comment and still lose its FDX attribute, as the last two
    // checks confirm.
    read.addAttribute(FDXScriptNoteAttributeName, noteInfo(QStringLiteral("red"), QColor(255, 0, 0)), Range(3, 1));
    read.addAttribute(FDXScriptNoteAttributeName, noteInfo(QString()), Range(14, 1));
    const AttributedString program = JXFDXConverter::attributedStringByConvertingFDXScriptAttributes(read);
    qsizetype comments = 0;
    program.enumerateAttribute(
        JXCommentAttributeName, Range(0, program.length()), {}, [&](const QVariant& value, Range run, bool&) {
            const auto comment = platform::identityObject<JXComment>(value);
            if (!comment)
                return;
            ++comments;
            EXPECT_EQ(comment->string(), QStringLiteral("red"));
            // Half-way from 255, 0, 0 to white leaves red at 255 and lifts green and blue to about
            // 128.
            EXPECT_EQ(comment->color(), platform::blendedColor(QColor(255, 0, 0), 0.5, QColor(Qt::white)));
            EXPECT_EQ(program.attribute(platform::LinkAttributeName, run.location).toString(), comment->linkURL());
            EXPECT_EQ(
                program.attribute(platform::ToolTipAttributeName, run.location).toString(), comment->tooltipString());
        });
    EXPECT_EQ(comments, 1);
    EXPECT_FALSE(program.attribute(FDXScriptNoteAttributeName, 14).isValid());
}
