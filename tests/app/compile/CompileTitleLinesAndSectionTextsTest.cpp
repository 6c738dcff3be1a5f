// The title line of a compiled item (MultiMarkdown heading markers, run-in heads, the formats of its parts)
// and the section layout's prefix and suffix texts, with suffixes that wait for an item's last compiled
// descendant.

#include "CompileEngineTestSupport.h"

#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace compiletitlelinestest {

class CompileTitleLines : public compiletest::CompileEngineTest {
protected:
    // One item's compiled text with the layout as the scenes' layout.
    AttributedString compileScene(
        const PLMBinderDocumentPointer& scene, const QVariantMap& layout, const QVariantMap& formatOptions = {})
    {
        useFormat({layout}, {{compiletest::SceneType, layout.value(PLMSectionLayoutIdentifier)}});
        // setFormatOption edits the format the engine currently holds, so useFormat has to come
        // first.
        for (auto option = formatOptions.cbegin(); option != formatOptions.cend(); ++option)
            setFormatOption(option.key(), option.value());
        PLMCompileDraftHelper::SectionSuffixInfo info;
        // The set names this scene alone as compiled. item() gives the opened document's item for
        // a fixture's pointer, and the engine gets the same one below.
        info.compiledBinderDocuments = {item(scene).get()};
        PLMCompileDraftHelper::ItemTextResult result;
        // No bookmark tags are passed. The result structure has to be supplied, but these tests
        // look only at the returned text.
        return engine->attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo(
            item(scene), nullptr, info, &result);
    }

    // Reads the whole map, changes one key and sets the map again, so the other format options
    // keep their values.
    void setFormatOption(const QString& key, const QVariant& value)
    {
        QVariantMap format = engine->formatCompileOptions();
        format.insert(key, value);
        engine->setFormatCompileOptions(format);
    }

    // Returns a new map on each call, so keys a test inserts do not carry over into the next case.
    static QVariantMap titleLayout() { return compiletest::sectionLayout(QStringLiteral("Titled"), true, true, 0, 0); }
};

// The tests recognise which format a character took by its point size, so they give the title, the
// suffix and the body different sizes.
QFont titleLinesFont(double size)
{
    QFont font(QStringLiteral("Serif"));
    font.setPointSizeF(size);
    return font;
}

} // namespace compiletitlelinestest

using compiletitlelinestest::CompileTitleLines;
using compiletitlelinestest::titleLinesFont;

TEST_F(CompileTitleLines, MultiMarkdownHeadingMarkersStandWhereTheLayoutPlacesThem)
{
    // Expected strings stop before the scene's text, which the loop appends. Heading markers need
    // something to enclose: with no title, a prefix or suffix inside the hashes still gets them,
    // while texts placed outside stand bare. A title line with markers ends in two line ends, the
    // one with zero hashes in a single one.
    const struct {
        const char* name;
        qint64 hashes;
        bool closing;
        bool titles;
        QString prefix;
        bool prefixInside;
        QString suffix;
        bool suffixInside;
        QString expected;
    } cases[] = {
        {"prefix outside", 2, true, true, QStringLiteral("P: "), false, {}, false,
            QStringLiteral("P: ## Storm ##\n\n")},
        {"prefix inside", 2, true, true, QStringLiteral("P: "), true, {}, false, QStringLiteral("## P: Storm ##\n\n")},
        {"suffix inside, no title", 2, true, false, {}, false, QStringLiteral("S"), true,
            QStringLiteral("## S ##\n\n")},
        {"no title, suffix outside: no markers", 2, true, false, QStringLiteral("P"), false, QStringLiteral("S"), false,
            QStringLiteral("PS\n\n")},
        {"no title, prefix inside", 2, true, false, QStringLiteral("P"), true, {}, false,
            QStringLiteral("## P ##\n\n")},
        {"suffix after the closing marker", 2, true, true, {}, false, QStringLiteral(" (1)"), false,
            QStringLiteral("## Storm ## (1)\n\n")},
        {"suffix inside the closing marker", 2, true, true, {}, false, QStringLiteral(" (1)"), true,
            QStringLiteral("## Storm (1) ##\n\n")},
        {"closing off", 2, false, true, {}, false, {}, false, QStringLiteral("## Storm\n\n")},
        {"no hashes", 0, true, true, QStringLiteral("P: "), false, {}, false, QStringLiteral("P: Storm\n")},
        // Storm lies in Chapter Two in the draft: two outline levels.
        {"one hash per level", -1, true, true, {}, false, {}, false, QStringLiteral("## Storm ##\n\n")},
    };
    // Set once, since the cases differ only in their layout and in the closing-hashes option.
    engine->setCompileFileType(30);
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Starts from a fresh layout and sets the same keys in each round, so no case depends on
        // the one before it.
        QVariantMap layout = titleLayout();
        layout.insert(PLMIncludeTitles, entry.titles);
        layout.insert(PLMMMDNumberOfHashes, entry.hashes);
        layout.insert(PLMTitlePrefixString, entry.prefix);
        layout.insert(PLMTitleSuffixString, entry.suffix);
        layout.insert(PLMMMDPlacesTitlePrefixInsideHashes, entry.prefixInside);
        layout.insert(PLMMMDPlacesTitleSuffixInsideHashes, entry.suffixInside);
        // The fourth scene is titled Storm and its text is "Rain fell.", which makes up the end of
        // each expected string.
        const AttributedString text = compileScene(
            project->scenes.at(3), layout, {{PLMCompileFormatMMDAddClosingHashesToTitles, entry.closing}});
        EXPECT_EQ(text.string(), entry.expected + QStringLiteral("Rain fell."));
    }
}

TEST_F(CompileTitleLines, MarkersNeverCarryACharacterStyle)
{
    engine->setCompileFileType(30);
    QVariantMap layout = titleLayout();
    layout.insert(PLMMMDNumberOfHashes, 1);
    layout.insert(PLMTitlePrefixString, QStringLiteral("Part "));
    // With the prefix inside, the markers enclose both styled parts, and the opening one directly
    // borders the prefix.
    layout.insert(PLMMMDPlacesTitlePrefixInsideHashes, true);
    // Title and prefix get the same style, so a marker that borrowed its attributes from either
    // neighbour would show up in the loop below.
    const Attributes styled {{JXCharacterStyleIDAttributeName, QStringLiteral("TITLE-STYLE")}};
    layout.insert(PLMTitleAttributes, QVariant::fromValue(styled));
    layout.insert(PLMTitlePrefixAttributes, QVariant::fromValue(styled));
    const AttributedString text
        = compileScene(project->scenes.at(3), layout, {{PLMCompileFormatMMDAddClosingHashesToTitles, true}});
    // Fatal on purpose: the indexes used below are only right for exactly this line.
    ASSERT_TRUE(text.string().startsWith(QStringLiteral("# Part Storm #\n\n")));
    QString styledCharacters;
    // "# Part Storm #" is 14 characters, so the loop covers both markers and the spaces but not
    // the line ends.
    for (qsizetype i = 0; i < 14; ++i) {
        if (text.attribute(JXCharacterStyleIDAttributeName, i).isValid())
            styledCharacters += text.string().at(i);
    }
    // The space after the prefix loses the style too: styles stop at the white space around a part.
    EXPECT_EQ(styledCharacters, QStringLiteral("PartStorm"));
    // Index 2 is the P of "Part" and index 7 the S of "Storm": the two parts of the line are
    // marked separately, each with its own attribute.
    EXPECT_TRUE(text.attribute(PLMTitlePrefix, 2).toBool());
    EXPECT_TRUE(text.attribute(PLMTitle, 7).toBool());
}

TEST_F(CompileTitleLines, ARunInHeadTakesTheNextParagraphsStyleAndJoinsIt)
{
    engine->setCompileFileType(2);
    // The indent and the style identifier are both set on the body, so the test can see that the
    // head takes over the paragraph style as well as the identifier that goes with it.
    ParagraphStyle body;
    body.setFirstLineHeadIndent(36);
    const Attributes bodyAttributes {{platform::ParagraphStyleAttributeName, QVariant::fromValue(body)},
        {JXParagraphStyleIDAttributeName, QStringLiteral("BODY")}, {platform::FontAttributeName, titleLinesFont(12)}};
    const std::shared_ptr<JXTextStorage> storage
        = document->mainTextStorageForBinderDocument(item(project->scenes.at(3)));
    ASSERT_TRUE(storage);
    // Replaces the attributes over the scene's full text in the open document, which is the text
    // the compile then reads.
    storage->setAttributes(bodyAttributes, Range(0, storage->length()));

    QVariantMap layout = titleLayout();
    layout.insert(PLMPlaceTitleAsRunInHead, true);
    // The title's own style is centred and has no indent of 36, so it is plain afterwards which of
    // the two styles won.
    ParagraphStyle centred;
    centred.setAlignment(platform::TextAlignment::Center);
    layout.insert(PLMTitleAttributes,
        QVariant::fromValue(Attributes {{platform::FontAttributeName, titleLinesFont(20)},
            {platform::ParagraphStyleAttributeName, QVariant::fromValue(centred)}}));
    const AttributedString text = compileScene(project->scenes.at(3), layout);
    // One space stands where a title line would end: index 5 is that space and index 6 the first
    // character of the scene's text.
    ASSERT_EQ(text.string(), QStringLiteral("Storm Rain fell."));
    // The head keeps its font but takes the paragraph's style; the space between is the paragraph's own.
    EXPECT_EQ(text.attribute(platform::FontAttributeName, 0).value<QFont>().pointSizeF(), 20);
    EXPECT_EQ(
        text.attribute(platform::ParagraphStyleAttributeName, 0).value<ParagraphStyle>().firstLineHeadIndent(), 36);
    EXPECT_EQ(text.attribute(JXParagraphStyleIDAttributeName, 0).toString(), QStringLiteral("BODY"));
    // Compares the full attribute sets, so a title font left on the space would fail here even
    // though the space itself is invisible.
    Attributes space = text.attributesAtIndex(5);
    Attributes following = text.attributesAtIndex(6);
    following.remove(PLMCompileMainTextOrNotesAttributeName); // marks the item's text, not the head
    EXPECT_EQ(space, following);

    // Pause has no text: the head stands alone, with no space and its own paragraph style.
    const AttributedString alone = compileScene(project->scenes.at(1), layout);
    EXPECT_EQ(alone.string(), QStringLiteral("Pause"));
    EXPECT_EQ(alone.attribute(platform::ParagraphStyleAttributeName, 0).value<ParagraphStyle>().alignment(),
        platform::TextAlignment::Center);
}

TEST_F(CompileTitleLines, ASuffixStartingALineKeepsTheTitleFormattingForThatLineEnd)
{
    engine->setCompileFileType(2);
    QVariantMap layout = titleLayout();
    // The suffix opens with a line end, so it begins a line of its own below the title. In
    // "Storm", line end, "after", line end, the two line ends are at 5 and 11.
    layout.insert(PLMTitleSuffixString, QStringLiteral("\nafter"));
    layout.insert(PLMTitleAttributes, QVariant::fromValue(Attributes {{platform::FontAttributeName, titleLinesFont(20)}}));
    layout.insert(
        PLMTitleSuffixAttributes, QVariant::fromValue(Attributes {{platform::FontAttributeName, titleLinesFont(11)}}));
    // Given to the suffix only. The checks below expect this value on the suffix text and no such
    // attribute on the title.
    layout.insert(PLMTitleSuffixCase, 2);
    const AttributedString text = compileScene(project->scenes.at(3), layout);
    ASSERT_TRUE(text.string().startsWith(QStringLiteral("Storm\nafter\nRain fell.")));
    const auto sizeAt
        = [&](qsizetype i) { return text.attribute(platform::FontAttributeName, i).value<QFont>().pointSizeF(); };
    EXPECT_EQ(sizeAt(0), 20);
    EXPECT_EQ(sizeAt(5), 20); // the suffix's line end
    EXPECT_EQ(sizeAt(6), 11);
    EXPECT_EQ(sizeAt(11), 11); // the title line's own line end belongs to the suffix
    // Marking and formatting part ways at the line ends. The one at 5 has the title's font yet is
    // marked as suffix, while the one at 11 has the suffix's font without the mark, because it
    // ends the title line and is not part of the suffix string.
    EXPECT_TRUE(text.attribute(PLMTitleSuffix, 5).toBool());
    EXPECT_FALSE(text.attribute(PLMTitleSuffix, 11).toBool());
    EXPECT_EQ(text.attribute(PLMTitleComponentCase, 6).toULongLong(), 2u);
    EXPECT_FALSE(text.attribute(PLMTitleComponentCase, 0).isValid());
    // The font the suffix was set in is also recorded in an attribute of its own, next to the font
    // attribute.
    EXPECT_EQ(text.attribute(PLMExpectedFont, 6).value<QFont>().pointSizeF(), 11);
}

namespace compiletitlelinestest {

// A draft of nested folders: Part One holds Chapter One with two scenes; Empty Part holds a scene the compile
// leaves out.
class CompileSectionTexts : public compiletest::CompileEngineTest {
protected:
    // Calls the set-up of ProjectDocumentTest directly and then does the rest here: it writes its
    // own project, opens it and points document and engine at it.
    void SetUp() override
    {
        ProjectDocumentTest::SetUp();
        documenttest::ProjectBuilder builder(pathFor(QStringLiteral("Nested.plum")));
        // A parent has to be added before its children, since add takes the parent as its first
        // argument. The order of the calls is also the order in the draft.
        partOne = builder.add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Part One"));
        chapterOne = builder.add(partOne, PLMBinderDocument::FolderType, QStringLiteral("Chapter One"));
        first = builder.add(chapterOne, PLMBinderDocument::TextType, QStringLiteral("First"), QStringLiteral("One."));
        second = builder.add(chapterOne, PLMBinderDocument::TextType, QStringLiteral("Second"), QStringLiteral("Two."));
        emptyPart = builder.add(builder.draft, PLMBinderDocument::FolderType, QStringLiteral("Empty Part"));
        leftOut
            = builder.add(emptyPart, PLMBinderDocument::TextType, QStringLiteral("Left Out"), QStringLiteral("Out."));
        // The section type is what links an item to a layout: folders get the chapter type and
        // scenes the scene type, and the tests map each type to a layout.
        for (const PLMBinderDocumentPointer& folder : {partOne, chapterOne, emptyPart})
            folder->setSectionType(compiletest::ChapterType);
        for (const PLMBinderDocumentPointer& scene : {first, second, leftOut})
            scene->setSectionType(compiletest::SceneType);
        // Declares the two types under the identifiers just given to the items, so that the
        // project knows them.
        builder.contents.sectionTypes = {QVariantMap {{QStringLiteral("Name"), QStringLiteral("Chapter")},
                                             {QStringLiteral("Identifier"), compiletest::ChapterType}},
            QVariantMap {{QStringLiteral("Name"), QStringLiteral("Scene")},
                {QStringLiteral("Identifier"), compiletest::SceneType}}};
        // Items, texts and section types must be complete by now, because the project is opened
        // from what is written here.
        builder.write();
        document = open(builder.path);
        ASSERT_TRUE(document);
        document->makeWindowControllers();
        // Points into the document, so it may be used only as long as the document stays open.
        engine = &document->compileDraftHelper();
        engine->setProjectCompileOptions(
            PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Nested")));
        engine->setCompileFileType(2);
    }

    // The texts of the items compiled in order, the last scene of Empty Part left out of the compile.
    QList<AttributedString> compileAll(const QVariantMap& chapterLayout, const QVariantMap& sceneLayout)
    {
        // The mapped names must equal the identifiers the layouts were built with, here Chapter
        // and Scene.
        useFormat({chapterLayout, sceneLayout},
            {{compiletest::ChapterType, QStringLiteral("Chapter")}, {compiletest::SceneType, QStringLiteral("Scene")}});
        PLMCompileDraftHelper::SectionSuffixInfo info;
        PLMBinderDocumentList compiled;
        // The set of compiled items is completed before the first text is made. Whether a suffix
        // waits, and for which item, depends on items that come later: Part One has to know that
        // Second will be compiled. Left Out is missing from the set, so Empty Part has nothing to
        // wait for.
        for (const PLMBinderDocumentPointer& entry : {partOne, chapterOne, first, second, emptyPart}) {
            compiled.append(item(entry));
            info.compiledBinderDocuments.insert(compiled.constLast().get());
        }
        QList<AttributedString> texts;
        for (const PLMBinderDocumentPointer& entry : std::as_const(compiled)) {
            // A new result for each item, so nothing is carried from one to the next.
            PLMCompileDraftHelper::ItemTextResult result;
            texts.append(engine->attributedStringForBinderDocument_bookmarkTags_sectionSuffixInfo(
                entry, nullptr, info, &result));
        }
        return texts;
    }

    // A layout whose items show no title, only their text between the prefix and the suffix. With
    // defers set, the suffix moves behind the item's last compiled descendant.
    static QVariantMap layoutWithTexts(
        const QString& identifier, const QString& prefix, const QString& suffix, bool defers)
    {
        QVariantMap layout = compiletest::sectionLayout(identifier, false, true, 0, 0);
        layout.insert(PLMSectionLayoutPrefixText, QVariant::fromValue(AttributedString(prefix)));
        layout.insert(PLMSectionLayoutSuffixText, QVariant::fromValue(AttributedString(suffix)));
        layout.insert(PLMSectionLayoutPlaceSuffixAfterSubdocuments, defers);
        return layout;
    }

    // These come from the builder, not from the opened document, so they pass through item()
    // before they reach the engine.
    PLMBinderDocumentPointer partOne, chapterOne, first, second, emptyPart, leftOut;
};

} // namespace compiletitlelinestest

using compiletitlelinestest::CompileSectionTexts;

TEST_F(CompileSectionTexts, DeferredSuffixesCloseTheirGroupsInnermostFirst)
{
    // In the first case Second is the last compiled descendant of both Chapter One and Part One,
    // so its text ends with its own suffix, then Chapter One's, then Part One's. <$title> gives
    // the title of the folder the suffix belongs to, not that of the scene it lands on. Empty Part
    // has no compiled descendant and gets its suffix straight away. Without deferral each folder
    // carries its own.
    const struct {
        const char* name;
        QString chapterSuffix;
        bool chapterDefers;
        QString scenePrefix;
        QString sceneSuffix;
        QStringList expected; // Part One, Chapter One, First, Second, Empty Part
    } cases[] = {
        {"nested folders end on the last scene", QStringLiteral("[end <$title>]"), true, {}, QStringLiteral("[s]"),
            {{}, {}, QStringLiteral("One.[s]"), QStringLiteral("Two.[s][end Chapter One][end Part One]"),
                QStringLiteral("[end Empty Part]")}},
        {"a line end stays between the suffixes", QStringLiteral("\n[end <$title>]"), true, {}, QStringLiteral("[s]"),
            {{}, {}, QStringLiteral("One.[s]"), QStringLiteral("Two.[s]\n[end Chapter One]\n[end Part One]"),
                QStringLiteral("\n[end Empty Part]")}},
        {"suffixes at once", QStringLiteral("[end <$title>]"), false, QStringLiteral("> "), {},
            {QStringLiteral("[end Part One]"), QStringLiteral("[end Chapter One]"), QStringLiteral("> One."),
                QStringLiteral("> Two."), QStringLiteral("[end Empty Part]")}},
        {"a line end only", {}, false, {}, QStringLiteral("\n"),
            {{}, {}, QStringLiteral("One.\n"), QStringLiteral("Two.\n"), {}}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        // Only the chapter layout can defer. Scenes have nothing below them, so their suffixes are
        // placed at once.
        const QList<AttributedString> texts
            = compileAll(layoutWithTexts(QStringLiteral("Chapter"), {}, entry.chapterSuffix, entry.chapterDefers),
                layoutWithTexts(QStringLiteral("Scene"), entry.scenePrefix, entry.sceneSuffix, false));
        QStringList strings;
        for (const AttributedString& text : texts)
            strings << text.string();
        EXPECT_EQ(strings, entry.expected);
        // Only text taken from a suffix is marked, and a prefix is marked as such.
        for (const AttributedString& text : texts) {
            // Collects the marked characters of one item's text, so the checks can compare them as
            // strings.
            QString suffixText, prefixText;
            for (qsizetype i = 0; i < text.length(); ++i) {
                if (text.attribute(PLMSectionSuffixAttribute, i).toBool())
                    suffixText += text.string().at(i);
                if (text.attribute(PLMSectionPrefixAttribute, i).toBool())
                    prefixText += text.string().at(i);
            }
            // The scene's own words must not be caught up in the mark of the suffix that follows
            // them.
            EXPECT_FALSE(suffixText.contains(QLatin1String("One.")) || suffixText.contains(QLatin1String("Two.")));
            // A suffix that is nothing but a line end still appears in the text but is left
            // unmarked.
            if (entry.sceneSuffix == QLatin1String("\n"))
                EXPECT_TRUE(suffixText.isEmpty());
            // The folders use the chapter layout, which has no prefix, so only texts that begin
            // with the scenes' prefix are checked.
            if (!entry.scenePrefix.isEmpty() && text.string().startsWith(entry.scenePrefix))
                EXPECT_EQ(prefixText, entry.scenePrefix);
        }
    }
}

TEST_F(CompileSectionTexts, TheCompileLoopClosesEachGroupAfterItsLastCompiledDescendant)
{
    // One format serves the three cases, which differ only in the items compiled. Only the chapter
    // layout waits for descendants.
    useFormat({layoutWithTexts(QStringLiteral("Chapter"), {}, QStringLiteral("[end <$title>]"), true),
                  layoutWithTexts(QStringLiteral("Scene"), {}, QStringLiteral("[s]"), false)},
        {{compiletest::ChapterType, QStringLiteral("Chapter")}, {compiletest::SceneType, QStringLiteral("Scene")}});
    // When Second is left out, First becomes the last compiled descendant and closes both groups.
    // When Part One itself is not compiled, its suffix must not appear, though Chapter One inside
    // it still closes after Second.
    const struct {
        const char* name;
        PLMBinderDocumentList compiled;
        QStringList expected; // in this order in the compiled text
        QStringList absent;
    } cases[] = {
        {"every scene", {partOne, chapterOne, first, second, emptyPart},
            {QStringLiteral("One.[s]"), QStringLiteral("Two.[s][end Chapter One][end Part One]"),
                QStringLiteral("[end Empty Part]")},
            {QStringLiteral("Out.")}},
        {"the last scene left out", {partOne, chapterOne, first, emptyPart},
            {QStringLiteral("One.[s][end Chapter One][end Part One]"), QStringLiteral("[end Empty Part]")},
            {QStringLiteral("Two."), QStringLiteral("Out.")}},
        {"only the inner group", {chapterOne, second}, {QStringLiteral("Two.[s][end Chapter One]")},
            {QStringLiteral("One."), QStringLiteral("[end Part One]")}},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        PLMBinderDocumentList items;
        for (const PLMBinderDocumentPointer& fixtureItem : entry.compiled)
            items.append(item(fixtureItem));
        // Here the engine goes through the list itself and works out what each group waits for,
        // where compileAll above supplies that information by hand.
        const QString text = engine->compiledAttributedStringFromBinderDocuments(items).string();
        // Each search starts behind the previous match, so the pieces must appear in the listed
        // order and cannot overlap.
        qsizetype from = 0;
        for (const QString& piece : entry.expected) {
            const qsizetype at = text.indexOf(piece, from);
            EXPECT_GE(at, 0) << piece.toStdString() << " in " << text.toStdString();
            // After a miss the position stays put, so the remaining pieces are still looked for
            // and reported.
            from = at < 0 ? from : at + piece.size();
        }
        for (const QString& piece : entry.absent)
            EXPECT_FALSE(text.contains(piece)) << piece.toStdString() << " in " << text.toStdString();
        // The searches above would not notice a suffix written twice. Comparing the counts does:
        // with every scene compiled, the expected pieces hold three closings, so the text must
        // have exactly three.
        EXPECT_EQ(text.count(QStringLiteral("[end ")), entry.expected.join(QString()).count(QStringLiteral("[end ")))
            << text.toStdString();
    }
}
