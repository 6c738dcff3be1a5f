/*
 * Converts inline annotations and footnotes between text attributes and typed marks, "((" "))" for
 * annotations and "{{" "}}" for footnotes. Writing puts marks around the attribute runs and adds
 * backslashes before brackets that belong to the text; reading resolves the backslashes first,
 * then replaces each matched pair with an attribute. Both directions use a temporary LiteralMark
 * attribute to tell the text's own brackets from real marks. Updating builds on both: it lays the
 * new string out in the old text's dominant font and paragraph style, then puts back old
 * paragraphs that still read the same.
 */
#include "JXInlineNoteBrackets.h"

#include "framework/foundation/JXColorAdditions.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"
#include "platform/text/ParagraphStyle.h"

#include <QFont>
#include <QHash>

using platform::AttributedString;
using platform::Attributes;
using platform::MutableAttributedString;
using platform::Range;

namespace jxinlinenotebrackets {

// Each mark must be exactly two characters: markAt, the deletions in convertMarks and the step of
// 4 in encloseRuns count on it.
const QStringList& allMarks()
{
    static const QStringList marks {
        QStringLiteral("(("), QStringLiteral("))"), QStringLiteral("{{"), QStringLiteral("}}")};
    return marks;
}

// An index on the last character or past the end gives false, so callers may look one place ahead
// without a check.
bool markAt(const QString& s, qsizetype at)
{
    if (at + 1 >= s.size())
        return false;
    const QStringView pair = QStringView(s).mid(at, 2);
    for (const QString& mark : allMarks()) {
        if (pair == mark)
            return true;
    }
    return false;
}

// Marks a backslash made literal, while converting.
const QString LiteralMark = QStringLiteral("JXLiteralInlineNoteMark");

qsizetype backslashesBefore(const QString& s, qsizetype at)
{
    qsizetype count = 0;
    while (at - count > 0 && s.at(at - count - 1) == QLatin1Char('\\'))
        ++count;
    return count;
}

// Backslashes before a mark: an odd number makes the mark literal, and each pair stands for one backslash.
// Backslashes anywhere else are plain text.
void readEscapes(MutableAttributedString& text)
{
    for (qsizetype at = 0; at + 1 < text.length(); ++at) {
        if (!markAt(text.string(), at))
            continue;
        const qsizetype count = backslashesBefore(text.string(), at);
        // With three backslashes before "((", two go, one stays as text and the mark is literal;
        // with two, one goes and the mark still opens a note.
        const qsizetype removed = (count + 1) / 2;
        if (count > 0)
            text.deleteCharacters(Range(at - count, removed));
        // The deletion moved the mark left, so the index follows it before the attribute is set.
        at -= removed;
        // The flag covers both characters, so findMark also passes over a pair that begins at the
        // second one: "\(((" ends up as three plain brackets.
        if (count % 2 == 1)
            text.addAttribute(LiteralMark, true, Range(at, 2));
        // Together with the loop's own step this passes the whole mark, so "(((" counts as one
        // mark and a single bracket.
        ++at;
    }
}

// The first mark from the index that no backslash made literal.
qsizetype findMark(const MutableAttributedString& text, const QString& mark, qsizetype from)
{
    const QString& s = text.string();
    for (qsizetype at = s.indexOf(mark, from); at >= 0; at = s.indexOf(mark, at + 1)) {
        if (!text.attribute(LiteralMark, at).toBool())
            return at;
    }
    return -1;
}

void encloseRuns(MutableAttributedString& text, const QString& name, const QString& open, const QString& close)
{
    qsizetype at = 0;
    while (at < text.length()) {
        Range run;
        const QVariant value = text.attribute(name, at, &run, Range(at, text.length() - at));
        if (value.isValid() && !value.isNull()) {
            // The closing mark goes in first, because inserting the opening one would shift
            // run.max(). For a run at 3 of length 2, the marks go in at 5 and then 3, and the
            // search goes on at 5 + 4 = 9.
            text.insert(AttributedString(close), run.max());
            text.insert(AttributedString(open), run.location);
            at = run.max() + 4;
        } else {
            at = run.max();
        }
    }
}

// Pairs do not nest: an opening mark takes the first closing mark after it, and an opening mark in
// between stays as text of the note. An opening mark without a closing one ends the conversion and
// is left as typed.
void convertMarks(MutableAttributedString& text, const QString& open, const QString& close, bool annotations)
{
    qsizetype opening = findMark(text, open, 0);
    while (opening >= 0) {
        const qsizetype closing = findMark(text, close, opening + 2);
        if (closing < 0)
            return;
        Range note(opening + 2, closing - opening - 2);
        QVariant value = 1;
        if (annotations) {
            value = JXColorAdditions::redAnnotationColor();
            Range earlier;
            // Looks at the opening mark's second character. If it already lies in an annotation,
            // that annotation's value is kept instead of red, and the range grows to cover both.
            const QVariant before
                = text.attribute(JXAnnotationAttributeName, note.location - 1, &earlier, Range(0, text.length()));
            if (before.isValid() && !before.isNull()) {
                value = before;
                const qsizetype end = std::max(note.max(), earlier.max());
                note
                    = Range(std::min(note.location, earlier.location), end - std::min(note.location, earlier.location));
            }
        }
        text.addAttribute(annotations ? JXAnnotationAttributeName : JXFootnoteAttributeName, value, note);
        // The later mark is deleted first so that the opening index stays valid. In "a((b))c" the
        // marks are at 1 and 4; afterwards the text is "abc" and the search resumes at 4 - 2 = 2,
        // just after the note.
        text.deleteCharacters(Range(closing, 2));
        text.deleteCharacters(Range(opening, 2));
        opening = findMark(text, open, closing - 2);
    }
}

bool hasBackslashBeforeMark(const QString& s)
{
    for (qsizetype at = s.indexOf(QLatin1Char('\\')); at >= 0; at = s.indexOf(QLatin1Char('\\'), at + 1)) {
        if (markAt(s, at + 1))
            return true;
    }
    return false;
}

// A line end at the very end starts no further paragraph, so "a\n" gives one, while an empty
// string still gives one empty paragraph.
QList<std::pair<Range, Range>> paragraphsOf(const QString& s)
{
    QList<std::pair<Range, Range>> list; // contents, with line end
    qsizetype start = 0;
    for (qsizetype i = 0; i <= s.size(); ++i) {
        if (i < s.size() && s.at(i) != QLatin1Char('\n') && s.at(i) != QChar::ParagraphSeparator)
            continue;
        if (i == s.size() && start == i && !list.isEmpty())
            break;
        list.append({Range(start, i - start), Range(start, std::min(i + 1, s.size()) - start)});
        start = i + 1;
    }
    return list;
}

// Weighs values by the characters they cover, not by their number of runs. Runs without a usable
// value count towards the fallback, and on a tie the value met first wins.
template <typename T> T mostUsed(const AttributedString& text, const QString& name, const T& fallback)
{
    QList<std::pair<T, qsizetype>> counts;
    text.enumerateAttribute(name, Range(0, text.length()), {}, [&](const QVariant& value, Range run, bool&) {
        const T key = value.canConvert<T>() ? value.value<T>() : fallback;
        for (auto& entry : counts) {
            if (entry.first == key) {
                entry.second += run.length;
                return;
            }
        }
        counts.append({key, run.length});
    });
    T best = fallback;
    qsizetype bestCount = -1;
    for (const auto& [key, count] : counts) {
        if (count > bestCount) {
            best = key;
            bestCount = count;
        }
    }
    return best;
}

} // namespace jxinlinenotebrackets

QString JXInlineNoteBrackets::stringWithInlineAnnotationsAndFootnotesEnclosedInBrackets(const AttributedString& source)
{
    using namespace jxinlinenotebrackets;
    MutableAttributedString text(source);
    // Set before any mark is inserted, so brackets already in the text count as literal and the
    // inserted ones do not.
    text.addAttribute(LiteralMark, true, Range(0, text.length()));
    encloseRuns(text, JXAnnotationAttributeName, QStringLiteral("(("), QStringLiteral("))"));
    encloseRuns(text, JXFootnoteAttributeName, QStringLiteral("{{"), QStringLiteral("}}"));
    // Backslashes before any mark are doubled, and a literal mark gets one more, so reading gives them back.
    const QString& s = text.string();
    QString out;
    out.reserve(s.size());
    for (qsizetype at = 0; at < s.size(); ++at) {
        if (markAt(s, at)) {
            // The backslashes themselves were copied in earlier rounds, so this doubles them. A
            // text's own "\((" comes out with three backslashes, which readEscapes turns back into
            // one and a literal mark.
            out += QString(backslashesBefore(s, at), QLatin1Char('\\'));
            if (text.attribute(LiteralMark, at).toBool())
                out += QLatin1Char('\\');
            out += s.mid(at, 2);
            ++at;
            continue;
        }
        out += s.at(at);
    }
    return out;
}

AttributedString JXInlineNoteBrackets::attributedStringByConvertingBracketsToInlineFootnotesAndAnnotations(
    const AttributedString& source)
{
    using namespace jxinlinenotebrackets;
    const QString& s = source.string();
    const bool openers = s.contains(QLatin1String("{{")) || s.contains(QLatin1String("(("));
    const bool closers = s.contains(QLatin1String("}}")) || s.contains(QLatin1String("))"));
    // Text without a possible pair must still be converted if a backslash stands before a mark,
    // since reading removes that backslash.
    if ((!openers || !closers) && !hasBackslashBeforeMark(s))
        return source;
    MutableAttributedString text(source);
    // Escapes must be resolved before the marks are searched, as findMark knows literal marks only
    // by the attribute. Annotations come before footnotes, so in "((a {{b}} c))" the "b" gets both
    // attributes.
    readEscapes(text);
    convertMarks(text, QStringLiteral("(("), QStringLiteral("))"), true);
    convertMarks(text, QStringLiteral("{{"), QStringLiteral("}}"), false);
    text.removeAttribute(LiteralMark, Range(0, text.length()));
    return text;
}

AttributedString JXInlineNoteBrackets::attributedStringWithString_attributes_convertBracketsToInlineNotes(
    const QString& string, const Attributes& attributes, bool convertBrackets)
{
    const AttributedString text(string, attributes);
    return convertBrackets ? attributedStringByConvertingBracketsToInlineFootnotesAndAnnotations(text) : text;
}

MutableAttributedString JXInlineNoteBrackets::attributedStringByUpdatingWithString_convertBracketsToInlineNotes(
    const AttributedString& old, const QString& string, bool convertBrackets)
{
    using namespace jxinlinenotebrackets;
    // With no old text there is no formatting to take over, so the new text gets no attributes
    // beyond those of its notes.
    if (old.isEmpty() || string.isEmpty())
        return MutableAttributedString(
            attributedStringWithString_attributes_convertBracketsToInlineNotes(string, {}, convertBrackets));
    const QFont font = mostUsed<QFont>(old, platform::FontAttributeName, platform::FontManager::userFont());
    const platform::ParagraphStyle style
        = mostUsed<platform::ParagraphStyle>(old, platform::ParagraphStyleAttributeName, platform::ParagraphStyle());
    MutableAttributedString text(attributedStringWithString_attributes_convertBracketsToInlineNotes(string,
        {{platform::FontAttributeName, font}, {platform::ParagraphStyleAttributeName, QVariant::fromValue(style)}},
        convertBrackets));

    QList<AttributedString> oldParagraphs;
    for (const auto& [contents, whole] : paragraphsOf(old.string()))
        oldParagraphs.append(old.attributedSubstring(contents));
    const auto withoutMarks = [](QString s) {
        for (const QString& mark : allMarks())
            s.remove(mark);
        return s;
    };
    qsizetype at = 0;
    while (at <= text.length()) {
        qsizetype end = at;
        while (end < text.length() && text.string().at(end) != QLatin1Char('\n')
            && text.string().at(end) != QChar::ParagraphSeparator)
            ++end;
        const Range contents(at, end - at);
        const AttributedString paragraph = text.attributedSubstring(contents);
        for (qsizetype i = 0; i < oldParagraphs.size(); ++i) {
            const AttributedString& candidate = oldParagraphs.at(i);
            // When brackets are converted, the notes must match as well as the characters.
            // Otherwise the marks are still plain text here, so "a((b))c" also matches an old
            // "abc" and is replaced by it, note included.
            const bool same = convertBrackets
                ? stringWithInlineAnnotationsAndFootnotesEnclosedInBrackets(candidate)
                    == stringWithInlineAnnotationsAndFootnotesEnclosedInBrackets(paragraph)
                : candidate.string() == paragraph.string() || candidate.string() == withoutMarks(paragraph.string());
            if (same) {
                text.replaceCharacters(contents, candidate);
                // The old paragraph can be shorter than the one it replaces, so the end is worked
                // out again before stepping over the line end.
                end = at + candidate.length();
                // Each old paragraph is used once, so repeated lines take their old counterparts
                // in order.
                oldParagraphs.removeAt(i);
                break;
            }
        }
        if (end >= text.length())
            break;
        at = end + 1;
    }

    // A line end inside an annotation keeps the annotation's colour.
    const QString& s = text.string();
    // Line ends lie outside the replaced paragraphs and so keep the red from the conversion, even
    // where the old annotation around them has another colour. Going forwards carries the colour
    // across several line ends in a row.
    for (qsizetype i = 1; i < s.size(); ++i) {
        if (s.at(i) != QLatin1Char('\n') && s.at(i) != QChar::ParagraphSeparator)
            continue;
        const QVariant own = text.attribute(JXAnnotationAttributeName, i);
        const QVariant before = text.attribute(JXAnnotationAttributeName, i - 1);
        if (own.isValid() && before.isValid() && own != before)
            text.addAttribute(JXAnnotationAttributeName, before, Range(i, 1));
    }
    return text;
}

// Marks in the string are not converted: they stay as typed unless their paragraph matches an old
// one once they are removed.
MutableAttributedString JXInlineNoteBrackets::attributedStringByUpdatingWithString(
    const AttributedString& text, const QString& string)
{
    return attributedStringByUpdatingWithString_convertBracketsToInlineNotes(text, string, false);
}
