/*
 * Moves values between a QVariantMap and XML, guided by the place and form that the option table
 * gives each key. The Writer creates the elements along a key's steps and puts the value there;
 * the Reader follows the same steps without creating anything and falls back to the key's read
 * default. Forms fall into two groups: some are coded as a child element of their own, the rest as
 * text in an element or attribute. A per-thread cache, used when one is alive, spares repeated
 * coding of equal text attributes.
 */
#include "PLMCompileFormatElementCoding.h"

#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QFont>
#include <QHash>

using platform::XMLElement;
using platform::XMLNode;
using Form = PLMCompileFormatValueForm;

namespace compileformatelementcoding {

// A last step starting with `@` names an attribute of the element before it; `@ID` stands for the
// attribute `ID`, and callers cut the sign with mid(1).
bool isAttributeStep(const QString& step)
{
    return step.startsWith(QLatin1Char('@'));
}

XMLElement firstChild(const XMLElement& element, const QString& name)
{
    return JXXMLElementAdditions::firstChildElementWithName(element, name);
}

// The steps of the key's place below the element a coder stands for (without the section's own step).
std::span<const QString> placeSteps(const QString& key, const QString& sectionName)
{
    const QStringList& all = PLMCompileFormatOptionTable::option(key).steps;
    std::span<const QString> steps(all.constData(), size_t(all.size()));
    // Just the first step is compared. For the section `PageSettings`, the steps PageSettings,
    // HeadersAndFooters, RectoHeader shrink to the last two; a place that starts with another step
    // is kept whole. The span points into the option's own list, so it is valid no longer than
    // that list.
    if (!sectionName.isEmpty() && !steps.empty() && steps.front() == sectionName)
        steps = steps.subspan(1);
    return steps;
}

std::span<const QString> splitSteps(const QString& path, QStringList& storage)
{
    // The span returned points into storage, so the caller has to keep that list alive and
    // unchanged while using it. Empty parts are skipped: `A//B/` gives A and B, and an empty path
    // gives no steps, which means the starting element itself.
    storage = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return std::span<const QString>(storage.constData(), size_t(storage.size()));
}

bool isElementForm(Form form)
{
    // Has to agree with the cases of elementForValue and valueForElement below. A form listed here
    // without a case there would be written as a null element and read as nothing.
    return form == Form::Font || form == Form::TextAttributes || form == Form::RichText || form == Form::PrintSettings;
}

XMLElement elementForValue(const PLMCompileFormatOption& option, const QVariant& value, const QString& name)
{
    switch (option.form) {
    case Form::Font:
        return JXXMLElementFromFont(value.value<QFont>(), name);
    case Form::TextAttributes:
        // The cache is optional: without one on this thread the conversion is done directly.
        if (PLMCompileFormatCodingCache* cache = PLMCompileFormatCodingCache::current())
            return cache->elementForTextAttributes(value.value<platform::Attributes>(), name);
        return JXXMLElementFromTextAttributes(value.value<platform::Attributes>(), name);
    case Form::RichText:
        return JXXMLElementFromAttributedString(value.value<platform::AttributedString>(), name);
    case Form::PrintSettings:
        return JXXMLElementFromPrintInfo(value.value<platform::PrintInfo>(), name);
    default:
        return {};
    }
}

// Gives nothing when a font or text attributes cannot be decoded, which makes read() use the
// default. Rich text and print settings yield a value in any case, possibly an empty one.
std::optional<QVariant> valueForElement(const PLMCompileFormatOption& option, const XMLElement& element)
{
    switch (option.form) {
    case Form::Font:
        if (const std::optional<QFont> font = JXFontFromXMLElement(element))
            return QVariant(*font);
        return std::nullopt;
    case Form::TextAttributes: {
        PLMCompileFormatCodingCache* cache = PLMCompileFormatCodingCache::current();
        if (const std::optional<platform::Attributes> attributes
            = cache ? cache->textAttributesForElement(element) : JXTextAttributesFromXMLElement(element))
            return QVariant::fromValue(*attributes);
        return std::nullopt;
    }
    case Form::RichText:
        return QVariant::fromValue(JXAttributedStringFromXMLElement(element));
    case Form::PrintSettings:
        return QVariant::fromValue(JXPrintInfoFromXMLElement(element));
    default:
        return std::nullopt;
    }
}

} // namespace compileformatelementcoding

namespace compileformatelementcoding {

// Each thread has its own pointer, so a cache created on one thread is not seen by others and its
// tables need no lock.
thread_local PLMCompileFormatCodingCache* currentCache = nullptr;

} // namespace compileformatelementcoding

// One table per direction: attributes to their element, and element text to its attributes. The
// second stores optionals, so a text that failed to decode is remembered and not tried again.
struct PLMCompileFormatCodingCache::Data {
    QHash<platform::Attributes, XMLElement> elements;
    QHash<QString, std::optional<platform::Attributes>> attributes;
};

// Remembers the cache in force before taking its place, so caches can be nested; the initializer
// reads currentCache before the body overwrites it.
PLMCompileFormatCodingCache::PLMCompileFormatCodingCache()
    : d(std::make_unique<Data>())
    , m_previous(compileformatelementcoding::currentCache)
{
    compileformatelementcoding::currentCache = this;
}

PLMCompileFormatCodingCache::~PLMCompileFormatCodingCache()
{
    // Puts the outer cache, or null, back in force. This holds as long as caches end in reverse
    // order of creation and on the thread that made them, as local variables do; otherwise
    // current() could return a destroyed one.
    compileformatelementcoding::currentCache = m_previous;
}

PLMCompileFormatCodingCache* PLMCompileFormatCodingCache::current()
{
    return compileformatelementcoding::currentCache;
}

XMLElement PLMCompileFormatCodingCache::elementForTextAttributes(
    const platform::Attributes& attributes, const QString& name)
{
    auto found = d->elements.constFind(attributes);
    if (found == d->elements.constEnd())
        found = d->elements.insert(attributes, JXXMLElementFromTextAttributes(attributes, name));
    // The stored element serves as a template. XMLElement acts as a handle to a shared node, so
    // renaming the stored one or adding it to a tree would affect later users; a copy avoids that.
    XMLElement element = found->copy().toElement();
    // The name is not part of the lookup key, so the template carries the name from the first
    // request. If equal attributes are asked for as `A` and then as `B`, the second copy arrives
    // named `A` and is renamed here.
    element.setName(name);
    return element;
}

std::optional<platform::Attributes> PLMCompileFormatCodingCache::textAttributesForElement(const XMLElement& element)
{
    // The text alone is the key, so two elements with equal text share a result whatever their
    // names or attributes. Should decoding come to depend on anything else in the element, that
    // would have to join the key.
    const QString text = element.stringValue();
    auto found = d->attributes.constFind(text);
    if (found == d->attributes.constEnd())
        found = d->attributes.insert(text, JXTextAttributesFromXMLElement(element));
    return *found;
}

namespace PLMCompileFormatElementCoding {

// A missing value arrives as an invalid variant and takes the zero value of its type: false, 0 or
// empty text. For an inverted boolean this means that a missing value is written as true.
QString textForValue(const PLMCompileFormatOption& option, const QVariant& value)
{
    switch (option.form) {
    case Form::Boolean:
        return JXXMLStringValueFromBool(value.toBool());
    case Form::InvertedBoolean:
        return JXXMLStringValueFromBool(!value.toBool());
    case Form::OnOff:
        return value.toBool() ? QStringLiteral("On") : QStringLiteral("Off");
    case Form::Integer:
        return JXXMLStringValueFromInteger(value.toLongLong());
    case Form::Real:
        return JXXMLStringValueFromDouble(value.toDouble());
    // Plain text passes through validXMLString, while raw and CDATA text go out as they are.
    case Form::PlainText:
        return JXStringUtilities::validXMLString(value.toString());
    case Form::RawText:
    case Form::CDATAText:
        return value.toString();
    case Form::ValueName:
        return PLMCompileFormatValueNames::nameForValue(option.names, value.toLongLong());
    case Form::Color:
        return JXXMLStringValueFromColor(value.value<QColor>());
    default:
        return QString();
    }
}

// Undoes textForValue form by form, so a change to one switch needs its counterpart in the other.
QVariant valueForText(const PLMCompileFormatOption& option, const QString& text)
{
    switch (option.form) {
    case Form::Boolean:
        return JXBoolFromXMLStringValue(text);
    case Form::InvertedBoolean:
        return !JXBoolFromXMLStringValue(text);
    case Form::OnOff:
        // Case does not matter, and any text other than `on` counts as off.
        return text.toLower() == QLatin1String("on");
    case Form::Integer:
        return JXIntegerFromXMLStringValue(text);
    case Form::Real:
        return JXDoubleFromXMLStringValue(text);
    case Form::PlainText:
    case Form::RawText:
    case Form::CDATAText:
        return text.isNull() ? QString("") : text;
    case Form::ValueName:
        return PLMCompileFormatValueNames::valueForName(option.names, text);
    case Form::Color: {
        const QColor color = JXColorFromXMLStringValue(text);
        // An unreadable colour becomes an invalid variant, which valueAt reports as nothing, so
        // read() then stores the default instead of a broken colour.
        return color.isValid() ? QVariant(color) : QVariant();
    }
    default:
        return {};
    }
}

} // namespace PLMCompileFormatElementCoding

// Keeps a reference to values, not a copy, so the map has to outlive the writer. The new element
// has no parent until the caller adds it to a document.
PLMCompileFormatElementWriter::PLMCompileFormatElementWriter(
    const QVariantMap& values, const QString& elementName, const QString& sectionName)
    : m_values(values)
    , m_sectionName(sectionName)
    , m_element(XMLElement::create(elementName))
{
}

XMLElement PLMCompileFormatElementWriter::elementIfNotEmpty() const
{
    // Attributes count as content as well as children. A child made by container() counts even if
    // it is empty itself.
    return m_element.childCount() > 0 || !m_element.attributes().isEmpty() ? m_element : XMLElement();
}

XMLElement PLMCompileFormatElementWriter::container(const QString& path)
{
    QStringList storage;
    return container(compileformatelementcoding::splitSteps(path, storage));
}

// Walks down from the element, reusing the first child with a step's name and adding one where
// there is none, so keys with a common path share their containers. New children are appended,
// which is why the first use of a path fixes its position. With no steps it returns the element
// itself.
XMLElement PLMCompileFormatElementWriter::container(std::span<const QString> steps)
{
    XMLElement current = m_element;
    for (const QString& step : steps) {
        XMLElement child = compileformatelementcoding::firstChild(current, step);
        if (child.isNull()) {
            child = XMLElement::create(step);
            current.addChild(child);
        }
        current = child;
    }
    return current;
}

void PLMCompileFormatElementWriter::write(const QString& key)
{
    using namespace compileformatelementcoding;
    const PLMCompileFormatOption& option = PLMCompileFormatOptionTable::option(key);
    const std::span<const QString> steps = placeSteps(key, m_sectionName);
    const QVariant value = m_values.value(key);
    // For the steps A, B, `@C` the container A/B is found or made and gets the attribute C. The
    // attribute is set even when its text is empty.
    if (!steps.empty() && isAttributeStep(steps.back())) {
        XMLElement owner = container(steps.first(steps.size() - 1));
        JXXMLElementAdditions::addAttributeWithName_stringValue(
            owner, steps.back().mid(1), PLMCompileFormatElementCoding::textForValue(option, value));
        return;
    }
    if (isElementForm(option.form)) {
        // Empty text attributes are not written: their element would read back as the attributes of plain
        // text, and a missing element reads as empty attributes.
        if (!value.isValid() || steps.empty()
            || (option.form == Form::TextAttributes && value.value<platform::Attributes>().isEmpty()))
            return;
        // Appends a new element without looking for an existing one, so the same key should be
        // written once; a second element would be ignored by the reader, which takes the first.
        container(steps.first(steps.size() - 1)).addChild(elementForValue(option, value, steps.back()));
        return;
    }
    // Made before the text is examined, so an empty value still leaves an empty element behind.
    // The reader sees that as present and empty, not as missing, and does not use the default.
    XMLElement element = container(steps);
    const QString text = PLMCompileFormatElementCoding::textForValue(option, value);
    if (text.isEmpty())
        return;
    // CDATA keeps characters such as `<` and `&` readable in the file instead of escaping them.
    if (option.form == Form::CDATAText)
        element.addChild(XMLNode::text(text, platform::XMLNodeOption::IsCDATA));
    else
        element.addChild(XMLNode::text(text));
}

void PLMCompileFormatElementWriter::writeIf(const QString& key, bool condition)
{
    if (condition)
        write(key);
}

bool PLMCompileFormatElementWriter::boolValue(const QString& key) const
{
    // A missing key gives an invalid variant, which converts to false, and likewise to 0 or an
    // empty string in the accessors below. Conditions built on these cannot tell missing from off;
    // has() can.
    return m_values.value(key).toBool();
}

qint64 PLMCompileFormatElementWriter::integerValue(const QString& key) const
{
    return m_values.value(key).toLongLong();
}

double PLMCompileFormatElementWriter::realValue(const QString& key) const
{
    return m_values.value(key).toDouble();
}

QString PLMCompileFormatElementWriter::stringValue(const QString& key) const
{
    return m_values.value(key).toString();
}

// Holds a reference to the caller's map and fills it in place, so the map has to outlive the
// reader.
PLMCompileFormatElementReader::PLMCompileFormatElementReader(
    const XMLElement& element, QVariantMap& values, const QString& sectionName)
    : m_element(element)
    , m_values(values)
    , m_sectionName(sectionName)
{
}

XMLElement PLMCompileFormatElementReader::elementAt(const QString& path) const
{
    QStringList storage;
    return elementAt(compileformatelementcoding::splitSteps(path, storage));
}

// Stops at the first missing step and returns null, leaving the document untouched. With no steps
// it returns the reader's own element.
XMLElement PLMCompileFormatElementReader::elementAt(std::span<const QString> steps) const
{
    XMLElement current = m_element;
    for (const QString& step : steps) {
        if (current.isNull())
            break;
        current = compileformatelementcoding::firstChild(current, step);
    }
    return current;
}

// An absent attribute or element gives nothing, while one that is present but empty gives an empty
// string. Callers rely on this difference to tell an old or partial file from a value stated as
// empty.
std::optional<QString> PLMCompileFormatElementReader::text(const QString& key) const
{
    const std::span<const QString> steps = compileformatelementcoding::placeSteps(key, m_sectionName);
    if (!steps.empty() && compileformatelementcoding::isAttributeStep(steps.back())) {
        const XMLNode node = elementAt(steps.first(steps.size() - 1)).attributeForName(steps.back().mid(1));
        if (node.isNull())
            return std::nullopt;
        return node.stringValue();
    }
    const XMLElement element = elementAt(steps);
    if (element.isNull())
        return std::nullopt;
    return element.stringValue();
}

std::optional<QVariant> PLMCompileFormatElementReader::valueAt(const QString& key) const
{
    using namespace compileformatelementcoding;
    const PLMCompileFormatOption& option = PLMCompileFormatOptionTable::option(key);
    // Element forms are decoded from the element itself; the remaining forms go through text(),
    // which also handles attributes.
    if (isElementForm(option.form)) {
        const XMLElement element = elementAt(placeSteps(key, m_sectionName));
        if (element.isNull())
            return std::nullopt;
        return valueForElement(option, element);
    }
    const std::optional<QString> found = text(key);
    if (!found)
        return std::nullopt;
    const QVariant value = PLMCompileFormatElementCoding::valueForText(option, *found);
    // An unreadable text is reported just like a missing place, so read() needs a single fallback
    // for both.
    if (!value.isValid())
        return std::nullopt;
    return value;
}

void PLMCompileFormatElementReader::read(const QString& key)
{
    std::optional<QVariant> value = valueAt(key);
    if (!value)
        value = PLMCompileFormatOptionTable::option(key).readDefault();
    // With neither a readable value nor a valid default, the map is not touched: an entry already
    // there under this key stays as it was, it is not removed.
    if (value->isValid())
        m_values.insert(key, *value);
}

void PLMCompileFormatElementReader::readSection(
    const XMLElement& element, QVariantMap& options, const QString& sectionName)
{
    // The same section name selects the keys and is dropped from their places, since the element
    // passed in already stands for that step. Values already in options are replaced, by what the
    // file says or by the default.
    PLMCompileFormatElementReader reader(element, options, sectionName);
    for (const QString& key : PLMCompileFormatOptionTable::keysUnder(sectionName))
        reader.read(key);
}
