#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/SplitView.h"

// A split view that draws no dividers at all: what lies behind them shows.
class JX_EXPORT JXWhiteSplitView : public platform::SplitView {
    Q_OBJECT
public:
    explicit JXWhiteSplitView(QWidget* parent = nullptr);
    ~JXWhiteSplitView() override;

protected:
    bool drawsDividers() const override { return true; }
    void drawDividerInRect(QPainter& painter, const QRect& rect, int dividerIndex) override;
};
