/*
 * Runs one floating panel that lists the paragraph and character styles of the frontmost document
 * and works on them through that document's styles manager. Focus changes and activation lead to
 * updateDocumentAndTextView, which chooses the document and text view and then has reloadInterface
 * fill the tables, mark the current rows and set the buttons. Clicks go the other way, from a row,
 * button or menu item to the manager. The current document and text view are shared by nearly
 * every method and are emptied when the panel is hidden or closed. Until a document source is set,
 * the tables stay empty.
 */
#include "JXStylesPanelController.h"

#include "JXStylesManager.h"

#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXCommandIds.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/text/JXBaseTextView.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/OpenPanel.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/TextStorage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr int MinimumTableHeight = 30;
const QString PanelFrameKey = QStringLiteral("JXStylesPanelFrame");
const QString SplitFramesKey = QStringLiteral("JXStylesSplitViewFrames");
// The name under which pending updates are merged, see scheduleUpdate.
const QString UpdateAction = QStringLiteral("updateDocumentAndTextView");
// The roles start above Qt::UserRole so that they cannot collide with Qt's own. reloadTable writes
// them, the row delegate reads the shortcut and icon, and the style ID leads from a row back to
// its style.
constexpr int StyleIDRole = Qt::UserRole + 1;
constexpr int ShortcutRole = Qt::UserRole + 2;
constexpr int IconRole = Qt::UserRole + 3;

// A row: the style's icon, its title in its own font and colour, and its shortcut at the right.
class StyleRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QString icon = index.data(IconRole).toString();
        // Any icon name other than the two tested here gets the combined glyph, so that is also
        // the fallback for a row without an icon.
        const QString glyph = icon == u"JXStyleCharacter" ? QStringLiteral("a")
            : icon == u"JXStyleParagraph"                 ? QStringLiteral("\u00B6")
                                                          : QStringLiteral("\u00B6a");
        const QString shortcut = index.data(ShortcutRole).toString();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        // The pen and font are changed several times below. The matching restore() keeps those
        // changes from leaking into the next row.
        painter->save();
        if (selected)
            painter->fillRect(option.rect, palette.highlight());
        const QRect area = option.rect.adjusted(4, 0, -4, 0);
        QFont small = option.font;
        small.setPointSizeF(10);
        painter->setFont(small);
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        // The width is measured on the widest glyph whatever this row shows, so that the titles of
        // all rows begin at the same position.
        const int iconWidth = QFontMetrics(small).horizontalAdvance(QStringLiteral("\u00B6a"));
        painter->drawText(QRect(area.left(), area.top(), iconWidth, area.height()), Qt::AlignVCenter, glyph);
        int shortcutWidth = 0;
        if (!shortcut.isEmpty()) {
            shortcutWidth = QFontMetrics(small).horizontalAdvance(shortcut) + 5;
            painter->drawText(area, Qt::AlignVCenter | Qt::AlignRight, shortcut);
        }
        QFont titleFont = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : option.font;
        painter->setFont(titleFont);
        const QVariant foreground = index.data(Qt::ForegroundRole);
        // The highlight colour wins over the style's own colour, because a selected row has to
        // stay readable on the highlight background.
        painter->setPen(selected       ? palette.highlightedText().color()
                : foreground.isValid() ? foreground.value<QBrush>().color()
                                       : palette.text().color());
        // The title gets what the icon and shortcut leave over. With a row 200 wide, area is 192;
        // an icon width of 14 and a shortcut of 20 + 5 leave 192 - 19 - 25 = 148. The text is
        // elided with the metrics of the title font, since that is the font it is drawn in.
        const QRect titleArea = area.adjusted(iconWidth + 5, 0, -shortcutWidth, 0);
        painter->drawText(titleArea, Qt::AlignVCenter | Qt::AlignLeft,
            QFontMetrics(titleFont).elidedText(
                index.data(Qt::DisplayRole).toString(), Qt::ElideRight, titleArea.width()));
        painter->restore();
    }
};

// The handler is one per process and not per controller, so it can be set before the shared
// controller exists.
std::function<void()>& closeHandler()
{
    static std::function<void()> handler;
    return handler;
}

// The panel's window: closing it by hand is hiding it, and the program hears of it.
class StylesPanelWindow : public QWidget {
public:
    explicit StylesPanelWindow(std::function<void()> closed)
        : QWidget(nullptr, Qt::Tool)
        , m_closed(std::move(closed))
    {
    }

protected:
    // Runs only for a real close. QWidget::hide() sends no close event, so hideStylesPanel clears
    // the state by itself and does not trigger the callback. The callback is called without a test
    // and therefore must not be empty.
    void closeEvent(QCloseEvent* event) override
    {
        QWidget::closeEvent(event);
        m_closed();
    }

private:
    std::function<void()> m_closed;
};

JXStylesPanelController::DocumentSource& documentSource()
{
    static JXStylesPanelController::DocumentSource source;
    return source;
}

// No value means that the style does not set a font; callers then keep the default row height and
// font.
std::optional<QFont> fontOfStyle(const JXStyle& style)
{
    const QVariant value = style.attributes().value(platform::FontAttributeName);
    if (!value.isValid())
        return std::nullopt;
    return value.value<QFont>();
}

} // namespace

// The handler is called after the document and text view have been cleared, and only when the
// window is closed, not when hideStylesPanel hides it. An empty function switches it off.
void JXStylesPanelController::setPanelWillCloseHandler(std::function<void()> handler)
{
    closeHandler() = std::move(handler);
}

void JXStylesPanelController::setDocumentSource(DocumentSource source)
{
    documentSource() = std::move(source);
}

JXStylesPanelController& JXStylesPanelController::sharedInstance()
{
    static JXStylesPanelController* controller = new JXStylesPanelController; // lives with the process
    return *controller;
}

// Subscribes to everything that can make the panel out of date. Most of the handlers do nothing
// while the panel is hidden, because showStylesPanel brings it up to date anyway.
JXStylesPanelController::JXStylesPanelController()
{
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        m_connections.push_back(connect(application, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            // Focus that moves into the panel itself is ignored, otherwise the panel would lose
            // the text view it is meant to act on. A null widget, meaning that nothing has focus,
            // does cause an update.
            if (isStylesPanelVisible() && (!now || now->window() != m_panel.get()))
                scheduleUpdate();
        }));
        m_connections.push_back(
            connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive && isStylesPanelVisible())
                    scheduleUpdate();
            }));
    }
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto selectionChanged = [this](const platform::Notification& notification) {
        // The observers are registered for all senders, so notifications from other text views are
        // filtered out here. A moved selection needs only the rows marked again, not a full
        // reload.
        if (isStylesPanelVisible() && m_textView && notification.object == m_textView.data())
            updateSelectedRows();
    };
    center.addObserver(this, platform::TextViewDidChangeSelectionNotification, nullptr, selectionChanged);
    center.addObserver(this, platform::TextViewDidChangeTypingAttributesNotification, nullptr, selectionChanged);
    center.addObserver(this, JXBaseTextViewWillBeRemovedFromWindowNotification, nullptr,
        [this](const platform::Notification& notification) {
            // This is handled even while the panel is hidden, so that the controller does not go
            // on working with a view that has left its window.
            if (m_textView && notification.object == m_textView.data()) {
                m_textView = nullptr;
                reloadInterface();
            }
        });
    center.addObserver(
        this, JXStylesManagerDidUpdateAvailableStylesNotification, nullptr, [this](const platform::Notification& n) {
            if (isStylesPanelVisible() && n.object == m_document.stylesManager)
                reloadInterface();
        });
}

JXStylesPanelController::~JXStylesPanelController()
{
    // An update that is still pending would otherwise run on a destroyed controller; the same
    // holds for the observers and connections removed next.
    platform::cancelPreviousPerformRequests(this);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    for (const QMetaObject::Connection& connection : m_connections)
        disconnect(connection);
    if (m_panel && m_splitView) {
        platform::UserDefaults::standard().setObject(PanelFrameKey, m_panel->saveGeometry());
        platform::UserDefaults::standard().setObject(SplitFramesKey, m_splitView->saveState());
    }
}

// Builds the window once. The tables, buttons and splitter are created together with it, so a
// non-null m_panel tells the other methods that these pointers may be used.
void JXStylesPanelController::loadPanelIfNecessary()
{
    if (m_panel)
        return;
    m_panel = std::make_unique<StylesPanelWindow>([this] {
        // The state is emptied before the outside handler runs, so a handler that asks for
        // currentTextView() gets null.
        m_document = {};
        m_textView = nullptr;
        if (closeHandler())
            closeHandler()();
    });
    m_panel->setObjectName(QStringLiteral("stylesPanel"));
    m_panel->setWindowTitle(platform::localized("Styles"));
    // A click in the panel leaves the focus in the editor.
    m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(m_panel.get());
    layout->setContentsMargins(0, 0, 0, 4);
    m_splitView = new QSplitter(Qt::Vertical);
    m_splitView->setChildrenCollapsible(false);
    m_splitView->setHandleWidth(1);
    const auto makeTable = [this](bool character) {
        auto* table = new QListWidget;
        table->setObjectName(
            character ? QStringLiteral("characterStylesTable") : QStringLiteral("paragraphStylesTable"));
        table->setFocusPolicy(Qt::NoFocus);
        table->setMinimumHeight(MinimumTableHeight);
        table->setItemDelegate(new StyleRowDelegate(table));
        // The contextual menu acts on the clicked row without selecting it.
        table->setContextMenuPolicy(Qt::CustomContextMenu);
        // A click below the last row gives row -1. The menu still opens, and styleAtRow later
        // turns that row into a null style.
        connect(table, &QWidget::customContextMenuRequested, this, [this, table, character](const QPoint& point) {
            // exec() blocks until the menu is dismissed, so the menu and its actions live long
            // enough for the chosen action to run and are deleted afterwards.
            const std::unique_ptr<QMenu> menu = contextualMenuForRow(character, table->indexAt(point).row());
            menu->exec(table->viewport()->mapToGlobal(point));
        });
        // Row heights follow each style's font, so the list must not assume that they are equal.
        table->setUniformItemSizes(false);
        // reloadInterface casts this effect to QGraphicsOpacityEffect without a check, so a table
        // must not be given another kind of effect.
        table->setGraphicsEffect(new QGraphicsOpacityEffect(table));
        // This signal also comes when the program changes the selection. rowSelectionChanged tells
        // the two cases apart by m_updatingSelection.
        connect(table, &QListWidget::itemSelectionChanged, this, [this, character] { rowSelectionChanged(character); });
        m_splitView->addWidget(table);
        return table;
    };
    // The order matters: the first table becomes the upper pane, which is index 0 in the splitter
    // sizes used below.
    m_paragraphTable = makeTable(false);
    m_characterTable = makeTable(true);
    layout->addWidget(m_splitView, 1);
    auto* buttons = new QHBoxLayout;
    const auto makeButton = [&](const char* name, const char* title, std::function<void()> action) {
        auto* button = new QPushButton(platform::localized(title));
        button->setObjectName(QString::fromUtf8(name));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, std::move(action));
        buttons->addWidget(button);
        return button;
    };
    m_addButton = makeButton("addStyleButton", "+", [this] { addStyle(); });
    m_previousButton = makeButton("previousStyleButton", "\u25C0", [this] {
        if (m_document.stylesManager)
            m_document.stylesManager->selectPreviousTextWithSameStyleAsCurrentInTextView(m_textView);
    });
    m_nextButton = makeButton("nextStyleButton", "\u25B6", [this] {
        if (m_document.stylesManager)
            m_document.stylesManager->selectNextTextWithSameStyleAsCurrentInTextView(m_textView);
    });
    m_noStyleButton = makeButton("noStyleButton", "No Style", [this] { removeStylesFromText(); });
    m_importButton = makeButton("importStylesButton", "Import...", [this] { importStyles(); });
    layout->addLayout(buttons);

    const QVariant frame = platform::UserDefaults::standard().objectForKey(PanelFrameKey);
    // The default size applies when no frame was stored and also when the stored one cannot be
    // restored.
    if (!frame.isValid() || !m_panel->restoreGeometry(frame.toByteArray()))
        m_panel->resize(240, 420);
    const QVariant splits = platform::UserDefaults::standard().objectForKey(SplitFramesKey);
    // The splitter state is restored after both tables have been added, because it describes the
    // sizes of existing panes.
    if (splits.isValid())
        m_splitView->restoreState(splits.toByteArray());
    connect(m_splitView, &QSplitter::splitterMoved, this, [this] {
        const QList<int> sizes = m_splitView->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        // sizes() leaves out the handle, so its width is added to get the full height. With panes
        // of 10 and 289 and a handle of 1, the split height is 300, the upper pane is raised to 30
        // and the lower one gets 299 - 30 = 269.
        const int upper
            = upperHeightForSplit(sizes.value(0), total + m_splitView->handleWidth(), m_splitView->handleWidth());
        if (upper != sizes.value(0))
            m_splitView->setSizes({upper, total - upper});
    });
}

int JXStylesPanelController::upperHeightForSplit(int upperHeight, int splitHeight, int dividerThickness)
{
    // With a split height of 300 and a divider of 1 the maximum is 269, so an upper height of 280
    // becomes 269. When the split is too low for both tables, say 40, the maximum is 9 and the
    // result is still 30: the minimum of the upper table wins.
    const int maximum = splitHeight - MinimumTableHeight - dividerThickness;
    return std::max(MinimumTableHeight, std::min(upperHeight, maximum));
}

void JXStylesPanelController::showStylesPanel()
{
    loadPanelIfNecessary();
    // A panel that is already visible is left as it is and not refreshed by this call.
    if (m_panel->isVisible())
        return;
    m_panel->show();
    updateDocumentAndTextView();
}

void JXStylesPanelController::hideStylesPanel()
{
    if (!isStylesPanelVisible())
        return;
    // The frame and splitter positions are stored before hiding. Clearing the document and text
    // view afterwards means that the next showStylesPanel has to find both afresh.
    platform::UserDefaults::standard().setObject(PanelFrameKey, m_panel->saveGeometry());
    platform::UserDefaults::standard().setObject(SplitFramesKey, m_splitView->saveState());
    m_panel->hide();
    m_document = {};
    m_textView = nullptr;
}

// The return value is the state after the switch: true when the panel is now visible.
bool JXStylesPanelController::toggleStylesPanel()
{
    loadPanelIfNecessary();
    if (isStylesPanelVisible())
        hideStylesPanel();
    else
        showStylesPanel();
    return isStylesPanelVisible();
}

// Builds the window if necessary but does not show it, so the result is not null even before the
// first showing.
QWidget* JXStylesPanelController::stylesPanel()
{
    loadPanelIfNecessary();
    return m_panel.get();
}

JXBaseTextView* JXStylesPanelController::currentTextView() const
{
    return m_textView;
}

bool JXStylesPanelController::isStylesPanelVisible() const
{
    return m_panel && m_panel->isVisible();
}

// The rows are fetched from the manager on every call and not cached. A table row number therefore
// matches this list only as long as the table was reloaded after the last change of the styles.
JXStyleList JXStylesPanelController::paragraphRows() const
{
    return m_document.stylesManager ? m_document.stylesManager->sortedParagraphStyles() : JXStyleList();
}

JXStyleList JXStylesPanelController::characterRows() const
{
    return m_document.stylesManager ? m_document.stylesManager->sortedCharacterStyles() : JXStyleList();
}

QString JXStylesPanelController::titleForStyle(const JXStyle& style)
{
    return style.name().isEmpty() ? platform::localized("Unnamed Style") : style.name();
}

QString JXStylesPanelController::shortcutTextForStyle(const JXStyle& style)
{
    if (style.shortcut().isEmpty())
        return {};
    return JXStylesManager::keyEquivalentForShortcut(style.shortcut()).toString(QKeySequence::NativeText);
}

double JXStylesPanelController::rowHeightForStyle(const JXStyle& style)
{
    const std::optional<QFont> font = fontOfStyle(style);
    if (!font)
        return 17;
    // The row is 2 higher than the font's line but never lower than 17: a line height of 14 gives
    // 17, one of 24 gives 26.
    return std::max(17.0, JXDefaultLineHeightForFont(font, true) + 2);
}

// Focus and activation changes tend to come in quick succession. Sharing one action name merges
// them, so the tables are rebuilt once and not for every event.
void JXStylesPanelController::scheduleUpdate()
{
    platform::performCoalesced(this, UpdateAction, [this] { updateDocumentAndTextView(); });
}

void JXStylesPanelController::updateDocumentAndTextView()
{
    const FrontmostDocument frontmost = documentSource() ? documentSource()() : FrontmostDocument();
    // m_document is replaced only when the document itself is a different one. After hiding or
    // closing it is empty, so showing the panel again takes over the frontmost document.
    const bool documentChanged = frontmost.document != m_document.document;
    if (documentChanged)
        m_document = frontmost;
    // The panel being key keeps the text view it had.
    QWidget* active = QApplication::activeWindow();
    if (!active || active != m_panel.get()) {
        auto* focused = dynamic_cast<JXBaseTextView*>(QApplication::focusWidget());
        // The focused widget is accepted only if it is a text view that works with this document's
        // styles manager. With any other focus, such as a search field, the panel has no text view
        // and is dimmed.
        m_textView = focused && m_document.stylesManager && focused->supportsStylesManager(m_document.stylesManager)
            ? focused
            : nullptr;
    }
    reloadInterface();
}

// Expects the caller to have blocked the table's signals, since clearing and filling can change
// the selection. The items belong to the table, which deletes them at the next clear().
void JXStylesPanelController::reloadTable(QListWidget* table, const JXStyleList& rows)
{
    table->clear();
    const bool character = table == m_characterTable;
    for (const JXStyleRef& style : rows) {
        auto* item = new QListWidgetItem(titleForStyle(*style), table);
        item->setData(StyleIDRole, style->uuid());
        item->setData(ShortcutRole, shortcutTextForStyle(*style));
        item->setData(IconRole,
            character                                     ? QStringLiteral("JXStyleCharacter")
                : style->type() == JXStyleType::Paragraph ? QStringLiteral("JXStyleParagraph")
                                                          : QStringLiteral("JXStyleCharacterAndParagraph"));
        // The height is cut to whole pixels, so 26.4 becomes 26.
        item->setSizeHint(QSize(0, int(rowHeightForStyle(*style))));
        if (const std::optional<QFont> font = fontOfStyle(*style))
            item->setFont(*font);
        const QVariant color = style->attributes().value(platform::ForegroundColorAttributeName);
        if (color.isValid())
            item->setForeground(color.value<QColor>());
    }
}

void JXStylesPanelController::reloadInterface()
{
    if (!m_panel)
        return;
    {
        // The blockers are confined to this block, so signals are on again when the rows are
        // marked below. From there on m_updatingSelection does the guarding.
        const QSignalBlocker paragraphs(m_paragraphTable);
        const QSignalBlocker characters(m_characterTable);
        reloadTable(m_paragraphTable, paragraphRows());
        reloadTable(m_characterTable, characterRows());
    }
    // The remembered IDs must be forgotten after a rebuild. Otherwise updateSelectedRows would see
    // an unchanged ID, return early and leave the new rows without a selection.
    m_selectedParagraphStyleID.clear();
    m_selectedCharacterStyleID.clear();
    updateSelectedRows();
    updateControls();
    // Without a text view the styles stay visible but are dimmed and cannot be selected, because
    // there is no text to apply them to.
    const double opacity = m_textView ? 1.0 : 0.5;
    for (QListWidget* table : {m_paragraphTable, m_characterTable}) {
        static_cast<QGraphicsOpacityEffect*>(table->graphicsEffect())->setOpacity(opacity);
        table->setSelectionMode(m_textView ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    }
}

void JXStylesPanelController::updateControls()
{
    if (!m_panel)
        return;
    const bool hasText = m_textView && m_textView->textStorage() && m_textView->textStorage()->length() > 0;
    // Removing styles needs only a view, even an empty one, whereas adding a style and stepping
    // through the text need at least one character.
    m_noStyleButton->setEnabled(m_textView);
    m_addButton->setEnabled(hasText);
    m_previousButton->setEnabled(hasText);
    m_nextButton->setEnabled(hasText);
    m_importButton->setEnabled(m_document.stylesManager);
}

void JXStylesPanelController::updateSelectedRows()
{
    if (!m_panel)
        return;
    // Marking a row raises itemSelectionChanged. Without this flag rowSelectionChanged would take
    // it for a click and apply the style to the text. The rollback resets the flag on the early
    // return as well.
    const QScopedValueRollback<bool> updating(m_updatingSelection, true);
    if (!m_textView) {
        m_paragraphTable->clearSelection();
        m_characterTable->clearSelection();
        m_selectedParagraphStyleID.clear();
        m_selectedCharacterStyleID.clear();
        return;
    }
    const platform::Range selection = m_textView->selectedRange();
    // For a selected range the attributes of its first character decide, even if other styles
    // follow within it. At a bare insertion point the typing attributes are used, as there is no
    // selected character to ask.
    const platform::Attributes attributes = selection.length > 0 && m_textView->textStorage()
        ? m_textView->textStorage()->attributesAtIndex(selection.location)
        : m_textView->typingAttributes();
    const auto select = [](QListWidget* table, QString& remembered, const QString& uuid) {
        // When the style has not changed, the table is left alone, so moving the caret within one
        // style does not scroll the list back to its row.
        if (uuid == remembered && !uuid.isEmpty())
            return;
        table->clearSelection();
        for (int row = 0; row < table->count(); ++row) {
            // If the text has no style ID, or one that is not in this table, no row matches and
            // the table is left without a selection.
            if (!uuid.isEmpty() && table->item(row)->data(StyleIDRole).toString() == uuid) {
                table->setCurrentRow(row);
                table->scrollToItem(table->item(row));
            }
        }
        remembered = uuid;
    };
    select(m_paragraphTable, m_selectedParagraphStyleID, attributes.value(JXParagraphStyleIDAttributeName).toString());
    select(m_characterTable, m_selectedCharacterStyleID, attributes.value(JXCharacterStyleIDAttributeName).toString());
}

void JXStylesPanelController::rowSelectionChanged(bool character)
{
    // Only a user's click gets past this point: selections made by updateSelectedRows carry the
    // flag, and without a view or manager there is nothing to apply to.
    if (m_updatingSelection || !m_textView || !m_document.stylesManager)
        return;
    QListWidget* table = character ? m_characterTable : m_paragraphTable;
    const QList<QListWidgetItem*> selected = table->selectedItems();
    if (selected.isEmpty())
        return;
    const JXStyleRef style = m_document.stylesManager->styleWithID(selected.first()->data(StyleIDRole).toString());
    if (!style)
        return;
    (character ? m_selectedCharacterStyleID : m_selectedParagraphStyleID) = style->uuid();
    // The ID was stored just before, so when the changed text reports the same style,
    // updateSelectedRows finds it already marked and does not touch the table.
    m_document.stylesManager->applyStyleToSelection_inTextView(style, m_textView);
}

JXStyleRef JXStylesPanelController::styleAtRow(bool character, int row) const
{
    const JXStyleList rows = character ? characterRows() : paragraphRows();
    // Row -1, from a click outside the rows, and rows beyond the end give a null reference.
    // Callers test for that instead of checking the range themselves.
    return row >= 0 && row < rows.size() ? rows[row] : JXStyleRef();
}

void JXStylesPanelController::addStyle()
{
    if (!m_document.stylesManager || !m_textView)
        return platform::beep();
    // The editor's window is brought forward first, because the sheet opens on that window and not
    // on the panel.
    m_textView->window()->activateWindow();
    m_document.stylesManager->orderFrontNewStyleFromSelectionSheetWithTextView(m_textView);
}

void JXStylesPanelController::removeStylesFromText()
{
    if (m_document.stylesManager && m_textView)
        m_document.stylesManager->applyStyleToSelection_inTextView(JXStyleArgument::noStyle(), m_textView);
}

void JXStylesPanelController::redefineStyleAtRow(bool character, int row)
{
    const JXStyleRef style = styleAtRow(character, row);
    if (!style || !m_textView)
        return platform::beep();
    m_textView->window()->activateWindow();
    // The manager needs no test of its own: the rows come from it, so a style that was found
    // proves that there is one.
    m_document.stylesManager->redefineStyle_textView(style, m_textView);
}

void JXStylesPanelController::deleteStyleAtRow(bool character, int row)
{
    const JXStyleRef style = styleAtRow(character, row);
    if (!style)
        return platform::beep();
    m_document.stylesManager->deleteSavedStyle_showWarning(style, true);
}

void JXStylesPanelController::changeShortcutAtRow(bool character, int row, qint64 shortcut)
{
    const JXStyleRef style = styleAtRow(character, row);
    if (!style)
        return platform::beep();
    // Nothing is done if the shortcut stays the same, as with \"3\" and 3, or with no shortcut and
    // 0. Text that is not a number also reads as 0, but it is not empty, so choosing None still
    // goes on and replaces it.
    if (style->shortcut().toLongLong() == shortcut && (shortcut != 0 || style->shortcut().isEmpty()))
        return;
    JXStylesManager& manager = *m_document.stylesManager;
    const QString number = QString::number(shortcut);
    if (shortcut > 0) {
        const QString user = manager.nameOfStyleUsingShortcut(number);
        if (!user.isNull()) {
            const qint64 answer = JXRunAlertPanel(
                platform::localized("The shortcut %1 is in use by another style. Do you want to reassign it?")
                    .arg(JXStylesManager::keyEquivalentForShortcut(number).toString(QKeySequence::NativeText)),
                platform::localized("The shortcut is already being used by the \"%1\" style.").arg(user),
                platform::localized("Change"), platform::localized("Don't Change"), QString(), QString());
            // Any other answer leaves the shortcuts of both styles as they were.
            if (answer != 1000)
                return;
        }
    }
    // Choosing None gets here with the text \"0\", without a question to the user, because no
    // other style is affected.
    manager.setShortcut_forStyleWithID(number, style->uuid());
}

void JXStylesPanelController::importStyles()
{
    if (!m_document.stylesManager)
        return platform::beep();
    // The completion captures this shared pointer, so the open panel outlives this method and its
    // URL can still be read when the answer comes.
    auto panel = std::make_shared<platform::OpenPanel>();
    panel->prompt = platform::localized("Import");
    panel->message = platform::localized("Import styles from another project.");
    panel->allowedFileTypes = {QStringLiteral("plum"), QStringLiteral("rtf"), QStringLiteral("docx")};
    // These two formats are offered only when the converters that read them can be used.
    if (JXAttributedStringAsposeConverters::canUseAsposeConverters())
        panel->allowedFileTypes += {QStringLiteral("doc"), QStringLiteral("odt")};
    const QPointer<QWidget> window = m_panel.get();
    panel->beginSheetModalForWindow(m_panel.get(), [this, panel, window](qint64 response) {
        // The manager is tested again because the panel's document can be cleared or changed while
        // the file dialog is open.
        if (response != platform::ModalResponseOK || !m_document.stylesManager)
            return;
        const QString path = panel->URL().toLocalFile();
        // Importing a document's styles into itself is skipped. Canonical paths are compared so
        // that a symbolic link to the same file is recognised as well.
        if (path.isEmpty() || QFileInfo(path).canonicalFilePath() == QFileInfo(m_document.filePath).canonicalFilePath())
            return;
        m_document.stylesManager->importStylesAtPath_window(path, window);
    });
}

// The caller owns the menu and must keep it alive while it is shown. The actions capture the row
// number, not the style, and look the style up again when they are triggered.
std::unique_ptr<QMenu> JXStylesPanelController::contextualMenuForRow(bool character, int row)
{
    auto menu = std::make_unique<QMenu>();
    const auto ofKind = [character](const platform::CommandId& paragraph, const platform::CommandId& characterForm) {
        return character ? characterForm : paragraph;
    };
    const auto add
        = [&](QMenu& into, const QString& title, const platform::CommandId& action, std::function<void()> perform) {
              QAction* item = into.addAction(title);
              item->setObjectName(action.name());
              // Whether an item is enabled is decided once, while the menu is built. The clicked
              // row takes the place of a table selection here, since a contextual click does not
              // select.
              item->setEnabled(validateAction(action, row >= 0));
              connect(item, &QAction::triggered, this, std::move(perform));
              return item;
          };
    add(*menu, platform::localized("Select All Text in This Style"),
        ofKind(
            jxcommand::selectAllParagraphStyleFromContextualMenu, jxcommand::selectAllCharacterStyleFromContextualMenu),
        [this, character, row] {
            const JXStyleRef style = styleAtRow(character, row);
            if (!style || !m_document.stylesManager)
                return platform::beep();
            m_document.stylesManager->selectAllTextWithStyleID_isCharacterStyle_textView(
                style->uuid(), character, m_textView);
        });
    add(*menu, platform::localized("Redefine Style From Selection"),
        ofKind(
            jxcommand::redefineParagraphStyleFromContextualMenu, jxcommand::redefineCharacterStyleFromContextualMenu),
        [this, character, row] { redefineStyleAtRow(character, row); });
    add(*menu, platform::localized("Delete Style"),
        ofKind(jxcommand::deleteParagraphStyleFromContextualMenu, jxcommand::deleteCharacterStyleFromContextualMenu),
        [this, character, row] { deleteStyleAtRow(character, row); });
    QMenu* shortcuts = menu->addMenu(platform::localized("Shortcut"));
    shortcuts->setObjectName(QStringLiteral("shortcutMenu"));
    const JXStyleRef style = styleAtRow(character, row);
    // The shortcut commands have no entry in validateAction and count as valid there, so it is the
    // submenu that is disabled when no style was clicked.
    shortcuts->setEnabled(bool(style));
    // Number 0 is the None item and 1 to 9 are the shortcuts. A style without a shortcut converts
    // to 0, so None gets the tick.
    for (qint64 number = 0; number <= 9; ++number) {
        const QString title = number == 0
            ? platform::localized("None")
            : JXStylesManager::keyEquivalentForShortcut(QString::number(number)).toString(QKeySequence::NativeText);
        QAction* item = add(*shortcuts, title,
            ofKind(jxcommand::changeShortcutForParagraphStyleFromContextualMenu,
                jxcommand::changeShortcutForCharacterStyleFromContextualMenu),
            [this, character, row, number] { changeShortcutAtRow(character, row, number); });
        item->setCheckable(true);
        item->setChecked(style && style->shortcut().toLongLong() == number);
    }
    return menu;
}

bool JXStylesPanelController::validateAction(const platform::CommandId& action, bool tableHasSelection) const
{
    namespace id = jxcommand;
    // What each command needs: text in the view, a styles manager, and a selected row in the table.
    enum Need { Text, Manager, TextAndRow, ManagerAndRow };
    static const QHash<platform::CommandId, Need> needs = {{id::selectStyleRange, Text}, {id::selectAllStyle, Text},
        {id::selectSimilarFormatting, Text}, {id::selectAllParagraphStyleFromContextualMenu, Text},
        {id::selectAllCharacterStyleFromContextualMenu, Text}, {id::redefineParagraphStyleFromContextualMenu, Text},
        {id::redefineCharacterStyleFromContextualMenu, Text}, {id::deleteParagraphStyleFromContextualMenu, Manager},
        {id::deleteCharacterStyleFromContextualMenu, Manager}, {id::importStyles, Manager},
        {id::redefineSelectedParagraphStyle, TextAndRow}, {id::redefineSelectedCharacterStyle, TextAndRow},
        {id::deleteSelectedParagraphStyle, ManagerAndRow}, {id::deleteSelectedCharacterStyle, ManagerAndRow}};
    const auto need = needs.constFind(action);
    // Commands without an entry are always allowed, so a new command with a requirement has to be
    // added to the table above.
    if (need == needs.cend())
        return true;
    const bool manager = m_document.stylesManager;
    // Text includes the manager: even a view full of text does not count without one. An empty
    // text storage counts as no text.
    const bool text = manager && m_textView && m_textView->textStorage() && m_textView->textStorage()->length() > 0;
    switch (*need) {
    case Text:
        return text;
    case Manager:
        return manager;
    case TextAndRow:
        return text && tableHasSelection;
    case ManagerAndRow:
        return manager && tableHasSelection;
    }
    return true;
}
