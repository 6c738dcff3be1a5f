// The outliner's settings as the window layouts store and apply them, and showing only some columns.

#include "EditorPaneTestSupport.h"

#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMGroupViewController.h"

// Drives the pane's settings map in both directions: currentOutlinerSettings writes the outliner's
// state out, loadOutlinerSettings applies a stored one. What is loaded reaches both the outliner
// and the project's UI states, and the centred layout then replaces the loaded columns.
TEST_F(EditorPaneTest, OutlinerSettingsRoundTrip)
{
    pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
    PLMGroupViewController* outliner = pane->outlinerController();
    outliner->setAllColumnIdentifiers({"title", "label", "status", "words", "padding"});
    outliner->setVisibleColumnIdentifiers({"title"});
    outliner->setColumnWidth("title", 250);

    // One column: no widths; applying that leaves the widths alone.
    QVariantMap single = pane->currentOutlinerSettings();
    EXPECT_FALSE(single.contains("PLMOutlinerColumnWidths"));
    EXPECT_EQ(single.value("PLMOutlinerColumnOrder").toStringList(), QStringList {"title"});
    pane->loadOutlinerSettings(single);
    EXPECT_EQ(outliner->columnWidth("title"), 250);

    // The map mixes good and bad values on purpose. Each entry is judged alone: "wide" is no
    // number, so label ends at 100, while words and title beside it still get 80 and 300.
    const QVariantMap layout {{"PLMOutlinerColumnOrder", QStringList {"words", "title", "label"}},
        {"PLMOutlinerColumnWidths", QVariantMap {{"words", 80.0}, {"title", 300.0}, {"label", "wide"}}},
        {"PLMOutlinerShowsNumbers", true}, {"PLMOutlinerHidesIcons", "yes"}};
    pane->loadOutlinerSettings(layout);
    EXPECT_EQ(outliner->visibleColumnIdentifiers(), (QStringList {"words", "title", "label"}));
    EXPECT_EQ(outliner->columnWidth("title"), 300);
    EXPECT_EQ(outliner->columnWidth("label"), 100);
    EXPECT_TRUE(outliner->displayOptions().showsNumbers);
    // A value of the wrong kind is ignored.
    EXPECT_FALSE(outliner->displayOptions().hidesIcons);
    // The column order also lands in the main editor's states, which the pane reaches only because
    // it was given an autosave name at the start.
    EXPECT_EQ(
        PLMProjectDisplayPort::of(*document).crossPlatformUIStates().mainEditorStates.outlinerOrderedColumnIdentifiers,
        (QStringList {"words", "title", "label"}));
    const QVariantMap current = pane->currentOutlinerSettings();
    EXPECT_EQ(current.value("PLMOutlinerColumnWidths").toMap().value("words").toDouble(), 80);
    EXPECT_TRUE(current.value("PLMOutlinerShowsNumbers").toBool());

    // This call discards the loaded order: padding comes first, then title, widened from 300 to
    // 600.
    pane->showCenteredTitleAndSynopsisColumnOnly();
    EXPECT_EQ(outliner->visibleColumnIdentifiers(), (QStringList {"padding", "title"}));
    EXPECT_EQ(outliner->columnWidth("title"), 600);
}
