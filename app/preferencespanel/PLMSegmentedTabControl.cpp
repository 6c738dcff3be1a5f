/*
 * Adapts the framework's segmented text tab control to the interface the preferences window uses,
 * and decides which implementation a caller gets. make() looks at one factory kept for the whole
 * process and falls back to the framework's control when it is empty. Setting a factory therefore
 * affects only controls made afterwards.
 */
#include "app/preferencespanel/PLMSegmentedTabControl.h"

#include <QTabWidget>

namespace plmsegmentedtabcontrol {

// The framework's control behind the preferences window's interface.
class FrameworkSegmentedTabControl : public JXSegmentedTextTabControl, public PLMSegmentedTabControl {
public:
    explicit FrameworkSegmentedTabControl(QWidget* parent)
        : JXSegmentedTextTabControl(parent)
    {
    }

    QWidget* view() override { return this; }
    // Both bases declare these names, so the call is qualified: unqualified, it would call this
    // override again without end.
    void setTabView(QTabWidget* tabView) override { JXSegmentedTextTabControl::setTabView(tabView); }
    qint64 selectedSegmentIndex() const override { return JXSegmentedTextTabControl::selectedSegmentIndex(); }
    void setSelectedSegmentIndex(qint64 index) override { JXSegmentedTextTabControl::setSelectedSegmentIndex(index); }
    double minWidthToFitAllSegmentsWithMinSegmentWidth(double minimum) const override
    {
        return JXSegmentedTextTabControl::minWidthToFitAllSegmentsWithMinSegmentWidth(minimum);
    }
    void clickSegment(qint64 index) override { JXSegmentedTextTabControl::clickSegment(index); }
};

PLMSegmentedTabControl::Factory& factory()
{
    // A local static is built on first use, so a factory can be set even while other statics are
    // still being initialised.
    static PLMSegmentedTabControl::Factory made;
    return made;
}

} // namespace plmsegmentedtabcontrol

PLMSegmentedTabControl* PLMSegmentedTabControl::make(QWidget* parent)
{
    // An empty std::function tests false, which is how setFactory({}) brings the framework's
    // control back.
    if (const Factory& made = plmsegmentedtabcontrol::factory())
        return made(parent);
    return new plmsegmentedtabcontrol::FrameworkSegmentedTabControl(parent);
}

void PLMSegmentedTabControl::setFactory(Factory factory)
{
    plmsegmentedtabcontrol::factory() = std::move(factory);
}
