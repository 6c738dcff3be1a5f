#include "framework/controls/JXAccessibleLabels.h"

#include "platform/foundation/Localized.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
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

// Marks a pop-up that reads by its name: Qt's own interface for pop-ups names them by their value on this
// platform, whatever their accessible name, and leaves the label to the labelled-by relation.
constexpr const char* NamedPopUpProperty = "jxPopUpReadsByItsName";

// The label whose buddy widget is, among widget's siblings (where assistive software finds it too).
QString buddyLabelName(const QWidget& widget)
{
    const QWidget* parent = widget.parentWidget();
    if (!parent)
        return {};
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == &widget)
            return labelName(label->text());
    return {};
}

// A pop-up as Qt's own interface gives it, but named by its accessible name (else its label, else, as before, its
// value). Its value is its text (read-only), which is where a screen reader reads the choice of a pop-up named by
// its label: Qt's bridge passes no other value of a pop-up on.
class NamedPopUpAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit NamedPopUpAccessible(QComboBox* popUp)
        : QAccessibleWidget(popUp, QAccessible::ComboBox)
    {
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The text interface: the value shown, which the user changes by choosing, not by typing here.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = value();
        startOffset = qBound(0, startOffset, int(shown.size()));
        endOffset = endOffset < 0 ? int(shown.size()) : qBound(startOffset, endOffset, int(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(value().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = qMax(offset, characterCount());
        return {};
    }

    QString text(QAccessible::Text type) const override
    {
        switch (type) {
        case QAccessible::Name: {
            QString name = popUp()->accessibleName();
            if (name.isEmpty())
                name = buddyLabelName(*popUp());
            return name.isEmpty() ? value() : name;
        }
        case QAccessible::Value:
            return value();
        default:
            return QAccessibleWidget::text(type);
        }
    }
    // Its list, and the field of an editable one.
    int childCount() const override { return popUp()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(popUp()->view());
        if (index == 1 && popUp()->isEditable())
            return QAccessible::queryAccessibleInterface(popUp()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == popUp()->view())
            return 0;
        if (popUp()->isEditable() && child->object() == popUp()->lineEdit())
            return 1;
        return -1;
    }
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& actionName) override
    {
        if (actionName != showMenuAction() && actionName != pressAction())
            return QAccessibleWidget::doAction(actionName);
        if (popUp()->view()->isVisible())
            popUp()->hidePopup();
        else
            popUp()->showPopup();
    }

private:
    QComboBox* popUp() const { return static_cast<QComboBox*>(widget()); }
    QString value() const
    {
        return popUp()->isEditable() && popUp()->lineEdit() ? popUp()->lineEdit()->text() : popUp()->currentText();
    }
};

QAccessibleInterface* namedPopUpFactory(const QString&, QObject* object)
{
    auto* popUp = qobject_cast<QComboBox*>(object);
    if (popUp && popUp->property(NamedPopUpProperty).toBool())
        return new NamedPopUpAccessible(popUp);
    return nullptr;
}

// Each pop-up under root reads by its name from now on; one asked about before gets its interface anew.
void readPopUpsByTheirNames(QWidget& root)
{
    static const bool installed = [] {
        QAccessible::installFactory(&namedPopUpFactory);
        return true;
    }();
    Q_UNUSED(installed);
    for (QComboBox* popUp : root.findChildren<QComboBox*>()) {
        if (popUp->property(NamedPopUpProperty).toBool())
            continue;
        popUp->setProperty(NamedPopUpProperty, true);
        if (QAccessible::Id id = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(popUp));
            id && !dynamic_cast<NamedPopUpAccessible*>(QAccessible::accessibleInterface(id)))
            QAccessible::deleteAccessibleInterface(id);
    }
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
        // stand-in beside the control, so that the labelled-by relation holds for it too.
        if (label->parentWidget() == control->parentWidget() || !control->parentWidget()) {
            label->setBuddy(control);
        } else {
            auto* standIn = new QLabel(name, control->parentWidget());
            standIn->setBuddy(control);
            standIn->hide();
        }
    }
    // A help button with no label and no tip (which would name it) says at least what it is.
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>())
        if (button->accessibleName().isEmpty() && button->toolTip().isEmpty()
            && button->text().trimmed() == QLatin1String("?"))
            button->setAccessibleName(platform::localized("Help"));
    readPopUpsByTheirNames(root);
}
