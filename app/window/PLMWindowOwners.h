#pragma once

#include <QString>
#include <QVariantMap>
#include <memory>

class PLMBinderDocument;
class QObject;
class QWidget;
namespace platform {
class Menu;
class SegmentedControl;
} // namespace platform

// What a project window's owners ask of the owners made after them, each face answered by that owner itself
// (so that no owner includes the header of one made later, and none is in a cycle with another).

// The toolbar (PLMWindowToolbar): brought up to date, its view-mode control, its search field when it shows one,
// and its pop-up menus by item identifier.
class PLMWindowToolbarControls {
public:
    virtual void updateToolbar() = 0;
    virtual platform::SegmentedControl* viewModeSegmentedControl() const = 0;
    virtual QWidget* toolbarSearchFieldIfShown() const = 0;
    virtual platform::Menu* toolbarPlatformMenu(const QString& identifier) const = 0;

protected:
    ~PLMWindowToolbarControls() = default;
};

// The format bar (PLMWindowFormatBar).
class PLMFormatBarToggle {
public:
    virtual bool showsFormatBar() const = 0;
    virtual void toggleFormatBar() = 0;

protected:
    ~PLMFormatBarToggle() = default;
};

// The sidebars (PLMWindowSidebars): the inspector shown (sliding in over a full screen), keyed when asked.
class PLMInspectorRevealing {
public:
    virtual void revealInspectorIfNecessaryAndMakeKey(bool makeKey) = 0;

protected:
    ~PLMInspectorRevealing() = default;
};

// The item commands (PLMWindowItemCommands): choosing the file an alias item stands for.
class PLMAliasSourceChanging {
public:
    virtual void changeAliasSourceLocationForBinderDocument(const std::shared_ptr<PLMBinderDocument>& item) = 0;

protected:
    ~PLMAliasSourceChanging() = default;
};

// The full screen (PLMWindowFullScreen): whether the window is in full screen, and its slide-in sidebars
// (PLMSlideInSidebars; null before the window has loaded).
class PLMFullScreenState {
public:
    virtual bool windowIsFullScreen() const = 0;
    virtual QObject* slideInSidebars() const = 0;

protected:
    ~PLMFullScreenState() = default;
};

// The layouts (PLMWindowLayouts): whether a layout is being applied, the window's arrangement as a layout, and
// applying one (with Option held the layout's full-screen state is left alone).
class PLMLayoutLoading {
public:
    virtual bool isLoadingLayout() const = 0;
    virtual QVariantMap currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
        bool includeCorkboardAndOutliner, bool includeMetaDataAppearance) const = 0;
    virtual void loadLayout_optionKeyHeld(const QVariantMap& layout, bool optionHeld) = 0;

protected:
    ~PLMLayoutLoading() = default;
};

// Where an owner finds the ones made after it. The window controller makes its owners one after the other as it
// is made (the editors, the sidebars, the format bar, the toolbar, the full screen, the layouts and the item
// commands); an owner is handed the ones made before it directly, and this for the ones made after it. The
// controller sets each here as it makes it and takes them out again as it goes, so that an owner still asking
// while the window goes away finds none (each is null before and after). It holds no owner.
class PLMWindowOwners {
public:
    PLMInspectorRevealing* sidebars() const { return m_sidebars; }
    PLMFormatBarToggle* formatBar() const { return m_formatBar; }
    PLMWindowToolbarControls* toolbar() const { return m_toolbar; }
    PLMFullScreenState* fullScreen() const { return m_fullScreen; }
    PLMLayoutLoading* layouts() const { return m_layouts; }
    PLMAliasSourceChanging* itemCommands() const { return m_itemCommands; }

    void setSidebars(PLMInspectorRevealing* sidebars) { m_sidebars = sidebars; }
    void setFormatBar(PLMFormatBarToggle* formatBar) { m_formatBar = formatBar; }
    void setToolbar(PLMWindowToolbarControls* toolbar) { m_toolbar = toolbar; }
    void setFullScreen(PLMFullScreenState* fullScreen) { m_fullScreen = fullScreen; }
    void setLayouts(PLMLayoutLoading* layouts) { m_layouts = layouts; }
    void setItemCommands(PLMAliasSourceChanging* itemCommands) { m_itemCommands = itemCommands; }

private:
    PLMInspectorRevealing* m_sidebars = nullptr;
    PLMFormatBarToggle* m_formatBar = nullptr;
    PLMWindowToolbarControls* m_toolbar = nullptr;
    PLMFullScreenState* m_fullScreen = nullptr;
    PLMLayoutLoading* m_layouts = nullptr;
    PLMAliasSourceChanging* m_itemCommands = nullptr;
};
