/*
 * Shows a toolbar button whose menu holds one scrolling row of labels, statuses or icons. Toolbar
 * validation copies the selection's tags into the model and, if the menu is open, moves the tick.
 * Opening the menu rebuilds the row from the window services and centres the current button once
 * control is back in the event loop. A click goes to choose(), which sends a command or sets the
 * icon, closes the menu and validates again. The model keeps the icon identifiers between building
 * a row and choosing from it, so a choice must follow a rebuild.
 */
#include "app/tools/PLMLabelAndStatusChooserItem.h"

#include "app/commands/PLMEditorItemCommandIds.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"

#include <QLabel>
#include <QScrollBar>
#include <QWidgetAction>

namespace {

constexpr int VisibleRowWidth = 360;

} // namespace

PLMLabelAndStatusChooserItem::PLMLabelAndStatusChooserItem(
    const QString& identifier, Kind kind, std::shared_ptr<PLMChooserWindowPort> services)
    : platform::ToolbarItem(identifier)
    , m_kind(kind)
    , m_services(std::move(services))
{
    using platform::localized;
    const QString title = kind == Kind::Label ? localized("Change Label")
        : kind == Kind::Status                ? localized("Change Status")
                                              : localized("Change Icon");
    setLabel(kind == Kind::Label ? localized("Label") : kind == Kind::Status ? localized("Status") : localized("Icon"));
    setPaletteLabel(title);
    setToolTip(title);
    if (kind == Kind::Icon)
        setVisibilityPriority(-1000);
    m_button = new QToolButton();
    m_button->setObjectName(identifier);
    m_button->setText(label());
    m_button->setToolTip(title);
    m_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_button->setPopupMode(QToolButton::InstantPopup);
    m_menu = new QMenu(m_button);
    m_button->setMenu(m_menu);
    m_scroll = new QScrollArea();
    m_scroll->setObjectName(identifier + QStringLiteral("Row"));
    // The height is 30 + 18 = 48, more than the buttons need. The width stays at 360 however many
    // buttons there are, and a wider row scrolls sideways.
    m_scroll->setFixedSize(VisibleRowWidth, int(PLMLabelAndStatusChooser::ButtonHeight) + 18);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto* action = new QWidgetAction(m_menu);
    action->setDefaultWidget(m_scroll);
    m_menu->addAction(action);
    // The row is built before the menu appears, but centring waits for the next turn of the event
    // loop, because it reads the viewport's width and the buttons' positions, which are settled
    // once the menu is laid out.
    QObject::connect(m_menu, &QMenu::aboutToShow, m_menu, [this] {
        rebuildRow();
        platform::performAfterDelay(
            this, QStringLiteral("centre"), {}, 0, [this] { selectAndScrollCurrentButtonToCenter(); });
    });
    setView(m_button);
    validate();
}

PLMLabelAndStatusChooserItem::~PLMLabelAndStatusChooserItem()
{
    // A centring request may still be queued, and its lambda holds this pointer, so it must be
    // dropped before the object goes.
    platform::cancelPreviousPerformRequests(this);
}

void PLMLabelAndStatusChooserItem::install()
{
    setChooserToolbarItemMaker(
        [](const QString& identifier,
            std::shared_ptr<PLMChooserWindowPort> services) -> std::unique_ptr<platform::ToolbarItem> {
            // An identifier that is neither the label's nor the status's gives an icon chooser.
            const Kind kind = identifier == PLMToolbarChangeLabelItemIdentifier ? Kind::Label
                : identifier == PLMToolbarChangeStatusItemIdentifier            ? Kind::Status
                                                                                : Kind::Icon;
            return std::make_unique<PLMLabelAndStatusChooserItem>(identifier, kind, std::move(services));
        });
}

// The old tags are read before the model is updated, since the comparisons below decide from them
// whether the icon and the tick need work. The constructor calls this too, so the button starts in
// the right state.
void PLMLabelAndStatusChooserItem::validate()
{
    const PLMChooserWindowPort::Selection selection = m_services->selection();
    const qint64 previousLabel = m_model.currentLabelTag();
    const qint64 previousStatus = m_model.currentStatusTag();
    m_model.updateForSelection(
        selection.empty, selection.containsRootFolder, selection.firstLabel, selection.firstStatus);
    // Icons can be set on a root folder, so that kind needs only a selection that isn't empty. The
    // model's own flag is stricter and serves labels and statuses.
    const bool enabled = m_kind == Kind::Icon ? !selection.empty : m_model.isEnabled();
    setEnabled(enabled);
    // These are QPointers, which become null if Qt deletes the widget through its parent, hence
    // the checks.
    if (m_button) {
        m_button->setEnabled(enabled);
        if (!enabled && m_kind != Kind::Icon && m_menu && m_menu->isVisible())
            m_menu->hide();
        // On the first validation the tag can be -1 before and after, which is no change, so the
        // missing icon is tested as well.
        if (m_kind == Kind::Label && (previousLabel != m_model.currentLabelTag() || m_button->icon().isNull()))
            m_button->setIcon(m_services->iconForLabelTag(m_model.currentLabelTag()));
    }
    if (m_menu && m_menu->isVisible()
        && (previousLabel != m_model.currentLabelTag() || previousStatus != m_model.currentStatusTag()))
        selectAndScrollCurrentButtonToCenter();
}

// Asks the model for the entries, makes a widget for each, then places them all by their size
// hints. With widths 50 and 70 the second starts at 58 and the row is 128 wide.
void PLMLabelAndStatusChooserItem::rebuildRow()
{
    QList<PLMLabelAndStatusChooser::Button> buttons;
    if (m_kind == Kind::Label)
        buttons = m_model.labelButtons(m_services->labelList());
    else if (m_kind == Kind::Status)
        buttons = m_model.statusButtons(m_services->statusList());
    else
        buttons = m_model.iconButtons(m_services->iconList(), m_services->recentIconIdentifiers(),
            m_services->unicodeIconNames(),
            [this](const QString& name) { return m_services->isUnicodeIconName(name); });

    auto* row = new QWidget();
    row->setObjectName(QStringLiteral("ChooserRow"));
    QList<QWidget*> widgets;
    QList<double> widths;
    for (const PLMLabelAndStatusChooser::Button& entry : std::as_const(buttons)) {
        if (entry.sectionLabel) {
            auto* label = new QLabel(entry.title, row);
            widgets.append(label);
            widths.append(label->sizeHint().width() + 5);
            continue;
        }
        auto* button = new QPushButton(entry.title, row);
        // The tag is kept as a property so that selectAndScrollCurrentButtonToCenter() can find
        // the button of the current value.
        button->setProperty("tag", entry.tag);
        if (entry.hasImage) {
            if (m_kind == Kind::Label)
                button->setIcon(m_services->iconForLabelTag(entry.tag));
            else if (m_kind == Kind::Icon)
                button->setIcon(m_services->iconForIdentifier(entry.identifier, entry.iconPath));
        }
        if (m_kind != Kind::Icon) {
            button->setCheckable(true);
            button->setChecked(entry.on);
        }
        const qint64 tag = entry.tag;
        QObject::connect(button, &QPushButton::clicked, button, [this, tag] { choose(tag); });
        widgets.append(button);
        widths.append(button->sizeHint().width());
    }
    double rowWidth = 0;
    const QList<double> positions = PLMLabelAndStatusChooser::positionsForWidths(widths, &rowWidth);
    for (int i = 0; i < widgets.size(); ++i)
        widgets.at(i)->setGeometry(
            int(positions.at(i)), 0, int(widths.at(i)), int(PLMLabelAndStatusChooser::ButtonHeight));
    row->setFixedSize(int(rowWidth), int(PLMLabelAndStatusChooser::ButtonHeight));
    // The scroll area takes ownership of the row and deletes the one it held, with its buttons, so
    // pointers from rowButtons() don't outlast a rebuild.
    m_scroll->setWidget(row);
}

QList<QPushButton*> PLMLabelAndStatusChooserItem::rowButtons() const
{
    if (!m_scroll || !m_scroll->widget())
        return {};
    // Section titles are QLabels and so are left out. Sorting by x gives the order on screen
    // whatever order the children come in.
    QList<QPushButton*> buttons = m_scroll->widget()->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return buttons;
}

void PLMLabelAndStatusChooserItem::selectAndScrollCurrentButtonToCenter()
{
    if (m_kind == Kind::Icon)
        return;
    const qint64 current = m_kind == Kind::Label ? m_model.currentLabelTag() : m_model.currentStatusTag();
    QPushButton* centred = nullptr;
    for (QPushButton* button : rowButtons()) {
        // Every button is set, not just the match, so the tick of the former value is removed.
        // Without a match nothing scrolls.
        button->setChecked(button->property("tag").toLongLong() == current);
        if (button->isChecked())
            centred = button;
    }
    if (!centred || !m_scroll->widget())
        return;
    const double x = PLMLabelAndStatusChooser::centredScrollPosition(
        centred->x(), centred->width(), m_scroll->viewport()->width(), m_scroll->widget()->width());
    m_scroll->horizontalScrollBar()->setValue(int(x));
}

void PLMLabelAndStatusChooserItem::choose(qint64 tag)
{
    if (m_kind == Kind::Icon) {
        // This tests whether the optional holds a value, not whether the string has text: a null
        // string goes through and clears the icon, while a tag past the list changes nothing.
        if (const std::optional<QString> identifier = m_model.identifierForChosenTag(tag))
            m_services->setCustomIconOfSelection(*identifier);
    } else {
        // The command reads the tag from a sender object, which exists only until this block ends.
        QObject sender;
        sender.setProperty("tag", tag);
        m_services->sendAction(m_kind == Kind::Label ? plmcommand::changeLabel : plmcommand::changeStatus, &sender);
    }
    if (m_menu)
        m_menu->hide();
    // The choice may have changed the selection's label or status, so the tags and the button's
    // icon are read afresh.
    validate();
}
