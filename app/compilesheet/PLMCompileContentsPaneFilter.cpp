// The contents filter of the compile window: filter types, their value lists and the filter button.
#include "PLMCompileContentsPane.h"

#include "app/binder/PLMCollection.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetHost.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMCollectionsPort.h"
#include "app/ports/PLMProjectMainWindowPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectModelsPort.h"
#include "app/ports/PLMWindowPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "platform/foundation/Localized.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include <QToolButton>

namespace compilecontentsfilter {

// These values serve both as the tags of the filter type entries and as what the
// PLMCompileProjectFilterType option holds, so renumbering one changes what a stored option means.
// The type decides which value list is filled and which option a pick from that list is written
// to. CustomMetaData also needs PLMCompileProjectFilterByMetaDataID, because the entries of all
// custom fields share the tag 4.
enum FilterType : qint64 { Label = 0, Status = 1, Collection = 2, BinderSelection = 3, CustomMetaData = 4 };

// Searches the project's field list in order, so the first of two fields with the same identifier
// wins. An empty map stands for no project, an empty identifier and an unknown field alike.
QVariantMap customField(const PLMProjectPort* project, const QString& identifier)
{
    if (!project || identifier.isEmpty())
        return {};
    for (const QVariant& value : PLMBinderMetadataPort::of(project)->customMetaDataList()) {
        const QVariantMap field = value.toMap();
        if (field.value(PLMCustomMetaDataIdentifierKey).toString() == identifier)
            return field;
    }
    return {};
}

} // namespace compilecontentsfilter

QList<std::shared_ptr<PLMCollection>> PLMCompileContentsPane::projectCollections() const
{
    PLMProjectPort* project = m_sheet.mainDocument();
    if (!project)
        return {};
    // The window's collections controller comes first and the project's own model is the fallback.
    // searchResultsCollection() follows the same order, which matters because
    // fillFilterListForType() compares the pointers from the two methods.
    if (PLMWindowPort* window = PLMWindowPort::of(PLMProjectMainWindowPort::of(project)->mainWindowController());
        window && window->collectionsController())
        return window->collectionsController()->collections();
    return PLMProjectModelsPort::of(project)->collections();
}

std::shared_ptr<PLMCollection> PLMCompileContentsPane::searchResultsCollection() const
{
    PLMProjectPort* project = m_sheet.mainDocument();
    if (!project)
        return nullptr;
    if (PLMWindowPort* window = PLMWindowPort::of(PLMProjectMainWindowPort::of(project)->mainWindowController());
        window && window->collectionsController())
        return window->collectionsController()->searchResultsCollection();
    // Without a controller, the first collection of the recent search type stands in. The result
    // can still be null, so callers have to check it.
    for (const std::shared_ptr<PLMCollection>& collection : PLMProjectModelsPort::of(project)->collections()) {
        if (collection && collection->collectionType() == PLMCollection::RecentSearchType)
            return collection;
    }
    return nullptr;
}

bool PLMCompileContentsPane::canFilterCustomMetaDataWithIdentifier(const QString& identifier) const
{
    const QVariantMap field = compilecontentsfilter::customField(m_sheet.mainDocument(), identifier);
    const qint64 type = field.value(PLMCustomMetaDataTypeKey).toLongLong();
    // Types 1 and 2 are the ones the value list can be built for: type 2 offers the field's own
    // options, type 1 a Yes/No pair.
    return !field.isEmpty() && (type == 1 || type == 2);
}

void PLMCompileContentsPane::updateFilterButton()
{
    // Either option alone turns the button on: with content filtering off, a nonzero included tag
    // still shows it checked.
    m_filterButtonOn
        = option(PLMCompileProjectFilterContents).toBool() || option(PLMCompileProjectIncludedTag).toLongLong() != 0;
    if (m_filterButton)
        m_filterButton->setChecked(m_filterButtonOn);
}

// Rebuilds the filter type entries from the project's label and status titles and its custom
// fields, then works out the selected index from the stored options. It stores nothing itself.
void PLMCompileContentsPane::updateContentsFilterMetaDataTypesInPopUp()
{
    using namespace compilecontentsfilter;
    PLMProjectPort* project = m_sheet.mainDocument();
    qint64 type = option(PLMCompileProjectFilterType).toLongLong();
    const QString storedField = option(PLMCompileProjectFilterByMetaDataID).toString();
    // A stored field that is gone or of another type makes the menu fall back to labels. Only the
    // local copy changes, and fillFilterListForType() makes the same substitution, so both menus
    // show the same type.
    if (type == CustomMetaData && !canFilterCustomMetaDataWithIdentifier(storedField))
        type = Label;
    const auto fixed = [](const QString& title, qint64 tag) {
        PLMCompileSheetMenuEntry entry;
        entry.title = title;
        entry.tag = tag;
        return entry;
    };
    const QString documentsWith = platform::localized("Documents with %1");
    m_filterTypeEntries = {
        fixed(documentsWith.arg(project ? PLMProjectMetadataModelsPort::of(project)->labelAndStatusModel().labelTitle()
                                        : platform::localized("Label")),
            Label),
        fixed(documentsWith.arg(project ? PLMProjectMetadataModelsPort::of(project)->labelAndStatusModel().statusTitle()
                                        : platform::localized("Status")),
            Status),
        fixed(platform::localized("Documents in collection"), Collection),
        fixed(platform::localized("Current binder selection"), BinderSelection)};
    int selectedField = -1;
    const QVariantList fields = project ? PLMBinderMetadataPort::of(project)->customMetaDataList() : QVariantList();
    if (!fields.isEmpty()) {
        m_filterTypeEntries << PLMCompileSheetMenuEntry::separatorEntry()
                            << PLMCompileSheetMenuEntry::header(platform::localized("Custom Metadata"));
        for (const QVariant& value : fields) {
            const QVariantMap field = value.toMap();
            const qint64 fieldType = field.value(PLMCustomMetaDataTypeKey).toLongLong();
            const QString title = field.value(PLMCustomMetaDataTitleKey).toString();
            const QString identifier = field.value(PLMCustomMetaDataIdentifierKey).toString();
            // A field without a title or identifier could not be shown or found again, so it gets
            // no entry. The menu positions therefore need not match positions in the project's
            // field list.
            if ((fieldType != 1 && fieldType != 2) || title.isEmpty() || identifier.isEmpty())
                continue;
            PLMCompileSheetMenuEntry entry = fixed(title, CustomMetaData);
            entry.representedObject = identifier;
            // The size before appending is the index the entry is about to get. With four fixed
            // entries, the separator and the header ahead of it, the first accepted field lands at
            // 6.
            if (identifier == storedField)
                selectedField = int(m_filterTypeEntries.size());
            m_filterTypeEntries << entry;
        }
    }
    // A search by tag would stop at the first custom field whichever one is stored, so the index
    // noted in the loop takes precedence. The tag search remains for a stored field that passes
    // the type check but was skipped above for its empty title.
    if (type == CustomMetaData)
        m_selectedFilterType
            = selectedField >= 0 ? selectedField : PLMCompileSheetMenus::indexOfTag(m_filterTypeEntries, 4);
    else
        m_selectedFilterType = PLMCompileSheetMenus::indexOfTag(m_filterTypeEntries, type);
    fillPopUps();
}

void PLMCompileContentsPane::updateContentsFilterOptionsPopUp()
{
    // Seeds the collection choice with the search results, but only while the key is absent. An
    // existing value is kept even if it matches no collection.
    if (!m_sheet.projectCompileOptions()->contains(PLMCompileProjectFilterSelectedCollectionID)) {
        if (const std::shared_ptr<PLMCollection> results = searchResultsCollection())
            setOption(PLMCompileProjectFilterSelectedCollectionID, results->uniqueIdentifier());
    }
    const QVariant label = option(PLMCompileProjectFilterSelectedLabel);
    const QVariant status = option(PLMCompileProjectFilterSelectedStatus);
    // An unset label or status is passed as -1, since converting an invalid variant would give 0
    // and be looked up as tag 0.
    fillFilterListForType(option(PLMCompileProjectFilterType).toLongLong(),
        option(PLMCompileProjectFilterByMetaDataID).toString(), label.isValid() ? label.toLongLong() : -1,
        status.isValid() ? status.toLongLong() : -1, option(PLMCompileProjectFilterSelectedCollectionID).toString(),
        option(PLMCompileProjectFilterSelectedMetaDataID).toString());
}

// Rebuilds the value list for one type from the values passed in and picks the selected index. A
// default selected here is not written to the options; that happens when changeContentsFilter()
// runs.
void PLMCompileContentsPane::fillFilterListForType(qint64 type, const QString& metaDataField, qint64 label,
    qint64 status, const QString& collectionID, const QString& metaDataValue)
{
    using namespace compilecontentsfilter;
    PLMProjectPort* project = m_sheet.mainDocument();
    m_filterListEntries.clear();
    m_selectedFilterList = -1;
    const auto tagged = [](const QString& title, qint64 tag) {
        PLMCompileSheetMenuEntry entry;
        entry.title = title;
        entry.tag = tag;
        return entry;
    };
    if (type == CustomMetaData && !canFilterCustomMetaDataWithIdentifier(metaDataField)) {
        type = Label;
        // The stored label is dropped along with the unusable field, so the substituted label list
        // is searched for -1 instead.
        label = -1;
    }
    if (type == CustomMetaData) {
        const QVariantMap field = customField(project, metaDataField);
        if (field.value(PLMCustomMetaDataTypeKey).toLongLong() == 2) {
            PLMCompileSheetMenuEntry none = tagged(field.value(PLMCustomMetaDataListNoneItemNameKey).toString(), 0);
            // Entries of a list field all carry tag 0, so representedObject is what tells them
            // apart and what gets stored.
            none.representedObject = QStringLiteral("None");
            m_filterListEntries << none;
            qint64 number = 0;
            for (const QVariant& value : field.value(PLMCustomMetaDataListOptionsKey).toList()) {
                const QVariantMap listOption = value.toMap();
                if (!listOption.contains(PLMCustomMetaDataListItemIDKey))
                    continue;
                // Counts each option that has an ID, titled or not, so the number in a substitute
                // title is the option's place among those. An untitled option after one titled
                // option becomes "Option 2".
                ++number;
                QString title = listOption.value(PLMCustomMetaDataListItemNameKey).toString();
                if (title.isEmpty())
                    title = platform::localized("Option %1").arg(number);
                PLMCompileSheetMenuEntry entry = tagged(title, 0);
                entry.representedObject = listOption.value(PLMCustomMetaDataListItemIDKey).toString();
                if (entry.representedObject.toString() == metaDataValue)
                    m_selectedFilterList = int(m_filterListEntries.size());
                m_filterListEntries << entry;
            }
            // A stored value that matches no option, such as one removed from the field, selects
            // the "None" entry at index 0.
            if (m_selectedFilterList < 0)
                m_selectedFilterList = 0;
        } else {
            PLMCompileSheetMenuEntry yes = tagged(platform::localized("Yes"), 0);
            yes.representedObject = QStringLiteral("Yes");
            PLMCompileSheetMenuEntry no = tagged(platform::localized("No"), 0);
            no.representedObject = QStringLiteral("No");
            m_filterListEntries << yes << no;
            // The comparison ignores case, and anything other than "no", including an empty value,
            // selects Yes.
            m_selectedFilterList = metaDataValue.toLower() == QLatin1String("no") ? 1 : 0;
        }
    } else if (type == Collection) {
        const std::shared_ptr<PLMCollection> results = searchResultsCollection();
        int resultsIndex = -1;
        for (const std::shared_ptr<PLMCollection>& collection : projectCollections()) {
            // Skipped collections leave no gap, so the indexes below are taken from the entries
            // built so far and not from the position in the collection list.
            if (!collection || collection->collectionType() == PLMCollection::BinderType)
                continue;
            PLMCompileSheetMenuEntry entry = tagged(collection->title(), 0);
            entry.representedObject = collection->uniqueIdentifier();
            entry.icon = QIcon::fromTheme(QLatin1String(collection->isSearchType() ? "edit-find" : "folder"));
            if (collection->uniqueIdentifier() == collectionID)
                m_selectedFilterList = int(m_filterListEntries.size());
            if (collection == results)
                resultsIndex = int(m_filterListEntries.size());
            m_filterListEntries << entry;
        }
        // When the stored collection is not listed, the search results are selected, or else the
        // first entry: results at index 3 give 3, results at 0 or not found give 0. An empty list
        // keeps -1.
        if (m_selectedFilterList < 0 && !m_filterListEntries.isEmpty())
            m_selectedFilterList = resultsIndex > 0 ? resultsIndex : 0;
    } else if (type == Status || type == Label) {
        const QVariantList list = project
            ? (type == Status ? PLMProjectMetadataModelsPort::of(project)->labelAndStatusModel().statusList()
                              : PLMProjectMetadataModelsPort::of(project)->labelAndStatusModel().labelList())
            : QVariantList();
        const QString nameKey = type == Status ? PLMStatusName : PLMLabelName;
        const QString tagKey = type == Status ? PLMStatusTag : PLMLabelTag;
        for (const QVariant& value : list) {
            const QVariantMap entry = value.toMap();
            m_filterListEntries << tagged(entry.value(nameKey).toString(), entry.value(tagKey).toLongLong());
        }
        // Labels and statuses are matched by tag, not by name, so renaming one does not lose the
        // choice.
        m_selectedFilterList = PLMCompileSheetMenus::indexOfTag(m_filterListEntries, type == Status ? status : label);
    }
    // No branch above fills the list for the binder selection, so there is nothing to choose from
    // and the list is hidden.
    m_filterListHidden = type == BinderSelection;
    fillPopUps();
}

void PLMCompileContentsPane::changeFilterType(int index)
{
    if (index < 0 || index >= m_filterTypeEntries.size() || !m_filterTypeEntries.at(index).enabled)
        return;
    const PLMCompileSheetMenuEntry& entry = m_filterTypeEntries.at(index);
    m_selectedFilterType = index;
    // The type and field must be stored before updateContentsFilterOptionsPopUp() runs, because it
    // reads them back to build the value list. The table is updated last, once the options are in
    // place.
    setOption(PLMCompileProjectFilterType, entry.tag);
    if (entry.tag == compilecontentsfilter::CustomMetaData)
        setOption(PLMCompileProjectFilterByMetaDataID, entry.representedObject.toString());
    updateContentsFilterOptionsPopUp();
    updateContentsTable();
}

void PLMCompileContentsPane::changeContentsFilter(int index)
{
    using namespace compilecontentsfilter;
    if (index < 0 || index >= m_filterListEntries.size())
        return;
    const PLMCompileSheetMenuEntry& entry = m_filterListEntries.at(index);
    m_selectedFilterList = index;
    // The stored type decides how the entry is read: labels and statuses by tag, collections and
    // custom values by representedObject. Each type writes to its own option, so a label picked
    // earlier is still selected after switching to statuses and back.
    switch (option(PLMCompileProjectFilterType).toLongLong()) {
    case Label:
        setOption(PLMCompileProjectFilterSelectedLabel, entry.tag);
        break;
    case Status:
        setOption(PLMCompileProjectFilterSelectedStatus, entry.tag);
        break;
    case Collection:
        setOption(PLMCompileProjectFilterSelectedCollectionID, entry.representedObject.toString());
        break;
    case CustomMetaData:
        setOption(PLMCompileProjectFilterSelectedMetaDataID, entry.representedObject.toString());
        break;
    default:
        break;
    }
    updateContentsTable();
}
