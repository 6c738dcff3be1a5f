/*
 * These tests build small node trees by hand and check what the handles report back: names,
 * values, namespace URIs, positions, parents and raised exceptions. A handle refers to a shared
 * node, so a change made through one handle or through the parent shows up in the others, and many
 * checks change one end of a link and read the other. A node has at most one parent, so it must be
 * released by removal, replacement or detaching before it can be added elsewhere. Within a test
 * the steps build on each other, so moving one shifts the indexes and counts expected after it.
 */
#include "platform/foundation/Exception.h"
#include "platform/foundation/xml/XMLDocument.h"

#include "support/QtPrinters.h"

#include <functional>
#include <gtest/gtest.h>

using platform::XMLDocument;
using platform::XMLElement;
using platform::XMLNode;
using platform::XMLNodeKind;
using platform::XMLNodeOption;

namespace {

// Runs the action and returns the name of the platform exception it raised, or a null string when
// it returns normally. Other exception types are not caught here and go on to the test framework.
QString exceptionNameOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::Exception& e) {
        return e.name();
    }
    return {};
}

} // namespace

TEST(XMLTree, NodesAreSharedHandles)
{
    // Equality means the same node, not equal content: a second element named "a" compares
    // unequal, while renaming through one handle is seen through the other.
    XMLElement element = XMLElement::create(u"a"_qs);
    XMLNode sameNode = element;
    EXPECT_EQ(sameNode, element);
    EXPECT_NE(XMLElement::create(u"a"_qs), element);
    sameNode.setName(u"b"_qs);
    EXPECT_EQ(element.name(), u"b"_qs);

    // A null handle answers queries with null or zero values instead of raising. It shares the
    // Invalid kind with invalidNode(), so only isNull() tells the two apart.
    XMLNode null;
    EXPECT_TRUE(null.isNull());
    EXPECT_EQ(null.kind(), XMLNodeKind::Invalid);
    EXPECT_TRUE(null.name().isNull());
    EXPECT_TRUE(null.stringValue().isNull());
    EXPECT_EQ(null.childCount(), 0);
    EXPECT_TRUE(null.toElement().isNull());
    EXPECT_FALSE(XMLNode::invalidNode().isNull());
    EXPECT_EQ(XMLNode::invalidNode().kind(), XMLNodeKind::Invalid);
    EXPECT_EQ(XMLNode(element).toElement(), element);
    EXPECT_TRUE(XMLNode::text(u"t"_qs).toElement().isNull());

    // A child outlives its parent when a handle holds it; it then has no parent.
    XMLNode child = XMLNode::text(u"t"_qs);
    {
        // This is the sole handle to the parent, so the parent goes away at the closing brace
        // while the outer handle keeps the text node.
        XMLElement parent = XMLElement::create(u"p"_qs);
        parent.addChild(child);
        EXPECT_EQ(child.parent(), parent);
    }
    EXPECT_TRUE(child.parent().isNull());
    EXPECT_EQ(child.stringValue(), u"t"_qs);
}

TEST(XMLTree, NamesAndValuesByKind)
{
    // One row for a node and what each accessor must return. QString treats null and empty as
    // equal, so {} and u""_qs are interchangeable in these columns; the rows do not pin down which
    // of the two comes back.
    struct Case {
        XMLNode node;
        XMLNodeKind kind;
        QString name, localName, prefix, uri, value;
    };
    const Case cases[] = {
        {XMLElement::create(u"w:p"_qs, u"text"_qs), XMLNodeKind::Element, u"w:p"_qs, u"p"_qs, u"w"_qs, {}, u"text"_qs},
        {XMLElement::createWithURI(u"w:p"_qs, u"urn:w"_qs), XMLNodeKind::Element, u"w:p"_qs, u"p"_qs, u"w"_qs,
            u"urn:w"_qs, u""_qs},
        {XMLNode::attribute(u"id"_qs, u"7"_qs), XMLNodeKind::Attribute, u"id"_qs, u"id"_qs, u""_qs, {}, u"7"_qs},
        {XMLNode::attribute(u"r:id"_qs, u"urn:r"_qs, u"7"_qs), XMLNodeKind::Attribute, u"r:id"_qs, u"id"_qs, u"r"_qs,
            u"urn:r"_qs, u"7"_qs},
        {XMLNode::namespaceNode(u"w"_qs, u"urn:w"_qs), XMLNodeKind::Namespace, u"w"_qs, u"w"_qs, u""_qs, {},
            u"urn:w"_qs},
        {XMLNode::text(u"x"_qs), XMLNodeKind::Text, {}, {}, {}, {}, u"x"_qs},
        {XMLNode::comment(u"c"_qs), XMLNodeKind::Comment, {}, {}, {}, {}, u"c"_qs},
        {XMLNode::processingInstruction(u"pi"_qs, u"d"_qs), XMLNodeKind::ProcessingInstruction, u"pi"_qs, u"pi"_qs,
            u""_qs, {}, u"d"_qs},
    };
    for (const Case& c : cases) {
        // Text and comment nodes have no name, so the value is added to the trace to tell their
        // rows apart.
        SCOPED_TRACE(c.name.toStdString() + " " + c.value.toStdString());
        EXPECT_EQ(c.node.kind(), c.kind);
        EXPECT_EQ(c.node.name(), c.name);
        EXPECT_EQ(c.node.localName(), c.localName);
        EXPECT_EQ(c.node.prefix(), c.prefix);
        EXPECT_EQ(c.node.URI(), c.uri);
        EXPECT_EQ(c.node.stringValue(), c.value);
    }
    EXPECT_EQ(XMLNode::localNameForName(u"w:p"_qs), u"p"_qs);
    EXPECT_EQ(XMLNode::prefixForName(u"w:p"_qs), u"w"_qs);
    EXPECT_EQ(XMLNode::prefixForName(u"p"_qs), u""_qs);
    EXPECT_TRUE(XMLNode::text(u"x"_qs, XMLNodeOption::IsCDATA).isCDATA());
}

TEST(XMLTree, PrefixesResolveThroughTheTreeTheyAreIn)
{
    XMLElement root = XMLElement::create(u"w:document"_qs);
    root.addNamespace(XMLNode::namespaceNode(u"w"_qs, u"urn:w"_qs));
    root.addNamespace(XMLNode::namespaceNode(u""_qs, u"urn:default"_qs));
    XMLElement paragraph = XMLElement::create(u"w:p"_qs);
    XMLElement plain = XMLElement::create(u"plain"_qs);
    XMLElement declaredByAttribute = XMLElement::create(u"m:math"_qs);
    // An attribute named xmlns:m counts as a namespace declaration, so the element resolves its
    // own prefix without addNamespace.
    declaredByAttribute.addAttribute(XMLNode::attribute(u"xmlns:m"_qs, u"urn:m"_qs));
    // Without a parent nothing declares "w", so the URI is null. It is looked up through the
    // ancestors when asked for, which is why the same handle gives urn:w once it sits under root.
    EXPECT_TRUE(paragraph.URI().isNull());
    root.setChildren({paragraph, plain, declaredByAttribute});
    EXPECT_EQ(paragraph.URI(), u"urn:w"_qs);
    EXPECT_EQ(plain.URI(), u"urn:default"_qs);
    EXPECT_EQ(declaredByAttribute.URI(), u"urn:m"_qs);
    // value(0) yields a null element when nothing was found, so a failed lookup shows up as a
    // failed comparison rather than an out-of-range access.
    EXPECT_EQ(root.elementsForLocalName(u"p"_qs, u"urn:w"_qs).value(0), paragraph);
    EXPECT_EQ(paragraph.resolvePrefixForNamespaceURI(u"urn:w"_qs), u"w"_qs);
    EXPECT_EQ(paragraph.resolveNamespaceForName(u"w:x"_qs).stringValue(), u"urn:w"_qs);
    EXPECT_TRUE(paragraph.resolveNamespaceForName(u"q:x"_qs).isNull());

    // addNamespace replaces a declaration of the same prefix.
    root.addNamespace(XMLNode::namespaceNode(u"w"_qs, u"urn:w2"_qs));
    // The two left are "w" and the default one with the empty prefix; a third would mean the new
    // "w" was appended beside the old.
    EXPECT_EQ(root.namespaces().size(), 2);
    EXPECT_EQ(paragraph.URI(), u"urn:w2"_qs);
    root.removeNamespaceForPrefix(u"w"_qs);
    // The default namespace is still declared on root, but it applies to names without a prefix,
    // so w:p does not fall back to urn:default.
    EXPECT_TRUE(paragraph.URI().isNull());
}

TEST(XMLTree, Attributes)
{
    XMLElement element = XMLElement::create(u"e"_qs);
    XMLNode first = XMLNode::attribute(u"a"_qs, u"1"_qs);
    element.addAttribute(first);
    element.addAttribute(XMLNode::attribute(u"b"_qs, u"2"_qs));
    element.addAttribute(XMLNode::attribute(u"a"_qs, u"3"_qs)); // replaces in place
    // Stops the test here if the count is wrong, since the next lines index into the list.
    ASSERT_EQ(element.attributes().size(), 2);
    EXPECT_EQ(element.attributes()[0].stringValue(), u"3"_qs);
    EXPECT_EQ(element.attributes()[1].name(), u"b"_qs);
    // Being replaced releases the old attribute: the handle still holds it, but it has no parent
    // any more.
    EXPECT_TRUE(first.parent().isNull());
    EXPECT_EQ(element.attributeForName(u"b"_qs).parent(), element);
    // An attribute's index is its position among the attributes, so "b" keeps 1 after "a" was
    // replaced at 0.
    EXPECT_EQ(element.attributeForName(u"b"_qs).index(), 1);
    EXPECT_TRUE(element.attributeForName(u"c"_qs).isNull());

    element.removeAttributeForName(u"a"_qs);
    EXPECT_EQ(element.attributes().size(), 1);
    XMLNode b = element.attributeForName(u"b"_qs);
    // Detaching from the attribute's side must also take it out of the element's list, leaving it
    // empty because "a" was removed above.
    b.detach();
    EXPECT_TRUE(element.attributes().isEmpty());
    EXPECT_TRUE(b.parent().isNull());
    element.setAttributes({XMLNode::attribute(u"x"_qs, u"1"_qs), XMLNode::attribute(u"y"_qs, u"2"_qs)});
    EXPECT_EQ(element.attributes().size(), 2);

    EXPECT_EQ(exceptionNameOf([&] { element.addAttribute(XMLNode::text(u"t"_qs)); }), u"NSInvalidArgumentException"_qs);
    // The attribute still belongs to element, so adding it to another element raises instead of
    // moving it. The wrong kind of node, as in the check before, gives a different exception.
    EXPECT_EQ(exceptionNameOf([&] { XMLElement::create(u"other"_qs).addAttribute(element.attributes()[0]); }),
        u"NSInternalInconsistencyException"_qs);
}

TEST(XMLTree, ChildrenChanges)
{
    XMLElement parent = XMLElement::create(u"p"_qs);
    XMLElement a = XMLElement::create(u"a"_qs);
    XMLNode text = XMLNode::text(u"t"_qs);
    XMLNode comment = XMLNode::comment(u"c"_qs);
    // The list grows from [a] to [text, a], and inserting two nodes at 1 makes it [text, comment,
    // pi, a], so a ends up at index 3.
    parent.addChild(a);
    parent.insertChild(text, 0);
    parent.insertChildren({comment, XMLNode::processingInstruction(u"pi"_qs, {})}, 1);
    ASSERT_EQ(parent.childCount(), 4);
    EXPECT_EQ(parent.childAtIndex(0), text);
    EXPECT_EQ(parent.childAtIndex(1), comment);
    EXPECT_EQ(parent.childAtIndex(3), a);
    EXPECT_EQ(a.index(), 3);
    EXPECT_EQ(parent.childElements(), QList<XMLElement> {a});

    XMLElement b = XMLElement::create(u"b"_qs);
    // From here the list goes from [text, comment, pi, b] to [comment, pi, b] and, after the
    // detach, to [pi, b].
    parent.replaceChildAtIndex(3, b);
    EXPECT_TRUE(a.parent().isNull());
    EXPECT_EQ(b.parent(), parent);
    parent.removeChildAtIndex(0);
    EXPECT_TRUE(text.parent().isNull());
    EXPECT_EQ(parent.childCount(), 3);
    comment.detach();
    EXPECT_EQ(parent.childCount(), 2);

    // Reordering the current children works: they are detached first.
    XMLNode pi = parent.childAtIndex(0);
    // Both nodes still have this parent, which would raise in addChild; setChildren must release
    // the old children before it takes the new ones.
    parent.setChildren({b, pi});
    EXPECT_EQ(parent.childAtIndex(0), b);

    // setStringValue replaces every child by one text node; the empty text by none.
    parent.setStringValue(u"new"_qs);
    EXPECT_EQ(parent.childCount(), 1);
    EXPECT_TRUE(b.parent().isNull());
    EXPECT_EQ(parent.stringValue(), u"new"_qs);
    parent.setStringValue(u""_qs);
    EXPECT_EQ(parent.childCount(), 0);

    // Element text is the concatenated descendant text, comments and instructions left out.
    XMLElement outer = XMLElement::create(u"o"_qs, u"1"_qs);
    XMLElement inner = XMLElement::create(u"i"_qs, u"2"_qs);
    inner.addChild(XMLNode::text(u"3"_qs, XMLNodeOption::IsCDATA));
    // The text is gathered in document order: "1" from outer, then "2" and the CDATA "3" from
    // inner.
    outer.addChild(inner);
    outer.addChild(XMLNode::comment(u"no"_qs));
    outer.addChild(XMLNode::processingInstruction(u"no"_qs, u"no"_qs));
    EXPECT_EQ(outer.stringValue(), u"123"_qs);

    // A deep copy has no parent and shares nothing.
    XMLNode copy = inner.copy();
    EXPECT_TRUE(copy.parent().isNull());
    EXPECT_EQ(copy.XMLString(), inner.XMLString());
    // Inner keeps "23" although its copy now ends in "4", which shows that the children were
    // copied as well.
    copy.toElement().addChild(XMLNode::text(u"4"_qs));
    EXPECT_EQ(inner.stringValue(), u"23"_qs);
}

TEST(XMLTree, MisuseRaises)
{
    XMLElement parent = XMLElement::create(u"p"_qs);
    XMLElement child = XMLElement::create(u"c"_qs);
    parent.addChild(child);
    // The document already has a root, which the "a second root" case relies on.
    XMLDocument document = XMLDocument::create(XMLElement::create(u"root"_qs));
    struct Case {
        const char* what;
        std::function<void()> action;
        QString exception;
    };
    // The actions share parent, child and document by reference, so each one must leave them
    // unchanged for the later cases to mean anything. Parent has one child: index 0 can be removed
    // or replaced and insertion is allowed at 0 and 1, which makes 1, 2 and -1 the nearest values
    // outside. In the last case toElement() gives a null element, and adding to that does nothing,
    // even though child already has a parent.
    const Case cases[] = {
        {"child that has a parent", [&] { XMLElement::create(u"x"_qs).addChild(child); },
            u"NSInternalInconsistencyException"_qs},
        {"itself", [&] { parent.addChild(parent); }, u"NSInvalidArgumentException"_qs},
        {"an ancestor", [&] { child.addChild(parent); }, u"NSInvalidArgumentException"_qs},
        {"an attribute as child", [&] { parent.addChild(XMLNode::attribute(u"a"_qs, u"1"_qs)); },
            u"NSInvalidArgumentException"_qs},
        {"a document as child", [&] { parent.addChild(XMLDocument::create()); }, u"NSInvalidArgumentException"_qs},
        {"a null child", [&] { parent.addChild(XMLNode()); }, u"NSInvalidArgumentException"_qs},
        {"text in a document", [&] { document.addChild(XMLNode::text(u"t"_qs)); }, u"NSInvalidArgumentException"_qs},
        {"a second root", [&] { document.addChild(XMLElement::create(u"r2"_qs)); }, u"NSInvalidArgumentException"_qs},
        {"remove out of range", [&] { parent.removeChildAtIndex(1); }, u"NSRangeException"_qs},
        {"insert out of range", [&] { parent.insertChild(XMLNode::text(u"t"_qs), 2); }, u"NSRangeException"_qs},
        {"replace out of range", [&] { parent.replaceChildAtIndex(-1, XMLNode::text(u"t"_qs)); },
            u"NSRangeException"_qs},
        {"child of a text node", [&] { XMLNode::text(u"t"_qs).toElement().addChild(child); }, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exceptionNameOf(c.action), c.exception) << c.what;
    // A refused change must not leave a half-made link, so both ends of the one valid link are
    // checked after all the cases.
    EXPECT_EQ(parent.childCount(), 1);
    EXPECT_EQ(child.parent(), parent);
}

TEST(XMLTree, DocumentRootAndDeclaration)
{
    XMLDocument document = XMLDocument::create();
    EXPECT_TRUE(document.rootElement().isNull());
    document.addChild(XMLNode::comment(u"c"_qs));
    XMLElement root = XMLElement::create(u"root"_qs);
    document.addChild(root);
    EXPECT_EQ(document.rootElement(), root);
    EXPECT_EQ(root.rootDocument(), document);
    // Replacing the root element is allowed; setRootElement leaves only the root.
    document.replaceChildAtIndex(1, XMLElement::create(u"other"_qs));
    EXPECT_EQ(document.rootElement().name(), u"other"_qs);
    // The replacement above released root, so the same node can be put back. The count of 1 that
    // follows shows that the comment went too.
    document.setRootElement(root);
    EXPECT_EQ(document.childCount(), 1);
    EXPECT_EQ(document.rootElement(), root);
    // A document made in memory has no version of its own until one is set.
    EXPECT_TRUE(document.version().isNull());
    document.setVersion(u"1.0"_qs);
    document.setCharacterEncoding(u"UTF-8"_qs);
    document.setStandalone(true);
    EXPECT_EQ(document.version(), u"1.0"_qs);
    EXPECT_EQ(document.characterEncoding(), u"UTF-8"_qs);
    EXPECT_TRUE(document.isStandalone());
    EXPECT_TRUE(XMLElement::create(u"x"_qs).rootDocument().isNull());
}

TEST(XMLTree, DeepTreesAreFreedWithoutRecursion)
{
    // Built from the inside out, as adding below a deep element walks up its ancestors.
    XMLElement deepest = XMLElement::create(u"d"_qs);
    deepest.addChild(XMLElement::create(u"leaf"_qs));
    XMLElement top = deepest;
    // Each round wraps the current top in a new element. The local handle ends with the round, so
    // an outer node is then kept by the next parent or by top.
    for (int depth = 0; depth < 200000; ++depth) {
        XMLElement parent = XMLElement::create(u"n"_qs);
        parent.addChild(top);
        top = parent;
    }
    // Drops the last handle to the outermost element, which releases the chain of 200000 wrappers.
    // Freeing them by nested calls would take a stack frame or more for each level and could
    // overflow the stack.
    top = XMLElement();
    // A handle keeps its node and what lies below it alive.
    EXPECT_TRUE(deepest.parent().isNull());
    EXPECT_EQ(deepest.childCount(), 1);
}
