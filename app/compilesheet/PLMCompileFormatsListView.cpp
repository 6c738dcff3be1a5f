/*
 * Picks a format from typed letters and presents the list to assistive software without its
 * spacing rows. Two numberings run side by side: model rows, which count every line, and positions
 * within readableRows(), which serve as accessible child indexes. ListAccessible turns a position
 * into a row and hands out a cached RowAccessible for it, while announce() converts the other way
 * before it sends an event. Typing gathers letters in m_typed as long as the keys come quickly,
 * and rowMatching() finds the row to select.
 */
#include "PLMCompileFormatsListView.h"

#include "framework/foundation/JXDrawnPartAccessibleElement.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QDateTime>
#include <QPointer>

namespace plmcompileformatslistview {

// One heading or format of the list, as Qt's own list items read.
class RowAccessible : public JXDrawnPartAccessibleElement<PLMCompileFormatsListView>,
                      public QAccessibleActionInterface {
public:
    RowAccessible(PLMCompileFormatsListView& list, const QModelIndex& index)
        : JXDrawnPartAccessibleElement(list)
        , m_index(index)
    {
    }

    // The persistent index follows its item when rows move and turns invalid when the item is
    // removed, so an interface still held by assistive software reports itself invalid instead of
    // describing another row.
    bool isValid() const override { return m_view && m_index.isValid() && !m_view->isSpacingRow(m_index.row()); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text type) const override
    {
        if (!isValid() || type != QAccessible::Name)
            return {};
        // An accessible text set on the item wins. Otherwise the title is trimmed, because the
        // indent under a heading is made of leading blanks that should not be read out.
        const QString accessible = m_index.data(Qt::AccessibleTextRole).toString();
        return accessible.isEmpty() ? m_index.data(Qt::DisplayRole).toString().trimmed() : accessible;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect inViewport = m_view->visualRect(m_index);
        return QRect(m_view->viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        // A row scrolled out of view stays an item of the list and is only marked invisible.
        if (!m_view->viewport()->rect().intersects(m_view->visualRect(m_index)))
            state.invisible = true;
        const Qt::ItemFlags flags = m_index.flags();
        if (flags & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
        }
        if (!(flags & Qt::ItemIsEnabled))
            state.disabled = true;
        if (m_view->selectionModel() && m_view->selectionModel()->isSelected(m_index))
            state.selected = true;
        // The current row counts as focused only while the list itself has the keyboard focus,
        // which matches currentChanged() announcing focus only then.
        if (m_view->currentIndex() == m_index && m_view->hasFocus())
            state.focused = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast comes before the conversion to void*, since the action interface is a second
        // base class and its address can differ from that of the object.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() && (m_index.flags() & Qt::ItemIsSelectable) ? QStringList {setFocusAction()} : QStringList();
    }
    void doAction(const QString& name) override
    {
        if (name == setFocusAction() && isValid() && (m_index.flags() & Qt::ItemIsSelectable))
            m_view->setCurrentIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const QPersistentModelIndex& index() const { return m_index; }

private:
    QPersistentModelIndex m_index;
};

// The list, whose items are its readable rows.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(PLMCompileFormatsListView* list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }
    ~ListAccessible() override
    {
        // Registered interfaces belong to Qt's accessibility registry, so the rows made by child()
        // have to be deleted there by id when the list's interface goes.
        for (const QAccessible::Id id : std::as_const(m_rowIds))
            QAccessible::deleteAccessibleInterface(id);
    }

    PLMCompileFormatsListView* list() const { return static_cast<PLMCompileFormatsListView*>(widget()); }

    int childCount() const override { return int(list()->readableRows().size()); }

    QAccessibleInterface* child(int index) const override
    {
        // The index counts readable rows only. With a heading in row 0, a format in row 1, spacing
        // in row 2 and a heading in row 3, the readable rows are 0, 1 and 3, and child 2 is row 3.
        const QList<int> rows = list()->readableRows();
        if (index < 0 || index >= rows.size())
            return nullptr;
        const QModelIndex modelIndex = list()->model()->index(rows.at(index), 0, list()->rootIndex());
        // Rows whose item went (the list is refilled when the formats change) lose their interfaces.
        for (auto id = m_rowIds.begin(); id != m_rowIds.end();) {
            // The ids in m_rowIds come from the registration below alone, so the cast to
            // RowAccessible holds. Finding the row again here keeps one interface, and so one id,
            // for an item across calls.
            auto* row = static_cast<RowAccessible*>(QAccessible::accessibleInterface(*id));
            if (!row || !row->index().isValid()) {
                QAccessible::deleteAccessibleInterface(*id);
                id = m_rowIds.erase(id);
                continue;
            }
            if (row->index() == modelIndex)
                return row;
            ++id;
        }
        auto* row = new RowAccessible(*list(), modelIndex);
        m_rowIds.append(QAccessible::registerAccessibleInterface(row));
        return row;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // The pointer is compared with the registered interfaces before it is cast, so an
        // interface that is no row of this list gives -1.
        for (const QAccessible::Id id : std::as_const(m_rowIds))
            if (QAccessible::accessibleInterface(id) == child)
                return int(list()->readableRows().indexOf(static_cast<const RowAccessible*>(child)->index().row()));
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QModelIndex index = list()->indexAt(list()->viewport()->mapFromGlobal(QPoint(x, y)));
        // A point on a spacing row finds a valid index but no readable position, and so gives no
        // child, as empty space does.
        const int position = index.isValid() ? int(list()->readableRows().indexOf(index.row())) : -1;
        return position >= 0 ? child(position) : nullptr;
    }

private:
    mutable QList<QAccessible::Id> m_rowIds;
};

} // namespace plmcompileformatslistview

PLMCompileFormatsListView::PLMCompileFormatsListView(QWidget* parent)
    : QListWidget(parent)
{
    jxInstallAccessibleWidgetFactoryOnce<PLMCompileFormatsListView, plmcompileformatslistview::ListAccessible>();
}

bool PLMCompileFormatsListView::isSpacingRow(int row) const
{
    // Blank text alone is not enough: a format with an empty title that can still be selected
    // remains a readable row.
    const QListWidgetItem* candidate = item(row);
    return candidate && candidate->text().trimmed().isEmpty() && !(candidate->flags() & Qt::ItemIsSelectable);
}

QList<int> PLMCompileFormatsListView::readableRows() const
{
    QList<int> rows;
    for (int row = 0; row < count(); ++row)
        if (!isSpacingRow(row))
            rows.append(row);
    return rows;
}

void PLMCompileFormatsListView::announce(QAccessible::Event type, const QModelIndex& index)
{
    // Without active assistive software the walk over all rows is spared. Empty selections arrive
    // here as an invalid index and end here too.
    if (!QAccessible::isActive() || !index.isValid())
        return;
    const int position = int(readableRows().indexOf(index.row()));
    if (position < 0)
        return;
    QAccessibleEvent event(this, type);
    event.setChild(position);
    QAccessible::updateAccessibility(&event);
}

void PLMCompileFormatsListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Past the list view's own announcement, which counts the spacing rows.
    QAbstractItemView::currentChanged(current, previous);
    if (hasFocus())
        announce(QAccessible::Focus, current);
}

void PLMCompileFormatsListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // Only the first index of each change is announced; value(0) gives an invalid index when there
    // is none. The base class called below is again QAbstractItemView, past QListView's
    // row-counting announcement.
    announce(QAccessible::SelectionAdd, selected.indexes().value(0));
    announce(QAccessible::SelectionRemove, deselected.indexes().value(0));
    QAbstractItemView::selectionChanged(selected, deselected);
}

void PLMCompileFormatsListView::keyboardSearch(const QString& search)
{
    if (search.isEmpty() || count() == 0)
        return;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const bool continues = now - m_lastKeyTime <= QApplication::keyboardInputInterval();
    m_lastKeyTime = now;
    // A key within the interval extends the prefix and a later one starts anew. After "e" has
    // selected "EPUB", a quick "p" makes "ep".
    m_typed = continues ? m_typed + search : search;
    const int current = currentRow();
    // A letter typed again and again steps through the formats that start with it.
    const bool repeated = m_typed.size() > 1 && m_typed.count(m_typed.front()) == m_typed.size();
    int row = -1;
    if (repeated)
        row = rowMatching(m_typed.left(1), current + 1);
    else
        row = rowMatching(m_typed, continues && current >= 0 ? current : current + 1);
    if (row < 0)
        return;
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row));
}

int PLMCompileFormatsListView::rowMatching(const QString& prefix, int start) const
{
    const int rows = count();
    for (int step = 0; step < rows; ++step) {
        // The remainder wraps the search round, so each row is tried once, the starting row
        // included. With 5 rows and the last one current, start is 5 and the first row tried is 0.
        const int row = ((start < 0 ? 0 : start) + step) % rows;
        const QListWidgetItem* candidate = item(row);
        if (!candidate || !(candidate->flags() & Qt::ItemIsSelectable) || !(candidate->flags() & Qt::ItemIsEnabled))
            continue;
        if (candidate->text().trimmed().startsWith(prefix, Qt::CaseInsensitive))
            return row;
    }
    return -1;
}
