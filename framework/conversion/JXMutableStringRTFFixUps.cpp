/*
 * Rewrites control words, font names and link fields in RTF text held as a string, and looks up
 * font words by number. Searches for control words mostly go through StringEscapeParsing, so that
 * an escaped backslash in the text is not taken for the start of a word. The passes over font,
 * margin and colour words read the unchanged source and collect the result in a Rewriter, which
 * replaces the source at the end. The font name and hyperlink passes edit the string directly and
 * must therefore correct or choose their next position after each edit.
 */
#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "platform/text/FontManager.h"

#include <functional>

namespace rtffixups {

using platform::Range;

bool isAsciiLetterOrDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// ASCII only: QChar::isDigit also accepts the digits of other scripts, which cannot form the
// number of a control word.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

Range findUnescaped(const QString& rtf, const QString& word, qsizetype from, unsigned options = 0)
{
    // A word that ends the text leaves from at the size; that counts as not found, and the range
    // below is never empty.
    if (from >= rtf.size())
        return Range::notFound();
    return StringEscapeParsing::rangeOfUnescapedString_options_range(
        rtf, word, options, Range(from, rtf.size() - from));
}

// Copies the text into a new string piece by piece, so that many replacements in a long text cost one
// pass and not a move of the whole rest per replacement.
class Rewriter {
public:
    explicit Rewriter(const QString& source)
        : m_source(source)
    {
    }
    // Copies the source up to position and writes the replacement for the given length after it.
    void replace(qsizetype position, qsizetype length, QStringView replacement)
    {
        // Positions refer to the source, not to the output, and must come in ascending order
        // without overlap, since the text from m_copied up to position is taken over here.
        m_out.append(QStringView(m_source).mid(m_copied, position - m_copied));
        m_out.append(replacement);
        m_copied = position + length;
    }
    // Replacing at least one character moves m_copied above zero, so zero means that nothing was
    // replaced.
    bool changed() const { return m_copied > 0; }
    QString finish()
    {
        // Adds the rest of the source and gives the output away, so this is called once, after the
        // last replacement.
        m_out.append(QStringView(m_source).mid(m_copied));
        return std::move(m_out);
    }

private:
    // Not a copy: the source must outlive the rewriter and stay unchanged until finish() has run.
    const QString& m_source;
    QString m_out;
    qsizetype m_copied = 0;
};

// Rewrites every unescaped word followed by a digit: the answer for the position of its first digit is the
// new word and how many of the digits it replaces too.
void renumberedWords(QString& rtf, const QString& word,
    const std::function<std::pair<QString, qsizetype>(const QString& rtf, qsizetype digits)>& replacement)
{
    Rewriter rewriter(rtf);
    qsizetype position = 0;
    while (true) {
        const Range found = findUnescaped(rtf, word, position);
        if (found.isNotFound())
            break;
        // Moving past the word before the digit test lets the search go on when no digit follows.
        position = found.max();
        if (found.max() >= rtf.size() || !isAsciiDigit(rtf.at(found.max())))
            continue;
        // Digits that are not counted as replaced stay in the source and are copied later:
        // "\highlight12" with the answer "\cb" and 0 becomes "\cb12".
        const auto [newWord, digitsReplaced] = replacement(rtf, found.max());
        rewriter.replace(found.location, found.length + digitsReplaced, newWord);
        position = found.max() + digitsReplaced;
    }
    if (rewriter.changed())
        rtf = rewriter.finish();
}

} // namespace rtffixups

namespace JXStringRTFHelperMethods {

Range rangeOfFontWithNumber_options_range(
    const QString& rtf, qint64 number, platform::StringCompareOptions options, Range range)
{
    const QString word = QStringLiteral("\\f") + QString::number(number);
    Range remaining = platform::clampRange(range, rtf.size());
    while (remaining.length > 0) {
        const Range found = StringEscapeParsing::rangeOfUnescapedString_options_range(rtf, word, options, remaining);
        if (found.isNotFound())
            break;
        // "\f1" also matches the beginning of "\f12"; a letter or digit after the match rules it
        // out.
        if (found.max() >= rtf.size() || !rtffixups::isAsciiLetterOrDigit(rtf.at(found.max())))
            return found;
        // A rejected match is cut off on the side the search came from: a backward search keeps
        // what lies before it, a forward search what lies after it. The range shrinks each time,
        // so the loop ends.
        remaining = (options & platform::BackwardsSearch)
            ? Range(remaining.location, found.location - remaining.location)
            : Range(found.max(), remaining.max() - found.max());
    }
    return Range(Range::NotFound, 0);
}

} // namespace JXStringRTFHelperMethods

namespace JXMutableStringRTFHelperMethods {

using platform::Range;
using rtffixups::findUnescaped;
using rtffixups::Rewriter;

// Makes the default font number 0 by swapping it with the font that had that number.
// "\deff2{\fonttbl{\f0 A;}{\f2 B;}}\f2 x" becomes "\deff0{\fonttbl{\f2 A;}{\f0 B;}}\f0 x", so each
// text keeps its font.
void fixUpRTFDefaultFont(QString& rtf)
{
    const qsizetype table = rtf.indexOf(QLatin1String("{\\fonttbl"), 0, Qt::CaseInsensitive);
    if (table < 0)
        return;
    // Only the text before the font table is searched, backwards, which gives the last default
    // font word ahead of it.
    const Range deff = StringEscapeParsing::rangeOfUnescapedString_options_range(
        rtf, QStringLiteral("\\deff"), platform::BackwardsSearch, Range(0, table));
    if (deff.isNotFound())
        return;
    qsizetype end = deff.max();
    while (end < table && rtffixups::isAsciiDigit(rtf.at(end)))
        ++end;
    // The digits end at the latest where the font table begins.
    if (end == deff.max())
        return;
    bool ok = false;
    const qint64 number = QStringView(rtf).mid(deff.max(), end - deff.max()).toLongLong(&ok);
    // A default of 0 needs no swap, and a number too large for 64 bits leaves the text as it was.
    if (!ok || number == 0)
        return;
    rtf.replace(deff.max(), end - deff.max(), QStringLiteral("0"));

    // Fonts 0 and n exchange their numbers everywhere, in one pass over every font word.
    const QString zeroWord = QStringLiteral("\\f0");
    const QString otherWord = QStringLiteral("\\f") + QString::number(number);
    // Created after the edit of the default font word, because the rewriter reads rtf by reference
    // and its positions must fit the edited text.
    Rewriter rewriter(rtf);
    qsizetype position = 0;
    while (true) {
        const Range found = findUnescaped(rtf, QStringLiteral("\\f"), position, platform::CaseInsensitiveSearch);
        if (found.isNotFound())
            break;
        qsizetype digitsEnd = found.max();
        while (digitsEnd < rtf.size() && rtffixups::isAsciiDigit(rtf.at(digitsEnd)))
            ++digitsEnd;
        const bool wordEnds = digitsEnd >= rtf.size() || !rtffixups::isAsciiLetterOrDigit(rtf.at(digitsEnd));
        // Words such as "\fs24" and "\fonttbl" also begin with "\f"; they have no digit right
        // after it and are passed over.
        if (digitsEnd > found.max() && wordEnds) {
            // Numbers are compared by value, so "\f02" counts as font 2. With two separate
            // replacements, the words just changed from n to 0 would be changed back along with
            // the old zeros; here every word is judged by its source number.
            const qint64 font = QStringView(rtf).mid(found.max(), digitsEnd - found.max()).toLongLong();
            if (font == 0)
                rewriter.replace(found.location, digitsEnd - found.location, otherWord);
            else if (font == number)
                rewriter.replace(found.location, digitsEnd - found.location, zeroWord);
        }
        position = std::max(digitsEnd, found.max());
    }
    rtf = rewriter.finish();
}

void fixUpRTFRightMargins(QString& rtf)
{
    const QString word = QStringLiteral("\\ri0");
    Rewriter rewriter(rtf);
    qsizetype position = 0;
    while (true) {
        const Range found = findUnescaped(rtf, word, position);
        // A word at the very end of the text is left in place, as there is no next character to
        // show that it is complete.
        if (found.isNotFound() || found.max() >= rtf.size())
            break;
        const QChar next = rtf.at(found.max());
        // Another digit, as in "\ri05", means a different margin, which stays.
        if (next == u' ' || next == u'\\' || next == u'}') {
            qsizetype length = word.size();
            // The space goes too when a control word follows: "\ri0 \li0" becomes "\li0". Before
            // plain text it has to stay, since it then ends the word in front: "\pard\ri0 Text"
            // becomes "\pard Text", not "\pardText".
            if (rtf.size() - found.max() >= 3 && next == u' ' && rtf.at(found.max() + 1) == u'\\')
                ++length;
            rewriter.replace(found.location, length, {});
            position = found.location + length;
        } else {
            position = found.max();
        }
    }
    if (rewriter.changed())
        rtf = rewriter.finish();
}

void changeRTFHighlightsToRTFBackgroundColors(QString& rtf)
{
    rtffixups::renumberedWords(rtf, QStringLiteral("\\highlight"), [](const QString& text, qsizetype digits) {
        // "\highlight0" is no highlight: a background word without number. The "0" delimited the word; when
        // a letter, a digit or a minus sign follows it, a space has to, or the text after it would be read as
        // part of the word ("\highlight0Normal" as "\cbNormal").
        const bool zero = text.at(digits) == u'0';
        // Only the word is exchanged; the colour number stays behind it, "\highlight5" becoming
        // "\cb5".
        if (!zero)
            return std::pair(QStringLiteral("\\cb"), qsizetype(0));
        const qsizetype after = digits + 1;
        const bool needsDelimiter
            = after < text.size() && (rtffixups::isAsciiLetterOrDigit(text.at(after)) || text.at(after) == u'-');
        return std::pair(needsDelimiter ? QStringLiteral("\\cb ") : QStringLiteral("\\cb"), qsizetype(1));
    });
}

void changeRTFBackgroundColorsToRTFHighlightsForMSWord(QString& rtf, bool forMSWord)
{
    // The 1 counts as the whole number only when a space follows: for Word "\cb1 x" becomes
    // "\highlight0 x", while "\cb12 x" becomes "\highlight12 x".
    rtffixups::renumberedWords(rtf, QStringLiteral("\\cb"), [forMSWord](const QString& text, qsizetype digits) {
        // For Word colour 1 (the first of the table) means no highlight.
        const bool noHighlight
            = forMSWord && text.size() - digits >= 3 && text.at(digits) == u'1' && text.at(digits + 1) == u' ';
        return noHighlight ? std::pair(QStringLiteral("\\highlight0"), qsizetype(1))
                           : std::pair(QStringLiteral("\\highlight"), qsizetype(0));
    });
}

void fixUpFontTableFontNamesWithFullNamesUsingReplace_embeddableFontsOnly(
    QString& rtf, bool replace, bool embeddableOnly)
{
    const qsizetype tableWord = rtf.indexOf(QLatin1String("{\\fonttbl"), 0, Qt::CaseInsensitive);
    if (tableWord < 0)
        return;
    // The range of the whole table group limits the walk, so that semicolons in the document text
    // are not taken for ends of entries.
    Range table = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, Range(tableWord + 1, 8));
    if (table.isNotFound())
        return;
    // Just after "{\fonttbl", which is nine characters long.
    qsizetype entryStart = tableWord + 9;
    while (entryStart < table.max()) {
        const qsizetype semicolon = rtf.indexOf(u';', entryStart);
        if (semicolon < 0 || semicolon >= table.max())
            break;
        // The name runs from the space after the entry's last control word to the semicolon:
        // "{\f0\fswiss Arial;}" gives "Arial". An entry of another form ends the walk, and changes
        // made before it remain.
        const qsizetype backslash = rtf.lastIndexOf(u'\\', semicolon);
        if (backslash < entryStart)
            break;
        const qsizetype space = rtf.indexOf(u' ', backslash);
        if (space < 0 || space > semicolon)
            break;
        const qsizetype nameStart = space + 1;
        const QString name = rtf.mid(nameStart, semicolon - nameStart);
        // Set before the font is looked up, so that an unknown or unchanged font still moves the
        // walk to the next entry.
        entryStart = semicolon + 1;
        const std::optional<QFont> font = platform::FontManager::fontWithName(name, 12.0);
        if (!font)
            continue;
        const QString full = platform::FontManager::fullName(*font);
        if (full.isEmpty() || full == name)
            continue;
        // "TrueType" covers OpenType with TrueType outlines; fonts of other outlines cannot be embedded.
        const bool trueType = platform::FontManager::fontFormat(*font) == u"TrueType";
        QString replacement;
        Range replaced;
        // If the full name of "Foo" is "Foo Bold", the entry becomes "Foo Bold;" here, and
        // "Foo{\*\falt Foo Bold};" in the other branch, which keeps the name and adds the full one
        // as the alternative.
        if (replace && (!embeddableOnly || trueType)) {
            replaced = Range(nameStart, semicolon - nameStart);
            replacement = full;
        } else {
            replaced = Range(semicolon, 0);
            replacement = QStringLiteral("{\\*\\falt ") + full + u'}';
        }
        rtf.replace(replaced.location, replaced.length, replacement);
        // Every position after the edit shifts by this amount, which is negative when the full
        // name is shorter. Table end and next entry both follow, so the walk neither stops early
        // nor reads beyond the table.
        const qsizetype grown = replacement.size() - replaced.length;
        table.length += grown;
        entryStart += grown;
    }
}

// Rewrites a link instruction whose text is broken up by RTF codes as one plain run. From the
// address it goes back to the nearest field word, out to that field's group and in to the
// instruction group, which it then replaces whole.
void fixUpPlumenerHyperlinks(QString& rtf)
{
    const QString marker = QStringLiteral("\"x-plumener-item://");
    const QString wanted = QStringLiteral("HYPERLINK \"x-plumener-item:///");
    qsizetype position = 0;
    while (true) {
        const qsizetype occurrence = rtf.indexOf(marker, position);
        if (occurrence < 0 || occurrence + marker.size() >= rtf.size())
            return;
        // Advanced before the checks, so that a link left alone is not met again.
        position = occurrence + marker.size();
        const Range field = StringEscapeParsing::rangeOfUnescapedString_options_range(
            rtf, QStringLiteral("\\field"), platform::BackwardsSearch, Range(0, occurrence));
        if (field.isNotFound())
            continue;
        const Range fieldGroup = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, field);
        if (fieldGroup.isNotFound())
            continue;
        const Range instruction = StringEscapeParsing::rangeOfUnescapedString_options_range(
            rtf, QStringLiteral("\\fldinst"), 0, fieldGroup);
        if (instruction.isNotFound())
            continue;
        const Range group = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, instruction);
        if (group.isNotFound() || group.length < 2)
            continue;
        qsizetype rawStart = instruction.max();
        // The last character of the group is its closing brace, so the raw text stops one short of
        // it.
        while (rawStart < group.max() - 1 && (rtf.at(rawStart).isSpace()))
            ++rawStart;
        const QString raw = rtf.mid(rawStart, group.max() - 1 - rawStart);
        const std::optional<QString> plain = JXStringRTFHelperMethods::stringFromRTFFragment(raw);
        // When the raw text already contains the decoded text in one piece, there is nothing to
        // join and the field stays as it is.
        if (!plain || !plain->startsWith(wanted) || raw.contains(*plain))
            continue;
        // White space after the prefix, such as that before a further switch, leaves the
        // instruction untouched.
        const bool hasSpace
            = std::any_of(plain->begin() + wanted.size(), plain->end(), [](QChar c) { return c.isSpace(); });
        if (hasSpace)
            continue;
        const QString clean = QStringLiteral("{\\*\\fldinst ") + *plain + u'}';
        rtf.replace(group.location, group.length, clean);
        position = group.location + clean.size();
    }
}

void updateInternalRTFHyperlinks(QString& rtf)
{
    const QString opening = QStringLiteral("{HYPERLINK \"bkmklink://");
    const QString scheme = QStringLiteral("\"bkmklink://");
    qsizetype position = 0;
    while (true) {
        const Range found = findUnescaped(rtf, opening, position);
        if (found.isNotFound())
            return;
        const qsizetype quote = found.location + 11; // the opening quote after "{HYPERLINK "
        const Range closing = findUnescaped(rtf, QStringLiteral("\""), found.max());
        if (closing.isNotFound())
            return;
        // The closing quote lies further on, so removing it first leaves the index of the opening
        // quote valid.
        rtf.remove(closing.location, 1);
        rtf.replace(quote, scheme.size(), QStringLiteral("\\\\l "));
        position = quote;
    }
}

} // namespace JXMutableStringRTFHelperMethods
