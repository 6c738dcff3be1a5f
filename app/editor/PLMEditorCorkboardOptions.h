#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/editor/PLMEditorOutlinerColumns.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

class PLMBinderController;
class PLMEditorCopyholder;
class PLMEditorSubviewOwner;
class PLMGroupViewController;
class QAbstractButton;
class QToolButton;
class QWidget;

namespace platform {
class TabView;
}

// The footer controls under an editor pane's corkboard and outliner and what they set: grid or freeform,
// label threads in rows or columns, several groups as sections, committing a freeform order to the binder,
// the outliner's display toggles, and whether the selection drives the other editor or the docked
// copyholder (the selection-affects mode: 0 nothing else, 1 the other editor, 2 the copyholder).
class PLM_EXPORT PLMEditorCorkboardOptions : public PLMEditorOutlinerColumns::DisplayOptions {
public:
    struct Hooks {
        // The pane's corkboard, null while it is not made.
        std::function<PLMGroupViewController*()> corkboardIfMade;
        // Whether the pane's content tab shows the corkboard.
        std::function<bool()> corkboardTabShown;
        std::function<qsizetype()> numberOfBinderDocuments;
        // The start and direction of a freeform order as a sheet set from outside chose them (false when
        // cancelled); none without such a sheet, when the pane's own sheet asks.
        std::function<std::optional<bool>(int* startRow, int* orderRow)> commitOrderSheet;
    };

    PLMEditorCorkboardOptions(
        PLMEditorSubviewOwner& pane, PLMEditorOutlinerColumns& columns, PLMEditorCopyholder& copyholder, Hooks hooks);

    void makeCorkboardFooterControls(QWidget* parent);
    QWidget* corkboardFooterControls() const;
    // The button that opens the corkboard's layout controls.
    QToolButton* corkboardOptionsButton() const { return m_corkboardFooter.optionsButton; }
    bool arrangesCorkboardByLabel() const;
    bool corkboardIsFreeform() const;
    bool corkboardLabelArrangementUsesColumns() const;
    bool corkboardCanGoFreeform() const;
    bool isCorkboardOrOutlinerShowingMultipleFolders() const;
    void setArrangesCorkboardByLabel(bool byLabel);
    void toggleArrangeCorkboardByLabel();
    void setCorkboardLabelArrangementUsesColumns(bool columns);
    // Grid or freeform: a segment (0 grid, 1 freeform) or, without one (a menu item), a toggle.
    void changeCorkboardArrangement(std::optional<int> segment);
    void changeCorkboardMultipleSectionsArrangement(int segment);
    // The View menu's layout items (tags 0, 1, 2).
    void changeCorkboardLayout(int tag);
    bool canChangeCorkboardLayoutForSender_shouldTick(int tag, bool* tick) const;
    void updateCorkboardFooterButtons();
    void resizeItemCountLabelInFooter();
    unsigned defaultCorkboardArrangement() const { return m_defaultCorkboardArrangment; }
    // Other items: the arrangement label threads go back to is the grid.
    void resetDefaultCorkboardArrangement() { m_defaultCorkboardArrangment = 0; }
    bool outlinerShowsSynopsesWithTitles() const;
    bool outlinerHidesIcons() const;
    bool outlinerShowsNumbersWithTitles() const;
    bool outlinerShowsKeywordsAsColorChips() const;
    bool isOutlinerSorted() const;
    void toggleOutlinerShowsTitlesOnly() override;
    void toggleOutlinerHidesIcons() override;
    void toggleOutlinerShowsNumbersWithTitles() override;
    void toggleOutlinerShowsKeywordsAsColorChips() override;
    void toggleOutlinerCentersContent();
    quint64 selectionAffectsMode() const { return m_selectionAffectsMode; }
    void setSelectionAffectsMode(quint64 mode);
    bool canSelectionAffectOtherEditor() const;
    void toggleSelectionAffectsOtherEditor();
    QAbstractButton* selectionAffectsOtherEditorButton() const;
    // The order code of the commit sheet's rows: 2 x start row (top, left, bottom, right) + order row.
    static int corkboardCommitOrderCode(int startRow, int orderRow);
    static QStringList corkboardCommitOrderRowTitles(int startRow);
    // Asks for the start and direction, then commits.
    void commitFreeformCorkboardOrder();
    // Moves the children to the front of the current item in the order the corkboard sorts its cards.
    bool commitFreeformCorkboardOrderWithCode(int code);

private:
    struct CorkboardFooter {
        QPointer<QWidget> controls;
        QPointer<QWidget> outlinerControls;
        QPointer<platform::TabView> controlsTabView;
        QPointer<platform::TabView> buttonsTabView;
        QPointer<QToolButton> commitOrderButton;
        QPointer<QToolButton> gridButton;
        QPointer<QToolButton> freeformButton;
        QPointer<QToolButton> optionsButton;
        QPointer<QToolButton> arrangeByLabelButton;
        QPointer<QToolButton> labelRowsButton;
        QPointer<QToolButton> labelColumnsButton;
        QList<QPointer<QToolButton>> sectionsButtons;
        QPointer<QToolButton> selectionAffectsButton;
    };
    qsizetype numberOfBinderDocuments() const { return m_hooks.numberOfBinderDocuments(); }

    PLMEditorSubviewOwner& m_pane;
    PLMEditorOutlinerColumns& m_columns;
    PLMEditorCopyholder& m_copyholder;
    Hooks m_hooks;
    CorkboardFooter m_corkboardFooter;
    unsigned m_defaultCorkboardArrangment = 0;
    quint64 m_selectionAffectsMode = 0;
};
