/*
 * Holds the construction of the editor's text view and the settings that belong to a whole text.
 * Several views can show one text, so these settings live on its first view: the getters and
 * setters go through firstPLMTextView, whichever view they are called on. The project is reached
 * from the binder set there, and the current item from the project and the text storage.
 */
#include "app/textview/PLMTextView.h"

#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMBinderProjectPort.h"
#include "app/ports/PLMItemTextStoragesPort.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "platform/foundation/DelayedPerform.h"

PLMTextView::PLMTextView(QWidget* parent)
    : ZRTTextView(parent)
{
    registerCommands();
}

PLMTextView::PLMTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent)
    : ZRTTextView(std::move(textContainer), parent)
{
    registerCommands();
}

PLMTextView::~PLMTextView()
{
    // Delayed calls aimed at this view are cancelled first, as one that fired later would reach a
    // destroyed object.
    platform::cancelPreviousPerformRequests(this);
}

QStringList PLMTextView::keyPathsToObserveForMultipleTextViewSynchronization()
{
    return ZRTTextView::keyPathsToObserveForMultipleTextViewSynchronization() << QStringLiteral("binderController");
}

// The base settings are taken from any writing view; the project's settings need a source of this
// class. They are read from the source's first view and written to this text's first view, since
// values on other views are not read.
void PLMTextView::takeSettingsOfWholeTextFrom(const ZRTTextView& other)
{
    ZRTTextView::takeSettingsOfWholeTextFrom(other);
    const auto* view = dynamic_cast<const PLMTextView*>(&other);
    if (!view || view == this)
        return;
    const PLMTextView& source = view->firstPLMTextView();
    PLMTextView& target = firstPLMTextView();
    target.m_binderController = source.m_binderController;
    target.m_completeUsesTitles = source.m_completeUsesTitles;
    target.m_tocIndentation = source.m_tocIndentation;
    target.m_tocRightMargin = source.m_tocRightMargin;
    target.m_tocUsesPageWidthForRightMargin = source.m_tocUsesPageWidthForRightMargin;
}

// Falls back to this view when there is no first view or it is of another class, so callers get a
// usable reference in either case.
PLMTextView& PLMTextView::firstPLMTextView()
{
    auto* first = dynamic_cast<PLMTextView*>(firstTextView());
    return first ? *first : *this;
}

const PLMTextView& PLMTextView::firstPLMTextView() const
{
    const auto* first = dynamic_cast<const PLMTextView*>(firstTextView());
    return first ? *first : *this;
}

PLMBinderController* PLMTextView::binderController() const
{
    return firstPLMTextView().m_binderController;
}

void PLMTextView::setBinderController(PLMBinderController* controller)
{
    firstPLMTextView().m_binderController = controller;
}

PLMProjectPort* PLMTextView::mainDocument() const
{
    PLMBinderController* binder = binderController();
    return binder ? PLMBinderProjectPort::projectOf(binder->mainDocument()) : nullptr;
}

// In a joined text the selection picks the component, and that component's storage is matched to
// an item. An index that is not found or out of range gives no item.
PLMBinderDocumentPointer PLMTextView::currentBinderDocument() const
{
    PLMProjectPort* document = mainDocument();
    platform::TextStorage* storage = textStorage();
    if (!document || !storage)
        return nullptr;
    if (const auto* aggregate = dynamic_cast<const JXAggregateTextStorage*>(storage)) {
        const qsizetype index = aggregate->indexOfComponentContainingRange_effectiveElement(selectedRange());
        if (index == platform::Range::NotFound || index < 0 || index >= aggregate->numberOfComponents())
            return nullptr;
        const std::shared_ptr<platform::TextStorage> component = aggregate->textStorageForComponentAtIndex(index);
        return component ? PLMItemTextStoragesPort::of(document)->binderDocumentForMainTextStorage(component.get())
                         : nullptr;
    }
    // A text that is not joined belongs to one item as a whole, so the selection does not matter.
    return PLMItemTextStoragesPort::of(document)->binderDocumentForMainTextStorage(storage);
}

bool PLMTextView::completeUsesTitles() const
{
    return firstPLMTextView().m_completeUsesTitles;
}

void PLMTextView::setCompleteUsesTitles(bool uses)
{
    firstPLMTextView().m_completeUsesTitles = uses;
}

double PLMTextView::tocIndentation() const
{
    return firstPLMTextView().m_tocIndentation;
}

void PLMTextView::setTocIndentation(double indentation)
{
    firstPLMTextView().m_tocIndentation = indentation;
}

double PLMTextView::tocRightMargin() const
{
    return firstPLMTextView().m_tocRightMargin;
}

void PLMTextView::setTocRightMargin(double margin)
{
    firstPLMTextView().m_tocRightMargin = margin;
}

bool PLMTextView::tocUsesPageWidthForRightMargin() const
{
    return firstPLMTextView().m_tocUsesPageWidthForRightMargin;
}

void PLMTextView::setTocUsesPageWidthForRightMargin(bool uses)
{
    firstPLMTextView().m_tocUsesPageWidthForRightMargin = uses;
}
