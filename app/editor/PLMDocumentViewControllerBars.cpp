// The editor pane's header and footer bars: showing and hiding them, the calls passed on to the header bar,
// the footer's compile check box, and the target bar with the writing target of what the pane shows.

#include "app/binderview/PLMBinderController.h"
#include "app/document/PLMEditorUIStates.h"
#include "app/editor/PLMDocumentViewController.h"
#include "app/editor/PLMPaneTextEditor.h"
#include "app/ports/PLMItemEditsPort.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/ports/PLMTextStorages.h"
#include "framework/controls/JXProgressBar.h"
#include "framework/text/JXTextStorage.h"
#include "platform/appkit/ScrollView.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCheckBox>
#include <QScrollArea>
#include <QToolButton>

namespace plmpanebars {

// A word counts as this many characters when target units are converted.
constexpr quint64 charactersPerWord = 6;

// Going to type 1 multiplies and going the other way divides with the remainder dropped: 100 words
// become 600 characters, while 599 characters become 99 words. Equal types return early, so a
// count already in the right unit loses nothing.
quint64 convertedCount(quint64 count, qint64 fromType, qint64 toType)
{
    if (fromType == toType)
        return count;
    return toType == 1 ? count * charactersPerWord : count / charactersPerWord;
}

} // namespace plmpanebars

// --- Showing and hiding the bars

void PLMDocumentViewController::toggleHeaderView()
{
    // The flag, not the widget, is the pane's record of the state. It is copied to the editor
    // states when there are any, so the three stay in step.
    m_isHeaderVisible = !m_isHeaderVisible;
    // The layout gives the bar's 30 points to the content below it, and takes them back.
    m_headerView->setVisible(m_isHeaderVisible);
    if (PLMEditorUIStates* states = editorStates())
        states->headerBarVisible = m_isHeaderVisible;
}

void PLMDocumentViewController::toggleFooterView()
{
    m_isFooterVisible = !m_isFooterVisible;
    m_footerView->setVisible(m_isFooterVisible);
    if (PLMEditorUIStates* states = editorStates())
        states->footerBarVisible = m_isFooterVisible;
}

double PLMDocumentViewController::currentCombinedHeaderAndFooterViewHeight() const
{
    // Reads the flags because a Qt widget reports itself as not visible while its window or parent
    // is hidden, which would make the height come out as 0.
    return (m_isHeaderVisible ? PLMHeaderView::Height : 0) + (m_isFooterVisible ? FooterHeight : 0);
}

bool PLMDocumentViewController::textWillRequireVerticalScrollerForHeight(double height) const
{
    const auto* area = qobject_cast<const platform::ScrollView*>(m_textEditor->view());
    // Without a scroll view or a document in it the height counts as 0, so no scroller is called
    // for at any height from 0 up. A document exactly as tall as the given height needs none
    // either.
    const double documentHeight = area && area->documentView() ? area->documentView()->height() : 0;
    return documentHeight > height;
}

// --- Header pass-through

void PLMDocumentViewController::setHeaderViewButton(QAbstractButton* button)
{
    m_headerView->setButton(button);
}

QAbstractButton* PLMDocumentViewController::headerViewButton() const
{
    return m_headerView->button();
}

QString PLMDocumentViewController::headerViewTitle() const
{
    return m_headerView->stringValue();
}

void PLMDocumentViewController::editHeaderViewTitle()
{
    m_headerView->editTitle();
}

void PLMDocumentViewController::setHeaderViewFocused(bool focused)
{
    m_headerView->setFocused(focused);
}

void PLMDocumentViewController::setHeaderViewDocumentViewControllerIsCurrent(bool current)
{
    m_headerView->setDocumentViewControllerIsCurrent(current);
}

void PLMDocumentViewController::setHeaderViewIndicatesFocus(bool indicates)
{
    m_headerView->setIndicatesFocus(indicates);
}

// --- Compile check box

QCheckBox* PLMDocumentViewController::includeInCompileButton() const
{
    return m_includeInCompileButton;
}

JXProgressBar* PLMDocumentViewController::targetProgressBar() const
{
    return m_targetProgressBar;
}

void PLMDocumentViewController::updateFooterViewMetaDataWithCurrentDocumentSettings()
{
    const PLMBinderDocumentPointer item = currentBinderDocument();
    // Stops setChecked from emitting toggled, which a listener could take for a change made by the
    // user. It has to live until the end of the method to cover the calls below.
    const QSignalBlocker blocker(m_includeInCompileButton);
    // With no current item the box ends up both unchecked and disabled.
    m_includeInCompileButton->setChecked(item && item->includeInExport());
    m_includeInCompileButton->setEnabled(item && item->isTextType());
}

void PLMDocumentViewController::toggleIncludeInCompile()
{
    const PLMBinderDocumentPointer item = currentBinderDocument();
    // The check box already holds the state the user wants when this runs. If the item agrees with
    // it, the method returns before the edit, so no empty undo step is made.
    const bool include = m_includeInCompileButton->isChecked();
    if (!item || !m_mainDocument || item->includeInExport() == include)
        return;
    // The document registers the undo step and tells every view showing the item.
    PLMItemEditsPort::of(m_mainDocument)
        ->setIncludeInExport_forBinderDocumentsWithUniqueIDs({include}, {item->uniqueID()});
}

// --- Targets

PLMBinderDocumentList PLMDocumentViewController::binderDocumentsCountedForTarget() const
{
    const unsigned mode = editorViewMode();
    // An empty list is the signal for updateTargetCount to reset and hide the bar; modes 2 and 3
    // have nothing to count.
    if (m_binderDocumentUUIDs.isEmpty() || mode == 2 || mode == 3)
        return {};
    // The joined text counts all its available items together. If mode 1 has no identifiers of its
    // own, the first item is counted as in a single text.
    if (mode == 1 && !binderDocumentsForPlumeningsUUIDs().isEmpty())
        return binderDocumentsAvailableForEditPlumenings();
    const PLMBinderDocumentPointer first = firstBinderDocument();
    return first ? PLMBinderDocumentList {first} : PLMBinderDocumentList();
}

void PLMDocumentViewController::updateTargetCount()
{
    using namespace plmpanebars;
    // The loop below adds to the allowance and the minimum, so they must start from zero or each
    // update would pile onto the last.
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
        // Must follow hide(), because the button's visibility is derived from whether the bar is
        // hidden.
        updateTargetButtonHiddenState();
        return;
    }
    qint64 unit = 0;
    // The query also reports the unit of the total. It is stored before any counting, since
    // currentCountInTargetUnit reads m_targetCountType to choose between characters and words.
    m_targetCount = PLMItemTextQueriesPort::cumulativeTargetForBinderDocuments_targetType(counted, &unit);
    m_targetCountType = unit;
    bool showsOverflow = false;
    bool addsAllowance = false;
    for (const PLMBinderDocumentPointer& item : counted) {
        showsOverflow = showsOverflow || item->showsTargetOverrun();
        addsAllowance = addsAllowance || item->showsTargetOverrunAllowance();
        const qint64 itemUnit = item->targetCountType();
        // An item with another unit still takes part in the two overflow flags above, but its
        // allowance and minimum cannot be converted and are left out.
        if (itemUnit != 0 && itemUnit != 1)
            continue;
        // Items may use different units, so each amount is converted to the unit of the total
        // before it is added: an allowance of 600 characters adds 100 to a total in words.
        m_targetOverrunAllowance += convertedCount(item->targetOverrunAllowance(), itemUnit, unit);
        m_targetMinimum += convertedCount(item->targetMinimum(), itemUnit, unit);
    }
    // With several items the first one alone decides about notifications.
    m_showUserNotifications = m_targetCount != 0 && counted.first()->usesTargetNotifications();

    const double target = double(m_targetCount);
    // With a target of 2000 and an allowance of 100 the bar gets 5. The test for a zero target
    // prevents a division by zero.
    m_targetProgressBar->setOverflowAllowance(
        m_targetOverrunAllowance == 0 || target == 0 ? 0 : double(m_targetOverrunAllowance) / target * 100);
    m_targetProgressBar->setShowsOverflow(showsOverflow);
    m_targetProgressBar->setAddsOverflowAllowanceToProgress(addsAllowance);
    // The minimum is capped at the full scale: 3000 against a target of 2000 would be 150 and is
    // passed as 100.
    m_targetProgressBar->setMinimumTarget(
        m_targetMinimum == 0 || target == 0 ? 0 : std::min(100.0, double(m_targetMinimum) / target * 100));
    // The bar runs on a 0 to 100 scale: the count, the allowance and the minimum as percentages of the target.
    m_targetProgressBar->setMaxValue(100);
    // The progress is not capped here, so 2500 of 2000 is passed as 125.
    m_targetProgressBar->setDoubleValue(target == 0 ? 0 : double(currentCountInTargetUnit(counted)) / target * 100);
    m_targetProgressBar->setVisible(m_targetCount != 0);
    updateTargetButtonHiddenState();
    m_textEditor->updateStatistics();
}

quint64 PLMDocumentViewController::currentCountInTargetUnit(const PLMBinderDocumentList& items) const
{
    if (!m_mainDocument)
        return 0;
    quint64 count = 0;
    for (const PLMBinderDocumentPointer& item : items) {
        if (m_targetCountType == 1) {
            // Characters of texts already loaded; a text not loaded yet counts once it is.
            if (const auto entry
                = PLMItemTextStoragesPort::of(m_mainDocument)->openTextStorages().value(item->uniqueID());
                entry && entry->mainTextStorage)
                count += quint64(entry->mainTextStorage->length());
        } else {
            count += PLMItemTextQueriesPort::of(m_mainDocument)->wordCountForBinderDocument(item);
        }
    }
    return count;
}

void PLMDocumentViewController::updateTargetButtonHiddenState()
{
    // Where no target shows, the button lets the user set one; Plumenings have none of their own.
    m_targetButton->setVisible(editorViewMode() != 1 && m_targetProgressBar->isHidden());
}

void PLMDocumentViewController::binderDocumentTargetsDidChange(const platform::Notification&)
{
    updateTargetCount();
}
