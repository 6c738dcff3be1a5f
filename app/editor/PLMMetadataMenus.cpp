/*
 * Builds the menus that set section type, label, status and custom list fields on the selected
 * binder items, ticks the current values and carries out the chosen entry. Each entry holds its
 * value in its tag, its represented object or both, and the command handlers read these back from
 * the sender. The section type menu is rebuilt and ticked each time it opens, while the label and
 * status menus are only ticked then and are filled by updateLabelsAndStatusMenus. Custom field
 * submenus are made anew by updateCustomMetaDataMenus, and m_customMetaDataMenusInfo records which
 * field each one edits. Document and selection are fetched through the two source functions at the
 * time of use, so no copy of them can go stale.
 */
#include "app/editor/PLMMetadataMenus.h"

#include "app/commands/PLMEditorItemCommandIds.h"
#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMSectionTypesModel.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectObjectsPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/projectfiles/PLMDefaultLabelAndStatusLists.h"
#include "app/projectfiles/PLMDefaultSectionTypes.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/CommandRegistry.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuItem.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/Localized.h"

namespace {

// The same number means different things in different menus, so a tag can only be read together
// with its command: -2 is the settings entry for labels and statuses, a default subdocument entry
// for section types and the edit entry for a custom field. Labels and statuses cannot use -1 for
// settings because a status entry may carry that tag.
constexpr qint64 SectionTypeSettingsTag = -1;
constexpr qint64 LabelAndStatusSettingsTag = -2;
constexpr qint64 DefaultSubdocumentTypeTag = -2;
constexpr qint64 NoValueTag = -1;
constexpr qint64 EditFieldTag = -2;
// The fixed separator and settings entry at the end of each menu.
constexpr int FixedItemCount = 2;

// Removes from the front, so the separator and settings entry made once by makeFixedMenu survive
// each rebuild along with their target and tag.
void removeAllButLastTwo(platform::Menu& menu)
{
    while (menu.numberOfItems() > FixedItemCount)
        menu.removeItemAtIndex(0);
}

void setTicked(platform::MenuItem& item, bool on)
{
    item.setState(on ? platform::ControlState::On : platform::ControlState::Off);
}

// Keeps the order of the selection. Each pointer is dereferenced, so the list must not hold null
// items.
QStringList uniqueIDsOf(const PLMBinderDocumentList& items)
{
    QStringList uuids;
    uuids.reserve(items.size());
    for (const PLMBinderDocumentPointer& item : items)
        uuids << item->uniqueID();
    return uuids;
}

// A field needs type 2 and at least one option to be kept. One with an empty option list is left
// out, since its submenu would offer no value to choose.
QList<QVariantMap> listFieldsOf(const QVariantList& fields)
{
    QList<QVariantMap> result;
    for (const QVariant& entry : fields) {
        const QVariantMap field = entry.toMap();
        if (field.value(PLMCustomMetaDataTypeKey).toLongLong() == 2
            && !field.value(PLMCustomMetaDataListOptionsKey).toList().isEmpty())
            result << field;
    }
    return result;
}

} // namespace

PLMMetadataMenus::PLMMetadataMenus(platform::Responder& target, DocumentSource document, SelectionSource selection)
    : m_target(target)
    , m_document(std::move(document))
    , m_selection(std::move(selection))
    , m_sectionTypeMenu(makeFixedMenu(platform::localized("Section Type"), SectionTypeSettingsTag))
    , m_labelMenu(makeFixedMenu(platform::localized("Label"), LabelAndStatusSettingsTag))
    , m_statusMenu(makeFixedMenu(platform::localized("Status"), LabelAndStatusSettingsTag))
    , m_commands(std::make_unique<platform::CommandRegistry>())
{
    // An empty third argument registers the commands without validators. The closure returns this
    // object directly, because here the menus exist for as long as the registry does.
    registerCommands(*m_commands, [this] { return this; }, {});
    // The rebuild has to come before the ticking, since it replaces the entries with new ones that
    // have no tick.
    m_sectionTypeMenu->setNeedsUpdateHandler([this](platform::Menu& menu) {
        updateSectionTypesMenu();
        tickMenu(menu);
    });
    for (platform::Menu* menu : {m_labelMenu.get(), m_statusMenu.get()})
        menu->setNeedsUpdateHandler([this](platform::Menu& opened) { tickMenu(opened); });
}

// Deleting null does nothing, so this also holds when no custom field ever led to an item.
PLMMetadataMenus::~PLMMetadataMenus()
{
    // The item (owned by its context menu) goes before the submenus it shows.
    delete m_customMetaDataMenuItem.data();
}

std::unique_ptr<platform::Menu> PLMMetadataMenus::makeFixedMenu(const QString& title, qint64 settingsTag)
{
    auto menu = std::make_unique<platform::Menu>(title);
    menu->addSeparatorItem();
    // The section type menu is known by its settings tag. Label and status share theirs, so the
    // title tells them apart: the label menu must be given exactly the localized "Label", and any
    // other title gets the status command.
    const platform::CommandId action = settingsTag == SectionTypeSettingsTag ? plmcommand::changeSectionType
        : title == platform::localized("Label")                              ? plmcommand::changeLabel
                                                                             : plmcommand::changeStatus;
    platform::MenuItem* settings = menu->addItem(platform::localized("Edit..."), action);
    settings->setTarget(&m_target);
    settings->setTag(settingsTag);
    return menu;
}

// The new entry belongs to no menu yet; the caller has to insert it. The explicit target sends the
// command to the given responder and not along the responder chain.
platform::MenuItem* PLMMetadataMenus::makeEntry(
    const QString& title, const platform::CommandId& action, qint64 tag) const
{
    auto* item = new platform::MenuItem(title, action);
    item->setTarget(&m_target);
    item->setTag(tag);
    return item;
}

platform::MenuItem* PLMMetadataMenus::customMetaDataMenuItem() const
{
    return m_customMetaDataMenuItem.data();
}

// Gives an empty string for a menu that is not recorded, which tickMenu relies on to recognise
// menus that are not its own.
QString PLMMetadataMenus::customMetaDataFieldOfMenu(const platform::Menu* menu) const
{
    return m_customMetaDataMenusInfo.value(menu);
}

void PLMMetadataMenus::updateSectionTypesMenu()
{
    platform::Menu& menu = *m_sectionTypeMenu;
    removeAllButLastTwo(menu);
    PLMProjectPort* document = m_document();
    const QVariantList types
        = document ? PLMProjectMetadataModelsPort::of(document)->sectionTypesModel().sectionTypes() : QVariantList();
    const PLMBinderDocumentList items = m_selection();
    // The second group is offered unless some selected item is a leaf with no children. A leaf
    // with two children keeps it, a folder selected together with a childless leaf loses it, and
    // an empty selection has it.
    const bool offersDefaults = std::none_of(items.cbegin(), items.cend(),
        [](const PLMBinderDocumentPointer& item) { return item->isLeaf() && item->childCount() == 0; });

    // Copies for the default subdocument type list: (title, represented object).
    QList<std::pair<QString, QString>> copies;
    // Counting up from 0 puts each entry before the fixed two. With two section types the
    // structure entry is at 0, a separator at 1, the types at 2 and 3, a separator at 4, the
    // heading at 5 and the three copies at 6 to 8, which leaves the fixed entries at 9 and 10.
    int index = 0;
    platform::MenuItem* structure = makeEntry(platform::localized("Structure-Based"), plmcommand::changeSectionType, 0);
    structure->setRepresentedObject(QString(""));
    menu.insertItem(structure, index++);
    copies.append({structure->title(), QString()});
    if (!types.isEmpty())
        menu.insertItem(platform::MenuItem::separatorItem(), index++);
    for (const QVariant& entry : types) {
        const QVariantMap type = entry.toMap();
        QString name = type.value(PLMSectionTypeNameKey).toString();
        if (name.isEmpty())
            name = platform::localized("(Unnamed section type)");
        const QString identifier = type.value(PLMSectionTypeIdentifierKey).toString();
        platform::MenuItem* item = makeEntry(name, plmcommand::changeSectionType, 0);
        item->setRepresentedObject(identifier);
        menu.insertItem(item, index++);
        copies.append({name, identifier});
    }
    if (!offersDefaults)
        return;
    menu.insertItem(platform::MenuItem::separatorItem(), index++);
    // The heading is made without a command, and tickSectionTypes uses that to skip it.
    auto* heading = new platform::MenuItem(platform::localized("Default Subdocument Type"));
    heading->setEnabled(false);
    menu.insertItem(heading, index++);
    for (const auto& [title, identifier] : copies) {
        // The copies carry the same identifiers as the entries above; only the tag of -2 tells
        // changeSectionType to set the default for subdocuments and not the item's own type.
        platform::MenuItem* copy = makeEntry(title, plmcommand::changeSectionType, DefaultSubdocumentTypeTag);
        copy->setRepresentedObject(identifier.isNull() ? QString("") : identifier);
        copy->setIndentationLevel(1);
        menu.insertItem(copy, index++);
    }
}

void PLMMetadataMenus::updateLabelsAndStatusMenus()
{
    PLMProjectPort* document = m_document();
    // Both menus are cleared before the document is tested, so without a project they shrink to
    // the fixed entries and keep nothing from the previous one.
    removeAllButLastTwo(*m_labelMenu);
    removeAllButLastTwo(*m_statusMenu);
    if (!document)
        return;
    const QVariantList labels = PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelList();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QVariantMap entry = labels.at(i).toMap();
        platform::MenuItem* item = makeEntry(
            entry.value(PLMLabelName).toString(), plmcommand::changeLabel, entry.value(PLMLabelTag).toLongLong());
        item->setImage(PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().iconForLabelAtIndex(i));
        // The menu starts with its 2 fixed entries, so the first label goes to index 0, the next
        // to 3 - 2 = 1, and so on. Menu position therefore equals list index, and tickMenu depends
        // on that.
        m_labelMenu->insertItem(item, m_labelMenu->numberOfItems() - FixedItemCount);
    }
    for (const QVariant& value : PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().statusList()) {
        const QVariantMap entry = value.toMap();
        const qint64 tag = entry.value(PLMStatusTag).toLongLong();
        platform::MenuItem* item = makeEntry(entry.value(PLMStatusName).toString(), plmcommand::changeStatus, tag);
        // Tag -1 is an ordinary choice here, shown with the no-label image.
        if (tag == -1)
            item->setImage(platform::Image::imageNamed(QStringLiteral("no-label")));
        // Inserted in list order like the labels, for the same reason.
        m_statusMenu->insertItem(item, m_statusMenu->numberOfItems() - FixedItemCount);
    }
}

// Can be called repeatedly for the same context menu: the item is added once and reused, and only
// its submenus are replaced.
void PLMMetadataMenus::updateCustomMetaDataMenus(platform::Menu& contextMenu, qint64 anchorTag)
{
    PLMProjectPort* document = m_document();
    const QList<QVariantMap> fields
        = listFieldsOf(document ? PLMBinderMetadataPort::of(document)->customMetaDataList() : QVariantList());
    if (fields.isEmpty()) {
        // The item goes before m_customMenus is cleared, because that list owns the submenu the
        // item points to.
        delete m_customMetaDataMenuItem.data();
        m_customMetaDataMenusInfo.clear();
        m_customMenus.clear();
        return;
    }
    if (!m_customMetaDataMenuItem) {
        auto* item = new platform::MenuItem(platform::localized("Other Metadata"));
        const int anchor = contextMenu.indexOfItemWithTag(anchorTag);
        // The item goes right after the anchor, so an anchor at 4 gives 5. When no entry has the
        // anchor tag it goes to the end.
        contextMenu.insertItem(item, anchor < 0 ? contextMenu.numberOfItems() : anchor + 1);
        m_customMetaDataMenuItem = item;
    }
    // Fresh submenus: the item lets go of the old one before it goes.
    m_customMetaDataMenuItem->setSubmenu(nullptr);
    // The map is keyed by menu address. It has to be emptied along with the menus, or a new menu
    // at a reused address could be taken for an old field.
    m_customMetaDataMenusInfo.clear();
    m_customMenus.clear();
    auto top = std::make_unique<platform::Menu>(platform::localized("Other Metadata"));
    m_customMetaDataMenuItem->setSubmenu(top.get());
    // The raw pointer is kept because the next line moves ownership into m_customMenus; the menu
    // itself stays where it is.
    platform::Menu* topMenu = top.get();
    m_customMenus.push_back(std::move(top));
    // With a single list field its options go straight into the top menu and the item takes the
    // field's title, which saves a level of submenus.
    if (fields.size() == 1) {
        setUpCustomListMetaDataItemsForInfo_menuItem(fields.first(), *m_customMetaDataMenuItem);
        return;
    }
    // Resets the title that an earlier pass with a single field may have put on the reused item.
    m_customMetaDataMenuItem->setTitle(platform::localized("Other Metadata"));
    for (const QVariantMap& field : fields) {
        auto* fieldItem = new platform::MenuItem();
        topMenu->addItem(fieldItem);
        auto submenu = std::make_unique<platform::Menu>();
        // The submenu has to be attached before the call below, which fills whatever
        // item.submenu() returns.
        fieldItem->setSubmenu(submenu.get());
        m_customMenus.push_back(std::move(submenu));
        setUpCustomListMetaDataItemsForInfo_menuItem(field, *fieldItem);
    }
}

void PLMMetadataMenus::setUpCustomListMetaDataItemsForInfo_menuItem(const QVariantMap& field, platform::MenuItem& item)
{
    QString title = field.value(PLMCustomMetaDataTitleKey).toString();
    if (title.isEmpty())
        title = platform::localized("Custom Metadata");
    item.setTitle(title);
    platform::Menu* menu = item.submenu();
    // Without a submenu the item still gets its title, but no entries are made.
    if (!menu)
        return;
    menu->setTitle(title);
    const QString identifier = field.value(PLMCustomMetaDataIdentifierKey).toString();
    // The entry for no value comes first and has tag -1, the same number changeCustomListMetaData
    // writes for no value.
    platform::MenuItem* none = makeEntry(
        field.value(PLMCustomMetaDataListNoneItemNameKey).toString(), plmcommand::changeCustomListMetaData, NoValueTag);
    // All fields share one command, so each entry carries the identifier of its field and uses the
    // tag for the chosen option.
    none->setRepresentedObject(identifier);
    menu->addItem(none);
    const QVariantList options = field.value(PLMCustomMetaDataListOptionsKey).toList();
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QVariantMap option = options.at(i).toMap();
        QString name = option.value(PLMCustomMetaDataListItemNameKey).toString();
        // An unnamed option is numbered from 1 by its place in the list: the one at index 2
        // becomes "Option 3". The number replaces the %li left in the translated text.
        if (name.isEmpty())
            name = platform::localized("Option %li").replace(QStringLiteral("%li"), QString::number(i + 1));
        platform::MenuItem* entry = makeEntry(
            name, plmcommand::changeCustomListMetaData, option.value(PLMCustomMetaDataListItemIDKey).toLongLong());
        entry->setRepresentedObject(identifier);
        menu->addItem(entry);
    }
    menu->addSeparatorItem();
    // The edit entry goes to the responder chain.
    platform::MenuItem* edit = menu->addItem(platform::localized("Edit..."), plmcommand::changeCustomListMetaData);
    edit->setTag(EditFieldTag);
    edit->setRepresentedObject(identifier);
    // A field without an identifier is not recorded and gets no update handler, so its menu is
    // shown but never ticked.
    if (identifier.isEmpty())
        return;
    m_customMetaDataMenusInfo.insert(menu, identifier);
    menu->setNeedsUpdateHandler([this](platform::Menu& opened) { tickMenu(opened); });
}

// Returns whether the menu is one of those handled here, not whether an entry was ticked. With
// several items selected, the ticks follow the first one.
bool PLMMetadataMenus::tickMenu(platform::Menu& menu)
{
    const bool isFixed = &menu == m_sectionTypeMenu.get() || &menu == m_labelMenu.get() || &menu == m_statusMenu.get();
    const QString field = m_customMetaDataMenusInfo.value(&menu);
    if (!isFixed && field.isEmpty())
        return false;
    const PLMBinderDocumentList items = m_selection();
    PLMProjectPort* document = m_document();
    // The menu is recognised but there is no item to read, so its ticks stay as they are and the
    // answer is still true.
    if (items.isEmpty() || !document)
        return true;
    const PLMBinderDocumentPointer& first = items.first();
    if (&menu == m_sectionTypeMenu.get()) {
        tickSectionTypes(items);
        return true;
    }
    if (!field.isEmpty()) {
        tickCustomField(menu, field, first);
        return true;
    }
    const bool labels = &menu == m_labelMenu.get();
    // A negative index is raised to 0, so the first entry is ticked when the tag is not found in
    // the list.
    const qsizetype ticked = std::max<qsizetype>(0,
        labels ? PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().labelIndexForTag(first->label())
               : PLMProjectMetadataModelsPort::of(document)->labelAndStatusModel().statusIndexForTag(first->status()));
    const QList<platform::MenuItem*> entries = menu.items();
    // Stops before the separator and settings entry: of 7 entries, 0 to 4 are visited. Setting
    // each one on or off also clears the tick from the previous opening.
    for (qsizetype i = 0; i + FixedItemCount < entries.size(); ++i)
        setTicked(*entries.at(i), i == ticked);
    return true;
}

// The menu can show two ticks, one for the item's own type and one in the group for its
// subdocuments. The caller makes sure that the list is not empty.
void PLMMetadataMenus::tickSectionTypes(const PLMBinderDocumentList& items)
{
    PLMProjectPort* document = m_document();
    const PLMBinderDocumentPointer& first = items.first();
    const QString own = first->sectionType();
    const QString defaults = first->defaultSubdocumentSectionType();
    const QList<platform::MenuItem*> entries = m_sectionTypeMenu->items();
    bool retitled = false;
    for (qsizetype i = 0; i + FixedItemCount < entries.size(); ++i) {
        platform::MenuItem& entry = *entries.at(i);
        // Passes over the separators and the disabled heading, which has no command.
        if (entry.isSeparator() || entry.actionName().isEmpty())
            continue;
        const QString value = entry.representedObject().toString();
        // The tag decides which value is compared, since the same identifier may appear in both
        // groups.
        if (entry.tag() == DefaultSubdocumentTypeTag)
            setTicked(entry, value == defaults);
        else if (entry.tag() != SectionTypeSettingsTag)
            setTicked(entry, value == own);
        // Picks out the structure entry, the first one with tag 0 and an empty value. Its copy in
        // the second group has tag -2 and keeps the plain title, and the flag protects a later
        // section type whose identifier is empty.
        if (!retitled && entry.tag() == 0 && value.isEmpty()) {
            retitled = true;
            PLMBinderDocumentPointer ancestor;
            // The ancestor is looked up only for a single item, since several could get their type
            // from different ones. Without an ancestor the plain title is set again.
            if (items.size() == 1 && document)
                ancestor = PLMProjectMetadataModelsPort::of(document)
                               ->sectionTypesModel()
                               .ancestorDeterminingDefaultSectionTypeForBinderDocument(*first);
            entry.setTitle(ancestor
                    ? platform::localized("Structure-Based (from \"%@\")")
                          .replace(QStringLiteral("%@"), ancestor->displayTitleForMainDocument(document))
                    : platform::localized("Structure-Based"));
        }
    }
}

// Needs a document; tickMenu has tested for one before it gets here.
void PLMMetadataMenus::tickCustomField(platform::Menu& menu, const QString& field, const PLMBinderDocumentPointer& item)
{
    PLMProjectPort* document = m_document();
    QVariantMap definition;
    // The loop does not stop at a match, so the last field with this identifier wins. If none
    // matches, the definition passed on is an empty map.
    for (const QVariant& entry : PLMBinderMetadataPort::of(document)->customMetaDataList()) {
        if (entry.toMap().value(PLMCustomMetaDataIdentifierKey).toString() == field)
            definition = entry.toMap();
    }
    const qint64 value = item->tagForCustomMetaDataKey_metaDataInfo(field, definition);
    for (platform::MenuItem* entry : menu.items()) {
        // Entries are compared by tag and not by position, as options have identifiers of their
        // own. A value of -1 ticks the entry for no value.
        if (!entry->isSeparator())
            setTicked(*entry, entry->tag() == value);
    }
}

namespace {

// The four commands, each with whether its chosen entry applies whatever the selection holds: a settings entry
// (tag -1 and below for section types, -2 for labels and statuses), or any entry of a list field.
const platform::CommandRegistry& entriesForAnySelection()
{
    static const platform::CommandRegistry rules = [] {
        using Item = platform::MenuItemState;
        platform::CommandRegistry registry;
        // This registry is only ever asked to validate, so its commands need a handler but never
        // run it. It is built once, on the first call.
        const std::function<void()> none = [] {};
        const auto labelOrStatusSettings = [](Item& item) { return item.tag == LabelAndStatusSettingsTag; };
        registry.add(plmcommand::changeSectionType, none, [](Item& item) { return item.tag < 0; });
        registry.add(plmcommand::changeLabel, none, labelOrStatusSettings);
        registry.add(plmcommand::changeStatus, none, labelOrStatusSettings);
        registry.add(plmcommand::changeCustomListMetaData, none, [](Item&) { return true; });
        return registry;
    }();
    return rules;
}

} // namespace

// An empty selection refuses everything, the settings entries included. Otherwise an entry is
// allowed if it applies to any selection or if at least one item is not a root. With only root
// items selected, label tag 3 is refused and the settings tag -2 is allowed.
bool PLMMetadataMenus::canChangeMetadata(
    const platform::CommandId& action, qint64 tag, const PLMBinderDocumentList& items)
{
    if (items.isEmpty())
        return false;
    platform::MenuItemState entry;
    entry.tag = tag;
    // A command that is not among the four gives no answer here, which counts as false and leaves
    // the decision to the items.
    const bool anySelection = entriesForAnySelection().validate(action, entry).value_or(false);
    return anySelection || std::any_of(items.cbegin(), items.cend(), [](const PLMBinderDocumentPointer& item) {
        return !PLMBinderDocument::isRootTypeCode(item->type());
    });
}

// menus is called each time a command runs, so the commands can be registered before the menus
// exist; while it returns null they do nothing.
void PLMMetadataMenus::registerCommands(platform::CommandRegistry& registry, std::function<PLMMetadataMenus*()> menus,
    std::function<bool(bool labelOrStatusSettingsEntry)> enabled)
{
    using Item = platform::MenuItemState;
    // The closures hold their own copies of menus and the handler, since they are called long
    // after this function has returned.
    const auto command = [menus](void (PLMMetadataMenus::*handler)(QObject*)) {
        return [menus, handler](QObject* sender) {
            if (PLMMetadataMenus* made = menus())
                (made->*handler)(sender);
        };
    };
    // An empty enabled function must become an empty validator. Wrapping it in a lambda would call
    // an empty std::function during validation, and that throws.
    const platform::CommandRegistry::Validate selectionOnly = enabled
        ? platform::CommandRegistry::Validate([enabled](Item&) { return enabled(false); })
        : platform::CommandRegistry::Validate();
    // Only label and status entries can pass true: tag -2 asks enabled(true), and a label with tag
    // 4 asks enabled(false). The two other commands pass false for each entry, including their own
    // settings entry.
    const platform::CommandRegistry::Validate labelOrStatus = enabled
        ? platform::CommandRegistry::Validate(
            [enabled](Item& item) { return enabled(item.tag == LabelAndStatusSettingsTag); })
        : platform::CommandRegistry::Validate();
    registry.add(plmcommand::changeSectionType, command(&PLMMetadataMenus::changeSectionType), selectionOnly);
    registry.add(plmcommand::changeLabel, command(&PLMMetadataMenus::changeLabel), labelOrStatus);
    registry.add(plmcommand::changeStatus, command(&PLMMetadataMenus::changeStatus), labelOrStatus);
    registry.add(
        plmcommand::changeCustomListMetaData, command(&PLMMetadataMenus::changeCustomListMetaData), selectionOnly);
}

// The shared path of the four commands. It returns true only if apply was called; without a
// document it does nothing, and with an empty selection it beeps.
bool PLMMetadataMenus::applyToSelection(QObject* sender,
    const std::function<void(PLMProjectPort&, qint64 tag, const QVariant& represented, const QStringList& uuids)>&
        apply)
{
    PLMProjectPort* document = m_document();
    if (!document)
        return false;
    const PLMBinderDocumentList items = m_selection();
    if (items.isEmpty()) {
        platform::beep();
        return false;
    }
    // The value comes from the sender, so a handler works only for a sender that carries the tag
    // and represented object its menu entry was given.
    apply(*document, platform::senderTag(sender), platform::senderRepresentedObject(sender), uniqueIDsOf(items));
    return true;
}

void PLMMetadataMenus::changeSectionType(QObject* sender)
{
    // The settings entry opens the project settings whatever is selected.
    if (PLMProjectPort* document = m_document(); document && platform::senderTag(sender) == SectionTypeSettingsTag)
        return PLMProjectObjectsPort::of(document)->orderFrontProjectSettingsSheetWithSelectedTab(0);
    applyToSelection(
        sender, [](PLMProjectPort& document, qint64 tag, const QVariant& represented, const QStringList& uuids) {
            // One type is passed together with the identifiers of all the selected items.
            const QStringList types {represented.toString()};
            PLMSectionTypesModel& model = PLMProjectMetadataModelsPort::of(&document)->sectionTypesModel();
            // Both groups of the menu arrive here with the same kind of identifier, and only the
            // tag separates them: -2 sets the default for subdocuments, 0 the type of the items
            // themselves.
            if (tag == DefaultSubdocumentTypeTag)
                model.setDefaultSubdocumentSectionTypes_forBinderDocumentsWithUniqueIDs(types, uuids);
            else
                model.setSectionTypes_forBinderDocumentsWithUniqueIDs(types, uuids);
        });
}

void PLMMetadataMenus::changeLabel(QObject* sender)
{
    // Tested before applyToSelection, so the settings open on tab 1 even when nothing is selected,
    // where the shared path would only beep.
    if (PLMProjectPort* document = m_document(); document && platform::senderTag(sender) == LabelAndStatusSettingsTag)
        return PLMProjectObjectsPort::of(document)->orderFrontProjectSettingsSheetWithSelectedTab(1);
    applyToSelection(sender, [](PLMProjectPort& document, qint64 tag, const QVariant&, const QStringList& uuids) {
        // The tag is the label's own tag from the list, not its position in the menu, so
        // reordering the labels does not change what is written.
        PLMProjectMetadataModelsPort::of(&document)->labelAndStatusModel().setLabels_forBinderDocumentsWithUniqueIDs(
            {tag}, uuids);
    });
}

void PLMMetadataMenus::changeStatus(QObject* sender)
{
    // Like changeLabel, but with tab 2. Only -2 opens the settings; a status with tag -1 goes on
    // and is written like any other.
    if (PLMProjectPort* document = m_document(); document && platform::senderTag(sender) == LabelAndStatusSettingsTag)
        return PLMProjectObjectsPort::of(document)->orderFrontProjectSettingsSheetWithSelectedTab(2);
    applyToSelection(sender, [](PLMProjectPort& document, qint64 tag, const QVariant&, const QStringList& uuids) {
        PLMProjectMetadataModelsPort::of(&document)
            ->labelAndStatusModel()
            .setStatusItems_forBinderDocumentsWithUniqueIDs({tag}, uuids);
    });
}

// Unlike the three other commands, the edit entry is handled inside applyToSelection, so it too
// needs a selected item.
void PLMMetadataMenus::changeCustomListMetaData(QObject* sender)
{
    applyToSelection(
        sender, [](PLMProjectPort& document, qint64 tag, const QVariant& represented, const QStringList& uuids) {
            const QString key = represented.toString();
            // Tags below -1 are the edit entry, which opens the settings at this field. Tag -1 has
            // to pass, as it is the choice of no value.
            if (!key.isEmpty() && tag < NoValueTag)
                return PLMProjectObjectsPort::of(&document)->orderFrontProjectSettingsSheetForCustomMetaDataWithKey(
                    key);
            // A sender without a represented object names no field, so its tag is not taken for an
            // option and no value is written in its place. For a normal entry, an option with
            // identifier 5 writes 5 for each selected item.
            const qint64 value = represented.isValid() ? tag : NoValueTag;
            PLMItemEditsPort::of(&document)->setCustomMetaDataValues_ofBinderDocumentsWithUniqueIDs_key(
                {QVariant(value)}, uuids, key);
        });
}
