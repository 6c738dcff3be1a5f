// Reads XML with libxml2 and turns its tree into node data. Outside input is read with network access off,
// no DTD loading and no entity substitution, so external entities are never fetched and nested entity
// definitions cannot multiply the text. Outside input is also bounded: nesting depth, attributes per element
// and the text that entity references add (XMLDocument's limits).

#include "platform/foundation/xml/XMLMarkupScan.h"
#include "platform/foundation/xml/XMLNodeData.h"

#include <libxml/SAX2.h>
#include <libxml/dict.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <cstring>
#include <mutex>

namespace platform::xmldetail {

namespace {

void ensureLibxmlReady()
{
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

inline QString fromXmlChars(const xmlChar* text)
{
    return text ? QString::fromUtf8(reinterpret_cast<const char*>(text)) : QString();
}

template <typename Text> bool isWhitespaceOnly(const Text& text)
{
    for (auto c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    }
    return true;
}

// The text an entity reference stands for when it may be used: an internal entity whose text holds no
// markup and no further references. Anything else (external entities, nested references) is left out.
const xmlChar* plainEntityText(xmlDocPtr doc, const xmlChar* name)
{
    xmlEntityPtr entity = doc ? xmlGetDocEntity(doc, name) : nullptr;
    if (!entity || entity->etype != XML_INTERNAL_GENERAL_ENTITY || !entity->content)
        return nullptr;
    for (const xmlChar* c = entity->content; *c; ++c) {
        if (*c == '<' || *c == '&')
            return nullptr;
    }
    return entity->content;
}

// Turns libxml2 strings into QStrings, sharing one QString for each repeated text. libxml2 interns names
// and namespace URIs, so those are found by address (checked against the bytes, as addresses may be reused);
// short values and whitespace are found by content.
class StringTable {
public:
    const QString& byAddress(const xmlChar* text)
    {
        const char* chars = reinterpret_cast<const char*>(text);
        auto it = m_byAddress.find(text);
        if (it != m_byAddress.end() && qstrcmp(it->bytes.constData(), chars) == 0)
            return it->value;
        Entry entry {QByteArray(chars), QString::fromUtf8(chars)};
        return m_byAddress.insert(text, entry)->value;
    }

    // Whitespace between elements and short words ("Yes", "Text") repeat; longer values rarely do.
    QString byContent(const char* text, qsizetype length)
    {
        const bool repeats = length <= 6 || (length <= 64 && isWhitespaceOnly(QByteArrayView(text, length)));
        if (!repeats || m_byContent.size() > 4096)
            return QString::fromUtf8(text, length);
        const QByteArray key = QByteArray::fromRawData(text, length);
        auto it = m_byContent.constFind(key);
        if (it != m_byContent.constEnd())
            return *it;
        QString value = QString::fromUtf8(text, length);
        m_byContent.insert(QByteArray(text, length), value);
        return value;
    }

private:
    struct Entry {
        QByteArray bytes;
        QString value;
    };
    QHash<const void*, Entry> m_byAddress;
    QHash<QByteArray, QString> m_byContent;
};

// Builds the tree straight from libxml2's SAX2 events (no libxml2 tree is made). The parser's own
// handlers still take the DTD, so that entity declarations are known.
class SaxTreeBuilder {
public:
    SaxTreeBuilder(xmlParserCtxtPtr context, XMLNodeOptions options, qsizetype entityTextBudget)
        : m_context(context)
        , m_keepWhitespace(options.testFlag(XMLNodeOption::PreserveWhitespace))
        , m_keepCDATA(options.testFlag(XMLNodeOption::PreserveCDATA))
        , m_document(NodeData::make(XMLNodeKind::Document))
        , m_entityTextBudget(entityTextBudget)
    {
        m_open.push_back(m_document.get());
        m_levels.emplace_back();
    }

    static void install(xmlSAXHandler& handler)
    {
        handler.startElementNs = startElement;
        handler.endElementNs = endElement;
        handler.startElement = nullptr;
        handler.endElement = nullptr;
        handler.characters = characters;
        handler.ignorableWhitespace = characters;
        handler.cdataBlock = cdataBlock;
        handler.comment = comment;
        handler.processingInstruction = processingInstruction;
        handler.reference = reference;
        handler.entityDecl = entityDeclaration;
    }

    // The finished document; elements left open by a recovered parse are closed.
    NodePtr finish(xmlDocPtr doc)
    {
        while (m_open.size() > 1)
            closeElement();
        closeLevel(*m_document);
        if (doc) {
            m_document->document->version = fromXmlChars(doc->version);
            m_document->document->characterEncoding = fromXmlChars(doc->encoding);
            m_document->document->standalone = doc->standalone == 1;
        }
        return m_document;
    }

    bool hasRootElement() const
    {
        return std::any_of(m_levels.front().children.begin(), m_levels.front().children.end(),
            [](const NodePtr& node) { return node->kind == XMLNodeKind::Element; });
    }

    // Why reading stopped early (a limit was reached); empty when it did not.
    const QString& failure() const { return m_failure; }

    static thread_local SaxTreeBuilder* current;

private:
    struct Level {
        NodeList children;
        bool hasOtherText = false; // text that is not whitespace: mixed content
        bool hasWhitespaceText = false;
    };

    // Events of the parser's own nested parses (libxml2 checks entity texts that way) are not content.
    static SaxTreeBuilder* builderFor(void* context)
    {
        SaxTreeBuilder* builder = current;
        return builder && builder->m_context == context ? builder : nullptr;
    }

    static void startElement(void* context, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri,
        int namespaceCount, const xmlChar** namespaces, int attributeCount, int, const xmlChar** attributes)
    {
        SaxTreeBuilder* builder = builderFor(context);
        if (!builder)
            return;
        if (builder->m_open.size() > size_t(XMLDocument::MaximumNestingDepth)) {
            builder->stop(
                QStringLiteral("Elements are nested more than %1 levels deep.").arg(XMLDocument::MaximumNestingDepth));
            return;
        }
        if (builder->m_open.size() == 1 && !builder->m_declaresEntities)
            builder->liftSizeLimits();
        builder->openElement(localName, prefix, uri, namespaceCount, namespaces, attributeCount, attributes);
    }

    // Declarations come before the root element, so whether libxml2's limits may be lifted is known there.
    static void entityDeclaration(void* context, const xmlChar* name, int type, const xmlChar* publicID,
        const xmlChar* systemID, xmlChar* content)
    {
        if (SaxTreeBuilder* builder = builderFor(context))
            builder->m_declaresEntities = true;
        xmlSAX2EntityDecl(context, name, type, publicID, systemID, content);
    }

    static void endElement(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
    {
        SaxTreeBuilder* builder = builderFor(context);
        if (builder && builder->m_open.size() > 1)
            builder->closeElement();
    }

    static void characters(void* context, const xmlChar* text, int length)
    {
        if (SaxTreeBuilder* builder = builderFor(context))
            builder->m_text.append(reinterpret_cast<const char*>(text), length);
    }

    static void cdataBlock(void* context, const xmlChar* text, int length)
    {
        SaxTreeBuilder* builder = builderFor(context);
        if (!builder)
            return;
        if (!builder->m_keepCDATA) {
            builder->m_text.append(reinterpret_cast<const char*>(text), length);
            return;
        }
        builder->flushText();
        Level& level = builder->m_levels.back();
        const QString content = QString::fromUtf8(reinterpret_cast<const char*>(text), length);
        if (!content.isEmpty() && !isWhitespaceOnly(content))
            level.hasOtherText = true;
        // Sections that follow each other directly are one text, as a "]]>" split over two is written.
        if (!level.children.empty() && level.children.back()->cdata) {
            level.children.back()->value += content;
            return;
        }
        NodePtr section = NodeData::make(XMLNodeKind::Text, {}, content);
        section->cdata = true;
        builder->add(std::move(section));
    }

    static void comment(void* context, const xmlChar* text)
    {
        SaxTreeBuilder* builder = builderFor(context);
        if (!builder || builder->m_context->inSubset)
            return; // comments inside the DTD are not kept
        builder->flushText();
        builder->add(NodeData::make(XMLNodeKind::Comment, {}, fromXmlChars(text)));
    }

    static void processingInstruction(void* context, const xmlChar* target, const xmlChar* data)
    {
        SaxTreeBuilder* builder = builderFor(context);
        if (!builder || builder->m_context->inSubset)
            return;
        builder->flushText();
        builder->add(NodeData::make(
            XMLNodeKind::ProcessingInstruction, builder->m_strings.byAddress(target), fromXmlChars(data)));
    }

    static void reference(void* context, const xmlChar* name)
    {
        SaxTreeBuilder* builder = builderFor(context);
        if (!builder)
            return;
        if (const xmlChar* text = plainEntityText(builder->m_context->myDoc, name)) {
            const auto length = qsizetype(std::strlen(reinterpret_cast<const char*>(text)));
            if (builder->spendEntityText(length))
                builder->m_text.append(reinterpret_cast<const char*>(text), length);
        }
    }

    // libxml2's limits (256 levels, 10 MB in one text, value or name) would refuse large files the writer
    // makes. Lifting them also lifts libxml2's guard against entity expansion, so they are lifted only for a
    // document that declares no entity, once its root element starts; the own depth limit still holds.
    void liftSizeLimits()
    {
        m_context->options |= XML_PARSE_HUGE;
        if (m_context->dict)
            xmlDictSetLimit(m_context->dict, 0);
    }

    // Takes entity text from the budget; false (and reading stops) once it is spent.
    bool spendEntityText(qsizetype length)
    {
        m_entityTextBudget -= length;
        if (m_entityTextBudget >= 0)
            return true;
        stop(QStringLiteral("Entity references stand for more text than the document may hold."));
        return false;
    }

    void stop(const QString& reason)
    {
        if (m_failure.isEmpty())
            m_failure = reason;
        xmlStopParser(m_context);
    }

    QString qualifiedName(const xmlChar* localName, const xmlChar* prefix)
    {
        if (!prefix)
            return m_strings.byAddress(localName);
        // A copy: looking up the local name may grow the table and move the prefix's entry.
        const QString prefixName = m_strings.byAddress(prefix);
        return prefixName + QLatin1Char(':') + m_strings.byAddress(localName);
    }

    QString attributeValue(const xmlChar* value, const xmlChar* valueEnd)
    {
        const auto length = int(valueEnd - value);
        // libxml2 hands over a value that still holds entity references as a copy ending in a zero byte;
        // any other value is plain text.
        if (*valueEnd != 0 || !std::memchr(value, '&', size_t(length)))
            return m_strings.byContent(reinterpret_cast<const char*>(value), length);
        QByteArray text;
        if (xmlNodePtr parts = xmlStringLenGetNodeList(m_context->myDoc, value, length)) {
            for (xmlNodePtr part = parts; part; part = part->next) {
                if (part->type == XML_TEXT_NODE && part->content)
                    text += reinterpret_cast<const char*>(part->content);
                else if (part->type == XML_ENTITY_REF_NODE)
                    if (const xmlChar* entityText = plainEntityText(m_context->myDoc, part->name)) {
                        const auto entityLength = qsizetype(std::strlen(reinterpret_cast<const char*>(entityText)));
                        if (!spendEntityText(entityLength))
                            break;
                        text.append(reinterpret_cast<const char*>(entityText), entityLength);
                    }
            }
            xmlFreeNodeList(parts);
        }
        return QString::fromUtf8(text);
    }

    void openElement(const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri, int namespaceCount,
        const xmlChar** namespaces, int attributeCount, const xmlChar** attributes)
    {
        flushText();
        NodePtr element = NodeData::make(XMLNodeKind::Element, qualifiedName(localName, prefix));
        if (uri)
            element->uri = m_strings.byAddress(uri);
        element->namespaces.reserve(size_t(namespaceCount));
        for (int i = 0; i < namespaceCount; ++i) {
            const xmlChar* nsPrefix = namespaces[2 * i];
            const xmlChar* nsURI = namespaces[2 * i + 1];
            NodePtr ns
                = NodeData::make(XMLNodeKind::Namespace, nsPrefix ? m_strings.byAddress(nsPrefix) : QStringLiteral(""),
                    nsURI ? m_strings.byAddress(nsURI) : QStringLiteral(""));
            ns->parent = element.get();
            element->namespaces.push_back(std::move(ns));
        }
        element->attributes.reserve(size_t(attributeCount));
        for (int i = 0; i < attributeCount; ++i) {
            const xmlChar** attribute = attributes + 5 * i; // local name, prefix, URI, value, value end
            NodePtr node = NodeData::make(XMLNodeKind::Attribute, qualifiedName(attribute[0], attribute[1]),
                attributeValue(attribute[3], attribute[4]));
            if (attribute[2])
                node->uri = m_strings.byAddress(attribute[2]);
            node->parent = element.get();
            element->attributes.push_back(std::move(node));
        }
        NodeData* opened = element.get();
        add(std::move(element));
        m_open.push_back(opened);
        m_levels.push_back(takeSpareLevel());
    }

    void closeElement()
    {
        flushText();
        closeLevel(*m_open.back());
        m_open.pop_back();
    }

    // Moves the children gathered for the node into it, in one allocation.
    void closeLevel(NodeData& node)
    {
        Level& level = m_levels.back();
        // Whitespace between elements is layout, not content, unless asked for or inside mixed content.
        const bool dropWhitespace = level.hasWhitespaceText && !level.hasOtherText && !m_keepWhitespace;
        size_t count = 0;
        for (const NodePtr& child : level.children) {
            if (!(dropWhitespace && child->kind == XMLNodeKind::Text && !child->cdata))
                ++count;
        }
        node.children.reserve(count);
        for (NodePtr& child : level.children) {
            if (dropWhitespace && child->kind == XMLNodeKind::Text && !child->cdata)
                continue;
            if (node.kind == XMLNodeKind::Document && child->kind == XMLNodeKind::Text)
                continue; // stray text outside the root (recover mode)
            child->parent = &node;
            node.children.push_back(std::move(child));
        }
        if (&node != m_document.get()) {
            level.children.clear();
            level.hasOtherText = level.hasWhitespaceText = false;
            m_spareLevels.push_back(std::move(level));
            m_levels.pop_back();
        }
    }

    Level takeSpareLevel()
    {
        if (m_spareLevels.empty())
            return {};
        Level level = std::move(m_spareLevels.back());
        m_spareLevels.pop_back();
        return level;
    }

    void add(NodePtr node) { m_levels.back().children.push_back(std::move(node)); }

    void flushText()
    {
        if (m_text.isEmpty())
            return;
        Level& level = m_levels.back();
        const bool whitespace = isWhitespaceOnly(m_text);
        (whitespace ? level.hasWhitespaceText : level.hasOtherText) = true;
        // Text after a kept CDATA section stays a node of its own.
        add(NodeData::make(XMLNodeKind::Text, {},
            whitespace ? m_strings.byContent(m_text.constData(), m_text.size()) : QString::fromUtf8(m_text)));
        m_text.truncate(0); // keeps the buffer for the next text
    }

    xmlParserCtxtPtr m_context;
    const bool m_keepWhitespace;
    const bool m_keepCDATA;
    NodePtr m_document;
    std::vector<NodeData*> m_open;
    std::vector<Level> m_levels;
    std::vector<Level> m_spareLevels;
    QByteArray m_text;
    StringTable m_strings;
    qsizetype m_entityTextBudget;
    bool m_declaresEntities = false;
    QString m_failure;
};

thread_local SaxTreeBuilder* SaxTreeBuilder::current = nullptr;

Error limitError(const QString& reason, int line, const QString& url)
{
    QVariantMap info {{LocalizedDescriptionKey, QStringLiteral("Line %1: %2").arg(line).arg(reason)}};
    if (!url.isEmpty())
        info.insert(FilePathErrorKey, url);
    return Error(XMLParserErrorDomain, XML_ERR_USER_STOP, info);
}

Error parserError(const xmlError* failure, const QString& url)
{
    QString message = failure && failure->message ? QString::fromUtf8(failure->message).trimmed()
                                                  : QStringLiteral("The XML data could not be parsed.");
    if (failure && failure->line > 0)
        message = QStringLiteral("Line %1: %2").arg(failure->line).arg(message);
    QVariantMap info {{LocalizedDescriptionKey, message}};
    if (!url.isEmpty())
        info.insert(FilePathErrorKey, url);
    return Error(XMLParserErrorDomain, failure && failure->code ? failure->code : XML_ERR_INTERNAL_ERROR, info);
}

} // namespace

NodePtr parseDocument(const QByteArray& data, XMLNodeOptions options, const QString& url, bool dataIsUTF8, Error* error)
{
    ensureLibxmlReady();
    if (data.size() > INT_MAX) {
        setError(error,
            Error(XMLParserErrorDomain, XML_ERR_INTERNAL_ERROR,
                {{LocalizedDescriptionKey, QStringLiteral("The XML data is too large.")}}));
        return {};
    }
    if (largestAttributeCount(data, XMLDocument::MaximumAttributesPerElement)
        > XMLDocument::MaximumAttributesPerElement) {
        setError(error,
            limitError(QStringLiteral("An element holds more than %1 attributes.")
                           .arg(XMLDocument::MaximumAttributesPerElement),
                0, url));
        return {};
    }
    const bool recover = options.testFlag(XMLNodeOption::TidyXML);
    std::unique_ptr<xmlParserCtxt, void (*)(xmlParserCtxtPtr)> context(xmlNewParserCtxt(), xmlFreeParserCtxt);
    if (!context) {
        setError(error, parserError(nullptr, url));
        return {};
    }
    int parseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (recover)
        parseOptions |= XML_PARSE_RECOVER;
    SaxTreeBuilder::install(*context->sax);
    const qsizetype entityTextBudget
        = std::max<qsizetype>(XMLDocument::EntityTextPerInputByte * data.size(), XMLDocument::MinimumEntityTextBudget);
    SaxTreeBuilder builder(context.get(), options, entityTextBudget);
    SaxTreeBuilder* outerBuilder = std::exchange(SaxTreeBuilder::current, &builder);
    const QByteArray urlBytes = url.toUtf8();
    // The answer holds only what the parser's own handlers made (the DTD); the content is the builder's.
    xmlDocPtr parsed = xmlCtxtReadMemory(context.get(), data.constData(), int(data.size()),
        url.isEmpty() ? nullptr : urlBytes.constData(), dataIsUTF8 ? "UTF-8" : nullptr, parseOptions);
    SaxTreeBuilder::current = outerBuilder;
    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> document(parsed, xmlFreeDoc);
    // Past a limit, a strict read fails; a tidying one keeps what it read up to there, as for damaged markup.
    if (!builder.failure().isEmpty() && !recover) {
        setError(error, limitError(builder.failure(), xmlSAX2GetLineNumber(context.get()), url));
        return {};
    }
    // Recover mode answers a document for nearly anything; without a root element nothing was read.
    if (!document || !builder.hasRootElement()) {
        setError(error, parserError(xmlCtxtGetLastError(context.get()), url));
        return {};
    }
    return builder.finish(document.get());
}

} // namespace platform::xmldetail
