/*
 * Exercises two ways of working with XML trees: shared-pointer wrappers around platform nodes, and
 * helpers that take platform elements and documents directly. A wrapper has a parent flag of its
 * own, and that flag, not the tree, decides whether a change goes through or raises. Adding a
 * wrapper to a parent sets its flag, while wrappers handed out by queries start without it, though
 * they lead to the same node. The later tests cover the written output and how loading falls back
 * to mending broken markup.
 */
#include "framework/foundation/JXXMLDocument.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "platform/foundation/Exception.h"

#include "support/QtPrinters.h"
#include "support/TemporaryFolder.h"

#include <functional>
#include <gtest/gtest.h>

using platform::XMLDocument;
using platform::XMLElement;
using platform::XMLNode;
using platform::XMLNodeKind;

namespace {

struct Raised {
    QString name, reason;
};

// Turns a platform exception into a value that can be compared. When nothing is thrown both
// strings are null, which is how the tests see that a change went through; exceptions of another
// type are not caught here.
Raised raisedBy(const std::function<void()>& action)
{
    try {
        action();
    } catch (const platform::Exception& e) {
        return {e.name(), e.reason()};
    }
    return {};
}

QString guardReason(const char* selector)
{
    return QString::fromLatin1(selector)
        + u" was called on an element that already has a parent. On iOS, this will have no effect. "_qs;
}

} // namespace

TEST(JXXMLWrappers, ChangesThroughAWrapperWithAParentRaise)
{
    // One guarded change with the texts it must raise. The class in the exception name is not
    // always the one the call is made on: setStringValue reports JXXMLNode although it is called
    // on a JXXMLElement.
    struct Case {
        const char* exceptionName;
        const char* selector;
        std::function<void(JXXMLElement&)> change;
    };
    // addChildren has no message of its own: it raises under the name and selector of addChild, so
    // that pair appears twice.
    const Case cases[] = {
        {"JXXMLNode: -setStringValue: will be ignored.",
            "-setStringValue:", [](JXXMLElement& e) { e.setStringValue(u"x"_qs); }},
        {"JXXMLElement: -setNamespaces: will be ignored.", "-setNamespaces:",
            [](JXXMLElement& e) { e.setNamespaces({JXXMLNode::namespaceWithName_stringValue(u"w"_qs, u"urn:w"_qs)}); }},
        {"JXXMLElement: -addNamespace: will be ignored.", "-addNamespace:",
            [](JXXMLElement& e) { e.addNamespace(JXXMLNode::namespaceWithName_stringValue(u"w"_qs, u"urn:w"_qs)); }},
        {"JXXMLElement: -addChild: will be ignored.",
            "-addChild:", [](JXXMLElement& e) { e.addChild(JXXMLNode::elementWithName(u"c"_qs)); }},
        {"JXXMLElement: -addChild: will be ignored.",
            "-addChild:", [](JXXMLElement& e) { e.addChildren({JXXMLNode::textWithStringValue(u"t"_qs)}); }},
        {"JXXMLElement: -addAttribute: will be ignored.", "-addAttribute:",
            [](JXXMLElement& e) { e.addAttribute(JXXMLNode::attributeWithName_stringValue(u"a"_qs, u"1"_qs)); }},
        {"JXXMLElement: -addChildElementWithName:stringValue: will be ignored.",
            "-addChildElementWithName:stringValue:",
            [](JXXMLElement& e) { e.addChildElementWithName_stringValue(u"c"_qs, u"t"_qs); }},
        {"JXXMLElement: -addAttributeWithName:stringValue: will be ignored.", "-addAttributeWithName:stringValue:",
            [](JXXMLElement& e) { e.addAttributeWithName_stringValue(u"a"_qs, u"1"_qs); }},
        {"JXXMLElement: -addChildElementWithName:CDATAStringValue: will be ignored.",
            "-addChildElementWithName:CDATAStringValue:",
            [](JXXMLElement& e) { e.addChildElementWithName_CDATAStringValue(u"c"_qs, u"t"_qs); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exceptionName);
        // Built anew for each case, because the calls through fresh wrappers further down do alter
        // the tree.
        JXXMLElementPtr parent = JXXMLNode::elementWithName(u"parent"_qs);
        JXXMLElementPtr child = JXXMLNode::elementWithName_stringValue(u"child"_qs, u"text"_qs);
        EXPECT_FALSE(child->hasParent());
        parent->addChild(child);
        EXPECT_TRUE(child->hasParent());
        // Taken once the child is attached. The guard has to raise before it touches the node, so
        // the parent must still serialise to this text afterwards.
        const QString before = parent->XMLString();
        const Raised raised = raisedBy([&] { c.change(*child); });
        EXPECT_EQ(raised.name, QString::fromLatin1(c.exceptionName));
        EXPECT_EQ(raised.reason, guardReason(c.selector));
        EXPECT_EQ(parent->XMLString(), before); // nothing changed

        // Wrappers made by queries are new: the same change through them goes through.
        JXXMLElementPtr fresh = parent->elementsForName(u"child"_qs).value(0);
        ASSERT_TRUE(fresh);
        EXPECT_FALSE(fresh->hasParent());
        EXPECT_EQ(raisedBy([&] { c.change(*fresh); }).name, QString());
        // children() hands out base node pointers, so the cast tells whether the first is an
        // element wrapper. The change then reaches the same underlying child a second time, which
        // shows that repeating it, such as adding attribute a again, does not raise either.
        auto fromChildren = std::dynamic_pointer_cast<JXXMLElement>(parent->children().value(0));
        ASSERT_TRUE(fromChildren);
        EXPECT_EQ(raisedBy([&] { c.change(*fromChildren); }).name, QString());
    }
}

TEST(JXXMLWrappers, WrappingAndQueries)
{
    JXXMLElementPtr root = JXXMLElement::initWithName(u"w:doc"_qs);
    root->addNamespace(JXXMLNode::namespaceWithName_stringValue(u"w"_qs, u"urn:w"_qs));
    root->addAttributeWithName_stringValue(u"id"_qs, u"7"_qs);
    JXXMLElementPtr added = root->addChildElementWithName_stringValue(u"w:p"_qs, u"one"_qs);
    added->addAttributeWithName_stringValue(u"still"_qs, u"changeable"_qs); // its wrapper has no parent flag
    root->addChild(JXXMLNode::textWithStringValue(u"tail"_qs));
    root->addChildElementWithName_CDATAStringValue(u"raw"_qs, QString());

    QList<JXXMLNodePtr> children = root->children();
    ASSERT_EQ(children.size(), 3);
    EXPECT_TRUE(std::dynamic_pointer_cast<JXXMLElement>(children[0]));
    EXPECT_FALSE(std::dynamic_pointer_cast<JXXMLElement>(children[1]));
    EXPECT_EQ(children[1]->kind(), XMLNodeKind::Text);
    EXPECT_NE(root->children()[0], children[0]); // fresh wrappers, same node
    EXPECT_EQ(root->children()[0]->node(), children[0]->node());

    EXPECT_EQ(root->attributeForName(u"id"_qs)->stringValue(), u"7"_qs);
    EXPECT_EQ(root->attributeForName(u"none"_qs), nullptr);
    EXPECT_EQ(root->elementsForLocalName_URI(u"p"_qs, u"urn:w"_qs).size(), 1);
    EXPECT_EQ(root->resolvePrefixForNamespaceURI(u"urn:w"_qs), u"w"_qs);
    EXPECT_EQ(
        root->firstChildElementWithName(u"w:p"_qs)->attributeForName(u"still"_qs)->stringValue(), u"changeable"_qs);
    EXPECT_EQ(root->stringValueOfFirstChildElementWithName(u"w:p"_qs), u"one"_qs);
    // A missing child gives a null string; isNull() is needed here because == treats null and
    // empty strings as equal.
    EXPECT_TRUE(root->stringValueOfFirstChildElementWithName(u"none"_qs).isNull());
    EXPECT_EQ(root->firstChildElementWithName(u"none"_qs), nullptr);
    EXPECT_EQ(JXXMLNode::localNameForName(u"w:p"_qs), u"p"_qs);
    EXPECT_EQ(JXXMLNode::prefixForName(u"w:p"_qs), u"w"_qs);
    EXPECT_EQ(children[0]->URI(), u"urn:w"_qs);
    EXPECT_EQ(root->description(), root->XMLString());
    // Without options the empty raw element gets both tags and no CDATA marker; the document
    // output in the next test does keep an empty section.
    EXPECT_EQ(root->XMLString(),
        u"<w:doc xmlns:w=\"urn:w\" id=\"7\"><w:p still=\"changeable\">one</w:p>tail<raw></raw></w:doc>"_qs);

    // The placeholders: an unnamed element, a node of no kind.
    EXPECT_EQ(JXXMLElement().kind(), XMLNodeKind::Element);
    EXPECT_TRUE(JXXMLElement().name().isNull());
    EXPECT_EQ(JXXMLNode().kind(), XMLNodeKind::Invalid);

    // Takes out the text at index 1. The w:p and raw elements stay, so the XPath query below still
    // finds its one match.
    root->removeChildAtIndex(1);
    EXPECT_EQ(root->childCount(), 2);

    // One object collects the errors of all the calls below, so their order counts: the failed
    // query writes to it before the successful parse is checked for a zero code.
    platform::Error error;
    EXPECT_TRUE(root->nodesForXPath_error(u"//w:p[1]"_qs, &error).size() == 1);
    EXPECT_TRUE(root->nodesForXPath_error(u"//w:p["_qs, &error).isEmpty());
    EXPECT_EQ(error.domain, platform::XMLParserErrorDomain);

    JXXMLElementPtr parsed = JXXMLElement::initWithXMLString_error(u"<a><b>x</b></a>"_qs, &error);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(error.code, 0); // cleared first
    EXPECT_EQ(parsed->stringValue(), u"x"_qs);
    EXPECT_EQ(JXXMLElement::initWithXMLString_error(u"<a><b></a>"_qs, &error), nullptr);
    EXPECT_NE(error.code, 0);
}

TEST(JXXMLWrappers, Documents)
{
    // Without a root the document still answers rootElement() with a wrapper, unnamed and
    // childless, so a caller can query it without a null check.
    JXXMLDocumentPtr empty = JXXMLDocument::initWithRootElement(nullptr);
    JXXMLElementPtr noRoot = empty->rootElement();
    ASSERT_TRUE(noRoot);
    EXPECT_TRUE(noRoot->name().isNull());
    EXPECT_EQ(noRoot->childCount(), 0);
    EXPECT_TRUE(noRoot->children().isEmpty());

    JXXMLElementPtr root = JXXMLNode::elementWithName(u"r"_qs);
    root->addChild(JXXMLElement::initWithName_CDATAStringValue(u"c"_qs, QString()));
    root->addChild(JXXMLNode::elementWithName(u"e"_qs));
    JXXMLDocumentPtr document = JXXMLDocument::initWithRootElement(root);
    document->setVersion(u"1.0"_qs);
    document->setCharacterEncoding(u"UTF-8"_qs);
    // Plain output keeps the whole root on one line. The pretty form below indents children by
    // four spaces but adds no whitespace around the CDATA section, which would change the value of
    // c.
    EXPECT_EQ(document->XMLData(),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r><c><![CDATA[]]></c><e/></r>\n"));
    EXPECT_EQ(document->XMLDataWithPrettyPrint(),
        QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>\n"
                   "    <c><![CDATA[]]></c>\n    <e/>\n</r>\n"));
    EXPECT_EQ(document->rootElement()->node(), root->node());
    EXPECT_EQ(document->nodesForXPath_error(u"/r/e"_qs).size(), 1);
    EXPECT_TRUE(document->description().contains(u"<r><c>"_qs));

    platform::Error error;
    // Strict parsing refuses the unclosed r, and the TidyXML option mends it. The
    // whitespace-preserving loader takes no options yet accepts an unclosed a, so it mends without
    // being asked; text with no markup still fails.
    EXPECT_TRUE(JXXMLDocument::initWithData_options_error("<r/>", {}, &error));
    EXPECT_FALSE(JXXMLDocument::initWithData_options_error("<r>", {}, &error));
    EXPECT_TRUE(JXXMLDocument::initWithData_options_error("<r>", platform::XMLNodeOption::TidyXML, &error));
    EXPECT_TRUE(JXXMLDocument::initWithXMLString_options_error(u"<r>é</r>"_qs, {}, &error));
    EXPECT_TRUE(JXXMLDocument::XMLDocumentWithDataPreservingWhitespace_error("<r><a></r>", &error));
    EXPECT_FALSE(JXXMLDocument::XMLDocumentWithDataPreservingWhitespace_error("no xml", &error));
}

TEST(JXXMLAdditions, PlainElements)
{
    XMLElement element = XMLElement::create(u"Settings"_qs);
    XMLElement first = JXXMLElementAdditions::addChildElementWithName_stringValue(element, u"Item"_qs, u"a"_qs);
    JXXMLElementAdditions::addChildElementWithName_stringValue(element, u"Item"_qs, u"b"_qs);
    JXXMLElementAdditions::addChildElementWithName_stringValue(element, u"Empty"_qs, QString());
    JXXMLElementAdditions::addAttributeWithName_stringValue(element, u"Version"_qs, u"1.0"_qs);
    XMLElement notes = JXXMLElementAdditions::addChildElementWithName_CDATAStringValue(element, u"Notes"_qs, u"<b>"_qs);
    EXPECT_EQ(JXXMLElementAdditions::firstChildElementWithName(element, u"Item"_qs), first);
    EXPECT_TRUE(JXXMLElementAdditions::firstChildElementWithName(element, u"None"_qs).isNull());
    EXPECT_TRUE(JXXMLElementAdditions::firstChildElementWithName(XMLElement(), u"Item"_qs).isNull());
    EXPECT_EQ(JXXMLElementAdditions::stringValueOfFirstChildElementWithName(element, u"Item"_qs), u"a"_qs);
    // Qt counts a null string as equal to an empty one, so this line checks emptiness only. The
    // isNull() check that follows is the stricter one, for a missing child.
    EXPECT_EQ(JXXMLElementAdditions::stringValueOfFirstChildElementWithName(element, u"Empty"_qs), u""_qs);
    EXPECT_TRUE(JXXMLElementAdditions::stringValueOfFirstChildElementWithName(element, u"None"_qs).isNull());
    EXPECT_TRUE(notes.childAtIndex(0).isCDATA());
    // Both options shape this text: one keeps the Notes content as a CDATA section, so its markup
    // stays unescaped, the other writes Empty as a single tag.
    EXPECT_EQ(element.XMLString(platform::XMLNodeOption::PreserveCDATA | platform::XMLNodeOption::CompactEmptyElement),
        u"<Settings Version=\"1.0\"><Item>a</Item><Item>b</Item><Empty/><Notes><![CDATA[<b>]]></Notes></Settings>"_qs);
}

TEST(JXXMLAdditions, EscapingOfInvalidSequences)
{
    // Text never holds a literal "]]>" (the writer escapes ">"); a comment can, and is escaped unless the
    // document holds a CDATA section.
    XMLElement root = XMLElement::create(u"r"_qs, u"a]]>b"_qs);
    root.addChild(XMLNode::comment(u"x]]>y"_qs));
    // The document shares its tree with root, so the section added to root further down shows up
    // in the second output.
    XMLDocument document = XMLDocument::create(root);
    const QByteArray plain = JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
    EXPECT_EQ(plain, QByteArray("<?xml version=\"1.0\"?>\n<r>a]]&gt;b<!--x]]&gt;y--></r>\n"));
    root.addChild(XMLNode::text(u"c"_qs, platform::XMLNodeOption::IsCDATA));
    const QByteArray withSection = JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
    EXPECT_EQ(withSection, QByteArray("<?xml version=\"1.0\"?>\n<r>a]]&gt;b<!--x]]>y--><![CDATA[c]]></r>\n"));
    // Both outputs must load again with the text unharmed. Only the start is compared, because the
    // second root's value goes on after it with the section's c.
    for (const QByteArray& data : {plain, withSection}) {
        XMLDocument reread = JXXMLDocumentAdditions::XMLDocumentWithDataPreservingWhitespace_error(data);
        ASSERT_FALSE(reread.isNull());
        EXPECT_TRUE(reread.rootElement().stringValue().startsWith(u"a]]>b"_qs));
    }
}

class JXXMLLoading : public TemporaryFolderTest { };

// Sends each input through four loaders, three returning a platform document and one a wrapper
// pointer, and expects them to agree on whether it loads.
TEST_F(JXXMLLoading, WhitespaceKeepingLoadWithTidyRetry)
{
    struct Case {
        const char* name;
        QByteArray data;
        bool loads;
        QString rootText;
    };
    // In the first case whitespace survives between and inside the nodes: a newline, two indenting
    // spaces and the space before x make up the start of the expected text. The second has a
    // mismatched end tag and a bare ampersand; mending drops the ampersand but keeps the spaces on
    // both sides of it, hence two spaces before "two".
    const Case cases[] = {
        {"kept.xml", "<r>\n  <a> x </a>\n  <![CDATA[ y ]]>\n</r>", true, u"\n   x \n   y \n"_qs},
        {"mended.xml", "<r><a>one</b> & two</r>", true, u"one  two"_qs},
        {"garbage.xml", "this is no XML", false, QString()},
        {"empty.xml", "", false, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(QString::fromLatin1(c.name), c.data);
        platform::Error error;
        // All three loads finish before the loop body first runs. Only the first call gets the
        // error object, so the error checks after the loop concern that one.
        for (const XMLDocument& document :
            {JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(
                 QUrl::fromLocalFile(path), &error),
                JXXMLDocumentAdditions::initWithContentsOfURLPreservingWhitespace_error(QUrl::fromLocalFile(path)),
                JXXMLDocumentAdditions::XMLDocumentWithDataPreservingWhitespace_error(c.data)}) {
            EXPECT_EQ(!document.isNull(), c.loads);
            if (c.loads) {
                EXPECT_EQ(document.rootElement().stringValue(), c.rootText);
            }
        }
        if (!c.loads) {
            EXPECT_EQ(error.domain, platform::XMLParserErrorDomain);
            EXPECT_FALSE(error.localizedDescription().isEmpty());
        }
        auto wrapped = JXXMLDocument::XMLDocumentWithContentsOfURLPreservingWhitespace_error(QUrl::fromLocalFile(path));
        EXPECT_EQ(wrapped != nullptr, c.loads);
    }
    // No case wrote none.xml, so reading fails before any parsing and the code is a file error,
    // unlike the parser errors above.
    platform::Error missing;
    EXPECT_TRUE(JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(
        QUrl::fromLocalFile(pathFor(u"none.xml"_qs)), &missing)
                    .isNull());
    EXPECT_EQ(missing.code, platform::FileReadNoSuchFileError);
}
