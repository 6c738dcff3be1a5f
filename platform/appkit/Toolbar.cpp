/*
 * Turns a list of item identifiers into widgets in a window's QToolBar and keeps them enabled,
 * labelled, centred and stored. installInWindow builds the bar and fills it from the saved
 * configuration or the delegate's defaults; insertItemWithItemIdentifier_atIndex obtains an item,
 * records it in m_items and has place wrap its view in a holder widget. m_items is the shared
 * state: its order is that of the bar's actions, and styling, centring, validation and saving go
 * through it. Two event filters drive the later work: input events schedule a validation, and
 * layout events of the bar and the holders rerun the centring.
 */
#include "platform/appkit/Toolbar.h"

#include "platform/appkit/ValidationPass.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace platform {

namespace {

const QString ValidateAction = QStringLiteral("validateVisibleItems");

// Validation follows the user's input anywhere in the application, once per pass of the event loop.
class ToolbarInputWatcher : public QObject {
public:
    explicit ToolbarInputWatcher(std::function<void()> changed)
        : m_changed(std::move(changed))
    {
        // A filter on the application object sees events before their receivers do, so the
        // callback must only schedule work: the state to validate against may change while the
        // event is being handled.
        qApp->installEventFilter(this);
    }
    ~ToolbarInputWatcher() override
    {
        // qApp is null once the application object is gone, which a toolbar destroyed late in
        // shutdown can meet.
        if (qApp)
            qApp->removeEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::FocusIn:
        case QEvent::WindowActivate:
            m_changed();
            break;
        default:
            break;
        }
        // The base class answers false, so the event goes on to its receiver; this filter only
        // listens.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

// Calls back when the watched widgets are laid out again (to keep the centred item in the middle).
class ToolbarLayoutWatcher : public QObject {
public:
    explicit ToolbarLayoutWatcher(std::function<void(QObject*, QEvent::Type)> changed)
        : m_changed(std::move(changed))
    {
    }
    // Passes the watched object and the event type on, because the receiver treats the bar and the
    // centred item's holder differently. The event itself is not consumed.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Move:
        case QEvent::LayoutRequest:
        case QEvent::Show:
            m_changed(watched, event->type());
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(QObject*, QEvent::Type)> m_changed;
};

// Marks buttons made by makeItemButton, so that styleForDisplayMode can tell them from a
// QToolButton that an item brought as its own view.
const char* const MadeButtonProperty = "plmToolbarMadeButton";
// Object name by which a later styling pass finds the label that an earlier one put into a holder.
const QString ItemLabelName = QStringLiteral("toolbarItemLabel");

// The button the toolbar makes for an item without a view of its own.
QToolButton* makeItemButton(ToolbarItem& item)
{
    auto* button = new QToolButton();
    button->setProperty(MadeButtonProperty, true);
    button->setIcon(item.image());
    button->setText(item.label());
    button->setToolTip(item.toolTip());
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolButtonStyle(item.image().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    // The handler keeps a reference to the item, so the button must not outlive it; an item
    // deletes a view that no owner keeps. Using the button as the context object also ends the
    // connection with the button.
    QObject::connect(button, &QToolButton::clicked, button, [&item, button] { item.sendAction(button); });
    return button;
}

bool isStandardSpace(const QString& identifier)
{
    return identifier == ToolbarFlexibleSpaceItemIdentifier || identifier == ToolbarSpaceItemIdentifier
        || identifier == ToolbarSeparatorItemIdentifier;
}

bool showsLabels(Toolbar::DisplayMode mode)
{
    return mode == Toolbar::DisplayMode::Default || mode == Toolbar::DisplayMode::IconAndLabel;
}

// An item's look in a display mode. A button the toolbar made takes the mode's style itself (title under the
// image, image or title alone). An item with a view of its own keeps its view as it is, with the item's label
// under it while labels show; a view button with an image shows its title in place of the image in the
// label-only mode. A view without an image keeps showing its title, so that no button is blank.
void styleForDisplayMode(ToolbarItem& item, QWidget* holder, Toolbar::DisplayMode mode)
{
    auto* button = qobject_cast<QToolButton*>(item.view());
    if (button && button->property(MadeButtonProperty).toBool()) {
        // A made button without an icon stays on the text-only style it got when it was made,
        // whatever the mode. The return below also means that a made button never gets a separate
        // label: its title is part of the button.
        if (!button->icon().isNull())
            button->setToolButtonStyle(Toolbar::toolButtonStyleForDisplayMode(mode));
        return;
    }
    if (button && !button->icon().isNull())
        button->setToolButtonStyle(
            mode == Toolbar::DisplayMode::LabelOnly ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    // Separators have no holder, so there is nothing to put a label in.
    if (!holder)
        return;
    // Only direct children are searched, so a widget inside the item's own view that happens to
    // have the same name is not taken for the label.
    auto* label = holder->findChild<QLabel*>(ItemLabelName, Qt::FindDirectChildrenOnly);
    const bool shown = showsLabels(mode) && !isStandardSpace(item.itemIdentifier()) && !item.label().isEmpty();
    // The label is made the first time it has to show. After that it is hidden and shown again
    // instead of being deleted, so a label that exists must still pass through the lines below
    // when shown is false.
    if (!label && !shown)
        return;
    if (!label) {
        label = new QLabel(holder);
        label->setObjectName(ItemLabelName);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        QFont font = label->font();
        // A font sized in pixels reports a point size of -1; scaling that would be meaningless, so
        // such a font keeps its size.
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * 0.9);
        label->setFont(font);
        // The cast relies on place, which gives the holder a QVBoxLayout of stretch, view,
        // stretch. Inserting right behind the view puts the label above the lower stretch, so both
        // stay together in the middle.
        auto* layout = static_cast<QBoxLayout*>(holder->layout());
        layout->insertWidget(layout->indexOf(item.view()) + 1, label, 0, Qt::AlignHCenter);
    }
    if (label->text() != item.label())
        label->setText(item.label());
    label->setVisible(shown);
    // An item no wider than its view still gives its label the room to show whole.
    const int widest = item.maxSize().isValid() ? item.maxSize().width() : QWIDGETSIZE_MAX;
    const QMargins margins = holder->layout()->contentsMargins();
    // With a maximum width of 40, a label 70 wide and margins of 2 on either side, the holder may
    // grow to 74 while the label shows and goes back to 40 when it is hidden.
    holder->setMaximumWidth(
        shown ? std::max(widest, label->sizeHint().width() + margins.left() + margins.right()) : widest);
}

// Styles the item first and measures it afterwards, since the button style and the label decide
// how much room is needed. The minimum width set here replaces the plain one from the item.
// Standard spaces are left out so that a flexible space can still shrink and the centring can set
// its width.
void applyDisplayMode(ToolbarItem& item, QWidget* holder, Toolbar::DisplayMode mode)
{
    styleForDisplayMode(item, holder, mode);
    if (!holder || isStandardSpace(item.itemIdentifier()))
        return;
    // The bar never squeezes an item below what it shows (its view, its label): what does not fit goes into
    // the overflow menu instead.
    holder->layout()->invalidate();
    const int least = item.minSize().isValid() ? item.minSize().width() : 0;
    // The larger of the two wins: an item with a minimum of 30 whose view and label need 74 gets
    // 74. The layout was invalidated above because it caches its size hint and would otherwise
    // answer for the previous style.
    holder->setMinimumWidth(std::max(least, holder->layout()->sizeHint().width()));
}

} // namespace

// --- Items --------------------------------------------------------------------------------------------------------

ToolbarItem::ToolbarItem(const QString& identifier)
    : m_identifier(identifier)
{
}

// The item owns its view unless it is marked as kept by its owner. Toolbar::unplace takes the view
// out of its holder beforehand, so the holder's end does not take the view with it.
ToolbarItem::~ToolbarItem()
{
    if (m_view && !m_viewKeptByOwner)
        delete m_view.data();
}

void ToolbarItem::setToolTip(const QString& toolTip)
{
    m_toolTip = toolTip;
    if (m_view)
        m_view->setToolTip(toolTip);
}

void ToolbarItem::setImage(const QIcon& image)
{
    m_image = image;
}

void ToolbarItem::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_view)
        m_view->setEnabled(enabled);
}

void ToolbarItem::setView(QWidget* view)
{
    // Setting the same view again must stop here: the code below would delete the very widget it
    // is about to store.
    if (m_view == view)
        return;
    if (m_view && !m_viewKeptByOwner)
        delete m_view.data();
    m_view = view;
    if (view) {
        // An item without a tool tip leaves the one the view already has. The enabled state, in
        // contrast, is imposed on a new view, so an item disabled before it had a view shows up
        // disabled.
        if (!m_toolTip.isEmpty())
            view->setToolTip(m_toolTip);
        view->setEnabled(m_enabled);
    }
}

void ToolbarItem::sendAction(QObject* sender)
{
    // An item without an action, or a disabled one, sends nothing, even when this is called
    // directly and not through its button.
    if (!m_action.isEmpty() && m_enabled)
        ResponderChain::sendAction(m_action, m_target, sender);
}

// The delegate is asked first, and its answer is final. Without an answer the responder chain
// decides by the item's action, target and tag. An item that has neither an answer nor an action
// keeps the enabled state it has.
void ToolbarItem::validate()
{
    ToolbarDelegate* delegate = m_toolbar ? m_toolbar->delegate() : nullptr;
    // The condition tests whether there is an answer, not what it says: an answer of false enters
    // this branch and disables the item, while nullopt goes on to the responder chain.
    if (const std::optional<bool> answer = delegate ? delegate->validateToolbarItem(*this) : std::nullopt) {
        setEnabled(*answer);
    } else if (!m_action.isEmpty()) {
        MenuItemState state;
        state.tag = m_tag;
        setEnabled(ResponderChain::validate(m_action, m_target, state));
    }
}

ToolbarDelegate::~ToolbarDelegate() = default;

// The default gives no opinion, which leaves the decision to the responder chain.
std::optional<bool> ToolbarDelegate::validateToolbarItem(ToolbarItem&)
{
    return std::nullopt;
}

// --- Toolbar ------------------------------------------------------------------------------------------------------

Toolbar::Toolbar(const QString& identifier)
    : m_identifier(identifier)
{
}

Toolbar::~Toolbar()
{
    // The layout watcher goes first: taking the items out makes the bar lay itself out again, and
    // its callback would walk m_items while they are being dismantled. Pending delayed calls are
    // cancelled next because they refer to this toolbar.
    m_layoutWatcher.reset();
    cancelPreviousPerformRequests(this);
    for (Placed& placed : m_items)
        unplace(placed);
    m_items.clear();
}

void Toolbar::setSizeMode(SizeMode mode)
{
    applySizeMode(mode);
}

// The mode is remembered even before there is a bar; installInWindow calls this again to apply it.
void Toolbar::applySizeMode(SizeMode mode)
{
    m_sizeMode = mode;
    if (m_bar)
        m_bar->setIconSize(mode == SizeMode::Small ? QSize(24, 24) : QSize(32, 32));
}

// Default counts as icon and label, here as well as in showsLabels and in the context menu.
Qt::ToolButtonStyle Toolbar::toolButtonStyleForDisplayMode(DisplayMode mode)
{
    switch (mode) {
    case DisplayMode::IconOnly:
        return Qt::ToolButtonIconOnly;
    case DisplayMode::LabelOnly:
        return Qt::ToolButtonTextOnly;
    case DisplayMode::Default:
    case DisplayMode::IconAndLabel:
        break;
    }
    return Qt::ToolButtonTextUnderIcon;
}

void Toolbar::setDisplayMode(DisplayMode mode)
{
    m_displayMode = mode;
    if (!m_bar)
        return;
    const Qt::ToolButtonStyle style = toolButtonStyleForDisplayMode(mode);
    m_bar->setToolButtonStyle(style);
    // The style set on the bar does not reach the item views, which sit inside holders, so they
    // are styled one by one.
    for (const Placed& placed : m_items)
        applyDisplayMode(*placed.item, placed.holder, mode);
}

void Toolbar::setCenteredItemIdentifier(const QString& identifier)
{
    if (identifier == m_centeredItemIdentifier)
        return;
    m_centeredItemIdentifier = identifier;
    updateCentering();
}

// Starts afresh: widths fixed by an earlier centring are released first, then the item named now
// is positioned. With an empty identifier only the release happens, and the spaces flex again.
void Toolbar::updateCentering()
{
    resetHolderWidths();
    if (!m_centeredItemIdentifier.isEmpty() && m_bar)
        positionCenteredItem(true);
}

void Toolbar::resetHolderWidths()
{
    // No bar has a width of -1, so the next positionCenteredItem sees a changed width and starts
    // counting its passes from zero.
    m_centeringWidth = -1;
    for (Placed& placed : m_items) {
        if (!placed.holder)
            continue;
        const ToolbarItem& item = *placed.item;
        // Setting both limits undoes setFixedWidth, which had made minimum and maximum equal on
        // the centred item and on the spaces before it.
        placed.holder->setMinimumWidth(item.minSize().isValid() ? item.minSize().width() : 0);
        placed.holder->setMaximumWidth(item.maxSize().isValid() ? item.maxSize().width() : QWIDGETSIZE_MAX);
        // Room for what the item shows comes back with it.
        applyDisplayMode(*placed.item, placed.holder, m_displayMode);
    }
}

// Sizes the centred item, then fixes the widths of the flexible spaces before it so that it lands
// in the middle of the bar. It works by correction: it compares where the holder is with where it
// should be, and the layout events that follow bring it back for another look. measured says
// whether the holder's present position may be used for that; when false, only the item's width
// and the spaces after it are set.
void Toolbar::positionCenteredItem(bool measured)
{
    if (!m_bar || m_centeredItemIdentifier.isEmpty() || m_centering)
        return;
    const auto centred = std::find_if(m_items.begin(), m_items.end(),
        [this](const Placed& placed) { return placed.item->itemIdentifier() == m_centeredItemIdentifier; });
    if (centred == m_items.end() || !centred->holder)
        return;
    // The width changes below can bring layout events back into this method; the flag makes such
    // nested calls return at once. No path may leave before it is cleared at the end.
    m_centering = true;
    const ToolbarItem& item = *centred->item;
    const int minimum = item.minSize().isValid() ? item.minSize().width() : centred->holder->sizeHint().width();
    const int maximum = item.maxSize().isValid() ? item.maxSize().width() : minimum;
    // The item aims for a quarter of the bar within its limits: on a bar 1200 wide with limits 200
    // and 260, 300 is cut to 260. Without a valid maximum it is held at its minimum. The inner max
    // keeps the upper bound from falling below the lower one, which std::clamp does not allow.
    centred->holder->setFixedWidth(std::clamp(m_bar->width() / 4, minimum, std::max(minimum, maximum)));
    // The flexible spaces before the item take what puts it in the middle; those after it take the rest.
    const auto centredIndex = std::distance(m_items.begin(), centred);
    std::vector<QWidget*> before;
    int after = 0;
    int rightEdge = 0;
    for (qsizetype index = 0; index < qsizetype(m_items.size()); ++index) {
        const Placed& placed = m_items[size_t(index)];
        // A separator has no holder, so its widget is asked from the bar; it still counts for the
        // right edge.
        QWidget* widget = placed.holder ? placed.holder.data() : m_bar->widgetForAction(placed.action);
        if (!widget)
            continue;
        // QRect::right() is the last pixel inside the rectangle, hence the 1 added to get the edge
        // behind it.
        rightEdge = std::max(rightEdge, widget->geometry().right() + 1);
        if (placed.item->itemIdentifier() != ToolbarFlexibleSpaceItemIdentifier || index == centredIndex)
            continue;
        if (index < centredIndex) {
            before.push_back(widget);
        } else {
            // The width is added up before the limits are released, as it tells how far the item
            // can still move to the right.
            after += widget->width();
            widget->setMinimumWidth(0);
            widget->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
    if (m_centeringWidth != m_bar->width()) {
        m_centeringWidth = m_bar->width();
        m_centeringPasses = 0;
    }
    // Corrected from where the bar put the item, a few passes at most for one width (a full bar cannot be
    // helped).
    if (measured && !before.empty() && centred->holder->isVisible() && m_centeringPasses < 4) {
        // Positive when the item has to move right. A bar 1000 wide with a holder 240 wide at x
        // 300 gives 380 - 300 = 80.
        int offset = (m_bar->width() - centred->holder->width()) / 2 - centred->holder->x();
        // Moving right uses up the spaces after the item or, without any, the empty end of the
        // bar. Asking for more would push the last items into the overflow menu. A move to the
        // left is negative and is not limited by this.
        const int slack = after > 0 ? after : std::max(0, m_bar->width() - rightEdge);
        offset = std::min(offset, slack);
        // A difference of one pixel comes from integer halving and is accepted; chasing it would
        // only cost passes.
        if (std::abs(offset) > 1) {
            ++m_centeringPasses;
            int current = 0;
            for (QWidget* space : before)
                current += space->width();
            const int total = std::max(0, current + offset);
            const int count = int(before.size());
            // The remainder is handed out one pixel at a time from the front, so the widths add up
            // exactly. Two spaces that take 101 together and an offset of 80 give 181, split into
            // 91 and 90.
            for (int index = 0; index < count; ++index)
                before[size_t(index)]->setFixedWidth(total / count + (index < total % count ? 1 : 0));
        }
    }
    m_centering = false;
}

std::unique_ptr<QMenu> Toolbar::contextMenu()
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("toolbarContextMenu"));
    const std::pair<DisplayMode, const char*> modes[] = {{DisplayMode::IconAndLabel, "Icon and Text"},
        {DisplayMode::IconOnly, "Icon Only"}, {DisplayMode::LabelOnly, "Text Only"}};
    // Default has no entry of its own, so the entry it looks like is ticked.
    const DisplayMode current = m_displayMode == DisplayMode::Default ? DisplayMode::IconAndLabel : m_displayMode;
    for (const auto& [mode, title] : modes) {
        QAction* entry = menu->addAction(localized(title));
        entry->setCheckable(true);
        entry->setChecked(mode == current);
        // The mode is copied into the handler by an init-capture because the loop variable is a
        // structured binding and does not live as long as the menu.
        QObject::connect(entry, &QAction::triggered, entry, [this, mode = mode] { setDisplayMode(mode); });
    }
    if (allowsSizeModeChange()) {
        QAction* small = menu->addAction(localized("Use Small Size"));
        small->setCheckable(true);
        small->setChecked(sizeMode() == SizeMode::Small);
        QObject::connect(small, &QAction::triggered, small,
            [this](bool checked) { setSizeMode(checked ? SizeMode::Small : SizeMode::Regular); });
    }
    if (m_allowsUserCustomization) {
        menu->addSeparator();
        QAction* customize = menu->addAction(localized("Customize Toolbar…"));
        QObject::connect(customize, &QAction::triggered, customize, [this] {
            // Runs with no delay but not directly, so that the modal palette does not start from
            // inside the menu's own handler. The request belongs to this toolbar, and the
            // destructor cancels it if it is still waiting.
            performAfterDelay(
                this, QStringLiteral("runCustomizationPalette"), {}, 0, [this] { runCustomizationPalette(); });
        });
    }
    return menu;
}

// Makes the items the toolbar provides itself and returns nullptr for other identifiers. The two
// spaces get an empty widget as their view, which keeps place from making a button for them; the
// separator gets none because place inserts it as a bar separator.
std::unique_ptr<ToolbarItem> Toolbar::standardItemForIdentifier(const QString& identifier)
{
    if (identifier != ToolbarFlexibleSpaceItemIdentifier && identifier != ToolbarSpaceItemIdentifier
        && identifier != ToolbarSeparatorItemIdentifier)
        return nullptr;
    auto item = std::make_unique<ToolbarItem>(identifier);
    if (identifier == ToolbarFlexibleSpaceItemIdentifier) {
        item->setPaletteLabel(localized("Flexible Space"));
        auto* space = new QWidget();
        space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        item->setView(space);
    } else if (identifier == ToolbarSpaceItemIdentifier) {
        item->setPaletteLabel(localized("Space"));
        auto* space = new QWidget();
        space->setFixedWidth(16);
        item->setView(space);
    } else {
        item->setPaletteLabel(localized("Separator"));
    }
    return item;
}

// Standard identifiers are answered before the delegate is asked, so a delegate cannot replace
// them. willBeInserted is false when the customization palette only wants an icon and a name.
// Without a delegate, or when it returns nothing, the result is null and callers skip the
// identifier.
std::unique_ptr<ToolbarItem> Toolbar::makeItem(const QString& identifier, bool willBeInserted)
{
    if (std::unique_ptr<ToolbarItem> standard = standardItemForIdentifier(identifier))
        return standard;
    return m_delegate
        ? m_delegate->toolbar_itemForItemIdentifier_willBeInsertedIntoToolbar(*this, identifier, willBeInserted)
        : nullptr;
}

// Works once per toolbar: a null window, or a bar that exists already, makes it return. The order
// matters, since the layout watcher has to exist before the items are placed for their holders to
// be watched, and centring comes last, when all items are in.
void Toolbar::installInWindow(QMainWindow* window)
{
    if (!window || m_bar)
        return;
    m_window = window;
    m_bar = new QToolBar(window);
    m_bar->setObjectName(m_identifier);
    m_bar->setMovable(false);
    m_bar->setFloatable(false);
    // The main window's own menu would otherwise offer to hide the bar without m_visible hearing
    // of it.
    m_bar->toggleViewAction()->setEnabled(false);
    m_bar->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(m_bar, &QToolBar::customContextMenuRequested, m_bar, [this](const QPoint& position) {
        if (std::unique_ptr<QMenu> menu = contextMenu())
            menu->exec(m_bar->mapToGlobal(position));
    });
    window->addToolBar(Qt::TopToolBarArea, m_bar);
    window->setUnifiedTitleAndToolBarOnMac(true);
    // The bar's own button for the items a narrow window leaves out is read aloud by what it does.
    if (auto* more = m_bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(localized("More Toolbar Items"));
    applySizeMode(m_sizeMode);
    m_bar->setToolButtonStyle(toolButtonStyleForDisplayMode(m_displayMode));
    m_layoutWatcher = std::make_unique<ToolbarLayoutWatcher>([this](QObject* watched, QEvent::Type type) {
        // Where the bar put the centred item counts once it has been moved there, or when only the bar's
        // width changed (the fixed spaces before it keep it in place).
        bool centredHolder = false;
        for (const Placed& placed : m_items)
            if (placed.holder == watched && placed.item->itemIdentifier() == m_centeredItemIdentifier)
                centredHolder = true;
        if (watched == m_bar || centredHolder)
            positionCenteredItem(centredHolder || (watched == m_bar && type == QEvent::Resize));
    });
    m_bar->installEventFilter(m_layoutWatcher.get());

    const QVariantMap saved = m_autosaves ? UserDefaults::standard().dictionaryForKey(m_identifier) : QVariantMap();
    // A stored list counts even when it is empty, so a bar the user emptied stays empty; the
    // delegate's defaults are used only when no list is stored.
    QStringList identifiers = saved.contains(ToolbarItemIdentifiersKey)
        ? saved.value(ToolbarItemIdentifiersKey).toStringList()
        : (m_delegate ? m_delegate->toolbarDefaultItemIdentifiers(*this) : QStringList());
    if (saved.contains(ToolbarIsShownKey))
        m_visible = saved.value(ToolbarIsShownKey).toBool();
    // The bar is filled from its configuration: written once whole, not once per item (each partial list
    // differed from the stored one and made the settings file be written at every launch).
    const bool autosaves = m_autosaves;
    m_autosaves = false;
    for (const QString& identifier : identifiers)
        insertItemWithItemIdentifier_atIndex(identifier, qsizetype(m_items.size()));
    m_autosaves = autosaves;
    saveConfiguration();
    m_bar->setVisible(m_visible);
    m_inputWatcher = std::make_unique<ToolbarInputWatcher>([this] { scheduleValidation(); });
    scheduleValidation();
    updateCentering();
}

void Toolbar::setVisible(bool visible)
{
    m_visible = visible;
    if (m_bar)
        m_bar->setVisible(visible);
    saveConfiguration();
}

QList<ToolbarItem*> Toolbar::items() const
{
    QList<ToolbarItem*> items;
    for (const Placed& placed : m_items)
        items.append(placed.item.get());
    return items;
}

QStringList Toolbar::itemIdentifiers() const
{
    QStringList identifiers;
    for (const Placed& placed : m_items)
        identifiers.append(placed.item->itemIdentifier());
    return identifiers;
}

// Puts an item into the bar at the index it already has in m_items. Each placed item adds exactly
// one action to the bar, a separator or a holder, which is why an index into m_items is also an
// index into the bar's actions. An index past the last action appends.
void Toolbar::place(Placed& placed, qsizetype index)
{
    if (!m_bar)
        return;
    const QList<QAction*> actions = m_bar->actions();
    QAction* before = index < actions.size() ? actions.at(index) : nullptr;
    ToolbarItem& item = *placed.item;
    if (item.itemIdentifier() == ToolbarSeparatorItemIdentifier) {
        placed.action = m_bar->insertSeparator(before);
        return;
    }
    if (!item.view())
        item.setView(makeItemButton(item));
    // A holder between the bar and the view: the bar owns the holder, and the view leaves it when the item
    // goes, whoever owns the view.
    auto* holder = new QWidget();
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(1);
    // The view (and the label under it) in the middle of the bar's height.
    layout->addStretch(1);
    // A view that does not grow stays its own width, centred over a longer label.
    const bool grows = item.view()->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag;
    // Without an alignment the layout stretches the view over the holder's width, which a flexible
    // space needs; with one the view stays at its preferred width.
    layout->addWidget(item.view(), 0, grows ? Qt::Alignment() : Qt::AlignHCenter);
    layout->addStretch(1);
    // A view that unplace hid stays hidden when it gets a new parent, so it has to be shown
    // explicitly.
    item.view()->show();
    if (item.minSize().isValid())
        holder->setMinimumWidth(item.minSize().width());
    if (item.maxSize().isValid())
        holder->setMaximumWidth(item.maxSize().width());
    // The bar lays out the holder, not the view, so the holder must repeat the view's wish to
    // grow; a flexible space would not stretch otherwise.
    holder->setSizePolicy(item.view()->sizePolicy());
    applyDisplayMode(item, holder, m_displayMode);
    placed.action = m_bar->insertWidget(before, holder);
    placed.holder = holder;
    if (m_layoutWatcher)
        holder->installEventFilter(m_layoutWatcher.get());
    if (!m_centeredItemIdentifier.isEmpty()) {
        // A new item shifts the others although the bar's width is the same, so the count of
        // correction passes is restarted by hand.
        m_centeringWidth = -1;
        positionCenteredItem(true);
    }
}

// Takes the view out of the holder before the action is deleted, because the holder goes with the
// action and would take its children along. A view nobody keeps is left without a parent and is
// deleted by its item.
void Toolbar::unplace(Placed& placed)
{
    ToolbarItem& item = *placed.item;
    if (QWidget* view = item.view()) {
        view->hide();
        // A view its owner keeps waits in the window for its next placing.
        view->setParent(item.isViewKeptByOwner() ? static_cast<QWidget*>(m_window.data()) : nullptr);
    }
    if (m_bar)
        m_bar->removeAction(placed.action);
    delete placed.action.data();
    placed.action = nullptr;
}

void Toolbar::insertItemWithItemIdentifier_atIndex(const QString& identifier, qsizetype index)
{
    std::unique_ptr<ToolbarItem> item = makeItem(identifier, true);
    if (!item)
        return;
    // Out-of-range positions are moved to the nearest end: with three items, -1 becomes 0 and 9
    // becomes 3.
    index = std::clamp<qsizetype>(index, 0, qsizetype(m_items.size()));
    // Set before the notification and the placing, so that the item can already reach the
    // toolbar's delegate through validate.
    item->m_toolbar = this;
    NotificationCenter::defaultCenter().post(
        ToolbarWillAddItemNotification, this, {{ToolbarItemKey, QVariant::fromValue(item.get())}});
    // The notification above is posted before this, so its observers get the item while items()
    // does not list it yet.
    auto position = m_items.insert(m_items.begin() + index, Placed {std::move(item), nullptr});
    place(*position, index);
    saveConfiguration();
    scheduleValidation();
}

void Toolbar::removeItemAtIndex(qsizetype index)
{
    if (index < 0 || index >= qsizetype(m_items.size()))
        return;
    // The entry leaves m_items before its widgets are taken down, so layout callbacks do not meet
    // a half-removed item. The local copy keeps the item alive until the notification below has
    // been delivered; it is destroyed on return.
    Placed placed = std::move(m_items[size_t(index)]);
    m_items.erase(m_items.begin() + index);
    unplace(placed);
    // Without the centred item the spaces flex again.
    if (placed.item->itemIdentifier() == m_centeredItemIdentifier)
        resetHolderWidths();
    NotificationCenter::defaultCenter().post(
        ToolbarDidRemoveItemNotification, this, {{ToolbarItemKey, QVariant::fromValue(placed.item.get())}});
    saveConfiguration();
}

QVariantMap Toolbar::configurationDictionary() const
{
    return {{ToolbarItemIdentifiersKey, itemIdentifiers()}, {ToolbarIsShownKey, m_visible},
        {ToolbarDisplayModeKey, int(m_displayMode)}, {ToolbarSizeModeKey, int(m_sizeMode)}};
}

// Rebuilds the bar from the identifiers of a configuration; without such a list the bar ends up
// empty. Autosaving is off meanwhile because removing, inserting and setVisible would each store
// an intermediate state, and the one save at the end writes the result.
void Toolbar::setConfigurationFromDictionary(const QVariantMap& configuration)
{
    const bool autosaves = m_autosaves;
    m_autosaves = false;
    // Removing from the end leaves the positions of the remaining items as they are.
    while (!m_items.empty())
        removeItemAtIndex(qsizetype(m_items.size()) - 1);
    for (const QString& identifier : configuration.value(ToolbarItemIdentifiersKey).toStringList())
        insertItemWithItemIdentifier_atIndex(identifier, qsizetype(m_items.size()));
    if (configuration.contains(ToolbarIsShownKey))
        setVisible(configuration.value(ToolbarIsShownKey).toBool());
    m_autosaves = autosaves;
    saveConfiguration();
}

void Toolbar::saveConfiguration()
{
    // Before the bar is installed the stored configuration has not been read yet, and saving would
    // overwrite it.
    if (m_autosaves && m_bar)
        UserDefaults::standard().setObject(m_identifier, configurationDictionary());
}

void Toolbar::scheduleValidation()
{
    // Requests under the same name are merged, so a burst of input events leads to one validation.
    performCoalesced(this, ValidateAction, [this] { validateVisibleItems(); });
}

void Toolbar::validateVisibleItems()
{
    const ValidationPass pass;
    for (const Placed& placed : m_items) {
        // Validation comes first because the delegate may change an item's label while answering;
        // the label and the widths are then brought up to date.
        placed.item->validate();
        // Labels follow the items' (a view-mode item is relabelled by what the editor shows).
        if (placed.holder && showsLabels(m_displayMode))
            applyDisplayMode(*placed.item, placed.holder, m_displayMode);
    }
}

// Edits a copy of the bar as a list of identifiers in a modal dialog. The bar itself stays
// untouched until the dialog is accepted, and then it is rebuilt through
// setConfigurationFromDictionary. A delegate is required because it supplies the allowed and the
// default identifiers.
void Toolbar::runCustomizationPalette()
{
    if (!m_delegate || !m_bar)
        return;
    QDialog palette(m_window);
    palette.setObjectName(QStringLiteral("toolbarCustomizationPalette"));
    palette.setWindowTitle(localized("Customize Toolbar"));
    auto* layout = new QVBoxLayout(&palette);
    auto* lists = new QHBoxLayout();
    auto* allowed = new QListWidget(&palette);
    auto* current = new QListWidget(&palette);
    allowed->setObjectName(QStringLiteral("allowedItems"));
    current->setObjectName(QStringLiteral("currentItems"));
    const auto addRow = [this](QListWidget* list, const QString& identifier) {
        // The item is made only to read its icon and palette label and is destroyed when the row
        // is done; the row keeps the identifier. Identifiers that yield no item get no row.
        const std::unique_ptr<ToolbarItem> item = makeItem(identifier, false);
        if (!item)
            return;
        auto* row = new QListWidgetItem(item->image(), item->paletteLabel(), list);
        row->setData(Qt::UserRole, identifier);
    };
    for (const QString& identifier : m_delegate->toolbarAllowedItemIdentifiers(*this))
        addRow(allowed, identifier);
    for (const QString& identifier : itemIdentifiers())
        addRow(current, identifier);
    lists->addWidget(allowed);
    auto* middle = new QVBoxLayout();
    // The handlers refer to local variables of this method, which is possible because exec below
    // blocks until the dialog is closed.
    const auto button = [&](const char* title, std::function<void()> run) {
        auto* made = new QPushButton(localized(title), &palette);
        QObject::connect(made, &QPushButton::clicked, &palette, std::move(run));
        middle->addWidget(made);
    };
    button("Add", [&] {
        if (QListWidgetItem* chosen = allowed->currentItem())
            addRow(current, chosen->data(Qt::UserRole).toString());
    });
    // Deleting a list item also takes it out of its list; with no current row this deletes a null
    // pointer, which does nothing.
    button("Remove", [&] { delete current->currentItem(); });
    button("Up", [&] {
        const int row = current->currentRow();
        if (row > 0) {
            // takeItem closes the gap before the row is put back. In A, B, C, moving C up leaves
            // A, B and inserts at 1, giving A, C, B. The moved row is made current again so that
            // repeated clicks carry it further.
            current->insertItem(row - 1, current->takeItem(row));
            current->setCurrentRow(row - 1);
        }
    });
    button("Down", [&] {
        const int row = current->currentRow();
        if (row >= 0 && row + 1 < current->count()) {
            // The target index counts in the list without the taken row: moving A down in A, B, C
            // leaves B, C and inserts at 1, giving B, A, C.
            current->insertItem(row + 1, current->takeItem(row));
            current->setCurrentRow(row + 1);
        }
    });
    button("Use Default Set", [&] {
        current->clear();
        for (const QString& identifier : m_delegate->toolbarDefaultItemIdentifiers(*this))
            addRow(current, identifier);
    });
    middle->addStretch();
    lists->addLayout(middle);
    lists->addWidget(current);
    layout->addLayout(lists);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &palette);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &palette, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &palette, &QDialog::reject);
    layout->addWidget(buttons);
    if (palette.exec() != QDialog::Accepted)
        return;
    QStringList identifiers;
    for (int row = 0; row < current->count(); ++row)
        identifiers.append(current->item(row)->data(Qt::UserRole).toString());
    // Starting from the present configuration keeps the bar's visibility; only the list of
    // identifiers is exchanged.
    QVariantMap configuration = configurationDictionary();
    configuration.insert(ToolbarItemIdentifiersKey, identifiers);
    setConfigurationFromDictionary(configuration);
}

} // namespace platform
