// One editor's older UI settings keys (its autosave name followed by a suffix): read into the shared UI
// state and written again for a project exported to the previous format.

#include "PLMEditorUIStates.h"

#include "PLMTextEditorSettingsManager.h"

#include "app/document/PLMLegacyPropertyListValues.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/projectfiles/PLMBinderDocumentXML.h"
#include "framework/foundation/JXXMLValues.h"

namespace plmeditoruistateslegacy {

// Neither this column nor the padding column is written to the previous format, be it as a shown
// column, a hidden one or a width.
const QString sectionTypeColumn = QStringLiteral("sectionType");
const QString paddingColumn = QStringLiteral("padding");

using plmlegacypropertylistvalues::integerList;
using plmlegacypropertylistvalues::stringMembers;

} // namespace plmeditoruistateslegacy

// Starts from the defaults and replaces each value whose older key is stored. The keys are only
// read here, not cleared as takeOlderState does. The two text settings managers load their own
// keys at their places in the sequence.
void PLMEditorUIStates::loadLegacySettingsForNewProject(
    bool isNewProject, const QStringList& projectOutlinerColumnIdentifiers)
{
    using namespace plmeditoruistateslegacy;
    applyDefaultValues();
    PLMBinderProjectPort* document = m_mainDocument;
    const QString& name = m_autosaveName;
    // With no document or no autosave name every lookup is invalid, so the fields below keep their
    // defaults.
    const auto stored = [document, &name](const QString& suffix) {
        return document && !name.isEmpty() ? document->UIStateForKey(name + suffix) : QVariant();
    };
    // An absent key must not reach toBool, which would turn it into false and override defaults
    // that are true, such as the keyword chips.
    const auto readBool = [&](const char* suffix, bool& target) {
        if (const QVariant value = stored(QLatin1String(suffix)); value.isValid())
            target = value.toBool();
    };
    const auto readInteger = [&](const char* suffix, qint64& target) {
        if (const QVariant value = stored(QLatin1String(suffix)); value.isValid())
            target = value.toLongLong();
    };

    // The older keys say hidden where the fields say visible, hence the negation here and for the
    // footer.
    if (const QVariant value = stored(QStringLiteral(".headerHidden")); value.isValid())
        headerBarVisible = !value.toBool();
    if (const QVariant value = stored(QStringLiteral(".footerHidden")); value.isValid())
        footerBarVisible = !value.toBool();
    readInteger(".editorGroupsViewMode", groupViewMode);
    readInteger(".currentEditorViewMode", currentViewMode);
    readInteger(".affectsMode", selectionAffectsMode);
    readBool(".lockedInPlace", lockedInPlace);
    // A stored key sets the optional even when its list is empty; only a missing key leaves it
    // unset.
    if (const QVariant value = stored(QStringLiteral(".binderDocuments")); value.isValid())
        currentBinderDocumentIdentifiers = stringMembers(value);
    if (const QVariant value = stored(QStringLiteral(".selectedItemUUIDs")); value.isValid())
        selectedDocumentIdentifiers = stringMembers(value);
    if (const QVariant value = stored(QStringLiteral(".navigationHistory")); value.isValid())
        navigationHistory = updatedNavigationHistoryFromHistory(value.toMap());
    m_textEditorSettingsManager->loadPropertyListSettingsForNewProject(isNewProject);
    if (const QVariant value = stored(QStringLiteral(".selectedTextRanges")); value.isValid())
        selectedTextRanges = JXRangeArrayFromXMLStringValue(value.toString());

    // The columns come from two older keys: one with the order of the shown columns, one with the
    // names of the hidden ones. Either can be missing, and with neither the default columns stay.
    const QVariant columnsState = stored(QStringLiteral(".outlinerColumnsState"));
    const QVariant hidden = stored(QStringLiteral(".hiddenOutlinerColumnIdentifiers"));
    std::optional<QStringList> columns;
    if (columnsState.isValid() && columnsState.toMap().contains(QStringLiteral("order")))
        columns = stringMembers(columnsState.toMap().value(QStringLiteral("order")));
    if (hidden.isValid()) {
        // Without a stored order, the project's columns are the base from which the hidden ones
        // are taken. With title, label and status in the project and label hidden, title and
        // status remain.
        QStringList remaining = columns.value_or(projectOutlinerColumnIdentifiers);
        const QStringList hiddenColumns = stringMembers(hidden);
        remaining.removeIf([&hiddenColumns](const QString& column) {
            return column == paddingColumn || hiddenColumns.contains(column);
        });
        columns = remaining;
    }
    // If everything was hidden, the default columns are kept rather than an empty outliner.
    if (columns && !columns->isEmpty())
        outlinerOrderedColumnIdentifiers = *columns;

    if (const QVariant value = stored(QStringLiteral(".outlinerState")); value.isValid())
        outlinerExpandedDocumentIdentifiers = stringMembers(value);
    readBool(".outlinerShowsTitlesOnly", outlinerShowsTitlesOnly);
    readBool(".outlinerHidesIcons", outlinerHidesIcons);
    readBool(".outlinerShowsNumbers", outlinerShowsNumbers);
    readBool(".outlinerKeywordsAsChips", outlinerShowsKeywordsAsColorChips);
    readInteger(".cardsAcross", corkboardCardsAcross);
    readInteger(".keywordChips", corkboardNumberOfKeywordChips);
    // Some older versions wrote this one key without its dot.
    if (const QVariant value = stored(QStringLiteral(".sizeToFit")); value.isValid())
        corkboardSizesCardsToFit = value.toBool();
    else if (const QVariant undotted = stored(QStringLiteral("sizeToFit")); undotted.isValid())
        corkboardSizesCardsToFit = undotted.toBool();
    // The older key holds the value already multiplied by five, so it is taken as it is, unlike
    // the ratio in the XML.
    if (const QVariant value = stored(QStringLiteral(".cardRatio")); value.isValid())
        corkboardCardHeightRatioByFive = value.toDouble();
    readInteger(".multipleSectionsMode", corkboardMultipleSectionsArrangement);
    // No validity test is needed for this and the next value: an absent key converts to false,
    // which is their default.
    corkboardLabelThreadsUseColumns = stored(QStringLiteral(".corkboardArrangeByLabelUsesColumns")).toBool();
    corkboardMultipleFolderSelectionArrangedByLabel = stored(QStringLiteral(".multipleSectionsByLabel")).toBool();
    // Tests for a string rather than for any valid value, so a value of another type does not
    // become an identifier.
    if (const QVariant value = stored(QStringLiteral(".qrBinderUUID")); value.typeId() == QMetaType::QString)
        copyholderBinderDocumentIdentifier = value.toString();
    readBool(".qrSplitHorizontal", copyholderPrefersHorizontalSplit);
    readInteger(".qrVPosition", copyholderVerticalPosition);
    readInteger(".qrHPosition", copyholderHorizontalPosition);
    m_copyholderTextEditorSettingsManager->loadPropertyListSettingsForNewProject(isNewProject);
}

// Converts item lists through the map and builds a new array; the history passed in is not
// changed. A view mode or selection in a kept entry stays as it was.
QVariantMap PLMEditorUIStates::legacyNavigationHistoryFromHistory_binderIDAndTitleMap(
    const QVariantMap& history, const PLMBinderIDAndTitleMap& map)
{
    QVariantList kept;
    for (const QVariant& entry : history.value(PLMNavigationHistoryArrayKey).toList()) {
        QVariantMap record = entry.toMap();
        const QVariant uuids = record.value(QStringLiteral("BinderDocUUIDs"));
        // Entries of collections have no item list and end here.
        if (!uuids.isValid())
            continue;
        const QList<qint64> ids = PLMBinderDocumentXML::legacyBinderIDsForUniqueIDs_binderIDAndTitleMap(
            plmeditoruistateslegacy::stringMembers(uuids), map);
        // None of the entry's items is known to the map, so it would point to nothing.
        if (ids.isEmpty())
            continue;
        record.remove(QStringLiteral("BinderDocUUIDs"));
        record.insert(QStringLiteral("BinderDocIDs"), plmeditoruistateslegacy::integerList(ids));
        kept.append(record);
    }
    // Has to come before the clamp below, whose upper bound would be -1 for an empty list, less
    // than its lower bound.
    if (kept.isEmpty())
        return {};
    const qint64 current = history.value(PLMNavigationHistoryCurrentIndexKey).toLongLong();
    // With two entries kept, a current index of 4 becomes 1.
    return {{PLMNavigationHistoryArrayKey, kept},
        {PLMNavigationHistoryCurrentIndexKey, std::clamp<qint64>(current, 0, kept.size() - 1)}};
}

// Writes the state under the older keys for the project's previous format. It leaves the state
// unchanged and replaces values that the dictionary already has under the same keys. The map
// supplies the integer identifiers that stand for the unique ones.
void PLMEditorUIStates::addLegacySettingsToDictionary_binderIDAndTitleMap(QVariantMap& dictionary,
    const PLMBinderIDAndTitleMap& map, const QStringList& projectOutlinerColumnIdentifiers) const
{
    using namespace plmeditoruistateslegacy;
    const QString& name = m_autosaveName;
    const auto put = [&dictionary, &name](const char* suffix, const QVariant& value) {
        dictionary.insert(name + QLatin1String(suffix), value);
    };
    // An empty list writes no key at all, so a value already in the dictionary stays.
    const auto putIDs = [&](const char* suffix, const QStringList& uuids) {
        if (!uuids.isEmpty())
            put(suffix, integerList(PLMBinderDocumentXML::legacyBinderIDsForUniqueIDs_binderIDAndTitleMap(uuids, map)));
    };

    // Written as the integers 0 and 1 with the sense reversed: a visible header gives 0.
    put(".headerHidden", qint64(headerBarVisible ? 0 : 1));
    put(".footerHidden", qint64(footerBarVisible ? 0 : 1));
    put(".editorGroupsViewMode", groupViewMode);
    put(".currentEditorViewMode", currentViewMode);
    // This key can only say whether the other editor is affected, so mode 1 gives 1, while the
    // copyholder mode 2 gives 0 like no effect.
    put(".affectsOtherEditor", qint64(selectionAffectsMode == 1 ? 1 : 0));
    put(".lockedInPlace", lockedInPlace);
    if (currentBinderDocumentIdentifiers)
        putIDs(".binderDocuments", *currentBinderDocumentIdentifiers);
    if (selectedDocumentIdentifiers)
        putIDs(".selectedItemIDs", *selectedDocumentIdentifiers);
    if (!navigationHistory.isEmpty())
        put(".navigationHistory", legacyNavigationHistoryFromHistory_binderIDAndTitleMap(navigationHistory, map));
    m_textEditorSettingsManager->addLegacySettingsToDictionary(dictionary);
    // The key takes a single range, so only the first is written: location 12 and length 5 give
    // "{12, 5}".
    if (!selectedTextRanges.isEmpty())
        put(".selectedRanges",
            QStringLiteral("{%1, %2}").arg(selectedTextRanges.first().location).arg(selectedTextRanges.first().length));

    QStringList order = outlinerOrderedColumnIdentifiers;
    order.removeIf([](const QString& column) { return column == sectionTypeColumn || column == paddingColumn; });
    QStringList hidden;
    // The hidden list is what the project has and the pane does not show. With title, label and
    // status in the project and title and status shown, label is hidden. The two excluded columns
    // are skipped, so they appear in neither list.
    for (const QString& column : projectOutlinerColumnIdentifiers) {
        if (column != sectionTypeColumn && column != paddingColumn && !order.contains(column))
            hidden.append(column);
    }
    // Added whatever the project's columns are, so the list is never empty.
    hidden << QStringLiteral("pageBreakBefore") << QStringLiteral("compileAsIs");
    put(".hiddenOutlinerColumnIdentifiers", hidden);

    // The widths are not part of this state; they are taken from the document, if there is one.
    const QVariant widthsState = m_mainDocument && !name.isEmpty()
        ? m_mainDocument->UIStateForKey(name + QStringLiteral(".outlinerColumnsWidths"))
        : QVariant();
    std::optional<QVariantMap> widths;
    if (widthsState.typeId() == QMetaType::QVariantMap) {
        widths = widthsState.toMap();
        // Removes the same two columns as from the order, so that the sizes compared below count
        // the same kinds of column.
        widths->remove(sectionTypeColumn);
        widths->remove(paddingColumn);
    }
    const bool hasOrder = !outlinerOrderedColumnIdentifiers.isEmpty();
    // Writes the state if there is an order or widths, but not if both exist with different
    // counts: four ordered columns and five widths write nothing. Only the counts are compared,
    // not the names.
    if ((hasOrder || widths) && !(hasOrder && widths && order.size() != widths->size())) {
        QVariantMap state;
        if (hasOrder)
            state.insert(QStringLiteral("order"), order);
        if (widths)
            state.insert(QStringLiteral("widths"), *widths);
        put(".outlinerColumnsState", state);
    }

    putIDs(".outlinerState", outlinerExpandedDocumentIdentifiers);
    put(".outlinerShowsTitlesOnly", outlinerShowsTitlesOnly);
    put(".outlinerHidesIcons", outlinerHidesIcons);
    put(".multipleSectionsMode", corkboardMultipleSectionsArrangement);
}
