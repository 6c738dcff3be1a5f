#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformateditor/PLMCompileFormatOutputTypes.h"
#include "app/compileformateditor/PLMCompileFormatPaneHost.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/controls/PLMCompileSheetEditors.h"

#include "platform/appkit/ViewController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class PLMCompileDraftHelper;
class PLMCompileFormatEditorPane;
class PLMCompileFormatSectionLayoutsPane;
class PLMCompileFormatStylesPane;
class JXStylesManager;
class PLMOptionsController;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace platform {
enum class RectEdge;
class Popover;
class UndoManager;
} // namespace platform

// The compile format editor: shown in the compile window in place of its ordinary content while one format is
// edited. It holds a copy of the format's options (the compile window's own stay untouched until a save),
// lists the option panes of the shown output type, and saves the result as a ".plmformat" file into the
// project or the user's formats, or test-compiles with it. Panes bind their controls to the edited options
// through formatController() by key paths "selection.<key>".
class PLM_EXPORT PLMCompileFormatEditorController : public platform::ViewController,
                                                    public PLMCompileFormatEditorInterface,
                                                    public PLMCompileFormatPaneHost {
public:
    // Where a format is saved.
    enum Location : qint64 { UserFormats = 2, ProjectFormats = 3 };

    PLMCompileFormatEditorController();
    ~PLMCompileFormatEditorController() override;

    // Makes the compile window use this editor (at launch).
    static void install();

    // --- What the compile window calls ------------------------------------------------------------------------

    void setCompileDraftSheetController(PLMCompileDraftSheetPort* controller) override;
    QWidget* view() override { return platform::ViewController::view(); }
    QWidget* defaultFirstResponder() override;
    void setFormatCompileOptions_fileType_locationType_originalPath_baseFormatIdentifier_editedLayoutIdentifier(
        const QVariantMap& options, quint64 fileType, qint64 locationType, const QString& originalPath,
        const QString& baseFormatIdentifier, const QString& editedLayoutIdentifier) override;
    void setShowsUUIDPopover(bool shows) override;
    bool showsUUIDPopover() const { return m_showsUUIDPopover; }

    // --- Edited state shared by the panes -----------------------------------------------------------------------

    PLMCompileDraftSheetPort* compileDraftSheetController() const override { return m_sheet; }
    PLMCompileDraftHelper* compileDraftHelper() const override;
    const QVariantMap& formatCompileOptions() const override;
    const PLMOptionsRecordPointer& formatRecord() const override { return m_options; }
    PLMOptionsController& formatController() const override { return *m_formatController; }
    // Replaces the edited options by a copy (nothing given: an empty dictionary).
    void setFormatCompileOptions(const QVariantMap& options);
    void setOption(const QString& key, const QVariant& value) override;
    quint64 selectedFileType() const override { return m_selectedFileType; }
    qint64 saveLocationType() const { return m_saveLocationType; }
    void setSaveLocationType(qint64 location);
    qint64 originalLocationType() const { return m_originalLocationType; }
    const QString& editedFormatFilePath() const { return m_editedFormatFilePath; }
    const QString& originalFormatName() const { return m_originalFormatName; }
    const QString& baseFormatIdentifier() const override { return m_baseFormatIdentifier; }
    // The editor's own undo stack (font changes and pasted settings) and those of the pane's text views.
    platform::UndoManager& undoManager() const override { return *m_undoManager; }
    platform::UndoManager& textUndoManager(TextUndo which) const override { return *m_textUndoManagers.at(which); }
    // Which modifier keys count as held (tests replace it); the Option key is Alt.
    std::function<quint64()> modifierFlags;
    bool optionKeyHeld() const override;

    // --- Output types and pane list ------------------------------------------------------------------------------

    void setSelectedFileType(quint64 type);
    void changeFileType();
    void updateUIStatesForSelectedFileType();
    void updateViewList() override;
    void refreshViewList() { updateViewList(); }
    void updateFileTypesMenu();
    void updateAllowedFileFormatButtons();
    void updateEnabledFileFormats();
    void updateLegacyEbookFileTypeAvailability();
    void removeUnsupportedFileTypesIfNecessary();
    void showFileTypesPopover();
    // A check box of the allowed-types popover: its type and new state.
    void changeAvailableFileTypes(quint64 type, bool on);
    QList<quint64> supportedFileTypesExcludingUnavailableFromArray(const QList<quint64>& types) const;
    const QVariantMap& uiStateInfo() const override;
    void setUiStateInfo(const QVariantMap& info);
    const PLMOptionsRecordPointer& uiStateRecord() const override { return m_uiState; }
    const QVariantMap& allowedFileFormatsInfo() const { return m_allowedFileFormatsInfo; }
    void setAllowedFileFormatsInfo(const QVariantMap& info) { m_allowedFileFormatsInfo = info; }
    const QList<PLMCompileFormatOutputTypes::Pane>& viewList() const { return m_viewList; }
    // The identifier of the pane shown, and choosing one of the list (nothing when it is not listed).
    QString selectedPaneIdentifier() const;
    bool selectPane(const QString& identifier) override;
    // The tools found for the output types that need them; tests set them before the first load.
    const PLMCompileFormatOutputTypes::Tools& tools() const { return m_tools; }
    void setTools(const PLMCompileFormatOutputTypes::Tools& tools);
    PLMCompileFormatOutputTypes::TypeTraits traitsForFileType(quint64 type) const override;
    bool didRemoveUnsupportedFormats() const { return m_didRemoveUnsupportedFormats; }

    // --- Panes ---------------------------------------------------------------------------------------------------

    // A pane's view goes into the tab view under its identifier; identifiers without a pane show a notice.
    void addPane(std::unique_ptr<PLMCompileFormatEditorPane> pane);
    PLMCompileFormatEditorPane* pane(const QString& identifier) const override;
    PLMCompileFormatSectionLayoutsPane& sectionLayoutsPane() const override { return *m_sectionLayoutsPane; }
    PLMCompileFormatStylesPane& stylesPane() const override { return *m_stylesPane; }
    // The editor's own styles manager (in memory only): the format's styles, for the samples' style menus.
    JXStylesManager& stylesManager() const override { return *m_stylesManager; }
    // The project's styles manager (tests set one; otherwise the compile engine's project's).
    JXStylesManager* projectStylesManager() const override;
    void setProjectStylesManager(JXStylesManager* manager) { m_projectStylesManager = manager; }
    // Whether some section layout has a title prefix or suffix (the title links pane is listed then).
    bool hasTitleOrPrefixSuffixes() const;
    // A help popover, made on first use and kept; shown against the button.
    void showHelpPopover(const QString& name, const QString& text, QWidget* button, platform::RectEdge edge) override;
    platform::Popover* helpPopover(const QString& name) const;
    // A pane's own popover under the name, made with the content on first use (the popover takes it over).
    void showPopoverWithContent(
        const QString& name, QWidget* content, QWidget* button, platform::RectEdge edge) override;

    // --- Commands ------------------------------------------------------------------------------------------------

    void commitAllEditing();
    void saveCopiedOptionsIntoFormatCompileOptions();
    // Writes the format file and returns to the compile window; false (with an alert) when it cannot.
    bool saveCompileFormat();
    void cancelFormatEditor();
    void testCurrentSettings();
    // "Test HTML...": asks for a folder name and writes the e-book's HTML5 content files there.
    void writeHTMLTestFiles();
    void showUUIDPopover();
    void showLocationHelpPopover();
    // Escape: the open popover first, else the editor.
    void cancelOperation();
    bool tableView_handleCancelOperation();
    platform::Popover* currentPopover() const;
    void updateTestButtonTitle();
    // The preferences the editor follows: the ruler units, and the two that change what DOC and HTML offer.
    static QStringList preferencesToObserve();
    void preferenceDidChange(const QString& keyPath);
    // The units of PLMRulerUnits for the rulers of the samples.
    void applyRulerUnits();

    // Controls (tests drive them).
    QComboBox* fileTypePopUp() const;
    QListWidget* paneListTable() const;
    QStackedWidget* paneTabView() const;
    QPushButton* testButton() const;
    QPushButton* cancelButton() const;
    QLineEdit* nameField() const;
    QCheckBox* fileTypeCheckBox(quint64 type) const;
    platform::Popover* fileTypesPopover() const { return m_fileTypesPopover.get(); }

protected:
    std::unique_ptr<QWidget> makeView() override;
    void viewDidLoad() override;

private:
    void buildTypeControls(QWidget& bar);
    void buildFileTypesPopoverView();
    platform::Popover& makePopover(std::unique_ptr<platform::Popover>& popover, QWidget* content);
    void showPopover(platform::Popover& popover, QWidget* button);
    void popoverDidShow(platform::Popover* popover);
    void popoverDidClose();
    void showPaneForSelectedRow();
    QString saveFolderForLocation(qint64 location) const;

    PLMCompileDraftSheetPort* m_sheet = nullptr;
    PLMOptionsRecordPointer m_options;
    std::unique_ptr<PLMOptionsController> m_formatController;
    PLMOptionsRecordPointer m_uiState;
    QVariantMap m_allowedFileFormatsInfo;
    std::unique_ptr<platform::UndoManager> m_undoManager;
    std::array<std::unique_ptr<platform::UndoManager>, 5> m_textUndoManagers;
    quint64 m_selectedFileType = compileOutputTypeCode(PLMCompileOutputType::Print);
    qint64 m_saveLocationType = UserFormats;
    qint64 m_originalLocationType = UserFormats;
    QString m_editedFormatFilePath;
    QString m_originalFormatName;
    QString m_baseFormatIdentifier;
    bool m_showsUUIDPopover = false;
    bool m_didRemoveUnsupportedFormats = false;
    bool m_toolsSet = false;
    bool m_updatingPaneList = false;
    PLMCompileFormatOutputTypes::Tools m_tools;
    QList<PLMCompileFormatOutputTypes::Pane> m_viewList;
    std::vector<std::unique_ptr<PLMCompileFormatEditorPane>> m_panes;
    PLMCompileFormatSectionLayoutsPane* m_sectionLayoutsPane = nullptr;
    PLMCompileFormatStylesPane* m_stylesPane = nullptr;
    std::unique_ptr<JXStylesManager> m_stylesManager;
    JXStylesManager* m_projectStylesManager = nullptr;
    std::map<QString, std::unique_ptr<platform::Popover>> m_helpPopovers;

    QPointer<QLineEdit> m_nameField;
    QPointer<QComboBox> m_locationPopUp;
    QPointer<QComboBox> m_fileTypePopUp;
    QPointer<QToolButton> m_fileTypesButton;
    QPointer<QToolButton> m_uuidButton;
    QPointer<QToolButton> m_locationHelpButton;
    QPointer<QListWidget> m_paneList;
    QPointer<QStackedWidget> m_tabView;
    QPointer<QPushButton> m_testButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_saveButton;
    QPointer<QProgressBar> m_testProgress;
    QPointer<QLabel> m_testLabel;
    QPointer<QWidget> m_fileTypesView;
    QPointer<QWidget> m_legacyEbookBoxes;
    QPointer<QWidget> m_pandocBoxes;
    std::unique_ptr<platform::Popover> m_fileTypesPopover;
    std::unique_ptr<platform::Popover> m_uuidPopover;
    std::unique_ptr<platform::Popover> m_locationHelpPopover;
    QPointer<platform::Popover> m_currentPopover;
    std::vector<platform::ObserverToken> m_observers;
};
