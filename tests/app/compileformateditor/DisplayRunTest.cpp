// The format editor tests that need a display, run on an Xvfb display of their own: they pass and their
// pictures are drawings.
#include "support/DisplayRun.h"

// Hands the screen tests to a separate run that has a display: each test here passes the pattern
// of one suite and the file names of its pictures to displayRunPasses() and expects it to succeed.
// In a run that is itself a display run these tests skip, so one display run does not go on to
// start another. The names must match the ones the screen tests save under, so a picture renamed
// or added there needs the same change here.
TEST(DisplayRun, FormatEditorOnADisplay)
{
    // Comes before the call below, since GTEST_SKIP() returns from the test and nothing after it
    // is executed.
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CompileFormatEditorScreens.*"),
        {QStringLiteral("format-editor-1-title-font.png"), QStringLiteral("format-editor-2-types-popover.png"),
            QStringLiteral("format-editor-3-popover-closed.png"),
            QStringLiteral("format-editor-4-compile-window.png")}));
}

TEST(DisplayRun, FormatEditorPanesOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    QStringList pictures;
    // Each entry is an output type and a pane, joined by a hyphen, and becomes one file name:
    // "rtf-tables" gives "format-panes-rtf-tables.png". The types do not share one set of panes:
    // "css" and "ebooktables" are listed for epub3 alone, "tables" for rtf alone, and txt has
    // neither kind of tables. That makes 8, 9 and 7 names, 24 pictures in all.
    for (const char* each : {"rtf-separators", "rtf-styles", "rtf-textlayout", "rtf-titlelinks", "rtf-transformations",
             "rtf-replacements", "rtf-statistics", "rtf-tables", "epub3-separators", "epub3-styles", "epub3-textlayout",
             "epub3-css", "epub3-titlelinks", "epub3-transformations", "epub3-replacements", "epub3-statistics",
             "epub3-ebooktables", "txt-separators", "txt-styles", "txt-textlayout", "txt-titlelinks",
             "txt-transformations", "txt-replacements", "txt-statistics"})
        pictures << QStringLiteral("format-panes-%1.png").arg(QString::fromLatin1(each));
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CompileFormatPanesScreens.*"), pictures));
}

TEST(DisplayRun, FormatEditorPageSettingsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CompileFormatPageSettingsScreens.*"),
        {QStringLiteral("format-page-pdf-pagesettings.png"), QStringLiteral("format-page-pdf-preview.png"),
            QStringLiteral("format-page-pdf-options.png"), QStringLiteral("format-page-pdf-margins.png"),
            QStringLiteral("format-page-fdx-pagesettings.png"), QStringLiteral("format-page-fdx-preview.png")}));
}

TEST(DisplayRun, FormatEditorClipboardBetweenProjectsOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("CompileFormatClipboardScreens.*"),
        {QStringLiteral("format-clipboard-pasted.png"), QStringLiteral("format-clipboard-undone.png")}));
}

TEST(DisplayRun, SectionsLayoutChooserOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    // The numbers in these names follow the order in which the chooser's screen test takes its
    // pictures: before assigning, after assigning, after saving.
    EXPECT_TRUE(testtools::displayRunPasses(QStringLiteral("SectionsLayoutChooserScreens.*"),
        {QStringLiteral("layouts-chooser-1-compile-window.png"), QStringLiteral("layouts-chooser-2-assigned.png"),
            QStringLiteral("layouts-chooser-3-boxes-follow.png")}));
}

TEST(DisplayRun, FormatEditorTablesPreviewOnADisplay)
{
    if (testtools::isDisplayRun())
        GTEST_SKIP() << "on a display the tests run in this run itself";
    EXPECT_TRUE(testtools::displayRunPasses(
        QStringLiteral("CompileFormatTablesPreviewScreens.*"), {QStringLiteral("format-tables-preview.png")}));
}
