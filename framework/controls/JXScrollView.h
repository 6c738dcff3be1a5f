#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/ScrollView.h"

// A document view told after its enclosing JXScrollView scrolled.
class JX_EXPORT JXScrollingDocumentView {
public:
    virtual ~JXScrollingDocumentView() = default;
    virtual void enclosingScrollViewDidScroll() = 0;
};

// The framework's scroll view: scrolling can be switched off for a while (a scroll asked for meanwhile is
// undone on the next pass), and the document view hears of every scroll.
class JX_EXPORT JXScrollView : public platform::ScrollView {
    Q_OBJECT
public:
    explicit JXScrollView(QWidget* parent = nullptr);
    ~JXScrollView() override;

    bool isScrollingEnabled() const { return m_scrollingEnabled; }
    void setScrollingEnabled(bool enabled) { m_scrollingEnabled = enabled; }

    // Scrolls, then tells the document view (when it listens); while scrolling is off, nothing scrolls and
    // the bars go back to the clip view's position on the next pass.
    void scrollClipViewToPoint(platform::ClipView& clipView, QPointF point) override;
    void restoreScrolling();

private:
    bool m_scrollingEnabled = true;
};
