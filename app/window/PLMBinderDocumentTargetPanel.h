#pragma once

#include "app/PlumenerExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <optional>

// The sheet that edits one item's writing target: the count and its type (tag 0 words, 1 characters), the
// overrun and allowance check boxes, the allowance, the minimum and the notification check box. Its buttons
// end it through the action they are given, with their tags: OK 1, Cancel 0.
class PLM_EXPORT PLMBinderDocumentTargetPanel : public QDialog {
public:
    explicit PLMBinderDocumentTargetPanel(QWidget* parent = nullptr);

    QLineEdit* targetTextField() const { return m_count; }
    QComboBox* countTypePopup() const { return m_countType; }
    QCheckBox* showOverrunButton() const { return m_showOverrun; }
    QCheckBox* showOverrunAllowanceButton() const { return m_showAllowance; }
    QLineEdit* overrunAllowanceTextField() const { return m_allowance; }
    QLineEdit* minimumTextField() const { return m_minimum; }
    QCheckBox* showNotificationsButton() const { return m_notify; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    void setButtonAction(std::function<void(QObject* sender)> action) { m_action = std::move(action); }

    // The count type tag selected in the pop-up; selecting one by tag.
    qint64 selectedCountType() const;
    void selectCountType(qint64 tag);
    // A field's whole number of at least 0 (an empty field counts 0); nothing for anything else.
    static std::optional<quint64> wholeNumberOf(const QLineEdit* field);
    // The first field that holds no whole number of at least 0, or null.
    QLineEdit* firstInvalidField() const;

    void reject() override;

private:
    QPointer<QLineEdit> m_count;
    QPointer<QComboBox> m_countType;
    QPointer<QCheckBox> m_showOverrun;
    QPointer<QCheckBox> m_showAllowance;
    QPointer<QLineEdit> m_allowance;
    QPointer<QLineEdit> m_minimum;
    QPointer<QCheckBox> m_notify;
    QPointer<QPushButton> m_ok;
    QPointer<QPushButton> m_cancel;
    std::function<void(QObject* sender)> m_action;
};
