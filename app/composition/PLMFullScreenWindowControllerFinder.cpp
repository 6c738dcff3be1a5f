// What searches through the texts see of the composition window while it is in front.
#include "app/composition/PLMFullScreenWindowController.h"

#include "app/textview/ZRTTextView.h"
#include "framework/text/JXAggregateTextStorage.h"

// Null means that no binder document is current or that the current one is not text, so callers
// must check the result.
JXBaseTextView* PLMFullScreenWindowController::compositionTextView() const
{
    const PLMBinderDocumentPointer item = currentBinderDocument();
    return item && item->isTextType() ? firstTextView() : nullptr;
}

// The window keeps ownership: the pointer is borrowed from m_aggregateTextStorage, and is null
// unless the joined text is showing.
JXAggregateTextStorage* PLMFullScreenWindowController::compositionJoinedText() const
{
    return showsJoinedText() ? m_aggregateTextStorage.get() : nullptr;
}

void PLMFullScreenWindowController::selectRangeOfBinderDocument(
    const PLMBinderDocumentPointer& item, platform::Range range)
{
    if (!item)
        return;
    const std::shared_ptr<platform::TextStorage> own = m_project->mainTextStorageForBinderDocument(item);
    // An index of -1 covers both a missing joined text and an item without a text storage of its
    // own, so either case counts as not shown.
    const auto shownIn = [&] {
        JXAggregateTextStorage* joined = compositionJoinedText();
        const qsizetype component = joined && own ? joined->indexOfComponentContainingTextStorage(own.get()) : -1;
        return joined && component >= 0 && component < joined->numberOfComponents();
    };
    platform::Range selection = range;
    // The range counts from the start of the item's own text, so it has to be translated before it
    // can select anything in the joined text.
    if (shownIn()) {
        selection = m_aggregateTextStorage->aggregateRangeForComponentRange_inTextStorage(range, own.get());
    } else if (!(isDisplayingSingleDocument() && currentBinderDocument() == item && !showsJoinedText())) {
        // The window shows the item on its own.
        setBinderDocuments({item});
    }
    // Fetched only after the documents may have been switched, so that the selection goes to the
    // view in use now.
    ZRTTextView* view = firstTextView();
    if (!view)
        return;
    view->setSelectedRange(selection);
    view->scrollRangeToVisible(selection);
}
