// The joined text: building it, its range tables, look-ups and mappings, titles and separators as they are
// built, comments and word counts.

#include "JXAggregateTextStorage.h"

#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXTextStorage.h"
#include "framework/text/JXWordCounting.h"
#include "platform/foundation/DelayedPerform.h"
#include "platform/foundation/Exception.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/TextView.h"

#include <QScopedValueRollback>
#include <algorithm>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace aggregatetextbuild {

const QString NewlineString = QStringLiteral("\n");

bool rangeLiesIn(Range range, Range container)
{
    return !container.isNotFound() && container.containsRange(range);
}

} // namespace aggregatetextbuild

using namespace aggregatetextbuild;

JXAggregateTextStorage::JXAggregateTextStorage()
{
    m_defaultTitleAttributes.insert(JXAggregatedTitleAttributeName, true);
}

JXAggregateTextStorage::JXAggregateTextStorage(const AttributedString& attributedString)
    : platform::TextStorage(attributedString)
{
    m_defaultTitleAttributes.insert(JXAggregatedTitleAttributeName, true);
}

JXAggregateTextStorage::~JXAggregateTextStorage()
{
    platform::cancelPreviousPerformRequests(this);
    releaseComponents();
}

// --- Building

void JXAggregateTextStorage::releaseComponents()
{
    // Newest first: the notification center then finds each one at the end of its lists.
    while (!m_observations.empty())
        m_observations.pop_back();
    for (const JXTextComponent& component : std::as_const(m_components)) {
        if (auto* member = dynamic_cast<JXAggregateTextStorageComponent*>(component.text.get()))
            member->removeFromAggregateTextStorage();
    }
    m_components.clear();
    m_componentRanges.clear();
    m_titleRanges.clear();
    m_textRanges.clear();
    m_displayedTitleIndexes = {};
}

void JXAggregateTextStorage::observeComponent(const JXTextComponent& component)
{
    const platform::TextStorage* storage = component.text.get();
    m_observations.push_back(platform::observe(platform::TextStorageDidProcessEditingNotification, storage,
        [this](const platform::Notification& notification) { componentTextDidChange(notification); }));
    m_observations.push_back(platform::observe(JXTextStorageCommentsDidChangeNotification, storage,
        [this](const platform::Notification&) { rebuildComments(); }));
}

void JXAggregateTextStorage::setComponents(const JXTextComponentList& components)
{
    if (components.isSharedWith(m_components) && !m_components.isEmpty())
        return;
    releaseComponents();
    if (components.isEmpty()) {
        // Nothing is reported: the owner has taken its layout managers off first.
        MutableAttributedString::operator=(AttributedString());
        return;
    }
    m_updatingComponents = true;
    // Validated before anything is built, so a bad list leaves an empty joined text rather than half of one.
    for (const JXTextComponent& component : components) {
        if (!component.text) {
            m_updatingComponents = false;
            throw platform::Exception(QStringLiteral("JXAggregateTextStorage - nil component."),
                QStringLiteral("Attempted to load a nil component text storage in JXAggregateTextStorage"));
        }
        if (!dynamic_cast<JXAggregateTextStorageComponent*>(component.text.get())) {
            m_updatingComponents = false;
            throw platform::Exception(QStringLiteral("JXAggregateTextStorage - invalid component."),
                QStringLiteral("Attempted to load a component text storage that does not conform to the "
                               "JXAggregateTextStorageComponent protocol."));
        }
    }
    // Shared, not copied: handed back unchanged, the list is recognised as the one the aggregate holds.
    m_components = components;
    MutableAttributedString built;
    for (qsizetype index = 0; index < m_components.size(); ++index) {
        const JXTextComponent& component = m_components[index];
        dynamic_cast<JXAggregateTextStorageComponent*>(component.text.get())->addToAggregateTextStorage();
        if (m_showsTitles && !(m_omitsEmptyTitles && component.title.isEmpty()))
            m_displayedTitleIndexes.add(index);
        appendComponent(index, built);
        observeComponent(component);
    }
    // The tables stand before the edit is reported, so the attribute fixing of the edit can use them.
    updateRanges();
    beginEditing();
    platform::TextStorage::replaceCharacters(Range(0, length()), built);
    endEditing();
    rebuildComments();
    m_emptyDisplayedTitleIndexes = {};
    m_updatingComponents = false;
}

void JXAggregateTextStorage::appendComponent(qsizetype index, MutableAttributedString& text)
{
    const JXTextComponent& component = m_components[index];
    if (m_displayedTitleIndexes.contains(index)) {
        const Attributes titleAttributes = titleAttributesForComponent(component);
        text.append(AttributedString(component.title, titleAttributes));
        const Range newline(text.length(), 1);
        text.replaceCharacters(Range(text.length(), 0), NewlineString);
        cleanTitleSeparatorRange_inText_titleAttributes(newline, text, titleAttributes);
    }
    text.append(*component.text);
    if (index < m_components.size() - 1) {
        insertSeparatorWithPageBreak_atRange_inText_afterEmptyComponent(
            m_components[index + 1].pageBreakBefore, Range(text.length(), 0), &text, component.text->length() == 0);
    }
}

void JXAggregateTextStorage::updateRanges()
{
    const qsizetype count = m_components.size();
    QList<Range> componentRanges;
    QList<Range> textRanges;
    QList<Range> titleRanges;
    componentRanges.reserve(count);
    textRanges.reserve(count);
    if (m_showsTitles)
        titleRanges.reserve(count);
    m_componentsHaveComments = true;
    m_emptyDisplayedTitleIndexes = {};
    qint64 words = 0;
    bool countsWords = true;
    qint64 characters = 0;
    qsizetype position = 0;
    for (qsizetype index = 0; index < count; ++index) {
        const JXTextComponent& component = m_components[index];
        const qsizetype start = position;
        if (m_showsTitles) {
            if (m_omitsEmptyTitles && component.title.isEmpty() && !m_displayedTitleIndexes.contains(index)) {
                titleRanges.append(Range::notFound());
            } else {
                titleRanges.append(Range(position, component.title.size()));
                position += component.title.size() + 1;
            }
            if (component.title.isEmpty() && m_omitsEmptyTitles && m_displayedTitleIndexes.contains(index))
                m_emptyDisplayedTitleIndexes.add(index);
        }
        const qsizetype textLength = component.text->length();
        textRanges.append(Range(position, textLength));
        qsizetype componentLength = position - start + textLength;
        if (index < count - 1) {
            componentLength += m_components[index + 1].pageBreakBefore ? pageBreakSeparatorString().size()
                                                                       : sectionSeparatorString().size();
        }
        componentRanges.append(Range(start, componentLength));
        position = start + componentLength;

        if (const auto* counting = dynamic_cast<const JXWordCountingTextStorageMethods*>(component.text.get()))
            words += counting->wordCount();
        else
            countsWords = false;
        if (!dynamic_cast<const JXCommentedTextStorageMethods*>(component.text.get()))
            m_componentsHaveComments = false;
        characters += textLength;
    }
    m_componentRanges = std::move(componentRanges);
    m_textRanges = std::move(textRanges);
    m_titleRanges = std::move(titleRanges);
    m_wordCount = countsWords ? words : 0;
    m_componentsCountWords = countsWords;
    m_componentsCharacterCount = characters;
}

void JXAggregateTextStorage::shiftRangesAfterTextEditInComponent(
    qsizetype index, qsizetype changeInLength, qint64 changeInWords)
{
    if (index < 0 || index >= m_textRanges.size() || m_componentRanges.size() != m_textRanges.size()) {
        updateRanges();
        return;
    }
    m_textRanges[index].length += changeInLength;
    m_componentRanges[index].length += changeInLength;
    const qsizetype count = m_textRanges.size();
    for (qsizetype later = index + 1; later < count; ++later) {
        m_textRanges[later].location += changeInLength;
        m_componentRanges[later].location += changeInLength;
    }
    // A title without a paragraph stays {NotFound, 0}.
    for (qsizetype later = index + 1; later < m_titleRanges.size(); ++later) {
        if (m_titleRanges[later].location != Range::NotFound)
            m_titleRanges[later].location += changeInLength;
    }
    if (m_componentsCountWords)
        m_wordCount = std::max<qint64>(0, m_wordCount + changeInWords);
    m_componentsCharacterCount += changeInLength;
}

// --- Look-ups

QList<std::shared_ptr<platform::TextStorage>> JXAggregateTextStorage::componentTextStorages() const
{
    QList<std::shared_ptr<platform::TextStorage>> storages;
    storages.reserve(m_components.size());
    for (const JXTextComponent& component : m_components)
        storages.append(component.text);
    return storages;
}

std::shared_ptr<platform::TextStorage> JXAggregateTextStorage::textStorageForComponentAtIndex(qsizetype index) const
{
    return index >= 0 && index < m_components.size() ? m_components[index].text : nullptr;
}

qsizetype JXAggregateTextStorage::indexOfComponent(const JXTextComponent& component) const
{
    const qsizetype index = m_components.indexOf(component);
    return index < 0 ? Range::NotFound : index;
}

qsizetype JXAggregateTextStorage::indexOfComponentContainingTextStorage(const platform::TextStorage* textStorage) const
{
    for (qsizetype index = 0; index < m_components.size(); ++index) {
        if (m_components[index].text.get() == textStorage)
            return index;
    }
    return Range::NotFound;
}

std::shared_ptr<platform::TextStorage> JXAggregateTextStorage::textStorageForRange(Range range) const
{
    const qsizetype index = indexOfComponentContainingRange_effectiveElement(range);
    return index == Range::NotFound ? nullptr : m_components[index].text;
}

qsizetype JXAggregateTextStorage::indexOfComponentAtPosition(qsizetype position) const
{
    if (m_componentRanges.isEmpty() || position < 0)
        return Range::NotFound;
    // The last component that starts at or before the position; component ranges follow one another.
    auto after = std::upper_bound(m_componentRanges.cbegin(), m_componentRanges.cend(), position,
        [](qsizetype value, const Range& range) { return value < range.location; });
    if (after == m_componentRanges.cbegin())
        return Range::NotFound;
    const qsizetype index = (after - m_componentRanges.cbegin()) - 1;
    const Range& range = m_componentRanges[index];
    if (position < range.max() || (position == range.max() && index == m_componentRanges.size() - 1))
        return index;
    return Range::NotFound;
}

qsizetype JXAggregateTextStorage::firstComponentWithTextEndingAfter(qsizetype position) const
{
    auto found = std::upper_bound(m_textRanges.cbegin(), m_textRanges.cend(), position,
        [](qsizetype value, const Range& range) { return value < range.max(); });
    return found - m_textRanges.cbegin();
}

JXAggregateTextElement JXAggregateTextStorage::elementOfRangeInComponent(Range range, qsizetype index) const
{
    if (rangeLiesIn(range, m_textRanges.value(index, Range::notFound())))
        return JXAggregateTextElement::Text;
    if (m_showsTitles && index < m_titleRanges.size() && rangeLiesIn(range, m_titleRanges[index]))
        return JXAggregateTextElement::Title;
    return JXAggregateTextElement::None;
}

JXAggregateTextStorage::Lookup JXAggregateTextStorage::lookUp(Range range) const
{
    Lookup lookup;
    if (range.isNotFound() || m_components.isEmpty() || m_componentRanges.size() != m_components.size())
        return lookup;
    const qsizetype index = indexOfComponentAtPosition(range.location);
    if (index == Range::NotFound || !m_componentRanges[index].containsRange(range))
        return lookup;
    lookup.index = index;
    lookup.element = elementOfRangeInComponent(range, index);
    return lookup;
}

qsizetype JXAggregateTextStorage::indexOfComponentContainingRange_effectiveElement(
    Range range, JXAggregateTextElement* element) const
{
    const Lookup lookup = lookUp(range);
    if (element)
        *element = lookup.element;
    return lookup.index;
}

Range JXAggregateTextStorage::rangeOfEntireComponentAtIndex(qsizetype index) const
{
    return index >= 0 && index < m_componentRanges.size() ? m_componentRanges[index] : Range::notFound();
}

Range JXAggregateTextStorage::rangeOfTextStorageForComponentAtIndex(qsizetype index) const
{
    return index >= 0 && index < m_textRanges.size() ? m_textRanges[index] : Range::notFound();
}

Range JXAggregateTextStorage::rangeOfTitleForComponentAtIndex(qsizetype index) const
{
    if (!m_showsTitles)
        return Range::notFound();
    return index >= 0 && index < m_titleRanges.size() ? m_titleRanges[index] : Range::notFound();
}

std::optional<QList<std::shared_ptr<platform::TextStorage>>>
JXAggregateTextStorage::componentTextStoragesIntersectingRanges(const QList<Range>& ranges) const
{
    if (m_components.size() != m_textRanges.size())
        return std::nullopt;
    QList<std::shared_ptr<platform::TextStorage>> storages;
    for (qsizetype index = 0; index < m_components.size(); ++index) {
        const std::shared_ptr<platform::TextStorage>& storage = m_components[index].text;
        if (storages.contains(storage))
            continue;
        const Range text = m_textRanges[index];
        for (const Range& range : ranges) {
            const bool meets = intersectionRange(range, text).length > 0;
            const bool inside = range.location >= text.location && range.max() <= text.max();
            if (meets || inside) {
                storages.append(storage);
                break;
            }
        }
    }
    return storages;
}

QList<Range> JXAggregateTextStorage::rangesLimitedToTextRanges(const QList<Range>& ranges) const
{
    QList<Range> limited;
    for (const Range& text : m_textRanges) {
        for (const Range& range : ranges) {
            const Range part = intersectionRange(text, range);
            if (part.length > 0)
                limited.append(part);
        }
    }
    return limited;
}

QList<Range> JXAggregateTextStorage::separatorRangesAroundComponentAtIndex(qsizetype index) const
{
    QList<Range> ranges;
    const qsizetype count = std::min(m_textRanges.size(), m_componentRanges.size());
    if (index < 0 || index >= count)
        return ranges;
    if (index > 0) {
        const qsizetype start = m_textRanges[index - 1].max();
        ranges.append(Range(start, m_componentRanges[index].location - start));
    }
    if (index < count - 1) {
        const qsizetype start = m_textRanges[index].max();
        ranges.append(Range(start, m_componentRanges[index + 1].location - start));
    }
    return ranges;
}

Range JXAggregateTextStorage::componentRangeForAggregateRange_componentIndex(
    Range range, qsizetype* componentIndex) const
{
    const qsizetype index = indexOfComponentContainingRange_effectiveElement(range);
    if (componentIndex)
        *componentIndex = index;
    if (index == Range::NotFound || m_textRanges[index].isNotFound())
        return Range::notFound();
    const Range text = m_textRanges[index];
    const qsizetype location = std::clamp(range.location - text.location, qsizetype(0), text.length);
    return Range(location, std::min(range.length, text.length - location));
}

Range JXAggregateTextStorage::aggregateRangeForComponentRange_inTextStorage(
    Range range, const platform::TextStorage* textStorage) const
{
    const qsizetype index = indexOfComponentContainingTextStorage(textStorage);
    if (index == Range::NotFound || index >= m_textRanges.size())
        return Range::notFound();
    return Range(m_textRanges[index].location + range.location, range.length);
}

// --- Titles and separators as built

Attributes JXAggregateTextStorage::titleAttributesForComponent(const JXTextComponent& component) const
{
    if (!component.titleSize || *component.titleSize < 1.0)
        return m_defaultTitleAttributes;
    const QVariant defaultFont = m_defaultTitleAttributes.value(platform::FontAttributeName);
    const QFont font = defaultFont.isValid() ? defaultFont.value<QFont>() : platform::FontManager::userFont(0);
    if (font.pointSizeF() == *component.titleSize)
        return m_defaultTitleAttributes;
    Attributes attributes = m_defaultTitleAttributes;
    attributes.insert(
        platform::FontAttributeName, platform::FontManager::convertFontToSize(font, *component.titleSize));
    return attributes;
}

Attributes JXAggregateTextStorage::titleAttributesForComponentAtIndex(qsizetype index) const
{
    if (index < 0 || index >= m_components.size())
        return m_defaultTitleAttributes;
    return titleAttributesForComponent(m_components[index]);
}

void JXAggregateTextStorage::cleanTitleSeparatorRange_inText_titleAttributes(
    Range range, MutableAttributedString& text, const Attributes& titleAttributes)
{
    Attributes cleaned = titleAttributes;
    cleaned.remove(platform::ForegroundColorAttributeName);
    cleaned.remove(platform::UnderlineStyleAttributeName);
    const auto style = titleAttributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
    if (titleAttributes.contains(platform::ParagraphStyleAttributeName)
        && style.alignment() == platform::TextAlignment::Center)
        cleaned.remove(platform::BackgroundColorAttributeName);
    const QVariant font = titleAttributes.value(platform::FontAttributeName);
    if (font.isValid()) {
        cleaned.insert(platform::FontAttributeName,
            platform::FontManager::convertFontToNotHaveTrait(
                font.value<QFont>(), platform::BoldFontMask | platform::ItalicFontMask));
    }
    text.setAttributes(cleaned, range);
}

QString JXAggregateTextStorage::pageBreakSeparatorString()
{
    return QStringLiteral("\n\f");
}

QString JXAggregateTextStorage::sectionSeparatorString() const
{
    return m_usesSingleLineSeparators ? QStringLiteral("\n") : QStringLiteral("\n\n");
}

platform::ParagraphStyle JXAggregateTextStorage::separatorParagraphStyle() const
{
    platform::ParagraphStyle style;
    if (m_blankLineSeparatorsUseExtraPadding) {
        style.setLineHeightMultiple(1.0);
        style.setParagraphSpacing(12.0);
        style.setParagraphSpacingBefore(12.0);
    } else {
        style.setLineHeightMultiple(1.2);
    }
    return style;
}

void JXAggregateTextStorage::insertSeparatorWithPageBreak_atRange_inText_afterEmptyComponent(
    bool pageBreak, Range range, MutableAttributedString* text, bool afterEmptyComponent)
{
    MutableAttributedString& target = text ? *text : *this;
    const QString separator = pageBreak ? pageBreakSeparatorString() : sectionSeparatorString();
    const QScopedValueRollback<bool> updating(m_updatingSeparator, true);
    target.beginEditing();
    target.replaceCharacters(range, separator);
    const qsizetype length = separator.size();
    const Range inserted(range.location, length);
    if (afterEmptyComponent) {
        target.setAttributes(m_separatorAttributes, inserted);
    } else {
        // Only the paragraph style (without lists and blocks) and the font the new characters inherited.
        Attributes inherited;
        const Attributes found = target.attributesAtIndex(range.location);
        const QVariant style = found.value(platform::ParagraphStyleAttributeName);
        if (style.isValid()) {
            platform::ParagraphStyle plain = style.value<platform::ParagraphStyle>();
            plain.setTextBlocks({});
            plain.setTextLists({});
            inherited.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(plain));
        }
        const QVariant font = found.value(platform::FontAttributeName);
        if (font.isValid())
            inherited.insert(platform::FontAttributeName, font);
        else if (m_separatorAttributes.contains(platform::FontAttributeName))
            inherited.insert(platform::FontAttributeName, m_separatorAttributes.value(platform::FontAttributeName));
        target.setAttributes(inherited, inserted);
    }
    if (length == 2) {
        const Range second(range.location + 1, 1);
        target.setAttributes(m_separatorAttributes, second);
        target.removeAttribute(JXAggregatedSeparatorAttributeName, Range(range.location, 1));
        if (!pageBreak) {
            target.addAttribute(
                platform::ParagraphStyleAttributeName, QVariant::fromValue(separatorParagraphStyle()), second);
            target.addAttribute(JXAggregatedSeparatorAttributeName, true, second);
        }
    } else {
        target.addAttribute(JXAggregatedSeparatorAttributeName, true, inserted);
    }
    target.endEditing();
}

// --- Words and comments

qint64 JXAggregateTextStorage::wordCountForRange(Range range) const
{
    if (range.location < 0 || range.max() > length())
        return 0;
    return JXWordCounting::wordCountForRange(string(), range, m_countsHyphenatedWordsSeparately);
}

void JXAggregateTextStorage::rebuildComments()
{
    if (!m_componentsHaveComments)
        return;
    m_comments.clear();
    for (const JXTextComponent& component : std::as_const(m_components)) {
        if (const auto* commented = dynamic_cast<const JXCommentedTextStorageMethods*>(component.text.get()))
            m_comments.append(commented->comments());
    }
    platform::NotificationCenter::defaultCenter().post(JXTextStorageCommentsDidChangeNotification, this);
}

JXCommentRef JXAggregateTextStorage::addComment_atRange(const std::optional<AttributedString>& text, Range range)
{
    const Lookup lookup = lookUp(range);
    if (lookup.element != JXAggregateTextElement::Text || !m_componentsHaveComments)
        return nullptr;
    auto* commented = dynamic_cast<JXCommentedTextStorageMethods*>(m_components[lookup.index].text.get());
    const Range text_ = m_textRanges[lookup.index];
    return commented->addComment_atRange(text, Range(range.location - text_.location, range.length));
}

JXCommentRef JXAggregateTextStorage::addFootnoteComment_atRange(
    const std::optional<AttributedString>& text, Range range)
{
    const Lookup lookup = lookUp(range);
    if (lookup.element != JXAggregateTextElement::Text || !m_componentsHaveComments)
        return nullptr;
    auto* commented = dynamic_cast<JXCommentedTextStorageMethods*>(m_components[lookup.index].text.get());
    const Range text_ = m_textRanges[lookup.index];
    return commented->addFootnoteComment_atRange(text, Range(range.location - text_.location, range.length));
}

void JXAggregateTextStorage::setCommentText_forCommentAtRange(const AttributedString& text, Range range)
{
    const Lookup lookup = lookUp(range);
    if (range.length == 0 || lookup.element != JXAggregateTextElement::Text || !m_componentsHaveComments)
        return;
    auto* commented = dynamic_cast<JXCommentedTextStorageMethods*>(m_components[lookup.index].text.get());
    const Range text_ = m_textRanges[lookup.index];
    commented->setCommentText_forCommentAtRange(text, Range(range.location - text_.location, range.length));
}

void JXAggregateTextStorage::removeCommentsAtRange(Range range)
{
    const Lookup lookup = lookUp(range);
    if (lookup.element != JXAggregateTextElement::Text || !m_componentsHaveComments)
        return;
    auto* commented = dynamic_cast<JXCommentedTextStorageMethods*>(m_components[lookup.index].text.get());
    const Range text_ = m_textRanges[lookup.index];
    commented->removeCommentsAtRange(Range(range.location - text_.location, range.length));
}

Range JXAggregateTextStorage::rangeOfComment(const JXCommentRef& comment) const
{
    if (!comment || !m_comments.contains(comment))
        return Range::notFound();
    qsizetype index = 0;
    while (index < length()) {
        Range run;
        const QVariant value = attribute(JXCommentAttributeName, index, &run, Range(index, length() - index));
        if (platform::identityObject<JXComment>(value) == comment)
            return run;
        index = run.max();
    }
    return Range::notFound();
}

// --- The text view test

bool JXTextViewAggregateText::canEditAggregateTextAttributesAtCurrentSelection(const platform::TextView& textView)
{
    if (!textView.isRichText())
        return false;
    const auto* aggregate = dynamic_cast<const JXAggregateTextStorage*>(textView.textStorage());
    if (!aggregate)
        return true;
    for (const Range& range : textView.selectedRanges()) {
        JXAggregateTextElement element = JXAggregateTextElement::None;
        aggregate->indexOfComponentContainingRange_effectiveElement(range, &element);
        if (element != JXAggregateTextElement::Text)
            return false;
    }
    return true;
}
