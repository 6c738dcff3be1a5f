// The older program's UI settings keys of "Settings/ui.plist": taken over into the shared UI state when a
// project has no "Settings/ui-common.xml", and written again for a project exported to the older format.
// The property lists come from (and go back to) Python's plistlib, an independent reader and writer.

#include "app/binder/PLMBinderIdentifiers.h"
#include "app/document/PLMCrossPlatformUIStates.h"
#include "app/document/PLMTextEditorSettingsManager.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include "support/ExternalTool.h"
#include "support/InMemoryUIStates.h"
#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// A property list written by plistlib from a Python literal.
std::optional<QVariantMap> plistFromPython(const QString& path, const QString& literal)
{
    // Both arguments go into the script unescaped. The path sits between single quotes, so it must
    // hold no quote or backslash, and the literal must be Python syntax (True, not true). The
    // two-argument arg() replaces both markers in one pass, so a "%1" inside the path or the
    // literal stays as it is.
    const QString script = QStringLiteral("import plistlib\nwith open(%1, 'wb') as f:\n    plistlib.dump(%2, f)\n")
                               .arg(QStringLiteral("'") + path + QStringLiteral("'"), literal);
    const testtools::ToolResult result = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script});
    // A literal that Python cannot parse, or a value plistlib cannot write, ends up here as a
    // non-zero exit code. The caller then sees an empty optional instead of a stale or
    // half-written file.
    if (result.exitCode != 0)
        return std::nullopt;
    // plistlib has written the file, but the program's own reader loads it, so the values reach
    // the tests with the types that reader gives them.
    const std::optional<QVariant> read = platform::readPropertyListFile(path, nullptr);
    // toMap() yields an empty map for a list or a string, so a literal that is not a dictionary
    // comes back as an empty dictionary, not as a failure.
    return read ? std::optional<QVariantMap>(read->toMap()) : std::nullopt;
}

// The dictionary plistlib reads from the file, as JSON (Booleans and integers kept apart).
QVariantMap readByPython(const QString& path)
{
    // JSON has no form for dates or raw data, so json.dump raises an error when the exported
    // dictionary holds one, and the exit code check below reports it.
    const QString script = QStringLiteral(
        "import plistlib, json, sys\nwith open(%1, 'rb') as f:\n    json.dump(plistlib.load(f), sys.stdout)\n")
                               .arg(QStringLiteral("'") + path + QStringLiteral("'"));
    const testtools::ToolResult result = testtools::runTool(QStringLiteral("python3"), {QStringLiteral("-c"), script});
    // An EXPECT is needed here because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns a map. After a failure the function goes on and parses
    // whatever Python printed.
    EXPECT_EQ(result.exitCode, 0) << result.standardError.toStdString();
    return QJsonDocument::fromJson(result.standardOutput).toVariant().toMap();
}

} // namespace

class LegacyUISettings : public TemporaryFolderTest {
protected:
    // The states get their store and the project facts here, before a test can load or export,
    // because both directions use them.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        package = pathFor(QStringLiteral("Book.plum"));
        // Only the bare folder is made, with no shared settings file in it, so a load has to fall
        // back to the older keys.
        QDir().mkpath(package);
        states.setMainDocument(&document);
        PLMLegacyUIStatesProjectInfo info;
        // The project name is part of the defaults key in the keyword test ("NSOutlineView Items
        // Book..."), so the two must change together.
        info.projectName = QStringLiteral("Book");
        // This order is what an editor without a stored column order falls back to. The per-editor
        // test derives its expected columns from it.
        info.outlinerColumnIdentifiers
            = {"title", "synopsis", "label", "status", "sectionType", "keywords", "wordCount", "padding"};
        states.setLegacyProjectInfo(info);
    }

    // Migrates the older keys of a plist made by plistlib from the literal.
    void migrate(const QString& literal, bool isNewProject = false)
    {
        const std::optional<QVariantMap> plist = plistFromPython(pathFor(QStringLiteral("ui.plist")), literal);
        // A fatal failure leaves only this helper, not the calling test, which then runs on with
        // the states it had before.
        ASSERT_TRUE(plist);
        // The whole store is replaced, so no key from an earlier call in the same test lingers.
        // The states object itself is kept between calls.
        document.states = *plist;
        states.loadSettingsFromProjectAtPath_isNewProject(package, isNewProject);
        // This shows that the older keys were really the source. It has to hold for an empty
        // dictionary too, as the keyword test migrates "{}".
        ASSERT_TRUE(states.didReadFromLegacyPropertyListSettings);
    }

    QString package;
    InMemoryUIStates document;
    // Declared after the document it points to, so it is destroyed first and its pointer never
    // outlives the store.
    PLMCrossPlatformUIStates states;
};

// Older tabs above 2 move down by one, so 5 becomes 4 and 3 becomes 2. Tabs up to 2 keep their
// number, which means 2 and 3 both end at mode 2. The export test below covers the way back.
TEST_F(LegacyUISettings, InspectorTabsMoveDownPastTheOlderReferencesTab)
{
    REQUIRE_TOOL("python3");
    const std::pair<int, qint64> cases[] = {{5, 4}, {3, 2}, {2, 2}, {0, 0}};
    for (const auto& [tab, mode] : cases) {
        // The same states object is loaded four times, so each pass also shows that a new value
        // replaces the one before it.
        migrate(QStringLiteral("{'inspectorSelectedDataTab': %1}").arg(tab));
        EXPECT_EQ(states.inspectorViewMode, mode) << tab;
    }
}

TEST_F(LegacyUISettings, ProjectWideKeysAreTakenOver)
{
    REQUIRE_TOOL("python3");
    // The flags come both as Booleans and as the integers 0 and 1, and both forms have to be
    // understood.
    migrate(QStringLiteral(
        "{'binderIsCollapsed': True, 'collectionsTabListIsCollapsed': 0, 'selectedCollectionTabIndex': 2,"
        " 'binderState': ['A', 7, 'B'], 'binderSelection': [4, 1, 4], 'inspectorIsCollapsed': False,"
        " 'bookmarksNotesMode': 1, 'editorSplitType': 2, 'binderSelectionMode': 3, 'corkboardSnapsToGrid': True,"
        " 'showInvisibles': True, 'revisionMode': 3, 'smartQuotes': False, 'mainDocumentView': "
        "'supportingDocumentEditor',"
        " 'fullScreenTextEditorSettings': {'hasMultiplePages': True, 'textScaleFactor': 1.5}}"));
    // The older keys say "collapsed" and the shared state says "visible", so the value is turned
    // round: True hides the binder, and 0 shows the collections list.
    EXPECT_FALSE(states.binderVisible);
    EXPECT_TRUE(states.collectionsListVisible);
    EXPECT_EQ(states.selectedCollectionIndex, 2);
    // The 7 in the middle is not a string and is dropped, while the identifiers around it keep
    // their order.
    EXPECT_EQ(states.binderExpandedDocumentIdentifiers, (QStringList {"A", "B"}));
    // The older selection holds row numbers, not identifiers. They come out sorted and without
    // duplicates, so [4, 1, 4] becomes 1, 4.
    EXPECT_EQ(states.legacyBinderSelectionIndexes, (QList<int> {1, 4}));
    EXPECT_TRUE(states.inspectorVisible);
    EXPECT_TRUE(states.inspectorShowsProjectBookmarks);
    EXPECT_EQ(states.documentSplitType, 2u);
    EXPECT_EQ(states.binderSelectionAffectsMode, 3u);
    EXPECT_TRUE(states.displayOption(PLMDisplayOption::CorkboardSnapsToGrid));
    EXPECT_TRUE(states.showsInvisibles);
    EXPECT_EQ(states.revisionMode, 3u);
    EXPECT_FALSE(states.displayOption(PLMDisplayOption::AutomaticQuoteSubstitution));
    EXPECT_EQ(states.primaryEditorAutosavename, PLMSupportingDocumentEditorAutosaveName);
    // The nested dictionary goes to the settings manager of the full-screen editor, where
    // 'hasMultiplePages' is what wrapsToPage() reports.
    EXPECT_TRUE(states.fullScreenTextEditorSettingsManager().wrapsToPage());
    EXPECT_DOUBLE_EQ(states.fullScreenTextEditorSettingsManager().textScaleFactor(), 1.5);
    // The older keys stay where they are; the next save writes the shared file beside them.
    EXPECT_TRUE(document.states.contains(QStringLiteral("binderIsCollapsed")));
}

TEST_F(LegacyUISettings, ANewProjectLeavesFootnoteTextAndRevisionKeysToThePreferences)
{
    REQUIRE_TOOL("python3");
    // One literal serves both loads below, so the only thing that differs between them is the
    // new-project flag.
    const QString plist = QStringLiteral(
        "{'showsInspectorFootnoteNumbering': True, 'showInvisibles': True, 'usesVerticalTextLayout': True,"
        " 'revisionMode': 2, 'continuousSpellChecking': True, 'grammarSpellChecking': True, 'smartDashes': True,"
        " 'iconsShowLabels': True}");
    migrate(plist, true);
    // Fresh states that have loaded nothing give the values to compare with, so the test need not
    // repeat the defaults and holds if one of them changes.
    const PLMCrossPlatformUIStates defaults;
    EXPECT_EQ(states.showsInvisibles, defaults.showsInvisibles);
    EXPECT_EQ(states.revisionMode, defaults.revisionMode);
    for (PLMDisplayOption option : {PLMDisplayOption::ShowsInspectorFootnoteNumbering,
             PLMDisplayOption::UsesVerticalTextLayout, PLMDisplayOption::ContinuousSpellChecking,
             PLMDisplayOption::GrammarChecking, PLMDisplayOption::AutomaticDashSubstitution})
        EXPECT_EQ(states.displayOption(option), defaults.displayOption(option)) << int(option);
    EXPECT_TRUE(states.displayOption(PLMDisplayOption::ShowLabelsInIcons)) << "not a preference of new projects";

    // Loaded again as an existing project, the same keys must now arrive. Without this half, the
    // first one would also pass if the keys were never read at all.
    migrate(plist, false);
    EXPECT_TRUE(states.showsInvisibles);
    EXPECT_EQ(states.revisionMode, 2u);
    EXPECT_TRUE(states.displayOption(PLMDisplayOption::UsesVerticalTextLayout));
}

TEST_F(LegacyUISettings, PerEditorKeysAndTheUndottedSizeToFit)
{
    REQUIRE_TOOL("python3");
    // Per-editor keys are the editor's name, a dot and the setting. 'sizeToFit' also occurs
    // without the dot, and the main editor is given both spellings with opposite values so that
    // the outcome shows which one counts.
    migrate(QStringLiteral(
        "{'mainDocumentEditor.headerHidden': 1, 'mainDocumentEditor.editorGroupsViewMode': 3,"
        " 'mainDocumentEditor.binderDocuments': ['X', 4, 'Y'], 'mainDocumentEditor.selectedItemUUIDs': ['Y'],"
        " 'mainDocumentEditor.selectedTextRanges': '5,3', 'mainDocumentEditor.cardRatio': 4.25,"
        " 'mainDocumentEditor.sizeToFit': False, 'mainDocumentEditorsizeToFit': True,"
        " 'supportingDocumentEditorsizeToFit': False, 'mainDocumentEditor.outlinerColumnsState':"
        " {'order': ['title', 'label', 'padding', 'wordCount']},"
        " 'mainDocumentEditor.hiddenOutlinerColumnIdentifiers': ['label'],"
        " 'supportingDocumentEditor.hiddenOutlinerColumnIdentifiers': ['synopsis', 'status'],"
        " 'mainDocumentEditor.qrBinderUUID': 'Q', 'mainDocumentEditor.qrVPosition': 0,"
        " 'mainDocumentEditor.textEditorState': {'showsLineNumbers': True}}"));
    const PLMEditorUIStates& main = states.mainEditorStates;
    const PLMEditorUIStates& supporting = states.supportingEditorStates;
    EXPECT_FALSE(main.headerBarVisible);
    EXPECT_EQ(main.groupViewMode, 3);
    // As with the binder's state, the entry that is not a string (4) is skipped.
    EXPECT_EQ(main.currentBinderDocumentIdentifiers, (QStringList {"X", "Y"}));
    EXPECT_EQ(main.selectedDocumentIdentifiers, QStringList {"Y"});
    // The range is stored as the text "location,length", so '5,3' gives one range that starts at
    // 5. The size is asserted first because first() needs an element.
    ASSERT_EQ(main.selectedTextRanges.size(), 1);
    EXPECT_EQ(main.selectedTextRanges.first().location, 5);
    EXPECT_DOUBLE_EQ(main.corkboardCardHeightRatioByFive, 4.25);
    EXPECT_FALSE(main.corkboardSizesCardsToFit) << "the key with the dot wins";
    EXPECT_FALSE(supporting.corkboardSizesCardsToFit) << "the key without the dot alone is used";
    // The stored order is title, label, padding, wordCount. The hidden label and the padding
    // column are taken out, which leaves title and wordCount.
    EXPECT_EQ(main.outlinerOrderedColumnIdentifiers, (QStringList {"title", "wordCount"}));
    // This editor has no stored order, so the project's column list is used, less the hidden
    // synopsis and status and less padding.
    EXPECT_EQ(supporting.outlinerOrderedColumnIdentifiers,
        (QStringList {"title", "label", "sectionType", "keywords", "wordCount"}));
    EXPECT_EQ(main.copyholderBinderDocumentIdentifier, QStringLiteral("Q"));
    EXPECT_EQ(main.copyholderVerticalPosition, 0);
    EXPECT_TRUE(main.textEditorSettingsManager().showsLineNumbers());
    EXPECT_FALSE(main.corkboardLabelThreadsUseColumns);
}

TEST_F(LegacyUISettings, TheKeywordExpansionKeyLeavesTheOlderSuiteEvenWithoutValue)
{
    REQUIRE_TOOL("python3");
    const std::unique_ptr<platform::UserDefaults> suite
        = platform::UserDefaults::forSuite(PLMLegacyUserDefaultsSuiteName);
    ASSERT_TRUE(suite);
    // The key is built from the project name given in SetUp, and the migration finds it only if
    // the two match.
    const QString key = QStringLiteral("NSOutlineView Items Book.KeywordHUDExpandedState");
    suite->setObject(key, QVariantList {3, 9});
    migrate(QStringLiteral("{}"));
    EXPECT_EQ(states.keywordExpandedItemIDs, (QList<qint64> {3, 9}));
    // The check goes through a newly opened suite, not through the object that wrote the key.
    EXPECT_FALSE(platform::UserDefaults::forSuite(PLMLegacyUserDefaultsSuiteName)->hasKey(key));

    // An empty list gives nothing to take over, but the key must still be removed, so the removal
    // cannot hang on having found identifiers.
    suite->setObject(key, QVariantList {});
    migrate(QStringLiteral("{}"));
    EXPECT_FALSE(platform::UserDefaults::forSuite(PLMLegacyUserDefaultsSuiteName)->hasKey(key));
}

TEST_F(LegacyUISettings, ExportRulesForTabsModesAndCardSettings)
{
    // Starting from the info set in SetUp keeps the name and the columns while the loop changes
    // only the custom fields flag.
    PLMLegacyUIStatesProjectInfo info = states.legacyProjectInfo();
    struct TabCase {
        qint64 mode;
        bool customFields;
        qint64 tab;
    };
    // Only mode 2 depends on the flag: it is written as tab 3 when the project has custom fields
    // and as tab 2 otherwise. Mode 3 becomes 4 either way, and mode 1 keeps its number.
    for (const TabCase& c : {TabCase {2, true, 3}, TabCase {2, false, 2}, TabCase {3, true, 4}, TabCase {3, false, 4},
             TabCase {1, true, 1}}) {
        info.hasCustomMetaDataFields = c.customFields;
        states.setLegacyProjectInfo(info);
        states.inspectorViewMode = c.mode;
        // An empty title map is enough here, since the keys checked in this test hold no item
        // identifiers.
        EXPECT_EQ(states.legacySettingsWithBinderIDAndTitleMap({}).value(u"inspectorSelectedDataTab"_qs), c.tab)
            << c.mode << " " << c.customFields;
    }

    // Mode 3 is written as it stands, while 4 and 5 fall back to 0.
    for (const auto& [mode, written] : {std::pair {3, 3}, {4, 0}, {5, 0}}) {
        states.binderSelectionAffectsMode = mode;
        EXPECT_EQ(states.legacySettingsWithBinderIDAndTitleMap({}).value(u"binderSelectionMode"_qs), written);
    }

    struct RatioCase {
        double main;
        double supporting;
        std::optional<qint64> written;
    };
    // The older format has one ratio for both editors, so it is written only when the two agree:
    // 3.333 against 3.0 writes nothing, although both would round to 3. An agreed ratio is rounded
    // to a whole number and held between 1 and 9, so 0.4 gives 1, 12 gives 9 and 2.5 gives 3.
    for (const RatioCase& c : {RatioCase {3.333, 3.333, 3}, RatioCase {3.333, 3.0, std::nullopt},
             RatioCase {0.4, 0.4, 1}, RatioCase {12, 12, 9}, RatioCase {2.5, 2.5, 3}}) {
        states.mainEditorStates.corkboardCardHeightRatioByFive = c.main;
        states.supportingEditorStates.corkboardCardHeightRatioByFive = c.supporting;
        const QVariantMap settings = states.legacySettingsWithBinderIDAndTitleMap({});
        // A ratio that cannot be written must leave its key out altogether, not store a zero or a
        // null.
        EXPECT_EQ(settings.contains(u"indexCardHeightRatio"_qs), c.written.has_value()) << c.main;
        if (c.written)
            EXPECT_EQ(settings.value(u"indexCardHeightRatio"_qs), *c.written) << c.main;
    }
    // One more than the main editor's number makes the two differ whatever the default is, and the
    // shared key then has to be missing.
    states.supportingEditorStates.corkboardCardsAcross = states.mainEditorStates.corkboardCardsAcross + 1;
    EXPECT_FALSE(states.legacySettingsWithBinderIDAndTitleMap({}).contains(u"indexCardsAcross"_qs));
}

TEST_F(LegacyUISettings, HistoryKeepsOnlyItemEntriesAndClampsTheCurrentIndex)
{
    // The map leads from an item's identifier to its older number and its title: A is 5 and B is
    // 6.
    const PLMBinderIDAndTitleMap map {{"A", {5, "A"}}, {"B", {6, "B"}}};
    // Of these four entries the second names a collection and the third an item the map does not
    // know, so the first and the last remain. The current index 3 points at the last.
    const QVariantMap history {
        {PLMNavigationHistoryArrayKey,
            QVariantList {QVariantMap {{"BinderDocUUIDs", QStringList {"A"}}, {"ViewMode", 2}},
                QVariantMap {{"CollectionUUID", "C1"}}, QVariantMap {{"BinderDocUUIDs", QStringList {"Unknown"}}},
                QVariantMap {{"BinderDocUUIDs", QStringList {"B", "A"}}}}},
        {PLMNavigationHistoryCurrentIndexKey, 3}};
    const QVariantMap legacy = PLMEditorUIStates::legacyNavigationHistoryFromHistory_binderIDAndTitleMap(history, map);
    const QVariantList entries = legacy.value(PLMNavigationHistoryArrayKey).toList();
    // The size is asserted because the entries are read by position below.
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].toMap().value("BinderDocIDs"), (QVariantList {qint64(5)}));
    EXPECT_EQ(entries[0].toMap().value("ViewMode"), 2);
    EXPECT_FALSE(entries[0].toMap().contains("BinderDocUUIDs"));
    // The numbers follow the order of the identifiers in the entry (B, then A) and are not sorted.
    EXPECT_EQ(entries[1].toMap().value("BinderDocIDs"), (QVariantList {qint64(6), qint64(5)}));
    // Index 3 lies beyond the two entries that are left, so it becomes 1, the last of them.
    EXPECT_EQ(legacy.value(PLMNavigationHistoryCurrentIndexKey), 1);

    const QVariantMap onlyCollections {
        {PLMNavigationHistoryArrayKey, QVariantList {QVariantMap {{"CollectionUUID", "C1"}}}}};
    // With no entry left the result is an empty dictionary, not one that holds an empty list.
    EXPECT_TRUE(
        PLMEditorUIStates::legacyNavigationHistoryFromHistory_binderIDAndTitleMap(onlyCollections, map).isEmpty());
}

TEST_F(LegacyUISettings, ExportedDictionaryReadsInPlistlibWithTheOlderTypes)
{
    REQUIRE_TOOL("python3");
    const PLMBinderIDAndTitleMap map {{"A", {5, "A"}}, {"B", {6, "B"}}};
    PLMLegacyUIStatesProjectInfo info = states.legacyProjectInfo();
    // The rows are given out of order on purpose, and only when B is asked for. The export must
    // pass on the selected identifiers and sort the answer, so "binderSelection" is expected as 2,
    // 7.
    info.binderRowIndexesForIdentifiers = [](const QStringList& uuids) {
        return uuids.contains(QStringLiteral("B")) ? QList<int> {7, 2} : QList<int> {};
    };
    states.setLegacyProjectInfo(info);
    states.binderVisible = false;
    // "Gone" has no number in the map and is left out, so only 5 and 6 are written.
    states.binderExpandedDocumentIdentifiers = {"A", "Gone", "B"};
    states.binderSelectedDocumentIdentifiers = {"B"};
    states.inspectorShowsProjectBookmarks = true;
    PLMEditorUIStates& main = states.mainEditorStates;
    main.headerBarVisible = false;
    main.selectionAffectsMode = 1;
    main.currentBinderDocumentIdentifiers = QStringList {"B", "A"};
    main.selectedTextRanges = {platform::Range(4, 2), platform::Range(9, 1)};
    // sectionType and padding are listed here but are not expected in the exported order, which
    // keeps title and label.
    main.outlinerOrderedColumnIdentifiers = {"title", "sectionType", "label", "padding"};
    // The widths come from the document's stored states, not from the editor's state object, so
    // they are put there directly.
    document.states.insert(u"mainDocumentEditor.outlinerColumnsWidths"_qs,
        QVariantMap {{"title", 200.0}, {"label", 80.0}, {"sectionType", 60.0}});
    main.textEditorSettingsManager().setShowsLineNumbers(true);

    const QVariantMap settings = states.legacySettingsWithBinderIDAndTitleMap(map);
    const QString path = pathFor(QStringLiteral("exported.plist"));
    ASSERT_TRUE(platform::writePropertyListFile(settings, path));
    const QVariantMap read = readByPython(path);

    EXPECT_EQ(read.value("binderIsCollapsed"), 1);
    // The type is checked on its own because QVariant can compare true and 1 as equal, so the line
    // above would not notice a Boolean.
    EXPECT_EQ(read.value("binderIsCollapsed").typeId(), QMetaType::LongLong) << "an integer, not a Boolean";
    EXPECT_EQ(read.value("referencesNotesMode"), 1);
    EXPECT_EQ(read.value("binderState"), (QVariantList {5, 6}));
    EXPECT_EQ(read.value("binderSelection"), (QVariantList {2, 7}));
    EXPECT_EQ(read.value("MainWindowShowsFormatBar").typeId(), QMetaType::Bool);
    EXPECT_EQ(read.value("mainDocumentView"), "mainDocumentEditor");
    EXPECT_EQ(read.value("mainDocumentEditor.headerHidden"), 1);
    EXPECT_EQ(read.value("mainDocumentEditor.affectsOtherEditor"), 1);
    EXPECT_EQ(read.value("mainDocumentEditor.binderDocuments"), (QVariantList {6, 5}));
    // Two ranges are selected, but only the first is written, in the form "{location, length}".
    EXPECT_EQ(read.value("mainDocumentEditor.selectedRanges"), "{4, 2}");
    EXPECT_EQ(read.value("mainDocumentEditor.outlinerColumnsState").toMap().value("order"),
        (QVariantList {"title", "label"}));
    // keys() of a QVariantMap is sorted, hence label before title. The width of sectionType is
    // gone along with its column.
    EXPECT_EQ(read.value("mainDocumentEditor.outlinerColumnsState").toMap().value("widths").toMap().keys(),
        (QStringList {"label", "title"}));
    // Hidden columns are the ones not on show, including pageBreakBefore and compileAsIs, which
    // the project's own list does not hold. sectionType is not named, although it is not exported
    // as visible either.
    EXPECT_EQ(read.value("mainDocumentEditor.hiddenOutlinerColumnIdentifiers"),
        (QVariantList {"synopsis", "status", "keywords", "wordCount", "pageBreakBefore", "compileAsIs"}));
    const QVariantMap text = read.value("mainDocumentEditor.textEditorState").toMap();
    EXPECT_EQ(text.value("showsLineNumbers"), true);
    EXPECT_FALSE(text.contains("textFocusMode"));
    EXPECT_TRUE(read.value("fullScreenTextEditorSettings").toMap().contains("textScaleFactor"));
    EXPECT_EQ(read.value("supportingDocumentEditor.outlinerColumnsState").toMap().value("order"),
        (QVariantList {"title", "label", "status"}));

    // Ordered columns and widths that do not pair up are left out.
    document.states.insert(u"mainDocumentEditor.outlinerColumnsWidths"_qs, QVariantMap {{"title", 200.0}});
    // The order still gives title and label, but only title has a width now. The whole dictionary
    // is then dropped, not just the unmatched column.
    EXPECT_FALSE(
        states.legacySettingsWithBinderIDAndTitleMap(map).contains(u"mainDocumentEditor.outlinerColumnsState"_qs));
}
