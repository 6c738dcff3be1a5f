// The older program's UI settings keys: read into the shared UI state of a project that has no
// "Settings/ui-common.xml" yet, and written again for a project exported to the previous format.

#include "PLMCrossPlatformUIStates.h"

#include "PLMTextEditorSettingsManager.h"

#include "app/document/PLMLegacyPropertyListValues.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/projectfiles/PLMBinderDocumentXML.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <cmath>

namespace plmlegacyuisettings {

// Property-list values as the older program wrote them: a Boolean from any number, an integer 0/1 where
// the older key held one.
QVariant integerFlag(bool value)
{
    // The cast makes the variant hold a number. Passing the bool straight on would store a
    // Boolean, as the export does for keys such as showInvisibles.
    return qint64(value ? 1 : 0);
}

using plmlegacypropertylistvalues::integerList;
using plmlegacypropertylistvalues::stringMembers;

// Each flag with its older key, in the older table's order; written says whether the export writes it
// again, projectOnly that a new project leaves it to the preferences.
struct DisplayOptionKey {
    // The spelling is part of the stored format: a key with one letter changed no longer finds the
    // values that projects already hold. It is looked up as Latin-1 text, so keep it to plain
    // ASCII.
    const char* key;
    PLMDisplayOption option;
    bool written;
    bool projectOnly;
};

// Before the inspector and split keys in the older table.
constexpr DisplayOptionKey leadingOptions[] = {
    {"showsBinderSubdocumentNumbering", PLMDisplayOption::ShowsBinderSubdocumentsCount, true, false},
};

// Both entries are projectOnly, so a new project keeps what applyDefaultValues set for them, even
// when the template's older settings hold other values.
constexpr DisplayOptionKey footnoteOptions[] = {
    {"showsInspectorFootnoteNumbering", PLMDisplayOption::ShowsInspectorFootnoteNumbering, true, true},
    {"showsFootnoteNumberingPrompt", PLMDisplayOption::ShowsPromptBeforeUpdatingInspectorFootnoteNumbering, true, true},
};

// Entries whose third value is false are read from older settings but left out of the export:
// full-width binder labels, label colors in plumenings titles and the corkboard grid. An entry
// that gains an export needs only that value changed.
constexpr DisplayOptionKey labelOptions[] = {
    {"binderShowsLabelColors", PLMDisplayOption::ShowLabelsInBinder, true, false},
    {"binderUsesFullWidhtLabelColors", PLMDisplayOption::UsesFullWidthBinderLabels, false, false},
    {"iconsShowLabels", PLMDisplayOption::ShowLabelsInIcons, true, false},
    {"tintIndexCardsWithLabelColor", PLMDisplayOption::TintIndexCardsWithLabelColor, true, false},
    {"tintOutlinerRowsWithLabelColor", PLMDisplayOption::TintOutlinerRowsWithLabelColor, true, false},
    {"plumeningsShowLabelColors", PLMDisplayOption::ShowLabelColorsInPlumenings, false, false},
    {"corkboardShowLabels", PLMDisplayOption::ShowLabelsInCorkboards, true, false},
    {"corkboardShowStatusStamps", PLMDisplayOption::ShowStatusStampsInCorkboards, true, false},
    {"corkboardShowKeywordColors", PLMDisplayOption::ShowKeywordColorsInCorkboards, true, false},
    {"corkboardsShowCardNumbers", PLMDisplayOption::ShowCardNumbersInCorkboards, true, false},
    {"corkboardCardNumbersRestartAtSections", PLMDisplayOption::CorkboardCardNumbersRestartAtSections, true, false},
    {"corkboardSnapsToGrid", PLMDisplayOption::CorkboardSnapsToGrid, false, false},
};

// All four are skipped for a new project and written by every export. They are read late, after
// the block for invisibles and revision mode, which follows the same rule for new projects.
constexpr DisplayOptionKey textCheckingOptions[] = {
    {"continuousSpellChecking", PLMDisplayOption::ContinuousSpellChecking, true, true},
    {"grammarSpellChecking", PLMDisplayOption::GrammarChecking, true, true},
    {"smartQuotes", PLMDisplayOption::AutomaticQuoteSubstitution, true, true},
    {"smartDashes", PLMDisplayOption::AutomaticDashSubstitution, true, true},
};

// The card height ratio as the older program's whole-number setting.
qint64 legacyCardHeightRatio(double ratioByFive)
{
    // 2.5 becomes 3 and 1.4 becomes 1, which the next test then treats as the lowest setting.
    const double rounded = std::round(ratioByFive); // half away from zero
    // The finite test has to come before the cast below, because converting NaN or an infinity to
    // an integer is undefined. Those values give 1, as does everything that rounds below 2.
    if (!std::isfinite(rounded) || rounded < 2)
        return 1;
    // The result stays within 1 to 9: 9.4 rounds to 9, and 12 is cut to 9.
    return rounded > 9 ? 9 : qint64(rounded);
}

} // namespace plmlegacyuisettings

// Lays the stored older keys over the defaults one at a time. A missing key comes back as an
// invalid variant and leaves its default alone, while a stored false or 0 is valid and replaces
// it. The legacy project info has to be set before this call: the project name finds the keyword
// panel's expansion, and both editors receive the outliner columns.
void PLMCrossPlatformUIStates::loadLegacySettingsForNewProject(bool isNewProject)
{
    using namespace plmlegacyuisettings;
    // This must come first. Most fields below are assigned only when their key exists, so values
    // of an earlier load would otherwise survive in a project that lacks the key.
    applyDefaultValues();
    didReadFromLegacyPropertyListSettings = true;

    PLMBinderProjectPort* document = m_mainDocument;
    // With no main document set, every lookup is invalid, so the states read here fall back to
    // their defaults instead of failing.
    const auto stored
        = [document](const char* key) { return document ? document->UIStateForKey(QLatin1String(key)) : QVariant(); };
    // Serves all the option tables; auto lets one lambda take arrays of different lengths.
    const auto readOptions = [&](const auto& options) {
        for (const DisplayOptionKey& entry : options) {
            if (entry.projectOnly && isNewProject)
                continue;
            if (const QVariant value = stored(entry.key); value.isValid())
                setDisplayOption(entry.option, value.toBool());
        }
    };

    // The older keys record that a pane is collapsed, while these states record that it is
    // visible, so the value is inverted here and for the collections list and the inspector. The
    // section flags further down keep the collapsed sense and are copied unchanged.
    if (const QVariant value = stored("binderIsCollapsed"); value.isValid())
        binderVisible = !value.toBool();
    if (const QVariant value = stored("collectionsTabListIsCollapsed"); value.isValid())
        collectionsListVisible = !value.toBool();
    if (const QVariant value = stored("selectedCollectionTabIndex"); value.isValid())
        selectedCollectionIndex = value.toLongLong();
    readOptions(leadingOptions);
    // Assigned without a validity test, so the list is replaced even when the project has no such
    // key.
    binderExpandedDocumentIdentifiers = stringMembers(stored("binderState"));
    legacyBinderSelectionIndexes.clear();
    // An invalid variant converts to an empty list, so a missing key simply leaves no rows. Stored
    // members 7, "x", -1, 3 and 7 end as 3 and 7: text that is no number, negative rows and
    // repeats are dropped, and the sort below restores row order.
    for (const QVariant& member : stored("binderSelection").toList()) {
        bool ok = false;
        const int row = member.toInt(&ok);
        if (ok && row >= 0 && !legacyBinderSelectionIndexes.contains(row))
            legacyBinderSelectionIndexes.append(row);
    }
    std::sort(legacyBinderSelectionIndexes.begin(), legacyBinderSelectionIndexes.end());
    if (const QVariant value = stored("inspectorIsCollapsed"); value.isValid())
        inspectorVisible = !value.toBool();
    // The older program had a references tab before the metadata: its later tabs move down by one.
    if (const QVariant value = stored("inspectorSelectedDataTab"); value.isValid()) {
        // Older tabs 2 and 3 both open the metadata, mode 2; tab 4 becomes 3, the snapshots, and
        // tab 5 becomes 4, the comments.
        const qint64 tab = value.toLongLong();
        inspectorViewMode = tab >= 3 ? tab - 1 : tab;
    }
    if (const QVariant value = stored("bookmarksNotesMode"); value.isValid())
        inspectorShowsProjectBookmarks = value.toLongLong() > 0;
    if (const QVariant value = stored("inspectorSynopsisIsCollapsed"); value.isValid())
        inspectorSynopsisCollapsed = value.toBool();
    if (const QVariant value = stored("inspectorGeneralPaneIsCollapsed"); value.isValid())
        inspectorGeneralMetaDataCollapsed = value.toBool();
    if (const QVariant value = stored("inspectorCustomPaneIsCollapsed"); value.isValid())
        inspectorCustomMetaDataCollapsed = value.toBool();
    if (const QVariant value = stored("inspectorKeywordsIsCollapsed"); value.isValid())
        inspectorKeywordsCollapsed = value.toBool();
    readOptions(footnoteOptions);
    if (const QVariant value = stored("editorSplitType"); value.isValid())
        documentSplitType = value.toULongLong();
    if (const QVariant value = stored("binderSelectionMode"); value.isValid())
        binderSelectionAffectsMode = value.toULongLong();
    readOptions(labelOptions);
    if (const QVariant value = stored("MainWindowShowsFormatBar"); value.isValid())
        showsFormatBar = value.toBool();
    if (const QVariant value = stored("showEditPlumeningsTitles"); value.isValid())
        showsPlumeningsTitles = value.toBool();
    // Invisibles, vertical layout and revision mode have no entry in the option tables, so the
    // rule for new projects is applied to them here by hand.
    if (!isNewProject) {
        if (const QVariant value = stored("showInvisibles"); value.isValid())
            showsInvisibles = value.toBool();
        if (const QVariant value = stored("usesVerticalTextLayout"); value.isValid())
            setDisplayOption(PLMDisplayOption::UsesVerticalTextLayout, value.toBool());
        if (const QVariant value = stored("revisionMode"); value.isValid())
            revisionMode = value.toULongLong();
    }
    readOptions(textCheckingOptions);

    // The keyword panel kept its expansion in the older program's own preferences; it moves into the
    // project once, so the key goes whether or not it held anything.
    if (!m_legacyProjectInfo.projectName.isEmpty()) {
        // The suite may be unavailable; the expansion then keeps its default and the rest of the
        // load goes on.
        if (std::unique_ptr<platform::UserDefaults> suite
            = platform::UserDefaults::forSuite(PLMLegacyUserDefaultsSuiteName)) {
            // For a project named Novel the key is "NSOutlineView Items
            // Novel.KeywordHUDExpandedState".
            const QString key
                = QStringLiteral("NSOutlineView Items %1.KeywordHUDExpandedState").arg(m_legacyProjectInfo.projectName);
            if (const QVariant value = suite->objectForKey(key); value.isValid()) {
                keywordExpandedItemIDs.clear();
                for (const QVariant& member : value.toList()) {
                    bool ok = false;
                    const qint64 id = member.toLongLong(&ok);
                    // Members that do not convert to a whole number are left out, so one bad entry
                    // does not cost the rest of the list.
                    if (ok)
                        keywordExpandedItemIDs.append(id);
                }
            }
            suite->setObject(key, QVariant());
            suite->synchronize();
        }
    }

    m_fullScreenTextEditorSettings->loadPropertyListSettingsForNewProject(isNewProject);
    // The type is tested, not just validity: a number would also convert to text and would then be
    // taken for an editor's autosave name.
    if (const QVariant value = stored("mainDocumentView"); value.typeId() == QMetaType::QString)
        primaryEditorAutosavename = value.toString();
    mainEditorStates.loadLegacySettingsForNewProject(isNewProject, m_legacyProjectInfo.outlinerColumnIdentifiers);
    supportingEditorStates.loadLegacySettingsForNewProject(isNewProject, m_legacyProjectInfo.outlinerColumnIdentifiers);
}

// Gathers everything into one flat map, the project's own keys first, then those of the
// full-screen text settings and of both editors. Keys share one namespace, and inserting an
// existing key replaces its value, so a new key must not repeat one used elsewhere.
QVariantMap PLMCrossPlatformUIStates::legacySettingsWithBinderIDAndTitleMap(const PLMBinderIDAndTitleMap& map)
{
    using namespace plmlegacyuisettings;
    QVariantMap settings;
    // Option values go in as Booleans, unlike the collapsed flags below, which go through
    // integerFlag.
    const auto writeOptions = [&](const auto& options) {
        for (const DisplayOptionKey& entry : options) {
            if (entry.written)
                settings.insert(QLatin1String(entry.key), displayOption(entry.option));
        }
    };

    settings.insert(QStringLiteral("binderIsCollapsed"), integerFlag(!binderVisible));
    settings.insert(QStringLiteral("collectionsTabListIsCollapsed"), integerFlag(!collectionsListVisible));
    settings.insert(QStringLiteral("selectedCollectionTabIndex"), selectedCollectionIndex);
    writeOptions(leadingOptions);
    // The older format names items by integer, so the unique identifiers are translated through
    // the map. With nothing expanded the key is left out rather than written as an empty list.
    if (!binderExpandedDocumentIdentifiers.isEmpty())
        settings.insert(QStringLiteral("binderState"),
            integerList(PLMBinderDocumentXML::legacyBinderIDsForUniqueIDs_binderIDAndTitleMap(
                binderExpandedDocumentIdentifiers, map)));
    // The function is tested before use because calling an empty std::function throws. Without it,
    // or without a selection, the key is absent.
    if (m_legacyProjectInfo.binderRowIndexesForIdentifiers && !binderSelectedDocumentIdentifiers.isEmpty()) {
        QList<int> rows = m_legacyProjectInfo.binderRowIndexesForIdentifiers(binderSelectedDocumentIdentifiers);
        // The rows come in whatever order the function gives; they are stored ascending, the order
        // that loading also establishes.
        std::sort(rows.begin(), rows.end());
        QVariantList list;
        for (int row : rows)
            list.append(qint64(row));
        settings.insert(QStringLiteral("binderSelection"), list);
    }
    settings.insert(QStringLiteral("inspectorIsCollapsed"), integerFlag(!inspectorVisible));
    // Reverses the shift made on loading. With custom metadata fields, metadata (2) is written as
    // 3; without them it stays 2. Loading turns both back into 2. Snapshots (3) and comments (4)
    // become 4 and 5 in either case.
    const qint64 firstShiftedMode = m_legacyProjectInfo.hasCustomMetaDataFields ? 2 : 3;
    settings.insert(QStringLiteral("inspectorSelectedDataTab"),
        inspectorViewMode >= firstShiftedMode ? inspectorViewMode + 1 : inspectorViewMode);
    settings.insert(QStringLiteral("referencesNotesMode"), integerFlag(inspectorShowsProjectBookmarks));
    settings.insert(QStringLiteral("inspectorSynopsisIsCollapsed"), inspectorSynopsisCollapsed);
    settings.insert(QStringLiteral("inspectorGeneralPaneIsCollapsed"), inspectorGeneralMetaDataCollapsed);
    writeOptions(footnoteOptions);
    settings.insert(QStringLiteral("editorSplitType"), qint64(documentSplitType));
    // The older program knew four selection modes only.
    settings.insert(
        QStringLiteral("binderSelectionMode"), qint64(binderSelectionAffectsMode < 4 ? binderSelectionAffectsMode : 0));
    writeOptions(labelOptions);

    // The older corkboard settings were the project's, not an editor's: written only where both agree.
    const PLMEditorUIStates& main = mainEditorStates;
    const PLMEditorUIStates& supporting = supportingEditorStates;
    // With 3 cards across in one editor and 4 in the other, no value would be true of the whole
    // project, so the key is omitted. Each of these settings is judged separately, and one that
    // differs does not hold back the others.
    if (main.corkboardCardsAcross == supporting.corkboardCardsAcross)
        settings.insert(QStringLiteral("indexCardsAcross"), main.corkboardCardsAcross);
    if (main.corkboardNumberOfKeywordChips == supporting.corkboardNumberOfKeywordChips)
        settings.insert(QStringLiteral("numberOfIndexCardKeywordColors"), main.corkboardNumberOfKeywordChips);
    if (main.corkboardSizesCardsToFit == supporting.corkboardSizesCardsToFit)
        settings.insert(QStringLiteral("sizeCardsToFit"), main.corkboardSizesCardsToFit);
    // The exact ratios are compared, not the rounded ones, so two different ratios write nothing
    // even if both would round to the same whole number.
    if (main.corkboardCardHeightRatioByFive == supporting.corkboardCardHeightRatioByFive)
        settings.insert(
            QStringLiteral("indexCardHeightRatio"), legacyCardHeightRatio(main.corkboardCardHeightRatioByFive));

    settings.insert(QStringLiteral("MainWindowShowsFormatBar"), showsFormatBar);
    settings.insert(QStringLiteral("showEditPlumeningsTitles"), showsPlumeningsTitles);
    settings.insert(QStringLiteral("showInvisibles"), showsInvisibles);
    settings.insert(QStringLiteral("revisionMode"), qint64(revisionMode));
    writeOptions(textCheckingOptions);

    // Takes the map by reference and adds its own keys to it, as both editors do below.
    m_fullScreenTextEditorSettings->addLegacySettingsToDictionary(settings);
    if (!primaryEditorAutosavename.isEmpty())
        settings.insert(QStringLiteral("mainDocumentView"), primaryEditorAutosavename);
    mainEditorStates.addLegacySettingsToDictionary_binderIDAndTitleMap(
        settings, map, m_legacyProjectInfo.outlinerColumnIdentifiers);
    supportingEditorStates.addLegacySettingsToDictionary_binderIDAndTitleMap(
        settings, map, m_legacyProjectInfo.outlinerColumnIdentifiers);
    return settings;
}
