#pragma once

class PLMWindowFormatBar;
class PLMWindowFullScreen;
class PLMWindowItemCommands;
class PLMWindowLayouts;
class PLMWindowSidebars;
class PLMWindowToolbar;

// Where a project window's owners find the ones made after them. The window controller makes its owners one
// after the other as it is made (the editors, the sidebars, the format bar, the toolbar, the full screen, the
// layouts and the item commands); an owner is handed the ones made before it directly, and this for the ones
// made after it. The controller sets each here as it makes it and takes it out again as it destroys it, so an
// owner still asking while the window goes away finds none (each is null before and after). It holds no owner.
class PLMWindowOwners {
public:
    PLMWindowSidebars* sidebars() const { return m_sidebars; }
    PLMWindowFormatBar* formatBar() const { return m_formatBar; }
    PLMWindowToolbar* toolbar() const { return m_toolbar; }
    PLMWindowFullScreen* fullScreen() const { return m_fullScreen; }
    PLMWindowLayouts* layouts() const { return m_layouts; }
    PLMWindowItemCommands* itemCommands() const { return m_itemCommands; }

    void setSidebars(PLMWindowSidebars* sidebars) { m_sidebars = sidebars; }
    void setFormatBar(PLMWindowFormatBar* formatBar) { m_formatBar = formatBar; }
    void setToolbar(PLMWindowToolbar* toolbar) { m_toolbar = toolbar; }
    void setFullScreen(PLMWindowFullScreen* fullScreen) { m_fullScreen = fullScreen; }
    void setLayouts(PLMWindowLayouts* layouts) { m_layouts = layouts; }
    void setItemCommands(PLMWindowItemCommands* itemCommands) { m_itemCommands = itemCommands; }

private:
    PLMWindowSidebars* m_sidebars = nullptr;
    PLMWindowFormatBar* m_formatBar = nullptr;
    PLMWindowToolbar* m_toolbar = nullptr;
    PLMWindowFullScreen* m_fullScreen = nullptr;
    PLMWindowLayouts* m_layouts = nullptr;
    PLMWindowItemCommands* m_itemCommands = nullptr;
};
