// A draft typed in MultiMarkdown compiled to RTF with "Convert MultiMarkdown to rich text in notes and text" on,
// read back by LibreOffice: no markup is left, the heading and the emphasis are formatting.

#include "CompileSheetTestSupport.h"

#include "app/compilesheet/PLMCompileRun.h"
#include "support/ExternalTool.h"

#include <QRegularExpression>
#include <QStandardPaths>

using compilesheettest::CompileSheetTest;

// Compiles a small project through the compile sheet and inspects the resulting RTF by converting
// it twice. SetUp writes the project, one format and the compile settings to disk, and only then
// does the test open the sheet and run the compile. The plain text copy shows whether marks were
// left among the words, and the flat OpenDocument copy shows whether the heading and the italics
// became real structure.
class CompileMultiMarkdownDraft : public CompileSheetTest {
protected:
    void SetUp() override
    {
        // The base fixture runs first because the project and the path helpers used below come
        // from it.
        CompileSheetTest::SetUp();
        writeFormat(
            projectFormats() + QStringLiteral("/Any.plmformat"), QStringLiteral("P-ANY"), QStringLiteral("Any"));
        // The opening scene is written in MultiMarkdown.
        auto& texts = project->builder.texts[project->scenes.at(0)->uniqueID()];
        // One sample each of a heading, emphasis and strong emphasis. The reference points into
        // the builder's own map, so this edits the entry that is written, not a copy.
        texts.text = QStringLiteral("# The Arrival\n\nAlice walked in *slowly*.\n\nShe sat **down** at last.");
        texts.notes = QStringLiteral("Check the *door*.");
        // Has to follow the edits above, which until now exist only in the builder.
        project->builder.write();

        PLMCompileDraftHelper engine;
        PLMProjectCompileSettingsDataManager manager;
        // The manager is given the engine's address. Locals are destroyed in reverse order, so the
        // engine, declared first, outlives it.
        manager.setCompileDraftHelper(&engine);
        QVariantMap options
            = PLMCompileDraftHelper::defaultProjectCompileOptionsWithProjectTitle(QStringLiteral("Novel"));
        options.insert(PLMCompileProjectConvertMultiMarkdownToRichTextInNotesAndText, true);
        manager.setProjectCompileOptions(options);
        manager.setSelectedFileType(2);
        // Ties output type 2 to the identifier of the format written above.
        manager.setLastUsedFormats({{2, QStringLiteral("P-ANY")}});
        // The settings file's folder may not exist yet; mkpath creates the missing levels and also
        // succeeds when they are there.
        QDir().mkpath(QFileInfo(settingsPath()).absolutePath());
        documenttest::writeBytes(settingsPath(), manager.xmlData());
    }
};

TEST_F(CompileMultiMarkdownDraft, RichTextOutputHoldsFormattingInsteadOfMarkup)
{
    REQUIRE_TOOL("soffice");
    REQUIRE_TOOL("pandoc");
    const QString out = pathFor(QStringLiteral("out"));
    QDir().mkpath(out);
    const QString rtf = out + QStringLiteral("/Book.rtf");
    PLMCompileDraftSheetController& sheet = openSheet();
    sheet.chooseFileType(2);
    ASSERT_EQ(sheet.selectedCompileFileType(), 2u);
    // Set before the run, since the target path reaches the compile only through this answer to
    // the save panel.
    savePanelChoice = rtf;
    ASSERT_TRUE(PLMCompileRun(sheet).compileDraftUsingCurrentOptions());
    EXPECT_TRUE(alerts.isEmpty()) << alerts.value(0).title.toStdString();

    ASSERT_EQ(testtools::convertWithLibreOffice(rtf, QStringLiteral("txt"), out).exitCode, 0);
    const QString text = QString::fromUtf8(TemporaryFolderTest::readFile(out + QStringLiteral("/Book.txt")));
    EXPECT_TRUE(text.contains(QStringLiteral("The Arrival"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Alice walked in slowly."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("She sat down at last."))) << text.toStdString();
    // This sentence is not written in SetUp, so finding it shows that the rest of the draft was
    // compiled beside the MultiMarkdown scene.
    EXPECT_TRUE(text.contains(QStringLiteral("Bob arrived."))) << text.toStdString();
    EXPECT_FALSE(text.contains(u'#')) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("**"))) << text.toStdString();
    EXPECT_FALSE(text.contains(u'*')) << text.toStdString();

    // LibreOffice's own OpenDocument of the file (flat, to read it as it stands).
    ASSERT_EQ(testtools::convertWithLibreOffice(rtf, QStringLiteral("fodt"), out).exitCode, 0);
    const QString odt = QString::fromUtf8(TemporaryFolderTest::readFile(out + QStringLiteral("/Book.fodt")));
    // A heading paragraph whose words (between spans and bookmarks) are the heading's.
    const QRegularExpression heading(QStringLiteral("<text:h [^>]*>(.*?)</text:h>"));
    QStringList headings;
    // The lazy group ends at the first closing tag, so each heading is captured alone. Removing
    // the inner tags turns "<text:span>The Arrival</text:span>" into "The Arrival".
    for (const QRegularExpressionMatch& match : heading.globalMatch(odt))
        headings << match.captured(1).remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    // Comparing whole lists also fails when an ordinary paragraph has become a heading.
    EXPECT_EQ(headings, QStringList {QStringLiteral("The Arrival")}) << odt.toStdString();
    // The span around "slowly" uses an automatic style that is italic.
    const QRegularExpression span(QStringLiteral("<text:span text:style-name=\"([^\"]+)\">slowly</text:span>"));
    const QRegularExpressionMatch match = span.match(odt);
    ASSERT_TRUE(match.hasMatch()) << odt.toStdString();
    // The captured style name is escaped so that its characters match literally, and the text
    // properties must directly follow that style's opening tag.
    const QRegularExpression italic(QStringLiteral("<style:style style:name=\"%1\"[^>]*>\\s*<style:text-properties[^>]*"
                                                   "fo:font-style=\"italic\"")
                                        .arg(QRegularExpression::escape(match.captured(1))));
    EXPECT_TRUE(italic.match(odt).hasMatch()) << odt.toStdString();
}
