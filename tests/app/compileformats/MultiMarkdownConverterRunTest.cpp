/*
 * Runs the real MultiMarkdown converter on typed text and checks the rich text that comes back.
 * Emphasis has to arrive as font attributes, headings as header levels, and lists and tables as
 * paragraph style objects. The last test replaces the bundled converter script with a slow one to
 * see that Cancel hands back the typed text. That test changes a file and a process-wide hook, so
 * it must undo both.
 */
#include "app/compile/PLMMultiMarkdownConverterRun.h"
#include "app/compile/PLMMultiMarkdownOutputs.h"
#include "framework/foundation/JXProcessRunner.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBlock.h"
#include "support/ExternalTool.h"

#include <QAbstractButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QScopeGuard>
#include <gtest/gtest.h>

using platform::AttributedString;

TEST(MultiMarkdownConverterRun, MultiMarkdownComesBackAsRichText)
{
    // An empty launch path means that no converter was found, and the conversion tests have
    // nothing to run.
    if (PLMMultiMarkdownOutputs::multiMarkdownLaunchPathForBinaryName_environment_error(
            QStringLiteral("multimarkdown"), nullptr, nullptr)
            .isEmpty())
        SKIP_OR_FAIL_IN_CI() << "no MultiMarkdown converter";
    const AttributedString typed(QStringLiteral("# Head\n\nHello *world* and **bold** (!PLMTAG::0::)\n"));
    const AttributedString converted
        = PLMMultiMarkdownConverterRun::convertedMMDMutableAttributedStringFromMMDAttributedString_baseURL(typed);
    const QString& string = converted.string();
    // The searches for offsets below need these words to be present, so a mismatch stops the test.
    ASSERT_TRUE(string.contains(QStringLiteral("Hello world and bold (!PLMTAG::0::)"))) << string.toStdString();
    // Text handed back unconverted would still have its asterisks.
    EXPECT_FALSE(string.contains(QLatin1Char('*')));
    EXPECT_TRUE(converted.attribute(platform::FontAttributeName, string.indexOf(QStringLiteral("world")))
                    .value<QFont>()
                    .italic());
    EXPECT_TRUE(
        converted.attribute(platform::FontAttributeName, string.indexOf(QStringLiteral("bold"))).value<QFont>().bold());
    const QVariant style
        = converted.attribute(platform::ParagraphStyleAttributeName, string.indexOf(QStringLiteral("Head")));
    EXPECT_EQ(style.value<platform::ParagraphStyle>().headerLevel(), 1);
}

TEST(MultiMarkdownConverterRun, ConvertedPagesLinkTheProgramsStyleSheet)
{
    const QUrl sheet = PLMMultiMarkdownConverterRun::conversionStyleSheetURL();
    // The sheet has to be a local file, because the test opens it by path.
    ASSERT_TRUE(sheet.isLocalFile()) << sheet.toString().toStdString();
    QFile file(sheet.toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << sheet.toLocalFile().toStdString();
    EXPECT_TRUE(file.readAll().contains("body"));
}

TEST(MultiMarkdownConverterRun, ListsAndTablesComeBackAsTextListsAndCells)
{
    if (PLMMultiMarkdownOutputs::multiMarkdownLaunchPathForBinaryName_environment_error(
            QStringLiteral("multimarkdown"), nullptr, nullptr)
            .isEmpty())
        SKIP_OR_FAIL_IN_CI() << "no MultiMarkdown converter";
    const AttributedString typed(
        QStringLiteral("Before\n\n* one\n* two\n\n1. first\n\n| Name | Age |\n|------|-----|\n| Ann  | 30  |\n"));
    const AttributedString converted
        = PLMMultiMarkdownConverterRun::convertedMMDMutableAttributedStringFromMMDAttributedString_baseURL(typed);
    const QString& string = converted.string();
    // List markers come back as text, a tab on each side of the bullet or number, besides the list
    // objects in the paragraph style.
    ASSERT_TRUE(string.contains(QStringLiteral("\t\u2022\tone\n\t\u2022\ttwo\n\t1.\tfirst\n"))) << string.toStdString();
    const auto styleAt = [&](const QString& found) {
        return converted.attribute(platform::ParagraphStyleAttributeName, string.indexOf(found))
            .value<platform::ParagraphStyle>();
    };
    EXPECT_EQ(styleAt(QStringLiteral("one")).textLists().size(), 1);
    // The bulleted and the numbered items must belong to different list objects.
    EXPECT_NE(
        styleAt(QStringLiteral("one")).textLists().value(0), styleAt(QStringLiteral("first")).textLists().value(0));
    EXPECT_TRUE(styleAt(QStringLiteral("Before")).textLists().isEmpty());
    // Gives null when the text has no block or its first block is not a table cell.
    const auto cell = [&](const QString& found) {
        const auto blocks = styleAt(found).textBlocks();
        return blocks.isEmpty() ? nullptr : std::dynamic_pointer_cast<platform::TextTableBlock>(blocks.first());
    };
    // Rows and columns count from 0 and the dashed line makes no row, so "Ann" is in row 1 right
    // below the header.
    for (const auto& [found, row, column] :
        {std::tuple {QStringLiteral("Name"), 0, 0}, std::tuple {QStringLiteral("Age"), 0, 1},
            std::tuple {QStringLiteral("Ann"), 1, 0}, std::tuple {QStringLiteral("30"), 1, 1}}) {
        SCOPED_TRACE(found.toStdString());
        const auto block = cell(found);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->startingRow(), row);
        EXPECT_EQ(block->startingColumn(), column);
        // Every cell must point to the same table object as "Name", otherwise each would be a
        // table by itself.
        EXPECT_EQ(block->table(), cell(QStringLiteral("Name"))->table());
    }
}

TEST(MultiMarkdownConverterRun, CancelOfAConverterThatRunsOnLeavesTheTextAsItWas)
{
    if (QFileInfo::exists(QStringLiteral("/usr/local/bin/multimarkdown")))
        SKIP_OR_FAIL_IN_CI() << "an installed converter is used, not the program's own";
    const QString script
        = QDir(PLMMultiMarkdownOutputs::bundledMultiMarkdownFolder()).filePath(QStringLiteral("bin/multimarkdown"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray original = file.readAll();
    file.close();
    // The program's own copy of the converter, swapped for one that never ends, and put back afterwards.
    const auto restore = qScopeGuard([&] {
        // The guard also runs when an ASSERT leaves the test early, so later tests find the real
        // converter again.
        QFile back(script);
        if (back.open(QIODevice::WriteOnly | QIODevice::Truncate))
            back.write(original);
        // The hook refers to a local counter and must not outlive this test.
        JXProcessRunner::setCancelButtonShownHook({});
    });
    // Writing into the existing file keeps its permissions, so the replaced script can still be
    // executed.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // With exec the shell becomes the sleep, so ending the started process leaves no child behind.
    file.write("#!/bin/sh\nexec sleep 60\n");
    file.close();
    int shown = 0;
    // Cancel is clicked as soon as the button is offered.
    JXProcessRunner::setCancelButtonShownHook([&](QAbstractButton& cancel) {
        ++shown;
        cancel.click();
    });
    const AttributedString typed(QStringLiteral("Hello *world*"));
    QElapsedTimer timer;
    timer.start();
    const AttributedString converted
        = PLMMultiMarkdownConverterRun::convertedMMDMutableAttributedStringFromMMDAttributedString_baseURL(typed);
    EXPECT_EQ(shown, 1) << "the run offers Cancel rather than holding the windows";
    EXPECT_EQ(converted.string(), typed.string());
    // The limit of 50 seconds lies below the script's 60, so a run that waits for the script to
    // finish fails here.
    EXPECT_LT(timer.elapsed(), 50000);
}
