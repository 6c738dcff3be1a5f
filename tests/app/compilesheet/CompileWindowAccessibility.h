#pragma once

// What a screen reader hears of the compile window's controls: checks that the compile window's and the format
// editor's tests share.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace compilewindowaccessibility {

// A label's text as the name of what it labels: without the mark of its Alt letter and a closing ':'.
inline QString labelAsName(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.simplified();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

// Why a pop-up does not read by its label (nothing when it does): it has a label beside it, which the bridge passes
// on as its labelled-by relation, and that label's text is its name, not the value it shows.
inline QString popUpNameFault(QAccessibleInterface& node)
{
    const QString name = node.text(QAccessible::Name).trimmed();
    const QString value = node.text(QAccessible::Value).trimmed();
    if (name.isEmpty() || name == value)
        return QStringLiteral("named by its value \"%1\"").arg(value);
    const auto labels = node.relations(QAccessible::Label);
    if (labels.isEmpty())
        return QStringLiteral("without a label");
    QStringList labelNames;
    for (const auto& [label, relation] : labels)
        if (label)
            labelNames << labelAsName(label->text(QAccessible::Name));
    if (!labelNames.contains(name))
        return QStringLiteral("not named by its label \"%1\"").arg(labelNames.join(QStringLiteral("\", \"")));
    return {};
}

inline QString describe(const QWidget& widget)
{
    QString text
        = QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(widget.metaObject()->className()), widget.objectName());
    if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(&widget)))
        text += QStringLiteral(" named \"%1\" valued \"%2\"")
                    .arg(node->text(QAccessible::Name), node->text(QAccessible::Value));
    for (const QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget())
        if (!parent->objectName().isEmpty()) {
            text += QStringLiteral(" in \"%1\"").arg(parent->objectName());
            break;
        }
    return text;
}

// Checks every control of the window that takes the keyboard now: each reads by a name that says what it is for,
// not by the value it holds, and a pop-up by the label beside it. Adds a line for each that does not to unnamed,
// after where when it is given; answers how many controls it read.
inline int checkControlNames(QWidget& window, const QString& where, QStringList& unnamed)
{
    int controls = 0;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || !(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled())
            continue;
        // A spin box's or pop-up's own field is read as part of it.
        if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) || qobject_cast<QComboBox*>(widget->parentWidget()))
            continue;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
        if (!node || node->state().invisible)
            continue;
        ++controls;
        const QString name = node->text(QAccessible::Name).trimmed();
        const QString value = node->text(QAccessible::Value).trimmed();
        const QString what = (where.isEmpty() ? QString() : where + QStringLiteral(": "))
            + QStringLiteral("%1 \"%2\" named \"%3\"")
                  .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), name);
        if (qobject_cast<QComboBox*>(widget)) {
            if (const QString fault = popUpNameFault(*node); !fault.isEmpty())
                unnamed << what + QLatin1Char(' ') + fault;
        } else if (name.isEmpty()
            || (name == value && !value.isEmpty() && !qobject_cast<QAbstractButton*>(widget)
                && !qobject_cast<QAbstractItemView*>(widget))) {
            unnamed << what;
        }
    }
    return controls;
}

// The value a control shows, which is no name for it.
inline QString shownValue(const QWidget& widget, QAccessibleInterface& node)
{
    if (const auto* popUp = qobject_cast<const QComboBox*>(&widget))
        return popUp->currentText();
    if (qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget))
        return node.text(QAccessible::Value);
    return {};
}

// The stops of the window's tab order (each widget Tab lands on, once) whose name is missing, a bare sign ('+',
// '?': what the button shows, not what it does) or only the value they show.
inline QStringList unnamedTabStops(QWidget& window)
{
    QStringList unnamed;
    QSet<QWidget*> seen;
    for (QWidget* widget = window.nextInFocusChain(); widget && widget != &window && !seen.contains(widget);
         widget = widget->nextInFocusChain()) {
        seen.insert(widget);
        if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isVisibleTo(&window) || !widget->isEnabled()
            || widget->focusProxy())
            continue;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
        const QString name = node ? node->text(QAccessible::Name).trimmed() : QString();
        const bool saysSomething
            = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); });
        if (!saysSomething || name == shownValue(*widget, *node).trimmed())
            unnamed << describe(*widget);
    }
    return unnamed;
}

} // namespace compilewindowaccessibility
