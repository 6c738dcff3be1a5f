#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMApplicationPort.h"
#include "app/templates/JXTemplatesView.h"
#include "platform/foundation/Error.h"

#include <QAction>
#include <QHash>
#include <QList>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QString>
#include <QStringList>
#include <QToolButton>
#include <QUrl>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

// User defaults of the template chooser.
inline const QString PLMHideGettingStartedTemplates = QStringLiteral("PLMHideGettingStartedTemplates");
inline const QString PLMDefaultTemplatePath = QStringLiteral("PLMDefaultTemplatePath");
inline const QString PLMDefaultTemplateShownInAll = QStringLiteral("PLMDefaultTemplateShownInAll");
inline const QString PLMLastProjectDirectory = QStringLiteral("PLMLastProjectDirectory");

// Keys of a template record (one listed template) and of a category entry (one row of the category list).
inline const QString PLMTemplateRecordFilepathKey = QStringLiteral("Filepath");
inline const QString PLMTemplateRecordIsBundledKey = QStringLiteral("IsBundledTemplate");
inline const QString PLMTemplateCategoryEntryTitleKey = QStringLiteral("title");
inline const QString PLMTemplateCategoryEntryIDKey = QStringLiteral("id");
inline const QString PLMTemplateCategoryEntryNumberKey = QStringLiteral("cat");
inline const QString PLMTemplateCategoryEntryIsCustomKey = QStringLiteral("isCustom");

// The template chooser: the window in which a new project is begun, and the start panel when no project
// is open. Categories on the left, the chosen category's templates in a JXTemplatesView on the right;
// "Create..." asks where to put the project, makes it from the template (or blank) and hands it to the
// document controller. It also manages the user's templates (import, export, delete, reveal, rename a user
// category), remembers a default template and offers existing and recent projects.
//
// With no project open the chooser is the program's only window: closing it then quits.
class PLM_EXPORT PLMTemplatesPanelController : public PLMApplicationPort::StartPanel,
                                               public JXTemplatesViewDataSource,
                                               public JXTemplatesViewDelegate {
public:
    // Category numbers of the rows that are no template category.
    static constexpr qint64 GettingStartedCategory = -1;
    static constexpr qint64 AllCategory = -200;

    // Asks where the new project goes (a save panel starting in the folder); an empty path cancels.
    using SavePanelRunner = std::function<QString(QWidget* window, const QString& startFolder)>;
    // Opens a package just made (substitution of template tags on or off); calls back with whether it opened.
    using ProjectOpener
        = std::function<void(const QUrl& url, bool substitute, std::function<void(bool, const platform::Error&)> done)>;
    // Asks a yes/no question (the alerts of the import); answers true for the first button.
    using Question
        = std::function<bool(const QString& title, const QString& message, const QString& yes, const QString& no)>;
    // Reports (the alerts of the chooser): title and message.
    using Reporter = std::function<void(const QString& title, const QString& message)>;
    using FileChooser = std::function<QStringList(QWidget* window)>;

    PLMTemplatesPanelController();
    ~PLMTemplatesPanelController() override;

    // StartPanel.
    void show() override { showWindow(); }
    void close() override;
    bool isVisible() const override;
    bool isKeyWindow() const override;

    void showWindow();
    QWidget* window() override;
    JXTemplatesView* templatesView() const { return m_templatesView; }
    QListWidget* tableView() const { return m_tableView; }
    QPushButton* createButton() const { return m_createButton; }
    QMenu* optionsMenu() const { return m_optionsMenu; }
    QMenu* recentProjectsMenu() const { return m_recentProjectsMenu; }

    // Seams for tests and the shell.
    void setSavePanelRunner(SavePanelRunner runner) { m_savePanelRunner = std::move(runner); }
    void setProjectOpener(ProjectOpener opener) { m_projectOpener = std::move(opener); }
    void setQuestion(Question question) { m_question = std::move(question); }
    void setReporter(Reporter reporter) { m_reporter = std::move(reporter); }
    void setImportFileChooser(FileChooser chooser) { m_importFileChooser = std::move(chooser); }
    void setExportPathChooser(SavePanelRunner chooser) { m_exportPathChooser = std::move(chooser); }

    // --- Loading -----------------------------------------------------------------------------------------------
    void loadTemplatesFromDisk();
    void reloadCategoriesAndTemplates();
    void reloadAllMaintainingSelection() { reloadAllAndSelectTemplateAtPath({}); }
    void reloadAllAndSelectTemplateAtPath(const QString& path);
    bool selectTemplateAtPath_oldSelectedCategory_oldSelectedCustomCategoryName(
        const QString& path, qint64 category, const QString& customName);
    qsizetype categoryIndexForCategory_customCategoryName(qint64 category, const QString& customName) const;
    QList<QVariantMap> templatesForCategoryAtIndex(qsizetype row) const;
    void selectCategoryAtIndex(qsizetype row);
    void tableViewSelectionDidChange();
    QList<QVariantMap> gettingStartedTemplates() const;

    const QList<QVariantMap>& categories() const { return m_categories; }
    const QList<QVariantMap>& currentTemplates() const { return m_currentTemplates; }
    const QStringList& customCategoryNames() const { return m_customCategoryNames; }
    qsizetype selectedCategoryRow() const;
    QVariantMap selectedTemplateRecord() const;
    QString selectedTemplatePath() const;
    QString selectedTemplatePathIsBundled(bool* isBundled) const;

    // The Getting Started entries (tutorial, manual, videos) are offered once the help panels can open them.
    static bool gettingStartedAvailable();
    static void setGettingStartedAvailable(bool available);
    bool showsGettingStarted() const { return m_showsGettingStarted; }
    void setShowsGettingStarted(bool shows);

    // --- Making projects ---------------------------------------------------------------------------------------
    // The create action; substituteTags is false when the alternate modifier was held.
    void createProject(bool substituteTags = true);
    void createProjectAtURL_substituteTemplateFlags(const QUrl& url, bool substituteTags);
    void projectCreationDidEnd(bool opened, const QString& path, const platform::Error& error);
    static void clearNewProjectSettingsForNewProjectAtPath(const QString& projectPath);
    // Makes a blank package at the path (which must name nothing); failure fills the error.
    static bool createBlankProjectAtPath(const QString& path, platform::Error* error);

    // --- Panel actions -----------------------------------------------------------------------------------------
    void openExistingProject();
    void openRecentProject(const QUrl& url);
    void rebuildRecentProjectsMenu();
    void setAsDefault();
    void toggleShowsGettingStarted() { setShowsGettingStarted(!m_showsGettingStarted); }
    void importTemplates();
    void importTemplateFiles(const QStringList& files);
    void exportTemplate();
    void deleteTemplate();
    // Edits the selected user template's description in the save-as-template sheet.
    void editTemplateInfo();
    void revealTemplateInFinder();
    void showRenameCategorySheet();
    void renameSelectedCategory(const QString& name);
    // Enables and titles the options menu's items for the selection.
    void validateMenuItems();
    // The rename menu for a single user category row, else none.
    QMenu* menuForTableViewRow(qsizetype row) const;
    // The colours of the grid for the application's current palette (light or dark).
    void updateTemplatesViewBackgroundColor();
    void updateColorsForCurrentAppearance() { updateTemplatesViewBackgroundColor(); }

    // JXTemplatesViewDataSource, JXTemplatesViewDelegate.
    quint64 numberOfTemplatesInTemplatesView(JXTemplatesView& view) override;
    QString templatesView_titleForTemplateAtIndex(JXTemplatesView& view, qint64 index) override;
    QImage templatesView_imageForTemplateAtIndex(JXTemplatesView& view, qint64 index) override;
    void templatesViewDidReceiveDoubleClick(JXTemplatesView& view) override;
    bool templatesViewDidReceiveReturnKeyEvent(JXTemplatesView& view) override;
    // In Getting Started its own menu (reset the tutorial, import, export); elsewhere the grid's.
    QMenu* contextualMenuForTemplatesView_menu(JXTemplatesView& view, QMenu* menu) override;
    // The create button follows the selection.
    void templatesViewDidChangeSelection(JXTemplatesView& view) override;

private:
    void loadWindowIfNeeded();
    void setCreateButtonTitleForRow(qsizetype row);
    void report(const QString& title, const QString& message) const;
    bool ask(const QString& title, const QString& message, const QString& yes, const QString& no) const;
    void presentError(const platform::Error& error) const;
    bool makePackageAtPath(
        const QString& path, bool fromTemplate, const QString& templatePath, bool localize, platform::Error* error);

    std::unique_ptr<QWidget> m_window;
    QPointer<QListWidget> m_tableView;
    QPointer<JXTemplatesView> m_templatesView;
    QPointer<QScrollArea> m_scrollArea;
    QPointer<QSplitter> m_splitView;
    QPointer<QPushButton> m_createButton;
    QPointer<QToolButton> m_optionsButton;
    QPointer<QMenu> m_optionsMenu;
    QPointer<QMenu> m_recentProjectsMenu;
    QPointer<QMenu> m_renameCategoryContextualMenu;
    std::unique_ptr<QMenu> m_gettingStartedMenu;
    QPointer<QAction> m_setDefaultItem;
    QPointer<QAction> m_gettingStartedItem;
    QPointer<QAction> m_exportItem;
    QPointer<QAction> m_deleteItem;
    QPointer<QAction> m_editItem;
    QPointer<QAction> m_revealItem;

    QList<QVariantMap> m_categories;
    QHash<QString, QList<QVariantMap>> m_templates;
    QList<QVariantMap> m_currentTemplates;
    bool m_showsGettingStarted = false;
    // Lists by category number ("ALL", "-1", "0" ... "4") and user category lists by name.
    QHash<QString, QList<QVariantMap>> m_loadedTemplateInfo;
    QHash<QString, QList<QVariantMap>> m_loadedCustomTemplates;
    QStringList m_customCategoryNames;
    bool m_reloadingCategories = false;
    bool m_making = false;

    SavePanelRunner m_savePanelRunner;
    ProjectOpener m_projectOpener;
    Question m_question;
    Reporter m_reporter;
    FileChooser m_importFileChooser;
    SavePanelRunner m_exportPathChooser;
    quint64 m_templateObserver = 0;
};
