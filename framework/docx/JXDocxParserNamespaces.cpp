/*
 * Rewrites the element and attribute names of parsed XML to one fixed set of prefixes, so that
 * code comparing literal names such as "w:footnote" or "w:id" works whatever prefixes a part
 * declares. A scan of the part's raw bytes first decides whether its declarations differ from that
 * set; for a whole document, the tree is walked only if they do. The walk goes by each node's
 * namespace URI rather than its prefix, and changes names in place, so it has to run before names
 * are looked up.
 */
#include "framework/docx/JXDocxParser.h"

#include <QHash>
#include <QSet>

using platform::XMLElement;
using platform::XMLNode;

namespace docxparsernamespaces {

// The namespaces the reader looks into, with the prefix it names their elements and attributes by.
const QHash<QString, QString>& prefixesByNamespace()
{
    static const QHash<QString, QString> prefixes {
        {QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main"), QStringLiteral("w")},
        {QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships"), QStringLiteral("r")},
        {QStringLiteral("http://schemas.openxmlformats.org/markup-compatibility/2006"), QStringLiteral("mc")},
        {QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"),
            QStringLiteral("wp")},
        {QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"), QStringLiteral("a")},
        {QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture"), QStringLiteral("pic")},
        {QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/math"), QStringLiteral("m")},
        {QStringLiteral("urn:schemas-microsoft-com:vml"), QStringLiteral("v")},
        {QStringLiteral("urn:schemas-microsoft-com:office:office"), QStringLiteral("o")},
        {QStringLiteral("urn:schemas-microsoft-com:office:word"), QStringLiteral("w10")},
        {QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingShape"), QStringLiteral("wps")},
        {QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingGroup"), QStringLiteral("wpg")},
        {QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordprocessingCanvas"), QStringLiteral("wpc")},
        {QStringLiteral("http://schemas.microsoft.com/office/word/2010/wordml"), QStringLiteral("w14")},
        // Strict Open XML names the same vocabularies by other URIs.
        {QStringLiteral("http://purl.oclc.org/ooxml/wordprocessingml/main"), QStringLiteral("w")},
        {QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/relationships"), QStringLiteral("r")},
        {QStringLiteral("http://purl.oclc.org/ooxml/drawingml/wordprocessingDrawing"), QStringLiteral("wp")},
        {QStringLiteral("http://purl.oclc.org/ooxml/drawingml/main"), QStringLiteral("a")},
        {QStringLiteral("http://purl.oclc.org/ooxml/drawingml/picture"), QStringLiteral("pic")},
        {QStringLiteral("http://purl.oclc.org/ooxml/officeDocument/math"), QStringLiteral("m")},
    };
    return prefixes;
}

// The distinct prefixes of the table: its 20 URIs share 14, because six vocabularies appear under
// both a transitional and a Strict URI.
const QSet<QString>& namingPrefixes()
{
    static const QSet<QString> prefixes = [] {
        QSet<QString> set;
        // Iterating a QHash yields its values, here the prefixes, not the URIs.
        for (const QString& prefix : prefixesByNamespace())
            set.insert(prefix);
        return set;
    }();
    return prefixes;
}

// Whether the part binds a namespace of the reader to a prefix other than the reader's, binds one as the
// default namespace, or binds a prefix of the reader to another namespace. Most parts bind the usual
// prefixes on their root: their tree is then read as parsed.
bool bindsOtherPrefixes(const QByteArray& data)
{
    // This is a plain byte search, not a parse, so "xmlns" inside text or a comment can also
    // match. A false match costs only a needless walk, since renaming goes by the resolved
    // namespace.
    const QByteArray declaration("xmlns");
    for (qsizetype at = data.indexOf(declaration); at >= 0; at = data.indexOf(declaration, at + 1)) {
        qsizetype cursor = at + declaration.size();
        // Stays empty for a default declaration (xmlns="..."), which therefore differs from every
        // prefix in the table.
        QByteArray prefix;
        if (cursor < data.size() && data.at(cursor) == ':') {
            const qsizetype start = ++cursor;
            while (cursor < data.size() && data.at(cursor) != '=' && data.at(cursor) != ' ' && data.at(cursor) != '\t'
                && data.at(cursor) != '\n' && data.at(cursor) != '\r')
                ++cursor;
            prefix = data.mid(start, cursor - start);
        }
        while (cursor < data.size() && data.at(cursor) != '=' && QChar::isSpace(uchar(data.at(cursor))))
            ++cursor;
        // No "=" follows, so this is not a declaration; the search resumes one byte after the
        // match.
        if (cursor >= data.size() || data.at(cursor) != '=')
            continue;
        ++cursor;
        while (cursor < data.size() && QChar::isSpace(uchar(data.at(cursor))))
            ++cursor;
        if (cursor >= data.size() || (data.at(cursor) != '"' && data.at(cursor) != '\''))
            continue;
        // The value ends at the same kind of quote that opened it; the other kind may occur
        // inside.
        const qsizetype end = data.indexOf(data.at(cursor), cursor + 1);
        // With no closing quote the URI can't be read, so the answer falls on the side of walking
        // the tree.
        if (end < 0)
            return true;
        const QString uri = QString::fromUtf8(data.mid(cursor + 1, end - cursor - 1));
        const QString name = QString::fromUtf8(prefix);
        const auto known = prefixesByNamespace().constFind(uri);
        // With the main w URI, xmlns:ns0 gives true and xmlns:w does not. With an unlisted URI,
        // xmlns:w gives true and xmlns:foo does not.
        if (known != prefixesByNamespace().cend() ? *known != name : namingPrefixes().contains(name))
            return true;
    }
    return false;
}

// The name of an element or attribute as the reader spells it: the reader's prefix of its namespace, and a
// prefix of the reader's borrowed by another namespace changed so that it matches nothing.
QString readersName(const XMLNode& node, bool isAttribute)
{
    const QString name = node.name();
    const QString prefix = XMLNode::prefixForName(name);
    // In XML a default namespace does not apply to attributes, so a bare "val" must not become
    // "w:val" even when its element is in the w namespace.
    if (isAttribute && prefix.isEmpty())
        return name; // no namespace
    const QString uri = node.URI();
    const auto known = uri.isEmpty() ? prefixesByNamespace().cend() : prefixesByNamespace().constFind(uri);
    // For the w namespace, "ns0:p" and an unprefixed "p" both become "w:p"; "w:p" is returned as
    // it is.
    if (known != prefixesByNamespace().cend())
        return *known == prefix ? name : *known + u':' + XMLNode::localNameForName(name);
    // "w:p" bound to an unlisted namespace, or to none, becomes "other-w:p", which no comparison
    // with "w:p" can match.
    if (namingPrefixes().contains(prefix))
        return QStringLiteral("other-") + name;
    return name;
}

// Renames the root itself and all elements below it, with their attributes. A list of pending
// elements replaces recursion, so deep nesting does not use up the call stack. Siblings are
// visited last to first, which does no harm because each new name depends on its own node alone.
void renameInTree(const XMLElement& root)
{
    QList<XMLElement> pending {root};
    while (!pending.isEmpty()) {
        XMLElement element = pending.takeLast();
        const QString name = readersName(element, false);
        if (name != element.name())
            element.setName(name);
        for (const XMLNode& attribute : element.attributes()) {
            const QString attributeName = readersName(attribute, true);
            // The loop variable is const, so the rename goes through a copy. This relies on
            // XMLNode being a handle whose copies refer to the same node.
            if (attributeName != attribute.name()) {
                XMLNode renamed = attribute;
                renamed.setName(attributeName);
            }
        }
        pending.append(element.childElements());
    }
}

} // namespace docxparsernamespaces

// The data must be the bytes the document was parsed from, since they alone decide whether the
// tree is walked.
void JXDocxParser::nameElementsByNamespace(platform::XMLDocument& document, const QByteArray& data)
{
    if (document.isNull() || !docxparsernamespaces::bindsOtherPrefixes(data))
        return;
    docxparsernamespaces::renameInTree(document.rootElement());
}

bool JXDocxParser::partNamesNamespacesOtherwise(const QByteArray& data)
{
    return docxparsernamespaces::bindsOtherPrefixes(data);
}

// Makes no byte scan of its own: any non-null element is walked with its whole subtree.
// partNamesNamespacesOtherwise gives the test that tells whether a part needs this.
void JXDocxParser::nameElementByNamespace(platform::XMLElement& element)
{
    if (!element.isNull())
        docxparsernamespaces::renameInTree(element);
}
