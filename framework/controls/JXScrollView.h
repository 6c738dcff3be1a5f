#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/ScrollView.h"

// A document view told after its enclosing JXScrollView scrolled.
class JX_EXPORT JXScrollingDocumentView {
public:
    virtual ~JXScrollingDocumentView() = default;
    virtual void enclosingScrollViewDidScroll() = 0;
};

// The framework's scroll view. Scrolling can be suspended for one pass of the event loop: while
// disableScrolling is set every scroll request is dropped (the bars go back to the clip view's position)
// and the flag clears itself on the next pass. After every scroll that happens the document view hears of
// it, and shown line-number rulers are redrawn once per pass however many scrolls it held.
class JX_EXPORT JXScrollView : public platform::ScrollView {
    Q_OBJECT
public:
    explicit JXScrollView(QWidget* parent = nullptr);
    ~JXScrollView() override;

    bool disableScrolling() const { return m_disableScrolling; }
    void setDisableScrolling(bool disable) { m_disableScrolling = disable; }

    void scrollClipViewToPoint(platform::ClipView& clipView, QPointF point) override;
    // Scrolling on again, the bars back at the clip view's position.
    void restoreScrolling();
    virtual void redisplayVerticalLineNumberingRulerAfterScroll();
    virtual void redisplayHorizontalLineNumberingRulerAfterScroll();

private:
    bool m_disableScrolling = false;
};
