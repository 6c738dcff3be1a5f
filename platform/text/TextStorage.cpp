/*
 * Gathers the changes made to a text into one pending edit and processes it when no batch is open.
 * Processing runs the delegate hooks, notifications and attribute fixing while the edit is still
 * pending, so changes made by them widen it instead of starting another cycle. The pending state
 * is then copied and cleared before the layout managers hear of the edit. The storage and its
 * layout managers point at each other, and adding, removing and destroying keep the two sides in
 * step.
 */
#include "TextStorage.h"

#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/LayoutManager.h"

#include <QDebug>

namespace platform {

TextStorage::TextStorage() = default;

TextStorage::TextStorage(const QString& string, const Attributes& attributes)
    : MutableAttributedString(string, attributes)
{
}

TextStorage::TextStorage(const AttributedString& attributedString)
    : MutableAttributedString(attributedString)
{
}

TextStorage::~TextStorage()
{
    // The managers are shared and may outlive the storage, so each must let go of its pointer to
    // it.
    for (const std::shared_ptr<LayoutManager>& layoutManager : m_layoutManagers)
        layoutManager->setTextStorage(nullptr);
}

void TextStorage::beginEditing()
{
    MutableAttributedString::beginEditing();
}

void TextStorage::endEditing()
{
    if (editingDepth() == 0) {
        qWarning("TextStorage::endEditing without beginEditing");
        return;
    }
    MutableAttributedString::endEditing();
    // Nested batches wait for the outermost end, and a batch in which nothing changed is not
    // processed at all. During processing the running cycle takes the change in.
    if (editingDepth() == 0 && !m_processing && m_editedMask)
        processEditing();
}

void TextStorage::edited(EditActions actions, Range newRange, qsizetype changeInLength)
{
    if (m_editedRange.isNotFound()) {
        m_editedRange = newRange;
    } else {
        // Map the pending range into the text after this change, then join the change's own range.
        const qsizetype oldEnd = newRange.location + newRange.length - changeInLength;
        const qsizetype pendingEnd = m_editedRange.max();
        // A pending range that reaches past the replaced text moves with the change; one that ends
        // earlier keeps its end. With {10, 5} pending, inserting 3 characters at 2 maps the end
        // from 15 to 18 and gives {2, 16}. With {2, 3} pending, inserting 4 characters at 10
        // leaves its end at 5, and the union is {2, 12}.
        const qsizetype mappedEnd
            = pendingEnd >= oldEnd ? pendingEnd + changeInLength : std::min(pendingEnd, newRange.max());
        const qsizetype start = std::min(m_editedRange.location, newRange.location);
        const qsizetype end = std::max(mappedEnd, newRange.max());
        m_editedRange = Range(start, end - start);
    }
    m_editedMask |= actions;
    m_changeInLength += changeInLength;
    if (editingDepth() == 0 && !m_processing)
        processEditing();
}

void TextStorage::processEditing()
{
    if (!m_editedMask)
        return;
    // From here on edited() merges changes without processing them. The range and length are read
    // anew for each later step, so the did hook and the layout managers also see what the will
    // hook and the fixing changed.
    m_processing = true;
    NotificationCenter& center = NotificationCenter::defaultCenter();
    if (m_delegate)
        m_delegate->textStorageWillProcessEditing(*this, m_editedMask, m_editedRange, m_changeInLength);
    center.post(TextStorageWillProcessEditingNotification, this);
    fixAttributesInRange(clampRange(m_editedRange, length()));
    if (m_delegate)
        m_delegate->textStorageDidProcessEditing(*this, m_editedMask, m_editedRange, m_changeInLength);
    center.post(TextStorageDidProcessEditingNotification, this);

    // The layout managers get the edit as arguments; an edit one of them makes starts a new cycle.
    const EditActions mask = m_editedMask;
    const Range range = clampRange(m_editedRange, length());
    const qsizetype delta = m_changeInLength;
    // Cleared before the managers are told. Otherwise an edit made by one of them would be merged
    // with this finished one, or be wiped by a later reset.
    m_editedMask = {};
    m_editedRange = Range::notFound();
    m_changeInLength = 0;
    m_processing = false;
    const Range invalidated = paragraphRangeForRange(range);
    // A copy, so that managers may be added or removed during the loop; it also keeps each one
    // alive until its call is over.
    const std::vector<std::shared_ptr<LayoutManager>> layoutManagers = m_layoutManagers;
    for (const std::shared_ptr<LayoutManager>& layoutManager : layoutManagers)
        layoutManager->processEditingForTextStorage(*this, mask, range, delta, invalidated);
}

void TextStorage::fixAttributesInRange(Range range)
{
    fixFontAttributeInRange(range);
    fixParagraphStyleAttributeInRange(range);
    fixAttachmentAttributeInRange(range);
}

void TextStorage::fixFontAttributeInRange(Range) { }

void TextStorage::fixParagraphStyleAttributeInRange(Range range)
{
    if (length() == 0)
        return;
    // Widened to whole paragraphs, since the style that counts is at the paragraph's first
    // character, which may lie before the edit.
    const Range paragraphs = paragraphRangeForRange(clampRange(range, length()));
    qsizetype start = paragraphs.location;
    while (start < paragraphs.max()) {
        const Range paragraph = paragraphRangeForRange(Range(start, 0));
        if (paragraph.length == 0)
            break;
        Range same;
        const QVariant style = attribute(ParagraphStyleAttributeName, start, &same, paragraph);
        // Writes only when the first character's style does not already cover the paragraph, so a
        // consistent text causes no further edit. A first character without a style takes the
        // style from the rest of the paragraph as well.
        if (same.max() < paragraph.max()) {
            if (style.isValid())
                addAttribute(ParagraphStyleAttributeName, style, paragraph);
            else
                removeAttribute(ParagraphStyleAttributeName, paragraph);
        }
        start = paragraph.max();
    }
}

void TextStorage::fixAttachmentAttributeInRange(Range range)
{
    range = clampRange(range, length());
    // Collected first and removed afterwards, because removing an attribute changes the runs that
    // are being enumerated.
    std::vector<Range> misplaced;
    enumerateAttribute(
        AttachmentAttributeName, range, EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            if (!value.isValid())
                return;
            qsizetype stretchStart = -1;
            // Goes one step past the run so that a stretch reaching its end is closed too; no
            // character is read there. A run {4, 3} holding "a", an attachment character and "b"
            // yields {4, 1} and {6, 1}.
            for (qsizetype index = run.location; index <= run.max(); ++index) {
                const bool wrong = index < run.max() && characterAt(index) != AttachmentCharacter;
                if (wrong && stretchStart < 0)
                    stretchStart = index;
                if (!wrong && stretchStart >= 0) {
                    misplaced.push_back(Range(stretchStart, index - stretchStart));
                    stretchStart = -1;
                }
            }
        });
    for (const Range& stretch : misplaced)
        removeAttribute(AttachmentAttributeName, stretch);
}

void TextStorage::addLayoutManager(std::shared_ptr<LayoutManager> layoutManager)
{
    if (!layoutManager || layoutManager->textStorage() == this)
        return;
    // A manager belongs to one storage at a time. The parameter holds a share of it, so it
    // survives being dropped by the previous storage.
    if (TextStorage* previous = layoutManager->textStorage())
        previous->removeLayoutManager(layoutManager.get());
    m_layoutManagers.push_back(layoutManager);
    layoutManager->setTextStorage(this);
}

void TextStorage::removeLayoutManager(LayoutManager* layoutManager)
{
    auto found = std::find_if(m_layoutManagers.begin(), m_layoutManagers.end(),
        [&](const std::shared_ptr<LayoutManager>& entry) { return entry.get() == layoutManager; });
    if (found == m_layoutManagers.end())
        return;
    // Keeps the manager alive while it detaches.
    const std::shared_ptr<LayoutManager> removed = *found;
    m_layoutManagers.erase(found);
    removed->setTextStorage(nullptr);
}

} // namespace platform
