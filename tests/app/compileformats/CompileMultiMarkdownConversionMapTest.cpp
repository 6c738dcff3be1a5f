/*
 * Runs the step that turns the MultiMarkdown of binder items into rich text and checks the table
 * it leaves on the engine, which maps an item's identifier to its "Text" and "Notes". A test puts
 * attributed text into the document's storages, switches on the project option, sets a file type,
 * runs the step and reads the table. Some tests need a real converter and leave early without one;
 * others check that items keep their own words when nothing can convert them, and that items named
 * by include tags are added.
 */
#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compile/PLMMultiMarkdownConversionMap.h"
#include "app/compile/PLMMultiMarkdownOutputs.h"
#include "framework/conversion/JXMutableAttributedStringMarkdown.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextAttachment.h"
#include "support/ExternalTool.h"
#include "tests/support/PictureBytes.h"

#include <QBuffer>
#include <QColor>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QStandardPaths>

using namespace compiletest;
using platform::AttributedString;

// Three runs share one engine. The two that must leave the table empty come first, so entries of
// the successful run cannot disturb them.
TEST_F(CompileEngineTest, MultiMarkdownConversionMapGivesEveryItemItsNotesAndText)
{
    const PLMBinderDocumentList items {project->scenes.at(0), project->scenes.at(2)};
    // The type is already 2 (rtf), with which the last run does fill the table, so the empty table
    // here comes from the option alone.
    engine->setCompileFileType(2);
    PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
        *engine, items);
    EXPECT_TRUE(engine->multiMarkdownToRichTextConversionTable.isEmpty()); // the option is off

    setProjectOption(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText, true);
    // Now the option is on and only the type, 7 (txt), holds the conversion back.
    engine->setCompileFileType(7);
    PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
        *engine, items);
    EXPECT_TRUE(engine->multiMarkdownToRichTextConversionTable.isEmpty()); // plain text compiles as typed

    engine->setCompileFileType(2);
    PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
        *engine, items);
    const QVariantMap& table = engine->multiMarkdownToRichTextConversionTable;
    // Exactly the two given items have entries; nothing else was drawn in.
    ASSERT_EQ(table.size(), 2);
    // A missing item or key gives an empty string here instead of an error, so the size check
    // above comes first.
    const auto piece = [&](const PLMBinderDocumentPointer& item, const QString& key) {
        return table.value(item->uniqueID()).toMap().value(key).value<AttributedString>().string();
    };
    // Converted or not (without a converter), each item keeps its own words.
    EXPECT_TRUE(piece(project->scenes.at(0), QStringLiteral("Text")).startsWith(QStringLiteral("Alice walked in.")));
    // Only the sentences are compared, not the break between them, so the check holds with and
    // without a converter.
    EXPECT_TRUE(piece(project->scenes.at(0), QStringLiteral("Text")).contains(QStringLiteral("She sat down.")));
    EXPECT_EQ(piece(project->scenes.at(0), QStringLiteral("Notes")), QStringLiteral("Check the door."));
    EXPECT_EQ(piece(project->scenes.at(2), QStringLiteral("Text")), QStringLiteral("Bob arrived."));
    EXPECT_TRUE(piece(project->scenes.at(2), QStringLiteral("Notes")).isEmpty());
}

TEST_F(CompileEngineTest, MultiMarkdownConversionMapKeepsItemFormattingThroughTheConverter)
{
    // The lookup gives an empty path when there is no converter to launch; the checks below need
    // Markdown that has really been converted.
    if (PLMMultiMarkdownOutputs::multiMarkdownLaunchPathForBinaryName_environment_error(
            QStringLiteral("multimarkdown"), nullptr, nullptr)
            .isEmpty())
        SKIP_OR_FAIL_IN_CI() << "no MultiMarkdown converter";
    const PLMBinderDocumentPointer scene = project->scenes.at(0);
    // The edit of the storage and the conversion both lie inside this begin and end pair; the
    // table is read after it.
    document->beginTemporaryTextStoragesAccess();
    const auto storage = document->mainTextStorageForBinderDocument(scene);
    ASSERT_TRUE(storage);
    platform::MutableAttributedString typed(QStringLiteral("Styled *word* here <!tag>\n\nKept apart"));
    // Ranges are a start and a length in the typed text, asterisks included: {0, 25} is the first
    // paragraph up to the end of <!tag>, {14, 4} is "here", and {27, 10} is "Kept apart" after the
    // two line breaks.
    typed.addAttribute(JXParagraphStyleIDAttributeName, QStringLiteral("para-id"), {0, 25});
    typed.addAttribute(JXAnnotationAttributeName, QColor(Qt::red), {14, 4});
    typed.addAttribute(JXKeepWithNextAttributeName, 2, {27, 10});
    storage->setAttributedString(typed);

    setProjectOption(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText, true);
    engine->setCompileFileType(2);
    PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
        *engine, {scene});
    document->endTemporaryTextStoragesAccess();
    const AttributedString text = engine->multiMarkdownToRichTextConversionTable.value(scene->uniqueID())
                                      .toMap()
                                      .value(QStringLiteral("Text"))
                                      .value<AttributedString>();
    const QString& string = text.string();
    // The asterisks are gone, while <!tag>, which looks like markup, must survive as plain words.
    ASSERT_TRUE(string.contains(QStringLiteral("Styled word here <!tag>"))) << string.toStdString();
    // The typed text holds no such characters, so finding them would mean that the conversion left
    // something of its own in the item.
    EXPECT_FALSE(string.contains(QStringLiteral("(!::")));
    // Attributes are looked up by word because positions move: "here" starts at 14 in the typed
    // text and at 12 once the two asterisks are gone.
    const auto at
        = [&](const QString& name, const QString& found) { return text.attribute(name, string.indexOf(found)); };
    EXPECT_TRUE(at(platform::FontAttributeName, QStringLiteral("word")).value<QFont>().italic());
    EXPECT_EQ(at(JXParagraphStyleIDAttributeName, QStringLiteral("Styled")).toString(), QStringLiteral("para-id"));
    EXPECT_EQ(at(JXAnnotationAttributeName, QStringLiteral("here")).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(at(JXKeepWithNextAttributeName, QStringLiteral("Kept")).toInt(), 2);
    // The second paragraph's attribute must not spread to the first.
    EXPECT_FALSE(at(JXKeepWithNextAttributeName, QStringLiteral("Styled")).isValid());
}

namespace {

// Asks for more than the check in the test above: besides a launch path, PATH must not be empty
// and pandoc must be found as an executable.
bool haveConverter()
{
    return !PLMMultiMarkdownOutputs::multiMarkdownLaunchPathForBinaryName_environment_error(
               QStringLiteral("multimarkdown"), nullptr, nullptr)
                .isEmpty()
        && !qEnvironmentVariableIsEmpty("PATH") && !QStandardPaths::findExecutable(QStringLiteral("pandoc")).isEmpty();
}

QByteArray pngBytes()
{
    return testpictures::png(QSize(3, 2), Qt::blue);
}

// Each step of the lookup falls back to a default, so a missing item, key or value gives an empty
// attributed string.
AttributedString tableEntry(PLMCompileDraftHelper& engine, const PLMBinderDocumentPointer& item, const QString& key)
{
    return engine.multiMarkdownToRichTextConversionTable.value(item->uniqueID())
        .toMap()
        .value(key)
        .value<AttributedString>();
}

} // namespace

// Each paragraph of the fixture carries one kind of item formatting through the real converter.
TEST_F(CompileEngineTest, MultiMarkdownConversionMapKeepsEveryKindOfTagOnItsText)
{
    if (!haveConverter())
        SKIP_OR_FAIL_IN_CI() << "no MultiMarkdown converter";
    const PLMBinderDocumentPointer scene = item(project->scenes.at(0));
    // The paragraphs are kept apart by blank lines, so an attribute that leaks shows up on a
    // neighbouring word. U+FFFC is the object replacement character, which stands for the picture.
    const QString typed
        = QStringLiteral("Alpha *one* <!b>\n\nBeta has a note\n\nGamma colour\n\nDelta linked\n\n"
                         "Epsilon kept\n\nZeta splits\n\nEta header\n\nTheta **raw**\n\nIota \uFFFC after");
    platform::MutableAttributedString text(typed);
    // Finds the first match, so a part must not occur earlier in the text. For example, "Alpha"
    // gives {0, 5} and "a note" gives {27, 6}.
    const auto range = [&](const QString& part) { return platform::Range(typed.indexOf(part), part.length()); };
    text.addAttribute(
        JXParagraphStyleIDAttributeName, QStringLiteral("para-a"), range(QStringLiteral("Alpha *one* <!b>")));
    // This range lies inside that of the paragraph style, so "Alpha" carries two attributes at
    // once.
    text.addAttribute(JXCharacterStyleIDAttributeName, QStringLiteral("char-x"), range(QStringLiteral("Alpha")));
    text.addAttribute(JXFootnoteAttributeName, 1, range(QStringLiteral("a note")));
    text.addAttribute(JXAnnotationAttributeName, QColor(0x33, 0x66, 0x99), range(QStringLiteral("colour")));
    // The comment's own text holds Markdown too, so that its conversion can be checked apart from
    // the item's text.
    const JXCommentRef comment = JXComment::create(AttributedString(QStringLiteral("A *remark* here")));
    text.addAttribute(JXCommentAttributeName, platform::identityValue(comment), range(QStringLiteral("linked")));
    text.addAttribute(JXKeepWithNextAttributeName, 1, range(QStringLiteral("Epsilon kept")));
    // The value 2 beside the 1 of the paragraph before shows whether the number itself is carried
    // and not just the presence of the attribute.
    text.addAttribute(JXKeepWithNextAttributeName, 2, range(QStringLiteral("Zeta splits")));
    platform::ParagraphStyle header;
    header.setHeaderLevel(2);
    text.addAttribute(
        platform::ParagraphStyleAttributeName, QVariant::fromValue(header), range(QStringLiteral("Eta header")));
    // The text under this attribute has Markdown in it; the checks below expect it to turn bold
    // and still keep the attribute.
    text.addAttribute(JXPreserveFormattingAttributeName, 1, range(QStringLiteral("Theta **raw**")));
    const auto picture
        = platform::TextAttachment::make(platform::FileWrapper::regularFile(pngBytes(), QStringLiteral("dot.png")));
    text.addAttribute(
        platform::AttachmentAttributeName, platform::identityValue(picture), range(QStringLiteral("\uFFFC")));
    // The annotation spans the words around the picture, so the picture's character has to keep
    // both the annotation and its attachment.
    text.addAttribute(JXAnnotationAttributeName, QColor(Qt::red), range(QStringLiteral("Iota \uFFFC after")));

    document->beginTemporaryTextStoragesAccess();
    document->mainTextStorageForBinderDocument(scene)->setAttributedString(text);
    document->notesTextStorageForBinderDocument(scene)->setAttributedString(
        AttributedString(QStringLiteral("Check the *door*.")));
    setProjectOption(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText, true);
    engine->setCompileFileType(4);
    PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
        *engine, {scene, item(project->scenes.at(2))});
    document->endTemporaryTextStoragesAccess();

    const AttributedString converted = tableEntry(*engine, scene, QStringLiteral("Text"));
    const QString& string = converted.string();
    // These texts are asserted first because the lookups below search for words in them; a word
    // that is not found would give position -1.
    for (const QString& expected : {QStringLiteral("Alpha one <!b>"), QStringLiteral("Beta has a note"),
             QStringLiteral("Theta raw"), QStringLiteral("Iota \uFFFC after")})
        ASSERT_TRUE(string.contains(expected)) << string.toStdString();
    EXPECT_FALSE(string.contains(QStringLiteral("(!"))) << string.toStdString();
    // All asterisks of the fixture belong to emphasis, so none may remain.
    EXPECT_FALSE(string.contains(u'*')) << string.toStdString();

    // Searches the converted text, whose positions differ from those used to set the attributes.
    const auto at
        = [&](const QString& name, const QString& found) { return converted.attribute(name, string.indexOf(found)); };
    struct Row {
        const char* what;
        QString name;
        QString on; // text that carries it
        QString off; // text that must not
        QVariant value;
    };
    // The second word of a row lies outside the range that was set, often right beside it: the
    // paragraph style must reach "<!b>" at the end of its paragraph but not "Beta" at the start of
    // the next. The search is case-sensitive, so "Eta" does not match inside "Beta", "Zeta" or
    // "Theta". Preserve formatting is set as 1 and compared with true.
    const Row rows[] {
        {"paragraph style", JXParagraphStyleIDAttributeName, QStringLiteral("<!b>"), QStringLiteral("Beta"),
            QStringLiteral("para-a")},
        {"character style", JXCharacterStyleIDAttributeName, QStringLiteral("Alpha"), QStringLiteral("one"),
            QStringLiteral("char-x")},
        {"inline footnote", JXFootnoteAttributeName, QStringLiteral("a note"), QStringLiteral("Beta"), 1},
        {"annotation", JXAnnotationAttributeName, QStringLiteral("colour"), QStringLiteral("Gamma"),
            QColor(0x33, 0x66, 0x99)},
        {"keep with next", JXKeepWithNextAttributeName, QStringLiteral("Epsilon"), QStringLiteral("Delta"), 1},
        {"keep with next, splits", JXKeepWithNextAttributeName, QStringLiteral("Zeta"), QStringLiteral("Eta"), 2},
        {"preserve formatting", JXPreserveFormattingAttributeName, QStringLiteral("Theta"), QStringLiteral("Iota"),
            true},
        {"annotation around a picture", JXAnnotationAttributeName, QStringLiteral("\uFFFC"), QStringLiteral("Eta"),
            QColor(Qt::red)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_TRUE(platform::attributeValuesEqual(at(row.name, row.on), row.value))
            << at(row.name, row.on).toString().toStdString();
        // An absent attribute gives an invalid variant, so this fails for any value at all.
        EXPECT_FALSE(at(row.name, row.off).isValid());
    }
    // Italic and bold come from the Markdown itself and not from an attribute set above.
    EXPECT_TRUE(at(platform::FontAttributeName, QStringLiteral("one")).value<QFont>().italic());
    EXPECT_TRUE(at(platform::FontAttributeName, QStringLiteral("raw")).value<QFont>().bold());
    const auto styleAt = [&](const QString& found) {
        return at(platform::ParagraphStyleAttributeName, found).value<platform::ParagraphStyle>();
    };
    // The first and the last word of the heading are both checked, so the level has to cover the
    // whole paragraph; the paragraph before it must stay at 0.
    EXPECT_EQ(styleAt(QStringLiteral("Eta")).headerLevel(), 2);
    EXPECT_EQ(styleAt(QStringLiteral("header")).headerLevel(), 2);
    EXPECT_EQ(styleAt(QStringLiteral("Zeta")).headerLevel(), 0);

    // The picture is the very attachment; the linked comment a copy with its text converted.
    EXPECT_EQ(platform::identityObject<platform::TextAttachment>(
                  at(platform::AttachmentAttributeName, QStringLiteral("\uFFFC"))),
        picture);
    const JXCommentRef carried
        = platform::identityObject<JXComment>(at(JXCommentAttributeName, QStringLiteral("linked")));
    // The pointer is used below, so the test has to stop here when the comment was not carried
    // over.
    ASSERT_TRUE(carried);
    // The carried comment is a new object with the same identifier, which lets its text be
    // converted while the original stays as typed.
    EXPECT_NE(carried, comment);
    EXPECT_EQ(carried->uniqueID(), comment->uniqueID());
    EXPECT_EQ(carried->string(), QStringLiteral("A remark here"));
    EXPECT_TRUE(carried->text()
                    .attribute(platform::FontAttributeName, carried->string().indexOf(QStringLiteral("remark")))
                    .value<QFont>()
                    .italic());
    EXPECT_EQ(comment->string(), QStringLiteral("A *remark* here")); // the project's own comment is untouched
    EXPECT_FALSE(at(JXCommentAttributeName, QStringLiteral("Delta")).isValid());

    const AttributedString notes = tableEntry(*engine, scene, QStringLiteral("Notes"));
    EXPECT_EQ(notes.string(), QStringLiteral("Check the door."));
    // Position 10 is the first letter of "door" in "Check the door.", after "Check " and "the ".
    EXPECT_TRUE(notes.attribute(platform::FontAttributeName, 10).value<QFont>().italic());
    // The second item has no formatting and must keep its words when converted together with the
    // first.
    EXPECT_EQ(tableEntry(*engine, item(project->scenes.at(2)), QStringLiteral("Text")).string(),
        QStringLiteral("Bob arrived."));
}

TEST_F(CompileEngineTest, MultiMarkdownConversionMapWithoutAConverterKeepsEveryItemsOwnText)
{
    // The test needs the case in which conversion depends on pandoc, so it cannot run where this
    // converter is installed.
    if (QFileInfo::exists(QStringLiteral("/usr/local/bin/multimarkdown")))
        SKIP_OR_FAIL_IN_CI() << "an installed converter does not need pandoc";
    const PLMBinderDocumentPointer scene = item(project->scenes.at(0));
    platform::MutableAttributedString typed(QStringLiteral("Some *marked* text\n\nand more"));
    // {5, 8} covers "*marked*" with both asterisks.
    typed.addAttribute(JXAnnotationAttributeName, QColor(Qt::red), {5, 8});
    document->beginTemporaryTextStoragesAccess();
    document->mainTextStorageForBinderDocument(scene)->setAttributedString(typed);
    // The program's own converter finds no pandoc on this PATH and fails.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(pathFor(QStringLiteral("empty-bin"))));
    setProjectOption(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText, true);
    engine->setCompileFileType(2);
    const PLMBinderDocumentList items {scene, item(project->scenes.at(2)), item(project->scenes.at(3))};
    PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
        *engine, items);
    qputenv("PATH", path);
    document->endTemporaryTextStoragesAccess();

    // A failed conversion still gives each item its entry.
    ASSERT_EQ(engine->multiMarkdownToRichTextConversionTable.size(), 3);
    const AttributedString text = tableEntry(*engine, scene, QStringLiteral("Text"));
    // The words come back exactly as typed, with the asterisks and the blank line.
    EXPECT_EQ(text.string(), typed.string());
    // Position 6 is the first letter of "marked", inside the annotated range of 5 to 12; position
    // 2 lies in "Some", before it.
    EXPECT_EQ(text.attribute(JXAnnotationAttributeName, 6).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(text.attribute(JXAnnotationAttributeName, 2).isValid());
    EXPECT_EQ(tableEntry(*engine, scene, QStringLiteral("Notes")).string(), QStringLiteral("Check the door."));
    EXPECT_EQ(tableEntry(*engine, items.at(1), QStringLiteral("Text")).string(), QStringLiteral("Bob arrived."));
    EXPECT_EQ(tableEntry(*engine, items.at(2), QStringLiteral("Text")).string(), QStringLiteral("Rain fell."));
}

// Items that the compiled items include by tag are converted with them, each once.
TEST_F(CompileEngineTest, MultiMarkdownConversionMapAddsItemsIncludedByTag)
{
    // The scene's text names Afterword before Visitor, and Visitor's notes name Afterword again,
    // so the search meets one item twice and one that is already in the list.
    const PLMBinderDocumentPointer scene = item(project->scenes.at(0));
    const PLMBinderDocumentPointer visitor = item(project->scenes.at(2));
    const PLMBinderDocumentPointer storm = item(project->scenes.at(3));
    const PLMBinderDocumentPointer afterword = item(project->backMatter);
    document->mainTextStorageForBinderDocument(scene)->setAttributedString(
        AttributedString(QStringLiteral("See <$include:Afterword> and <$include:Visitor>.")));
    document->notesTextStorageForBinderDocument(visitor)->setAttributedString(
        AttributedString(QStringLiteral("<$include:Afterword>")));

    QVariantMap layout = sectionLayout(QStringLiteral("L-SCENE"), true, true, 0, 0);
    // An include tag can also come from the layout that an item is compiled with: Storm is named
    // only in the suffix of the scene layout.
    layout.insert(
        PLMSectionLayoutSuffixText, QVariant::fromValue(AttributedString(QStringLiteral("<$include:Storm>"))));
    // Scenes must be assigned to this layout, or its suffix would not apply to them.
    useFormat({layout}, {{SceneType, QStringLiteral("L-SCENE")}});

    const PLMBinderDocumentList found = PLMMultiMarkdownConversionMap::
        binderDocumentsByAddingTaggedIncludeDocumentsFromBinderDocuments_useTemporaryTextStorageAccess(
            *engine, {scene, visitor}, true);
    // The given items keep their places at the front and the found ones follow: Afterword from the
    // text, then Storm from the suffix. Neither Visitor nor Afterword appears twice.
    EXPECT_EQ(found, (PLMBinderDocumentList {scene, visitor, afterword, storm}));

    setProjectOption(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText, true);
    engine->setCompileFileType(2);
    // Only the scene is passed in, so the entries of Afterword and Storm can come only from the
    // tags.
    PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
        *engine, {scene});
    EXPECT_EQ(tableEntry(*engine, afterword, QStringLiteral("Text")).string(), QStringLiteral("Thanks for reading."));
    EXPECT_EQ(tableEntry(*engine, storm, QStringLiteral("Text")).string(), QStringLiteral("Rain fell."));
}

// The same text is converted twice on one engine with the setting on and then off, so the second
// run has to replace the entry of the first.
TEST_F(CompileEngineTest, MultiMarkdownConversionMapTurnsUnderscoresIntoUnderlineWhenAsked)
{
    if (!haveConverter())
        SKIP_OR_FAIL_IN_CI() << "no MultiMarkdown converter";
    const PLMBinderDocumentPointer scene = item(project->scenes.at(0));
    // The underscore inside <!x_y> is not emphasis and must stay as typed, unlike the pair around
    // "under".
    document->mainTextStorageForBinderDocument(scene)->setAttributedString(
        AttributedString(QStringLiteral("An _under_ word and *slanted* <!x_y>")));
    setProjectOption(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText, true);
    engine->setCompileFileType(2);
    struct Case {
        bool underline;
        QString text;
    };
    // The words are the same in both cases; only the formatting of "under" differs.
    for (const Case& sample : {Case {true, QStringLiteral("An under word and slanted <!x_y>")},
             Case {false, QStringLiteral("An under word and slanted <!x_y>")}}) {
        SCOPED_TRACE(sample.underline);
        // This is a default shared by the whole process, so it is set anew before each run and
        // removed at the end, to keep it from reaching other tests.
        platform::UserDefaults::standard().setBool(JXMarkdownConversionSupportsUnderlineDefaultsKey, sample.underline);
        PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
            *engine, {scene});
        const AttributedString text = tableEntry(*engine, scene, QStringLiteral("Text"));
        // Asserted before the lookups below, which need "under" and "slanted" to be found.
        ASSERT_EQ(text.string().toStdString(), sample.text.toStdString());
        const qsizetype under = text.string().indexOf(QStringLiteral("under"));
        // The attribute holds a style number, so any value other than 0 counts as underlined; an
        // absent attribute reads as 0.
        EXPECT_EQ(text.attribute(platform::UnderlineStyleAttributeName, under).toInt() != 0, sample.underline);
        // The underscores give either underline or italic, not both.
        EXPECT_EQ(text.attribute(platform::FontAttributeName, under).value<QFont>().italic(), !sample.underline);
        // Asterisks mean italic whatever the setting is.
        EXPECT_TRUE(text.attribute(platform::FontAttributeName, text.string().indexOf(QStringLiteral("slanted")))
                        .value<QFont>()
                        .italic());
    }
    platform::UserDefaults::standard().removeObject(JXMarkdownConversionSupportsUnderlineDefaultsKey);
}
