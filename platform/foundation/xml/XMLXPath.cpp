// XPath on node trees: the tree is mirrored into a libxml2 document for the one query, and the nodes of the
// result are mapped back to the tree's own nodes.

#include "platform/foundation/xml/XMLNodeData.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace platform::xmldetail {

namespace {

// Evaluates an XPath expression over a NodeData tree with libxml2 and answers the matching nodes
// as XMLNode handles. evaluateXPath has XPathMirror copy the tree from its topmost node down,
// while a map keyed by the address of each copy remembers which NodeData it stands for. The query
// then runs on the copy, and each node found goes back through that map, so callers get nodes of
// their own tree. Results that are no mirrored node, such as numbers, give an empty list.
// Declaration order matters at the end: the result object and the context point into the mirror
// and must be released before it.
struct XmlChars {
    explicit XmlChars(const QString& text)
        : bytes(text.toUtf8())
    {
    }
    // The pointer lasts as long as this object. A temporary passed straight into a call is fine,
    // since it lives until the full expression ends, but a pointer kept for a later statement
    // needs a named XmlChars, as in namespaceFor.
    operator const xmlChar*() const { return reinterpret_cast<const xmlChar*>(bytes.constData()); }
    QByteArray bytes;
};

class XPathMirror {
public:
    XPathMirror()
        : m_doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")), xmlFreeDoc)
    {
    }

    // Mirrors the whole tree the context node belongs to; answers the mirror of the context node.
    xmlNodePtr build(const NodeData& context)
    {
        // Climbing to the top lets absolute paths and the ancestor and sibling axes reach outside
        // the context node's own subtree.
        const NodeData* top = &context;
        while (top->parent)
            top = top->parent;
        // xmlDoc and xmlNode share their leading fields (type, children, last, parent, siblings),
        // so the document can serve as a parent in link.
        auto* documentNode = reinterpret_cast<xmlNodePtr>(m_doc.get());
        if (top->kind == XMLNodeKind::Document) {
            remember(documentNode, top);
            if (top == &context)
                m_context = documentNode;
            for (const NodePtr& child : top->children)
                mirror(*child, documentNode, &context);
        } else if (top->kind == XMLNodeKind::Element) {
            // A tree without a document node still hangs under the mirror document, so "/a" works
            // on a detached element a. That document is not remembered, so the result of "/" maps
            // to no node and is left out.
            mirror(*top, documentNode, &context);
        }
        // Stays null when the context is an attribute or a namespace, because only mirror and the
        // document branch set it.
        return m_context;
    }

    xmlDocPtr document() const { return m_doc.get(); }
    const NodeData* original(const void* mirrored) const { return m_originals.value(mirrored); }

private:
    void remember(const void* mirrored, const NodeData* node) { m_originals.insert(mirrored, node); }

    // Links without xmlAddChild, which would merge adjacent text nodes and free the mirrored one.
    static void link(xmlNodePtr parent, xmlNodePtr child)
    {
        child->parent = parent;
        if (!parent->children) {
            parent->children = child;
        } else {
            // Both sibling directions are needed: the preceding axes follow prev, the following
            // axes next. The child must be new and unlinked, as its own next is left untouched and
            // has to be null to end the list.
            child->prev = parent->last;
            parent->last->next = child;
        }
        parent->last = child;
    }

    xmlNodePtr mirror(const NodeData& node, xmlNodePtr parent, const NodeData* context)
    {
        xmlNodePtr made = nullptr;
        switch (node.kind) {
        case XMLNodeKind::Element:
            made = mirrorElement(node, parent, context);
            break;
        case XMLNodeKind::Text:
            // libxml2 wants the CDATA length in UTF-8 bytes, not UTF-16 units: "é" has size 1 as a
            // QString but takes 2 bytes.
            made = node.cdata ? xmlNewCDataBlock(m_doc.get(), XmlChars(node.value), int(node.value.toUtf8().size()))
                              : xmlNewDocText(m_doc.get(), XmlChars(node.value));
            break;
        case XMLNodeKind::Comment:
            made = xmlNewDocComment(m_doc.get(), XmlChars(node.value));
            break;
        case XMLNodeKind::ProcessingInstruction:
            made = xmlNewDocPI(m_doc.get(), XmlChars(node.name), XmlChars(node.value));
            break;
        default:
            return nullptr;
        }
        // mirrorElement has already linked its element. A second link would make the element its
        // own previous and next sibling, and a walk over the children would never end.
        if (node.kind != XMLNodeKind::Element)
            link(parent, made);
        remember(made, &node);
        // Compared by address, so a different node with equal content is not taken for the
        // context.
        if (&node == context)
            m_context = made;
        return made;
    }

    xmlNodePtr mirrorElement(const NodeData& element, xmlNodePtr parent, const NodeData* context)
    {
        const QString prefix = XMLNode::prefixForName(element.name);
        xmlNodePtr made
            = xmlNewDocNode(m_doc.get(), nullptr, XmlChars(XMLNode::localNameForName(element.name)), nullptr);
        link(parent, made); // before its namespaces are looked up through the ancestors
        for (const NodePtr& ns : element.namespaces)
            declare(made, ns->name, ns->value);
        // Declarations can also be stored as plain attributes. They are declared before any name
        // is resolved, because the element's own prefix may be bound by one of them, as in <a:x
        // xmlns:a="u">.
        for (const NodePtr& attribute : element.attributes) {
            if (attribute->name == QLatin1String("xmlns"))
                declare(made, QString(), attribute->value);
            else if (attribute->name.startsWith(QLatin1String("xmlns:")))
                declare(made, attribute->name.mid(6), attribute->value);
        }
        xmlSetNs(made, namespaceFor(made, prefix, element.uri));
        for (const NodePtr& attribute : element.attributes) {
            // Already turned into declarations above. In XPath they are namespace nodes, so @*
            // must not find them.
            if (attribute->name == QLatin1String("xmlns") || attribute->name.startsWith(QLatin1String("xmlns:")))
                continue;
            const QString attributePrefix = XMLNode::prefixForName(attribute->name);
            // An unprefixed attribute is in no namespace, even where a default namespace is in
            // scope. A prefix that stays unresolved gives a null ns, and the full name such as
            // "a:b" is then kept as the attribute's name.
            xmlNsPtr ns = attributePrefix.isEmpty() ? nullptr : namespaceFor(made, attributePrefix, attribute->uri);
            xmlAttrPtr mirrored
                = xmlNewNsProp(made, ns, XmlChars(ns ? XMLNode::localNameForName(attribute->name) : attribute->name),
                    XmlChars(attribute->value));
            remember(mirrored, attribute.get());
        }
        for (const NodePtr& child : element.children)
            mirror(*child, made, context);
        return made;
    }

    void declare(xmlNodePtr element, const QString& prefix, const QString& uri)
    {
        // libxml2 refuses a second declaration of a prefix on the same element, so the first one
        // made stays in force.
        xmlNewNs(element, XmlChars(uri), prefix.isEmpty() ? nullptr : static_cast<const xmlChar*>(XmlChars(prefix)));
    }

    // The namespace a name with the prefix is in at the element: the node's own URI when it has one,
    // else whatever the prefix is bound to.
    xmlNsPtr namespaceFor(xmlNodePtr element, const QString& prefix, const QString& uri)
    {
        const XmlChars prefixChars(prefix);
        const xmlChar* prefixOrNull = prefix.isEmpty() ? nullptr : static_cast<const xmlChar*>(prefixChars);
        xmlNsPtr bound = xmlSearchNs(m_doc.get(), element, prefixOrNull);
        // With no URI of its own the name takes the binding in scope, which may be null. With one,
        // the binding is used only if its URI is the same; otherwise the element gets a new
        // declaration.
        if (uri.isEmpty() || (bound && QString::fromUtf8(reinterpret_cast<const char*>(bound->href)) == uri))
            return bound;
        return xmlNewNs(element, XmlChars(uri), prefixOrNull);
    }

    std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> m_doc;
    // Borrowed pointers: the tree must stay alive and unchanged while the mirror is in use.
    QHash<const void*, const NodeData*> m_originals;
    xmlNodePtr m_context = nullptr;
};

struct XPathErrors {
    QString message;
    int code = 0;
};

void collectXPathError(void* userData, xmlErrorPtr failure)
{
    auto* errors = static_cast<XPathErrors*>(userData);
    // Keeps the first error, as later ones are often only its consequences. The text is copied
    // because libxml2 owns the message, and trimmed because it usually ends in a newline.
    if (errors->code == 0 && failure) {
        errors->code = failure->code;
        errors->message = failure->message ? QString::fromUtf8(failure->message).trimmed() : QString();
    }
}

void silentGenericError(void*, const char*, ...) { }

} // namespace

QList<XMLNode> evaluateXPath(const NodeData& context, const QString& expression, Error* error)
{
    xmlInitParser();
    XPathMirror mirror;
    xmlNodePtr contextNode = mirror.build(context);
    QList<XMLNode> result;
    // No mirrored context means an empty list, with error left untouched.
    if (!contextNode)
        return result;

    std::unique_ptr<xmlXPathContext, void (*)(xmlXPathContextPtr)> xpath(
        xmlXPathNewContext(mirror.document()), xmlXPathFreeContext);
    XPathErrors errors;
    xpath->error = collectXPathError;
    xpath->userData = &errors;
    xpath->node = contextNode;
    // Prefixes declared at the context node (for a document: at its root; nearest declaration wins) may be
    // used in the expression.
    xmlNodePtr scopeNode
        = contextNode->type == XML_DOCUMENT_NODE ? xmlDocGetRootElement(mirror.document()) : contextNode;
    // A document without a root element has no scope node. A text, comment or processing
    // instruction context registers no prefixes either.
    if (scopeNode && scopeNode->type == XML_ELEMENT_NODE) {
        if (xmlNsPtr* inScope = xmlGetNsList(mirror.document(), scopeNode)) {
            for (xmlNsPtr* ns = inScope; *ns; ++ns) {
                // The default namespace has no prefix to register, and XPath 1.0 takes unprefixed
                // names as being in no namespace. Under xmlns="u" the step item finds nothing,
                // while *[local-name()='item'] does.
                if ((*ns)->prefix)
                    xmlXPathRegisterNs(xpath.get(), (*ns)->prefix, (*ns)->href);
            }
            // Frees only the array; the namespaces in it belong to the mirror document.
            xmlFree(inScope);
        }
    }

    const QByteArray expressionBytes = expression.toUtf8();
    // Some evaluation errors go to libxml2's generic channel (standard error) instead of the context.
    xmlGenericErrorFunc previousHandler = xmlGenericError;
    void* previousContext = xmlGenericErrorContext;
    xmlSetGenericErrorFunc(nullptr, silentGenericError);
    std::unique_ptr<xmlXPathObject, void (*)(xmlXPathObjectPtr)> value(
        xmlXPathEvalExpression(reinterpret_cast<const xmlChar*>(expressionBytes.constData()), xpath.get()),
        xmlXPathFreeObject);
    // Restored before the result is examined, so that the early returns below cannot leave the
    // silent handler installed.
    xmlSetGenericErrorFunc(previousContext, previousHandler);
    if (!value) {
        setError(error,
            Error(XMLParserErrorDomain, errors.code ? errors.code : XPATH_EXPR_ERROR,
                {{LocalizedDescriptionKey,
                    QStringLiteral("Invalid XPath expression “%1”: %2")
                        .arg(expression,
                            errors.message.isEmpty() ? QStringLiteral("not evaluated") : errors.message)}}));
        return result;
    }
    // An expression such as count(//a) evaluates to a number. That is no error, but there are no
    // nodes to answer.
    if (value->type != XPATH_NODESET || !value->nodesetval)
        return result;
    const xmlNodeSetPtr nodes = value->nodesetval;
    result.reserve(nodes->nodeNr);
    for (int i = 0; i < nodes->nodeNr; ++i) {
        xmlNodePtr found = nodes->nodeTab[i];
        const NodeData* original = nullptr;
        // Must be tested before the entry is used as a node: it is really an xmlNs, which has its
        // type field at the same place as xmlNode but differs after it.
        if (found->type == XML_NAMESPACE_DECL) {
            // A namespace result is a copy whose next field points at the element it is in scope of.
            auto* ns = reinterpret_cast<xmlNsPtr>(found);
            const NodeData* element = mirror.original(ns->next);
            const QString prefix
                = ns->prefix ? QString::fromUtf8(reinterpret_cast<const char*>(ns->prefix)) : QString();
            // The nearest declaration wins, as in XML scoping. If the root declares prefix p and
            // the result came from a grandchild, the walk ends at the root's declaration, so
            // several results can map to the same node.
            for (; element && element->kind == XMLNodeKind::Element && !original; element = element->parent) {
                for (const NodePtr& declared : element->namespaces) {
                    if (declared->name == prefix) {
                        original = declared.get();
                        break;
                    }
                }
            }
        } else {
            original = mirror.original(found);
        }
        // The handle shares ownership with the tree, so it stays valid after the mirror is gone.
        // shared_from_this needs every node to be held by a shared_ptr already.
        if (original)
            result.append(NodeAccess::node(const_cast<NodeData*>(original)->shared_from_this()));
    }
    return result;
}

} // namespace platform::xmldetail
