/*
 * Runs XPath expressions against small XML trees and checks which nodes come back and what is left
 * in the error slot. describe() flattens a result list into strings, so a table of cases can state
 * its expected nodes in order. The first test searches from a document, from an element and from a
 * tree without a document, and edits a found attribute to show that it belongs to the tree. The
 * second passes expressions that cannot be evaluated and expects an empty list together with a
 * filled error.
 */
#include "platform/foundation/xml/XMLDocument.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using platform::XMLDocument;
using platform::XMLElement;
using platform::XMLNode;
using platform::XMLNodeKind;
using platform::XMLNodeOption;

namespace {

// Named nodes become name=value, such as ID=1 for an attribute. Nodes with a null name, which the
// cases below expect for text, CDATA and comments, give their bare string value.
QStringList describe(const QList<XMLNode>& nodes)
{
    QStringList texts;
    for (const XMLNode& node : nodes)
        texts << (node.name().isNull() ? QString() : node.name() + u"="_qs) + node.stringValue();
    return texts;
}

} // namespace

TEST(XMLXPath, ResultsAreTheTreesOwnNodes)
{
    XMLDocument document = XMLDocument::fromData(
        "<Binder xmlns:m=\"urn:meta\">"
        "<Item ID=\"1\" Type=\"Folder\"><Title>Draft</Title>"
        "<Children><Item ID=\"2\" Type=\"Text\"><Title>One</Title><m:Label>red</m:Label></Item>"
        "<Item ID=\"3\" Type=\"Text\"><Title>Two</Title><![CDATA[raw]]><!--c--></Item></Children></Item>"
        "</Binder>",
        XMLNodeOption::PreserveCDATA);
    ASSERT_FALSE(document.isNull());
    XMLElement folder = document.rootElement().childElements().value(0);

    struct Case {
        XMLNode context;
        QString expression;
        QStringList expected;
    };
    // Relative expressions start at the context node, so .. from the folder reaches Binder. Its
    // value joins the texts below it, Draft, One, red, Two and raw, and leaves out the comment c.
    // The count case yields an empty list, yet its error code must stay 0, as for a search without
    // matches.
    const Case cases[] = {
        {document, u"/Binder/Item/Title"_qs, {u"Title=Draft"_qs}},
        {document, u"//Item[@Type='Text']/Title"_qs, {u"Title=One"_qs, u"Title=Two"_qs}},
        {document, u"//Item/@ID"_qs, {u"ID=1"_qs, u"ID=2"_qs, u"ID=3"_qs}},
        {document, u"//m:Label"_qs, {u"m:Label=red"_qs}}, {document, u"//Item[@ID='3']/text()"_qs, {u"raw"_qs}},
        {document, u"//comment()"_qs, {u"c"_qs}}, {folder, u"Title"_qs, {u"Title=Draft"_qs}},
        {folder, u"Children/Item[2]/@Type"_qs, {u"Type=Text"_qs}}, {folder, u".."_qs, {u"Binder=DraftOneredTworaw"_qs}},
        {document, u"//Nothing"_qs, {}}, {document, u"count(//Item)"_qs, {}}, // a number, not a node set
    };
    for (const Case& c : cases) {
        platform::Error error;
        EXPECT_EQ(describe(c.context.nodesForXPath(c.expression, &error)), c.expected) << c.expression.toStdString();
        EXPECT_EQ(error.code, 0) << c.expression.toStdString();
    }

    // Found nodes are the tree's nodes: changing one changes the document.
    XMLNode id = document.nodesForXPath(u"//Item[@ID='2']/@ID"_qs).value(0);
    ASSERT_EQ(id.kind(), XMLNodeKind::Attribute);
    EXPECT_EQ(id.parent().toElement().attributeForName(u"ID"_qs), id);
    id.setStringValue(u"22"_qs);
    EXPECT_EQ(document.nodesForXPath(u"//Item[@ID='22']"_qs).size(), 1);
    EXPECT_EQ(document.nodesForXPath(u"/"_qs).value(0), document);

    // A tree that is no document is searched from its top element.
    XMLElement detached = XMLElement::create(u"a"_qs);
    detached.addChild(XMLElement::create(u"b"_qs, u"x"_qs));
    detached.addChild(XMLNode::text(u"t1"_qs));
    detached.addChild(XMLNode::text(u"t2"_qs)); // adjacent text nodes stay apart
    EXPECT_EQ(describe(detached.nodesForXPath(u"/a/b"_qs)), QStringList {u"b=x"_qs});
    EXPECT_EQ(describe(detached.nodesForXPath(u"text()"_qs)), QStringList({u"t1"_qs, u"t2"_qs}));
}

TEST(XMLXPath, InvalidExpressionsGiveAnError)
{
    XMLDocument document = XMLDocument::fromData("<r><a/></r>");
    // An empty list alone would look like a search without matches, so the error is what tells a
    // bad expression apart.
    for (const QString& expression : {u"//a["_qs, u"///"_qs, u"//undeclared:a"_qs, u"unknown-function()"_qs, u""_qs}) {
        platform::Error error;
        EXPECT_TRUE(document.nodesForXPath(expression, &error).isEmpty()) << expression.toStdString();
        EXPECT_EQ(error.domain, platform::XMLParserErrorDomain) << expression.toStdString();
        EXPECT_FALSE(error.localizedDescription().isEmpty());
    }
    EXPECT_TRUE(document.nodesForXPath(u"//a["_qs).isEmpty()); // no error slot: no crash
}
