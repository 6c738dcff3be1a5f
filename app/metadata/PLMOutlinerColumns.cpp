/*
 * Builds the outliner's column catalogue and the menu that toggles its columns. The built-in table
 * fixes the order, the project's custom metadata columns follow it, and the centring column comes
 * last, both in the identifier list and in the menu. Columns travel as maps holding a title and an
 * identifier, which the menu turns into items. Label and status titles are read from the label
 * model at each call, so a renamed field shows up the next time the list or menu is built.
 */
#include "app/metadata/PLMOutlinerColumns.h"

#include "app/commands/PLMEditorViewOptionCommandIds.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMLabelAndStatusModel.h"

#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/text/FontManager.h"

namespace outlinercolumns {

// In catalogue order; the label and status titles come from the project.
const std::pair<const char*, const char*> builtInColumns[] = {
    {"title", "Title"},
    {"label", nullptr},
    {"status", nullptr},
    {"sectionType", "Section Type"},
    {"allKeywords", "Keywords"},
    {"createdDate", "Created Date"},
    {"modifiedDate", "Modified Date"},
    {"words", "Word Count"},
    {"characters", "Character Count"},
    {"totalWords", "Total Word Count"},
    {"totalCharacters", "Total Character Count"},
    {"includeInExport", "Include in Compile"},
    {"targetCount", "Target"},
    {"targetCountType", "Target Type"},
    {"progress", "Progress"},
    {"totalTargetCount", "Total Target"},
    {"totalProgress", "Total Progress"},
};

QVariantMap columnInfo(const QString& identifier, const QString& title)
{
    return {{PLMOutlinerColumnTitleKey, title}, {PLMOutlinerColumnIdentifierKey, identifier}};
}

// Makes an indented item, so that it reads as a setting of the column above it.
platform::MenuItem* optionItem(const char* title, const platform::CommandId& action)
{
    auto* item = new platform::MenuItem(platform::localized(title), action);
    item->setIndentationLevel(1);
    return item;
}

} // namespace outlinercolumns

PLMOutlinerColumns::PLMOutlinerColumns(
    const PLMLabelAndStatusModel& labels, const PLMCustomMetaDataModel& customMetaData)
    : m_labels(labels)
    , m_customMetaData(customMetaData)
{
}

QVariantList PLMOutlinerColumns::standardOutlinerColumnInfo() const
{
    QVariantList infos;
    for (const auto& [identifier, title] : outlinercolumns::builtInColumns) {
        const QString name = QString::fromLatin1(identifier);
        // A table row without a title takes its name from the project: "label" gets the label
        // title and any other such row the status title.
        const QString shown = title           ? platform::localized(title)
            : name == QStringLiteral("label") ? m_labels.labelTitle()
                                              : m_labels.statusTitle();
        infos.append(outlinercolumns::columnInfo(name, shown));
    }
    return infos;
}

QStringList PLMOutlinerColumns::standardOutlinerColumnIdentifiers()
{
    QStringList identifiers;
    for (const auto& column : outlinercolumns::builtInColumns)
        identifiers.append(QString::fromLatin1(column.first));
    return identifiers;
}

QVariantMap PLMOutlinerColumns::centeringPaddingColumnOutlinerInfo()
{
    return outlinercolumns::columnInfo(PLMOutlinerPaddingColumnIdentifier, platform::localized("Center Content"));
}

QStringList PLMOutlinerColumns::defaultOutlinerColumnIdentifiers()
{
    return {QStringLiteral("title"), QStringLiteral("label"), QStringLiteral("status"), QStringLiteral("sectionType")};
}

QStringList PLMOutlinerColumns::allOutlinerColumnIdentifiers() const
{
    return standardOutlinerColumnIdentifiers() + m_customMetaData.customMetaDataIdentifiers()
        + QStringList {PLMOutlinerPaddingColumnIdentifier};
}

std::unique_ptr<platform::Menu> PLMOutlinerColumns::outlinerColumnsMenuUsingSmallFont(bool smallFont) const
{
    auto menu = std::make_unique<platform::Menu>();
    // Custom entries are read with the same title and identifier keys as the built-in ones, so one
    // loop serves them all.
    QVariantList infos = standardOutlinerColumnInfo() + m_customMetaData.customMetaDataList();
    infos.append(centeringPaddingColumnOutlinerInfo());
    for (const QVariant& entry : std::as_const(infos)) {
        const QVariantMap info = entry.toMap();
        const QString identifier = info.value(PLMOutlinerColumnIdentifierKey).toString();
        if (identifier == PLMOutlinerPaddingColumnIdentifier)
            menu->addSeparatorItem();
        platform::MenuItem* item
            = menu->addItem(info.value(PLMOutlinerColumnTitleKey).toString(), plmcommand::toggleOutlinerColumnVisible);
        // Every column item sends the same command, and the identifier stored here tells which
        // column it stands for.
        item->setRepresentedObject(identifier);
    }
    // The positions count the items already inserted, so the order of these calls matters. Title
    // is at 0 and its three options take 1 to 3, which moves Keywords from 4 to 7 and puts its
    // colour chip option at 8. Reordering the first five built-in columns means adjusting these
    // numbers; custom columns come later and don't shift them.
    menu->insertItem(outlinercolumns::optionItem("and Synopsis", plmcommand::toggleOutlinerShowsTitlesOnly), 1);
    menu->insertItem(outlinercolumns::optionItem("with Icons", plmcommand::toggleOutlinerHidesIcons), 2);
    menu->insertItem(outlinercolumns::optionItem("with Numbers", plmcommand::toggleOutlinerShowsNumbersWithTitles), 3);
    menu->insertItem(
        outlinercolumns::optionItem("as Color Chips", plmcommand::toggleOutlinerShowsKeywordsAsColorChips), 8);
    // This runs after the insertions so that the option items get the font as well.
    if (smallFont) {
        const QFont font = platform::FontManager::systemFont(13);
        for (platform::MenuItem* item : menu->items())
            item->setFont(font);
    }
    return menu;
}
