/*
 * Names the bookmarks of compiled items, finds the text a bookmark covers, and points links and
 * page references at those names. The map from item ID to name has to be built first, since both
 * the link conversion and the page references look names up in it; an ID missing from it counts as
 * having no bookmark. The functions share no state beyond what is passed to them. Those that
 * change text gather their positions on the unchanged text and apply the changes afterwards.
 */
#include "app/compile/PLMCompileBookmarks.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompilationTextMethods.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileTextEdits.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/text/JXTextAttributes.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBoundaries.h"

#include <QList>
#include <QSet>
#include <algorithm>
#include <utility>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace compilebookmarks {

constexpr qsizetype notFound = -1;

// Inline footnotes and annotations stand within the body text as attributed runs, so a position
// has to be tested for both.
bool isNote(const AttributedString& text, qsizetype index)
{
    return text.attribute(JXFootnoteAttributeName, index).isValid()
        || text.attribute(JXAnnotationAttributeName, index).isValid();
}

// Where the note run that holds the index ends.
qsizetype endOfNoteAt(const AttributedString& text, qsizetype index)
{
    // The index is taken to lie in a note already. Notes that touch each other are passed as one
    // stretch.
    qsizetype end = index + 1;
    while (end < text.length() && isNote(text, end))
        ++end;
    return end;
}

bool isWhitespaceOrLineBreak(QChar c)
{
    return c.isSpace() || platform::isParagraphSeparator(c);
}

} // namespace compilebookmarks

QHash<QString, QString> PLMCompileBookmarks::bookmarkTagsForBinderDocuments(const PLMBinderDocumentList& items)
{
    QHash<QString, QString> tags;
    // Names are compared across items here, because the map is keyed by ID and would not show a
    // clash between two names.
    QSet<QString> taken;
    for (const PLMBinderDocumentPointer& item : items) {
        if (!item)
            continue;
        QString name = JXAttributedStringAdditions::RTFBookmarkNameForString(
            item->title().isEmpty() ? platform::localized("Untitled Section") : item->title());
        // Repeats until the name is free. Three items whose name comes out as "Scene" get "Scene",
        // "Scene-1" and "Scene-2"; a second "Part-2" counts on to "Part-3" instead of becoming
        // "Part-2-1".
        while (taken.contains(name)) {
            const qsizetype dash = name.lastIndexOf(u'-');
            bool digitsOnly = dash > 0;
            // The ASCII limit matters because isDigit accepts digits of other scripts, which
            // toLongLong does not read. A name ending in a bare dash passes as having digits,
            // reads as 0 and gets 1.
            for (qsizetype i = dash + 1; digitsOnly && i < name.size(); ++i)
                digitsOnly = name.at(i).isDigit() && name.at(i).unicode() < 128;
            if (digitsOnly)
                name = name.left(dash) + QStringLiteral("-%1").arg(name.mid(dash + 1).toLongLong() + 1);
            else
                name += QStringLiteral("-1");
        }
        taken.insert(name);
        tags.insert(item->uniqueID(), name);
    }
    return tags;
}

// Tries a marked title, then the first word, then a short stretch of any text, skipping notes in
// the last two. The result is trimmed, held to one paragraph and rejected in tables and lists.
Range PLMCompileBookmarks::rangeForBookmarkLinkForText(const AttributedString& text)
{
    using namespace compilebookmarks;
    const Range none(notFound, 0);
    const QString& string = text.string();
    const qsizetype length = text.length();
    Range candidate = none;

    text.enumerateAttribute(PLMTitle, Range(0, length), {}, [&](const QVariant& value, Range run, bool& stop) {
        if (value.toBool()) {
            candidate = run;
            stop = true;
        }
    });
    if (candidate.location == notFound) {
        for (qsizetype i = 0; i < length; ++i) {
            if (isNote(text, i)) {
                // Stops one short of the note's end because the loop adds one.
                i = endOfNoteAt(text, i) - 1;
                continue;
            }
            if (!string.at(i).isLetterOrNumber())
                continue;
            Range word = platform::doubleClickRange(string, i);
            // A note can begin inside the word and must stay out of the bookmark. For a word from
            // 5 to 12 with a note starting at 9, the length becomes 4.
            for (qsizetype j = i; j < word.location + word.length; ++j) {
                if (isNote(text, j)) {
                    word.length = j - word.location;
                    break;
                }
            }
            candidate = word;
            break;
        }
    }
    if (candidate.location == notFound) {
        // Reached when the text outside notes has no letter or digit, for instance when it is just
        // punctuation.
        for (qsizetype i = 0; i < length; ++i) {
            if (!isNote(text, i)) {
                qsizetype end = i;
                while (end < length && end - i < 10 && !isNote(text, end))
                    ++end;
                candidate = Range(i, end - i);
                break;
            }
        }
        if (candidate.location == notFound)
            return none;
    }
    // A word found in the text is tidied and checked like a title, so that a first word in a table gets no
    // bookmark either.
    {
        qsizetype start = candidate.location;
        qsizetype end = candidate.location + candidate.length;
        while (start < end && isWhitespaceOrLineBreak(string.at(start)))
            ++start;
        while (end > start && isWhitespaceOrLineBreak(string.at(end - 1)))
            --end;
        qsizetype contentsEnd = start;
        while (contentsEnd < length && !platform::isParagraphSeparator(string.at(contentsEnd)))
            ++contentsEnd;
        // Cuts a candidate that runs over a paragraph end down to its first paragraph. One of
        // nothing but white space ends up with length 0.
        candidate = Range(start, qMin(end, contentsEnd) - start);
        if (start < length) {
            const QVariant value = text.attribute(platform::ParagraphStyleAttributeName, start);
            if (value.canConvert<platform::ParagraphStyle>()) {
                const platform::ParagraphStyle style = value.value<platform::ParagraphStyle>();
                if (!style.textBlocks().isEmpty() || !style.textLists().isEmpty())
                    return none;
            }
        }
    }
    // The word search starts at a letter, inside a placeholder. For "<$n>" at 0 it finds 2 with
    // length 1; the closing bracket at 3 gives an end of 4, and the range becomes 0 with length 4.
    // Without a closing bracket it just takes in the two characters in front.
    if (candidate.location >= 2 && string.mid(candidate.location - 2, 2) == QLatin1String("<$")) {
        const qsizetype close = string.indexOf(u'>', candidate.location);
        const qsizetype end = close < 0 ? candidate.location + candidate.length : close + 1;
        candidate = Range(candidate.location - 2, end - candidate.location + 2);
    }
    return candidate;
}

void PLMCompileBookmarks::convertPlumenerLinksToBookmarkLinksInText_bookmarkTags(
    MutableAttributedString& text, const QHash<QString, QString>& bookmarkTags)
{
    QList<std::pair<Range, QString>> runs;
    text.enumerateAttribute(
        platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
            // An ID with no bookmark yields an empty name, which the loop below reads as an order
            // to remove the link.
            if (JXURLAdditions::isPlumenerLink(value))
                runs.append({run, bookmarkTags.value(JXURLAdditions::plumenerLinkUniqueID(value))});
        });
    if (runs.isEmpty())
        return;
    text.beginEditing();
    for (const auto& [run, name] : std::as_const(runs)) {
        if (name.isEmpty())
            text.removeAttribute(platform::LinkAttributeName, run);
        else
            text.addAttribute(platform::LinkAttributeName, QStringLiteral("bkmklink://%1").arg(name), run);
    }
    text.endEditing();
}

AttributedString
PLMCompileBookmarks::attributedStringByAddingPageReferencesToAttributedString_rtfBase_docsToCompile_bookmarkTags(
    const AttributedString& source, bool rtfBase, const PLMBinderDocumentList& items,
    const QHash<QString, QString>& bookmarkTags)
{
    const QString tag = QStringLiteral("<$p>");
    // Looked for from one "<" to the next: a search that ignores case folds every character of the text.
    const QString& whole = source.string();
    bool tagged = false;
    for (qsizetype at = whole.indexOf(u'<'); at >= 0 && !tagged; at = whole.indexOf(u'<', at + 1))
        tagged = QStringView(whole).sliced(at).startsWith(tag, Qt::CaseInsensitive);
    // Text without any tag comes back as it is, and none of the work below is done.
    if (!tagged)
        return source;
    MutableAttributedString text(source);
    QSet<QString> compiled;
    for (const PLMBinderDocumentPointer& item : items)
        if (item)
            compiled.insert(item->uniqueID());
    // Each edit with the bookmark its "?" refers to (empty for none).
    QList<std::pair<PLMCompileTextEdits::TextEdit, QString>> edits;
    const QString& string = text.string();
    for (const qsizetype at : PLMCompileTextEdits::occurrences(string, tag, Qt::CaseInsensitive)) {
        const Range range(at, tag.size());
        Range effective;
        const QVariant link = text.attribute(platform::LinkAttributeName, at, &effective, range);
        // The lookup is limited to the tag's own four characters, so a link that ends partway
        // through gives a shorter range and the tag stays as typed.
        if (!link.isValid() || effective.max() < range.max())
            continue;
        const QString uuid = JXURLAdditions::plumenerLinkUniqueID(link);
        const QString name = bookmarkTags.value(uuid);
        // When any of these conditions fails the tag still becomes a question mark, but without a
        // field.
        const bool field = rtfBase && !uuid.isEmpty() && compiled.contains(uuid) && !name.isEmpty();
        edits.append({PLMCompileTextEdits::TextEdit {at, tag.size(), QStringLiteral("?")}, field ? name : QString()});
    }
    for (const qsizetype at : PLMCompileTextEdits::occurrences(string, tag, Qt::CaseInsensitive, true))
        edits.append({PLMCompileTextEdits::TextEdit {at - 1, 1, QString()}, QString()});
    // Linked tags and escaped tags come from two searches. The running shift below is right only
    // if they are taken in text order.
    std::sort(
        edits.begin(), edits.end(), [](const auto& a, const auto& b) { return a.first.location < b.first.location; });
    QList<PLMCompileTextEdits::TextEdit> plain;
    QList<std::pair<Range, QString>> fields;
    qsizetype change = 0;
    for (const auto& [edit, name] : std::as_const(edits)) {
        // The field's place is worked out for the text after the edits. If a backslash is deleted
        // at 5, a tag at 20 has its field at 19; that tag shrinks from 4 characters to 1, so later
        // places shift by 4 in all.
        if (!name.isEmpty())
            fields.append({Range(edit.location + change, 1), name});
        change += edit.replacement.size() - edit.length;
        plain.append(edit);
    }
    text.beginEditing();
    PLMCompileTextEdits::applyEdits(text, plain);
    // The fields go on after the edits, when the question marks exist at the computed places.
    for (const auto& [range, name] : std::as_const(fields))
        text.addAttribute(JXRTFPageRefFieldAttributeName, name, range);
    text.endEditing();
    return text;
}
