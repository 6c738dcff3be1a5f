#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compileformats/PLMMultiMarkdownConversionMap.h"
#include "app/compileformats/PLMMultiMarkdownOutputs.h"

using namespace compiletest;
using platform::AttributedString;

TEST_F(CompileEngineTest, MultiMarkdownConversionMapGivesEveryItemItsNotesAndText)
{
    const PLMBinderDocumentList items {project->scenes.at(0), project->scenes.at(2)};
    engine->setCompileFileType(2);
    PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
        *engine, items);
    EXPECT_TRUE(engine->multiMarkdownToRichTextConversionTable.isEmpty()); // the option is off

    setProjectOption(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText, true);
    engine->setCompileFileType(7);
    PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
        *engine, items);
    EXPECT_TRUE(engine->multiMarkdownToRichTextConversionTable.isEmpty()); // plain text compiles as typed

    engine->setCompileFileType(2);
    PLMMultiMarkdownConversionMap::processMultiMarkdownToRichTextConversionMapIfNecessaryForBinderDocuments(
        *engine, items);
    const QVariantMap& table = engine->multiMarkdownToRichTextConversionTable;
    ASSERT_EQ(table.size(), 2);
    const auto piece = [&](const PLMBinderDocumentPointer& item, const QString& key) {
        return table.value(item->uniqueID()).toMap().value(key).value<AttributedString>().string();
    };
    // Converted or not (without a converter), each item keeps its own words.
    EXPECT_TRUE(piece(project->scenes.at(0), QStringLiteral("Text")).startsWith(QStringLiteral("Alice walked in.")));
    EXPECT_TRUE(piece(project->scenes.at(0), QStringLiteral("Text")).contains(QStringLiteral("She sat down.")));
    EXPECT_EQ(piece(project->scenes.at(0), QStringLiteral("Notes")), QStringLiteral("Check the door."));
    EXPECT_EQ(piece(project->scenes.at(2), QStringLiteral("Text")), QStringLiteral("Bob arrived."));
    EXPECT_TRUE(piece(project->scenes.at(2), QStringLiteral("Notes")).isEmpty());
}
