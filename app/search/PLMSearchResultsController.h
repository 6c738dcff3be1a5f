#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectSearch.h"
#include "app/ports/PLMProjectSearchWindowPort.h"
#include "app/ports/PLMSearchResultsPort.h"
#include "app/search/PLMSearchResultsHeaderView.h"
#include "framework/tables/JXFilteringArrayController.h"
#include "framework/tables/JXTableView.h"
#include "platform/appkit/Menu.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
class MenuItem;
}

// The search menu's tags, which double as the values of the settings they choose.
namespace PLMSearchTag {
// Search type bits (0: all fields).
enum : qint64 {
    AllFields = 0,
    Title = 1,
    Text = 2,
    Notes = 4,
    Synopsis = 8,
    Keywords = 16,
    Label = 32,
    Status = 64,
    SectionType = 128,
    CustomMetaData = 256,
};
enum : qint64 {
    ExactPhrase = 1051,
    AllWords = 1052,
    AnyWord = 1053,
    WholeWord = 1054,
    RegularExpression = 1055,
    DraftOnly = 1101,
    BinderSelectionOnly = 1102,
    ExcludeTrash = 1103,
    ExcludeTemplates = 1104,
    IncludedInCompile = 1151,
    ExcludedFromCompile = 1152,
    CaseSensitive = 1201,
    IgnoresDiacritics = 1202,
    FindDuplicates = 1250,
    InvertResults = 1300,
};
} // namespace PLMSearchTag

// The user defaults of the search settings; none is registered, so an absent key leaves the reset value.
inline const QString PLMCurrentSearchOperator = QStringLiteral("PLMCurrentSearchOperator");
inline const QString PLMCurrentSearchType = QStringLiteral("PLMCurrentSearchType");
inline const QString PLMCurrentSearchMetaDataIDs = QStringLiteral("PLMCurrentSearchMetaDataIDs");
inline const QString PLMCurrentSearchScope = QStringLiteral("PLMCurrentSearchScope");
inline const QString PLMExcludeTrash = QStringLiteral("PLMExcludeTrash");
inline const QString PLMExcludeTemplates = QStringLiteral("PLMExcludeTemplates");
inline const QString PLMCurrentSearchIncludeType = QStringLiteral("PLMCurrentSearchIncludeType");
inline const QString PLMCurrentSearchIsCaseSensitive = QStringLiteral("PLMCurrentSearchIsCaseSensitive");
inline const QString PLMSearchIgnoresDiacriticsKey = QStringLiteral("PLMSearchIgnoresDiacriticsKey");
inline const QString PLMSearchInvertsResultsKey = QStringLiteral("PLMSearchInvertsResultsKey");
inline const QString PLMSearchFindsDuplicatesKey = QStringLiteral("PLMSearchFindsDuplicatesKey");
// The results table's column widths and order in the project's UI state.
inline const QString PLMSearchResultsTableStateKey = QStringLiteral("searchResultsTable");
inline const QString PLMSearchResultsColumnIdentifier = QStringLiteral("SearchResultsColumn");
// The binder's preference that selected rows take the list's background tint.
inline const QString PLMSelectionFollowsBackgroundColorKey = QStringLiteral("PLMBinderSelectionFollowsBackgroundColor");

// The project-wide search of one project window: a filtering array controller over the project's items and
// its own filtering delegate. Its settings (which fields, how, where, which items) come from the search menu
// and the user defaults; a saved search keeps them in its collection. Its arranged objects are the results,
// which the sidebar's results list shows in place of the binder. Private instances run saved searches out of
// sight. Main thread only.
class PLM_EXPORT PLMSearchResultsController : public PLMProjectSearch,
                                              public JXFilteringArrayController<PLMBinderDocumentPointer>,
                                              public JXFilteringArrayControllerDelegate<PLMBinderDocumentPointer>,
                                              public platform::TableViewDataSource,
                                              public JXTableViewDelegate {
public:
    using Item = PLMBinderDocumentPointer;
    using Filtering = JXFilteringArrayController<PLMBinderDocumentPointer>;

    // The settings of one search, as the cache around programmatic searches keeps them.
    struct Settings {
        unsigned searchOperator = JXSearchOperatorAnyWord;
        bool caseSensitive = false;
        bool ignoresDiacritics = false;
        qint64 searchType = 0;
        QStringList customMetaDataIDs;
        qint64 scope = 0;
        bool excludeTrash = false;
        bool excludeTemplates = false;
        qint64 compileFilter = 0;
        bool invertsResults = false;
        bool findsDuplicates = false;
        bool operator==(const Settings&) const = default;
    };

    // The parsed date expression of the search being run.
    struct DateSearch {
        int type = 0;
        QVariantMap information;
        QDateTime searchDate;
        // 1 modified, 2 created, 0 the chosen custom date fields.
        int documentDateType = 0;
        QStringList customDateIdentifiers;
        // Where "mdate:" or "cdate:" starts in the search string; -1 without.
        qsizetype suffixStart = -1;
        bool isModOrCreatedSearchOnly = false;
    };

    // The services must outlive the controller. awake sets up the menu, the table and the observers (off for
    // the private controllers of saved searches).
    explicit PLMSearchResultsController(PLMProjectSearchWindowPort& services, bool awake = true);
    ~PLMSearchResultsController() override;

    // Installs the maker that gives every project window this search.
    static void install();

    PLMProjectSearchWindowPort& services() const { return m_services; }
    // The clock of date expressions ("3d" and the like); the present by default.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // --- Settings ------------------------------------------------------------------------------------------

    Settings settings() const;
    void applySettings(const Settings& settings);
    qint64 searchTypeTag() const { return m_searchTypeTag; }
    void setSearchTypeTag(qint64 type) { m_searchTypeTag = type; }
    qint64 searchScopeTag() const { return m_searchScopeTag; }
    void setSearchScopeTag(qint64 scope) { m_searchScopeTag = scope; }
    bool excludeTrash() const { return m_excludeTrash; }
    void setExcludeTrash(bool exclude) { m_excludeTrash = exclude; }
    bool excludeTemplates() const { return m_excludeTemplates; }
    void setExcludeTemplates(bool exclude) { m_excludeTemplates = exclude; }
    qint64 searchExportTypeTag() const { return m_searchExportTypeTag; }
    void setSearchExportTypeTag(qint64 filter) { m_searchExportTypeTag = filter; }
    bool findsDuplicates() const { return m_findsDuplicates; }
    // Off also turns the duplicate-group shading off.
    void setFindsDuplicates(bool finds);
    const QStringList& customMetaDataSearchIDs() const { return m_customMetaDataSearchIDs; }
    void setCustomMetaDataSearchIDs(const QStringList& identifiers) { m_customMetaDataSearchIDs = identifiers; }
    bool internalSearchOnly() const { return m_internalSearchOnly; }
    void setInternalSearchOnly(bool internal) { m_internalSearchOnly = internal; }
    bool doNotUpdateFindPasteboard() const { return m_doNotUpdateFindPasteboard; }
    void setDoNotUpdateFindPasteboard(bool skip) { m_doNotUpdateFindPasteboard = skip; }
    bool isKeywordSearch() const { return m_isKeywordSearch; }
    qint64 keywordSearchType() const { return m_keywordSearchType; }

    // The base reset plus all fields, whole project, no exclusions, no compile filter, no duplicates, no
    // custom fields.
    void resetFilterOptions();
    // The base setter and a placeholder update.
    void setSearchOperator(unsigned searchOperator);
    void restoreSearchSettings() override;
    void saveSearchSettings() const;
    // Goes to the search results collection, resets, saves, restores and runs the search again.
    void resetSearchSettingsToDefault();
    Settings cachedSearchSettings() const { return settings(); }
    void restoreSearchSettingsFromCache(const Settings& cached);
    // The search menu's actions; the modifier flags are those held when the item was chosen.
    void changeSearchFor(platform::MenuItem& item, quint64 modifierFlags);
    void changeSearchOperator(platform::MenuItem& item);
    void changeSearchOption(platform::MenuItem& item);
    bool validateMenuItem(const platform::MenuItem& item) const;
    void updateTitles();
    void updateCustomDataMenuItems();
    void updateSearchFieldPlaceholder();
    // The placeholder text: the fields, operator and case of the settings, e.g. "All (Any Word, by Case)".
    QString searchDescription() const;
    void setState_forItemWithCustomMetaDataID(platform::ControlState state, const QString& identifier);
    // The 256 bit follows the chosen custom fields (a type of 0 stays 0).
    void updateCustomMetaDataInSearchTag();
    platform::Menu* searchMenu() const override { return m_searchMenu.get(); }

    // --- Searching -----------------------------------------------------------------------------------------

    // The search field's action: the sender is the field whose text is searched (none: the windowed field).
    void searchFromField(const QString& searchString, QLineEdit* sender = nullptr);
    void search(const QString& searchString) override { searchFromField(searchString); }
    // A one-off search for the string in the type's fields (exact phrase, diacritics ignored), leaving the
    // user's settings as they were; the find text is left alone.
    void runSearchWithString_searchType_showSearchField(
        const QString& searchString, qint64 type, bool showField) override;
    // The keywords panel's search (panel type 0-2).
    void keywordSearchWithString_type_includesMultipleKeywords(
        const QString& searchString, qint64 panelType, bool multipleKeywords) override;
    bool searchIncludesText() const override;
    bool searchIncludesNotes() const override;
    bool searchIncludesSynopses() const override;
    PLMSearchParameters searchParameters() const override;
    // The text for the find pasteboard.
    QString regularFindStringForSearchString(const QString& searchString) const;
    // The items the next search looks through, by scope, compile filter and exclusions.
    PLMBinderDocumentList itemsToSearch() const;
    QStringList allCustomMetaDataSearchKeys() const;
    QStringList searchStringsForBinderDocument_searchKey(const Item& item, const QString& key) const;
    void updateCachedMetaDataStrings();
    void updateCurrentDateSearchType();
    const std::optional<DateSearch>& currentDateSearchInfo() const { return m_dateSearch; }
    // The results reduced to groups of duplicates, and the rows of every second group.
    PLMBinderDocumentList duplicateDocumentsInSearchResults_alternatingRowIndexes(
        const PLMBinderDocumentList& results, QSet<int>* alternatingRows);
    QString duplicateSearchStringForBinderDocument_searchKey(const Item& item, const QString& key) const;
    const QSet<int>& duplicateGroupAlternatingRowIndexes() const { return m_duplicateRows; }
    bool usesDuplicateGroupingAlternateColors() const { return m_usesDuplicateGroupingAlternateColors; }
    void setUsesDuplicateGroupingAlternateColors(bool uses);
    void updateAlternatingBackground();
    // The settings under the collection's search keys.
    QVariantMap savedSearchInfo() const override;
    // The base setter, then the shading and PLMSearchResultsControllerSortDescriptorsDidChangeNotification.
    void setSortDescriptors(const QList<platform::SortDescriptor>& descriptors);
    // "displayTitle" and "modifiedDate" for the sorts, else the item's own values.
    QVariant valueForKeyPath(const Item& item, const QString& key) const override;

    // --- The delegate of the filtering ----------------------------------------------------------------------

    std::optional<QStringList> searchKeysForFilteringArrayController(Filtering&) override;
    bool filteringArrayController_shouldIncludeItemInSearch(Filtering&, const Item& item) override;
    std::optional<QStringList> filteringArrayController_searchStringsForItem_searchKey(
        Filtering&, const Item& item, const QString& key) override;
    std::optional<unsigned> filteringArrayController_shouldOverrideMatchForItem_matchType(
        Filtering&, const Item& item) override;
    QString finalSearchStringForFilteringArrayController(Filtering&) override;
    std::optional<QList<Item>> filteringArrayController_shouldShowSearchResults(
        Filtering&, const QList<Item>& found) override;

    // --- The results list and saved searches ----------------------------------------------------------------

    // The table, its column and header cells, drag types and stored column state.
    void setUpTable();
    JXColoredRowsTableView* tableView() const;
    QWidget* resultsHeaderView() const override;
    void restoreSortOptions() override;
    PLMSearchResultsHeaderView* headerView() const { return m_headerView.data(); }
    // The header's click: ascending, descending, then no sort.
    void tableView_didClickTableColumn(int column);
    void doubleClickAction(int row);
    void saveTableColumnStates();
    void restoreTableColumnStates();

    PLMBinderDocumentList arrangedObjects() const override { return Filtering::arrangedObjects(); }
    PLMBinderDocumentList selectedObjects() const override { return Filtering::selectedObjects(); }
    void setSelectedObjects(const PLMBinderDocumentList& items) override { Filtering::setSelectedObjects(items); }
    void clearSearchCollection() override;
    void clearSearch() override;
    void endSearch() override { clearSearch(); }
    bool isRecreatingSearch() const override { return bool(m_savedSearchCollection); }
    void recreateSearchWithCollection(const std::shared_ptr<PLMCollection>& collection) override
    {
        recreateSearchWithCollection_runningSearch(collection, true);
    }
    void recreateSearchWithCollection_runningSearch(const std::shared_ptr<PLMCollection>& collection, bool run);
    PLMBinderDocumentList binderDocumentsFromCollectionSearch(
        const std::shared_ptr<PLMCollection>& collection) override;
    // Asks for a name (none given: proposes one) and adds the search as a collection; false when refused.
    bool saveSearch();
    bool saveSearchWithName(const QString& name);
    QString proposedSavedSearchName() const;
    void updateSecondarySelectionHighlightWithBinderDocument(const PLMBinderDocumentPointer& item) override;
    // Adds the keywords to the row's item, or to the selected items when the row is one of them.
    bool addKeywordIDs_toRow(const QList<qint64>& keywordIDs, int row);
    int secondarySelectionRow() const { return m_secondarySelectionRow; }
    bool secondarySelectionShownAtRow(int row) const;
    // Selected rows take the list's background tint (the user's binder preference).
    bool selectionColorMatchesBackgroundColor() const { return m_selectionColorMatchesBackgroundColor; }
    void setSelectionColorMatchesBackgroundColor(bool matches);

    // Data source and delegate of the table.
    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    quint64 validateDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    bool acceptDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    QWidget* viewForTableColumn(platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool drawRowBackground(
        platform::TableView& view, QPainter& painter, const QRect& rect, int row, bool selected) override;
    std::optional<QString> toolTipForCell(
        platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool textShouldEndEditing(
        platform::TableView& view, const QString& text, const platform::TableColumn* column, int row) override;
    void textDidEndEditing(platform::TableView& view, const platform::TableColumn* column, int row) override;
    std::optional<bool> tableViewDidReceiveDeleteKeyEvent_modifierFlags(JXTableView& view, quint64 flags) override;
    void draggingSessionEnded(platform::TableView& view, quint64 operation) override;
    std::optional<bool> tableViewDidReceiveSpaceKeyEvent_modifierFlags(JXTableView& view, quint64 flags) override;
    std::optional<bool> tableView_quickLookForRows(JXTableView& view, const platform::IndexSet& rows) override;
    QMenu* menuForTableView_rowIndexes_event(
        JXTableView& view, const platform::IndexSet& rows, const platform::Event& event) override;
    bool implementsTableViewMessage(JXTableViewMessage message) const override;

private:
    void buildSearchMenu();
    platform::MenuItem* item(qint64 tag) const;
    void tickOperatorItems();
    void tickTypeItems();
    void tickOptionItems();
    void tickAll();
    void settingsDidChange(bool runSearch);
    void setMenuAsTemplateOfFields();
    QLineEdit* primarySearchField() const;
    QString currentSearchFieldText() const;
    void showResultCount();
    void observeProject();
    bool isThisProject(const platform::Notification& notification) const;
    void rearrangeIgnoringSelection();
    void dropCustomFieldsThatAreGone();
    QVariantMap customFieldWithIdentifier(const QString& identifier) const;
    bool hasContent(const Item& item, const QString& key) const;
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTime(); }
    Item itemAtRow(int row) const;

    PLMProjectSearchWindowPort& m_services;
    std::function<QDateTime()> m_clock;
    std::unique_ptr<platform::Menu> m_searchMenu;
    // Made here; a window that places it takes it over (then it may go first, with the window).
    QPointer<PLMSearchResultsHeaderView> m_headerView;
    PLMBinderDocumentList m_contentToSearch;
    std::shared_ptr<PLMCollection> m_savedSearchCollection;
    bool m_internalSearchOnly = false;
    qint64 m_searchTypeTag = 0;
    qint64 m_searchScopeTag = 0;
    bool m_excludeTrash = false;
    bool m_excludeTemplates = false;
    qint64 m_searchExportTypeTag = 0;
    bool m_isKeywordSearch = false;
    qint64 m_keywordSearchType = 0;
    bool m_isAwake = false;
    bool m_isChangingTitle = false;
    int m_secondarySelectionRow = -1;
    bool m_doNotUpdateFindPasteboard = false;
    bool m_findsDuplicates = false;
    bool m_usesDuplicateGroupingAlternateColors = false;
    // Built before each search and dropped after it.
    struct MetaDataCache {
        QHash<qint64, QString> labels;
        QHash<qint64, QString> statuses;
        QHash<QString, QString> sectionTypes;
        QHash<QString, QHash<qint64, QString>> listItems;
        QHash<QString, QVariantMap> customFields;
        mutable QHash<qint64, QString> keywords;
    };
    std::optional<MetaDataCache> m_cache;
    std::optional<DateSearch> m_dateSearch;
    QStringList m_customMetaDataSearchIDs;
    QSet<int> m_duplicateRows;
    bool m_selectionColorMatchesBackgroundColor = false;
    std::vector<platform::ObserverToken> m_observers;
    std::vector<QMetaObject::Connection> m_tableConnections;
    platform::UserDefaults::ObserverToken m_defaultsObserver = 0;
};
