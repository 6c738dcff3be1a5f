// RTF bookmarks of a compile: one unique name per item, and the stretch of an item's compiled text that its
// bookmark covers (the title, else the first word of the text).
#include "PLMCompileDraftHelper.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/Localized.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"
#include "platform/text/TextBoundaries.h"

#include <QSet>

using platform::AttributedString;
using platform::Range;

namespace compiledrafthelperbookmarks {

// Marks a range that was not found; 0 cannot serve, as a title or word may start there.
constexpr qsizetype notFound = -1;

bool isNote(const AttributedString& text, qsizetype index)
{
    return text.attribute(JXFootnoteAttributeName, index).isValid()
        || text.attribute(JXAnnotationAttributeName, index).isValid();
}

// Where the note run that holds the index ends.
qsizetype endOfNoteAt(const AttributedString& text, qsizetype index)
{
    // Notes that touch count as one run, even a footnote beside an annotation. The index itself is
    // not tested, so callers must pass one that lies in a note.
    qsizetype end = index + 1;
    while (end < text.length() && isNote(text, end))
        ++end;
    return end;
}

bool isWhitespaceOrLineBreak(QChar c)
{
    return c.isSpace() || platform::isParagraphSeparator(c);
}

} // namespace compiledrafthelperbookmarks

// Names come from the hook, and a taken name is counted up until it is free, so three items named
// Scene get Scene, Scene-1 and Scene-2 in list order. Without the hook the map is empty; null
// items are passed over.
QHash<QString, QString> PLMCompileDraftHelper::bookmarkTagsForBinderDocuments(const PLMBinderDocumentList& items) const
{
    QHash<QString, QString> tags;
    if (!m_hooks.rtfBookmarkName)
        return tags;
    QSet<QString> taken;
    for (const PLMBinderDocumentPointer& item : items) {
        if (!item)
            continue;
        QString name = m_hooks.rtfBookmarkName(
            item->title().isEmpty() ? platform::localized("Untitled Section") : item->title());
        while (taken.contains(name)) {
            // Only digits after a dash that is not the first character are counted up: Part-9
            // becomes Part-10, but -9 becomes -9-1. The digits must be ASCII, as isDigit also
            // accepts other scripts, which toLongLong does not read.
            const qsizetype dash = name.lastIndexOf(u'-');
            bool digitsOnly = dash > 0;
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

// Three tries in turn: the first title run, the first word outside notes, then up to ten
// characters before the next note. Location -1 means no bookmark, because the text is empty or all
// notes, or the stretch starts in a table or list.
Range PLMCompileDraftHelper::rangeForBookmarkLinkForText(const AttributedString& text)
{
    using namespace compiledrafthelperbookmarks;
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
                // The loop's own step adds back the one taken off here, so the scan goes on right
                // after the notes.
                i = endOfNoteAt(text, i) - 1;
                continue;
            }
            if (!string.at(i).isLetterOrNumber())
                continue;
            Range word = platform::doubleClickRange(string, i);
            // A note inside the word ends it: for a word from 4 to 9 with a note at 7, the length
            // becomes 3.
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
    // Reached when no letter or digit stands outside the notes, as in a row of asterisks.
    if (candidate.location == notFound) {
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
        // A title run may span paragraphs; the bookmark keeps to the first.
        qsizetype contentsEnd = start;
        while (contentsEnd < length && !platform::isParagraphSeparator(string.at(contentsEnd)))
            ++contentsEnd;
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
    // A word inside a placeholder is widened to the whole tag, so that the bookmark does not split
    // it: in "<$n>" the word at 2 with length 1 becomes the range at 0 with length 4.
    if (candidate.location >= 2 && string.mid(candidate.location - 2, 2) == QLatin1String("<$")) {
        const qsizetype close = string.indexOf(u'>', candidate.location);
        const qsizetype end = close < 0 ? candidate.location + candidate.length : close + 1;
        candidate = Range(candidate.location - 2, end - candidate.location + 2);
    }
    return candidate;
}
