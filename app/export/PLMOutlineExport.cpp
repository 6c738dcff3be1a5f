/*
 * Turns binder items into OPML text and encodes outliner text for separated values files; nothing
 * here writes to disk, callers get bytes or strings back. For OPML, items nested under other
 * chosen items are dropped first, then the rest are written recursively with their children, and
 * the finished string becomes UTF-8 at the end. Titles and notes are escaped on the way, by one
 * routine for attributes and a simpler one for element text. The separated values side maps tags
 * to separators and extensions, and looks characters up in tables made from the code pages.
 */
#include "app/export/PLMOutlineExport.h"

#include "app/export/PLMFilesExport.h"

#include "framework/foundation/JXStringUtilities.h"
#include "platform/foundation/Localized.h"
#include "platform/text/io/RtfCodePages.h"

#include <QHash>
#include <QLocale>
#include <QStringBuilder>
#include <QTimeZone>

namespace {

// A root folder gets no note, whatever the type. Type 1 falls through to the synopsis along with
// unknown values; the caller turns type 0 away before this is reached.
QString OPMLNoteForItem(PLMExportProjectPort& project, const PLMBinderDocumentPointer& item, qint64 notesType)
{
    if (project.isRootFolder(item))
        return QString();
    if (notesType == 2)
        return project.textString(item);
    if (notesType == 3)
        return project.notesString(item);
    return project.synopsisString(item);
}

// Writes the item and then, one level deeper, all its descendants, whether or not they were
// selected. The indent is two spaces per level: top items come in at depth 2, so they stand four
// spaces in, under the body element.
void appendOPMLOutline(
    QString& xml, PLMExportProjectPort& project, const PLMBinderDocumentPointer& item, qint64 notesType, int depth)
{
    const QString indent(depth * 2, u' ');
    xml += indent % QStringLiteral("<outline text=\"")
        % PLMOutlineExport::escapedAttributeValue(JXStringUtilities::validXMLString(project.displayTitle(item))) % u'"';
    if (notesType != 0) {
        // The text passes through validXMLString before it is escaped, so that the filter sees the
        // raw characters and not the references. An empty note leaves the attribute out
        // altogether.
        const QString note = JXStringUtilities::validXMLString(OPMLNoteForItem(project, item, notesType));
        if (!note.isEmpty())
            xml += QStringLiteral(" _note=\"") % PLMOutlineExport::escapedAttributeValue(note) % u'"';
    }
    const PLMBinderDocumentList children = item->binderChildren();
    if (children.isEmpty()) {
        xml += QStringLiteral("/>\n");
        return;
    }
    xml += QStringLiteral(">\n");
    for (const PLMBinderDocumentPointer& child : children)
        appendOPMLOutline(xml, project, child, notesType, depth + 1);
    xml += indent % QStringLiteral("</outline>\n");
}

QString OPMLEscapedText(const QString& text)
{
    QString escaped = text;
    // The ampersand has to go first: were "<" replaced before it, the "&" of "&lt;" would be
    // escaped again and give "&amp;lt;".
    escaped.replace(u'&', QStringLiteral("&amp;"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
    return escaped;
}

// The byte of every character the single-byte code page holds, from the code page's own decoding.
QHash<char16_t, char> singleByteCodePageTable(int codePage)
{
    QHash<char16_t, char> table;
    platform::RtfCodePages pages;
    for (int byte = 0; byte < 256; ++byte) {
        const char c = char(byte);
        QString decoded;
        pages.decode(codePage, &c, 1, decoded);
        // Bytes that decode to nothing, to several characters or to the replacement character are
        // left out. When two bytes give the same character the lower one is kept.
        if (decoded.size() == 1 && decoded.at(0) != QChar::ReplacementCharacter
            && !table.contains(decoded.at(0).unicode()))
            table.insert(decoded.at(0).unicode(), c);
    }
    return table;
}

} // namespace

QString PLMOutlineExport::escapedAttributeValue(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    // A single pass, so the ampersands put in are not escaped again. XML parsers turn raw tabs and
    // line breaks in an attribute into spaces, hence the numeric references.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        case u'\'':
            escaped += QStringLiteral("&apos;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        case u'\n':
            escaped += QStringLiteral("&#10;");
            break;
        case u'\r':
            escaped += QStringLiteral("&#13;");
            break;
        case u'\t':
            escaped += QStringLiteral("&#9;");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString PLMOutlineExport::RFC822StringFromDate(const QDateTime& date)
{
    const QLocale c = QLocale::c();
    // Minutes east of UTC. The sign is written separately and the digits come from the absolute
    // value: 330 gives "+0530" and -210 gives "-0330".
    const int offset = date.offsetFromUtc() / 60;
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                             .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                             .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    return c.toString(date, QStringLiteral("ddd, dd MMM yyyy HH:mm:ss")) + u' ' + zone;
}

QByteArray PLMOutlineExport::OPMLDataForBinderDocuments_title_notesType_date(PLMExportProjectPort& project,
    const PLMBinderDocumentList& items, const QString& title, qint64 notesType, const QDateTime& date)
{
    // Without this, an item selected together with its parent would appear twice, once on its own
    // and once among the parent's children.
    const PLMBinderDocumentList unique
        = PLMFilesExport::uniqueBinderDocumentsFromArray_totalDocumentCount(items, nullptr);
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"1.0\">\n  <head>\n")
        % QStringLiteral("    <title>") % OPMLEscapedText(JXStringUtilities::validXMLString(title))
        % QStringLiteral("</title>\n    <dateCreated>") % RFC822StringFromDate(date)
        % QStringLiteral("</dateCreated>\n  </head>\n  <body>\n");
    for (const PLMBinderDocumentPointer& item : unique)
        appendOPMLOutline(xml, project, item, notesType, 2);
    xml += QStringLiteral("  </body>\n</opml>\n");
    return xml.toUtf8();
}

PLMOutlineExport::SeparatedValuesType PLMOutlineExport::separatedValuesTypeForTag(qint64 tag)
{
    if (tag == 0)
        return {QStringLiteral(","), QStringLiteral("csv")};
    if (tag == 1)
        return {QStringLiteral("\t"), QStringLiteral("tsv")};
    return {QStringLiteral(";"), QStringLiteral("txt")};
}

QString PLMOutlineExport::encodingNameForTag(qint64 tag)
{
    if (tag == 1)
        return platform::localized("Mac OS Roman");
    if (tag == 2)
        return platform::localized("Windows Latin 1");
    return platform::localized("UTF-8");
}

std::optional<QByteArray> PLMOutlineExport::encodedText_encodingTag(const QString& text, qint64 tag, QChar* unwritable)
{
    if (tag != 1 && tag != 2)
        return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
    // Both tables are built on the first call that asks for either encoding, then kept. The same
    // character can have a different byte in each: "é" (U+00E9) is 0x8E in Mac OS Roman and 0xE9
    // in Windows Latin 1.
    static const QHash<char16_t, char> macRoman = singleByteCodePageTable(10000);
    static const QHash<char16_t, char> windowsLatin = singleByteCodePageTable(1252);
    const QHash<char16_t, char>& table = tag == 1 ? macRoman : windowsLatin;
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes.append(char(c.unicode()));
            continue;
        }
        const auto found = table.constFind(c.unicode());
        // One missing character gives up the whole text instead of putting in a substitute. The
        // caller may pass null when it need not know which character it was.
        if (found == table.cend()) {
            if (unwritable)
                *unwritable = c;
            return std::nullopt;
        }
        bytes.append(*found);
    }
    return bytes;
}
