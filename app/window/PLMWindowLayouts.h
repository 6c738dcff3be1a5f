#pragma once

#include "app/PlumenerExport.h"
#include "app/window/PLMWindowOwners.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PLMBinderDocument;
class PLMDocumentViewController;
class PLMEditorPaneWindowPort;
class PLMWindowEditors;
class PLMWindowFormatBar;
class PLMWindowFullScreen;
class PLMWindowPort;
class PLMWindowSidebars;
class PLMWindowToolbar;
class QObject;
class QWidget;

namespace platform {
class CommandRegistry;
class MenuItem;
struct MenuItemState;
class WindowController;
} // namespace platform

// A project window's layouts: its arrangement captured as a dictionary (the content of a ".plmlayout" file)
// and applied again, the seven built-in layouts, the window's layout commands, and what the layouts panel
// reads of the window. Made with the window controller; main thread only.
class PLM_EXPORT PLMWindowLayouts final : public PLMLayoutLoading {
public:
    using BinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
    using BinderDocumentList = QList<BinderDocumentPointer>;

    // What only the window answers: the inspector's pane (its width counts when the window widens), and showing
    // the application's layouts panel.
    struct Hooks {
        std::function<QWidget*()> inspectorPane;
        std::function<void()> showLayoutsPanel;
    };

    // The editors and the split, the sidebars (the collections and the windowed search), the format bar, the
    // toolbar and the full screen are the window's owners the layouts arrange.
    PLMWindowLayouts(platform::WindowController& window, PLMWindowPort& project, PLMEditorPaneWindowPort& panes,
        PLMWindowEditors& editors, PLMWindowSidebars& sidebars, PLMWindowFormatBar& formatBar,
        PLMWindowToolbar& toolbar, PLMWindowFullScreen& fullScreen, Hooks hooks);
    ~PLMWindowLayouts();
    PLMWindowLayouts(const PLMWindowLayouts&) = delete;
    PLMWindowLayouts& operator=(const PLMWindowLayouts&) = delete;

    // The layouts of the window the controller stands for (null before its window has loaded).
    static PLMWindowLayouts* of(const platform::WindowController* controller);

    // The arrangement of the window as a view layout, and the whole layout settings (the content of a
    // ".plmlayout" file without its title and picture).
    QVariantMap currentViewLayout() const;
    void loadViewLayout(const QVariantMap& viewLayout);
    QVariantMap currentLayoutSettingsIncludingCorkboardAndOutlinerSettings_andMetaDataAppearanceOptions(
        bool includeCorkboardAndOutliner, bool includeMetaDataAppearance) const override;
    // Applies layout settings (checked first: wrong values count as missing). With Option held the layout's
    // full-screen state is left alone.
    void loadLayout(const QVariantMap& layout);
    void loadLayout_optionKeyHeld(const QVariantMap& layout, bool optionHeld) override;
    // The Layouts menu's item: its represented object is the layout file's path.
    void loadSelectedLayout(QObject* sender);
    bool loadLayoutFileAtPath(const QString& path);
    bool isLoadingLayout() const override { return m_isLoadingLayout; }
    // The picture of the window for a saved layout: TIFF, its longest side 300 pixels.
    std::optional<QByteArray> currentScreenshotTIFFData() const;
    // Corkboard and outliner settings of one editor as a layout stores them.
    QVariantMap corkboardSettingsOfEditor(const PLMDocumentViewController& editor) const;
    void loadCorkboardSettings_forEditor(const QVariantMap& settings, PLMDocumentViewController& editor);
    // The hook through which a docked copyholder gives and takes its pane frames (the copyholder's own
    // split frames by default).
    using CopyholderFrames = std::function<QStringList(const PLMDocumentViewController&)>;
    using CopyholderRestore = std::function<void(PLMDocumentViewController&, const QStringList&)>;
    void setCopyholderFrameHooks(CopyholderFrames frames, CopyholderRestore restore);

    // "Default", "Three-Pane (Outline)", "Three-Pane (Corkboard)", "Editor Only", "Corkboard Only", "Centered
    // Outline", "Dual Navigation": tags 0 to 6, action "loadBuiltInLayout".
    static std::vector<std::unique_ptr<platform::MenuItem>> builtInLayoutsMenuItems();
    void loadBuiltInLayout(qint64 type);
    // Widens the window (within its screen) until the focused editor, or the two editors side by side, have
    // the widths given.
    void adjustWindowWidthForMinLeftEditorWidth_minRightEditorWidth(int left, int right);

    // The window's layout commands: full screen, the built-in and saved layouts, the layouts panel.
    void registerCommands(platform::CommandRegistry& registry);

private:
    void resetDefaultsForBuildInLayoutType(qint64 type);
    BinderDocumentList defaultGroupContentForBuiltInLayoutType(qint64 type) const;
    BinderDocumentList existingSingleDocOrMultipleTextsForLoadingInBuiltInLayoutEditorWithViewMode(
        unsigned* viewMode) const;
    BinderDocumentList existingGroupDocumentsForLoadingInBuiltInLayoutWithPreferredViewMode(unsigned mode) const;
    BinderDocumentPointer defaultSingleDocumentToLoadInBuiltInLayoutEditor() const;
    QVariantMap currentCorkboardAndOutlinerSettingsForBuiltInLayoutCache() const;
    void cacheOutlinerAndCorkboardSettingsWithBeforeSettings(const QVariantMap& before);
    void loadDefaultLayout();
    void loadEditorOnlyLayout();
    void loadCorkboardOnlyLayoutWithDefaultGroupContent(const BinderDocumentList& group);
    void loadCenteredOutlineLayoutWithDefaultGroupContent(const BinderDocumentList& group);
    void loadThreePaneLayoutWithCorkboard_defaultGroupContent(bool corkboard, const BinderDocumentList& group);
    void loadDualNavigationLayoutWithDefaultGroupContent(const BinderDocumentList& group);
    QStringList copyholderFramesOf(const PLMDocumentViewController& editor) const;
    void restoreCopyholderFrames(PLMDocumentViewController& editor, const QStringList& frames) const;

    platform::WindowController& m_window;
    PLMWindowPort& m_project;
    PLMEditorPaneWindowPort& m_panes;
    PLMWindowEditors& m_editors;
    PLMWindowSidebars& m_sidebars;
    PLMWindowFormatBar& m_formatBar;
    PLMWindowToolbar& m_toolbar;
    PLMWindowFullScreen& m_fullScreen;
    Hooks m_hooks;

    bool m_isLoadingLayout = false;
    // Corkboard geometry the corkboard views do not keep themselves, by editor autosave name.
    QHash<QString, QVariantMap> m_corkboardGeometry;
    CopyholderFrames m_copyholderFrames;
    CopyholderRestore m_copyholderRestore;
};
