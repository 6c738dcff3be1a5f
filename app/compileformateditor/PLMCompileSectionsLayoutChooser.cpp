/*
 * Lets the user give each section type of a project one of the layouts of a compile format. The
 * types are listed on the left and the layouts shown as boxes on the right. m_sectionLayoutsMap,
 * from type identifier to layout identifier, is the working copy: choosing a box or a menu item
 * writes to it, and the controller receives it when saveLayoutsMap runs. Selecting types
 * highlights their layout, and selecting a layout assigns it to the types, so two flags keep one
 * direction from setting off the other. The controller must be set before
 * updateWithSectionLayoutsMap fills the lists, because types, layouts and previews come from it.
 */
#include "PLMCompileSectionsLayoutChooser.h"

#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMCompileDraftSheetPort.h"
#include "framework/controls/JXPushButtons.h"
#include "framework/foundation/JXColorPlmAppKitAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSet>
#include <QSplitter>
#include <QVBoxLayout>

namespace compilesectionslayoutchooser {

const QString IdentifierKey = QStringLiteral("Identifier");
const QString NameKey = QStringLiteral("Name");
// The role under which a list row carries its section type's identifier; the row's text is just
// the display name.
constexpr int IdentifierRole = Qt::UserRole;

// The result is an empty string when the value is no map or has no identifier, so callers that
// need a real one have to test for that.
QString nonEmptyIdentifier(const QVariant& layout)
{
    return layout.toMap().value(PLMSectionLayoutIdentifier).toString();
}

} // namespace compilesectionslayoutchooser

PLMCompileSectionsLayoutChooser::PLMCompileSectionsLayoutChooser()
    : m_layoutsView(std::make_unique<JXSectionLayoutsView>())
{
    buildView();
}

PLMCompileSectionsLayoutChooser::~PLMCompileSectionsLayoutChooser()
{
    // The layouts view is cut off from this object first, so that it cannot ask for sections or
    // report a selection while the rest is being taken down.
    m_layoutsView->setDataSource(nullptr);
    m_layoutsView->setDelegate(nullptr);
    // The cast gives the address of the delegate base, which in a class with several bases need
    // not be the same as this.
    platform::NotificationCenter::defaultCenter().removeObserver(static_cast<PLMSectionLayoutsViewDelegate*>(this));
    if (m_helpPopover)
        m_helpPopover->setDelegate(nullptr);
    m_compileDraftSheetController = nullptr;
    if (m_sectionTypesTableView)
        m_sectionTypesTableView->clear();
    // The compile window may hold the page while it shows: it goes with whichever goes first.
    if (m_view && m_view->parent())
        m_view.release()->deleteLater();
}

void PLMCompileSectionsLayoutChooser::install()
{
    // The compile window obtains its chooser through the port, so this has to run before a chooser
    // is first asked for. Each call of the factory makes a fresh chooser that belongs to the
    // caller.
    PLMCompileDraftSheetPort::setLayoutsChooserFactory(
        [] { return std::make_unique<PLMCompileSectionsLayoutChooser>(); });
}

// --- The page ---------------------------------------------------------------------------------------------------

void PLMCompileSectionsLayoutChooser::buildView()
{
    using namespace compilesectionslayoutchooser;
    m_view = std::make_unique<QWidget>();
    m_view->setObjectName(QStringLiteral("sectionLayoutsChooserView"));
    auto* layout = new QVBoxLayout(m_view.get());
    m_formatNameLabel = new QLabel(m_view.get());
    m_formatNameLabel->setObjectName(QStringLiteral("formatNameLabel"));
    QFont bold = m_formatNameLabel->font();
    bold.setBold(true);
    m_formatNameLabel->setFont(bold);
    layout->addWidget(m_formatNameLabel);

    m_splitView = new QSplitter(Qt::Horizontal, m_view.get());
    m_splitView->setObjectName(QStringLiteral("sectionLayoutsChooserSplitView"));
    m_splitView->setChildrenCollapsible(false);
    auto* typesHolder = new QWidget(m_splitView);
    typesHolder->setObjectName(QStringLiteral("sectionTypesHolder"));
    typesHolder->setMinimumSize(200, 400);
    typesHolder->setAutoFillBackground(true);
    QPalette sourceList = typesHolder->palette();
    sourceList.setColor(QPalette::Window, JXColorPlmAppKitAdditions::plumenerSourceListBackgroundColor());
    sourceList.setColor(QPalette::Base, JXColorPlmAppKitAdditions::plumenerSourceListBackgroundColor());
    typesHolder->setPalette(sourceList);
    auto* typesLayout = new QVBoxLayout(typesHolder);
    typesLayout->setContentsMargins(0, 0, 0, 0);
    auto* typesTitle = new QLabel(platform::localized("Section Types"), typesHolder);
    typesTitle->setContentsMargins(8, 6, 8, 2);
    typesLayout->addWidget(typesTitle);
    m_sectionTypesTableView = new QListWidget(typesHolder);
    m_sectionTypesTableView->setObjectName(QStringLiteral("sectionTypesTableView"));
    m_sectionTypesTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_sectionTypesTableView->setSpacing(4);
    m_sectionTypesTableView->setFrameShape(QFrame::NoFrame);
    m_sectionTypesTableView->setPalette(sourceList);
    // With this policy the list sends customContextMenuRequested in place of opening a menu
    // itself, which lets the handler below settle the selection first.
    m_sectionTypesTableView->setContextMenuPolicy(Qt::CustomContextMenu);
    typesLayout->addWidget(m_sectionTypesTableView, 1);
    m_tableContextualMenu = new QMenu(m_sectionTypesTableView);
    m_tableContextualMenu->setObjectName(QStringLiteral("sectionTypesContextualMenu"));
    // The check marks are worked out each time the menu opens, since the selection or the
    // assignments may have changed since it was filled.
    QObject::connect(m_tableContextualMenu, &QMenu::aboutToShow, m_tableContextualMenu, [this] { menuNeedsUpdate(); });
    QObject::connect(m_sectionTypesTableView, &QListWidget::customContextMenuRequested, m_sectionTypesTableView,
        [this](const QPoint& at) {
            // The clicked row joins the selection when it is outside it; no rows, no menu.
            QListWidgetItem* clicked = m_sectionTypesTableView->itemAt(at);
            if (clicked && !clicked->isSelected()) {
                m_sectionTypesTableView->clearSelection();
                clicked->setSelected(true);
            }
            if (m_sectionTypesTableView->selectedItems().isEmpty())
                return;
            // The position is in the coordinates of the list's viewport, as itemAt expects, so the
            // viewport has to do the conversion to screen coordinates.
            m_tableContextualMenu->popup(m_sectionTypesTableView->viewport()->mapToGlobal(at));
        });
    QObject::connect(m_sectionTypesTableView, &QListWidget::itemSelectionChanged, m_sectionTypesTableView, [this] {
        // Rebuilding the list or selecting rows in code raises m_updatingTypeList, and the code
        // that does so brings the layouts up to date afterwards, once.
        if (!m_updatingTypeList)
            updateSelectedLayoutForCurrentTypeSelection();
    });

    auto* layoutsBackground = new QWidget(m_splitView);
    layoutsBackground->setObjectName(QStringLiteral("layoutsBackgroundView"));
    layoutsBackground->setMinimumSize(300, 400);
    auto* layoutsLayout = new QVBoxLayout(layoutsBackground);
    layoutsLayout->setContentsMargins(0, 0, 0, 0);
    m_sectionLayoutsLabel = new QLabel(layoutsBackground);
    m_sectionLayoutsLabel->setObjectName(QStringLiteral("sectionLayoutsLabel"));
    m_sectionLayoutsLabel->setAlignment(Qt::AlignCenter);
    m_sectionLayoutsLabel->setContentsMargins(8, 6, 8, 2);
    layoutsLayout->addWidget(m_sectionLayoutsLabel);
    m_layoutsView->setShowsTitles(true);
    m_layoutsView->setAllowsSelection(true);
    m_layoutsView->setLayoutAppearance(0);
    m_layoutsView->setMaxBoxWidth(500);
    m_layoutsView->setDataSource(this);
    m_layoutsView->setDelegate(this);
    layoutsBackground->setAutoFillBackground(true);
    QPalette layoutsColours = layoutsBackground->palette();
    // The background takes the layouts view's own colour, so the label above the boxes and the
    // boxes look like one surface.
    layoutsColours.setColor(QPalette::Window, m_layoutsView->backgroundColor());
    layoutsBackground->setPalette(layoutsColours);
    layoutsLayout->addWidget(m_layoutsView->view(), 1);
    // The stretch factors and sizes below go by position: 0 is the list of types and 1 the
    // layouts. When the window grows, the layouts get the extra width and the list keeps its own.
    m_splitView->addWidget(typesHolder);
    m_splitView->addWidget(layoutsBackground);
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);
    m_splitView->setSizes({240, 600});
    m_splitView->setStyleSheet(QStringLiteral("QSplitter::handle { background-color: rgb(189, 194, 199); }"));
    m_splitView->setHandleWidth(1);
    layout->addWidget(m_splitView, 1);

    auto* buttons = new QHBoxLayout;
    m_toggleUnusedTypesButton = new QPushButton(m_view.get());
    m_toggleUnusedTypesButton->setObjectName(QStringLiteral("toggleUnusedTypesButton"));
    QObject::connect(m_toggleUnusedTypesButton, &QPushButton::clicked, m_toggleUnusedTypesButton,
        [this] { toggleShowUnusedSectionTypes(); });
    buttons->addWidget(m_toggleUnusedTypesButton);
    m_helpButton = new QPushButton(QStringLiteral("?"), m_view.get());
    m_helpButton->setObjectName(QStringLiteral("sectionLayoutsHelpButton"));
    m_helpButton->setToolTip(platform::localized("How section layouts are assigned"));
    // Using the height of the size hint as the width makes the button about square around its
    // question mark.
    m_helpButton->setFixedWidth(m_helpButton->sizeHint().height());
    QObject::connect(m_helpButton, &QPushButton::clicked, m_helpButton, [this] { showHelpPopover(); });
    buttons->addWidget(m_helpButton);
    buttons->addStretch(1);
    m_cancelButton = JXPushButtons::make(platform::localized("Cancel"), m_view.get(),
        QStringLiteral("sectionLayoutsCancelButton"), [this] { cancel(); });
    buttons->addWidget(m_cancelButton);
    // The ampersand is the title's own, not a mnemonic mark.
    m_saveButton = new QPushButton(
        platform::localized("Save & Close").replace(QLatin1Char('&'), QStringLiteral("&&")), m_view.get());
    m_saveButton->setObjectName(QStringLiteral("sectionLayoutsSaveButton"));
    m_saveButton->setDefault(true);
    QObject::connect(m_saveButton, &QPushButton::clicked, m_saveButton, [this] { saveLayoutsMap(); });
    buttons->addWidget(m_saveButton);
    layout->addLayout(buttons);

    // Appearing selects the first type and shows its layout.
    class ShowWatcher : public QObject {
    public:
        // As a child of the page the watcher is deleted with it, so nobody has to keep a pointer
        // to it.
        ShowWatcher(QWidget& page, PLMCompileSectionsLayoutChooser& chooser)
            : QObject(&page)
            , m_chooser(chooser)
        {
            page.installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Show)
                m_chooser.viewWillAppear();
            // The event is only observed: false lets the page handle it as usual.
            return false;
        }

    private:
        PLMCompileSectionsLayoutChooser& m_chooser;
    };
    new ShowWatcher(*m_view, *this);
}

// The chooser keeps ownership, so the caller may place the page in a window but must not delete
// it.
QWidget* PLMCompileSectionsLayoutChooser::view()
{
    return m_view.get();
}

QWidget* PLMCompileSectionsLayoutChooser::defaultFirstResponder()
{
    return m_sectionTypesTableView;
}

// Runs each time the page is shown and starts again at the first type, so a selection from an
// earlier showing does not survive. With an empty list it returns at once and leaves the toggle
// button as it was.
void PLMCompileSectionsLayoutChooser::viewWillAppear()
{
    if (!m_sectionTypesTableView || m_sectionTypesTableView->count() == 0)
        return;
    m_sectionTypesTableView->clearSelection();
    m_sectionTypesTableView->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
    m_sectionTypesTableView->scrollToItem(m_sectionTypesTableView->item(0));
    updateSelectedLayoutForCurrentTypeSelection();
    // Compares two counts, not their contents. With 3 types used out of 5 there is something to
    // show or hide and the button is enabled; with 5 out of 5, or with no controller, it is
    // disabled.
    const bool someUnused = m_compileDraftSheetController
        && m_compileDraftSheetController->sectionLayouts().usedSectionTypes().size()
            < m_compileDraftSheetController->projectSectionTypes().size();
    m_toggleUnusedTypesButton->setEnabled(someUnused);
}

// --- What the compile window calls ------------------------------------------------------------------------------

void PLMCompileSectionsLayoutChooser::setCompileDraftSheetController(PLMCompileDraftSheetPort* controller)
{
    m_compileDraftSheetController = controller;
    if (controller)
        updateToggleShowUnusedSectionTypesButton();
}

void PLMCompileSectionsLayoutChooser::setFormatName(const QString& name)
{
    m_formatName = name;
    if (m_formatNameLabel)
        m_formatNameLabel->setText(name.isEmpty() ? platform::localized("Assign Section Layouts")
                                                  : platform::localized("Assign Section Layouts for \"%1\"").arg(name));
}

void PLMCompileSectionsLayoutChooser::setSeparatorsFont(const std::optional<QFont>& font)
{
    // Kept as well as passed on, because updatePreviews hands it to the layouts view again before
    // it reloads.
    m_separatorsFont = font;
    m_layoutsView->setSeparatorsFont(font);
    m_layoutsView->reloadData();
}

// Starts over from a saved map. The types and previews are rebuilt first, since the last step
// looks up rows and boxes in them. Records lacking either identifier are dropped, and their types
// then read as As-Is through layoutForType. If a type occurs twice, the later record wins.
void PLMCompileSectionsLayoutChooser::updateWithSectionLayoutsMap(const QVariantList& map)
{
    updateSectionTypesList();
    updatePreviews();
    updateTableContextualMenu();
    m_sectionLayoutsMap.clear();
    for (const QVariant& value : map) {
        const QVariantMap record = value.toMap();
        const QString type = record.value(PLMSectionLayoutsMapSectionTypeIdentifier).toString();
        const QString layout = record.value(PLMSectionLayoutsMapSectionLayoutIdentifier).toString();
        if (!type.isEmpty() && !layout.isEmpty())
            m_sectionLayoutsMap.insert(type, layout);
    }
    updateSelectedLayoutForCurrentTypeSelection();
}

// Takes a snapshot before the format editor opens: the assignments, the layout to be edited and
// the selected types. didReopenAfterClosingFormatEditor restores the page from it, whatever
// happens to the working map in between. No selection is stored as an empty optional.
void PLMCompileSectionsLayoutChooser::willOpenFormatEditorForSectionLayoutWithIdentifier(const QString& identifier)
{
    m_cachedLayoutsMap = m_sectionLayoutsMap;
    m_editedSectionLayoutIdentifier = identifier;
    const QStringList selected = selectedSectionTypeIdentifiersInTable();
    m_selectedSectionTypeIdentifiers
        = m_sectionTypesTableView->selectedItems().isEmpty() ? std::nullopt : std::optional<QStringList>(selected);
}

// Puts the page back after the format editor closes, in two steps: the assignments whose layouts
// still exist, then a selection that shows the edited layout. It compares against
// m_sectionLayoutPreviews without renewing it, so the previews must already be those of the edited
// format.
void PLMCompileSectionsLayoutChooser::didReopenAfterClosingFormatEditor()
{
    using namespace compilesectionslayoutchooser;
    if (m_cachedLayoutsMap) {
        QSet<QString> present;
        for (const QVariant& record : m_sectionLayoutPreviews)
            present.insert(nonEmptyIdentifier(record));
        present.insert(AsIs);
        // Say one type had layout A and another layout B, and B was deleted in the editor. The
        // first entry is kept; the second is left out, so layoutForType answers As-Is for it.
        // As-Is was added to the set by hand so that a choice of it is kept too.
        QMap<QString, QString> kept;
        for (auto it = m_cachedLayoutsMap->cbegin(); it != m_cachedLayoutsMap->cend(); ++it) {
            if (present.contains(it.value()))
                kept.insert(it.key(), it.value());
        }
        m_sectionLayoutsMap = kept;
    }
    if (m_editedSectionLayoutIdentifier) {
        // The types that use the edited layout. They come in the order of the map's keys, not of
        // the list, so picking the first one is done over the rows further down.
        QStringList users;
        for (auto it = m_sectionLayoutsMap.cbegin(); it != m_sectionLayoutsMap.cend(); ++it) {
            if (it.value() == *m_editedSectionLayoutIdentifier)
                users << it.key();
        }
        if (!users.isEmpty()) {
            // Types that were selected before and still use the layout are preferred, so the user
            // finds the same selection again as far as possible.
            QStringList chosen;
            for (const QString& type : m_selectedSectionTypeIdentifiers.value_or(QStringList())) {
                if (users.contains(type))
                    chosen << type;
            }
            if (chosen.isEmpty()) {
                // One of them, the first in the list's order.
                for (const QVariant& row : m_sectionTypeRows) {
                    const QString type = row.toMap().value(IdentifierKey).toString();
                    if (users.contains(type)) {
                        chosen << type;
                        break;
                    }
                }
            }
            QList<int> rows;
            for (int row = 0; row < m_sectionTypeRows.size(); ++row) {
                if (chosen.contains(m_sectionTypeRows.at(row).toMap().value(IdentifierKey).toString()))
                    rows << row;
            }
            // A type can use the layout without being listed, as unused types may be hidden. If
            // none of the chosen types has a row, the selection stays as it is.
            if (!rows.isEmpty()) {
                selectSectionTypeRows(rows);
                m_sectionTypesTableView->scrollToItem(m_sectionTypesTableView->item(rows.first()));
            }
        }
    }
    // Needed also when no row was selected above, because the restored map can give the current
    // selection another layout.
    updateSelectedLayoutForCurrentTypeSelection();
    // Called here to drop the snapshot, so that a later reopening cannot bring back assignments
    // that are out of date.
    formatEditorDidRemoveAllSectionLayouts();
}

// Forgets the snapshot taken when the editor opened. Without it, didReopenAfterClosingFormatEditor
// keeps the current map and selection and just refreshes the highlighted box. The working map
// itself is not touched.
void PLMCompileSectionsLayoutChooser::formatEditorDidRemoveAllSectionLayouts()
{
    m_cachedLayoutsMap.reset();
    m_editedSectionLayoutIdentifier.reset();
    m_selectedSectionTypeIdentifiers.reset();
}

// Does nothing when no preview has the identifier. m_ignoreSectionLayoutChange is not raised here,
// so a selection change that the layouts view reports counts as an assignment to the selected
// types.
void PLMCompileSectionsLayoutChooser::selectSectionLayoutWithIdentifier(const QString& identifier)
{
    for (qsizetype i = 0; i < m_sectionLayoutPreviews.size(); ++i) {
        if (compilesectionslayoutchooser::nonEmptyIdentifier(m_sectionLayoutPreviews.at(i)) == identifier) {
            m_layoutsView->setSelectedSectionIndex(i);
            m_layoutsView->scrollSectionAtIndexToCenter(i);
            return;
        }
    }
}

// --- Lists ------------------------------------------------------------------------------------------------------

QString PLMCompileSectionsLayoutChooser::showUnusedPreferenceName() const
{
    const QString path = m_compileDraftSheetController ? m_compileDraftSheetController->projectPath() : QString();
    const QFileInfo package(path);
    return QStringLiteral("%1-%2.CMPShowUnusedSectionLayouts").arg(package.dir().dirName(), package.fileName());
}

bool PLMCompileSectionsLayoutChooser::showsUnusedSectionTypes() const
{
    return platform::UserDefaults::standard().boolForKey(showUnusedPreferenceName());
}

// Refills the list with all types or with just the used ones, in the project's order either way.
// The selection is lost with the old rows, so callers follow up with
// updateSelectedLayoutForCurrentTypeSelection. Without a controller the list ends up empty.
void PLMCompileSectionsLayoutChooser::updateSectionTypesList()
{
    using namespace compilesectionslayoutchooser;
    const QVariantList all
        = m_compileDraftSheetController ? m_compileDraftSheetController->projectSectionTypes() : QVariantList();
    QVariantList rows;
    if (showsUnusedSectionTypes()) {
        rows = all;
    } else {
        QSet<QString> used;
        if (m_compileDraftSheetController) {
            for (const QVariant& type : m_compileDraftSheetController->sectionLayouts().usedSectionTypes())
                used.insert(type.toMap().value(IdentifierKey).toString());
        }
        for (const QVariant& type : all) {
            if (used.contains(type.toMap().value(IdentifierKey).toString()))
                rows << type;
        }
    }
    // Row n of the list widget shows element n of this list; didReopenAfterClosingFormatEditor
    // relies on that to turn identifiers into rows.
    m_sectionTypeRows = rows;
    // Clearing and refilling can change the selection, and the handler must not act on a
    // half-filled list.
    m_updatingTypeList = true;
    m_sectionTypesTableView->clear();
    for (const QVariant& row : rows) {
        const QVariantMap type = row.toMap();
        auto* item = new QListWidgetItem(type.value(NameKey).toString(), m_sectionTypesTableView);
        item->setData(IdentifierRole, type.value(IdentifierKey));
        item->setSizeHint(QSize(item->sizeHint().width(), 16 + 8));
    }
    m_updatingTypeList = false;
}

// The preference is flipped first because the button's text and the list are both worked out by
// reading it back. Hiding a type takes away its row and not its entry in m_sectionLayoutsMap, so
// its assignment is still saved.
void PLMCompileSectionsLayoutChooser::toggleShowUnusedSectionTypes()
{
    platform::UserDefaults::standard().setBool(showUnusedPreferenceName(), !showsUnusedSectionTypes());
    updateToggleShowUnusedSectionTypesButton();
    updateSectionTypesList();
    updateSelectedLayoutForCurrentTypeSelection();
}

void PLMCompileSectionsLayoutChooser::updateToggleShowUnusedSectionTypesButton()
{
    // The text names what the next click will do, not the present state: while unused types are
    // shown it offers to hide them.
    if (m_toggleUnusedTypesButton)
        m_toggleUnusedTypesButton->setText(showsUnusedSectionTypes()
                ? platform::localized("Hide Unused Section Types")
                : platform::localized("Show Unused Section Types"));
}

// Collects one preview record per layout, in the format's order, with As-Is at the end. The
// position in this list is the section index that the layouts view uses in its questions and
// reports, so whatever turns an index into a layout goes through it. With no controller not even
// As-Is is offered.
void PLMCompileSectionsLayoutChooser::updatePreviews()
{
    using namespace compilesectionslayoutchooser;
    QVariantList previews;
    if (m_compileDraftSheetController) {
        PLMCompileSectionLayoutsPort& pane = m_compileDraftSheetController->sectionLayouts();
        const QVariantList layouts
            = m_compileDraftSheetController->formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList();
        for (const QVariant& layout : layouts) {
            const QString identifier = nonEmptyIdentifier(layout);
            if (identifier.isEmpty())
                continue;
            // A layout for which the port has no record at all gets no box, so box numbers can
            // differ from positions in the format's own list of layouts.
            QVariantMap record = pane.sectionLayoutPreviewInfoForIdentifier(identifier);
            if (record.isEmpty())
                continue;
            // An identifier without a preview gives the As-Is record: the copy still stands for the layout.
            record.insert(PLMSectionLayoutIdentifier, identifier);
            previews << record;
        }
        previews << pane.asIsPreviewInfo();
    }
    m_layoutsView->setSeparatorsFont(m_separatorsFont);
    // Must be stored before reloadData, because the reload is answered from this list through the
    // data source methods.
    m_sectionLayoutPreviews = previews;
    m_layoutsView->reloadData();
}

void PLMCompileSectionsLayoutChooser::updateTableContextualMenu()
{
    using namespace compilesectionslayoutchooser;
    // Deletes the earlier actions together with their connections, as they belong to the menu.
    m_tableContextualMenu->clear();
    const auto addItem = [this](const QString& title, const QString& identifier) {
        // A click on a checkable action flips its mark. That does no harm to the display, since
        // menuNeedsUpdate sets the marks anew before the menu shows again.
        QAction* action = m_tableContextualMenu->addAction(title);
        action->setCheckable(true);
        action->setData(identifier);
        // The identifier is captured by value, because the string it came from is gone by the time
        // the user picks the item.
        QObject::connect(action, &QAction::triggered, m_tableContextualMenu,
            [this, identifier] { assignSelectedLayoutsFromMenu(identifier); });
    };
    if (m_compileDraftSheetController) {
        for (const QVariant& layout :
            m_compileDraftSheetController->formatCompileOptions().value(PLMCompileFormatSectionLayouts).toList()) {
            const QString identifier = nonEmptyIdentifier(layout);
            if (identifier.isEmpty())
                continue;
            const QString name = layout.toMap().value(PLMSectionLayoutName).toString();
            addItem(name.isEmpty() ? platform::localized("Untitled Layout") : name, identifier);
        }
    }
    addItem(platform::localized("As-Is"), AsIs);
}

// --- Selection and assignment -----------------------------------------------------------------------------------

QString PLMCompileSectionsLayoutChooser::layoutForType(const QString& typeIdentifier) const
{
    // A type with no entry and one with an empty entry both count as As-Is. Readers of the map
    // should come through here, so that both cases are treated alike.
    const QString layout = m_sectionLayoutsMap.value(typeIdentifier);
    return layout.isEmpty() ? AsIs : layout;
}

// Walks the rows from top to bottom, so the result follows the list and not the order in which the
// user clicked.
QStringList PLMCompileSectionsLayoutChooser::selectedSectionTypeIdentifiersInTable() const
{
    QStringList identifiers;
    for (int row = 0; row < m_sectionTypesTableView->count(); ++row) {
        QListWidgetItem* item = m_sectionTypesTableView->item(row);
        if (item->isSelected())
            identifiers << item->data(compilesectionslayoutchooser::IdentifierRole).toString();
    }
    return identifiers;
}

// Replaces the selection in one go: the flag holds back the handler while rows change, and the
// layouts are brought up to date once at the end. Numbers outside the list give no item and are
// passed over.
void PLMCompileSectionsLayoutChooser::selectSectionTypeRows(const QList<int>& rows)
{
    m_updatingTypeList = true;
    m_sectionTypesTableView->clearSelection();
    for (const int row : rows) {
        if (QListWidgetItem* item = m_sectionTypesTableView->item(row))
            item->setSelected(true);
    }
    m_updatingTypeList = false;
    updateSelectedLayoutForCurrentTypeSelection();
}

// Lists the different layouts among the selected types. If two types use layout A and a third has
// none, the result is A and As-Is. One entry thus means that the whole selection agrees, which the
// highlight and the menu's check mark depend on.
QStringList PLMCompileSectionsLayoutChooser::allUniqueLayoutIdentifierForCurrentSelection() const
{
    QStringList layouts;
    for (const QString& type : selectedSectionTypeIdentifiersInTable()) {
        const QString layout = layoutForType(type);
        if (!layouts.contains(layout))
            layouts << layout;
    }
    return layouts;
}

QString PLMCompileSectionsLayoutChooser::sectionLayoutsLabelText() const
{
    return m_sectionLayoutsLabel ? m_sectionLayoutsLabel->text() : QString();
}

// Carries the selection of types over to the layouts side. If the types agree on a layout, its box
// is highlighted and brought into view; if they differ, no box is highlighted and the view goes
// back to the first. The label names the type when exactly one is selected and is general
// otherwise. An empty selection is first replaced by the first row.
void PLMCompileSectionsLayoutChooser::updateSelectedLayoutForCurrentTypeSelection()
{
    using namespace compilesectionslayoutchooser;
    if (m_sectionTypesTableView->count() == 0)
        return;
    if (m_sectionTypesTableView->selectedItems().isEmpty()) {
        m_updatingTypeList = true;
        m_sectionTypesTableView->item(0)->setSelected(true);
        m_updatingTypeList = false;
    }
    const QStringList selected = selectedSectionTypeIdentifiersInTable();
    if (selected.isEmpty() || selected.first().isEmpty())
        return;
    QString label;
    const QStringList layouts = allUniqueLayoutIdentifierForCurrentSelection();
    if (layouts.size() == 1) {
        qint64 box = 0;
        for (qsizetype i = 0; i < m_sectionLayoutPreviews.size(); ++i) {
            if (nonEmptyIdentifier(m_sectionLayoutPreviews.at(i)) == layouts.first()) {
                box = i;
                break;
            }
        }
        // Several types can share a layout, so reaching this point does not mean that there is one
        // name to show. With more than one type the label stays empty here and gets the general
        // text below.
        if (selected.size() == 1) {
            QString name;
            for (int row = 0; row < m_sectionTypesTableView->count(); ++row) {
                if (m_sectionTypesTableView->item(row)->isSelected()) {
                    name = m_sectionTypesTableView->item(row)->text();
                    break;
                }
            }
            label = platform::localized("Choose layout for \"%1\" documents.")
                        .arg(name.isEmpty() ? platform::localized("Untitled Section Type") : name);
        }
        // The box is selected to show what is already assigned. Without the flag,
        // sectionLayoutsViewSelectionDidChange could take it for a choice by the user and write to
        // the map.
        m_ignoreSectionLayoutChange = true;
        m_layoutsView->setSelectedSectionIndex(box);
        m_layoutsView->scrollSectionAtIndexToCenter(box);
        m_ignoreSectionLayoutChange = false;
    } else if (layouts.size() > 1) {
        m_ignoreSectionLayoutChange = true;
        m_layoutsView->deselectAll();
        m_layoutsView->scrollSectionAtIndexToCenter(0);
        m_ignoreSectionLayoutChange = false;
    }
    if (label.isEmpty())
        label = platform::localized("Choose layout for selected section types.");
    m_sectionLayoutsLabel->setText(label);
}

// The way back from the layouts to the map: a box chosen by the user is assigned to every selected
// type that has an identifier. Changes made by this class under the flag are ignored, and a
// negative index, meaning no box is selected, leaves the assignments alone. Nothing reaches the
// controller until the map is saved.
void PLMCompileSectionsLayoutChooser::sectionLayoutsViewSelectionDidChange(PLMSectionLayoutsViewInterface&)
{
    if (m_ignoreSectionLayoutChange || m_sectionTypesTableView->selectedItems().isEmpty())
        return;
    const qint64 index = m_layoutsView->selectedSectionIndex();
    if (index < 0)
        return;
    const QString layout = compilesectionslayoutchooser::nonEmptyIdentifier(m_sectionLayoutPreviews.value(index));
    for (const QString& type : selectedSectionTypeIdentifiersInTable()) {
        if (!type.isEmpty())
            m_sectionLayoutsMap.insert(type, layout);
    }
}

// Does for the menu what a click on a box does in the layouts view. Here no box was clicked, so
// the highlight has to be moved afterwards to match the new assignment.
void PLMCompileSectionsLayoutChooser::assignSelectedLayoutsFromMenu(const QString& layoutIdentifier)
{
    if (m_sectionTypesTableView->selectedItems().isEmpty())
        return;
    for (const QString& type : selectedSectionTypeIdentifiersInTable()) {
        if (!type.isEmpty())
            m_sectionLayoutsMap.insert(type, layoutIdentifier);
    }
    updateSelectedLayoutForCurrentTypeSelection();
}

void PLMCompileSectionsLayoutChooser::menuNeedsUpdate()
{
    const QStringList layouts = allUniqueLayoutIdentifierForCurrentSelection();
    // An item is checked when the whole selection shares its layout; a mixed selection shows no
    // mark. The size is tested first, so first() is not called on an empty list.
    for (QAction* action : m_tableContextualMenu->actions())
        action->setChecked(layouts.size() == 1 && action->data().toString() == layouts.first());
}

// --- Saving and leaving -----------------------------------------------------------------------------------------

void PLMCompileSectionsLayoutChooser::saveLayoutsMap()
{
    if (!m_compileDraftSheetController)
        return;
    QVariantList map;
    // Every type of the project, shown or not.
    for (const QVariant& value : m_compileDraftSheetController->projectSectionTypes()) {
        const QString type = value.toMap().value(compilesectionslayoutchooser::IdentifierKey).toString();
        if (type.isEmpty())
            continue;
        map << QVariantMap {{PLMSectionLayoutsMapSectionTypeIdentifier, type},
            {PLMSectionLayoutsMapSectionLayoutIdentifier, layoutForType(type)}};
    }
    m_compileDraftSheetController->setSectionLayoutsMap(map);
    m_compileDraftSheetController->setShowsSectionLayoutsChooser(false);
}

// The edited working map is not handed over, so the controller keeps its earlier one. The local
// changes remain in memory until updateWithSectionLayoutsMap clears them.
void PLMCompileSectionsLayoutChooser::cancel()
{
    if (m_compileDraftSheetController)
        m_compileDraftSheetController->setShowsSectionLayoutsChooser(false);
}

void PLMCompileSectionsLayoutChooser::showHelpPopover()
{
    // Built at the first request and kept for later ones; the popover belongs to this object and
    // the text does not change.
    if (!m_helpPopover) {
        auto* content = new QLabel(platform::localized(
            "Select one or more section types on the left, then click the section layout on the right that "
            "documents of those types should use when compiled with this format. You can also right-click the "
            "section types to choose a layout from a menu.\n\nDouble-click a layout, or click its edit icon, to "
            "change how it formats documents."));
        content->setWordWrap(true);
        content->setFixedWidth(320);
        content->setContentsMargins(12, 12, 12, 12);
        m_helpPopover = std::make_unique<platform::Popover>();
        m_helpPopover->setContentView(content);
        m_helpPopover->setBehavior(platform::Popover::Behavior::Transient);
    }
    m_helpPopover->showRelativeToRect_ofView_preferredEdge(
        QRectF(QPointF(0, 0), QSizeF(m_helpButton->size())), m_helpButton, platform::RectEdge::MinY);
}

// --- The layouts view's questions -------------------------------------------------------------------------------

QVariantMap PLMCompileSectionsLayoutChooser::preview(qint64 index) const
{
    // An index outside the list gives an empty map, so the answers built on it fall back to plain
    // defaults: no text, an empty title, a padding of 0.
    return m_sectionLayoutPreviews.value(index).toMap();
}

quint64 PLMCompileSectionsLayoutChooser::numberOfSectionsInSectionLayoutsView(PLMSectionLayoutsViewInterface&)
{
    return quint64(m_sectionLayoutPreviews.size());
}

std::optional<platform::AttributedString>
PLMCompileSectionsLayoutChooser::sectionLayoutsView_attributedStringForSection(
    PLMSectionLayoutsViewInterface&, qint64 index)
{
    const QVariant text = preview(index).value(QStringLiteral("previewText"));
    // No entry and an empty text are different answers: nullopt says that the record holds no
    // preview text at all.
    if (!text.isValid())
        return std::nullopt;
    return text.value<platform::AttributedString>();
}

QString PLMCompileSectionsLayoutChooser::sectionLayoutsView_titleForSection(
    PLMSectionLayoutsViewInterface&, qint64 index)
{
    return preview(index).value(PLMSectionLayoutName).toString();
}

quint64 PLMCompileSectionsLayoutChooser::sectionLayoutsView_pagePaddingForSection(
    PLMSectionLayoutsViewInterface&, qint64 index)
{
    return preview(index).value(QStringLiteral("pagePadding")).toULongLong();
}

// Gives three answers at once: the separator's type as the return value and two strings through
// the pointers. A caller that does not need a string may pass null for it.
qint64 PLMCompileSectionsLayoutChooser::
    sectionLayoutsView_beforeSeparatorTypeForSection_customSeparatorString_parentheticalString(
        PLMSectionLayoutsViewInterface&, qint64 index, QString* custom, QString* parenthetical)
{
    const QVariantMap record = preview(index);
    if (custom)
        *custom = record.value(QStringLiteral("beforeSepStr")).toString();
    if (parenthetical)
        *parenthetical = record.value(QStringLiteral("beforeParenthetical")).toString();
    return record.value(QStringLiteral("beforeSepType")).toLongLong();
}

QString PLMCompileSectionsLayoutChooser::sectionLayoutsView_betweenCustomSeparatorTypeForSection(
    PLMSectionLayoutsViewInterface&, qint64 index)
{
    return preview(index).value(QStringLiteral("betweenSepStr")).toString();
}

void PLMCompileSectionsLayoutChooser::sectionLayoutsView_updateAttributedCustomSeparatorInText_atRange(
    PLMSectionLayoutsViewInterface& view, platform::MutableAttributedString& text, platform::Range range)
{
    // The compile window resolves image placeholders for its own boxes the same way.
    if (m_compileDraftSheetController)
        m_compileDraftSheetController->sectionLayouts()
            .sectionLayoutsView_updateAttributedCustomSeparatorInText_atRange(view, text, range);
}

// The same test guards the double click below, so a layout without an edit icon cannot be opened
// for editing that way either. It is a static check and works without a controller.
bool PLMCompileSectionsLayoutChooser::sectionLayoutsView_showsEditIconForSection(
    PLMSectionLayoutsViewInterface&, qint64 index)
{
    return PLMCompileSectionLayoutsPort::isSectionLayoutEditableWithIdentifier(
        preview(index).value(PLMSectionLayoutIdentifier).toString());
}

void PLMCompileSectionsLayoutChooser::sectionLayoutsView_didClickEditIconForSection_iconRect(
    PLMSectionLayoutsViewInterface&, qint64 index, const QRectF& iconRect)
{
    showEditSectionLayoutPopoverForSectionAtIndex_editIconRect(index, iconRect);
}

void PLMCompileSectionsLayoutChooser::sectionLayoutsView_didDoubleClickSection(
    PLMSectionLayoutsViewInterface&, qint64 index)
{
    const QVariantMap record = preview(index);
    const QString identifier = record.value(PLMSectionLayoutIdentifier).toString();
    // The record is empty for an index outside the list, in which case the test is made with an
    // empty identifier.
    if (!m_compileDraftSheetController
        || !PLMCompileSectionLayoutsPort::isSectionLayoutEditableWithIdentifier(identifier))
        return;
    m_compileDraftSheetController->sectionLayouts().editSectionLayoutWithIdentifier_name_canShowUneditableWarning(
        identifier, record.value(PLMSectionLayoutName).toString(), true);
}

void PLMCompileSectionsLayoutChooser::showEditSectionLayoutPopoverForSectionAtIndex_editIconRect(
    qint64 index, const QRectF& iconRect)
{
    const QVariantMap record = preview(index);
    const bool shown = m_compileDraftSheetController
        && m_compileDraftSheetController->sectionLayouts()
               .showOrHideEditSectionLayoutPopoverInView_forSectionWithIdentifier_name_delegate_editIconRect(
                   m_layoutsView.get(), record.value(PLMSectionLayoutIdentifier).toString(),
                   record.value(PLMSectionLayoutName).toString(), this, iconRect);
    // The call above either opens the popover or closes it and returns which. The icon is
    // highlighted while the popover is open; -1 clears the highlight, also when there is no
    // controller to ask.
    m_layoutsView->setHighlightedEditIconIndex(shown ? index : -1);
}

// This object was passed as the popover's delegate, so closing it by other means than the icon
// clears the highlight here.
void PLMCompileSectionsLayoutChooser::popoverWillClose(platform::Popover&)
{
    m_layoutsView->setHighlightedEditIconIndex(-1);
}
