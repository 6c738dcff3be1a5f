// The filter bar of the corkboard and outliner: its controls, the matching rules and the list of items that
// pass. While a filter is active the reload of the corkboard and outliner shows the passing items as an
// arbitrary set in place of the usual contents.

#include "app/editor/PLMEditorFilterBar.h"
#include "app/commands/PLMEditorViewOptionCommandIds.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/binderview/PLMBinderController.h"
#include "app/controls/PLMCommandSending.h"
#include "app/controls/PLMFilteringControlsHolder.h"
#include "app/controls/PLMFilteringHeaderView.h"
#include "app/controls/PLMSearchField.h"
#include "app/editor/PLMEditorCorkboardOptions.h"
#include "app/editor/PLMEditorOutlinerColumns.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMGroupViewController.h"
#include "app/metadata/PLMCustomMetaDataModel.h"
#include "app/ports/PLMBinderMetadataPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMMetadataProjectPort.h"
#include "app/ports/PLMProjectDisplayOptionsPort.h"
#include "app/ports/PLMProjectMetadataModelsPort.h"
#include "app/projectfiles/PLMCustomMetaDataKeys.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/find/JXFindPanel.h"
#include "platform/appkit/Beep.h"
#include "platform/appkit/FindPasteboard.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"

#include "app/metadata/PLMLabelAndStatusModel.h"
#include "app/metadata/PLMProjectDisplayOptions.h"
#include "app/metadata/PLMSectionTypesModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QStandardItemModel>
#include <QStringMatcher>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace plmpanefilter {

// Names for this object's two delayed calls. Cancelling by updateFilterAction drops a waiting
// filter run and leaves a waiting focus change alone; the destructor cancels without a name and so
// drops both.
const QString updateFilterAction = QStringLiteral("updateFilter");
const QString endFocusAfterReturnAction = QStringLiteral("endFilterSearchFieldFocusAfterReturn");
// User default keys, read once in makeFilterBar and written back by the two toggles. After that
// each bar works from its own member copies, so a toggle in one bar does not change another bar
// that is already made.
const QString usesRegExDefault = QStringLiteral("PLMEditorFilterUsesRegEx");
const QString includesTextAndNotesDefault = QStringLiteral("PLMEditorFilterIncludesTextAndNotes");
constexpr double filterDelay = 0.1;
// Each pop-up item carries two values: an integer tag and a represented string. Labels, statuses
// and custom values are told apart by tag, section types and custom fields by the string, so code
// that restores or reads a choice must pick the right role.
constexpr int tagRole = Qt::UserRole;
constexpr int representedRole = Qt::UserRole + 1;
// Marks the entries of the metadata pop-up that stand for custom fields. The separator and the
// heading above them do not carry it, so the search that restores a choice skips them.
constexpr int customChoiceTag = 4;
// Indexes 0 to 2 of the metadata pop-up are fixed (label, status, section type) and everything
// from 3 on is rebuilt. With custom fields present, 3 is the separator, 4 the disabled heading and
// 5 the first field.
constexpr int firstCustomChoiceIndex = 3;

// Gives 0 when nothing is selected, which a caller cannot tell from an item whose tag really is 0.
int selectedTag(const QComboBox* popUp)
{
    if (!popUp || popUp->currentIndex() < 0)
        return 0;
    return popUp->currentData(tagRole).toInt();
}

// Appends, then writes both roles to the last index, so it only suits items added at the end.
void addItem(QComboBox& popUp, const QString& title, int tag, const QVariant& represented = {})
{
    popUp.addItem(title);
    popUp.setItemData(popUp.count() - 1, tag, tagRole);
    popUp.setItemData(popUp.count() - 1, represented, representedRole);
}

// Each title gets its position as its tag, so for these pop-ups the index and the tag say the same
// thing.
QComboBox* makePopUp(QWidget* parent, const QString& name, const QStringList& titles)
{
    auto* popUp = new QComboBox(parent);
    popUp->setObjectName(name);
    for (qsizetype i = 0; i < titles.size(); ++i)
        addItem(*popUp, titles.at(i), int(i));
    return popUp;
}

// The item's value for one filter field, compared with the text.
// The matcher's skip table, built once per filtering, lets a plain search jump over most of a long text
// where QString::contains folds every character of it.
bool stringMatches(const QString& string, const QStringMatcher& matcher, const QRegularExpression* expression)
{
    // An expression takes precedence; the matcher then goes unused, although it was built from the
    // same text.
    if (expression) {
        // A match that fails (on the engine's match limit too) counts as none.
        const QRegularExpressionMatch match = expression->match(string);
        // A match of zero length does not count. The pattern a* finds an empty match at the start
        // of "xyz", and without the length test every item with any text would pass.
        return match.hasMatch() && match.capturedLength() > 0;
    }
    // A hit at the very start has index 0 and counts; only -1 means not found.
    return matcher.indexIn(string) >= 0;
}

} // namespace plmpanefilter

// Only stores its collaborators. The pane, columns and options are held by reference and must
// outlive this object, and makeFilterBar has to run before the methods that reach into the
// controls.
PLMEditorFilterBar::PLMEditorFilterBar(
    PLMEditorSubviewOwner& pane, PLMEditorOutlinerColumns& columns, PLMEditorCorkboardOptions& options, Hooks hooks)
    : m_pane(pane)
    , m_columns(columns)
    , m_options(options)
    , m_hooks(std::move(hooks))
{
}

// The delayed calls capture this, so any still waiting must go before the object does.
PLMEditorFilterBar::~PLMEditorFilterBar()
{
    platform::cancelPreviousPerformRequests(this);
}

// --- The bar

void PLMEditorFilterBar::makeFilterBar(QWidget* parent, PLMSearchFieldDelegate* fieldDelegate)
{
    using namespace plmpanefilter;
    auto* bar = new PLMFilteringHeaderView(parent);
    bar->setObjectName(QStringLiteral("filteringHeaderView"));
    auto* barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(6, 3, 6, 4);
    barLayout->setSpacing(3);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setSpacing(4);
    auto* field = new PLMSearchField(bar);
    field->setObjectName(QStringLiteral("filteringSearchField"));
    field->setPlaceholderText(platform::localized("Filter"));
    field->setDelegate(fieldDelegate);
    field->setAction([this] { filterOutlinerOrCorkboard(); });
    // Every keystroke filters (delayed): the field sends its text as it is typed.
    QObject::connect(field, &QLineEdit::textEdited, field, [this] { filterOutlinerOrCorkboard(); });
    // Return leaves the field for the filtered view once the key is handled.
    QObject::connect(field, &QLineEdit::returnPressed, field, [this] {
        platform::performAfterDelay(
            this, endFocusAfterReturnAction, QVariant(), 0, [this] { endFilterSearchFieldFocusAfterReturn(); });
    });
    auto* menu = new QMenu(field);
    menu->setObjectName(QStringLiteral("filterSearchMenu"));
    QAction* regEx = menu->addAction(platform::localized("Use Regular Expressions"));
    // The number stored on each menu entry is how the toggles find it again to set its check mark:
    // 0 for regular expressions, 1 for text and notes. A further entry needs a number of its own.
    regEx->setData(0);
    regEx->setCheckable(true);
    plmcommandsending::sendOnTrigger(regEx, plmcommand::toggleRegExFiltering, field);
    QAction* textAndNotes = menu->addAction(platform::localized("Include Text and Notes"));
    textAndNotes->setData(1);
    textAndNotes->setCheckable(true);
    plmcommandsending::sendOnTrigger(textAndNotes, plmcommand::toggleFilterIncludesTextAndNotes, field);
    // The style's icon is drawn when the bar first shows: most panes never show it.
    QAction* menuAction = field->addAction(QIcon(), QLineEdit::LeadingPosition);
    menuAction->setToolTip(platform::localized("Filter options"));
    QObject::connect(menuAction, &QAction::triggered, field,
        [field, menu] { menu->popup(field->mapToGlobal(QPoint(0, field->height()))); });
    fieldRow->addWidget(field, 1);
    auto* disclosure = new QToolButton(bar);
    disclosure->setObjectName(QStringLiteral("filterDisclosureButton"));
    disclosure->setCheckable(true);
    disclosure->setAutoRaise(true);
    disclosure->setArrowType(Qt::RightArrow);
    disclosure->setToolTip(platform::localized("Show or hide the filter options."));
    plmcommandsending::sendOnClick(disclosure, plmcommand::toggleFilterControlsVisible);
    fieldRow->addWidget(disclosure);
    barLayout->addLayout(fieldRow);

    auto* holder = new PLMFilteringControlsHolder(bar);
    holder->setObjectName(QStringLiteral("filterControlsHolder"));
    holder->setMinimumHeight(26);
    auto* checkbox = new QCheckBox(holder);
    checkbox->setObjectName(QStringLiteral("filterCheckbox"));
    checkbox->setToolTip(platform::localized("Filter by the options as well."));
    // Qt emits clicked only for the user's own clicks, not for setChecked. Code that ticks or
    // clears the box, as dismissing the bar does, therefore starts no filtering and has to call
    // updateEnableFilterControls itself.
    QObject::connect(checkbox, &QCheckBox::clicked, checkbox, [this] { toggleFilterOptions(); });
    // The order of the titles is a contract with filteredContentsForViewMode, which reads the
    // index: 0 sets no condition, 1 asks for the property and 2 for its absence. The included and
    // type pop-ups follow the same pattern.
    auto* placement = makePopUp(holder, QStringLiteral("filterPlacementPopUp"),
        {platform::localized("Anywhere"), platform::localized("In Draft"), platform::localized("Not in Draft")});
    auto* included = makePopUp(holder, QStringLiteral("filterIncludedPopUp"),
        {platform::localized("Included or Not"), platform::localized("Included in Compile"),
            platform::localized("Not Included in Compile")});
    auto* type = makePopUp(holder, QStringLiteral("filterTypePopUp"),
        {platform::localized("Any Metadata"), platform::localized("Has"), platform::localized("Does Not Have")});
    auto* choice = makePopUp(holder, QStringLiteral("filterMetaDataChoicePopUp"),
        {platform::localized("Items with Label"), platform::localized("Items with Status"),
            platform::localized("Section Type")});
    auto* value = new QComboBox(holder);
    value->setObjectName(QStringLiteral("filterLabelStatusPopUp"));
    // These three only change a value, so filtering again is enough. The type pop-up also enables
    // or disables others and the choice pop-up refills the value list, hence their separate
    // handlers. The activated signal comes from the user alone, so setting an index in code does
    // not filter.
    for (QComboBox* popUp : {placement, included, value})
        QObject::connect(popUp, &QComboBox::activated, popUp, [this] { changeFilterOptions(); });
    QObject::connect(type, &QComboBox::activated, type, [this] { changeMetaDataFilterOption(); });
    QObject::connect(choice, &QComboBox::activated, choice, [this] { changeLabelOrStatusFilter(); });
    holder->setFilterCheckbox(checkbox);
    holder->setPlacementPopUp(placement);
    holder->setIncludedPopUp(included);
    holder->setFilterPopUp(type);
    holder->setItemMetaDataPopUp(choice);
    holder->setLabelStatusPopUp(value);
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->setSpacing(4);
    for (QWidget* control : std::initializer_list<QWidget*> {checkbox, type, placement, choice, included, value})
        holderLayout->addWidget(control, control == checkbox ? 0 : 1);
    barLayout->addWidget(holder);
    // The options row starts folded away.
    holder->hide();
    bar->hide();

    // Filled by position, so this order must follow the order of the struct's members. The five
    // pop-ups share one type, and swapping two of them would still compile.
    m_filter = {bar, field, menu, disclosure, holder, checkbox, placement, included, type, choice, value, menuAction};

    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    m_filterUsesRegEx = defaults.boolForKey(usesRegExDefault);
    m_filterIncludesTextAndNotes = defaults.boolForKey(includesTextAndNotesDefault);
    // Setting the check in code emits toggled but not triggered, so loading the saved state does
    // not count as choosing the menu entry.
    regEx->setChecked(m_filterUsesRegEx);
    textAndNotes->setChecked(m_filterIncludesTextAndNotes);
}

QWidget* PLMEditorFilterBar::filteringHeaderView() const
{
    return m_filter.bar;
}

PLMSearchField* PLMEditorFilterBar::filteringSearchField() const
{
    return m_filter.field;
}

QMenu* PLMEditorFilterBar::filterSearchMenu() const
{
    return m_filter.searchMenu;
}

QAbstractButton* PLMEditorFilterBar::filterDisclosureButton() const
{
    return m_filter.disclosureButton;
}

QCheckBox* PLMEditorFilterBar::filterCheckbox() const
{
    return m_filter.checkbox;
}

QComboBox* PLMEditorFilterBar::filterPlacementPopUp() const
{
    return m_filter.placement;
}

QComboBox* PLMEditorFilterBar::filterIncludedPopUp() const
{
    return m_filter.included;
}

QComboBox* PLMEditorFilterBar::filterTypePopUp() const
{
    return m_filter.type;
}

QComboBox* PLMEditorFilterBar::filterMetaDataChoicePopUp() const
{
    return m_filter.metaDataChoice;
}

QComboBox* PLMEditorFilterBar::filterLabelStatusPopUp() const
{
    return m_filter.labelStatus;
}

// Reads the same process-wide string that filterOutlinerOrCorkboardAfterDelay writes for each
// non-empty filter text, so it can come from another pane or from a search elsewhere.
QString PLMEditorFilterBar::sharedFindString()
{
    return platform::FindPasteboard::generalPasteboard().string();
}

// Shows or hides the bar and flips the flag that hasActiveFilter tests. Hiding neither clears the
// filter text nor reloads, which is left to the callers. Showing is refused outside the corkboard
// (mode 2) and the outliner (mode 3), while hiding works in every mode.
void PLMEditorFilterBar::setShowsFilterBar(bool shows)
{
    const unsigned mode = m_pane.editorViewMode();
    if (shows && mode != 2 && mode != 3)
        return;
    // Custom fields may have changed while the bar was hidden, so the lists are refreshed on each
    // showing. The refresh ends in an immediate filter run that takes the field's text and the
    // checkbox as they stand, so both must be set before the bar is shown.
    if (shows)
        updateFilterMetaDataChoicePopUp();
    if (shows && m_filter.optionsAction && m_filter.optionsAction->icon().isNull())
        m_filter.optionsAction->setIcon(QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // The layout gives the bar its height from the tab view below it.
    m_filter.bar->setVisible(shows);
    // Tab goes from the field to the view being filtered. This is set on each showing because the
    // bar serves both the corkboard and the outliner, and the view may not be made yet.
    if (PLMGroupViewController* controller = mode == 2 ? m_pane.corkboard() : mode == 3 ? m_pane.outliner() : nullptr)
        if (controller->view())
            QWidget::setTabOrder(m_filter.field, controller->view());
    // Set last, so during the refresh above hasActiveFilter still gives the answer from before the
    // call.
    m_showsFilterBar = shows;
}

bool PLMEditorFilterBar::hasActiveFilter() const
{
    // The flag comes first and guards the checkbox, which does not exist until the bar is made. A
    // ticked checkbox counts as a filter even with all pop-ups at their first entry: every
    // candidate then passes, and the view still shows them as an arbitrary set.
    return m_showsFilterBar && (!m_filterString.isEmpty() || m_filter.checkbox->isChecked());
}

bool PLMEditorFilterBar::filterControlsVisible() const
{
    // Asks whether the row itself was hidden, not whether it is on screen; isVisible would answer
    // false whenever the bar around it is hidden.
    return !m_filter.controlsHolder->isHidden();
}

void PLMEditorFilterBar::toggleFilterControlsVisible()
{
    const bool show = m_filter.controlsHolder->isHidden();
    m_filter.controlsHolder->setVisible(show);
    // The button is checkable and flips itself when clicked. Setting its state from the row keeps
    // the two in step when the command comes from elsewhere.
    m_filter.disclosureButton->setChecked(show);
    m_filter.disclosureButton->setArrowType(show ? Qt::DownArrow : Qt::RightArrow);
}

bool PLMEditorFilterBar::showsFindableMedia() const
{
    // A PDF or web page of the pane that holds the focus: the Find panel searches it.
    const JXFindPanel& panel = JXFindPanel::sharedInstance();
    QWidget* current = m_pane.currentView();
    QWidget* focus = QApplication::focusWidget();
    const bool holdsFocus = focus && current && (focus == current || current->isAncestorOf(focus));
    // The panel is shared by the whole process, so the focus test is what ties the view it would
    // search to this pane.
    return holdsFocus && (panel.pdfViewToSearchIn() || panel.webViewToSearchIn());
}

// Offers a find command to three takers in turn: the pane's text, a PDF or web view in it, and
// last the filter bar. Only tag 1 opens the bar, and only when the focus is inside a corkboard or
// outliner; everything else that gets this far beeps.
void PLMEditorFilterBar::performCustomFindPanelAction(int tag)
{
    if (m_hooks.isDisplayingTextDocumentOrSnapshot()) {
        // The Find panel searches the text, which takes the focus first when it lacked it.
        if (JXBaseTextView* text = m_pane.firstTextView()) {
            QWidget* focus = QApplication::focusWidget();
            // Focus in a child of the text view counts as being in the text, so it is not moved.
            if (!focus || (focus != text && !text->isAncestorOf(focus)))
                text->setFocus(Qt::OtherFocusReason);
        }
        JXFindPanel::sharedInstance().doFindAction(tag);
        return;
    }
    if (showsFindableMedia()) {
        JXFindPanel::sharedInstance().doFindAction(tag);
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    QWidget* current = m_pane.currentView();
    const bool holdsFocus = focus && current && (focus == current || current->isAncestorOf(focus));
    const unsigned mode = m_pane.editorViewMode();
    if (tag != 1 || !holdsFocus || (mode != 2 && mode != 3)) {
        platform::beep();
        return;
    }
    // The last text and the options tick go back before the bar is shown. Showing it runs
    // filterOutlinerOrCorkboardAfterDelay, which forgets the last text and takes whatever the
    // field holds, so restoring them afterwards would find nothing left to restore.
    if (!m_lastFilterString.isEmpty())
        m_filter.field->setText(m_lastFilterString);
    if (m_lastFilterUsedOptions) {
        m_filter.checkbox->setChecked(true);
        updateEnableFilterControls();
    }
    setShowsFilterBar(true);
    // The run made while showing came before the bar counted as shown. This one is carried out
    // with the flag set and so brings in the filtered contents.
    filterOutlinerOrCorkboard();
    m_filter.field->setFocus(Qt::OtherFocusReason);
}

// Ends the filter and returns to the usual contents. The last text and the use of options stay
// remembered, so that the find command can bring the same filter back.
void PLMEditorFilterBar::dismissOutlinerAndCorkboardFilterBar()
{
    if (!m_showsFilterBar)
        return;
    // A run still waiting from the last keystroke would otherwise reload the view once more after
    // the filter has ended.
    platform::cancelPreviousPerformRequests(this, plmpanefilter::updateFilterAction);
    QWidget* focus = QApplication::focusWidget();
    // Has to be found out before the bar is hidden, because Qt takes the focus away from a widget
    // that is being hidden.
    const bool fieldHadFocus = focus && (focus == m_filter.field || m_filter.field->isAncestorOf(focus));
    setShowsFilterBar(false);
    if (fieldHadFocus)
        m_pane.makeCurrentViewFirstResponder();
    m_filterString.clear();
    if (m_filter.checkbox->isChecked()) {
        m_filter.checkbox->setChecked(false);
        updateEnableFilterControls();
    }
    // Read before the reload, while the view still holds the filtered items. If nothing is
    // selected there, the selection from before the filter comes back, looked up by unique ID.
    // Someone who types a filter and dismisses it without picking anything thus returns to the
    // earlier selection.
    PLMBinderDocumentList selection = m_pane.selectedItems();
    if (selection.isEmpty() && m_preFilterSelectedUUIDs)
        if (PLMBinderController* binder = m_pane.binderController())
            selection = binder->binderDocumentsForUniqueIDs(*m_preFilterSelectedUUIDs);
    const unsigned mode = m_pane.editorViewMode();
    if (mode == 2)
        m_hooks.reloadAndDisplayCorkboard();
    else if (mode == 3)
        m_hooks.reloadAndDisplayOutliner();
    if (mode == 2 || mode == 3)
        m_pane.selectItems(selection);
    // Lets the next filter record a fresh selection, since filterOutlinerOrCorkboardAfterDelay
    // records one only while this is unset.
    m_preFilterSelectedUUIDs.reset();
}

// Drops the filter without reloading or reselecting, which suits a caller that is about to load
// other contents. The selection recorded before the filter belongs to the old contents and is
// dropped too.
void PLMEditorFilterBar::endFilterForNewItems()
{
    if (m_showsFilterBar) {
        setShowsFilterBar(false);
        m_filterString.clear();
        if (m_filter.checkbox->isChecked()) {
            m_filter.checkbox->setChecked(false);
            updateEnableFilterControls();
        }
        m_preFilterSelectedUUIDs.reset();
    }
}

void PLMEditorFilterBar::toggleRegExFiltering()
{
    m_filterUsesRegEx = !m_filterUsesRegEx;
    platform::UserDefaults::standard().setBool(plmpanefilter::usesRegExDefault, m_filterUsesRegEx);
    // Choosing a checkable entry already flips its mark. Setting it from the member gives the
    // right result for that route and for the command sent from elsewhere.
    for (QAction* action : m_filter.searchMenu->actions())
        if (action->data().toInt() == 0)
            action->setChecked(m_filterUsesRegEx);
    reloadOutlinerOrCorkboardIfFiltered();
}

void PLMEditorFilterBar::toggleFilterIncludesTextAndNotes()
{
    m_filterIncludesTextAndNotes = !m_filterIncludesTextAndNotes;
    platform::UserDefaults::standard().setBool(
        plmpanefilter::includesTextAndNotesDefault, m_filterIncludesTextAndNotes);
    for (QAction* action : m_filter.searchMenu->actions())
        if (action->data().toInt() == 1)
            action->setChecked(m_filterIncludesTextAndNotes);
    // The switch adds or removes the text and notes keys in metaDataKeysForFiltering, so an active
    // filter may now pass other items.
    reloadOutlinerOrCorkboardIfFiltered();
}

// --- Taking the filter

void PLMEditorFilterBar::filterOutlinerOrCorkboard()
{
    // Typing comes through here and is delayed; the checkbox and the pop-ups filter at once.
    filterOutlinerOrCorkboardAfterDelay(true);
}

// Takes the filter from the controls, then runs it now or after filterDelay. The text is stored at
// once even when the run is delayed, so hasActiveFilter is already true in between and a reload
// for another reason filters by the new text.
void PLMEditorFilterBar::filterOutlinerOrCorkboardAfterDelay(bool delayed)
{
    using namespace plmpanefilter;
    m_filterString.clear();
    // Emptying the field normally forgets the last text as well. While the field reports an escape
    // the last text is kept, so performCustomFindPanelAction can offer it again.
    if (!m_filter.field->isEscaping())
        m_lastFilterString.clear();
    const QString text = m_filter.field->text();
    if (!text.isEmpty()) {
        m_filterString = text;
        m_lastFilterString = text;
        // The process-wide find string, which the quick search writes too.
        platform::FindPasteboard::generalPasteboard().setString(text);
    }
    const bool options = m_filter.checkbox->isChecked();
    m_lastFilterUsedOptions = options;
    // Recorded once, when the filter first becomes non-empty. Typing "ab" records at "a"; at "b"
    // the selection may already be that of the filtered view and must not replace it. An empty
    // list counts as recorded and means that nothing was selected.
    if (!m_preFilterSelectedUUIDs && (!text.isEmpty() || options)) {
        QStringList uuids;
        for (const PLMBinderDocumentPointer& item : m_pane.selectedItems())
            uuids.append(item->uniqueID());
        m_preFilterSelectedUUIDs = uuids;
    }
    // Only this pane's pending filtering is replaced: a burst of keystrokes filters once.
    platform::cancelPreviousPerformRequests(this, updateFilterAction);
    if (delayed)
        platform::performAfterDelay(this, updateFilterAction, QVariant(), filterDelay, [this] { updateFilter(); });
    else
        updateFilter();
}

void PLMEditorFilterBar::toggleFilterOptions()
{
    updateEnableFilterControls();
    filterOutlinerOrCorkboardAfterDelay(false);
}

void PLMEditorFilterBar::changeMetaDataFilterOption()
{
    updateEnableFilterControls();
    filterOutlinerOrCorkboardAfterDelay(false);
}

// Another field was chosen, so the value list is refilled and goes to its first entry. The refill
// alone would look for the old tag, and a label's tag 2 could land on an unrelated status that
// also has tag 2.
void PLMEditorFilterBar::changeLabelOrStatusFilter()
{
    updateFilterLabelStatusMetaDataPopUp();
    if (m_filter.labelStatus->count() > 0)
        m_filter.labelStatus->setCurrentIndex(0);
    filterOutlinerOrCorkboardAfterDelay(false);
}

void PLMEditorFilterBar::changeFilterOptions()
{
    filterOutlinerOrCorkboardAfterDelay(false);
}

// Refills the value list but keeps the chosen value where it still exists. This fits a refresh of
// the lists, where the user did not switch to another field.
void PLMEditorFilterBar::changeLabelStatusMetaDataFilter()
{
    updateFilterLabelStatusMetaDataPopUp();
    filterOutlinerOrCorkboardAfterDelay(false);
}

void PLMEditorFilterBar::updateEnableFilterControls()
{
    const bool on = m_filter.checkbox->isChecked();
    m_filter.placement->setEnabled(on);
    m_filter.included->setEnabled(on);
    m_filter.type->setEnabled(on);
    // The metadata pop-ups matter only once the type is "Has" or "Does Not Have" (index 1 or 2).
    // At "Any Metadata" they stay disabled even with the options on.
    const bool condition = on && m_filter.type->currentIndex() > 0;
    m_filter.metaDataChoice->setEnabled(condition);
    m_filter.labelStatus->setEnabled(condition);
}

// Reloads the view in the current mode and puts the selection back. The mode is read here because
// a delayed run may arrive after the pane has switched to something else, in which case there is
// nothing to do.
void PLMEditorFilterBar::updateFilter()
{
    const unsigned mode = m_pane.editorViewMode();
    if (mode != 2 && mode != 3)
        return;
    const PLMBinderDocumentList selection = m_pane.selectedItems();
    if (mode == 2)
        m_hooks.reloadAndDisplayCorkboard();
    else
        m_hooks.reloadAndDisplayOutliner();
    m_pane.selectItems(selection);
}

void PLMEditorFilterBar::endFilterSearchFieldFocusAfterReturn()
{
    const unsigned mode = m_pane.editorViewMode();
    PLMGroupViewController* controller = mode == 2 ? m_pane.corkboard() : mode == 3 ? m_pane.outliner() : nullptr;
    if (!controller)
        return;
    // Return should leave the user on an item, so the first row is selected when nothing is. An
    // existing selection stays, and an empty result selects nothing.
    if (controller->selectedRows().isEmpty() && controller->numberOfRows() > 0)
        controller->selectRows({0});
    if (QWidget* view = controller->view())
        view->setFocus(Qt::OtherFocusReason);
}

void PLMEditorFilterBar::searchFieldDidEscape(PLMSearchField& field)
{
    if (&field != m_filter.field)
        return;
    // Escape in the empty field ends the filter through the pane's command.
    plmcommandsending::sendFromView(&field, plmcommand::dismissOutlinerAndCorkboardFilterBar, &field);
    m_pane.makeCurrentViewFirstResponder();
}

// Works out the passing items again and reloads only if they differ from those on show, in content
// or in order. A change that does not alter the result leaves the view untouched.
void PLMEditorFilterBar::reloadOutlinerOrCorkboardIfFiltered()
{
    if (!hasActiveFilter())
        return;
    const unsigned mode = m_pane.editorViewMode();
    const std::optional<PLMBinderDocumentList> passing = filteredContentsForViewMode(mode);
    if (mode == 2 && m_pane.corkboard() && passing && m_pane.corkboard()->contents() != *passing)
        m_hooks.reloadAndDisplayCorkboard();
    else if (mode == 3 && m_pane.outliner() && passing && m_pane.outliner()->contents() != *passing)
        m_hooks.reloadAndDisplayOutliner();
}

// The passing items stand in the corkboard or outliner as an arbitrary set, on a grid corkboard.
void PLMEditorFilterBar::applyFilteredContents(bool corkboardTab, PLMBinderDocumentList& shown, unsigned& groupMode)
{
    // Without a filter both arguments keep the values the caller gave them.
    if (!hasActiveFilter())
        return;
    const unsigned viewMode = corkboardTab ? 2 : 3;
    if (std::optional<PLMBinderDocumentList> passing = filteredContentsForViewMode(viewMode)) {
        // An empty list is taken over as well: a filter that nothing passes shows an empty view,
        // not the usual contents.
        shown = *passing;
        groupMode = 2;
        if (viewMode == 2 && m_pane.corkboard())
            m_pane.corkboard()->setArrangement(0);
    }
}

// --- Pop-ups

void PLMEditorFilterBar::updateFilterMetaDataChoicePopUp()
{
    using namespace plmpanefilter;
    QComboBox* popUp = m_filter.metaDataChoice;
    const int rememberedIndex = popUp->currentIndex();
    const QString remembered = popUp->currentData(representedRole).toString();
    // The removals and insertions below move the current index several times, and listeners should
    // not see those passing states.
    popUp->blockSignals(true);
    while (popUp->count() > firstCustomChoiceIndex)
        popUp->removeItem(firstCustomChoiceIndex);
    const QVariantList fields = m_pane.mainDocument()
        ? PLMBinderMetadataPort::of(m_pane.mainDocument())->customMetaDataList()
        : QVariantList();
    QList<QVariantMap> usable;
    for (const QVariant& entry : fields) {
        const QVariantMap field = entry.toMap();
        const qint64 type = field.value(PLMCustomMetaDataTypeKey).toLongLong();
        // Only types 1 and 2 offer a fixed set of values to choose from: yes or no for 1, the
        // field's own options for 2. A title is needed for the menu and an identifier to find the
        // field again.
        if ((type == 1 || type == 2) && field.contains(PLMCustomMetaDataTitleKey)
            && field.contains(PLMCustomMetaDataIdentifierKey))
            usable.append(field);
    }
    int select = 0;
    if (!usable.isEmpty()) {
        popUp->insertSeparator(popUp->count());
        // The heading has tag -1 and is disabled, so it can be neither restored nor picked.
        addItem(*popUp, platform::localized("Custom Metadata"), -1);
        if (auto* model = qobject_cast<QStandardItemModel*>(popUp->model()))
            model->item(popUp->count() - 1)->setEnabled(false);
        for (const QVariantMap& field : std::as_const(usable))
            addItem(*popUp, field.value(PLMCustomMetaDataTitleKey).toString(), customChoiceTag,
                field.value(PLMCustomMetaDataIdentifierKey).toString());
    }
    // Fixed entries are restored by index, custom fields by identifier because their positions can
    // shift. If a field at 5 moves to 6 when another is put before it, it is found again at 6; if
    // it was removed, the choice falls back to 0.
    if (rememberedIndex >= 0 && rememberedIndex < firstCustomChoiceIndex)
        select = rememberedIndex;
    else
        for (int i = firstCustomChoiceIndex; i < popUp->count(); ++i)
            if (popUp->itemData(i, tagRole).toInt() == customChoiceTag
                && popUp->itemData(i, representedRole).toString() == remembered)
                select = i;
    popUp->setCurrentIndex(select);
    popUp->blockSignals(false);
    changeLabelStatusMetaDataFilter();
}

void PLMEditorFilterBar::updateFilterLabelStatusMetaDataPopUp()
{
    using namespace plmpanefilter;
    QComboBox* popUp = m_filter.labelStatus;
    // The old value is read before the list is cleared. With nothing selected the tag would read
    // as 0, which is also the tag of "No", so whether there was a selection is noted separately.
    const bool hadSelection = popUp->currentIndex() >= 0;
    const int rememberedTag = popUp->currentData(tagRole).toInt();
    const QString remembered = popUp->currentData(representedRole).toString();
    popUp->blockSignals(true);
    popUp->clear();
    const int choice = m_filter.metaDataChoice->currentIndex();
    if (m_pane.mainDocument()) {
        if (choice == 0) {
            const QVariantList labels
                = PLMProjectMetadataModelsPort::of(m_pane.mainDocument())->labelAndStatusModel().labelList();
            for (qsizetype i = 0; i < labels.size(); ++i) {
                const QVariantMap label = labels.at(i).toMap();
                addItem(*popUp, label.value(QStringLiteral("PLMLabelName")).toString(),
                    label.value(QStringLiteral("PLMLabelTag")).toInt());
                popUp->setItemData(popUp->count() - 1,
                    PLMProjectMetadataModelsPort::of(m_pane.mainDocument())
                        ->labelAndStatusModel()
                        .labelColorForTag(label.value(QStringLiteral("PLMLabelTag")).toLongLong()),
                    Qt::DecorationRole);
            }
        } else if (choice == 1) {
            for (const QVariant& entry :
                PLMProjectMetadataModelsPort::of(m_pane.mainDocument())->labelAndStatusModel().statusList()) {
                const QVariantMap status = entry.toMap();
                addItem(*popUp, status.value(QStringLiteral("PLMStatusName")).toString(),
                    status.value(QStringLiteral("PLMStatusTag")).toInt());
            }
        } else if (choice == 2) {
            for (const QVariant& entry :
                PLMProjectMetadataModelsPort::of(m_pane.mainDocument())->sectionTypesModel().sectionTypes()) {
                const QVariantMap type = entry.toMap();
                const QString identifier = type.value(QStringLiteral("Identifier")).toString();
                // Section types are known by a string, so all of them get tag 0 and must be
                // compared by identifier. Entries without a name or an identifier are left out.
                if (type.contains(QStringLiteral("Name")) && !identifier.isEmpty())
                    addItem(*popUp, type.value(QStringLiteral("Name")).toString(), 0, identifier);
            }
        } else if (choice >= firstCustomChoiceIndex) {
            const QString identifier = m_filter.metaDataChoice->currentData(representedRole).toString();
            PLMCustomMetaDataModel model(PLMMetadataProjectPort::of(*m_pane.mainDocument()));
            model.adoptCustomMetaDataList(PLMBinderMetadataPort::of(m_pane.mainDocument())->customMetaDataList());
            const QVariantMap field = model.customMetaDataInfoForIdentifier(identifier);
            const qint64 type = field.value(PLMCustomMetaDataTypeKey).toLongLong();
            if (!field.isEmpty() && type == 1) {
                // The tags 1 and 0 are later compared as true and false with the item's checkbox
                // value.
                addItem(*popUp, platform::localized("Yes"), 1);
                addItem(*popUp, platform::localized("No"), 0);
            } else if (!field.isEmpty() && type == 2) {
                // The entry for no chosen option comes first, with tag -1, under the name stored
                // in the field.
                addItem(*popUp, field.value(PLMCustomMetaDataListNoneItemNameKey).toString(), -1);
                qint64 number = 0;
                for (const QVariant& option : field.value(PLMCustomMetaDataListOptionsKey).toList()) {
                    const QVariantMap entry = option.toMap();
                    if (!entry.contains(PLMCustomMetaDataListItemIDKey))
                        continue;
                    // Counts the options that have an ID, named or not, to number the unnamed
                    // ones. If the first entry has no ID and the second has an ID but no name, the
                    // second is listed as "Option 1".
                    ++number;
                    QString name = entry.value(PLMCustomMetaDataListItemNameKey).toString();
                    if (name.isEmpty())
                        name = platform::localized("Option %1").arg(number);
                    addItem(*popUp, name, entry.value(PLMCustomMetaDataListItemIDKey).toInt());
                }
            }
        }
    }
    if (popUp->count() > 0) {
        int select = 0;
        // Section types are found again by identifier, since their tags are all 0 and a search by
        // tag would stop at the first. The others are found by tag. If the old value is gone, the
        // first entry is selected.
        if (choice == 2 && !remembered.isEmpty()) {
            for (int i = 0; i < popUp->count(); ++i)
                if (popUp->itemData(i, representedRole).toString() == remembered) {
                    select = i;
                    break;
                }
        } else if (hadSelection) {
            for (int i = 0; i < popUp->count(); ++i)
                if (popUp->itemData(i, tagRole).toInt() == rememberedTag) {
                    select = i;
                    break;
                }
        }
        popUp->setCurrentIndex(select);
    }
    popUp->blockSignals(false);
}

void PLMEditorFilterBar::updateFilterLabelAndStatusTitles()
{
    if (!m_pane.mainDocument())
        return;
    // The project can rename labels and statuses, so these two entries take its titles. Only the
    // wording changes; index, tag and selection stay as they are.
    m_filter.metaDataChoice->setItemText(0,
        platform::localized("Items with %1")
            .arg(PLMProjectMetadataModelsPort::of(m_pane.mainDocument())->labelAndStatusModel().labelTitle()));
    m_filter.metaDataChoice->setItemText(1,
        platform::localized("Items with %1")
            .arg(PLMProjectMetadataModelsPort::of(m_pane.mainDocument())->labelAndStatusModel().statusTitle()));
}

// --- Matching

QStringList PLMEditorFilterBar::metaDataKeysForFiltering() const
{
    // The keys follow what the view displays, so a match can usually be seen: cards have a title
    // and a synopsis, while the outliner searches a column only if it is visible.
    const bool corkboard = m_pane.editorViewMode() == 2;
    QStringList keys;
    if (corkboard) {
        keys << QStringLiteral("title") << QStringLiteral("synopsis");
    } else if (m_columns.isOutlinerColumnWithIdentifierVisible(QStringLiteral("title"))) {
        // The outliner shows synopses inside the title column, so without that column the synopsis
        // is not searched either.
        keys << QStringLiteral("title");
        if (m_options.outlinerShowsSynopsesWithTitles())
            keys << QStringLiteral("synopsis");
    }
    // Text and notes depend on the user's switch alone, not on what the view displays.
    if (m_filterIncludesTextAndNotes)
        keys << QStringLiteral("text") << QStringLiteral("notes");
    const bool labels = corkboard && m_pane.mainDocument()
        && PLMProjectDisplayOptionsPort::of(m_pane.mainDocument())->projectDisplayOptions().showLabelsInCorkboards();
    const bool statuses = corkboard && m_pane.mainDocument()
        && PLMProjectDisplayOptionsPort::of(m_pane.mainDocument())
               ->projectDisplayOptions()
               .showStatusStampsInCorkboards();
    const bool keywords = corkboard && m_pane.mainDocument()
        && PLMProjectDisplayOptionsPort::of(m_pane.mainDocument())
               ->projectDisplayOptions()
               .showKeywordColorsInCorkboards();
    if (labels || m_columns.isOutlinerColumnWithIdentifierVisible(QStringLiteral("label")))
        keys << QStringLiteral("label");
    if (statuses || m_columns.isOutlinerColumnWithIdentifierVisible(QStringLiteral("status")))
        keys << QStringLiteral("status");
    if (keywords || m_columns.isOutlinerColumnWithIdentifierVisible(QStringLiteral("allKeywords")))
        keys << QStringLiteral("keywords");
    if (!corkboard && m_pane.mainDocument()) {
        for (const QVariant& entry : PLMBinderMetadataPort::of(m_pane.mainDocument())->customMetaDataList()) {
            const QString identifier = entry.toMap().value(PLMCustomMetaDataIdentifierKey).toString();
            if (!identifier.isEmpty() && m_columns.isOutlinerColumnWithIdentifierVisible(identifier))
                keys << QStringLiteral("custom.") + identifier;
        }
    }
    return keys;
}

// Turns one key from metaDataKeysForFiltering into the text to search. A missing item, a missing
// project or an unknown key gives an empty string, which the filter treats as no match.
QString PLMEditorFilterBar::filterStringForMetaDataKey_binderDocument(
    const QString& key, const PLMBinderDocumentPointer& item) const
{
    if (!item || !m_pane.mainDocument())
        return {};
    if (key == QLatin1String("title"))
        return item->title();
    if (key == QLatin1String("synopsis"))
        return PLMItemTextQueriesPort::of(m_pane.mainDocument())->synopsisStringForBinderDocument(item);
    if (key == QLatin1String("text"))
        return PLMItemTextQueriesPort::of(m_pane.mainDocument())->textStringForBinderDocument(item);
    if (key == QLatin1String("notes"))
        return PLMItemEditsPort::of(m_pane.mainDocument())->notesStringForBinderDocument(item);
    if (key == QLatin1String("label"))
        return PLMProjectMetadataModelsPort::of(m_pane.mainDocument())
            ->labelAndStatusModel()
            .labelNameForTag(item->label());
    if (key == QLatin1String("status"))
        return PLMProjectMetadataModelsPort::of(m_pane.mainDocument())
            ->labelAndStatusModel()
            .statusNameForTag(item->status());
    if (key == QLatin1String("keywords"))
        return item->keywordStringFromProjectKeywords_joinedByString(
            PLMBinderMetadataPort::of(m_pane.mainDocument())->keywordLookup(), QStringLiteral(","));
    if (key.startsWith(QLatin1String("custom."))) {
        PLMCustomMetaDataModel model(PLMMetadataProjectPort::of(*m_pane.mainDocument()));
        model.adoptCustomMetaDataList(PLMBinderMetadataPort::of(m_pane.mainDocument())->customMetaDataList());
        // Drops the seven characters of "custom.", so "custom.pov" asks for the field "pov".
        return model.searchStringForCustomMetaDataIdentifier_binderDocument(key.mid(7), *item);
    }
    return {};
}

// Gathers the candidates, reads the settings once, then tests each item against the options and
// the text. No value means that no filter applies; an empty list means that a filter applies and
// nothing passed. Callers must keep the two apart.
std::optional<PLMBinderDocumentList> PLMEditorFilterBar::filteredContentsForViewMode(unsigned viewMode) const
{
    using namespace plmpanefilter;
    if ((viewMode != 2 && viewMode != 3) || !hasActiveFilter() || !m_pane.mainDocument())
        return std::nullopt;
    const bool corkboard = viewMode == 2;

    // Candidates.
    const PLMBinderDocumentList shown = m_pane.binderDocuments();
    PLMBinderDocumentList candidates;
    // In this content type every shown item contributes candidates; in the others only the first
    // one does.
    if (m_pane.editorContentType() == 5) {
        JXBaseNodeList shownNodes;
        for (const PLMBinderDocumentPointer& item : shown)
            shownNodes.append(item);
        bool flat = false;
        for (const PLMBinderDocumentPointer& item : shown) {
            // One leaf without children among the shown items, or in the outliner one item lying
            // under another, makes the shown items themselves the candidates. Otherwise their
            // contents are used: with folders A (A1, A2) and B (B1), the corkboard tests A1, A2
            // and B1.
            if ((item->isLeaf() && item->binderChildren().isEmpty())
                || (!corkboard && item->isDescendantOfNodes(shownNodes)))
                flat = true;
        }
        if (flat)
            candidates = shown;
        else
            for (const PLMBinderDocumentPointer& item : shown) {
                if (corkboard)
                    candidates.append(item->binderChildren());
                else
                    candidates.append(PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray({item}));
            }
    } else if (!shown.isEmpty()) {
        const PLMBinderDocumentPointer& first = shown.first();
        // A corkboard shows one level, so only direct children are tested; the outliner tests the
        // whole subtree. An item of the editor representation type contributes just its direct
        // children in both.
        if (corkboard || first->type() == PLMBinderDocument::EditorRepresentationType)
            candidates = first->binderChildren();
        else
            candidates = first->binderDescendants();
    }
    candidates.removeIf([](const PLMBinderDocumentPointer& item) { return item->isSpecialRootFolderType(); });

    // Settings, read once.
    const QString text = m_filterString;
    std::optional<QRegularExpression> expression;
    // With the multiline option ^ and $ match at every line of a text, not only at its ends. Text
    // such as "chapter (" does not compile while it is being typed, and the plain search covers it
    // until the bracket is closed.
    if (m_filterUsesRegEx && !text.isEmpty()) {
        QRegularExpression compiled(text,
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption
                | QRegularExpression::UseUnicodePropertiesOption);
        // A text that does not compile is matched as plain text.
        if (compiled.isValid()) {
            // The expression is compiled once here and then run over many strings, so the extra
            // preparation pays off.
            compiled.optimize();
            expression = std::move(compiled);
        }
    }
    const bool options = m_filter.checkbox->isChecked();
    const int placement = m_filter.placement->currentIndex();
    const int included = m_filter.included->currentIndex();
    const int condition = m_filter.type->currentIndex();
    const int valueTag = selectedTag(m_filter.labelStatus);
    const QString valueIdentifier = m_filter.labelStatus->currentData(representedRole).toString();
    const int choice = m_filter.metaDataChoice->currentIndex();
    const QString choiceIdentifier = m_filter.metaDataChoice->currentData(representedRole).toString();
    QSet<const PLMBinderDocument*> draftDescendants;
    // The set is gathered only when placement matters, so that each item needs just a lookup.
    // Without a draft folder it stays empty: "In Draft" then passes nothing and "Not in Draft"
    // excludes nothing.
    if (options && placement > 0)
        if (PLMBinderController* binder = m_pane.binderController(); binder && binder->draftFolder())
            for (const PLMBinderDocumentPointer& item : binder->draftFolder()->binderDescendants())
                draftDescendants.insert(item.get());
    PLMCustomMetaDataModel customModel(PLMMetadataProjectPort::of(*m_pane.mainDocument()));
    customModel.adoptCustomMetaDataList(PLMBinderMetadataPort::of(m_pane.mainDocument())->customMetaDataList());
    QVariantMap field;
    // Stays -1 when the choice is not a custom field or the field no longer exists, and
    // metaDataMatches then answers false.
    qint64 fieldType = -1;
    bool fieldDefault = false;
    if (choice >= firstCustomChoiceIndex) {
        field = customModel.customMetaDataInfoForIdentifier(choiceIdentifier);
        if (!field.isEmpty()) {
            fieldType = field.value(PLMCustomMetaDataTypeKey).toLongLong();
            fieldDefault = field.value(PLMCustomMetaDataDefaultCheckboxStateKey).toBool();
        }
    }
    // In the outliner the list can be empty if no searchable column is visible. A non-empty text
    // then passes nothing.
    const QStringList keys = metaDataKeysForFiltering();
    const QStringMatcher matcher(text, Qt::CaseInsensitive);
    const bool optionsPassAll = !options || (placement == 0 && included == 0 && condition == 0);

    auto metaDataMatches = [&](const PLMBinderDocument& item) {
        switch (choice) {
        case 0:
            return item.label() == valueTag;
        case 1:
            return item.status() == valueTag;
        case 2:
            return PLMProjectMetadataModelsPort::of(m_pane.mainDocument())
                       ->sectionTypesModel()
                       .sectionTypeIdentifierForBinderDocument(item)
                == valueIdentifier;
        // Choices from index 3 on are custom fields and are compared according to the field's
        // type. An unknown field matches no item, so "Has" passes none and "Does Not Have" lets
        // them all through.
        default:
            if (fieldType == 1)
                return item.boolForCustomMetaDataKey_defaultState(choiceIdentifier, fieldDefault) == (valueTag != 0);
            if (fieldType == 2)
                return item.tagForCustomMetaDataKey_metaDataInfo(choiceIdentifier, field) == valueTag;
            return false;
        }
    };
    // All conditions must hold together. Placement 1 with included 2 passes the items that are in
    // the draft and not included in the compile, and the metadata condition narrows these further.
    auto optionsPass = [&](const PLMBinderDocument& item) {
        if (optionsPassAll)
            return true;
        const bool inDraft = draftDescendants.contains(&item);
        if ((placement == 1 && !inDraft) || (placement == 2 && inDraft))
            return false;
        if ((included == 1 && !item.includeInExport()) || (included == 2 && item.includeInExport()))
            return false;
        if (condition == 0)
            return true;
        const bool matches = metaDataMatches(item);
        // Condition 1 is "Has"; 2 is "Does Not Have" and turns the answer around.
        return condition == 1 ? matches : !matches;
    };

    PLMBinderDocumentList passing;
    QSet<const PLMBinderDocument*> passed;
    for (const PLMBinderDocumentPointer& item : std::as_const(candidates)) {
        // Cheap tests come first: an item already passed or ruled out by the options never has its
        // text fetched. An item can be a candidate more than once, for instance when several shown
        // folders contribute, and is listed only once.
        if (passed.contains(item.get()) || !optionsPass(*item))
            continue;
        // With no text every item that passed the options is taken and no key is read. Otherwise
        // the search stops at the first key that matches; title and synopsis come before text and
        // notes, so the long strings are fetched only when the short ones fail.
        bool matches = text.isEmpty();
        for (qsizetype i = 0; !matches && i < keys.size(); ++i) {
            const QString string = filterStringForMetaDataKey_binderDocument(keys.at(i), item);
            if (!string.isEmpty())
                matches = stringMatches(string, matcher, expression ? &*expression : nullptr);
        }
        if (matches) {
            // Items are appended in candidate order, so the filtered view keeps the order of the
            // binder or of the shown set.
            passing.append(item);
            passed.insert(item.get());
        }
    }
    return passing;
}
