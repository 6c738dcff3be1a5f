// The compile window's contents tab: compile group, the list of items, section types and inclusion.
#include "PLMCompileContentsPane.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/compilesheet/PLMCompileDraftSheetHost.h"
#include "app/compilesheet/PLMCompileFrontAndBackMatter.h"
#include "app/ports/PLMItemIconsPort.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "framework/tables/JXTableRowView.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"

#include "app/metadata/PLMSectionTypesModel.h"
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace compilecontentspane {

// The stored compile group is a map of these two keys. updateCompileGroupMenu finds the current
// group by comparing whole maps, so an entry has to carry exactly the keys and values that were
// stored; an extra key in a menu entry would stop it from matching.
const QString identifierKey = QStringLiteral("Identifier");
const QString isCollectionKey = QStringLiteral("isCollection");

// Both conditions are needed: an item of a leaf kind that has children of its own counts as a
// group, and so is offered the default subdocument types in its menu.
bool isLeafWithoutChildren(const PLMBinderDocumentPointer& item)
{
    return item->isLeaf() && item->binderChildren().isEmpty();
}

// The walk starts at the parent, so an item is not its own descendant. Items are compared by
// address, and the walk ends with false when an item without a parent is reached.
bool isDescendantOf(const PLMBinderDocumentPointer& item, const PLMBinderDocument* ancestor)
{
    for (PLMBinderDocumentPointer parent = item->binderParent(); parent; parent = parent->binderParent()) {
        if (parent.get() == ancestor)
            return true;
    }
    return false;
}

QIcon namedIcon(const char* name)
{
    return QIcon::fromTheme(QString::fromLatin1(name));
}

} // namespace compilecontentspane

// The popover notifications are observed without naming a sender, so popoverDidShow and
// popoverDidClose have to sort out for themselves which popovers belong to this sheet's window.
// The observers capture this pane and are kept in m_observers so that the destructor can drop
// them.
PLMCompileContentsPane::PLMCompileContentsPane(PLMCompileDraftSheetHost& sheet, Hooks hooks)
    : m_sheet(sheet)
    , m_hooks(std::move(hooks))
    , m_frontAndBackMatter(std::make_unique<PLMCompileFrontAndBackMatter>(sheet))
{
    m_frontAndBackMatter->contentsChanged = [this] { updateContentsTable(); };
    m_observers.push_back(
        platform::observe(platform::PopoverDidShowNotification, nullptr, [this](const platform::Notification& note) {
            popoverDidShow(static_cast<platform::Popover*>(const_cast<void*>(note.object)));
        }));
    m_observers.push_back(
        platform::observe(platform::PopoverDidCloseNotification, nullptr, [this](const platform::Notification& note) {
            popoverDidClose(static_cast<platform::Popover*>(const_cast<void*>(note.object)));
        }));
}

PLMCompileContentsPane::~PLMCompileContentsPane()
{
    // The observers go first, as their handlers use members that are about to be destroyed. The
    // table is a child of the page and not of this pane, so it may live longer and must not keep
    // the pane as its data source and delegate.
    m_observers.clear();
    if (m_contentTableView) {
        m_contentTableView->setDataSource(nullptr);
        m_contentTableView->setDelegate(nullptr);
    }
}

// Options are read from the project's compile options on each call and not kept here, so a change
// made elsewhere in the sheet shows at the next refresh.
QVariant PLMCompileContentsPane::option(const QString& key) const
{
    return m_sheet.projectCompileOptions()->value(key);
}

void PLMCompileContentsPane::setOption(const QString& key, const QVariant& value)
{
    m_sheet.projectCompileOptions()->setValue(key, value);
}

// --- Views ------------------------------------------------------------------------------------------------------

void PLMCompileContentsPane::buildViews(QWidget& page)
{
    // The page must already have a QVBoxLayout: the cast is unchecked and the views are appended
    // to that layout in the order they are made here.
    auto* layout = static_cast<QVBoxLayout*>(page.layout());
    auto* groupRow = new QHBoxLayout;
    m_compileGroupPopUp = new QComboBox(&page);
    m_compileGroupPopUp->setObjectName(QStringLiteral("compileGroupPopUp"));
    // The activated signal comes only from a choice by the user, not from setting the index in
    // code, so fillPopUps can refill this pop-up without running changeCompileGroup.
    QObject::connect(m_compileGroupPopUp, &QComboBox::activated, m_compileGroupPopUp,
        [this](int index) { changeCompileGroup(index); });
    groupRow->addWidget(m_compileGroupPopUp, 1);
    // The pop-up shows what is compiled without a label beside it; a screen reader, which reads a pop-up by its
    // value, reads it by this hidden one.
    auto* groupLabel = new QLabel(platform::localized("Compile"), &page);
    groupLabel->setBuddy(m_compileGroupPopUp);
    groupLabel->hide();
    m_compileGroupPopUp->setAccessibleName(platform::localized("Compile"));
    m_filterButton = new QToolButton(&page);
    m_filterButton->setObjectName(QStringLiteral("filterButton"));
    m_filterButton->setCheckable(true);
    m_filterButton->setIcon(QIcon::fromTheme(QStringLiteral("view-filter")));
    m_filterButton->setText(platform::localized("Filter"));
    m_filterButton->setToolTip(platform::localized("Filter"));
    QObject::connect(m_filterButton, &QToolButton::clicked, m_filterButton, [this] { showFilterPopover(); });
    groupRow->addWidget(m_filterButton);
    layout->addLayout(groupRow);

    // The option check boxes bound to project options; each rebuilds the list.
    const auto optionBox = [this](QWidget* parent, const char* title, const QString& key) {
        auto* box = new QCheckBox(platform::localized(title), parent);
        // The option's key doubles as the object name; fillPopUps reads it back from there to know
        // which option a box shows. A box under another name would be reset from the wrong option.
        box->setObjectName(key);
        QObject::connect(box, &QCheckBox::toggled, box, [this, key](bool on) {
            // The toggled signal also follows changes made in code. When the box already agrees
            // with the option there is nothing to store, and the list is not rebuilt.
            if (option(key).toBool() == on)
                return;
            setOption(key, on);
            updateContents();
        });
        m_optionBoxes.emplace_back(box);
        return box;
    };
    m_compileGroupOptionsHolder = new QWidget(&page);
    m_compileGroupOptionsHolder->setObjectName(QStringLiteral("compileGroupOptionsHolder"));
    auto* groupOptions = new QVBoxLayout(m_compileGroupOptionsHolder);
    groupOptions->setContentsMargins(0, 0, 0, 0);
    groupOptions->addWidget(optionBox(m_compileGroupOptionsHolder,
        "Include front and back matter (treat as whole draft)", PLMCompileProjectTreatCompileGroupAsWholeDraft));
    groupOptions->addWidget(
        optionBox(m_compileGroupOptionsHolder, "Include compile group text", PLMCompileProjectIncludeCompileGroupText));
    layout->addWidget(m_compileGroupOptionsHolder);
    m_compileSelectionOptionsHolder = new QWidget(&page);
    m_compileSelectionOptionsHolder->setObjectName(QStringLiteral("compileSelectionOptonsHolder"));
    auto* selectionOptions = new QVBoxLayout(m_compileSelectionOptionsHolder);
    selectionOptions->setContentsMargins(0, 0, 0, 0);
    selectionOptions->addWidget(optionBox(m_compileSelectionOptionsHolder, "Include subdocuments of selected documents",
        PLMCompileProjectIncludeSelectionDescendants));
    layout->addWidget(m_compileSelectionOptionsHolder);

    m_contentTableView = new platform::TableView(&page);
    m_contentTableView->setObjectName(QStringLiteral("contentTableView"));
    m_contentTableView->setAccessibleName(platform::localized("Contents"));
    for (const auto& [identifier, title, width] : {std::tuple {TitleColumn, "Title", 220.0},
             std::tuple {SectionTypeColumn, "Section Type", 140.0}, std::tuple {IncludeColumn, "Include", 50.0}}) {
        platform::TableColumn column;
        column.identifier = identifier;
        column.title = platform::localized(title);
        column.width = width;
        // Only the include column is made of check boxes. Its state comes from the item through
        // objectValue and drawCell, and a click is answered by the clicked handler below.
        column.checkBoxes = identifier == IncludeColumn;
        m_contentTableView->addTableColumn(column);
    }
    // The titles take the width the pane leaves; the include column keeps room for its whole header.
    QHeaderView* header = m_contentTableView->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(m_contentTableView->columnWithIdentifier(TitleColumn), QHeaderView::Stretch);
    const int include = m_contentTableView->columnWithIdentifier(IncludeColumn);
    header->resizeSection(include, std::max(header->sectionSize(include), header->sectionSizeHint(include)));
    m_contentTableView->setAllowsMultipleSelection(true);
    m_contentTableView->setDataSource(this);
    m_contentTableView->setDelegate(this);
    QObject::connect(
        m_contentTableView, &QAbstractItemView::clicked, m_contentTableView, [this](const QModelIndex& index) {
            // The row is checked against the current list because the model index comes from the
            // view. The include state is flipped from what the item says now, not from what the
            // cell last drew. A click in the title column does nothing beyond selecting.
            if (!index.isValid() || index.row() >= m_draftDocuments.size())
                return;
            const platform::TableColumn* column = m_contentTableView->tableColumnAt(index.column());
            if (column && column->identifier == IncludeColumn)
                changeIncludeInCompileFromCheckbox(index.row(), !m_draftDocuments.at(index.row())->includeInExport());
            else if (column && column->identifier == SectionTypeColumn)
                showPullDownMenuForRow(index.row());
        });
    layout->addWidget(m_contentTableView, 1);
    m_emptyLabel = new QLabel(&page);
    m_emptyLabel->setObjectName(QStringLiteral("contentsEmptyLabel"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_emptyLabel);
    m_frontAndBackMatter->buildViews(page);

    // The filter popover's view.
    m_filterPopoverView = new QWidget;
    m_filterPopoverView->setObjectName(QStringLiteral("filterPopoverView"));
    auto* filterLayout = new QVBoxLayout(m_filterPopoverView);
    filterLayout->addWidget(optionBox(m_filterPopoverView, "Filter contents", PLMCompileProjectFilterContents));
    filterLayout->addWidget(
        optionBox(m_filterPopoverView, "Exclude matching documents", PLMCompileProjectFilterExclude));
    m_filterTypePopUp = new QComboBox(m_filterPopoverView);
    m_filterTypePopUp->setObjectName(QStringLiteral("filterTypePopUp"));
    QObject::connect(
        m_filterTypePopUp, &QComboBox::activated, m_filterTypePopUp, [this](int index) { changeFilterType(index); });
    filterLayout->addWidget(m_filterTypePopUp);
    m_filterListPopUp = new QComboBox(m_filterPopoverView);
    m_filterListPopUp->setObjectName(QStringLiteral("filterListPopUp"));
    QObject::connect(m_filterListPopUp, &QComboBox::activated, m_filterListPopUp,
        [this](int index) { changeContentsFilter(index); });
    filterLayout->addWidget(m_filterListPopUp);
    auto* included = new QComboBox(m_filterPopoverView);
    included->setObjectName(PLMCompileProjectIncludedTag);
    // The position in this list is the stored value: 0 for included, 1 for excluded, 2 for all
    // documents. Reordering the titles would change the meaning of options saved in projects, and
    // a fourth title needs the upper limit in fillPopUps raised.
    included->addItems({platform::localized("Documents included in compile"),
        platform::localized("Documents excluded from compile"), platform::localized("All documents")});
    QObject::connect(included, &QComboBox::activated, included, [this](int index) {
        setOption(PLMCompileProjectIncludedTag, qint64(index));
        updateContents();
    });
    filterLayout->addWidget(included);
    // The popover keeps its content's own size.
    filterLayout->setSizeConstraint(QLayout::SetFixedSize);
}

// Brings the widgets in line with the cached menu entries and the stored options, never the other
// way round. Each widget is tested first, so the entries can be worked out before buildViews has
// made anything to show them in.
void PLMCompileContentsPane::fillPopUps()
{
    if (m_compileGroupPopUp)
        PLMCompileSheetMenus::fillComboBox(*m_compileGroupPopUp, m_compileGroupEntries, m_selectedCompileGroup);
    if (m_filterTypePopUp)
        PLMCompileSheetMenus::fillComboBox(*m_filterTypePopUp, m_filterTypeEntries, m_selectedFilterType);
    if (m_filterListPopUp) {
        PLMCompileSheetMenus::fillComboBox(*m_filterListPopUp, m_filterListEntries, m_selectedFilterList);
        m_filterListPopUp->setVisible(!m_filterListHidden);
    }
    for (const QPointer<QCheckBox>& box : m_optionBoxes) {
        if (box) {
            // Signals are blocked so that showing a stored value isn't taken for a choice by the
            // user, which would lead back through the box's handler to another rebuild of the
            // list.
            const QSignalBlocker blocker(box.data());
            box->setChecked(option(box->objectName()).toBool());
        }
    }
    if (m_filterPopoverView) {
        if (auto* included = m_filterPopoverView->findChild<QComboBox*>(PLMCompileProjectIncludedTag)) {
            const QSignalBlocker blocker(included);
            // A missing option reads as 0, the included documents. A value outside the list is
            // brought to the nearest end, so 7 shows as entry 2 and -1 as entry 0.
            included->setCurrentIndex(int(std::clamp<qint64>(option(PLMCompileProjectIncludedTag).toLongLong(), 0, 2)));
        }
    }
}

void PLMCompileContentsPane::synchronize()
{
    // The section type entries come first because the rows filled in by updateContentsTable take
    // their titles from them through pullDownForRow. The table comes after the menus and the front
    // and back matter settings.
    updateSectionTypePullDownAndMenuItems();
    updateCompileGroupMenu();
    updateContentsFilterMetaDataTypesInPopUp();
    updateContentsFilterOptionsPopUp();
    m_frontAndBackMatter->updateCurrentFrontAndBackMatterSettings();
    updateContentsTable();
    if (m_contentTableView)
        m_contentTableView->deselectAll();
}

// --- Compile group ----------------------------------------------------------------------------------------------

void PLMCompileContentsPane::updateCompileGroupMenu()
{
    using namespace compilecontentspane;
    m_compileGroupEntries.clear();
    PLMProjectPort* project = m_sheet.mainDocument();
    PLMBinderTree* binder = project ? PLMProjectBinderPort::of(project)->binderController() : nullptr;
    if (binder && binder->draftFolder()) {
        for (const PLMBinderDocumentPointer& item :
            PLMBinderController::binderDocumentsWithAllDescendants({binder->draftFolder()})) {
            // The draft folder is listed even when it is empty; other items are listed only when
            // they have children, since a single document makes no group.
            const bool isDraft = item == binder->draftFolder();
            if (!isDraft && item->binderChildren().isEmpty())
                continue;
            PLMCompileSheetMenuEntry entry;
            entry.title = item->menuTitleForMainDocument(project);
            entry.icon = PLMCompileSheetMenus::iconOf(PLMItemIconsPort::of(project)->iconForBinderDocument(item));
            // The draft's surroundings don't count as a step: an item at level 3 is indented by 2,
            // while levels 0 and 1 both give 0.
            entry.indentation = std::max(0, int(binder->levelOfBinderDocument(item)) - 1);
            // The draft is stored without an identifier, as a map holding only the collection flag
            // set to false. Other items add their unique ID, so the two can't be confused when the
            // stored map is compared.
            QVariantMap info {{isCollectionKey, false}};
            if (!isDraft)
                info.insert(identifierKey, item->uniqueID());
            entry.representedObject = info;
            m_compileGroupEntries << entry;
        }
    }
    m_compileGroupEntries << PLMCompileSheetMenuEntry::separatorEntry();
    PLMCompileSheetMenuEntry selection;
    selection.title = platform::localized("Current Selection");
    selection.icon = namedIcon("view-list-tree");
    // The current selection goes by a fixed identifier and counts as a collection.
    // updateContentsTable and indentationLevelForBinderDocument recognise it by that same
    // identifier.
    selection.representedObject
        = QVariantMap {{identifierKey, PLMCompileGroupCurrentSelectionIdentifier}, {isCollectionKey, true}};
    m_compileGroupEntries << selection;
    if (const QList<std::shared_ptr<PLMCollection>> collections = projectCollections(); !collections.isEmpty()) {
        m_compileGroupEntries << PLMCompileSheetMenuEntry::separatorEntry();
        for (const std::shared_ptr<PLMCollection>& collection : collections) {
            // The collection of the binder type is left out, as are null entries.
            if (!collection || collection->collectionType() == PLMCollection::BinderType)
                continue;
            PLMCompileSheetMenuEntry entry;
            entry.title = collection->title();
            entry.icon = namedIcon(collection->isSearchType() ? "edit-find" : "folder");
            entry.representedObject
                = QVariantMap {{identifierKey, collection->uniqueIdentifier()}, {isCollectionKey, true}};
            m_compileGroupEntries << entry;
        }
    }
    // Finds the entry for the stored group; the first equal map wins, and separators are passed
    // over. This only settles which entry the pop-up shows: the stored option itself is written in
    // changeCompileGroup.
    const QVariantMap stored = option(PLMCompileProjectGroupIdentifierInfo).toMap();
    for (int index = 0; index < m_compileGroupEntries.size(); ++index) {
        const PLMCompileSheetMenuEntry& entry = m_compileGroupEntries.at(index);
        if (!entry.separator && entry.representedObject.toMap() == stored) {
            m_selectedCompileGroup = index;
            break;
        }
    }
    if (m_selectedCompileGroup >= m_compileGroupEntries.size())
        m_selectedCompileGroup = -1;
    if (m_selectedCompileGroup < 0 && !m_compileGroupEntries.isEmpty())
        m_selectedCompileGroup = 0;
    fillPopUps();
}

// Stores the entry's whole map, which is the form updateCompileGroupMenu compares and the engine
// resolves. The table is rebuilt after the option is written, because it reads the group back from
// the options and not from the index.
void PLMCompileContentsPane::changeCompileGroup(int index)
{
    if (index < 0 || index >= m_compileGroupEntries.size() || m_compileGroupEntries.at(index).separator)
        return;
    m_selectedCompileGroup = index;
    setOption(PLMCompileProjectGroupIdentifierInfo, m_compileGroupEntries.at(index).representedObject.toMap());
    updateContentsTable();
}

// Returns the group whatever its kind, a folder, the draft or a collection, and tells the kind
// through isCollection, which may be null. Without an engine the flag is still set to false, so a
// caller can read it without checking the result first.
PLMBinderDocumentPointer PLMCompileContentsPane::currentCompileGroupIsCollection(bool* isCollection) const
{
    PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper();
    if (!engine) {
        if (isCollection)
            *isCollection = false;
        return nullptr;
    }
    return engine->compileGroupForIdentifierInfo_isCollection_updatedIdentifierInfo(
        option(PLMCompileProjectGroupIdentifierInfo).toMap(), isCollection);
}

// --- The list ---------------------------------------------------------------------------------------------------

PLMBinderDocumentList PLMCompileContentsPane::currentContents() const
{
    // The list is computed afresh from the group, the file type, the format and both sets of
    // options, so a change to any of these needs updateContentsTable to show. It is empty when
    // there is no engine or the stored group can't be resolved.
    PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper();
    const PLMBinderDocumentPointer group = currentCompileGroupIsCollection(nullptr);
    if (!engine || !group)
        return {};
    return engine
        ->binderDocumentWithDescendantsFromBinderDocument_inclusionType_compileFileType_formatIdentifier_projectCompileOptions_formatSettings(
            group, 2, m_sheet.selectedCompileFileType(), m_sheet.currentFormatIdentifier(),
            m_sheet.projectCompileOptions()->values(), m_sheet.formatSettingsValues());
}

void PLMCompileContentsPane::updateContentsTable()
{
    // Sorts the group into one of four cases: the current selection, another collection, the
    // draft, or a folder inside it. The option boxes, the front and back matter and the message
    // for an empty list all follow from that.
    bool isCollection = false;
    const PLMBinderDocumentPointer group = currentCompileGroupIsCollection(&isCollection);
    PLMProjectPort* project = m_sheet.mainDocument();
    PLMBinderTree* binder = project ? PLMProjectBinderPort::of(project)->binderController() : nullptr;
    const bool isDraft = group && binder && group == binder->draftFolder();
    const bool selectionGroup = isCollection && group
        && group->representedCollectionIdentifier() == PLMCompileGroupCurrentSelectionIdentifier;
    // A folder group is what remains when the group exists and is neither a collection nor the
    // draft. Only this case shows the compile group options.
    const bool folderGroup = group && !isCollection && !isDraft;
    m_showsGroupOptions = folderGroup;
    m_showsSelectionOptions = selectionGroup;
    placeOptionHolders();
    // The current selection never takes front and back matter, and a folder does only when it is
    // treated as the whole draft. The draft and other collections always allow it, and so does a
    // group that couldn't be resolved.
    m_allowFrontAndBackMatter = selectionGroup ? false
        : folderGroup                          ? option(PLMCompileProjectTreatCompileGroupAsWholeDraft).toBool()
                                               : true;
    m_frontAndBackMatter->setAllowed(m_allowFrontAndBackMatter);

    setDraftDocuments(currentContents());
    updateFilterButton();
    m_emptyMessage = platform::localized("No documents to compile.");
    // The filter is named first because it can empty any kind of group: with a filter on and the
    // current selection as the group, the message speaks of the filter and not of the selection.
    if (m_draftDocuments.isEmpty()) {
        if (option(PLMCompileProjectFilterContents).toBool())
            m_emptyMessage = platform::localized("No documents match current filter.");
        else if (selectionGroup)
            m_emptyMessage = platform::localized("No documents selected to compile.");
        else if (isCollection)
            m_emptyMessage = platform::localized("No documents to compile in collection.");
    }
    if (m_emptyLabel) {
        m_emptyLabel->setText(m_emptyMessage);
        m_emptyLabel->setVisible(m_draftDocuments.isEmpty());
    }
    fillPopUps();
}

void PLMCompileContentsPane::placeOptionHolders()
{
    if (m_compileGroupOptionsHolder)
        m_compileGroupOptionsHolder->setVisible(m_showsGroupOptions);
    if (m_compileSelectionOptionsHolder)
        m_compileSelectionOptionsHolder->setVisible(m_showsSelectionOptions);
}

// Puts a new list in place together with everything that depends on row numbers. The list must be
// replaced before the table reloads, as the table asks this pane for its rows and values.
void PLMCompileContentsPane::setDraftDocuments(const PLMBinderDocumentList& items)
{
    m_draftDocuments = items;
    // objectValue notices an outdated cache only by its length, so a new list with as many items
    // as the old one would keep the old indentations if this were left out.
    m_rowIndentations.clear();
    if (m_contentTableView) {
        // Old row numbers would point at other items in the new list. The selection is dropped
        // quietly, because selectionDidChange stands for a choice by the user and would end the
        // highlights of a layout box.
        m_contentTableView->withoutSelectionNotifications([this] { m_contentTableView->deselectAll(); });
        m_contentTableView->reloadData();
    }
    // The layout boxes follow the section types of the items.
    m_sheet.updateUsedSectionLayoutPreviews();
}

// The result is relative to the compile group and can be negative; objectValue raises such values
// to 0 before drawing.
qint64 PLMCompileContentsPane::indentationLevelForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    bool isCollection = false;
    const PLMBinderDocumentPointer group = currentCompileGroupIsCollection(&isCollection);
    if (group && isCollection) {
        // Collections are flat lists. Only the current selection with its subdocuments included
        // has a hierarchy worth showing, and there the level is measured from the selected items
        // by the engine.
        if (group->representedCollectionIdentifier() == PLMCompileGroupCurrentSelectionIdentifier
            && option(PLMCompileProjectIncludeSelectionDescendants).toBool())
            return PLMCompileDraftHelper::compileLevelForBinderDocumentInCurrentSelection_relativeToGroupBinderDoc(
                item, group);
        return 0;
    }
    PLMProjectPort* project = m_sheet.mainDocument();
    PLMBinderTree* binder = project ? PLMProjectBinderPort::of(project)->binderController() : nullptr;
    PLMCompileDraftHelper* engine = m_sheet.compileDraftHelper();
    if (!binder || !engine)
        return 0;
    const qint64 level = qint64(binder->levelOfBinderDocument(item));
    const QVariantMap settings = m_sheet.formatSettingsValues();
    const QVariantMap options = m_sheet.projectCompileOptions()->values();
    // The offset is filled in by the call that recognises the item. The back matter is asked only
    // when the front matter says no, so the offset used belongs to the part the item is in.
    qint64 offset = 0;
    if (engine
            ->binderDocumentIsPartOfFrontMatter_compileFileType_formatIdentifier_formatSettings_projectCompileOptions_levelOffset(
                item, m_sheet.selectedCompileFileType(), m_sheet.currentFormatIdentifier(), settings, options, &offset)
        || engine
               ->binderDocumentIsPartOfBackMatter_compileFileType_formatIdentifier_formatSettings_projectCompileOptions_levelOffset(
                   item, m_sheet.selectedCompileFileType(), m_sheet.currentFormatIdentifier(), settings, options,
                   &offset))
        return level - offset;
    if (!group)
        return level - 2;
    const bool isDraft = group == binder->draftFolder();
    // Items directly inside the draft are at level 2 and get 0. For a folder at level 3, a child
    // at level 4 gets 1, which leaves room for the folder's own row at 0; without the group's text
    // that row is missing, so the child moves back to 0.
    qint64 result = level - (isDraft ? 2 : qint64(binder->levelOfBinderDocument(group)));
    if (!isDraft && !option(PLMCompileProjectIncludeCompileGroupText).toBool())
        --result;
    return result;
}

platform::IndexSet PLMCompileContentsPane::selectedRows() const
{
    return m_contentTableView ? m_contentTableView->selectedRowIndexes() : platform::IndexSet();
}

void PLMCompileContentsPane::selectRows(const platform::IndexSet& rows)
{
    if (m_contentTableView)
        m_contentTableView->selectRowIndexes(rows);
}

// --- Section types ----------------------------------------------------------------------------------------------

void PLMCompileContentsPane::updateSectionTypePullDownAndMenuItems()
{
    // Builds two lists shared by all rows: one for plain documents, and one for items with
    // children that repeats the types as defaults for subdocuments. They hold no ticks;
    // pullDownForRow and contextMenuSectionTypeItems tick their own copies.
    m_leafItems.clear();
    PLMCompileSheetMenuEntry structure;
    structure.title = platform::localized("Structure-Based");
    // Structure-Based is stored as an empty string. The value has to be a valid variant all the
    // same, because entries without a valid one are skipped when the ticks are set.
    structure.representedObject = QString();
    m_leafItems << structure << PLMCompileSheetMenuEntry::separatorEntry();
    if (PLMProjectPort* project = m_sheet.mainDocument()) {
        for (const QVariant& value : PLMProjectMetadataModelsPort::of(project)->sectionTypesModel().sectionTypes()) {
            const QVariantMap type = value.toMap();
            PLMCompileSheetMenuEntry entry;
            entry.title = type.value(QStringLiteral("Name")).toString();
            if (entry.title.isEmpty())
                entry.title = platform::localized("(Unnamed section type)");
            entry.representedObject = type.value(QStringLiteral("Identifier")).toString();
            m_leafItems << entry;
        }
    }
    m_groupItems = m_leafItems;
    m_groupItems << PLMCompileSheetMenuEntry::separatorEntry()
                 << PLMCompileSheetMenuEntry::header(
                        platform::localized("Default Subdocument Type"), DefaultSubdocumentTag);
    // The copies differ from the originals in their tag, and the tag decides whether a choice sets
    // the item's own type or the default type of its subdocuments. An identifier alone wouldn't
    // tell, as it occurs in both halves.
    for (const PLMCompileSheetMenuEntry& leaf : std::as_const(m_leafItems)) {
        if (leaf.separator)
            continue;
        PLMCompileSheetMenuEntry entry = leaf;
        entry.tag = DefaultSubdocumentTag;
        entry.indentation = 1;
        m_groupItems << entry;
    }
    if (m_contentTableView)
        m_contentTableView->reloadData();
}

// Names the nearest ancestor that sets a default type for its subdocuments. The item's own default
// is not considered, as it applies to the items below it.
QString PLMCompileContentsPane::structureBasedTitleForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    PLMProjectPort* project = m_sheet.mainDocument();
    for (PLMBinderDocumentPointer parent = item->binderParent(); parent; parent = parent->binderParent()) {
        if (!parent->defaultSubdocumentSectionType().isEmpty())
            return platform::localized("Structure-Based (from \"%1\")")
                .arg(parent->displayTitleForMainDocument(project));
    }
    return platform::localized("Structure-Based");
}

// Works out the menu and the cell title of a row from the item's present state. An invalid row
// gives an empty pull-down, which callers can recognise by its lack of items.
PLMCompileContentsPane::PullDown PLMCompileContentsPane::pullDownForRow(int row) const
{
    PullDown pullDown;
    if (row < 0 || row >= m_draftDocuments.size())
        return pullDown;
    const PLMBinderDocumentPointer& item = m_draftDocuments.at(row);
    PLMProjectPort* project = m_sheet.mainDocument();
    PLMCompileSheetMenuEntry blank;
    // A blank entry takes position 0, so the real choices begin at 1.
    // changeSectionTypeFromPullDown counts the same way and rejects 0, and showPullDownMenuForRow
    // takes the blank out again.
    pullDown.items << blank;
    pullDown.items << (compilecontentspane::isLeafWithoutChildren(item) ? m_leafItems : m_groupItems);
    const QString wanted = item->sectionType();
    // An item without a type of its own shows the name of the type its place in the structure
    // gives it. levelBased records this, so that drawCell can set the name apart and the loop
    // below leaves the title alone.
    if (wanted.isEmpty()) {
        pullDown.levelBased = true;
        if (project)
            pullDown.title = PLMProjectMetadataModelsPort::of(project)
                                 ->sectionTypesModel()
                                 .sectionTypeInfoForBinderDocument(*item)
                                 .value(QStringLiteral("Name"))
                                 .toString();
    }
    const QString wantedDefault = item->defaultSubdocumentSectionType();
    for (PLMCompileSheetMenuEntry& entry : pullDown.items) {
        if (entry.separator || !entry.representedObject.isValid())
            continue;
        const QString value = entry.representedObject.toString();
        // The two halves are ticked independently, so a menu can show two ticks. An empty default
        // ticks Structure-Based in the lower half, whereas an empty type of the item's own ticks
        // nothing in the upper half.
        if (entry.tag == DefaultSubdocumentTag) {
            entry.ticked = value == wantedDefault;
            continue;
        }
        entry.ticked = !wanted.isEmpty() && value == wanted;
        if (entry.ticked && pullDown.title.isEmpty() && !pullDown.levelBased)
            pullDown.title = entry.title;
    }
    // Reached when the item's type is no longer among the project's types, when the structure
    // gives a type without a name, or when there is no project to ask.
    if (pullDown.title.isEmpty())
        pullDown.title = platform::localized("Unknown");
    // Position 1 is Structure-Based: the blank entry precedes it and it opens both shared lists.
    // Only this row's copy gets the longer title; adding an entry before it in those lists would
    // rename the wrong one.
    if (pullDown.items.size() > 1)
        pullDown.items[1].title = structureBasedTitleForBinderDocument(item);
    return pullDown;
}

// Relies on the list holding descendants right after their ancestor and stops at the first row
// that isn't one. With a folder in row 2, its child in 3, a grandchild in 4 and a sibling in 5,
// the result is 3 and 4. The row must be valid.
QList<int> PLMCompileContentsPane::rowsOfDescendantsFollowing(int row) const
{
    QList<int> rows;
    const PLMBinderDocument* ancestor = m_draftDocuments.at(row).get();
    for (int next = row + 1; next < m_draftDocuments.size(); ++next) {
        if (!compilecontentspane::isDescendantOf(m_draftDocuments.at(next), ancestor))
            break;
        rows << next;
    }
    return rows;
}

void PLMCompileContentsPane::reloadSectionTypeRows(const QList<int>& rows)
{
    if (!m_contentTableView)
        return;
    platform::IndexSet set;
    for (int row : rows)
        set.add(row);
    const int column = m_contentTableView->columnWithIdentifier(SectionTypeColumn);
    m_contentTableView->reloadDataForRowIndexes(set, platform::IndexSet {column});
}

// The pull-down is built again here instead of being passed in, so the index is checked against
// the entries as they are now. Position 0 is the blank title and, like separators and disabled
// entries, is no choice.
void PLMCompileContentsPane::changeSectionTypeFromPullDown(int row, int itemIndex)
{
    if (row < 0 || row >= m_draftDocuments.size())
        return;
    const PullDown pullDown = pullDownForRow(row);
    if (itemIndex <= 0 || itemIndex >= pullDown.items.size())
        return;
    const PLMCompileSheetMenuEntry& chosen = pullDown.items.at(itemIndex);
    if (chosen.separator || !chosen.enabled)
        return;
    const PLMBinderDocumentPointer& item = m_draftDocuments.at(row);
    const QString value = chosen.representedObject.toString();
    QList<int> rows {row};
    if (chosen.tag == DefaultSubdocumentTag) {
        item->setDefaultSubdocumentSectionType(value);
        // A new default changes the type of descendants that follow the structure, so their cells
        // need redrawing too. Setting the item's own type affects only its own cell.
        rows << rowsOfDescendantsFollowing(row);
    } else {
        item->setSectionType(value);
    }
    reloadSectionTypeRows(rows);
    m_sheet.updateUsedSectionLayoutPreviews();
}

// The ticks show the type of the first selected row, even when the others differ. Unlike in a
// row's own pull-down, Structure-Based is ticked here when that item has no type of its own.
PLMCompileSheetMenuEntries PLMCompileContentsPane::contextMenuSectionTypeItems() const
{
    const platform::IndexSet selected = selectedRows();
    bool anyLeaf = false;
    for (qsizetype row : selected) {
        if (row < m_draftDocuments.size() && compilecontentspane::isLeafWithoutChildren(m_draftDocuments.at(row)))
            anyLeaf = true;
    }
    // One plain document in the selection is enough to take away the subdocument defaults, since a
    // default applied to the whole selection would have no meaning for it.
    PLMCompileSheetMenuEntries items = anyLeaf ? m_leafItems : m_groupItems;
    const QString firstType
        = selected.isEmpty() ? QString() : m_draftDocuments.value(selected.toList().first())->sectionType();
    for (PLMCompileSheetMenuEntry& entry : items) {
        // The upper entries are indented beneath the Section Type caption that menuForRows adds.
        // The subdocument half keeps the indentation it has, so its header stays at the outer
        // edge.
        if (entry.tag != DefaultSubdocumentTag)
            entry.indentation = std::max(entry.indentation, 1);
        entry.ticked = !selected.isEmpty() && !entry.separator && entry.representedObject.isValid()
            && entry.representedObject.toString() == firstType && entry.tag != DefaultSubdocumentTag;
    }
    return items;
}

void PLMCompileContentsPane::changeSectionTypeFromMenu(const PLMCompileSheetMenuEntry& chosen)
{
    const QList<qsizetype> selected = selectedRows().toList();
    if (selected.isEmpty())
        return;
    const QString value = chosen.representedObject.toString();
    QList<int> rows;
    for (qsizetype row : selected) {
        if (row >= m_draftDocuments.size())
            continue;
        if (chosen.tag == DefaultSubdocumentTag) {
            m_draftDocuments.at(row)->setDefaultSubdocumentSectionType(value);
            // With a folder and its child both selected, the child's row is collected twice;
            // reloadSectionTypeRows gathers the rows in an index set before reloading.
            rows << rowsOfDescendantsFollowing(int(row));
        } else {
            m_draftDocuments.at(row)->setSectionType(value);
        }
        rows << int(row);
    }
    reloadSectionTypeRows(rows);
    m_sheet.updateUsedSectionLayoutPreviews();
}

void PLMCompileContentsPane::showPullDownMenuForRow(int row)
{
    const PullDown pullDown = pullDownForRow(row);
    QMenu menu(m_contentTableView);
    PLMCompileSheetMenuEntries items = pullDown.items;
    // The blank title entry has no place in the open menu. Removing it shifts the positions by
    // one, so the first entry of the menu, index 0, is passed on as position 1 of the pull-down.
    items.removeFirst();
    PLMCompileSheetMenus::fillMenu(
        menu, items, [this, row](int index) { changeSectionTypeFromPullDown(row, index + 1); });
    menu.exec(QCursor::pos());
}

// --- Inclusion --------------------------------------------------------------------------------------------------

void PLMCompileContentsPane::changeIncludeInCompileFromCheckbox(int row, bool on)
{
    if (row < 0 || row >= m_draftDocuments.size())
        return;
    PLMBinderDocumentList items {m_draftDocuments.at(row)};
    // With the Option key held the change spreads. If rows 2 and 5 are selected, a click on 5
    // changes both, while a click on row 3, outside the selection, changes the entire list. A
    // selection of one row also counts as none. Without the hook a click changes only its own row.
    if (m_hooks.modifierFlags && (m_hooks.modifierFlags() & platform::ModifierFlag::Option)) {
        const platform::IndexSet selected = selectedRows();
        items.clear();
        if (selected.count() >= 2 && selected.contains(row)) {
            for (qsizetype index : selected)
                items << m_draftDocuments.value(index);
        } else {
            items = m_draftDocuments;
        }
    }
    // All items receive the same new state instead of being flipped one by one, so a mixed
    // selection ends up uniform.
    for (const PLMBinderDocumentPointer& item : std::as_const(items)) {
        if (item)
            item->setIncludeInExport(on);
    }
    // The rows are only redrawn, not computed again, so a document that has just been excluded
    // isn't taken off the list by this method.
    if (m_contentTableView)
        m_contentTableView->reloadData();
}

void PLMCompileContentsPane::changeIncludeInCompileFromMenu()
{
    const QList<qsizetype> selected = selectedRows().toList();
    if (selected.isEmpty())
        return;
    // The first selected row decides for all of them: if it is included and the next one is not,
    // both end up excluded. menuForRows shows the state of that same row as the tick, so choosing
    // the command turns the tick over.
    const bool include = !m_draftDocuments.value(selected.first())->includeInExport();
    for (qsizetype row : selected) {
        if (row < m_draftDocuments.size())
            m_draftDocuments.at(row)->setIncludeInExport(include);
    }
    if (m_contentTableView)
        m_contentTableView->reloadData();
}

// --- Table ------------------------------------------------------------------------------------------------------

int PLMCompileContentsPane::numberOfRows(platform::TableView&)
{
    return int(m_draftDocuments.size());
}

QVariant PLMCompileContentsPane::objectValue(platform::TableView&, const platform::TableColumn* column, int row)
{
    if (!column || row < 0 || row >= m_draftDocuments.size())
        return {};
    const PLMBinderDocumentPointer& item = m_draftDocuments.at(row);
    if (column->identifier == TitleColumn) {
        // The indentations are worked out for all rows at once, on the first title asked for after
        // a new list. Each one has to resolve the compile group again, which would be wasteful
        // every time a cell is drawn.
        if (m_rowIndentations.size() != m_draftDocuments.size()) {
            m_rowIndentations.clear();
            for (const PLMBinderDocumentPointer& entry : std::as_const(m_draftDocuments))
                m_rowIndentations << std::max<qint64>(0, indentationLevelForBinderDocument(entry));
        }
        const QString title = item->displayTitleForMainDocument(m_sheet.mainDocument());
        // Four spaces stand for one level, so an item at level 2 has eight spaces before its
        // title.
        return QString(QString(int(m_rowIndentations.at(row)) * 4, QLatin1Char(' ')) + title);
    }
    if (column->identifier == SectionTypeColumn)
        return pullDownForRow(row).title;
    return item->includeInExport();
}

// Draws the include and section type cells itself and returns true for them; title cells get
// false, and their text comes from objectValue.
bool PLMCompileContentsPane::drawCell(platform::TableView& view, QPainter& painter, const QStyleOptionViewItem& option,
    const platform::TableColumn* column, int row)
{
    if (!column || row < 0 || row >= m_draftDocuments.size())
        return false;
    if (column->identifier == IncludeColumn) {
        QStyleOptionButton box;
        box.rect = option.rect;
        // The box is painted from the item's state, so it follows changes made from the menu or
        // with the Option key once the table is reloaded.
        box.state = QStyle::State_Enabled
            | (m_draftDocuments.at(row)->includeInExport() ? QStyle::State_On : QStyle::State_Off);
        view.style()->drawControl(QStyle::CE_CheckBox, &box, &painter, &view);
        return true;
    }
    if (column->identifier == SectionTypeColumn) {
        // The structure's own type shows in placeholder italics.
        const PullDown pullDown = pullDownForRow(row);
        QFont font = option.font;
        font.setItalic(pullDown.levelBased);
        // The font and colour are changed for this cell only; without restoring the painter they
        // would carry over into whatever it draws next.
        painter.save();
        painter.setFont(font);
        painter.setPen(pullDown.levelBased ? option.palette.color(QPalette::PlaceholderText)
                                           : option.palette.color(QPalette::Text));
        painter.drawText(
            option.rect.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, pullDown.title + QStringLiteral(" ▾"));
        painter.restore();
        return true;
    }
    return false;
}

QMenu* PLMCompileContentsPane::menuForRows(platform::TableView& view, const platform::IndexSet& rows)
{
    if (rows.isEmpty())
        return nullptr;
    auto* menu = new QMenu(&view);
    // The menu is handed to the caller and deletes itself when it closes; the view is its parent
    // and would otherwise keep every menu ever opened.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* include
        = menu->addAction(platform::localized("Include in Compile"), [this] { changeIncludeInCompileFromMenu(); });
    include->setCheckable(true);
    // The commands act on the table's selection and not on the rows passed in, so the tick and the
    // enabled state are taken from the selection too.
    const QList<qsizetype> selected = selectedRows().toList();
    include->setChecked(!selected.isEmpty() && m_draftDocuments.value(selected.first())->includeInExport());
    include->setEnabled(!selected.isEmpty());
    menu->addSeparator();
    menu->addAction(platform::localized("Section Type"))->setEnabled(false);
    const PLMCompileSheetMenuEntries items = contextMenuSectionTypeItems();
    // The entries are captured by value, because the choice is made after this method has
    // returned. The index then refers to the very list the menu was filled from, even if the
    // shared lists have been rebuilt meanwhile.
    PLMCompileSheetMenus::fillMenu(
        *menu, items, [this, items](int index) { changeSectionTypeFromMenu(items.at(index)); });
    return menu;
}

void PLMCompileContentsPane::selectionDidChange(platform::TableView&)
{
    // Choosing rows ends the highlights of a chosen layout box.
    if (m_hooks.selectionDidChange)
        m_hooks.selectionDidChange();
}

// Only rows the hook picks out are painted here, on a white base with the attention highlight. For
// all others, and when no hook is set, it returns false without painting.
bool PLMCompileContentsPane::drawRowBackground(
    platform::TableView&, QPainter& painter, const QRect& rect, int row, bool selected)
{
    if (row < 0 || row >= m_draftDocuments.size() || !m_hooks.drawsAttentionHighlight
        || !m_hooks.drawsAttentionHighlight(m_draftDocuments.at(row)))
        return false;
    JXTableRowView rowView;
    rowView.setDrawsAttentionHighlight(true);
    rowView.drawBackground(painter, QRectF(rect), 0, QColor(Qt::white), selected, false);
    return true;
}

bool PLMCompileContentsPane::keyDown(platform::TableView&, const platform::Event& event)
{
    // Escape closes an open popover first; otherwise the window cancels.
    if (event.keyCode == platform::KeyCode::Escape) {
        m_sheet.cancelOperation();
        return true;
    }
    return false;
}

// --- Popovers ---------------------------------------------------------------------------------------------------

void PLMCompileContentsPane::showFilterPopover()
{
    // The popover is made at the first use and kept, so buildViews must have run before. The view
    // is sized before it is handed over.
    if (!m_filterPopover) {
        m_filterPopover = std::make_unique<platform::Popover>();
        m_filterPopover->setBehavior(platform::Popover::Behavior::Transient);
        m_filterPopoverView->adjustSize();
        m_filterPopover->setContentView(m_filterPopoverView);
    }
    QWidget* anchor = m_filterButton;
    // The button's geometry is given in its parent's coordinates, so the parent has to be passed
    // as the view the rectangle belongs to; with the button itself the popover would appear
    // displaced.
    if (anchor && anchor->parentWidget())
        m_filterPopover->showRelativeToRect_ofView_preferredEdge(
            QRectF(anchor->geometry()), anchor->parentWidget(), platform::RectEdge::MaxY);
    // A checkable button has already switched its checked state when the click arrives here,
    // although opening the popover changes no option.
    updateFilterButton();
}

// Returns whether there was a popover to close, so a caller can tell if the request to close was
// used up.
bool PLMCompileContentsPane::closeCurrentPopover()
{
    if (!m_currentPopover)
        return false;
    // Closing can lead to popoverDidClose, which sets the member to null, so the call is made
    // through a copy.
    platform::Popover* popover = m_currentPopover;
    popover->close();
    return true;
}

void PLMCompileContentsPane::popoverDidShow(platform::Popover* popover)
{
    // The notification can come from any popover, even before the sheet has a window, so this is
    // checked before the window is asked for.
    if (!popover || !m_sheet.isWindowLoaded())
        return;
    // Only a popover that hangs from the sheet's own top-level window is remembered. While it is
    // open the Cancel button's key is switched off, so that the same key press doesn't dismiss the
    // sheet as well; popoverDidClose switches it on again.
    if (popover->parentWindow() && popover->parentWindow()->window() == m_sheet.window()->window()) {
        m_currentPopover = popover;
        m_sheet.setCancelKeyEquivalentEnabled(false);
    }
}

void PLMCompileContentsPane::popoverDidClose(platform::Popover* popover)
{
    // The close of a popover other than the remembered one is ignored. If a second popover opened
    // after the first, the first one's closing leaves the cancel key off until the second has gone
    // too.
    if (m_currentPopover && m_currentPopover == popover) {
        m_currentPopover = nullptr;
        m_sheet.setCancelKeyEquivalentEnabled(true);
    }
}
