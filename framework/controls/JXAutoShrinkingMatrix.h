#pragma once

#include "framework/AppKitExport.h"

#include <QWidget>

// A group of buttons (radio buttons, check boxes) whose titles shrink to fit (in a translated interface)
// once the group is built: each button's title rectangle is taken for the whole group's bounds. The buttons
// are the group's child buttons, row by row in a grid layout, else in the order of the children.
class JX_EXPORT JXAutoShrinkingMatrix : public QWidget {
    Q_OBJECT
public:
    explicit JXAutoShrinkingMatrix(QWidget* parent = nullptr);

    virtual void awakeFromNib();
    QList<QAbstractButton*> cells() const;
};
