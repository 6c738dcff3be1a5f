/*
 * Converts fonts, print settings, outline state, formatted text, text attributes and paragraph
 * styles to XML elements and back. Formatted text goes through the package RTF of the current
 * JXXMLRTFCodec, either in a CDATA section or as hexadecimal digits. The narrower values build on
 * it: a paragraph style becomes an attribute set, the attributes are laid on a short sample text,
 * and that text is coded; reading takes the same steps in reverse and looks at the first
 * character. The codec must therefore be installed before any of these RTF values is written or
 * read.
 */
#include "JXXMLStructuredValues.h"

#include "JXDataHexAdditions.h"
#include "JXStringUtilities.h"
#include "JXXMLElementAdditions.h"
#include "JXXMLRTFCodec.h"
#include "JXXMLValues.h"
#include "platform/foundation/StringNumbers.h"
#include "platform/foundation/VariantNumbers.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FontManager.h"

using platform::AttributedString;
using platform::Attributes;
using platform::PrintInfo;
using platform::XMLElement;
using platform::XMLNode;

namespace {

QString nameOr(const QString& elementName, const char* defaultName)
{
    // Null and empty names both select the default, so callers may pass an empty string for "no
    // special name".
    return elementName.isEmpty() ? QString::fromLatin1(defaultName) : elementName;
}

QString attributeText(const XMLElement& element, const QString& name)
{
    return element.attributeForName(name).stringValue();
}

bool hasAttribute(const XMLElement& element, const QString& name)
{
    // Tells a missing attribute from an empty one: an attribute with an empty value counts as
    // present, and its value is then converted like any other.
    return !element.attributeForName(name).isNull();
}

void addAttribute(XMLElement& element, const char* name, const QString& value)
{
    JXXMLElementAdditions::addAttributeWithName_stringValue(element, QString::fromLatin1(name), value);
}

QString paginationText(platform::PaginationMode mode)
{
    switch (mode) {
    case platform::PaginationMode::Clip:
        return QStringLiteral("Clip");
    case platform::PaginationMode::Fit:
        return QStringLiteral("Fit");
    // Also takes in the automatic mode; paginationFromText reads the word back as Automatic.
    default:
        return QStringLiteral("Auto");
    }
}

platform::PaginationMode paginationFromText(const QString& text)
{
    // Case does not matter, so "FIT" and "Fit" are equal. An unknown or empty word falls through
    // to Automatic.
    const QString word = text.toLower();
    if (word == QLatin1String("clip"))
        return platform::PaginationMode::Clip;
    if (word == QLatin1String("fit"))
        return platform::PaginationMode::Fit;
    return platform::PaginationMode::Automatic;
}

QString asciiOrUTF8Text(const QByteArray& data)
{
    // The cast matters where char is signed: the byte 0xE9 would be -23 there, pass the comparison
    // with 0x80 and count as ASCII.
    const bool ascii
        = std::all_of(data.begin(), data.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return ascii ? QString::fromLatin1(data) : QString::fromUtf8(data);
}

AttributedString sampleText(const Attributes& attributes)
{
    // Attributes need characters to sit on before they can be coded as RTF. The word itself
    // carries no meaning: readers take only the attributes of the first character.
    return AttributedString(QStringLiteral("Attributes"), attributes);
}

std::optional<Attributes> firstCharacterAttributes(const AttributedString& text)
{
    // Index 0 exists only in a text that is not empty, so the test must come before the lookup.
    if (text.isEmpty())
        return std::nullopt;
    return text.attributesAtIndex(0);
}

Attributes paragraphStyleAttributes(const platform::ParagraphStyle& style)
{
    Attributes attributes;
    attributes.insert(platform::ParagraphStyleAttributeName, QVariant::fromValue(style));
    return attributes;
}

platform::ParagraphStyle paragraphStyleOf(const std::optional<Attributes>& attributes)
{
    // Missing attributes and attributes without a paragraph style end the same way, with the
    // default style, so callers always get a usable value.
    if (attributes && attributes->contains(platform::ParagraphStyleAttributeName))
        return attributes->value<platform::ParagraphStyle>(platform::ParagraphStyleAttributeName);
    return platform::ParagraphStyle::defaultParagraphStyle();
}

} // namespace

XMLElement JXXMLElementFromFont(const std::optional<QFont>& font, const QString& elementName)
{
    // Without a font the element still describes one: Helvetica at 12 points.
    const QString name = font ? platform::FontManager::postScriptName(*font) : QStringLiteral("Helvetica");
    const double size = font ? font->pointSizeF() : 12.0;
    XMLElement element = XMLElement::create(nameOr(elementName, "Font"), JXStringUtilities::validXMLString(name));
    addAttribute(element, "Size", JXStringFromDouble(size));
    // QFont's small capitals are the lower-case ones.
    if (font && font->capitalization() == QFont::SmallCaps)
        addAttribute(element, "SmallCaps", QStringLiteral("Lower"));
    return element;
}

std::optional<QFont> JXFontFromXMLElement(const XMLElement& element)
{
    // Two kinds of failure are kept apart: a missing element, name or size gives the user font,
    // while a complete description whose font cannot be found gives nothing.
    if (element.isNull())
        return platform::FontManager::userFont();
    QString name = element.stringValue();
    // The element's text wins; the Name attribute counts only when that text is empty.
    if (name.isEmpty())
        name = element.attributeForName(QStringLiteral("Name")).stringValue();
    const QString sizeText = element.attributeForName(QStringLiteral("Size")).stringValue();
    if (name.isNull() || sizeText.isNull())
        return platform::FontManager::userFont();
    double size = platform::doubleValue(sizeText);
    // A size that reads as 0 is replaced by 12, so a font is not requested at size zero.
    if (size == 0)
        size = 12.0;
    std::optional<QFont> font = platform::FontManager::fontWithName(name, size);
    if (!font)
        return std::nullopt;
    const QString smallCaps = attributeText(element, QStringLiteral("SmallCaps")).toLower();
    // Both words lead to the one small-capitals setting, so a font read with "All" is written back
    // by JXXMLElementFromFont with "Lower".
    if (smallCaps == QLatin1String("all") || smallCaps == QLatin1String("lower"))
        font->setCapitalization(QFont::SmallCaps);
    return font;
}

XMLElement JXXMLElementFromPrintInfo(const std::optional<PrintInfo>& printInfo, const QString& elementName)
{
    XMLElement element = XMLElement::create(nameOr(elementName, "PrintSettings"));
    // Missing settings give an element without attributes, not a null element as the RTF writers
    // below do.
    if (!printInfo)
        return element;
    const PrintInfo& info = *printInfo;
    addAttribute(element, "PaperSize", JXXMLStringValueFromSize(info.paperSize()));
    addAttribute(element, "LeftMargin", JXStringFromDouble(info.leftMargin()));
    addAttribute(element, "RightMargin", JXStringFromDouble(info.rightMargin()));
    addAttribute(element, "TopMargin", JXStringFromDouble(info.topMargin()));
    addAttribute(element, "BottomMargin", JXStringFromDouble(info.bottomMargin()));
    // An unnamed paper is written as "Letter", so the attribute is never empty.
    addAttribute(element, "PaperType", info.paperName().isEmpty() ? QStringLiteral("Letter") : info.paperName());
    addAttribute(element, "Orientation",
        info.orientation() == platform::PaperOrientation::Landscape ? QStringLiteral("Landscape")
                                                                    : QStringLiteral("Portrait"));
    addAttribute(element, "HorizontalPagination", paginationText(info.horizontalPagination()));
    addAttribute(element, "VerticalPagination", paginationText(info.verticalPagination()));
    addAttribute(element, "ScaleFactor", JXStringFromDouble(info.scalingFactor()));
    addAttribute(element, "HorizontallyCentered", JXXMLStringValueFromBool(info.isHorizontallyCentered()));
    addAttribute(element, "VerticallyCentered", JXXMLStringValueFromBool(info.isVerticallyCentered()));
    const QVariantMap& dictionary = info.dictionary();
    const std::pair<const char*, QString> flags[] = {{"Collates", platform::PrintMustCollate},
        {"ReverseOrder", platform::PrintReversePageOrder}, {"PrintHeaderAndFooter", platform::PrintHeaderAndFooter}};
    for (const auto& [attribute, key] : flags) {
        // Written only when the dictionary holds the key. Leaving the attribute out lets the
        // reader keep its own setting, where a written "no" would override it.
        if (dictionary.contains(key))
            addAttribute(element, attribute, JXXMLStringValueFromBool(dictionary.value(key).toBool()));
    }
    const std::pair<const char*, QString> counts[]
        = {{"PagesAcross", platform::PrintPagesAcross}, {"PagesDown", platform::PrintPagesDown}};
    for (const auto& [attribute, key] : counts) {
        if (dictionary.contains(key))
            addAttribute(element, attribute, QString::number(dictionary.value(key).toLongLong()));
    }
    return element;
}

PrintInfo JXPrintInfoFromXMLElement(const XMLElement& element)
{
    // A null element gives default settings. That differs from an element without attributes,
    // which gives the shared settings taken below.
    if (element.isNull())
        return PrintInfo();
    // The shared settings are the starting point, and the attributes that are present override
    // them one by one. An element with only a LeftMargin changes that margin and keeps the rest.
    QVariantMap dictionary = PrintInfo::sharedPrintInfo().dictionary();
    const std::pair<QString, QString> flags[]
        = {{u"Collates"_qs, platform::PrintMustCollate}, {u"ReverseOrder"_qs, platform::PrintReversePageOrder},
            {u"PrintHeaderAndFooter"_qs, platform::PrintHeaderAndFooter}};
    for (const auto& [attribute, key] : flags) {
        // Only "yes", in any case, is true; another word such as "true" or "1" switches the flag
        // off.
        if (hasAttribute(element, attribute))
            dictionary.insert(key, attributeText(element, attribute).toUpper() == QLatin1String("YES"));
    }
    const std::pair<QString, QString> counts[]
        = {{u"PagesAcross"_qs, platform::PrintPagesAcross}, {u"PagesDown"_qs, platform::PrintPagesDown}};
    for (const auto& [attribute, key] : counts) {
        if (hasAttribute(element, attribute))
            dictionary.insert(key, JXIntegerFromXMLStringValue(attributeText(element, attribute)));
    }
    // The flags and counts exist only as dictionary entries, so they have to be in place before
    // the settings are built from it. The other values follow through setters.
    PrintInfo info(dictionary);
    auto present = [&element](const char* attribute) { return hasAttribute(element, QString::fromLatin1(attribute)); };
    auto text = [&element](const char* attribute) { return attributeText(element, QString::fromLatin1(attribute)); };
    if (present("PaperSize"))
        info.setPaperSize(JXSizeFromXMLStringValue(text("PaperSize")));
    if (present("LeftMargin"))
        info.setLeftMargin(JXDoubleFromXMLStringValue(text("LeftMargin")));
    if (present("RightMargin"))
        info.setRightMargin(JXDoubleFromXMLStringValue(text("RightMargin")));
    if (present("TopMargin"))
        info.setTopMargin(JXDoubleFromXMLStringValue(text("TopMargin")));
    if (present("BottomMargin"))
        info.setBottomMargin(JXDoubleFromXMLStringValue(text("BottomMargin")));
    if (present("PaperType"))
        info.setPaperName(text("PaperType"));
    // Any word but "landscape" means portrait; only a missing attribute leaves the shared
    // orientation alone.
    if (present("Orientation"))
        info.setOrientation(text("Orientation").toLower() == QLatin1String("landscape")
                ? platform::PaperOrientation::Landscape
                : platform::PaperOrientation::Portrait);
    if (present("HorizontalPagination"))
        info.setHorizontalPagination(paginationFromText(text("HorizontalPagination")));
    if (present("VerticalPagination"))
        info.setVerticalPagination(paginationFromText(text("VerticalPagination")));
    if (present("ScaleFactor"))
        info.setScalingFactor(JXDoubleFromXMLStringValue(text("ScaleFactor")));
    if (present("HorizontallyCentered"))
        info.setHorizontallyCentered(text("HorizontallyCentered").toUpper() == QLatin1String("YES"));
    if (present("VerticallyCentered"))
        info.setVerticallyCentered(text("VerticallyCentered").toUpper() == QLatin1String("YES"));
    return info;
}

XMLElement JXXMLElementFromOutlineExpandedState(const QVariantList& identifiers, const QString& elementName)
{
    XMLElement element = XMLElement::create(nameOr(elementName, "ExpandedState"));
    for (const QVariant& identifier : identifiers) {
        const bool isString = identifier.metaType().id() == QMetaType::QString;
        // Entries that are neither strings nor numbers are dropped silently, so there can be fewer
        // children than identifiers.
        if (!isString && !platform::isNumberVariant(identifier))
            continue;
        // A number's decimal text (a flag is the number 0 or 1).
        const QString text = identifier.metaType().id() == QMetaType::Bool ? QString::number(identifier.toInt())
                                                                           : identifier.toString();
        // The identifiers "a", 7 and true become three children with the texts "a", "7" and "1",
        // in that order; toString() alone would have made the last one "true".
        JXXMLElementAdditions::addChildElementWithName_stringValue(element, QStringLiteral("ItemID"), text);
    }
    return element;
}

QStringList JXOutlineExpandedStateFromXMLElement(const XMLElement& element)
{
    QStringList identifiers;
    // Child names are not checked, so child elements count whether or not they are called ItemID.
    // The texts stay strings: the number 7 written above comes back as "7".
    for (const XMLElement& child : element.childElements()) {
        const QString text = child.stringValue();
        if (!text.isNull())
            identifiers << text;
    }
    return identifiers;
}

XMLElement JXXMLElementFromAttributedString(const std::optional<AttributedString>& text, const QString& elementName)
{
    // No text gives a null element, while an empty text still goes through the coder and gives a
    // real element.
    if (!text)
        return {};
    const JXXMLRTFCodec::PackageRTF rtf = JXXMLRTFCodec::current().packageRTFWithStylesString(*text);
    QString content = JXStringUtilities::validXMLString(asciiOrUTF8Text(rtf.data));
    // The styles go in front of the RTF between markers, and the markers are left out when there
    // are no styles. The reader looks for this exact layout.
    if (!rtf.stylesString.isEmpty())
        content = QStringLiteral("[STYLES]") + rtf.stylesString + QStringLiteral("[/STYLES]") + content;
    return JXXMLElementAdditions::initWithName_CDATAStringValue(nameOr(elementName, "RTF"), content);
}

AttributedString JXAttributedStringFromXMLElement(const XMLElement& element)
{
    const QString text = element.stringValue();
    if (text.isEmpty())
        return {};
    QString stylesString;
    QString content = text;
    const QLatin1String open("[STYLES]");
    const QLatin1String close("[/STYLES]");
    // Both markers are required; without the closing one the whole text is treated as content.
    if (text.startsWith(open) && text.contains(close)) {
        // The first closing marker ends the styles. In "[STYLES]ab[/STYLES]{\rtf1}" it starts at
        // index 10, so the styles are the 2 characters from index 8 and the content begins at
        // index 19.
        const qsizetype end = text.indexOf(close);
        stylesString = text.mid(open.size(), end - open.size());
        content = text.mid(end + close.size());
    }
    QByteArray data;
    // RTF opens with a brace and a backslash; content that starts otherwise is taken as
    // hexadecimal digits. Both written forms can thus be read here.
    if (content.startsWith(QLatin1String("{\\"))) {
        // Mirrors asciiOrUTF8Text, so the bytes passed to the coder match those the writer turned
        // into text.
        const bool ascii = std::all_of(content.begin(), content.end(), [](QChar c) { return c.unicode() < 0x80; });
        data = ascii ? content.toLatin1() : content.toUtf8();
    } else {
        // Text that is not valid hexadecimal becomes empty data and so ends as an empty text in
        // the next test.
        data = JXDataHexAdditions::dataWithHexadecimalRepresentation(content).value_or(QByteArray());
    }
    if (data.isEmpty())
        return {};
    // Data the coder cannot read also gives an empty text, so callers cannot tell a failure from a
    // text that was empty.
    return JXXMLRTFCodec::current().attributedStringFromPackageRTF(data, stylesString).value_or(AttributedString());
}

XMLElement JXXMLElementFromTextAttributes(const std::optional<Attributes>& attributes, const QString& elementName)
{
    if (!attributes)
        return {};
    // The default name is settled here, because an empty name passed on would become "RTF" in the
    // called function.
    return JXXMLElementFromAttributedString(sampleText(*attributes), nameOr(elementName, "RTFTextAttributes"));
}

std::optional<Attributes> JXTextAttributesFromXMLElement(const XMLElement& element)
{
    // An empty or unreadable text has no first character, so the result is then nothing and not an
    // empty attribute set.
    return firstCharacterAttributes(JXAttributedStringFromXMLElement(element));
}

XMLElement JXXMLElementWithHexadecimalDataFromTextAttributes(
    const std::optional<Attributes>& attributes, const QString& elementName)
{
    if (!attributes)
        return {};
    // The form without a styles string is used because the hexadecimal text has no markers to
    // carry one; the matching reader passes an empty styles string.
    const QByteArray rtf = JXXMLRTFCodec::current().packageRTF(sampleText(*attributes));
    return XMLElement::create(
        nameOr(elementName, "TextFormatData"), JXDataHexAdditions::hexadecimalRepresentation(rtf));
}

std::optional<Attributes> JXTextAttributesFromHexadecimalDataInXMLElement(const XMLElement& element)
{
    const QString text = element.stringValue();
    if (text.isEmpty())
        return std::nullopt;
    // Expects hexadecimal digits only. Plain RTF, which JXAttributedStringFromXMLElement would
    // recognise by its opening brace, is not looked for here.
    const std::optional<QByteArray> data = JXDataHexAdditions::dataWithHexadecimalRepresentation(text);
    if (!data)
        return std::nullopt;
    const std::optional<AttributedString> read = JXXMLRTFCodec::current().attributedStringFromPackageRTF(*data, {});
    return read ? firstCharacterAttributes(*read) : std::nullopt;
}

XMLElement JXXMLElementFromParagraphStyle(
    const std::optional<platform::ParagraphStyle>& style, const QString& elementName)
{
    if (!style)
        return {};
    // Three steps deep: the style becomes an attribute set, JXXMLElementFromTextAttributes lays it
    // on the sample text, and JXXMLElementFromAttributedString writes the CDATA section.
    return JXXMLElementFromTextAttributes(paragraphStyleAttributes(*style), nameOr(elementName, "RTFParagraphStyle"));
}

platform::ParagraphStyle JXParagraphStyleFromXMLElement(const XMLElement& element)
{
    // Never fails: a null, empty or unreadable element ends in the default paragraph style.
    return paragraphStyleOf(JXTextAttributesFromXMLElement(element));
}

XMLElement JXXMLElementWithHexadecimalDataFromParagraphStyle(
    const std::optional<platform::ParagraphStyle>& style, const QString& elementName)
{
    if (!style)
        return {};
    // The default name equals that of the CDATA form, so the name does not tell the two encodings
    // apart; the caller has to choose the reader that fits.
    return JXXMLElementWithHexadecimalDataFromTextAttributes(
        paragraphStyleAttributes(*style), nameOr(elementName, "RTFParagraphStyle"));
}

platform::ParagraphStyle JXParagraphStyleFromHexadecimalDataInXMLElement(const XMLElement& element)
{
    // Falls back to the default style just as the CDATA reader does, also when the digits or the
    // RTF cannot be read.
    return paragraphStyleOf(JXTextAttributesFromHexadecimalDataInXMLElement(element));
}
