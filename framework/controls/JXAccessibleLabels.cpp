#include "framework/controls/JXAccessibleLabels.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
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
    // A button says what it does by its own text or tip.
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text().trimmed().size() <= 1 && button->toolTip().isEmpty();
    return (widget->focusPolicy() & Qt::TabFocus) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QAbstractItemView*>(widget);
}

// The first control an item holds (its widget, or the first one of its layout).
QWidget* controlOf(QLayoutItem* item)
{
    if (!item)
        return nullptr;
    if (QWidget* widget = item->widget()) {
        if (isNameableControl(widget))
            return widget;
        // A row of controls in a widget of its own: its first control.
        if (widget->layout() && !qobject_cast<QLabel*>(widget))
            for (int i = 0; i < widget->layout()->count(); ++i)
                if (QWidget* control = controlOf(widget->layout()->itemAt(i)))
                    return control;
        return nullptr;
    }
    if (QLayout* layout = item->layout())
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* control = controlOf(layout->itemAt(i)))
                return control;
    return nullptr;
}

QWidget* controlBeside(QWidget& label)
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
        if (role == QFormLayout::LabelRole)
            return controlOf(form->itemAt(row, QFormLayout::FieldRole));
        // A label on a row of its own names what the next row holds.
        if (role == QFormLayout::SpanningRole && row + 1 < form->rowCount()) {
            if (QWidget* control = controlOf(form->itemAt(row + 1, QFormLayout::SpanningRole)))
                return control;
            return controlOf(form->itemAt(row + 1, QFormLayout::FieldRole));
        }
        return nullptr;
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

QString labelName(const QString& labelText)
{
    QString text
        = Qt::mightBeRichText(labelText) ? QTextDocumentFragment::fromHtml(labelText).toPlainText() : labelText;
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
    // A scroll view reads by what it shows.
    for (QAbstractScrollArea* area : root.findChildren<QAbstractScrollArea*>()) {
        if (!area->accessibleName().isEmpty() || !(area->focusPolicy() & Qt::TabFocus))
            continue;
        for (QWidget* shown : area->viewport()->findChildren<QWidget*>()) {
            if (!shown->accessibleName().isEmpty()) {
                area->setAccessibleName(shown->accessibleName());
                break;
            }
        }
    }
    // A check box whose text ends in ':' introduces the field after it ("Replace ... with:").
    for (QAbstractButton* box : root.findChildren<QAbstractButton*>()) {
        if (!box->isCheckable() || !box->text().trimmed().endsWith(QLatin1Char(':')))
            continue;
        QWidget* control = controlBeside(*box);
        if (control && control != box && control->accessibleName().isEmpty())
            control->setAccessibleName(labelName(box->text()));
    }
    for (QLabel* label : root.findChildren<QLabel*>()) {
        if (label->buddy())
            continue;
        const QString name = labelName(label->text());
        if (name.isEmpty())
            continue;
        QWidget* control = controlBeside(*label);
        if (!control || !control->accessibleName().isEmpty())
            continue;
        control->setAccessibleName(name);
        // Assistive software finds a control's label among the control's siblings: one elsewhere gets a hidden
        // stand-in beside the control (a pop-up is read by its value, and by its label only so).
        if (label->parentWidget() == control->parentWidget() || !control->parentWidget()) {
            label->setBuddy(control);
        } else {
            auto* standIn = new QLabel(name, control->parentWidget());
            standIn->setBuddy(control);
            standIn->hide();
        }
    }
}
