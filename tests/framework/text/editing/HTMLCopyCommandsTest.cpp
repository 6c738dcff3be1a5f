// The Copy Special commands put the joined selection's HTML on the clipboard as plain text.
#include "framework/foundation/JXCommandIds.h"
#include "framework/text/JXTextViewCommandIds.h"
#include "framework/text/formatting/FormattingFixture.h"

#include "platform/appkit/Beep.h"
#include "platform/text/AttributeNames.h"
#include "support/ExternalTool.h"
#include "support/TemporaryFolder.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QMimeData>
#include <gtest/gtest.h>

namespace htmlcopycommandstest {

using platform::Range;

// Selects two separate ranges of a text, runs a copy command and reads the resulting HTML back
// from the clipboard as plain text. The basic forms are compared exactly, the full form by its
// traits and by what outside tools make of it. The clipboard is shared by the whole application
// and each copy replaces its text, so the check that an empty selection copies nothing relies on
// the full HTML copied just before it.
TEST(HTMLCopyCommands, SelectedRangesJoinedWithLineFeeds)
{
    FormattingFixture fixture;
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(12);
    fixture.setText(
        platform::AttributedString(QStringLiteral("one & two three"), {{platform::FontAttributeName, font}}));
    fixture.view->setSelectedRanges({Range(0, 9), Range(10, 5)}, platform::SelectionAffinity::Downstream, false);
    const struct {
        platform::CommandId action;
        QString clipboard;
    } cases[] = {
        {jxcommand::copyAsBasicHTMLUsingP, QStringLiteral("<p>one &amp; two</p>\n<p>three</p>")},
        {jxcommand::copyAsBasicHTMLUsingBr, QStringLiteral("one &amp; two\n<br>\nthree")},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(fixture.view->answersCommand(c.action));
        fixture.view->runCommand(c.action, nullptr);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard) << qPrintable(c.action.name());
    }
    fixture.view->runCommand(jxcommand::copyAsHTML, nullptr);
    const QString html = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(html.contains(QStringLiteral(">one &amp; two</p>"))) << html.toStdString();
    EXPECT_FALSE(html.contains(QStringLiteral("<body")));

    // Nothing selected: nothing is copied.
    int beeps = 0;
    auto previous = platform::setBeepHandler([&] { ++beeps; });
    fixture.view->setSelectedRange(Range(3, 0));
    fixture.view->runCommand(jxcommand::copyAsBasicHTMLUsingP, nullptr);
    platform::setBeepHandler(previous);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), html);
    EXPECT_EQ(beeps, 1);
}

class HTMLCopyReadElsewhere : public TemporaryFolderTest { };

// The copied HTML of two ranges is HTML tidy has no error to report in, and LibreOffice reads the same text
// from it, a line for each range.
TEST_F(HTMLCopyReadElsewhere, TidyAndLibreOfficeReadTheCopiedHTML)
{
    // Both programs are needed: one judges the markup, the other shows what text a reader gets
    // from it.
    REQUIRE_TOOL("tidy");
    REQUIRE_TOOL("soffice");
    FormattingFixture fixture;
    QFont font(QStringLiteral("Helvetica"));
    font.setPointSizeF(12);
    QFont bold = font;
    bold.setBold(true);
    platform::MutableAttributedString text(platform::AttributedString(
        QStringLiteral("Tom & Jerry <run>. Skip. Then stop."), {{platform::FontAttributeName, font}}));
    // Bold on "Tom" alone splits the first range into two runs, so the HTML has to mark a font
    // change inside a paragraph.
    text.addAttribute(platform::FontAttributeName, bold, Range(0, 3));
    fixture.setText(text);
    // The first range is "Tom & Jerry <run>." at 0 to 17 and the second "Then stop." at 25 to 34;
    // " Skip. " between them must not turn up in the output.
    fixture.view->setSelectedRanges({Range(0, 18), Range(25, 10)}, platform::SelectionAffinity::Downstream, false);
    fixture.view->runCommand(jxcommand::copyAsHTML, nullptr);
    const QString html = QGuiApplication::clipboard()->text();
    ASSERT_FALSE(html.isEmpty());

    const testtools::ToolResult tidy
        = testtools::runTool(QStringLiteral("tidy"), {QStringLiteral("-e"), QStringLiteral("-q")}, html.toUtf8());
    // Tidy exits with 1 for warnings and 2 for errors, so warnings about the copied HTML are let
    // through.
    EXPECT_LT(tidy.exitCode, 2) << tidy.standardError.toStdString() << html.toStdString();

    const QString input = writeFile(QStringLiteral("copied.html"), html.toUtf8());
    const testtools::ToolResult converted = testtools::convertWithLibreOffice(input, QStringLiteral("txt"), folder());
    ASSERT_EQ(converted.exitCode, 0) << converted.standardError.toStdString();
    QStringList lines;
    for (const QString& line : QString::fromUtf8(readFile(pathFor(QStringLiteral("copied.txt")))).split(u'\n')) {
        // Takes off a byte order mark, which trimming would leave in place, and any carriage
        // return left by splitting at line feeds.
        const QString trimmed = QString(line).remove(QChar(0xFEFF)).trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    // The ampersand and angle brackets must come back as characters, which fails if they were
    // copied unescaped or escaped twice.
    EXPECT_EQ(lines, (QStringList {QStringLiteral("Tom & Jerry <run>."), QStringLiteral("Then stop.")}));
}

} // namespace htmlcopycommandstest
