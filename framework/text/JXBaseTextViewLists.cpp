// List commands: list formats from menus and pop-ups, lists made from a marker, and the cycle through list
// styles.

#include "JXBaseTextView.h"

#include "framework/text/JXTextListPopUp.h"
#include "platform/appkit/Responder.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextList.h"
#include "platform/text/TextListPanel.h"
#include "platform/text/TextStorage.h"

using platform::Range;

namespace jxbasetextviewlists {

// Applies list formats to the selected paragraphs, from a pop-up, a menu item, a bare marker or
// the cycle command. The menu and cycle commands select an entry in a shared pop-up and hand it to
// changeListStyle, which applies the entry's format or opens the list panel; a bare marker goes
// through performRulerListsAction instead. The cycle also sets a class-wide flag after a step, and
// a delayed request clears it, which tells a fresh start from a running cycle.
const QString ResetCyclingAction = QStringLiteral("_resetIsCyclingListStyle");
// Class-wide, as the cycle's one-second window is.
bool isCycling = false;

// Equal formats, or both without one.
bool sameListFormat(const QVariant& first, const QVariant& second)
{
    const bool firstIsFormat = JXListFormat::isListFormat(first);
    const bool secondIsFormat = JXListFormat::isListFormat(second);
    // Two invalid values match, but a valid value that is no list format matches nothing, not even
    // itself.
    if (!firstIsFormat || !secondIsFormat)
        return !firstIsFormat && !secondIsFormat && !first.isValid() && !second.isValid();
    const QVariantList a = first.toList();
    const QVariantList b = second.toList();
    // Options count as well as the marker: the cycle holds "{decimal}." once with 1 and once with
    // 0, and these must stay two different entries.
    return a.at(0).toString() == b.at(0).toString() && a.at(1).toLongLong() == b.at(1).toLongLong();
}

QVariantList formats(std::initializer_list<std::pair<const char*, qint64>> list)
{
    QVariantList result;
    for (const auto& [marker, options] : list)
        result.append(JXListFormat::make(QString::fromLatin1(marker), options));
    return result;
}

} // namespace jxbasetextviewlists

using namespace jxbasetextviewlists;

QVariantList JXBaseTextView::standardListMenuRepresentedObjects()
{
    return formats({{"{disc}", 0}, {"{circle}", 0}, {"{diamond}", 0}, {"{square}", 0}, {"{hyphen}", 0}, {"{check}", 0},
        {"{decimal}.", 0}, {"{decimal})", 0}, {"{upper-alpha}.", 0}, {"{lower-alpha}.", 0}, {"{lower-alpha})", 0},
        {"{upper-roman}.", 0}, {"{lower-roman}.", 0}});
}

QVariantList JXBaseTextView::cycleListPopUpRepresentedObjects()
{
    // The order here is the order of the cycle, and lastTwoTextListsAreAlreadyInOrder reads it
    // too. Moving "{disc}" from third place means changing the fallback index in cycleListStyle.
    return formats({{"{hyphen}", 0}, {"{diamond}", 0}, {"{disc}", 0}, {"{circle}", 0}, {"{square}", 0},
        {"{decimal}.", 1}, {"{lower-alpha}.", 0}, {"{lower-roman}.", 0}, {"{upper-roman}.", 0}, {"{upper-alpha}.", 0},
        {"{decimal}.", 0}, {"{lower-alpha})", 0}, {"({decimal})", 0}, {"({lower-alpha})", 0}, {"{lower-roman})", 0}});
}

JXTextListPopUp& JXBaseTextView::changeListStyleFromMenuTempPopUp()
{
    // One pop-up serves every view and keeps its last selection, so a caller has to select an
    // entry before using it.
    static JXTextListPopUp* popUp
        = new JXTextListPopUp(standardListMenuRepresentedObjects(), platform::localized("Other..."));
    return *popUp;
}

JXTextListPopUp& JXBaseTextView::cycleListTempPopUp()
{
    static JXTextListPopUp* popUp
        = new JXTextListPopUp(cycleListPopUpRepresentedObjects(), platform::localized("Other..."));
    return *popUp;
}

bool JXBaseTextView::canPerformRulerListsAction() const
{
    return isRichText() && isEditable() && usesRuler();
}

void JXBaseTextView::performRulerListsAction(const JXTextListPopUp& popUp)
{
    const JXTextListPopUp::Item* item = popUp.selectedItem();
    if (!item || item->separator)
        return;
    setTextListForSelectedParagraphs(JXListFormat::textList(item->representedObject), QString());
}

void JXBaseTextView::changeListStyle(QObject* sender)
{
    auto* popUp = qobject_cast<JXTextListPopUp*>(sender);
    if (!popUp)
        return;
    // The last entry opens the panel, and it is tested before the ruler check, so it works even
    // where lists cannot be changed.
    if (popUp->indexOfSelectedItem() == popUp->numberOfItems() - 1) {
        orderFrontListPanel();
        return;
    }
    if (!canPerformRulerListsAction())
        return;
    const JXTextListPopUp::Item* item = popUp->selectedItem();
    if (!item || item->separator)
        return;
    // Named only when something changed, so that an earlier step keeps its name.
    if (setTextListForSelectedParagraphs(JXListFormat::textList(item->representedObject), QString()) && allowsUndo()
        && !undoManager()->isUndoing())
        undoManager()->setActionName(platform::localized("Change List Style"));
}

void JXBaseTextView::changeListStyleFromMenu(QObject* sender)
{
    JXTextListPopUp& popUp = changeListStyleFromMenuTempPopUp();
    if (popUp.numberOfItems() < 4)
        return;
    const QVariant wanted = platform::senderRepresentedObject(sender);
    // The bounds leave out the first entry and the last two, and the count test above ensures that
    // something remains between them.
    for (qsizetype index = 1; index < popUp.numberOfItems() - 2; ++index) {
        if (sameListFormat(popUp.itemAtIndex(index).representedObject, wanted)) {
            popUp.selectItemAtIndex(index);
            changeListStyle(&popUp);
            return;
        }
    }
}

void JXBaseTextView::makeSelectionListWithMarker_options(const QString& marker, qint64 options)
{
    if (!canPerformRulerListsAction())
        return;
    JXTextListPopUp popUp({JXListFormat::make(marker.isNull() ? QStringLiteral("1.") : marker, options)},
        platform::localized("Options..."));
    popUp.selectItemAtIndex(marker.isNull() ? 1 : 2);
    performRulerListsAction(popUp);
}

bool JXBaseTextView::lastTwoTextListsAreAlreadyInOrder(const QList<std::shared_ptr<platform::TextList>>& lists)
{
    if (lists.size() < 2)
        return true;
    // The last list is the innermost one, so the one before it is its direct parent; outer levels
    // are not looked at.
    const QVariant parent = JXListFormat::ofTextList(*lists.at(lists.size() - 2));
    const QVariant innermost = JXListFormat::ofTextList(*lists.last());
    const QVariantList order = cycleListPopUpRepresentedObjects();
    for (qsizetype position = 0; position < order.size(); ++position) {
        // The remainder closes the circle: after position 14, the last of the 15 formats, comes
        // position 0, so "{lower-roman})" with "{hyphen}" inside it is in order.
        if (sameListFormat(order.at(position), parent)
            && sameListFormat(order.at((position + 1) % order.size()), innermost))
            return true;
    }
    return false;
}

void JXBaseTextView::cycleListStyle(QObject* sender)
{
    platform::TextStorage* storage = textStorage();
    const QList<Range> ranges = rangesForUserParagraphAttributeChange();
    // Only the first range is tested, and the list at its first character decides the next style
    // for the whole selection. The location test keeps the attribute read inside the text.
    if (!storage || ranges.isEmpty() || ranges.first().length == 0 || ranges.first().location >= storage->length())
        return;
    const QList<std::shared_ptr<platform::TextList>> lists
        = storage->attribute(platform::ParagraphStyleAttributeName, ranges.first().location)
              .value<platform::ParagraphStyle>()
              .textLists();
    if (lists.isEmpty())
        return;
    // Dropping the pending reset before scheduling a new one makes the second count from the
    // latest step, not from the first.
    platform::cancelPreviousPerformRequests(this, ResetCyclingAction);

    // On the first step after a pause, a nested list starts from its parent's format unless it
    // already follows the parent in the cycle. With "{hyphen}" outside and "{decimal}." inside,
    // the base is "{hyphen}" and the step forward gives "{diamond}". With "{diamond}" inside, the
    // base is "{diamond}" and the result is "{disc}".
    const bool nestedAfterPause = lists.size() >= 2 && !isCycling;
    const std::shared_ptr<platform::TextList>& base
        = nestedAfterPause && !lastTwoTextListsAreAlreadyInOrder(lists) ? lists.at(lists.size() - 2) : lists.last();
    const QVariant key = JXListFormat::ofTextList(*base);
    const QVariant numberedWithParents = JXListFormat::make(QStringLiteral("{decimal}."), 1);
    int step = platform::senderTag(sender) == 1 ? -1 : 1;
    // Step 0 gives the inner list the parent's own format when that is "{decimal}." with options
    // 1, whichever direction was asked for.
    if (nestedAfterPause && sameListFormat(key, numberedWithParents)
        && !sameListFormat(JXListFormat::ofTextList(*lists.last()), numberedWithParents))
        step = 0;

    JXTextListPopUp& popUp = cycleListTempPopUp();
    const qsizetype count = popUp.numberOfItems();
    qsizetype chosen = 4; // the cycle's "{disc}" for a format outside the cycle
    for (qsizetype index = 0; index < count; ++index) {
        // The format test matters because sameListFormat also calls two invalid values equal,
        // which could match an entry without a format.
        if (JXListFormat::isListFormat(popUp.itemAtIndex(index).representedObject)
            && sameListFormat(popUp.itemAtIndex(index).representedObject, key)) {
            chosen = index + step;
            // The 15 formats sit at 2 to 16 of 19 entries. Forward from 16 gives 17, which wraps
            // to 2; backward from 2 gives 1, which wraps to 16.
            if (chosen >= count - 2)
                chosen = 2;
            if (step < 0 && chosen <= 1)
                chosen = count - 3;
            break;
        }
    }
    popUp.selectItemAtIndex(chosen);
    changeListStyle(&popUp);

    isCycling = true;
    // The guarded pointer lets the delayed call do nothing if the view is gone by then.
    QPointer<JXBaseTextView> self(this);
    platform::performAfterDelay(this, ResetCyclingAction, QVariant(), 1.0, [self] {
        if (self)
            self->resetIsCyclingListStyle(self.data());
    });
}

void JXBaseTextView::resetIsCyclingListStyle(const void* object)
{
    if (object == this)
        isCycling = false;
}

bool JXBaseTextView::isCyclingListStyle()
{
    return isCycling;
}

void JXBaseTextView::orderFrontListPanel()
{
    platform::TextListPanel::orderFrontForTextView(this);
}
