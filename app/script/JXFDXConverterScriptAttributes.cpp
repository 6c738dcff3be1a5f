// The program's script text and the FDX text attributes: page breaks, element types, notes and dual
// dialogue, both ways.
#include "JXFDXConverter.h"

#include "app/script/JXScriptParagraphStyleEquality.h"
#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/notes/JXComment.h"
#include "framework/notes/JXCommentAnchorRanges.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/Colors.h"
#include "platform/text/MutableAttributedString.h"

#include <algorithm>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::ParagraphStyle;
using platform::Range;

namespace {

// A missing attribute or a value of another type gives none, not a default style.
std::optional<ParagraphStyle> paragraphStyleOf(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<ParagraphStyle>())
        return std::nullopt;
    return value.value<ParagraphStyle>();
}

// A note found in the text: where it sits in the text as it was (for text order), the character it ends up
// on, its text and colour.
struct PendingNote {
    qsizetype order = 0;
    qsizetype anchor = 0;
    AttributedString text;
    QColor color;
};

// Runs where the flag "from" is on carry the flag "to" instead (dual dialogue and preserve-formatting blocks).
void replaceFlag(MutableAttributedString& text, const QString& from, const QString& to)
{
    // The runs are gathered before the first change, since setting attributes inside the
    // enumeration would alter the runs being walked.
    QList<Range> runs;
    text.enumerateAttribute(from, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
        if (value.toBool())
            runs.append(run);
    });
    for (const Range& run : std::as_const(runs)) {
        text.addAttribute(to, true, run);
        text.removeAttribute(from, run);
    }
}

} // namespace

// Page breaks and element types come first, while the inline notes are still in place. Notes are
// then placed by two counts, the text before the cuts (order) and after them (anchor), so the note
// attribute can be set only once the cuts are made.
AttributedString JXFDXConverter::attributedStringWithFDXScriptAttributes(
    const AttributedString& source, const QList<QVariantMap>& elements)
{
    MutableAttributedString text(source);
    text.beginEditing();
    for (qsizetype at = text.string().indexOf(QLatin1Char('\f')); at >= 0;
         at = text.string().indexOf(QLatin1Char('\f'), at)) {
        // One character replaces one, so no place shifts. "A\fB" becomes "A\nB" with the flag from
        // index 2 to the end of that paragraph. A form feed at the very end has no paragraph after
        // it and flags nothing.
        text.replaceCharacters(Range(at, 1), QStringLiteral("\n"));
        if (at + 1 < text.length()) {
            const platform::ParagraphBounds next = platform::paragraphBounds(text.string(), Range(at + 1, 0));
            text.addAttribute(FDXStartsNewPageAttributeName, true, Range(next.start, next.end - next.start));
        }
    }
    for (qsizetype at = 0; at < text.length();) {
        const platform::ParagraphBounds p = platform::paragraphBounds(text.string(), Range(at, 0));
        at = p.end > at ? p.end : at + 1;
        const std::optional<ParagraphStyle> style
            = paragraphStyleOf(text.attribute(platform::ParagraphStyleAttributeName, p.start));
        if (!style)
            continue;
        for (const QVariantMap& element : elements) {
            if (!JXScriptParagraphStyleEquality::scriptParagraphStyle_isEqualToParagraphStyle(
                    paragraphStyleOf(element.value(platform::ParagraphStyleAttributeName)), style))
                continue;
            const QString type = element.value(FDXElementTypeAttributeName).toString();
            if (!type.isEmpty())
                text.addAttribute(FDXElementTypeAttributeName, type, Range(p.start, p.end - p.start));
            // The first element with an equal style decides, so their order matters where two
            // share a style. The search ends here even if that element has no type name, and then
            // nothing is set.
            break;
        }
    }

    // Inline notes leave the text: their runs are found in the text as it is, then cut from the end so
    // that the earlier places stay valid.
    struct InlineRun {
        Range range;
        AttributedString note;
        QColor color;
    };
    QList<InlineRun> inlineRuns;
    for (const QString& name : {JXFootnoteAttributeName, JXAnnotationAttributeName}) {
        text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (!value.isValid() || value.isNull() || run.length == 0)
                return;
            MutableAttributedString note(
                JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(text.attributedSubstring(run)));
            note.removeAttribute(name, Range(0, note.length()));
            // Only an annotation whose value is itself a colour has one; otherwise the colour is
            // invalid, which later leaves the colour key out.
            const QColor color = name == JXAnnotationAttributeName && value.typeId() == QMetaType::QColor
                ? value.value<QColor>()
                : QColor();
            inlineRuns.append({run, note, color});
        });
    }
    std::sort(inlineRuns.begin(), inlineRuns.end(),
        [](const InlineRun& a, const InlineRun& b) { return a.range.location < b.range.location; });
    // A run inside one already cut (an annotation within a footnote) goes with it.
    QList<InlineRun> cuts;
    // The cuts end up sorted and free of overlaps, which deletedBefore relies on. With a footnote
    // over 10 up to 20, an annotation at 12 is skipped, while one starting at 20 is kept.
    for (const InlineRun& run : std::as_const(inlineRuns)) {
        if (!cuts.isEmpty() && run.range.location < cuts.last().range.max())
            continue;
        cuts.append(run);
    }
    // Counts the cut characters in front of an index of the uncut text; the index minus the result
    // is its place after the cuts. With cuts at 3 (length 2) and 8 (length 4), index 10 gives 2 +
    // 2 = 4, as the min takes just the part of a cut before the index.
    const auto deletedBefore = [&](qsizetype index) {
        qsizetype deleted = 0;
        for (const InlineRun& cut : std::as_const(cuts)) {
            if (cut.range.location >= index)
                break;
            deleted += std::min(cut.range.max(), index) - cut.range.location;
        }
        return deleted;
    };
    QList<PendingNote> notes;
    const qsizetype remaining = text.length() - deletedBefore(text.length());
    for (const InlineRun& cut : std::as_const(cuts)) {
        const qsizetype place = cut.range.location - deletedBefore(cut.range.location);
        // A cut note hangs on the character left just before it: one cut at 5, with nothing cut
        // earlier, sits on 4. At the start of the text it takes character 0 instead. If the cuts
        // leave no text, -1 drops the note, as nothing can carry it.
        const qsizetype anchor = place > 0 ? place - 1 : (remaining > 0 ? 0 : -1);
        if (anchor >= 0)
            notes.append({cut.range.location, anchor, cut.note, cut.color});
    }
    text.enumerateAttribute(
        JXCommentAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            const std::shared_ptr<JXComment> comment = platform::identityObject<JXComment>(value);
            if (!comment || run.length == 0)
                return;
            // A comment is tied to the last character of its run. If that character lies in a cut
            // it will be gone, and the comment is not carried over.
            const qsizetype last = run.max() - 1;
            if (std::any_of(cuts.cbegin(), cuts.cend(),
                    [last](const InlineRun& cut) { return last >= cut.range.location && last < cut.range.max(); }))
                return;
            notes.append({last, last - deletedBefore(last), comment->text(),
                comment->isFootnote() ? QColor() : comment->color()});
        });
    for (qsizetype i = cuts.size() - 1; i >= 0; --i)
        text.deleteCharacters(cuts.at(i).range);

    // Notes that meet on one character are joined in text order, the first one's colour kept.
    std::stable_sort(notes.begin(), notes.end(), [](const PendingNote& a, const PendingNote& b) {
        // A comment ending on 4 and an inline note cut at 5 share anchor 4; their orders, 4 and 5,
        // put the comment first.
        return a.anchor != b.anchor ? a.anchor < b.anchor : a.order < b.order;
    });
    for (qsizetype i = 0; i < notes.size();) {
        const PendingNote& first = notes.at(i);
        MutableAttributedString joined(first.text);
        qsizetype next = i + 1;
        for (; next < notes.size() && notes.at(next).anchor == first.anchor; ++next) {
            // The blank line takes the attributes of the last character so far. While the joined
            // text is empty there is no such character, and nothing to set apart.
            if (!joined.isEmpty())
                joined.append(AttributedString(QStringLiteral("\n\n"), joined.attributesAtIndex(joined.length() - 1)));
            joined.append(notes.at(next).text);
        }
        QVariantMap info {{FDXScriptNoteTextKey, QVariant::fromValue(AttributedString(joined))}};
        if (first.color.isValid())
            info.insert(FDXScriptNoteColorKey, first.color);
        text.addAttribute(FDXScriptNoteAttributeName, info, Range(first.anchor, 1));
        i = next;
    }

    replaceFlag(text, JXPreserveFormattingAttributeName, FDXDualDialogueAttributeName);
    text.endEditing();
    return text;
}

// The way back covers notes and dual dialogue; page-start and element-type attributes are left as
// they are. Attributes change but no characters do, so the runs gathered at the start stay valid
// throughout.
AttributedString JXFDXConverter::attributedStringByConvertingFDXScriptAttributes(const AttributedString& source)
{
    MutableAttributedString text(source);
    QList<std::pair<Range, QVariantMap>> noteRuns;
    text.enumerateAttribute(
        FDXScriptNoteAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            if (value.isValid())
                noteRuns.append({run, value.toMap()});
        });
    text.beginEditing();
    for (const auto& [run, note] : std::as_const(noteRuns)) {
        const QVariant noteValue = note.value(FDXScriptNoteTextKey);
        if (noteValue.metaType() == QMetaType::fromType<AttributedString>()
            && !noteValue.value<AttributedString>().isEmpty()) {
            MutableAttributedString noteText(noteValue.value<AttributedString>());
            noteText.removeAttribute(platform::ParagraphStyleAttributeName, Range(0, noteText.length()));
            // The helper picks the characters that carry the comment from the place where the note
            // began, so the anchor may differ from the run. If it finds none, no comment is made.
            const Range anchor
                = JXMutableAttributedStringPlumener::attributeRangeForCommentToBePlacedAtIndex(text, run.location);
            if (anchor.location != Range::notFound().location && anchor.length > 0) {
                const std::shared_ptr<JXComment> comment = JXComment::create(AttributedString(noteText));
                const QVariant colour = note.value(FDXScriptNoteColorKey);
                if (colour.typeId() == QMetaType::QColor && colour.value<QColor>().isValid())
                    comment->setColor(platform::blendedColor(colour.value<QColor>(), 0.5, QColor(Qt::white)));
                text.addAttribute(JXCommentAttributeName, platform::identityValue(comment), anchor);
                text.addAttribute(platform::LinkAttributeName, comment->linkURL(), anchor);
                text.addAttribute(platform::ToolTipAttributeName, comment->tooltipString(), anchor);
            }
        }
        // This stands outside the checks above, so the FDX attribute goes even when the note was
        // empty or found no anchor.
        text.removeAttribute(FDXScriptNoteAttributeName, run);
    }
    replaceFlag(text, FDXDualDialogueAttributeName, JXPreserveFormattingAttributeName);
    text.endEditing();
    return text;
}
