#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/xml/XMLElement.h"

#include <QVarLengthArray>
#include <optional>

// Reading helpers shared by the readers of the project's XML files. Readers walk element children only
// and ignore the text between them; an element is found as the first child of its name.
namespace PLMXMLElementReading {

// Calls the function with each child element in order, without building a list of them.
template <typename Function> void forEachChildElement(const platform::XMLElement& element, Function&& function)
{
    const qsizetype count = element.childCount();
    for (qsizetype i = 0; i < count; ++i) {
        const platform::XMLNode child = element.childAtIndex(i);
        if (child.kind() == platform::XMLNodeKind::Element)
            function(child.toElement());
    }
}

// The first child element of each name, collected in one pass over the children (the element readers ask
// for a dozen names each, and an index holds tens of thousands of items).
class PLM_EXPORT FirstChildElements {
public:
    FirstChildElements() = default;
    explicit FirstChildElements(const platform::XMLElement& element);
    // Adds an element read apart (a part of a streamed element); one of a name already held is left out.
    void add(const QString& name, const platform::XMLElement& element);
    // Null when there is none.
    platform::XMLElement operator[](const QString& name) const;
    bool contains(const QString& name) const { return !(*this)[name].isNull(); }
    // The child's text ("" for an empty child); nothing when there is no such child.
    std::optional<QString> text(const QString& name) const;

private:
    QVarLengthArray<std::pair<QString, platform::XMLElement>, 16> m_entries;
};

// An element's text, never null ("" for an element without text).
PLM_EXPORT QString text(const platform::XMLElement& element);
// An attribute's value ("" when empty); nothing when the attribute is absent.
PLM_EXPORT std::optional<QString> attribute(const platform::XMLElement& element, const QString& name);
// The attribute's value, or "" when it is absent.
PLM_EXPORT QString attributeOrEmpty(const platform::XMLElement& element, const QString& name);

// True when the text can be used as one file name inside a folder of the package: not empty, no path
// separator (either slash), no ".." and no NUL. Values from a project file that name files pass this
// before they can reach a path.
PLM_EXPORT bool isSafeFileNameComponent(const QString& name);

// Elements kept as raw XML text from a read file and written back unchanged ("UserData",
// "UserProjectData"): the element's text with its CDATA sections, and the element parsed again from that
// text (whitespace and CDATA kept), without parent. Null when the text does not parse or the element has
// no children.
PLM_EXPORT QString keptXMLString(const platform::XMLElement& element);
PLM_EXPORT platform::XMLElement elementFromKeptXMLString(const QString& xmlString);

} // namespace PLMXMLElementReading
