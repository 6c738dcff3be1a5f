// The search options menu, its ticks and actions, the stored settings and the placeholder that describes them.

#include "app/search/PLMSearchResultsController.h"

#include "platform/appkit/DeferredIcon.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/MenuItem.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>

namespace plmsearchmenu {

using platform::ControlState;
using platform::localized;

ControlState stateOf(bool on)
{
    return on ? ControlState::On : ControlState::Off;
}

// Gives the menu tag of an operator, the reverse of operatorForTag. An operator without a case of
// its own, such as an unknown number read from the stored settings, comes out as Any Word, so
// tickOperatorItems still finds an entry to tick.
qint64 operatorTag(unsigned searchOperator)
{
    switch (searchOperator) {
    case JXSearchOperatorExactPhrase:
        return PLMSearchTag::ExactPhrase;
    case JXSearchOperatorAllWords:
        return PLMSearchTag::AllWords;
    case JXSearchOperatorWholeWord:
        return PLMSearchTag::WholeWord;
    case JXSearchOperatorRegularExpression:
        return PLMSearchTag::RegularExpression;
    default:
        return PLMSearchTag::AnyWord;
    }
}

// Turns the tag of a chosen entry back into an operator. A new operator needs a case both here and
// in operatorTag, or it turns into Any Word on the way through the menu.
unsigned operatorForTag(qint64 tag)
{
    switch (tag) {
    case PLMSearchTag::ExactPhrase:
        return JXSearchOperatorExactPhrase;
    case PLMSearchTag::AllWords:
        return JXSearchOperatorAllWords;
    case PLMSearchTag::WholeWord:
        return JXSearchOperatorWholeWord;
    case PLMSearchTag::RegularExpression:
        return JXSearchOperatorRegularExpression;
    default:
        return JXSearchOperatorAnyWord;
    }
}

// The built-in field types, which m_searchTypeTag combines as bits, so each tag has to be a bit of
// its own. AllFields and CustomMetaData are left out because tickTypeItems works out their ticks
// by other rules.
const QList<qint64>& typeTags()
{
    static const QList<qint64> tags
        = {PLMSearchTag::Title, PLMSearchTag::Text, PLMSearchTag::Notes, PLMSearchTag::Synopsis, PLMSearchTag::Keywords,
            PLMSearchTag::Label, PLMSearchTag::Status, PLMSearchTag::SectionType};
    return tags;
}

// The property name a search field keeps its magnifier under.
constexpr const char* MagnifierProperty = "plmSearchMenuMagnifier";

// Gives the field a magnifier that opens the menu.
void attachMenuToField(QLineEdit& field, platform::Menu* menu)
{
    // The action is remembered in a property of the field itself. This function runs again after
    // every settings change, and without the property each run would add one more icon to the
    // field.
    auto* magnifier = field.property(MagnifierProperty).value<QAction*>();
    if (!magnifier) {
        // The style's stand-in is made only where the theme lacks the magnifier: it draws every size from files.
        magnifier = field.addAction(QIcon::fromTheme(QStringLiteral("edit-find"), platform::deferredIcon([] {
            return QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView);
        })),
            QLineEdit::LeadingPosition);
        magnifier->setObjectName(QStringLiteral("searchMenuMagnifier"));
        magnifier->setToolTip(localized("Search options"));
        field.setProperty(MagnifierProperty, QVariant::fromValue(magnifier));
    }
    // Earlier connections have to go first. Otherwise the menu would be opened once for every time
    // this function has run on the field.
    QObject::disconnect(magnifier, &QAction::triggered, nullptr, nullptr);
    // The connection lives as long as the field, while the menu belongs to the controller and can
    // be destroyed sooner. The guarded pointers turn a click into a no-op in that case.
    QPointer<platform::Menu> target(menu);
    QPointer<QLineEdit> owner(&field);
    QObject::connect(magnifier, &QAction::triggered, &field, [target, owner] {
        if (target && owner)
            target->popup(owner->mapToGlobal(QPoint(0, owner->height())));
    });
}

} // namespace plmsearchmenu

using namespace plmsearchmenu;

// Builds the menu once, entry by entry, with tags as the link between entries and settings: the
// tick methods look entries up by tag and the handlers read the tag of the chosen one. The entries
// must exist before tickAll, updateTitles and updateCustomDataMenuItems run, since those only
// change or extend what they find.
void PLMSearchResultsController::buildSearchMenu()
{
    m_searchMenu = std::make_unique<platform::Menu>(localized("Search Options"));
    m_searchMenu->setObjectName(QStringLiteral("projectSearchMenu"));
    // The enabled state comes from validateMenuItem through the update handler set below.
    m_searchMenu->setAutoenablesItems(false);
    const auto add = [this](const QString& title, qint64 tag, std::function<void(platform::MenuItem&)> handler,
                         int indentation = 1) {
        platform::MenuItem* made = m_searchMenu->addItem(title);
        made->setTag(tag);
        made->setIndentationLevel(indentation);
        made->setHandler(std::move(handler));
        return made;
    };
    // The modifier keys are read at the moment of the choice, because they decide whether
    // changeSearchFor toggles the type or replaces the selection.
    const auto searchFor = [this](platform::MenuItem& chosen) {
        changeSearchFor(chosen, platform::Event::modifierFlagsFromQt(QApplication::keyboardModifiers()));
    };
    const auto option = [this](platform::MenuItem& chosen) { changeSearchOption(chosen); };
    const auto searchOperator = [this](platform::MenuItem& chosen) { changeSearchOperator(chosen); };
    m_searchMenu->addItem(localized("Search In"))->setEnabled(false);
    add(localized("All"), PLMSearchTag::AllFields, searchFor);
    add(localized("Title"), PLMSearchTag::Title, searchFor);
    add(localized("Text"), PLMSearchTag::Text, searchFor);
    add(localized("Notes"), PLMSearchTag::Notes, searchFor);
    add(localized("Synopsis"), PLMSearchTag::Synopsis, searchFor);
    add(localized("Keywords"), PLMSearchTag::Keywords, searchFor);
    add(localized("Label"), PLMSearchTag::Label, searchFor);
    add(localized("Status"), PLMSearchTag::Status, searchFor);
    add(localized("Section Type"), PLMSearchTag::SectionType, searchFor);
    m_searchMenu->addSeparatorItem();
    m_searchMenu->addItem(localized("Operator"))->setEnabled(false);
    add(localized("Exact Phrase"), PLMSearchTag::ExactPhrase, searchOperator);
    add(localized("All Words"), PLMSearchTag::AllWords, searchOperator);
    add(localized("Any Word"), PLMSearchTag::AnyWord, searchOperator);
    add(localized("Whole Word"), PLMSearchTag::WholeWord, searchOperator);
    add(localized("RegEx"), PLMSearchTag::RegularExpression, searchOperator);
    m_searchMenu->addSeparatorItem();
    m_searchMenu->addItem(localized("Options"))->setEnabled(false);
    // The title stays empty here and is filled in by updateTitles, which takes the name of the
    // draft folder from the services.
    add(QString(), PLMSearchTag::DraftOnly, option);
    add(localized("Search Binder Selection Only"), PLMSearchTag::BinderSelectionOnly, option);
    add(localized("Exclude Trash"), PLMSearchTag::ExcludeTrash, option);
    add(localized("Exclude Templates"), PLMSearchTag::ExcludeTemplates, option);
    add(localized("Include Items Included in Compile"), PLMSearchTag::IncludedInCompile, option);
    add(localized("Include Items Excluded from Compile"), PLMSearchTag::ExcludedFromCompile, option);
    add(localized("Case Sensitive"), PLMSearchTag::CaseSensitive, option);
    add(localized("Ignore Diacritics"), PLMSearchTag::IgnoresDiacritics, option);
    add(localized("Find Duplicates"), PLMSearchTag::FindDuplicates, option);
    add(localized("Invert Results"), PLMSearchTag::InvertResults, option);
    m_searchMenu->addSeparatorItem();
    platform::MenuItem* save = add(
        localized("Save Search..."), -10, [this](platform::MenuItem&) { saveSearch(); }, 0);
    // validateMenuItem recognises this entry by its object name, so the two strings must stay the
    // same.
    save->setObjectName(QStringLiteral("saveSearch"));
    add(
        localized("Reset Search Settings"), -11, [this](platform::MenuItem&) { resetSearchSettingsToDefault(); }, 0);
    // The menu's ticks as the built-in defaults give them, until settings are restored.
    tickAll();
    // The rules depend on the search text and the scope, which change while the menu is closed, so
    // every entry is checked again when the menu asks for an update.
    m_searchMenu->setNeedsUpdateHandler([this](platform::Menu& menu) {
        for (platform::MenuItem* entry : menu.items())
            entry->setEnabled(validateMenuItem(*entry));
    });
    updateTitles();
    updateCustomDataMenuItems();
}

// Finds an entry by its tag. The result is null before buildSearchMenu has run, so the callers
// test it before use.
platform::MenuItem* PLMSearchResultsController::item(qint64 tag) const
{
    return m_searchMenu ? m_searchMenu->itemWithTag(tag) : nullptr;
}

void PLMSearchResultsController::tickOperatorItems()
{
    const qint64 chosen = operatorTag(Filtering::searchOperator());
    // The loop counts through the tags, which relies on the operator tags being consecutive from
    // ExactPhrase to RegularExpression. An operator tag outside that range would never get or lose
    // its tick.
    for (qint64 tag = PLMSearchTag::ExactPhrase; tag <= PLMSearchTag::RegularExpression; ++tag) {
        if (platform::MenuItem* entry = item(tag))
            entry->setState(stateOf(tag == chosen));
    }
}

// Derives the ticks of the field types from m_searchTypeTag and the custom field identifiers. A
// type tag of Title + Text ticks those two entries and leaves All unticked; a type tag of 0 with
// no identifiers ticks All alone.
void PLMSearchResultsController::tickTypeItems()
{
    if (platform::MenuItem* all = item(PLMSearchTag::AllFields))
        all->setState(stateOf(m_searchTypeTag == 0 && m_customMetaDataSearchIDs.isEmpty()));
    for (const qint64 tag : typeTags()) {
        if (platform::MenuItem* entry = item(tag))
            entry->setState(stateOf(m_searchTypeTag & tag));
    }
    if (!m_searchMenu)
        return;
    for (platform::MenuItem* entry : m_searchMenu->items()) {
        // The separator above the custom fields carries the same tag, so it has to be passed over
        // here. A field entry is ticked only when the custom bit is set and its own identifier is
        // listed.
        if (entry->tag() == PLMSearchTag::CustomMetaData && !entry->isSeparator())
            entry->setState(stateOf((m_searchTypeTag & PLMSearchTag::CustomMetaData)
                && m_customMetaDataSearchIDs.contains(entry->representedObject().toString())));
    }
}

void PLMSearchResultsController::tickOptionItems()
{
    // The two compile entries are each compared with the opposite tag, because 0 means that both
    // kinds are searched. With m_searchExportTypeTag at 0 both are ticked; at IncludedInCompile
    // only the first one is, since the second comparison fails.
    const std::pair<qint64, bool> ticks[] = {
        {PLMSearchTag::DraftOnly, m_searchScopeTag == PLMSearchTag::DraftOnly},
        {PLMSearchTag::BinderSelectionOnly, m_searchScopeTag == PLMSearchTag::BinderSelectionOnly},
        {PLMSearchTag::ExcludeTrash, m_excludeTrash},
        {PLMSearchTag::ExcludeTemplates, m_excludeTemplates},
        {PLMSearchTag::IncludedInCompile, m_searchExportTypeTag != PLMSearchTag::ExcludedFromCompile},
        {PLMSearchTag::ExcludedFromCompile, m_searchExportTypeTag != PLMSearchTag::IncludedInCompile},
        {PLMSearchTag::CaseSensitive, caseSensitive()},
        {PLMSearchTag::IgnoresDiacritics, ignoresDiacritics()},
        {PLMSearchTag::FindDuplicates, m_findsDuplicates},
        {PLMSearchTag::InvertResults, invertsResults()},
    };
    for (const auto& [tag, on] : ticks) {
        if (platform::MenuItem* entry = item(tag))
            entry->setState(stateOf(on));
    }
}

void PLMSearchResultsController::tickAll()
{
    tickOperatorItems();
    tickTypeItems();
    tickOptionItems();
}

// Keeps, in their order, the identifiers for which customFieldWithIdentifier still finds a field.
// An identifier whose lookup comes back empty is dropped, so that a stored search does not go on
// naming a field the project lacks.
void PLMSearchResultsController::dropCustomFieldsThatAreGone()
{
    QStringList kept;
    for (const QString& identifier : m_customMetaDataSearchIDs) {
        if (!customFieldWithIdentifier(identifier).isEmpty())
            kept << identifier;
    }
    m_customMetaDataSearchIDs = kept;
}

// Reads the stored settings into the members. Each key is tested first, so a setting that was
// never stored keeps its present value instead of becoming 0 or false. The ticks, the placeholder
// and the fields' menus follow at the end, once all values are in place.
void PLMSearchResultsController::restoreSearchSettings()
{
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const auto present = [&defaults](const QString& key) { return defaults.hasKey(key); };
    if (present(PLMCurrentSearchOperator))
        Filtering::setSearchOperator(unsigned(defaults.integerForKey(PLMCurrentSearchOperator)));
    if (present(PLMCurrentSearchType))
        m_searchTypeTag = defaults.integerForKey(PLMCurrentSearchType);
    if (present(PLMCurrentSearchMetaDataIDs)) {
        const QStringList stored = defaults.objectForKey(PLMCurrentSearchMetaDataIDs).toStringList();
        if (!stored.isEmpty()) {
            m_customMetaDataSearchIDs = stored;
            dropCustomFieldsThatAreGone();
        }
    }
    // This needs both the type tag and the cleaned identifier list, so it comes after them. If the
    // stored type was CustomMetaData alone and its fields are all gone, the bit is removed and the
    // type becomes 0, which means all fields.
    updateCustomMetaDataInSearchTag();
    if (present(PLMCurrentSearchScope))
        m_searchScopeTag = defaults.integerForKey(PLMCurrentSearchScope);
    if (present(PLMExcludeTrash))
        m_excludeTrash = defaults.boolForKey(PLMExcludeTrash);
    if (present(PLMExcludeTemplates))
        m_excludeTemplates = defaults.boolForKey(PLMExcludeTemplates);
    if (present(PLMCurrentSearchIncludeType))
        m_searchExportTypeTag = defaults.integerForKey(PLMCurrentSearchIncludeType);
    if (present(PLMCurrentSearchIsCaseSensitive))
        setCaseSensitive(defaults.boolForKey(PLMCurrentSearchIsCaseSensitive));
    if (present(PLMSearchIgnoresDiacriticsKey))
        setIgnoresDiacritics(defaults.boolForKey(PLMSearchIgnoresDiacriticsKey));
    if (present(PLMSearchInvertsResultsKey))
        setInvertsResults(defaults.boolForKey(PLMSearchInvertsResultsKey));
    if (present(PLMSearchFindsDuplicatesKey))
        setFindsDuplicates(defaults.boolForKey(PLMSearchFindsDuplicatesKey));
    tickAll();
    updateSearchFieldPlaceholder();
    setMenuAsTemplateOfFields();
}

// Writes the whole set of settings to the application's user defaults, under the keys
// restoreSearchSettings reads. A controller used for internal searches only writes nothing, so it
// leaves the user's stored choices alone.
void PLMSearchResultsController::saveSearchSettings() const
{
    if (m_internalSearchOnly)
        return;
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setInteger(PLMCurrentSearchOperator, qint64(Filtering::searchOperator()));
    defaults.setInteger(PLMCurrentSearchType, m_searchTypeTag);
    defaults.setObject(PLMCurrentSearchMetaDataIDs, m_customMetaDataSearchIDs);
    defaults.setInteger(PLMCurrentSearchScope, m_searchScopeTag);
    defaults.setBool(PLMExcludeTrash, m_excludeTrash);
    defaults.setBool(PLMExcludeTemplates, m_excludeTemplates);
    defaults.setInteger(PLMCurrentSearchIncludeType, m_searchExportTypeTag);
    defaults.setBool(PLMCurrentSearchIsCaseSensitive, caseSensitive());
    defaults.setBool(PLMSearchIgnoresDiacriticsKey, ignoresDiacritics());
    defaults.setBool(PLMSearchInvertsResultsKey, invertsResults());
    defaults.setBool(PLMSearchFindsDuplicatesKey, m_findsDuplicates);
}

void PLMSearchResultsController::resetSearchSettingsToDefault()
{
    // The reset search is no longer a saved search's: it goes on in the built-in results collection.
    if (m_savedSearchCollection)
        m_services.selectSearchResultsCollection();
    m_savedSearchCollection.reset();
    resetFilterOptions();
    // The defaults must be saved before they are restored, because restoring reads the stored
    // values back, and the old ones would undo the reset. Restoring also brings the ticks and the
    // placeholder up to date.
    saveSearchSettings();
    restoreSearchSettings();
    const QString text = currentSearchFieldText();
    // With an empty field there is nothing to search for, so only the settings change.
    if (!text.isEmpty())
        searchFromField(text, primarySearchField());
}

// Takes the settings from the given value instead of the user defaults, then refreshes the same
// three things as restoreSearchSettings. It does not call saveSearchSettings or start a search
// itself.
void PLMSearchResultsController::restoreSearchSettingsFromCache(const Settings& cached)
{
    applySettings(cached);
    tickAll();
    updateSearchFieldPlaceholder();
    setMenuAsTemplateOfFields();
}

// Keeps the custom bit of the type tag in step with the identifier list: set when the list has
// entries, cleared when it is empty. A type tag of 0 is left alone, because adding the bit would
// narrow a search of all fields to the custom ones.
void PLMSearchResultsController::updateCustomMetaDataInSearchTag()
{
    if (m_searchTypeTag == 0)
        return;
    if (m_customMetaDataSearchIDs.isEmpty())
        m_searchTypeTag &= ~qint64(PLMSearchTag::CustomMetaData);
    else
        m_searchTypeTag |= PLMSearchTag::CustomMetaData;
}

// Changes only the tick, not m_customMetaDataSearchIDs or the type tag. The next tickTypeItems
// works the tick out from those again, so a lasting change has to be made there as well.
void PLMSearchResultsController::setState_forItemWithCustomMetaDataID(
    platform::ControlState state, const QString& identifier)
{
    if (!m_searchMenu)
        return;
    for (platform::MenuItem* entry : m_searchMenu->items()) {
        if (entry->tag() == PLMSearchTag::CustomMetaData && entry->representedObject().toString() == identifier)
            entry->setState(state);
    }
}

// A plain choice replaces the whole selection, while Option or Command adds or removes one type.
// Choosing Title gives Title; Text with Option then gives Title + Text; Title with Option after
// that leaves Text. The entry with tag 0 never toggles, because it has no bit to add or remove.
void PLMSearchResultsController::changeSearchFor(platform::MenuItem& chosen, quint64 modifierFlags)
{
    const qint64 tag = chosen.tag();
    const bool toggles
        = tag != 0 && (modifierFlags & (platform::ModifierFlag::Option | platform::ModifierFlag::Command));
    const QString identifier = tag == PLMSearchTag::CustomMetaData ? chosen.representedObject().toString() : QString();
    if (toggles) {
        if (tag == PLMSearchTag::CustomMetaData) {
            if (m_customMetaDataSearchIDs.contains(identifier))
                m_customMetaDataSearchIDs.removeAll(identifier);
            else
                m_customMetaDataSearchIDs << identifier;
            // updateCustomMetaDataInSearchTag returns at once when the type tag is 0, so the bit
            // has to be set before it is called. If the toggle has just emptied the identifier
            // list, the call takes the bit off again and the tag returns to 0.
            if (m_searchTypeTag == 0)
                m_searchTypeTag = PLMSearchTag::CustomMetaData;
            updateCustomMetaDataInSearchTag();
        } else {
            // Adding and subtracting work as setting and clearing a bit only because the test has
            // shown which state the bit is in. Removing the last type leaves 0, so the search
            // widens to all fields instead of covering none.
            m_searchTypeTag = (m_searchTypeTag & tag) ? m_searchTypeTag - tag : m_searchTypeTag + tag;
        }
    } else {
        // The identifiers are cleared for a built-in type too. Left behind, they would keep the
        // All entry unticked even with a type tag of 0.
        m_customMetaDataSearchIDs.clear();
        m_searchTypeTag = tag;
        if (tag == PLMSearchTag::CustomMetaData)
            m_customMetaDataSearchIDs << identifier;
    }
    tickTypeItems();
    settingsDidChange(true);
}

void PLMSearchResultsController::changeSearchOperator(platform::MenuItem& chosen)
{
    Filtering::setSearchOperator(operatorForTag(chosen.tag()));
    // The ticks are set from the operator and not from the click, so choosing the entry that is
    // already ticked leaves it ticked.
    tickOperatorItems();
    settingsDidChange(true);
}

// Flips the tick of the chosen entry first and then derives the setting from the ticks. This is
// the reverse of tickOptionItems, so the ticks must match the settings before an entry is chosen.
// The paired entries are settled by reading both ticks after the flip.
void PLMSearchResultsController::changeSearchOption(platform::MenuItem& chosen)
{
    const qint64 tag = chosen.tag();
    const bool on = chosen.state() != ControlState::On;
    chosen.setState(stateOf(on));
    const auto isOn = [this](qint64 itemTag) {
        platform::MenuItem* entry = item(itemTag);
        return entry && entry->state() == ControlState::On;
    };
    switch (tag) {
    case PLMSearchTag::DraftOnly:
    case PLMSearchTag::BinderSelectionOnly: {
        // The two scopes exclude each other, but both may be off. With Binder Selection ticked,
        // choosing the draft entry unticks the former and sets the scope to DraftOnly; choosing
        // the draft entry again leaves neither ticked and sets the scope to 0.
        const qint64 other
            = tag == PLMSearchTag::DraftOnly ? PLMSearchTag::BinderSelectionOnly : PLMSearchTag::DraftOnly;
        if (on)
            if (platform::MenuItem* entry = item(other))
                entry->setState(ControlState::Off);
        m_searchScopeTag = isOn(PLMSearchTag::DraftOnly) ? PLMSearchTag::DraftOnly
            : isOn(PLMSearchTag::BinderSelectionOnly)    ? PLMSearchTag::BinderSelectionOnly
                                                         : 0;
        break;
    }
    case PLMSearchTag::ExcludeTrash:
        m_excludeTrash = on;
        break;
    case PLMSearchTag::ExcludeTemplates:
        m_excludeTemplates = on;
        break;
    case PLMSearchTag::IncludedInCompile:
    case PLMSearchTag::ExcludedFromCompile: {
        // With both ticked, the setting is 0. Choosing the included entry unticks it and leaves
        // ExcludedFromCompile. Choosing the excluded entry next would untick both, so the included
        // one is ticked again and the setting becomes IncludedInCompile.
        const qint64 other = tag == PLMSearchTag::IncludedInCompile ? PLMSearchTag::ExcludedFromCompile
                                                                    : PLMSearchTag::IncludedInCompile;
        // One of the two always stays on.
        if (!isOn(other))
            if (platform::MenuItem* entry = item(other))
                entry->setState(ControlState::On);
        const bool included = isOn(PLMSearchTag::IncludedInCompile);
        const bool excluded = isOn(PLMSearchTag::ExcludedFromCompile);
        m_searchExportTypeTag = included && !excluded ? PLMSearchTag::IncludedInCompile
            : excluded && !included                   ? PLMSearchTag::ExcludedFromCompile
                                                      : 0;
        break;
    }
    case PLMSearchTag::CaseSensitive:
        setCaseSensitive(on);
        break;
    case PLMSearchTag::IgnoresDiacritics:
        setIgnoresDiacritics(on);
        break;
    case PLMSearchTag::FindDuplicates:
        setFindsDuplicates(on);
        break;
    case PLMSearchTag::InvertResults:
        setInvertsResults(on);
        break;
    default:
        break;
    }
    settingsDidChange(true);
}

// The common end of every menu change: it stores the settings, refreshes the fields and repeats
// the search if asked to and if there is text. Callers must have updated the members before,
// because everything here is read from them.
void PLMSearchResultsController::settingsDidChange(bool runSearch)
{
    saveSearchSettings();
    setMenuAsTemplateOfFields();
    updateSearchFieldPlaceholder();
    const QString text = currentSearchFieldText();
    if (runSearch && !text.isEmpty())
        searchFromField(text, primarySearchField());
}

// Decides whether an entry can be chosen, from the present settings and search text. It changes
// nothing, so it can run whenever the menu asks for an update.
bool PLMSearchResultsController::validateMenuItem(const platform::MenuItem& entry) const
{
    // Saving needs a search text, and a search limited to the binder selection cannot be saved.
    if (entry.objectName() == QLatin1String("saveSearch"))
        return !currentSearchFieldText().isEmpty() && m_searchScopeTag != PLMSearchTag::BinderSelectionOnly;
    // The trash and template choices are disabled while only the draft is searched. Their ticks
    // and members stay as they are and count again when the scope changes.
    if (entry.tag() == PLMSearchTag::ExcludeTrash || entry.tag() == PLMSearchTag::ExcludeTemplates)
        return m_searchScopeTag != PLMSearchTag::DraftOnly;
    // The headings were given neither a tag nor an object name, so they are recognised by their
    // translated titles, which must match those in buildSearchMenu. Without this test the update
    // handler would enable them.
    if (entry.title() == localized("Search In") || entry.title() == localized("Operator")
        || entry.title() == localized("Options"))
        return false;
    return true;
}

// Puts the project's own names on three entries and falls back to the standard words where a name
// is empty. A draft folder called "Novel" gives "Search Novel Only" in English, an empty name
// "Search Draft Only".
void PLMSearchResultsController::updateTitles()
{
    if (platform::MenuItem* label = item(PLMSearchTag::Label)) {
        const QString title = m_services.labelFieldTitle();
        label->setTitle(title.isEmpty() ? localized("Label") : title);
    }
    if (platform::MenuItem* status = item(PLMSearchTag::Status)) {
        const QString title = m_services.statusFieldTitle();
        status->setTitle(title.isEmpty() ? localized("Status") : title);
    }
    if (platform::MenuItem* draft = item(PLMSearchTag::DraftOnly)) {
        const QString title = m_services.draftFolderDisplayTitle();
        draft->setTitle(localized("Search %1 Only").arg(title.isEmpty() ? localized("Draft") : title));
    }
}

// Replaces the custom field entries with the present list, so it can be called again whenever the
// fields change. It uses the Section Type entry as its anchor and puts the fields right after it.
void PLMSearchResultsController::updateCustomDataMenuItems()
{
    if (!m_searchMenu)
        return;
    for (platform::MenuItem* entry : m_searchMenu->items()) {
        // The separator is found here as well, since it is given the same tag. Without that tag,
        // each call would leave another separator behind.
        if (entry->tag() == PLMSearchTag::CustomMetaData)
            m_searchMenu->removeItem(entry);
    }
    const QVariantList fields = m_services.customMetaDataList();
    // A missing Section Type entry gives -1 + 1 = 0, which the next test rejects. In the menu as
    // built, Section Type is at index 9 counted from 0, so insertion starts at 10: a single field
    // goes there, while two fields take 11 and 12 below a separator at 10.
    int index = m_searchMenu->indexOfItemWithTag(PLMSearchTag::SectionType) + 1;
    if (index <= 0 || fields.isEmpty())
        return;
    if (fields.size() >= 2) {
        platform::MenuItem* separator = platform::MenuItem::separatorItem();
        separator->setTag(PLMSearchTag::CustomMetaData);
        m_searchMenu->insertItem(separator, index++);
    }
    for (const QVariant& entry : fields) {
        const QVariantMap field = entry.toMap();
        auto* made = new platform::MenuItem(field.value(QStringLiteral("Title")).toString());
        made->setTag(PLMSearchTag::CustomMetaData);
        // All custom fields share one tag, so the identifier kept here is what tells them apart
        // when they are ticked or chosen.
        made->setRepresentedObject(field.value(QStringLiteral("Identifier")).toString());
        made->setIndentationLevel(1);
        made->setHandler([this](platform::MenuItem& chosen) {
            changeSearchFor(chosen, platform::Event::modifierFlagsFromQt(QApplication::keyboardModifiers()));
        });
        m_searchMenu->insertItem(made, index++);
    }
    // The entries are new and carry no ticks yet, so the ticks are set again from the members.
    tickTypeItems();
}

// Builds the text for the empty search field from the type, the operator and the case setting.
// Title with All Words and case sensitivity gives "Title (All Words, by Case)" in English; without
// case sensitivity it is "Title (All Words)".
QString PLMSearchResultsController::searchDescription() const
{
    QString description;
    switch (m_searchTypeTag) {
    case PLMSearchTag::AllFields:
        description = localized("All");
        break;
    case PLMSearchTag::Title:
        description = localized("Title");
        break;
    case PLMSearchTag::Text:
        description = localized("Text");
        break;
    case PLMSearchTag::Notes:
        description = localized("Notes");
        break;
    case PLMSearchTag::Synopsis:
        description = localized("Synopsis");
        break;
    case PLMSearchTag::Keywords:
        description = localized("Keywords");
        break;
    case PLMSearchTag::Label:
        description = localized("Label");
        break;
    case PLMSearchTag::Status:
        description = localized("Status");
        break;
    case PLMSearchTag::SectionType:
        description = localized("Section Type");
        break;
    case PLMSearchTag::CustomMetaData: {
        // Only a single chosen field can be named. Several fields, or one whose title cannot be
        // found, are described by the general word.
        const QString title = m_customMetaDataSearchIDs.size() == 1
            ? customFieldWithIdentifier(m_customMetaDataSearchIDs.first()).value(QStringLiteral("Title")).toString()
            : QString();
        description = title.isEmpty() ? localized("Metadata") : title;
        break;
    }
    // The switch compares the whole tag, so a combination of bits such as Title + Text matches no
    // case and ends here.
    default:
        description = localized("Multiple");
        break;
    }
    QString operatorName;
    switch (Filtering::searchOperator()) {
    case JXSearchOperatorExactPhrase:
        operatorName = localized("Exact Phrase");
        break;
    case JXSearchOperatorAllWords:
        operatorName = localized("All Words");
        break;
    case JXSearchOperatorAnyWord:
        operatorName = localized("Any Word");
        break;
    case JXSearchOperatorWholeWord:
        operatorName = localized("Whole Word");
        break;
    case JXSearchOperatorRegularExpression:
        operatorName = localized("RegEx");
        break;
    // An unknown operator leaves the name empty, and the brackets then depend on the case setting
    // alone: "Title (by Case)" or just "Title".
    default:
        break;
    }
    if (!operatorName.isEmpty())
        description += QStringLiteral(" (") + operatorName;
    if (caseSensitive())
        description += operatorName.isEmpty()
            ? QString(QStringLiteral(" (") + localized("by Case") + QStringLiteral(")"))
            : QString(QStringLiteral(", ") + localized("by Case"));
    // Closes the bracket opened before the operator name, so it has to test the same condition.
    // The case text without an operator brings its own closing bracket.
    if (!operatorName.isEmpty())
        description += QStringLiteral(")");
    return description;
}

// Shows the description in all search fields. Nothing is changed for internal searches or before
// the controller is awake.
void PLMSearchResultsController::updateSearchFieldPlaceholder()
{
    if (m_internalSearchOnly || !m_isAwake)
        return;
    const QString placeholder = searchDescription();
    for (QLineEdit* field : m_services.searchFields()) {
        if (field)
            field->setPlaceholderText(placeholder);
    }
}

// Gives every search field the menu of this controller. It can be repeated at will, because
// attachMenuToField reuses the magnifier and replaces its connection.
void PLMSearchResultsController::setMenuAsTemplateOfFields()
{
    if (!m_searchMenu || m_internalSearchOnly)
        return;
    for (QLineEdit* field : m_services.searchFields()) {
        if (field)
            attachMenuToField(*field, m_searchMenu.get());
    }
}

// The first field in the services' list stands for all of them: its text is what gets searched and
// saved. The result is null when there are no fields.
QLineEdit* PLMSearchResultsController::primarySearchField() const
{
    const QList<QLineEdit*> fields = m_services.searchFields();
    return fields.isEmpty() ? nullptr : fields.first();
}

// The controller's own search string is used only when there is no field at all. An empty field
// gives an empty text, even if a search string is still held.
QString PLMSearchResultsController::currentSearchFieldText() const
{
    if (QLineEdit* field = primarySearchField())
        return field->text();
    return searchString();
}
