// The project search: which items are searched, the strings of each item for each field, date expressions,
// duplicates and the search flow with its notification.

#include "app/search/PLMSearchResultsController.h"

#include "app/search/PLMSearchResultsHeaderView.h"
#include "framework/find/JXDateSearch.h"
#include "framework/tables/JXColoredRowsTableView.h"
#include "platform/appkit/FindPasteboard.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QCollator>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace plmsearchengine {

const QString DuplicateJoiner = QStringLiteral("\n<<**DUPLICATE_JOINER**>>\n");
const QString CustomKeyPrefix = QStringLiteral("custom:");

// The fixed keys in the order of the type bits.
const QList<std::pair<qint64, QStringList>>& keysByTypeBit()
{
    static const QList<std::pair<qint64, QStringList>> keys = {
        {PLMSearchTag::Title, {QStringLiteral("title")}},
        {PLMSearchTag::Text, {QStringLiteral("text"), QStringLiteral("comments")}},
        {PLMSearchTag::Notes, {QStringLiteral("notes")}},
        {PLMSearchTag::Synopsis, {QStringLiteral("synopsis")}},
        {PLMSearchTag::Keywords, {QStringLiteral("keywords")}},
        {PLMSearchTag::Label, {QStringLiteral("label")}},
        {PLMSearchTag::Status, {QStringLiteral("status")}},
        {PLMSearchTag::SectionType, {QStringLiteral("sectionType")}},
    };
    return keys;
}

// Leading and trailing spaces and tabs, but not line ends.
QString trimmedOfSpaces(const QString& string)
{
    const auto isSpace = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype start = 0;
    qsizetype end = string.size();
    while (start < end && isSpace(string.at(start)))
        ++start;
    while (end > start && isSpace(string.at(end - 1)))
        --end;
    return string.mid(start, end - start);
}

// Trailing white space and line ends removed.
QString trimmedAtEnd(const QString& string)
{
    qsizetype end = string.size();
    while (end > 0 && string.at(end - 1).isSpace())
        --end;
    return string.left(end);
}

void appendDescendants(const PLMBinderDocumentPointer& item, PLMBinderDocumentList& list,
    const std::function<bool(const PLMBinderDocument&)>& passes)
{
    for (const PLMBinderDocumentPointer& child : item->binderChildren()) {
        if (passes(*child))
            list.append(child);
        appendDescendants(child, list, passes);
    }
}

} // namespace plmsearchengine

using namespace plmsearchengine;

PLMSearchResultsController::PLMSearchResultsController(PLMProjectSearchWindowPort& services, bool awake)
    : m_services(services)
{
    resetFilterOptions();
    setDelegate(this);
    if (!awake)
        return;
    m_isAwake = true;
    buildSearchMenu();
    m_headerView = new PLMSearchResultsHeaderView(*this);
    restoreSearchSettings();
    setUpTable();
    observeProject();
}

PLMSearchResultsController::~PLMSearchResultsController()
{
    delete m_headerView.data();
    m_observers.clear();
    if (m_isAwake)
        platform::UserDefaults::standard().removeObservers(this);
    for (const QMetaObject::Connection& connection : m_tableConnections)
        QObject::disconnect(connection);
    if (JXColoredRowsTableView* table = tableView()) {
        table->setDoubleAction({});
        setTableView(nullptr);
        if (table->dataSource() == this)
            table->setDataSource(nullptr);
        if (table->delegate() == this)
            table->setDelegate(static_cast<JXTableViewDelegate*>(nullptr));
    }
    setDelegate(nullptr);
}

void PLMSearchResultsController::install()
{
    setProjectSearchMaker([](PLMProjectSearchWindowPort& services) -> std::unique_ptr<PLMProjectSearch> {
        return std::make_unique<PLMSearchResultsController>(services);
    });
}

// --- Settings --------------------------------------------------------------------------------------------------------

PLMSearchResultsController::Settings PLMSearchResultsController::settings() const
{
    Settings settings;
    settings.searchOperator = Filtering::searchOperator();
    settings.caseSensitive = caseSensitive();
    settings.ignoresDiacritics = ignoresDiacritics();
    settings.searchType = m_searchTypeTag;
    settings.customMetaDataIDs = m_customMetaDataSearchIDs;
    settings.scope = m_searchScopeTag;
    settings.excludeTrash = m_excludeTrash;
    settings.excludeTemplates = m_excludeTemplates;
    settings.compileFilter = m_searchExportTypeTag;
    settings.invertsResults = invertsResults();
    settings.findsDuplicates = m_findsDuplicates;
    return settings;
}

void PLMSearchResultsController::applySettings(const Settings& settings)
{
    Filtering::setSearchOperator(settings.searchOperator);
    setCaseSensitive(settings.caseSensitive);
    setIgnoresDiacritics(settings.ignoresDiacritics);
    m_searchTypeTag = settings.searchType;
    m_customMetaDataSearchIDs = settings.customMetaDataIDs;
    m_searchScopeTag = settings.scope;
    m_excludeTrash = settings.excludeTrash;
    m_excludeTemplates = settings.excludeTemplates;
    m_searchExportTypeTag = settings.compileFilter;
    setInvertsResults(settings.invertsResults);
    setFindsDuplicates(settings.findsDuplicates);
}

void PLMSearchResultsController::resetFilterOptions()
{
    Filtering::resetFilterOptions();
    m_searchTypeTag = 0;
    m_searchScopeTag = 0;
    m_excludeTrash = false;
    m_excludeTemplates = false;
    m_searchExportTypeTag = 0;
    setFindsDuplicates(false);
    m_customMetaDataSearchIDs.clear();
}

void PLMSearchResultsController::setFindsDuplicates(bool finds)
{
    m_findsDuplicates = finds;
    if (!finds)
        setUsesDuplicateGroupingAlternateColors(false);
}

void PLMSearchResultsController::setSearchOperator(unsigned searchOperator)
{
    Filtering::setSearchOperator(searchOperator);
    updateSearchFieldPlaceholder();
}

// --- Searching -------------------------------------------------------------------------------------------------------

bool PLMSearchResultsController::searchIncludesText() const
{
    return !m_isKeywordSearch && (m_searchTypeTag == 0 || (m_searchTypeTag & PLMSearchTag::Text));
}

bool PLMSearchResultsController::searchIncludesNotes() const
{
    return !m_isKeywordSearch && (m_searchTypeTag == 0 || (m_searchTypeTag & PLMSearchTag::Notes));
}

bool PLMSearchResultsController::searchIncludesSynopses() const
{
    return !m_isKeywordSearch && (m_searchTypeTag == 0 || (m_searchTypeTag & PLMSearchTag::Synopsis));
}

PLMSearchParameters PLMSearchResultsController::searchParameters() const
{
    PLMSearchParameters parameters;
    parameters.searchIncludesText = searchIncludesText();
    parameters.searchIncludesNotes = searchIncludesNotes();
    parameters.searchIncludesSynopses = searchIncludesSynopses();
    parameters.searchPhrases = searchPhrases().value_or(QStringList());
    parameters.caseSensitive = caseSensitive();
    parameters.ignoresDiacritics = ignoresDiacritics();
    parameters.searchOperator = Filtering::searchOperator();
    return parameters;
}

QString PLMSearchResultsController::regularFindStringForSearchString(const QString& searchString) const
{
    QString found = Filtering::regularFindStringForSearchString(searchString);
    if (searchString.contains(QLatin1String("mdate:"), Qt::CaseInsensitive)
        || searchString.contains(QLatin1String("cdate:"), Qt::CaseInsensitive)) {
        found.remove(QStringLiteral("mdate:"), Qt::CaseInsensitive);
        found.remove(QStringLiteral("cdate:"), Qt::CaseInsensitive);
    }
    return found;
}

void PLMSearchResultsController::searchFromField(const QString& searchString, QLineEdit* sender)
{
    m_isKeywordSearch = false;
    m_keywordSearchType = 0;
    updateSearchFieldPlaceholder();
    if (!m_internalSearchOnly) {
        for (QLineEdit* field : m_services.searchFields()) {
            if (field && field != sender && field->text() != searchString)
                field->setText(searchString);
        }
    }
    setMenuAsTemplateOfFields();
    if (!m_doNotUpdateFindPasteboard)
        platform::FindPasteboard::generalPasteboard().setString(regularFindStringForSearchString(searchString));
    if (m_savedSearchCollection) {
        const std::optional<QVariantMap> info = m_services.searchInformationOfCollection(m_savedSearchCollection);
        if (!info || info->value(PLMCollectionSearchString).toString() != searchString)
            m_savedSearchCollection.reset();
    }
    if (!m_internalSearchOnly)
        m_services.prepareInterfaceForSearchWithString(searchString);

    if (searchString.isEmpty()) {
        m_contentToSearch.clear();
        setContent({});
        setSearchString(QString());
        platform::NotificationCenter::defaultCenter().post(
            PLMSearchResultsControllerDidPerformSearchNotification, static_cast<PLMSearchResultsPort*>(this));
        showResultCount();
        return;
    }

    m_contentToSearch = itemsToSearch();
    setContent(m_contentToSearch);
    updateCachedMetaDataStrings();
    setSearchString(searchString);
    updateCurrentDateSearchType();
    Filtering::search();
    m_cache.reset();
    m_dateSearch.reset();
    updateAlternatingBackground();
    showResultCount();

    if (!m_internalSearchOnly) {
        std::shared_ptr<PLMCollection> collection
            = m_savedSearchCollection ? m_savedSearchCollection : m_services.searchResultsCollection();
        if (collection)
            m_services.setSearchInformationOfCollection(collection, savedSearchInfo());
        m_services.setHasChanges();
    }
    platform::NotificationCenter::defaultCenter().post(
        PLMSearchResultsControllerDidPerformSearchNotification, static_cast<PLMSearchResultsPort*>(this));
}

void PLMSearchResultsController::showResultCount()
{
    // The sort bar takes the tint of the list below it.
    if (JXColoredRowsTableView* table = tableView(); table && m_headerView)
        m_headerView->setBackgroundColor(table->backgroundColor());
    QLabel* label = m_internalSearchOnly ? nullptr : m_services.resultsCountLabel();
    if (!label)
        return;
    const qsizetype count = searchString().isEmpty() ? 0 : Filtering::arrangedObjects().size();
    label->setText(
        count == 1 ? platform::localized("%1 result").arg(count) : platform::localized("%1 results").arg(count));
}

void PLMSearchResultsController::runSearchWithString_searchType_showSearchField(
    const QString& searchString, qint64 type, bool showField)
{
    const Settings cached = cachedSearchSettings();
    Settings oneOff;
    oneOff.searchOperator = JXSearchOperatorExactPhrase;
    oneOff.ignoresDiacritics = true;
    oneOff.searchType = type;
    applySettings(oneOff);
    const bool skipped = m_doNotUpdateFindPasteboard;
    m_doNotUpdateFindPasteboard = true;
    if (showField)
        m_services.showProjectSearch();
    searchFromField(searchString);
    m_doNotUpdateFindPasteboard = skipped;
    restoreSearchSettingsFromCache(cached);
}

void PLMSearchResultsController::keywordSearchWithString_type_includesMultipleKeywords(
    const QString& searchString, qint64 panelType, bool multipleKeywords)
{
    const Settings cached = cachedSearchSettings();
    Settings keywordSearch;
    keywordSearch.searchOperator = multipleKeywords ? JXSearchOperatorAllWords : JXSearchOperatorExactPhrase;
    keywordSearch.ignoresDiacritics = true;
    keywordSearch.searchType = panelType == 1 ? 0 : PLMSearchTag::Keywords;
    keywordSearch.invertsResults = panelType == 2;
    applySettings(keywordSearch);
    searchFromField(searchString);
    restoreSearchSettingsFromCache(cached);
    m_isKeywordSearch = true;
    m_keywordSearchType = panelType;
}

PLMBinderDocumentList PLMSearchResultsController::itemsToSearch() const
{
    const qint64 filter = m_searchExportTypeTag;
    const auto passes = [filter](const PLMBinderDocument& item) {
        return filter == PLMSearchTag::IncludedInCompile  ? item.includeInExport()
            : filter == PLMSearchTag::ExcludedFromCompile ? !item.includeInExport()
                                                          : true;
    };
    PLMBinderDocumentList items;
    if (m_searchScopeTag == PLMSearchTag::DraftOnly) {
        if (const PLMBinderDocumentPointer draft = m_services.draftFolder())
            appendDescendants(draft, items, passes);
        return items;
    }
    if (m_searchScopeTag == PLMSearchTag::BinderSelectionOnly) {
        for (const PLMBinderDocumentPointer& selected : m_services.binderSelection()) {
            if (!items.contains(selected) && passes(*selected))
                items.append(selected);
            if (selected->isLeaf())
                continue;
            PLMBinderDocumentList descendants;
            appendDescendants(selected, descendants, passes);
            for (const PLMBinderDocumentPointer& descendant : descendants)
                items.removeOne(descendant);
            items.append(descendants);
        }
    } else if (filter == 0) {
        items = m_services.allBinderDocuments();
    } else {
        for (const PLMBinderDocumentPointer& top : m_services.topLevelBinderDocuments()) {
            if (passes(*top))
                items.append(top);
            appendDescendants(top, items, passes);
        }
    }
    const auto removeWithDescendants = [&items](const PLMBinderDocumentPointer& folder, bool includingFolder) {
        if (!folder)
            return;
        QSet<const PLMBinderDocument*> gone;
        if (includingFolder)
            gone.insert(folder.get());
        PLMBinderDocumentList descendants;
        appendDescendants(folder, descendants, [](const PLMBinderDocument&) { return true; });
        for (const PLMBinderDocumentPointer& descendant : descendants)
            gone.insert(descendant.get());
        items.removeIf([&gone](const PLMBinderDocumentPointer& item) { return gone.contains(item.get()); });
    };
    if (m_excludeTrash)
        removeWithDescendants(m_services.trashFolder(), false);
    if (m_excludeTemplates)
        removeWithDescendants(m_services.templatesFolder(), true);
    return items;
}

QStringList PLMSearchResultsController::allCustomMetaDataSearchKeys() const
{
    QStringList keys;
    for (const QVariant& field : m_services.customMetaDataList())
        keys << CustomKeyPrefix + field.toMap().value(QStringLiteral("Identifier")).toString();
    return keys;
}

std::optional<QStringList> PLMSearchResultsController::searchKeysForFilteringArrayController(Filtering&)
{
    QStringList keys;
    if (m_searchTypeTag == 0) {
        for (const auto& [bit, bitKeys] : keysByTypeBit())
            keys << bitKeys;
        keys << allCustomMetaDataSearchKeys();
        return keys;
    }
    for (const auto& [bit, bitKeys] : keysByTypeBit()) {
        if (m_searchTypeTag & bit)
            keys << bitKeys;
    }
    for (const QString& identifier : m_customMetaDataSearchIDs)
        keys << CustomKeyPrefix + identifier;
    return keys;
}

bool PLMSearchResultsController::filteringArrayController_shouldIncludeItemInSearch(Filtering&, const Item& item)
{
    return item && !m_services.isRootFolder(*item);
}

void PLMSearchResultsController::updateCachedMetaDataStrings()
{
    MetaDataCache cache;
    for (const auto& [tag, name] : m_services.labelEntries())
        cache.labels.insert(tag, name);
    for (const auto& [tag, name] : m_services.statusEntries())
        cache.statuses.insert(tag, name);
    for (const auto& [identifier, name] : m_services.sectionTypeEntries())
        cache.sectionTypes.insert(identifier, name);
    for (const QVariant& entry : m_services.customMetaDataList()) {
        const QVariantMap field = entry.toMap();
        const QString identifier = field.value(QStringLiteral("Identifier")).toString();
        cache.customFields.insert(identifier, field);
        if (field.value(QStringLiteral("Type")).toInt() != 2)
            continue;
        QHash<qint64, QString> names;
        for (const QVariant& option : field.value(QStringLiteral("ListOptions")).toList()) {
            const QVariantMap map = option.toMap();
            if (map.contains(QStringLiteral("ItemID")) && map.contains(QStringLiteral("ItemName")))
                names.insert(
                    map.value(QStringLiteral("ItemID")).toLongLong(), map.value(QStringLiteral("ItemName")).toString());
        }
        if (field.contains(QStringLiteral("ListNoneItemName")))
            names.insert(-1, field.value(QStringLiteral("ListNoneItemName")).toString());
        if (!names.isEmpty())
            cache.listItems.insert(CustomKeyPrefix + identifier, names);
    }
    m_cache = std::move(cache);
}

QVariantMap PLMSearchResultsController::customFieldWithIdentifier(const QString& identifier) const
{
    if (m_cache)
        return m_cache->customFields.value(identifier);
    for (const QVariant& entry : m_services.customMetaDataList()) {
        const QVariantMap field = entry.toMap();
        if (field.value(QStringLiteral("Identifier")).toString() == identifier)
            return field;
    }
    return {};
}

bool PLMSearchResultsController::hasContent(const Item& item, const QString& key) const
{
    if (key == QLatin1String("title"))
        return !item->title().isEmpty();
    if (key == QLatin1String("text"))
        return !m_services.textString(item).isEmpty();
    if (key == QLatin1String("comments"))
        return !m_services.commentsString(item).isEmpty();
    if (key == QLatin1String("notes"))
        return !m_services.notesString(item).isEmpty();
    if (key == QLatin1String("synopsis"))
        return !m_services.synopsisString(item).isEmpty();
    if (key == QLatin1String("keywords"))
        return !item->keywords().isEmpty();
    if (key == QLatin1String("label"))
        return item->label() != -1;
    if (key == QLatin1String("status"))
        return item->status() != -1;
    if (key == QLatin1String("sectionType"))
        return !item->sectionType().isEmpty();
    if (key.startsWith(CustomKeyPrefix)) {
        const QString identifier = key.mid(CustomKeyPrefix.size());
        const QVariantMap field = customFieldWithIdentifier(identifier);
        switch (field.value(QStringLiteral("Type")).toInt()) {
        case 1:
            return item->boolForCustomMetaDataKey_defaultState(
                identifier, field.value(QStringLiteral("DefaultCheckboxState")).toBool());
        case 2:
            return item->tagForCustomMetaDataKey_metaDataInfo(identifier, field) != -1;
        default:
            return !item->stringForCustomMetaDataKey(identifier).isEmpty();
        }
    }
    return true;
}

std::optional<QStringList> PLMSearchResultsController::filteringArrayController_searchStringsForItem_searchKey(
    Filtering&, const Item& item, const QString& key)
{
    if (!item || m_services.isRootFolder(*item))
        return QStringList {QString()};
    if (searchString() == QLatin1String("*")) {
        if (m_searchTypeTag == 0)
            return QStringList {QStringLiteral("*")};
        return QStringList {hasContent(item, key) ? QStringLiteral("*") : QString()};
    }
    return searchStringsForBinderDocument_searchKey(item, key);
}

QStringList PLMSearchResultsController::searchStringsForBinderDocument_searchKey(
    const Item& item, const QString& key) const
{
    if (key == QLatin1String("title"))
        return {m_services.displayTitle(*item)};
    if (key == QLatin1String("text"))
        return {m_services.textString(item)};
    if (key == QLatin1String("comments"))
        return {m_services.commentsString(item)};
    if (key == QLatin1String("notes"))
        return {m_services.notesString(item)};
    if (key == QLatin1String("synopsis"))
        return {m_services.synopsisString(item)};
    if (key == QLatin1String("keywords")) {
        QStringList titles;
        for (const QVariant& entry : item->keywords()) {
            const QVariantMap reference = entry.toMap();
            if (!reference.contains(PLMKeywordIDKey))
                continue;
            const qint64 keywordID = reference.value(PLMKeywordIDKey).toLongLong();
            QString title;
            if (m_cache) {
                auto cached = m_cache->keywords.constFind(keywordID);
                if (cached == m_cache->keywords.constEnd())
                    cached = m_cache->keywords.insert(keywordID, m_services.keywordTitle(keywordID));
                title = cached.value();
            } else {
                title = m_services.keywordTitle(keywordID);
            }
            if (!title.isEmpty())
                titles << title;
        }
        return titles;
    }
    if (key == QLatin1String("label") || key == QLatin1String("status")) {
        const bool label = key == QLatin1String("label");
        const qint64 tag = label ? item->label() : item->status();
        QString name;
        if (m_cache) {
            name = (label ? m_cache->labels : m_cache->statuses).value(tag);
        } else {
            for (const auto& [entryTag, entryName] : label ? m_services.labelEntries() : m_services.statusEntries()) {
                if (entryTag == tag)
                    name = entryName;
            }
        }
        return name.isEmpty() ? QStringList() : QStringList {name};
    }
    if (key == QLatin1String("sectionType")) {
        const QString identifier
            = m_services.sectionTypeIdentifier(*item, (m_searchTypeTag & PLMSearchTag::SectionType) != 0);
        if (identifier.isEmpty())
            return {};
        QString name;
        if (m_cache) {
            name = m_cache->sectionTypes.value(identifier);
        } else {
            for (const auto& [entryIdentifier, entryName] : m_services.sectionTypeEntries()) {
                if (entryIdentifier == identifier)
                    name = entryName;
            }
        }
        return name.isEmpty() ? QStringList() : QStringList {name};
    }
    if (key.startsWith(CustomKeyPrefix)) {
        const QString identifier = key.mid(CustomKeyPrefix.size());
        const QVariantMap field = customFieldWithIdentifier(identifier);
        const int type = field.value(QStringLiteral("Type")).toInt();
        if (type == 1) {
            const bool ticked = item->boolForCustomMetaDataKey_defaultState(
                identifier, field.value(QStringLiteral("DefaultCheckboxState")).toBool());
            const QStringList words = ticked
                ? QStringList {platform::localized("On"), platform::localized("Yes"), platform::localized("True")}
                : QStringList {platform::localized("Off"), platform::localized("No"), platform::localized("False")};
            QStringList strings {ticked ? QStringLiteral("1") : QStringLiteral("0")};
            for (const QString& word : words) {
                strings << word;
                if (caseSensitive())
                    strings << word.toUpper() << word.toLower();
            }
            return strings;
        }
        if (type == 2) {
            const qint64 tag = item->tagForCustomMetaDataKey_metaDataInfo(identifier, field);
            const QHash<qint64, QString> names = m_cache ? m_cache->listItems.value(key) : QHash<qint64, QString>();
            return {names.value(tag)};
        }
        return {item->stringForCustomMetaDataKey(identifier)};
    }
    return {};
}

// --- Date expressions ------------------------------------------------------------------------------------------------

void PLMSearchResultsController::updateCurrentDateSearchType()
{
    m_dateSearch.reset();
    const QString string = searchString();
    DateSearch search;
    QString expression;
    qsizetype prefix = string.indexOf(QLatin1String("mdate:"), 0, Qt::CaseInsensitive);
    search.documentDateType = 1;
    if (prefix < 0) {
        prefix = string.indexOf(QLatin1String("cdate:"), 0, Qt::CaseInsensitive);
        search.documentDateType = 2;
    }
    if (prefix >= 0) {
        expression = string.mid(prefix + 6);
        search.suffixStart = prefix;
        search.isModOrCreatedSearchOnly = trimmedAtEnd(string.left(prefix)).isEmpty();
    } else {
        for (const QString& identifier : m_customMetaDataSearchIDs) {
            if (customFieldWithIdentifier(identifier).value(QStringLiteral("Type")).toInt() == 3)
                search.customDateIdentifiers << identifier;
        }
        if (search.customDateIdentifiers.isEmpty())
            return;
        expression = string;
        search.documentDateType = 0;
    }
    search.type = JXDateSearchTypeForString(expression.trimmed(), &search.information, &search.searchDate, now());
    if (search.type == 0 || search.information.isEmpty())
        return;
    m_dateSearch = std::move(search);
}

QString PLMSearchResultsController::finalSearchStringForFilteringArrayController(Filtering&)
{
    if (m_dateSearch && m_dateSearch->documentDateType != 0 && m_dateSearch->suffixStart >= 0)
        return trimmedAtEnd(searchString().left(m_dateSearch->suffixStart));
    return searchString();
}

std::optional<unsigned> PLMSearchResultsController::filteringArrayController_shouldOverrideMatchForItem_matchType(
    Filtering&, const Item& item)
{
    if (!m_dateSearch || !item)
        return std::nullopt;
    const DateSearch& search = *m_dateSearch;
    const auto matches = [&](const QDateTime& date) {
        if (!date.isValid())
            return false;
        const QDate day = date.date();
        const QVariantMap parts {
            {JXDateSearchYearKey, day.year()}, {JXDateSearchMonthKey, day.month()}, {JXDateSearchDayKey, day.day()}};
        return JXDateSearchMatch(search.type, search.information, search.searchDate, &parts, date);
    };
    if (search.documentDateType != 0) {
        const QDateTime date = search.documentDateType == 1 ? item->modifiedDate() : item->createdDate();
        if (!matches(date))
            return JXFilterMatchTypeNoMatch;
        return search.isModOrCreatedSearchOnly ? JXFilterMatchTypeMatch : JXFilterMatchTypeSearchText;
    }
    for (const QString& identifier : search.customDateIdentifiers) {
        const bool absolute = customFieldWithIdentifier(identifier).value(QStringLiteral("DateIsAbsolute")).toBool();
        if (matches(item->dateForCustomMetaDataKey_isAbsolute(identifier, absolute)))
            return JXFilterMatchTypeMatch;
    }
    if (m_searchTypeTag == PLMSearchTag::CustomMetaData
        && search.customDateIdentifiers.size() == m_customMetaDataSearchIDs.size())
        return JXFilterMatchTypeNoMatch;
    return std::nullopt;
}

// --- Duplicates ------------------------------------------------------------------------------------------------------

std::optional<QList<PLMSearchResultsController::Item>>
PLMSearchResultsController::filteringArrayController_shouldShowSearchResults(Filtering&, const QList<Item>& found)
{
    if (!m_findsDuplicates) {
        m_duplicateRows.clear();
        return std::nullopt;
    }
    QSet<int> rows;
    PLMBinderDocumentList duplicates = duplicateDocumentsInSearchResults_alternatingRowIndexes(found, &rows);
    m_duplicateRows = rows;
    return duplicates;
}

QString PLMSearchResultsController::duplicateSearchStringForBinderDocument_searchKey(
    const Item& item, const QString& key) const
{
    QStringList strings = searchStringsForBinderDocument_searchKey(item, key);
    QString joined;
    if (strings.size() == 1) {
        joined = strings.first();
        if (key == QLatin1String("text") || key == QLatin1String("notes") || key == QLatin1String("synopsis"))
            joined = trimmedOfSpaces(joined);
    } else if (strings.size() > 1) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        std::sort(strings.begin(), strings.end(),
            [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
        joined = strings.join(DuplicateJoiner);
    }
    return caseSensitive() ? joined : joined.toLower();
}

PLMBinderDocumentList PLMSearchResultsController::duplicateDocumentsInSearchResults_alternatingRowIndexes(
    const PLMBinderDocumentList& results, QSet<int>* alternatingRows)
{
    if (alternatingRows)
        alternatingRows->clear();
    const std::optional<QStringList> keys = searchKeysForFilteringArrayController(*this);
    if (!keys || keys->isEmpty())
        return results;
    const bool hadCache = m_cache.has_value();
    if (!hadCache)
        updateCachedMetaDataStrings();
    // Items group only when they have the same set of non-empty keys with equal strings: a later item with
    // an extra field, or one empty where the first has text, is another group, so the binder order never
    // changes which items are duplicates. Each item's filled keys and strings make one signature, and the
    // groups are kept in the order of their first items.
    QHash<QString, qsizetype> groupOfSignature;
    QList<QList<qsizetype>> groups;
    for (qsizetype i = 0; i < results.size(); ++i) {
        QString signature;
        for (const QString& key : *keys) {
            const QString string = duplicateSearchStringForBinderDocument_searchKey(results[i], key);
            if (string.isEmpty())
                continue;
            signature += key;
            signature += QChar(0x1F);
            signature += string;
            signature += QChar(0x1E);
        }
        if (signature.isEmpty())
            continue;
        const auto found = groupOfSignature.constFind(signature);
        if (found == groupOfSignature.constEnd()) {
            groupOfSignature.insert(signature, groups.size());
            groups.append({i});
        } else {
            groups[found.value()].append(i);
        }
    }
    if (!hadCache)
        m_cache.reset();

    PLMBinderDocumentList grouped;
    int shown = 0;
    for (const QList<qsizetype>& members : groups) {
        if (members.size() < 2)
            continue;
        for (const qsizetype member : members) {
            if (alternatingRows && shown % 2 == 1)
                alternatingRows->insert(int(grouped.size()));
            grouped.append(results[member]);
        }
        ++shown;
    }
    return grouped;
}

// --- Saved search information ----------------------------------------------------------------------------------------

QVariantMap PLMSearchResultsController::savedSearchInfo() const
{
    QVariantMap info;
    info.insert(PLMCollectionSearchString, searchString());
    if (m_isKeywordSearch) {
        info.insert(PLMCollectionSearchOperator, 1);
        info.insert(PLMCollectionSearchCaseSensitive, 0);
        info.insert(PLMCollectionSearchIgnoresDiacritics, 1);
        info.insert(PLMCollectionSearchType, m_keywordSearchType == 1 ? 0 : 16);
        info.insert(PLMCollectionSearchScope, 0);
        info.insert(PLMCollectionSearchExcludesTrash, 0);
        info.insert(PLMCollectionSearchExcludesTemplates, 0);
        info.insert(PLMCollectionSearchCompileType, 0);
        info.insert(PLMCollectionSearchInvertsResults, m_keywordSearchType == 2 ? 1 : 0);
        info.insert(PLMCollectionSearchFindsDuplicates, 0);
        return info;
    }
    info.insert(PLMCollectionSearchOperator, qint64(Filtering::searchOperator()));
    info.insert(PLMCollectionSearchCaseSensitive, caseSensitive() ? 1 : 0);
    info.insert(PLMCollectionSearchIgnoresDiacritics, ignoresDiacritics() ? 1 : 0);
    info.insert(PLMCollectionSearchType, m_searchTypeTag);
    info.insert(PLMCollectionSearchCustomMetaDataTypeIDs, m_customMetaDataSearchIDs);
    info.insert(PLMCollectionSearchScope, m_searchScopeTag);
    info.insert(PLMCollectionSearchExcludesTrash, m_excludeTrash ? 1 : 0);
    info.insert(PLMCollectionSearchExcludesTemplates, m_excludeTemplates ? 1 : 0);
    info.insert(PLMCollectionSearchCompileType, m_searchExportTypeTag);
    info.insert(PLMCollectionSearchInvertsResults, invertsResults() ? 1 : 0);
    info.insert(PLMCollectionSearchFindsDuplicates, m_findsDuplicates ? 1 : 0);
    return info;
}

void PLMSearchResultsController::setSortDescriptors(const QList<platform::SortDescriptor>& descriptors)
{
    Filtering::setSortDescriptors(descriptors);
    rearrangeObjects();
    updateAlternatingBackground();
    platform::NotificationCenter::defaultCenter().post(
        PLMSearchResultsControllerSortDescriptorsDidChangeNotification, static_cast<PLMSearchResultsPort*>(this));
}

void PLMSearchResultsController::setUsesDuplicateGroupingAlternateColors(bool uses)
{
    if (m_usesDuplicateGroupingAlternateColors == uses)
        return;
    m_usesDuplicateGroupingAlternateColors = uses;
    if (JXColoredRowsTableView* table = tableView()) {
        table->setUsesAlternatingRowBackgroundColors(!uses);
        table->viewport()->update();
    }
}

void PLMSearchResultsController::updateAlternatingBackground()
{
    setUsesDuplicateGroupingAlternateColors(
        m_findsDuplicates && !m_duplicateRows.isEmpty() && Filtering::sortDescriptors().isEmpty());
}
