#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <QWindow>
#include <vector>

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

// A drawn part the owner knows by its index: the owner names, describes, places and focuses it
// (titleOfAccessibilityElementAtIndex, descriptionOfAccessibilityElementAtIndex,
// screenRectOfAccessibilityElementAtIndex, focusAccessibilityElementAtIndex). A part that isFocusablePart()
// offers the given actions, each of which focuses it.
template <typename Owner, typename Index>
class JXIndexedDrawnPartAccessibleElement : public JXDrawnPartAccessibleElement<Owner>,
                                            public QAccessibleActionInterface {
public:
    JXIndexedDrawnPartAccessibleElement(Owner& owner, Index index, QStringList focusingActions)
        : JXDrawnPartAccessibleElement<Owner>(owner)
        , m_index(index)
        , m_focusingActions(std::move(focusingActions))
    {
    }

    QString text(QAccessible::Text type) const override
    {
        if (!this->m_view)
            return {};
        switch (type) {
        case QAccessible::Name:
            return this->m_view->titleOfAccessibilityElementAtIndex(m_index);
        case QAccessible::Description:
            return this->m_view->descriptionOfAccessibilityElementAtIndex(m_index);
        default:
            return {};
        }
    }
    QRect rect() const override
    {
        return this->m_view ? this->m_view->screenRectOfAccessibilityElementAtIndex(m_index) : QRect();
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface && isFocusablePart()
            ? static_cast<QAccessibleActionInterface*>(this)
            : nullptr;
    }

    QStringList actionNames() const override { return isFocusablePart() ? m_focusingActions : QStringList(); }
    void doAction(const QString& actionName) override
    {
        if (this->m_view && m_focusingActions.contains(actionName))
            this->m_view->focusAccessibilityElementAtIndex(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    virtual bool isFocusablePart() const = 0;

    Index m_index;

private:
    QStringList m_focusingActions;
};

// The owner widget's own interface, whose children are the elements the owner registered, in its order
// (accessibilityElementIDs()).
template <typename Owner> class JXDrawnPartsAccessibleWidget : public QAccessibleWidget {
public:
    JXDrawnPartsAccessibleWidget(Owner* owner, QAccessible::Role role)
        : QAccessibleWidget(owner, role)
    {
    }
    Owner* owner() const { return static_cast<Owner*>(widget()); }
    int childCount() const override { return int(owner()->accessibilityElementIDs().size()); }
    QAccessibleInterface* child(int index) const override
    {
        const std::vector<unsigned>& ids = owner()->accessibilityElementIDs();
        if (index < 0 || index >= int(ids.size()))
            return nullptr;
        return QAccessible::accessibleInterface(ids.at(std::size_t(index)));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const std::vector<unsigned>& ids = owner()->accessibilityElementIDs();
        for (std::size_t i = 0; i < ids.size(); ++i)
            if (QAccessible::accessibleInterface(ids.at(i)) == child)
                return int(i);
        return -1;
    }
};

// Makes an Accessible for each Owner widget assistive software asks about.
template <typename Owner, typename Accessible>
QAccessibleInterface* jxAccessibleWidgetFactory(const QString&, QObject* object)
{
    if (auto* owner = dynamic_cast<Owner*>(object))
        return new Accessible(owner);
    return nullptr;
}

// Installs that factory the first time it is asked for; Qt keeps factories for the life of the application.
template <typename Owner, typename Accessible> void jxInstallAccessibleWidgetFactoryOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(&jxAccessibleWidgetFactory<Owner, Accessible>);
        return true;
    }();
    Q_UNUSED(installed);
}
