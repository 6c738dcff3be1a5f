// Fountain text read into script text: the element of every kind of line, the formatting of one line, and
// the notes, boneyard, dual dialogue, title page and scenes of a whole text.
#include "app/script/JXFountainLineFormatting.h"
#include "app/script/JXFountainReader.h"
#include "app/script/JXFountainWriter.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "tests/support/QtPrinters.h"

#include <QFont>
#include <gtest/gtest.h>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace {

// Gives the elements different indents, so a test can tell whose style a line got. Head indents
// run 10, 30, 50 and on to 110, tail indents 0, -20, -40 and on to -100. SceneHeading thus holds
// both the smallest head indent and the largest tail indent, which the centring check relies on.
QVariantMap elementStyles()
{
    QVariantMap styles;
    qreal indent = 0;
    for (const char* name : {"SceneHeading", "Action", "Character", "Dialogue", "Parenthetical", "Transition"}) {
        ParagraphStyle style;
        style.setFirstLineHeadIndent(indent + 10);
        style.setHeadIndent(indent + 10);
        style.setTailIndent(-indent);
        styles.insert(QLatin1String(name), QVariant::fromValue(style));
        indent += 20;
    }
    return styles;
}

QVariantMap documentAttributes()
{
    return {{JXFountainElementStylesDocumentAttribute, elementStyles()},
        {JXFountainKeepWithNextElementsAttribute, QStringList {QStringLiteral("Character")}}};
}

// The element of each paragraph of a read text, with its text.
QList<std::pair<QString, QString>> elements(const MutableAttributedString& text)
{
    QList<std::pair<QString, QString>> list;
    const QString& s = text.string();
    qsizetype start = 0;
    // Runs one step past the last character so that a final paragraph without a line break is
    // added too. A text ending in a break would give one more, empty entry, so the expected lists
    // also pin down that the reader leaves no break at the end.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s.at(i) != QLatin1Char('\n'))
            continue;
        // When the start equals the length there is no character to ask, so the element stays
        // empty. An empty paragraph in the middle of the text is asked at its own line break.
        const QString element
            = start < s.size() ? text.attribute(JXFountainElementTypeAttributeName, start).toString() : QString();
        list.append({element, s.mid(start, i - start)});
        start = i + 1;
    }
    return list;
}

// The two false arguments turn off inline scene properties and the removal of temporary scene
// attributes. Keeping those attributes is what leaves the element type in the text for elements()
// to read; the short call used further down removes it.
MutableAttributedString readKeepingElements(const QString& fountain, QVariantMap* titlePage = nullptr)
{
    return JXFountainReader::
        attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
            fountain, documentAttributes(), false, false, titlePage);
}

} // namespace

// A case is one rule, given as source text and the paragraphs it must become. Element and
// characters are both compared, so a line with the right element but its marker left in still
// fails.
TEST(FountainReader, EveryRuleGivesItsElement)
{
    struct Case {
        const char* rule;
        QString fountain;
        QList<std::pair<QString, QString>> expected;
    };
    const QString H = QStringLiteral("SceneHeading"), A = QStringLiteral("Action"), C = QStringLiteral("Character"),
                  D = QStringLiteral("Dialogue"), P = QStringLiteral("Parenthetical"), T = QStringLiteral("Transition");
    // The line breaks around a line are part of its case. Many cases start with one because
    // headings, cues and transitions need an empty line before them. A cue also needs text right
    // below it: BOB above Hi there. is a Character, while BANG before an empty line is Action.
    // Action lines with no empty line between them stay one paragraph, joined by U+2028, which
    // elements() does not split at.
    const QList<Case> cases {
        {"scene heading prefix", QStringLiteral("\nEXT. PRINTING SHOP - DAY\n\n"),
            {{H, QStringLiteral("EXT. PRINTING SHOP - DAY")}}},
        {"prefixes ignore case", QStringLiteral("\nint./ext. car - night\n\n"),
            {{H, QStringLiteral("INT./EXT. CAR - NIGHT")}}},
        {"i/e", QStringLiteral("\ni/e house\n\n"), {{H, QStringLiteral("I/E HOUSE")}}},
        {"prefix alone is action", QStringLiteral("\nINT\n\n"), {{A, QStringLiteral("INT")}}},
        {"forced heading", QStringLiteral("\n.flashback\n\n"), {{H, QStringLiteral("FLASHBACK")}}},
        {"ellipsis is no heading", QStringLiteral("\n...and then\n\n"), {{A, QStringLiteral("...and then")}}},
        {"cue and dialogue", QStringLiteral("\nBOB\nHi there.\n"),
            {{C, QStringLiteral("BOB")}, {D, QStringLiteral("Hi there.")}}},
        {"cue extension", QStringLiteral("\nBOB (V.O.)\nHi.\n"),
            {{C, QStringLiteral("BOB (V.O.)")}, {D, QStringLiteral("Hi.")}}},
        {"lower-case extension is no cue", QStringLiteral("\nBOB (cont'd)\nHi.\n"),
            {{A, QStringLiteral("BOB (cont'd)\u2028Hi.")}}},
        {"forced cue", QStringLiteral("\n@McCoy\nHi.\n"), {{C, QStringLiteral("McCoy")}, {D, QStringLiteral("Hi.")}}},
        {"parenthetical", QStringLiteral("\nBOB\n(quietly)\nHi.\n"),
            {{C, QStringLiteral("BOB")}, {P, QStringLiteral("(quietly)")}, {D, QStringLiteral("Hi.")}}},
        {"capitals between empty lines are action", QStringLiteral("\nBANG\n\n"), {{A, QStringLiteral("BANG")}}},
        {"TO: transition", QStringLiteral("\nFADE TO:\n\n"), {{T, QStringLiteral("FADE TO:")}}},
        {"no TO: is action", QStringLiteral("\nFADE OUT.\n\n"), {{A, QStringLiteral("FADE OUT.")}}},
        {"forced transition", QStringLiteral("\n> Fade to black\n\n"), {{T, QStringLiteral("Fade to black")}}},
        {"forced action", QStringLiteral("\n!INT. NOT A HEADING\n\n"), {{A, QStringLiteral("INT. NOT A HEADING")}}},
        {"action keeps leading spaces", QStringLiteral("    Indented.\n"), {{A, QStringLiteral("    Indented.")}}},
        {"tab in action", QStringLiteral("a\tb\n"), {{A, QStringLiteral("a    b")}}},
        {"two trailing spaces", QStringLiteral("Hello  \n"), {{A, QStringLiteral("Hello")}}},
        {"action lines join", QStringLiteral("One.\nTwo.\nThree.\n\nFour.\n"),
            {{A, QStringLiteral("One.\u2028Two.\u2028Three.")}, {A, QStringLiteral("Four.")}}},
        {"two spaces keep a speech", QStringLiteral("\nBOB\nOne.\n  \nTwo.\n"),
            {{C, QStringLiteral("BOB")}, {D, QStringLiteral("One.")}, {QString(), QString()},
                {D, QStringLiteral("Two.")}}},
        {"line of spaces is not empty", QStringLiteral("Rain.\n   \nBOB\nHi.\n"),
            {{A, QStringLiteral("Rain.\u2028 \u2028BOB\u2028Hi.")}}},
        {"centred", QStringLiteral(">THE END<\n"), {{A, QStringLiteral("THE END")}}},
        {"page break", QStringLiteral("One.\n\n===\n\nTwo.\n"),
            {{A, QStringLiteral("One.")}, {A, QStringLiteral("\f")}, {A, QStringLiteral("Two.")}}},
        {"sections and synopses leave no text", QStringLiteral("# Act\n\n= Setup\n\nRain.\n"),
            {{A, QStringLiteral("Rain.")}}},
        {"emphasis markers go", QStringLiteral("A ***big*** **bold** *it* _under_ day.\n"),
            {{A, QStringLiteral("A big bold it under day.")}}},
        {"escapes drop their backslash", QStringLiteral("\\*not\\* snake\\_case \\[[x]] \\/*y*/\n"),
            {{A, QStringLiteral("*not* snake_case [[x]] /*y*/")}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(elements(readKeepingElements(c.fountain)), c.expected) << c.rule;
}

TEST(FountainReader, LineFormattingSetsStylesFontsAndEmphasis)
{
    using namespace JXFountainLineFormatting;
    const QFont base(QStringLiteral("Courier"), 12);
    const QVariantMap styles = elementStyles();

    // Bold italic and nested emphasis come from the paragraph's first font; the inner kind wins inside.
    std::optional<MutableAttributedString> line
        = attributedStringForFountainLine_element_font_textColor_elementStyles_keepWithNextElements(
            QStringLiteral("**a *b* c** ***d*** \\*e _f_"), QStringLiteral("Action"), base, QColor(Qt::blue), styles,
            QStringList {QStringLiteral("Action")});
    ASSERT_TRUE(line);
    // In this result b is at 2, d at 6, the escaped asterisk at 9 and f at 12, the offsets used
    // below. The backslash is still there at this stage; reading a whole text drops it, as the
    // escapes case above shows.
    EXPECT_EQ(line->string(), QStringLiteral("a b c d \\*e f"));
    const auto fontAt = [&](qsizetype i) { return line->attribute(platform::FontAttributeName, i).value<QFont>(); };
    EXPECT_TRUE(fontAt(0).bold());
    EXPECT_FALSE(fontAt(0).italic());
    EXPECT_TRUE(fontAt(2).italic());
    // The b stands in an italic pair inside a bold one and comes out italic alone: the inner kind
    // replaces the bold and is not added to it.
    EXPECT_FALSE(fontAt(2).bold());
    EXPECT_TRUE(fontAt(6).bold() && fontAt(6).italic());
    EXPECT_FALSE(fontAt(9).bold() || fontAt(9).italic());
    EXPECT_EQ(line->attribute(platform::UnderlineStyleAttributeName, 12).toInt(), 1);
    EXPECT_EQ(line->attribute(platform::ForegroundColorAttributeName, 0).value<QColor>(), QColor(Qt::blue));
    EXPECT_TRUE(line->attribute(JXKeepWithNextAttributeName, 0).toBool());
    EXPECT_EQ(line->attribute(platform::ParagraphStyleAttributeName, 0), styles.value(QStringLiteral("Action")));

    // An asterisk before a space opens nothing, one after a space closes nothing.
    line = attributedStringForFountainLine_element_font_textColor_elementStyles_keepWithNextElements(
        QStringLiteral("2 * 3 *x *"), QStringLiteral("Action"), base, {}, styles, {});
    // The first asterisk has a space after it and cannot open. The one before x could open but
    // finds nothing to close it, since the last has a space before it, so all three stay in the
    // text.
    EXPECT_EQ(line->string(), QStringLiteral("2 * 3 *x *"));

    // Centred lines take the smallest head indent and the largest tail indent of the elements.
    line = attributedStringForFountainLine_element_font_textColor_elementStyles_keepWithNextElements(
        QStringLiteral(">  THE END <"), QStringLiteral("Action"), base, {}, styles, {});
    EXPECT_EQ(line->string(), QStringLiteral("THE END"));
    const ParagraphStyle centred = line->attribute(platform::ParagraphStyleAttributeName, 0).value<ParagraphStyle>();
    EXPECT_EQ(centred.alignment(), platform::TextAlignment::Center);
    // The line is Action, whose own style has 30 and -20, yet it gets 10 and 0, both of which come
    // from SceneHeading here.
    EXPECT_EQ(centred.headIndent(), 10);
    EXPECT_EQ(centred.tailIndent(), 0);

    // The dual-dialogue mark and the whitespace before it go; the element is recorded.
    line = attributedStringForFountainLine_element_font_textColor_elementStyles_keepWithNextElements(
        QStringLiteral("BOB  ^"), QStringLiteral("Character"), base, {}, styles, {});
    EXPECT_EQ(line->string(), QStringLiteral("BOB"));
    EXPECT_TRUE(line->attribute(JXFountainIsDualDialogueAttributeName, 0).toBool());
    EXPECT_EQ(line->attribute(JXFountainElementTypeAttributeName, 0).toString(), QStringLiteral("Character"));
    EXPECT_FALSE(attributedStringForFountainLine_element_font_textColor_elementStyles_keepWithNextElements(
        QString(), QStringLiteral("PlainTextPadding"), base, {}, styles, {}));
}

TEST(FountainReader, NotesBoneyardAndDualDialogue)
{
    // This short call strips the temporary attributes, which the two checks at the end confirm.
    // One text holds all the constructs, so most offsets are found by searching for a word and not
    // by counting.
    const MutableAttributedString text = JXFountainReader::attributedStringWithFountainString_documentAttributes(
        QStringLiteral("Hello[[check this]] there.\n\n[[A note alone]]\n\nKept /*cut*/ text.\n\n/*\nGone line.\n*/\n\n"
                       "ALICE\nHi.\n\nBOB ^\nYo.\n\nLater.\n"),
        documentAttributes());
    const QString& s = text.string();
    EXPECT_EQ(
        s, QStringLiteral("Hello there.\nA note alone\nKept cut text.\nGone line.\nALICE\nHi.\nBOB\nYo.\nLater."));

    // The note's words have left the string, and its comment covers the five characters of Hello
    // in front of it.
    Range anchor;
    const QVariant comment = text.attribute(JXCommentAttributeName, 0, &anchor, Range(0, text.length()));
    ASSERT_TRUE(comment.canConvert<std::shared_ptr<JXComment>>());
    EXPECT_EQ(anchor, Range(0, 5));
    EXPECT_EQ(comment.value<std::shared_ptr<JXComment>>()->text().string(), QStringLiteral("check this"));

    // A note alone on its line has no other text there to carry a comment, so its words stay in
    // the text as an annotation in the red annotation colour.
    Range annotation;
    EXPECT_EQ(
        text.attribute(JXAnnotationAttributeName, s.indexOf(QStringLiteral("A note")), &annotation, Range(0, s.size()))
            .value<QColor>(),
        JXColorAdditions::redAnnotationColor());
    EXPECT_EQ(annotation, Range(s.indexOf(QStringLiteral("A note")), 13)); // with its line break

    // Boneyard text is kept and struck out with its delimiters removed: 3 characters for cut
    // inside a line and 10 for Gone line., whose line break is not struck.
    Range struck;
    EXPECT_EQ(text.attribute(platform::StrikethroughStyleAttributeName, s.indexOf(QStringLiteral("cut")), &struck,
                      Range(0, s.size()))
                  .toInt(),
        1);
    EXPECT_EQ(struck, Range(s.indexOf(QStringLiteral("cut")), 3));
    EXPECT_EQ(text.attribute(platform::StrikethroughStyleAttributeName, s.indexOf(QStringLiteral("Gone")), &struck,
                      Range(0, s.size()))
                  .toInt(),
        1);
    EXPECT_EQ(struck, Range(s.indexOf(QStringLiteral("Gone")), 10));

    // In the source just BOB carries the mark, but the block starts at ALICE, the speech before
    // it. It runs through Yo. and stops before the line break: 17 characters for ALICE, Hi., BOB,
    // Yo. and the three breaks between them.
    Range dual;
    EXPECT_TRUE(
        text.attribute(JXPreserveFormattingAttributeName, s.indexOf(QStringLiteral("ALICE")), &dual, Range(0, s.size()))
            .toBool());
    EXPECT_EQ(dual,
        Range(s.indexOf(QStringLiteral("ALICE")),
            s.indexOf(QStringLiteral("Yo.")) + 3 - s.indexOf(QStringLiteral("ALICE"))));
    EXPECT_FALSE(text.attribute(JXFountainElementTypeAttributeName, 0).isValid());
    EXPECT_FALSE(text.attribute(JXScenePropertiesAttributeName, 0).isValid());
}

TEST(FountainReader, TitlePageAndScenes)
{
    struct Case {
        const char* name;
        QString fountain;
        std::optional<QVariantMap> expected;
    };
    // A block of keys counts as a title page once an empty line ends it, so Title: Storm without
    // one gives nullopt. So does a block whose last line reads as a transition, such as CUT TO:,
    // although that line also ends in a colon. The lines of an indented value lose their indent
    // and are joined with line breaks.
    const QList<Case> cases {
        {"three keys", QStringLiteral("Title: Storm\nCredit: Written by\nAuthor: Ann\n\nRain.\n"),
            QVariantMap {{QStringLiteral("Title"), QStringLiteral("Storm")},
                {QStringLiteral("Credit"), QStringLiteral("Written by")},
                {QStringLiteral("Author"), QStringLiteral("Ann")}}},
        {"indented values", QStringLiteral("Contact:\n   Ann\n\tStreet 1\nDraft date: 1 May\n\nRain.\n"),
            QVariantMap {{QStringLiteral("Contact"), QStringLiteral("Ann\nStreet 1")},
                {QStringLiteral("Draft date"), QStringLiteral("1 May")}}},
        // A value may go on below its key after a first part beside it, or after a space behind the colon.
        {"value beside and below its key",
            QStringLiteral("Title: Brick\n\tand Steel\nContact: \n\tAnn\n   Street 1\n\nRain.\n"),
            QVariantMap {{QStringLiteral("Title"), QStringLiteral("Brick\nand Steel")},
                {QStringLiteral("Contact"), QStringLiteral("Ann\nStreet 1")}}},
        {"ends with a transition", QStringLiteral("Note: x\nCUT TO:\n\nRain.\n"), std::nullopt},
        {"no key line", QStringLiteral("Rain falls.\n\nMore.\n"), std::nullopt},
        {"no empty line", QStringLiteral("Title: Storm\n"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JXFountainReader::titlePageMetaDataForFountainString_titlePageRange(c.fountain), c.expected)
            << c.name;

    QVariantMap titlePage;
    // Three headings give three scenes. A section or synopsis that stands before a heading goes to
    // the scene it opens, but a synopsis below a heading, like Dark, belongs to the scene already
    // begun.
    const QList<QVariantMap> scenes = JXFountainReader::scenesFromFountainString_documentAttributes_titlePageMetaData(
        QStringLiteral("Title: Storm\n\n## Act One\n\n= The setup\n\nINT. HOUSE - DAY\n\nRain.\n\nEXT. YARD - NIGHT\n\n"
                       "= Dark\n\nWind.\n\n### Coda\n\nINT. HALL\n\nEnd.\n"),
        documentAttributes(), &titlePage);
    EXPECT_EQ(titlePage, (QVariantMap {{QStringLiteral("Title"), QStringLiteral("Storm")}}));
    ASSERT_EQ(scenes.size(), 3);
    const auto scene = [&](qsizetype i, const char* key) { return scenes.at(i).value(QLatin1String(key)); };
    // A section title wins over the heading, and its number of # signs gives the level, 2 here and
    // 3 for Coda. The middle scene has no section, so its heading serves as the title.
    EXPECT_EQ(scene(0, "Title").toString(), QStringLiteral("Act One"));
    EXPECT_EQ(scene(0, "Level").toLongLong(), 2);
    EXPECT_EQ(scene(0, "Synopsis").toString(), QStringLiteral("The setup"));
    // Title page, section and synopsis are not part of the scene's text. The heading is, and no
    // line break is left at the end.
    EXPECT_EQ(scene(0, "Text").value<AttributedString>().string(), QStringLiteral("INT. HOUSE - DAY\nRain."));
    EXPECT_EQ(scene(1, "Title").toString(), QStringLiteral("EXT. YARD - NIGHT"));
    EXPECT_EQ(scene(1, "Synopsis").toString(), QStringLiteral("Dark"));
    EXPECT_EQ(scene(2, "Title").toString(), QStringLiteral("Coda"));
    EXPECT_EQ(scene(2, "Level").toLongLong(), 3);
    EXPECT_FALSE(scenes.at(0).contains(QStringLiteral("UniqueID")));

    // While the temporary attributes stay, every scene but the last has its ordinal.
    const MutableAttributedString kept = readKeepingElements(QStringLiteral("INT. A\n\nOne.\n\nINT. B\n\nTwo.\n"));
    // Of the two scenes the first has ordinal 0. The second is reached through the last character
    // of the text and carries no ordinal.
    EXPECT_EQ(
        kept.attribute(JXScenePropertiesAttributeName, 0).toMap().value(QStringLiteral("UniqueID")).toLongLong(), 0);
    EXPECT_FALSE(
        kept.attribute(JXScenePropertiesAttributeName, kept.length() - 1).toMap().contains(QStringLiteral("UniqueID")));
    // Empty input gives no scene at all, not one empty scene.
    EXPECT_TRUE(
        JXFountainReader::scenesFromFountainString_documentAttributes_titlePageMetaData(QString(), {}).isEmpty());
}
