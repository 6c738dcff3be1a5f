/*
 * Checks which columns the outliner offers and how its column menu lists them. ColumnsProject
 * wires the label and custom field models to one fake document, and menuSummary flattens the menu
 * into strings. The test compares the built-in columns first, then adds a custom field and renames
 * the label, and expects the next menu to show both.
 */
#include "MetadataTestSupport.h"

#include "app/commands/PLMEditorViewOptionCommandIds.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMOutlinerColumns.h"

#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"

// The order of the members matters: they are initialised from top to bottom, and each model takes
// a reference to something declared above it.
struct ColumnsProject {
    FakeMetadataDocument document;
    PLMLabelAndStatusModel labels {document};
    PLMCustomMetaDataModel fields {document};
    PLMOutlinerColumns columns {labels, fields};

    // "title" or "-" for a separator, "+action" for an option item.
    QStringList menuSummary(bool smallFont = false) const
    {
        QStringList summary;
        const auto menu = columns.outlinerColumnsMenuUsingSmallFont(smallFont);
        for (const platform::MenuItem* item : menu->items()) {
            // Separators are sorted out first, then options by their indentation; what is left is
            // a column, whose represented object is its identifier.
            if (item->isSeparator())
                summary.append(QStringLiteral("-"));
            else if (item->indentationLevel() == 1)
                summary.append(u'+' + item->title());
            else
                summary.append(item->title() + u'=' + item->representedObject().toString());
        }
        return summary;
    }
};

TEST(OutlinerColumns, CatalogueAndMenu)
{
    ColumnsProject p;
    EXPECT_EQ(p.columns.standardOutlinerColumnIdentifiers().size(), 17);
    EXPECT_EQ(PLMOutlinerColumns::defaultOutlinerColumnIdentifiers(),
        (QStringList {"title", "label", "status", "sectionType"}));
    const QStringList menu = p.menuSummary();
    // 17 standard columns, 4 indented options, and 2 for the separator and "Center Content", which
    // the 17 leave out: 23 rows.
    EXPECT_EQ(menu.size(), 17 + 4 + 2);
    // Seven columns and the four options make up these eleven rows.
    EXPECT_EQ(menu.mid(0, 11),
        (QStringList {"Title=title", "+and Synopsis", "+with Icons", "+with Numbers", "Label=label", "Status=status",
            "Section Type=sectionType", "Keywords=allKeywords", "+as Color Chips", "Created Date=createdDate",
            "Modified Date=modifiedDate"}));
    EXPECT_EQ(menu.mid(menu.size() - 3), (QStringList {"Total Progress=totalProgress", "-", "Center Content=padding"}));

    // Custom fields come before the padding, each with its own identifier even when titled like a built-in
    // column; the label column shows the field's current title.
    p.fields.setCustomMetaDataList({QVariantMap {{PLMCustomMetaDataIdentifierKey, QStringLiteral("title2")},
        {PLMCustomMetaDataTitleKey, QStringLiteral("Title")}, {PLMCustomMetaDataTypeKey, qint64(0)}}});
    p.labels.setLabelTitle(QStringLiteral("Colour"));
    const QStringList withField = p.menuSummary();
    // Title and its three options take rows 0 to 3, so the label is row 4.
    EXPECT_EQ(withField.at(4), QStringLiteral("Colour=label"));
    EXPECT_EQ(withField.mid(withField.size() - 3), (QStringList {"Title=title2", "-", "Center Content=padding"}));
    // Index 16 is the last of the 17 standard columns.
    EXPECT_EQ(p.columns.allOutlinerColumnIdentifiers().mid(16), (QStringList {"totalProgress", "title2", "padding"}));
    EXPECT_EQ(p.columns.standardOutlinerColumnInfo().at(1).toMap().value(PLMOutlinerColumnTitleKey).toString(),
        QStringLiteral("Colour"));

    const auto small = p.columns.outlinerColumnsMenuUsingSmallFont(true);
    for (const platform::MenuItem* item : small->items()) {
        if (!item->isSeparator()) {
            EXPECT_EQ(item->font().pointSizeF(), 13) << qPrintable(item->title());
        }
    }
    EXPECT_EQ(small->itemAtIndex(0)->actionName(), plmcommand::toggleOutlinerColumnVisible);
    // Row 8 is "as Color Chips"; the custom field added above sits near the end and does not shift
    // it.
    EXPECT_EQ(small->itemAtIndex(8)->actionName(), plmcommand::toggleOutlinerShowsKeywordsAsColorChips);
}
