#include "PLMCompileFormatElementCoding.h"

#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/appkit/PrintInfo.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QFont>

using platform::XMLElement;
using platform::XMLNode;
using Form = PLMCompileFormatValueForm;

namespace compileformatelementcoding {

bool isAttributeStep(const QString& step)
{
    return step.startsWith(QLatin1Char('@'));
}

XMLElement firstChild(const XMLElement& element, const QString& name)
{
    return JXXMLElementAdditions::firstChildElementWithName(element, name);
}

QStringList placeSteps(const PLMCompileFormatOption& option, const QString& sectionName)
{
    QStringList steps = option.place.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (!sectionName.isEmpty() && !steps.isEmpty() && steps.first() == sectionName)
        steps.removeFirst();
    return steps;
}

bool isElementForm(Form form)
{
    return form == Form::Font || form == Form::TextAttributes || form == Form::RichText || form == Form::PrintSettings;
}

XMLElement elementForValue(const PLMCompileFormatOption& option, const QVariant& value, const QString& name)
{
    switch (option.form) {
    case Form::Font:
        return JXXMLElementFromFont(value.value<QFont>(), name);
    case Form::TextAttributes:
        return JXXMLElementFromTextAttributes(value.value<platform::Attributes>(), name);
    case Form::RichText:
        return JXXMLElementFromAttributedString(value.value<platform::AttributedString>(), name);
    case Form::PrintSettings:
        return JXXMLElementFromPrintInfo(value.value<platform::PrintInfo>(), name);
    default:
        return {};
    }
}

std::optional<QVariant> valueForElement(const PLMCompileFormatOption& option, const XMLElement& element)
{
    switch (option.form) {
    case Form::Font:
        if (const std::optional<QFont> font = JXFontFromXMLElement(element))
            return QVariant(*font);
        return std::nullopt;
    case Form::TextAttributes:
        if (const std::optional<platform::Attributes> attributes = JXTextAttributesFromXMLElement(element))
            return QVariant::fromValue(*attributes);
        return std::nullopt;
    case Form::RichText:
        return QVariant::fromValue(JXAttributedStringFromXMLElement(element));
    case Form::PrintSettings:
        return QVariant::fromValue(JXPrintInfoFromXMLElement(element));
    default:
        return std::nullopt;
    }
}

} // namespace compileformatelementcoding

namespace PLMCompileFormatElementCoding {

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

QVariant valueForText(const PLMCompileFormatOption& option, const QString& text)
{
    switch (option.form) {
    case Form::Boolean:
        return JXBoolFromXMLStringValue(text);
    case Form::InvertedBoolean:
        return !JXBoolFromXMLStringValue(text);
    case Form::OnOff:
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
        return color.isValid() ? QVariant(color) : QVariant();
    }
    default:
        return {};
    }
}

} // namespace PLMCompileFormatElementCoding

PLMCompileFormatElementWriter::PLMCompileFormatElementWriter(
    const QVariantMap& values, const QString& elementName, const QString& sectionName)
    : m_values(values)
    , m_sectionName(sectionName)
    , m_element(XMLElement::create(elementName))
{
}

XMLElement PLMCompileFormatElementWriter::elementIfNotEmpty() const
{
    return m_element.childCount() > 0 || !m_element.attributes().isEmpty() ? m_element : XMLElement();
}

QStringList PLMCompileFormatElementWriter::stepsOf(const QString& key) const
{
    return compileformatelementcoding::placeSteps(PLMCompileFormatOptionTable::option(key), m_sectionName);
}

XMLElement PLMCompileFormatElementWriter::container(const QString& path)
{
    XMLElement current = m_element;
    for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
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
    QStringList steps = stepsOf(key);
    const QVariant value = m_values.value(key);
    if (!steps.isEmpty() && isAttributeStep(steps.last())) {
        const QString attribute = steps.takeLast().mid(1);
        XMLElement owner = container(steps.join(QLatin1Char('/')));
        JXXMLElementAdditions::addAttributeWithName_stringValue(
            owner, attribute, PLMCompileFormatElementCoding::textForValue(option, value));
        return;
    }
    if (isElementForm(option.form)) {
        // Empty text attributes are not written: their element would read back as the attributes of plain
        // text, and a missing element reads as empty attributes.
        if (!value.isValid() || steps.isEmpty()
            || (option.form == Form::TextAttributes && value.value<platform::Attributes>().isEmpty()))
            return;
        const QString name = steps.takeLast();
        container(steps.join(QLatin1Char('/'))).addChild(elementForValue(option, value, name));
        return;
    }
    XMLElement element = container(steps.join(QLatin1Char('/')));
    const QString text = PLMCompileFormatElementCoding::textForValue(option, value);
    if (text.isEmpty())
        return;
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

PLMCompileFormatElementReader::PLMCompileFormatElementReader(
    const XMLElement& element, QVariantMap& values, const QString& sectionName)
    : m_element(element)
    , m_values(values)
    , m_sectionName(sectionName)
{
}

QStringList PLMCompileFormatElementReader::stepsOf(const QString& key) const
{
    return compileformatelementcoding::placeSteps(PLMCompileFormatOptionTable::option(key), m_sectionName);
}

XMLElement PLMCompileFormatElementReader::elementAt(const QString& path) const
{
    XMLElement current = m_element;
    for (const QString& step : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (current.isNull())
            break;
        current = compileformatelementcoding::firstChild(current, step);
    }
    return current;
}

std::optional<QString> PLMCompileFormatElementReader::text(const QString& key) const
{
    QStringList steps = stepsOf(key);
    if (!steps.isEmpty() && compileformatelementcoding::isAttributeStep(steps.last())) {
        const QString attribute = steps.takeLast().mid(1);
        const XMLNode node = elementAt(steps.join(QLatin1Char('/'))).attributeForName(attribute);
        if (node.isNull())
            return std::nullopt;
        return node.stringValue();
    }
    const XMLElement element = elementAt(steps.join(QLatin1Char('/')));
    if (element.isNull())
        return std::nullopt;
    return element.stringValue();
}

std::optional<QVariant> PLMCompileFormatElementReader::valueAt(const QString& key) const
{
    using namespace compileformatelementcoding;
    const PLMCompileFormatOption& option = PLMCompileFormatOptionTable::option(key);
    if (isElementForm(option.form)) {
        const XMLElement element = elementAt(stepsOf(key).join(QLatin1Char('/')));
        if (element.isNull())
            return std::nullopt;
        return valueForElement(option, element);
    }
    const std::optional<QString> found = text(key);
    if (!found)
        return std::nullopt;
    const QVariant value = PLMCompileFormatElementCoding::valueForText(option, *found);
    if (!value.isValid())
        return std::nullopt;
    return value;
}

void PLMCompileFormatElementReader::read(const QString& key)
{
    std::optional<QVariant> value = valueAt(key);
    if (!value)
        value = PLMCompileFormatOptionTable::option(key).readDefault();
    if (value->isValid())
        m_values.insert(key, *value);
}

void PLMCompileFormatElementReader::readSection(
    const XMLElement& element, QVariantMap& options, const QString& sectionName)
{
    PLMCompileFormatElementReader reader(element, options, sectionName);
    for (const QString& key : PLMCompileFormatOptionTable::keysUnder(sectionName))
        reader.read(key);
}
