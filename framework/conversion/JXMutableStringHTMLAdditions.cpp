/*
 * Edits HTML by searching for tag text, without building a document tree. The list repair looks
 * for a start tag that follows a closed item, asks the counting search where that list ends, and
 * moves the item's end tag there.
 */
#include "framework/conversion/JXMutableStringHTMLAdditions.h"
#include "platform/foundation/CharacterClasses.h"

namespace JXMutableStringHTMLAdditions {

void fixUpNestedHTMLLists(QString& html)
{
    fixUpNestedHTMLListsWithStartTag_endTag(html, QStringLiteral("<ol"), QStringLiteral("</ol>"));
    fixUpNestedHTMLListsWithStartTag_endTag(html, QStringLiteral("<ul"), QStringLiteral("</ul>"));
}

void fixUpNestedHTMLListsWithStartTag_endTag(QString& html, const QString& startTag, const QString& endTag)
{
    // An empty start tag would match at the same index again and again, so the loop below would
    // not end.
    if (startTag.isEmpty() || endTag.isEmpty())
        return;
    const QString itemEnd = QStringLiteral("</li>");
    qsizetype start = html.indexOf(startTag, 0, Qt::CaseInsensitive);
    while (start >= 0) {
        qsizetype before = start - 1;
        while (before >= 0 && platform::isWhitespaceOrNewline(html.at(before).unicode()))
            --before;
        if (before >= itemEnd.size() - 1
            && QStringView(html).mid(before - itemEnd.size() + 1, itemEnd.size()).compare(itemEnd, Qt::CaseInsensitive)
                == 0) {
            const std::uint64_t end = endOfHTMLListForStartTag_endTag_startTagRange(
                html, startTag, endTag, platform::Range(start, startTag.size()));
            if (end == JXHTMLListEndNotFound)
                return;
            // Inserting first, at the later place, keeps before valid: "<li>a</li><ul>...</ul>"
            // becomes "<li>a<ul>...</ul></li>". The removal shifts the start tag left, and start
            // follows it so that lists nested inside are searched next.
            html.insert(qsizetype(end), itemEnd);
            html.remove(before - itemEnd.size() + 1, itemEnd.size());
            start -= itemEnd.size();
        }
        start = html.indexOf(startTag, start + startTag.size(), Qt::CaseInsensitive);
    }
}

std::uint64_t endOfHTMLListForStartTag_endTag_startTagRange(
    const QString& html, const QString& startTag, const QString& endTag, platform::Range startTagRange)
{
    // The list's own start tag counts as open. In "<ul><ul></ul></ul>" the first end tag gives two
    // open and one closed, the second two and two, so the answer is 18.
    qsizetype open = 1;
    qsizetype closed = 0;
    qsizetype index = std::min<qsizetype>(startTagRange.max(), html.size());
    while (true) {
        const qsizetype end = html.indexOf(endTag, index, Qt::CaseInsensitive);
        if (end < 0)
            return JXHTMLListEndNotFound;
        ++closed;
        for (qsizetype found = html.indexOf(startTag, index, Qt::CaseInsensitive); found >= 0 && found < end;
             found = html.indexOf(startTag, found + startTag.size(), Qt::CaseInsensitive))
            ++open;
        index = end + endTag.size();
        if (open == closed)
            return std::uint64_t(index);
    }
}

void makeHTMLTablesFullWidth(QString& html)
{
    html.replace(QStringLiteral("<table"), QStringLiteral("<table width=\"100%\""), Qt::CaseInsensitive);
}

} // namespace JXMutableStringHTMLAdditions
