#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/foundation/StringEscapeParsing.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace rtfstyles {

using platform::Range;

bool isWordCharacter(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The first unescaped word in [from, size) that is not followed by a letter or digit.
Range findWholeWord(const QString& rtf, const QString& word, qsizetype from)
{
    while (from < rtf.size()) {
        const Range found
            = StringEscapeParsing::rangeOfUnescapedString_options_range(rtf, word, 0, Range(from, rtf.size() - from));
        if (found.isNotFound())
            break;
        if (found.max() >= rtf.size() || !isWordCharacter(rtf.at(found.max())))
            return found;
        from = found.max();
    }
    return Range::notFound();
}

// The next "\pard" that starts a paragraph: not the one of a list marker's "{\listtext ...}" group, which
// the reader turns into the marker of the paragraph it is in.
Range findParagraphStart(const QString& rtf, qsizetype from)
{
    // Marker groups are short: only that far back is looked at, so long texts are not searched again and
    // again.
    constexpr qsizetype markerGroupReach = 256;
    const QString listText = QStringLiteral("{\\listtext");
    while (true) {
        const Range found = findWholeWord(rtf, QStringLiteral("\\pard"), from);
        if (found.isNotFound())
            return found;
        const qsizetype windowStart = std::max<qsizetype>(0, found.location - markerGroupReach);
        const QStringView window = QStringView(rtf).mid(windowStart, found.location - windowStart);
        const qsizetype marker = window.lastIndexOf(listText);
        if (marker < 0 || window.indexOf(u'}', marker) >= 0)
            return found;
        from = found.max();
    }
}

// A tag group to put into the RTF at a position of the unchanged text.
struct TagInsertion {
    qsizetype position;
    int order; // at one position: closing tags (0) before opening tags (1)
    QString tag;
    bool afterControlWord = false;
};

// Puts all tags in with one copy of the text. The space that ends the control word before a tag stays with
// the word, so the text after the tag does not begin with it (it goes when another word follows).
void insertTags(QString& rtf, std::vector<TagInsertion>& insertions)
{
    if (insertions.empty())
        return;
    std::stable_sort(insertions.begin(), insertions.end(), [](const TagInsertion& a, const TagInsertion& b) {
        return a.position != b.position ? a.position < b.position : a.order < b.order;
    });
    qsizetype added = 0;
    for (const TagInsertion& insertion : insertions)
        added += insertion.tag.size();
    QString result;
    result.reserve(rtf.size() + added);
    qsizetype copied = 0;
    for (const TagInsertion& insertion : insertions) {
        if (insertion.position > copied) {
            result.append(QStringView(rtf).mid(copied, insertion.position - copied));
            copied = insertion.position;
        }
        if (insertion.afterControlWord && copied == insertion.position && copied < rtf.size()
            && rtf.at(copied) == u' ') {
            const bool wordFollows
                = rtf.size() - copied >= 3 && rtf.at(copied + 1) == u'\\' && rtf.at(copied + 2) != u'\\';
            if (!wordFollows)
                result.append(u' ');
            ++copied;
        }
        result.append(insertion.tag);
    }
    result.append(QStringView(rtf).mid(copied));
    rtf = std::move(result);
}

bool isASCIIDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isASCIILetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Whether the text before end finishes with a control word that has no delimiter of its own ("\ul", "\fs24"):
// a letter or digit put right after it would be read as part of the word.
bool endsWithUndelimitedControlWord(const QString& rtf, qsizetype end)
{
    qsizetype at = end;
    while (at > 0 && isASCIIDigit(rtf.at(at - 1)))
        --at;
    if (at < end && at > 0 && rtf.at(at - 1) == u'-')
        --at;
    const qsizetype lettersEnd = at;
    while (at > 0 && isASCIILetter(rtf.at(at - 1)))
        --at;
    if (at == lettersEnd || at == 0 || rtf.at(at - 1) != u'\\')
        return false;
    // The backslash opens the word unless it is itself escaped.
    qsizetype backslashes = 0;
    for (qsizetype before = at - 1; before >= 0 && rtf.at(before) == u'\\'; --before)
        ++backslashes;
    return backslashes % 2 == 1;
}

// Takes the first underline-colour control word ("\ulc" and its number) in range out of the text, with the one
// space that delimits it. Only that word goes: a control word or text after it stays, and when the word before it
// is left without a delimiter in front of text, a space takes that place.
void removeUnderlineColorWord(QString& rtf, Range range)
{
    const QString word = QStringLiteral("\\ulc");
    qsizetype from = range.location;
    while (from < range.max()) {
        const Range found
            = StringEscapeParsing::rangeOfUnescapedString_options_range(rtf, word, 0, Range(from, range.max() - from));
        if (found.isNotFound())
            return;
        qsizetype end = found.max();
        if (end < rtf.size() && isASCIILetter(rtf.at(end))) {
            from = end; // another control word that starts alike
            continue;
        }
        if (end + 1 < rtf.size() && rtf.at(end) == u'-' && isASCIIDigit(rtf.at(end + 1)))
            ++end;
        while (end < rtf.size() && isASCIIDigit(rtf.at(end)))
            ++end;
        if (end < rtf.size() && rtf.at(end) == u' ')
            ++end;
        rtf.remove(found.location, end - found.location);
        const qsizetype at = found.location;
        const bool groupOrWordFollows
            = at >= rtf.size() || rtf.at(at) == u'\\' || rtf.at(at) == u'{' || rtf.at(at) == u'}';
        if (!groupOrWordFollows && endsWithUndelimitedControlWord(rtf, at))
            rtf.insert(at, u' ');
        return;
    }
}

} // namespace rtfstyles

namespace JXStringRTFHelperMethods {

bool hasRTFStylesheet(const QString& rtf)
{
    // The same answer as a search for the whole word ignoring case, but a long RTF has a brace in some hundreds
    // of characters: finding each brace and comparing only there is many times quicker than comparing everywhere.
    const QLatin1String word("{\\stylesheet");
    const QStringView text(rtf);
    for (qsizetype at = text.indexOf(u'{'); at >= 0 && text.size() - at >= word.size(); at = text.indexOf(u'{', at + 1))
        if (text.mid(at, word.size()).compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Range rangeForRTFStylesheetInsertion(const QString& rtf)
{
    const qsizetype stylesheet = rtf.indexOf(QLatin1String("{\\stylesheet"), 0, Qt::CaseInsensitive);
    if (stylesheet >= 0)
        return StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, Range(stylesheet + 1, 11));
    return rangeForRTFStylesheetInsertionWithoutStylesheet(rtf);
}

Range rangeForRTFStylesheetInsertionWithoutStylesheet(const QString& rtf)
{
    for (const QLatin1String table : {QLatin1String("{\\colortbl"), QLatin1String("{\\fonttbl")}) {
        const qsizetype at = rtf.indexOf(table, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        const Range group
            = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, Range(at + 1, table.size() - 1));
        if (group.isNotFound() || group.isEmpty())
            continue;
        if (group.max() < rtf.size())
            return Range(group.max(), 0);
        return Range::notFound();
    }
    return Range::notFound();
}

} // namespace JXStringRTFHelperMethods

namespace JXMutableStringRTFHelperMethods {

using platform::Range;

std::optional<QString> stylesheetCharacterStylesByInsertingCharacterStylesForColoredHyperlinks_styleNumber(
    QString& rtf, const QStringList& URLs, qint64 styleNumber)
{
    if (URLs.isEmpty())
        return std::nullopt;
    const QString number = QString::number(styleNumber);
    for (const QString& url : URLs) {
        const QString field = QStringLiteral("fldinst{HYPERLINK \"") + url + QStringLiteral("\"}}{\\fldrslt");
        const qsizetype found = rtf.indexOf(field);
        if (found < 0)
            continue;
        const qsizetype insertion = found + field.size();
        rtf.insert(insertion, QStringLiteral(" \\cs") + number);
        const qsizetype brace = rtf.indexOf(u'}', insertion);
        if (brace < 0)
            continue;
        rtfstyles::removeUnderlineColorWord(rtf, Range(insertion, brace - insertion));
    }
    return QStringLiteral("{\\*\\cs") + number + QStringLiteral(" \\additive Hyperlink;}");
}

QString _RTFCharacterStyleClosingTagForRange(const QString& rtf, Range range)
{
    const Range bounded = platform::clampRange(range, rtf.size());
    if (bounded.isEmpty())
        return QStringLiteral("}");
    const QStringView text = QStringView(rtf).mid(bounded.location, bounded.length);
    if (text.contains(u'{') || text.contains(u'}'))
        return text.toString() + u'}';
    return QStringLiteral("}");
}

namespace {

// The tags one group at a time, each edit made in place: the reference for tags that are not in the order
// the writer puts them (nested or incomplete groups), which the one-walk form below hands over to it.
void replaceCharacterStyleTagsOneByOne(QString& rtf)
{
    const QString numberTag = QStringLiteral("<$--PLM_STYLE_NUM::");
    const QString tagEnd = QStringLiteral("-->");
    const QString startTag = QStringLiteral("<$--PLM_STYLE_START-->");
    const QString endTag = QStringLiteral("<$--PLM_STYLE_END-->");
    const QString previousTag = QStringLiteral("<$--PLM_STYLE_PREV_ATTRIBS-->");
    const QString resetTag = QStringLiteral("<$--PLM_STYLE_RESET-->");
    qsizetype at = rtf.indexOf(numberTag);
    while (at >= 0) {
        const qsizetype numberStart = at + numberTag.size();
        const qsizetype numberEnd = rtf.indexOf(tagEnd, numberStart);
        if (numberEnd < 0)
            return;
        const QString number = rtf.mid(numberStart, numberEnd - numberStart);
        if (number.isEmpty()
            || !std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            at = rtf.indexOf(numberTag, numberStart);
            continue;
        }
        const qsizetype start = rtf.indexOf(startTag, numberEnd + tagEnd.size());
        if (start < 0)
            return;
        const qsizetype end = rtf.indexOf(endTag, start + startTag.size());
        if (end < 0)
            return;
        const qsizetype previous = rtf.indexOf(previousTag, end + endTag.size());
        Range span(end, endTag.size());
        QString closing = QStringLiteral("}");
        if (previous >= 0) {
            span = Range(end, previous + previousTag.size() - end);
            closing
                = _RTFCharacterStyleClosingTagForRange(rtf, Range(end + endTag.size(), previous - end - endTag.size()));
        }
        const qsizetype reset = rtf.indexOf(resetTag, span.max());
        if (reset < 0)
            return;
        rtf.remove(reset, resetTag.size());
        rtf.replace(span.location, span.length, closing);
        rtf.remove(start, startTag.size());
        const QString opening = QStringLiteral("{\\cs") + number;
        rtf.replace(at, numberEnd + tagEnd.size() - at, opening);
        const qsizetype after = at + opening.size();
        if (after < rtf.size() && !rtf.at(after).isSpace())
            rtf.insert(after, u' ');
        at = rtf.indexOf(numberTag, at);
    }
}

// The next occurrence of a needle at or after a position that only grows: a needle missing from the rest of
// the text is looked for once, not once per group.
class ForwardFinder {
public:
    ForwardFinder(const QString& text, const QString& needle)
        : m_text(text)
        , m_needle(needle)
    {
    }
    qsizetype from(qsizetype position)
    {
        if (m_searchedFrom < 0 || position < m_searchedFrom || (m_found >= 0 && m_found < position)) {
            m_searchedFrom = position;
            m_found = m_text.indexOf(m_needle, position);
        }
        return m_found;
    }

private:
    const QString& m_text;
    const QString m_needle;
    qsizetype m_searchedFrom = -1;
    qsizetype m_found = -1;
};

struct StyleTagEdit {
    qsizetype location;
    qsizetype length;
    QString replacement;
};

} // namespace

void replaceCharacterStyleTagsWithRTF(QString& rtf)
{
    // Every group of tags of a character style run becomes "{\csN ... }" in one walk over the text: edited in
    // place group by group, the text after each group was moved four times per run.
    const QString numberTag = QStringLiteral("<$--PLM_STYLE_NUM::");
    const QString tagEnd = QStringLiteral("-->");
    const QString startTag = QStringLiteral("<$--PLM_STYLE_START-->");
    const QString endTag = QStringLiteral("<$--PLM_STYLE_END-->");
    const QString previousTag = QStringLiteral("<$--PLM_STYLE_PREV_ATTRIBS-->");
    const QString resetTag = QStringLiteral("<$--PLM_STYLE_RESET-->");
    ForwardFinder numbers(rtf, numberTag), ends(rtf, tagEnd), starts(rtf, startTag), styleEnds(rtf, endTag),
        previouses(rtf, previousTag), resets(rtf, resetTag);
    std::vector<StyleTagEdit> edits;
    qsizetype editedUpTo = 0;
    for (qsizetype at = numbers.from(0); at >= 0;) {
        if (at < editedUpTo) {
            // A group inside the one before: only the group-by-group order knows what that gives.
            replaceCharacterStyleTagsOneByOne(rtf);
            return;
        }
        const qsizetype numberStart = at + numberTag.size();
        const qsizetype numberEnd = ends.from(numberStart);
        if (numberEnd < 0)
            break;
        const QStringView number = QStringView(rtf).sliced(numberStart, numberEnd - numberStart);
        if (number.isEmpty()
            || !std::all_of(number.begin(), number.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
            at = numbers.from(numberStart);
            continue;
        }
        const qsizetype start = starts.from(numberEnd + tagEnd.size());
        if (start < 0)
            break;
        const qsizetype end = styleEnds.from(start + startTag.size());
        if (end < 0)
            break;
        const qsizetype previous = previouses.from(end + endTag.size());
        Range span(end, endTag.size());
        QString closing = QStringLiteral("}");
        if (previous >= 0) {
            span = Range(end, previous + previousTag.size() - end);
            closing
                = _RTFCharacterStyleClosingTagForRange(rtf, Range(end + endTag.size(), previous - end - endTag.size()));
        }
        const qsizetype reset = resets.from(span.max());
        if (reset < 0)
            break;
        QString opening = QStringLiteral("{\\cs") + number.toString();
        // The character that follows the opening once this group's tags are out: a space ends the control
        // word, anything else needs one.
        const StyleTagEdit groupEdits[] = {{start, startTag.size(), QString()}, {span.location, span.length, closing},
            {reset, resetTag.size(), QString()}};
        qsizetype next = numberEnd + tagEnd.size();
        std::optional<QChar> following;
        for (const StyleTagEdit& edit : groupEdits) {
            if (edit.location != next)
                break;
            if (!edit.replacement.isEmpty()) {
                following = edit.replacement.front();
                break;
            }
            next = edit.location + edit.length;
        }
        if (!following && next < rtf.size())
            following = rtf.at(next);
        if (following && !following->isSpace())
            opening += u' ';
        edits.push_back({at, numberEnd + tagEnd.size() - at, opening});
        for (const StyleTagEdit& edit : groupEdits)
            edits.push_back(edit);
        editedUpTo = reset + resetTag.size();
        at = numbers.from(numberEnd + tagEnd.size());
    }
    if (edits.empty())
        return;
    QString result;
    result.reserve(rtf.size());
    qsizetype copied = 0;
    for (const StyleTagEdit& edit : edits) {
        result.append(QStringView(rtf).sliced(copied, edit.location - copied));
        result.append(edit.replacement);
        copied = edit.location + edit.length;
    }
    result.append(QStringView(rtf).sliced(copied));
    rtf = std::move(result);
}

void processRTFStylesTableInfoAndAddTags(QString& rtf, const QVariantMap& styleTableInfo)
{
    const Range body = rtfstyles::findWholeWord(rtf, QStringLiteral("\\pard"), 0);
    if (body.isNotFound())
        return;
    const qsizetype bodyStart = body.max();
    // Positions refer to the text as it is; the tags go in together at the end.
    std::vector<rtfstyles::TagInsertion> insertions;
    for (auto it = styleTableInfo.cbegin(); it != styleTableInfo.cend(); ++it) {
        const QString& key = it.key();
        const QString number = key.mid(6);
        const QString opening = QStringLiteral("{<$--PLM_") + key + QStringLiteral("-->}");
        const QString closing = QStringLiteral("{<!--PLM_") + key + QStringLiteral("-->}");
        if (key.startsWith(QLatin1String("PARA::"))) {
            const QString word = QStringLiteral("\\s") + number;
            qsizetype from = bodyStart;
            while (true) {
                const Range found = rtfstyles::findWholeWord(rtf, word, from);
                if (found.isNotFound())
                    break;
                insertions.push_back({found.max(), 1, opening, true});
                from = found.max();
                const Range paragraph = rtfstyles::findParagraphStart(rtf, from);
                if (!paragraph.isNotFound()) {
                    insertions.push_back({paragraph.max(), 0, closing, true});
                    from = paragraph.max();
                }
            }
        } else {
            const QString word = QStringLiteral("\\cs") + number;
            qsizetype from = bodyStart;
            while (true) {
                const Range found = rtfstyles::findWholeWord(rtf, word, from);
                if (found.isNotFound())
                    break;
                from = found.max();
                const Range group = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, found);
                if (group.isNotFound() || group.isEmpty() || group.max() > rtf.size())
                    continue;
                // A style word standing loose in the document's own group is no run of its own: tagging
                // that group would put a tag before the RTF header, and the text would no longer read.
                if (QStringView(rtf).mid(group.location).startsWith(u"{\\rtf"))
                    continue;
                insertions.push_back({group.location, 1, opening});
                insertions.push_back({group.max(), 0, closing});
            }
        }
    }
    rtfstyles::insertTags(rtf, insertions);
}

void insertOutlineTagsWithFormat(QString& rtf, const QString& format)
{
    if (format.isEmpty())
        return;
    qsizetype from = 0;
    const Range stylesheet = StringEscapeParsing::rangeOfUnescapedString(rtf, QStringLiteral("\\stylesheet"));
    if (!stylesheet.isNotFound()) {
        const Range group = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, stylesheet);
        if (group.isNotFound() || group.isEmpty())
            return;
        from = group.max();
    }
    const QString word = QStringLiteral("\\outlinelevel");
    std::vector<rtfstyles::TagInsertion> insertions;
    while (from < rtf.size()) {
        const Range found
            = StringEscapeParsing::rangeOfUnescapedString_options_range(rtf, word, 0, Range(from, rtf.size() - from));
        if (found.isNotFound())
            break;
        qsizetype end = found.max();
        while (end < rtf.size() && rtf.at(end) >= u'0' && rtf.at(end) <= u'9')
            ++end;
        if (end == found.max()) {
            from = found.max();
            continue;
        }
        if (end >= rtf.size())
            break;
        insertions.push_back({end, 1,
            u'{' + QString(format).replace(QStringLiteral("%@"), rtf.mid(found.max(), end - found.max())) + u'}',
            true});
        from = end;
    }
    rtfstyles::insertTags(rtf, insertions);
}

} // namespace JXMutableStringRTFHelperMethods
