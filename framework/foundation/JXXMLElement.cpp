/*
 * Gives callers shared wrappers in place of platform element values. Queries unwrap this object
 * with element(), ask the platform and wrap each answer afresh, so a result starts with its parent
 * flag false. Most changes call raiseIfHasParent before they touch the platform element, so a
 * refused change leaves it as it was. That flag belongs to the wrapper and not to the node:
 * addChild sets it on the child wrapper it is given, which is why a subtree is best filled in
 * before it is added.
 */
#include "JXXMLElement.h"

#include "JXXMLElementAdditions.h"

using platform::XMLElement;
using platform::XMLNode;

JXXMLElement::JXXMLElement()
    : JXXMLNode(XMLElement::create(QString()))
{
}

JXXMLElement::JXXMLElement(const XMLElement& element)
    : JXXMLNode(element)
{
}

QList<JXXMLElementPtr> JXXMLElement::wrapElements(const QList<XMLElement>& elements)
{
    QList<JXXMLElementPtr> wrappers;
    wrappers.reserve(elements.size());
    for (const XMLElement& element : elements)
        wrappers.append(std::make_shared<JXXMLElement>(element));
    return wrappers;
}

// Hides the base class function of the same name, so the class named in the call decides which one
// runs.
JXXMLElementPtr JXXMLElement::xmlNodeWithNode(const XMLNode& node)
{
    // The placeholder comes first and its node is then replaced, so the given node is stored
    // unconverted, whatever its kind. The conversion happens later, in each call of element().
    auto wrapper = std::make_shared<JXXMLElement>();
    wrapper->setNode(node);
    return wrapper;
}

JXXMLElementPtr JXXMLElement::initWithName(const QString& name)
{
    return std::make_shared<JXXMLElement>(XMLElement::create(name));
}

JXXMLElementPtr JXXMLElement::initWithName_stringValue(const QString& name, const QString& text)
{
    return std::make_shared<JXXMLElement>(XMLElement::create(name, text));
}

JXXMLElementPtr JXXMLElement::initWithName_URI(const QString& qualifiedName, const QString& uri)
{
    return std::make_shared<JXXMLElement>(XMLElement::createWithURI(qualifiedName, uri));
}

JXXMLElementPtr JXXMLElement::initWithName_CDATAStringValue(const QString& name, const QString& text)
{
    return std::make_shared<JXXMLElement>(JXXMLElementAdditions::initWithName_CDATAStringValue(name, text));
}

JXXMLElementPtr JXXMLElement::initWithXMLString_error(const QString& xml, platform::Error* error)
{
    // Cleared first, so that an error left by an earlier call is not taken for a failure of this
    // parse.
    if (error)
        *error = platform::Error();
    XMLElement element = XMLElement::fromXMLString(xml, error);
    return element.isNull() ? nullptr : std::make_shared<JXXMLElement>(element);
}

QList<JXXMLNodePtr> JXXMLElement::namespaces() const
{
    return wrapAll(element().namespaces());
}

QList<JXXMLElementPtr> JXXMLElement::elementsForName(const QString& name) const
{
    // The platform already answers typed elements here, so wrapElements is enough and no kind has
    // to be looked up as in wrapAll.
    return wrapElements(element().elementsForName(name));
}

QList<JXXMLElementPtr> JXXMLElement::elementsForLocalName_URI(const QString& localName, const QString& uri) const
{
    return wrapElements(element().elementsForLocalName(localName, uri));
}

QList<JXXMLNodePtr> JXXMLElement::attributes() const
{
    return wrapAll(element().attributes());
}

JXXMLNodePtr JXXMLElement::attributeForName(const QString& name) const
{
    // wrap turns a null node into a null pointer, so callers test the pointer and need not look
    // inside the wrapper.
    return wrap(element().attributeForName(name));
}

JXXMLNodePtr JXXMLElement::attributeForLocalName_URI(const QString& localName, const QString& uri) const
{
    return wrap(element().attributeForLocalName(localName, uri));
}

QString JXXMLElement::resolvePrefixForNamespaceURI(const QString& uri) const
{
    return element().resolvePrefixForNamespaceURI(uri);
}

JXXMLElementPtr JXXMLElement::firstChildElementWithName(const QString& name) const
{
    XMLElement child = JXXMLElementAdditions::firstChildElementWithName(element(), name);
    return child.isNull() ? nullptr : std::make_shared<JXXMLElement>(child);
}

QString JXXMLElement::stringValueOfFirstChildElementWithName(const QString& name) const
{
    return JXXMLElementAdditions::stringValueOfFirstChildElementWithName(element(), name);
}

void JXXMLElement::setNamespaces(const QList<JXXMLNodePtr>& namespaces)
{
    raiseIfHasParent("-setNamespaces:", "JXXMLElement");
    QList<XMLNode> nodes;
    for (const JXXMLNodePtr& ns : namespaces) {
        // Null pointers are left out; a list of nothing but null pointers sets an empty namespace
        // list.
        if (ns)
            nodes.append(ns->node());
    }
    element().setNamespaces(nodes);
}

void JXXMLElement::addNamespace(const JXXMLNodePtr& namespaceNode)
{
    raiseIfHasParent("-addNamespace:", "JXXMLElement");
    // A null pointer is not skipped as in setNamespaces: the platform gets a default-constructed
    // node.
    element().addNamespace(namespaceNode ? namespaceNode->node() : XMLNode());
}

void JXXMLElement::addChild(const JXXMLNodePtr& child)
{
    // Looks at the flag of this wrapper, the future parent, and not at the child's.
    raiseIfHasParent("-addChild:", "JXXMLElement");
    if (child)
        child->setHasParent(true);
    element().addChild(child ? child->node() : XMLNode());
}

void JXXMLElement::addChildren(const QList<JXXMLNodePtr>& children)
{
    // The check runs inside addChild for each entry, so an empty list does not raise even when
    // this wrapper has a parent.
    for (const JXXMLNodePtr& child : children)
        addChild(child);
}

void JXXMLElement::addAttribute(const JXXMLNodePtr& attribute)
{
    raiseIfHasParent("-addAttribute:", "JXXMLElement");
    // The attribute's wrapper is not marked as having a parent, unlike a child's in addChild, so
    // setStringValue through it still does not raise.
    element().addAttribute(attribute ? attribute->node() : XMLNode());
}

JXXMLElementPtr JXXMLElement::addChildElementWithName_stringValue(const QString& name, const QString& text)
{
    raiseIfHasParent("-addChildElementWithName:stringValue:", "JXXMLElement");
    // The helper takes a non-const reference, which the temporary from element() cannot bind to,
    // hence the named copy. The change arrives because the copy stands for the same platform
    // element.
    XMLElement target = element();
    // The child is appended on the platform level and not through addChild, so the flag of its new
    // wrapper stays false.
    return std::make_shared<JXXMLElement>(
        JXXMLElementAdditions::addChildElementWithName_stringValue(target, name, text));
}

void JXXMLElement::addAttributeWithName_stringValue(const QString& name, const QString& value)
{
    raiseIfHasParent("-addAttributeWithName:stringValue:", "JXXMLElement");
    XMLElement target = element();
    JXXMLElementAdditions::addAttributeWithName_stringValue(target, name, value);
}

JXXMLElementPtr JXXMLElement::addChildElementWithName_CDATAStringValue(const QString& name, const QString& text)
{
    raiseIfHasParent("-addChildElementWithName:CDATAStringValue:", "JXXMLElement");
    XMLElement target = element();
    return std::make_shared<JXXMLElement>(
        JXXMLElementAdditions::addChildElementWithName_CDATAStringValue(target, name, text));
}

void JXXMLElement::removeChildAtIndex(qsizetype index)
{
    // Goes through even on a wrapper that addChild has marked, since no check comes first.
    element().removeChildAtIndex(index);
}
