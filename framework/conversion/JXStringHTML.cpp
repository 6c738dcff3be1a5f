/*
 * Turns plain text into HTML in two independent ways. One lets the platform's HTML writer produce
 * a whole document and cuts the converted text out between two marker strings. The other replaces
 * characters with named references from a fixed table and leaves characters outside the table as
 * they are. The table is also handed out as a list, whose order matters to anyone who applies it
 * one entry after another.
 */
#include "framework/conversion/JXStringHTML.h"
#include "platform/text/AttributedString.h"
#include "platform/text/io/DocumentAttributes.h"
#include "platform/text/io/HtmlWriter.h"

#include <QVariantMap>
#include <iterator>

namespace JXStringHTML {

// The writer answers a full document, so the text is wrapped in markers that show where its
// converted form begins and ends. When the writer answers nothing or the markers cannot be found
// in order, the text comes back unconverted, so a caller cannot tell a failure from text that
// needed no change.
QString HTMLCompatibleString(const QString& text)
{
    // The markers hold no character that HTML has to escape, so they can be searched for in the
    // output as they are.
    const QString start = QStringLiteral("[!!!STRING_START!!!]");
    const QString end = QStringLiteral("[!!!STRING_END!!!]");
    const platform::AttributedString marked(start + text + end);
    // The encoding number asked for here and the fromUtf8 call that reads the bytes have to agree.
    const QVariantMap attributes {{platform::DocumentTypeDocumentAttribute, platform::HTMLTextDocumentType},
        {platform::CharacterEncodingDocumentAttribute, 4}};
    const QByteArray data = platform::HtmlWriter::write(marked, attributes);
    if (data.isEmpty())
        return text;
    const QString html = QString::fromUtf8(data);
    const qsizetype first = html.indexOf(start);
    const qsizetype last = html.indexOf(end);
    // Also catches a missing end marker, whose -1 is below any start. Empty text passes, as the
    // end marker then follows the start marker directly, and gives an empty string.
    if (first < 0 || last < first + start.size())
        return text;
    // The start marker is 20 characters long. For "a<b" with the marker at 100, "a&lt;b" begins at
    // 120 and the end marker is at 126, so 6 characters are taken.
    return html.mid(first + start.size(), last - first - start.size());
}

// Builds a new list on each call, in table order. The ampersand must stay the first entry, because
// HTMLFriendlyString applies the list from front to back.
QList<HTMLCharacterEntity> HTMLCharacterEntityReferences()
{
    static constexpr struct {
        // A single UTF-16 unit, so a character above U+FFFF does not fit in this table.
        char16_t character;
        // The bare name, without ampersand and semicolon, which are added when the list is built.
        // Case counts: "Eacute" and "eacute" are different characters.
        const char* name;
    } Table[] = {
        {0x0026, "amp"},
        {0x0022, "quot"},
        {0x0027, "apos"},
        {0x003C, "lt"},
        {0x003E, "gt"},
        {0x00A1, "iexcl"},
        {0x00A2, "cent"},
        {0x00A3, "pound"},
        {0x00A5, "yen"},
        {0x00A7, "sect"},
        {0x00A9, "copy"},
        {0x00AB, "laquo"},
        {0x00AC, "not"},
        {0x00AD, "shy"},
        {0x00AE, "reg"},
        {0x00B0, "deg"},
        {0x00B1, "plusmn"},
        {0x00B2, "sup2"},
        {0x00B3, "sup3"},
        {0x00B4, "acute"},
        {0x00B5, "micro"},
        {0x00B6, "para"},
        {0x00B7, "middot"},
        {0x00B9, "sup1"},
        {0x00BA, "ordm"},
        {0x00BB, "raquo"},
        {0x00BC, "frac14"},
        {0x00BD, "frac12"},
        {0x00BE, "frac34"},
        {0x00BF, "iquest"},
        {0x00C0, "Agrave"},
        {0x00C1, "Aacute"},
        {0x00C2, "Acirc"},
        {0x00C3, "Atilde"},
        {0x00C4, "Auml"},
        {0x00C5, "Aring"},
        {0x00C6, "AElig"},
        {0x00C7, "Ccedil"},
        {0x00C8, "Egrave"},
        {0x00C9, "Eacute"},
        {0x00CA, "Ecirc"},
        {0x00CB, "Euml"},
        {0x00CC, "Igrave"},
        {0x00CD, "Iacute"},
        {0x00CE, "Icirc"},
        {0x00CF, "Iuml"},
        {0x00D0, "ETH"},
        {0x00D1, "Ntilde"},
        {0x00D2, "Ograve"},
        {0x00D3, "Oacute"},
        {0x00D4, "Ocirc"},
        {0x00D5, "Otilde"},
        {0x00D6, "Ouml"},
        {0x00D7, "times"},
        {0x00D8, "Oslash"},
        {0x00D9, "Ugrave"},
        {0x00DA, "Uacute"},
        {0x00DB, "Ucirc"},
        {0x00DC, "Uuml"},
        {0x00DD, "Yacute"},
        {0x00DE, "THORN"},
        {0x00DF, "szlig"},
        {0x00E0, "agrave"},
        {0x00E1, "aacute"},
        {0x00E2, "acirc"},
        {0x00E3, "atilde"},
        {0x00E4, "auml"},
        {0x00E5, "aring"},
        {0x00E6, "aelig"},
        {0x00E7, "ccedil"},
        {0x00E8, "egrave"},
        {0x00E9, "eacute"},
        {0x00EA, "ecirc"},
        {0x00EB, "euml"},
        {0x00EC, "igrave"},
        {0x00ED, "iacute"},
        {0x00EF, "iuml"},
        {0x00F0, "eth"},
        {0x00F1, "ntilde"},
        {0x00F2, "ograve"},
        {0x00F3, "oacute"},
        {0x00F4, "ocirc"},
        {0x00F5, "otilde"},
        {0x00F6, "ouml"},
        {0x00F7, "divide"},
        {0x00F8, "oslash"},
        {0x00F9, "ugrave"},
        {0x00FA, "uacute"},
        {0x00FB, "ucirc"},
        {0x00FC, "uuml"},
        {0x00FD, "yacute"},
        {0x00FF, "yuml"},
        {0x0152, "OElig"},
        {0x0153, "oelig"},
        {0x0160, "Scaron"},
        {0x0161, "scaron"},
        {0x0178, "Yuml"},
        {0x0192, "fnof"},
        {0x2002, "ensp"},
        {0x2003, "emsp"},
        {0x2009, "thinsp"},
        {0x200C, "zwnj"},
        {0x200D, "zwj"},
        {0x200E, "lrm"},
        {0x200F, "rlm"},
        {0x2013, "ndash"},
        {0x2014, "mdash"},
        {0x2018, "lsquo"},
        {0x2019, "rsquo"},
        {0x201A, "sbquo"},
        {0x201C, "ldquo"},
        {0x201D, "rdquo"},
        {0x201E, "bdquo"},
        {0x2020, "dagger"},
        {0x2021, "Dagger"},
        {0x2022, "bull"},
        {0x2026, "hellip"},
        {0x2032, "prime"},
        {0x2033, "Prime"},
        {0x2039, "lsaquo"},
        {0x203A, "rsaquo"},
        {0x20AC, "euro"},
        {0x2122, "trade"},
        {0x2190, "larr"},
        {0x2192, "rarr"},
        {0x21D0, "lArr"},
        {0x21D2, "rArr"},
        {0x221A, "radic"},
        {0x221E, "infin"},
        {0x2234, "there4"},
    };
    QList<HTMLCharacterEntity> entities;
    entities.reserve(qsizetype(std::size(Table)));
    // The entry 0x00E9 with "eacute" becomes the pair "é" and "&eacute;".
    for (const auto& entry : Table)
        entities.append({QString(QChar(entry.character)), u'&' + QLatin1String(entry.name) + u';'});
    return entities;
}

// Goes over the whole text once for each table entry. Existing references are not recognised:
// "&lt;" in the input becomes "&amp;lt;", so applying this twice escapes twice.
QString HTMLFriendlyString(const QString& text)
{
    QString result = text;
    // "&amp;" comes first, so the ampersands of the references put in later stay as they are.
    for (const HTMLCharacterEntity& entity : HTMLCharacterEntityReferences())
        result.replace(entity.character, entity.html);
    // For "<&" the first pass gives "<&amp;" and the pass for "<" gives "&lt;&amp;". Later passes
    // cannot damage a reference, since apart from the ampersand it holds no character of the
    // table.
    return result;
}

} // namespace JXStringHTML
