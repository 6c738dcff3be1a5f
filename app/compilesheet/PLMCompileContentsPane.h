#pragma once

#include "app/PlumenerExport.h"
#include "app/compilesheet/PLMCompileSheetMenuEntry.h"

#include "platform/appkit/TableView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

class PLMBinderDocument;
class PLMCollection;
class PLMCompileDraftSheetHost;
class PLMCompileFrontAndBackMatter;
class QCheckBox;
class QComboBox;
class QLabel;
class QToolButton;
class QWidget;

namespace platform {
class Popover;
}

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

// The contents tab of the compile window: the compile group, the items a compile takes (each with its
// indentation, section type pull-down and include box), the commands that change section types and inclusion
// on the project's items at once, and the filter popover. Its choices live in the window's project options.
class PLM_EXPORT PLMCompileContentsPane : public platform::TableViewDataSource, public platform::TableViewDelegate {
public:
    static inline const QString TitleColumn = QStringLiteral("TITLE");
    static inline const QString SectionTypeColumn = QStringLiteral("SECTIONTYPE");
    static inline const QString IncludeColumn = QStringLiteral("INCLUDE");
    // The tag of the section-type items that set a container's default subdocument type.
    static constexpr qint64 DefaultSubdocumentTag = -2;

    // What the tab asks of the window's other parts: the section layouts tab follows the rows' selection and
    // marks the items a chosen layout box applies to; the modifier keys held (Option sets every selected row).
    struct Hooks {
        std::function<void()> selectionDidChange;
        std::function<bool(const PLMBinderDocumentPointer& item)> drawsAttentionHighlight;
        std::function<quint64()> modifierFlags;
    };

    PLMCompileContentsPane(PLMCompileDraftSheetHost& sheet, Hooks hooks);
    ~PLMCompileContentsPane() override;

    // Builds the tab's controls into the page.
    void buildViews(QWidget& page);
    PLMCompileFrontAndBackMatter& frontAndBackMatter() const { return *m_frontAndBackMatter; }

    // --- Compile group ---------------------------------------------------------------------------------------

    void updateCompileGroupMenu();
    const PLMCompileSheetMenuEntries& compileGroupMenuEntries() const { return m_compileGroupEntries; }
    int selectedCompileGroupIndex() const { return m_selectedCompileGroup; }
    void changeCompileGroup(int index);
    PLMBinderDocumentPointer currentCompileGroupIsCollection(bool* isCollection) const;

    // --- The list --------------------------------------------------------------------------------------------

    void updateContentsTable();
    void updateContents() { updateContentsTable(); }
    PLMBinderDocumentList currentContents() const;
    const PLMBinderDocumentList& draftDocuments() const { return m_draftDocuments; }
    void setDraftDocuments(const PLMBinderDocumentList& items);
    QString emptyTableMessage() const { return m_emptyMessage; }
    bool allowFrontAndBackMatter() const { return m_allowFrontAndBackMatter; }
    bool showsCompileGroupOptions() const { return m_showsGroupOptions; }
    bool showsSelectionOptions() const { return m_showsSelectionOptions; }
    // The TITLE column's indentation of an item.
    qint64 indentationLevelForBinderDocument(const PLMBinderDocumentPointer& item) const;
    platform::TableView* contentTableView() const { return m_contentTableView; }
    // The table's selected rows (tests set them).
    platform::IndexSet selectedRows() const;
    void selectRows(const platform::IndexSet& rows);

    // --- Section types ---------------------------------------------------------------------------------------

    void updateSectionTypePullDownAndMenuItems();
    const PLMCompileSheetMenuEntries& templateLeafSectionTypeMenuItems() const { return m_leafItems; }
    const PLMCompileSheetMenuEntries& templateGroupSectionTypeMenuItems() const { return m_groupItems; }
    // A row's pull-down: its items (after the blank title item, so index 1 is "Structure-Based"), ticks and
    // title, and whether the title is the structure's (shown in placeholder italics).
    struct PullDown {
        PLMCompileSheetMenuEntries items;
        QString title;
        bool levelBased = false;
    };
    PullDown pullDownForRow(int row) const;
    void changeSectionTypeFromPullDown(int row, int itemIndex);
    void changeSectionTypeFromMenu(const PLMCompileSheetMenuEntry& item);
    // The context menu's section-type items for the selection.
    PLMCompileSheetMenuEntries contextMenuSectionTypeItems() const;

    // --- Inclusion -------------------------------------------------------------------------------------------

    // The include box of a row now shows on: the row's item takes it; with the Option key the selected items
    // (a selection of two or more holding the row) or every row do.
    void changeIncludeInCompileFromCheckbox(int row, bool on);
    void changeIncludeInCompileFromMenu();

    // --- Filter ----------------------------------------------------------------------------------------------

    void showFilterPopover();
    platform::Popover* filterPopover() const { return m_filterPopover.get(); }
    // Closes the popover open over the window; false when none is.
    bool closeCurrentPopover();
    platform::Popover* currentPopover() const { return m_currentPopover; }
    void updateFilterButton();
    bool filterButtonIsOn() const { return m_filterButtonOn; }
    bool canFilterCustomMetaDataWithIdentifier(const QString& identifier) const;
    void updateContentsFilterMetaDataTypesInPopUp();
    void updateContentsFilterOptionsPopUp();
    const PLMCompileSheetMenuEntries& filterTypeEntries() const { return m_filterTypeEntries; }
    int selectedFilterTypeIndex() const { return m_selectedFilterType; }
    const PLMCompileSheetMenuEntries& filterListEntries() const { return m_filterListEntries; }
    int selectedFilterListIndex() const { return m_selectedFilterList; }
    bool filterListIsHidden() const { return m_filterListHidden; }
    void changeFilterType(int index);
    void changeContentsFilter(int index);

    // What a synchronising with the project settings does here, in order.
    void synchronize();

    // The table.
    int numberOfRows(platform::TableView& view) override;
    QVariant objectValue(platform::TableView& view, const platform::TableColumn* column, int row) override;
    bool drawCell(platform::TableView& view, QPainter& painter, const QStyleOptionViewItem& option,
        const platform::TableColumn* column, int row) override;
    QMenu* menuForRows(platform::TableView& view, const platform::IndexSet& rows) override;
    void selectionDidChange(platform::TableView& view) override;
    // The rows of the items a chosen layout box stands for draw the attention highlight.
    bool drawRowBackground(
        platform::TableView& view, QPainter& painter, const QRect& rect, int row, bool selected) override;
    bool keyDown(platform::TableView& view, const platform::Event& event) override;

private:
    QList<std::shared_ptr<PLMCollection>> projectCollections() const;
    std::shared_ptr<PLMCollection> searchResultsCollection() const;
    QVariant option(const QString& key) const;
    void setOption(const QString& key, const QVariant& value);
    void fillPopUps();
    void placeOptionHolders();
    void reloadSectionTypeRows(const QList<int>& rows);
    QList<int> rowsOfDescendantsFollowing(int row) const;
    QString structureBasedTitleForBinderDocument(const PLMBinderDocumentPointer& item) const;
    void fillFilterListForType(qint64 type, const QString& metaDataField, qint64 label, qint64 status,
        const QString& collection, const QString& metaDataValue);
    void popoverDidShow(platform::Popover* popover);
    void popoverDidClose(platform::Popover* popover);
    void showPullDownMenuForRow(int row);

    PLMCompileDraftSheetHost& m_sheet;
    Hooks m_hooks;
    std::unique_ptr<PLMCompileFrontAndBackMatter> m_frontAndBackMatter;
    PLMBinderDocumentList m_draftDocuments;
    // The TITLE column's indentation of each row, worked out once per list (the cells ask on every paint).
    mutable QList<qint64> m_rowIndentations;
    PLMCompileSheetMenuEntries m_compileGroupEntries;
    int m_selectedCompileGroup = -1;
    PLMCompileSheetMenuEntries m_leafItems;
    PLMCompileSheetMenuEntries m_groupItems;
    PLMCompileSheetMenuEntries m_filterTypeEntries;
    int m_selectedFilterType = -1;
    PLMCompileSheetMenuEntries m_filterListEntries;
    int m_selectedFilterList = -1;
    bool m_filterListHidden = false;
    bool m_filterButtonOn = false;
    QString m_emptyMessage;
    bool m_allowFrontAndBackMatter = true;
    bool m_showsGroupOptions = false;
    bool m_showsSelectionOptions = false;

    QPointer<QComboBox> m_compileGroupPopUp;
    QPointer<QWidget> m_compileGroupOptionsHolder;
    QPointer<QWidget> m_compileSelectionOptionsHolder;
    QPointer<platform::TableView> m_contentTableView;
    QPointer<QLabel> m_emptyLabel;
    QPointer<QToolButton> m_filterButton;
    QPointer<QWidget> m_filterPopoverView;
    QPointer<QComboBox> m_filterTypePopUp;
    QPointer<QComboBox> m_filterListPopUp;
    std::unique_ptr<platform::Popover> m_filterPopover;
    // Not owned: the popover shown over the window, until it closes.
    platform::Popover* m_currentPopover = nullptr;
    std::vector<QPointer<QCheckBox>> m_optionBoxes;
    std::vector<platform::ObserverToken> m_observers;
};
