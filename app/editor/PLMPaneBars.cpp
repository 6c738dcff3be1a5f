// The editor pane's header and footer bars: showing and hiding them, the calls passed on to the header bar,
// the footer's compile check box, and the target bar with the writing target of what the pane shows.

#include "app/editor/PLMPaneBars.h"
#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMPanePlumenings.h"

#include "app/controls/PLMHeaderView.h"
#include "app/editor/PLMEditorSubviewOwner.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMEditorPaneWindowPort.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMTextStorages.h"
#include "framework/controls/JXProgressBar.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/ScrollView.h"
#include "platform/appkit/ThemeImages.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QScrollArea>
#include <QToolButton>

namespace plmpanebars {

// A word counts as this many characters when target units are converted.
constexpr quint64 charactersPerWord = 6;

// Type 1 stands for characters and every other type for words. Equal types return the count
// untouched. Division is integral and drops the remainder: 13 characters become 2 words, and 5
// characters become 0.
quint64 convertedCount(quint64 count, qint64 fromType, qint64 toType)
{
    if (fromType == toType)
        return count;
    return toType == 1 ? count * charactersPerWord : count / charactersPerWord;
}

} // namespace plmpanebars

// Only stores its collaborators, so the pane and its Plumenings have to outlive this object. The
// footer controls stay null until makeFooterControls runs, and the target and compile methods use
// them unchecked, so that call must come first.
PLMPaneBars::PLMPaneBars(PLMEditorSubviewOwner& pane, PLMPanePlumenings& plumenings, Hooks hooks)
    : m_pane(pane)
    , m_plumenings(plumenings)
    , m_hooks(std::move(hooks))
{
}

void PLMPaneBars::makeFooterControls(QWidget& footer, QBoxLayout& layout)
{
    m_targetProgressBar = new JXProgressBar(&footer);
    m_targetProgressBar->setObjectName(QStringLiteral("targetProgressBar"));
    m_targetProgressBar->setFixedWidth(120);
    // Stays hidden until updateTargetCount finds a target other than zero.
    m_targetProgressBar->hide();
    layout.addWidget(m_targetProgressBar);
    m_targetButton = new QToolButton(&footer);
    m_targetButton->setObjectName(QStringLiteral("targetButton"));
    m_targetButton->setAutoRaise(true);
    m_targetButton->setText(QStringLiteral("\u25CE"));
    // The target's image where the theme has one; the ring glyph stands in without.
    if (platform::ThemeImages::showImageOnButton(m_targetButton, QStringLiteral("Footer_Target"), QSize(16, 16)))
        m_targetButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_targetButton->setToolTip(platform::localized("Set a target for this document."));
    // The button is also the connection's context, so the connection ends with it. The item is
    // looked up at the click, which makes the panel open for whatever the pane shows then.
    QObject::connect(m_targetButton, &QToolButton::clicked, m_targetButton, [this] {
        if (const PLMBinderDocumentPointer item = m_pane.currentBinderDocument(); item && m_pane.mainWindowController())
            m_pane.mainWindowController()->orderFrontTargetPanelForBinderDocument(item);
    });
    layout.addWidget(m_targetButton);
    m_includeInCompileButton = new QCheckBox(platform::localized("Compile"), &footer);
    m_includeInCompileButton->setObjectName(QStringLiteral("includeInCompileButton"));
    // Disabled until updateFooterViewMetaDataWithCurrentDocumentSettings finds a text item to act
    // on.
    m_includeInCompileButton->setEnabled(false);
    // The toggled signal also fires when code changes the check mark, not only on a click. Code
    // that merely shows an item's setting therefore has to block signals first.
    QObject::connect(m_includeInCompileButton, &QCheckBox::toggled, m_includeInCompileButton,
        [this](bool) { toggleIncludeInCompile(); });
    layout.addWidget(m_includeInCompileButton);
}

// --- Showing and hiding the bars

void PLMPaneBars::toggleHeaderView()
{
    // The flag, not the widget, is what isHeaderVisible and the combined height read, so the flag,
    // the view and the saved state have to change together.
    m_isHeaderVisible = !m_isHeaderVisible;
    // The layout gives the bar's 30 points to the content below it, and takes them back.
    m_pane.headerView()->setVisible(m_isHeaderVisible);
    // A pane without editor states still toggles; the choice is then just not recorded.
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->headerBarVisible = m_isHeaderVisible;
}

void PLMPaneBars::toggleFooterView()
{
    m_isFooterVisible = !m_isFooterVisible;
    m_hooks.footerView()->setVisible(m_isFooterVisible);
    if (PLMEditorUIStates* states = m_pane.editorStates())
        states->footerBarVisible = m_isFooterVisible;
}

// Worked out from the flags, so it holds before the bars have been laid out. With a 30 point
// header and the 26 point footer it gives 56 with both bars shown, 26 with the footer alone and 0
// with neither.
double PLMPaneBars::currentCombinedHeaderAndFooterViewHeight() const
{
    return (m_isHeaderVisible ? PLMHeaderView::Height : 0) + (m_isFooterVisible ? FooterHeight : 0);
}

// Compares strictly: a text 600 high needs no scroller in a height of 600, but does in 599. If the
// editor's view is not a ScrollView, or has no document view, the text counts as 0 high and the
// answer is false for any height from 0 up.
bool PLMPaneBars::textWillRequireVerticalScrollerForHeight(double height) const
{
    const auto* area = qobject_cast<const platform::ScrollView*>(m_pane.textEditorController()->view());
    const double documentHeight = area && area->documentView() ? area->documentView()->height() : 0;
    return documentHeight > height;
}

// --- Header pass-through

void PLMPaneBars::setHeaderViewButton(QAbstractButton* button)
{
    // The calls in this section use the pane's header view unchecked, so it has to exist before
    // any of them.
    m_pane.headerView()->setButton(button);
}

QAbstractButton* PLMPaneBars::headerViewButton() const
{
    return m_pane.headerView()->button();
}

QString PLMPaneBars::headerViewTitle() const
{
    return m_pane.headerView()->stringValue();
}

void PLMPaneBars::editHeaderViewTitle()
{
    m_pane.headerView()->editTitle();
}

void PLMPaneBars::setHeaderViewFocused(bool focused)
{
    m_pane.headerView()->setFocused(focused);
}

void PLMPaneBars::setHeaderViewDocumentViewControllerIsCurrent(bool current)
{
    m_pane.headerView()->setDocumentViewControllerIsCurrent(current);
}

void PLMPaneBars::setHeaderViewIndicatesFocus(bool indicates)
{
    m_pane.headerView()->setIndicatesFocus(indicates);
}

// --- Compile check box

QCheckBox* PLMPaneBars::includeInCompileButton() const
{
    return m_includeInCompileButton;
}

JXProgressBar* PLMPaneBars::targetProgressBar() const
{
    return m_targetProgressBar;
}

void PLMPaneBars::updateFooterViewMetaDataWithCurrentDocumentSettings()
{
    const PLMBinderDocumentPointer item = m_pane.currentBinderDocument();
    // Without the blocker, setChecked would emit toggled and run toggleIncludeInCompile, as if the
    // user had clicked the box.
    const QSignalBlocker blocker(m_includeInCompileButton);
    m_includeInCompileButton->setChecked(item && item->includeInExport());
    // An item that is not text still shows its inclusion, but it can't be changed here. With no
    // item the box is both unchecked and disabled.
    m_includeInCompileButton->setEnabled(item && item->isTextType());
}

void PLMPaneBars::toggleIncludeInCompile()
{
    const PLMBinderDocumentPointer item = m_pane.currentBinderDocument();
    const bool include = m_includeInCompileButton->isChecked();
    // The last test stops a toggle that already matches the item, so no edit is sent for a setting
    // that doesn't change.
    if (!item || !m_pane.mainDocument() || item->includeInExport() == include)
        return;
    // The document registers the undo step and tells every view showing the item.
    PLMItemEditsPort::of(m_pane.mainDocument())
        ->setIncludeInExport_forBinderDocumentsWithUniqueIDs({include}, {item->uniqueID()});
}

// --- Targets

PLMBinderDocumentList PLMPaneBars::binderDocumentsCountedForTarget() const
{
    // Modes 2 and 3 are the corkboard and outliner, where no item counts towards a target.
    const unsigned mode = m_pane.editorViewMode();
    if (m_pane.binderDocumentUUIDs().isEmpty() || mode == 2 || mode == 3)
        return {};
    // Mode 1 counts all the available joined items. With nothing joined it falls through to the
    // first item, like the remaining modes.
    if (mode == 1 && !m_plumenings.binderDocumentsForPlumeningsUUIDs().isEmpty())
        return m_plumenings.binderDocumentsAvailableForEditPlumenings();
    const PLMBinderDocumentPointer first = m_pane.firstBinderDocument();
    return first ? PLMBinderDocumentList {first} : PLMBinderDocumentList();
}

void PLMPaneBars::updateTargetCount()
{
    using namespace plmpanebars;
    // Cleared first so that the early return below leaves no figures of the previous items, and
    // because the allowance and minimum are summed up in the loop.
    m_targetCount = 0;
    m_targetOverrunAllowance = 0;
    m_targetMinimum = 0;
    const PLMBinderDocumentList counted = binderDocumentsCountedForTarget();
    if (counted.isEmpty()) {
        m_targetProgressBar->setOverflowAllowance(0);
        m_targetProgressBar->setShowsOverflow(false);
        m_targetProgressBar->setAddsOverflowAllowanceToProgress(false);
        m_targetProgressBar->setMinimumTarget(0);
        m_targetProgressBar->hide();
        // Has to follow hide(), since the button's visibility is derived from the bar's.
        updateTargetButtonHiddenState();
        return;
    }
    qint64 unit = 0;
    m_targetCount = PLMItemTextQueriesPort::cumulativeTargetForBinderDocuments_targetType(counted, &unit);
    // Stored before the current count is taken, because currentCountInTargetUnit picks words or
    // characters by this field.
    m_targetCountType = unit;
    bool showsOverflow = false;
    bool addsAllowance = false;
    for (const PLMBinderDocumentPointer& item : counted) {
        // One item that asks for it turns the option on for the whole combined bar.
        showsOverflow = showsOverflow || item->showsTargetOverrun();
        addsAllowance = addsAllowance || item->showsTargetOverrunAllowance();
        const qint64 itemUnit = item->targetCountType();
        // An item whose unit is neither words (0) nor characters (1) can't be converted, so its
        // allowance and minimum are left out.
        if (itemUnit != 0 && itemUnit != 1)
            continue;
        // Each item is converted before it is added, so rounding happens per item: two allowances
        // of 10 characters add 1 + 1 = 2 words, not 20 / 6 = 3.
        m_targetOverrunAllowance += convertedCount(item->targetOverrunAllowance(), itemUnit, unit);
        m_targetMinimum += convertedCount(item->targetMinimum(), itemUnit, unit);
    }
    // For joined items the first one decides about notifications. The list can't be empty here, as
    // that case has returned above.
    m_showUserNotifications = m_targetCount != 0 && counted.first()->usesTargetNotifications();

    const double target = double(m_targetCount);
    // With a target of 500 and an allowance of 50 this gives 10. The zero test avoids a division
    // by zero.
    m_targetProgressBar->setOverflowAllowance(
        m_targetOverrunAllowance == 0 || target == 0 ? 0 : double(m_targetOverrunAllowance) / target * 100);
    m_targetProgressBar->setShowsOverflow(showsOverflow);
    m_targetProgressBar->setAddsOverflowAllowanceToProgress(addsAllowance);
    // Capped at the end of the scale: a minimum of 600 against a target of 500 would be 120 and
    // becomes 100.
    m_targetProgressBar->setMinimumTarget(
        m_targetMinimum == 0 || target == 0 ? 0 : std::min(100.0, double(m_targetMinimum) / target * 100));
    // The bar runs on a 0 to 100 scale: the count, the allowance and the minimum as percentages of the target.
    m_targetProgressBar->setMaxValue(100);
    // Not capped, so a count past the target reaches the bar as more than 100: 600 of 500 gives
    // 120.
    m_targetProgressBar->setDoubleValue(target == 0 ? 0 : double(currentCountInTargetUnit(counted)) / target * 100);
    m_targetProgressBar->setVisible(m_targetCount != 0);
    updateTargetButtonHiddenState();
    m_pane.textEditorController()->updateStatistics();
}

// Any unit but characters is counted in words. Without a project there is nothing to ask, and the
// count is 0.
quint64 PLMPaneBars::currentCountInTargetUnit(const PLMBinderDocumentList& items) const
{
    if (!m_pane.mainDocument())
        return 0;
    quint64 count = 0;
    for (const PLMBinderDocumentPointer& item : items) {
        if (m_targetCountType == 1) {
            // Characters of texts already loaded; a text not loaded yet counts once it is.
            if (const auto entry
                = PLMItemTextStoragesPort::of(m_pane.mainDocument())->openTextStorages().value(item->uniqueID());
                entry && entry->mainTextStorage)
                count += quint64(entry->mainTextStorage->length());
        } else {
            count += PLMItemTextQueriesPort::of(m_pane.mainDocument())->wordCountForBinderDocument(item);
        }
    }
    return count;
}

// Reads isHidden, which reports the bar's own hide or show, rather than isVisible, which is also
// false while a parent is not on screen. Call it after each change to the bar's visibility.
void PLMPaneBars::updateTargetButtonHiddenState()
{
    // Where no target shows, the button lets the user set one; Plumenings have none of their own.
    m_targetButton->setVisible(m_pane.editorViewMode() != 1 && m_targetProgressBar->isHidden());
}

// The notification's content isn't looked at; everything is counted anew for the items shown now.
void PLMPaneBars::binderDocumentTargetsDidChange(const platform::Notification&)
{
    updateTargetCount();
}
