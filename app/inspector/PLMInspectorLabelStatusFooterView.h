#pragma once

#include "app/PlumenerExport.h"
#include "framework/controls/JXHeaderFooterView.h"

#include <QComboBox>
#include <QPointer>

// The footer bar holding the label and status pop-ups side by side, each half of the bar less a 3-point gap,
// with a thin divider in the middle.
class PLM_EXPORT PLMInspectorLabelStatusFooterView : public JXHeaderFooterView {
    Q_OBJECT
public:
    explicit PLMInspectorLabelStatusFooterView(QWidget* parent = nullptr);

    QComboBox* labelButton() const { return m_labelButton; }
    QComboBox* statusButton() const { return m_statusButton; }
    // The pop-ups become children of the bar.
    void setLabelButton(QComboBox* button);
    void setStatusButton(QComboBox* button);
    QWidget* centerDivider() const { return m_centerDivider; }
    // Device white 0.86, or the tertiary label colour in the dark appearance.
    QColor dividerColor() const;

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void layoutButtons();
    void updateDividerColor();

    QPointer<QComboBox> m_labelButton;
    QPointer<QComboBox> m_statusButton;
    QPointer<QWidget> m_centerDivider;
};
