#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/NotificationCenter.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

class PLMEditorOutlinerSettings;
class PLMEditorSubviewOwner;
class PLMGroupViewController;
class QMenu;
class QToolButton;
class QWidget;

// The columns of an editor pane's outliner: which exist (the standard columns, one per custom metadata field,
// and the centring column "padding", always first when shown), showing and hiding them from the corner
// button's chooser and menu, keeping the custom columns in step with the project's fields, and the width of
// the first column when a second one comes.
class PLM_EXPORT PLMEditorOutlinerColumns {
public:
    // The outliner's display options the chooser toggles (PLMEditorCorkboardOptions answers).
    class DisplayOptions {
    public:
        virtual void toggleOutlinerShowsTitlesOnly() = 0;
        virtual void toggleOutlinerHidesIcons() = 0;
        virtual void toggleOutlinerShowsNumbersWithTitles() = 0;
        virtual void toggleOutlinerShowsKeywordsAsColorChips() = 0;

    protected:
        ~DisplayOptions() = default;
    };
    // The filter bar's metadata choices, which follow the custom columns (PLMEditorFilterBar answers).
    class FilterChoices {
    public:
        virtual void updateFilterMetaDataChoicePopUp() = 0;

    protected:
        ~FilterChoices() = default;
    };
    struct Hooks {
        // The pane's outliner, null while it is not made.
        std::function<PLMGroupViewController*()> outlinerIfMade;
        // Where the outliner stands in the pane (the corner button's parent).
        std::function<QWidget*()> outlinerPlace;
        std::function<QVariantMap()> savedOutlinerColumnWidths;
    };
    // The chooser: rows of the column descriptions with the four display options between them.
    struct OutlinerChooserRow {
        QString identifier;
        QString title;
        bool isOption = false;
        bool ticked = false;
        bool enabled = true;
    };

    PLMEditorOutlinerColumns(PLMEditorSubviewOwner& pane, PLMEditorOutlinerSettings& settings, FilterChoices& filterBar,
        DisplayOptions& options, Hooks hooks);

    bool isOutlinerColumnWithIdentifierVisible(const QString& identifier) const;
    // Known columns: the standard ones, then the custom fields', then "padding".
    QStringList allOutlinerColumns() const;
    bool isKnownOutlinerColumn(const QString& identifier) const;
    void setOutlinerColumnWithIdentifier_visible_scrollToInsertedColumn_reload(
        const QString& identifier, bool visible, bool scrollToInserted, bool reload);
    // The columns menu's action: the item's data is the identifier.
    void toggleOutlinerColumnVisible(const QString& identifier);
    void updateOutlinerColumnWidthAutoFitSettingDidAddColumn(bool didAdd);
    void customOutlinerColumnSettingsDidChange(const platform::Notification& notification);
    void updateCustomOutlinerColumns();
    const QStringList& customOutlinerColumns() const { return m_customOutlinerColumns; }
    QList<OutlinerChooserRow> outlinerColumnChooserRows() const;
    void changeVisibleOutlineColumnsRow(qsizetype row, bool on);
    QToolButton* outlinerCornerButton() const;
    QWidget* outlinerColumnsPopover() const;
    // Opens the chooser (rebuilt on every opening, at most 0.66 of the screen's height).
    void popUpOutlinerColumnsChooser();
    void fillOutlinerColumnsMenu(QMenu& menu);
    void toggleOutlinerUsesFixedHeightRows();
    bool outlinerUsesFixedHeightRows() const;
    QString outlinerContentWithCellsSeparatedByString_includingAllColumns(
        const QString& separator, bool allColumns) const;
    bool outlinerCanExportSeparatedValuesFile() const;
    void expandAll();
    void collapseAll();
    void collapseToCurrentLevel();

    // The outliner learns its columns once the project is known; the shown ones come from the editor state.
    void setUpOutlinerColumns();
    // The corner button in the outliner's place, made with the pane's views.
    void makeOutlinerCornerButton();
    // A display option row of the chooser (1 synopsis, 2 icons, 3 numbers, 8 colour chips) set on or off.
    void setOutlinerDisplayOptionRow(qsizetype row, bool on);

private:
    void setOutlinerColumnVisible(const QString& identifier, bool visible, bool scroll, bool reload, bool removesSort);
    void refreshOutlinerColumnsChooser();
    QVariantList outlinerColumnInfo() const;

    PLMEditorSubviewOwner& m_pane;
    PLMEditorOutlinerSettings& m_settings;
    FilterChoices& m_filterBar;
    DisplayOptions& m_options;
    Hooks m_hooks;
    QStringList m_customOutlinerColumns;
    QPointer<QToolButton> m_outlinerCornerButton;
    QPointer<QWidget> m_outlinerColumnsPopover;
    QPointer<QMenu> m_outlinerColumnsMenu;
};
