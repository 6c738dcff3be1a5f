/*
 * Builds the writing target dialog and turns what is typed into it into values a caller can use.
 * The constructor lays out the controls. Both buttons, and Escape through reject(), lead to the
 * single action set by the caller, which then has to end the dialog itself. The number fields are
 * plain text, so firstInvalidField() runs wholeNumberOf() over them to find input that cannot be
 * used.
 */
#include "app/window/PLMBinderDocumentTargetPanel.h"

#include "platform/foundation/Localized.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PLMBinderDocumentTargetPanel::PLMBinderDocumentTargetPanel(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("binderDocumentTargetPanel"));
    setWindowTitle(platform::localized("Document Target"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    layout->addLayout(form);

    m_count = new QLineEdit(this);
    m_count->setObjectName(QStringLiteral("binderDocumentTargetTextField"));
    m_countType = new QComboBox(this);
    m_countType->setObjectName(QStringLiteral("binderDocumentTargetCountTypePopup"));
    m_countType->addItem(platform::localized("Words"), 0);
    m_countType->addItem(platform::localized("Characters"), 1);
    auto* countRow = new QHBoxLayout();
    countRow->addWidget(m_count, 1);
    countRow->addWidget(m_countType);
    form->addRow(platform::localized("Target:"), countRow);

    m_showOverrun = new QCheckBox(platform::localized("Allow overrun"), this);
    m_showOverrun->setObjectName(QStringLiteral("binderDocumentTargetShowOverrunButton"));
    form->addRow(m_showOverrun);
    m_showAllowance = new QCheckBox(platform::localized("Show overrun allowance of"), this);
    m_showAllowance->setObjectName(QStringLiteral("binderDocumentTargetShowOverrunAllowanceButton"));
    m_allowance = new QLineEdit(this);
    m_allowance->setObjectName(QStringLiteral("binderDocumentTargetOverrundAllowanceTextField"));
    form->addRow(m_showAllowance, m_allowance);
    m_minimum = new QLineEdit(this);
    m_minimum->setObjectName(QStringLiteral("binderDocumentTargetMinimumTextField"));
    form->addRow(platform::localized("Minimum:"), m_minimum);
    m_notify = new QCheckBox(platform::localized("Notify when the target is reached"), this);
    m_notify->setObjectName(QStringLiteral("binderDocumentTargetShowGrowlNotificationsButton"));
    form->addRow(m_notify);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QDialogButtonBox::Ok);
    m_ok->setProperty("tag", 1);
    m_ok->setDefault(true);
    m_cancel = buttons->addButton(QDialogButtonBox::Cancel);
    m_cancel->setProperty("tag", 0);
    layout->addWidget(buttons);
    // Neither button is tied to accept() or reject(). The action is looked up at the click, so it
    // may be set after construction; without one a click does nothing.
    for (QPushButton* button : {m_ok.data(), m_cancel.data()})
        QObject::connect(button, &QPushButton::clicked, this, [this, button] {
            if (m_action)
                m_action(button);
        });
}

qint64 PLMBinderDocumentTargetPanel::selectedCountType() const
{
    return m_countType->currentData().toLongLong();
}

void PLMBinderDocumentTargetPanel::selectCountType(qint64 tag)
{
    // An unknown tag falls back to the first entry: tag 7 gives index -1, so words are selected.
    const int index = m_countType->findData(tag);
    m_countType->setCurrentIndex(index >= 0 ? index : 0);
}

std::optional<quint64> PLMBinderDocumentTargetPanel::wholeNumberOf(const QLineEdit* field)
{
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return 0;
    // Only the digits 0 to 9 pass, so "+5", "-1" and "1 000" give nothing, while " 12 " was
    // already trimmed to 12.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    bool ok = false;
    // Digits alone can still overflow: 18446744073709551615 converts, one more clears ok and gives
    // nothing.
    const quint64 value = text.toULongLong(&ok);
    return ok ? std::optional<quint64>(value) : std::nullopt;
}

QLineEdit* PLMBinderDocumentTargetPanel::firstInvalidField() const
{
    // The test is on the optional, not the number, so 0 passes. The allowance is tested even when
    // its check box is off.
    for (QLineEdit* field : {m_count.data(), m_allowance.data(), m_minimum.data()}) {
        if (!wholeNumberOf(field))
            return field;
    }
    return nullptr;
}

// The action must not call reject(), which would lead back here without end; done() ends the
// dialog.
void PLMBinderDocumentTargetPanel::reject()
{
    // Escape is the Cancel button.
    if (m_action)
        m_action(m_cancel);
    else
        QDialog::reject();
}
