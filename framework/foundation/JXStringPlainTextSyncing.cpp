/*
 * Rewrites the paragraph breaks of a plain text by collecting its non-empty paragraphs and joining
 * them with a separator, which is all that the three conversions differ in. A separate function
 * escapes text for XML.
 */
#include "JXStringPlainTextSyncing.h"

#include "JXStringUtilities.h"
#include "platform/foundation/CharacterClasses.h"
#include "platform/foundation/xml/XMLNode.h"

namespace JXStringPlainTextSyncing {

namespace {

// The separator goes between paragraphs, not before the first or after the last: "a", two empty
// lines and "b" give "a", one separator, "b". A paragraph of spaces has a length and is kept.
QString joinedNonEmptyParagraphs(const QString& text, const QString& separator)
{
    QString result;
    bool first = true;
    for (const platform::Range& paragraph : platform::paragraphContentRanges(text)) {
        if (paragraph.length == 0)
            continue;
        if (!first)
            result += separator;
        result += QStringView(text).mid(paragraph.location, paragraph.length);
        first = false;
    }
    return result;
}

} // namespace

QString stringByRemovingExtraNewlines(const QString& text)
{
    return joinedNonEmptyParagraphs(text, QStringLiteral("\n"));
}

QString stringByReplacingNewlinesWithSpaces(const QString& text)
{
    return joinedNonEmptyParagraphs(text, QStringLiteral(" "));
}

QString stringByInsertingExtraNewlines(const QString& text)
{
    return joinedNonEmptyParagraphs(text, QStringLiteral("\n\n"));
}

QString xmlFriendlyString(const QString& text)
{
    if (text.isEmpty())
        return text;
    // The element text exactly as the XML writer puts it between an element's tags.
    return platform::XMLNode::text(JXStringUtilities::validXMLString(text)).XMLString();
}

} // namespace JXStringPlainTextSyncing
