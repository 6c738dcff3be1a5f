/*
 * Keeps widgets and one options record in step, in both directions. Each bind method makes a
 * binding through add, sets its extras, connects the widget's change signal to commit and then
 * calls refresh to show the current value. The record's valueChanged signal leads back to refresh
 * for the bindings with that key. A flag in each binding stops such an update from being committed
 * as if the user had made it. Commits go through one helper that also registers the undo step.
 */
#include "app/controls/PLMOptionsController.h"

#include "framework/text/JXFontChoosingView.h"
#include "platform/foundation/UndoManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStringList>

#include <cmath>

namespace optionscontrollerbinding {

// Selects the cast that refresh and commit apply to the control, so a binding's kind must match
// its widget's real class. It travels through add as an int because the header does not declare
// it.
enum class Kind { LineEdit, TokenField, CheckBox, PopUp, SpinBox, PercentSpinBox, DoubleSpinBox, FontChooser };

QString keyOfPath(const QString& keyPath)
{
    static const QString prefix = QStringLiteral("selection.");
    // "selection.title" becomes "title"; a path without the prefix is used as the key unchanged.
    return keyPath.startsWith(prefix) ? keyPath.mid(prefix.size()) : keyPath;
}

// Sets the value and records its inverse, which records its own inverse in turn (so redo works too).
void setValueUndoably(
    const PLMOptionsRecordPointer& record, const QString& key, const QVariant& value, platform::UndoManager* undo)
{
    const QVariant old = record->value(key);
    // Equal values alone do not stop the write: the key must also be present for a valid value, or
    // absent for an invalid one. Skipping a true repeat avoids an undo step that changes nothing.
    if (old == value && record->contains(key) == value.isValid())
        return;
    record->setValue(key, value);
    if (!undo)
        return;
    // The undo step must not keep the record alive; once the record is gone, the step does
    // nothing.
    std::weak_ptr<PLMOptionsRecord> weak = record;
    undo->registerUndo(record.get(), [weak, key, old, undo] {
        if (const PLMOptionsRecordPointer target = weak.lock())
            setValueUndoably(target, key, old, undo);
    });
}

} // namespace optionscontrollerbinding

struct PLMOptionsController::Binding {
    optionscontrollerbinding::Kind kind = optionscontrollerbinding::Kind::LineEdit;
    // Becomes null when the widget is destroyed. The binding then stays in the list, but refresh
    // and commit pass over it.
    QPointer<QWidget> control;
    QString key;
    Placeholders placeholders;
    QChar separator;
    QFont fallbackFont;
    QMetaObject::Connection connection;
    // True while refresh sets the widget; commit returns at once during that time.
    bool refreshing = false;
};

PLMOptionsController::PLMOptionsController(platform::UndoManager* undoManager)
    : m_undoManager(undoManager)
{
}

PLMOptionsController::~PLMOptionsController()
{
    // The connections belong to the record and the widgets, which can outlive this controller, and
    // their handlers hold pointers into it.
    QObject::disconnect(m_contentConnection);
    for (const std::unique_ptr<Binding>& binding : m_bindings)
        QObject::disconnect(binding->connection);
}

void PLMOptionsController::setContent(PLMOptionsRecordPointer content)
{
    if (content == m_content)
        return;
    // The old record may live on elsewhere, and its changes must no longer reach these controls.
    QObject::disconnect(m_contentConnection);
    m_content = std::move(content);
    if (m_content) {
        m_contentConnection = QObject::connect(
            m_content.get(), &PLMOptionsRecord::valueChanged, m_content.get(), [this](const QString& key) {
                // Several controls may share a key, so the search does not stop at the first
                // match.
                for (const std::unique_ptr<Binding>& binding : m_bindings) {
                    if (binding->key == key)
                        refresh(*binding);
                }
            });
    }
    // Runs for null content too, which is what disables the controls.
    refresh();
}

PLMOptionsController::Binding& PLMOptionsController::add(int kind, QWidget* control, const QString& keyPath)
{
    // A control has at most one binding; binding it again replaces the old one.
    unbind(control);
    auto binding = std::make_unique<Binding>();
    binding->kind = optionscontrollerbinding::Kind(kind);
    binding->control = control;
    binding->key = optionscontrollerbinding::keyOfPath(keyPath);
    m_bindings.push_back(std::move(binding));
    // The reference stays valid while the vector grows, since the vector moves only the pointers.
    // The signal handlers rely on this.
    return *m_bindings.back();
}

void PLMOptionsController::bindLineEdit(QLineEdit* field, const QString& keyPath, const Placeholders& placeholders)
{
    if (!field)
        return;
    Binding& binding = add(int(optionscontrollerbinding::Kind::LineEdit), field, keyPath);
    // Must be set before the refresh below, which already shows one of the placeholders.
    binding.placeholders = placeholders;
    binding.connection
        = QObject::connect(field, &QLineEdit::editingFinished, field, [this, &binding] { commit(binding); });
    refresh(binding);
}

void PLMOptionsController::bindTokenField(QLineEdit* field, const QString& keyPath, QChar separator)
{
    if (!field)
        return;
    Binding& binding = add(int(optionscontrollerbinding::Kind::TokenField), field, keyPath);
    binding.separator = separator;
    binding.connection
        = QObject::connect(field, &QLineEdit::editingFinished, field, [this, &binding] { commit(binding); });
    refresh(binding);
}

void PLMOptionsController::bindCheckBox(QCheckBox* box, const QString& keyPath)
{
    if (!box)
        return;
    Binding& binding = add(int(optionscontrollerbinding::Kind::CheckBox), box, keyPath);
    // setChecked in the refresh below can emit toggled, but the refreshing flag keeps that from
    // being written back.
    binding.connection = QObject::connect(box, &QCheckBox::toggled, box, [this, &binding] { commit(binding); });
    refresh(binding);
}

void PLMOptionsController::bindPopUpByTag(QComboBox* popUp, const QString& keyPath)
{
    if (!popUp)
        return;
    Binding& binding = add(int(optionscontrollerbinding::Kind::PopUp), popUp, keyPath);
    binding.connection
        = QObject::connect(popUp, &QComboBox::currentIndexChanged, popUp, [this, &binding] { commit(binding); });
    refresh(binding);
}

void PLMOptionsController::bindSpinBox(QSpinBox* box, const QString& keyPath)
{
    if (!box)
        return;
    Binding& binding = add(int(optionscontrollerbinding::Kind::SpinBox), box, keyPath);
    binding.connection = QObject::connect(box, &QSpinBox::valueChanged, box, [this, &binding] { commit(binding); });
    refresh(binding);
}

void PLMOptionsController::bindPercentSpinBox(QSpinBox* box, const QString& keyPath)
{
    if (!box)
        return;
    Binding& binding = add(int(optionscontrollerbinding::Kind::PercentSpinBox), box, keyPath);
    binding.connection = QObject::connect(box, &QSpinBox::valueChanged, box, [this, &binding] { commit(binding); });
    refresh(binding);
}

void PLMOptionsController::bindDoubleSpinBox(QDoubleSpinBox* box, const QString& keyPath)
{
    if (!box)
        return;
    Binding& binding = add(int(optionscontrollerbinding::Kind::DoubleSpinBox), box, keyPath);
    binding.connection
        = QObject::connect(box, &QDoubleSpinBox::valueChanged, box, [this, &binding] { commit(binding); });
    refresh(binding);
}

void PLMOptionsController::bindFontChooser(JXFontChoosingView* chooser, const QString& keyPath, const QFont& fallback)
{
    if (!chooser)
        return;
    Binding& binding = add(int(optionscontrollerbinding::Kind::FontChooser), chooser, keyPath);
    // Set before the refresh, which needs it when no font is stored.
    binding.fallbackFont = fallback;
    binding.connection
        = QObject::connect(chooser, &JXFontChoosingView::fontChosen, chooser, [this, &binding] { commit(binding); });
    refresh(binding);
}

void PLMOptionsController::unbind(QWidget* control)
{
    std::erase_if(m_bindings, [control](const std::unique_ptr<Binding>& binding) {
        if (binding->control != control)
            return false;
        // Must come before the erasure, because the handler holds a reference to this binding.
        QObject::disconnect(binding->connection);
        return true;
    });
}

void PLMOptionsController::commitEditing(QWidget* control)
{
    for (const std::unique_ptr<Binding>& binding : m_bindings) {
        if (binding->control == control)
            commit(*binding);
    }
}

void PLMOptionsController::refresh()
{
    for (const std::unique_ptr<Binding>& binding : m_bindings)
        refresh(*binding);
}

void PLMOptionsController::refresh(Binding& binding)
{
    using optionscontrollerbinding::Kind;
    QWidget* control = binding.control;
    if (!control)
        return;
    // Set before setEnabled as well, since disabling a focused line edit can end its editing and
    // so trigger a commit.
    binding.refreshing = true;
    const bool hasContent = m_content != nullptr;
    const QVariant value = hasContent ? m_content->value(binding.key) : QVariant();
    control->setEnabled(hasContent);
    switch (binding.kind) {
    case Kind::LineEdit: {
        auto* field = static_cast<QLineEdit*>(control);
        field->setPlaceholderText(hasContent ? binding.placeholders.nullValue : binding.placeholders.noSelection);
        field->setText(value.toString());
        break;
    }
    case Kind::TokenField:
        // Adds a space after the separator, as in "a; b"; commit trims it off again.
        static_cast<QLineEdit*>(control)->setText(
            value.toStringList().join(QString(binding.separator) + QLatin1Char(' ')));
        break;
    case Kind::CheckBox:
        static_cast<QCheckBox*>(control)->setChecked(value.toBool());
        break;
    case Kind::PopUp: {
        auto* popUp = static_cast<QComboBox*>(control);
        // Index -1 clears the selection, both for a missing value and for a number no item
        // carries.
        popUp->setCurrentIndex(value.isValid() ? popUp->findData(value.toLongLong()) : -1);
        break;
    }
    case Kind::SpinBox:
        static_cast<QSpinBox*>(control)->setValue(value.toInt());
        break;
    case Kind::PercentSpinBox:
        // Rounds because the product can fall just short: 0.29 * 100 is slightly under 29, and a
        // plain cast would show 28.
        static_cast<QSpinBox*>(control)->setValue(int(std::lround(value.toDouble() * 100)));
        break;
    case Kind::DoubleSpinBox:
        static_cast<QDoubleSpinBox*>(control)->setValue(value.toDouble());
        break;
    case Kind::FontChooser: {
        auto* chooser = static_cast<JXFontChoosingView*>(control);
        // Anything but a stored QFont counts as none. A fallback equal to a default QFont counts
        // as not given, and the chooser then gets no font.
        if (value.typeId() == QMetaType::QFont)
            chooser->setFont(value.value<QFont>());
        else if (binding.fallbackFont != QFont())
            chooser->setFont(binding.fallbackFont);
        else
            chooser->setFont(std::nullopt);
        break;
    }
    }
    binding.refreshing = false;
}

void PLMOptionsController::commit(Binding& binding)
{
    using optionscontrollerbinding::Kind;
    QWidget* control = binding.control;
    if (binding.refreshing || !control || !m_content)
        return;
    QVariant value;
    switch (binding.kind) {
    case Kind::LineEdit:
        value = static_cast<QLineEdit*>(control)->text();
        break;
    case Kind::TokenField: {
        QStringList tokens;
        // "a; ;b" gives "a" and "b", and a blank field gives an empty list.
        for (const QString& token : static_cast<QLineEdit*>(control)->text().split(binding.separator)) {
            if (!token.trimmed().isEmpty())
                tokens << token.trimmed();
        }
        value = tokens;
        break;
    }
    case Kind::CheckBox:
        value = static_cast<QCheckBox*>(control)->isChecked();
        break;
    case Kind::PopUp: {
        const QVariant tag = static_cast<QComboBox*>(control)->currentData();
        // With no item selected, or one without data, the record keeps its value.
        if (!tag.isValid())
            return;
        value = tag.toLongLong();
        break;
    }
    case Kind::SpinBox:
        value = qint64(static_cast<QSpinBox*>(control)->value());
        break;
    case Kind::PercentSpinBox:
        // Dividing by 100.0 keeps the fraction, so 50 gives 0.5. A stored 0.125 shows as 13, and
        // committing that writes 0.13.
        value = static_cast<QSpinBox*>(control)->value() / 100.0;
        break;
    case Kind::DoubleSpinBox:
        value = static_cast<QDoubleSpinBox*>(control)->value();
        break;
    case Kind::FontChooser:
        value = static_cast<JXFontChoosingView*>(control)->font();
        break;
    }
    setValueUndoably(binding.key, value);
}

void PLMOptionsController::setValueUndoably(const QString& key, const QVariant& value)
{
    // The helper dereferences the record, so content must be set; commit has checked this.
    optionscontrollerbinding::setValueUndoably(m_content, key, value, m_undoManager);
}
