/*
 * Reads the text and attributes of XML elements so that missing and empty stay distinct: what is
 * missing gives no value, and what is empty gives a string that is empty but not null.
 * FirstChildElements walks an element once and then answers lookups by child name from its own
 * list. The last two functions turn an element into a string for keeping and back into an element.
 */
#include "PLMXMLElementReading.h"

#include "platform/foundation/xml/XMLDocument.h"

namespace PLMXMLElementReading {

FirstChildElements::FirstChildElements(const platform::XMLElement& element)
{
    // The children are gathered once, so any added to the element later are not found.
    forEachChildElement(element, [this](const platform::XMLElement& child) { add(child.name(), child); });
}

void FirstChildElements::add(const QString& name, const platform::XMLElement& element)
{
    for (const auto& entry : m_entries) {
        // The first child of a name wins, and later ones are ignored.
        if (entry.first == name)
            return;
    }
    m_entries.append({name, element});
}

platform::XMLElement FirstChildElements::operator[](const QString& name) const
{
    for (const auto& entry : m_entries) {
        if (entry.first == name)
            return entry.second;
    }
    return {};
}

std::optional<QString> FirstChildElements::text(const QString& name) const
{
    const platform::XMLElement element = (*this)[name];
    if (element.isNull())
        return std::nullopt;
    return PLMXMLElementReading::text(element);
}

QString text(const platform::XMLElement& element)
{
    // Most elements hold one text node: its text is shared, not assembled.
    if (element.childCount() == 1) {
        const platform::XMLNode only = element.childAtIndex(0);
        // A single child that is itself an element or another kind of node falls through to the
        // general path below.
        if (only.kind() == platform::XMLNodeKind::Text) {
            QString value = only.stringValue();
            return value.isNull() ? QStringLiteral("") : value;
        }
    }
    QString value = element.stringValue();
    if (value.isNull())
        value = QStringLiteral("");
    return value;
}

std::optional<QString> attribute(const platform::XMLElement& element, const QString& name)
{
    const platform::XMLNode node = element.attributeForName(name);
    if (node.isNull())
        return std::nullopt;
    QString value = node.stringValue();
    if (value.isNull())
        value = QStringLiteral("");
    return value;
}

QString attributeOrEmpty(const platform::XMLElement& element, const QString& name)
{
    return attribute(element, name).value_or(QStringLiteral(""));
}

bool isSafeFileNameComponent(const QString& name)
{
    // The test for ".." refuses it anywhere in the name, so "a..b" is turned down as well as "..".
    // Both kinds of slash are refused on every platform.
    return !name.isEmpty() && name != QLatin1String(".") && !name.contains(QLatin1Char('/'))
        && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

QString keptXMLString(const platform::XMLElement& element)
{
    // CDATA sections are kept as such, and elementFromKeptXMLString parses with the same option so
    // they survive the round trip.
    return element.XMLString(platform::XMLNodeOption::PreserveCDATA);
}

platform::XMLElement elementFromKeptXMLString(const QString& xmlString)
{
    if (xmlString.isEmpty())
        return {};
    const platform::XMLDocument document = platform::XMLDocument::fromXMLString(
        xmlString, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
    platform::XMLElement root = document.rootElement();
    // An element without child nodes counts as nothing, even when it has attributes: "<a b='1'/>"
    // gives a null element.
    if (root.isNull() || root.childCount() == 0)
        return {};
    // The document is local to this function, so the root is separated from it before being
    // returned.
    root.detach();
    return root;
}

} // namespace PLMXMLElementReading
