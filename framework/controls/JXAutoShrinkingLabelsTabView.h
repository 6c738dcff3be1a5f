#pragma once

#include "framework/AppKitExport.h"

#include <QTabWidget>

// A tab view whose tab labels shrink (in a translated interface) until all tabs fit its width untruncated,
// once it is built. A tab view whose tab bar is hidden is left alone.
class JX_EXPORT JXAutoShrinkingLabelsTabView : public QTabWidget {
    Q_OBJECT
public:
    explicit JXAutoShrinkingLabelsTabView(QWidget* parent = nullptr);

    virtual void awakeFromNib();
    void updateLabelFont();
    // The width the tabs take with their labels untruncated, at the tab bar's font.
    double minimumTabsWidth() const;
};
