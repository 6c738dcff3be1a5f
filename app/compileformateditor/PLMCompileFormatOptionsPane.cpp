/*
 * Builds the controls of an option pane and ties each to one key of the format's options. Check
 * boxes, line edits, spin boxes, pop-ups and font choosers are bound through the editor's options
 * controller, under the key with "selection." in front; text views write with setOption instead
 * and are brought up to date by refreshTextView. These controls carry the key as their object
 * name, and control() looks for that name below m_root, so a subclass has to set m_root when it
 * makes its view.
 */
#include "app/compileformateditor/PLMCompileFormatOptionsPane.h"

#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/controls/PLMOptionsController.h"
#include "framework/text/JXFontChoosingView.h"
#include "platform/appkit/Popover.h"
#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTextOption>
#include <QToolButton>

namespace compileformatoptionspane {
const QString selection = QStringLiteral("selection.");
} // namespace compileformatoptionspane

PLMCompileFormatOptionsPane::PLMCompileFormatOptionsPane(PLMCompileFormatPaneHost& editor, QString identifier)
    : m_editor(editor)
    , m_identifier(std::move(identifier))
{
}

PLMCompileFormatOptionsPane::~PLMCompileFormatOptionsPane() = default;

QWidget* PLMCompileFormatOptionsPane::control(const QString& key) const
{
    // Null until m_root is set, and for a key without a control. When several font choosers share
    // a key, only one of them is returned.
    return m_root ? m_root->findChild<QWidget*>(key) : nullptr;
}

QCheckBox* PLMCompileFormatOptionsPane::addCheckBox(QFormLayout& form, const QString& key, const QString& title)
{
    // The parent is the widget the form is installed on, so the layout has to be set on its widget
    // before controls are added.
    auto* box = new QCheckBox(title, form.parentWidget());
    box->setObjectName(key);
    m_editor.formatController().bindCheckBox(box, compileformatoptionspane::selection + key);
    form.addRow(box);
    return box;
}

QLineEdit* PLMCompileFormatOptionsPane::addLineEdit(QFormLayout& form, const QString& key, const QString& label)
{
    auto* field = new QLineEdit(form.parentWidget());
    field->setObjectName(key);
    m_editor.formatController().bindLineEdit(field, compileformatoptionspane::selection + key);
    form.addRow(label, field);
    return field;
}

JXFontChoosingView* PLMCompileFormatOptionsPane::addFontChooser(
    QFormLayout& form, const QString& key, const QString& label, const QString& enablingKey, const QFont& fallback)
{
    auto* chooser = new JXFontChoosingView(form.parentWidget());
    chooser->setObjectName(key);
    chooser->setMinimumSize(180, 22);
    m_editor.formatController().bindFontChooser(chooser, compileformatoptionspane::selection + key, fallback);
    form.addRow(label, chooser);
    if (!enablingKey.isEmpty()) {
        // Reads the flag from the options at each call; a format without the enabling key counts
        // as off and leaves the chooser disabled.
        const auto follow = [this, chooser, enablingKey] {
            chooser->setEnabled(m_editor.formatCompileOptions().value(enablingKey).toBool());
        };
        // The signal below reports changes only, so the starting state has to be set here.
        follow();
        // The chooser is the connection's context, so the connection ends with it and follow never
        // touches a destroyed chooser.
        QObject::connect(m_editor.formatRecord().get(), &PLMOptionsRecord::valueChanged, chooser,
            [follow, enablingKey](const QString& changed) {
                if (changed == enablingKey)
                    follow();
            });
    }
    return chooser;
}

QSpinBox* PLMCompileFormatOptionsPane::addSpinBox(
    QFormLayout& form, const QString& key, const QString& label, int minimum, int maximum, const QString& suffix)
{
    auto* box = new QSpinBox(form.parentWidget());
    box->setObjectName(key);
    // Set before binding: a new spin box has Qt's range of 0 to 99 and would cut a value of 150 to
    // 99.
    box->setRange(minimum, maximum);
    box->setSuffix(suffix);
    m_editor.formatController().bindSpinBox(box, compileformatoptionspane::selection + key);
    form.addRow(label, box);
    return box;
}

QComboBox* PLMCompileFormatOptionsPane::addPopUp(
    QFormLayout& form, const QString& key, const QString& label, const QList<std::pair<qint64, QString>>& items)
{
    auto* popUp = new QComboBox(form.parentWidget());
    popUp->setObjectName(key);
    // The tag goes in as the item's data, which lets the binding work by tag and not by position
    // or title. The items have to exist before the pop-up is bound.
    for (const auto& [tag, title] : items)
        popUp->addItem(title, tag);
    m_editor.formatController().bindPopUpByTag(popUp, compileformatoptionspane::selection + key);
    form.addRow(label, popUp);
    return popUp;
}

QPlainTextEdit* PLMCompileFormatOptionsPane::addTextView(
    QWidget& parent, const QString& key, bool showsInvisibles, bool fixedPitch)
{
    auto* view = new QPlainTextEdit(&parent);
    view->setObjectName(key);
    if (fixedPitch)
        view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    if (showsInvisibles) {
        QTextOption option = view->document()->defaultTextOption();
        // Adds to the flags already set, so other text options of the document stay as they were.
        option.setFlags(option.flags() | QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators);
        view->document()->setDefaultTextOption(option);
    }
    // Filled before textChanged is connected, so that showing the stored text doesn't write it
    // back as an edit.
    view->setPlainText(m_editor.formatCompileOptions().value(key).toString());
    QObject::connect(view, &QPlainTextEdit::textChanged, view, [this, view, key] {
        if (view->property("refreshing").toBool())
            return;
        m_editor.setOption(key, view->toPlainText());
    });
    return view;
}

void PLMCompileFormatOptionsPane::refreshTextView(const QString& key)
{
    auto* view = qobject_cast<QPlainTextEdit*>(control(key));
    if (!view)
        return;
    const QString text = m_editor.formatCompileOptions().value(key).toString();
    // Text typed in this view is already equal to the option by the time a refresh comes. Setting
    // it again would move the cursor to the start and clear the undo history.
    if (view->toPlainText() == text)
        return;
    // setPlainText emits textChanged at once; the property makes the handler from addTextView skip
    // setOption for that change.
    view->setProperty("refreshing", true);
    view->setPlainText(text);
    view->setProperty("refreshing", false);
}

QToolButton* PLMCompileFormatOptionsPane::helpButton(QWidget& parent, const QString& name, std::function<void()> action)
{
    auto* button = new QToolButton(&parent);
    // showHelp finds the button by this same suffix: the name "css" gives "cssButton". Change both
    // together.
    button->setObjectName(name + QStringLiteral("Button"));
    button->setText(QStringLiteral("?"));
    // The action must not be empty, since calling an empty std::function throws.
    QObject::connect(button, &QToolButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

void PLMCompileFormatOptionsPane::showHelp(const QString& name, const QString& text)
{
    m_editor.showHelpPopover(name, text,
        m_root ? m_root->findChild<QToolButton*>(name + QStringLiteral("Button")) : nullptr, platform::RectEdge::MinY);
}
