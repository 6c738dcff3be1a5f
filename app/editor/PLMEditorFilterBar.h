#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/editor/PLMEditorOutlinerColumns.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class PLMBinderController;
class PLMEditorCorkboardOptions;
class PLMEditorSubviewOwner;
class PLMGroupViewController;
class PLMSearchField;
class PLMSearchFieldDelegate;
class PLMTextEditorController;
class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QToolButton;
class QWidget;

// The filter bar of an editor pane's corkboard and outliner (view modes 2 and 3): text, regular expression,
// placement, compile flag and one metadata condition, with the rules that match items against them. While a
// filter is active the pane's corkboard or outliner shows the passing items.
class PLM_EXPORT PLMEditorFilterBar : public PLMEditorOutlinerColumns::FilterChoices {
public:
    struct Hooks {
        std::function<void()> reloadAndDisplayCorkboard;
        std::function<void()> reloadAndDisplayOutliner;
        std::function<bool()> isDisplayingTextDocumentOrSnapshot;
    };

    PLMEditorFilterBar(PLMEditorSubviewOwner& pane, PLMEditorOutlinerColumns& columns,
        PLMEditorCorkboardOptions& options, Hooks hooks);
    ~PLMEditorFilterBar();
    PLMEditorFilterBar(const PLMEditorFilterBar&) = delete;
    PLMEditorFilterBar& operator=(const PLMEditorFilterBar&) = delete;

    // Makes the bar's controls in the parent; the field tells the delegate when it is escaped.
    void makeFilterBar(QWidget* parent, PLMSearchFieldDelegate* fieldDelegate);
    bool showsFilterBar() const { return m_showsFilterBar; }
    void setShowsFilterBar(bool shows);
    bool hasActiveFilter() const;
    void toggleFilterControlsVisible();
    bool filterControlsVisible() const;
    // The Find command (tag 1 shows the find interface).
    void performCustomFindPanelAction(int tag);
    bool showsFindableMedia() const;
    void dismissOutlinerAndCorkboardFilterBar();
    // Other items end the filter: the bar closes and forgets its text and options.
    void endFilterForNewItems();
    void toggleRegExFiltering();
    void toggleFilterIncludesTextAndNotes();
    bool filterUsesRegEx() const { return m_filterUsesRegEx; }
    bool filterIncludesTextAndNotes() const { return m_filterIncludesTextAndNotes; }
    void filterOutlinerOrCorkboard();
    void filterOutlinerOrCorkboardAfterDelay(bool delayed);
    void toggleFilterOptions();
    void changeMetaDataFilterOption();
    void changeLabelOrStatusFilter();
    void changeFilterOptions();
    void changeLabelStatusMetaDataFilter();
    void updateEnableFilterControls();
    void updateFilter();
    void endFilterSearchFieldFocusAfterReturn();
    // The field escaped: the bar goes and the pane's view takes the focus; other fields are not the bar's.
    void searchFieldDidEscape(PLMSearchField& field);
    void reloadOutlinerOrCorkboardIfFiltered();
    // The passing items in place of what the corkboard (or the outliner) would show, on a grid corkboard.
    void applyFilteredContents(bool corkboardTab, PLMBinderDocumentList& shown, unsigned& groupMode);
    void updateFilterMetaDataChoicePopUp() override;
    void updateFilterLabelStatusMetaDataPopUp();
    void updateFilterLabelAndStatusTitles();
    QStringList metaDataKeysForFiltering() const;
    QString filterStringForMetaDataKey_binderDocument(const QString& key, const PLMBinderDocumentPointer& item) const;
    // The passing items for view mode 2 or 3, in the order gathered; none without an active filter.
    std::optional<PLMBinderDocumentList> filteredContentsForViewMode(unsigned viewMode) const;
    QString filterString() const { return m_filterString; }
    QString lastFilterString() const { return m_lastFilterString; }
    bool lastFilterUsedOptions() const { return m_lastFilterUsedOptions; }
    bool shouldReloadFilterAfterEmptyTrash() const { return m_shouldReloadFilterAfterEmptyTrash; }
    void setShouldReloadFilterAfterEmptyTrash(bool reload) { m_shouldReloadFilterAfterEmptyTrash = reload; }
    // The bar's controls (made with the pane's view).
    QWidget* filteringHeaderView() const;
    PLMSearchField* filteringSearchField() const;
    QMenu* filterSearchMenu() const;
    QAbstractButton* filterDisclosureButton() const;
    QCheckBox* filterCheckbox() const;
    QComboBox* filterPlacementPopUp() const;
    QComboBox* filterIncludedPopUp() const;
    QComboBox* filterTypePopUp() const;
    QComboBox* filterMetaDataChoicePopUp() const;
    QComboBox* filterLabelStatusPopUp() const;
    // The process-wide find text the filter writes (read by find fields).
    static QString sharedFindString();

private:
    struct FilterControls {
        QPointer<QWidget> bar;
        QPointer<PLMSearchField> field;
        QPointer<QMenu> searchMenu;
        QPointer<QToolButton> disclosureButton;
        QPointer<QWidget> controlsHolder;
        QPointer<QCheckBox> checkbox;
        QPointer<QComboBox> placement;
        QPointer<QComboBox> included;
        QPointer<QComboBox> type;
        QPointer<QComboBox> metaDataChoice;
        QPointer<QComboBox> labelStatus;
        // The field's options button, which takes its icon when the bar first shows.
        QPointer<QAction> optionsAction;
    };

    PLMEditorSubviewOwner& m_pane;
    PLMEditorOutlinerColumns& m_columns;
    PLMEditorCorkboardOptions& m_options;
    Hooks m_hooks;
    FilterControls m_filter;
    QString m_filterString;
    QString m_lastFilterString;
    bool m_lastFilterUsedOptions = false;
    bool m_filterUsesRegEx = false;
    bool m_filterIncludesTextAndNotes = false;
    bool m_shouldReloadFilterAfterEmptyTrash = false;
    std::optional<QStringList> m_preFilterSelectedUUIDs;
    bool m_showsFilterBar = false;
};
