/*
 * Converts keyword trees to and from nested "Keyword" elements. Reading and writing both recurse
 * through "Children", so one call on the top keyword handles its whole subtree. Both public
 * writers run through XMLRepresentationSorted, which carries the choice of order down to every
 * level.
 */
#include "PLMKeywordXML.h"

#include "app/projectfiles/PLMXMLElementReading.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/Exception.h"

#include <QDebug>
#include <algorithm>

namespace PLMKeywordXML {

namespace {

const QString kKeywordElement = QStringLiteral("Keyword");
const QString kIDAttribute = QStringLiteral("ID");
const QString kTitleElement = QStringLiteral("Title");
const QString kColorElement = QStringLiteral("Color");
const QString kChildrenElement = QStringLiteral("Children");

} // namespace

PLMKeywordPointer initWithXMLRepresentation(const platform::XMLElement& element)
{
    // Created first so that the caller gets a keyword even for an unrecognised element; whatever
    // identifier create() gives is replaced only once an ID attribute has been read.
    PLMKeywordPointer keyword = PLMKeyword::create();
    if (element.isNull() || element.name() != kKeywordElement) {
        qWarning().noquote() << "*** Unrecognized XML representation for PLMKeyword.";
        return keyword;
    }
    // A missing ID is an error, unlike a missing title or colour, which leaves the value create()
    // gave. The exception passes through the recursion, so one child without an ID stops the
    // reading of the whole tree.
    const auto identifier = PLMXMLElementReading::attribute(element, kIDAttribute);
    if (!identifier)
        throw platform::Exception(PLMKeywordIDMissingException,
            QStringLiteral("PLMKeyword requires a valid keyword ID - no ID attribute present in current XML element"));
    keyword->setKeywordID(JXIntegerFromXMLStringValue(*identifier));
    const PLMXMLElementReading::FirstChildElements parts(element);
    if (const auto title = parts.text(kTitleElement))
        keyword->setTitle(*title);
    if (const auto color = parts.text(kColorElement))
        keyword->setColor(JXColorFromXMLStringValue(*color));
    if (const platform::XMLElement children = parts[kChildrenElement]; !children.isNull()) {
        PLMKeywordList childKeywords;
        // Child elements are not filtered by name: one that is not a "Keyword" still adds a newly
        // created keyword to the list.
        for (const platform::XMLElement& child : children.childElements())
            childKeywords.append(initWithXMLRepresentation(child));
        keyword->setKeywordChildren(childKeywords);
    }
    return keyword;
}

PLMKeywordList keywordsSortedByTitle(const PLMKeywordList& keywords)
{
    // Sorts a copy of the list, so writing the sorted form leaves the keyword's own child order as
    // it was.
    PLMKeywordList sorted = keywords;
    std::stable_sort(sorted.begin(), sorted.end(),
        [](const PLMKeywordPointer& a, const PLMKeywordPointer& b) { return a->caseInsensitiveCompare(*b) < 0; });
    return sorted;
}

platform::XMLElement XMLRepresentationSorted(const PLMKeyword& keyword, bool sorted)
{
    platform::XMLElement element = platform::XMLElement::create(kKeywordElement);
    JXXMLElementAdditions::addAttributeWithName_stringValue(
        element, kIDAttribute, JXXMLStringValueFromInteger(keyword.keywordID()));
    JXXMLElementAdditions::addChildElementWithName_stringValue(
        element, kTitleElement, JXStringUtilities::validXMLString(keyword.title()));
    JXXMLElementAdditions::addChildElementWithName_stringValue(
        element, kColorElement, JXXMLStringValueFromColor(keyword.color()));
    const PLMKeywordList children
        = sorted ? keywordsSortedByTitle(keyword.keywordChildren()) : keyword.keywordChildren();
    // "Children" is written only when there are any; for a keyword without the element the reader
    // does not call setKeywordChildren.
    if (!children.isEmpty()) {
        platform::XMLElement childrenElement
            = JXXMLElementAdditions::addChildElementWithName_stringValue(element, kChildrenElement, QString());
        for (const PLMKeywordPointer& child : children)
            childrenElement.addChild(XMLRepresentationSorted(*child, sorted));
    }
    return element;
}

platform::XMLElement XMLRepresentation(const PLMKeyword& keyword)
{
    return XMLRepresentationSorted(keyword, false);
}

platform::XMLElement sortedXMLRepresentation(const PLMKeyword& keyword)
{
    return XMLRepresentationSorted(keyword, true);
}

} // namespace PLMKeywordXML
