/*
 * Carries named styles through an RTF import. The style sheet group of the source is scanned for
 * numbered entries, and those whose names match a caller's style go into a table from keys such as
 * "PARA::1" or "CHAR::10" to style UUIDs. A second step finds tags with the same keys in the
 * imported text, turns the ranges they mark into style ID attributes and removes the tags. The
 * same scan, run without caller styles, also feeds a description of the entries, for which each
 * one is rendered through the RTF reader to learn its attributes.
 */
#include "framework/conversion/JXRTFStyleSheetImport.h"

#include "framework/conversion/JXBatchedTextEdits.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/styles/JXStyle.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/text/io/RtfReader.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <set>
#include <vector>

namespace rtfstylesheetimport {

using platform::Range;

bool isRTFSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An odd number of backslashes before index means that the character there is escaped. In "\\s1"
// the second backslash has one before it, so it does not begin a style word.
bool isEscaped(const QString& text, qsizetype index)
{
    qsizetype backslashes = 0;
    for (qsizetype i = index - 1; i >= 0 && text.at(i) == u'\\'; --i)
        ++backslashes;
    return backslashes % 2 == 1;
}

// Names are matched without letter case and without the ";" and "," that a style sheet cannot hold.
QString comparableName(QString name)
{
    // Caller names and entry names both go through this, so "Heading, 1;" and "heading 1" meet
    // under one key.
    name.remove(u';');
    name.remove(u',');
    return name.trimmed().toLower();
}

// The entry name as text: escapes and Unicode words read (as written when the fragment does not read).
QString unescapedName(const QString& written)
{
    if (!written.contains(u'\\') && !written.contains(u'{') && !written.contains(u'}'))
        return written;
    const std::optional<QString> read = JXStringRTFHelperMethods::stringFromRTFFragment(written);
    return read && !read->isEmpty() ? *read : written;
}

// The end of the balanced group that opens at index (just past its "}"), or end when it does not close.
qsizetype groupEnd(const QString& text, qsizetype index, qsizetype end)
{
    int depth = 0;
    for (qsizetype i = index; i < end; ++i) {
        const QChar c = text.at(i);
        // Skipping the character after a backslash keeps "\{" and "\}" out of the depth count.
        if (c == u'\\') {
            ++i;
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}' && --depth == 0) {
            return i + 1;
        }
    }
    return end;
}

// Where an entry's name starts: after the control words (each with its delimiting space) and groups that
// follow the number. A control symbol or a Unicode word ("\'e9", "\u233") is already part of the name.
qsizetype nameStart(const QString& text, qsizetype from, qsizetype end, bool* sawControlWord)
{
    *sawControlWord = false;
    // For "\b\f0 Title" this steps over "\b" and "\f0 " and returns the index of "T".
    qsizetype i = from;
    while (i < end) {
        const QChar c = text.at(i);
        if (isRTFSpace(c)) {
            ++i;
            continue;
        }
        if (c == u'{') {
            i = groupEnd(text, i, end);
            *sawControlWord = true;
            continue;
        }
        if (c != u'\\' || i + 1 >= end || !isAsciiLetter(text.at(i + 1)))
            return i;
        qsizetype j = i + 1;
        while (j < end && isAsciiLetter(text.at(j)))
            ++j;
        if (j - i == 2 && text.at(i + 1) == u'u' && j < end && (isDigit(text.at(j)) || text.at(j) == u'-'))
            return i;
        if (j < end && (text.at(j) == u'-' || isDigit(text.at(j)))) {
            ++j;
            while (j < end && isDigit(text.at(j)))
                ++j;
        }
        if (j < end && text.at(j) == u' ')
            ++j;
        i = j;
        *sawControlWord = true;
    }
    return end;
}

// One entry cut into slices. For "{\s1\b\f0 Title;}" number is "1", rtf is "\b\f0 " with its
// trailing space, and name is "Title".
struct StyleSheetEntry {
    QString number;
    QString name;
    QString rtf;
};

// The entry whose number word ("\s" or "\*\cs" and digits) is at match, when the group around it has the
// shape of a style sheet entry; group receives that group.
std::optional<StyleSheetEntry> entryAt(
    const QString& rtf, Range match, qsizetype bodyStart, qsizetype minimumGroupLength, Range* group)
{
    // Only white space may stand between the opening bracket and the number word, which rejects a
    // word that occurs further inside a group. The search does not go back past bodyStart.
    qsizetype before = match.location - 1;
    while (before >= bodyStart && isRTFSpace(rtf.at(before)))
        --before;
    if (before < bodyStart || rtf.at(before) != u'{')
        return std::nullopt;
    *group = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, match);
    qsizetype terminator = 0;
    if (group->isNotFound() || group->length < minimumGroupLength
        || !JXStringRTFExtensions::_rangeHasRTFStyleTerminator_terminatorLength(rtf, *group, &terminator))
        return std::nullopt;
    const qsizetype terminatorStart = group->max() - terminator;
    qsizetype numberEnd = match.max();
    while (numberEnd < terminatorStart && isDigit(rtf.at(numberEnd)))
        ++numberEnd;
    if (numberEnd == match.max() || numberEnd >= terminatorStart)
        return std::nullopt;
    bool sawControlWord = false;
    const qsizetype start = nameStart(rtf, numberEnd, terminatorStart, &sawControlWord);
    // At least one control word or group must stand between number and name, so "{\s1 Title;}" is
    // passed over.
    if (!sawControlWord || start >= terminatorStart)
        return std::nullopt;
    return StyleSheetEntry {rtf.mid(match.max(), numberEnd - match.max()),
        unescapedName(rtf.mid(start, terminatorStart - start).trimmed()), rtf.mid(numberEnd, start - numberEnd)};
}

// The next unescaped word (without its number) in the body that a digit follows.
Range nextNumberedWord(const QString& rtf, const QString& word, qsizetype from, qsizetype bodyEnd)
{
    // The bound leaves room for the one character after the word that is read next. The digit test
    // keeps longer words out: in "\sbasedon0" the character after "\s" is "b".
    for (qsizetype at = rtf.indexOf(word, from); at >= 0 && at + word.size() < bodyEnd;
         at = rtf.indexOf(word, at + 1)) {
        if (!isEscaped(rtf, at) && isDigit(rtf.at(at + word.size())))
            return Range(at, word.size());
    }
    return Range::notFound();
}

// The group includes both curly brackets; the body runs from just after the "\stylesheet" word up
// to the closing bracket. For "{\stylesheet{\s1\b A;}}" the group is 0 to 23, and the body starts
// at 12 with length 10.
struct StyleSheetBody {
    Range group;
    Range body;
};

std::optional<StyleSheetBody> styleSheetBody(const QString& rtf)
{
    const Range word = StringEscapeParsing::rangeOfUnescapedString(rtf, QStringLiteral("\\stylesheet"));
    if (word.isNotFound())
        return std::nullopt;
    const Range group = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, word);
    if (group.isNotFound() || group.max() > rtf.size() || rtf.at(group.max() - 1) != u'}')
        return std::nullopt;
    return StyleSheetBody {group, Range(word.max(), group.max() - 1 - word.max())};
}

} // namespace rtfstylesheetimport

namespace JXStringRTFExtensions {

using namespace rtfstylesheetimport;

// Accepts a group that ends in ";" and "}" with nothing but white space between them. The length
// runs from the semicolon through the bracket: 2 for ";}", 4 when a carriage return and a line
// feed stand between. terminatorLength may be null and is 0 on failure.
bool _rangeHasRTFStyleTerminator_terminatorLength(const QString& rtf, Range range, qsizetype* terminatorLength)
{
    if (terminatorLength)
        *terminatorLength = 0;
    const Range bounded = platform::clampRange(range, rtf.size());
    if (bounded.length < 5)
        return false;
    const QStringView group = QStringView(rtf).mid(bounded.location, bounded.length);
    if (group.endsWith(u";}")) {
        if (terminatorLength)
            *terminatorLength = 2;
        return true;
    }
    if (!group.endsWith(u'}'))
        return false;
    const qsizetype semicolon = group.lastIndexOf(u';');
    if (semicolon < 0)
        return false;
    for (qsizetype i = semicolon + 1; i < group.size() - 1; ++i) {
        if (!isRTFSpace(group.at(i)))
            return false;
    }
    if (terminatorLength)
        *terminatorLength = group.size() - semicolon;
    return true;
}

// Builds the table from entry keys to UUIDs and, on request, a list of all entries accepted,
// matched or not. No style sheet gives nullopt, whereas a style sheet without a match gives an
// empty table. An empty styles list is worth a scan only when descriptions are wanted.
std::optional<QVariantMap> stylesImportInfoFromRTFStylesheetForStyles_RTFInfo(
    const QString& rtf, const QVariantList& styles, QList<QVariantMap>* entryDescriptions)
{
    if (entryDescriptions)
        entryDescriptions->clear();
    else if (styles.isEmpty())
        return std::nullopt;
    const std::optional<StyleSheetBody> sheet = styleSheetBody(rtf);
    if (!sheet)
        return std::nullopt;

    QHash<QString, QString> characterStyles;
    QHash<QString, QString> paragraphStyles;
    for (const QVariant& value : styles) {
        const QVariantMap style = value.toMap();
        const QString name = style.value(JXStyleNameKey).toString();
        const QString uuid = style.value(JXStyleUUIDKey).toString();
        if (name.isEmpty() || uuid.isEmpty())
            continue;
        // Types other than Character all count as paragraph styles. Two maps let a paragraph and a
        // character style share a name; within one map the later of two equal names wins.
        auto& map
            = style.value(JXStyleTypeKey).toLongLong() == JXStyleType::Character ? characterStyles : paragraphStyles;
        map.insert(comparableName(name), uuid);
    }

    QVariantMap table;
    const auto readEntries = [&](const QString& word, qsizetype minimumGroupLength, bool isCharacterStyle) {
        const QString keyPrefix = isCharacterStyle ? QStringLiteral("CHAR::") : QStringLiteral("PARA::");
        const QString tagPrefix = isCharacterStyle ? QStringLiteral("cs") : QStringLiteral("s");
        const QHash<QString, QString>& names = isCharacterStyle ? characterStyles : paragraphStyles;
        const qsizetype bodyEnd = sheet->body.max();
        qsizetype position = sheet->body.location;
        while (true) {
            const Range match = nextNumberedWord(rtf, word, position, bodyEnd);
            if (match.isNotFound())
                break;
            Range group;
            const std::optional<StyleSheetEntry> entry
                = entryAt(rtf, match, sheet->body.location, minimumGroupLength, &group);
            if (!entry) {
                // A rejected match moves on by the word alone, since an entry may still begin
                // inside the same group; an accepted one jumps past its whole group.
                position = match.max();
                continue;
            }
            const auto found = names.constFind(comparableName(entry->name));
            // Paragraph entry 1 gets the key "PARA::1", the same form that tagKey cuts from a tag.
            // If two matched entries share a number, the later one stands.
            if (found != names.cend())
                table.insert(keyPrefix + entry->number, *found);
            if (entryDescriptions) {
                entryDescriptions->append(QVariantMap {{QStringLiteral("Name"), entry->name},
                    {QStringLiteral("RTF"), entry->rtf}, {QStringLiteral("isCharStyle"), isCharacterStyle},
                    {QStringLiteral("Tag"), QString(tagPrefix + entry->number)}});
            }
            position = group.max();
        }
    };
    // The minimum lengths are those of the shortest groups with a one-digit number: "{\s1;}" has 6
    // characters and "{\*\cs1;}" has 9. Paragraph entries come first in the descriptions, whatever
    // their order in the source.
    readEntries(QStringLiteral("\\s"), 6, false);
    readEntries(QStringLiteral("\\*\\cs"), 9, true);
    return table;
}

std::optional<QVariantMap> stylesImportInfoFromRTFStylesheetForStyles(const QString& rtf, const QVariantList& styles)
{
    return stylesImportInfoFromRTFStylesheetForStyles_RTFInfo(rtf, styles, nullptr);
}

} // namespace JXStringRTFExtensions

namespace rtfstylesheetimport {

const QString tagClose = QStringLiteral("-->");

// The key of the tag whose prefix ("<$--PLM_PARA::") is at index: "PARA::<n>", and the tag's end.
QString tagKey(const QString& text, qsizetype index, qsizetype prefixLength, qsizetype* tagEnd)
{
    const qsizetype close = text.indexOf(tagClose, index + prefixLength);
    // A null string means that no closing mark follows anywhere; callers then stop scanning, as no
    // later tag could be complete.
    if (close < 0)
        return {};
    *tagEnd = close + tagClose.size();
    // The opener is cut off but "PARA::" or "CHAR::" stays: "<$--PLM_PARA::12-->" yields
    // "PARA::12", which is both the table key and the part repeated in the closing tag.
    constexpr qsizetype openerLength = 8; // "<$--PLM_" and "<!--PLM_"
    return text.mid(index + openerLength, close - index - openerLength);
}

// An attribute to set over a range. Positions count in the text before any removal, and the range
// starts at the opening tag itself, which is left out when the text is built.
struct Styling {
    Range range;
    QString name;
    QString styleID;
};

// The text built anew in one pass: the removals left out, each piece between two boundaries given the style
// IDs of the latest styling over it (as if the stylings had been set one after another). Setting them one by
// one would split the runs of a long text again and again.
void applyStylingsAndRemovals(
    platform::MutableAttributedString& text, const std::vector<Styling>& stylings, std::vector<Range> removals)
{
    if (stylings.empty() && removals.empty())
        return;
    std::sort(removals.begin(), removals.end(), [](const Range& a, const Range& b) { return a.location < b.location; });
    // Between two neighbouring cuts no styling or removal begins or ends, so a piece is treated as
    // a whole. For "<$--PLM_PARA::1-->Ab<!--PLM_PARA::1-->" the cuts are 0, 18, 20 and 38: the
    // first and last pieces are tags and drop out, and "Ab" gets the style.
    std::vector<qsizetype> cuts {0, text.length()};
    for (const Styling& styling : stylings) {
        cuts.push_back(styling.range.location);
        cuts.push_back(styling.range.max());
    }
    for (const Range& removal : removals) {
        cuts.push_back(removal.location);
        cuts.push_back(removal.max());
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    // Stylings by start, and the active ones by name (the latest wins).
    std::vector<size_t> byStart(stylings.size());
    for (size_t i = 0; i < byStart.size(); ++i)
        byStart[i] = i;
    std::stable_sort(byStart.begin(), byStart.end(),
        [&](size_t a, size_t b) { return stylings[a].range.location < stylings[b].range.location; });
    // The sets hold indexes into stylings, so the largest one is the styling recorded last,
    // whatever its start.
    QMap<QString, std::set<size_t>> active;
    size_t nextStart = 0;
    size_t nextRemoval = 0;
    platform::MutableAttributedString built;
    built.beginEditing();
    for (size_t c = 0; c + 1 < cuts.size(); ++c) {
        const Range piece(cuts[c], cuts[c + 1] - cuts[c]);
        while (nextStart < byStart.size() && stylings[byStart[nextStart]].range.location <= piece.location) {
            const Styling& styling = stylings[byStart[nextStart]];
            active[styling.name].insert(byStart[nextStart]);
            ++nextStart;
        }
        // Stylings that ended before this piece are dropped. A name can stay behind with an empty
        // set, hence the empty() test below.
        for (auto it = active.begin(); it != active.end(); ++it) {
            for (auto index = it->begin(); index != it->end();) {
                index = stylings[*index].range.max() <= piece.location ? it->erase(index) : std::next(index);
            }
        }
        // The same tag can be listed twice, by the pairing pass and by the clean-up loop; both
        // copies have the same end and are passed over together.
        while (nextRemoval < removals.size() && removals[nextRemoval].max() <= piece.location)
            ++nextRemoval;
        if (nextRemoval < removals.size() && removals[nextRemoval].location <= piece.location)
            continue;
        platform::MutableAttributedString part(text.attributedSubstring(piece));
        for (auto it = active.cbegin(); it != active.cend(); ++it) {
            if (!it->empty())
                part.addAttribute(it.key(), stylings[*it->rbegin()].styleID, Range(0, part.length()));
        }
        built.append(part);
    }
    built.endEditing();
    text.replaceCharacters(Range(0, text.length()), built);
}

} // namespace rtfstylesheetimport

namespace JXMutableAttributedStringAdditions {

using namespace rtfstylesheetimport;

void replaceStyleImportTagsWithStyleAttributesFromStyleTableInfo(
    platform::MutableAttributedString& text, const std::optional<QVariantMap>& styleTable)
{
    // The text is not edited until the last call, so the positions collected by all the scans
    // refer to this one unchanged string and need no shifting.
    const QString& string = text.string();
    if (!string.contains(QStringLiteral("--PLM_")))
        return;
    const QVariantMap table = styleTable.value_or(QVariantMap());
    std::vector<Styling> stylings;
    std::vector<Range> removals;

    // Paragraphs: each start tag to its end tag (or to the end of the text, which ends the pass).
    const QString paragraphStart = QStringLiteral("<$--PLM_PARA::");
    for (qsizetype at = string.indexOf(paragraphStart); at >= 0;) {
        qsizetype startEnd = 0;
        const QString key = tagKey(string, at, paragraphStart.size(), &startEnd);
        if (key.isNull())
            break;
        const QString styleID = table.value(key).toString();
        if (styleID.isEmpty()) {
            at = string.indexOf(paragraphStart, at + paragraphStart.size());
            continue;
        }
        const QString endTag = QStringLiteral("<!--PLM_") + key + tagClose;
        const qsizetype end = string.indexOf(endTag, startEnd);
        // A missing end tag lets the style run to the end of the text. After a complete pair the
        // scan goes on behind the end tag, so start tags inside the pair get no style of their
        // own.
        stylings.push_back({Range(at, (end < 0 ? string.size() : end) - at), JXParagraphStyleIDAttributeName, styleID});
        removals.push_back(Range(at, startEnd - at));
        if (end < 0)
            break;
        removals.push_back(Range(end, endTag.size()));
        at = string.indexOf(paragraphStart, end + endTag.size());
    }

    // Character runs: each opening tag to the closing tag that pairs with it, nested pairs counted.
    const QString characterStart = QStringLiteral("<$--PLM_CHAR::");
    // The scan advances by the prefix only, so opening tags inside an earlier run are found too.
    // An outer run is recorded before the inner one, and as the latest styling wins, the inner
    // style holds where they overlap.
    for (qsizetype at = string.indexOf(characterStart); at >= 0;
         at = string.indexOf(characterStart, at + characterStart.size())) {
        qsizetype startEnd = 0;
        const QString key = tagKey(string, at, characterStart.size(), &startEnd);
        if (key.isNull())
            break;
        const QString styleID = table.value(key).toString();
        if (styleID.isEmpty())
            continue;
        const Range closing = JXStringUtilities::rangeOfClosingTag_forOpeningTag_openTagRange(string,
            QStringLiteral("<!--PLM_") + key + tagClose, QStringLiteral("<$--PLM_") + key + tagClose,
            Range(at, startEnd - at));
        if (closing.isNotFound())
            continue;
        stylings.push_back({Range(at, closing.location - at), JXCharacterStyleIDAttributeName, styleID});
        removals.push_back(Range(at, startEnd - at));
        removals.push_back(closing);
    }

    // Every tag left with a numeric key goes.
    for (const QString& prefix : {QStringLiteral("<$--PLM_PARA::"), QStringLiteral("<!--PLM_PARA::"),
             QStringLiteral("<$--PLM_CHAR::"), QStringLiteral("<!--PLM_CHAR::")}) {
        for (qsizetype at = string.indexOf(prefix); at >= 0;) {
            const qsizetype close = string.indexOf(tagClose, at + prefix.size());
            if (close < 0)
                break;
            const QStringView between = QStringView(string).mid(at + prefix.size(), close - at - prefix.size());
            // Requiring digits alone protects ordinary text: if a tag is broken off, the next
            // closing mark may be far away, and what lies between is kept. An empty number passes
            // as well, because all_of is true for an empty range.
            if (std::all_of(between.begin(), between.end(), [](QChar c) { return isDigit(c); })) {
                removals.push_back(Range(at, close + tagClose.size() - at));
                at = string.indexOf(prefix, close + tagClose.size());
            } else {
                at = string.indexOf(prefix, at + prefix.size());
            }
        }
    }

    applyStylingsAndRemovals(text, stylings, removals);
}

} // namespace JXMutableAttributedStringAdditions

namespace JXStringAttributedStringAdditions {

using namespace rtfstylesheetimport;

// Describes the style sheet entries by the attributes that sample text gets under each.
// usedStyles, when given, receives the subset whose number word also occurs after the style sheet.
// Nullopt comes back when there are no entries or no font table; entries whose sample cannot be
// read are left out.
std::optional<QList<QVariantMap>> RTFStylesInfo(const QString& rtf, QList<QVariantMap>* usedStyles)
{
    if (usedStyles)
        usedStyles->clear();
    QList<QVariantMap> entries;
    JXStringRTFExtensions::stylesImportInfoFromRTFStylesheetForStyles_RTFInfo(rtf, {}, &entries);
    if (entries.isEmpty())
        return std::nullopt;
    const std::optional<StyleSheetBody> sheet = styleSheetBody(rtf);

    QSet<QString> usedTags;
    if (usedStyles && sheet) {
        // Control words after the style sheet: a backslash, letters, digits.
        const qsizetype end = rtf.size();
        for (qsizetype i = sheet->group.max(); i < end; ++i) {
            if (rtf.at(i) != u'\\')
                continue;
            qsizetype j = i + 1;
            // A control symbol is skipped with its character, so in "\\s1" the letters after the
            // escaped backslash are not taken for a style word.
            if (j >= end || !isAsciiLetter(rtf.at(j))) {
                i = j;
                continue;
            }
            while (j < end && isAsciiLetter(rtf.at(j)))
                ++j;
            while (j < end && isDigit(rtf.at(j)))
                ++j;
            const QStringView word = QStringView(rtf).mid(i + 1, j - i - 1);
            // The test is loose: "sb120" gets into the set as well, but Tag values are only "s" or
            // "cs" and digits, so it matches nothing.
            if ((word.startsWith(u's') || word.startsWith(u"cs")) && word.size() > 1 && isDigit(word.back()))
                usedTags.insert(word.toString());
            i = j - 1;
        }
    }

    const Range fontWord = StringEscapeParsing::rangeOfUnescapedString(rtf, QStringLiteral("\\fonttbl"));
    const Range fontTable = fontWord.isNotFound()
        ? Range::notFound()
        : StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, fontWord);
    // Entries refer to fonts and colours by number, so the sample needs the source's own tables.
    // The font table is required; a missing colour table just adds an empty string.
    if (fontTable.isNotFound())
        return std::nullopt;
    const Range colorWord = StringEscapeParsing::rangeOfUnescapedString(rtf, QStringLiteral("\\colortbl"));
    const Range colorTable = colorWord.isNotFound()
        ? Range::notFound()
        : StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, colorWord);
    const QString tables = rtf.mid(fontTable.location, fontTable.length) + u'\n'
        + (colorTable.isNotFound() ? QString() : rtf.mid(colorTable.location, colorTable.length));

    QList<QVariantMap> described;
    for (const QVariantMap& entry : std::as_const(entries)) {
        // For an entry with "\b\f0 " the sample line is "\pard\b\f0 This is some text!". Trimming
        // matters: the space before "This" then serves as the single delimiter of the last control
        // word and does not become text.
        const QString sample = QStringLiteral("{\\rtf1\\ansi\\deff0\n") + tables + QStringLiteral("\n\\pard")
            + entry.value(QStringLiteral("RTF")).toString().trimmed() + QStringLiteral(" This is some text!\n}");
        const std::optional<platform::AttributedString> read = platform::RtfReader::read(sample.toLatin1());
        if (!read || read->length() == 0)
            continue;
        qsizetype at = read->string().indexOf(QStringLiteral("This is some"));
        if (at < 0)
            at = read->length() - 1;
        const platform::Attributes attributes = read->attributesAtIndex(at);
        if (attributes.isEmpty())
            continue;
        const QVariantMap style {{QStringLiteral("Name"), entry.value(QStringLiteral("Name"))},
            {QStringLiteral("isCharStyle"), entry.value(QStringLiteral("isCharStyle"))},
            {QStringLiteral("Attributes"), QVariant::fromValue(attributes)}};
        described.append(style);
        if (usedStyles && usedTags.contains(entry.value(QStringLiteral("Tag")).toString()))
            usedStyles->append(style);
    }
    return described;
}

} // namespace JXStringAttributedStringAdditions
