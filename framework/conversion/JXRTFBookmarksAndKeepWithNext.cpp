#include "framework/conversion/JXBatchedTextEdits.h"
#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFSteps.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXStringRTFHelperMethods.h"
#include "framework/foundation/JXStringAdditions.h"
#include "framework/foundation/StringEscapeParsing.h"
#include "framework/text/JXTextAttributes.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/ParagraphStyle.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QStringView>
#include <algorithm>
#include <cstring>
#include <vector>

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace rtfbookmarks {

const QString keepWithNextTag = QStringLiteral("<$--PLM_KEEP_WITH_NEXT-->");
const QString splittableTag = QStringLiteral("<$--KWN_SPLITTABLE-->");
const QString keepWithNextEndsTag = QStringLiteral("<$--PLM_KEEP_WITH_NEXT_ENDS-->");
const QString widowTag = QStringLiteral("<<**JX_WIDOW_ORPHAN_TAG**>>");

// Walks the runs of a name-valued attribute and encloses each in the start and end tags made for its name.
void encloseNamedRuns(MutableAttributedString& copy, const QString& attribute,
    const std::function<QString(const QString&)>& startTag, const std::function<QString(const QString&)>& endTag)
{
    std::vector<JXBatchedTextEdits::Replacement> edits;
    qsizetype position = 0;
    while (position < copy.length()) {
        Range run;
        const QVariant value = copy.attribute(attribute, position, &run, Range(position, copy.length() - position));
        position = run.location + run.length;
        const QString name = value.typeId() == QMetaType::QString ? value.toString() : QString();
        if (name.isEmpty())
            continue;
        // The end tag takes the attributes of the text before it, the start tag those of the run's start.
        JXExtendedRTFSteps::appendInsertion(edits, run.location,
            AttributedString(
                startTag(name), JXExtendedRTFSteps::attributesWithoutAttachmentsAtIndex(copy, run.location)));
        JXExtendedRTFSteps::appendInsertion(
            edits, position, AttributedString(endTag(name), copy.attributesAtIndex(position - 1)));
    }
    JXBatchedTextEdits::replaceRangesAdoptingRebuiltText(copy, edits);
}

} // namespace rtfbookmarks

using namespace rtfbookmarks;

QString JXAttributedStringAdditions::RTFBookmarkNameForString(const QString& source)
{
    QString name = JXStringAdditions::stringWithoutAccentsAndSpecialCharacters(source);
    for (QChar& c : name)
        if (c.isSpace())
            c = u'_';
    while (name.contains(QStringLiteral("__")))
        name.replace(QStringLiteral("__"), QStringLiteral("_"));
    if (platform::UserDefaults::standard().boolForKey(JXRTFRemoveUnderscoresInRTFBookmarks))
        name.remove(u'_');
    if (!name.isEmpty() && name.size() <= 30)
        return name;
    // Names that clean to nothing or share their start would point page references at no or the wrong
    // bookmark: a digest of the source keeps them apart, the same for every call.
    const QByteArray digest = QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Sha1).toHex();
    name = name.left(21) + u'_' + QString::fromLatin1(digest.left(8));
    if (!name.at(0).isLetter())
        name.prepend(u'B');
    return name;
}

void JXExtendedRTFSteps::insertBookmarkAndPageReferenceTags(MutableAttributedString& copy)
{
    encloseNamedRuns(
        copy, JXRTFBookmarkAttributeName,
        [](const QString& name) {
            return QStringLiteral("<<**JX_BK_MK_START_TAG:<<%1>>:JX_BK_MARK_START_TAG>>").arg(name);
        },
        [](const QString& name) {
            return QStringLiteral("<<**JX_BK_MK_END_TAG:<<%1>>:JX_BK_MARK_END_TAG>>").arg(name);
        });
    encloseNamedRuns(
        copy, JXRTFPageRefFieldAttributeName,
        [](const QString& name) {
            return QStringLiteral("<<**JX_PAGEREF_START_TAG:<<%1>>:JX_PAGEREF_START_TAG>>").arg(name);
        },
        [](const QString&) { return QStringLiteral("<<**JX_PAGEREF_END_TAG**>>"); });
}

void JXExtendedRTFSteps::insertKeepWithNextTags(
    MutableAttributedString& copy, const platform::Attributes& attributesBeforeText, const AttributedString& leading)
{
    bool carries = false;
    copy.enumerateAttribute(
        JXKeepWithNextAttributeName, Range(0, copy.length()), {}, [&](const QVariant& value, Range, bool& stop) {
            if (value.isValid())
                carries = stop = true;
        });
    if (!carries) {
        if (!leading.isEmpty())
            copy.insert(leading, 0);
        return;
    }
    // Titles carry keep-with-next, so a long book has thousands of these: the tags are collected over the
    // unchanged copy and put in with one rebuild.
    std::vector<JXBatchedTextEdits::Replacement> edits;
    const QString text = copy.string();
    const QString ends = keepWithNextEndsTag + u'\n';
    // Where the last "ends" line went in, and its attributes: a kept paragraph right after it follows that line.
    qsizetype endsLineAt = -1;
    platform::Attributes endsLineAttributes;
    qsizetype position = 0;
    while (position < text.size()) {
        const platform::ParagraphBounds bounds = platform::paragraphBounds(text, Range(position, 0));
        position = bounds.end;
        if (bounds.contentsEnd == bounds.start)
            continue;
        const platform::Attributes attributes = attributesWithoutAttachmentsAtIndex(copy, bounds.start);
        const auto style = attributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
        const int keep = attributes.value(JXKeepWithNextAttributeName).toInt();
        if (keep == 0 || !style.textLists().isEmpty() || !style.textBlocks().isEmpty())
            continue;
        const QString tag = keep == 2 ? keepWithNextTag + splittableTag : keepWithNextTag;
        appendInsertion(edits, bounds.start, AttributedString(tag, attributes));
        if (bounds.end >= text.size())
            continue;
        // The line is deleted from the RTF, but its formatting words take the text back to what the group's
        // end restores: the formatting before the paragraph.
        platform::Attributes endAttributes;
        if (bounds.start == endsLineAt) {
            endAttributes = endsLineAttributes;
            endAttributes.remove(platform::AttachmentAttributeName);
        } else {
            endAttributes
                = bounds.start > 0 ? attributesWithoutAttachmentsAtIndex(copy, bounds.start - 1) : attributesBeforeText;
        }
        auto plainStyle = endAttributes.value(platform::ParagraphStyleAttributeName).value<platform::ParagraphStyle>();
        plainStyle.setTextLists({});
        plainStyle.setTextBlocks({});
        plainStyle.setLineHeightMultiple(1000);
        endAttributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(plainStyle));
        endAttributes.remove(JXParagraphStyleIDAttributeName);
        appendInsertion(edits, bounds.end, AttributedString(ends, endAttributes));
        endsLineAt = bounds.end;
        endsLineAttributes = endAttributes;
    }
    prependLeading(edits, leading);
    JXBatchedTextEdits::replaceRangesAdoptingRebuiltText(copy, edits);
}

void JXExtendedRTFSteps::insertWidowTagLine(MutableAttributedString& copy, const platform::Attributes& tagAttributes)
{
    copy.insert(widowTagLine(tagAttributes), 0);
}

AttributedString JXExtendedRTFSteps::widowTagLine(const platform::Attributes& tagAttributes)
{
    return AttributedString(widowTag + u'\n', tagAttributes);
}

void JXExtendedRTFSteps::replaceWidowTag(QString& rtf)
{
    const QString tag = widowTag + u'\\';
    const qsizetype at = rtf.indexOf(tag);
    if (at >= 0)
        rtf.replace(at, tag.size(), QStringLiteral("\\widowctrl "));
}

void JXExtendedRTFSteps::replaceBookmarkAndPageReferenceTags(QString& rtf)
{
    const std::pair<QString, QString> replacements[] = {
        {QStringLiteral("<<**JX_BK_MK_START_TAG:<<"), QStringLiteral("{\\*\\bkmkstart ")},
        {QStringLiteral(">>:JX_BK_MARK_START_TAG>>"), QStringLiteral("}")},
        {QStringLiteral("<<**JX_BK_MK_END_TAG:<<"), QStringLiteral("{\\*\\bkmkend ")},
        {QStringLiteral(">>:JX_BK_MARK_END_TAG>>"), QStringLiteral("}")},
        {QStringLiteral("<<**JX_PAGEREF_START_TAG:<<"), QStringLiteral("{\\field {\\*\\fldinst {PAGEREF ")},
        {QStringLiteral(">>:JX_PAGEREF_START_TAG>>"), QStringLiteral(" \\\\h}}{\\fldrslt ")},
        {QStringLiteral("<<**JX_PAGEREF_END_TAG**>>"), QStringLiteral("}}")},
    };
    for (const auto& [tag, replacement] : replacements)
        replaceAll(rtf, tag, replacement);
}

namespace {

// The RTF paragraph at the place of a removed tag: the text built so far followed by the rest of the source.
// The paragraph runs from the start of the line holding the place to the first later line that ends in an
// unescaped backslash, the end returned just after that backslash (-1 when no line does).
qsizetype keptParagraphEnd(const QString& built, QStringView rest, qsizetype* lineStartOut)
{
    const qsizetype size = built.size() + rest.size();
    const qsizetype at = built.size();
    if (at >= size)
        return -1;
    auto charAt = [&](qsizetype index) { return index < at ? built.at(index) : rest.at(index - at); };
    qsizetype start = at;
    while (start > 0 && !platform::isParagraphSeparator(charAt(start - 1)))
        --start;
    *lineStartOut = start;
    qsizetype lineStart = start;
    qsizetype scan = at;
    while (lineStart < size) {
        qsizetype contentsEnd = scan;
        while (contentsEnd < size && !platform::isParagraphSeparator(charAt(contentsEnd)))
            ++contentsEnd;
        const qsizetype last = contentsEnd - 1;
        if (last >= lineStart && charAt(last) == u'\\' && (last == lineStart || charAt(last - 1) != u'\\'))
            return last + 1;
        qsizetype lineEnd = contentsEnd;
        if (lineEnd < size)
            lineEnd += charAt(lineEnd) == u'\r' && lineEnd + 1 < size && charAt(lineEnd + 1) == u'\n' ? 2 : 1;
        if (lineEnd <= lineStart)
            break;
        lineStart = scan = lineEnd;
    }
    return -1;
}

// The lines holding an "ends" tag removed in one walk.
QString withoutKeepWithNextEndsLines(const QString& rtf)
{
    qsizetype at = rtf.indexOf(keepWithNextEndsTag);
    if (at < 0)
        return rtf;
    QString result;
    result.reserve(rtf.size());
    qsizetype copied = 0;
    for (; at >= 0; at = rtf.indexOf(keepWithNextEndsTag, copied)) {
        // The line starts after the last line end before the tag, or where the text after the last removed
        // line starts.
        const qsizetype newline = QStringView(rtf).mid(copied, at - copied).lastIndexOf(u'\n');
        const qsizetype lineStart = newline < 0 ? copied : copied + newline + 1;
        const qsizetype lineEnd = rtf.indexOf(u'\n', at);
        result += QStringView(rtf).mid(copied, lineStart - copied);
        copied = lineEnd < 0 ? rtf.size() : lineEnd + 1;
    }
    result += QStringView(rtf).mid(copied);
    return result;
}

} // namespace

void JXExtendedRTFSteps::wrapKeepWithNextParagraphs(QString& rtf)
{
    // One walk that builds the result: each kept paragraph is looked for in the text as wrapped so far (the
    // result) followed by the rest of the source, which is where a tag-by-tag edit would look.
    qsizetype at = rtf.indexOf(keepWithNextTag);
    if (at >= 0) {
        QString result;
        result.reserve(rtf.size() + rtf.size() / 8);
        qsizetype copied = 0;
        for (; at >= 0; at = rtf.indexOf(keepWithNextTag, copied)) {
            QString prefix = QStringLiteral("{\\keepn\\keep ");
            qsizetype length = keepWithNextTag.size();
            if (QStringView(rtf).mid(at + length).startsWith(splittableTag)) {
                length += splittableTag.size();
                prefix = QStringLiteral("{\\keepn ");
            }
            result += QStringView(rtf).mid(copied, at - copied);
            copied = at + length;
            qsizetype lineStart = 0;
            const QStringView rest = QStringView(rtf).mid(copied);
            const qsizetype end = keptParagraphEnd(result, rest, &lineStart);
            if (end < 0)
                continue;
            const qsizetype taken = end - result.size();
            result.insert(lineStart, prefix);
            result += rest.left(taken);
            result += QStringLiteral("par}");
            copied += taken;
        }
        result += QStringView(rtf).mid(copied);
        rtf = result;
    }
    rtf = withoutKeepWithNextEndsLines(rtf);
}

void JXExtendedRTFSteps::replaceUnescaped(
    QString& text, const QString& target, const QString& replacement, bool caseSensitive)
{
    const platform::StringCompareOptions options = caseSensitive ? 0u : unsigned(platform::CaseInsensitiveSearch);
    qsizetype from = 0;
    while (from <= text.size()) {
        const Range found = StringEscapeParsing::rangeOfUnescapedString_options_range(
            text, target, options, Range(from, text.size() - from));
        if (found.location == platform::Range::NotFound || found.length == 0)
            return;
        text.replace(found.location, found.length, replacement);
        from = found.location + replacement.size();
    }
}

void JXExtendedRTFSteps::replaceAll(QString& text, const QString& target, const QString& replacement)
{
    qsizetype at = target.isEmpty() ? -1 : text.indexOf(target);
    if (at < 0)
        return;
    // QString::replace moves the rest of the text once per thousand matches, and a book's RTF holds tens of
    // thousands of tags. A replacement no longer than its target is written over the text as the search goes
    // (never past where it reads), so not even a new buffer is needed.
    if (replacement.size() <= target.size()) {
        QChar* data = text.data();
        qsizetype written = at;
        qsizetype copied = at;
        for (; at >= 0; at = text.indexOf(target, copied)) {
            if (at > copied && written != copied)
                std::memmove(data + written, data + copied, size_t(at - copied) * sizeof(QChar));
            written += at - copied;
            std::copy(replacement.cbegin(), replacement.cend(), data + written);
            written += replacement.size();
            copied = at + target.size();
        }
        const qsizetype rest = text.size() - copied;
        if (rest > 0 && written != copied)
            std::memmove(data + written, data + copied, size_t(rest) * sizeof(QChar));
        text.truncate(written + rest);
        return;
    }
    QString built;
    built.reserve(text.size() + (replacement.size() - target.size()) * 64);
    qsizetype copied = 0;
    for (; at >= 0; at = text.indexOf(target, copied)) {
        built.append(QStringView(text).mid(copied, at - copied));
        built.append(replacement);
        copied = at + target.size();
    }
    built.append(QStringView(text).mid(copied));
    text = std::move(built);
}

bool JXExtendedRTFSteps::containsUnescaped(const QString& text, const QString& target, bool caseSensitive)
{
    const platform::StringCompareOptions options = caseSensitive ? 0u : unsigned(platform::CaseInsensitiveSearch);
    return StringEscapeParsing::rangeOfUnescapedString_options(text, target, options).location
        != platform::Range::NotFound;
}

platform::Attributes JXExtendedRTFSteps::attributesWithoutAttachmentsAtIndex(
    const AttributedString& text, qsizetype index)
{
    if (index < 0 || index >= text.length())
        return {};
    platform::Attributes attributes = text.attributesAtIndex(index);
    attributes.remove(platform::AttachmentAttributeName);
    return attributes;
}

void JXExtendedRTFSteps::appendInsertion(
    std::vector<JXBatchedTextEdits::Replacement>& edits, qsizetype at, const AttributedString& inserted)
{
    if (!edits.empty() && edits.back().first.location == at && edits.back().first.length == 0) {
        MutableAttributedString joined(edits.back().second);
        joined.append(inserted);
        edits.back().second = joined;
        return;
    }
    edits.emplace_back(Range(at, 0), inserted);
}

void JXExtendedRTFSteps::prependLeading(
    std::vector<JXBatchedTextEdits::Replacement>& edits, const AttributedString& leading)
{
    if (!leading.isEmpty())
        edits.emplace(edits.begin(), Range(0, 0), leading);
}
