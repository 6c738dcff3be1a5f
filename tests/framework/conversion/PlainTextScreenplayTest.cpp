// Screenplays typed as plain text: lines classified by indentation and capitals, joined when they
// continue one another, formatted per element and split into scenes.
#include "framework/conversion/JXPlainTextScreenplay.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <gtest/gtest.h>

using namespace platform;
using namespace JXAttributedStringPlainTextScreenplay;

namespace plaintextscreenplaytest {

// Capitals mean different things by place: at the margin they give a scene heading or a shot,
// further in a character or a transition. Brackets make a parenthetical only when closed and not
// in capitals, hence the three bracketed cases with three results.
TEST(PlainTextScreenplay, LinesAreClassifiedByIndentationAndCapitals)
{
    struct Case {
        const char* line;
        const char* type;
    };
    // Each line below follows "Margin text." at the left margin, so the indentation decides.
    const Case cases[] {
        {"INT. KITCHEN", "SceneHeading"},
        {"EXT. ROAD", "SceneHeading"},
        {"I/E CAR", "SceneHeading"},
        {"FADE IN:", "SceneHeading"},
        {"HARBOUR - DAY", "SceneHeading"},
        {"HARBOUR - MOMENTS LATER", "SceneHeading"},
        {"ON THE TABLE", "Shot"},
        {"3 2 1", "Shot"},
        {"She waits.", "Action"},
        {"          CUT TO:", "Transition"},
        {"          THE END.", "Transition"},
        {"          MARY", "Character"},
        {"          (QUIETLY)", "Character"},
        {"          (quietly)", "Parenthetical"},
        {"          (quietly, then", "Dialogue"},
        {"          I know.", "Dialogue"},
    };
    for (const Case& c : cases) {
        // The blank line between the two keeps the tested line from being joined to the margin
        // line, and the margin line sets the left edge that ten spaces are measured against.
        const QList<ScreenplayElement> elements = screenplayLinesAndElementTypesFromString(
            QStringLiteral("Margin text.\n\n") + QString::fromLatin1(c.line));
        // This has to stop the test on failure, because at(1) below needs a second element.
        ASSERT_EQ(elements.size(), 2) << c.line;
        EXPECT_EQ(elements.at(1).type, QString::fromLatin1(c.type)) << c.line;
        EXPECT_EQ(elements.at(1).string, QString::fromLatin1(c.line).trimmed());
    }
}

TEST(PlainTextScreenplay, ContinuedLinesJoinAndLevelsAreCounted)
{
    // The script mixes line ends on purpose: \r\n, \n and the paragraph separator U+2029. It also
    // has a line of nothing but spaces and a tab, which must produce no element.
    const QString script = QStringLiteral("INT. HALL - NIGHT\r\n\r\n"
                                          "Rain on the glass.\n"
                                          "Thunder.\n\n"
                                          "A door opens.\n"
                                          "\t\t\tMARY\n"
                                          "\t\t(whispering)\n"
                                          "\t  Who is there?\n"
                                          "\t  Show yourself.\u2029"
                                          "   \t\n"
                                          "\t\t\t\t\tCUT TO:");
    // Both start at -1, a value no expectation below accepts, so the call has to write them.
    qsizetype left = -1;
    qsizetype right = -1;
    const QList<ScreenplayLine> lines
        = screenplayLinesInfoFromString_leftMostLevel_rightMostLevel(script, &left, &right);
    EXPECT_EQ(left, 0);
    // Each tab counts as one level, so the five tabs before "CUT TO:" give the rightmost level.
    EXPECT_EQ(right, 5);
    const QList<ScreenplayElement> expected {
        {QStringLiteral("INT. HALL - NIGHT"), JXPlainTextScreenplaySceneHeading},
        {QStringLiteral("Rain on the glass. Thunder."), JXPlainTextScreenplayAction},
        {QStringLiteral("A door opens."), JXPlainTextScreenplayAction},
        {QStringLiteral("MARY"), JXPlainTextScreenplayCharacter},
        {QStringLiteral("(whispering)"), JXPlainTextScreenplayParenthetical},
        {QStringLiteral("Who is there? Show yourself."), JXPlainTextScreenplayDialogue},
        {QStringLiteral("CUT TO:"), JXPlainTextScreenplayTransition},
    };
    // Lines join with one space when they follow directly at the same indentation, as "Rain on the
    // glass." and "Thunder." do. A blank line ends the paragraph, which keeps "A door opens."
    // apart, and a change of indentation does too, which keeps "MARY" out of the action above it.
    EXPECT_EQ(screenplayLinesAndElementTypesFromString(script), expected);
    // Index 3 shows that the line list is already joined and free of blanks: heading, rain and
    // thunder, door, then "MARY" with its three tabs.
    EXPECT_EQ(lines.at(3), (ScreenplayLine {QStringLiteral("MARY"), 3}));

    // One indentation throughout: only scene headings, shots and action.
    const QList<ScreenplayElement> flat
        = screenplayLinesAndElementTypesFromString(QStringLiteral("  INT. HALL\n\n  MARY\n\n  Hello there."));
    // With nothing to the left of it, "MARY" counts as standing at the margin and becomes a shot,
    // although the script above makes the same word a character.
    EXPECT_EQ(flat.at(1).type, JXPlainTextScreenplayShot);
    EXPECT_EQ(flat.at(2).type, JXPlainTextScreenplayAction);

    // The starting values differ from the results expected below, so the call must set both even
    // when it finds no lines.
    qsizetype emptyLeft = 0;
    qsizetype emptyRight = -1;
    EXPECT_TRUE(
        screenplayLinesInfoFromString_leftMostLevel_rightMostLevel(QStringLiteral(" \n\t\n"), &emptyLeft, &emptyRight)
            .isEmpty());
    // With no line to measure, the left level comes back greater than the right one, 1000 against
    // 0, which cannot be taken for a real pair of levels.
    EXPECT_EQ(emptyLeft, 1000);
    EXPECT_EQ(emptyRight, 0);
}

TEST(PlainTextScreenplay, FormattedTextAndScenes)
{
    const QString script = QStringLiteral("TITLE PAGE\n\n"
                                          "INT. HALL - DAY\n\nMary enters.\n\t\tMARY\n\tHello.\n\n"
                                          "EXT. YARD - NIGHT\n\nSilence.");
    // These attributes hold a font and no paragraph style. The later comparison of the whole set
    // at "Hello" therefore also shows that a caller's entry replaces the built-in one and is not
    // merged with it.
    const Attributes ownDialogue {{FontAttributeName, QFont(QStringLiteral("Helvetica"), 14)}};
    const ScriptElementAttributes attributes {{JXPlainTextScreenplayDialogue, ownDialogue}};
    const MutableAttributedString text = initWithPlainTextScreenplayString_scriptElementAttributes(script, attributes);
    // Elements are parted by a single newline, with none after the last; the blank lines of the
    // script are gone.
    EXPECT_EQ(text.string(),
        QStringLiteral("TITLE PAGE\nINT. HALL - DAY\nMary enters.\nMARY\nHello.\nEXT. YARD - NIGHT\nSilence."));
    // The search takes the first match and respects case, so "MARY" finds the character line and
    // not "Mary enters." before it.
    const auto paragraphAt = [&text](const QString& word) {
        return text.attribute(ParagraphStyleAttributeName, text.string().indexOf(word)).value<ParagraphStyle>();
    };
    // The caller's attributes where given, the built-in ones elsewhere.
    EXPECT_EQ(text.attributesAtIndex(text.string().indexOf(QStringLiteral("Hello"))), ownDialogue);
    const ParagraphStyle character = paragraphAt(QStringLiteral("MARY"));
    EXPECT_DOUBLE_EQ(character.headIndent(), 180);
    EXPECT_DOUBLE_EQ(character.tailIndent(), 450);
    EXPECT_DOUBLE_EQ(paragraphAt(QStringLiteral("INT.")).paragraphSpacingBefore(), 24);
    // The title line, in capitals at the margin, has a tab stop, whereas the plain action line
    // checked next has none.
    EXPECT_EQ(paragraphAt(QStringLiteral("TITLE")).tabStops().size(), 1);
    EXPECT_TRUE(paragraphAt(QStringLiteral("Silence")).tabStops().isEmpty());

    const ScriptElementAttributes defaults = defaultPlainTextScreenplayElementAttributes();
    // There is one entry for each type: scene heading, action, character, parenthetical, dialogue,
    // transition and shot.
    EXPECT_EQ(defaults.size(), 7);
    const ParagraphStyle transition
        = defaults.value(JXPlainTextScreenplayTransition).value(ParagraphStyleAttributeName).value<ParagraphStyle>();
    EXPECT_EQ(transition.alignment(), TextAlignment::Right);
    EXPECT_DOUBLE_EQ(transition.tailIndent(), 440.64);
    EXPECT_DOUBLE_EQ(transition.maximumLineHeight(), 12);

    // Split by scene heading: the title block first, then one text per scene.
    const QList<MutableAttributedString> scenes
        = scriptComponentTextsFromPlainTextScreenplayString_scriptElementAttributes_separatedByElement(
            script, attributes, JXPlainTextScreenplaySceneHeading);
    QStringList sceneTexts;
    for (const MutableAttributedString& scene : scenes)
        sceneTexts.append(scene.string());
    // Each scene begins with its own heading and has no closing newline, so joining the three with
    // newlines gives back the full text checked above. Text before the first heading is kept as a
    // piece of its own.
    EXPECT_EQ(sceneTexts,
        QStringList({QStringLiteral("TITLE PAGE"), QStringLiteral("INT. HALL - DAY\nMary enters.\nMARY\nHello."),
            QStringLiteral("EXT. YARD - NIGHT\nSilence.")}));
    // An empty script gives no pieces at all, not a single empty one.
    EXPECT_TRUE(scriptComponentTextsFromPlainTextScreenplayString_scriptElementAttributes_separatedByElement(
        QString(), attributes, JXPlainTextScreenplaySceneHeading)
                    .isEmpty());
    EXPECT_EQ(initWithPlainTextScreenplayString_scriptElementAttributes(QString(), {}).length(), 0);
}

} // namespace plaintextscreenplaytest
