// The sections and synopses of a Fountain script go out whole on each road (FDX, Fountain, split import at their
// levels), a writer's own paragraph that only begins like one prints as text, and pictures leave a script output
// without a stray object character.
#include "ImportTestSupport.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMCompileScreenplayOutputs.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/importpanels/PLMImportSplitter.h"
#include "app/script/JXFountainLineFormatting.h"
#include "app/script/JXFountainReader.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextAttachment.h"

#include <QXmlStreamReader>

namespace scriptsectionstest {

// In document order: "title: ..." and "summary: ..." for a scene's properties, "Type: text" for a paragraph.
QStringList fdxEntries(const QByteArray& data)
{
    // The path is a stack of the open elements. Texts and types are two stacks that grow and
    // shrink together, because paragraphs nest: a scene's summary has paragraphs of its own inside
    // the heading's paragraph. The inner one closes first, so "summary: ..." comes before "Scene
    // Heading: ..." in the result.
    QStringList entries;
    QXmlStreamReader xml(data);
    QStringList path;
    QStringList texts; // one per open paragraph
    QStringList types;
    // The reader also counts as finished after an XML error, so malformed output ends the loop
    // with the entries found so far and shows up as missing ones.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path << xml.name().toString();
            if (xml.name() == QLatin1String("Paragraph")) {
                texts << QString();
                types << xml.attributes().value(QStringLiteral("Type")).toString();
            } else if (xml.name() == QLatin1String("SceneProperties")
                && xml.attributes().hasAttribute(QStringLiteral("Title"))) {
                entries << QStringLiteral("title: ") + xml.attributes().value(QStringLiteral("Title")).toString();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("Paragraph") && !texts.isEmpty()) {
                const QString text = texts.takeLast();
                const QString type = types.takeLast();
                // Summary is tested first because a summary paragraph can lie within Content as
                // well, and would otherwise be listed as a paragraph of the script.
                if (path.contains(QStringLiteral("Summary")))
                    entries << QStringLiteral("summary: ") + text;
                else if (path.contains(QStringLiteral("Content")) && !path.contains(QStringLiteral("TitlePage")))
                    entries << type + QStringLiteral(": ") + text;
            }
            // Taken off only now, since the tests above need the full path of the element that is
            // closing.
            path.removeLast();
        } else if (xml.isCharacters() && !texts.isEmpty() && path.endsWith(QStringLiteral("Text"))) {
            // Appended, not assigned: a paragraph may hold several Text elements, and the reader
            // may deliver one run in pieces. Characters elsewhere, such as the indentation between
            // elements, are passed over.
            texts.last() += xml.text().toString();
        }
    }
    return entries;
}

// "Element: text" for each non-empty line of Fountain text as the program's own reader reads it.
QStringList fountainElements(const QString& fountain)
{
    QStringList elements;
    const platform::MutableAttributedString text = JXFountainReader::
        attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
            fountain, {}, true, false);
    const QString& s = text.string();
    qsizetype start = 0;
    // Runs one step past the last character so that a final line without a line break is closed
    // too; the size test in front keeps that step from reading beyond the end.
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s.at(i) != QLatin1Char('\n'))
            continue;
        if (i > start)
            elements << text.attribute(JXFountainElementTypeAttributeName, start).toString() + QStringLiteral(": ")
                    + s.mid(start, i - start);
        start = i + 1;
    }
    return elements;
}

} // namespace scriptsectionstest

using namespace scriptsectionstest;

class ScriptSections : public ScriptImportTest {
protected:
    static constexpr quint64 FDXType = quint64(PLMCompileOutputType::FinalDraftFDX);
    static constexpr quint64 FountainType = quint64(PLMCompileOutputType::Fountain);

    QByteArray compiled(quint64 type)
    {
        // The type is set after the last used settings are loaded, so that the type asked for is
        // the one in force. The list of things left out is cleared before each compile, so what it
        // holds afterwards comes from this one alone. FDX that cannot be made comes back as empty
        // data, which the callers' checks then report.
        PLMCompileDraftHelper& engine = document->compileDraftHelper();
        engine.loadLastUsedSettings();
        engine.setCompileFileType(type);
        engine.outsideFiles().clearLeftOutOfOutput();
        const platform::MutableAttributedString text = engine.compiledAttributedString();
        return type == FountainType
            ? PLMCompileScreenplayOutputs::fountainStringForCompiledText(engine, text).toUtf8()
            : PLMCompileScreenplayOutputs::FDXDataForCompiledText(engine, text).value_or(QByteArray());
    }
    PLMBinderDocumentPointer importIntoDraft(const QString& name, const QByteArray& data, bool split = false)
    {
        const PLMBinderDocumentPointer draft = binder().draftFolder();
        // The count before the import is also the index of the first new item, because the file
        // goes in at the end. After a split only that first item is returned, and null when
        // nothing was added.
        const qsizetype before = draft->childCount();
        if (split)
            importer().importAndSplitFile_intoParent_atIndex(writeFile(name, data), draft, before);
        else
            importer().importFiles_intoParent_atIndex({writeFile(name, data)}, draft, before);
        return draft->childCount() > before ? draft->binderChildAtIndex(before) : nullptr;
    }

    // Three section levels in a row before the first scene, then a section with a scene of its
    // own. Two of the tests use it, and the expected entries of the first follow its order line by
    // line.
    const QByteArray sections = "# Act One\n\n= The storm begins.\n\n## Arrival\n\n### The Door\n\n= Anna knocks.\n\n"
                                "INT. HOUSE - NIGHT\n\nRain hammers the windows.\n\n"
                                "# Act Two\n\n= Morning.\n\nEXT. GARDEN - DAY\n\nBirds sing.\n";
};

// Imported whole and compiled to FDX, every section and synopsis reaches the scene properties, in order: the
// item's own title first.
TEST_F(ScriptSections, EverySectionAndSynopsisReachesTheFdxInOrder)
{
    ASSERT_TRUE(importIntoDraft(QStringLiteral("Play.fountain"), sections));
    const QByteArray fdx = compiled(FDXType);
    const QStringList entries = fdxEntries(fdx);
    // The title "Play" is taken from the file's name, so "Act One" has to go into the summary with
    // the rest. The second scene has no such name before it, and there "Act Two" is the title.
    const QStringList expected {QStringLiteral("title: Play"), QStringLiteral("summary: Act One"),
        QStringLiteral("summary: The storm begins."), QStringLiteral("summary: Arrival"),
        QStringLiteral("summary: The Door"), QStringLiteral("summary: Anna knocks."),
        QStringLiteral("Scene Heading: INT. HOUSE - NIGHT"), QStringLiteral("Action: Rain hammers the windows."),
        QStringLiteral("title: Act Two"), QStringLiteral("summary: Morning."),
        QStringLiteral("Scene Heading: EXT. GARDEN - DAY"), QStringLiteral("Action: Birds sing.")};
    // The draft's own items come after the imported script.
    QStringList seen;
    // Drops paragraphs without text, whose entry ends in ": ", and everything ahead of the
    // script's own title. If that title never appears the list stays empty and the comparison
    // below fails.
    for (const QString& entry : entries) {
        if (!entry.endsWith(QLatin1String(": ")) && (!seen.isEmpty() || entry == expected.first()))
            seen << entry;
    }
    EXPECT_EQ(seen.mid(0, expected.size()), expected) << fdx.toStdString();
    // None of them printed as a paragraph of the script.
    EXPECT_FALSE(fdx.contains("# Act") || fdx.contains("= Morning")) << fdx.toStdString();
}

// A writer's own General Text paragraphs that begin "# " or "= " print, in Fountain (read back by the program's
// reader) and in FDX, while the sections the import kept stay sections.
TEST_F(ScriptSections, OwnParagraphsThatLookLikeMarkupPrint)
{
    // The same marks in a plain text file and, next, in a Fountain file: only the second makes
    // them sections and synopses, and the compiled draft holds both side by side.
    ASSERT_TRUE(importIntoDraft(QStringLiteral("Notes.txt"), "# 1 \u2014 The crossing\n= see notes\n#hashtag\n"));
    ASSERT_TRUE(
        importIntoDraft(QStringLiteral("Kept.fountain"), "# Kept Section\n\n= Kept synopsis.\n\nINT. A - DAY\n"));
    const QString fountain = QString::fromUtf8(compiled(FountainType));
    const struct {
        QString element;
        QString text;
    } rows[] = {
        {QStringLiteral("Action"), QStringLiteral("# 1 \u2014 The crossing")},
        {QStringLiteral("Action"), QStringLiteral("= see notes")},
        {QStringLiteral("Action"), QStringLiteral("#hashtag")},
        {QStringLiteral("SectionMarker"), QStringLiteral("# Kept Section")},
        {QStringLiteral("Synopsis"), QStringLiteral("= Kept synopsis.")},
        {QStringLiteral("SceneHeading"), QStringLiteral("INT. A - DAY")},
    };
    const QStringList read = fountainElements(fountain);
    // Each search begins just after the last hit, so the rows must turn up in this order. A row
    // that is not found leaves the position alone, and the ones after it are still tested fairly.
    qsizetype from = 0;
    for (const auto& row : rows) {
        const QString wanted = row.element + QStringLiteral(": ") + row.text;
        const qsizetype at = read.indexOf(wanted, from);
        EXPECT_GE(at, 0) << wanted.toStdString() << "\n" << fountain.toStdString();
        if (at >= 0)
            from = at + 1;
    }
    const QByteArray fdx = compiled(FDXType);
    const QStringList entries = fdxEntries(fdx);
    for (const QString& printed :
        {QStringLiteral("# 1 \u2014 The crossing"), QStringLiteral("= see notes"), QStringLiteral("#hashtag")}) {
        bool found = false;
        // The type in front is left open, but an entry that starts with "summary" does not count:
        // there the line would have been taken for a synopsis.
        for (const QString& entry : entries)
            found = found
                || (entry.endsWith(QStringLiteral(": ") + printed) && !entry.startsWith(QLatin1String("summary")));
        EXPECT_TRUE(found) << printed.toStdString() << "\n" << fdx.toStdString();
    }
    EXPECT_TRUE(entries.contains(QStringLiteral("summary: Kept synopsis."))) << fdx.toStdString();
}

// Kept section lines survive a save and a reopen of the project as kept markup.
TEST_F(ScriptSections, KeptSectionsSurviveTheItemFile)
{
    const PLMBinderDocumentPointer item = importIntoDraft(QStringLiteral("Kept.fountain"), sections);
    ASSERT_TRUE(item);
    // The identifier is kept because the reopened project has its own items; the item is looked up
    // again by it and not through the old pointer.
    const QString id = item->uniqueID();
    // A failed ASSERT inside a helper leaves only the helper, so the wrapper is needed to stop the
    // test here too.
    ASSERT_NO_FATAL_FAILURE(saveAndReopen());
    ASSERT_TRUE(document->binderDocumentForUniqueID(id));
    const QByteArray fdx = compiled(FDXType);
    EXPECT_TRUE(fdxEntries(fdx).contains(QStringLiteral("summary: Arrival"))) << fdx.toStdString();
    EXPECT_FALSE(fdx.contains("# Act")) << fdx.toStdString();
}

// Split, each scene goes in at its section's level: a deeper section inside the one before it; a section with
// no scene of its own before the next comes in as an item of its own, with its synopsis.
TEST_F(ScriptSections, SplitKeepsSectionLevels)
{
    // Depth 1 is an item directly in the folder the file is imported into. An empty synopsis in a
    // row demands that the item has none.
    struct Row {
        QString title;
        int depth;
        QString synopsis;
    };
    const struct {
        const char* name;
        QByteArray script;
        QList<Row> items;
    } cases[] = {
        {"a scene under each section",
            "# Act One\n\nINT. A - DAY\n\nOne.\n\n## Arrival\n\nINT. B - DAY\n\nTwo.\n\n"
            "### The Door\n\nINT. C - DAY\n\nThree.\n\n# Act Two\n\nINT. D - DAY\n\nFour.\n",
            {{QStringLiteral("Act One"), 1, {}}, {QStringLiteral("Arrival"), 2, {}},
                {QStringLiteral("The Door"), 3, {}}, {QStringLiteral("Act Two"), 1, {}}}},
        {"sections one above the other before a scene",
            "# Act One\n\n= The storm begins.\n\n## Arrival\n\n### The Door\n\n= Anna knocks.\n\n"
            "INT. A - DAY\n\nOne.\n\n# Act Two\n\nINT. D - DAY\n\nFour.\n",
            {{QStringLiteral("Act One"), 1, QStringLiteral("The storm begins.")}, {QStringLiteral("Arrival"), 2, {}},
                {QStringLiteral("The Door"), 3, QStringLiteral("Anna knocks.")}, {QStringLiteral("Act Two"), 1, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PLMBinderDocumentPointer research = binder().researchFolder();
        const qsizetype before = research->childCount();
        importer().importAndSplitFile_intoParent_atIndex(
            writeFile(QStringLiteral("Acts.fountain"), c.script), research, before);
        QList<Row> seen;
        // A std::function because the lambda calls itself, which it can do only through a named
        // variable that it captures by reference. Each item is noted before its children, so the
        // list follows the order of the script: Act One 1, Arrival 2, The Door 3, Act Two 1.
        std::function<void(const PLMBinderDocumentPointer&, int)> walk
            = [&](const PLMBinderDocumentPointer& item, int depth) {
                  seen.append({item->title(), depth, item->synopsisString()});
                  for (const PLMBinderDocumentPointer& child : item->binderChildren())
                      walk(child, depth + 1);
              };
        for (qsizetype i = before; i < research->childCount(); ++i)
            walk(research->binderChildAtIndex(i), 1);
        // Has to stop the test on a mismatch, as the loop below uses one index for both lists.
        ASSERT_EQ(seen.size(), c.items.size());
        for (qsizetype i = 0; i < seen.size(); ++i) {
            EXPECT_EQ(seen.at(i).title, c.items.at(i).title);
            EXPECT_EQ(seen.at(i).depth, c.items.at(i).depth) << c.items.at(i).title.toStdString();
            EXPECT_EQ(seen.at(i).synopsis.trimmed(), c.items.at(i).synopsis) << c.items.at(i).title.toStdString();
        }
    }
}

// A picture in the script leaves FDX and Fountain without an object character, and the compile says so once.
TEST_F(ScriptSections, PicturesLeaveScriptOutputsWithoutAStrayCharacter)
{
    const PLMBinderDocumentPointer item = importIntoDraft(QStringLiteral("Scene.fountain"), "INT. A - DAY\n\nRain.\n");
    ASSERT_TRUE(item);
    const std::shared_ptr<JXTextStorage> storage = document->mainTextStorageForBinderDocument(item);
    ASSERT_TRUE(storage);
    QFile png(writePNG(QStringLiteral("red.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // U+FFFC is the character that stands for an attachment in the text; the attribute on it
    // carries the picture itself.
    const platform::AttributedString picture(QString(QChar(0xFFFC)),
        {{platform::AttachmentAttributeName,
            platform::identityValue(platform::TextAttachment::make(
                platform::FileWrapper::regularFile(png.readAll(), QStringLiteral("red.png"))))}});
    // One picture goes in just before the last character and one at index 3, inside the scene
    // heading after "INT", so both a heading and the end of the text are covered.
    storage->insert(picture, storage->length() - 1);
    storage->insert(picture, 3);
    ASSERT_TRUE(storage->string().contains(QChar(0xFFFC)));
    for (const quint64 type : {FDXType, FountainType}) {
        SCOPED_TRACE(type);
        const QString out = QString::fromUtf8(compiled(type));
        EXPECT_FALSE(out.contains(QChar(0xFFFC))) << out.toStdString();
        EXPECT_TRUE(out.contains(QLatin1String("Rain"))) << out.toStdString();
        // Two pictures were put in, yet one note is expected. The second pass also finds one and
        // not two, because compiled() empties the list first.
        const QStringList notes = document->compileDraftHelper().outsideFiles().leftOutOfOutput();
        EXPECT_EQ(notes.size(), 1) << notes.join(u'\n').toStdString();
    }
}
