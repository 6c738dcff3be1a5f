#pragma once

#include "framework/AppKitExport.h"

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

// What a view that draws its own items (cards, tabs, templates) tells assistive software about them. The
// view answers by item index; its elements (JXAccessibilityElement) hold nothing but index, role and view.
// A widget that implements this gets its accessible interface, with one child per item, from the framework.
class JX_EXPORT JXAccessibilityElementParent {
public:
    // Which of the optional answers the view gives.
    enum Answer : unsigned { AnswersDescription = 1, AnswersTitle = 2, AnswersValue = 4, AnswersFocus = 8 };

    virtual ~JXAccessibilityElementParent();

    // The items as children, in order: how many, and the index (the view's own numbering, special values
    // allowed) and role name of each.
    virtual int numberOfAccessibilityElements() const = 0;
    virtual qint64 indexOfAccessibilityElementAtPosition(int position) const { return position; }
    virtual QString roleOfAccessibilityElementAtIndex(qint64 index) const = 0;
    // The item at a point of the view; -1 for none.
    virtual qint64 indexOfAccessibilityElementAtPoint(QPoint point) const
    {
        Q_UNUSED(point);
        return -1;
    }

    // Required: where the item is on screen, how large, whether it takes the focus.
    virtual QPoint positionOfAccessibilityElementAtIndex(qint64 index) const = 0;
    virtual QSize sizeOfAccessibilityElementAtIndex(qint64 index) const = 0;
    virtual bool isAccessibilityElementAtIndexFocusable(qint64 index) const = 0;

    // Optional, as answeredAccessibilityQuestions() says.
    virtual unsigned answeredAccessibilityQuestions() const { return 0; }
    virtual void focusAccessibilityElementAtIndex(qint64 index) { Q_UNUSED(index); }
    virtual QString descriptionOfAccessibilityElementAtIndex(qint64 index) const
    {
        Q_UNUSED(index);
        return {};
    }
    virtual QString titleOfAccessibilityElementAtIndex(qint64 index) const
    {
        Q_UNUSED(index);
        return {};
    }
    virtual QVariant valueOfAccessibilityElementAtIndex(qint64 index) const
    {
        Q_UNUSED(index);
        return {};
    }
    // The keyboard's item (-1: none) and selection; readers show them.
    virtual qint64 focusedAccessibilityElementIndex() const { return -1; }
    virtual bool isAccessibilityElementAtIndexSelectable(qint64 index) const
    {
        Q_UNUSED(index);
        return false;
    }
    virtual bool isAccessibilityElementAtIndexSelected(qint64 index) const
    {
        Q_UNUSED(index);
        return false;
    }
    // The view's own name and role for readers.
    virtual QString accessibilityLabelOfElementParent() const { return {}; }
    virtual QAccessible::Role accessibilityRoleOfElementParent() const { return QAccessible::Grouping; }
};

// Role names of drawn items ("AXButton"...), as views give them.
JX_EXPORT extern const QString JXAccessibilityButtonRole;
JX_EXPORT extern const QString JXAccessibilityStaticTextRole;
JX_EXPORT extern const QString JXAccessibilityGroupRole;
JX_EXPORT extern const QString JXAccessibilityImageRole;
JX_EXPORT extern const QString JXAccessibilityRadioButtonRole;
JX_EXPORT extern const QString JXAccessibilityCellRole;
JX_EXPORT extern const QString JXAccessibilityTabRole;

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
