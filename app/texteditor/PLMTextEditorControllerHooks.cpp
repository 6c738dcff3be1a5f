// The answers a text editor gives its owner's text view and layout manager: joined-text protection and
// selections, typing attributes, links, tool tips and media time stamps.
#include "app/binderview/PLMBinderController.h"
#include "app/ports/PLMDocumentTextDisplayOptions.h"
#include "app/ports/PLMProjectBinderPort.h"
#include "app/ports/PLMProjectDisplayPort.h"
#include "app/ports/PLMProjectPortTypes.h"
#include "app/script/JXScreenplayEditorHelper.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "app/textview/PLMTextView.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "framework/notes/JXComment.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"
#include "platform/text/TextStorage.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

using platform::Attributes;
using platform::Range;

namespace texteditorhooks {

// One value for the whole process, not one per controller. It is handed out by reference, so the
// same function both stores and reads it: mainTextViewShouldChangeTextInRanges_replacementStrings
// writes it and lengthBeforeLastTextChange reads it. It is 0 until the first change is announced.
qsizetype& lengthBeforeLastChange()
{
    static qsizetype length = 0;
    return length;
}

// The end is exclusive: Range(3, 4) covers positions 3 to 6 and gives 7, which is also the caret
// position right behind the range.
qsizetype rangeEnd(Range range)
{
    return range.location + range.length;
}

// The link as a URL: a URL value, or a string that parses as one with a scheme.
std::optional<QUrl> urlOfLink(const QVariant& link)
{
    if (link.metaType().id() == QMetaType::QUrl)
        return link.toUrl();
    if (link.metaType().id() == QMetaType::QString) {
        const QUrl url(link.toString(), QUrl::StrictMode);
        // Plain words such as "notes" parse as a valid relative URL, so validity alone is not
        // enough; the scheme is what tells a link from ordinary text. A value that already is a
        // QUrl skips this test.
        if (url.isValid() && !url.scheme().isEmpty())
            return url;
    }
    return std::nullopt;
}

// The item an item link names. Its identifier is looked up as written, then in the upper case of UUIDs (a
// link that passed through a URL comes back lower-cased).
PLMBinderDocumentPointer itemOfLink(PLMBinderTree& binder, const QString& itemID)
{
    PLMBinderDocumentPointer item = binder.binderDocumentForUniqueID(itemID);
    return item ? item : binder.binderDocumentForUniqueID(itemID.toUpper());
}

// Schemes opened without asking. File URLs open only when the file exists.
bool isExpectedOutsideLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto")
        || scheme == QLatin1String("x-plumener-item"))
        return true;
    return false;
}

} // namespace texteditorhooks

// --- Joined text

double PLMTextEditorController::plumeningsTitleFontSizeForBinderDocument(const PLMBinderDocumentPointer& item) const
{
    // Each level below the second makes the title smaller by the reduction. With an 18 point font
    // and a reduction of 2, level 4 gives 18 - (4 - 2) * 2 = 14. A result of 0 means that no size
    // applies, either because the reduction is below 1 or because there is no title font.
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const double reduction = defaults.doubleForKey(PLMPlumeningsTitleSizeReductionPerLevel);
    if (reduction < 1 || !m_plumeningsTitleFont)
        return 0;
    // Stays at 2, and so at the full font size, when the document, its binder or the item is
    // missing.
    quint64 level = 2;
    if (m_mainDocument && PLMProjectBinderPort::of(m_mainDocument)->binderController() && item)
        level = PLMProjectBinderPort::of(m_mainDocument)->binderController()->levelOfBinderDocument(item);
    // The level is unsigned, so it is raised to at least 2 before the subtraction; otherwise level
    // 0 or 1 would wrap round to a huge number.
    const double size = m_plumeningsTitleFont->pointSizeF() - double(std::max<quint64>(level, 2) - 2) * reduction;
    // The largest of the three wins, so neither a deep level nor a tiny minimum in the preferences
    // can bring a title below 4 points.
    return std::max({4.0, defaults.doubleForKey(PLMPlumeningsTitlesMinimumSize), size});
}

unsigned PLMTextEditorController::drawingOptionForPlumeningsDividerAtRange_dividerType_binderDocuments(
    Range range, unsigned dividerType, const PLMBinderDocumentList& items) const
{
    // The lambda names its return type as a reference. Without it the list would be returned by
    // value, and the reference that std::function hands on would point to a destroyed temporary.
    return drawingOptionForPlumeningsDividerAtRange_dividerType_binderDocuments(
        range, dividerType, [&items]() -> const PLMBinderDocumentList& { return items; });
}

// Looks first at the component that follows the divider, then at the one before it, and answers 0
// when neither changes anything. The items come through a function because just one branch needs
// them; the other paths never ask for the list.
unsigned PLMTextEditorController::drawingOptionForPlumeningsDividerAtRange_dividerType_binderDocuments(
    Range range, unsigned dividerType, const std::function<const PLMBinderDocumentList&()>& itemsProvider) const
{
    JXAggregateTextStorage* aggregate = aggregateTextStorage();
    if (!aggregate || !m_mainDocument
        || !PLMProjectDisplayPort::of(m_mainDocument)->textDisplayOptions().editPlumeningsShowsTitles)
        return 0;
    const qsizetype after = texteditorhooks::rangeEnd(range);
    if (platform::UserDefaults::standard().boolForKey(PLMPlumeningsDoNotShowSeparatorsAboveTitles)) {
        JXAggregateTextElement element = JXAggregateTextElement::None;
        // An empty range at the divider's end asks what begins right behind the divider. Only a
        // title that is really there and not empty counts.
        const qsizetype index = aggregate->indexOfComponentContainingRange_effectiveElement(Range(after, 0), &element);
        if (index != Range::NotFound && element == JXAggregateTextElement::Title
            && !aggregate->components().at(index).title.isEmpty()) {
            // The finer choice between 1 and 3 below is made for divider types 1 and 3 alone.
            if (dividerType != 1 && dividerType != 3)
                return 1;
            const bool groupsOnly
                = PLMProjectDisplayPort::of(m_mainDocument)->textDisplayOptions().onlyShowsPlumeningsTitlesGroups;
            // A named list, so that the reference in the next statement can bind to it or to the
            // provider's list without copying either.
            const PLMBinderDocumentList empty;
            const PLMBinderDocumentList& items = groupsOnly && index > 0 ? itemsProvider() : empty;
            // The items are read in parallel with the components: items[index] belongs to
            // component index. The size check covers a list that is shorter than the components,
            // and index > 0 guarantees that items[index - 1] exists.
            if (groupsOnly && index > 0 && index < items.size() && items[index]->treatAsFolder()) {
                const PLMBinderDocumentPointer& previous = items[index - 1];
                PLMBinderTree* binder = PLMProjectBinderPort::of(m_mainDocument)->binderController();
                // A preceding folder counts only if it lies deeper than the folder that follows.
                // Going from a level 4 folder to a level 3 folder qualifies; two folders side by
                // side on level 3 do not.
                const bool previousDeeper
                    = binder && binder->levelOfBinderDocument(previous) > binder->levelOfBinderDocument(items[index]);
                const bool previousHasText = aggregate->rangeOfTextStorageForComponentAtIndex(index - 1).length > 0;
                if ((!previous->treatAsFolder() || previousDeeper) && previousHasText)
                    return 3;
            }
            return 1;
        }
    }
    // Reached when the separator preference is off or no titled component follows. It picks out a
    // component that shows a title but has no text of its own in front of the divider. The
    // location must be above 0 because the position before it is looked up.
    if (dividerType == 3 && range.location > 0) {
        const qsizetype before
            = aggregate->indexOfComponentContainingRange_effectiveElement(Range(range.location - 1, 0));
        if (before != Range::NotFound && !aggregate->components().at(before).title.isEmpty()
            && aggregate->rangeOfTextStorageForComponentAtIndex(before).length == 0)
            return 2;
    }
    return 0;
}

// Keeps a caret or selection from slipping over the position just behind a component's text. The
// returned ranges replace the proposed ones. Other text views, text that is not joined and
// multiple selections pass through untouched.
QList<Range> PLMTextEditorController::textView_willChangeSelectionFromCharacterRanges_toCharacterRanges(
    platform::TextView& textView, const QList<Range>& oldRanges, const QList<Range>& newRanges)
{
    JXAggregateTextStorage* aggregate = aggregateTextStorage();
    if (&textView != m_textView || !aggregate || newRanges.size() != 1)
        return newRanges;
    const Range proposed = newRanges.first();
    // A selection of exactly one character is accepted wherever it lies, even on the position
    // behind a text. From here on the length is either 0 or at least 2.
    if (proposed.length == 1)
        return newRanges;
    const bool oldIsCaret = oldRanges.size() == 1 && oldRanges.first().length == 0;
    if (proposed.length == 0) {
        const qsizetype p = proposed.location;
        const qsizetype index = aggregate->indexOfComponentContainingRange_effectiveElement(Range(p, 0));
        if (index == Range::NotFound) {
            // One past a text's end the position belongs to the next component: look at the one before.
            if (p == 0)
                return newRanges;
        }
        // Tries the component at the caret and then the one a position earlier, since either may
        // own the text that ends just before. If both are the same component, the second pass
        // merely repeats the test.
        for (qsizetype candidate : {index,
                 p > 0 ? aggregate->indexOfComponentContainingRange_effectiveElement(Range(p - 1, 0))
                       : Range::NotFound}) {
            if (candidate == Range::NotFound)
                continue;
            const Range text = aggregate->rangeOfTextStorageForComponentAtIndex(candidate);
            // For a text at Range(10, 5) the last proper caret position is 15, so this matches a
            // proposed caret at 16.
            if (text.location == Range::NotFound || p != texteditorhooks::rangeEnd(text) + 1)
                continue;
            // A single step forward from the text's end, 15 to 16 in the example, goes on to the
            // end of the entire component. Without this case the return below would put the caret
            // back at 15 each time, and it could not leave the text by stepping forward.
            if (oldIsCaret && oldRanges.first().location == p - 1)
                return {Range(texteditorhooks::rangeEnd(aggregate->rangeOfEntireComponentAtIndex(candidate)), 0)};
            // Any other way of reaching this position, such as a jump from further away, lands at
            // the end of the text instead.
            return {Range(texteditorhooks::rangeEnd(text), 0)};
        }
        return newRanges;
    }
    const qsizetype start = proposed.location;
    if (oldRanges.size() == 1) {
        const Range old = oldRanges.first();
        // Growing the selection by one character at its end, for example from Range(10, 5) to
        // Range(10, 6), is accepted even where it takes in the position behind the text.
        if (old.location == start && old.length == proposed.length - 1)
            return newRanges;
        const auto string = aggregate->characters();
        const qsizetype last = texteditorhooks::rangeEnd(proposed) - 1;
        // Walks back from the last selected character to the start of its paragraph. In
        // "ab\ncd\n", selected as Range(0, 6), the last index is 5 and the walk stops at 3, right
        // behind the first line break.
        qsizetype paragraphStart = last;
        while (paragraphStart > 0 && string.at(paragraphStart - 1) != u'\n')
            --paragraphStart;
        // The old selection ended exactly where this last paragraph begins, so the selection is
        // growing by a whole paragraph. In the example the old range is Range(0, 3). Trimming it
        // would cut off the paragraph's final character.
        if (start < paragraphStart && old.location == start && texteditorhooks::rangeEnd(old) == paragraphStart)
            return newRanges;
    }
    for (qsizetype index = 0; index < aggregate->numberOfComponents(); ++index) {
        const Range entire = aggregate->rangeOfEntireComponentAtIndex(index);
        // Only a selection that lies wholly inside one component can be trimmed; one that spans
        // several finds no match and is returned as proposed.
        if (start < entire.location || texteditorhooks::rangeEnd(proposed) > texteditorhooks::rangeEnd(entire))
            continue;
        const Range text = aggregate->rangeOfTextStorageForComponentAtIndex(index);
        const Range title = aggregate->rangeOfTitleForComponentAtIndex(index);
        const qsizetype end = texteditorhooks::rangeEnd(proposed);
        const bool pastText = end == texteditorhooks::rangeEnd(text) + 1;
        // The title case needs the selection to start at or before the title, so a selection begun
        // in the middle of a title is not shortened here.
        const bool pastTitle = aggregate->showsTitles() && title.location != Range::NotFound && start <= title.location
            && end == texteditorhooks::rangeEnd(title) + 1;
        // Gives up the one position beyond the end: with a text at Range(10, 5), a proposed
        // Range(12, 4) becomes Range(12, 3).
        if (pastText || pastTitle)
            return {Range(start, proposed.length - 1)};
        break;
    }
    return newRanges;
}

// A component without text has no character of its own to take attributes from, so a caret there
// gets the default ones. Selections, titles and components with text keep what the text view has.
void PLMTextEditorController::updateTypingAttributesForAggregatedText()
{
    JXAggregateTextStorage* aggregate = aggregateTextStorage();
    if (!aggregate || !m_textView)
        return;
    const QList<Range> selection = m_textView->selectedRanges();
    if (selection.size() != 1 || selection.first().length != 0)
        return;
    JXAggregateTextElement element = JXAggregateTextElement::None;
    const qsizetype index = aggregate->indexOfComponentContainingRange_effectiveElement(selection.first(), &element);
    if (index == Range::NotFound || element != JXAggregateTextElement::Text)
        return;
    if (aggregate->rangeOfTextStorageForComponentAtIndex(index).length == 0)
        m_textView->setTypingAttributes(defaultTypingAttributes());
}

// For joined text this is normally the length of the one document being edited, not of the whole
// joined text. It describes the latest change that got past the editable and title checks, in
// whichever editor it was made.
qsizetype PLMTextEditorController::lengthBeforeLastTextChange()
{
    return texteditorhooks::lengthBeforeLastChange();
}

// False stops the change. The order matters: protected ranges are refused first, then Return and
// Tab in titles are used up, and only then is the length recorded. A change refused by those first
// two steps therefore leaves the recorded length alone. The screenplay helper comes last and has
// the final word.
bool PLMTextEditorController::mainTextViewShouldChangeTextInRanges_replacementStrings(
    const QList<Range>& ranges, const std::optional<QStringList>& strings)
{
    JXAggregateTextStorage* aggregate = aggregateTextStorage();
    if (aggregate) {
        if (!aggregate->rangesAreEditable_replacementStrings(ranges, strings))
            return false;
        if (aggregate->showsTitles() && strings && strings->size() == 1 && !ranges.isEmpty()
            && (strings->first() == QLatin1String("\n") || strings->first() == QLatin1String("\t"))) {
            JXAggregateTextElement element = JXAggregateTextElement::None;
            const qsizetype index
                = aggregate->indexOfComponentContainingRange_effectiveElement(ranges.first(), &element);
            if (index != Range::NotFound && element == JXAggregateTextElement::Title && m_textView) {
                // Return and Tab in a title go on into the document's text.
                const Range text = aggregate->rangeOfTextStorageForComponentAtIndex(index);
                // The caret is moved before the typing attributes are set, because a change of
                // selection can set typing attributes of its own.
                m_textView->setSelectedRange(Range(text.location, 0));
                // An empty text must not be read at its location, since the character there, if
                // there is one, belongs to something else; it gets the defaults.
                m_textView->setTypingAttributes(
                    text.length > 0 ? aggregate->attributesAtIndex(text.location) : defaultTypingAttributes());
                return false;
            }
        }
    }
    platform::TextStorage* storage = m_layoutManager ? m_layoutManager->textStorage() : nullptr;
    if (aggregate && !ranges.isEmpty()) {
        const std::shared_ptr<platform::TextStorage> document = aggregate->textStorageForRange(ranges.first());
        // Measures the storage behind the first range, and falls back to the joined length when
        // that range yields no single document.
        texteditorhooks::lengthBeforeLastChange() = document ? document->length() : aggregate->length();
    } else {
        texteditorhooks::lengthBeforeLastChange() = storage ? storage->length() : 0;
    }
    // The code below reads ranges.first(), so a change without ranges is accepted here, after its
    // length has been recorded.
    if (ranges.isEmpty())
        return true;
    if (strings && !strings->isEmpty() && strings->first() == QLatin1String("\n") && m_textView
        && m_textView->typingAttributes().contains(JXBrokenImageLinkAttributeName)) {
        Attributes typing = m_textView->typingAttributes();
        // Typing attributes carry over into the new paragraph, so the broken image link is dropped
        // before the line break goes in.
        typing.remove(JXBrokenImageLinkAttributeName);
        m_textView->setTypingAttributes(typing);
    }
    if (m_textMode == 1 && m_screenplayHelper)
        return m_screenplayHelper->changeTextAfterFormattingTextInRange_replacementString(
            ranges.first(), strings && !strings->isEmpty() ? std::optional<QString>(strings->first()) : std::nullopt);
    return true;
}

// --- Typing attributes

Attributes PLMTextEditorController::textView_shouldChangeTypingAttributes_toAttributes_useCurrentRevisionColor(
    platform::TextView& textView, const Attributes&, const Attributes& newAttributes, bool useCurrentRevisionColor)
{
    JXAggregateTextStorage* aggregate = aggregateTextStorage();
    const QList<Range> selection = textView.selectedRanges();
    std::optional<Attributes> result;
    if (aggregate && !selection.isEmpty()) {
        JXAggregateTextElement element = JXAggregateTextElement::None;
        const qsizetype index
            = aggregate->indexOfComponentContainingRange_effectiveElement(selection.first(), &element);
        // A title's attributes replace the proposed ones completely and skip all the clean-up
        // below.
        if (index != Range::NotFound && element == JXAggregateTextElement::Title)
            return aggregate->titleAttributesForComponentAtIndex(index);
        if (index != Range::NotFound && element == JXAggregateTextElement::Text
            && aggregate->rangeOfTextStorageForComponentAtIndex(index).length == 0) {
            const Attributes defaults = defaultTypingAttributes();
            // When the new attributes already equal the defaults, the result stays unset and the
            // general case below fills it in.
            if (!(newAttributes == defaults))
                result = defaults;
        }
    }
    if (!result) {
        // An image's attributes would make the typed text carry the attachment too, so a
        // neighbour's attributes are used in their place.
        result = newAttributes.contains(platform::AttachmentAttributeName)
            ? typingAttributesForImageTypingAttributes_inTextView_defaultAttributes(
                newAttributes, textView, defaultTypingAttributes())
            : newAttributes;
    }
    Attributes& attributes = *result;
    if (attributes.contains(JXCommentAttributeName)) {
        // The comment survives only while a real selection lies entirely inside its anchor. With
        // an anchor at Range(20, 10), selecting Range(22, 3) keeps it, but a caret at 25 loses it,
        // as does a selection that reaches to 31.
        bool keep = false;
        const Range selected = selection.isEmpty() ? Range(0, 0) : selection.first();
        const auto comment = platform::identityObject<JXComment>(attributes.value(JXCommentAttributeName));
        // A storage that does not offer the comment methods gives null here, and the comment is
        // then dropped.
        const auto* commented = dynamic_cast<const JXCommentedTextStorageMethods*>(textView.textStorage());
        if (selected.length > 0 && comment && commented) {
            const Range anchor = commented->rangeOfComment(comment);
            keep = anchor.location != Range::NotFound && selected.location >= anchor.location
                && texteditorhooks::rangeEnd(selected) <= texteditorhooks::rangeEnd(anchor);
        }
        if (!keep) {
            // Typing next to a comment does not extend it.
            attributes.remove(JXCommentAttributeName);
            // Link and tool tip go together with the comment, or new text would still be clickable
            // and show a tip without belonging to it.
            attributes.remove(platform::LinkAttributeName);
            attributes.remove(platform::ToolTipAttributeName);
        }
    }
    attributes.remove(platform::StrikethroughStyleAttributeName);
    // Revision colours follow once the project keeps its revision marks (none until then).
    (void)useCurrentRevisionColor;
    return attributes;
}

// Finds the run of the image next to the caret and borrows the attributes of the character before
// it, or after it if the image opens the text. In "A", image, "B" with the caret at 2, index 2
// holds no image, index 1 does, and the attributes of "A" are returned.
Attributes PLMTextEditorController::typingAttributesForImageTypingAttributes_inTextView_defaultAttributes(
    const Attributes& attributes, platform::TextView& textView, const Attributes& defaults)
{
    if (!attributes.contains(platform::AttachmentAttributeName))
        return attributes;
    platform::TextStorage* storage = textView.textStorage();
    if (!storage || storage->length() == 0)
        return defaults;
    const QVariant attachment = attributes.value(platform::AttachmentAttributeName);
    const qsizetype caret = textView.selectedRange().location;
    Range run(Range::NotFound, 0);
    // The caret may stand on either side of the image. The bounds check is needed because caret is
    // past the last character at the end of the text and caret - 1 is negative at the start.
    for (qsizetype index : {caret, caret - 1}) {
        if (index < 0 || index >= storage->length())
            continue;
        Range effective;
        const QVariant value = storage->attribute(platform::AttachmentAttributeName, index, &effective);
        // Compares the values as well, so a different image beside the caret is not taken for the
        // one whose attributes were passed in.
        if (value.isValid() && platform::attributeValuesEqual(value, attachment)) {
            run = effective;
            break;
        }
    }
    if (run.location == Range::NotFound)
        return defaults;
    if (run.location > 0)
        return storage->attributesAtIndex(run.location - 1);
    const qsizetype after = texteditorhooks::rangeEnd(run);
    return after < storage->length() ? storage->attributesAtIndex(after) : defaults;
}

Attributes
PLMTextEditorController::notesTypingAttributesForOldTypingAttributes_newTypingAttributes_textView_revisionColor(
    const Attributes&, const Attributes& newAttributes, platform::TextView& textView, const QColor& revisionColor,
    const Attributes& notesDefaults)
{
    // An invalid colour means no revision colour, whatever the preference says; the colours in the
    // new attributes then stay as they are.
    const bool useRevisionColor
        = revisionColor.isValid() && platform::UserDefaults::standard().boolForKey(PLMNotesUseRevisionColors);
    Attributes attributes = newAttributes.contains(platform::AttachmentAttributeName)
        ? typingAttributesForImageTypingAttributes_inTextView_defaultAttributes(newAttributes, textView, notesDefaults)
        : newAttributes;
    attributes.remove(platform::StrikethroughStyleAttributeName);
    // The colours go in last, so they also override those borrowed from an image's neighbour or
    // from the notes defaults.
    if (useRevisionColor) {
        attributes.insert(platform::ForegroundColorAttributeName, revisionColor);
        attributes.insert(platform::UnderlineColorAttributeName, revisionColor);
        attributes.insert(platform::StrikethroughColorAttributeName, revisionColor);
    }
    return attributes;
}

// --- Links and tool tips

PLMLinkClickResult PLMTextEditorController::textView_clickedOnLink_inBinderDocument_linkedBinderDocument(
    platform::TextView&, const QVariant& link, const PLMBinderDocumentPointer&, PLMBinderDocumentPointer* linkedItem)
{
    // Cleared before anything else, so the caller never reads an item left over from an earlier
    // click, whatever the result.
    if (linkedItem)
        *linkedItem = nullptr;
    // Links of the program's own kind end in this block. One that names neither an item nor a
    // comment is reported as not handled and is not passed on to another program.
    if (JXURLAdditions::isCustomTextLink(link)) {
        const QString itemID = JXURLAdditions::plumenerLinkUniqueID(link);
        if (!itemID.isEmpty()) {
            PLMBinderTree* binder
                = m_mainDocument ? PLMProjectBinderPort::of(m_mainDocument)->binderController() : nullptr;
            // The result is BinderItem even when the item cannot be found or there is no binder. A
            // caller must therefore check the item for null before using it.
            if (binder && linkedItem)
                *linkedItem = texteditorhooks::itemOfLink(*binder, itemID);
            return PLMLinkClickResult::BinderItem;
        }
        if (!JXURLAdditions::commentUniqueID(link).isEmpty())
            return PLMLinkClickResult::Comment;
        return PLMLinkClickResult::NotHandled;
    }
    return openOutsideLink(link);
}

// OpenedOutside is returned only if the workspace reports success. A link that is no URL, a
// missing file, a declined question and a failed opening all give NotHandled.
PLMLinkClickResult PLMTextEditorController::openOutsideLink(const QVariant& link)
{
    const std::optional<QUrl> url = texteditorhooks::urlOfLink(link);
    if (!url)
        return PLMLinkClickResult::NotHandled;
    // Files are dealt with before the scheme test, so an existing file opens without a question
    // although its scheme is not among the expected ones.
    if (url->isLocalFile()) {
        if (!QFileInfo::exists(url->toLocalFile())) {
            qInfo().noquote() << "Link to a missing file not opened:" << url->toString();
            return PLMLinkClickResult::NotHandled;
        }
    } else if (!texteditorhooks::isExpectedOutsideLink(*url)) {
        // Other schemes can start any program the desktop maps them to: the writer decides.
        const qint64 answer = JXRunAlertPanel(platform::localized(QStringLiteral("Open this link?")),
            platform::localized(QStringLiteral("The link \"%1\" will be opened by another program."))
                .arg(url->toString()),
            platform::localized(QStringLiteral("Open")), platform::localized(QStringLiteral("Cancel")), QString(),
            QString());
        if (answer != 1000)
            return PLMLinkClickResult::NotHandled;
    }
    return platform::Workspace::openURL(*url) ? PLMLinkClickResult::OpenedOutside : PLMLinkClickResult::NotHandled;
}

QString PLMTextEditorController::textView_willDisplayToolTip_forCharacterAtIndex(
    platform::TextView& textView, const QString& proposedToolTip, qsizetype index)
{
    platform::TextStorage* storage = textView.textStorage();
    // Also ensures that the binder fetched again further down is not null.
    if (!storage || index < 0 || index >= storage->length() || !m_mainDocument
        || !PLMProjectBinderPort::of(m_mainDocument)->binderController())
        return proposedToolTip;
    const QVariant link = storage->attribute(platform::LinkAttributeName, index);
    const QString itemID = JXURLAdditions::plumenerLinkUniqueID(link);
    if (itemID.isEmpty())
        return proposedToolTip;
    PLMBinderTree* binder = PLMProjectBinderPort::of(m_mainDocument)->binderController();
    const PLMBinderDocumentPointer item = texteditorhooks::itemOfLink(*binder, itemID);
    // The item's path in the binder replaces the proposed tip; if the item no longer exists, the
    // proposed tip stays.
    return item ? binder->pathOfBinderDocument(item) : proposedToolTip;
}

// --- Media time stamps

std::optional<QString> PLMTextEditorController::mediaTimeStampStringForString_variableRange(
    const QString& string, Range* range)
{
    // Stops short of the closing bracket because a format may follow the name. The search ignores
    // case and finds the first placeholder only.
    static const QString name = QStringLiteral("<$mediaPlaybackTime");
    const qsizetype start = string.indexOf(name, 0, Qt::CaseInsensitive);
    if (start < 0) {
        if (range)
            *range = Range(Range::NotFound, 0);
        return std::nullopt;
    }
    const qsizetype close = string.indexOf(u'>', start + name.size());
    QString format;
    Range placeholder(start, name.size());
    // In "at <$mediaPlaybackTime:HH:mm>" the name starts at 3 and is 19 long, and the bracket is
    // at 28. The placeholder is Range(3, 26), the raw format ":HH:mm", and dropping the one
    // leading colon leaves "HH:mm". Without a closing bracket, only the name itself is the
    // placeholder and the format is empty.
    if (close >= 0) {
        placeholder = Range(start, close + 1 - start);
        format = string.mid(start + name.size(), close - start - name.size());
        if (format.startsWith(u':'))
            format.remove(0, 1);
    }
    // Set before the time is asked for, so a caller can tell the two empty results apart: a
    // location of NotFound means no placeholder, a real range means that no time was available.
    if (range)
        *range = placeholder;
    if (!m_textDelegate)
        return std::nullopt;
    return m_textDelegate->mediaPlaybackTimeForInsertionIntoTextEditorController_format(*this, format);
}

QString PLMTextEditorController::screenplayTextHelper_willInsertStringOnTab(const QString& string)
{
    Range range;
    const std::optional<QString> time = mediaTimeStampStringForString_variableRange(string, &range);
    if (range.location == Range::NotFound)
        return string;
    QString result = string;
    if (time) {
        result.replace(range.location, range.length, *time);
        return result;
    }
    // The placeholder is taken out before the test, since the letters in its own name would
    // otherwise always match.
    result.remove(range.location, range.length);
    static const QRegularExpression letterOrDigit(QStringLiteral("[\\p{L}\\p{N}]"));
    if (!result.contains(letterOrDigit))
        return QStringLiteral("\t");
    // Starts again from the untouched string, because the range no longer fits the one that was
    // shortened above.
    QString replaced = string;
    replaced.replace(range.location, range.length, QStringLiteral("??"));
    return replaced;
}

// --- Notifications of the own text view

void PLMTextEditorController::textViewDidChangeSelection(const platform::Notification& notification)
{
    // The pointer is converted to the base class first, as a base part can have a different
    // address from the whole object and void pointers compare by address alone.
    if (!m_textView || notification.object != static_cast<const void*>(static_cast<platform::TextView*>(m_textView)))
        return;
    const QList<Range> now = m_textView->selectedRanges();
    const Range old
        = Range::fromString(notification.userInfo.value(QStringLiteral("NSOldSelectedCharacterRange")).toString());
    // The footer counts the selection while there is one, and the whole text again once it is gone.
    if (old.length > 0 || (!now.isEmpty() && now.first().length > 0))
        updateStatisticsTextField();
    if (!aggregateTextStorage())
        return;
    // Only a caret that jumps gets its typing attributes checked: from 10 to 14 does, from 10 to
    // 11 does not, so a single step or one typed character leaves them as they are.
    if (now.size() == 1 && now.first().length == 0 && old.length == 0
        && std::abs(now.first().location - old.location) > 1)
        updateTypingAttributesForAggregatedText();
}
