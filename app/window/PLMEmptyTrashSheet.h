#pragma once

#include "app/PlumenerExport.h"

#include <QDialog>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <functional>

// The sheet that asks before everything in the Trash is deleted: "Empty Trash" (tag 1) confirms, "Cancel"
// (tag 0) does not; the progress bar runs while the items are deleted.
class PLM_EXPORT PLMEmptyTrashSheet : public QDialog {
public:
    explicit PLMEmptyTrashSheet(QWidget* parent = nullptr);

    QPushButton* emptyButton() const { return m_empty; }
    QPushButton* cancelButton() const { return m_cancel; }
    QProgressBar* progressIndicator() const { return m_progress; }
    // What the buttons do (the window controller ends the sheet with the sender's tag).
    void setButtonAction(std::function<void(QObject* sender)> action) { m_action = std::move(action); }
    void startProgress();
    void stopProgress();

private:
    QPointer<QPushButton> m_empty;
    QPointer<QPushButton> m_cancel;
    QPointer<QProgressBar> m_progress;
    std::function<void(QObject*)> m_action;
};
