#include "framework/controls/JXAccessibleLabels.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocumentFragment>

namespace {

QLayout* layoutHolding(QLayout* layout, QWidget* widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = layoutHolding(layout->itemAt(i)->layout(), widget))
            return found;
    return nullptr;
}

bool isNameableControl(const QWidget* widget)
{
    if (!widget || qobject_cast<const QLabel*>(widget))
        return false;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().trimmed().isEmpty() || button->text().trimmed().size() <= 1;
    return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget)
        || qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget);
}

// The first control an item holds (its widget, or the first one of its layout).
QWidget* controlOf(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    if (QWidget* widget = item->widget())
        return isNameableControl(widget) ? widget : nullptr;
    if (QLayout* layout = item->layout())
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* control = controlOf(layout->itemAt(i)))
                return control;
    return nullptr;
}

QWidget* controlBeside(QLabel& label)
{
    QWidget* parent = label.parentWidget();
    QLayout* layout = parent ? layoutHolding(parent->layout(), &label) : nullptr;
    if (!layout)
        return nullptr;
    const int index = layout->indexOf(&label);
    if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        int row = 0;
        QFormLayout::ItemRole role = QFormLayout::LabelRole;
        form->getItemPosition(index, &row, &role);
        return role == QFormLayout::LabelRole ? controlOf(form->itemAt(row, QFormLayout::FieldRole)) : nullptr;
    }
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        return controlOf(grid->itemAtPosition(row, column + columns));
    }
    for (int next = index + 1; next < layout->count(); ++next) {
        QLayoutItem* item = layout->itemAt(next);
        if (item->spacerItem())
            continue;
        return controlOf(item);
    }
    return nullptr;
}

QString labelName(const QLabel& label)
{
    QString text = Qt::mightBeRichText(label.text()) ? QTextDocumentFragment::fromHtml(label.text()).toPlainText()
                                                     : label.text();
    QString name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && ++i >= text.size())
            break;
        name += text.at(i);
    }
    name = name.simplified();
    while (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name.trimmed();
}

} // namespace

void jxNameControlsByTheirLabels(QWidget& root)
{
    for (QLabel* label : root.findChildren<QLabel*>()) {
        if (label->buddy())
            continue;
        const QString name = labelName(*label);
        if (name.isEmpty())
            continue;
        QWidget* control = controlBeside(*label);
        if (!control || !control->accessibleName().isEmpty())
            continue;
        label->setBuddy(control);
        control->setAccessibleName(name);
    }
}
