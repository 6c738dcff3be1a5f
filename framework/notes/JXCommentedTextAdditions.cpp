/*
 * Reads and searches the comments hanging on a text's anchors, and turns comment links back into
 * anchors after loading. Reading and searching share one walk over the comment runs, while a
 * storage that keeps its own comment list is recognised by a cast and treated differently. The
 * loader goes the other way: it matches link IDs against a dictionary of comments and replaces
 * each link with the comment attribute.
 */
#include "JXCommentedTextAdditions.h"

#include "framework/foundation/JXStringAdditions.h"
#include "framework/text/JXTextStorageProtocols.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"

#include <QUrl>

using platform::AttributedString;
using platform::Range;

namespace commentedtext {

// The comment runs of the text within the range, as longest runs, in order.
QList<std::pair<Range, JXCommentRef>> commentRuns(const AttributedString& text, Range range)
{
    QList<std::pair<Range, JXCommentRef>> runs;
    // Clamping lets callers pass a range that reaches past the end of the text.
    text.enumerateAttribute(JXCommentAttributeName, platform::clampRange(range, text.length()),
        platform::EnumerationOption::None, [&](const QVariant& value, Range run, bool&) {
            // Runs without a comment give a null object and are dropped, so callers can use each
            // listed comment without a null test.
            if (JXCommentRef comment = platform::identityObject<JXComment>(value))
                runs.append({run, std::move(comment)});
        });
    return runs;
}

// A link value as text: a URL's full form, or the string itself; empty for anything else.
QString linkText(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QUrl>())
        return value.toUrl().toString(QUrl::FullyEncoded);
    if (value.metaType() == QMetaType::fromType<QString>())
        return value.toString();
    // An empty string fails the prefix test in loadCommentsFromDictionary, so a link of another
    // type is left alone there.
    return QString();
}

QString allComments(const AttributedString& text, const JXCommentedTextStorageMethods* storage)
{
    QStringList texts;
    // The storage's list keeps comments without text, so "a", an empty one and "b" give an empty
    // line in the middle; the walk over anchors below gives just "a" and "b".
    if (storage) {
        for (const JXCommentRef& comment : storage->comments())
            texts.append(comment->string());
        return texts.join(QLatin1Char('\n'));
    }
    for (const auto& [run, comment] : commentRuns(text, Range(0, text.length()))) {
        if (!comment->string().isEmpty())
            texts.append(comment->string());
    }
    return texts.join(QLatin1Char('\n'));
}

Range find(const AttributedString& text, const JXCommentedTextStorageMethods* storage, const QString& string,
    platform::StringCompareOptions options, Range range, bool loosePunctuation, bool includeComments)
{
    // Searched in every case, since this match is both the fallback and what a comment match is
    // compared with.
    const Range textMatch = JXStringAdditions::rangeOfString_options_range_loosePunctuation(
        text.string(), string, options, range, loosePunctuation);
    if (!includeComments || !storage)
        return textMatch;
    Range anchorMatch = Range::notFound();
    for (const auto& [run, comment] : commentRuns(text, range)) {
        const QString& commentText = comment->string();
        // The range limits which anchors are visited, not the comment text, which is searched
        // whole. The position found there means nothing in the body, so the anchor's run stands in
        // for it.
        const Range found = JXStringAdditions::rangeOfString_options_range_loosePunctuation(
            commentText, string, options, Range(0, commentText.size()), loosePunctuation);
        if (!found.isNotFound()) {
            anchorMatch = run;
            break;
        }
    }
    if (anchorMatch.isNotFound())
        return textMatch;
    // An anchor {5, 4} beats a text match at 7 but loses to one at 2. A missing text match is
    // tested first because its location cannot be compared.
    if (textMatch.isNotFound() || anchorMatch.location <= textMatch.location)
        return anchorMatch;
    return textMatch;
}

} // namespace commentedtext

namespace JXAttributedStringCommentedTextAdditions {

QString allCommentsAsString(const AttributedString& text)
{
    return commentedtext::allComments(text, nullptr);
}

QString allCommentsAsString(const platform::MutableAttributedString& text)
{
    // The cast gives null for ordinary mutable text, which then takes the anchor walk. The
    // overload is chosen by the declared type, so a storage passed as a const AttributedString& is
    // treated as plain text.
    return commentedtext::allComments(text, dynamic_cast<const JXCommentedTextStorageMethods*>(&text));
}

Range rangeOfString_options_range_loosePunctuation_includeComments(const AttributedString& text, const QString& string,
    platform::StringCompareOptions options, Range range, bool loosePunctuation, bool includeComments)
{
    return commentedtext::find(text, nullptr, string, options, range, loosePunctuation, includeComments);
}

Range rangeOfString_options_range_loosePunctuation_includeComments(const platform::MutableAttributedString& text,
    const QString& string, platform::StringCompareOptions options, Range range, bool loosePunctuation,
    bool includeComments)
{
    return commentedtext::find(text, dynamic_cast<const JXCommentedTextStorageMethods*>(&text), string, options, range,
        loosePunctuation, includeComments);
}

} // namespace JXAttributedStringCommentedTextAdditions

namespace JXTextStorageCommentedTextStorageAdditions {

void loadCommentsFromDictionary(platform::MutableAttributedString& text, const JXCommentsInfo& comments)
{
    // Identifiers are UUIDs, which compare without regard to case: a link that went through a URL may
    // come back with its ID in lower case.
    QHash<QString, JXCommentRef> byFoldedID;
    // IDs that differ only in case share one entry here, and the last in key order stays.
    for (auto entry = comments.cbegin(); entry != comments.cend(); ++entry)
        byFoldedID.insert(entry.key().toUpper(), entry.value());

    // Runs are gathered first and changed afterwards, so the attributes are not altered while they
    // are being enumerated.
    QList<std::pair<Range, JXCommentRef>> anchors;
    text.enumerateAttribute(platform::LinkAttributeName, Range(0, text.length()), platform::EnumerationOption::None,
        [&](const QVariant& value, Range run, bool&) {
            const QString link = commentedtext::linkText(value);
            if (!link.startsWith(JXCommentLinkPrefix))
                return;
            const QString uniqueID = link.mid(JXCommentLinkPrefix.size());
            // The exact ID is tried first, so the folded table cannot override a precise match.
            JXCommentRef comment = comments.value(uniqueID);
            if (!comment)
                comment = byFoldedID.value(uniqueID.toUpper());
            // A null comment is kept in the list on purpose: its link still has to be removed
            // below.
            anchors.append({run, comment});
        });
    if (anchors.isEmpty())
        return;
    text.beginEditing();
    for (const auto& [run, comment] : anchors) {
        // The link must go before the comment is added. A storage that completes the comment with
        // its own link would lose that link if the order were reversed.
        text.removeAttribute(platform::LinkAttributeName, run);
        if (comment)
            text.addAttribute(JXCommentAttributeName, platform::identityValue(comment), run);
    }
    text.endEditing();
}

} // namespace JXTextStorageCommentedTextStorageAdditions
