// The outliner's columns: which exist (the standard ones, one per custom metadata field, the centring
// column), showing and hiding them from the corner button's chooser and menu, keeping the custom columns in
// step with the project's fields, and the width of the first column when a second one comes.

#include "app/editor/PLMEditorOutlinerColumns.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMEditorOutlinerSettings.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/metadata/PLMMetadataNotifications.h"
#include "app/metadata/PLMOutlinerColumns.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/ports/PLMProjectNotificationObject.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/Localized.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QMenu>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace plmpanecolumns {

// The fixed rows of the chooser are numbers, while the column an option depends on is found by
// identifier. Option rows 1 to 3 depend on "title" and row 8 depends on "allKeywords", so a change
// in the order of the standard descriptions moves the columns but leaves the options where they
// are.
const QString paddingColumn = PLMOutlinerPaddingColumnIdentifier;
const QString titleColumn = QStringLiteral("title");
const QString keywordsColumn = QStringLiteral("allKeywords");
// The chooser's display option rows and the column each belongs to.
constexpr qsizetype synopsisRow = 1;
constexpr qsizetype iconsRow = 2;
constexpr qsizetype numbersRow = 3;
constexpr qsizetype chipsRow = 8;
constexpr double chooserScreenShare = 0.66;

// These four rows carry no column description. Code that maps a row to a description has to ask
// this first, because descriptionIndexForRow gives a plausible index for them too: row 8 would
// give 4, the same as row 7.
bool isOptionRow(qsizetype row)
{
    return row == synopsisRow || row == iconsRow || row == numbersRow || row == chipsRow;
}

// The description index of a column row.
qsizetype descriptionIndexForRow(qsizetype row)
{
    // The option rows are skipped in the count. Row 0 is description 0, rows 4 to 7 are
    // descriptions 1 to 4, and from row 9 on all four options lie before the row, so row 9 is
    // description 5 and row 12 is description 8.
    if (row == 0)
        return 0;
    if (row >= 4 && row <= 7)
        return row - 3;
    return row - 4;
}

} // namespace plmpanecolumns

// The pane, settings, filter bar and options are held by reference and must outlive this object.
// The hooks are called without a test for emptiness, so all three have to be set.
PLMEditorOutlinerColumns::PLMEditorOutlinerColumns(PLMEditorSubviewOwner& pane, PLMEditorOutlinerSettings& settings,
    FilterChoices& filterBar, DisplayOptions& options, Hooks hooks)
    : m_pane(pane)
    , m_settings(settings)
    , m_filterBar(filterBar)
    , m_options(options)
    , m_hooks(std::move(hooks))
{
}

// Builds the descriptions anew from the project on each call, so the chooser and the menu follow
// renamed or added fields without a cache. The order is what the row numbers count on: standard
// columns, then the custom fields that have an identifier, then the centring column last. Without
// a project the list is empty, and so are the chooser's rows.
QVariantList PLMEditorOutlinerColumns::outlinerColumnInfo() const
{
    if (!m_pane.mainDocument())
        return {};
    PLMCustomMetaDataModel custom(PLMMetadataProjectPort::of(*m_pane.mainDocument()));
    custom.adoptCustomMetaDataList(PLMBinderMetadataPort::of(m_pane.mainDocument())->customMetaDataList());
    PLMOutlinerColumns columns(PLMProjectMetadataModelsPort::of(m_pane.mainDocument())->labelAndStatusModel(), custom);
    QVariantList info = columns.standardOutlinerColumnInfo();
    for (const QVariant& field : PLMBinderMetadataPort::of(m_pane.mainDocument())->customMetaDataList())
        if (field.toMap().contains(PLMCustomMetaDataIdentifierKey))
            info.append(field);
    info.append(PLMOutlinerColumns::centeringPaddingColumnOutlinerInfo());
    return info;
}

// The custom part comes from the cached m_customOutlinerColumns and not from the project. A new
// field is therefore unknown here until setUpOutlinerColumns or updateCustomOutlinerColumns has
// run.
QStringList PLMEditorOutlinerColumns::allOutlinerColumns() const
{
    return PLMOutlinerColumns::standardOutlinerColumnIdentifiers() + m_customOutlinerColumns
        + QStringList {plmpanecolumns::paddingColumn};
}

bool PLMEditorOutlinerColumns::isKnownOutlinerColumn(const QString& identifier) const
{
    return !identifier.isEmpty() && allOutlinerColumns().contains(identifier);
}

bool PLMEditorOutlinerColumns::isOutlinerColumnWithIdentifierVisible(const QString& identifier) const
{
    return m_pane.outliner() && m_pane.outliner()->visibleColumnIdentifiers().contains(identifier);
}

// The outliner learns its columns once the project is known; the shown ones come from the editor state.
// (An outliner not made yet is set up when it is made.)
void PLMEditorOutlinerColumns::setUpOutlinerColumns()
{
    if (!m_pane.mainDocument())
        return;
    // The cache is refilled even when no outliner is made yet, so that the identifiers are known
    // by the time one is. Empty and repeated identifiers are dropped.
    m_customOutlinerColumns.clear();
    for (const QVariant& field : PLMBinderMetadataPort::of(m_pane.mainDocument())->customMetaDataList()) {
        const QString identifier = field.toMap().value(PLMCustomMetaDataIdentifierKey).toString();
        if (!identifier.isEmpty() && !m_customOutlinerColumns.contains(identifier))
            m_customOutlinerColumns.append(identifier);
    }
    if (!m_hooks.outlinerIfMade())
        return;
    // The full set goes in before the visible one, and it needs the custom list filled above.
    m_pane.outliner()->setAllColumnIdentifiers(allOutlinerColumns());
    QStringList shown;
    const PLMEditorUIStates* states = m_pane.editorStates();
    // Without an editor state the defaults are used. Saved identifiers that are no longer known,
    // such as those of a deleted field, and repeats are left out: "title", "gone", "title" becomes
    // just "title".
    for (const QString& identifier :
        states ? states->outlinerOrderedColumnIdentifiers : PLMOutlinerColumns::defaultOutlinerColumnIdentifiers())
        if (isKnownOutlinerColumn(identifier) && !shown.contains(identifier))
            shown.append(identifier);
    // Covers a saved list that is empty or has nothing known left in it, which would otherwise
    // give an outliner with no columns.
    if (shown.isEmpty())
        shown = PLMOutlinerColumns::defaultOutlinerColumnIdentifiers();
    m_pane.outliner()->setVisibleColumnIdentifiers(shown);
    const QVariantMap widths = m_hooks.savedOutlinerColumnWidths();
    // A single column takes its width from the view, so saved widths are applied only from two
    // columns up. Widths of zero or less, and values that are no number, are passed over.
    if (shown.size() > 1)
        for (auto it = widths.cbegin(); it != widths.cend(); ++it)
            if (it.value().toDouble() > 0)
                m_pane.outliner()->setColumnWidth(it.key(), it.value().toDouble());
}

// The direct way to show or hide a column. Unlike toggleOutlinerColumnVisible, it also removes the
// sort when the hidden column is the sorted one.
void PLMEditorOutlinerColumns::setOutlinerColumnWithIdentifier_visible_scrollToInsertedColumn_reload(
    const QString& identifier, bool visible, bool scrollToInserted, bool reload)
{
    setOutlinerColumnVisible(identifier, visible, scrollToInserted, reload, true);
}

void PLMEditorOutlinerColumns::toggleOutlinerColumnVisible(const QString& identifier)
{
    if (identifier.isEmpty())
        return;
    // From the menu a sorted column goes without its sort going.
    setOutlinerColumnVisible(identifier, !isOutlinerColumnWithIdentifierVisible(identifier), true, true, false);
}

// The one path by which the chooser, the menu and outside callers show or hide a single column.
// The steps are ordered: refuse, change the columns, restore the first column's width, save, then
// refresh the chooser. A column already in the wanted state ends the call before anything is
// saved.
void PLMEditorOutlinerColumns::setOutlinerColumnVisible(
    const QString& identifier, bool visible, bool scroll, bool reload, bool removesSort)
{
    using namespace plmpanecolumns;
    if (!m_pane.outliner() || isOutlinerColumnWithIdentifierVisible(identifier) == visible)
        return;
    QStringList columns = m_pane.outliner()->visibleColumnIdentifiers();
    const bool paddingShown = columns.contains(paddingColumn);
    if (!visible) {
        // At least one column besides the centring one must stay. With "padding" and "title"
        // shown, hiding "title" beeps and changes nothing, while hiding "padding" is allowed and
        // leaves "title" alone.
        if (columns.size() == 1 || (columns.size() == 2 && paddingShown && identifier != paddingColumn)) {
            platform::beep();
            return;
        }
        if (removesSort && m_pane.outliner()->sortedColumnIdentifier() == identifier)
            m_pane.outliner()->removeSort();
    }
    // Noted before the columns change, for the scroll back to the first selected row at the end.
    const QList<qsizetype> selected = m_pane.outliner()->selectedRows();
    if (!isKnownOutlinerColumn(identifier))
        return;
    if (visible) {
        // A new column goes last, but the centring column must always come first. Showing
        // "padding" beside "title" and "label" first gives title, label, padding, and then
        // padding, title, label. The order is set after addColumn, since it names the new column.
        columns.append(identifier);
        if (columns.contains(paddingColumn)) {
            columns.removeAll(paddingColumn);
            columns.prepend(paddingColumn);
        }
        m_pane.outliner()->addColumn(identifier);
        m_pane.outliner()->setColumnOrder(columns);
        if (scroll)
            m_pane.outliner()->scrollColumnToVisible(identifier);
    } else {
        // The outline role has to pass to another column before its holder is removed. The list
        // still contains the column that is going, so when that one is at index 0 its successor is
        // at index 1.
        if (m_pane.outliner()->outlineColumnIdentifier() == identifier) {
            const qsizetype index = columns.indexOf(identifier);
            const QString next = index == 0 ? columns.value(1) : columns.value(0);
            if (!next.isEmpty())
                m_pane.outliner()->setOutlineColumnIdentifier(next);
        }
        m_pane.outliner()->removeColumn(identifier);
    }
    m_pane.outliner()->columnsDidChange(true);
    // The saved width is taken before the new widths are saved.
    updateOutlinerColumnWidthAutoFitSettingDidAddColumn(visible);
    m_settings.saveVisibleOutlinerColumnsState();
    // In spite of its name, reload only decides whether the first selected row is scrolled back
    // into view.
    if (reload && !selected.isEmpty())
        m_pane.outliner()->scrollRowToVisible(selected.first());
    refreshOutlinerColumnsChooser();
}

// Acts only when an added column makes exactly two. Until then the first column was alone and had
// the view's width; now it gets back the width saved when there were last several columns. With
// 300 saved for "title", going from "title" to "title" and "label" sets "title" to 300. With no
// positive saved width, nothing is set.
void PLMEditorOutlinerColumns::updateOutlinerColumnWidthAutoFitSettingDidAddColumn(bool didAdd)
{
    if (!m_pane.outliner())
        return;
    const QStringList columns = m_pane.outliner()->visibleColumnIdentifiers();
    if (!didAdd || columns.size() != 2)
        return;
    const QVariant saved = m_hooks.savedOutlinerColumnWidths().value(columns.first());
    if (saved.isValid() && saved.toDouble() > 0)
        m_pane.outliner()->setColumnWidth(columns.first(), saved.toDouble());
}

void PLMEditorOutlinerColumns::customOutlinerColumnSettingsDidChange(const platform::Notification& notification)
{
    // Notifications about another project are ignored; the sender is compared by identity with
    // this pane's document.
    if (!m_pane.mainDocument() || notification.object != PLMProjectNotificationObject(m_pane.mainDocument()))
        return;
    // The columns are updated before the filter bar, whose choices follow them.
    updateCustomOutlinerColumns();
    m_filterBar.updateFilterMetaDataChoicePopUp();
}

// Brings the cached custom columns in step with the project. A field that went leaves the shown
// columns, whereas a new field only becomes known and is not shown. With "a" and "b" cached and
// "b" and "c" in the project, "a" is removed and "c" can now be chosen.
void PLMEditorOutlinerColumns::updateCustomOutlinerColumns()
{
    if (!m_pane.mainDocument())
        return;
    QStringList fields;
    for (const QVariant& field : PLMBinderMetadataPort::of(m_pane.mainDocument())->customMetaDataList()) {
        const QString identifier = field.toMap().value(PLMCustomMetaDataIdentifierKey).toString();
        if (!identifier.isEmpty() && !fields.contains(identifier))
            fields.append(identifier);
    }
    if (!m_hooks.outlinerIfMade()) {
        // The editor's saved columns lose a field that went, as the outliner's shown ones would.
        if (PLMEditorUIStates* states = m_pane.editorStates())
            for (const QString& old : std::as_const(m_customOutlinerColumns))
                if (!fields.contains(old))
                    states->outlinerOrderedColumnIdentifiers.removeAll(old);
        m_customOutlinerColumns = fields;
        return;
    }
    // Compares the old list with the new one, so it must run before m_customOutlinerColumns is
    // replaced just below.
    for (const QString& old : std::as_const(m_customOutlinerColumns))
        if (!fields.contains(old) && isOutlinerColumnWithIdentifierVisible(old))
            m_pane.outliner()->removeColumn(old);
    m_customOutlinerColumns = fields;
    // allOutlinerColumns reads the cached list, so this comes after the list has been replaced.
    m_pane.outliner()->setAllColumnIdentifiers(allOutlinerColumns());
    m_settings.saveVisibleOutlinerColumnsState();
    m_pane.outliner()->columnsDidChange(true);
}

// --- The chooser and the menu

QList<PLMEditorOutlinerColumns::OutlinerChooserRow> PLMEditorOutlinerColumns::outlinerColumnChooserRows() const
{
    using namespace plmpanecolumns;
    // An entry's position in the result is its row number. The check boxes,
    // changeVisibleOutlineColumnsRow and the option constants all rely on it, so no row may be
    // left out or moved.
    const QVariantList info = outlinerColumnInfo();
    QList<OutlinerChooserRow> rows;
    if (!m_pane.outliner() || info.isEmpty())
        return rows;
    const QStringList shown = m_pane.outliner()->visibleColumnIdentifiers();
    // The column that cannot go: the only one, or the one beside a shown padding column.
    QString sole;
    // With two columns, index 1 is the real one because a shown centring column stands first. For
    // "padding" and "title" this gives "title": its row is disabled, while the row of "padding"
    // can still be unticked.
    if (shown.size() == 1)
        sole = shown.first();
    else if (shown.size() == 2 && shown.contains(paddingColumn))
        sole = shown.value(1);
    const PLMOutlinerDisplayOptions options = m_pane.outliner()->displayOptions();
    // The four option rows are added to the descriptions. Ten descriptions give 14 rows, and the
    // last, row 13, maps back to description 9.
    const qsizetype count = info.size() + 4;
    for (qsizetype row = 0; row < count; ++row) {
        OutlinerChooserRow entry;
        if (isOptionRow(row)) {
            entry.isOption = true;
            const QString parent = row == chipsRow ? keywordsColumn : titleColumn;
            // An option can be changed only while its column is shown, but its tick still tells
            // the option's state when it is disabled.
            entry.enabled = shown.contains(parent);
            switch (row) {
            case synopsisRow:
                entry.title = platform::localized("  and Synopsis");
                // The stored flags for the synopsis and the icons are negative, so their ticks are
                // inverted here and again in setOutlinerDisplayOptionRow.
                entry.ticked = !options.titlesOnly;
                break;
            case iconsRow:
                entry.title = platform::localized("  with Icons");
                entry.ticked = !options.hidesIcons;
                break;
            case numbersRow:
                entry.title = platform::localized("  with Numbers");
                entry.ticked = options.showsNumbers;
                break;
            default:
                entry.title = platform::localized("  as Color Chips");
                entry.ticked = options.showsKeywordsAsColorChips;
            }
        } else {
            const QVariantMap description = info.value(descriptionIndexForRow(row)).toMap();
            entry.identifier = description.value(PLMOutlinerColumnIdentifierKey).toString();
            entry.title = description.value(PLMOutlinerColumnTitleKey).toString();
            entry.ticked = shown.contains(entry.identifier);
            entry.enabled = entry.identifier != sole;
        }
        rows.append(entry);
    }
    return rows;
}

void PLMEditorOutlinerColumns::setOutlinerDisplayOptionRow(qsizetype row, bool on)
{
    using namespace plmpanecolumns;
    // The caller must make sure that there is an outliner and that the row is one of the four
    // option rows. Any other number ends in the last branch and sets the colour chips.
    PLMOutlinerDisplayOptions options = m_pane.outliner()->displayOptions();
    if (row == synopsisRow)
        options.titlesOnly = !on;
    else if (row == iconsRow)
        options.hidesIcons = !on;
    else if (row == numbersRow)
        options.showsNumbers = on;
    else
        options.showsKeywordsAsColorChips = on;
    m_pane.outliner()->setDisplayOptions(options);
    // The editor state gets the options read back from the outliner, so it records what the
    // outliner holds and not what was asked for.
    const PLMOutlinerDisplayOptions now = m_pane.outliner()->displayOptions();
    if (PLMEditorUIStates* states = m_pane.editorStates()) {
        states->outlinerShowsTitlesOnly = now.titlesOnly;
        states->outlinerHidesIcons = now.hidesIcons;
        states->outlinerShowsNumbers = now.showsNumbers;
        states->outlinerShowsKeywordsAsColorChips = now.showsKeywordsAsColorChips;
    }
}

void PLMEditorOutlinerColumns::changeVisibleOutlineColumnsRow(qsizetype row, bool on)
{
    const QList<OutlinerChooserRow> rows = outlinerColumnChooserRows();
    // The row was fixed when the chooser was opened, but the rows are computed now. If fields have
    // gone in the meantime, a number past the end is ignored.
    if (!m_pane.outliner() || row < 0 || row >= rows.size())
        return;
    if (rows.at(row).isOption)
        setOutlinerDisplayOptionRow(row, on);
    else
        setOutlinerColumnWithIdentifier_visible_scrollToInsertedColumn_reload(rows.at(row).identifier, on, true, true);
    // Needed even though showing a column refreshes the chooser itself. An option row does not,
    // and neither does a refused change: the click has already flipped the box, and this puts its
    // tick back.
    refreshOutlinerColumnsChooser();
}

// Meant to be called once, on a place that has no layout yet, since a Qt widget takes only one.
// The button belongs to the place and the menu to the button, and the QPointer members become null
// when those go. The handlers capture this object, which is no QObject, so it has to live as long
// as the button and the menu.
void PLMEditorOutlinerColumns::makeOutlinerCornerButton()
{
    // The outline's header corner: until the outline view comes, the top right corner of its place.
    auto* corner = new QGridLayout(m_hooks.outlinerPlace());
    corner->setContentsMargins(0, 0, 0, 0);
    m_outlinerCornerButton = new QToolButton(m_hooks.outlinerPlace());
    m_outlinerCornerButton->setObjectName(QStringLiteral("outlinerCornerButton"));
    m_outlinerCornerButton->setText(QStringLiteral("\u2261"));
    m_outlinerCornerButton->setAutoRaise(true);
    m_outlinerCornerButton->setToolTip(platform::localized("Choose the columns of the outliner."));
    // Without this policy Qt would not send customContextMenuRequested. An ordinary click opens
    // the chooser, and a context click opens the menu.
    m_outlinerCornerButton->setContextMenuPolicy(Qt::CustomContextMenu);
    corner->addWidget(m_outlinerCornerButton, 0, 0, Qt::AlignTop | Qt::AlignRight);
    m_outlinerColumnsMenu = new QMenu(m_outlinerCornerButton);
    m_outlinerColumnsMenu->setObjectName(QStringLiteral("outlinerColumnsMenu"));
    // Filled just before it is shown, so that its titles and ticks match the outliner at that
    // moment.
    QObject::connect(m_outlinerColumnsMenu, &QMenu::aboutToShow, m_outlinerColumnsMenu,
        [this] { fillOutlinerColumnsMenu(*m_outlinerColumnsMenu); });
    QObject::connect(m_outlinerCornerButton, &QToolButton::clicked, m_outlinerCornerButton,
        [this] { popUpOutlinerColumnsChooser(); });
    QObject::connect(m_outlinerCornerButton, &QWidget::customContextMenuRequested, m_outlinerCornerButton,
        [this](
            const QPoint& position) { m_outlinerColumnsMenu->popup(m_outlinerCornerButton->mapToGlobal(position)); });
}

QToolButton* PLMEditorOutlinerColumns::outlinerCornerButton() const
{
    return m_outlinerCornerButton;
}

QWidget* PLMEditorOutlinerColumns::outlinerColumnsPopover() const
{
    return m_outlinerColumnsPopover;
}

void PLMEditorOutlinerColumns::popUpOutlinerColumnsChooser()
{
    // The popover is built on the first opening and then kept; later openings replace only its
    // check boxes. The corner button must exist, being its parent and the anchor for its position.
    if (!m_outlinerColumnsPopover) {
        auto* popover = new QWidget(m_outlinerCornerButton, Qt::Popup);
        popover->setObjectName(QStringLiteral("outlinerColumnsPopoverView"));
        // A popup closes on a click outside it. It must survive that, as the next opening uses it
        // again.
        popover->setAttribute(Qt::WA_DeleteOnClose, false);
        auto* layout = new QVBoxLayout(popover);
        layout->setContentsMargins(6, 6, 6, 6);
        auto* scroll = new QScrollArea(popover);
        scroll->setObjectName(QStringLiteral("outlinerColumnsScrollView"));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* table = new QWidget(scroll);
        table->setObjectName(QStringLiteral("outlinerColumnsTableView"));
        new QVBoxLayout(table);
        scroll->setWidget(table);
        layout->addWidget(scroll);
        m_outlinerColumnsPopover = popover;
    }
    auto* scroll = m_outlinerColumnsPopover->findChild<QScrollArea*>();
    // The old boxes are deleted at once, so this method must not run from within a box's own
    // click. The click path only goes through refreshOutlinerColumnsChooser, which changes the
    // boxes in place.
    QWidget* table = scroll->widget();
    // Rebuilt on every opening.
    qDeleteAll(table->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly));
    auto* tableLayout = static_cast<QVBoxLayout*>(table->layout());
    tableLayout->setContentsMargins(2, 2, 2, 2);
    tableLayout->setSpacing(2);
    const QList<OutlinerChooserRow> rows = outlinerColumnChooserRows();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        auto* box = new QCheckBox(rows.at(row).title, table);
        // Ties the box to its row for refreshOutlinerColumnsChooser, which finds the boxes by
        // searching the popover.
        box->setProperty("chooserRow", row);
        // Listens to clicked and not to toggled. The setChecked calls of a refresh send toggled as
        // well, and would come back here as if the user had made a change.
        QObject::connect(
            box, &QCheckBox::clicked, box, [this, row](bool on) { changeVisibleOutlineColumnsRow(row, on); });
        tableLayout->addWidget(box);
    }
    // The boxes were made without ticks or enabled state; this sets both.
    refreshOutlinerColumnsChooser();
    table->adjustSize();
    const QScreen* screen
        = m_outlinerCornerButton->screen() ? m_outlinerCornerButton->screen() : QApplication::primaryScreen();
    // The limit is for the whole popover, so the margins come off the list's share. With 1000
    // pixels available the limit is 660 and the margins take 12, which leaves the list at most
    // 648; a longer list scrolls. If no screen is found, 800 is assumed.
    const int limit = int((screen ? screen->availableGeometry().height() : 800) * plmpanecolumns::chooserScreenShare);
    const QMargins margins = m_outlinerColumnsPopover->layout()->contentsMargins();
    const int extra = margins.top() + margins.bottom();
    const int height = std::min(table->sizeHint().height() + 2, limit - extra);
    scroll->setFixedHeight(height);
    // Room for the vertical scroll bar is always included, so that it does not cover the titles
    // when the list scrolls.
    scroll->setMinimumWidth(table->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width());
    m_outlinerColumnsPopover->setFixedHeight(height + extra);
    m_outlinerColumnsPopover->adjustSize();
    // Placed under the button with the right edges in line, which needs the final width and so
    // comes after adjustSize. With the button at x 900 and 20 wide, a popover 200 wide starts at
    // 720 and ends at 920.
    const QPoint below = m_outlinerCornerButton->mapToGlobal(QPoint(0, m_outlinerCornerButton->height()));
    m_outlinerColumnsPopover->move(
        below.x() - m_outlinerColumnsPopover->width() + m_outlinerCornerButton->width(), below.y());
    m_outlinerColumnsPopover->show();
}

void PLMEditorOutlinerColumns::refreshOutlinerColumnsChooser()
{
    // There is nothing to refresh before the first opening. Afterwards this runs on each column
    // change, even while the popover is hidden.
    if (!m_outlinerColumnsPopover)
        return;
    const QList<OutlinerChooserRow> rows = outlinerColumnChooserRows();
    for (QCheckBox* box : m_outlinerColumnsPopover->findChildren<QCheckBox*>()) {
        const qsizetype row = box->property("chooserRow").toLongLong();
        if (row < 0 || row >= rows.size())
            continue;
        box->setChecked(rows.at(row).ticked);
        box->setEnabled(rows.at(row).enabled);
    }
}

// Offers the same rows as the chooser, but as toggles: an action looks up the current state when
// chosen instead of passing on its tick. No action is disabled here; removing the last real column
// is stopped in setOutlinerColumnVisible, with a beep.
void PLMEditorOutlinerColumns::fillOutlinerColumnsMenu(QMenu& menu)
{
    using namespace plmpanecolumns;
    menu.clear();
    QFont font = QApplication::font();
    font.setPointSizeF(std::min(font.pointSizeF(), 10.0));
    const QList<OutlinerChooserRow> rows = outlinerColumnChooserRows();
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const OutlinerChooserRow& entry = rows.at(row);
        // The centring column is set apart from the columns that hold data.
        if (entry.identifier == paddingColumn)
            menu.addSeparator();
        QAction* action = menu.addAction(entry.title);
        action->setFont(font);
        action->setCheckable(true);
        action->setChecked(entry.ticked);
        if (entry.isOption) {
            // These go through the DisplayOptions interface, whereas the chooser sets the same
            // options with setOutlinerDisplayOptionRow.
            QObject::connect(action, &QAction::triggered, &menu, [this, row] {
                if (row == synopsisRow)
                    m_options.toggleOutlinerShowsTitlesOnly();
                else if (row == iconsRow)
                    m_options.toggleOutlinerHidesIcons();
                else if (row == numbersRow)
                    m_options.toggleOutlinerShowsNumbersWithTitles();
                else
                    m_options.toggleOutlinerShowsKeywordsAsColorChips();
            });
        } else {
            action->setData(entry.identifier);
            // Copied for the handler, because entry refers into a list that is gone when this
            // method returns.
            const QString identifier = entry.identifier;
            QObject::connect(
                action, &QAction::triggered, &menu, [this, identifier] { toggleOutlinerColumnVisible(identifier); });
        }
    }
}

// --- Rows, export and expansion

void PLMEditorOutlinerColumns::toggleOutlinerUsesFixedHeightRows()
{
    if (!m_pane.outliner())
        return;
    // The whole set of options is read, changed in one place and written back, so the other
    // options keep their values.
    PLMOutlinerDisplayOptions options = m_pane.outliner()->displayOptions();
    options.usesFixedHeightRows = !options.usesFixedHeightRows;
    m_pane.outliner()->setDisplayOptions(options);
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->outlinerUsesFixedRowHeights = m_pane.outliner()->displayOptions().usesFixedHeightRows;
}

bool PLMEditorOutlinerColumns::outlinerUsesFixedHeightRows() const
{
    return m_pane.outliner() && m_pane.outliner()->displayOptions().usesFixedHeightRows;
}

QString PLMEditorOutlinerColumns::outlinerContentWithCellsSeparatedByString_includingAllColumns(
    const QString& separator, bool allColumns) const
{
    return m_pane.outliner() ? m_pane.outliner()->contentWithCellsSeparatedByString(separator, allColumns) : QString();
}

bool PLMEditorOutlinerColumns::outlinerCanExportSeparatedValuesFile() const
{
    return m_pane.editorViewMode() == 3 && m_pane.outliner() && !m_pane.outliner()->contents().isEmpty();
}

void PLMEditorOutlinerColumns::expandAll()
{
    if (!m_pane.outliner())
        return;
    // The outline view takes the keyboard focus before its rows change, as it does for both
    // collapse commands.
    if (QWidget* view = m_pane.outliner()->view())
        view->setFocus(Qt::OtherFocusReason);
    m_pane.outliner()->expandAll();
}

void PLMEditorOutlinerColumns::collapseAll()
{
    if (!m_pane.outliner())
        return;
    if (QWidget* view = m_pane.outliner()->view())
        view->setFocus(Qt::OtherFocusReason);
    m_pane.outliner()->collapseAll();
}

void PLMEditorOutlinerColumns::collapseToCurrentLevel()
{
    if (!m_pane.outliner())
        return;
    if (QWidget* view = m_pane.outliner()->view())
        view->setFocus(Qt::OtherFocusReason);
    // The current level is taken from the selection, so without one there is only a beep; the
    // focus has moved by then all the same.
    if (m_pane.outliner()->selectedRows().isEmpty()) {
        platform::beep();
        return;
    }
    m_pane.outliner()->collapseToCurrentLevel();
}
