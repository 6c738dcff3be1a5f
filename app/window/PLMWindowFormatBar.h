#pragma once

#include "app/PlumenerExport.h"
#include "app/window/PLMWindowOwners.h"
#include "platform/foundation/NotificationCenter.h"

#include <functional>
#include <memory>

class JXTextFormatBarController;
class PLMWindowSidebars;
class QWidget;

// The project window's format bar, above the editors and the inspector: made once the window has the holder it
// goes over, shown as the project's UI state says; the window hears of each change (and keeps the UI state in
// step). Main thread only.
class PLM_EXPORT PLMWindowFormatBar final : public PLMFormatBarToggle {
public:
    struct Hooks {
        // Whether the bar shows when it is made (the project's UI state; shown without a project).
        std::function<bool()> initiallyShown;
        // The bar has been shown or hidden (the project's UI state follows).
        std::function<void(bool shows)> shownDidChange;
    };

    explicit PLMWindowFormatBar(Hooks hooks);
    // The window's bar: the sidebars' header bars take their look from whether it shows, and are told first.
    PLMWindowFormatBar(PLMWindowSidebars& sidebars, Hooks hooks);
    ~PLMWindowFormatBar();
    PLMWindowFormatBar(const PLMWindowFormatBar&) = delete;
    PLMWindowFormatBar& operator=(const PLMWindowFormatBar&) = delete;

    // Makes the bar over the holder (once; nothing without a holder).
    void setUpFormatBar(QWidget* holder);
    JXTextFormatBarController* formatBarController() const { return m_formatBar.get(); }
    bool showsFormatBar() const override;
    void setShowsFormatBar(bool shows);
    void toggleFormatBar() override;

private:
    PLMWindowSidebars* m_sidebars = nullptr;
    Hooks m_hooks;
    std::unique_ptr<JXTextFormatBarController> m_formatBar;
    platform::ObserverToken m_formatBarToggled;
};
