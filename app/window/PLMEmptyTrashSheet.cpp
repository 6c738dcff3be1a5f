/*
 * Lays out a question with a progress bar that stays hidden at first and two buttons, and hands
 * each click to one stored action. The button box is not connected to accept or reject, so a click
 * on a button does not close the dialog by itself; the action has to end it. startProgress and
 * stopProgress switch the same bar between busy and idle.
 */
#include "app/window/PLMEmptyTrashSheet.h"

#include "platform/foundation/Localized.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

PLMEmptyTrashSheet::PLMEmptyTrashSheet(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("emptyTrashSheet"));
    setWindowTitle(platform::localized("Empty Trash"));
    auto* layout = new QVBoxLayout(this);
    auto* message = new QLabel(platform::localized("Are you sure you want to empty the Trash?"), this);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    layout->addWidget(message);
    auto* information = new QLabel(
        platform::localized("All items in the Trash and their files will be deleted. This action cannot be undone."),
        this);
    information->setWordWrap(true);
    layout->addWidget(information);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("emptyTrashProgressIndicator"));
    // A range of 0 to 1 with value 0 is an idle bar; startProgress uses 0 to 0, which Qt draws as
    // a busy one.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    // Shown only while the deletion runs: idle, it would look like an empty text box.
    m_progress->setVisible(false);
    layout->addWidget(m_progress);

    auto* buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(platform::localized("Cancel"), QDialogButtonBox::RejectRole);
    m_cancel->setProperty("tag", 0);
    m_empty = buttons->addButton(platform::localized("Empty Trash"), QDialogButtonBox::AcceptRole);
    m_empty->setProperty("tag", 1);
    m_empty->setDefault(true);
    layout->addWidget(buttons);
    // The action is looked up at the click, so it can be set after construction; until then a
    // click does nothing.
    for (QPushButton* button : {m_empty.data(), m_cancel.data()})
        QObject::connect(button, &QPushButton::clicked, this, [this, button] {
            if (m_action)
                m_action(button);
        });
}

void PLMEmptyTrashSheet::startProgress()
{
    // Indeterminate while the deletion runs.
    m_progress->setRange(0, 0);
    m_progress->setVisible(true);
}

void PLMEmptyTrashSheet::stopProgress()
{
    // The range goes back to a real one, which ends the busy animation.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setVisible(false);
}
