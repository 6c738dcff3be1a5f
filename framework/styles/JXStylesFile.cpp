/*
 * Translates a list of styles to and from the XML of the styles file. Writing puts one Style
 * element per style under a Styles root: short values become attributes, the text formatting a
 * Format child and the list levels a Lists child. Reading reverses this in styleFromElement and
 * fills gaps with defaults instead of rejecting a style. The two directions share the name
 * constants and must change together, or saved values are lost on the next load.
 */
#include "JXStylesManager.h"

#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"
#include "framework/text/JXXMLFiles.h"
#include "platform/text/TextList.h"

using platform::XMLElement;
using platform::XMLNode;

namespace stylesfile {

const QString StylesElement = QStringLiteral("Styles");
const QString StyleElement = QStringLiteral("Style");
const QString FormatElement = QStringLiteral("Format");
const QString ListsElement = QStringLiteral("Lists");
const QString ListItemElement = QStringLiteral("ListItem");
const QString NameAttribute = QStringLiteral("Name");
const QString IDAttribute = QStringLiteral("ID");
const QString TypeAttribute = QStringLiteral("Type");
const QString FontChangeAttribute = QStringLiteral("FontChange");
const QString BoxAttribute = QStringLiteral("Box");
const QString NextAttribute = QStringLiteral("Next");
const QString ShortcutAttribute = QStringLiteral("Shortcut");
const QString PrependAttribute = QStringLiteral("Prepend");

// A type other than the two named ones is written as "Para+Char", which typeFromText reads back
// through its own fallback.
QString typeText(qint64 type)
{
    switch (type) {
    case JXStyleType::Character:
        return QStringLiteral("Char");
    case JXStyleType::Paragraph:
        return QStringLiteral("Para");
    default:
        return QStringLiteral("Para+Char");
    }
}

qint64 typeFromText(const QString& text)
{
    // Case does not count: "CHAR" gives Character. "Para+Char", the empty text of a missing type
    // and unknown words end as ParagraphAndCharacter.
    const QString lower = text.toLower();
    if (lower == QLatin1String("char"))
        return JXStyleType::Character;
    if (lower == QLatin1String("para"))
        return JXStyleType::Paragraph;
    return JXStyleType::ParagraphAndCharacter;
}

void addAttribute(XMLElement& element, const QString& name, const QString& value)
{
    JXXMLElementAdditions::addAttributeWithName_stringValue(element, name, JXStringUtilities::validXMLString(value));
}

XMLElement styleElement(const JXStyle& style)
{
    XMLElement element = XMLElement::create(StyleElement);
    addAttribute(element, NameAttribute, style.name());
    const QString uuid = style.uuid();
    addAttribute(element, IDAttribute, uuid.isEmpty() ? JXStringUtilities::uniqueString() : uuid);
    addAttribute(element, TypeAttribute, typeText(style.type()));
    const bool face = style.affectsFont();
    const bool size = style.affectsFontSize();
    // With neither flag the attribute is left out, and the reader then sets neither key. Face
    // alone gives "Face", both give "Face+Size".
    if (face || size) {
        addAttribute(element, FontChangeAttribute,
            face && size ? QStringLiteral("Face+Size") : (face ? QStringLiteral("Face") : QStringLiteral("Size")));
    }
    if (style.highlightBoxColor().isValid())
        addAttribute(element, BoxAttribute, JXXMLStringValueFromColor(style.highlightBoxColor()));
    if (!style.nextStyleUUID().isEmpty())
        addAttribute(element, NextAttribute, style.nextStyleUUID());
    if (style.hasShortcut())
        addAttribute(element, ShortcutAttribute, style.shortcut());

    // Written even when the style has no attributes, unlike Lists, which is left out when empty.
    element.addChild(JXXMLElementFromTextAttributes(style.attributes(), FormatElement));

    const QList<std::shared_ptr<platform::TextList>> lists = style.textLists();
    if (!lists.isEmpty()) {
        XMLElement listsElement = XMLElement::create(ListsElement);
        for (const std::shared_ptr<platform::TextList>& list : lists) {
            XMLElement item = XMLElement::create(ListItemElement, list->markerFormat());
            if (list->listOptions() == platform::TextList::PrependEnclosingMarker)
                addAttribute(item, PrependAttribute, JXXMLStringValueFromBool(true));
            listsElement.addChild(item);
        }
        element.addChild(listsElement);
    }
    return element;
}

JXStyleRef styleFromElement(const XMLElement& element)
{
    // Tells a missing attribute (nullopt) from an empty one: a missing ID gets a fresh UUID below,
    // while ID="" is taken as the empty text it holds.
    const auto attributeText = [&](const QString& name) -> std::optional<QString> {
        const XMLNode attribute = element.attributeForName(name);
        if (attribute.isNull())
            return std::nullopt;
        return attribute.stringValue();
    };
    JXStyleRef style = JXStyle::create();
    style->setName(attributeText(NameAttribute).value_or(QString("")));
    style->setUUID(attributeText(IDAttribute).value_or(JXStringUtilities::uniqueString()));
    style->setType(typeFromText(attributeText(TypeAttribute).value_or(QString())));
    // Both keys are set once the attribute is there: "Size" stores face 0 and size 1, and an
    // unknown word stores 0 for both. Without the attribute neither key is touched.
    if (const std::optional<QString> fontChange = attributeText(FontChangeAttribute)) {
        const QString lower = fontChange->toLower();
        const bool face = lower == QLatin1String("face+size") || lower == QLatin1String("face");
        const bool size = lower == QLatin1String("face+size") || lower == QLatin1String("size");
        style->setValue(JXStyleAffectsFontKey, qint64(face ? 1 : 0));
        style->setValue(JXStyleAffectsFontSizeKey, qint64(size ? 1 : 0));
    }
    if (const std::optional<QString> box = attributeText(BoxAttribute))
        style->setHighlightBoxColor(JXColorFromXMLStringValue(*box));
    if (const std::optional<QString> next = attributeText(NextAttribute))
        style->setNextStyleUUID(*next);
    if (const std::optional<QString> shortcut = attributeText(ShortcutAttribute))
        style->setShortcut(*shortcut);

    const XMLElement format = JXXMLElementAdditions::firstChildElementWithName(element, FormatElement);
    // A Format that yields nothing gives an empty attribute set, so the style is still loaded.
    style->setAttributes(JXTextAttributesFromXMLElement(format).value_or(platform::Attributes()));

    QList<std::shared_ptr<platform::TextList>> lists;
    const XMLElement listsElement = JXXMLElementAdditions::firstChildElementWithName(element, ListsElement);
    if (!listsElement.isNull()) {
        // Items keep the file's order, the same in which styleElement wrote the levels.
        for (const XMLElement& item : listsElement.childElements()) {
            // A missing Prepend gives the list options 0.
            const XMLNode prepend = item.attributeForName(PrependAttribute);
            const bool prepends = !prepend.isNull() && JXBoolFromXMLStringValue(prepend.stringValue());
            lists.append(std::make_shared<platform::TextList>(
                item.stringValue(), prepends ? platform::TextList::PrependEnclosingMarker : 0u));
        }
    }
    // A style without lists gets no list entry, rather than an empty one.
    if (!lists.isEmpty())
        style->setTextLists(lists);
    return style;
}

} // namespace stylesfile

QByteArray JXStylesManager::XMLDataFromStyles(const JXStyleList& styles)
{
    // The list order becomes the file order, which counts after loading: styleWithID and
    // styleWithName answer the first match.
    XMLElement root = XMLElement::create(stylesfile::StylesElement);
    for (const JXStyleRef& style : styles)
        root.addChild(stylesfile::styleElement(*style));
    return JXXMLFiles::documentData(root);
}

std::optional<JXStyleList> JXStylesManager::stylesFromXMLAtURL(
    const QString& path, platform::Error* error, bool* repaired)
{
    const XMLElement root = JXXMLFiles::readRootElement(path, stylesfile::StylesElement, error, repaired);
    // No list and an empty list differ for stylesSavedOnDisk: the first has the file moved aside
    // as damaged, the second leaves it in place and just brings in the built-in styles.
    if (root.isNull())
        return std::nullopt;
    return stylesFromXMLRepresentation(root);
}

JXStyleList JXStylesManager::stylesFromXMLRepresentation(const XMLElement& root)
{
    JXStyleList styles;
    for (const XMLElement& element : root.childElements())
        styles.append(stylesfile::styleFromElement(element));
    return styles;
}
