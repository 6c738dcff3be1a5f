#pragma once

#include "framework/AppKitExport.h"
#include "framework/controls/JXAccessibilityElementParent.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

// One drawn item for assistive software: answers every question by asking its parent view about the item at
// its index. Elements are equal when index, role and parent are.
class JX_EXPORT JXAccessibilityElement : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    JXAccessibilityElement(qint64 index, const QString& role, QWidget* parent);

    // The registered element for the item: an equal one made before is handed out again, so readers meet
    // the same object for the same item. Owned by the accessibility registry.
    static JXAccessibilityElement* elementWithIndex_role_parent(qint64 index, const QString& role, QWidget* parent);
    // The platform role of a role name (one table); unknown names are Client.
    static QAccessible::Role roleForName(const QString& role);
    // The accessible interface of views that implement JXAccessibilityElementParent (installed once).
    static void installFactory();

    qint64 index() const { return m_index; }
    QString roleName() const { return m_role; }
    QWidget* parentView() const { return m_parent; }
    bool operator==(const JXAccessibilityElement& other) const;
    size_t hash() const;

    // QAccessibleInterface
    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return roleForName(m_role); }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleActionInterface: focusing is the one action, offered only for focusable items.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Whether the Focused state may be set, as the parent says for the item.
    bool isFocusedSettable() const;

private:
    const JXAccessibilityElementParent* parentInterface() const;

    qint64 m_index;
    QString m_role;
    QPointer<QWidget> m_parent;
};

// The accessible interface of a view that draws its items: its children are the view's elements.
class JX_EXPORT JXAccessibleDrawnItemsView : public QAccessibleWidget {
public:
    explicit JXAccessibleDrawnItemsView(QWidget* view);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QString text(QAccessible::Text type) const override;

private:
    const JXAccessibilityElementParent* items() const;
};
