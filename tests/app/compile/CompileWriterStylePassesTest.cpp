// The format's block quote, code block, caption and code span styles becoming MultiMarkdown marks, and the
// project's script elements becoming paragraph styles for RTF-based output.

#include "CompileEngineTestSupport.h"

#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileScriptFormatting.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/styles/JXStyle.h"
#include "framework/styles/JXStylesManager.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextAttachment.h"
#include "platform/text/TextBlock.h"

#include <QColor>
#include <QFont>
#include <gtest/gtest.h>

using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace {

// Paragraphs given as (text, paragraph style ID); "@" stands for an image, "#" for a one-cell table.
MutableAttributedString paragraphs(const QList<std::pair<QString, QString>>& list)
{
    MutableAttributedString text;
    for (const auto& [string, styleID] : list) {
        Attributes attributes;
        QString content = string;
        if (string == QLatin1String("@")) {
            // An image needs both the attachment character as its text and the attachment
            // attribute on it.
            content = QString(platform::AttachmentCharacter);
            attributes.insert(platform::AttachmentAttributeName, QVariant::fromValue(platform::TextAttachment::make()));
        } else if (string == QLatin1String("#")) {
            // The table exists only in the paragraph style. The text of the paragraph stays "#",
            // so offsets count it as one character.
            platform::ParagraphStyle style;
            style.setTextBlocks(
                {std::make_shared<platform::TextTableBlock>(std::make_shared<platform::TextTable>(1), 0, 1, 0, 1)});
            attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
        }
        // Without a style ID the attribute is left out altogether. The tests tell a missing style
        // by an invalid value, which an empty string would not give.
        if (!styleID.isEmpty())
            attributes.insert(JXParagraphStyleIDAttributeName, styleID);
        // The line break takes the same attributes as the text, so the style covers the whole
        // paragraph including its end.
        text.append(MutableAttributedString(content + QLatin1Char('\n'), attributes));
    }
    return text;
}

// Reads the mark at the first character of the paragraph, counted from 0. An unmarked paragraph
// gives 0, because an invalid QVariant converts to 0.
int blockKindOfParagraph(const MutableAttributedString& text, int paragraph)
{
    const QStringList lines = text.string().split(QLatin1Char('\n'));
    qsizetype at = 0;
    // Adds 1 per paragraph for the line break that split removes. In "a\nb\nc\n", paragraph 2
    // starts at (1 + 1) + (1 + 1) = 4.
    for (int i = 0; i < paragraph; ++i)
        at += lines.at(i).size() + 1;
    return text.attribute(JXMultiMarkdownBlockStyleAttributeName, at).toInt();
}

// All four keys are always present, with an empty ID for a style the test does not use. Paragraphs
// without a style must not be taken for a match with such an empty ID.
QVariantMap mmdFormat(const QString& quote, const QString& code, const QString& caption, const QString& span = {})
{
    return {{PLMCompileFormatMMDBlockQuoteStyleID, quote}, {PLMCompileFormatMMDCodeBlockStyleID, code},
        {PLMCompileFormatMMDCaptionStyleID, caption}, {PLMCompileFormatMMDCodeSpanStyleID, span}};
}

} // namespace

// The expected kinds are 1 for a quote, 2 for a caption, 3 for code and 0 for no mark. When one
// style serves two purposes the quote wins, over code as well as over a caption.
TEST(CompileMultiMarkdownStyles, BlockStylesFollowTheFormatAndCaptionsNeedAnImageOrTableBeside)
{
    struct Case {
        const char* name;
        quint64 type;
        QVariantMap format;
        QList<std::pair<QString, QString>> text;
        QList<int> kinds; // per paragraph
    };
    const QString Q = QStringLiteral("Q"), C = QStringLiteral("C"), K = QStringLiteral("K");
    const QString none;
    // A caption counts only directly below or above an image or table; one ordinary paragraph
    // between them is enough to lose the mark. In the case with the caption on the quote's style
    // an image does stand beside it, and the result is still 1. The last two rows vary the output
    // type: 11 is marked like 30, while 0 leaves the text alone.
    const QList<Case> cases = {
        {"quote and code", 30, mmdFormat(Q, C, K), {{"a", Q}, {"b", C}, {"c", none}}, {1, 3, 0}},
        {"code on the quote's style is a quote", 30, mmdFormat(Q, Q, K), {{"a", Q}}, {1}},
        {"caption under an image", 30, mmdFormat(Q, C, K), {{"@", none}, {"cap", K}}, {0, 2}},
        {"caption above a table", 30, mmdFormat(Q, C, K), {{"cap", K}, {"#", none}}, {2, 0}},
        {"caption between ordinary paragraphs", 30, mmdFormat(Q, C, K), {{"a", none}, {"cap", K}, {"b", none}},
            {0, 0, 0}},
        {"an image two paragraphs away", 30, mmdFormat(Q, C, K), {{"@", none}, {"a", none}, {"cap", K}}, {0, 0, 0}},
        {"caption on the quote's style", 30, mmdFormat(Q, C, Q), {{"@", none}, {"cap", Q}}, {0, 1}},
        {"HTML5 e-book", 11, mmdFormat(Q, C, K), {{"a", Q}}, {1}},
        {"RTF output", 0, mmdFormat(Q, C, K), {{"a", Q}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine per case keeps the type and format of one row from reaching the next.
        PLMCompileDraftHelper engine;
        engine.setCompileFileType(c.type);
        engine.setFormatCompileOptions(c.format);
        MutableAttributedString text = paragraphs(c.text);
        // Changes the text in place, so the offsets below are worked out from the text as it is
        // afterwards.
        engine.replaceStylesWithMultiMarkdownBlockAndSpanStylesIfNecessary(text);
        // Each row needs one kind per paragraph: a longer list would read past the end of c.text,
        // and a shorter one would leave paragraphs unchecked.
        for (int i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(blockKindOfParagraph(text, i), c.kinds.at(i)) << "paragraph " << i;
            // A marked paragraph loses its style; the others keep theirs.
            const QStringList lines = text.string().split(QLatin1Char('\n'));
            qsizetype at = 0;
            for (int j = 0; j < i; ++j)
                at += lines.at(j).size() + 1;
            // The style ID has to go once the mark has taken its place. An unmarked paragraph is
            // checked only if it had a style to keep.
            if (c.kinds.at(i))
                EXPECT_FALSE(text.attribute(JXParagraphStyleIDAttributeName, at).isValid());
            else if (!c.text.at(i).second.isEmpty())
                EXPECT_EQ(text.attribute(JXParagraphStyleIDAttributeName, at).toString(), c.text.at(i).second);
        }
    }
}

TEST(CompileMultiMarkdownStyles, CodeSpansLoseColoursAndSmallCapsButKeepTheirFont)
{
    PLMCompileDraftHelper engine;
    engine.setCompileFileType(30);
    // Only the code span style is set, so the block styles play no part here.
    engine.setFormatCompileOptions(mmdFormat({}, {}, {}, QStringLiteral("SPAN")));
    QFont bold(QStringLiteral("Serif"));
    bold.setBold(true);
    MutableAttributedString text(QStringLiteral("call f() now\n"));
    // Covers "f()", positions 5 to 7. The checks read position 6, inside the span, and position 1,
    // inside "call", which carries another character style.
    const Range span(5, 3);
    text.addAttributes({{JXCharacterStyleIDAttributeName, QStringLiteral("SPAN")},
                           {platform::ForegroundColorAttributeName, QColor(Qt::red)},
                           {platform::BackgroundColorAttributeName, QColor(Qt::yellow)},
                           {PLMCompileSmallCapsAttributeName, true}, {platform::FontAttributeName, bold}},
        span);
    text.addAttribute(JXCharacterStyleIDAttributeName, QStringLiteral("OTHER"), Range(0, 4));
    engine.replaceStylesWithMultiMarkdownBlockAndSpanStylesIfNecessary(text);

    EXPECT_EQ(text.attribute(JXMultiMarkdownSpanStyleAttributeName, 6).toInt(), 1);
    // Small caps and both colours are removed together with the style ID. The font is not in this
    // list: the next check needs bold to survive.
    for (const QString& gone : {JXCharacterStyleIDAttributeName, platform::ForegroundColorAttributeName,
             platform::BackgroundColorAttributeName, PLMCompileSmallCapsAttributeName})
        EXPECT_FALSE(text.attribute(gone, 6).isValid()) << gone.toStdString();
    EXPECT_TRUE(text.attribute(platform::FontAttributeName, 6).value<QFont>().bold());
    EXPECT_FALSE(text.attribute(JXMultiMarkdownSpanStyleAttributeName, 1).isValid());
    EXPECT_EQ(text.attribute(JXCharacterStyleIDAttributeName, 1).toString(), QStringLiteral("OTHER"));
}

namespace {

// Returns a list of its own to each caller, so a test can change elements by index without
// touching another test.
JXScreenplayTextHelper::ElementList screenplayElements()
{
    return JXScreenplayTextHelper::defaultScreenplayElementsForLanguage(QStringLiteral("en"));
}

// Works out the attributes from the list as passed. A test that changes elements therefore does so
// first and then asks for attributes, so that the text matches the list it later hands to the
// pass.
Attributes elementAttributes(const JXScreenplayTextHelper::ElementList& elements, qint64 index)
{
    JXScreenplayTextHelper helper;
    helper.setScriptElements(elements);
    return helper.scriptElementAttributes().value(index);
}

} // namespace

TEST(CompileScriptwritingStyles, ParagraphsInElementsCarryTheirStylesAndEveryElementIsListed)
{
    JXScreenplayTextHelper::ElementList elements = screenplayElements();
    // The test works with elements 0, 1 and 2.
    ASSERT_GE(elements.size(), 3);
    // A delimited element: never bold, italic only as asked, never capitals.
    elements[1].insert(JXScriptElementStyleDelimiterKey, QStringLiteral("."));
    elements[1].insert(JXScriptElementItalicsAfterDelimiterKey, true);
    elements[1].insert(JXScriptElementAllCapsKey, true);
    elements[1].insert(JXScriptElementBoldFontKey, true);
    // These are indexes into the element list. 2 must become a link from the first style to the
    // third, while 99 matches no element and must leave the third style without a link.
    elements[0].insert(JXScriptElementNextElementOnReturnKey, qint64(2));
    elements[2].insert(JXScriptElementNextElementOnReturnKey, qint64(99));

    MutableAttributedString text;
    // This paragraph fills positions 0 to 16 with its line break, "ANNA" starts at 17 and the
    // plain paragraph at 22. Element 1 has no paragraph here, yet its style must still be added.
    text.append(MutableAttributedString(QStringLiteral("INT. HOUSE - DAY\n"), elementAttributes(elements, 0)));
    text.append(MutableAttributedString(QStringLiteral("ANNA\n"), elementAttributes(elements, 2)));
    text.append(MutableAttributedString(QStringLiteral("Plain text.\n"), {}));

    PLMCompileDraftHelper engine;
    // Held by reference, so the checks below see what the pass adds to the engine's own manager.
    JXStylesManager& manager = engine.stylesManager();
    // A style that was there before. It must survive the pass and end up behind the styles of the
    // elements.
    const JXStyleRef kept = JXStyle::create();
    kept->setUUID(QStringLiteral("KEPT"));
    manager.setStyles({kept});
    ASSERT_TRUE(engine.scriptFormatting().applyScriptElementStyles_units_toText(elements, 0, text));

    const JXStyleList styles = manager.styles();
    // One style for each element, used in the text or not, plus the one that was there before.
    ASSERT_EQ(styles.size(), elements.size() + 1);
    EXPECT_EQ(styles.last()->uuid(), QStringLiteral("KEPT"));
    for (qsizetype i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        // The styles keep the order of the elements, and the checks below rely on it when they use
        // the same index for both lists.
        EXPECT_EQ(styles.at(i)->name(), elements.at(i).value(JXScriptElementTitleKey).toString());
        // Elements without a paragraph need this flag as well, since no text refers to their
        // styles.
        EXPECT_TRUE(styles.at(i)->value(JXRTFStyleAlwaysIncludeInDocument).toBool());
        EXPECT_EQ(styles.at(i)->type(), 0);
    }
    EXPECT_EQ(text.attribute(JXParagraphStyleIDAttributeName, 0).toString(), styles.at(0)->uuid());
    EXPECT_EQ(text.attribute(JXParagraphStyleIDAttributeName, 16).toString(), styles.at(0)->uuid()); // line end
    EXPECT_EQ(text.attribute(JXParagraphStyleIDAttributeName, 18).toString(), styles.at(2)->uuid());
    // Three characters before the end lies inside "Plain text.", which belongs to no element and
    // must get no style.
    EXPECT_FALSE(text.attribute(JXParagraphStyleIDAttributeName, text.length() - 3).isValid());

    // The element names its successor by index, the style by UUID, so the pass has to translate
    // one into the other.
    EXPECT_EQ(styles.at(0)->value(JXStyleNextStyleUUIDKey).toString(), styles.at(2)->uuid());
    EXPECT_FALSE(styles.at(2)->value(JXStyleNextStyleUUIDKey).isValid());
    // Bold and capitals were both turned on for this element, but the delimiter overrules them.
    // Italics come from the separate option for text after the delimiter.
    const QFont delimited = styles.at(1)->attributes().value(platform::FontAttributeName).value<QFont>();
    EXPECT_FALSE(delimited.bold());
    EXPECT_TRUE(delimited.italic());
    EXPECT_FALSE(styles.at(1)->value(QStringLiteral("AllCaps")).toBool());
    // Without a delimiter the style simply follows the element's own setting for capitals.
    EXPECT_EQ(styles.at(0)->value(QStringLiteral("AllCaps")).toBool(),
        elements.at(0).value(JXScriptElementAllCapsKey).toBool());
}

TEST(CompileScriptwritingStyles, NoStylesAreAddedWhenNoParagraphIsInAnElement)
{
    PLMCompileDraftHelper engine;
    MutableAttributedString text(QStringLiteral("Just prose.\nMore prose.\n"));
    // The pass reports false and adds nothing to the manager, not even the styles it would
    // otherwise list for unused elements.
    EXPECT_FALSE(engine.scriptFormatting().applyScriptElementStyles_units_toText(screenplayElements(), 0, text));
    EXPECT_TRUE(engine.stylesManager().styles().isEmpty());
    EXPECT_FALSE(text.attribute(JXParagraphStyleIDAttributeName, 0).isValid());
}

TEST(CompileScriptPrefixes, PrefixesStartEveryParagraphOfTheirElementAndPrintOnlyOnesOnlyPrint)
{
    JXScreenplayTextHelper::ElementList elements = screenplayElements();
    // The heading prefix is for print only, the one for element 2 is not. One text can thus show
    // both rules at once.
    elements[0].insert(JXScriptElementCompilePrefixKey, QStringLiteral("SCENE: "));
    elements[0].insert(JXScriptElementCompilePrefixForPrintOnlyKey, true);
    elements[2].insert(JXScriptElementCompilePrefixKey, QStringLiteral("> "));
    const Attributes heading = elementAttributes(elements, 0);
    const Attributes character = elementAttributes(elements, 2);

    struct Case {
        quint64 type;
        const char* expected;
    };
    // Types 1 and 0 count as printed and get both prefixes. Type 2 gets only the one without the
    // restriction.
    for (const Case& c : {Case {1, "SCENE: INT. A\nSCENE: EXT. B\n> ANNA\nplain\n"},
             Case {0, "SCENE: INT. A\nSCENE: EXT. B\n> ANNA\nplain\n"}, Case {2, "INT. A\nEXT. B\n> ANNA\nplain\n"}}) {
        SCOPED_TRACE(c.type);
        MutableAttributedString text;
        // Two headings share one run of attributes. Each must get its own prefix, so inserting
        // once per run would not be enough.
        text.append(MutableAttributedString(QStringLiteral("INT. A\nEXT. B\n"), heading));
        text.append(MutableAttributedString(QStringLiteral("ANNA\n"), character));
        text.append(MutableAttributedString(QStringLiteral("plain\n"), {}));
        PLMCompileDraftHelper engine;
        engine.setCompileFileType(c.type);
        engine.scriptFormatting().insertScriptwritingPrefixesForElements_units_inText(elements, 0, text);
        EXPECT_EQ(text.string(), QString::fromLatin1(c.expected));
        // The prefix takes the paragraph's own formatting.
        const qsizetype arrow = text.string().indexOf(QStringLiteral("> "));
        // Read at the first character of the prefix, which was not in the text before. Its font
        // must be that of the cue it was put in front of.
        EXPECT_EQ(text.attribute(platform::FontAttributeName, arrow), character.value(platform::FontAttributeName));
    }

    // Only print-only prefixes and no printed output: the text stays as it is.
    JXScreenplayTextHelper::ElementList printOnly = screenplayElements();
    printOnly[0].insert(JXScriptElementCompilePrefixKey, QStringLiteral("SCENE: "));
    printOnly[0].insert(JXScriptElementCompilePrefixForPrintOnlyKey, true);
    MutableAttributedString text(QStringLiteral("INT. A\n"), elementAttributes(printOnly, 0));
    PLMCompileDraftHelper engine;
    engine.setCompileFileType(2);
    engine.scriptFormatting().insertScriptwritingPrefixesForElements_units_inText(printOnly, 0, text);
    EXPECT_EQ(text.string(), QStringLiteral("INT. A\n"));
}

// The script passes on their own read the output type and format options they were given at each call.
TEST(CompileScriptPrefixes, OnTheirOwnFollowTheOutputTypeAndOptionsOfTheMoment)
{
    JXScreenplayTextHelper::ElementList printOnly = screenplayElements();
    printOnly[0].insert(JXScriptElementCompilePrefixKey, QStringLiteral("SCENE: "));
    printOnly[0].insert(JXScriptElementCompilePrefixForPrintOnlyKey, true);
    // The passes object must see later changes to format and type, so it works on these variables
    // and not on copies. They are declared before it and so outlive it.
    QVariantMap format;
    quint64 type = 2;
    PLMProjectPort* document = nullptr;
    PLMCompileScriptFormatting passes(format, type, document, {});

    MutableAttributedString text(QStringLiteral("INT. A\n"), elementAttributes(printOnly, 0));
    passes.insertScriptwritingPrefixesForElements_units_inText(printOnly, 0, text);
    EXPECT_EQ(text.string(), QStringLiteral("INT. A\n"));
    // Neither condition is met yet: the type is not a printed one and the option is missing.
    EXPECT_FALSE(passes.shouldConvertPreserveFormattingToDualDialogue());

    // Only the variable changes, and the same object now inserts the prefix it held back a moment
    // ago.
    type = 1;
    passes.insertScriptwritingPrefixesForElements_units_inText(printOnly, 0, text);
    EXPECT_EQ(text.string(), QStringLiteral("SCENE: INT. A\n"));
    // A printed type alone is not enough. Once the option is put into the map below, the same call
    // gives true.
    EXPECT_FALSE(passes.shouldConvertPreserveFormattingToDualDialogue());
    format.insert(PLMCompileFormatTreatPreserveFormattingAsDualDialogue, true);
    EXPECT_TRUE(passes.shouldConvertPreserveFormattingToDualDialogue());
    // Without a project the passes that read the project's script settings leave the text as it is.
    passes.insertScriptwritingParagraphNumberingInText(text);
    passes.insertScriptwritingPrintPrefixesIfNecessaryInText(text);
    EXPECT_EQ(text.string(), QStringLiteral("SCENE: INT. A\n"));
}

TEST(CompileScriptPrefixes, PreserveFormattingBecomesDualDialogueOnlyInPrintWithTheOption)
{
    struct Case {
        quint64 type;
        bool option;
        bool dual;
    };
    // Both conditions are needed: a printed type, 0 or 1, and the option. The last two rows each
    // lack one of them.
    for (const Case& c : {Case {1, true, true}, Case {0, true, true}, Case {1, false, false}, Case {2, true, false}}) {
        SCOPED_TRACE(c.type);
        PLMCompileDraftHelper engine;
        engine.setCompileFileType(c.type);
        engine.setFormatCompileOptions({{PLMCompileFormatTreatPreserveFormattingAsDualDialogue, c.option}});
        MutableAttributedString text(QStringLiteral("ANNA\nHi.\nBOB\nHey.\nafter\n"));
        // Covers positions 0 to 18. The checks read 0 and 10 inside the range and 20 outside it.
        text.addAttribute(JXPreserveFormattingAttributeName, true, Range(0, 19));
        engine.preparePreserveFormattingForDualDialogueIfNecessaryForText(text);
        EXPECT_EQ(engine.shouldConvertPreserveFormattingToDualDialogue(), c.dual);
        EXPECT_EQ(text.attribute(PLMDualDialogueBlock, 0).toBool(), c.dual);
        // The dual dialogue mark replaces the preserve formatting mark. If the text is not
        // converted, the old mark must still be there.
        EXPECT_EQ(text.attribute(JXPreserveFormattingAttributeName, 10).toBool(), !c.dual);
        EXPECT_FALSE(text.attribute(PLMDualDialogueBlock, 20).isValid());
    }
}

namespace {

class CompileScriptText : public compiletest::CompileEngineTest {
protected:
    // The fixture's "Storm" scene in script mode, holding a scene heading and a character cue of the
    // project's elements, the cue kept as preserved formatting.
    PLMBinderDocumentPointer scriptScene()
    {
        const PLMBinderDocumentPointer scene = item(project->scenes.at(3));
        scene->setTextMode(1);
        // Taken from the project's own settings and not from the defaults used above, because the
        // compile test looks for the titles of this same list.
        const JXScreenplayTextHelper::ElementList elements = document->currentScriptSettings().elements;
        MutableAttributedString text;
        text.append(MutableAttributedString(QStringLiteral("INT. HOUSE - DAY\n"), elementAttributes(elements, 0)));
        // A copy, so that only the cue carries the preserve formatting mark and the heading stays
        // without it.
        Attributes cue = elementAttributes(elements, 2);
        cue.insert(JXPreserveFormattingAttributeName, true);
        text.append(MutableAttributedString(QStringLiteral("ANNA\n"), cue));
        const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(scene);
        // Replaces the whole range, so nothing of the scene's former text is left in the compile.
        storage->replaceCharacters(Range(0, storage->length()), text);
        return scene;
    }
    // Setting the options replaces the whole map. Reading the present map first and adding one key
    // keeps the options that are already set, including those from an earlier call.
    void setFormatOption(const QString& key, const QVariant& value)
    {
        QVariantMap format = engine->formatCompileOptions();
        format.insert(key, value);
        engine->setFormatCompileOptions(format);
    }
};

} // namespace

TEST_F(CompileScriptText, RTFCompilesListEveryElementStyleAndPrintedOnesMarkDualDialogue)
{
    const PLMBinderDocumentPointer scene = scriptScene();
    const QStringList titles = [&] {
        QStringList list;
        for (const QVariantMap& element : document->currentScriptSettings().elements)
            list << element.value(JXScriptElementTitleKey).toString();
        return list;
    }();
    // The option and the file type are both set before the compile, which reads them while it
    // builds the text.
    setFormatOption(PLMCompileFormatRTFIncludeScriptElementsAsStyles, true);
    engine->setCompileFileType(2);
    const MutableAttributedString rtf = engine->compiledAttributedStringFromBinderDocuments({scene});
    // Works on the compiled text, so it can only follow the compile of the same type.
    const std::optional<QVariantList> styles = engine->rtfStylesForCompiledText(rtf);
    ASSERT_TRUE(styles);
    QStringList listed;
    for (const QVariant& style : *styles)
        listed << style.toMap().value(JXStyleNameKey).toString();
    // Looks for each title without comparing the whole list, so styles from elsewhere may be
    // listed too.
    for (const QString& title : titles)
        EXPECT_TRUE(listed.contains(title)) << title.toStdString();
    // Searched for and not given as a number, since the position depends on what the compile puts
    // before the cue.
    const qsizetype cue = rtf.string().indexOf(QStringLiteral("ANNA"));
    ASSERT_GE(cue, 0);
    EXPECT_TRUE(rtf.attribute(JXParagraphStyleIDAttributeName, cue).isValid());
    // The cue is preserved formatting, but the type is 2 and the dual dialogue option is not set
    // yet.
    EXPECT_FALSE(rtf.attribute(PLMDualDialogueBlock, cue).isValid());

    // The second half compiles the same scene with the same engine. Only the added option and the
    // printed type 1 differ, and together they turn the preserved cue into dual dialogue.
    setFormatOption(PLMCompileFormatTreatPreserveFormattingAsDualDialogue, true);
    engine->setCompileFileType(1);
    const MutableAttributedString pdf = engine->compiledAttributedStringFromBinderDocuments({scene});
    const qsizetype printedCue = pdf.string().indexOf(QStringLiteral("ANNA"));
    ASSERT_GE(printedCue, 0);
    EXPECT_TRUE(pdf.attribute(PLMDualDialogueBlock, printedCue).toBool());
}

TEST(CompileScriptPrefixes, ScriptParagraphsAreMarkedAndLoseOnlyTheLayoutsOverrideStyle)
{
    // Three paragraphs separate the rules: a heading with the override style, a cue with a style
    // of its own, and prose with the override style but in no element.
    const JXScreenplayTextHelper::ElementList elements = screenplayElements();
    Attributes heading = elementAttributes(elements, 0);
    heading.insert(JXParagraphStyleIDAttributeName, QStringLiteral("OVERRIDE"));
    Attributes cue = elementAttributes(elements, 2);
    cue.insert(JXParagraphStyleIDAttributeName, QStringLiteral("OWN"));
    MutableAttributedString text;
    text.append(MutableAttributedString(QStringLiteral("INT. A\n"), heading));
    text.append(MutableAttributedString(QStringLiteral("ANNA\n"), cue));
    text.append(MutableAttributedString(
        QStringLiteral("prose\n"), {{JXParagraphStyleIDAttributeName, QStringLiteral("OVERRIDE")}}));
    const platform::AttributedString marked
        = PLMCompileScriptFormatting::attributedStringByMarkingScriptParagraphsForElements_inText_overrideAttributes(
            elements, text, {{JXParagraphStyleIDAttributeName, QStringLiteral("OVERRIDE")}});
    // The paragraphs start at 0, 7 and 12, so positions 0, 8 and 13 read heading, cue and prose in
    // turn.
    EXPECT_TRUE(marked.attribute(PLMCompileScriptwritingParagraphAttributeName, 0).toBool());
    EXPECT_TRUE(marked.attribute(PLMCompileScriptwritingParagraphAttributeName, 8).toBool());
    EXPECT_FALSE(marked.attribute(PLMCompileScriptwritingParagraphAttributeName, 13).isValid());
    // The heading loses its style because it is in an element and the ID equals the override's.
    // The cue fails the second condition and the prose the first, so both keep theirs.
    EXPECT_FALSE(marked.attribute(JXParagraphStyleIDAttributeName, 0).isValid());
    EXPECT_EQ(marked.attribute(JXParagraphStyleIDAttributeName, 8).toString(), QStringLiteral("OWN"));
    EXPECT_EQ(marked.attribute(JXParagraphStyleIDAttributeName, 13).toString(), QStringLiteral("OVERRIDE"));
}
