#pragma once

#include "framework/AppKitExport.h"

#include <QWidget>

// A container that replaces one subview by another with a sideways push.
class JX_EXPORT JXSlidingSuperview : public QWidget {
    Q_OBJECT
public:
    explicit JXSlidingSuperview(QWidget* parent = nullptr);
    ~JXSlidingSuperview() override;

    // The new view takes the old one's frame and slides in from the left (direction 1) or the right (any
    // other value), pushing the old one out; while the container is not on screen the replacement is made at
    // once. The old view leaves hidden and without a parent, its owner's to keep or delete.
    void replaceSubview_with_slideDirection(QWidget* oldView, QWidget* newView, int direction);
};
