/*
 * Checks a pull reader that moves through XML one event at a time and can also take an element as
 * text, skip it or build it as a tree. These shortcuts start from a start tag and leave the reader
 * after the matching end tag, so next() then gives whatever follows the element. Depth and
 * position are therefore checked after such calls. Trees built from the stream are compared with
 * what XMLDocument reads from the same bytes, and damaged or oversized input has to end in a
 * lasting failure.
 */
#include "platform/foundation/xml/XMLStreamReader.h"

#include "platform/foundation/xml/XMLDocument.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using platform::XMLStreamReader;
using Event = XMLStreamReader::Event;

namespace {

// The events of the whole data as "<name", ">name", "t:text", "end" or "failed".
QStringList eventsOf(const QByteArray& data)
{
    // EndDocument and Failed are the only ways out of the loop, so the last item always tells how
    // the reading ended.
    XMLStreamReader xml(data);
    QStringList events;
    while (true) {
        switch (xml.next()) {
        case Event::StartElement:
            events << u"<"_qs + xml.name();
            break;
        case Event::EndElement:
            events << u">"_qs + xml.name();
            break;
        case Event::Text:
            events << u"t:"_qs + xml.text();
            break;
        case Event::EndDocument:
            return events << u"end"_qs;
        case Event::Failed:
            return events << u"failed"_qs;
        }
    }
}

} // namespace

TEST(XMLStreamReader, ReadsElementsTextsAndAttributesWithoutWhatIsNotContent)
{
    // The declaration, the comment and the instruction give no events. The escaped ampersand and
    // the CDATA section flow into the text around them, which arrives as a single Text event.
    EXPECT_EQ(eventsOf("<?xml version=\"1.0\"?><!-- c --><a x=\"1\"><?pi d?><b>t &amp; <![CDATA[<c>]]></b></a>"),
        (QStringList {u"<a"_qs, u"<b"_qs, u"t:t & <c>"_qs, u">b"_qs, u">a"_qs, u"end"_qs}));

    XMLStreamReader xml(
        "<root xmlns:n=\"urn:n\"><item ID=\"\" n:k=\"v\">  <x>one</x> two <y/>\n</item><item>  \n </item><z/></root>");
    ASSERT_EQ(xml.next(), Event::StartElement);
    EXPECT_EQ(xml.depth(), 1);
    ASSERT_EQ(xml.next(), Event::StartElement);
    EXPECT_EQ(xml.depth(), 2);
    // An attribute that is present but empty gives an empty string, a missing one gives nullopt;
    // callers can tell the two apart.
    EXPECT_EQ(xml.attribute(u"ID"_qs), QString(u""_qs));
    EXPECT_EQ(xml.attribute(u"n:k"_qs), QString(u"v"_qs));
    EXPECT_EQ(xml.attribute(u"missing"_qs), std::nullopt);
    // The text of the element and its descendants, and the reader after its end tag.
    EXPECT_EQ(xml.readElementText(), QString(u"  one two \n"_qs));
    // The end tag was consumed along with the text, so no EndElement follows for this item and the
    // next event is the start of its sibling.
    EXPECT_EQ(xml.depth(), 1);
    ASSERT_EQ(xml.next(), Event::StartElement);
    EXPECT_EQ(xml.readElementText(), QString(u""_qs)); // whitespace only
    ASSERT_EQ(xml.next(), Event::StartElement);
    // Skipping the empty z consumes its end tag too, hence the EndElement that follows belongs to
    // root. After that, EndDocument is repeated however often next() is called.
    EXPECT_TRUE(xml.skipElement());
    EXPECT_EQ(xml.next(), Event::EndElement);
    EXPECT_EQ(xml.next(), Event::EndDocument);
    EXPECT_EQ(xml.next(), Event::EndDocument);
}

TEST(XMLStreamReader, RefusesDamageAndWhatPassesTheBounds)
{
    // One start tag more than allowed. None of them is closed, yet the failure has to name the
    // depth, which shows that the limit is met before the end of the data.
    const QByteArray deep = QByteArray("<a>").repeated(platform::XMLDocument::MaximumNestingDepth + 1);
    QByteArray manyAttributes = "<a";
    for (int i = 0; i <= platform::XMLDocument::MaximumAttributesPerElement; ++i)
        manyAttributes += " a" + QByteArray::number(i) + "=\"\"";
    manyAttributes += "/>";
    // A ">" in a value ends no tag.
    const QByteArray manyPastAQuotedMark = QByteArray(manyAttributes).replace("a0=\"\"", "a0='>\"'");
    // A null reason accepts any message, for damage whose wording comes from the parser; the
    // others must contain the given words.
    struct Case {
        const char* name;
        QByteArray data;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", nullptr},
        {"truncated", "<a><b>text", nullptr},
        {"mismatched tags", "<a><b></a>", nullptr},
        {"entity declarations", "<!DOCTYPE a [<!ENTITY e \"x\"><!ENTITY f \"&e;&e;\">]><a>&f;</a>",
            "declares entities"},
        {"undeclared entity", "<a>&nowhere;</a>", nullptr},
        {"external entity", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><a>&e;</a>", "declares entities"},
        {"too deep", deep, "nested more than"},
        {"too many attributes", manyAttributes, "attributes"},
        {"too many attributes past a quoted mark", manyPastAQuotedMark, "attributes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XMLStreamReader xml(c.data);
        // The start value only gets the loop going. The guard stops it after 9,999 events, so a
        // reader that never finishes fails the assertion instead of hanging the test.
        Event event = Event::StartElement;
        int guard = 0;
        while (event != Event::Failed && event != Event::EndDocument && ++guard < 10000)
            event = xml.next();
        ASSERT_EQ(event, Event::Failed);
        EXPECT_EQ(xml.next(), Event::Failed);
        EXPECT_EQ(xml.error().domain, platform::XMLParserErrorDomain);
        const QString description = xml.error().localizedDescription();
        EXPECT_TRUE(description.startsWith(u"Line "_qs)) << description.toStdString();
        if (c.reason)
            EXPECT_TRUE(description.contains(QLatin1String(c.reason))) << description.toStdString();
    }
    // Only attributes count towards the bound, not the "=" in their values.
    QByteArray atTheBound = "<a";
    // Exactly the permitted number of attributes, with values that alternate between the two quote
    // characters and contain "=", ">" and the other quote. The value of a1, for example, is
    // `x=>"`.
    for (int i = 0; i < platform::XMLDocument::MaximumAttributesPerElement; ++i)
        atTheBound += " a" + QByteArray::number(i) + (i % 2 ? "='x=>\"'" : "=\"y='>=\"");
    atTheBound += "/>";
    XMLStreamReader bounded(atTheBound);
    ASSERT_EQ(bounded.next(), Event::StartElement);
    EXPECT_EQ(bounded.attribute(u"a1"_qs), u"x=>\""_qs);
    EXPECT_TRUE(bounded.skipElement());
    EXPECT_EQ(bounded.next(), Event::EndDocument);
    // Reading an element's text stops at damage inside it.
    XMLStreamReader xml("<a><b>cut");
    ASSERT_EQ(xml.next(), Event::StartElement);
    ASSERT_EQ(xml.next(), Event::StartElement);
    // Text read before the cut is not handed out: the result is nullopt rather than "cut", and the
    // failed reader cannot skip either.
    EXPECT_EQ(xml.readElementText(), std::nullopt);
    EXPECT_FALSE(xml.skipElement());
}

// A part read as a tree is the element a whole document holds, kept as read or without the layout between
// elements; the reader then stands after the part's end tag.
TEST(XMLStreamReader, ReadsAPartAsTheTreeADocumentHolds)
{
    const QByteArray data = "<root><skip/>\n  <part xmlns:n=\"urn:n\" n:a=\"1\" b=\"&lt;2 &amp; &#38;3\">\n    "
                            "<n:x>one <!-- note --> two</n:x>\n"
                            "    <y><![CDATA[<raw>]]><![CDATA[ more]]></y><?pi data?>\n    <z>  </z>\n"
                            "    <mixed>a <b>bold</b>\n c</mixed>\n  </part><after/></root>";
    // The reference tree keeps whitespace and CDATA, because readElement() keeps both unless told
    // otherwise.
    const platform::XMLElement whole = platform::XMLDocument::fromData(
        data, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA)
                                           .rootElement()
                                           .elementsForName(u"part"_qs)
                                           .value(0);
    ASSERT_FALSE(whole.isNull());
    const platform::XMLNodeOptions writing = platform::XMLNodeOption::PreserveCDATA;

    XMLStreamReader xml(data);
    ASSERT_EQ(xml.next(), Event::StartElement);
    ASSERT_EQ(xml.next(), Event::StartElement);
    EXPECT_EQ(xml.name(), u"skip"_qs);
    EXPECT_EQ(xml.readElement().XMLString(), u"<skip></skip>"_qs);
    ASSERT_EQ(xml.next(), Event::Text);
    ASSERT_EQ(xml.next(), Event::StartElement);
    // Looking at the start tag does not move the reader, so readElement() below can still take the
    // whole part. The element has the attributes but no children.
    const platform::XMLElement tag = xml.startTagElement();
    EXPECT_EQ(tag.childCount(), 0);
    EXPECT_EQ(tag.attributeForName(u"b"_qs).stringValue(), u"<2 & &3"_qs);
    const platform::XMLElement part = xml.readElement();
    EXPECT_EQ(part.XMLString(writing), whole.XMLString(writing));
    EXPECT_EQ(part.elementsForLocalName(u"x"_qs, u"urn:n"_qs).size(), 1);
    EXPECT_EQ(xml.depth(), 1);
    ASSERT_EQ(xml.next(), Event::StartElement);
    EXPECT_EQ(xml.name(), u"after"_qs);

    XMLStreamReader layout(data);
    layout.next();
    // The name is looked at only once the event is a StartElement, so texts and end tags on the
    // way are passed over.
    while (layout.next() != Event::StartElement || layout.name() != u"part"_qs) { }
    const platform::XMLElement withoutLayout
        = layout.readElement(XMLStreamReader::WhitespaceHandling::DropBetweenElements);
    // Whitespace between the children of part is gone, but the blanks inside z and the line break
    // in the mixed content stay. The two adjacent CDATA sections come out as one.
    EXPECT_EQ(withoutLayout.XMLString(writing),
        u"<part xmlns:n=\"urn:n\" n:a=\"1\" b=\"&lt;2 &amp; &amp;3\"><n:x>one <!-- note --> two</n:x><y><![CDATA[<raw> "
        u"more]]></y>"
        "<?pi data?><z>  </z><mixed>a <b>bold</b>\n c</mixed></part>"_qs);

    // Damage inside the part gives nothing.
    XMLStreamReader cut("<a><b><c>text</c>");
    cut.next();
    cut.next();
    EXPECT_TRUE(cut.readElement().isNull());
}

// Indentation by spaces or by tabs, runs that only begin like one, and runs longer than the reader keeps all
// come back as the text they were, also the second time a run is read (then from what the reader kept).
TEST(XMLStreamReader, IndentationComesBackAsItWasWrittenWhateverItsKind)
{
    const QByteArray runs[] = {"\n", "\n    ", "\n\t\t", "\n\t ", "\n  \t", "\n\t\t\n", "\n" + QByteArray(70, '\t'),
        "\n" + QByteArray(70, ' ')};
    for (const QByteArray& run : runs) {
        // Percent-encoding makes the run visible in a failure message, where bare tabs and spaces
        // could not be told apart.
        SCOPED_TRACE(run.toPercentEncoding().toStdString());
        const QByteArray part = "<b>" + run + "<c/>" + run + "<d>" + run + "</d>" + run + "</b>";
        // The writer gives an empty element a start and an end tag, so the expected text is
        // adjusted for c; everything else must match the input character for character.
        const QString written = QString::fromLatin1(part).replace(u"<c/>"_qs, u"<c></c>"_qs);
        XMLStreamReader xml("<a>" + part + part + "</a>");
        ASSERT_EQ(xml.next(), Event::StartElement);
        for (int copy = 0; copy < 2; ++copy) {
            // Nothing stands between the two copies, so the second part's start tag follows
            // directly once the first has been read to its end.
            ASSERT_EQ(xml.next(), Event::StartElement);
            EXPECT_EQ(xml.readElement().XMLString(), written);
        }
    }
}
