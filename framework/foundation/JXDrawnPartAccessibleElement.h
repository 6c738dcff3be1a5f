#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>
#include <QWindow>

// An element for assistive software that stands for a part a widget draws itself (a card, a comment): it has
// no children and no object of its own, its parent is the widget's interface and its window the widget's.
// The owner widget is watched, so the element answers nothing once the widget has gone.
template <typename Owner> class JXDrawnPartAccessibleElement : public QAccessibleInterface {
public:
    explicit JXDrawnPartAccessibleElement(Owner& owner)
        : m_view(&owner)
    {
    }

    bool isValid() const override { return !m_view.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }

protected:
    QPointer<Owner> m_view;
};
