/*
 * Extends the platform's table with delegate hooks for keys, menus and commands, a message for the
 * empty table, grid lines, and its own rules for Escape and for clicks that bring focus. Keys come
 * in through event, which takes Tab first, and then delegateKeyDown, which offers them to the
 * delegate before the platform. Hooks that return an optional have three answers: no value means
 * the delegate has no say and the default applies. m_jxDelegate may be null and is tested before
 * each use. Several members are flags that hold only during one call, so each exit path has to
 * leave them reset.
 */
#include "JXTableView.h"

#include "framework/controls/JXTextHeights.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/tables/JXTableEditingKeys.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/KeyViewLoop.h"
#include "platform/appkit/StandardCommandIds.h"
#include "platform/appkit/SystemColors.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace {

} // namespace

// --- Delegate defaults -------------------------------------------------------------------------------------

std::optional<bool> JXTableViewDelegate::tableViewDidReceiveReturnKeyEvent_modifierFlags(JXTableView&, quint64)
{
    // No value, unlike false, also stands for a hook that is not there; for Return both end in the
    // platform's key handling.
    return std::nullopt;
}

std::optional<bool> JXTableViewDelegate::tableViewDidReceiveDeleteKeyEvent_modifierFlags(JXTableView&, quint64)
{
    return std::nullopt;
}

std::optional<bool> JXTableViewDelegate::tableViewDidReceiveSpaceKeyEvent_modifierFlags(JXTableView&, quint64)
{
    // No value here lets delegateKeyDown go on to the preview command; a delegate that answers
    // false keeps Space from it.
    return std::nullopt;
}

std::optional<bool> JXTableViewDelegate::tableView_handleCancelOperation(JXTableView&)
{
    // Callers read no value as false, so Escape goes on to the table's own handling.
    return std::nullopt;
}

void JXTableViewDelegate::tableView_willEndEditingOnEscapeWithNewString(JXTableView&, const QString&) { }

QMenu* JXTableViewDelegate::menuForTableView_rowIndexes_event(
    JXTableView&, const platform::IndexSet&, const platform::Event&)
{
    return nullptr;
}

std::optional<bool> JXTableViewDelegate::tableView_shouldSelectRow(JXTableView&, int)
{
    // No value counts as yes in delegateMenuForRows, so a row can be selected unless the delegate
    // objects.
    return std::nullopt;
}

std::optional<bool> JXTableViewDelegate::tableView_quickLookForRows(JXTableView&, const platform::IndexSet&)
{
    return std::nullopt;
}

bool JXTableViewDelegate::implementsTableViewMessage(JXTableViewMessage) const
{
    // A delegate has to override this to get copy, paste, delete or the context menu; overriding
    // just the matching method is not enough, because the table asks here first.
    return false;
}

void JXTableViewDelegate::copySelectionFromTableView(JXTableView&) { }

void JXTableViewDelegate::acceptPasteInTableView(JXTableView&) { }

void JXTableViewDelegate::tableViewDidReceiveDeleteMenuAction(JXTableView&) { }

std::optional<bool> JXTableViewDelegate::tableViewCanCopySelection(JXTableView&)
{
    // The menu check reads no value as false, so Copy stays disabled until a delegate answers.
    return std::nullopt;
}

std::optional<bool> JXTableViewDelegate::tableViewCanAcceptPaste(JXTableView&)
{
    return std::nullopt;
}

void JXTableViewDelegate::tableViewDidChangeEffectiveAppearance(JXTableView&) { }

// --- The table ---------------------------------------------------------------------------------------------

JXTableView::JXTableView(QWidget* parent)
    : platform::TableView(parent)
{
    // Rows coming and going decide whether the message shows; the check waits for the model to settle.
    QAbstractItemModel* model = &tableModel();
    const auto rowsChanged = [this] { updateEmptyMessage(); };
    connect(model, &QAbstractItemModel::modelReset, this, rowsChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, rowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, rowsChanged);
    // No delegate is set yet at this point, which is why the command functions look up
    // m_jxDelegate when they run.
    registerCommands();
}

JXTableView::~JXTableView() = default;

void JXTableView::setDelegate(JXTableViewDelegate* delegate)
{
    m_jxDelegate = delegate;
    platform::TableView::setDelegate(delegate);
}

void JXTableView::setDelegate(platform::TableViewDelegate* delegate)
{
    // A delegate of the plain platform type gives null here: the hooks of this class then stay
    // off, while the platform's part still gets its delegate.
    m_jxDelegate = dynamic_cast<JXTableViewDelegate*>(delegate);
    platform::TableView::setDelegate(delegate);
}

// Copy, paste and delete are the table's only while its delegate does them; otherwise they go on along the
// chain to whatever holds the table.
void JXTableView::registerCommands()
{
    // The action has no result to return, so it leaves the answer in m_quickLookShown, where
    // delegateKeyDown picks it up after running the command.
    commands().add(
        jxcommand::quickLook, [this] { m_quickLookShown = quickLookForRowsAt(selectedRow()); },
        [this](platform::MenuItemState& item) {
            item.enabled = selectedRow() >= 0 && m_jxDelegate;
            return item.enabled;
        });
    const auto delegateDoes = [this](JXTableViewMessage message) {
        // Captures the message and not the answer, so a delegate set later counts without
        // registering again.
        return [this, message] { return m_jxDelegate && m_jxDelegate->implementsTableViewMessage(message); };
    };
    commands().addWhile(
        platform::command::copy, delegateDoes(JXTableViewMessage::Copy), [this](QObject*) { copy(); },
        [this](platform::MenuItemState& item) {
            item.enabled = m_jxDelegate && !selectedRowIndexes().isEmpty()
                && m_jxDelegate->tableViewCanCopySelection(*this).value_or(false);
            return item.enabled;
        });
    commands().addWhile(
        platform::command::paste, delegateDoes(JXTableViewMessage::Paste), [this](QObject*) { paste(); },
        [this](platform::MenuItemState& item) {
            item.enabled = m_jxDelegate && m_jxDelegate->tableViewCanAcceptPaste(*this).value_or(false);
            return item.enabled;
        });
    commands().addWhile(
        platform::command::deleteSelection, delegateDoes(JXTableViewMessage::Delete),
        [this](QObject*) { deleteSelection(); },
        [this](platform::MenuItemState& item) {
            // Needs no question to the delegate about the rows, unlike copy and paste: a selection
            // is enough.
            item.enabled = !selectedRowIndexes().isEmpty();
            return item.enabled;
        });
}

// --- Empty message -----------------------------------------------------------------------------------------

void JXTableView::setEmptyMessage(const QString& message)
{
    m_emptyMessage = message;
    updateEmptyMessage();
}

const QLabel* JXTableView::emptyMessageLabel() const
{
    // The label is kept after it is hidden, so the flag, not the pointer, says whether a message
    // is on show.
    return m_showsEmptyMessage ? m_emptyMessageLabel : nullptr;
}

void JXTableView::setGridStyleMask(unsigned mask)
{
    m_gridStyleMask = mask;
    viewport()->update();
}

void JXTableView::setUsesAlternatingRowBackgroundColors(bool alternating)
{
    // Remembered even while the message shows; updateEmptyMessage applies it when the message
    // goes.
    m_alternatingRows = alternating;
    if (!m_showsEmptyMessage)
        setAlternatingRowColors(alternating);
}

void JXTableView::updateEmptyMessage()
{
    // An empty string turns the feature off, and the same path then hides a message already on
    // show.
    const bool shows = numberOfRows() == 0 && !m_emptyMessage.isEmpty();
    if (shows) {
        setAlternatingRowColors(false);
        if (!m_emptyMessageLabel) {
            // Made on first need and reused from then on; the viewport is its parent and deletes
            // it.
            m_emptyMessageLabel = new QLabel(viewport());
            // A placeholder size: updateEmptyMessageLabelFrame sets the real frame before the
            // label is shown.
            m_emptyMessageLabel->setGeometry(0, 0, 100, 14);
            m_emptyMessageLabel->setFont(platform::FontManager::systemFont(11));
            m_emptyMessageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            m_emptyMessageLabel->setWordWrap(true);
            m_emptyMessageLabel->setTextInteractionFlags(Qt::NoTextInteraction);
            // Lets clicks on the text reach the table as if the label were not there.
            m_emptyMessageLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_emptyMessageLabel->setAutoFillBackground(false);
        }
        m_emptyMessageLabel->setText(m_emptyMessage);
        // Standard backgrounds take the standard secondary text; custom ones a light or dark grey over them.
        const QColor background = palette().color(QPalette::Base);
        QColor textColour;
        if (background == platform::controlBackgroundColor(palette())
            || background == platform::windowBackgroundColor(palette()))
            textColour = platform::secondaryLabelColor(palette());
        else if (JXColorAdditions::contrastsWithWhite(background))
            textColour = QColor::fromRgbF(1, 1, 1, 0.6f);
        else
            textColour = QColor::fromRgbF(0, 0, 0, 0.7f);
        QPalette colours = m_emptyMessageLabel->palette();
        colours.setColor(QPalette::WindowText, textColour);
        m_emptyMessageLabel->setPalette(colours);
        m_showsEmptyMessage = true;
        updateEmptyMessageLabelFrame();
        m_emptyMessageLabel->show();
    } else if (m_showsEmptyMessage) {
        // Runs only on the change from shown to hidden, so ordinary row inserts and removals leave
        // the stripes alone.
        m_emptyMessageLabel->hide();
        m_showsEmptyMessage = false;
        setAlternatingRowColors(m_alternatingRows);
    }
    viewport()->update();
}

void JXTableView::updateEmptyMessageLabelFrame()
{
    if (!m_emptyMessageLabel || m_emptyMessage.isEmpty())
        return;
    const QRect bounds = viewport()->rect();
    // Leaves 30 on each side: a viewport 300 wide gives 240, and one narrower than 60 gives 0
    // instead of a negative width.
    const double width = std::max(0, bounds.width() - 60);
    platform::ParagraphStyle paragraph;
    paragraph.setAlignment(platform::TextAlignment::Center);
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, m_emptyMessageLabel->font());
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(paragraph));
    const double height = JXHeightForStringDrawing(m_emptyMessage, attributes, true, true, width);
    const double y = std::max(0.0, std::floor((bounds.height() - height) * 0.5));
    // In a viewport 200 high, text of 28 starts at y 86 and gets a frame of 48, its height plus 20
    // to spare. The spare part shrinks to keep 10 free at the bottom, but the frame is never lower
    // than the text: in a viewport 20 high it starts at 0 and is still 28.
    const double frameHeight = std::max(height, std::min(bounds.height() - y - 10, height + 20));
    m_emptyMessageLabel->setGeometry(QRectF(30, y, width, frameHeight).toAlignedRect());
}

void JXTableView::resizeEvent(QResizeEvent* event)
{
    platform::TableView::resizeEvent(event);
    // No layout manages the label, so it has to be placed again whenever the size changes.
    if (m_showsEmptyMessage)
        updateEmptyMessageLabelFrame();
}

void JXTableView::paintEvent(QPaintEvent* event)
{
    platform::TableView::paintEvent(event);
    const unsigned grid = effectiveGridStyleMask();
    // Having at least one row is also what makes the last row's rectangle below meaningful.
    if (grid == GridNone || numberOfRows() == 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Mid));
    const QRect area = viewport()->rect();
    const QRect lastRow = rectOfRow(numberOfRows() - 1);
    // Vertical lines end with the rows: with the viewport's bottom at 299 and the last row's at
    // 119, they stop at 119.
    const int bottom = std::min(area.bottom(), lastRow.bottom());
    if (grid & GridSolidHorizontalLine) {
        for (int row = 0; row < numberOfRows(); ++row) {
            const QRect rect = rectOfRow(row);
            // Rows scrolled wholly out of view are skipped; the line falls on the last pixel row
            // inside the row, as QRect's bottom is inclusive.
            if (rect.bottom() >= area.top() && rect.top() <= area.bottom())
                painter.drawLine(area.left(), rect.bottom(), area.right(), rect.bottom());
        }
    }
    if (grid & GridSolidVerticalLine) {
        for (int section = 0; section < header()->count(); ++section) {
            if (header()->isSectionHidden(section))
                continue;
            // The last pixel column inside the section: position 100 and size 80 give 179. The
            // position already takes horizontal scrolling into account.
            const int x = header()->sectionViewportPosition(section) + header()->sectionSize(section) - 1;
            painter.drawLine(x, area.top(), x, bottom);
        }
    }
}

// Draws nothing by itself; delegateDrawRowBackground calls it for a selected row when
// drawsOwnSelectionHighlight holds.
void JXTableView::highlightSelectedRow(QPainter&, const QRect&, int) { }

bool JXTableView::delegateDrawRowBackground(QPainter& painter, const QRect& rect, int row, bool selected)
{
    const bool drawn = platform::TableView::delegateDrawRowBackground(painter, rect, row, selected);
    if (!selected || !drawsOwnSelectionHighlight())
        return drawn;
    // When the delegate painted nothing, the base colour goes down first so that the highlight has
    // a defined ground.
    if (!drawn)
        painter.fillRect(rect, palette().color(QPalette::Base));
    highlightSelectedRow(painter, rect, row);
    return true;
}

void JXTableView::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (!drawsOwnSelectionHighlight())
        return platform::TableView::drawRow(painter, option, index);
    QStyleOptionViewItem rowOption = option;
    // The highlight is already part of the row's background, and the style's own selection fill
    // would cover it. The text colour on the next line goes with this, since highlighted text is
    // meant to be read on the fill that is now gone.
    rowOption.palette.setBrush(QPalette::Highlight, Qt::transparent);
    rowOption.palette.setColor(QPalette::HighlightedText, rowOption.palette.color(QPalette::Text));
    platform::TableView::drawRow(painter, rowOption, index);
}

void JXTableView::changeEvent(QEvent* event)
{
    platform::TableView::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // The message's text colour was chosen from the old background, so it is worked out again
        // before the delegate hears of the change.
        if (m_showsEmptyMessage)
            updateEmptyMessage();
        if (m_jxDelegate)
            m_jxDelegate->tableViewDidChangeEffectiveAppearance(*this);
    }
}

// --- Reloading ---------------------------------------------------------------------------------------------

void JXTableView::reloadData()
{
    m_reloadingData = true;
    platform::TableView::reloadData();
    m_reloadingData = false;
}

void JXTableView::reloadDataPreservingSelection()
{
    // The platform's reload already keeps the rows that still exist, quietly.
    m_restoringSelection = true;
    // The flag is up for exactly this call, so that code reached from the reload can tell it from
    // an ordinary one.
    reloadData();
    m_restoringSelection = false;
}

// --- Keys --------------------------------------------------------------------------------------------------

bool JXTableView::event(QEvent* event)
{
    // Tab is taken before the widget's own focus handling.
    if (event->type() == QEvent::KeyPress
        && JXTableEditingKeys::handleTab(
            *this, static_cast<QKeyEvent&>(*event), m_allowTabStartsEdit, [this](bool forward) {
                // The window's next view where the window steps through its views, else the next widget.
                if (!platform::KeyViewLoop::selectKeyViewFrom(this, forward))
                    QAbstractScrollArea::focusNextPrevChild(forward);
            }))
        return true;
    // Other events come here, and so does a Tab that handleTab refused because the selected row
    // had nothing to edit.
    return platform::TableView::event(event);
}

bool JXTableView::delegateKeyDown(QKeyEvent& event)
{
    // Escape comes before the key hooks and counts as used whatever cancelOperation does; the
    // delegate has its say there.
    if (event.key() == Qt::Key_Escape) {
        cancelOperation();
        return true;
    }
    if (m_jxDelegate) {
        const platform::Event key = platform::Event::fromQtEvent(event, window());
        const quint64 flags = key.modifierFlags;
        // Stays without a value until a hook answers. True ends the matter, and false or no value
        // passes the key to the platform.
        std::optional<bool> taken;
        if (key.keyCode == platform::KeyCode::Return)
            taken = m_jxDelegate->tableViewDidReceiveReturnKeyEvent_modifierFlags(*this, flags);
        if (!taken && (key.keyCode == platform::KeyCode::Delete || key.keyCode == platform::KeyCode::ForwardDelete))
            taken = m_jxDelegate->tableViewDidReceiveDeleteKeyEvent_modifierFlags(*this, flags);
        if (!taken && key.keyCode == platform::KeyCode::Space) {
            taken = m_jxDelegate->tableViewDidReceiveSpaceKeyEvent_modifierFlags(*this, flags);
            // Without a Space hook, Space sends the preview command for the selected rows; the key is used
            // when the delegate showed the preview.
            if (!taken) {
                // Cleared first because the command may not run at all, and an answer left from an
                // earlier preview would then make this key look used.
                m_quickLookShown = false;
                runCommand(jxcommand::quickLook, nullptr);
                if (m_quickLookShown)
                    return true;
            }
        }
        if (taken)
            return *taken || platform::TableView::delegateKeyDown(event);
    }
    return platform::TableView::delegateKeyDown(event);
}

void JXTableView::cancelOperation()
{
    // The delegate comes first, whether or not a cell is being edited; answering true stops
    // everything below.
    if (m_jxDelegate && m_jxDelegate->tableView_handleCancelOperation(*this).value_or(false))
        return;
    if (isEditing()) {
        QWidget* editor = indexWidget(indexForRow(editedRow()).siblingAtColumn(editedColumn()));
        // Falls back to the widget with the focus when the edited cell has no widget of its own.
        if (!editor)
            editor = QApplication::focusWidget();
        if (m_escapeCancelsEditing) {
            endEditing(editor, false);
        } else {
            if (m_jxDelegate) {
                // Told before the edit ends, while the field still holds the typed text; editors
                // that are not a QLineEdit end without this message.
                if (auto* field = qobject_cast<QLineEdit*>(editor))
                    m_jxDelegate->tableView_willEndEditingOnEscapeWithNewString(*this, field->text());
            }
            endEditing(editor, true);
        }
        // Brings the focus back to the table so that the next key goes to it and not to the closed
        // editor.
        setFocus(Qt::OtherFocusReason);
        return;
    }
    if (selectedRow() < 0) {
        platform::beep();
        return;
    }
    // Outside an edit, Escape starts one in the selected row. The result is ignored, so a row
    // without an editable column does nothing, without a beep.
    JXTableEditingKeys::startEditingSelectedRow(*this);
}

void JXTableView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // The editor's own Escape reverts; the table decides instead whether the typed text stays.
    if (hint == QAbstractItemDelegate::RevertModelCache && !m_escapeKeepsEdit) {
        // Guards against re-entry: a revert that arrives while this one is being handled goes
        // straight to the platform's close at the end. Every way out of this block has to clear
        // the flag, or the next Escape would skip these rules.
        m_escapeKeepsEdit = true;
        if (m_jxDelegate && m_jxDelegate->tableView_handleCancelOperation(*this).value_or(false)) {
            m_escapeKeepsEdit = false;
            return;
        }
        if (!m_escapeCancelsEditing) {
            if (m_jxDelegate) {
                if (auto* field = qobject_cast<QLineEdit*>(editor))
                    m_jxDelegate->tableView_willEndEditingOnEscapeWithNewString(*this, field->text());
            }
            // The text is written to the model while the editor still exists. The hint must change
            // with it, since the revert hint would ask the model to drop what was just committed.
            commitData(editor);
            hint = QAbstractItemDelegate::NoHint;
        }
        platform::TableView::closeEditor(editor, hint);
        m_escapeKeepsEdit = false;
        return;
    }
    platform::TableView::closeEditor(editor, hint);
}

// --- Clicks ------------------------------------------------------------------------------------------------

void JXTableView::focusInEvent(QFocusEvent* event)
{
    // True only for a left click that brings the focus to a table with a double-click action;
    // mousePressEvent clears it once the press is done.
    m_mouseDownIsMakingFirstResponder = hasDoubleAction() && event->reason() == Qt::MouseFocusReason
        && (QApplication::mouseButtons() & Qt::LeftButton);
    platform::TableView::focusInEvent(event);
    if (m_mouseDownIsMakingFirstResponder && m_resendsSelection) {
        const int row = rowAtPoint(viewport()->mapFromGlobal(QCursor::pos()));
        // Clicking the one row that is already selected changes no selection, so the notification
        // is sent by hand. It waits for the event loop, which lets the press finish first, and the
        // timer is dropped if the table is destroyed.
        if (row >= 0 && row == selectedRow() && selectedRowIndexes().count() == 1)
            QTimer::singleShot(0, this, [this] { postSelectionDidChangeNotificationIfNotDragging(); });
    }
}

void JXTableView::postSelectionDidChangeNotificationIfNotDragging()
{
    // Tested when the timer fires, so a drag begun in the meantime suppresses the notification.
    if (m_didDragInMouseDown)
        return;
    platform::NotificationCenter::defaultCenter().post(selectionDidChangeNotificationName(), this);
}

void JXTableView::mousePressEvent(QMouseEvent* event)
{
    m_inMouseDownEvent = true;
    // Each press starts clean; otherwise one drag would silence the notification for later clicks.
    m_didDragInMouseDown = false;
    // With a double-click action, a click on a selected row's text is a click on the table, not an edit.
    const EditTriggers triggers = editTriggers();
    const int row = rowAtPoint(event->position().toPoint());
    if (hasDoubleAction() && row >= 0 && isRowSelected(row))
        setEditTriggers(triggers & ~SelectedClicked);
    platform::TableView::mousePressEvent(event);
    setEditTriggers(triggers);
    m_mouseDownIsMakingFirstResponder = false;
    m_inMouseDownEvent = false;
}

void JXTableView::startDrag(Qt::DropActions supportedActions)
{
    // Holds the dragged rows only while the platform's call runs, and is emptied straight after.
    m_draggedRows = selectedRowIndexes();
    if (m_inMouseDownEvent || QApplication::mouseButtons() != Qt::NoButton)
        m_didDragInMouseDown = true;
    platform::TableView::startDrag(supportedActions);
    m_draggedRows = {};
}

void JXTableView::setDropRow(int row, platform::TableViewDropOperation operation)
{
    // An empty table has no row 0 to drop onto, so the proposal is ignored and the drop target
    // stays as it was.
    if (row == 0 && operation == platform::TableViewDropOperation::On && numberOfRows() == 0)
        return;
    platform::TableView::setDropRow(row, operation);
}

// --- Context menu and preview ------------------------------------------------------------------------------

platform::IndexSet JXTableView::rowsForClickedRow(int row) const
{
    if (row < 0)
        return {};
    // With rows 2, 3 and 5 selected, a click on 3 gives all three and a click on 7 gives 7 alone;
    // a click below the rows gives none.
    if (isRowSelected(row))
        return selectedRowIndexes();
    return platform::IndexSet {qsizetype(row)};
}

QMenu* JXTableView::delegateMenuForRows(const platform::IndexSet& rows, const QPoint& viewportPoint)
{
    platform::Event event;
    // Without an application object the delegate gets a default event instead.
    if (platform::Application* application = platform::Application::instance())
        event = application->currentEvent();
    if (!m_jxDelegate || !m_jxDelegate->implementsTableViewMessage(JXTableViewMessage::ContextMenu))
        return platform::TableView::delegateMenuForRows(rows, viewportPoint);
    const int clicked = rowAtPoint(viewportPoint);
    platform::IndexSet menuRows;
    if (m_selectsRowsForContextualMenu) {
        if (clicked >= 0 && !isRowSelected(clicked)) {
            // Refusing the selection also refuses the menu, because the menu would otherwise act
            // on rows other than the clicked one.
            if (!m_jxDelegate->tableView_shouldSelectRow(*this, clicked).value_or(true))
                return nullptr;
            selectRowIndexes(platform::IndexSet {qsizetype(clicked)}, false);
        }
        // Read after the selection may have changed, so it includes the clicked row. A click on
        // empty space keeps the current selection and opens the menu for that.
        menuRows = selectedRowIndexes();
    } else {
        // Leaves the selection alone, so the menu's rows can differ from the rows shown as
        // selected.
        menuRows = rowsForClickedRow(clicked);
    }
    return m_jxDelegate->menuForTableView_rowIndexes_event(*this, menuRows, event);
}

bool JXTableView::quickLookForRowsAt(int clickedRow)
{
    if (!m_jxDelegate)
        return false;
    // The command passes the selected row, which rowsForClickedRow widens to the whole selection.
    return m_jxDelegate->tableView_quickLookForRows(*this, rowsForClickedRow(clickedRow)).value_or(false);
}

// --- Commands ----------------------------------------------------------------------------------------------

void JXTableView::copy()
{
    // Checked again here because copy can be called without going through the menu item's check; a
    // beep tells the user that nothing was copied.
    if (selectedRowIndexes().isEmpty() || !m_jxDelegate
        || !m_jxDelegate->implementsTableViewMessage(JXTableViewMessage::Copy)) {
        platform::beep();
        return;
    }
    m_jxDelegate->copySelectionFromTableView(*this);
}

void JXTableView::paste()
{
    if (!m_jxDelegate || !m_jxDelegate->implementsTableViewMessage(JXTableViewMessage::Paste)) {
        platform::beep();
        return;
    }
    // Pasting needs no selection; where the content goes is up to the delegate.
    m_jxDelegate->acceptPasteInTableView(*this);
}

void JXTableView::deleteSelection()
{
    if (!m_jxDelegate || !m_jxDelegate->implementsTableViewMessage(JXTableViewMessage::Delete)) {
        platform::beep();
        return;
    }
    // The table removes no rows itself: the delegate changes the data, and the model's row signals
    // then bring the empty message up to date.
    m_jxDelegate->tableViewDidReceiveDeleteMenuAction(*this);
}
