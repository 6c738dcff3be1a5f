#include "framework/conversion/JXMutableStringRTFHelperMethods.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "platform/text/io/DocumentAttributes.h"

#include <QDateTime>
#include <QHash>
#include <algorithm>
#include <functional>

namespace rtfnotes {

using platform::Range;

Range findWord(const QString& rtf, const QString& word, qsizetype from, qsizetype to, unsigned options = 0)
{
    from = std::clamp<qsizetype>(from, 0, rtf.size());
    to = std::clamp<qsizetype>(to, from, rtf.size());
    if (to <= from)
        return Range::notFound();
    return StringEscapeParsing::rangeOfUnescapedString_options_range(rtf, word, options, Range(from, to - from));
}

// One edit of a text: the span of the original text and what replaces it.
struct Edit {
    qsizetype location;
    qsizetype length;
    QString replacement;
};

// Applies edits on distinct spans of the text in one pass.
void applyEdits(QString& text, std::vector<Edit>& edits)
{
    if (edits.empty())
        return;
    std::stable_sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.location < b.location; });
    QString out;
    qsizetype size = text.size();
    for (const Edit& edit : edits)
        size += edit.replacement.size() - edit.length;
    out.reserve(size);
    qsizetype copied = 0;
    for (const Edit& edit : edits) {
        if (edit.location < copied)
            continue; // overlapping edits cannot both apply; the first one wins
        out.append(QStringView(text).mid(copied, edit.location - copied));
        out.append(edit.replacement);
        copied = edit.location + edit.length;
    }
    out.append(QStringView(text).mid(copied));
    text = std::move(out);
}

// A placeholder tag "<<**" + name + "(" + value + ")**>>" of the writer, found in RTF text.
struct PlaceholderTag {
    qsizetype location;
    qsizetype length;
    QString value;
};

const QString placeholderOpening = QStringLiteral("<<**");
const QString placeholderClosing = QStringLiteral(")**>>");

// The next occurrence of a needle at or after positions that never decrease. Each search goes on from where
// the last one stopped, so all searches of one pass together read the text once (a needle that is rare or
// missing would otherwise be looked for up to the text's end once per tag).
class ForwardFinder {
public:
    ForwardFinder(const QString& text, QStringView needle)
        : m_text(text)
        , m_needle(needle)
    {
    }
    qsizetype from(qsizetype position)
    {
        if (m_exhausted)
            return -1;
        if (m_found >= position)
            return m_found;
        m_found = m_text.indexOf(m_needle, position);
        m_exhausted = m_found < 0;
        return m_found;
    }

private:
    const QString& m_text;
    QStringView m_needle;
    qsizetype m_found = -1;
    bool m_exhausted = false;
};

// Every placeholder tag of the text with a value, by name, each list in text order.
QHash<QString, std::vector<PlaceholderTag>> placeholderTagsByName(const QString& rtf)
{
    QHash<QString, std::vector<PlaceholderTag>> tags;
    // One finder serves both the tag's opening and the next one after it: the positions asked for never decrease,
    // and the next opening found is where the following search begins, so the openings are read once.
    ForwardFinder openings(rtf, placeholderOpening);
    ForwardFinder closings(rtf, placeholderClosing);
    ForwardFinder parentheses(rtf, u"(");
    ForwardFinder plainEnds(rtf, u"**>>");
    qsizetype position = 0;
    while (true) {
        const qsizetype start = openings.from(position);
        if (start < 0)
            break;
        const qsizetype afterOpening = start + placeholderOpening.size();
        const qsizetype close = closings.from(afterOpening);
        if (close < 0)
            break;
        const qsizetype parenthesis = parentheses.from(afterOpening);
        // Another tag opening first: this one is of another kind (a bookmark tag ends in ">>" alone) and must not
        // swallow the tag after it.
        const qsizetype nextOpening = openings.from(afterOpening);
        if (nextOpening >= 0 && (parenthesis < 0 || nextOpening < parenthesis)) {
            position = nextOpening;
            continue;
        }
        // A tag without a value ("<<**ZRT_atrfstart**>>") ends before its closing parenthesis would.
        const qsizetype plainEnd = plainEnds.from(afterOpening);
        if (parenthesis < 0 || parenthesis > close || (plainEnd >= 0 && plainEnd < close)) {
            position = afterOpening;
            continue;
        }
        const QString name = rtf.mid(afterOpening, parenthesis - afterOpening);
        tags[name].push_back(PlaceholderTag {start, close + placeholderClosing.size() - start,
            rtf.mid(parenthesis + 1, close - parenthesis - 1).replace(QLatin1String("\\\\"), QLatin1String("\\"))});
        position = close + placeholderClosing.size();
    }
    return tags;
}

// The font word and size word in force at each of the sorted indices, read in one pass: for every index
// the last "\f<digits>" and "\fs<digits>" before it whose group is still open there.
std::vector<QString> fontTagsAtIndices(const QString& rtf, const std::vector<qsizetype>& indices)
{
    struct State {
        QString font;
        QString size;
    };
    std::vector<State> stack(1);
    std::vector<QString> answers;
    answers.reserve(indices.size());
    qsizetype position = 0;
    const qsizetype length = rtf.size();
    const auto wordAfter = [&rtf, length](qsizetype from) {
        qsizetype end = from;
        while (end < length) {
            const QChar c = rtf.at(end);
            if (c == u' ' || c == u'\\' || c == u'\n' || c == u'\r' || c == u'{' || c == u'}')
                break;
            ++end;
        }
        return QStringView(rtf).mid(from, end - from);
    };
    for (const qsizetype index : indices) {
        if (index <= 0) {
            answers.emplace_back();
            continue;
        }
        const qsizetype limit = std::min(index, length);
        while (position < limit) {
            const QChar c = rtf.at(position);
            if (c == u'{') {
                stack.push_back(stack.back());
            } else if (c == u'}') {
                if (stack.size() > 1)
                    stack.pop_back();
            } else if (c == u'\\' && position + 1 < length) {
                const QChar next = rtf.at(position + 1);
                if (next == u'\\' || next == u'{' || next == u'}') {
                    position += 2;
                    continue;
                }
                if (next == u'f' && position + 2 < limit) {
                    const QStringView word = wordAfter(position + 2);
                    if (!word.isEmpty() && word.at(0).isDigit() && position + 2 + word.size() <= limit)
                        stack.back().font = QStringLiteral("\\f") + word;
                    else if (word.size() > 1 && word.at(0) == u's' && word.at(1).isDigit()
                        && position + 2 + word.size() <= limit)
                        stack.back().size = QStringLiteral("\\f") + word;
                }
            }
            ++position;
        }
        answers.push_back(stack.back().font + stack.back().size);
    }
    return answers;
}

// A pair of placeholder tag names and what replaces the pair.
struct PlaceholderRule {
    QString startTagName;
    QString endTagName;
    QString startRTF;
    QString endRTF;
    QString forceParagraphStyleCode;
};

// Replaces the tag pairs of all rules in one pass. For each rule the pairs are taken as a search from
// the start would take them: a start tag, then the first end tag after it, then on after that end tag.
void replacePlaceholderRules(QString& rtf, const std::vector<PlaceholderRule>& rules)
{
    if (rtf.isEmpty() || rules.empty())
        return;
    const QHash<QString, std::vector<PlaceholderTag>> tags = placeholderTagsByName(rtf);
    struct Pair {
        const PlaceholderRule* rule;
        PlaceholderTag start;
        PlaceholderTag end;
    };
    std::vector<Pair> pairs;
    for (const PlaceholderRule& rule : rules) {
        const auto starts = tags.constFind(rule.startTagName);
        const auto ends = tags.constFind(rule.endTagName);
        if (starts == tags.cend() || ends == tags.cend())
            continue;
        qsizetype position = 0;
        auto endIt = ends->begin();
        for (const PlaceholderTag& start : *starts) {
            if (start.location < position)
                continue;
            while (endIt != ends->end() && endIt->location < start.location + start.length)
                ++endIt;
            if (endIt == ends->end())
                break;
            pairs.push_back(Pair {&rule, start, *endIt});
            position = endIt->location + endIt->length;
            ++endIt;
        }
    }
    if (pairs.empty())
        return;
    std::vector<qsizetype> indices;
    indices.reserve(pairs.size() * 2);
    for (const Pair& pair : pairs) {
        indices.push_back(pair.start.location);
        indices.push_back(pair.end.location);
    }
    std::vector<qsizetype> sorted = indices;
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    const std::vector<QString> fontTags = fontTagsAtIndices(rtf, sorted);
    const auto fontTagAt = [&](qsizetype index) {
        return fontTags[std::lower_bound(sorted.begin(), sorted.end(), index) - sorted.begin()];
    };
    std::vector<Edit> edits;
    edits.reserve(pairs.size() * 2);
    const QString paragraphWord = QStringLiteral("\\pard\\");
    for (const Pair& pair : pairs) {
        const PlaceholderRule& rule = *pair.rule;
        edits.push_back(Edit {pair.start.location, pair.start.length,
            rule.startRTF + fontTagAt(pair.start.location) + pair.start.value + u' '});
        edits.push_back(Edit {
            pair.end.location, pair.end.length, rule.endRTF + fontTagAt(pair.end.location) + pair.end.value + u' '});
        if (rule.forceParagraphStyleCode.isEmpty())
            continue;
        qsizetype from = pair.start.location + pair.start.length;
        while (true) {
            const Range found = findWord(rtf, paragraphWord, from, pair.end.location);
            if (found.isNotFound())
                break;
            edits.push_back(Edit {found.location + 5, 0, rule.forceParagraphStyleCode});
            from = found.location + 5;
        }
    }
    applyEdits(rtf, edits);
}

} // namespace rtfnotes

namespace JXStringRTFHelperMethods {

QString RTFFontTagForIndex(const QString& rtf, qsizetype index)
{
    return rtfnotes::fontTagsAtIndices(rtf, {index}).front();
}

QString RTFFootnoteStyleControlForFootnoteStyle_isEndnote_isSection(int style, bool isEndnote, bool isSection)
{
    static const char* const words[] = {"ftnnar", "ftnnalc", "ftnnauc", "ftnnrlc", "ftnnruc", "ftnnchi"};
    QString control = QStringLiteral("\\");
    if (isSection)
        control += u's';
    if (isEndnote)
        control += u'a';
    if (style >= 0 && style < 6)
        control += QLatin1String(words[style]);
    return control;
}

QString RTFBitFieldFromDate(const QDateTime& date)
{
    const QDateTime local = date.toLocalTime();
    const QDate day = local.date();
    const QTime time = local.time();
    const quint32 year = quint32(std::max(day.year(), 1900) - 1900) & 0x1ff;
    const quint32 weekday = quint32(day.dayOfWeek() % 7); // Sunday 0
    const quint32 bits = quint32(time.minute()) | (quint32(time.hour()) << 6) | (quint32(day.day()) << 11)
        | (quint32(day.month()) << 16) | (year << 20) | (weekday << 29);
    return QString::number(qint32(bits));
}

QDateTime dateFromRTFBitField(const QString& bitField)
{
    bool ok = false;
    const qint64 value = bitField.trimmed().toLongLong(&ok);
    if (!ok)
        return {};
    const quint32 bits = quint32(value);
    const QDate day(int((bits >> 20) & 0x1ff) + 1900, int((bits >> 16) & 0xf), int((bits >> 11) & 0x1f));
    const QTime time(int((bits >> 6) & 0x1f), int(bits & 0x3f));
    if (!day.isValid() || !time.isValid())
        return {};
    return QDateTime(day, time);
}

} // namespace JXStringRTFHelperMethods

namespace JXMutableStringRTFHelperMethods {

using platform::Range;
using rtfnotes::Edit;
using rtfnotes::findWord;

Range removeRTFItapTagsFromRange(QString& rtf, Range range)
{
    Range remaining = platform::clampRange(range, rtf.size());
    const QString word = QStringLiteral("\\itap");
    qsizetype from = remaining.location;
    while (true) {
        const Range found = findWord(rtf, word, from, remaining.max(), platform::CaseInsensitiveSearch);
        if (found.isNotFound())
            break;
        qsizetype end = found.max();
        while (end < remaining.max() && rtf.at(end).isDigit())
            ++end;
        rtf.remove(found.location, end - found.location);
        remaining.length -= end - found.location;
        // Nothing before the deleted word can match again.
        from = found.location;
    }
    return remaining;
}

} // namespace JXMutableStringRTFHelperMethods

namespace rtfnotes {

// Whether the word is the destination that opens the group ("{\word" or "{\*\word"). A word elsewhere
// is not that group's: taking the group for it would swallow whatever encloses it, the document included.
bool opensGroup(const QString& rtf, Range word, Range group)
{
    const auto skipSpaces = [&](qsizetype at) {
        while (at < word.location && (rtf.at(at) == u' ' || rtf.at(at) == u'\n' || rtf.at(at) == u'\r'))
            ++at;
        return at;
    };
    qsizetype at = skipSpaces(group.location + 1);
    if (at + 1 < word.location && rtf.at(at) == u'\\' && rtf.at(at + 1) == u'*')
        at = skipSpaces(at + 2);
    return at == word.location;
}

// Visits the group of every unescaped word in text order and puts the visitor's answer in its place.
// The visitor also gets the text since the previous group. A word whose group starts inside an earlier
// group (unbalanced input) or that does not open its group stays as it is; a word without a group ends
// the walk.
void rewriteWordGroups(QString& rtf, const QString& word,
    const std::function<QString(Range found, Range group, Range sincePreviousGroup)>& visit)
{
    QString out;
    qsizetype copied = 0;
    qsizetype position = 0;
    while (true) {
        const Range found = findWord(rtf, word, position, rtf.size());
        if (found.isNotFound())
            break;
        const Range group = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(rtf, found);
        if (group.isNotFound() || group.isEmpty())
            break;
        if (group.location < copied || !opensGroup(rtf, found, group)) {
            position = found.max();
            continue;
        }
        const QString replacement = visit(found, group, Range(copied, group.max() - copied));
        out.append(QStringView(rtf).mid(copied, group.location - copied));
        out.append(replacement);
        copied = group.max();
        position = group.max();
    }
    if (copied == 0)
        return;
    out.append(QStringView(rtf).mid(copied));
    rtf = std::move(out);
}

// Replaces each group of the word: the group's start through the end of the word by opening, and closing
// inserted after the group (closing may depend on the group); table nesting words inside go.
void convertNoteGroups(QString& rtf, const QString& word, const QString& opening,
    const std::function<QString(const QString& rtf, Range group, Range previousEnd)>& closing)
{
    rewriteWordGroups(rtf, word, [&](Range found, Range group, Range sincePreviousGroup) -> QString {
        QString body = rtf.mid(found.max(), group.max() - found.max());
        JXMutableStringRTFHelperMethods::removeRTFItapTagsFromRange(body, Range(0, body.size()));
        return opening + body + closing(rtf, group, sincePreviousGroup);
    });
}

} // namespace rtfnotes

namespace JXMutableStringRTFHelperMethods {

void convertRTFCommentsAndFootnotesToPlumenerTagsWithCommentsInline(QString& rtf, bool commentsInline)
{
    // "\plminlinenote" tells the reader that the group is a note read as text, so that the note's own
    // paragraph settings do not become those of the paragraph holding its mark.
    rtfnotes::convertNoteGroups(rtf, QStringLiteral("\\footnote"),
        QStringLiteral("{\\plminlinenote\\pard\\plain \\{\\\\PLMV_FN={"),
        [](const QString&, Range, Range) { return QStringLiteral("\\pard\\plain \\\\END_PLMV_FN\\}}"); });

    if (!commentsInline) {
        for (const auto& [word, marker] :
            {std::pair(QStringLiteral("\\atrfstart"), QStringLiteral("<<<<START_PLMV_CMMT>>>>")),
                std::pair(QStringLiteral("\\atrfend"), QStringLiteral("<<<<END_PLMV_CMMT>>>>"))}) {
            rtfnotes::rewriteWordGroups(rtf, word, [&marker](Range, Range, Range) { return marker; });
        }
    }

    const QString opening = QStringLiteral(
        "{\\plminlinenote\\\n\\pard\\plain \\{\\\\PLMV_ANNOT \\\\COLOR=\\{\\\\R=1.0\\\\G=0.0\\\\B=0.0\\} \\\\TEXT={");
    rtfnotes::convertNoteGroups(rtf, QStringLiteral("\\annotation"), opening,
        [commentsInline](const QString& text, Range group, Range sinceLastNote) {
            QString closing = QStringLiteral("\\pard\\plain \\\\END_PLMV_ANNOT\\}\\\n}");
            if (commentsInline)
                return closing;
            // The author group stands before the annotation (or inside it), never before an earlier note.
            const Range author = findWord(
                text, QStringLiteral("\\atnauthor"), sinceLastNote.location, group.max(), platform::BackwardsSearch);
            if (author.isNotFound())
                return closing;
            const Range authorGroup = StringEscapeParsing::expandedRangeToIncludeCurlyBracketsAroundRange(text, author);
            if (authorGroup.isNotFound() || authorGroup.length < 2)
                return closing;
            const QStringView groupText = QStringView(text).mid(authorGroup.location, authorGroup.length);
            if (!groupText.startsWith(QLatin1String("{\\*\\atnauthor"))
                && !groupText.startsWith(QLatin1String("{\\atnauthor")))
                return closing;
            QStringView name = QStringView(text).mid(author.max(), authorGroup.max() - 1 - author.max());
            while (!name.isEmpty() && (name.front() == u' ' || name.front() == u'\t'))
                name = name.mid(1);
            while (!name.isEmpty() && (name.back() == u' ' || name.back() == u'\t'))
                name.chop(1);
            if (!name.isEmpty())
                closing += QStringLiteral("<<!ZRT_CMMT_AUTHOR::") + name + QStringLiteral(">>");
            return closing;
        });
}

void replacePlaceholderTagsWithRTFUsingStartTagName_endTagName_startRTF_endRTF_forceParagraphStyleCode(QString& rtf,
    const QString& startTagName, const QString& endTagName, const QString& startRTF, const QString& endRTF,
    const QString& forceParagraphStyleCode)
{
    rtfnotes::replacePlaceholderRules(
        rtf, {rtfnotes::PlaceholderRule {startTagName, endTagName, startRTF, endRTF, forceParagraphStyleCode}});
}

void replacePlaceholderTagsWithRTFUsingStartTagName_endTagName_startRTF_endRTF(QString& rtf,
    const QString& startTagName, const QString& endTagName, const QString& startRTF, const QString& endRTF)
{
    replacePlaceholderTagsWithRTFUsingStartTagName_endTagName_startRTF_endRTF_forceParagraphStyleCode(
        rtf, startTagName, endTagName, startRTF, endRTF, QString());
}

void insertCommentsAndFootnotesRTFWithOptions_documentAttributes_footnoteFontTag_commentInfo_containsAnnotations_sectionFootnotesTag(
    QString& rtf, const QVariantMap& options, const QVariantMap& documentAttributes, const QString& footnoteFontTag,
    const QMap<QString, JXCommentRef>& commentInfo, bool containsAnnotations, QString* sectionFootnotesTag)
{
    using rtfnotes::PlaceholderRule;
    if (sectionFootnotesTag)
        sectionFootnotesTag->clear();
    const auto integer = [&options](const QString& key) { return options.value(key).toInt(); };
    const auto boolean = [&options](const QString& key) { return options.value(key).toBool(); };
    const QString dateGroup = boolean(JXRTFStringCommentsIncludeDate) ? QStringLiteral("{\\*\\atndate ")
            + JXStringRTFHelperMethods::RTFBitFieldFromDate(QDateTime::currentDateTime()) + u'}'
                                                                      : QString();
    const QString documentAuthor = documentAttributes.value(platform::AuthorDocumentAttribute).toString();
    const auto authorGroups = [](const QString& author) -> QString {
        return author.isEmpty()
            ? QString()
            : QStringLiteral("{\\*\\atnid ") + author + QStringLiteral("}{\\*\\atnauthor ") + author + u'}';
    };

    std::vector<PlaceholderRule> commentRules;
    for (auto it = commentInfo.cbegin(); it != commentInfo.cend(); ++it) {
        const QString& identifier = it.key();
        commentRules.push_back(PlaceholderRule {QStringLiteral("ZRT_CMMTLNK_START_TAG[") + identifier + u']',
            QStringLiteral("ZRT_CMMTLNK_END_TAG[") + identifier + u']',
            QStringLiteral("{\\*\\atrfstart <<**ZRT_atrfstart**>>}"),
            QStringLiteral("{\\*\\atrfend <<**ZRT_atrfend**>>}"), {}});
        const QString author = it.value() && !it.value()->author().isEmpty() ? it.value()->author() : documentAuthor;
        commentRules.push_back(PlaceholderRule {QStringLiteral("ZRT_CMMTTXT_START_TAG[") + identifier + u']',
            QStringLiteral("ZRT_CMMTTXT_END_TAG[") + identifier + u']',
            u'{' + authorGroups(author) + QStringLiteral("\\chatn{\\*\\annotation{\\*\\atnref <<**ZRT_atnref**>>}")
                + dateGroup + QStringLiteral("\\pard\\plain"),
            QStringLiteral("}}"), {}});
    }
    rtfnotes::replacePlaceholderRules(rtf, commentRules);

    // Anchor starts, anchor ends and references are numbered each on their own, in order of appearance.
    {
        const QString starts = QStringLiteral("<<**ZRT_atrfstart**>>");
        std::vector<Edit> edits;
        qsizetype count = 0;
        for (qsizetype at = rtf.indexOf(starts); at >= 0; at = rtf.indexOf(starts, at + starts.size()))
            edits.push_back(Edit {at, starts.size(), QString::number(++count)});
        for (const QString& other : {QStringLiteral("<<**ZRT_atrfend**>>"), QStringLiteral("<<**ZRT_atnref**>>")}) {
            qsizetype number = 0;
            for (qsizetype at = rtf.indexOf(other); at >= 0 && number < count;
                 at = rtf.indexOf(other, at + other.size()))
                edits.push_back(Edit {at, other.size(), QString::number(++number)});
        }
        rtfnotes::applyEdits(rtf, edits);
    }

    if (containsAnnotations) {
        rtfnotes::replacePlaceholderRules(rtf,
            {PlaceholderRule {QStringLiteral("ZRT_ANNOT_START_TAG"), QStringLiteral("ZRT_ANNOT_END_TAG"),
                u'{' + authorGroups(documentAuthor) + QStringLiteral("\\chatn{\\*\\annotation") + dateGroup
                    + QStringLiteral("\\pard\\plain"),
                QStringLiteral("}}"), {}}});
    }

    const QString settingsTag = QStringLiteral("<<**JX_FN_OR_ENDN_TAG**>>\\");
    const qsizetype settings = rtf.indexOf(settingsTag);
    if (settings >= 0) {
        const int footnoteStyle = integer(JXRTFStringFootnoteStyleOption);
        const int endnoteStyle = integer(JXRTFStringEndnoteStyleOption);
        const auto styleWord = [](int style, bool endnote, bool section) -> QString {
            const QString word = JXStringRTFHelperMethods::RTFFootnoteStyleControlForFootnoteStyle_isEndnote_isSection(
                style, endnote, section);
            return word.isEmpty() ? word : word + u' ';
        };
        const int restart = integer(JXRTFStringFootnoteRestartOption);
        const QString documentRestart = restart == 1 ? QStringLiteral("\\ftnrestart\\ftnrstpg ")
            : restart == 2                           ? QStringLiteral("\\ftnrestart ")
                                                     : QString();
        const QString sectionRestart = restart == 1 ? QStringLiteral("\\sftnrestart\\sftnrstpg ")
            : restart == 2                          ? QStringLiteral("\\sftnrestart ")
                                                    : QString();
        const QString section
            = sectionRestart + styleWord(footnoteStyle, false, true) + styleWord(endnoteStyle, true, true);
        rtf.replace(settings, settingsTag.size(),
            QStringLiteral("\\fet2 \\ftnbj ") + documentRestart + styleWord(footnoteStyle, false, false)
                + styleWord(endnoteStyle, true, false) + u'\n' + QStringLiteral("\\sectd ") + section);
        if (sectionFootnotesTag)
            *sectionFootnotesTag = section;
    }

    const double indentation = options.value(JXRTFStringFootnoteIndentationOption).toDouble();
    const QString indent
        = indentation > 0 ? QStringLiteral("\\fi") + QString::number(qint64(indentation * 20)) : QString();
    const double fontSize = options.contains(JXRTFStringFootnoteFontSizeOption)
        ? options.value(JXRTFStringFootnoteFontSizeOption).toDouble()
        : 12.0;
    const QString markerSize = QString::number(qint64(fontSize * 2));
    const QString alignment = [&] {
        switch (integer(JXRTFStringFootnoteAlignmentOption)) {
        case 1:
            return QStringLiteral("\\qr ");
        case 2:
            return QStringLiteral("\\qc ");
        case 3:
            return QStringLiteral("\\qj ");
        default:
            return QString();
        }
    }();
    const bool periodSpace = boolean(JXRTFStringFootnotesUsePeriodSpaceStyleOption);
    const auto noteStart = [&](bool endnote) -> QString {
        return QStringLiteral("{\\super\\chftn{\\*\\footnote") + (endnote ? QStringLiteral("\\ftnalt") : QString())
            + QStringLiteral("\\pard\\plain") + (endnote ? QStringLiteral("\\s100") : QStringLiteral("\\s99")) + indent
            + u'{' + footnoteFontTag + QStringLiteral("\\fs") + markerSize
            + (periodSpace ? QStringLiteral("\\nosupersub\\chftn .} ") : QStringLiteral("\\up0\\super\\chftn} "))
            + alignment;
    };
    const QString endnoteKeys[] = {JXRTFStringConvertInlineFootnotesToEndnotesOption,
        JXRTFStringConvertLinkedFootnotesToEndnotesOption, JXRTFStringConvertLinkedCommentsToEndnotesOption};
    std::vector<PlaceholderRule> noteRules;
    for (int kind = 1; kind <= 3; ++kind) {
        const bool endnote = boolean(endnoteKeys[kind - 1]);
        noteRules.push_back(PlaceholderRule {QStringLiteral("ZRT_FN%1_START_TAG").arg(kind),
            QStringLiteral("ZRT_FN%1_END_TAG").arg(kind), noteStart(endnote), QStringLiteral("}\\nosupersub}"),
            endnote ? QStringLiteral("\\s100") : QStringLiteral("\\s99")});
    }
    rtfnotes::replacePlaceholderRules(rtf, noteRules);
}

} // namespace JXMutableStringRTFHelperMethods
