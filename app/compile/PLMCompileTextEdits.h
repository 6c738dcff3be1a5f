#pragma once

// Many small replacements in a long compiled text, found in one scan and made in one rebuild: replacing them
// one by one moves the whole rest of the text each time, which grows with the square of the text for passes
// that number thousands of tags.

#include "app/compile/PLMCompileAttributeNames.h"
#include "platform/foundation/Range.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <algorithm>

namespace PLMCompileTextEdits {

// Replaces the characters at [location, location + length); the new characters take the attributes of the
// first replaced one, with the font it expects (PLMExpectedFont) when asked.
struct TextEdit {
    qsizetype location = 0;
    qsizetype length = 0;
    QString replacement;
    bool applyExpectedFont = false;
};

// Whether the character at index is escaped: an odd number of backslashes stands right before it.
inline bool isEscapedAt(const QString& text, qsizetype index)
{
    qsizetype count = 0;
    while (index - count - 1 >= 0 && text.at(index - count - 1) == QLatin1Char('\\'))
        ++count;
    return count % 2 == 1;
}

// Every occurrence of target at or after from, not overlapping, and escaped or unescaped as asked.
inline QList<qsizetype> occurrences(
    const QString& text, const QString& target, Qt::CaseSensitivity cs, bool escaped = false, qsizetype from = 0)
{
    QList<qsizetype> found;
    if (target.isEmpty())
        return found;
    // A search that ignores case goes through the text one character at a time; the tags open with "<$"
    // or the like, which has no case, so that opening is looked for as it is and only the rest compared.
    qsizetype caseless = 0;
    if (cs == Qt::CaseInsensitive)
        while (caseless < target.size() && !target.at(caseless).isLetter()
            && target.at(caseless).toCaseFolded() == target.at(caseless) && !target.at(caseless).isSurrogate())
            ++caseless;
    const QStringView opening = QStringView(target).left(caseless);
    const auto next = [&](qsizetype start) -> qsizetype {
        if (caseless == 0)
            return text.indexOf(target, start, cs);
        for (qsizetype at = text.indexOf(opening, start); at >= 0; at = text.indexOf(opening, at + 1))
            if (QStringView(text).mid(at, target.size()).compare(target, cs) == 0)
                return at;
        return -1;
    };
    for (qsizetype at = next(from); at >= 0; at = next(at + 1)) {
        if (isEscapedAt(text, at) != escaped)
            continue;
        if (!found.isEmpty() && !escaped && at < found.constLast() + target.size())
            continue;
        found.append(at);
    }
    return found;
}

// The edits sorted; one that overlaps an earlier one is dropped.
inline QList<TextEdit> sortedEdits(QList<TextEdit> edits)
{
    std::stable_sort(
        edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) { return a.location < b.location; });
    QList<TextEdit> kept;
    kept.reserve(edits.size());
    qsizetype end = 0;
    for (TextEdit& edit : edits) {
        if (edit.location < end)
            continue;
        end = edit.location + edit.length;
        kept.append(std::move(edit));
    }
    return kept;
}

inline platform::Attributes attributesForEdit(const platform::AttributedString& text, const TextEdit& edit)
{
    if (text.isEmpty())
        return {};
    platform::Attributes attributes
        = text.attributesAtIndex(edit.location < text.length() ? edit.location : text.length() - 1);
    if (edit.applyExpectedFont) {
        const QVariant expected = attributes.value(PLMExpectedFont);
        if (expected.isValid())
            attributes.insert(platform::FontAttributeName, expected);
    }
    return attributes;
}

// Makes the edits, whose locations count in the text as it is now.
inline void applyEdits(platform::MutableAttributedString& text, QList<TextEdit> edits)
{
    if (edits.isEmpty())
        return;
    edits = sortedEdits(std::move(edits));
    if (edits.size() <= 8) {
        for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
            const platform::Attributes attributes = attributesForEdit(text, *it);
            text.replaceCharacters(
                platform::Range(it->location, it->length), platform::AttributedString(it->replacement, attributes));
        }
        return;
    }
    platform::MutableAttributedString rebuilt;
    qsizetype copied = 0;
    for (const TextEdit& edit : std::as_const(edits)) {
        if (edit.location > copied)
            rebuilt.append(text.attributedSubstring(platform::Range(copied, edit.location - copied)));
        if (!edit.replacement.isEmpty())
            rebuilt.append(platform::AttributedString(edit.replacement, attributesForEdit(text, edit)));
        copied = edit.location + edit.length;
    }
    if (copied < text.length())
        rebuilt.append(text.attributedSubstring(platform::Range(copied, text.length() - copied)));
    text.setAttributedString(rebuilt);
}

inline void applyEdits(QString& text, QList<TextEdit> edits)
{
    edits = sortedEdits(std::move(edits));
    for (auto it = edits.crbegin(); it != edits.crend(); ++it)
        text.replace(it->location, it->length, it->replacement);
}

// Replaces each picture's range with its markup, from the end, passing over one that reaches into a range
// already replaced (a caption claimed twice). The markup takes the attributes of the picture's first character
// without its attachment and link.
template <typename Markups>
void replacePicturesWithMarkupFromEnd(platform::MutableAttributedString& text, const Markups& markups)
{
    qsizetype limit = text.length();
    for (auto it = markups.crbegin(); it != markups.crend(); ++it) {
        if (it->range.location + it->range.length > limit)
            continue;
        platform::Attributes attributes = text.attributesAtIndex(it->range.location);
        attributes.remove(platform::AttachmentAttributeName);
        attributes.remove(platform::LinkAttributeName);
        text.replaceCharacters(it->range, platform::AttributedString(it->markup, attributes));
        limit = it->range.location;
    }
}

} // namespace PLMCompileTextEdits
