// The format editor on a display: the built-in Default format duplicated, a layout's title font changed in its
// sample, the format saved and the draft compiled to RTF, which LibreOffice reads back with the title in that
// font; Escape closes the types popover first, then the editor.

#include "FormatEditorTestSupport.h"

#include "app/compileformateditor/PLMCompileFormatEditorController.h"
#include "app/compileformateditor/PLMCompileFormatSectionLayoutsPane.h"
#include "app/compileformateditor/PLMCompileFormatTextView.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/compileviews/PLMCompileSectionLayoutPreview.h"
#include "platform/appkit/Popover.h"
#include "platform/text/TextStorage.h"
#include "support/DisplayRun.h"
#include "tests/support/ExternalTool.h"

#include <QApplication>
#include <QGuiApplication>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QTableView>
#include <QTest>

using compilesheettest::CompileSheetTest;
using compiletest::ChapterType;
using compiletest::SceneType;

namespace {

// The first test follows one font change from end to end: a chapter mapping is written to the
// settings, the format is duplicated, the sample's title gets a new font, the format is saved, and
// the compiled RTF is converted to ODT, whose content.xml is searched. The second checks that
// Escape from a focused list ends the editor but not the compile window. Pictures are taken of the
// whole primary screen after a short wait, so a popover in its own window is included. A failed
// assertion in that helper ends only the helper, not the test.
void screenshot(const QString& name)
{
    QTest::qWait(300);
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->grabWindow(0).save(testtools::screenshotPath(name)));
}

} // namespace

class CompileFormatEditorScreens : public CompileSheetTest {
protected:
    void SetUp() override
    {
        CompileSheetTest::SetUp();
        PLMCompileFormatEditorController::install();
    }
};

TEST_F(CompileFormatEditorScreens, ATitleFontSetInTheSampleReachesTheCompiledFile)
{
    REQUIRE_DISPLAY_RUN();
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("unzip");
    // Chapters compile with the first Default layout that has titles.
    QString titled;
    for (const QVariant& each :
        PLMCompileDraftHelper::defaultCompileFormatOptions().value(PLMCompileFormatSectionLayouts).toList()) {
        if (each.toMap().value(PLMIncludeTitles).toBool()) {
            titled = each.toMap().value(PLMSectionLayoutIdentifier).toString();
            break;
        }
    }
    // With no titled layout there would be no title to restyle, and the mapping below would hold
    // an empty identifier.
    ASSERT_FALSE(titled.isEmpty());
    // Each entry ties one section type to one layout. Scenes go to AS-IS, so the chapter entry is
    // the one that brings in the titled layout.
    const QVariantList map {QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, ChapterType},
                                {PLMSectionLayoutsMapSectionLayoutIdentifier, titled}},
        QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, SceneType},
            {PLMSectionLayoutsMapSectionLayoutIdentifier, QStringLiteral("AS-IS")}}};
    writeSettings(2, {{2, QStringLiteral("DEFAULT")}},
        {{QStringLiteral("DEFAULT"), QVariantMap {{PLMFormatSettingsSectionLayoutsMap, map}}}});
    PLMCompileDraftSheetController& sheet = openSheet();
    // A fatal failure inside a helper returns from the helper alone; the wrapper makes it stop the
    // test here as well.
    ASSERT_NO_FATAL_FAILURE(compilesheettest::showSheet(sheet, QSize(1100, 760)));
    sheet.selectFormatWithIdentifier_fileType(QStringLiteral("DEFAULT"), 2);
    sheet.duplicateAndEditFormat();
    ASSERT_TRUE(sheet.showingFormatEditor());
    auto& editor = dynamic_cast<PLMCompileFormatEditorController&>(*sheet.formatEditorController());
    PLMCompileFormatSectionLayoutsPane& layouts = editor.sectionLayoutsPane();
    // The identifier was read from the Default format's options, so this also requires the
    // duplicate to keep its layouts' identifiers.
    ASSERT_TRUE(layouts.selectLayoutWithIdentifier(titled));

    // The title of the sample takes a new font (through the view, as the format bar's changes do).
    PLMCompileFormatTextView& sample = *layouts.sampleTextView();
    const platform::TextStorage& storage = *sample.textStorage();
    // Starts as "not found", so that a sample without a title run is caught by the assertion
    // below.
    platform::Range title = platform::Range::notFound();
    storage.enumerateAttribute(PLMCompileElementTypeAttributeName, platform::Range(0, storage.length()), {},
        [&](const QVariant& value, platform::Range range, bool& stop) {
            // The sample's text carries its element type as an attribute. Setting stop ends the
            // walk at the first title run, so a later one cannot replace the range.
            if (value.toString() == QLatin1String("Title")) {
                title = range;
                stop = true;
            }
        });
    ASSERT_FALSE(title.isNotFound());
    sample.setSelectedRange(title);
    // The change applies to the selection, so the title range is selected first. The function
    // starts from a copy of the present font and alters only family and size, which keeps its
    // other properties, such as weight.
    sample.changeFont([](const QFont& font) {
        QFont changed = font;
        // The search through content.xml at the end looks for this exact family name, so the two
        // must be changed together.
        changed.setFamily(QStringLiteral("Plumener Title Serif"));
        changed.setPointSizeF(26);
        return changed;
    });
    screenshot(QStringLiteral("format-editor-1-title-font.png"));

    // Escape closes the popover before the editor.
    editor.showFileTypesPopover();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.fileTypesPopover()->window()));
    screenshot(QStringLiteral("format-editor-2-types-popover.png"));
    // The key goes to the popover's own window; the editor must still be showing afterwards.
    QTest::keyClick(editor.fileTypesPopover()->window(), Qt::Key_Escape);
    QTest::qWait(200);
    EXPECT_FALSE(editor.fileTypesPopover()->isShown());
    EXPECT_TRUE(sheet.showingFormatEditor());
    screenshot(QStringLiteral("format-editor-3-popover-closed.png"));

    ASSERT_TRUE(editor.saveCompileFormat());
    EXPECT_FALSE(sheet.showingFormatEditor());
    const QString saved = projectFormats() + QStringLiteral("/New Format.plmformat");
    ASSERT_TRUE(QFileInfo::exists(saved));
    // The sheet must have moved on to the saved copy. Were DEFAULT still current, the compile
    // below would run without the new font.
    EXPECT_NE(sheet.currentFormatIdentifier(), QStringLiteral("DEFAULT"));
    screenshot(QStringLiteral("format-editor-4-compile-window.png"));

    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    sheet.chooseFileType(2);
    // Set before the compile starts, as the path the compile is to write; the same path is then
    // given to the converter. Clearing the alerts means that any found afterwards come from this
    // compile.
    savePanelChoice = out + QStringLiteral("/Book.rtf");
    alerts.clear();
    ASSERT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
    EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).title.toStdString();
    ASSERT_EQ(testtools::convertWithLibreOffice(savePanelChoice, QStringLiteral("odt"), out).exitCode, 0);
    // The -p option prints the archive member to standard output, so nothing has to be unpacked to
    // disk.
    const testtools::ToolResult content = testtools::runTool(QStringLiteral("unzip"),
        {QStringLiteral("-p"), out + QStringLiteral("/Book.odt"), QStringLiteral("content.xml")});
    const QString xml = QString::fromUtf8(content.standardOutput);
    EXPECT_TRUE(xml.contains(QStringLiteral("Chapter One"))) << xml.toStdString();
    // The chapter title's paragraph uses an automatic style naming the font.
    const QRegularExpression styled(
        QStringLiteral("<style:style style:name=\"([^\"]+)\"[^>]*>(?:(?!</style:style>).)*style:font-name=\"Plumener "
                       "Title Serif\""),
        QRegularExpression::DotMatchesEverythingOption);
    // In the pattern above, the lookahead for the closing tag keeps a match inside one style
    // element. Without it, a font named in a later style could be credited to an earlier one.
    // Several styles may name the font, so all are collected.
    QStringList styles;
    for (const QRegularExpressionMatch& match : styled.globalMatch(xml))
        styles << match.captured(1);
    ASSERT_FALSE(styles.isEmpty()) << xml.toStdString();
    bool titleInFont = false;
    for (const QString& style : std::as_const(styles)) {
        // With a style called P3, this matches text:style-name="P3"> followed by any number of
        // tags, then text up to "Chapter One" with no further tag between. A title wrapped in a
        // span is thus found, and so is one with a prefix before it. The name is escaped because
        // it goes into a pattern.
        const QRegularExpression used(QStringLiteral("text:style-name=\"%1\"[^>]*>(?:<[^>]*>)*[^<]*Chapter One")
                                          .arg(QRegularExpression::escape(style)));
        // One matching style is enough, since the others may belong to different text.
        titleInFont = titleInFont || used.match(xml).hasMatch();
    }
    EXPECT_TRUE(titleInFont) << xml.toStdString();
}

TEST_F(CompileFormatEditorScreens, EscapeInTheEditorReturnsToTheCompileWindow)
{
    REQUIRE_DISPLAY_RUN();
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet.window()));
    sheet.createNewFormat();
    ASSERT_TRUE(sheet.showingFormatEditor());
    auto& editor = dynamic_cast<PLMCompileFormatEditorController&>(*sheet.formatEditorController());
    // Focus is put on a control inside the editor, so the key starts there rather than at the
    // window.
    editor.paneListTable()->setFocus();
    QTest::qWait(100);
    QTest::keyClick(editor.paneListTable(), Qt::Key_Escape);
    QTest::qWait(100);
    EXPECT_FALSE(sheet.showingFormatEditor());
    EXPECT_TRUE(sheet.window()->isVisible());
}
