#pragma once

#include "framework/AppKitExport.h"

#include <QAbstractButton>
#include <QPointer>
#include <QWidget>

// A table cell view with a button in it.
class JX_EXPORT JXButtonCellView : public QWidget {
    Q_OBJECT
public:
    explicit JXButtonCellView(QWidget* parent = nullptr);
    ~JXButtonCellView() override;

    // Not owned (the cell's child).
    QAbstractButton* button() const { return m_button; }
    void setButton(QAbstractButton* button) { m_button = button; }

private:
    QPointer<QAbstractButton> m_button;
};
