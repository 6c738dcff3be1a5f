/*
 * Searches and builds platform elements directly, without the wrappers and their parent check. The
 * lookups see direct children only, and the adding functions change the element passed by
 * reference. The text lookup is built on the element lookup and the CDATA append on the CDATA
 * maker, so a change to either base function reaches both.
 */
#include "JXXMLElementAdditions.h"

using platform::XMLElement;
using platform::XMLNode;

namespace JXXMLElementAdditions {

XMLElement firstChildElementWithName(const XMLElement& element, const QString& name)
{
    for (qsizetype i = 0, count = element.childCount(); i < count; ++i) {
        XMLNode child = element.childAtIndex(i);
        // The kind is tested as well as the name, so a node of another kind with an equal name is
        // passed over. The name comparison is case-sensitive.
        if (child.isElement() && child.name() == name)
            return child.toElement();
    }
    return {};
}

QString stringValueOfFirstChildElementWithName(const XMLElement& element, const QString& name)
{
    const XMLElement child = firstChildElementWithName(element, name);
    if (child.isNull())
        return {};
    return child.stringValue();
}

XMLElement addChildElementWithName_stringValue(XMLElement& element, const QString& name, const QString& text)
{
    XMLElement child = XMLElement::create(name, text);
    element.addChild(child);
    return child;
}

void addAttributeWithName_stringValue(XMLElement& element, const QString& name, const QString& value)
{
    element.addAttribute(XMLNode::attribute(name, value));
}

XMLElement initWithName_CDATAStringValue(const QString& name, const QString& text)
{
    XMLElement element = XMLElement::create(name);
    element.addChild(XMLNode::text(text.isNull() ? QStringLiteral("") : text, platform::XMLNodeOption::IsCDATA));
    return element;
}

XMLElement addChildElementWithName_CDATAStringValue(XMLElement& element, const QString& name, const QString& text)
{
    XMLElement child = initWithName_CDATAStringValue(name, text);
    element.addChild(child);
    return child;
}

} // namespace JXXMLElementAdditions
