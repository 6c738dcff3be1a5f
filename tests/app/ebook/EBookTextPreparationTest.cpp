/*
 * Builds small attributed strings and checks exactly what PLMEBookGenerator makes of them on the
 * way to e-book HTML. The first tests call its class functions directly: font-size markers and
 * script placeholders go into the text, and the matching functions take them out of the HTML and
 * turn numbered paragraph classes into script names. The tests on notes use a fixture instead,
 * since footnote conversion needs a generator object joined to a compile engine. That generator
 * keeps its note counters from one conversion to the next, so the order of the convert calls
 * decides the expected numbers.
 */
#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compile/PLMEBookGenerator.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/FontManager.h"

#include <QFont>

using compiletest::CompileEngineTest;

namespace ebooktextpreparationtest {

// Sets the point size again after asking for the user font, so the size is the one requested
// whatever the font manager returns; the padding test compares it exactly.
QFont fontAt(double size)
{
    QFont font = platform::FontManager::userFont(size);
    font.setPointSizeF(size);
    return font;
}

// The font goes in last, so a font already in extra is replaced by the one of the given size.
platform::AttributedString run(const QString& text, double size, const platform::Attributes& extra = {})
{
    platform::Attributes attributes = extra;
    attributes.insert(platform::FontAttributeName, fontAt(size));
    return platform::AttributedString(text, attributes);
}

platform::AttributedString joinedRuns(std::initializer_list<platform::AttributedString> parts)
{
    platform::MutableAttributedString text;
    for (const platform::AttributedString& part : parts)
        text.append(part);
    return text;
}

platform::ParagraphStyle indented(double firstLine, double head = 0)
{
    platform::ParagraphStyle style;
    style.setFirstLineHeadIndent(firstLine);
    style.setHeadIndent(head);
    return style;
}

QVariantMap element(const QString& title, const platform::ParagraphStyle& style)
{
    return {{QStringLiteral("title"), title},
        {QStringLiteral("attributes"),
            QVariant::fromValue(
                platform::Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)},
                    {platform::FontAttributeName, fontAt(12)}})}};
}

// Without a paragraph style at the index, the empty variant converts to a default style, so the
// result is that style's indent and not a failure.
double firstLineIndentAt(const platform::AttributedString& text, qsizetype index)
{
    return text.attribute(platform::ParagraphStyleAttributeName, index)
        .value<platform::ParagraphStyle>()
        .firstLineHeadIndent();
}

} // namespace ebooktextpreparationtest

using namespace ebooktextpreparationtest;

TEST(EBookTextPreparation, FontSizePaddingMakesTheBaseSizeDominant)
{
    const QString& marker = PLMEBookGenerator::fontSizePaddingMarker();
    // The marker length is the divisor in the counts worked out below, so the test stops here if
    // it changes.
    ASSERT_EQ(marker.length(), 30);
    // 20 characters at 14 points and 5 at 12: (20 - 5 + 10) / 30 rounds up to one marker; a paragraph all
    // at 14 points has one size and gets none; one that mixes sizes but is mostly at 12 neither.
    platform::MutableAttributedString text(joinedRuns({run(QString(20, 'a'), 14), run("bbbbb", 12), run("\n", 12),
        run("all fourteen\n", 14), run(QString(20, 'c'), 12), run("dd", 14)}));
    // A raw-markup run at the paragraph start must not pass its attribute to the markers.
    text.addAttribute(PLMCompileRawMarkupStyleAttributeName, QStringLiteral("raw"), platform::Range(0, 3));
    text.addAttribute(JXPreserveFormattingAttributeName, 1, platform::Range(0, 3));
    // Edits the text in place. The two attributes set above cover characters 0 to 2, exactly where
    // the marker is inserted.
    PLMEBookGenerator::addFontSizePaddingToText_forParagraphsNotMatchingBaseFontSize(text, 12);
    EXPECT_EQ(text.string(), marker + QString(20, 'a') + "bbbbb\nall fourteen\n" + QString(20, 'c') + "dd");
    const platform::Attributes markerAttributes = text.attributesAtIndex(0);
    EXPECT_FALSE(markerAttributes.contains(PLMCompileRawMarkupStyleAttributeName));
    EXPECT_FALSE(markerAttributes.contains(JXPreserveFormattingAttributeName));
    // The marker takes the base size and not the 14 points of the character it precedes. That is
    // what tips the balance: 30 + 5 characters at 12 points against 20 at 14.
    EXPECT_EQ(markerAttributes.value(platform::FontAttributeName).value<QFont>().pointSizeF(), 12);

    // 70 characters more than at the base size need three markers.
    platform::MutableAttributedString wide(joinedRuns({run(QString(75, 'x'), 18), run("yyyyy", 12)}));
    // (75 - 5 + 10) / 30 is 2.67, rounded up to three. Two markers would give 60 + 5 = 65
    // characters at 12 points, still fewer than the 75 at 18; three give 95.
    PLMEBookGenerator::addFontSizePaddingToText_forParagraphsNotMatchingBaseFontSize(wide, 12);
    EXPECT_TRUE(wide.string().startsWith(marker.repeated(3) + "x"));

    QString html = "<p class=\"p1\">" + marker + marker + "Text</p>";
    // Also works in place, and must take out markers that follow each other directly, as a long
    // paragraph gets several.
    PLMEBookGenerator::removeFontSizePaddingFromString(html);
    EXPECT_EQ(html, "<p class=\"p1\">Text</p>");
}

TEST(EBookTextPreparation, ScriptPlaceholdersClassesAndStylesheet)
{
    // Action and dialogue compare equal (only their tab stops differ), and so do shot and action: they
    // are shifted 18 and 36 points beyond the largest first-line indent (72).
    platform::ParagraphStyle action = indented(0);
    platform::ParagraphStyle dialogue = indented(0);
    dialogue.addTabStop(platform::TextTab(platform::TextAlignment::Left, 100));
    platform::ParagraphStyle shot = indented(0);
    shot.addTabStop(platform::TextTab(platform::TextAlignment::Left, 200));
    const QVariantList elements {element("Scene Heading", indented(72)), element("Action", action),
        element("Dialogue", dialogue), element("Shot", shot)};
    const platform::AttributedString body("Dialogue line\n",
        platform::Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(dialogue)}});
    const platform::AttributedString prepared = PLMEBookGenerator::
        attributedStringWithScriptFormattingPlaceholdersFromText_scriptNamesAndAttributes_maximumNumberOfPlaceholders(
            body, elements, 10);
    // Four elements give four placeholder paragraphs: the start line stands for the first, the end
    // line for the last, and plain ones for those between. The start line has 33 characters and a
    // line break, so the next paragraphs begin at 34, 46 and 58, the indexes used below.
    EXPECT_EQ(prepared.string(),
        "--PLM_SCRIPT_PLACEHOLDER_STARTS--\nplaceholder\nplaceholder\n--PLM_SCRIPT_PLACEHOLDER_ENDS--\nDialogue "
        "line\n");
    EXPECT_EQ(firstLineIndentAt(prepared, 0), 72);
    EXPECT_EQ(firstLineIndentAt(prepared, 34), 0);
    // Dialogue would look the same as Action, so it gets 72 + 18 = 90; Shot gets 72 + 36 = 108.
    EXPECT_EQ(firstLineIndentAt(prepared, 46), 90);
    EXPECT_EQ(firstLineIndentAt(prepared, 58), 108);
    // The body's own dialogue paragraph is shifted by the same amount, so it still matches its
    // placeholder. The index is that of the last letter before the line break.
    EXPECT_EQ(firstLineIndentAt(prepared, prepared.length() - 2), 90);

    // The maximum limits the placeholders; a single one carries the first placeholder text.
    const platform::AttributedString single = PLMEBookGenerator::
        attributedStringWithScriptFormattingPlaceholdersFromText_scriptNamesAndAttributes_maximumNumberOfPlaceholders(
            body, elements, 1);
    // With one placeholder there is no end line, so the removal below has to cope with a start
    // line alone.
    EXPECT_EQ(single.string(), "--PLM_SCRIPT_PLACEHOLDER_STARTS--\nDialogue line\n");

    // The leading p may be missing or a capital, and a tab or nothing at all may stand before the
    // brace. An indented rule, a line without a brace and a lone dot yield no name.
    const QStringList classes = PLMEBookGenerator::pClassNamesFromScriptCSSString(
        "p.scene-heading { x: y; }\n.Lyrics\t{a:b}\n  p.indented { }\nP.action{ }\nno brace\n.");
    EXPECT_EQ(classes, (QStringList {"scene-heading", "Lyrics", "action"}));

    const QString html
        = "<body>\n<p class=\"p1\">--PLM_SCRIPT_PLACEHOLDER_STARTS--</p>\n<p class=\"p2\">placeholder</p>\n"
          "<P CLASS=\"p3\">--PLM_SCRIPT_PLACEHOLDER_ENDS--</p>\n<p class=\"p2\">Text</p>\n"
          "<p class=\"p4\">Other</p>\n</body>";
    // Starts at a value the function would not report, so a count that is never written shows up.
    qsizetype created = -1;
    // The placeholders' classes p1, p2 and p3 pair up in order with the three names, so p2 becomes
    // action in the body text. The class p4 had no placeholder and stays. The capital P and CLASS
    // in the end line must be recognised too.
    EXPECT_EQ(
        PLMEBookGenerator::
            htmlStringByRemovingScriptFormattingPlaceholdersFromString_initialParagraphClassNames_numberOfClassesCreated(
                html, {"scene-heading", "action", "character"}, &created),
        "<body>\n\n<p class=\"action\">Text</p>\n<p class=\"p4\">Other</p>\n</body>");
    EXPECT_EQ(created, 3);
    EXPECT_EQ(
        PLMEBookGenerator::
            htmlStringByRemovingScriptFormattingPlaceholdersFromString_initialParagraphClassNames_numberOfClassesCreated(
                "<p class=\"p1\">--PLM_SCRIPT_PLACEHOLDER_STARTS--</p><p class=\"p1\">Only</p>", {"shot"}, &created),
        "<p class=\"shot\">Only</p>");
    EXPECT_EQ(created, 1);
    // HTML without placeholders comes back unchanged, and the count is set to 0 over the 1 left by
    // the previous call.
    EXPECT_EQ(
        PLMEBookGenerator::
            htmlStringByRemovingScriptFormattingPlaceholdersFromString_initialParagraphClassNames_numberOfClassesCreated(
                "<p>No placeholders</p>", {"shot"}, &created),
        "<p>No placeholders</p>");
    EXPECT_EQ(created, 0);

    QString sheet = "body { margin: 0; }\n";
    for (int i = 1; i <= 8; ++i)
        sheet += QStringLiteral("p.p%1 {margin: %1px;}\n").arg(i);
    sheet += "p.p9 {margin: 9px;}\n";
    // Replaces the rules p1 to p8 with the script CSS at the place where they stood; p9 lies
    // beyond the count of 8 and remains.
    EXPECT_EQ(PLMEBookGenerator::cssStringByInsertingCustomScriptClassesString_scriptCSS_numberOfClassesToReplace(
                  sheet, "p.action { }\np.shot { }", 8),
        "body { margin: 0; }\np.action { }\np.shot { }\np.p9 {margin: 9px;}\n");
    // There is no numbered rule to replace here, so the script CSS is not inserted either.
    EXPECT_EQ(PLMEBookGenerator::cssStringByInsertingCustomScriptClassesString_scriptCSS_numberOfClassesToReplace(
                  "body { }", "p.action { }", 1),
        "body { }");
}

TEST(EBookTextPreparation, FirstLineIndentsAndAnchorPrefixes)
{
    const platform::AttributedString text = joinedRuns({platform::AttributedString("none\n"),
        platform::AttributedString("zero\n",
            platform::Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(indented(0, 10))}}),
        platform::AttributedString("kept",
            platform::Attributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(indented(18))}})});
    // Character 0 has no paragraph style at all, 6 lies in the paragraph with an explicit zero
    // indent and 11 in the one indented by 18.
    const platform::AttributedString fixed
        = PLMEBookGenerator::attributedStringWithFirstLineIndentsFixedForEBookHTML(text);
    // A first-line indent of zero becomes 0.01, also where a style has to be added first; other
    // values of the style, such as the head indent of 10, are kept.
    EXPECT_DOUBLE_EQ(firstLineIndentAt(fixed, 0), 0.01);
    EXPECT_DOUBLE_EQ(firstLineIndentAt(fixed, 6), 0.01);
    EXPECT_EQ(
        fixed.attribute(platform::ParagraphStyleAttributeName, 6).value<platform::ParagraphStyle>().headIndent(), 10);
    EXPECT_EQ(firstLineIndentAt(fixed, 11), 18);

    // The anchor is removed only as a complete prefix: one at the end of the title, or one never
    // closed, is left alone.
    EXPECT_EQ(PLMEBookGenerator::stringWithoutAnchorPrefix("{$PLM_ANCHOR::fn3$END_PLM_ANCHOR}Title"), "Title");
    EXPECT_EQ(PLMEBookGenerator::stringWithoutAnchorPrefix("Title{$PLM_ANCHOR::fn3$END_PLM_ANCHOR}"),
        "Title{$PLM_ANCHOR::fn3$END_PLM_ANCHOR}");
    EXPECT_EQ(PLMEBookGenerator::stringWithoutAnchorPrefix("{$PLM_ANCHOR::open"), "{$PLM_ANCHOR::open");
}

class EBookNotesTest : public CompileEngineTest {
protected:
    // The number is what the reader sees, the ID goes into the anchors; both count from 1.
    void SetUp() override
    {
        CompileEngineTest::SetUp();
        generator.setCompileDraftHelper(engine);
        generator.eBookFootnoteNumber = 1;
        generator.eBookFootnoteID = 1;
    }

    // Changes one key in a copy of the current options and hands the whole map back, so the other
    // format options survive.
    void setFormatOption(const QString& key, const QVariant& value)
    {
        QVariantMap format = engine->formatCompileOptions();
        format.insert(key, value);
        engine->setFormatCompileOptions(format);
    }

    platform::AttributedString withNotes(const QStringList& parts)
    {
        // Even parts are body text, odd parts inline footnotes.
        platform::MutableAttributedString text;
        // A part's position alone decides its kind, so two notes in a row need an empty part
        // between them.
        for (qsizetype i = 0; i < parts.size(); ++i) {
            platform::Attributes attributes {{platform::FontAttributeName, fontAt(12)}};
            if (i % 2 == 1)
                attributes.insert(JXFootnoteAttributeName, true);
            text.append(platform::AttributedString(parts.at(i), attributes));
        }
        return text;
    }

    // The file name ends up in the links back from the notes and the title in the chapter heading
    // above them. A null notes pointer leaves the notes inline.
    platform::AttributedString convert(
        const platform::AttributedString& text, const QString& file, platform::MutableAttributedString* notes)
    {
        return generator
            .attributedStringWithFootnoteLinksFromAttributedString_eBookTitleInfo_footnotesText_mostCommonTextFont_baseAlignment(
                text,
                QVariantMap {{QStringLiteral("FullTitle"), QVariant(file + " title")},
                    {QStringLiteral("Filename"), QVariant(file)}},
                notes, fontAt(12), platform::TextAlignment::Justified);
    }

    // googletest builds a new fixture for each test, so counters advanced by one test do not reach
    // the next.
    PLMEBookGenerator generator;
};

TEST_F(EBookNotesTest, NotesGroupedByChapterMoveToTheNotesPageBehindLinkedMarkers)
{
    setFormatOption(PLMCompileFormatGroupEndnotesByChapter, true);
    platform::MutableAttributedString notes;
    const platform::AttributedString first
        = convert(withNotes({"One", " first note ", " two", "second", " three", "   ", "."}), "body.xhtml", &notes);
    // A note of spaces still takes a number and an anchor, as the third one does.
    EXPECT_EQ(first.string(),
        "One{$PLM_ANCHOR::fn1$END_PLM_ANCHOR}1 two{$PLM_ANCHOR::fn2$END_PLM_ANCHOR}2 three"
        "{$PLM_ANCHOR::fn3$END_PLM_ANCHOR}3.");
    const qsizetype marker = first.string().indexOf("}1") + 1;
    EXPECT_EQ(first.attribute(platform::LinkAttributeName, marker).toString(), "footnotes.xhtml#fn1");
    EXPECT_EQ(first.attribute(platform::SuperscriptAttributeName, marker).toInt(), 1);
    // Character 3 opens the anchor text right after "One"; the link covers the visible number, not
    // the anchor.
    EXPECT_FALSE(first.attribute(platform::LinkAttributeName, 3).isValid());
    EXPECT_FALSE(first.attribute(JXFootnoteAttributeName, marker).isValid());
    // Grouped by chapter, the number starts again at 1, while the ID goes on to 4 so that anchors
    // stay unique in the shared notes page.
    EXPECT_EQ(generator.eBookFootnoteNumber, 1);
    EXPECT_EQ(generator.eBookFootnoteID, 4);

    const platform::AttributedString second = convert(withNotes({"Next", "fourth"}), "body1.xhtml", &notes);
    EXPECT_EQ(second.string(), "Next{$PLM_ANCHOR::fn4$END_PLM_ANCHOR}1");
    // The second conversion appends to the same notes after a blank line. Spaces around a note are
    // trimmed, which leaves the third entry with its label alone.
    EXPECT_EQ(notes.string(),
        "body.xhtml title\n{$PLM_ANCHOR::fn1$END_PLM_ANCHOR}1. first note\n{$PLM_ANCHOR::fn2$END_PLM_ANCHOR}2. second\n"
        "{$PLM_ANCHOR::fn3$END_PLM_ANCHOR}3. \n\nbody1.xhtml title\n{$PLM_ANCHOR::fn4$END_PLM_ANCHOR}1. fourth");
    // Both the digit and the full stop link back to the text, the space after them does not.
    const qsizetype label = notes.string().indexOf("}2.") + 1;
    EXPECT_EQ(notes.attribute(platform::LinkAttributeName, label).toString(), "body.xhtml#fn2");
    EXPECT_EQ(notes.attribute(platform::LinkAttributeName, label + 1).toString(), "body.xhtml#fn2");
    EXPECT_FALSE(notes.attribute(platform::LinkAttributeName, label + 2).isValid());
    EXPECT_EQ(notes.attribute(platform::LinkAttributeName, notes.string().indexOf("}1. fourth") + 1).toString(),
        "body1.xhtml#fn4");
    // The chapter heading is bold, with twice its size as space before it.
    EXPECT_TRUE(notes.attribute(platform::FontAttributeName, 0).value<QFont>().bold());
    EXPECT_EQ(notes.attribute(platform::ParagraphStyleAttributeName, 0)
                  .value<platform::ParagraphStyle>()
                  .paragraphSpacingBefore(),
        24);
}

TEST_F(EBookNotesTest, MarkerStyleFiveAndNotesLeftInline)
{
    setFormatOption(PLMCompileFormatEndnotesStyle, 5);
    platform::MutableAttributedString notes;
    convert(withNotes({"A", "note", "b", "other"}), "body.xhtml", &notes);
    EXPECT_TRUE(notes.string().contains("}* note\n")) << notes.string().toStdString();
    // Grouping is not switched on here, so two notes move the number from 1 to 3 and it is not
    // reset.
    EXPECT_EQ(generator.eBookFootnoteNumber, 3);

    // Without a notes text they stay in the text as inline notes; a text without notes is unchanged.
    const platform::AttributedString inlineNotes = convert(withNotes({"A", "note"}), "body.xhtml", nullptr);
    EXPECT_FALSE(inlineNotes.string().contains("PLM_ANCHOR"));
    // The notes text already has content from the first conversion; a text without notes still
    // passes through as it is.
    EXPECT_EQ(convert(withNotes({"Plain"}), "body.xhtml", &notes).string(), "Plain");
}
