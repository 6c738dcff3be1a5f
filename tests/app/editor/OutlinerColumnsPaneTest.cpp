// The outliner's columns in an editor pane: showing and hiding them from the chooser and the menu, the
// padding column, the disclosure column, sorts, the last column, custom metadata columns and saved widths.

#include "EditorPaneTestSupport.h"

#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCheckBox>
#include <QMenu>

class OutlinerColumnsPaneTest : public EditorPaneTest {
protected:
    void SetUp() override
    {
        EditorPaneTest::SetUp();
        m_previousBeep = platform::setBeepHandler([this] { ++beeps; });
        pane->setAutosaveName(QStringLiteral("mainDocumentEditor"));
        outliner = pane->outlinerController();
        outliner->setVisibleColumnIdentifiers({"title", "label"});
        pane->setBinderDocuments({item(QStringLiteral("Chapter"))});
        pane->setEditorViewMode(3);
    }
    void TearDown() override
    {
        platform::setBeepHandler(m_previousBeep);
        EditorPaneTest::TearDown();
    }
    QStringList visible() const { return outliner->visibleColumnIdentifiers(); }
    QStringList stored() const
    {
        return PLMProjectDisplayPort::of(*document)
            .crossPlatformUIStates()
            .mainEditorStates.outlinerOrderedColumnIdentifiers;
    }
    void setCustomFields(const QStringList& identifiers)
    {
        QVariantList fields;
        for (const QString& identifier : identifiers)
            fields.append(QVariantMap {{PLMCustomMetaDataIdentifierKey, identifier},
                {PLMCustomMetaDataTitleKey, identifier.toUpper()}, {PLMCustomMetaDataTypeKey, qint64(0)}});
        PLMProjectModelsPort::of(*document).projectContents().customMetaDataList = fields;
        platform::NotificationCenter::defaultCenter().post(
            PLMCustomMetaDataSettingsDidChangeNotification, document->notificationObject());
    }
    qsizetype chooserRow(const QString& identifier) const
    {
        const auto rows = pane->outlinerColumnChooserRows();
        for (qsizetype row = 0; row < rows.size(); ++row)
            if (rows.at(row).identifier == identifier)
                return row;
        return -1;
    }

    PLMGroupViewController* outliner = nullptr;
    int beeps = 0;

private:
    std::function<void()> m_previousBeep;
};

TEST_F(OutlinerColumnsPaneTest, PaddingFirstDisclosureMovesAndTheLastContentColumnStays)
{
    pane->toggleOutlinerCentersContent();
    EXPECT_EQ(visible(), (QStringList {"padding", "title", "label"}));
    EXPECT_EQ(stored(), visible());
    pane->toggleOutlinerColumnVisible(QStringLiteral("words"));
    EXPECT_EQ(visible(), (QStringList {"padding", "title", "label", "words"}));

    // The disclosure column goes: the triangles move to the first column, or the second when it was first.
    outliner->setOutlineColumnIdentifier(QStringLiteral("label"));
    pane->toggleOutlinerColumnVisible(QStringLiteral("label"));
    EXPECT_EQ(outliner->outlineColumnIdentifier(), QStringLiteral("padding"));
    pane->toggleOutlinerCentersContent();
    outliner->setOutlineColumnIdentifier(QStringLiteral("title"));
    pane->toggleOutlinerColumnVisible(QStringLiteral("title"));
    EXPECT_EQ(outliner->outlineColumnIdentifier(), QStringLiteral("words"));

    // Beside a shown padding column the one content column cannot go, from the chooser or the menu.
    pane->toggleOutlinerCentersContent();
    ASSERT_EQ(visible(), (QStringList {"padding", "words"}));
    const auto rows = pane->outlinerColumnChooserRows();
    EXPECT_FALSE(rows.at(chooserRow("words")).enabled);
    EXPECT_TRUE(rows.at(chooserRow("padding")).enabled);
    pane->toggleOutlinerColumnVisible(QStringLiteral("words"));
    pane->changeVisibleOutlineColumnsRow(chooserRow("words"), false);
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(visible(), (QStringList {"padding", "words"}));
    // Unticking "Center Content" leaves the one column, which then cannot go either.
    pane->changeVisibleOutlineColumnsRow(chooserRow("padding"), false);
    EXPECT_EQ(visible(), (QStringList {"words"}));
    pane->toggleOutlinerColumnVisible(QStringLiteral("words"));
    EXPECT_EQ(beeps, 3);
    EXPECT_EQ(stored(), (QStringList {"words"}));
}

TEST_F(OutlinerColumnsPaneTest, TheChooserRemovesASortAndTheMenuKeepsIt)
{
    outliner->setSortedColumnIdentifier(QStringLiteral("label"));
    pane->toggleOutlinerColumnVisible(QStringLiteral("label"));
    EXPECT_TRUE(pane->isOutlinerSorted());
    pane->toggleOutlinerColumnVisible(QStringLiteral("label"));
    pane->changeVisibleOutlineColumnsRow(chooserRow("label"), false);
    EXPECT_FALSE(pane->isOutlinerSorted());
    EXPECT_EQ(visible(), (QStringList {"title"}));
}

TEST_F(OutlinerColumnsPaneTest, ChooserRowsMapOptionsBetweenTheColumns)
{
    const auto rows = pane->outlinerColumnChooserRows();
    // 17 standard columns and the padding column, with the four options among them.
    ASSERT_EQ(rows.size(), 17 + 1 + 4);
    EXPECT_EQ(rows.at(0).identifier, QStringLiteral("title"));
    EXPECT_TRUE(rows.at(1).isOption && rows.at(2).isOption && rows.at(3).isOption && rows.at(8).isOption);
    EXPECT_EQ(rows.at(7).identifier, QStringLiteral("allKeywords"));
    EXPECT_EQ(rows.at(9).identifier, QStringLiteral("createdDate"));
    EXPECT_EQ(rows.last().identifier, QStringLiteral("padding"));
    // The chips option waits for its keywords column.
    EXPECT_FALSE(rows.at(8).enabled);
    EXPECT_TRUE(rows.at(1).enabled);

    // An option row sets the outliner and the editor state: "and Synopsis" off means titles only.
    pane->changeVisibleOutlineColumnsRow(1, false);
    EXPECT_TRUE(outliner->displayOptions().titlesOnly);
    EXPECT_TRUE(PLMProjectDisplayPort::of(*document).crossPlatformUIStates().mainEditorStates.outlinerShowsTitlesOnly);
    EXPECT_FALSE(pane->outlinerShowsSynopsesWithTitles());
    pane->toggleOutlinerShowsTitlesOnly();
    EXPECT_TRUE(pane->outlinerShowsSynopsesWithTitles());

    // The menu ticks its items as the chooser its rows.
    QMenu menu;
    pane->fillOutlinerColumnsMenu(menu);
    QList<QAction*> actions;
    for (QAction* action : menu.actions())
        if (!action->isSeparator())
            actions.append(action);
    ASSERT_EQ(actions.size(), rows.size());
    for (qsizetype row = 0; row < rows.size(); ++row)
        EXPECT_EQ(actions.at(row)->isChecked(), pane->outlinerColumnChooserRows().at(row).ticked) << row;
    actions.at(chooserRow("words"))->trigger();
    EXPECT_TRUE(pane->isOutlinerColumnWithIdentifierVisible(QStringLiteral("words")));
}

TEST_F(OutlinerColumnsPaneTest, CustomColumnsFollowTheFieldsAndASecondColumnGetsItsSavedWidth)
{
    setCustomFields({"pov", "place"});
    pane->toggleOutlinerColumnVisible(QStringLiteral("place"));
    EXPECT_EQ(visible(), (QStringList {"title", "label", "place"}));
    EXPECT_EQ(pane->outlinerColumnChooserRows().at(chooserRow("place")).title, QStringLiteral("PLACE"));
    setCustomFields({"pov"});
    EXPECT_EQ(visible(), (QStringList {"title", "label"}));
    EXPECT_EQ(stored(), (QStringList {"title", "label"}));
    EXPECT_EQ(chooserRow("place"), -1);
    // A column whose field is gone is ignored.
    pane->toggleOutlinerColumnVisible(QStringLiteral("place"));
    EXPECT_EQ(visible(), (QStringList {"title", "label"}));

    // Widths were saved with two columns; with one left, adding a second restores the first's width.
    outliner->setColumnWidth(QStringLiteral("title"), 333);
    pane->saveVisibleOutlinerColumnsState();
    pane->toggleOutlinerColumnVisible(QStringLiteral("label"));
    outliner->setColumnWidth(QStringLiteral("title"), 900);
    pane->toggleOutlinerColumnVisible(QStringLiteral("status"));
    EXPECT_DOUBLE_EQ(outliner->columnWidth(QStringLiteral("title")), 333);
}
