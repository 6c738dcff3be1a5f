// The footer controls under the corkboard and outliner: grid or freeform, label threads in rows or columns,
// several groups as sections, committing a freeform order to the binder, the outliner's display toggles
// and the button that decides whether the selection drives the other editor or the docked copyholder.

#include "app/editor/PLMEditorCorkboardOptions.h"
#include "app/commands/PLMEditorViewOptionCommandIds.h"
#include "app/binder/PLMCollection.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMCommandSending.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMEditorCopyholder.h"
#include "app/editor/PLMEditorOutlinerColumns.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMProjectChangesPort.h"
#include "app/ports/PLMProjectUndoPort.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/Image.h"
#include "platform/appkit/Responder.h"
#include "platform/appkit/ThemeImages.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace plmpanecorkboard {

// NORMAL, MULTIPLE and LABEL identify the pages of the inner tab view with the arrangement
// buttons; CORKBOARD and OUTLINER identify those of the outer one. makeCorkboardFooterControls()
// adds pages under these names and updateCorkboardFooterButtons() selects by them, so both must
// use the same constants.
const QString normalTab = QStringLiteral("NORMAL");
const QString multipleTab = QStringLiteral("MULTIPLE");
const QString labelTab = QStringLiteral("LABEL");
const QString corkboardControlsTab = QStringLiteral("CORKBOARD");
const QString outlinerControlsTab = QStringLiteral("OUTLINER");
// Identifier of the outliner column that toggleOutlinerCentersContent() shows and hides.
const QString paddingColumn = QStringLiteral("padding");

// The image a footer button's glyph stands for; none for a worded button.
QString imageNameForGlyph(const QString& glyph)
{
    static const QHash<QString, QString> names {
        {QStringLiteral("\u25A6"), QStringLiteral("TouchBarCorkboardGridTemplate")},
        {QStringLiteral("\u2B1A"), QStringLiteral("TouchBarCorkboardFreeformTemplate")},
        {QStringLiteral("\u2630"), QStringLiteral("TouchBarCorkboardRowsTemplate")},
        {QStringLiteral("\u2161"), QStringLiteral("TouchBarCorkboardColumnsTemplate")},
        {QStringLiteral("\u2261"), QStringLiteral("TouchBarCorkboardLabelsTemplate")},
        {QStringLiteral("\u2699"), QStringLiteral("Footer_CBOptions")},
        {QStringLiteral("\u21C9"), QStringLiteral("Footer_OpenInOtherEditor")},
        {QStringLiteral("\u2398"), QStringLiteral("Footer_OpenInCopyholder")}};
    // An unknown glyph, such as the word on the commit button, gives an empty name, which
    // showFooterImage() takes as no image.
    return names.value(glyph);
}

// Shows the named image on the button, which keeps its glyph as its text (and shows it without an image).
// The image follows the appearance (breeze and breeze-dark).
void showFooterImage(QToolButton* button, const QString& imageName)
{
    const bool shown
        = !imageName.isEmpty() && platform::ThemeImages::showImageOnButton(button, imageName, QSize(16, 16));
    // Clears an image left from an earlier call, so the button does not keep an icon that no
    // longer belongs to it.
    if (!shown)
        button->setIcon(QIcon());
    button->setToolButtonStyle(shown ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
}

QToolButton* makeButton(QWidget* parent, const QString& name, const QString& text, const QString& toolTip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(toolTip);
    button->setAutoRaise(true);
    // The text doubles as the key for the image. A caller that changes the text later must also
    // change the image, as setSelectionAffectsMode() does.
    showFooterImage(button, imageNameForGlyph(text));
    return button;
}

// A segmented control: checkable buttons of which one is on.
QList<QPointer<QToolButton>> makeSegments(
    QWidget* parent, QHBoxLayout* layout, const QString& name, const QStringList& texts, const QStringList& toolTips)
{
    QList<QPointer<QToolButton>> segments;
    // The exclusive group unticks the other segments when one is ticked. It belongs to the parent
    // widget, so it lives as long as the buttons.
    auto* group = new QButtonGroup(parent);
    group->setExclusive(true);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // The position is added to the object name, giving for example
        // corkboardArrangementSegment0 and corkboardArrangementSegment1. A missing tool tip is
        // read as an empty string.
        QToolButton* segment = makeButton(parent, name + QString::number(i), texts.at(i), toolTips.value(i));
        segment->setCheckable(true);
        group->addButton(segment, int(i));
        layout->addWidget(segment);
        segments.append(segment);
    }
    return segments;
}

// Ticking the wanted segment is what moves the mark: in an exclusive group Qt ignores unticking
// the ticked button, so an index outside the list leaves the old mark in place. setChecked() does
// not emit clicked(), so the segments' click handlers do not run from here.
void selectSegment(const QList<QPointer<QToolButton>>& segments, qsizetype index)
{
    for (qsizetype i = 0; i < segments.size(); ++i)
        if (segments.at(i))
            segments.at(i)->setChecked(i == index);
}

// The commit-order sheet: where the reading starts and in which direction it runs.
bool runCommitOrderSheet(QWidget* window, int* startRow, int* orderRow)
{
    QDialog sheet(window);
    sheet.setObjectName(QStringLiteral("corkboardCommitOrderSheet"));
    sheet.setWindowTitle(platform::localized("Commit Freeform Corkboard Order"));
    auto* layout = new QVBoxLayout(&sheet);
    layout->addWidget(new QLabel(
        platform::localized("Order the cards in the binder by their places on the corkboard, starting at:"), &sheet));
    auto* lists = new QHBoxLayout;
    auto* start = new QListWidget(&sheet);
    start->setObjectName(QStringLiteral("corkboardStartAtTableView"));
    // The row numbers carry meaning: 0 top, 1 left, 2 bottom, 3 right.
    // corkboardCommitOrderRowTitles() and corkboardCommitOrderCode() count on this order.
    start->addItems({platform::localized("Top"), platform::localized("Left"), platform::localized("Bottom"),
        platform::localized("Right")});
    auto* order = new QListWidget(&sheet);
    order->setObjectName(QStringLiteral("corkboardOrderFromTableView"));
    auto fillOrder = [order](int row) {
        // Read before clear(), which resets the current row. A choice of the second direction thus
        // survives a change of the starting edge; with no row chosen yet, -1 becomes 0.
        const int kept = std::max(0, order->currentRow());
        order->clear();
        order->addItems(PLMEditorCorkboardOptions::corkboardCommitOrderRowTitles(row));
        order->setCurrentRow(kept);
    };
    QObject::connect(start, &QListWidget::currentRowChanged, order, fillOrder);
    start->setCurrentRow(0);
    // Fills the second list whether or not the line above emitted a change; filling it twice gives
    // the same rows.
    fillOrder(0);
    lists->addWidget(start);
    lists->addWidget(order);
    layout->addLayout(lists);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &sheet);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &sheet, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &sheet, &QDialog::reject);
    layout->addWidget(buttons);
    // On cancel the caller's two rows stay untouched.
    if (sheet.exec() != QDialog::Accepted)
        return false;
    *startRow = std::max(0, start->currentRow());
    *orderRow = std::max(0, order->currentRow());
    return true;
}

} // namespace plmpanecorkboard

// Holds the pane, the outliner columns and the copyholder by reference, so all three must outlive
// it. A change of arrangement is stored first, on the item or in the pane's UI state, then given
// to the corkboard, and last read back by updateCorkboardFooterButtons(), which sets the buttons
// from what the corkboard reports.
PLMEditorCorkboardOptions::PLMEditorCorkboardOptions(
    PLMEditorSubviewOwner& pane, PLMEditorOutlinerColumns& columns, PLMEditorCopyholder& copyholder, Hooks hooks)
    : m_pane(pane)
    , m_columns(columns)
    , m_copyholder(copyholder)
    , m_hooks(std::move(hooks))
{
}

// --- Footer controls

void PLMEditorCorkboardOptions::makeCorkboardFooterControls(QWidget* parent)
{
    using namespace plmpanecorkboard;
    // The controls are nested: an outer tab view switches between the corkboard's and the
    // outliner's controls, and inside the corkboard's page an inner one switches between
    // arrangement, sections and label threads. The button for the selection stands outside both,
    // so it stays available in either view.
    CorkboardFooter& f = m_corkboardFooter;
    f.controls = new QWidget(parent);
    f.controls->setObjectName(QStringLiteral("corkboardOutlinerFooterControls"));
    auto* row = new QHBoxLayout(f.controls);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);

    f.controlsTabView = new platform::TabView(f.controls);
    f.controlsTabView->setObjectName(QStringLiteral("corkboardOutlinerFooterControlsTabView"));
    auto* corkboard = new QWidget(f.controlsTabView);
    auto* corkboardRow = new QHBoxLayout(corkboard);
    corkboardRow->setContentsMargins(0, 0, 0, 0);
    corkboardRow->setSpacing(2);
    f.buttonsTabView = new platform::TabView(corkboard);
    f.buttonsTabView->setObjectName(QStringLiteral("corkboardButtonsTabView"));

    auto* normal = new QWidget(f.buttonsTabView);
    auto* normalRow = new QHBoxLayout(normal);
    normalRow->setContentsMargins(0, 0, 0, 0);
    normalRow->setSpacing(0);
    f.commitOrderButton = makeButton(normal, QStringLiteral("commitOrderButton"), platform::localized("Commit"),
        platform::localized("Commit the freeform order of the cards to the binder."));
    // The button sends a command instead of calling commitFreeformCorkboardOrder() directly, as do
    // the arrangement, label and selection buttons.
    plmcommandsending::sendOnClick(f.commitOrderButton, plmcommand::commitFreeformCorkboardOrder);
    normalRow->addWidget(f.commitOrderButton);
    const QList<QPointer<QToolButton>> arrangement = makeSegments(normal, normalRow,
        QStringLiteral("corkboardArrangementSegment"), {QStringLiteral("\u25A6"), QStringLiteral("\u2B1A")},
        {platform::localized("Grid"), platform::localized("Freeform")});
    f.gridButton = arrangement.value(0);
    f.freeformButton = arrangement.value(1);
    // Each segment sends the pane's command with the arrangement it stands for.
    for (int segment = 0; segment < 2; ++segment) {
        // Both segments send the same command, so each carries its number as a property: 0 for
        // grid and 1 for freeform, the values changeCorkboardArrangement() tells apart.
        arrangement.at(segment)->setProperty("segment", segment);
        plmcommandsending::sendOnClick(arrangement.at(segment), plmcommand::changeCorkboardArrangement);
    }
    f.buttonsTabView->addTabViewItem(normalTab, normal);

    auto* multiple = new QWidget(f.buttonsTabView);
    auto* multipleRow = new QHBoxLayout(multiple);
    multipleRow->setContentsMargins(0, 0, 0, 0);
    multipleRow->setSpacing(0);
    f.sectionsButtons = makeSegments(multiple, multipleRow, QStringLiteral("corkboardMultipleSectionsSegment"),
        {QStringLiteral("\u25A6"), QStringLiteral("\u2630"), QStringLiteral("\u2161")},
        {platform::localized("One grid"), platform::localized("Sections in rows"),
            platform::localized("Sections in columns")});
    // The handlers listen to clicked(), not toggled(), so the ticks set by
    // updateCorkboardFooterButtons() do not start another change. The button is the context
    // object, so the connection ends with it, but the lambda uses this object, which must still
    // exist when a click arrives.
    for (int segment = 0; segment < 3; ++segment)
        QObject::connect(f.sectionsButtons.at(segment), &QToolButton::clicked, f.sectionsButtons.at(segment),
            [this, segment] { changeCorkboardMultipleSectionsArrangement(segment); });
    f.buttonsTabView->addTabViewItem(multipleTab, multiple);

    auto* label = new QWidget(f.buttonsTabView);
    auto* labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(0);
    const QList<QPointer<QToolButton>> threads = makeSegments(label, labelRow,
        QStringLiteral("corkboardArrangeByLabelSegment"), {QStringLiteral("\u2630"), QStringLiteral("\u2161")},
        {platform::localized("Label threads in rows"), platform::localized("Label threads in columns")});
    f.labelRowsButton = threads.value(0);
    f.labelColumnsButton = threads.value(1);
    // Segment 0 means rows and segment 1 columns, which becomes the boolean the setter takes.
    for (int segment = 0; segment < 2; ++segment)
        QObject::connect(threads.at(segment), &QToolButton::clicked, threads.at(segment),
            [this, segment] { setCorkboardLabelArrangementUsesColumns(segment == 1); });
    f.buttonsTabView->addTabViewItem(labelTab, label);
    corkboardRow->addWidget(f.buttonsTabView);

    f.arrangeByLabelButton = makeButton(corkboard, QStringLiteral("corkboardArrangeByLabelButton"),
        QStringLiteral("\u2261"), platform::localized("Arrange the cards in threads by label."));
    // A click flips the tick by itself before the command runs; updateCorkboardFooterButtons()
    // then sets it from the actual arrangement.
    f.arrangeByLabelButton->setCheckable(true);
    plmcommandsending::sendOnClick(f.arrangeByLabelButton, plmcommand::toggleArrangeCorkboardByLabel);
    corkboardRow->addWidget(f.arrangeByLabelButton);
    f.optionsButton = makeButton(corkboard, QStringLiteral("corkboardOptionsButton"), QStringLiteral("\u2699"),
        platform::localized("Corkboard options"));
    corkboardRow->addWidget(f.optionsButton);
    f.controlsTabView->addTabViewItem(corkboardControlsTab, corkboard);
    // The outliner's page is an empty widget, there so that selecting it takes the corkboard's
    // controls out of sight.
    f.outlinerControls = new QWidget(f.controlsTabView);
    f.controlsTabView->addTabViewItem(outlinerControlsTab, f.outlinerControls);
    row->addWidget(f.controlsTabView);

    f.selectionAffectsButton = makeButton(f.controls, QStringLiteral("selectionAffectsOtherEditorButton"),
        QStringLiteral("\u21C9"), platform::localized("The selection opens in the other editor or the copyholder."));
    f.selectionAffectsButton->setCheckable(true);
    plmcommandsending::sendOnClick(f.selectionAffectsButton, plmcommand::toggleSelectionAffectsOtherEditor);
    row->addWidget(f.selectionAffectsButton);
}

QWidget* PLMEditorCorkboardOptions::corkboardFooterControls() const
{
    return m_corkboardFooter.controls;
}

QAbstractButton* PLMEditorCorkboardOptions::selectionAffectsOtherEditorButton() const
{
    return m_corkboardFooter.selectionAffectsButton;
}

void PLMEditorCorkboardOptions::updateCorkboardFooterButtons()
{
    using namespace plmpanecorkboard;
    CorkboardFooter& f = m_corkboardFooter;
    // Setters call this after each change, possibly before the footer has been made; there is then
    // nothing to update.
    if (!f.controls)
        return;
    const bool corkboardShown = m_hooks.corkboardTabShown();
    f.controlsTabView->selectTabViewItemWithIdentifier(corkboardShown ? corkboardControlsTab : outlinerControlsTab);
    // Everything after this block reads the corkboard, so an outliner pane that has not made one
    // must leave here.
    if (!corkboardShown && !m_hooks.corkboardIfMade()) {
        // The outliner's footer: the corkboard's buttons are set when a corkboard is made and shown.
        for (QToolButton* button :
            {f.commitOrderButton.data(), f.gridButton.data(), f.freeformButton.data(), f.optionsButton.data()})
            if (button)
                button->setVisible(false);
        resizeItemCountLabelInFooter();
        return;
    }
    const bool freeform = corkboardIsFreeform();
    const PLMBinderDocumentPointer first = m_pane.firstBinderDocument();
    // Freeform needs exactly one document, and not a search collection. corkboardCanGoFreeform()
    // applies the same rule and must change with it.
    const bool canGoFreeform = numberOfBinderDocuments() == 1 && first
        && !(first->representedCollection() && first->representedCollection()->isSearchType());
    // Committing makes sense only for freeform places, so the button goes away in the grid and in
    // label threads.
    f.commitOrderButton->setVisible(freeform && corkboardShown);
    f.gridButton->setChecked(!freeform);
    f.freeformButton->setChecked(freeform);
    for (QToolButton* segment : {f.gridButton.data(), f.freeformButton.data()}) {
        segment->setEnabled(canGoFreeform);
        segment->setVisible(corkboardShown);
    }
    f.optionsButton->setVisible(corkboardShown);
    const bool byLabel = arrangesCorkboardByLabel();
    // In corkboard mode 2 the arrangement buttons are hidden, unless the cards are arranged by
    // label, when the choice of rows or columns is still needed.
    f.buttonsTabView->setVisible(!(m_pane.corkboard()->mode() == 2 && !byLabel));
    // The label arrangement wins over several groups: a corkboard in mode 1 arranged by label
    // shows the thread buttons, not the section buttons.
    f.buttonsTabView->selectTabViewItemWithIdentifier(byLabel ? labelTab
            : m_pane.corkboard()->mode() == 1                 ? multipleTab
                                                              : normalTab);
    selectSegment(f.sectionsButtons, m_pane.corkboard()->multipleSectionsMode());
    f.arrangeByLabelButton->setChecked(byLabel);
    f.labelRowsButton->setChecked(!corkboardLabelArrangementUsesColumns());
    f.labelColumnsButton->setChecked(corkboardLabelArrangementUsesColumns());
    resizeItemCountLabelInFooter();
}

// Measures nothing itself; it invalidates the layout of the widget that holds the controls,
// because the item count shares the room there.
void PLMEditorCorkboardOptions::resizeItemCountLabelInFooter()
{
    // The footer's layout gives the item count the room up to the first visible control.
    if (QLayout* layout = m_corkboardFooter.controls ? m_corkboardFooter.controls->parentWidget()->layout() : nullptr)
        layout->invalidate();
}

// --- Arrangement

bool PLMEditorCorkboardOptions::arrangesCorkboardByLabel() const
{
    // The corkboard's arrangement is 0 for grid, 1 for freeform and 2 for label threads. Without a
    // corkboard the answer is false.
    return m_pane.corkboard() && m_pane.corkboard()->arrangement() == 2;
}

bool PLMEditorCorkboardOptions::corkboardIsFreeform() const
{
    return m_pane.corkboard() && m_pane.corkboard()->arrangement() == 1;
}

bool PLMEditorCorkboardOptions::corkboardLabelArrangementUsesColumns() const
{
    return m_pane.corkboard() && m_pane.corkboard()->threadedViewUsesColumns();
}

// Unlike the footer's own test, this one also requires the corkboard to be the view shown.
bool PLMEditorCorkboardOptions::corkboardCanGoFreeform() const
{
    if (numberOfBinderDocuments() != 1 || !m_hooks.corkboardTabShown())
        return false;
    const PLMBinderDocumentPointer item = m_pane.firstBinderDocument();
    return item && !(item->representedCollection() && item->representedCollection()->isSearchType());
}

// Mode 1 of the corkboard or outliner is the one with several groups; only the view now shown
// counts, not the other one if it was made earlier.
bool PLMEditorCorkboardOptions::isCorkboardOrOutlinerShowingMultipleFolders() const
{
    const unsigned mode = m_pane.editorViewMode();
    return (mode == 2 && m_pane.corkboard() && m_pane.corkboard()->mode() == 1)
        || (mode == 3 && m_pane.outliner() && m_pane.outliner()->mode() == 1);
}

void PLMEditorCorkboardOptions::setArrangesCorkboardByLabel(bool byLabel)
{
    if (!m_pane.corkboard())
        return;
    // Turning labels off goes back to the arrangement remembered by
    // toggleArrangeCorkboardByLabel(). From freeform, the toggle remembers 1 and sets 2; the next
    // toggle sets 1 again.
    const unsigned arrangement = byLabel ? 2 : m_defaultCorkboardArrangment;
    // For one document the arrangement is kept on the item and marks the project as changed.
    // Several documents have no common item to keep it on, so the pane's UI state records only
    // whether they are arranged by label.
    if (numberOfBinderDocuments() == 1) {
        const PLMBinderDocumentPointer item = m_pane.firstBinderDocument();
        if (item) {
            item->setCorkboardArrangement(arrangement);
            // An item standing for a collection passes the arrangement on to that collection as
            // well.
            if (item->type() == PLMBinderDocument::EditorRepresentationType && item->representedCollection())
                item->representedCollection()->setCorkboardArrangement(arrangement);
        }
        if (m_pane.mainDocument())
            PLMProjectChangesPort::of(m_pane.mainDocument())->setHasChanges(true);
    } else if (PLMEditorUIStates* states = m_pane.editorStates()) {
        states->corkboardMultipleFolderSelectionArrangedByLabel = arrangement == 2;
    }
    // The corkboard must have the new arrangement before the footer is updated, since the footer
    // reads it from there.
    m_pane.corkboard()->setArrangement(arrangement);
    updateCorkboardFooterButtons();
}

void PLMEditorCorkboardOptions::toggleArrangeCorkboardByLabel()
{
    if (!m_pane.corkboard())
        return;
    // Remembered only when it is not already 2; otherwise turning labels off would lead back to
    // labels.
    if (m_pane.corkboard()->arrangement() != 2)
        m_defaultCorkboardArrangment = m_pane.corkboard()->arrangement();
    setArrangesCorkboardByLabel(!arrangesCorkboardByLabel());
}

// Kept in the pane's UI state and not on the item, so the project is not marked as changed here.
void PLMEditorCorkboardOptions::setCorkboardLabelArrangementUsesColumns(bool columns)
{
    if (!m_pane.corkboard())
        return;
    m_pane.corkboard()->setThreadedViewUsesColumns(columns);
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->corkboardLabelThreadsUseColumns = columns;
    updateCorkboardFooterButtons();
}

// With a segment, 1 means freeform and anything else the grid. Without one the call flips between
// the two, and label threads count as not freeform, so from arrangement 2 it goes to freeform.
void PLMEditorCorkboardOptions::changeCorkboardArrangement(std::optional<int> segment)
{
    if (!m_pane.corkboard())
        return;
    if (numberOfBinderDocuments() == 1) {
        const unsigned arrangement = segment ? (*segment == 1 ? 1 : 0) : (corkboardIsFreeform() ? 0 : 1);
        const PLMBinderDocumentPointer item = m_pane.firstBinderDocument();
        if (item) {
            item->setCorkboardArrangement(arrangement);
            if (item->type() == PLMBinderDocument::EditorRepresentationType && item->representedCollection())
                item->representedCollection()->setCorkboardArrangement(arrangement);
        }
        m_pane.corkboard()->setArrangement(arrangement);
        if (m_pane.mainDocument())
            PLMProjectChangesPort::of(m_pane.mainDocument())->setHasChanges(true);
    }
    // Runs for several documents too, where nothing was changed: the click has already moved the
    // tick, and this sets it back to the actual arrangement.
    updateCorkboardFooterButtons();
}

void PLMEditorCorkboardOptions::changeCorkboardMultipleSectionsArrangement(int segment)
{
    // Sections exist only with at least two documents and a corkboard in mode 1; in other cases
    // the call does nothing, without a beep.
    if (!m_pane.corkboard() || numberOfBinderDocuments() < 2 || m_pane.corkboard()->mode() != 1)
        return;
    // Limits the number to the three section modes: -1 becomes 0 and 5 becomes 2.
    const unsigned mode = unsigned(std::clamp(segment, 0, 2));
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->corkboardMultipleSectionsArrangement = mode;
    m_pane.corkboard()->setMultipleSectionsMode(mode);
    if (m_pane.mainDocument())
        PLMProjectChangesPort::of(m_pane.mainDocument())->setHasChanges(true);
    updateCorkboardFooterButtons();
}

// The tag is 0 for one grid, 1 for rows and 2 for columns. It goes to the label threads if the
// cards are arranged by label, and otherwise to the sections of several groups; a freeform
// corkboard or a single group has no such layout and beeps.
void PLMEditorCorkboardOptions::changeCorkboardLayout(int tag)
{
    if (!m_pane.corkboard() || m_pane.editorViewMode() != 2 || corkboardIsFreeform()) {
        platform::beep();
        return;
    }
    if (arrangesCorkboardByLabel()) {
        // Label threads run in rows or columns only, so one grid is refused.
        if (tag == 0) {
            platform::beep();
            return;
        }
        setCorkboardLabelArrangementUsesColumns(tag == 2);
        return;
    }
    if (numberOfBinderDocuments() >= 2 && m_pane.corkboard()->mode() == 1) {
        changeCorkboardMultipleSectionsArrangement(tag == 2 ? 2 : tag == 1 ? 1 : 0);
        return;
    }
    platform::beep();
}

// Follows the same order of cases as changeCorkboardLayout(), so a command is enabled where that
// method would act. A new case there needs its counterpart here.
bool PLMEditorCorkboardOptions::canChangeCorkboardLayoutForSender_shouldTick(int tag, bool* tick) const
{
    // Set before the first return, so the caller never reads a tick left from another command. The
    // pointer may be null when only the answer matters.
    if (tick)
        *tick = false;
    if (!m_pane.corkboard() || m_pane.editorViewMode() != 2 || corkboardIsFreeform())
        return false;
    if (arrangesCorkboardByLabel()) {
        if (tick)
            *tick = (tag == 1 && !corkboardLabelArrangementUsesColumns())
                || (tag == 2 && corkboardLabelArrangementUsesColumns());
        return tag != 0;
    }
    if (numberOfBinderDocuments() >= 2 && m_pane.corkboard()->mode() == 1) {
        // A negative tag becomes a very large unsigned number and so matches no section mode.
        if (tick)
            *tick = unsigned(tag) == m_pane.corkboard()->multipleSectionsMode();
        return true;
    }
    return false;
}

// --- Outliner toggles

bool PLMEditorCorkboardOptions::outlinerShowsSynopsesWithTitles() const
{
    // The option is stored the other way round, as titles only. Without an outliner the answer is
    // false, not the opposite of a default.
    return m_pane.outliner() && !m_pane.outliner()->displayOptions().titlesOnly;
}

bool PLMEditorCorkboardOptions::outlinerHidesIcons() const
{
    return m_pane.outliner() && m_pane.outliner()->displayOptions().hidesIcons;
}

bool PLMEditorCorkboardOptions::outlinerShowsNumbersWithTitles() const
{
    return m_pane.outliner() && m_pane.outliner()->displayOptions().showsNumbers;
}

bool PLMEditorCorkboardOptions::outlinerShowsKeywordsAsColorChips() const
{
    return m_pane.outliner() && m_pane.outliner()->displayOptions().showsKeywordsAsColorChips;
}

bool PLMEditorCorkboardOptions::isOutlinerSorted() const
{
    return m_pane.outliner() && m_pane.outliner()->isSorted();
}

// The current titlesOnly value is passed as it is, without a negation, because the row is set in
// terms of showing synopses: if only titles show now, true turns the synopses on. The icons toggle
// works the same way, while numbers and keywords negate their value.
void PLMEditorCorkboardOptions::toggleOutlinerShowsTitlesOnly()
{
    if (m_pane.outliner())
        m_columns.setOutlinerDisplayOptionRow(1, m_pane.outliner()->displayOptions().titlesOnly);
}

void PLMEditorCorkboardOptions::toggleOutlinerHidesIcons()
{
    if (m_pane.outliner())
        m_columns.setOutlinerDisplayOptionRow(2, m_pane.outliner()->displayOptions().hidesIcons);
}

void PLMEditorCorkboardOptions::toggleOutlinerShowsNumbersWithTitles()
{
    if (m_pane.outliner())
        m_columns.setOutlinerDisplayOptionRow(3, !m_pane.outliner()->displayOptions().showsNumbers);
}

void PLMEditorCorkboardOptions::toggleOutlinerShowsKeywordsAsColorChips()
{
    if (m_pane.outliner())
        m_columns.setOutlinerDisplayOptionRow(8, !m_pane.outliner()->displayOptions().showsKeywordsAsColorChips);
}

// Centring is done by a column of its own, so the toggle only reverses whether that column is
// visible.
void PLMEditorCorkboardOptions::toggleOutlinerCentersContent()
{
    const QString padding = plmpanecorkboard::paddingColumn;
    m_columns.setOutlinerColumnWithIdentifier_visible_scrollToInsertedColumn_reload(
        padding, !m_columns.isOutlinerColumnWithIdentifierVisible(padding), true, true);
}

// --- Selection-affects mode

void PLMEditorCorkboardOptions::setSelectionAffectsMode(quint64 mode)
{
    // 0 means the selection affects nothing, 1 the other editor and 2 the docked copyholder. A
    // larger number is taken as 2.
    m_selectionAffectsMode = std::min<quint64>(mode, 2);
    if (QToolButton* button = m_corkboardFooter.selectionAffectsButton) {
        // Glyph and image change together, so the right sign still shows when the image cannot be
        // loaded. Mode 0 keeps the glyph of the other editor and is told apart by the missing
        // tick.
        button->setText(m_selectionAffectsMode == 2 ? QStringLiteral("\u2398") : QStringLiteral("\u21C9"));
        const QString imageName = m_selectionAffectsMode == 2 ? QStringLiteral("Footer_OpenInCopyholder")
                                                              : QStringLiteral("Footer_OpenInOtherEditor");
        button->setProperty("imageName", imageName);
        plmpanecorkboard::showFooterImage(button, imageName);
        // Needed after a click as well: going from 1 to 2, the click itself has taken the tick
        // away, and this puts it back.
        button->setChecked(m_selectionAffectsMode != 0);
    }
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->selectionAffectsMode = qint64(m_selectionAffectsMode);
}

bool PLMEditorCorkboardOptions::canSelectionAffectOtherEditor() const
{
    // Only the corkboard and the outliner select items that could open elsewhere, and there must
    // be a place to open them: a split window or a docked copyholder.
    const unsigned mode = m_pane.editorViewMode();
    if (mode != 2 && mode != 3)
        return false;
    const bool split = m_pane.mainWindowController() && m_pane.mainWindowController()->documentSplitType() != 0;
    return split || m_copyholder.dockedCopyholder();
}

// Steps through the targets that exist. With a split and a copyholder the mode goes 0, 1, 2, 0;
// with only a copyholder 0, 2, 0; with only a split 0, 1, 0. From 2 it always returns to 0, the
// starting value of next.
void PLMEditorCorkboardOptions::toggleSelectionAffectsOtherEditor()
{
    const bool copyholder = m_copyholder.dockedCopyholder();
    const bool split = m_pane.mainWindowController() && m_pane.mainWindowController()->documentSplitType() != 0;
    quint64 next = 0;
    if (m_selectionAffectsMode == 1)
        next = copyholder ? 2 : 0;
    else if (m_selectionAffectsMode == 0)
        next = (!copyholder || split) ? 1 : 2;
    setSelectionAffectsMode(next);
}

// --- Committing a freeform order

int PLMEditorCorkboardOptions::corkboardCommitOrderCode(int startRow, int orderRow)
{
    // Packs both choices into one number from 0 to 7, the starting edge times two plus the
    // direction. Right (3) with the second direction (1) gives 7, and top with the first gives 0.
    // Rows outside the lists are brought to the nearest valid one.
    return 2 * std::clamp(startRow, 0, 3) + std::clamp(orderRow, 0, 1);
}

QStringList PLMEditorCorkboardOptions::corkboardCommitOrderRowTitles(int startRow)
{
    // Starting at the left or right, the cards are read along that edge from top or bottom;
    // starting at the top or bottom, from left or right. The position of each title is the order
    // row used in the code.
    if (startRow == 1 || startRow == 3)
        return {platform::localized("Top to Bottom"), platform::localized("Bottom to Top")};
    return {platform::localized("Left to Right"), platform::localized("Right to Left")};
}

void PLMEditorCorkboardOptions::commitFreeformCorkboardOrder()
{
    if (numberOfBinderDocuments() != 1) {
        platform::beep();
        return;
    }
    int startRow = 0;
    int orderRow = 0;
    // The hook may answer in place of the dialog and then fills in the rows itself. No value means
    // it did not decide, and the sheet is shown; a value of false is a cancel.
    const std::optional<bool> chosen = m_hooks.commitOrderSheet(&startRow, &orderRow);
    const bool confirmed
        = chosen ? *chosen : plmpanecorkboard::runCommitOrderSheet(m_pane.paneView()->window(), &startRow, &orderRow);
    if (!confirmed)
        return;
    commitFreeformCorkboardOrderWithCode(corkboardCommitOrderCode(startRow, orderRow));
}

// Can be called without the sheet, so it checks its conditions again and returns false when
// nothing was moved.
bool PLMEditorCorkboardOptions::commitFreeformCorkboardOrderWithCode(int code)
{
    const PLMBinderDocumentPointer item = m_pane.firstBinderDocument();
    PLMBinderController* binder = m_pane.binderController();
    if (numberOfBinderDocuments() != 1 || !item || !binder || !m_pane.corkboard())
        return false;
    // The busy indicator shows before the move.
    QProgressBar busy(m_pane.paneView());
    busy.setObjectName(QStringLiteral("corkboardCommitOrderProgressIndicator"));
    // An empty range makes Qt draw a busy bar without a percentage.
    busy.setRange(0, 0);
    busy.show();
    // Lets the bar be painted before the work blocks the event loop. User input is held back, so a
    // click cannot change the corkboard in between. The children are read only afterwards, so they
    // reflect whatever the other events did.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const PLMBinderDocumentList children = item->binderChildren();
    const QList<qsizetype> sorted = m_pane.corkboard()->cardIndexesSortedInCoordinateOrder(code);
    // Indexes that do not name the children would reorder the wrong items: nothing moves.
    if (sorted.size() != children.size()) {
        platform::beep();
        qWarning("*** Error: Arranged indexes count did not match child count. ***");
        return false;
    }
    PLMBinderDocumentList ordered;
    for (const qsizetype index : sorted) {
        // With equal counts, indexes within range and no repeats, the list must name each child
        // exactly once. For children A, B, C the indexes 2, 0, 1 give C, A, B, while 0, 0, 1 stops
        // at the second 0. The whole list is checked before the binder is touched, so a failure
        // leaves the order as it was.
        if (index < 0 || index >= children.size() || ordered.contains(children.at(index))) {
            platform::beep();
            qWarning("*** Error: Arranged indexes did not name the children. ***");
            return false;
        }
        ordered.append(children.at(index));
    }
    // All children move to the start of the parent they already have, so the list becomes their
    // new order.
    binder->moveBinderDocuments_toParent_atIndex(ordered, item, 0);
    // The action is named after the move, and not while an undo is running, so that the undo
    // manager's own step does not get this name.
    if (m_pane.mainDocument())
        if (platform::UndoManager* undo = PLMProjectUndoPort::of(m_pane.mainDocument())->undoManager();
            undo && !undo->isUndoing())
            undo->setActionName(platform::localized("Commit Freeform Corkboard Order"));
    return true;
}
