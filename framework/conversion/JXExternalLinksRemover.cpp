/*
 * Takes links to outside files out of a document's bytes, with separate paths for RTF, single XML
 * documents, zip packages and compound binaries; documentDataWithoutExternalLinks picks one by the
 * leading bytes. The paths share fileFieldInInstruction, which recognises field instructions that
 * read a file, and the RTF and XML paths share linkedPictureMark, the text left where a linked
 * picture stood. RTF and XML content may change in length, whereas the compound path overwrites in
 * place and keeps the size. For a package, external targets are collected from the relationship
 * parts before the XML parts are rewritten with them.
 */
#include "framework/conversion/JXExternalLinksRemover.h"

#include "framework/foundation/JXZipArchiveReader.h"
#include "framework/foundation/JXZipManager.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>
#include <functional>

namespace jxexternallinksremover {

using platform::XMLElement;
using platform::XMLNode;

// Field instructions that read a file: the pictures among them leave a mark, the others their stored result.
const QStringList& fileFieldKeywords()
{
    static const QStringList keywords {QStringLiteral("INCLUDEPICTURE"), QStringLiteral("IMPORT"),
        QStringLiteral("INCLUDETEXT"), QStringLiteral("INCLUDE"), QStringLiteral("LINK"), QStringLiteral("DDEAUTO"),
        QStringLiteral("DDE")};
    return keywords;
}

// What an instruction asks for. The target is read for picture fields alone, to name the file in
// the mark; for the other keywords it is just the first argument, which need not be a file.
struct FieldInstruction {
    QString keyword; // empty: the instruction reads no file
    QString target;
};

FieldInstruction fileFieldInInstruction(const QString& instruction)
{
    // The keyword has to start the instruction and end at a non-letter, so HYPERLINK is not taken
    // for LINK, nor INCLUDETEXT for INCLUDE. The argument is either quoted, and may then hold
    // spaces, or runs to the next space.
    static const QRegularExpression field(
        QStringLiteral("^\\s*(%1)(?![A-Za-z])\\s*(?:\"([^\"]*)\"|(\\S+))?").arg(fileFieldKeywords().join(u'|')),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = field.match(instruction);
    if (!match.hasMatch())
        return {};
    // For includepicture "my pic.png" \d the result is INCLUDEPICTURE with the target my pic.png.
    // The null test tells a missing quoted argument from an empty one: a pair of quotes with
    // nothing between them gives an empty target and does not fall back to the unquoted capture.
    return {match.captured(1).toUpper(), match.captured(2).isNull() ? match.captured(3) : match.captured(2)};
}

bool isPictureField(const QString& keyword)
{
    return keyword == QLatin1String("INCLUDEPICTURE") || keyword == QLatin1String("IMPORT");
}

// --- RTF

struct Group {
    qsizetype start = 0; // the "{"
    qsizetype end = -1; // the "}"
    // The first control word directly in the group, without its backslash or number. Control
    // symbols do not count, so a group opening with \*\fldinst has fldinst here; it stays empty
    // when the group has no word of its own.
    QByteArray firstWord;
    // Index of the enclosing group in the same list, or -1 at the top level.
    qsizetype parent = -1;
};

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The groups of the RTF in the order they open; \bin data is skipped, an unclosed group ends with the text.
QList<Group> rtfGroups(const QByteArray& rtf)
{
    QList<Group> groups;
    QList<qsizetype> open;
    for (qsizetype at = 0; at < rtf.size(); ++at) {
        const char c = rtf.at(at);
        if (c == '{') {
            // Groups are added as they open, so a parent has a lower index than its children, and
            // what a group contains follows it directly in the list. The searches for results and
            // field instructions rely on this order.
            groups.append({at, -1, {}, open.isEmpty() ? -1 : open.constLast()});
            open.append(groups.size() - 1);
        } else if (c == '}') {
            // A closing brace with nothing open is passed over.
            if (!open.isEmpty())
                groups[open.takeLast()].end = at;
        } else if (c == '\\' && at + 1 < rtf.size()) {
            if (!isLetter(rtf.at(at + 1))) {
                ++at; // a control symbol; "\*" marks the group, the others stand for a character
                continue;
            }
            qsizetype end = at + 1;
            while (end < rtf.size() && isLetter(rtf.at(end)))
                ++end;
            const QByteArray word = rtf.mid(at + 1, end - at - 1);
            qsizetype parameterEnd = end;
            if (parameterEnd < rtf.size() && rtf.at(parameterEnd) == '-')
                ++parameterEnd;
            while (parameterEnd < rtf.size() && rtf.at(parameterEnd) >= '0' && rtf.at(parameterEnd) <= '9')
                ++parameterEnd;
            // Words inside a nested group go to that group, since only the innermost open one is
            // looked at.
            if (!open.isEmpty() && groups[open.constLast()].firstWord.isEmpty())
                groups[open.constLast()].firstWord = word;
            if (word == "bin") {
                const qsizetype dataStart
                    = parameterEnd + (parameterEnd < rtf.size() && rtf.at(parameterEnd) == ' ' ? 1 : 0);
                // A count past the end (or beyond any number) is damage: its bytes are not passed over, so that
                // the groups after it are still found.
                bool counted = false;
                // The data is raw bytes and may hold braces, so it has to be jumped over by its
                // count. With \bin3 abc} the data starts at a, and at is set to c because the loop
                // then steps on to the brace. A \bin without a number does not convert and counts
                // as damaged.
                const qint64 length = rtf.mid(end, parameterEnd - end).toLongLong(&counted);
                const bool damaged = !counted || length < 0 || length > rtf.size() - dataStart;
                at = dataStart + (damaged ? 0 : length) - 1;
                continue;
            }
            at = parameterEnd - 1;
        }
    }
    // The end becomes the last byte, so the callers' end + 1 - start still gives a length that
    // stays within the text.
    for (const qsizetype index : std::as_const(open))
        groups[index].end = rtf.size() - 1;
    return groups;
}

// The characters the RTF range stands for (control words left out, escapes and \'hh and \uN decoded).
QString rtfPlainText(const QByteArray& rtf, qsizetype from, qsizetype to)
{
    QString text;
    for (qsizetype at = from; at < to; ++at) {
        const char c = rtf.at(at);
        if (c == '{' || c == '}' || c == '\r' || c == '\n')
            continue;
        // A backslash in the last place of the range has nothing to escape and is kept as a
        // character.
        if (c != '\\' || at + 1 >= to) {
            text += QChar::fromLatin1(c);
            continue;
        }
        const char next = rtf.at(at + 1);
        if (next == '\'' && at + 3 < to) {
            // The two hex digits are used directly as the character's code: \'e9 gives é, U+00E9.
            // The two digits and the quote are skipped here, the backslash by the loop.
            text += QChar(rtf.mid(at + 2, 2).toUShort(nullptr, 16));
            at += 3;
        } else if (!isLetter(next)) {
            if (next == '\\' || next == '{' || next == '}')
                text += QChar::fromLatin1(next);
            ++at;
        } else {
            qsizetype end = at + 1;
            while (end < to && isLetter(rtf.at(end)))
                ++end;
            const QByteArray word = rtf.mid(at + 1, end - at - 1);
            qsizetype parameterEnd = end;
            if (parameterEnd < to && rtf.at(parameterEnd) == '-')
                ++parameterEnd;
            while (parameterEnd < to && rtf.at(parameterEnd) >= '0' && rtf.at(parameterEnd) <= '9')
                ++parameterEnd;
            if (word == "u") {
                // Codes above 32767 are stored as negative numbers: -1279 + 65536 gives 64257,
                // U+FB01. A question mark right after the number is the substitute for readers
                // without Unicode and would otherwise show up in the text; rtfEscaped writes its
                // characters in this same form.
                const int code = rtf.mid(end, parameterEnd - end).toInt();
                text += QChar(char16_t(code < 0 ? code + 65536 : code));
                if (parameterEnd < to && rtf.at(parameterEnd) == '?')
                    ++parameterEnd;
            }
            // One space after a control word belongs to the word as its end; further spaces are
            // text.
            if (parameterEnd < to && rtf.at(parameterEnd) == ' ')
                ++parameterEnd;
            at = parameterEnd - 1;
        }
    }
    return text;
}

QByteArray rtfEscaped(const QString& text)
{
    QByteArray escaped;
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\\' || code == u'{' || code == u'}')
            escaped += '\\' + QByteArray(1, char(code));
        else if (code >= 0x20 && code < 0x80)
            escaped += char(code);
        else
            escaped += "\\u" + QByteArray::number(qint16(code)) + '?';
    }
    return escaped;
}

// A stretch of the source RTF and the finished RTF bytes to put in its place. Empty bytes delete
// the stretch.
struct Replacement {
    qsizetype start;
    qsizetype length;
    QByteArray bytes;
};

// --- XML

const QRegularExpression& schemePattern()
{
    // A single letter is enough for a scheme, so a drive path such as C:/a.png matches as well.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme;
}

// A reference to a part of the package itself ("Pictures/1.png", "./Object 1") is internal; one with a
// scheme other than data:, an absolute path or one that climbs out of the package is not.
bool isExternalReference(const QString& reference)
{
    // Percent escapes are undone first, so that %2e%2e/a.png is judged as ../a.png and file%3A as
    // file:.
    const QString trimmed = QUrl::fromPercentEncoding(reference.trimmed().toUtf8());
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
        return false;
    if (schemePattern().match(trimmed).hasMatch() || trimmed.startsWith(u'/') || trimmed.startsWith(u'\\'))
        return true;
    // A part equal to .. counts wherever it stands, so a/../b.png is external too although it
    // would not leave the package. Names that merely contain dots, such as a..png, do not match.
    const QStringList parts = QString(trimmed).replace(u'\\', u'/').split(u'/');
    return parts.contains(QStringLiteral(".."));
}

// Compares local names, so r:link and link are the same to it. A missing attribute gives a null
// string, which the callers treat like an empty one.
QString attributeValueForLocalName(const XMLElement& element, const QString& localName)
{
    for (const XMLNode& attribute : element.attributes())
        if (attribute.localName() == localName)
            return attribute.stringValue();
    return QString();
}

void removeAttributesForLocalName(XMLElement& element, const QString& localName)
{
    for (const XMLNode& attribute : element.attributes())
        if (attribute.localName() == localName)
            element.removeAttributeForName(attribute.name());
}

// Looks from the parent upwards, so the element itself is not a candidate. The walk ends at the
// first node that is not an element, such as the document, and then gives a null element.
XMLElement ancestorNamed(const XMLElement& element, const QString& localName)
{
    for (XMLNode node = element.parent(); node; node = node.parent()) {
        const XMLElement ancestor = node.toElement();
        if (!ancestor)
            return {};
        if (ancestor.localName() == localName)
            return ancestor;
    }
    return {};
}

QString qualified(const QString& prefix, const QString& localName)
{
    return prefix.isEmpty() ? localName : prefix + u':' + localName;
}

// A node whose parent is not an element is left where it is.
void replaceNode(const XMLNode& old, const XMLNode& replacement)
{
    XMLElement parent = old.parent().toElement();
    if (parent)
        parent.replaceChildAtIndex(old.index(), replacement);
}

// An element of the namespace that prefix names in the document, holding the text.
XMLElement textElement(const QString& prefix, const QString& localName, const QString& text)
{
    XMLElement element = XMLElement::create(qualified(prefix, localName));
    element.addChild(XMLNode::text(text));
    return element;
}

// External relationship identifiers of a part with their targets (hyperlinks left out: they load nothing).
using ExternalTargets = QHash<QString, QString>;

class XMLPartRewriter {
public:
    explicit XMLPartRewriter(const ExternalTargets& externalTargets)
        : m_externalTargets(externalTargets)
    {
    }

    void rewrite(const XMLElement& root)
    {
        // The elements are listed in document order before the first change, because rewriting
        // adds and removes nodes and would disturb a walk over the live tree. Parents come before
        // their children, so a replaced frame or drawing is handled before what it holds.
        QList<XMLElement> elements;
        const std::function<void(const XMLElement&)> collect = [&](const XMLElement& element) {
            elements.append(element);
            for (const XMLElement& child : element.childElements())
                collect(child);
        };
        collect(root);
        // Replaced elements drop out of the tree; their descendants are then left alone.
        for (XMLElement& element : elements) {
            if (isDetached(element, root))
                continue;
            rewriteElement(element);
        }
    }

private:
    // Walks up from the element: reaching the root means that it is still in the tree, running out
    // of parents means that it or something above it has been replaced.
    static bool isDetached(const XMLElement& element, const XMLElement& root)
    {
        XMLNode node = element;
        while (node && node != root)
            node = node.parent();
        return !node;
    }

    // Chooses the edit by local name alone, so that the same code serves different vocabularies
    // and prefixes. The relationship, picture and field branches return at once; the attribute
    // checks further down are for the remaining elements.
    void rewriteElement(XMLElement& element)
    {
        const QString local = element.localName();
        if (local == QLatin1String("Relationship")) {
            // A target outside the package that is no hyperlink leads nowhere.
            if (attributeValueForLocalName(element, QStringLiteral("TargetMode")) == QLatin1String("External")
                && !attributeValueForLocalName(element, QStringLiteral("Type")).endsWith(QLatin1String("/hyperlink"))) {
                // The relationship stays with its identifier, so references to it still resolve,
                // and just its target changes. Types ending in /hyperlink keep theirs, as links to
                // click load nothing.
                removeAttributesForLocalName(element, QStringLiteral("Target"));
                element.addAttribute(XMLNode::attribute(QStringLiteral("Target"), QStringLiteral("link-removed")));
            }
            return;
        }
        if (local == QLatin1String("blip")) {
            rewriteBlip(element);
            return;
        }
        if (local == QLatin1String("imagedata")) {
            rewriteVMLImage(element);
            return;
        }
        if (local == QLatin1String("fldSimple")) {
            rewriteSimpleField(element);
            return;
        }
        if (local == QLatin1String("instrText")) {
            // Only the instruction is emptied. The stored result lies in other elements, which
            // stay as they are.
            if (!fileFieldInInstruction(element.stringValue()).keyword.isEmpty())
                element.setStringValue(QString());
            return;
        }
        // A VML shape or fill may name its picture's file directly.
        if (const QString source = attributeValueForLocalName(element, QStringLiteral("src"));
            !source.isEmpty() && isExternalReference(source))
            removeAttributesForLocalName(element, QStringLiteral("src"));
        const QString href = attributeValueForLocalName(element, QStringLiteral("href"));
        // An a element is a hyperlink, so its external address is kept.
        if (href.isEmpty() || !isExternalReference(href) || local == QLatin1String("a"))
            return;
        if (local == QLatin1String("image")) {
            // The frame that shows the picture makes way for the mark, in text where text may stand.
            const XMLElement frame = ancestorNamed(element, QStringLiteral("frame"));
            const XMLElement shown = frame ? frame : element;
            const XMLElement parent = shown.parent().toElement();
            const QString parentName = parent ? parent.localName() : QString();
            // Text inside a paragraph has to be a span, while elsewhere it needs a paragraph of
            // its own. A frame in a p therefore becomes a span, and one placed directly in a
            // drawing page or cell becomes a p.
            const bool inParagraph = parentName == QLatin1String("p") || parentName == QLatin1String("h")
                || parentName == QLatin1String("span") || parentName == QLatin1String("a");
            // The document may bind the text namespace to some other prefix. A null answer means
            // that none was found and text is assumed; an empty one means the default namespace,
            // for which qualified writes no prefix.
            const QString textPrefix = element.resolvePrefixForNamespaceURI(
                QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0"));
            replaceNode(shown,
                textElement(textPrefix.isNull() ? QStringLiteral("text") : textPrefix,
                    inParagraph ? QStringLiteral("span") : QStringLiteral("p"),
                    JXExternalLinksRemover::linkedPictureMark(QUrl::fromPercentEncoding(href.toUtf8()))));
            return;
        }
        // Linked sections, objects, fill and bullet pictures keep what the document stores of them.
        removeAttributesForLocalName(element, QStringLiteral("href"));
    }

    QString externalTarget(const QString& identifier) const
    {
        return identifier.isEmpty() ? QString() : m_externalTargets.value(identifier);
    }

    // Puts the mark in place of the drawing or picture but leaves the run around it, so a
    // w:drawing inside a w:r becomes a w:t in that same run. The target is percent-decoded for
    // reading: my%20pic.png shows as my pic.png.
    void markInsteadOfRun(const XMLElement& replaced, const QString& target)
    {
        replaceNode(replaced,
            textElement(replaced.prefix(), QStringLiteral("t"),
                JXExternalLinksRemover::linkedPictureMark(QUrl::fromPercentEncoding(target.toUtf8()))));
    }

    void rewriteBlip(XMLElement& blip)
    {
        const QString embedded = attributeValueForLocalName(blip, QStringLiteral("embed"));
        const QString linked = attributeValueForLocalName(blip, QStringLiteral("link"));
        // The embed attribute can itself name an external relationship, so its presence does not
        // prove that the document holds the picture.
        const bool embeddedIsExternal = m_externalTargets.contains(embedded);
        if (linked.isEmpty() && !embeddedIsExternal)
            return;
        if (!embedded.isEmpty() && !embeddedIsExternal) {
            // The document's own copy of the picture stays; only the link goes.
            removeAttributesForLocalName(blip, QStringLiteral("link"));
            return;
        }
        const QString target = embeddedIsExternal ? externalTarget(embedded) : externalTarget(linked);
        // With a drawing around it, the picture is replaced by the mark; the name in it is missing
        // when the link's identifier is not among the external targets. Without a drawing there is
        // no run to put text in, and just the link attribute is removed.
        if (const XMLElement drawing = ancestorNamed(blip, QStringLiteral("drawing")))
            markInsteadOfRun(drawing, target);
        else
            removeAttributesForLocalName(blip, QStringLiteral("link"));
    }

    void rewriteVMLImage(XMLElement& image)
    {
        // The relationship target comes first, then href, then src, and the first one found names
        // the picture in the mark. An id that is not among the external targets gives nothing, so
        // a picture held in the package is left untouched when href and src are not external
        // either.
        QString target = externalTarget(attributeValueForLocalName(image, QStringLiteral("id")));
        for (const QString& name : {QStringLiteral("href"), QStringLiteral("src")}) {
            const QString value = attributeValueForLocalName(image, name);
            if (target.isEmpty() && !value.isEmpty() && isExternalReference(value))
                target = value;
        }
        if (target.isEmpty())
            return;
        if (const XMLElement picture = ancestorNamed(image, QStringLiteral("pict")))
            markInsteadOfRun(picture, target);
        else
            for (const QString& name : {QStringLiteral("id"), QStringLiteral("href"), QStringLiteral("src")})
                removeAttributesForLocalName(image, name);
    }

    // Replaces a file-reading field that sits in one element: a picture field by a new run with
    // the mark, any other by its own children. Fields with other instructions are not changed.
    void rewriteSimpleField(XMLElement& field)
    {
        const FieldInstruction instruction
            = fileFieldInInstruction(attributeValueForLocalName(field, QStringLiteral("instr")));
        if (instruction.keyword.isEmpty())
            return;
        if (isPictureField(instruction.keyword)) {
            XMLElement run = XMLElement::create(qualified(field.prefix(), QStringLiteral("r")));
            run.addChild(textElement(
                field.prefix(), QStringLiteral("t"), JXExternalLinksRemover::linkedPictureMark(instruction.target)));
            replaceNode(field, run);
            return;
        }
        // The stored result stands in the field's place.
        XMLElement parent = field.parent().toElement();
        if (!parent)
            return;
        // The index and the children are read before the field leaves the tree, since the index is
        // where the result goes. Copies are inserted because the original children still belong to
        // the removed field.
        const qsizetype index = field.index();
        const QList<XMLNode> result = field.children();
        parent.removeChildAtIndex(index);
        QList<XMLNode> detached;
        for (const XMLNode& child : result) {
            XMLNode copy = child.copy();
            detached.append(copy);
        }
        parent.insertChildren(detached, index);
    }

    // Held by reference, so the map has to outlive the rewriter.
    const ExternalTargets& m_externalTargets;
};

// Parses, rewrites and writes one part again. Whitespace and CDATA are preserved so that text not
// concerned by the links comes through unchanged. Bytes that do not parse, or that have no root
// element, give no value.
std::optional<QByteArray> rewrittenXML(const QByteArray& xml, const ExternalTargets& externalTargets)
{
    platform::Error error;
    const platform::XMLDocument document = platform::XMLDocument::fromData(
        xml, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA, &error);
    if (!document || !document.rootElement())
        return std::nullopt;
    XMLPartRewriter(externalTargets).rewrite(document.rootElement());
    return document.XMLData(platform::XMLNodeOption::PreserveCDATA);
}

// The part a relationship part speaks for: "word/_rels/document.xml.rels" for "word/document.xml".
QString sourcePartOfRelationships(const QString& name)
{
    const qsizetype slash = name.lastIndexOf(QLatin1String("_rels/"));
    if (slash < 0 || !name.endsWith(QLatin1String(".rels")))
        return QString();
    // The 6 is the length of _rels/ and the 5 that of .rels. For word/_rels/document.xml.rels the
    // file is document.xml.rels, and joining word/ with document.xml gives the part's name.
    const QString file = name.mid(slash + 6);
    return name.left(slash) + file.left(file.size() - 5);
}

ExternalTargets externalTargetsOfRelationships(const QByteArray& xml)
{
    ExternalTargets targets;
    const platform::XMLDocument document = platform::XMLDocument::fromData(xml);
    if (!document)
        return targets;
    // The conditions match those in the Relationship branch of rewriteElement and have to stay so:
    // a target collected here is one that is replaced there. Bytes that do not parse give an empty
    // map.
    for (const XMLElement& relationship : document.rootElement().childElements()) {
        if (relationship.localName() != QLatin1String("Relationship")
            || attributeValueForLocalName(relationship, QStringLiteral("TargetMode")) != QLatin1String("External")
            || attributeValueForLocalName(relationship, QStringLiteral("Type")).endsWith(QLatin1String("/hyperlink")))
            continue;
        targets.insert(attributeValueForLocalName(relationship, QStringLiteral("Id")),
            attributeValueForLocalName(relationship, QStringLiteral("Target")));
    }
    return targets;
}

// Goes by the name's ending in either letter case. Parts with other names, such as pictures, are
// copied into the new package as they are.
bool isXMLPartName(const QString& name)
{
    const QString lower = name.toLower();
    return lower.endsWith(QLatin1String(".xml")) || lower.endsWith(QLatin1String(".rels"));
}

} // namespace jxexternallinksremover

QString JXExternalLinksRemover::linkedPictureMark(const QString& target)
{
    return target.isEmpty() ? platform::localized("[Linked picture]")
                            : platform::localized("[Linked picture: %1]").arg(target);
}

QByteArray JXExternalLinksRemover::RTFWithoutExternalLinks(const QByteArray& rtf)
{
    using namespace jxexternallinksremover;
    const QList<Group> groups = rtfGroups(rtf);
    QList<Replacement> replacements;
    for (qsizetype index = 0; index < groups.size(); ++index) {
        const Group& group = groups.at(index);
        if (group.firstWord == "object") {
            // A linked object shows its stored result.
            const QByteArray head = rtf.mid(group.start, rtf.indexOf('{', group.start + 1) - group.start);
            if (!head.contains("\\objautlink") && !head.contains("\\objlink"))
                continue;
            QByteArray result;
            // Groups inside the object follow it in the list, and the parent test narrows them to
            // its direct children. The result is kept with its braces; without one the bytes stay
            // empty and the object disappears.
            for (qsizetype inner = index + 1; inner < groups.size() && groups.at(inner).start < group.end; ++inner)
                if (groups.at(inner).parent == index && groups.at(inner).firstWord == "result")
                    result = rtf.mid(groups.at(inner).start, groups.at(inner).end + 1 - groups.at(inner).start);
            replacements.append({group.start, group.end + 1 - group.start, result});
            continue;
        }
        // The instruction is what identifies the field, but the replacement covers the whole field
        // group around it. An instruction outside a field is ignored.
        if (group.firstWord != "fldinst" || group.parent < 0)
            continue;
        const qsizetype fieldIndex = group.parent;
        const Group& field = groups.at(fieldIndex);
        if (field.firstWord != "field")
            continue;
        // The text starts after the opening brace, and rtfPlainText drops \*, \fldinst and
        // formatting words. What remains is the instruction with its escapes decoded, ready for
        // the keyword test.
        const FieldInstruction instruction = fileFieldInInstruction(
            rtfPlainText(rtf, group.start + 1, group.end).remove(QRegularExpression(QStringLiteral("^\\s*\\*?\\s*"))));
        if (instruction.keyword.isEmpty())
            continue;
        QByteArray bytes;
        if (isPictureField(instruction.keyword)) {
            bytes = rtfEscaped(linkedPictureMark(instruction.target));
        } else {
            for (qsizetype inner = fieldIndex + 1; inner < groups.size() && groups.at(inner).start < field.end; ++inner)
                if (groups.at(inner).parent == fieldIndex && groups.at(inner).firstWord == "fldrslt")
                    bytes = rtf.mid(groups.at(inner).start, groups.at(inner).end + 1 - groups.at(inner).start);
        }
        replacements.append({field.start, field.end + 1 - field.start, bytes});
    }
    // Fields and objects can be nested, and a field is recorded when its instruction is met, not
    // when it opens. Sorting by start puts an outer stretch before what lies inside it, which the
    // skip below needs: after one from 10 to 60 has been written, one starting at 30 is passed
    // over.
    std::sort(replacements.begin(), replacements.end(),
        [](const Replacement& one, const Replacement& other) { return one.start < other.start; });
    QByteArray rewritten;
    qsizetype last = 0;
    for (const Replacement& replacement : std::as_const(replacements)) {
        if (replacement.start < last)
            continue; // inside a field already replaced
        rewritten += rtf.mid(last, replacement.start - last);
        rewritten += replacement.bytes;
        last = replacement.start + replacement.length;
    }
    return rewritten + rtf.mid(last);
}

std::optional<QByteArray> JXExternalLinksRemover::XMLPartWithoutExternalLinks(const QByteArray& xml)
{
    using namespace jxexternallinksremover;
    return rewrittenXML(xml, {});
}

std::optional<QByteArray> JXExternalLinksRemover::packageWithoutExternalLinks(const QByteArray& package)
{
    using namespace jxexternallinksremover;
    // The reader takes a file: the package is read from a private copy.
    QTemporaryFile file;
    // The data has to be flushed before the reader opens the file by name, or buffered bytes could
    // be missing. The file is declared before the reader, so it is deleted after the reader is
    // gone.
    if (!file.open() || file.write(package) != package.size() || !file.flush())
        return std::nullopt;
    platform::Error error;
    const std::unique_ptr<JXZipArchiveReader> reader
        = JXZipArchiveReader::readerForZipFileAtPath_error(file.fileName(), &error);
    if (!reader)
        return std::nullopt;
    // All entries are read before any is rewritten, because a relationship part may come after the
    // part it belongs to. One entry that cannot be read within the size limit fails the whole
    // package.
    QHash<QString, QByteArray> parts;
    for (const QString& name : reader->entryNames()) {
        const std::optional<QByteArray> data
            = reader->dataForEntry_maximumSize_error(name, JXZipManager::MaximumUnzippedDataSize, &error);
        if (!data)
            return std::nullopt;
        parts.insert(name, *data);
    }
    // Targets are taken from the original bytes. Rewriting a relationship part replaces its
    // targets, and the marks could then no longer name the files.
    QHash<QString, ExternalTargets> targetsOfPart;
    for (auto part = parts.cbegin(); part != parts.cend(); ++part) {
        const QString source = sourcePartOfRelationships(part.key());
        if (!source.isNull())
            targetsOfPart.insert(source, externalTargetsOfRelationships(part.value()));
    }
    QList<JXZipArchiveEntry> entries;
    // Entries keep the order of the source archive, so a mimetype entry that came first there
    // stays first.
    for (const QString& name : reader->entryNames()) {
        QByteArray data = parts.value(name);
        if (isXMLPartName(name)) {
            // A part that is no XML is dropped: the converter would read it some other way.
            const std::optional<QByteArray> rewritten = rewrittenXML(data, targetsOfPart.value(name));
            if (!rewritten)
                continue;
            data = *rewritten;
        }
        // OpenDocument wants its type first and stored.
        entries.append({name, data, name != QLatin1String("mimetype"), std::nullopt});
    }
    return JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
        entries, QDateTime::currentDateTime(), 6, &error);
}

QByteArray JXExternalLinksRemover::compoundDocumentWithoutExternalLinks(const QByteArray& document)
{
    using namespace jxexternallinksremover;
    // Bytes are overwritten and none inserted or removed, because a compound file refers to its
    // contents by position.
    QByteArray rewritten = document;
    // A field's instruction follows its begin mark (0x13) and ends at its separator (0x14) or end (0x15), in
    // one-byte or UTF-16 text.
    for (const int width : {1, 2}) {
        // Each width gets its own pass over the bytes. The one-byte pass does not take UTF-16
        // instructions for its own, as the zero bytes between the letters break up the keyword.
        for (qsizetype at = rewritten.indexOf('\x13'); at >= 0; at = rewritten.indexOf('\x13', at + 1)) {
            if (width == 2 && (at + 1 >= rewritten.size() || rewritten.at(at + 1) != '\0'))
                continue;
            QString instruction;
            qsizetype end = at + width;
            // The limit of 2048 characters keeps a stray 0x13 in binary data from gathering
            // everything up to the end. Another begin mark also ends the instruction, and a nested
            // field is then tried from its own mark.
            for (; end + width - 1 < rewritten.size() && instruction.size() < 2048; end += width) {
                const char16_t code = width == 1
                    ? char16_t(uchar(rewritten.at(end)))
                    : char16_t(uchar(rewritten.at(end)) | (uchar(rewritten.at(end + 1)) << 8));
                if (code == 0x13 || code == 0x14 || code == 0x15)
                    break;
                instruction += QChar(code);
            }
            if (fileFieldInInstruction(instruction).keyword.isEmpty())
                continue;
            // Blanks run from after the begin mark up to the ending mark, neither of which is
            // touched, so the field keeps its structure and its stored result. In two-byte text a
            // blank is 0x20 followed by 0x00.
            for (qsizetype blank = at + width; blank < end; blank += width) {
                rewritten[blank] = ' ';
                if (width == 2)
                    rewritten[blank + 1] = '\0';
            }
        }
    }
    // A linked picture keeps its file's name in its picture header as well, a string after its length byte;
    // the converter loads the picture from there alone.
    static const QRegularExpression fileName(
        QStringLiteral("^(?:file:|[A-Za-z]:[\\\\/]|\\\\\\\\|/)"), QRegularExpression::CaseInsensitiveOption);
    // Any byte may be a length byte, so each position is tried with the byte before it as the
    // length. For example, 8 followed by C:\a.png fits: the eight characters become spaces and the
    // length byte keeps its value.
    for (qsizetype at = 1; at < rewritten.size(); ++at) {
        const qsizetype length = uchar(rewritten.at(at - 1));
        // A length of at least 4 that fits into the data also guarantees that the second character
        // read below exists.
        if (length < 4 || at + length > rewritten.size())
            continue;
        const char first = rewritten.at(at);
        const char second = rewritten.at(at + 1);
        // A cheap test of two characters that lets through whatever the pattern could match. It
        // spares building a string and running the expression at nearly every byte of the file.
        const bool mayName = first == '/' || (first == '\\' && second == '\\') || (isLetter(first) && second == ':')
            || ((first == 'f' || first == 'F') && (second == 'i' || second == 'I'));
        if (!mayName)
            continue;
        const char* begin = rewritten.constData() + at;
        // Control characters among the counted bytes show that this is no file name but other data
        // that happens to begin like one.
        if (std::any_of(begin, begin + length, [](char c) { return uchar(c) < 0x20 || c == 0x7f; })
            || !fileName.match(QString::fromLatin1(begin, length)).hasMatch())
            continue;
        for (qsizetype blank = at; blank < at + length; ++blank)
            rewritten[blank] = ' ';
        // Together with the loop's own step this continues right behind the blanked name.
        at += length - 1;
    }
    return rewritten;
}

// The first two tests look at the very first bytes, while RTF and XML may have whitespace in
// front, within the first 64 bytes. The functions then get the data whole, with that whitespace.
std::optional<QByteArray> JXExternalLinksRemover::documentDataWithoutExternalLinks(const QByteArray& data)
{
    if (data.startsWith("PK"))
        return packageWithoutExternalLinks(data);
    if (data.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return compoundDocumentWithoutExternalLinks(data);
    const QByteArray start = data.left(64).trimmed();
    if (start.startsWith("{\\rtf"))
        return RTFWithoutExternalLinks(data);
    if (start.startsWith("<?xml") || start.startsWith("\xEF\xBB\xBF<?xml"))
        return XMLPartWithoutExternalLinks(data);
    // No value means that the format is none of these, or that a package or XML document could not
    // be processed. It does not mean that there were no links: a document without any still comes
    // back as data.
    return std::nullopt;
}
