#include "app/ports/PLMWindowPort.h"

#include "platform/appkit/Beep.h"
#include "platform/appkit/WindowController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QWidget>

PLMWindowPort::~PLMWindowPort() = default;

PLMWindowPort* PLMWindowPort::of(platform::WindowController* controller)
{
    return dynamic_cast<PLMWindowPort*>(controller);
}

PLMMainWindowServices::~PLMMainWindowServices() = default;
PLMBinderOutlineDocumentServices::~PLMBinderOutlineDocumentServices() = default;
PLMSynopsisFinderWindowServices::~PLMSynopsisFinderWindowServices() = default;
PLMSynopsisFinderPanel::~PLMSynopsisFinderPanel() = default;
PLMFormattingFinderServices::~PLMFormattingFinderServices() = default;
PLMCollectionSearchServices::~PLMCollectionSearchServices() = default;
PLMProjectSearchServices::~PLMProjectSearchServices() = default;
PLMProjectSearch::~PLMProjectSearch() = default;
PLMQuickSearchServices::~PLMQuickSearchServices() = default;
PLMToolbarSearchResults::~PLMToolbarSearchResults() = default;
PLMSnapshotChangeNavigation::~PLMSnapshotChangeNavigation() = default;

namespace {

PLMChooserToolbarItemMaker& installedChooserToolbarItemMaker()
{
    static PLMChooserToolbarItemMaker maker;
    return maker;
}

PLMToolbarSearchResultsMaker& storedToolbarSearchResultsMaker()
{
    static PLMToolbarSearchResultsMaker maker;
    return maker;
}

PLMSnapshotChangeNavigationMaker& installedSnapshotChangeNavigationMaker()
{
    static PLMSnapshotChangeNavigationMaker maker;
    return maker;
}

} // namespace

void setSnapshotChangeNavigationMaker(PLMSnapshotChangeNavigationMaker maker)
{
    installedSnapshotChangeNavigationMaker() = std::move(maker);
}

const PLMSnapshotChangeNavigationMaker& snapshotChangeNavigationMaker()
{
    return installedSnapshotChangeNavigationMaker();
}

std::unique_ptr<PLMSnapshotChangeNavigation> makeSnapshotChangeNavigation()
{
    const PLMSnapshotChangeNavigationMaker& maker = installedSnapshotChangeNavigationMaker();
    return maker ? maker() : nullptr;
}

void setToolbarSearchResultsMaker(PLMToolbarSearchResultsMaker maker)
{
    storedToolbarSearchResultsMaker() = std::move(maker);
}

const PLMToolbarSearchResultsMaker& toolbarSearchResultsMaker()
{
    return storedToolbarSearchResultsMaker();
}

void setChooserToolbarItemMaker(PLMChooserToolbarItemMaker maker)
{
    installedChooserToolbarItemMaker() = std::move(maker);
}

const PLMChooserToolbarItemMaker& chooserToolbarItemMaker()
{
    return installedChooserToolbarItemMaker();
}

PLMInspectorServices::~PLMInspectorServices() = default;

PLMInspectorWindowServices::~PLMInspectorWindowServices() = default;

namespace {
PLMInspectorMaker& storedInspectorMaker()
{
    static PLMInspectorMaker maker;
    return maker;
}
} // namespace

void setInspectorMaker(PLMInspectorMaker maker)
{
    storedInspectorMaker() = std::move(maker);
}

const PLMInspectorMaker& inspectorMaker()
{
    return storedInspectorMaker();
}

void PLMInspectorServices::createPlumenerLink()
{
    platform::beep();
}

void PLMInspectorServices::updatePlumenerLinksToUseTargetTitles()
{
    platform::beep();
}

namespace {

// The window's inspector pane while the program installed none.
class EmptyInspector : public PLMInspectorServices {
public:
    explicit EmptyInspector(PLMInspectorWindowServices& window)
        : m_window(&window)
        , m_view(new QWidget())
    {
        m_view->setObjectName(QStringLiteral("inspectorView"));
    }
    ~EmptyInspector() override
    {
        // The view goes with the window that holds it; a view no window took goes with the inspector.
        if (m_view && !m_view->parentWidget())
            delete m_view;
    }
    QWidget* view() const override { return m_view; }
    bool isLocked() const override { return m_locked; }
    void setLocked(bool locked) override
    {
        if (locked == m_locked)
            return;
        m_locked = locked;
        platform::NotificationCenter::defaultCenter().post(
            PLMInspectorDidChangeLockedStateNotification, m_window->notificationObject());
    }
    PLMBinderDocumentPointer binderDocument() const override { return m_item; }
    void setBinderDocument(const PLMBinderDocumentPointer& item) override { m_item = item; }

private:
    PLMInspectorWindowServices* m_window;
    QPointer<QWidget> m_view;
    PLMBinderDocumentPointer m_item;
    bool m_locked = false;
};

} // namespace

std::unique_ptr<PLMInspectorServices> emptyInspector(PLMInspectorWindowServices& window)
{
    return std::make_unique<EmptyInspector>(window);
}
