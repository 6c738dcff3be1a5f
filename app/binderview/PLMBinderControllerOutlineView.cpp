/*
 * Supplies the binder's outline view with its tree, cells, row views, menus and drop answers, and
 * turns the user's edits, keys and drops into calls on the document and window ports.
 * setOutlineView() attaches the view, then awakeFromNib() loads the preferences into member
 * fields, and observeValueForKeyPath() refreshes those fields and the shown rows when a preference
 * changes. A row's look comes from two places that read the same fields:
 * rowDisplayForBinderDocument() for the cell and applyRowViewSettings() for the row view behind
 * it. Two flags, m_isChangingTitle and m_isUpdatingPlaceholder, keep title edits and the redraws
 * they cause from re-entering each other.
 */
#include "PLMBinderController.h"
#include "app/ports/PLMBinderOutlineDocumentPort.h"
#include "app/ports/PLMBinderWindowPort.h"
#include "platform/foundation/UserDefaultsController.h"

#include "PLMBinderOutlineViewAdapter.h"
#include "app/binder/PLMBinderNotifications.h"
#include "app/ports/PLMBinderCollectionsPort.h"
#include "app/ports/PLMBinderOutlineViewPort.h"

#include "app/ports/PLMEditorPanePort.h"
#include "framework/corkboard/PLMKeyword.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXPreferenceObservation.h"
#include "framework/foundation/PLMAppearance.h"
#include "framework/tables/JXImageAndTextCellView.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/DragOperation.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>

namespace binderoutline {

// A press on a row that is not selected selects it for the binder alone until the press ends as a click:
// a drag that starts from it takes that row and leaves the selection (and so the editors and the inspector)
// as they were, so that the item can be dropped on what they show, the inspector's bookmarks among them.
class PressOnUnselectedRow : public QObject {
public:
    // The view is the parent and so deletes this object. The filter sits on the viewport because
    // that is the widget of a scroll area that receives the mouse events.
    explicit PressOnUnselectedRow(JXOutlineView& view)
        : QObject(&view)
        , m_view(view)
        , m_clipView(view.viewport())
    {
        setObjectName(QStringLiteral("pressOnUnselectedRow"));
        m_clipView->installEventFilter(this);
    }

    // The drag has taken its rows: the selection goes back to what it was before the press.
    void dragBegins()
    {
        // Clearing the flag in the same step makes a second call harmless, and a drag from a row
        // that was already selected ends here because nothing is pending.
        if (!std::exchange(m_pending, false))
            return;
        QItemSelectionModel* model = m_view.selectionModel();
        if (!model)
            return;
        restoreSilently(*model, m_before, m_beforeCurrent);
        // The blocker inside restoreSilently() puts back the blocked state it found, which during
        // a pending press is "blocked", so the signals have to be released here or the model would
        // stay mute.
        model->blockSignals(false);
    }

    // Runs before the viewport handles the event, so on a press the model still holds the old
    // selection. It returns false on each path, leaving the view to do its own selecting and drag
    // detection.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The clip view is known by its own pointer: the outline view may be mid-destruction when it sends this.
        if (watched != m_clipView)
            return false;
        if (event->type() == QEvent::MouseButtonRelease) {
            finishAsClick();
        } else if (event->type() == QEvent::MouseButtonPress) {
            // A press can still be pending if its release never came through the viewport; it is
            // settled as a click before the new press overwrites the remembered selection.
            finishAsClick();
            const auto* mouse = static_cast<const QMouseEvent*>(event);
            QItemSelectionModel* model = m_view.selectionModel();
            const int row = m_view.rowAtPoint(mouse->position().toPoint());
            // Only a plain left press on an unselected row of a draggable view that is not being
            // edited is held back. Presses with modifiers, on selected rows or on empty space take
            // the ordinary path with the model's signals on.
            if (!model || mouse->button() != Qt::LeftButton || mouse->modifiers() != Qt::NoModifier || row < 0
                || m_view.isRowSelected(row) || !m_view.dragEnabled() || m_view.isEditing())
                return false;
            m_before = model->selection();
            m_beforeCurrent = model->currentIndex();
            // Taking the focus by this click would announce the selection the press makes.
            if (!m_view.hasFocus())
                m_view.setFocus(Qt::OtherFocusReason);
            // From here until dragBegins() or finishAsClick(), the view's selection of the pressed
            // row changes the model without telling its listeners. Code that leaves this state
            // must unblock the signals again.
            model->blockSignals(true);
            m_pending = true;
        }
        return false;
    }

private:
    void restoreSilently(QItemSelectionModel& model, const QItemSelection& selection, const QModelIndex& current)
    {
        const QSignalBlocker blocker(model);
        // NoUpdate moves the current index without touching the selection, which the next line
        // then replaces as a whole.
        model.setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        model.select(selection, QItemSelectionModel::ClearAndSelect);
        // With the signals blocked the view does not hear of the change, so the repaint has to be
        // asked for by hand.
        m_view.viewport()->update();
    }

    // The press ended without a drag: the selection it made is announced as any click's.
    void finishAsClick()
    {
        if (!std::exchange(m_pending, false))
            return;
        QItemSelectionModel* model = m_view.selectionModel();
        if (!model)
            return;
        // The pressed row's selection is read before the old one is put back. With row 2 selected
        // and a press on row 5, the model silently holds 5; it returns to 2 unheard, and selecting
        // 5 again with signals on reports 2 as deselected and 5 as selected. Without the step
        // back, selecting 5 would be no change and nothing would be announced.
        const QItemSelection chosen = model->selection();
        const QModelIndex current = model->currentIndex();
        restoreSilently(*model, m_before, m_beforeCurrent);
        model->blockSignals(false);
        model->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        model->select(chosen, QItemSelectionModel::ClearAndSelect);
    }

    JXOutlineView& m_view;
    // A QPointer turns null when the viewport is destroyed, so the comparison in eventFilter()
    // then fails and m_view is not touched.
    QPointer<QWidget> m_clipView;
    bool m_pending = false;
    QItemSelection m_before;
    // A persistent index follows its item if rows are inserted or removed between the press and
    // its end.
    QPersistentModelIndex m_beforeCurrent;
};

// Label tint opacity: kept for each appearance; half the label colour when nothing is set.
constexpr double defaultLabelTintOpacity = 0.5;
// The base name of the preference; PLMAppearance::appearanceKey() derives the names for the two
// appearances from it.
const QString labelTintOpacityKey = QStringLiteral("PLMLabelTintOpacity");
const QString reloadPlaceholderAction = QStringLiteral("reloadPlaceholderWithRowInfo");

// An emboldening preference as font traits: bold and not italic when on, neither when off.
platform::FontTraitMask fontTraitsForPreference(const QString& key)
{
    const bool bold = platform::UserDefaults::standard().boolForKey(key);
    return (bold ? platform::BoldFontMask : platform::UnboldFontMask) | platform::UnitalicFontMask;
}

// A trait that is absent from the mask leaves that side of the font as it was. Unbold is tested
// after bold and unitalic after italic, so the "un" trait wins if both are given.
QFont fontWithTraits(QFont font, platform::FontTraitMask traits)
{
    if (traits & platform::BoldFontMask)
        font.setBold(true);
    if (traits & platform::UnboldFontMask)
        font.setBold(false);
    if (traits & platform::ItalicFontMask)
        font.setItalic(true);
    if (traits & platform::UnitalicFontMask)
        font.setItalic(false);
    return font;
}

// The outside data the binder imports on a drop.
const QStringList& externalDropTypes()
{
    static const QStringList types {QStringLiteral("text/uri-list"), QStringLiteral("text/rtf"),
        QStringLiteral("com.apple.flat-rtfd"), QStringLiteral("com.quorvane.plumener.pasteboard.formatted-text"),
        QStringLiteral("text/plain"), QStringLiteral("image/tiff"), QStringLiteral("com.quorvane.pb-outline-data"),
        QStringLiteral("com.quorvane.mindweft.structuredPboardType"), QStringLiteral("image/png"),
        QStringLiteral("text/x-moz-url")};
    return types;
}

// Looks at the offered formats without reading their data, and stops at the first match. Null data
// has no types.
bool hasAnyType(const QMimeData* data, const QStringList& types)
{
    if (!data)
        return false;
    for (const QString& type : types) {
        if (data->hasFormat(type))
            return true;
    }
    return false;
}

} // namespace binderoutline

// Returns the identifiers in the order of the archive, leaving out keywords with a negative one.
// Null data gives an empty list.
QList<qint64> PLMBinderController::draggedKeywordIDs(const QMimeData* data)
{
    QList<qint64> identifiers;
    if (!data)
        return identifiers;
    // The array form, or a single keyword's archive from older writers.
    for (const PLMKeywordPointer& keyword :
        PLMKeyword::keywordsFromPasteboardData(data->data(PLMPasteboardTypeKeyword)))
        if (keyword->keywordID() >= 0)
            identifiers.append(keyword->keywordID());
    return identifiers;
}

// --- Set-up --------------------------------------------------------------------------------------------------

PLMBinderDocumentPointer PLMBinderController::binderItem(const platform::OutlineItem& item)
{
    // The cast is unchecked, so each item handed to the view has to be a PLMBinderDocument. A null
    // item stays null, which the callers use to recognise the root.
    return std::static_pointer_cast<PLMBinderDocument>(item);
}

PLMBinderDocumentPointer PLMBinderController::itemAtRow(int row) const
{
    // Gives null for a negative row or when no view is set, so callers can pass on the -1 of a
    // failed lookup and test just the result.
    return m_outlineView && row >= 0 ? binderItem(m_outlineView->itemAtRow(row)) : nullptr;
}

void PLMBinderController::setOutlineView(JXOutlineView* view)
{
    if (m_outlineView == view)
        return;
    if (m_outlineView) {
        // The old view may outlive this connection. Its data source, delegate and drag closure all
        // lead back to this controller, so they are cut before the new view is taken.
        m_outlineView->setDataSource(nullptr);
        m_outlineView->setDelegate(nullptr);
        m_outlineView->setDragDataMaker(nullptr);
    }
    m_outlineView = view;
    // Lets awakeFromNib() run its set-up again for the new view.
    m_isAwake = false;
    if (!view) {
        // The binder is cleared while the adapter still exists, as binder() would otherwise point
        // at a deleted object. A binder that someone else has set is left in place.
        if (binder() == m_outlineViewAdapter.get())
            setBinder(nullptr);
        m_outlineViewAdapter.reset();
        return;
    }
    m_outlineViewAdapter = std::make_unique<PLMBinderOutlineViewAdapter>(*view);
    setBinder(m_outlineViewAdapter.get());
    view->setDataSource(this);
    view->setDelegate(this);
    // Rows leave as the binder's one pasteboard item.
    view->setDragEnabled(true);
    // The class has no Q_OBJECT macro, so it cannot be looked up by type; the object name set in
    // its constructor identifies it, and the cast relies on no other direct child bearing that
    // name. Finding it first keeps a view that is set a second time from getting two filters.
    auto* pressOnUnselectedRow = static_cast<binderoutline::PressOnUnselectedRow*>(
        view->findChild<QObject*>(QStringLiteral("pressOnUnselectedRow"), Qt::FindDirectChildrenOnly));
    if (!pressOnUnselectedRow)
        pressOnUnselectedRow = new binderoutline::PressOnUnselectedRow(*view);
    view->setDragDataMaker([this, view, pressOnUnselectedRow](const platform::IndexSet& rows) -> QMimeData* {
        // The selection is put back before the pasteboard item is built. The dragged rows come in
        // as an argument, so restoring the selection does not change what is dragged.
        pressOnUnselectedRow->dragBegins();
        PLMBinderDocumentList items;
        for (const qsizetype row : rows) {
            // Rows without an item are skipped, so the list may be shorter than the row set.
            if (PLMBinderDocumentPointer item = itemAtRow(int(row)))
                items.append(item);
        }
        return pasteboardItemForDraggedBinderItems_source_freeformInfo(items, view);
    });
    // Columns, fonts and colours must be in place before the reload below creates the first cells
    // from them.
    awakeFromNib();
    view->reloadData();
}

// Set-up that is done once for each view: setOutlineView() clears m_isAwake, and calls that come
// later or before a view exists return at once.
void PLMBinderController::awakeFromNib()
{
    if (m_isAwake || !m_outlineView)
        return;
    m_isAwake = true;
    JXOutlineView& view = *m_outlineView;
    // A view that already has columns keeps them; otherwise the binder gets its single one.
    if (view.tableColumns().empty()) {
        view.addTableColumn(platform::TableColumn::make(PLMBinderColumnIdentifier, QString(), 100, true));
    }
    view.setHeaderHidden(true);
    view.header()->setStretchLastSection(true);
    view.setAllowsMultipleSelection(true);
    view.setDoubleAction([this](int row) { doubleClickAction(row); });

    observePreferences();
    auto& defaults = platform::UserDefaults::standard();
    // The fields are assigned directly because their setters also refresh the shown rows, which
    // setOutlineView() is about to reload anyway.
    m_selectionColorMatchesBackgroundColor = defaults.boolForKey(PLMBinderSelectionFollowsBackgroundColor);
    m_showsSecondarySelectionIndicator = defaults.boolForKey(PLMBinderShowsSecondarySelection);
    m_labelBackgroundColorOpacity = PLMAppearance::doubleForKey(defaults, binderoutline::labelTintOpacityKey,
        PLMAppearance::isDarkAppearance(&view), binderoutline::defaultLabelTintOpacity);

    updateBinderBackgroundColor();
    m_folderFontTraits = binderoutline::fontTraitsForPreference(PLMEmboldenBinderFolderTitles);
    m_containerFontTraits = binderoutline::fontTraitsForPreference(PLMEmboldenBinderContainerTitles);
    view.setShouldCollapseAutoExpandedItems(defaults.boolForKey(PLMCollapseAutoExpandedItems));
}

// Registration and removal both call this, so the list has to come out the same each time or some
// observers would be left behind.
QStringList PLMBinderController::observedPreferenceKeys()
{
    return preferencesToObserve()
        + QStringList {PLMBinderSelectionFollowsBackgroundColor, PLMBinderShowsSecondarySelection,
            binderoutline::labelTintOpacityKey, PLMAppearance::appearanceKey(binderoutline::labelTintOpacityKey, false),
            PLMAppearance::appearanceKey(binderoutline::labelTintOpacityKey, true)};
}

void PLMBinderController::observePreferences()
{
    // Drops an earlier registration first, so setting up a second view does not make each change
    // arrive twice.
    stopObservingPreferences();
    JXPreferenceObservation::registerObserver_forPreferenceKeys(
        this, observedPreferenceKeys(), [this](const QString& keyPath) {
            // The observer reports a key path, while the comparisons in observeValueForKeyPath()
            // expect the bare key.
            observeValueForKeyPath(platform::UserDefaultsController::keyForKeyPath(keyPath));
        });
    m_observingPreferences = true;
}

void PLMBinderController::stopObservingPreferences()
{
    // Without a registration there is nothing to remove, so this can be called at any time and
    // more than once.
    if (!m_observingPreferences)
        return;
    m_observingPreferences = false;
    JXPreferenceObservation::removeObserver_forPreferenceKeys(this, observedPreferenceKeys());
}

QStringList PLMBinderController::preferencesToObserve()
{
    return {PLMCollapseAutoExpandedItems, PLMEmboldenBinderFolderTitles, PLMEmboldenBinderContainerTitles,
        PLMBinderBackgroundColor};
}

// Each branch reads the preference anew and refreshes just what depends on it. A key that is not
// listed is ignored.
void PLMBinderController::observeValueForKeyPath(const QString& key)
{
    if (key == PLMCollapseAutoExpandedItems) {
        if (m_outlineView)
            m_outlineView->setShouldCollapseAutoExpandedItems(platform::UserDefaults::standard().boolForKey(key));
    } else if (key == PLMEmboldenBinderFolderTitles) {
        updateFolderFontTraits();
    } else if (key == PLMEmboldenBinderContainerTitles) {
        updateContainerFontTraits();
    } else if (key == PLMBinderBackgroundColor) {
        updateBinderBackgroundColor();
    } else if (key == PLMBinderSelectionFollowsBackgroundColor) {
        setSelectionColorMatchesBackgroundColor(platform::UserDefaults::standard().boolForKey(key));
    } else if (key == PLMBinderShowsSecondarySelection) {
        setShowsSecondarySelectionIndicator(platform::UserDefaults::standard().boolForKey(key));
    } else if (key.startsWith(binderoutline::labelTintOpacityKey)) {
        // The prefix test lets a change to any key that begins with the base name arrive here. The
        // value used is the one for the view's present appearance, whichever of those keys has
        // changed.
        setLabelBackgroundColorOpacity(
            PLMAppearance::doubleForKey(platform::UserDefaults::standard(), binderoutline::labelTintOpacityKey,
                PLMAppearance::isDarkAppearance(m_outlineView), binderoutline::defaultLabelTintOpacity));
    }
}

void PLMBinderController::setUpProjectBindings()
{
    if (m_outlineDocument)
        setShowsSubdocumentsCount(m_outlineDocument->showsBinderSubdocumentsCount());
}

// --- Display settings ----------------------------------------------------------------------------------------

void PLMBinderController::setShowsSubdocumentsCount(bool shows)
{
    m_showsSubdocumentsCount = shows;
    if (m_outlineView)
        m_outlineView->reloadAllShownCells();
}

void PLMBinderController::setHidesBinderIcons(bool hides)
{
    m_hidesBinderIcons = hides;
    if (m_outlineView)
        m_outlineView->reloadAllShownCells();
}

void PLMBinderController::updateFolderFontTraits()
{
    m_folderFontTraits = binderoutline::fontTraitsForPreference(PLMEmboldenBinderFolderTitles);
    if (m_outlineView)
        m_outlineView->reloadAllShownCells();
}

void PLMBinderController::updateContainerFontTraits()
{
    m_containerFontTraits = binderoutline::fontTraitsForPreference(PLMEmboldenBinderContainerTitles);
    if (m_outlineView)
        m_outlineView->reloadAllShownCells();
}

void PLMBinderController::setSelectionColorMatchesBackgroundColor(bool matches)
{
    // The field is stored even without a view, so that row views made later pick it up in
    // applyRowViewSettings(). Row views that exist already are changed in place below.
    m_selectionColorMatchesBackgroundColor = matches;
    if (!m_outlineView)
        return;
    m_outlineView->enumerateAvailableRowViews([this](JXTableRowView& rowView, int row) {
        if (const PLMBinderDocumentPointer item = itemAtRow(row)) {
            rowView.setTableViewBackgroundColor(m_outlineView->backgroundColor());
            rowView.setSelectionStyle(m_selectionColorMatchesBackgroundColor ? 2 : 0);
            rowView.setUsesInsetSelectionStyle(true);
            rowView.setLabelBackgroundColor(labelBackgroundColorForBinderDocument(*item));
            rowView.setLabelBackgroundOpacity(m_labelBackgroundColorOpacity);
        }
    });
    m_outlineView->reloadAllShownCells();
}

void PLMBinderController::setShowsSecondarySelectionIndicator(bool shows)
{
    m_showsSecondarySelectionIndicator = shows;
    // This also does the switching off: with the flag false no document is marked, so the row that
    // bore the indicator loses it.
    updateSecondarySelectionHighlight();
}

void PLMBinderController::setLabelBackgroundColorOpacity(double opacity)
{
    m_labelBackgroundColorOpacity = opacity;
    updateBinderLabelBackgroundColors();
    if (m_outlineView)
        m_outlineView->reloadAllShownCells();
}

bool PLMBinderController::labelsAreFullWidth() const
{
    // False without a document, which lets callers use m_outlineDocument unchecked once this has
    // returned true.
    return m_outlineDocument && m_outlineDocument->showLabelsInBinder()
        && m_outlineDocument->usesFullWidthBinderLabels();
}

QColor PLMBinderController::labelBackgroundColorForBinderDocument(const PLMBinderDocument& item) const
{
    // An invalid colour means no label background. Level highlights suppress the labels of all
    // rows while the list is not empty, so that the two do not compete.
    if (!labelsAreFullWidth() || !m_levelHighlightedBinderDocuments.isEmpty())
        return {};
    return m_outlineDocument->labelColorForBinderDocument(item);
}

void PLMBinderController::updateBinderLabelBackgroundColors()
{
    if (!m_outlineView)
        return;
    m_outlineView->enumerateAvailableRowViews([this](JXTableRowView& rowView, int row) {
        if (const PLMBinderDocumentPointer item = itemAtRow(row)) {
            rowView.setLabelBackgroundColor(labelBackgroundColorForBinderDocument(*item));
            rowView.setLabelBackgroundOpacity(m_labelBackgroundColorOpacity);
        }
    });
    m_outlineView->reloadAllShownCells();
}

// Row views keep their own copy of the separator setting, so a change in the documents has to be
// copied to those that exist now.
void PLMBinderController::updateBinderSeparators()
{
    if (!m_outlineView)
        return;
    m_outlineView->enumerateAvailableRowViews([this](JXTableRowView& rowView, int row) {
        if (const PLMBinderDocumentPointer item = itemAtRow(row))
            rowView.setSectionSeparator(item->binderSeparator());
    });
    m_outlineView->reloadAllShownCells();
}

void PLMBinderController::updateBinderBackgroundColor()
{
    if (!m_outlineView)
        return;
    QColor color = platform::UserDefaults::standard().colorForKey(PLMBinderBackgroundColor);
    // When no valid colour is stored, the palette's Base is used. The palette changes below touch
    // just the two text roles, so they do not disturb this fallback.
    if (!color.isValid())
        color = m_outlineView->palette().color(QPalette::Base);
    m_outlineView->setBackgroundColor(color);
    m_outlineView->enumerateAvailableRowViews(
        [color](JXTableRowView& rowView, int) { rowView.setTableViewBackgroundColor(color); });
    // Cells are told at creation whether the background contrasts with white, so they are reloaded
    // when that answer flips. A change from one dark colour to another needs no new cells.
    const bool wasDark = m_binderBackgroundContrastsWithWhite;
    m_binderBackgroundContrastsWithWhite = JXColorAdditions::contrastsWithWhite(color);
    // The view's text follows its background, not the application's appearance.
    QPalette colors = m_outlineView->palette();
    const QColor text = m_binderBackgroundContrastsWithWhite ? QColor(Qt::white) : QColor(Qt::black);
    colors.setColor(QPalette::Text, text);
    colors.setColor(QPalette::WindowText, text);
    m_outlineView->setPalette(colors);
    if (wasDark != m_binderBackgroundContrastsWithWhite)
        m_outlineView->reloadAllShownCells();
}

void PLMBinderController::displayLevelHighlightsForBinderDocuments(const PLMBinderDocumentList& items)
{
    // With the binder hidden the request is dropped and the previous highlights stay stored.
    // Without a window controller it goes ahead.
    if (mainWindowController() && !mainWindowController()->isBinderVisible())
        return;
    // Stored before the view is checked, because applyRowViewSettings() consults the list for row
    // views that appear later, for example through scrolling.
    m_levelHighlightedBinderDocuments = items;
    if (!m_outlineView)
        return;
    m_outlineView->enumerateAvailableRowViews([this](JXTableRowView& rowView, int row) {
        rowView.setDrawsAttentionHighlight(m_levelHighlightedBinderDocuments.contains(itemAtRow(row)));
        rowView.setLabelBackgroundColor(QColor());
    });
    m_outlineView->reloadAllShownCells();
}

void PLMBinderController::clearLevelHighlights()
{
    // The list has to be emptied before the loop: labelBackgroundColorForBinderDocument() returns
    // no colour while it has entries, so the rows would not get their labels back.
    m_levelHighlightedBinderDocuments.clear();
    if (!m_outlineView)
        return;
    m_outlineView->enumerateAvailableRowViews([this](JXTableRowView& rowView, int row) {
        rowView.setDrawsAttentionHighlight(false);
        if (const PLMBinderDocumentPointer item = itemAtRow(row))
            rowView.setLabelBackgroundColor(labelBackgroundColorForBinderDocument(*item));
    });
    m_outlineView->reloadAllShownCells();
}

PLMBinderDocumentPointer PLMBinderController::currentBinderDocumentForSecondarySelection() const
{
    PLMEditorPanePort* editor
        = mainWindowController() ? mainWindowController()->currentDocumentViewController() : nullptr;
    if (!editor)
        return nullptr;
    // When the docked quick reference pane has the focus, its document is the current one, rather
    // than that of the editor it is docked to.
    if (editor->dockedQuickRefPaneHasFirstResponder())
        return editor->dockedQuickReferenceBinderDocument();
    return editor->currentBinderDocument();
}

// Moves the indicator to the row of the document being shown. With the mark on row 4 and the
// document now on unselected row 7, row 4 is cleared, 7 is stored and row 7 gets the mark. If row
// 7 is selected it is stored but not marked, since the selection already shows it.
void PLMBinderController::updateSecondarySelectionHighlight()
{
    const PLMBinderDocumentPointer marked
        = m_showsSecondarySelectionIndicator ? currentBinderDocumentForSecondarySelection() : nullptr;
    // The collections are told before the view is checked, and also when nothing is marked, so
    // that they can drop an old mark.
    if (collectionsController())
        collectionsController()->updateSecondarySelectionHighlightWithBinderDocumentIfNecessary(marked);
    if (!m_outlineView)
        return;
    // The result is -1 when no document is marked, and also when the view has no row for it.
    const int newRow = marked ? m_outlineView->rowForItem(marked) : -1;
    const int rows = m_outlineView->numberOfRows();
    // The stored row may lie past the end after rows have gone, so it is checked against the
    // present count before a row view is asked for.
    if (m_secondarySelectionRow >= 0 && m_secondarySelectionRow < rows) {
        // The mark is already where it belongs. A selected row does not return here, because its
        // mark has to be taken off.
        if (m_secondarySelectionRow == newRow && !m_outlineView->isRowSelected(newRow))
            return;
        if (JXTableRowView* rowView = m_outlineView->rowViewAtRow(m_secondarySelectionRow, false))
            rowView->setShowsSecondarySelectionIndicator(false);
    }
    m_secondarySelectionRow = newRow;
    if (m_showsSecondarySelectionIndicator && newRow >= 0 && !m_outlineView->isRowSelected(newRow)) {
        if (JXTableRowView* rowView = m_outlineView->rowViewAtRow(newRow, true))
            rowView->setShowsSecondarySelectionIndicator(true);
    }
    m_outlineView->viewport()->update();
}

void PLMBinderController::binderNeedsDisplayWithUserInfo(const QVariantMap& userInfo)
{
    // The flag is up while control_textShouldEndEditing() hands over a new title; redisplays asked
    // for in that time are dropped, so they do not disturb the field whose editing is ending.
    if (m_isChangingTitle)
        return;
    if (binder())
        binder()->setNeedsDisplay();
    // The second test covers the moment full-width labels are turned off: labelsAreFullWidth() is
    // then already false, but the rows still carry colours that must be cleared.
    if (labelsAreFullWidth() || userInfo.value(QStringLiteral("DidToggleFullWidthBinderLabels")).toBool())
        updateBinderLabelBackgroundColors();
}

// --- Rows ----------------------------------------------------------------------------------------------------

qint64 PLMBinderController::numberOfDescendants(const PLMBinderDocument& item)
{
    // Counts all levels below the item, not the item itself. A folder with A and B, where A holds
    // two leaves, gives (1 + 2) + (1 + 0) = 4.
    qint64 count = 0;
    for (const PLMBinderDocumentPointer& child : item.binderChildren())
        count += 1 + numberOfDescendants(*child);
    return count;
}

// Gathers all a cell shows without touching a widget. The item must not be null;
// viewForTableColumn() checks that before calling.
PLMBinderController::RowDisplay PLMBinderController::rowDisplayForBinderDocument(
    const PLMBinderDocumentPointer& item, bool rowIsSelected)
{
    RowDisplay display;
    // A leaf can have children of its own, so this is asked apart from isLeaf(): non-leaves take
    // the folder traits, leaves with children the container traits.
    const bool hasChildren = !item->children().isEmpty();

    const bool textLeaf = item->isLeaf() && item->isTextType();
    // With both settings on, just the icons of text leaves without folder status go; an image leaf
    // or a folder keeps its icon.
    const bool hideIcon = m_hidesBinderIcons && (!m_hidesOnlyTextIcons || textLeaf);
    if (!hideIcon && m_outlineDocument)
        display.icon = m_outlineDocument->iconForBinderDocument(item);

    QFont font = mainWindowController() ? mainWindowController()->binderFont() : QFont();
    if (!item->isLeaf())
        font = binderoutline::fontWithTraits(font, m_folderFontTraits);
    else if (hasChildren)
        font = binderoutline::fontWithTraits(font, m_containerFontTraits);
    // A folder or container that starts a section is set one step heavier on the platform's weight
    // scale, unless the traits above have already made it bold.
    if (item->binderSeparator() && (!item->isLeaf() || hasChildren) && !font.bold())
        font.setWeight(
            QFont::Weight(platform::FontManager::qtWeight(platform::FontManager::platformWeight(font.weight()) + 1)));
    display.font = font;

    if (m_outlineDocument && m_outlineDocument->showLabelsInBinder()) {
        const QColor label = m_outlineDocument->labelColorForBinderDocument(*item);
        const bool fullWidth = m_outlineDocument->usesFullWidthBinderLabels();
        // With full-width labels the row itself carries the colour, so the cell gets its own mark
        // just when the row cannot show it: when it is selected or when level highlights are
        // displayed.
        if (!fullWidth || rowIsSelected || !m_levelHighlightedBinderDocuments.isEmpty())
            display.labelColor = label;
        if (fullWidth && m_levelHighlightedBinderDocuments.isEmpty() && label.isValid()) {
            const QColor background = m_outlineView ? m_outlineView->backgroundColor() : QColor(Qt::white);
            // Gives the cell the colour that its tinted row has. At an opacity of 0.5 that is a
            // blend of background and label; from 1.0 on, the label covers the background and is
            // used as it is.
            display.rowBackgroundColor = m_labelBackgroundColorOpacity < 1.0
                ? JXColorAdditions::blendedColor(background, m_labelBackgroundColorOpacity, label)
                : label;
        }
    }

    if (m_showsSubdocumentsCount) {
        // A count of zero is left unset, so that the cell shows no count at all instead of a 0.
        if (const qint64 count = numberOfDescendants(*item); count > 0)
            display.count = count;
    }
    display.title = item->title();
    if (display.title.isEmpty() && m_outlineDocument)
        display.placeholder
            = m_outlineDocument->emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
                *item, font, QColor(), false);
    return display;
}

// Runs both when a row view is made and when it is added to the view, so it sets each property
// outright and does not build on earlier values.
void PLMBinderController::applyRowViewSettings(JXTableRowView& rowView, const PLMBinderDocument& item, int row)
{
    rowView.setFieldEditorUsesTableViewBackgroundColor(true);
    rowView.setSelectionStyle(m_selectionColorMatchesBackgroundColor ? 2 : 0);
    rowView.setUsesInsetSelectionStyle(true);
    if (m_outlineView)
        rowView.setTableViewBackgroundColor(m_outlineView->backgroundColor());
    bool marker = false;
    if (m_showsSecondarySelectionIndicator) {
        const PLMBinderDocumentPointer marked = currentBinderDocumentForSecondarySelection();
        // Compared by address, since the item arrives as a reference. This relies on one document
        // being represented by one object.
        marker = marked.get() == &item;
        // Remembers which row bears the mark, so that updateSecondarySelectionHighlight() can find
        // it and take it off later.
        if (marker)
            m_secondarySelectionRow = row;
    }
    rowView.setShowsSecondarySelectionIndicator(marker);
    const bool highlighted = std::any_of(m_levelHighlightedBinderDocuments.cbegin(),
        m_levelHighlightedBinderDocuments.cend(), [&item](const auto& other) { return other.get() == &item; });
    rowView.setDrawsAttentionHighlight(highlighted);
    rowView.setSectionSeparator(item.binderSeparator());
}

// --- Data source ---------------------------------------------------------------------------------------------

int PLMBinderController::numberOfChildrenOfItem(platform::OutlineView&, const platform::OutlineItem& item)
{
    // A null item stands for the root. While a document is hoisted it takes the root's place, so
    // its children form the top level; otherwise that is contents(). child() must make the same
    // choice or counts and items would disagree.
    if (item)
        return int(binderItem(item)->children().size());
    if (const PLMBinderDocumentPointer hoisted = hoistedDocument())
        return int(hoisted->children().size());
    return int(contents().size());
}

platform::OutlineItem PLMBinderController::child(platform::OutlineView&, int index, const platform::OutlineItem& item)
{
    if (item)
        return binderItem(item)->binderChildAtIndex(index);
    if (const PLMBinderDocumentPointer hoisted = hoistedDocument())
        return hoisted->binderChildAtIndex(index);
    // Here the index is checked against the list, and one out of range gives null.
    return index >= 0 && index < contents().size() ? contents().at(index) : nullptr;
}

bool PLMBinderController::isItemExpandable(platform::OutlineView&, const platform::OutlineItem& item)
{
    const PLMBinderDocumentPointer document = binderItem(item);
    // A folder can be expanded even when empty, a leaf when it has children.
    return document && (!document->isLeaf() || !document->children().isEmpty());
}

QVariant PLMBinderController::objectValue(
    platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem& item)
{
    const PLMBinderDocumentPointer document = binderItem(item);
    return document ? QVariant(document->title()) : QVariant();
}

QString PLMBinderController::persistentObjectForItem(platform::OutlineView&, const platform::OutlineItem& item)
{
    // The unique ID is what expanded state is stored under; itemForPersistentObject() turns it
    // back into the document, or into null when the ID is empty.
    const PLMBinderDocumentPointer document = binderItem(item);
    return document ? document->uniqueID() : QString();
}

platform::OutlineItem PLMBinderController::itemForPersistentObject(platform::OutlineView&, const QString& identifier)
{
    return identifier.isEmpty() ? nullptr : binderDocumentForUniqueID(identifier);
}

quint64 PLMBinderController::validateDrop(platform::OutlineView&, const platform::DraggingInfo& info,
    const platform::OutlineItem& proposedItem, int proposedChildIndex)
{
    return validateDrop(info, binderItem(proposedItem), proposedChildIndex);
}

bool PLMBinderController::acceptDrop(
    platform::OutlineView&, const platform::DraggingInfo& info, const platform::OutlineItem& item, int childIndex)
{
    return acceptDrop(info, binderItem(item), childIndex);
}

void PLMBinderController::draggingSessionEnded(platform::OutlineView& view, quint64 operation)
{
    draggingSession_endedWithOperation_source(operation, &view);
}

// --- Cells and rows ------------------------------------------------------------------------------------------

QWidget* PLMBinderController::viewForTableColumn(
    platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item)
{
    const PLMBinderDocumentPointer document = binderItem(item);
    if (!document || !column)
        return nullptr;
    // The cast holds as long as views under this column's identifier are made by this factory
    // alone. All properties are written below, empty ones included, so that nothing remains from
    // another row if the cell has been used before.
    auto* cell = static_cast<JXImageAndTextCellView*>(
        view.makeViewWithIdentifier(column->identifier, [] { return std::make_unique<JXImageAndTextCellView>(); }));
    // The row is -1 for an item the view does not show, which then counts as unselected.
    const int row = view.rowForItem(item);
    const bool selected = row >= 0 && view.isRowSelected(row);
    const RowDisplay display = rowDisplayForBinderDocument(document, selected);
    cell->setImage(display.icon);
    cell->setCellFont(display.font);
    cell->setLabelColor(display.labelColor);
    cell->setHasCount(display.count.has_value());
    cell->setCount(display.count.value_or(0));
    cell->setStringValue(display.title);
    cell->setTableBackgroundContrastsWithWhite(m_binderBackgroundContrastsWithWhite);
    cell->setRowViewBackgroundColor(display.rowBackgroundColor);
    cell->setEmptyTitleAttributedPlaceholder(display.placeholder);
    // The second argument separates a selection in the focused view of the active window from one
    // that is in the background.
    cell->setRowSelected(selected, view.hasFocus() && view.isActiveWindow());
    cell->setEditing(false);
    return cell;
}

std::optional<QString> PLMBinderController::toolTipForCell(
    platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem& item)
{
    // The expansion tool tip of titles that may not fit.
    const PLMBinderDocumentPointer document = binderItem(item);
    if (!document || document->title().isEmpty())
        return std::nullopt;
    return document->title();
}

std::optional<QString> PLMBinderController::accessibleTextForCell(
    platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem& item)
{
    // An untitled item reads as the greyed placeholder its row shows.
    const PLMBinderDocumentPointer document = binderItem(item);
    // No answer is given for titled items, so the placeholder text is used just where the title is
    // empty.
    if (!document || !document->title().isEmpty() || !m_outlineDocument)
        return std::nullopt;
    const std::optional<platform::AttributedString> placeholder
        = m_outlineDocument->emptyTitlePlaceholderTextForBinderDocument_font_textColor_fadeTextForPlaceholders(
            *document, std::nullopt, QColor(), false);
    if (!placeholder)
        return std::nullopt;
    // simplified() trims the ends and turns runs of white space, line breaks included, into single
    // spaces.
    return placeholder->string().simplified();
}

bool PLMBinderController::shouldEditTableColumn(
    platform::OutlineView&, const platform::TableColumn*, const platform::OutlineItem& item)
{
    return binderItem(item) != nullptr;
}

std::shared_ptr<JXTableRowView> PLMBinderController::outlineView_rowViewForItem(
    JXOutlineView& view, const platform::OutlineItem& item)
{
    const PLMBinderDocumentPointer document = binderItem(item);
    if (!document)
        return nullptr;
    auto rowView = std::make_shared<JXTableRowView>();
    // The label colour and opacity are not set here; outlineView_didAddRowView_forRow() adds them
    // once the row view is in place.
    applyRowViewSettings(*rowView, *document, view.rowForItem(item));
    return rowView;
}

void PLMBinderController::outlineView_didAddRowView_forRow(JXOutlineView&, JXTableRowView& rowView, int row)
{
    const PLMBinderDocumentPointer item = itemAtRow(row);
    if (!item)
        return;
    applyRowViewSettings(rowView, *item, row);
    rowView.setLabelBackgroundColor(labelBackgroundColorForBinderDocument(*item));
    rowView.setLabelBackgroundOpacity(m_labelBackgroundColorOpacity);
}

platform::IndexSet PLMBinderController::selectionIndexesForProposedSelection(
    platform::OutlineView& view, const platform::IndexSet& proposed)
{
    // The label marks of full-width labels follow the selection when the cells are next drawn.
    if (labelsAreFullWidth())
        view.viewport()->update();
    return proposed;
}

// --- Expanded state ------------------------------------------------------------------------------------------

void PLMBinderController::saveExpandedState()
{
    // Restoring expands items one by one, and each expansion ends up here. Saving then would
    // replace the stored list with a partial one: with A, B and C stored, the first step would
    // write back A alone.
    if (!m_outlineView || m_outlineView->isRestoringExpandedState() || !m_outlineDocument)
        return;
    m_outlineDocument->setBinderExpandedDocumentIdentifiers(m_outlineView->expandedState());
}

void PLMBinderController::itemDidExpand(platform::OutlineView&, const platform::OutlineItem&)
{
    saveExpandedState();
}

void PLMBinderController::itemDidCollapse(platform::OutlineView&, const platform::OutlineItem&)
{
    saveExpandedState();
}

// --- Title editing -------------------------------------------------------------------------------------------

void PLMBinderController::textFieldWillBeginEditing(
    platform::OutlineView&, QLineEdit& field, const platform::TableColumn*, const platform::OutlineItem& item)
{
    tableCellTextFieldWillReceiveFirstResponder(field, binderItem(item));
}

void PLMBinderController::tableCellTextFieldWillReceiveFirstResponder(
    QLineEdit& field, const PLMBinderDocumentPointer& item)
{
    // A reload made by reloadPlaceholderWithRowInfo() must not write a placeholder into the field
    // as if the user had begun to edit.
    if (m_isUpdatingPlaceholder || !item)
        return;
    field.setPlaceholderText(
        item->isLeaf() ? platform::localized("Untitled Document") : platform::localized("Untitled Folder"));
}

bool PLMBinderController::textShouldEndEditing(
    platform::OutlineView&, const QString& text, const platform::TableColumn*, const platform::OutlineItem& item)
{
    return control_textShouldEndEditing(text, binderItem(item));
}

bool PLMBinderController::control_textShouldEndEditing(const QString& text, const PLMBinderDocumentPointer& item)
{
    // Without an item there is no title to set, and a call that arrives while one is being set is
    // a nested one. Both let the editing end without a second change.
    if (!item || m_isChangingTitle)
        return true;
    // Must be raised before the title is handed over and lowered right after, as
    // binderNeedsDisplayWithUserInfo() ignores redisplay requests while it is up.
    m_isChangingTitle = true;
    if (m_outlineDocument)
        m_outlineDocument->setTitleOfBinderDocumentWithUniqueID_newTitle(item->uniqueID(), text);
    m_isChangingTitle = false;
    // The title is set; the view must not set it again.
    return false;
}

void PLMBinderController::textDidEndEditing(
    platform::OutlineView& view, const platform::TableColumn* column, const platform::OutlineItem& item)
{
    // A missing column becomes -1, which controlTextDidEndEditing() rejects together with a row of
    // -1.
    const int columnIndex = column ? view.columnWithIdentifier(column->identifier) : -1;
    controlTextDidEndEditing(view.rowForItem(item), columnIndex);
}

void PLMBinderController::controlTextDidEndEditing(int row, int column)
{
    if (row < 0 || column < 0)
        return;
    const QVariantMap rowInfo {{PLMBinderPlaceholderRowKey, row}, {PLMBinderPlaceholderColumnKey, column}};
    // The reload is scheduled with no delay instead of being called here, since it would replace
    // the cell whose field is still reporting the end of its editing.
    platform::performAfterDelay(this, binderoutline::reloadPlaceholderAction, rowInfo, 0,
        [this, rowInfo] { reloadPlaceholderWithRowInfo(rowInfo); });
}

void PLMBinderController::reloadPlaceholderWithRowInfo(const QVariantMap& rowInfo)
{
    // The item is looked up when the call runs, as the rows may have changed since it was
    // scheduled. A missing key falls back to -1 and so to no item.
    const PLMBinderDocumentPointer item = itemAtRow(rowInfo.value(PLMBinderPlaceholderRowKey, -1).toInt());
    if (!item || !m_outlineView)
        return;
    m_isUpdatingPlaceholder = true;
    m_outlineView->reloadItem(item);
    m_isUpdatingPlaceholder = false;
}

void PLMBinderController::doubleClickAction(int row)
{
    // A double click on the empty area below the rows brings a row outside the range and gets a
    // beep.
    if (!m_outlineView || row < 0 || row >= m_outlineView->numberOfRows()) {
        platform::beep();
        return;
    }
    // The row is selected before its title is opened, so that the edited item is also the selected
    // one.
    m_outlineView->selectRowIndexes(platform::IndexSet {qsizetype(row)}, false);
    editTitleAtRow(row);
}

void PLMBinderController::editTitleAtRow(int row)
{
    if (m_outlineView && row >= 0)
        m_outlineView->editColumn(0, row);
}

// --- Keys, previews and menus --------------------------------------------------------------------------------

bool PLMBinderController::outlineViewDidReceiveDeleteKeyEvent_modifierFlags(JXOutlineView&, quint64 modifierFlags)
{
    // The key counts as handled whatever comes of it, even when the controller just beeps; the
    // same holds for Return, Space and rename.
    outlineViewDidReceiveDeleteKey(modifierFlags);
    return true;
}

bool PLMBinderController::outlineViewDidReceiveReturnKeyEvent_modifierFlags(JXOutlineView&, quint64 modifierFlags)
{
    outlineViewDidReceiveReturnKey(modifierFlags);
    return true;
}

bool PLMBinderController::outlineViewDidReceiveSpaceKeyEvent_modifierFlags(JXOutlineView&, quint64 modifierFlags)
{
    outlineViewDidReceiveSpaceKey(modifierFlags);
    return true;
}

bool PLMBinderController::outlineViewDidReceiveRenameKeyEvent(JXOutlineView&)
{
    // F2 renames whatever Return does.
    editTitleOfSelectedRow();
    return true;
}

void PLMBinderController::outlineViewDidReceiveDeleteKey(quint64 modifierFlags)
{
    // Delete needs the Command key. A bare press, or one without a window controller, beeps and
    // removes nothing.
    if ((modifierFlags & platform::ModifierFlag::Command) && mainWindowController())
        mainWindowController()->deleteSelectedItems();
    else
        platform::beep();
}

void PLMBinderController::outlineViewDidReceiveReturnKey(quint64)
{
    // The preference gives Return one of two meanings. When it creates items, titles are not
    // opened, not even if there is no window controller to create one.
    if (platform::UserDefaults::standard().boolForKey(PLMCreateNewItemsOnReturn)) {
        if (mainWindowController())
            mainWindowController()->addNewDefaultItem();
        return;
    }
    editTitleOfSelectedRow();
}

void PLMBinderController::editTitleOfSelectedRow()
{
    // No view and no selection both give -1 and end in a beep.
    const int row = m_outlineView ? m_outlineView->selectedRow() : -1;
    if (row < 0) {
        platform::beep();
        return;
    }
    editTitleAtRow(row);
}

void PLMBinderController::outlineViewDidReceiveSpaceKey(quint64 modifierFlags)
{
    if (m_outlineDocument && binder())
        m_outlineDocument->showQuickReferenceOrQuickLookPanelsForBinderDocuments_modifierFlags(
            binder()->selectedItems(), modifierFlags);
}

std::optional<bool> PLMBinderController::outlineView_quickLookForRows(JXOutlineView&, const platform::IndexSet& rows)
{
    return quickLookForRows(rows);
}

bool PLMBinderController::quickLookForRows(const platform::IndexSet& rows)
{
    PLMBinderDocumentList items;
    for (const qsizetype row : rows) {
        if (const PLMBinderDocumentPointer item = itemAtRow(int(row)))
            items.append(item);
    }
    // This path passes no modifiers, while the Space key hands on the ones that were pressed. An
    // empty item list is passed on as well.
    if (m_outlineDocument)
        m_outlineDocument->showQuickReferenceOrQuickLookPanelsForBinderDocuments_modifierFlags(items, 0);
    return true;
}

QMenu* PLMBinderController::menuForOutlineView_rowIndexes_event(
    JXOutlineView&, const platform::IndexSet& rows, const platform::Event& event)
{
    return menuForRows(rows, event.modifierFlags);
}

// The row indexes go unused: the choice of menu rests on the modifiers and on the binder's present
// selection.
QMenu* PLMBinderController::menuForRows(const platform::IndexSet&, quint64 modifierFlags)
{
    if (m_outlineView) {
        QWidget* projectWindow = mainWindowController() ? mainWindowController()->window() : nullptr;
        // The outline view can sit in another window than the project's; the project window is
        // then brought to the front before the view takes the focus.
        if (projectWindow && m_outlineView->window() != projectWindow) {
            projectWindow->raise();
            projectWindow->activateWindow();
        }
        m_outlineView->setFocus(Qt::OtherFocusReason);
    }
    // Option and Command copy to the project last copied to, when one is remembered; Option alone (or with
    // Command and no such project) chooses an icon.
    if ((modifierFlags & platform::ModifierFlag::Option) && m_outlineDocument) {
        if (modifierFlags & platform::ModifierFlag::Command) {
            if (QMenu* copyTo = m_outlineDocument->recentCopyToProjectMenu())
                return copyTo;
        }
        return m_outlineDocument->customIconsMenu();
    }
    const PLMBinderDocumentList selected = binder() ? binder()->selectedItems() : PLMBinderDocumentList();
    // The trash has its own menu when it is the sole selected item. Selected together with others,
    // or without such a menu set, it gets the ordinary one.
    if (selected.size() == 1 && selected.first() == trashFolder() && m_trashContextMenu)
        return m_trashContextMenu;
    return m_contextMenu;
}

// --- Drops ---------------------------------------------------------------------------------------------------

quint64 PLMBinderController::validateDrop(
    const platform::DraggingInfo& info, PLMBinderDocumentPointer target, int childIndex)
{
    // A drop on no item belongs to the hoisted document, if there is one. The target stays null
    // when nothing is hoisted, which means the real top level.
    if (!target)
        target = hoistedDocument();
    // Cleared at each validation, so that the outcome for an earlier drop position does not carry
    // over to this one.
    m_dragDidFailByAddingMediaToDraft = false;
    const QMimeData* data = info.data;
    const bool binderItems = data && data->hasFormat(PLMPasteboardTypeBinderItem);
    const bool outsideData = binderoutline::hasAnyType(data, binderoutline::externalDropTypes());
    // Option held over an item, as opposed to between items, is refused for binder items and
    // outside data unless the preference makes Option duplicate.
    if ((info.modifierFlags & platform::ModifierFlag::Option) && childIndex == platform::OutlineViewDropOnItemIndex
        && !platform::UserDefaults::standard().boolForKey(PLMOptionDragCreatesDuplicates)
        && (binderItems || outsideData))
        return platform::DragOperation::None;
    // Keywords are dealt with before the other types, so a drag that offers both is treated as a
    // keyword drag. They can be dropped on an item but not between items, and not on a special
    // root folder.
    if (data && data->hasFormat(PLMPasteboardTypeKeyword)) {
        if (childIndex != platform::OutlineViewDropOnItemIndex || !target || target->isSpecialRootFolderType())
            return platform::DragOperation::None;
        // Keyword IDs have meaning just within their own project, so a drag from elsewhere is
        // refused.
        if (!m_outlineDocument || !m_outlineDocument->isKeywordDragLocal(info))
            return platform::DragOperation::None;
        return platform::DragOperation::Copy;
    }
    // The last test admits a local drag of documents even when its data offers none of the listed
    // types.
    if (binderItems || outsideData || binderDocumentsDragIsLocal(info))
        return validateBinderItemsDrop(info, target);
    return platform::DragOperation::None;
}

bool PLMBinderController::acceptDrop(
    const platform::DraggingInfo& info, PLMBinderDocumentPointer target, int childIndex)
{
    if (!target)
        target = hoistedDocument();
    const QMimeData* data = info.data;
    if (!data)
        return false;
    // Same order of precedence as in validateDrop(): data with keywords is assigned to items, and
    // everything else goes to the binder's item import.
    if (!data->hasFormat(PLMPasteboardTypeKeyword))
        return acceptBinderItemsDrop(info, target, childIndex);
    const QList<qint64> keywordIDs = draggedKeywordIDs(data);
    PLMBinderDocumentList targets;
    const PLMBinderDocumentList selected = binder() ? binder()->selectedItems() : PLMBinderDocumentList();
    // Dropping on a selected item reaches the whole selection. With A, B and C selected, a drop on
    // B tags all three, while a drop on D tags D alone.
    if (target && selected.contains(target))
        targets = selected;
    else if (target)
        targets = {target};
    for (const qint64 keywordID : keywordIDs) {
        const QVariantMap entry {{PLMKeywordIDKey, keywordID}};
        for (const PLMBinderDocumentPointer& item : std::as_const(targets)) {
            // An item that has the keyword keeps its single entry, so a repeated drop adds no
            // duplicates. Its modified date is renewed all the same.
            if (!item->containsKeywordWithID(keywordID))
                item->mutableKeywords().append(entry);
            item->setModifiedDate(QDateTime::currentDateTime());
        }
    }
    markChanged();
    // Posted once after all the items are done, with the full list of targets, so that listeners
    // see the finished state and are not called for each keyword.
    if (!targets.isEmpty())
        platform::NotificationCenter::defaultCenter().post(PLMBinderDocumentsKeywordsWereUpdatedNotification,
            notificationObject(), {{PLMChangedBinderDocumentsKey, QVariant::fromValue(targets)}});
    return true;
}
