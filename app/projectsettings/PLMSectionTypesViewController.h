#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/metadata/PLMProjectSettingsPane.h"

#include "platform/appkit/Popover.h"
#include "platform/appkit/TableView.h"
#include "platform/appkit/ViewController.h"
#include "platform/foundation/IndexSet.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

class PLMMetadataProjectPort;
class PLMSectionTypesModel;
class QTabWidget;
class QTextEdit;

// The section types page of the project settings sheet. Its first tab lists the project's section types
// (add, rename, reorder by dragging, delete); its second holds the structure-based defaults, one row per
// depth for folders, file groups and files, each choosing the type items of that kind and depth get when
// nothing else gives them one. While the second tab shows, the binder highlights the items the selected row
// applies to. Everything edited here is a working copy: the project changes only in saveSectionTypes.
// Section types files (".plmtypes") carry the lists from one project to another.
class PLM_EXPORT PLMSectionTypesViewController : public platform::ViewController,
                                                 public PLMProjectSettingsPane,
                                                 public platform::TableViewDataSource,
                                                 public platform::TableViewDelegate {
public:
    // Level row keys and kinds.
    static inline const QString LevelIdentifierKey = QStringLiteral("ID");
    static inline const QString LevelKindKey = QStringLiteral("Type");
    static inline const QString LevelKey = QStringLiteral("Level");
    static inline const QString LevelDescriptionKey = QStringLiteral("Description");
    static inline const QString FolderKind = QStringLiteral("Folder");
    static inline const QString ContainerKind = QStringLiteral("Container");
    static inline const QString FileKind = QStringLiteral("File");
    // Column identifiers of the levels table.
    static inline const QString LevelColumn = QStringLiteral("LEVEL");
    static inline const QString LevelTypeColumn = QStringLiteral("TYPE");
    // Rows dragged inside the type table carry their positions under this type.
    static inline const QString SectionTypeDragType = QStringLiteral("com.quorvane.plumener.pasteboard.section-type");

    PLMSectionTypesViewController();
    ~PLMSectionTypesViewController() override;

    // --- The project ---------------------------------------------------------------------------------------

    // The section types being edited and the project's services (binder, change mark); both null to let go.
    void setMainDocument(PLMSectionTypesModel* model, PLMMetadataProjectPort* services);
    PLMSectionTypesModel* sectionTypesModel() const { return m_model; }

    // Fills the pane from the project: the types, the level rows and the rows' choices.
    void setUpInterface();
    void updateSectionTypesList();
    void loadLevelTypesListFromMainDocument();
    // Rows from three identifier lists: an empty list is one row of the first type; identifiers the given
    // types lack become the first type.
    void loadLevelTypesListWithFolderTypes_containerTypes_textTypes_sectionTypes(const QStringList& folderTypes,
        const QStringList& containerTypes, const QStringList& textTypes, const QVariantList& sectionTypes);
    // The types each level row can choose from: the working list.
    void updateLevelsPopUp();
    // The three identifier lists the level rows give (never empty; unknown identifiers as the first type).
    void getCurrentFolderLevelTypes_containerTypes_textTypes(
        QStringList* folderTypes, QStringList* containerTypes, QStringList* textTypes) const;
    // Level rows naming a type the working list lacks take the first type.
    void refreshLevelTypesUUIDs();
    static QString descriptionForLevel_levelCount_type(qint64 level, qint64 count, const QString& kind);

    // Writes the working lists into the project and marks it changed (also when nothing changed).
    void saveSectionTypes();

    // --- Working lists -------------------------------------------------------------------------------------

    const QVariantList& sectionTypes() const { return m_sectionTypes; }
    const QVariantList& levelTypes() const { return m_levelTypes; }
    qint64 folderLevelsCount() const { return m_folderLevelsCount; }
    qint64 containerLevelsCount() const { return m_containerLevelsCount; }
    qint64 fileLevelsCount() const { return m_fileLevelsCount; }
    // The identifiers the level rows can choose (the working list's, in order).
    QStringList levelTypeChoices() const { return m_levelChoices; }

    // 0 the type list, 1 the structure-based levels.
    qint64 selectedTab() const { return m_selectedTab; }
    void setSelectedTab(qint64 tab);

    // --- Type list commands --------------------------------------------------------------------------------

    // A new unnamed type after the last selected row (at the end without one), selected and being named.
    void addSectionType();
    // Removes the selected types, refusing to remove the last one or all of them.
    void deleteSectionTypes();
    // Names the row (the row alone selected); outside the rows nothing.
    void doubleClickSectionTypes(int row);
    // What ending the name field's editing does: an empty name removes the row, except the only type, which
    // keeps its name (with the alert Delete shows).
    void renameSectionTypeAtRow(int row, const QString& name);
    // Moves the rows (kept in order) to stand before the row (the end for the count).
    void moveSectionTypesAtRows_toRow(const platform::IndexSet& rows, int row);
    void selectSectionTypeRows(const platform::IndexSet& rows);
    platform::IndexSet selectedSectionTypeRows() const;

    // --- Level commands ------------------------------------------------------------------------------------

    // A deeper row after the selected row (the last row without one), with its type.
    void addNewLevel();
    // Beeps when the selected row may not go.
    void deleteSelectedLevel();
    // One row selected, more than three rows, and not the root row of a kind that has no other row.
    bool canDeleteLevel() const;
    void setLevelTypeAtRow(int row, const QString& identifier);
    void selectLevelRow(int row);
    // -1 for none.
    int selectedLevelRow() const;

    // --- Binder highlight ----------------------------------------------------------------------------------

    // The items the selected level row applies to, highlighted in the binder (cleared on the type tab).
    void displayCurrentLevelInBinderIfNecessary();
    void clearLevelsInBinderIfNecessary();
    bool displayingBinderLevels() const { return m_displayingBinderLevels; }
    // The items a level row applies to.
    PLMBinderDocumentList binderDocumentsForLevelRow(int row) const;

    // --- Help and files ------------------------------------------------------------------------------------

    // The popover explaining level numbers, below the sender.
    void showHelpPopover(QWidget* sender);
    platform::Popover* helpPopover() const { return m_helpPopover; }
    platform::TableView* helpTableView() const { return m_helpTableView; }
    // The sample outline of the help popover: "Title", "Type", "Level".
    static QVariantList helpTableRows();
    // The image of a level or help row's kind ("Draft", "Folder", "Container", others as texts).
    static QString imageNameForKind(const QString& kind);

    // Writes the working lists to a ".plmtypes" file the user chooses; a failed write is reported.
    void exportSectionTypes();
    // Replaces the working lists from a ".plmtypes" file the user chooses, keeping the identifiers of types
    // whose names the current list holds.
    void importSectionTypes();
    // The import once a file is chosen: false when nothing changed (unreadable, nothing to import, declined).
    bool importSectionTypesFromURL(const QUrl& url);

    // --- Pane of the sheet ---------------------------------------------------------------------------------

    QWidget* paneView() override { return view(); }
    void setProjectDocument(PLMProjectPort* document) override;
    void synchronizeWithMainDocument() override { setUpInterface(); }
    void saveToMainDocument() override { saveSectionTypes(); }
    QWidget* defaultFirstResponder() override;
    void paneWillShow() override { setSelectedTab(0); }

    platform::TableView* sectionTypesTableView() const { return m_sectionTypesTableView; }
    platform::TableView* levelsTableView() const { return m_levelsTableView; }
    QPushButton* deleteTypeButton() const { return m_deleteTypeButton; }
    QPushButton* deleteLevelButton() const { return m_deleteLevelButton; }
    QPushButton* helpButton() const { return m_helpButton; }
    // Enables the delete buttons for the selections.
    void updateButtons();

    // --- Table protocols -----------------------------------------------------------------------------------

    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void setObjectValue(
        platform::TableView& view, const QVariant& value, const platform::TableColumn* column, int row) override;
    bool writeRows(platform::TableView& view, const platform::IndexSet& rows, QMimeData& data) override;
    quint64 validateDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    bool acceptDrop(platform::TableView& view, const platform::DraggingInfo& info, int row,
        platform::TableViewDropOperation operation) override;
    bool drawCell(platform::TableView& view, QPainter& painter, const QStyleOptionViewItem& option,
        const platform::TableColumn* column, int row) override;
    bool shouldEditTableColumn(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void textDidEndEditing(platform::TableView& view, const platform::TableColumn* column, int row) override;
    void selectionDidChange(platform::TableView& view) override;
    bool keyDown(platform::TableView& view, const platform::Event& event) override;
    // Return adds, Delete removes, in either table; both are reported handled.
    bool tableViewDidReceiveReturnKeyEvent_modifierFlags(platform::TableView& view, quint64 flags);
    bool tableViewDidReceiveDeleteKeyEvent_modifierFlags(platform::TableView& view, quint64 flags);

protected:
    std::unique_ptr<QWidget> makeView() override;
    void viewDidLoad() override;

private:
    void buildHelpPopover();
    void reloadSectionTypesTable();
    void reloadLevelsTable();
    void commitEditing();
    void scheduleLevelDisplay();
    QString firstTypeIdentifier() const;
    QStringList sectionTypeIdentifiers() const;
    QString levelKindAtRow(int row) const;
    qint64& countForKind(const QString& kind);
    qint64 countForKind(const QString& kind) const;
    void setLevelRows(const QVariantList& rows);

    PLMSectionTypesModel* m_model = nullptr;
    PLMMetadataProjectPort* m_services = nullptr;
    QVariantList m_sectionTypes;
    QVariantList m_levelTypes;
    QStringList m_levelChoices;
    qint64 m_selectedTab = 0;
    qint64 m_folderLevelsCount = 0;
    qint64 m_containerLevelsCount = 0;
    qint64 m_fileLevelsCount = 0;
    bool m_displayingBinderLevels = false;
    bool m_reloadingLevels = false;

    QPointer<QTabWidget> m_tabs;
    QPointer<platform::TableView> m_sectionTypesTableView;
    QPointer<platform::TableView> m_levelsTableView;
    QPointer<QPushButton> m_deleteTypeButton;
    QPointer<QPushButton> m_deleteLevelButton;
    QPointer<QPushButton> m_helpButton;
    QPointer<platform::TableView> m_helpTableView;
    QPointer<platform::Popover> m_helpPopover;
    std::unique_ptr<QWidget> m_helpPopoverView;
    platform::ObserverToken m_willCloseObserver;
};
