#pragma once

#include "app/PlumenerExport.h"
#include "framework/styles/JXTextFormatBarController.h"

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace platform {
struct Notification;
class TextView;
} // namespace platform

class JXAttributesChangingTextView;
class PLMAppearancePane;
class JXFontChoosingView;
class PLMSegmentedTabControl;
class QAction;
class QCheckBox;
class QComboBox;
class QDialog;
class QKeySequenceEdit;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QWidget;

// The preferences window: seven panes chosen from its toolbar, each control bound to its preference
// through the shared defaults controller (a change of the preference from anywhere shows in the control),
// and the few controls that cannot be bound: the separators table, the sample text of new editor text, the
// scratchpad's shortcut and the fonts. Built on first showing; the pane shown survives closing.
class PLM_EXPORT PLMPreferencesWindow : public JXTextFormatBarControllerDelegate {
public:
    enum Pane : qint64 {
        GeneralPane = 0,
        EditingPane,
        BehaviorsPane,
        AppearancePane,
        AutoCorrectPane,
        ImportExportPane,
        BackupPane,
        PaneCount
    };
    struct PaneInfo {
        const char* title; // the window's title while the pane shows
        const char* label; // the toolbar item's
        const char* identifier;
        const char* iconName; // freedesktop theme icon; a drawn one without it
    };
    static const std::array<PaneInfo, PaneCount>& panes();
    // The separators table's rows: name, type key and custom-text key.
    struct SeparatorRow {
        const char* name;
        const char* typeKey;
        const char* customKey;
    };
    static const std::array<SeparatorRow, 4>& separatorRows();
    // The Behaviors list: titles (sorted, case-insensitively) and their tab identifiers.
    static QList<std::pair<QString, QString>> behaviorsEntries();
    // The pane a preference's control is placed in (and the tab of the General and Behaviors panes).
    static qint64 paneForKey(const QString& key);
    static QString behaviorsTabForKey(const QString& key);
    // The keys that get a generated control: those with a boolean, number or text default that a user sets.
    static QStringList boundKeys();
    // The scratchpad shortcut's stored form: the key code and the modifier flags (256 Ctrl as the command
    // key, 512 Shift, 2048 Alt, 4096 Meta); nothing for a key without a code or without a modifier.
    static std::optional<std::pair<qint64, qint64>> keyCodeAndFlagsForKeySequence(const QKeySequence& sequence);

    PLMPreferencesWindow();
    ~PLMPreferencesWindow() override;
    PLMPreferencesWindow(const PLMPreferencesWindow&) = delete;
    PLMPreferencesWindow& operator=(const PLMPreferencesWindow&) = delete;

    QMainWindow* window() const { return m_window.get(); }
    QToolBar* toolbar() const { return m_toolbar; }
    QAction* toolbarAction(qint64 tag) const;
    QScrollArea* contentScrollView() const { return m_contentScrollView; }
    QWidget* paneView(qint64 tag) const;
    qint64 currentViewTag() const { return m_currentViewTag; }

    void showWindow();
    // Shows the pane; a tag outside 0 to 6 logs and changes nothing, and the pane shown already stays as it
    // is. The window keeps its top edge and is never taller than the screen allows (the pane then scrolls).
    bool loadPreferenceViewWithTag(qint64 tag);
    // The window's frame for a pane of that height: the top edge kept, never taller than the screen allows.
    QRect frameForPaneHeight(int paneHeight) const;
    void fitWindowToPaneHeight(int paneHeight, bool animate);
    // What the window's own geometry may take for the whole window (title bar included) to stay on the screen.
    QRect visibleContentArea() const;
    // The first showing centres the window near the top of the screen; later ones keep it inside.
    void placeOnScreen();
    void keepInsideScreen();
    void updatePreferenceViewWithTag(qint64 tag);

    // The control bound to a generated preference, if any.
    QWidget* controlForKey(const QString& key) const;
    PLMAppearancePane* appearancePane() const { return m_appearancePane.get(); }
    QListWidget* generalContentsList() const { return m_generalList; }
    QListWidget* behaviorsContentsList() const { return m_behaviorsList; }
    QStackedWidget* behaviorsTabView() const { return m_behaviorsTabs; }
    QString selectedBehaviorsTab() const;

    // Separators.
    QTableWidget* separatorsTableView() const { return m_separatorsTable; }
    QComboBox* separatorTypePopUp(int row) const;
    QLineEdit* customSeparatorField(int row) const;
    void changeSeparatorType(int row, qint64 tag);
    void changeCustomSeparator(int row, const QString& text);

    // Sample text of new editor text.
    JXAttributesChangingTextView* editorAttributesTextView() const { return m_sampleTextView; }
    JXTextFormatBarController* formatBarController() const { return m_formatBar.get(); }
    void updateTextAttributes();
    void sampleTextDidChange();

    // Actions beside the sample: the formatting of a text in another window, the styles of new projects and
    // the default zoom.
    platform::TextView* firstRespondingTextViewInAnotherWindow() const;
    void applyCurrentTextAttributesToEditor();
    void orderFrontStylesSettingsSheet();
    // The buttons that need a project in front are enabled only while one is open.
    void updateProjectButtons();
    QDialog* stylesSettingsSheet() const { return m_stylesSheet; }
    void closeStylesSettingsSheet();
    QComboBox* textScalePopUp() const { return m_textScalePopUp; }
    // A zoom in percent, or -1 to ask for another value.
    void changeTextScale(qint64 tag);

    // The plain-text extensions of the Import tab and the document converter of the Conversion tab.
    QTableWidget* importTextTypesTable() const { return m_importTextTypesTable; }
    void insertNewImportTextType();
    void removeSelectedImportTextTypes();
    void setUpAsposeConverters();

    // The scratchpad's shortcut.
    QKeySequenceEdit* shortcutRecorder() const { return m_shortcutRecorder; }
    void recordShortcut(const QKeySequence& sequence);

    // Fonts.
    JXFontChoosingView* fontChooser(const QString& key) const;
    void setUpFontBindings();
    void removeFontBindings();

    // The Editing and Import & Export panes' tabs, chosen from the row of text tabs in their headers.
    QTabWidget* editingTabView() const { return m_editingTabs; }
    PLMSegmentedTabControl* editingSegmentedControl() const { return m_editingSegmentedControl; }
    QWidget* editingHeaderView() const;
    QTabWidget* importExportTabView() const { return m_importExportTabs; }
    PLMSegmentedTabControl* importExportSegmentedControl() const { return m_importExportSegmentedControl; }
    QWidget* importExportHeaderView() const;
    // The natural heights of the import, export, sync and office-conversion tabs, measured once.
    const std::array<int, 4>& importExportViewHeights() const { return m_importExportHeights; }
    // Each header's tab row is as wide as its labels need (at least 80 points a segment for Editing, 68
    // for Import & Export), no wider than the header, and centred in it.
    void updateHeaderSegmentedControlWidthsForLanguages();
    void segmentedTabControlWillChangeTab(const platform::Notification& notification);
    void segmentedTabControlDidChangeTab(const platform::Notification& notification);

    // The switches that embolden titles can do something only when the font has a bold face: the binder's
    // follow the binder font, the outliner's the outliner title font (removing bold from titles without a
    // synopsis needs a title font heavier than regular).
    void updateBinderBoldAndItalicFontButtons();
    void updateOutlinerBoldAndItalicFontButtons();

    void updateUnboundControls();
    // The Manage menu of the toolbar: preference and theme files and their presets.
    QMenu* manageMenu() const { return m_manageMenu; }
    void fillManageMenu();
    // Asks, then reverts every preference to its default, keeping the two of the editor's light appearance
    // and the centred quick search.
    void resetDefaults();

    platform::TextView* textViewForTextFormatBarController(JXTextFormatBarController& controller) override;
    bool textFormatBarControllerCanEditUnfocussedTextView(JXTextFormatBarController& controller) override;

private:
    struct Controls;
    void buildWindow();
    void buildManageMenu();
    QWidget* buildGeneralPane();
    QWidget* buildEditingPane();
    QWidget* buildBehaviorsPane();
    QWidget* buildAppearancePane();
    QWidget* buildSimplePane(qint64 tag);
    QWidget* buildSeparatorsTab();
    QWidget* buildScratchPadTab();
    QWidget* buildFoldersTab();
    QWidget* buildFormattingTab();
    QWidget* buildEditorActionsRow();
    QWidget* buildImportTextTypesView();
    QWidget* buildConverterView();
    void reloadImportTextTypes();
    void storeImportTextTypes();
    void updateTextScaleTitle();
    QWidget* buildImportExportPane();
    QWidget* buildTabHeader(QWidget* pane, QTabWidget* tabView, PLMSegmentedTabControl*& control);
    void observeSegmentedTabControls();
    void addBoundControls(QWidget* page, const QStringList& keys);
    void refreshBoundControl(const QString& key);

    std::unique_ptr<QMainWindow> m_window;
    std::unique_ptr<Controls> m_controls;
    std::unique_ptr<JXTextFormatBarController> m_formatBar;
    std::unique_ptr<PLMAppearancePane> m_appearancePane;
    QToolBar* m_toolbar = nullptr;
    QMenu* m_manageMenu = nullptr;
    QScrollArea* m_contentScrollView = nullptr;
    std::array<QWidget*, PaneCount> m_panes {};
    std::array<QAction*, PaneCount> m_actions {};
    QListWidget* m_generalList = nullptr;
    QStackedWidget* m_generalTabs = nullptr;
    QListWidget* m_behaviorsList = nullptr;
    QStackedWidget* m_behaviorsTabs = nullptr;
    QTableWidget* m_separatorsTable = nullptr;
    JXAttributesChangingTextView* m_sampleTextView = nullptr;
    QKeySequenceEdit* m_shortcutRecorder = nullptr;
    QTabWidget* m_editingTabs = nullptr;
    PLMSegmentedTabControl* m_editingSegmentedControl = nullptr;
    QTabWidget* m_importExportTabs = nullptr;
    PLMSegmentedTabControl* m_importExportSegmentedControl = nullptr;
    std::array<int, 4> m_importExportHeights {};
    qint64 m_currentViewTag = -1;
    bool m_updatingSample = false;
    bool m_placedOnScreen = false;
    QDialog* m_stylesSheet = nullptr;
    QComboBox* m_textScalePopUp = nullptr;
    QTableWidget* m_importTextTypesTable = nullptr;
    bool m_reloadingImportTextTypes = false;
    // The text view that last had the focus in another window: where the formatting is taken from.
    QPointer<QWidget> m_lastOtherTextView;
};
