/*
 * Lets assistive software see items that a view paints itself instead of giving them child
 * widgets. The factory gives such a view a JXAccessibleDrawnItemsView, which turns a child
 * position, a screen point or the keyboard focus into the view's own item index and fetches the
 * element for it from one shared registry. An element stores no item data: each question goes back
 * to the view, so answers follow its present state, and an element whose view is gone reports
 * itself invalid. The first element made for a view also ties the clearing of its registry entries
 * to the view's destruction. Nothing here takes effect for a view until installFactory has run.
 */
#include "framework/controls/JXAccessibilityElement.h"

#include <QHash>
#include <QWindow>
#include <algorithm>
#include <utility>

const QString JXAccessibilityButtonRole = QStringLiteral("AXButton");
const QString JXAccessibilityStaticTextRole = QStringLiteral("AXStaticText");
const QString JXAccessibilityGroupRole = QStringLiteral("AXGroup");
const QString JXAccessibilityImageRole = QStringLiteral("AXImage");
const QString JXAccessibilityRadioButtonRole = QStringLiteral("AXRadioButton");
const QString JXAccessibilityCellRole = QStringLiteral("AXCell");
const QString JXAccessibilityTabRole = QStringLiteral("AXTab");

// Defined here rather than in the header so that the class's virtual table and type information
// are emitted in this one place. The dynamic_casts from QWidget to this interface depend on that
// type information.
JXAccessibilityElementParent::~JXAccessibilityElementParent() = default;

namespace accessibilityelement {

using Key = std::pair<const QWidget*, std::pair<qint64, QString>>;

// The elements handed out, by value, so that an item keeps one element while its view lives.
QHash<Key, QAccessible::Id>& registry()
{
    // Holds ids, not pointers: Qt's accessibility cache owns the elements, and an id can be looked
    // up again to find out whether its element still exists.
    static QHash<Key, QAccessible::Id> elements;
    return elements;
}

// Runs when the view is being destroyed, so the pointer is only compared, not followed. Keys
// contain the view's address; entries left behind would be handed to a later widget that happened
// to be allocated at the same address.
void forgetView(const QWidget* view)
{
    QHash<Key, QAccessible::Id>& elements = registry();
    for (auto it = elements.begin(); it != elements.end();) {
        if (it.key().first == view) {
            QAccessible::deleteAccessibleInterface(it.value());
            // erase returns the next entry, so the iterator advances either here or in the other
            // branch, not in both.
            it = elements.erase(it);
        } else {
            ++it;
        }
    }
}

// Returning null tells Qt to go on to other factories, so ordinary widgets keep their usual
// interface. The parent interface is not a QObject, hence dynamic_cast for it.
QAccessibleInterface* drawnItemsViewFactory(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && dynamic_cast<JXAccessibilityElementParent*>(widget))
        return new JXAccessibleDrawnItemsView(widget);
    return nullptr;
}

} // namespace accessibilityelement

using namespace accessibilityelement;

JXAccessibilityElement::JXAccessibilityElement(qint64 index, const QString& role, QWidget* parent)
    : m_index(index)
    , m_role(role)
    , m_parent(parent)
{
}

// The role is part of the key: an item that changes its role gets a second element, and the
// earlier one stays registered until the view is destroyed.
JXAccessibilityElement* JXAccessibilityElement::elementWithIndex_role_parent(
    qint64 index, const QString& role, QWidget* parent)
{
    if (!parent)
        return nullptr;
    QHash<Key, QAccessible::Id>& elements = registry();
    const Key key {parent, {index, role}};
    if (const auto found = elements.constFind(key); found != elements.constEnd()) {
        // An id whose interface was deleted elsewhere gives null. The code then falls through, and
        // the insert below replaces the old entry under the same key.
        if (auto* element = static_cast<JXAccessibilityElement*>(QAccessible::accessibleInterface(*found)))
            return element;
    }
    // Must be worked out before the insert below, or the new key itself would count and the
    // clean-up would not be connected. Since entries leave only through forgetView, a view gets
    // this connection once, however many items it has.
    const bool firstOfView
        = std::none_of(elements.keyBegin(), elements.keyEnd(), [parent](const Key& k) { return k.first == parent; });
    if (firstOfView)
        QObject::connect(parent, &QObject::destroyed, [parent] { forgetView(parent); });
    auto* element = new JXAccessibilityElement(index, role, parent);
    elements.insert(key, QAccessible::registerAccessibleInterface(element));
    return element;
}

QAccessible::Role JXAccessibilityElement::roleForName(const QString& role)
{
    // Role names outside the exported constants are listed literally; a name in neither group
    // falls back to Client.
    static const QHash<QString, QAccessible::Role> roles {
        {JXAccessibilityButtonRole, QAccessible::Button},
        {JXAccessibilityStaticTextRole, QAccessible::StaticText},
        {JXAccessibilityGroupRole, QAccessible::Grouping},
        {JXAccessibilityImageRole, QAccessible::Graphic},
        {JXAccessibilityRadioButtonRole, QAccessible::RadioButton},
        {JXAccessibilityCellRole, QAccessible::Cell},
        {JXAccessibilityTabRole, QAccessible::PageTab},
        {QStringLiteral("AXCheckBox"), QAccessible::CheckBox},
        {QStringLiteral("AXTextField"), QAccessible::EditableText},
        {QStringLiteral("AXLink"), QAccessible::Link},
        {QStringLiteral("AXList"), QAccessible::List},
        {QStringLiteral("AXRow"), QAccessible::Row},
        {QStringLiteral("AXMenuItem"), QAccessible::MenuItem},
        {QStringLiteral("AXTabGroup"), QAccessible::PageTabList},
    };
    return roles.value(role, QAccessible::Client);
}

void JXAccessibilityElement::installFactory()
{
    // The static's initializer runs once, so repeated calls do not add the factory to Qt's list
    // again.
    static const bool installed = [] {
        QAccessible::installFactory(drawnItemsViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

bool JXAccessibilityElement::operator==(const JXAccessibilityElement& other) const
{
    return m_index == other.m_index && m_role == other.m_role && m_parent == other.m_parent;
}

// Built from the same three fields as operator==, so equal elements hash alike. The parent pointer
// turns null when the view dies, which changes the hash; do not keep elements in a hashed
// container beyond their view's life.
size_t JXAccessibilityElement::hash() const
{
    return size_t(m_index) + qHash(m_role) + qHash(static_cast<const void*>(m_parent.data()));
}

// Null when the view has been destroyed (the QPointer clears itself) or when the widget does not
// implement the interface. Callers must check it before asking about the item.
const JXAccessibilityElementParent* JXAccessibilityElement::parentInterface() const
{
    return m_parent ? dynamic_cast<const JXAccessibilityElementParent*>(m_parent.data()) : nullptr;
}

bool JXAccessibilityElement::isValid() const
{
    return parentInterface() != nullptr;
}

QWindow* JXAccessibilityElement::window() const
{
    // The handle can still be null for a live view whose top-level widget has no native window
    // yet.
    return m_parent && m_parent->window() ? m_parent->window()->windowHandle() : nullptr;
}

QAccessibleInterface* JXAccessibilityElement::parent() const
{
    return m_parent ? QAccessible::queryAccessibleInterface(m_parent.data()) : nullptr;
}

// The view is asked only what its answer mask announces. With a mask of 3 (description and title),
// Value comes back empty without a call, even if the view overrides that method.
QString JXAccessibilityElement::text(QAccessible::Text type) const
{
    const JXAccessibilityElementParent* view = parentInterface();
    if (!view)
        return {};
    const unsigned answers = view->answeredAccessibilityQuestions();
    switch (type) {
    case QAccessible::Name:
        return (answers & JXAccessibilityElementParent::AnswersTitle)
            ? view->titleOfAccessibilityElementAtIndex(m_index)
            : QString();
    case QAccessible::Description:
        return (answers & JXAccessibilityElementParent::AnswersDescription)
            ? view->descriptionOfAccessibilityElementAtIndex(m_index)
            : QString();
    case QAccessible::Value:
        return (answers & JXAccessibilityElementParent::AnswersValue)
            ? view->valueOfAccessibilityElementAtIndex(m_index).toString()
            : QString();
    default:
        return {};
    }
}

// Position and size are passed on unconverted, so the view has to give the position in screen
// coordinates. Hit testing goes the other way: childAt maps the point into the view first.
QRect JXAccessibilityElement::rect() const
{
    const JXAccessibilityElementParent* view = parentInterface();
    if (!view)
        return {};
    return QRect(
        view->positionOfAccessibilityElementAtIndex(m_index), view->sizeOfAccessibilityElementAtIndex(m_index));
}

QAccessible::State JXAccessibilityElement::state() const
{
    QAccessible::State state;
    const JXAccessibilityElementParent* view = parentInterface();
    if (!view) {
        state.invalid = true;
        return state;
    }
    state.focusable = view->isAccessibilityElementAtIndexFocusable(m_index);
    // Both conditions are needed: a view may remember its current item while the keyboard focus is
    // in another widget.
    state.focused = m_parent->hasFocus() && view->focusedAccessibilityElementIndex() == m_index;
    state.selectable = view->isAccessibilityElementAtIndexSelectable(m_index);
    // An item that is not selectable is not reported as selected, whatever the view says about its
    // selection.
    state.selected = state.selectable && view->isAccessibilityElementAtIndexSelected(m_index);
    state.readOnly = true;
    // This follows the view's visibility, not the item's: an item scrolled out of sight is not
    // marked invisible.
    state.invisible = !m_parent->isVisible();
    return state;
}

void* JXAccessibilityElement::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool JXAccessibilityElement::isFocusedSettable() const
{
    const JXAccessibilityElementParent* view = parentInterface();
    return view && view->isAccessibilityElementAtIndexFocusable(m_index);
}

// Listing depends on the item being focusable, whereas doAction goes by the AnswersFocus flag. A
// view with focusable items therefore has to set that flag too for the action to have an effect.
QStringList JXAccessibilityElement::actionNames() const
{
    if (!isFocusedSettable())
        return {};
    return {QAccessibleActionInterface::setFocusAction()};
}

void JXAccessibilityElement::doAction(const QString& actionName)
{
    // Whatever the value asked, setting the focus gives the item the focus when the view can.
    if (actionName != QAccessibleActionInterface::setFocusAction() || !m_parent)
        return;
    // Focusing changes the view, so it is cast afresh here; parentInterface gives only const
    // access.
    auto* view = dynamic_cast<JXAccessibilityElementParent*>(m_parent.data());
    if (view && (view->answeredAccessibilityQuestions() & JXAccessibilityElementParent::AnswersFocus))
        view->focusAccessibilityElementAtIndex(m_index);
}

// The base class needs the role before this object's own methods can be used, so the view is cast
// directly. The role is read once, at construction.
JXAccessibleDrawnItemsView::JXAccessibleDrawnItemsView(QWidget* view)
    : QAccessibleWidget(view,
        dynamic_cast<JXAccessibilityElementParent*>(view)
            ? dynamic_cast<JXAccessibilityElementParent*>(view)->accessibilityRoleOfElementParent()
            : QAccessible::Grouping)
{
}

const JXAccessibilityElementParent* JXAccessibleDrawnItemsView::items() const
{
    return dynamic_cast<const JXAccessibilityElementParent*>(widget());
}

// Only drawn items are counted; real child widgets of the view are not added.
int JXAccessibleDrawnItemsView::childCount() const
{
    const JXAccessibilityElementParent* view = items();
    return view ? view->numberOfAccessibilityElements() : 0;
}

QAccessibleInterface* JXAccessibleDrawnItemsView::child(int position) const
{
    const JXAccessibilityElementParent* view = items();
    if (!view || position < 0 || position >= view->numberOfAccessibilityElements())
        return nullptr;
    // Position and index are separate numberings: the first child may have index 7 if the view
    // says so. From here on, role and element go by index.
    const qint64 index = view->indexOfAccessibilityElementAtPosition(position);
    return JXAccessibilityElement::elementWithIndex_role_parent(
        index, view->roleOfAccessibilityElementAtIndex(index), widget());
}

// Comparing pointers is enough because the registry hands out the same object for the same item.
// The search creates any elements still missing on its way.
int JXAccessibleDrawnItemsView::indexOfChild(const QAccessibleInterface* child) const
{
    for (int i = 0; i < childCount(); ++i) {
        if (this->child(i) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface* JXAccessibleDrawnItemsView::childAt(int x, int y) const
{
    const JXAccessibilityElementParent* view = items();
    if (!view)
        return nullptr;
    // Qt passes screen coordinates, but the view expects a point in its own.
    const qint64 index = view->indexOfAccessibilityElementAtPoint(widget()->mapFromGlobal(QPoint(x, y)));
    if (index == -1)
        return nullptr;
    return JXAccessibilityElement::elementWithIndex_role_parent(
        index, view->roleOfAccessibilityElementAtIndex(index), widget());
}

QAccessibleInterface* JXAccessibleDrawnItemsView::focusChild() const
{
    const JXAccessibilityElementParent* view = items();
    // Without keyboard focus in the view, or without a current item, the ordinary widget answer
    // applies.
    if (!view || !widget()->hasFocus() || view->focusedAccessibilityElementIndex() == -1)
        return QAccessibleWidget::focusChild();
    const qint64 index = view->focusedAccessibilityElementIndex();
    return JXAccessibilityElement::elementWithIndex_role_parent(
        index, view->roleOfAccessibilityElementAtIndex(index), widget());
}

// One label serves as both name and description; an empty one leaves the answer to the ordinary
// widget interface.
QString JXAccessibleDrawnItemsView::text(QAccessible::Text type) const
{
    const JXAccessibilityElementParent* view = items();
    if (view && (type == QAccessible::Name || type == QAccessible::Description)) {
        const QString label = view->accessibilityLabelOfElementParent();
        if (!label.isEmpty())
            return label;
    }
    return QAccessibleWidget::text(type);
}
