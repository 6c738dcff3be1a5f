#include "tests/app/compile/CompileEngineTestSupport.h"

#include "app/compileformats/PLMMultiMarkdownConversionMap.h"
#include "app/compileformats/PLMMultiMarkdownOutputs.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "platform/text/MutableAttributedString.h"

#include <QColor>
#include <QFont>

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

TEST_F(CompileEngineTest, MultiMarkdownConversionMapKeepsItemFormattingThroughTheConverter)
{
    if (PLMMultiMarkdownOutputs::multiMarkdownLaunchPathForBinaryName_environment_error(
            QStringLiteral("multimarkdown"), nullptr, nullptr)
            .isEmpty())
        GTEST_SKIP() << "no MultiMarkdown converter";
    const PLMBinderDocumentPointer scene = project->scenes.at(0);
    document->beginTemporaryTextStoragesAccess();
    const auto storage = document->mainTextStorageForBinderDocument(scene);
    ASSERT_TRUE(storage);
    platform::MutableAttributedString typed(QStringLiteral("Styled *word* here <!tag>\n\nKept apart"));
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
    ASSERT_TRUE(string.contains(QStringLiteral("Styled word here <!tag>"))) << string.toStdString();
    EXPECT_FALSE(string.contains(QStringLiteral("(!::")));
    const auto at
        = [&](const QString& name, const QString& found) { return text.attribute(name, string.indexOf(found)); };
    EXPECT_TRUE(at(platform::FontAttributeName, QStringLiteral("word")).value<QFont>().italic());
    EXPECT_EQ(at(JXParagraphStyleIDAttributeName, QStringLiteral("Styled")).toString(), QStringLiteral("para-id"));
    EXPECT_EQ(at(JXAnnotationAttributeName, QStringLiteral("here")).value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(at(JXKeepWithNextAttributeName, QStringLiteral("Kept")).toInt(), 2);
    EXPECT_FALSE(at(JXKeepWithNextAttributeName, QStringLiteral("Styled")).isValid());
}
