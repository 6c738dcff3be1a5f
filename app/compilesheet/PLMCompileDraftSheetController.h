#pragma once

#include "app/PlumenerExport.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMOptionsRecord.h"
#include "app/compilesheet/PLMCompileDraftSheetHost.h"
#include "app/compilesheet/PLMCompileWindowPlacement.h"
#include "app/ports/PLMCompileDraftSheetPort.h"

#include "platform/appkit/WindowController.h"
#include "platform/foundation/NotificationCenter.h"

#include <QFont>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class PLMBinderDocument;
class PLMCompileContentsPane;
class PLMCompileCoverPane;
class PLMCompileEBookContentsPane;
class PLMCompileOptionsHelp;
class PLMCompileMetaDataPane;
class PLMCompileDraftHelper;
class PLMCompileReplacementsPane;
class PLMCompileOptionsPane;
class PLMCompilePageLayoutPreview;
class PLMCompileSectionLayoutsPane;
class PLMCompileFormatEditorInterface;
class PLMCompileSectionsLayoutChooserInterface;
class PLMLegacyCompileFormatChooserInterface;
class PLMProjectPort;
class PLMOptionsController;
class PLMProjectCompileSettingsDataManager;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace platform {
class UndoManager;
struct DraggingInfo;
} // namespace platform

// Posted (object: the compile engine) after the compile window wrote the project's compile settings.
inline const QString PLMCompileDraftSettingsWereSavedNotification
    = QStringLiteral("PLMCompileDraftSettingsWereSavedNotification");

// The compile window of one project: the output type, the compile formats of the three locations, the
// project's compile choices being edited and the three modes (basic view, format editor, layouts chooser)
// sharing the window. The project document makes it once and keeps it; every opening re-reads
// "Settings/compile.xml". Edits live in the window until the author saves or compiles; the window has an
// undo manager of its own so that they never reach the project's undo stacks.
class PLM_EXPORT PLMCompileDraftSheetController : public platform::WindowController,
                                                  public PLMCompileDraftSheetPort,
                                                  public PLMCompileDraftSheetHost {
public:
    // Format list rows and entries (LocationKey and PathKey are the host's).
    static inline const QString IsGroupKey = QStringLiteral("isGroup");
    static inline const QString IsPaddingKey = QStringLiteral("isPadding");
    // Window sizes in the user defaults.
    static inline const QString BasicSizeDefaultsKey = QStringLiteral("BasicCompileSize");
    static inline const QString EditorSizeDefaultsKey = QStringLiteral("CompileFormatEditorSize");
    static inline const QString ChooserSizeDefaultsKey = QStringLiteral("CompileLayoutsChooerSize");
    static inline const QString AllowsDuplicateUUIDsDefaultsKey
        = QStringLiteral("PLMUserAllowsDuplicateCompileFormatUUIDs");
    PLMCompileDraftSheetController();
    ~PLMCompileDraftSheetController() override;

    // The parts shown inside the window that the format editor's pane builds (the format editor, the layouts
    // chooser, the chooser of the previous edition's compile presets) come from the factories of the port
    // (setFormatEditorFactory() ...). The application installs them at start-up; a program that only compiles
    // installs none, and then the format commands have nothing to open and the import command is not offered.
    // Whether the MultiMarkdown converter can run: a "multimarkdown" program on the search path.
    static bool canUseMultiMarkdownConverter();
    // Whether KindleGen is installed; answers no until its location can be chosen.
    static bool kindleGenIsInstalled();

    // --- Document and window ---------------------------------------------------------------------------------

    PLMProjectPort* mainDocument() const override;
    PLMCompileDraftHelper* compileDraftHelper() const override;
    // The project's section type records ("Identifier", "Name") in order, and its package's path.
    QVariantList projectSectionTypes() const override;
    QString projectPath() const override;
    QWidget* window() override { return platform::WindowController::window(); }
    void setDocument(platform::Document* document) override;
    QString windowTitleForDocumentDisplayName(const QString& displayName) override;
    platform::UndoManager* undoManager() const override;
    platform::UndoManager& windowUndoManager() const { return *m_windowUndoManager; }
    // Shows the window as a sheet of the project window.
    void beginSheetOnWindow(QWidget* projectWindow);
    // Remembers the mode's size, stores the sizes, lets the engine clean up and ends the sheet.
    void close() override;
    bool isWindowLoaded() const override { return platform::WindowController::isWindowLoaded(); }

    // --- Settings being edited -------------------------------------------------------------------------------

    PLMProjectCompileSettingsDataManager& dataManager() const { return *m_dataManager; }
    const PLMOptionsRecordPointer& projectCompileOptions() const override { return m_projectCompileOptions; }
    void setProjectCompileOptions(const QVariantMap& options);
    const PLMFormatSettingsRecords& formatSettings() const override { return m_formatSettings; }
    // Each format's settings become a record of their own.
    void setFormatSettings(const QVariantMap& settings);
    // The records as plain dictionaries (what the settings file is written from).
    QVariantMap formatSettingsValues() const override;
    const QMap<qint64, QString>& lastUsedFormats() const { return m_lastUsedFormats; }
    void setLastUsedFormats(const QMap<qint64, QString>& formats) { m_lastUsedFormats = formats; }
    quint64 selectedCompileFileType() const override { return m_selectedCompileFileType; }
    const QString& currentFormatIdentifier() const override { return m_currentFormatIdentifier; }
    const QVariantMap& formatCompileOptions() const override { return m_formatCompileOptions; }
    // What a compile takes from the window (CompileChoices): a test compile puts its own in place for its run.
    CompileChoices compileChoices() const override
    {
        return {m_formatCompileOptions, m_selectedCompileFileType, m_formatSettings};
    }
    void storeCompileChoices(const CompileChoices& choices) override;
    // The entry of formatSettings() for the chosen format, the very same record.
    const PLMOptionsRecordPointer& currentFormatSettings() const override { return m_currentFormatSettings; }
    const QMap<QString, QString>& currentFormatSectionTypesAndLayoutsMap() const override
    {
        return m_currentFormatSectionTypesAndLayoutsMap;
    }
    PLMOptionsController& projectOptionsController() const override { return *m_projectOptionsController; }
    PLMOptionsController& formatSettingsController() const { return *m_formatSettingsController; }

    // Writes the window's settings to "Settings/compile.xml" (keeping an unreadable file aside first) and
    // posts PLMCompileDraftSettingsWereSavedNotification. False, with an alert, when the file cannot be
    // written.
    bool saveCompileSettings();
    // The Compile and Save buttons: saves; Compile also closes (the compile run is reached through
    // compileRunner when one is installed).
    void compileOrSave(bool saveOnly);
    // Cancel closes; Reset reads the saved settings again and keeps the window open.
    void resetAndClose(bool close);
    std::function<void(PLMCompileDraftSheetController&)> compileRunner;
    // Before a compile saves anything: the converter warning for DOC and ODT, and the alert when no item is
    // included (the Contents tab is then selected). False ends the action.
    bool compileMayStart();

    // The window's own progress bar and conversion label, and the ones a compile drives now (the format
    // editor points these at its own for a test compile).
    QProgressBar* compileSheetProgressIndicator() const;
    QLabel* compileSheetConvertingFormatLabel() const;
    QPointer<QProgressBar> progressIndicator;
    QPointer<QLabel> convertingFormatLabel;

    // --- Contents, front and back matter, replacements and metadata rows ----------------------------------------

    PLMCompileContentsPane& contentsPane() const override { return *m_contentsPane; }
    PLMCompileReplacementsPane& replacementsPane() const { return *m_replacementsPane; }
    // The items the contents tab shows (what the compile takes, plus those the include flag leaves out).
    const PLMBinderDocumentList& draftDocuments() const override;
    // Replacement rows as text, one line of six fields joined by "  |  " per row, and back.
    static QString replacementsAsStringWithObjects(const QVariantList& rows);
    static QVariantList replacementObjectsFromString(const QString& text);
    // MultiMarkdown metadata rows ("key", "data") from lines of "key: value" and their continuation lines.
    static QVariantList mmdMetaDataRowInfoFromString(const QString& text);
    // Return in a metadata table: an empty row after the selected one, or at the end.
    static qsizetype insertMetaDataRow(QVariantList& rows, qsizetype selectedRow);
    void insertMMDMetaData();
    void insertFountainTitlePageMetaData();
    QVariantList mmdMetaData() const;
    QVariantList fountainTitlePageMetaData() const;
    qsizetype selectedMMDMetaDataRow = -1;
    qsizetype selectedFountainMetaDataRow = -1;
    // The metadata tab (made with the window): its sections follow the output type and format.
    PLMCompileMetaDataPane& metaDataPane() const { return *m_metaDataPane; }
    void updateAvailableMetaDataForCurrentFileFormat();
    // Escape: closes the popover open over the window, else cancels.
    void cancelOperation() override;
    // While a popover is open over the window, Escape is not the Cancel button's.
    void setCancelKeyEquivalentEnabled(bool enabled) override { m_cancelHasEscape = enabled; }
    bool cancelKeyEquivalentEnabled() const { return m_cancelHasEscape; }

    // --- Section layout boxes, font override and page layout preview ---------------------------------------------

    PLMCompileSectionLayoutsPane& sectionLayoutsPane() const { return *m_sectionLayoutsPane; }
    PLMCompilePageLayoutPreview& pageLayoutPreview() const { return *m_pageLayoutPreview; }
    void updateUsedSectionLayoutPreviews() override;
    PLMCompileSectionLayoutsPort& sectionLayouts() const override;
    QVariantList pageLayoutPreviewListForFormatCompileOptions_fileType(
        const QVariantMap& formatOptions, quint64 fileType) const override;
    void compileDraftUsingFormatCompileOptions_compileFileType_progressIndicator_label(const QVariantMap& formatOptions,
        quint64 type, QProgressBar* progress, QLabel* label, std::function<void(bool written)> completion) override;
    bool writeHTMLTestFilesToPath_formatCompileOptions_compileFileType(
        const QString& path, const QVariantMap& formatOptions, quint64 type) override;
    void updatePageLayoutPreview();

    // --- Output type and format (synchronising) --------------------------------------------------------------

    void synchronizeWithDraft();
    // Applies the type of the pop-up's selected item.
    void changeFileType();
    // Selects the pop-up item of the type and applies it (what choosing it does).
    void chooseFileType(quint64 type);
    void selectFormatWithIdentifier_fileType(const QString& identifier, quint64 type) override;
    void selectFormatWithIdentifierIfPossible(const QString& identifier);
    void setCurrentFormatIdentifier(const QString& identifier);
    void setSectionLayoutsMap(const QVariantList& map) override;
    void cleanUpSectionLayoutsMap();
    void updateCurrentFormatSectionTypesAndLayoutsMap();
    void removeUnsupportedFileTypeMenuItemsIfNecessary();
    void updateAvailableFileFormats();
    void updateAvailableOptionTabButtons();
    void updateEbookOrPandocToCView();
    // The tags of the pop-up's items, and of those not hidden.
    QList<quint64> fileTypePopUpTags() const;
    QList<quint64> offeredFileTypes() const;
    QString fileTypeTitle(quint64 type) const;
    bool didRemoveUnsupportedFileTypes() const { return m_didRemoveUnsupportedFileTypes; }
    bool showsLegacyEbookFormats() const { return m_showsLegacyEbookFormats; }
    bool legacyEBookFormat() const { return m_legacyEBookFormat; }
    bool showsKindleGenInstallPane() const { return m_showsKindleGenInstallPane; }
    bool showsFontOverrideOptions() const { return m_showsFontOverrideOptions; }
    qint64 selectedOptionsTab() const override { return m_selectedOptionsTab; }
    void setSelectedOptionsTab(qint64 tab);
    // The option tabs shown, by tag, in order.
    QList<qint64> optionTabButtons() const;
    // The options tab: its stack shows the option groups of the chosen output type and format.
    PLMCompileOptionsPane& optionsPane() const { return *m_optionsPane; }
    void updateOptionsStackViewForCurrentFileFormat();
    void changeOptionsTab(QObject* sender);
    // The Kindle converter (calibre's "ebook-convert" on the search path, or the executable the user chose,
    // isKindleGenInstalled()): while it is missing a Kindle type shows the install pane in place of the
    // options and cannot compile.
    // The metadata tab's e-book identifier edits the Kindle or the other e-books' identifier, by type.
    void updateEBookUUIDBinding();
    void setShowsKindleGenInstallPane(bool show);
    // The reason shown beside the Compile button while the chosen output type cannot be written here.
    QLabel* unavailableTypeLabel() const;
    void chooseKindleGenPath();
    void resetKindleGenLocation();
    // The name of the holder the contents (ToC) tab shows: "pandocEbookToCHolder" or "eBookToCHolder".
    QString tocViewKind() const;
    // The cover tab, the e-book contents tab and the options tab's help popovers (made with the window).
    PLMCompileCoverPane& coverPane() const { return *m_coverPane; }
    PLMCompileEBookContentsPane& eBookContentsPane() const { return *m_eBookContentsPane; }
    PLMCompileOptionsHelp& optionsHelp() const { return *m_optionsHelp; }
    // Showing a tab clears the section layouts' selection and the attention highlights it put on the items;
    // the section layouts take a selection only while the contents tab shows (the argument).
    std::function<void(bool acceptsSelection)> resetSectionLayoutsSelection;
    QPushButton* chooseLayoutsButton() const;
    QComboBox* fileTypePopUp() const;

    // --- Format list -----------------------------------------------------------------------------------------

    void updateFormatsList();
    void reloadFormatsList();
    void availableCompileFormatsDidChange();
    void compileFormatsNeedReload();
    void loadSelectedFormatFromList();
    // The list's rows (entries, group rows and spacing rows) and the selected row (-1 for none).
    const QVariantList& formatsList() const { return m_formatsList; }
    qsizetype selectedFormatRow() const;
    void selectFormatRow(qsizetype row);
    bool formatsListHasHeadings() const { return m_formatsListHasHeadings; }
    QListWidget* formatsTableView() const;
    // The fonts and heights of the format list's rows: format rows and headings (spacing rows are 4 high).
    struct FormatsRowLooks {
        QFont standardFont;
        QFont titleFont;
        double standardHeight = 0;
        double titleHeight = 0;
    };
    static FormatsRowLooks formatsRowLooks();

    // Format commands (registered): edit and delete take a project or My Formats format, duplicate and edit any
    // selected entry; every other command is always there.
    bool validateUserInterfaceItem(const platform::CommandId& command) const;
    void createNewFormat();
    void duplicateAndEditFormat();
    void editFormat() { editFormatWithBeepOnFailure(true); }
    void editFormatWithBeepOnFailure(bool beep);
    void doubleClickEditFormat();
    void deleteFormat();
    void importFormats();
    void importFormatURLs(const QList<QUrl>& urls);
    // Imports a compile preset of the previous edition as a new, unsaved format (the chooser is made on first
    // use); the command is offered only while a chooser can be made.
    void importLegacyFormat();
    static bool canImportLegacyFormats();
    PLMLegacyCompileFormatChooserInterface* legacyFormatChooser() const { return m_legacyFormatChooser.get(); }
    bool importFormatURL_intoFolder_identifer(const QUrl& url, const QString& folder, QString* identifier);
    void reloadFormatsAfterImportAtLocation_selectFormatWithIdentifier(qint64 location, const QString& identifier);
    void exportFormat();
    // Dragging formats: a project format's file path goes out under the project-format type; files of formats
    // and project formats of other windows come in (a project format dragged onto its own list is refused).
    bool formatsListWriteRow(qsizetype row, QMimeData& data) const;
    quint64 formatsListValidateDrop(const platform::DraggingInfo& info) const;
    bool formatsListAcceptDrop(const platform::DraggingInfo& info);
    void fixDuplicateFormatIDs();
    void registerFormatCommands();
    void showFormatEditorWithNewFormatCompileOptions_saveInProjectByDefault(
        const QVariantMap& options, bool saveInProject) override;
    void cloneDuplicatedFormatSettingsForNewFormatIdentifier(const QString& identifier) override;
    bool isPressingUUIDEditingKeyboardShortcuts() const;
    static bool userAllowsDuplicateUUID();
    const QString& duplicatedFormatIdentifier() const override { return m_duplicatedFormatIdentifier; }
    const QString& editedFormatIdentifier() const { return m_editedFormatIdentifier; }
    // Which modifier keys count as held (tests replace it); the Option key is Alt.
    std::function<quint64()> modifierFlags;

    // --- Window modes ----------------------------------------------------------------------------------------

    void setShowsFormatEditor_animate(bool show, bool animate) override;
    void setShowsSectionLayoutsChooser(bool show) override;
    void showLayoutsChooser();
    void updateSectionLayoutsChooserWithCurrentCompileSettings();
    void removeBasicViewIfNecessary();
    void removeFormatEditorIfNecessary();
    void removeSectionLayoutsChooserIfNecessary();
    void reinsertBasicViewIfNecessaryWithAnimation();
    void insertFormatEditorIfNecessaryWithAnimation();
    void insertSectionLayoutsChooserIfNecessaryWithAnimation();
    bool showingFormatEditor() const { return m_showingFormatEditor; }
    bool showingLayoutsChooser() const override { return m_showingLayoutsChooser; }
    QSize lastBasicWindowSize() const { return m_lastBasicWindowSize; }
    QSize lastExpandedWindowSize() const { return m_lastExpandedWindowSize; }
    QSize lastLayoutsChooserSize() const { return m_lastLayoutsChooserSize; }
    // The target window size of a mode: its remembered size (before there is one, its first showing's size)
    // brought within the mode's limits.
    enum class Mode { Basic, FormatEditor, LayoutsChooser };
    static QSize targetSizeForMode(Mode mode, QSize remembered);
    PLMCompileFormatEditorInterface* formatEditorController() const override { return m_formatEditor.get(); }
    PLMCompileSectionsLayoutChooserInterface* sectionLayoutsChooser() const override { return m_layoutsChooser.get(); }
    QWidget* basicCompileView() const;
    // The view that fills the window now.
    QWidget* shownModeView() const;
    QString editedSectionLayoutIdentifier;
    void setEditedSectionLayoutIdentifier(const QString& identifier) override
    {
        editedSectionLayoutIdentifier = identifier;
    }
    // Opening the format editor from a layout box sets the formats it duplicates and edits.
    void setDuplicatedAndEditedFormatIdentifiers(const QString& duplicated, const QString& edited) override;
    QProgressBar* compileProgressIndicator() const override;
    QLabel* compileConvertingFormatLabel() const override;
    // The section type of each item the window now includes, in order (items without one left out).
    QStringList sectionTypeIdentifiersOfCurrentContents() const override;

protected:
    std::unique_ptr<QWidget> makeWindow() override;
    void windowDidLoad() override;

private:
    void buildViews(QDialog& window);
    void fillFileTypePopUp();
    // Compile is possible unless the converter must be installed first or the type cannot be written here.
    void updateCompileButtonForFileType();
    void setSelectedCompileFileType(quint64 type);
    QVariantMap selectedFormatEntry() const override;
    void openFormatEditor(const QVariantMap& options, quint64 type, qint64 location, const QString& path,
        const QString& baseIdentifier, bool showsUUIDPopover);
    void refreshFormatsTableView();
    void updateChooseLayoutsButton();
    void updateOptionKeyTitles();
    // A push button of the overview that took the focus leaves Return to the Compile button.
    void keepReturnForCompileButton(QPushButton* focused);
    void insertModeView(QWidget* view, Mode mode);
    void removeModeView(QWidget* view, QSize& rememberedSize);
    bool modeViewIsShown(QWidget* view) const;
    void rememberCurrentModeSize();
    bool writeSettingsData(const QByteArray& data, QString* failure);
    // The contents tab and the replacements follow the output type, the format and the saved settings.
    void buildContentsAndReplacementsViews();
    void buildKindleGenInstallPane(QWidget& optionsHolder);
    void buildCoverAndContentsViews();
    void coverAndContentsDidChange(bool settingsWereRead);
    void contentsFormatOrTypeDidChange();
    void synchronizeContentsAndReplacements();
    void setUpFormatsListDragging();
    void tellAboutUnreadableSettingsIfNeeded(const QString& path);

    std::unique_ptr<platform::UndoManager> m_windowUndoManager;
    std::unique_ptr<PLMProjectCompileSettingsDataManager> m_dataManager;
    PLMOptionsRecordPointer m_projectCompileOptions;
    PLMFormatSettingsRecords m_formatSettings;
    QMap<qint64, QString> m_lastUsedFormats;
    quint64 m_selectedCompileFileType = compileOutputTypeCode(PLMCompileOutputType::Print);
    QString m_currentFormatIdentifier;
    QVariantMap m_formatCompileOptions;
    PLMOptionsRecordPointer m_currentFormatSettings;
    QMap<QString, QString> m_currentFormatSectionTypesAndLayoutsMap;
    std::unique_ptr<PLMOptionsController> m_projectOptionsController;
    std::unique_ptr<PLMOptionsController> m_formatSettingsController;

    bool m_didRemoveUnsupportedFileTypes = false;
    bool m_showsLegacyEbookFormats = false;
    bool m_legacyEBookFormat = false;
    bool m_showsKindleGenInstallPane = false;
    bool m_showsFontOverrideOptions = true;
    bool m_isUpdatingFormatsList = false;
    bool m_formatsListHasHeadings = false;
    FormatsRowLooks m_formatsRowLooks;
    QString m_duplicatedFormatIdentifier;
    QString m_editedFormatIdentifier;
    QVariantList m_formatsList;
    qint64 m_selectedOptionsTab = 0;
    QList<qint64> m_optionTabButtons;

    bool m_showingFormatEditor = false;
    // While close() closes the window: the dialog's rejection that Qt sends for every close is then not a Cancel.
    bool m_closingWindow = false;
    bool m_showingLayoutsChooser = false;
    QSize m_lastBasicWindowSize;
    PLMCompileWindowPlacement m_windowPlacement;
    QSize m_lastExpandedWindowSize;
    QSize m_lastLayoutsChooserSize;
    std::unique_ptr<PLMCompileFormatEditorInterface> m_formatEditor;
    std::unique_ptr<PLMCompileSectionsLayoutChooserInterface> m_layoutsChooser;
    std::unique_ptr<PLMLegacyCompileFormatChooserInterface> m_legacyFormatChooser;

    // A settings file that could not be read: kept aside before the first save replaces it.
    QString m_unreadableSettingsPath;
    bool m_toldAboutUnreadableSettings = false;

    // Views (owned by the window, except the basic view while another mode shows).
    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_contentView;
    QPointer<QWidget> m_basicCompileView;
    QPointer<QComboBox> m_fileTypePopUp;
    QPointer<QListWidget> m_formatsTableView;
    QPointer<QToolButton> m_addFormatButton;
    QPointer<QToolButton> m_manageFormatsButton;
    QPointer<QStackedWidget> m_optionsTabView;
    QPointer<QWidget> m_optionTabButtonsHolder;
    QPointer<QWidget> m_kindleGenHolder;
    std::vector<QPointer<QToolButton>> m_tabButtons;
    QPointer<QLineEdit> m_titleTextField;
    QPointer<QLineEdit> m_abbreviatedTitleTextField;
    QPointer<QLineEdit> m_eBookUUIDTextField;
    QPointer<QWidget> m_eBookUUIDHolder;
    QPointer<QPushButton> m_chooseLayoutsButton;
    QPointer<QPushButton> m_compileButton;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QProgressBar> m_progressBar;
    QPointer<QLabel> m_convertingFormatLabel;
    QPointer<QLabel> m_unavailableTypeLabel;
    std::vector<platform::ObserverToken> m_observers;
    // Keeps Return for the Compile button; ends with this controller, which the window outlives.
    QMetaObject::Connection m_focusConnection;
    std::unique_ptr<PLMCompileContentsPane> m_contentsPane;
    std::unique_ptr<PLMCompileReplacementsPane> m_replacementsPane;
    std::unique_ptr<PLMCompileOptionsPane> m_optionsPane;
    std::unique_ptr<PLMCompileCoverPane> m_coverPane;
    std::unique_ptr<PLMCompileEBookContentsPane> m_eBookContentsPane;
    std::unique_ptr<PLMCompileOptionsHelp> m_optionsHelp;
    std::unique_ptr<PLMCompileMetaDataPane> m_metaDataPane;
    void setUpMetaDataPane();
    std::unique_ptr<PLMCompileSectionLayoutsPane> m_sectionLayoutsPane;
    std::unique_ptr<PLMCompilePageLayoutPreview> m_pageLayoutPreview;
    bool m_cancelHasEscape = true;
};
