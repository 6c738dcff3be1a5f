// Compile styles: overriding project styles by name and kind, applying them with and without overriding the
// text's formatting, the styles handed to the RTF writer, and the options that delete text, wrap it in
// prefixes and suffixes, mark raw markup, wrap plain-text italics and remove first-line indents; checked
// against LibreOffice on a compiled RTF file.

#include "CompileEngineTestSupport.h"

#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/io/RtfWriter.h"
#include "support/ExternalTool.h"

#include <QFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace compilestylestest {

// The tests give each style its own point size, so the size found on a run afterwards tells which
// style won.
QFont fontOfSize(double size, bool italic = false)
{
    QFont font(QStringLiteral("Serif"));
    font.setPointSizeF(size);
    font.setItalic(italic);
    return font;
}

using compiletest::projectStyle;

// Builds the map form in which a format holds a style. The options go in first and the four fixed
// keys after them, so an option can't replace the ID, name, type or attributes. Type 1 is a
// character style; 0 and 2 both act as paragraph styles when matched against project styles.
QVariantMap compileStyle(const QString& id, const QString& name, qint64 type, const Attributes& attributes = {},
    const QVariantMap& options = {})
{
    QVariantMap style = options;
    style.insert(PLMCompileFormatStyleIdentifier, id);
    style.insert(PLMCompileFormatStyleName, name);
    style.insert(PLMCompileFormatStyleType, type);
    style.insert(PLMCompileFormatStyleAttributes, QVariant::fromValue(attributes));
    return style;
}

// Both indents are measured from the same edge, so the first line is flush with the rest when the
// two are equal: 72 and 72 move a whole block in, while 36 and 18 indent the first line by a
// further 18.
Attributes paragraphAttributes(double firstLine, double head = 0)
{
    ParagraphStyle style;
    style.setFirstLineHeadIndent(firstLine);
    style.setHeadIndent(head);
    return {{platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}};
}

// Takes the map by value, so the caller's attributes stay as they are and can serve as a base for
// several runs. An attribute already present is replaced.
Attributes with(Attributes attributes, const QString& name, const QVariant& value)
{
    attributes.insert(name, value);
    return attributes;
}

// The characters of the text that carry the attribute.
QString charactersWith(const AttributedString& text, const QString& name)
{
    // Tests whether the attribute is there, not what it holds: a run whose value is false or 0 is
    // counted too. That makes an empty result proof that no trace of a working mark is left.
    QString found;
    for (qsizetype i = 0; i < text.length(); ++i) {
        if (text.attribute(name, i).isValid())
            found += text.string().at(i);
    }
    return found;
}

// Fixture with a known set of project styles. Tests add compile styles, let the engine merge the
// two sets, and then look at the merged styles or at text run through one of the style steps.
class CompileStyles : public compiletest::CompileEngineTest {
protected:
    void SetUp() override
    {
        CompileEngineTest::SetUp();
        // IDs beginning with P or C belong to project styles, those beginning with K to compile
        // styles, so an ID in a result shows at once which side it came from. C-EMPH is the one
        // character style here.
        document->stylesManager().setStyles({projectStyle(QStringLiteral("P-HEAD"), QStringLiteral("Heading 1"), 0),
            projectStyle(QStringLiteral("C-EMPH"), QStringLiteral("Emphasis"), 1),
            projectStyle(QStringLiteral("P-BODY"), QStringLiteral("Body"), 2),
            projectStyle(QStringLiteral("P-QUOTE"), QStringLiteral("Block Quote"), 2),
            projectStyle(QStringLiteral("P-NOTE"), QStringLiteral("Note To Self"), 2)});
    }

    // Sets the styles and file type before preparing, because the merged styles depend on both: a
    // name override, for instance, applies to some types only. Other format options are kept, and
    // any earlier style list is replaced. Call it again after changing the project's styles, or
    // the engine keeps the merge it made before.
    void useStyles(const QVariantList& styles, quint64 type)
    {
        QVariantMap format = engine->formatCompileOptions();
        format.insert(PLMCompileFormatStyles, styles);
        engine->setFormatCompileOptions(format);
        engine->setCompileFileType(type);
        engine->prepareStylesForCompile();
    }

    // Changes one option and keeps the rest. It does not prepare the styles, so a style list set
    // this way takes effect when a whole compile prepares them, not in a direct call to a single
    // step.
    void setFormatOption(const QString& key, const QVariant& value)
    {
        QVariantMap format = engine->formatCompileOptions();
        format.insert(key, value);
        engine->setFormatCompileOptions(format);
    }

    // Lists the IDs in the order the engine holds them, which the tests compare as well as the
    // membership.
    QStringList engineStyleIDs()
    {
        QStringList ids;
        for (const JXStyleRef& style : engine->stylesManager().styles())
            ids << style->uuid();
        return ids;
    }
};

} // namespace compilestylestest

using namespace compilestylestest;

TEST_F(CompileStyles, CompileStylesOverrideProjectStylesOfTheSameNameAndKindIgnoringCase)
{
    // The list pairs each match with a near miss. K-HEAD has type 2 and the project's heading type
    // 0, yet they match, both being paragraph styles. K-HEAD-CHAR and K-EMPH-PARA share a name
    // with a project style but are of the other kind, and Poem has no namesake.
    QVariantMap format = engine->formatCompileOptions();
    format.insert(PLMCompileFormatStyles,
        QVariantList {compileStyle(QStringLiteral("K-HEAD"), QStringLiteral("heading 1"), 2),
            compileStyle(QStringLiteral("K-HEAD-CHAR"), QStringLiteral("HEADING 1"), 1),
            compileStyle(QStringLiteral("K-EMPH-PARA"), QStringLiteral("Emphasis"), 0),
            compileStyle(QStringLiteral("K-EMPH"), QStringLiteral("emphasis"), 1),
            compileStyle(QStringLiteral("K-NEW"), QStringLiteral("Poem"), 2)});
    engine->setFormatCompileOptions(format);
    engine->setCompileFileType(2);

    engine->prepareStylesForCompile();
    EXPECT_EQ(engine->compileToProjectStylesIDMap(),
        (QHash<QString, QString> {{QStringLiteral("K-HEAD"), QStringLiteral("P-HEAD")},
            {QStringLiteral("K-EMPH"), QStringLiteral("C-EMPH")}}));
    EXPECT_EQ(engine->overriddenProjectStylesIDs(), (QStringList {QStringLiteral("P-HEAD"), QStringLiteral("C-EMPH")}));
    // Overriding styles take their project style's place; the others follow.
    EXPECT_EQ(engineStyleIDs(),
        (QStringList {QStringLiteral("P-HEAD"), QStringLiteral("K-HEAD-CHAR"), QStringLiteral("K-EMPH-PARA"),
            QStringLiteral("C-EMPH"), QStringLiteral("K-NEW"), QStringLiteral("P-BODY"), QStringLiteral("P-QUOTE"),
            QStringLiteral("P-NOTE")}));
    // The merged style has the project style's ID but the compile style's content, seen here in
    // the lower-case name. Text that refers to P-HEAD thus picks up the new look without being
    // changed.
    EXPECT_EQ(engine->stylesManager().styleWithID(QStringLiteral("P-HEAD"))->name(), QStringLiteral("heading 1"));
    // A layout's compile style ID becomes the ID of the project style it stands for.
    MutableAttributedString prefix(
        QStringLiteral("Chapter"), {{JXParagraphStyleIDAttributeName, QStringLiteral("K-HEAD")}});
    // The swap edits the text in place by way of the map built during preparation, so it has to
    // run after it. Without the swap this text would refer to K-HEAD, an ID the merged styles no
    // longer hold.
    engine->swapCompileStyleIDsForProjectStyleIDsWhereNecessaryInText(prefix);
    EXPECT_EQ(prefix.attribute(JXParagraphStyleIDAttributeName, 0).toString(), QStringLiteral("P-HEAD"));

    // Preparing for a preview discards the earlier matches and makes none of its own: the 5
    // compile styles and 5 project styles stand side by side, 10 in all, where the full merge
    // above gave 5 + 5 - 2 = 8.
    engine->prepareStylesForCompileForPreviewOnly(true);
    EXPECT_TRUE(engine->compileToProjectStylesIDMap().isEmpty());
    EXPECT_TRUE(engine->overriddenProjectStylesIDs().isEmpty());
    EXPECT_EQ(engineStyleIDs().size(), 10);
}

TEST_F(CompileStyles, NameOverridesCountForWordProcessorOutputOnly)
{
    // Poem matches no project style, so it keeps the ID K-NEW for each file type, and its name is
    // the one thing that can differ.
    const QVariantMap style = compileStyle(QStringLiteral("K-NEW"), QStringLiteral("Poem"), 2, {},
        {{PLMCompileFormatStyleOverrideName, QStringLiteral("Verse")}});
    for (const quint64 type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 30}) {
        // Adds the type to any failure message in this pass of the loop, which otherwise would not
        // tell which of the types failed.
        SCOPED_TRACE(type);
        const bool overrides = type == 2 || type == 4 || type == 5 || type == 6;
        // Checks the helper's answer and then the name the engine really uses, so the two can't
        // drift apart unnoticed.
        EXPECT_EQ(PLMCompileDraftHelper::fileFormatSupportsStyleNameOverrides(type), overrides);
        useStyles({style}, type);
        EXPECT_EQ(engine->stylesManager().styleWithID(QStringLiteral("K-NEW"))->name(),
            overrides ? QStringLiteral("Verse") : QStringLiteral("Poem"));
    }
}

TEST_F(CompileStyles, ApplyingCompileStylesRestylesTextAndGivesUnstyledTextTheBodyStyle)
{
    // The font sizes 24 and 30 differ from those in the text, so restyled runs stand out. "Body
    // Text" is not the project's "Body", so K-BODY overrides nothing and keeps its own ID.
    useStyles({compileStyle(QStringLiteral("K-HEAD"), QStringLiteral("Heading 1"), 2,
                   {{platform::FontAttributeName, fontOfSize(24)}}, {{PLMCompileFormatStyleAffectsFontSize, true}}),
                  compileStyle(QStringLiteral("K-EMPH"), QStringLiteral("Emphasis"), 1,
                      {{platform::FontAttributeName, fontOfSize(30)}}, {{PLMCompileFormatStyleAffectsFontSize, true}}),
                  compileStyle(QStringLiteral("K-BODY"), QStringLiteral("Body Text"), 2)},
        2);
    const Attributes plain {{platform::FontAttributeName, fontOfSize(10)}};
    // Each run covers one case: unstyled body, a footnote in a character style, a heading, an
    // unknown style, and text that preserves its formatting. The footnote sits in the middle of
    // the first paragraph, directly after the body text, so it has to be kept apart from that
    // paragraph's style.
    MutableAttributedString text(QStringLiteral("Plain"), plain);
    text.append(AttributedString(QStringLiteral("Note"),
        with(with(plain, JXFootnoteAttributeName, qint64(1)), JXCharacterStyleIDAttributeName,
            QStringLiteral("C-EMPH"))));
    text.append(AttributedString(
        QStringLiteral("\nHead\n"), with(plain, JXParagraphStyleIDAttributeName, QStringLiteral("P-HEAD"))));
    text.append(AttributedString(
        QStringLiteral("Lost\n"), with(plain, JXParagraphStyleIDAttributeName, QStringLiteral("NOPE"))));
    // Uses the same project style as the heading above but a size of 9, so a result of 24 here
    // would mean that the preserve mark was ignored.
    Attributes kept {{platform::FontAttributeName, fontOfSize(9)}, {JXPreserveFormattingAttributeName, true},
        {JXParagraphStyleIDAttributeName, QStringLiteral("P-HEAD")}};
    text.append(AttributedString(QStringLiteral("Kept"), kept));

    const MutableAttributedString styled
        = engine
              ->attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
                  text, true, QStringLiteral("K-BODY"), QString());
    // Applying styles may change attributes but not characters. The lookups below find their run
    // by its word in the styled string, so they rely on this.
    ASSERT_EQ(styled.string(), text.string());
    // Takes the attributes at the first place the word occurs, so each word searched for has to
    // appear once in the text.
    const auto at = [&](const QString& found) { return styled.attributesAtIndex(styled.string().indexOf(found)); };
    const auto size = [](const Attributes& attributes) {
        return attributes.value(platform::FontAttributeName).value<QFont>().pointSizeF();
    };
    EXPECT_EQ(at(QStringLiteral("Plain")).value(JXParagraphStyleIDAttributeName).toString(), QStringLiteral("K-BODY"));
    EXPECT_EQ(size(at(QStringLiteral("Head"))), 24);
    // The heading keeps the project's ID although its size came from K-HEAD, since the merged
    // style goes under P-HEAD.
    EXPECT_EQ(at(QStringLiteral("Head")).value(JXParagraphStyleIDAttributeName).toString(), QStringLiteral("P-HEAD"));
    // The footnote is styled by itself and takes no body style.
    EXPECT_EQ(size(at(QStringLiteral("Note"))), 30);
    // The first paragraph around the note did take K-BODY, so a missing paragraph style here shows
    // that the body style went around the note instead of over the whole paragraph.
    EXPECT_FALSE(at(QStringLiteral("Note")).contains(JXParagraphStyleIDAttributeName));
    EXPECT_EQ(at(QStringLiteral("Note")).value(JXFootnoteAttributeName).toLongLong(), 1);
    // A style the engine does not hold is dropped (the run then counts as unstyled body text).
    EXPECT_EQ(at(QStringLiteral("Lost")).value(JXParagraphStyleIDAttributeName).toString(), QStringLiteral("K-BODY"));
    // Text that preserves its formatting keeps it and its style.
    EXPECT_EQ(size(at(QStringLiteral("Kept"))), 9);
    EXPECT_EQ(at(QStringLiteral("Kept")).value(JXParagraphStyleIDAttributeName).toString(), QStringLiteral("P-HEAD"));
    // These attributes are working marks of the styling step. If they stayed in the result, later
    // steps and the written output would carry them along.
    for (const QString& temporary : {QStringLiteral("TempParaStyle"), QStringLiteral("TempCharStyle")})
        EXPECT_TRUE(charactersWith(styled, temporary).isEmpty());

    // Without overriding, only text in overridden project styles changes, and nothing takes the body style.
    const MutableAttributedString kept2
        = engine
              ->attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
                  text, false, QStringLiteral("K-BODY"), QString());
    // The first run is unstyled and stays exactly as it was, even though a body style ID was
    // passed. The heading still goes from 10 to 24, because K-HEAD overrides its project style.
    EXPECT_EQ(kept2.attributesAtIndex(0), text.attributesAtIndex(0));
    EXPECT_EQ(size(kept2.attributesAtIndex(kept2.string().indexOf(QStringLiteral("Head")))), 24);

    // A format without styles changes nothing when not overriding.
    useStyles({}, 2);
    // Runs after the style list was emptied and prepared again, so no project style is overridden
    // any more and even the heading has to keep its size of 10.
    const MutableAttributedString unchanged
        = engine
              ->attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
                  text, false, QString(), QString());
    EXPECT_EQ(AttributedString(unchanged), AttributedString(text));
}

TEST_F(CompileStyles, PreservedTextInAStyleThatPreservesFormattingTakesTheCompileStyle)
{
    // Here the preserve mark belongs to the project style itself as well as to the text. In the
    // test before, the style had no such mark and the text kept its size; with the mark in the
    // style, the compile style may take over.
    JXStyleRef preserving = projectStyle(QStringLiteral("P-CODE"), QStringLiteral("Code Block"), 2,
        {{JXPreserveFormattingAttributeName, true}, {platform::FontAttributeName, fontOfSize(10)}});
    // Replaces the fixture's five styles with this one, and has to come before useStyles so that
    // the merge sees it.
    document->stylesManager().setStyles({preserving});
    useStyles({compileStyle(QStringLiteral("K-CODE"), QStringLiteral("Code Block"), 2,
                  {{platform::FontAttributeName, fontOfSize(8)}}, {{PLMCompileFormatStyleAffectsFontSize, true}})},
        2);
    const MutableAttributedString text(QStringLiteral("code"),
        {{platform::FontAttributeName, fontOfSize(10)}, {JXPreserveFormattingAttributeName, true},
            {JXParagraphStyleIDAttributeName, QStringLiteral("P-CODE")}});
    const MutableAttributedString styled
        = engine
              ->attributedStringWithCompileStylesAppliedFromAttributedString_overridesTextFormatting_bodyCompileParagraphStyleID_bodyCompileCharacterStyle(
                  text, true, QString(), QString());
    // The size goes from the text's own 10 to the compile style's 8, although the run is marked to
    // preserve its formatting.
    EXPECT_EQ(styled.attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 8);
    EXPECT_EQ(styled.attribute(JXParagraphStyleIDAttributeName, 0).toString(), QStringLiteral("P-CODE"));
}

TEST_F(CompileStyles, ARightIndentMatchingTheLeftMirrorsTheHeadIndentOnThePage)
{
    // Both styles ask for a mirrored right indent. Block Quote has a head indent of 36 to mirror,
    // Flush has none.
    useStyles({compileStyle(QStringLiteral("K-QUOTE"), QStringLiteral("Block Quote"), 2, paragraphAttributes(36, 36),
                   {{PLMCompileFormatStyleMatchRightIndentWithLeft, true}}),
                  compileStyle(QStringLiteral("K-FLUSH"), QStringLiteral("Flush"), 2, paragraphAttributes(0, 0),
                      {{PLMCompileFormatStyleMatchRightIndentWithLeft, true}})},
        2);
    const platform::PrintInfo page = engine->printInfoModifiedForPrinting();
    // The tail indent is measured from the left edge of the text area, so the mirrored value is
    // the text width less the head indent. With a text width of 468, an indent of 36 on the left
    // gives a tail at 432.
    const double expected = page.paperSize().width() - page.leftMargin() - page.rightMargin() - 36;
    ASSERT_GT(expected, 0);
    // Reads the tail indent from the merged style. The quote has to be looked up as P-QUOTE,
    // because it overrides a project style and took over its ID.
    const auto tailOf = [&](const QString& id) {
        return engine->stylesManager()
            .styleWithID(id)
            ->attributes()
            .value(platform::ParagraphStyleAttributeName)
            .value<ParagraphStyle>()
            .tailIndent();
    };
    EXPECT_DOUBLE_EQ(tailOf(QStringLiteral("P-QUOTE")), expected);
    // Without a left indent nothing is mirrored: the tail stays at 0 and is not set to the full
    // width of the page's text area.
    EXPECT_EQ(tailOf(QStringLiteral("K-FLUSH")), 0);
    // The option itself is carried over into the merged style, where later steps can still read
    // it.
    EXPECT_TRUE(engine->stylesManager()
                    .styleWithID(QStringLiteral("P-QUOTE"))
                    ->value(PLMCompileFormatStyleMatchRightIndentWithLeft)
                    .toBool());
}

TEST_F(CompileStyles, TheRTFStyleListHoldsAlwaysIncludedStylesNormalAndTheStylesUsed)
{
    // Flags a style for inclusion whether or not the text uses it. The reference is changed before
    // it is handed to the document's styles.
    JXStyleRef always = projectStyle(QStringLiteral("P-ALWAYS"), QStringLiteral("Caption"), 2);
    always->setValue(QStringLiteral("JXRTFStyleAlwaysIncludeInDocument"), true);
    // Turns a missing list into the word "none", so that the test can tell "no list at all" from a
    // list without entries.
    const auto names = [](const std::optional<QVariantList>& styles) {
        if (!styles)
            return QStringList {QStringLiteral("none")};
        QStringList list;
        for (const QVariant& style : *styles)
            list << style.toMap().value(JXStyleNameKey).toString();
        return list;
    };
    const MutableAttributedString unstyled(QStringLiteral("Text"));
    const MutableAttributedString headed(
        QStringLiteral("Text"), {{JXParagraphStyleIDAttributeName, QStringLiteral("P-HEAD")}});

    // There is no Normal style in this set. Text that uses no style then gets no list at all, and
    // the always-included Caption does not bring one about. As soon as the text uses Heading 1,
    // Caption comes along with it.
    document->stylesManager().setStyles(
        {always, projectStyle(QStringLiteral("P-HEAD"), QStringLiteral("Heading 1"), 0)});
    useStyles({}, 2);
    EXPECT_EQ(names(engine->rtfStylesForCompiledText(unstyled)), QStringList {QStringLiteral("none")});
    EXPECT_EQ(names(engine->rtfStylesForCompiledText(headed)),
        (QStringList {QStringLiteral("Caption"), QStringLiteral("Heading 1")}));

    // Adding Normal changes the outcome for unstyled text, which now gets a list. Normal also
    // comes before Heading 1 although it stands after it in the project, so the order is not
    // simply the project's.
    document->stylesManager().setStyles({always, projectStyle(QStringLiteral("P-HEAD"), QStringLiteral("Heading 1"), 0),
        projectStyle(QStringLiteral("P-NORMAL"), QStringLiteral("Normal"), 2)});
    // Needed again because the engine works with its own merged styles, which do not follow a
    // change in the document until they are prepared.
    useStyles({}, 2);
    EXPECT_EQ(names(engine->rtfStylesForCompiledText(unstyled)),
        (QStringList {QStringLiteral("Caption"), QStringLiteral("Normal")}));
    EXPECT_EQ(names(engine->rtfStylesForCompiledText(headed)),
        (QStringList {QStringLiteral("Caption"), QStringLiteral("Normal"), QStringLiteral("Heading 1")}));
}

TEST_F(CompileStyles, StylePrefixesWrapRunsAndParagraphsAndAreRawMarkupInHTMLOnly)
{
    // The quote has two pairs: one for the whole run of quoted paragraphs and one for each
    // paragraph in it. Code has a single pair, which goes around the characters themselves.
    const QVariantList styles {compileStyle(QStringLiteral("K-QUOTE"), QStringLiteral("Block Quote"), 2, {},
                                   {{PLMCompileFormatStylePrefixString, QStringLiteral("<blockquote>")},
                                       {PLMCompileFormatStyleSuffixString, QStringLiteral("</blockquote>")},
                                       {PLMCompileFormatStyleParagraphPrefixString, QStringLiteral("<p>")},
                                       {PLMCompileFormatStyleParagraphSuffixString, QStringLiteral("</p>")}}),
        compileStyle(QStringLiteral("K-CODE"), QStringLiteral("Code"), 1, {},
            {{PLMCompileFormatStylePrefixString, QStringLiteral("`")},
                {PLMCompileFormatStyleSuffixString, QStringLiteral("`")}})};
    // The text refers to the project's P-QUOTE, while Code has no project style to stand for and
    // is referred to by its compile ID.
    const Attributes quote {{JXParagraphStyleIDAttributeName, QStringLiteral("P-QUOTE")}};
    MutableAttributedString text(QStringLiteral("Intro "));
    text.append(AttributedString(QStringLiteral("see "), {{JXFootnoteAttributeName, qint64(1)}}));
    text.append(AttributedString(QStringLiteral("x"),
        {{JXFootnoteAttributeName, qint64(1)}, {JXCharacterStyleIDAttributeName, QStringLiteral("K-CODE")}}));
    text.append(AttributedString(QStringLiteral("\n")));
    text.append(AttributedString(QStringLiteral("A\nB\nC\n"), quote));
    text.append(AttributedString(QStringLiteral("Outro")));

    // Runs the same text as type 8 and as type 2. The characters have to come out alike, and just
    // the raw markup mark may differ.
    for (const quint64 type : {8, 2}) {
        SCOPED_TRACE(type);
        useStyles(styles, type);
        // Both steps below edit their argument, so each pass starts from a fresh copy; otherwise
        // the second would wrap text that is already wrapped.
        MutableAttributedString handled(text);
        engine->swapCompileStyleIDsForProjectStyleIDsWhereNecessaryInText(handled);
        engine->handleStylesOptionsForText(handled);
        // The run's prefix goes before the first paragraph's prefix, and its suffix after the last
        // paragraph's suffix but before the closing line feed. For "A\nB\nC\n" that puts the outer
        // pair around three inner pairs and leaves the line breaks between them.
        EXPECT_EQ(handled.string(),
            QStringLiteral("Intro see `x`\n<blockquote><p>A</p>\n<p>B</p>\n<p>C</p></blockquote>\nOutro"));
        // The note keeps its mark over the prefix and suffix put inside it.
        EXPECT_EQ(charactersWith(handled, JXFootnoteAttributeName), QStringLiteral("see `x`"));
        // The mark covers the inserted tags alone: not the letters A, B and C, not the line feeds,
        // and not the backticks inside the note. With type 2 nothing carries it.
        EXPECT_EQ(charactersWith(handled, PLMCompileRawMarkupStyleAttributeName),
            type == 8 ? QStringLiteral("<blockquote><p></p><p></p><p></p></blockquote>") : QString());
        // This marker serves the handling of notes as a temporary text, and must not remain among
        // the characters of the result.
        EXPECT_FALSE(handled.string().contains(QStringLiteral("FN_ANNOT_MARKER")));
    }
}

TEST_F(CompileStyles, DeletedStylesRemoveTheirParagraphsOrRuns)
{
    // One paragraph style and one character style are set to delete their text, as the two cut at
    // different bounds.
    useStyles({compileStyle(QStringLiteral("K-NOTE"), QStringLiteral("Note To Self"), 2, {},
                   {{PLMCompileFormatStyleDeleteText, true}}),
                  compileStyle(QStringLiteral("K-EMPH"), QStringLiteral("Emphasis"), 1, {},
                      {{PLMCompileFormatStyleDeleteText, true}})},
        2);
    MutableAttributedString text(QStringLiteral("Keep "));
    text.append(
        AttributedString(QStringLiteral("gone"), {{JXCharacterStyleIDAttributeName, QStringLiteral("C-EMPH")}}));
    text.append(AttributedString(QStringLiteral(" this.\n")));
    text.append(AttributedString(
        QStringLiteral("Private.\nAlso.\n"), {{JXParagraphStyleIDAttributeName, QStringLiteral("P-NOTE")}}));
    text.append(AttributedString(QStringLiteral("End.")));
    engine->handleStylesOptionsForText(text);
    // For the character style just the four letters go, so the spaces on both sides remain and
    // stand next to each other. For the paragraph style both paragraphs go with their line feeds,
    // so "End." follows directly without an empty line.
    EXPECT_EQ(text.string(), QStringLiteral("Keep  this.\nEnd."));
}

TEST_F(CompileStyles, PlainTextItalicsGetOneMarkerPairPerParagraphAndNeverTwo)
{
    useStyles({compileStyle(QStringLiteral("K-CODE"), QStringLiteral("Code"), 1, {},
                  {{PLMCompileFormatStylePrefixString, QStringLiteral("`")}})},
        7);
    // These options are set after the styles were prepared, which is enough, since the italics are
    // handled when the text is processed.
    setFormatOption(PLMCompileFormatPlainTextItalicsPrefixString, QStringLiteral("_"));
    setFormatOption(PLMCompileFormatPlainTextItalicsSuffixString, QStringLiteral("_"));
    const Attributes roman {{platform::FontAttributeName, fontOfSize(12)}};
    const Attributes italic {{platform::FontAttributeName, fontOfSize(12, true)}};
    // Both italic runs cross a line feed, one in the body and one inside a footnote, so each has
    // to be closed at the end of its paragraph and opened again in the next.
    MutableAttributedString text(QStringLiteral("a "), roman);
    text.append(AttributedString(QStringLiteral("b\nc"), italic));
    text.append(AttributedString(QStringLiteral(" d "), roman));
    text.append(AttributedString(QStringLiteral("e\nf"), with(italic, JXFootnoteAttributeName, qint64(1))));
    text.append(AttributedString(QStringLiteral(" g"), roman));
    engine->handleStylesOptionsForText(text);
    // The run "b\nc" becomes "_b_", a line feed and "_c_": the line feed stays outside the
    // markers. The spaces around the runs are roman and stay outside as well.
    const QString once = QStringLiteral("a _b_\n_c_ d _e_\n_f_ g");
    EXPECT_EQ(text.string(), once);
    // Handling the same text again must not add a second pair, although the letters are still
    // italic. Text can therefore pass through this step more than once.
    engine->handleStylesOptionsForText(text);
    EXPECT_EQ(text.string(), once);

    // A whole compile leaves none of its working marks behind.
    const std::shared_ptr<JXTextStorage> storage
        = document->mainTextStorageForBinderDocument(item(project->scenes.at(3)));
    ASSERT_TRUE(storage);
    // Gives the whole scene the italic font and drops its other attributes, so the compile sees a
    // single italic run.
    storage->setAttributes(italic, Range(0, storage->length()));
    useFormat({compiletest::sectionLayout(QStringLiteral("Plain"), false, true, 0, 0)},
        {{compiletest::SceneType, QStringLiteral("Plain")}});
    // Set after useFormat, so that the options end up in the format the compile reads. The style
    // list goes in without being prepared here; the compile does that itself.
    setFormatOption(PLMCompileFormatPlainTextItalicsPrefixString, QStringLiteral("_"));
    setFormatOption(PLMCompileFormatPlainTextItalicsSuffixString, QStringLiteral("_"));
    setFormatOption(PLMCompileFormatStyles,
        QVariantList {compileStyle(QStringLiteral("K-CODE"), QStringLiteral("Code"), 1, {},
            {{PLMCompileFormatStylePrefixString, QStringLiteral("`")}})});
    engine->setCompileFileType(7);
    const MutableAttributedString compiled
        = engine->compiledAttributedStringFromBinderDocuments({item(project->scenes.at(3))});
    // One pair around the whole sentence shows that the markers were added once in the course of
    // the complete compile.
    EXPECT_EQ(compiled.string(), QStringLiteral("_Rain fell._"));
    // Looks for the working marks of both the style step and the italics step; the name of a mark
    // that is left over is added to the failure message.
    for (const QString& temporary :
        {QStringLiteral("TempParaStyle"), QStringLiteral("TempCharStyle"), QStringLiteral("_TEMP_Italic_Attrib")})
        EXPECT_TRUE(charactersWith(compiled, temporary).isEmpty()) << temporary.toStdString();
}

TEST_F(CompileStyles, IndentOptionsFlattenTheStylesFirstParagraphAndTheParagraphAfter)
{
    // The heading flattens the paragraph after it. The quote flattens its own first paragraph, but
    // with the extra option only when the quote consists of a single paragraph.
    useStyles({compileStyle(QStringLiteral("K-HEAD"), QStringLiteral("Heading 1"), 2, {},
                   {{PLMCompileFormatStyleRemoveNextParagraphHeadIndent, true}}),
                  compileStyle(QStringLiteral("K-QUOTE"), QStringLiteral("Block Quote"), 2, {},
                      {{PLMCompileFormatStyleRemoveFirstParagraphHeadIndent, true},
                          {PLMCompileFormatStyleRemoveFirstIndentOnlyAffectsSingleParagraphs, true}})},
        2);
    // Builds one whole paragraph including its line feed. The line feed carries the same
    // attributes, so even a paragraph without text has an indent and a style to look at.
    const auto paragraph = [](const QString& string, double firstLine, double head, const QString& style = {}) {
        Attributes attributes = paragraphAttributes(firstLine, head);
        if (!style.isEmpty())
            attributes.insert(JXParagraphStyleIDAttributeName, style);
        return AttributedString(string + u'\n', attributes);
    };
    MutableAttributedString text;
    for (const AttributedString& part :
        {paragraph(QStringLiteral("Head"), 0, 0, QStringLiteral("P-HEAD")), paragraph(QString(), 0, 0),
            paragraph(QStringLiteral("After the head"), 36, 0), paragraph(QStringLiteral("Body"), 36, 0),
            paragraph(QStringLiteral("Q1"), 36, 0, QStringLiteral("P-QUOTE")),
            paragraph(QStringLiteral("Q2"), 36, 0, QStringLiteral("P-QUOTE")),
            paragraph(QStringLiteral("Between"), 36, 0),
            paragraph(QStringLiteral("Q3"), 36, 0, QStringLiteral("P-QUOTE")),
            paragraph(QStringLiteral("Head"), 0, 0, QStringLiteral("P-HEAD")),
            paragraph(QStringLiteral("Hanging"), 36, 18)})
        text.append(part);
    // Edits the text in place and works from the prepared styles, so useStyles has to come first.
    engine->applyFlattenNextIndentAfterStyleOptionsToTextIfNecessary(text);
    QList<double> indents;
    // Visits the first character of each paragraph. The text has to end in a line feed, as it does
    // here: without one, indexOf would return -1 at the end, start would go back to 0 and the loop
    // would not finish.
    for (qsizetype start = 0; start < text.length(); start = text.string().indexOf(u'\n', start) + 1)
        indents << text.attribute(platform::ParagraphStyleAttributeName, start)
                       .value<ParagraphStyle>()
                       .firstLineHeadIndent();
    // The empty paragraph after the heading is passed over, and "After the head" drops from 36 to
    // 0. Q1 and Q2 form a quote of two paragraphs and keep 36, while Q3 stands alone and gets 0.
    // "Hanging" goes to 18, its head indent, not to 0: flattening lines the first line up with the
    // others.
    EXPECT_EQ(indents, (QList<double> {0, 0, 0, 36, 36, 36, 36, 0, 0, 18}));
}

// A scene in project styles compiled to RTF: a deleted style's paragraphs are gone, the block quotes take the
// compile style's indents and italics, and the paragraph after each heading starts flush.
TEST_F(CompileStyles, CompiledStylesOpenInLibreOffice)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("xmllint");
    REQUIRE_TOOL("unzip");
    QVariantMap layout = compiletest::sectionLayout(QStringLiteral("Plain"), false, true, 0, 0);
    useFormat({layout}, {{compiletest::SceneType, QStringLiteral("Plain")}});
    // With both indents at 72 the block moves in as a whole and its first line does not stand out,
    // so it should show up as a left margin in the converted document.
    ParagraphStyle quoteParagraph;
    quoteParagraph.setFirstLineHeadIndent(72);
    quoteParagraph.setHeadIndent(72);
    // The styles are not prepared here, so this also tests that a compile does it. K-QUOTE has
    // type 0 and the project's Block Quote type 2; they match because both are paragraph styles.
    setFormatOption(PLMCompileFormatStyles,
        QVariantList {compileStyle(QStringLiteral("K-HEAD"), QStringLiteral("Heading 1"), 2,
                          {{platform::FontAttributeName, fontOfSize(18)}},
                          {{PLMCompileFormatStyleRemoveNextParagraphHeadIndent, true}}),
            compileStyle(QStringLiteral("K-QUOTE"), QStringLiteral("Block Quote"), 0,
                {{platform::FontAttributeName, fontOfSize(12, true)},
                    {platform::ParagraphStyleAttributeName, QVariant::fromValue(quoteParagraph)}}),
            compileStyle(QStringLiteral("K-NOTE"), QStringLiteral("Note To Self"), 2, {},
                {{PLMCompileFormatStyleDeleteText, true}})});

    // Body text has a first-line indent of 36. All the scene's paragraphs start from these
    // attributes, so a missing indent afterwards must come from a compile option or style.
    const Attributes body = with(paragraphAttributes(36), platform::FontAttributeName, fontOfSize(12));
    const auto styled = [&](const QString& id) { return with(body, JXParagraphStyleIDAttributeName, id); };
    // After each heading come two body paragraphs: the first should lose its indent and the second
    // keep it. The second of each pair proves that the option does not spread further.
    MutableAttributedString scene;
    scene.append(AttributedString(QStringLiteral("Heading One\n"), styled(QStringLiteral("P-HEAD"))));
    scene.append(AttributedString(QStringLiteral("First body.\nSecond body.\n"), body));
    scene.append(AttributedString(QStringLiteral("Quoted one.\nQuoted two.\n"), styled(QStringLiteral("P-QUOTE"))));
    scene.append(AttributedString(QStringLiteral("Private note.\n"), styled(QStringLiteral("P-NOTE"))));
    scene.append(AttributedString(QStringLiteral("Heading Two\n"), styled(QStringLiteral("P-HEAD"))));
    scene.append(AttributedString(QStringLiteral("Third body.\nFourth body."), body));
    const std::shared_ptr<JXTextStorage> storage
        = document->mainTextStorageForBinderDocument(item(project->scenes.at(3)));
    ASSERT_TRUE(storage);
    // Replaces the whole content of the stored scene, as the compile reads the document and not
    // the text built here.
    storage->replaceCharacters(Range(0, storage->length()), scene);

    engine->setCompileFileType(2);
    const MutableAttributedString text
        = engine->compiledAttributedStringFromBinderDocuments({item(project->scenes.at(3))});
    // Checked once here in the compiled text and again below in the converted document, so a
    // failure shows which side it comes from.
    EXPECT_FALSE(text.string().contains(QStringLiteral("Private note.")));
    for (const QString& temporary :
        {QStringLiteral("TempParaStyle"), QStringLiteral("TempCharStyle"), QStringLiteral("_TEMP_Italic_Attrib")})
        EXPECT_TRUE(charactersWith(text, temporary).isEmpty()) << temporary.toStdString();

    QString contentPath;
    // A fatal failure inside a helper ends just the helper. This macro ends the test too, so the
    // queries below do not run with a content path that was never set.
    ASSERT_NO_FATAL_FAILURE(compiletest::openedByLibreOffice(text, folder(), QStringLiteral("Styles"), &contentPath));
    const auto xpath = [&](const QString& expression) { return compiletest::xpathIn(contentPath, expression); };
    // Matching by local name avoids having to declare the document's namespaces for each query.
    const QString p = QStringLiteral("*[local-name()='p']");
    QString all = xpath(QStringLiteral("//%1").arg(p));
    // Removes the tags, so that a sentence split over several spans is found as continuous text.
    all.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    EXPECT_TRUE(all.contains(QStringLiteral("Quoted two.")));
    EXPECT_FALSE(all.contains(QStringLiteral("Private note.")));

    // Finds the first paragraph whose whole text equals the given one and returns the name of its
    // style. No match gives an empty string, and the texts must not contain an apostrophe, since
    // they are put between single quotes.
    const auto styleOf = [&](const QString& paragraphText) {
        return xpath(QStringLiteral("string((//%1[normalize-space(.)='%2'])[1]/@*[local-name()='style-name'])")
                         .arg(p, paragraphText));
    };
    // Reads one attribute from the named style's own entry. It does not follow a parent style, so
    // an empty answer means "not set here", and callers have to decide what that stands for.
    const auto property = [&](const QString& style, const QString& kind, const QString& name) {
        return xpath(QStringLiteral("string(//*[local-name()='style'][@*[local-name()='name']='%1']/"
                                    "*[local-name()='%2']/@*[local-name()='%3'])")
                         .arg(style, kind, name));
    };
    // Accepts a zero with or without sign, decimals and unit, such as "0cm" or "0.00in". "0.5in"
    // fails, because just zeros may follow the point.
    const auto isZero = [](const QString& length) {
        return QRegularExpression(QStringLiteral("^-?0(\\.0+)?[a-z]*$")).match(length).hasMatch();
    };
    // A paragraph that starts flush may have a text indent of zero or none written at all, so both
    // count.
    for (const QString& flush : {QStringLiteral("First body."), QStringLiteral("Third body.")}) {
        const QString indent
            = property(styleOf(flush), QStringLiteral("paragraph-properties"), QStringLiteral("text-indent"));
        EXPECT_TRUE(indent.isEmpty() || isZero(indent)) << flush.toStdString() << ": " << indent.toStdString();
    }
    // The opposite check: here a missing indent is a failure just like a zero. Without it, a
    // compile that removed every indent would pass the loop above.
    for (const QString& indented : {QStringLiteral("Second body."), QStringLiteral("Fourth body.")}) {
        const QString indent
            = property(styleOf(indented), QStringLiteral("paragraph-properties"), QStringLiteral("text-indent"));
        EXPECT_FALSE(indent.isEmpty() || isZero(indent)) << indented.toStdString();
    }
    for (const QString& quoted : {QStringLiteral("Quoted one."), QStringLiteral("Quoted two.")}) {
        const QString style = styleOf(quoted);
        // The block's indent of 72 is expected as a left margin. The exact length is left open and
        // just has to be something other than zero.
        const QString margin = property(style, QStringLiteral("paragraph-properties"), QStringLiteral("margin-left"));
        EXPECT_FALSE(margin.isEmpty() || isZero(margin)) << quoted.toStdString();
        // Italics stand in the paragraph's style or in the span that holds its text.
        QString italic = property(style, QStringLiteral("text-properties"), QStringLiteral("font-style"));
        // Looks at the first span directly inside the paragraph and reads that span's style
        // instead. If neither place names a font style, the string stays empty and the comparison
        // below fails.
        if (italic.isEmpty()) {
            const QString span = xpath(QStringLiteral(
                "string((//%1[normalize-space(.)='%2'])[1]/*[local-name()='span']/@*[local-name()='style-name'])")
                                           .arg(p, quoted));
            italic = property(span, QStringLiteral("text-properties"), QStringLiteral("font-style"));
        }
        EXPECT_EQ(italic, QStringLiteral("italic")) << quoted.toStdString();
    }
}
