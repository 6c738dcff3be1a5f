// The stand-in for the framework's segmented text tab control: one flat checkable button per tab.
#include "app/preferences/PLMSegmentedTabControl.h"

#include "platform/foundation/NotificationCenter.h"

#include <QButtonGroup>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPointer>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

namespace plmsegmentedtabcontrol {

// Shows a tab view's tabs as a row of flat buttons and keeps the two in step. The tab view holds
// the selection; the buttons only mirror it through showSelection, and a button's id in the group
// is its tab index. A user's click goes through clickSegment, which posts the notifications around
// the change, while setSelectedSegmentIndex and direct changes to the tab view move the selection
// silently. Without a tab view the index is -1 and the width 0.
class StandInSegmentedTabControl : public QWidget, public PLMSegmentedTabControl {
public:
    explicit StandInSegmentedTabControl(QWidget* parent)
        : QWidget(parent)
        , m_buttons(new QButtonGroup(this))
    {
        setObjectName(QStringLiteral("segmentedTabControl"));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_buttons->setExclusive(true);
        // idClicked fires for clicks but not for setChecked, so showSelection can check a button
        // without coming back through clickSegment and posting notifications.
        QObject::connect(m_buttons, &QButtonGroup::idClicked, this, [this](int index) { clickSegment(index); });
    }

    QWidget* view() override { return this; }

    void setTabView(QTabWidget* tabView) override
    {
        m_tabView = tabView;
        // buttons() returns a copy of the list, so buttons can be removed and deleted while
        // looping. The old ones must go first, because the new buttons reuse ids from 0.
        for (QAbstractButton* button : m_buttons->buttons()) {
            m_buttons->removeButton(button);
            delete button;
        }
        if (!tabView)
            return;
        // The cast holds because the constructor installs a QHBoxLayout and nothing here replaces
        // it.
        auto* row = static_cast<QHBoxLayout*>(layout());
        for (int index = 0; index < tabView->count(); ++index) {
            auto* button = new QToolButton(this);
            button->setText(tabView->tabText(index));
            button->setCheckable(true);
            button->setAutoRaise(true);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            // The id must equal the tab index: clickSegment gets it as the index to select, and
            // showSelection looks the button up by it.
            m_buttons->addButton(button, index);
            row->addWidget(button);
        }
        // Catches selection changes made on the tab view directly, which would otherwise leave the
        // wrong button checked.
        QObject::connect(tabView, &QTabWidget::currentChanged, this, [this] { showSelection(); });
        showSelection();
    }

    qint64 selectedSegmentIndex() const override { return m_tabView ? m_tabView->currentIndex() : -1; }

    void setSelectedSegmentIndex(qint64 index) override
    {
        if (m_tabView)
            m_tabView->setCurrentIndex(int(index));
        // The tab view emits currentChanged only when the index really changes, so the buttons are
        // refreshed here for the other cases too.
        showSelection();
    }

    double minWidthToFitAllSegmentsWithMinSegmentWidth(double minimum) const override
    {
        const int count = m_tabView ? m_tabView->count() : 0;
        if (count == 0)
            return 0;
        const QFontMetricsF metrics(font());
        double widest = 30;
        for (int index = 0; index < count; ++index)
            widest = std::max(widest, metrics.horizontalAdvance(m_tabView->tabText(index)) + 10);
        // Rounding the label width up before multiplying gives all segments the same whole width.
        // With 3 tabs, a widest label of 52.4 and a minimum of 50, widest is 62.4, then 63, and
        // the result is 2 x 30 + 3 x 63 = 249; a minimum of 80 gives 60 + 240 = 300.
        widest = std::ceil(widest);
        return std::ceil((count - 1) * 30.0 + count * std::max(widest, minimum));
    }

    void clickSegment(qint64 index) override
    {
        if (!m_tabView || index < 0 || index >= m_tabView->count() || index == selectedSegmentIndex()) {
            // The exclusive group has already checked the clicked button by now, so a refused
            // click must put the check back on the selected tab.
            showSelection();
            return;
        }
        // This goes out while the tab view still shows the old tab, so the tab being left is the
        // selected one and the tab to come is in the user info.
        platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
        center.post(
            JXSegmentedTextTabControlWillChangeTabNotification, view(), {{QStringLiteral("ClickedTabIndex"), index}});
        m_tabView->setCurrentIndex(int(index));
        center.post(JXSegmentedTextTabControlDidChangeTabNotification, view());
        showSelection();
    }

private:
    void showSelection()
    {
        // With no selection the index is -1, for which the group has no button, so nothing
        // changes.
        if (QAbstractButton* button = m_buttons->button(int(selectedSegmentIndex())))
            button->setChecked(true);
    }

    QButtonGroup* m_buttons;
    // A QPointer becomes null when the tab view is destroyed first, and the control then behaves
    // as if it had none.
    QPointer<QTabWidget> m_tabView;
};

// A function-local static is built on first use, so setFactory works even when called during
// static initialisation of another source file.
PLMSegmentedTabControl::Factory& factory()
{
    static PLMSegmentedTabControl::Factory made;
    return made;
}

} // namespace plmsegmentedtabcontrol

PLMSegmentedTabControl* PLMSegmentedTabControl::make(QWidget* parent)
{
    if (const Factory& made = plmsegmentedtabcontrol::factory())
        return made(parent);
    return new plmsegmentedtabcontrol::StandInSegmentedTabControl(parent);
}

void PLMSegmentedTabControl::setFactory(Factory factory)
{
    plmsegmentedtabcontrol::factory() = std::move(factory);
}
