/*
 * Cuts Markdown and rich text into flat lists of titled, levelled entries and hangs the items made
 * for such a list into the binder tree. Markdown is prepared as a plain string, where footnotes
 * become tags and heading lines get an escape word. After conversion the escapes are removed from
 * the attributed text, and the blank lines restored around headings are what the Markdown cutter
 * searches for. Rich text is cut either at tags or at a paragraph attribute, and both ways build
 * their entries through one helper. Entries carry no link to a parent, so placement depends on
 * their order and levels.
 */
#include "app/import/PLMOutlineEntries.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMImportControllerPort.h"

#include "framework/foundation/JXAttributedStringTrimming.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/styles/JXStylesManager.h"
#include "platform/foundation/CharacterSet.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

using platform::AttributedString;
using platform::Range;

namespace {

// The tag reader skips a number above this while the Docx reader clamps to it. Entry levels are
// one higher than the number read, so they reach 1001 at most.
constexpr qint64 maximumOutlineLevel = 1000;

// The note is put between these two strings as it stands, with nothing in it escaped.
const QString footnoteOpen = QStringLiteral("{\\PLMV_FN=");
const QString footnoteClose = QStringLiteral("\\END_PLMV_FN}");

// Applied backwards from the end of a heading line, so closing marks and spaces go in any mix: "##
// A ## " ends at "A".
bool isHeadingSpaceOrMark(QChar c)
{
    return c.isSpace() || c == u'#';
}

AttributedString outlineTrimmed(const AttributedString& text)
{
    return JXAttributedStringTrimming::attributedStringByTrimmingWhitespace(text);
}

// Takes only newlines, so spaces or tabs that indent the first paragraph of a Markdown entry stay.
AttributedString outlineTrimmedOfNewlines(const AttributedString& text)
{
    return JXAttributedStringTrimming::attributedStringByTrimmingCharactersInSet(
        text, platform::CharacterSet::newline());
}

// The end of the line that holds index (its line feed, or the end of the text).
qsizetype outlineLineEnd(const QString& text, qsizetype index)
{
    // An index equal to the text's size is allowed and gives the size, which the footnote loop
    // relies on when a definition ends in a final line feed.
    const qsizetype end = text.indexOf(u'\n', index);
    return end < 0 ? text.size() : end;
}

// The first "[^" or "^[" at or after from, and which it is.
qsizetype nextInlineFootnote(const QString& text, qsizetype from, bool* caretFirst)
{
    const qsizetype bracket = text.indexOf(QLatin1String("[^"), from);
    const qsizetype caret = text.indexOf(QLatin1String("^["), from);
    // Returns -1 when neither opener is left, which ends the caller's loop.
    if (caret >= 0 && (bracket < 0 || caret < bracket)) {
        *caretFirst = true;
        return caret;
    }
    *caretFirst = false;
    return bracket;
}

// The part's text for its title: a list paragraph's marker (up to its tab) is no part of the title.
QString titleSourceOfPart(const AttributedString& part)
{
    const QString& s = part.string();
    // An empty part has no character 0 whose style could be read below.
    if (s.isEmpty())
        return s;
    const QVariant style = part.attribute(platform::ParagraphStyleAttributeName, 0);
    if (!style.canConvert<platform::ParagraphStyle>() || style.value<platform::ParagraphStyle>().textLists().isEmpty())
        return s;
    const qsizetype tab = s.indexOf(u'\t');
    const qsizetype end = s.indexOf(u'\n');
    // The tab counts only inside the first paragraph; a tab further down is ordinary text. The
    // first line feed therefore survives the cut, and the caller can still find the end of the
    // title by it.
    return tab >= 0 && (end < 0 || tab < end) ? s.mid(tab + 1) : s;
}

} // namespace

namespace PLMOutlineEntries {

const QString& outlineTagFormat()
{
    static const QString format = QStringLiteral("<$--PLM_OUTLINE::%@-->");
    return format;
}

// Must stay equal to the tag format up to its placeholder, because entriesFromOutlineTags finds
// tags by this prefix alone.
const QString& outlineTagStart()
{
    static const QString start = QStringLiteral("<$--PLM_OUTLINE::");
    return start;
}

// Written by stringWithHeadingLinesEscaped and searched for by restoreEscapedHeadingLines, which
// deletes every occurrence, so the word must not turn up in ordinary text.
const QString& headingEscape()
{
    // Letters only, so the converter takes it for a word.
    static const QString escape = QStringLiteral("PLMMMDESCAPEDHEADINGLINE");
    return escape;
}

// Works in three passes: definitions are collected and removed, then references by key are filled
// in, then the remaining inline notes are converted. containsFootnotes may be null.
QString stringWithFootnotesConverted(const QString& source, bool* containsFootnotes)
{
    bool made = false;
    QString text = source;
    if (!text.contains(QLatin1String("[^")) && !text.contains(QLatin1String("^["))) {
        if (containsFootnotes)
            *containsFootnotes = false;
        return text;
    }

    // Definitions, from the last, so the first of a key written twice wins.
    static const QRegularExpression definition(
        QStringLiteral("^\\[\\^[^\\]\\n]+\\]:"), QRegularExpression::MultilineOption);
    QList<QRegularExpressionMatch> matches;
    for (QRegularExpressionMatchIterator it = definition.globalMatch(text); it.hasNext();)
        matches.append(it.next());
    QHash<QString, QString> definitions;
    QStringList keys;
    // Each removal lies behind the matches still to come, so going backwards keeps their captured
    // offsets valid.
    for (qsizetype m = matches.size() - 1; m >= 0; --m) {
        const QRegularExpressionMatch& match = matches.at(m);
        // Dropping the colon turns "[^1]:" into "[^1]", exactly the text a reference has, so the
        // key can be searched for directly.
        const QString key = match.captured().chopped(1);
        qsizetype end = outlineLineEnd(text, match.capturedEnd());
        qsizetype paragraphs = 1;
        // end stands on a line feed or at the end of the text. Each following line that is blank
        // or begins with a tab is drawn into the note; the first other line stops it.
        while (end < text.size()) {
            const qsizetype nextEnd = outlineLineEnd(text, end + 1);
            const QStringView next = QStringView(text).mid(end + 1, nextEnd - end - 1);
            if (!next.isEmpty() && !next.startsWith(u'\t'))
                break;
            end = nextEnd;
            ++paragraphs;
        }
        QString note = text.mid(match.capturedEnd(), end - match.capturedEnd()).trimmed();
        if (paragraphs > 1) {
            QStringList lines = note.split(u'\n');
            for (QString& line : lines) {
                // One tab is the continuation mark and goes; further tabs are the note's own
                // indent.
                if (line.startsWith(u'\t'))
                    line.remove(0, 1);
            }
            note = lines.join(u'\n');
        }
        // The key is listed once, while the insert below overwrites the note, so the definition
        // nearest the start of the text remains.
        if (!definitions.contains(key))
            keys.append(key);
        definitions.insert(key, note);
        text.remove(match.capturedStart(), end - match.capturedStart());
    }

    // References: the first of each key takes its note.
    for (const QString& key : std::as_const(keys)) {
        // All definitions have left the text by now, so the first hit cannot be a definition's own
        // key. A definition without a reference is dropped together with its note.
        const qsizetype at = text.indexOf(key);
        if (at < 0)
            continue;
        const QString note = definitions.value(key);
        if (note.isEmpty()) {
            text.remove(at, key.size());
        } else {
            text.replace(at, key.size(), footnoteOpen + note + footnoteClose);
            made = true;
        }
    }

    // Notes written inline, each within its paragraph.
    qsizetype from = 0;
    bool caretFirst = false;
    for (qsizetype at = nextInlineFootnote(text, from, &caretFirst); at >= 0;
         at = nextInlineFootnote(text, from, &caretFirst)) {
        const qsizetype close = text.indexOf(u']', at + 2);
        // Escaped, unclosed or line-crossing openers stay as text. Moving on by two characters
        // steps past the opener, without which the loop would find it again forever.
        if ((at > 0 && text.at(at - 1) == u'\\') || close < 0 || close > outlineLineEnd(text, at)) {
            from = at + 2;
            continue;
        }
        const QString note = text.mid(at + 2, close - at - 2);
        const QString tag = footnoteOpen + note + footnoteClose;
        text.replace(at, close + 1 - at, tag);
        made = true;
        // Continues behind the new tag, so the text of this note is not searched for further
        // notes.
        from = at + tag.size();
    }
    if (containsFootnotes)
        *containsFootnotes = made;
    return text;
}

// The added line feeds join with those between paragraphs: "a", "# T #", "b" becomes a, blank
// line, escape with "# T", blank line, b.
QString stringWithHeadingLinesEscaped(const QString& text)
{
    QStringList paragraphs = text.split(u'\n');
    for (QString& paragraph : paragraphs) {
        if (!paragraph.startsWith(u'#'))
            continue;
        qsizetype last = paragraph.size() - 1;
        while (last >= 0 && isHeadingSpaceOrMark(paragraph.at(last)))
            --last;
        // A line of nothing but marks and spaces leaves last at -1 and is kept whole.
        if (last >= 0)
            paragraph.truncate(last + 1);
        paragraph = QLatin1Char('\n') + headingEscape() + paragraph + QLatin1Char('\n');
    }
    return paragraphs.join(u'\n');
}

// Edits the text in place, one escape at a time, and searches its string afresh after each change
// because the offsets move.
void restoreEscapedHeadingLines(platform::MutableAttributedString& text)
{
    const QString& escape = headingEscape();
    qsizetype from = 0;
    for (qsizetype at = text.string().indexOf(escape, from); at >= 0; at = text.string().indexOf(escape, from)) {
        text.deleteCharacters(Range(at, escape.size()));
        const QString& string = text.string();
        const qsizetype start = at == 0 ? 0 : string.lastIndexOf(u'\n', at - 1) + 1;
        const qsizetype end = string.indexOf(u'\n', at);
        // Doubles the line feed after the heading unless a second one follows. A heading that ends
        // the text without a line feed gets none.
        if (end >= 0 && (end + 1 >= string.size() || string.at(end + 1) != u'\n'))
            text.replaceCharacters(Range(end, 1), QStringLiteral("\n\n"));
        // Done after the end of the line, since a line feed added here shifts everything behind
        // it; at moves along by one for that reason. With start at 1 there is only one character
        // in front, too few to compare.
        if (start > 0) {
            const QString& now = text.string();
            if (start == 1 || now.mid(start - 2, 2) != QLatin1String("\n\n")) {
                text.replaceCharacters(Range(start - 1, 1), QStringLiteral("\n\n"));
                ++at;
            }
        }
        from = at;
    }
}

// A heading counts only at the start of the text or after a blank line; a "#" line directly below
// other text belongs to that text. The list is empty only for an empty text.
QList<PLMOutlineEntry> entriesFromMarkdownText(
    const AttributedString& text, const QString& fileTitle, const QString& metadataTitle)
{
    QList<PLMOutlineEntry> entries;
    const QString& s = text.string();
    const auto part
        = [&](qsizetype start, qsizetype end) { return text.attributedSubstring(Range(start, end - start)); };

    // Index of the first mark of the current heading, or -1 when there is none.
    qsizetype heading = -1;
    if (!s.contains(u'#')) {
        heading = -1;
    } else if (s.startsWith(u'#')) {
        heading = 0;
    } else if (s.startsWith(QLatin1String("\n\n#"))) {
        heading = 2;
    } else if (s.startsWith(QLatin1String("\n#"))) {
        heading = 1;
    } else if (const qsizetype blank = s.indexOf(QLatin1String("\n\n#")); blank >= 0) {
        entries.append({metadataTitle, part(0, blank), 1});
        heading = blank + 2;
    }

    if (heading >= 0) {
        qint64 level = 1;
        qsizetype previousMarks = 1;
        while (heading >= 0) {
            qsizetype marks = 0;
            while (heading + marks < s.size() && s.at(heading + marks) == u'#')
                ++marks;
            const qsizetype titleStart = heading + marks;
            const qsizetype titleLineEnd = s.indexOf(u'\n', titleStart);
            qsizetype titleEnd = titleLineEnd < 0 ? s.size() : titleLineEnd;
            while (titleEnd > titleStart && isHeadingSpaceOrMark(s.at(titleEnd - 1)))
                --titleEnd;
            const QString title = s.mid(titleStart, titleEnd - titleStart).trimmed();
            // Equal marks keep the level, others go at most one deeper. Marks 1, 3, 3, 2 give
            // levels 1, 2, 2, 2; without the first case the second "###" would sink to 3.
            level = marks == previousMarks ? level : std::min<qint64>(marks, level + 1);
            if (titleLineEnd < 0) {
                entries.append({title, AttributedString(), level});
                break;
            }
            const qsizetype textStart = titleLineEnd + 1;
            qsizetype searchFrom = 0;
            // The next heading follows at once, so this entry has no text. The search must restart
            // at the title's own line feed, because that is the first half of the "\n\n#" to be
            // found.
            if (QStringView(s).mid(textStart).startsWith(QLatin1String("\n#"))) {
                entries.append({title, AttributedString(), level});
                searchFrom = titleLineEnd;
            } else {
                const qsizetype next = s.indexOf(QLatin1String("\n\n#"), textStart);
                const qsizetype textEnd = next < 0 ? s.size() : next;
                entries.append({title, outlineTrimmedOfNewlines(part(textStart, textEnd)), level});
                searchFrom = textEnd;
            }
            previousMarks = marks;
            const qsizetype next = s.indexOf(QLatin1String("\n\n#"), searchFrom);
            heading = next < 0 ? -1 : next + 2;
        }
    } else if (s.size() > 1) {
        // Searching from 1 keeps the metadata part from being empty.
        if (const qsizetype blank = s.indexOf(QLatin1String("\n\n"), 1); blank >= 0) {
            entries.append({metadataTitle, part(0, blank), 1});
            entries.append({fileTitle, part(blank + 2, s.size()), 1});
        }
    }

    if (entries.isEmpty() && !s.isEmpty())
        entries.append({fileTitle, text, 1});
    return entries;
}

PLMOutlineEntry entryForRichTextOutlineComponent(const AttributedString& part, qint64 level, bool deletesTitles)
{
    const QString& s = part.string();
    const QString title = titleSourceOfPart(part);
    const qsizetype firstEnd = s.indexOf(u'\n');
    // A part whose only line feed is its last character has nothing after the title, so it is kept
    // whole.
    if (deletesTitles && firstEnd >= 0 && firstEnd + 1 < s.size()) {
        const AttributedString rest = part.attributedSubstring(Range(firstEnd + 1, s.size() - firstEnd - 1));
        return {title.left(title.indexOf(u'\n')), outlineTrimmed(rest), level};
    }
    return {JXStringAdditions::titleStringFromString(title), part, level};
}

QList<PLMOutlineEntry> entriesFromOutlineTags(
    const AttributedString& text, const QString& fileTitle, bool deletesTitles)
{
    QList<PLMOutlineEntry> entries;
    const QString& s = text.string();
    const QString& start = outlineTagStart();
    const QString end = QStringLiteral("-->");
    qint64 level = 1;
    qsizetype partStart = 0;
    // Closes the part that ends at to with the level in force before the new tag, so it must run
    // before level and partStart change. Parts that are empty after trimming give no entry.
    const auto addPart = [&](qsizetype to) {
        const AttributedString part = outlineTrimmed(text.attributedSubstring(Range(partStart, to - partStart)));
        if (!part.isEmpty())
            entries.append(entryForRichTextOutlineComponent(part, level, deletesTitles));
    };
    qsizetype from = 0;
    for (qsizetype tag = s.indexOf(start, from); tag >= 0; tag = s.indexOf(start, from)) {
        const qsizetype payloadStart = tag + start.size();
        const qsizetype close = s.indexOf(end, payloadStart);
        if (close < 0)
            break;
        const QStringView payload = QStringView(s).mid(payloadStart, close - payloadStart);
        from = close + end.size();
        const bool digits = !payload.isEmpty()
            && std::all_of(payload.begin(), payload.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
        bool ok = false;
        // A skipped tag does not cut: partStart stays, and the tag remains in the text of its
        // part.
        const qint64 number = digits ? payload.toLongLong(&ok) : 0;
        // Outline levels run from 0 to 9; a number far beyond is no level.
        if (!ok || number > maximumOutlineLevel)
            continue;
        addPart(tag);
        // With "Intro", a tag of 1 and "Chapter", Intro gets level 1 and Chapter level 2.
        level = number + 1;
        partStart = from;
    }
    addPart(s.size());
    if (entries.isEmpty())
        entries.append({fileTitle, text, 1});
    return entries;
}

QList<PLMOutlineEntry> entriesFromDocxOutlineLevels(
    const AttributedString& text, const QString& fileTitle, bool deletesTitles)
{
    QList<PLMOutlineEntry> entries;
    qint64 level = 1;
    qsizetype partStart = 0;
    const auto addPart = [&](qsizetype to) {
        const AttributedString part = outlineTrimmed(text.attributedSubstring(Range(partStart, to - partStart)));
        if (!part.isEmpty())
            entries.append(entryForRichTextOutlineComponent(part, level, deletesTitles));
    };
    text.enumerateAttribute(JXDocxParagraphOutlineLevelAttributeName, Range(0, text.length()),
        platform::EnumerationOptions {}, [&](const QVariant& value, Range range, bool&) {
            // Paragraphs without the attribute stay in the part of the heading before them.
            if (!value.isValid() || range.location == 0)
                return;
            addPart(range.location);
            level = std::clamp<qint64>(value.toLongLong(), 0, maximumOutlineLevel) + 1;
            partStart = range.location;
        });
    // No later heading closes the last part, so it is added here.
    addPart(text.length());
    if (entries.isEmpty())
        entries.append({fileTitle, text, 1});
    return entries;
}

// insert must attach an item before it returns, because the next item's place is found through
// binderParent of the one before.
void placeItemsByLevel(const QList<std::pair<PLMBinderDocumentPointer, qint64>>& items,
    const PLMBinderDocumentPointer& importParent, qsizetype index, const PLMInsertItem& insert)
{
    PLMBinderDocumentPointer previous;
    qint64 previousLevel = 1;
    for (const auto& [item, level] : items) {
        PLMBinderDocumentPointer parent = importParent;
        if (previous) {
            if (level > previousLevel) {
                parent = previous;
            } else {
                // The same level: beside the item before; shallower by d: d levels further up.
                const qint64 steps = previousLevel - level + 1;
                PLMBinderDocumentPointer above = previous;
                // From level 3 to level 1 takes three steps: the parent, its parent, and the one
                // above that. The climb stops at importParent, or there when the chain ends early.
                for (qint64 step = 0; step < steps; ++step) {
                    above = above->binderParent();
                    if (!above || above == importParent) {
                        above = importParent;
                        break;
                    }
                }
                parent = above;
            }
        }
        // Only items directly under importParent use up the index: levels 1, 2, 1 from index 4 go
        // to 4, to the end of the first item, and to 5. A negative index stays unchanged and keeps
        // appending.
        if (parent == importParent) {
            insert(item, parent, index);
            if (index >= 0)
                ++index;
        } else {
            insert(item, parent, -1);
        }
        previous = item;
        previousLevel = level;
    }
}

} // namespace PLMOutlineEntries
