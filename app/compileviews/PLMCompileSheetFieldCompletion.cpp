/*
 * Follows the application's focus and adopts the line edits of one window as they gain it, then
 * listens to their typing and key presses. Both routes meet in offerCompletions, which looks up
 * the tags before the caret, fills a completer shared by the adopted fields and remembers the
 * field and the partial word's range. Choosing an entry runs insertCompletion, which relies on
 * that remembered state, so an offer has to come first.
 */
#include "PLMCompileSheetFieldCompletion.h"

#include "framework/text/PLMTextViewTagsAutoComplete.h"
#include "platform/appkit/Beep.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>
#include <QVariant>
#include <QWidget>

namespace plmcompilesheetfieldcompletion {

// Marks a field already taken. A field can gain the focus many times, and without the mark each
// time would connect textEdited again.
const char* const AdoptedProperty = "plmPlaceholderCompletion";

} // namespace plmcompilesheetfieldcompletion

using namespace plmcompilesheetfieldcompletion;

PLMCompileSheetFieldCompletion::PLMCompileSheetFieldCompletion(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { adoptField(now); });
}

PLMCompileSheetFieldCompletion::~PLMCompileSheetFieldCompletion() = default;

int PLMCompileSheetFieldCompletion::placeholderTypeForWidget(const QWidget* widget)
{
    for (const QWidget* each = widget; each; each = each->parentWidget()) {
        // Validity is tested rather than the value, so a type of 0 set on a near widget still wins
        // over an ancestor's.
        const QVariant type = each->property(PlaceholderTypeProperty);
        if (type.isValid())
            return type.toInt();
    }
    return PLMTextViewTagsAutoComplete::GeneralText;
}

void PLMCompileSheetFieldCompletion::adoptField(QWidget* widget)
{
    auto* field = qobject_cast<QLineEdit*>(widget);
    // The widget is null when nothing has the focus, and the cast then gives null too. Fields of
    // other windows are left alone.
    if (!field || !m_window || field->window() != m_window || field->property(AdoptedProperty).toBool())
        return;
    field->setProperty(AdoptedProperty, true);
    field->installEventFilter(this);
    // Typing inside a tag offers its completions at once.
    connect(field, &QLineEdit::textEdited, this, [this, field = QPointer<QLineEdit>(field)] {
        if (field && field->hasFocus())
            offerCompletions(*field, false);
    });
}

std::optional<QStringList> PLMCompileSheetFieldCompletion::completionsForLineEdit(
    const QLineEdit& field, platform::Range* partialWordRange)
{
    if (field.hasSelectedText())
        return std::nullopt;
    return PLMTextViewTagsAutoComplete::placeholderTagCompletionsBeforeCaret(
        field.text(), field.cursorPosition(), placeholderTypeForWidget(&field), partialWordRange);
}

bool PLMCompileSheetFieldCompletion::offerCompletions(QLineEdit& field, bool beepWhenNone)
{
    platform::Range range(0, 0);
    const std::optional<QStringList> completions = completionsForLineEdit(field, &range);
    if (!completions) {
        // A list left from an earlier keystroke no longer fits the text and is closed.
        if (m_completer && m_completer->popup())
            m_completer->popup()->hide();
        if (beepWhenNone)
            platform::beep();
        return false;
    }
    if (!m_completer) {
        m_completer = new QCompleter(this);
        m_completer->setModel(new QStringListModel(m_completer));
        // The model already holds just the fitting tags, so the completer must not filter them
        // again by a prefix of its own.
        m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        m_completer->setCaseSensitivity(Qt::CaseInsensitive);
        connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
            &PLMCompileSheetFieldCompletion::insertCompletion);
    }
    static_cast<QStringListModel*>(m_completer->model())->setStringList(*completions);
    // Attached with setWidget and not through the field's setCompleter, which would put the chosen
    // entry in place of the whole text.
    m_completer->setWidget(&field);
    m_field = &field;
    m_partialWordRange = range;
    m_completer->complete();
    m_completer->popup()->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    return true;
}

void PLMCompileSheetFieldCompletion::insertCompletion(const QString& completion)
{
    // The field may have been destroyed since the offer, as a cell editor is when editing ends;
    // the guarded pointer is then null.
    if (!m_field)
        return;
    const QString text = m_field->text();
    // The range dates from the offer. With location 3 and length 2, a text since cut to 4
    // characters is left untouched.
    if (m_partialWordRange.location + m_partialWordRange.length > text.size())
        return;
    // Through the field's own editing, so that its undo and edited signals follow.
    m_field->setSelection(int(m_partialWordRange.location), int(m_partialWordRange.length));
    m_field->insert(completion);
    // Hidden after the insertion, since the edited signal it sends can run the offer again and
    // reopen the list.
    if (m_completer && m_completer->popup())
        m_completer->popup()->hide();
}

bool PLMCompileSheetFieldCompletion::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field && PLMTextViewTagsAutoComplete::isCompletionKey(*static_cast<QKeyEvent*>(event))) {
            offerCompletions(*field, true);
            // The key is consumed even when there was nothing to offer, so the field does not act
            // on it as well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
