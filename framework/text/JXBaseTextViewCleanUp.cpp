// Commands that rewrite text in bulk: runs of spaces, empty lines and leading tabs cleaned up, bold and
// italic converted to and from Markdown marks, the selection copied as MultiMarkdown, and hand-numbered
// paragraphs renumbered.
//
// Clean Spaces, Strip Leading Tabs and Renumber Paragraphs may change a long text at thousands of places.
// They gather every change first and, when the view allows it, put the stretch from the first change to
// the last in with one replacement: the text is laid out once, and the undo is one replacement too (undoing
// thousands of small replacements, each announced and laid out, took seconds). Where the view refuses
// that stretch (a joined text refuses a change across a title or separator) each change is asked for and
// made on its own, the refused ones left out.

#include "JXBaseTextView.h"

#include "framework/conversion/JXMutableAttributedStringMarkdown.h"
#include "framework/conversion/JXMutableAttributedStringMultiMarkdown.h"
#include "framework/notes/JXNoteConversion.h"
#include "framework/text/JXAggregateTextStorage.h"
#include "framework/text/JXGeneralTextViewSupport.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/appkit/Beep.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/TextStorage.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <vector>

using JXGeneralBaseTextViewMethods::textviewsupport::nameUndoAction;
using JXGeneralBaseTextViewMethods::textviewsupport::UndoGroupScope;
using platform::AttributedString;
using platform::Range;

namespace jxbasetextviewcleanup {

constexpr char16_t CleanUpSpace = u' ';
constexpr char16_t CleanUpNoBreakSpace = 0x00A0;
constexpr char16_t CleanUpTab = u'\t';

// One change of the text as it stands before the command: the range and what replaces it.
struct CleanUpEdit {
    Range range;
    AttributedString replacement;
};

// The ranges a clean-up works on: the selected ranges, or the whole text at an insertion point.
QList<Range> selectedRangesOrWholeText(const JXBaseTextView& view)
{
    const qsizetype length = view.textStorage() ? view.textStorage()->length() : 0;
    QList<Range> ranges;
    for (const Range& range : view.selectedRanges()) {
        if (range.length > 0)
            ranges.append(platform::clampRange(range, length));
    }
    if (ranges.isEmpty())
        ranges.append(Range(0, length));
    return ranges;
}

// Each run of two or more of the character inside the range keeps its first character.
void collapseRunsInRange(const QString& text, Range range, char16_t character, std::vector<CleanUpEdit>& edits)
{
    qsizetype index = range.location;
    while (index < range.max()) {
        if (text.at(index) != QChar(character)) {
            ++index;
            continue;
        }
        qsizetype end = index + 1;
        while (end < range.max() && text.at(end) == QChar(character))
            ++end;
        if (end - index > 1)
            edits.push_back({Range(index + 1, end - index - 1), AttributedString()});
        index = end;
    }
}

// A position of the text before the edits in the text after them.
qsizetype mappedPosition(qsizetype position, const std::vector<CleanUpEdit>& edits)
{
    qsizetype delta = 0;
    for (const CleanUpEdit& edit : edits) {
        if (edit.range.location >= position)
            break;
        if (position < edit.range.max())
            return edit.range.location + delta + std::min(position - edit.range.location, edit.replacement.length());
        delta += edit.replacement.length() - edit.range.length;
    }
    return position + delta;
}

// Makes the edits (in text order, not overlapping) through the view's change protocol, as described at the
// top; answers whether any was made. The selection follows the text.
bool applyCleanUpEdits(JXBaseTextView& view, std::vector<CleanUpEdit> edits)
{
    platform::TextStorage* storage = view.textStorage();
    if (!storage || edits.empty())
        return false;
    std::sort(edits.begin(), edits.end(),
        [](const CleanUpEdit& a, const CleanUpEdit& b) { return a.range.location < b.range.location; });
    const QList<Range> selected = view.selectedRanges();
    std::vector<CleanUpEdit> made;
    const Range span(edits.front().range.location, edits.back().range.max() - edits.front().range.location);
    platform::MutableAttributedString built;
    built.beginEditing();
    qsizetype from = span.location;
    for (const CleanUpEdit& edit : edits) {
        if (edit.range.location > from)
            built.append(storage->attributedSubstring(Range(from, edit.range.location - from)));
        built.append(edit.replacement);
        from = edit.range.max();
    }
    built.endEditing();
    if (view.shouldChangeTextInRange(span, built.string())) {
        storage->beginEditing();
        storage->replaceCharacters(span, built);
        storage->endEditing();
        view.didChangeText();
        made = std::move(edits);
    } else {
        storage->beginEditing();
        for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit) {
            if (!view.shouldChangeTextInRange(edit->range, edit->replacement.string()))
                continue;
            storage->replaceCharacters(edit->range, edit->replacement);
            view.didChangeText();
            made.insert(made.begin(), *edit);
        }
        storage->endEditing();
    }
    if (made.empty())
        return false;
    QList<Range> mapped;
    for (const Range& range : selected) {
        const qsizetype start = mappedPosition(range.location, made);
        mapped.append(Range(start, std::max<qsizetype>(0, mappedPosition(range.max(), made) - start)));
    }
    view.setSelectedRanges(mapped, platform::SelectionAffinity::Downstream, false);
    return true;
}

// The paragraphs (with their terminators) that cover the ranges, each once, in text order.
QList<Range> paragraphRangesCovering(const QString& text, const QList<Range>& ranges)
{
    QList<Range> paragraphs;
    for (const Range& range : ranges) {
        const Range covering = platform::paragraphRange(text, range);
        if (!paragraphs.contains(covering))
            paragraphs.append(covering);
    }
    std::sort(
        paragraphs.begin(), paragraphs.end(), [](const Range& a, const Range& b) { return a.location < b.location; });
    return paragraphs;
}

bool markdownConversionSupportsUnderline()
{
    return platform::UserDefaults::standard().boolForKey(JXMarkdownConversionSupportsUnderlineDefaultsKey);
}

// Converts each target range (the ranges for a user text change, or the whole text when the first is empty)
// with the conversion, the last first, as one undo step.
void convertRangesWithMarkdownConversion(JXBaseTextView& view,
    const std::function<void(platform::MutableAttributedString&)>& convert, const char* actionName)
{
    platform::TextStorage* storage = view.textStorage();
    if (!storage || storage->length() == 0) {
        platform::beep();
        return;
    }
    QList<Range> ranges = view.rangesForUserTextChange();
    if (ranges.isEmpty())
        return;
    if (ranges.first().length == 0)
        ranges = {Range(0, storage->length())};
    UndoGroupScope group(view);
    for (auto range = ranges.crbegin(); range != ranges.crend(); ++range) {
        platform::MutableAttributedString copy(storage->attributedSubstring(*range));
        convert(copy);
        if (!view.shouldChangeTextInRange(*range, copy.string()))
            continue;
        storage->replaceCharacters(*range, copy);
        view.didChangeText();
    }
    nameUndoAction(view, actionName);
}

} // namespace jxbasetextviewcleanup

using namespace jxbasetextviewcleanup;

void JXBaseTextView::convertMultipleSpacesToSingleSpace()
{
    platform::TextStorage* storage = textStorage();
    if (!storage)
        return;
    const QString text = storage->string();
    std::vector<CleanUpEdit> edits;
    for (const Range& range : selectedRangesOrWholeText(*this)) {
        collapseRunsInRange(text, range, CleanUpSpace, edits);
        collapseRunsInRange(text, range, CleanUpNoBreakSpace, edits);
    }
    UndoGroupScope group(*this);
    if (applyCleanUpEdits(*this, std::move(edits)))
        nameUndoAction(*this, "Clean Spaces");
}

void JXBaseTextView::convertMultipleParagraphBreaksToSingleParagraphBreaks()
{
    platform::TextStorage* storage = textStorage();
    if (!storage)
        return;
    QList<Range> ranges;
    for (const Range& range : selectedRanges()) {
        if (range.length > 0)
            ranges.append(range);
    }
    if (ranges.isEmpty()) {
        // In a joined text only the documents' own texts: titles and separators stay as they are.
        if (const auto* aggregate = dynamic_cast<const JXAggregateTextStorage*>(storage))
            ranges = aggregate->textRanges();
        else
            ranges = {Range(0, storage->length())};
    }
    UndoGroupScope group(*this);
    bool changed = false;
    for (auto range = ranges.crbegin(); range != ranges.crend(); ++range) {
        if (range->length == 0 || range->max() > storage->length())
            continue;
        platform::MutableAttributedString copy(storage->attributedSubstring(*range));
        JXMutableAttributedStringMarkdown::convertAllNewlinesToSingleNewlinesInRange(copy, Range(0, copy.length()));
        if (copy.length() == range->length || !shouldChangeTextInRange(*range, copy.string()))
            continue;
        replaceCharactersInRange_withAttributedString(*range, copy);
        didChangeText();
        changed = true;
    }
    if (changed)
        nameUndoAction(*this, "Clean Line Breaks");
}

void JXBaseTextView::stripLeadingTabs()
{
    platform::TextStorage* storage = textStorage();
    if (!storage)
        return;
    const QString text = storage->string();
    std::vector<CleanUpEdit> edits;
    for (const Range& range : paragraphRangesCovering(text, selectedRangesOrWholeText(*this))) {
        qsizetype position = range.location;
        while (position < range.max()) {
            const platform::ParagraphBounds bounds = platform::paragraphBounds(text, Range(position, 0));
            if (bounds.end == bounds.start)
                break;
            qsizetype tabs = 0;
            while (bounds.start + tabs < bounds.contentsEnd && text.at(bounds.start + tabs) == QChar(CleanUpTab))
                ++tabs;
            if (tabs > 0)
                edits.push_back({Range(bounds.start, tabs), AttributedString()});
            position = bounds.end;
        }
    }
    UndoGroupScope group(*this);
    if (applyCleanUpEdits(*this, std::move(edits)))
        nameUndoAction(*this, "Strip Leading Tabs");
}

void JXBaseTextView::convertToMarkdown()
{
    const JXMarkdownConversionOptions options = markdownConversionSupportsUnderline() ? 42 : 40;
    convertRangesWithMarkdownConversion(
        *this,
        [options](platform::MutableAttributedString& text) {
            JXMutableAttributedStringMarkdown::convertRichTextToMarkdownWithOptions_range(
                text, options, Range(0, text.length()));
        },
        "Convert to Markdown");
}

void JXBaseTextView::convertFromMarkdown()
{
    const JXMarkdownConversionOptions options = markdownConversionSupportsUnderline() ? 2 : 0;
    convertRangesWithMarkdownConversion(
        *this,
        [options](platform::MutableAttributedString& text) {
            JXMutableAttributedStringMarkdown::convertMarkdownToRichTextWithOptions_range(
                text, options, Range(0, text.length()));
        },
        "Convert from Markdown");
}

void JXBaseTextView::copyAsMarkdown()
{
    const platform::TextStorage* storage = textStorage();
    if (!storage)
        return;
    platform::MutableAttributedString text;
    text.beginEditing();
    for (const Range& range : selectedRanges()) {
        if (!text.isEmpty())
            text.append(AttributedString(QStringLiteral("\n")));
        text.append(storage->attributedSubstring(platform::clampRange(range, storage->length())));
    }
    JXMutableAttributedStringPlumener::convertMarginFootnotesToInlineFootnotesWithMarker(
        text, footnoteMarkerForCopying().value_or(QString()));
    JXMutableAttributedStringMultiMarkdown::stripImagesForMultiMarkdownConversion(text);
    const QVariantMap rawMarkupOptions {
        {JXMultiMarkdownRawMarkupAttributes, QStringList {JXPreserveFormattingAttributeName}},
        {JXMultiMarkdownAttributesToMaintainInRawMarkupRanges,
            QStringList {JXFootnoteAttributeName, JXAnnotationAttributeName}},
    };
    JXMutableAttributedStringMultiMarkdown::
        convertRichTextToMultiMarkdownWithRawMarkupOptions_conversionOptions_formattingBoundaryAttributes(text,
            rawMarkupOptions, JXMultiMarkdownSkipBlockAndSpanStyles,
            {JXAnnotationAttributeName, JXFootnoteAttributeName});
    JXMutableAttributedStringMultiMarkdown::convertRichTextFootnotesToMultiMarkdownAndRemoveComments(text);
    text.endEditing();
    auto* data = new QMimeData;
    data->setText(text.string());
    QGuiApplication::clipboard()->setMimeData(data);
}

void JXBaseTextView::renumberParagraphs()
{
    platform::TextStorage* storage = textStorage();
    if (!storage || storage->length() == 0) {
        platform::beep();
        return;
    }
    QList<Range> ranges = rangesForUserParagraphAttributeChange();
    if (ranges.isEmpty() || selectedRange().length == 0)
        ranges = {Range(0, storage->length())};
    const QString text = storage->string();
    // Paragraphs numbered "1." and "1)" are counted apart; the counters run on from range to range, in the
    // order of the text.
    qint64 dotCounter = 1;
    qint64 parenthesisCounter = 1;
    std::vector<CleanUpEdit> edits;
    for (const Range& range : ranges) {
        qsizetype position = range.location;
        while (position < range.max()) {
            const platform::ParagraphBounds bounds = platform::paragraphBounds(text, Range(position, 0));
            if (bounds.end == bounds.start)
                break;
            position = bounds.end;
            qsizetype delimiter = bounds.start;
            while (delimiter < bounds.contentsEnd && text.at(delimiter) != u'.' && text.at(delimiter) != u')')
                ++delimiter;
            if (delimiter == bounds.contentsEnd)
                continue;
            bool digitsOnly = true;
            for (qsizetype index = bounds.start; index < delimiter && digitsOnly; ++index)
                digitsOnly = text.at(index) >= u'0' && text.at(index) <= u'9';
            if (!digitsOnly)
                continue;
            qint64& counter = text.at(delimiter) == u'.' ? dotCounter : parenthesisCounter;
            const QString number = QString::number(counter++);
            const Range digits(bounds.start, delimiter - bounds.start);
            if (QStringView(text).mid(digits.location, digits.length) == number)
                continue;
            edits.push_back({digits, AttributedString(number, storage->attributesAtIndex(bounds.start))});
        }
    }
    UndoGroupScope group(*this);
    if (applyCleanUpEdits(*this, std::move(edits)))
        nameUndoAction(*this, "Renumber Paragraphs");
}
