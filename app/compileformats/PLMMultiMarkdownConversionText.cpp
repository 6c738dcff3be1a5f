/*
 * Prepares attributed text for a Markdown conversion and tidies up what comes back. Internal links
 * become Markdown link syntax, comments are gathered into one marked holder text and later read
 * back from it by key, and line separators left in lists are removed. The comment writer and
 * reader depend on the same tag strings and on keys that stay unchanged between the two calls.
 */
#include "app/compileformats/PLMMultiMarkdownConversionText.h"

#include "framework/text/JXURLAdditions.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/MutableAttributedString.h"
#include "platform/text/ParagraphStyle.h"

using platform::AttributedString;
using platform::MutableAttributedString;
using platform::Range;

namespace PLMMultiMarkdownConversionText {

void mmdConvertPlumenerLinksToURLLinksForText(MutableAttributedString& text)
{
    QList<std::pair<Range, QString>> links;
    text.enumerateAttribute(
        platform::LinkAttributeName, Range(0, text.length()), {}, [&](const QVariant& value, Range range, bool&) {
            // Collected last link first, so that the edits below, made after the enumeration has
            // ended, leave the ranges still to come untouched.
            if (value.isValid() && JXURLAdditions::isPlumenerLink(value))
                links.prepend({range, JXURLAdditions::plumenerLinkUniqueID(value)});
        });
    for (const auto& [range, uniqueID] : links) {
        // A link that yields no ID keeps both its attribute and its text.
        if (uniqueID.isEmpty())
            continue;
        text.removeAttribute(platform::LinkAttributeName, range);
        text.replaceCharacters(Range(range.max(), 0), QStringLiteral("](plumlnk://%1)").arg(uniqueID));
        text.replaceCharacters(Range(range.location, 0), QStringLiteral("["));
    }
}

AttributedString mmdCommentsTextHolderFromCommentsInfo(const CommentsInfo& comments)
{
    MutableAttributedString holder;
    holder.beginEditing();
    for (const auto& [key, comment] : comments) {
        if (!comment)
            continue;
        if (holder.length() > 0)
            holder.append(AttributedString(QStringLiteral("\n")));
        holder.append(AttributedString(QStringLiteral("(!::COMMENT::%1::)\n").arg(key)));
        holder.append(comment->text());
        holder.append(AttributedString(QStringLiteral("\n(!::ENDCOMMENT::)")));
    }
    holder.endEditing();
    return AttributedString(holder);
}

void mmdUpdateCommentsInInfo_fromCommentsTextHolder(const CommentsInfo& comments, const AttributedString& holder)
{
    static const QString endTag = QStringLiteral("(!::ENDCOMMENT::)");
    const QString& string = holder.string();
    const auto isSpace = [](QChar c) { return c.isSpace() || c == QChar(0x2028); };
    for (const auto& [key, comment] : comments) {
        const QString startTag = QStringLiteral("(!::COMMENT::%1::)").arg(key);
        const qsizetype start = string.indexOf(startTag);
        // A comment whose tags did not come back keeps the text it had.
        if (start < 0 || !comment)
            continue;
        qsizetype from = start + startTag.length();
        qsizetype to = string.indexOf(endTag, from);
        if (to < 0)
            continue;
        // This takes the newlines the writer put around the text, along with any other white space
        // at its ends; a blank comment shrinks to an empty range.
        while (from < to && isSpace(string.at(from)))
            ++from;
        while (to > from && isSpace(string.at(to - 1)))
            --to;
        // The info is const but holds pointers, so the caller's own comment objects change.
        comment->setText(holder.attributedSubstring(Range(from, to - from)));
    }
}

void removeBlankLinesFromListsAfterMMDConversionInText(MutableAttributedString& text)
{
    // Going backwards keeps earlier positions valid and lets a run of separators before one
    // newline vanish one by one. At 0 the loop has to stop by itself, because lastIndexOf reads a
    // start of -1 as the end of the string.
    for (qsizetype at = text.string().lastIndexOf(QStringLiteral("\u2028\n")); at >= 0;
         at = at > 0 ? text.string().lastIndexOf(QStringLiteral("\u2028\n"), at - 1) : -1) {
        const QVariant style = text.attribute(platform::ParagraphStyleAttributeName, at);
        // Only the separator goes; the newline after it stays and still ends the list paragraph.
        if (style.isValid() && !style.value<platform::ParagraphStyle>().textLists().isEmpty())
            text.deleteCharacters(Range(at, 1));
    }
}

} // namespace PLMMultiMarkdownConversionText
