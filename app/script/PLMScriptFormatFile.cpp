/*
 * Reads script formats from XML files or property lists, writes them back as XML, and lists the
 * available ones for a menu. Loading first tries the path as an XML format; when that yields no
 * document, it is tried as a property list. XML elements are read into the editable form and
 * property list elements are in the standard form, so the form the caller asks for decides which
 * of the two is converted. Writing goes through the editable form as well. Reader and writer
 * mirror each other, so an element name or code changed in one has to change in the other.
 */
#include "app/script/PLMScriptFormatFile.h"

#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/JXScriptElementKeys.h"
#include "app/script/PLMScriptElementForms.h"
#include "app/script/PLMScriptSettingsKeys.h"
#include "framework/foundation/JXColorAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLStructuredValues.h"
#include "framework/foundation/JXXMLValues.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PropertyList.h"
#include "platform/text/FontManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

using JXXMLElementAdditions::firstChildElementWithName;
using platform::XMLElement;

namespace PLMScriptFormatFile {

namespace {

const QString RootName = QStringLiteral("PlumenerScriptFormat");

QString text(const XMLElement& parent, const char* name)
{
    return JXXMLElementAdditions::stringValueOfFirstChildElementWithName(parent, QString::fromLatin1(name));
}

// Tells a missing child from one that is present but empty. Defaults depend on the difference: a
// missing Title becomes "Element", while an empty one stays empty.
bool has(const XMLElement& parent, const char* name)
{
    return !firstChildElementWithName(parent, QString::fromLatin1(name)).isNull();
}

// Only "yes", in any case, counts as on; "true" or "1" reads as off. addFlag writes nothing for
// false, so a missing child has to read as off too.
bool flag(const XMLElement& parent, const char* name)
{
    return text(parent, name).compare(u"yes", Qt::CaseInsensitive) == 0;
}

QString attribute(const XMLElement& element, const char* name)
{
    const platform::XMLNode node = element.attributeForName(QString::fromLatin1(name));
    return node.isNull() ? QString() : node.stringValue();
}

bool attributeFlag(const XMLElement& element, const char* name)
{
    return attribute(element, name).compare(u"yes", Qt::CaseInsensitive) == 0;
}

// The value is lower-cased before the comparison, so names in the table must be written in lower
// case or they can never match. Unknown, misspelt and empty values give the last argument, which
// is the caller's code for the usual case.
qint64 fromTable(const QString& value, std::initializer_list<std::pair<const char*, qint64>> table, qint64 otherwise)
{
    const QString lower = value.toLower();
    for (const auto& [name, code] : table) {
        if (lower == QLatin1String(name))
            return code;
    }
    return otherwise;
}

// Takes direct children only and keeps document order, on which element tags rest.
QList<XMLElement> childrenNamed(const XMLElement& parent, const char* name)
{
    QList<XMLElement> children;
    for (const XMLElement& child : parent.childElements()) {
        if (child.name() == QLatin1String(name))
            children.append(child);
    }
    return children;
}

platform::XMLDocument loadFormatDocument(const QString& path)
{
    // Read through QFile, so the program's own formats (resources) read like any file.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    platform::XMLDocument document
        = JXXMLDocumentAdditions::XMLDocumentWithDataPreservingWhitespace_error(file.readAll());
    // A document with another root element counts as no document at all, and loading then tries
    // the file as a property list. That is also how an XML property list, whose root is plist,
    // gets to the right reader.
    if (document.isNull() || document.rootElement().isNull() || document.rootElement().name() != RootName)
        return {};
    return document;
}

// A reference names its target by title; the Index attribute (the tag, -1 for none) tells apart two elements
// of one title and keeps "no target", and wins whenever the title at that index still matches.
qint64 referenceFromXML(const XMLElement& element, const char* name, const QStringList& references)
{
    const XMLElement reference = firstChildElementWithName(element, QString::fromLatin1(name));
    // An element without this reference points to the first element, unlike one written here,
    // which stores -1 for "no target".
    if (reference.isNull())
        return 0;
    const QString title = reference.stringValue();
    const QString indexText = attribute(reference, "Index");
    bool numeric = false;
    const qint64 index = indexText.toLongLong(&numeric);
    // Index is believed only when the title agrees. With titles Scene, Action, Scene, a reference
    // "Scene" with Index 2 gives 2, where the title alone would give 0. If the text was edited to
    // "Action" and Index still says 2, the titles differ and the search below gives 1.
    if (numeric) {
        // For "no target" the writer puts the first element's title beside -1, so with a filled
        // list -1 is accepted only with that title. Another title beside it means the reference
        // was given a target without updating Index, and the title is followed.
        if (index == -1 && (references.isEmpty() || references.first() == title))
            return -1;
        if (index >= 0 && index < references.size() && references.at(index) == title)
            return index;
    }
    const qsizetype found = references.indexOf(title);
    // An unknown title falls back to the first element.
    return qint64(found < 0 ? 0 : found);
}

// Builds an editable element from one Element node. references holds the titles as they stand in
// the file, before localising, because the texts of the next-element references are compared with
// those. localise is set for the program's own formats and affects the title and the completions,
// not the prefix or the inserted strings.
QVariantMap editableElementFromXML(const XMLElement& element, const QStringList& references, bool localise)
{
    QVariantMap e;
    QString title = has(element, "Title") ? text(element, "Title") : platform::localized("Element");
    if (localise && !title.isEmpty())
        title = platform::localized(title);
    e.insert(JXScriptElementTitleKey, title);
    e.insert(JXScriptElementKeyEquivalentKey, text(element, "KeyEquivalent"));

    const XMLElement character = firstChildElementWithName(element, QStringLiteral("CharacterFormat"));
    const XMLElement fontElement = firstChildElementWithName(character, QStringLiteral("Font"));
    std::optional<QFont> font = fontElement.isNull() ? std::nullopt : JXFontFromXMLElement(fontElement);
    // The file names a font, and the editable form holds its position in this run's list, so the
    // same file can give different indexes on different machines.
    qsizetype fontIndex
        = font ? PLMScriptElementForms::fontListIndexOfFamily(platform::FontManager::familyName(*font)) : -1;
    if (fontIndex < 0) {
        // An unlisted family also loses its size.
        font = JXScreenplayTextHelper::defaultFont();
        fontIndex = PLMScriptElementForms::fontListIndexOfFamily(platform::FontManager::familyName(*font));
    }
    e.insert(PLMScriptSettingsFontNameIndexKey, qint64(fontIndex));
    e.insert(PLMScriptSettingsFontSizeKey, font->pointSizeF());
    e.insert(JXScriptElementBoldFontKey, flag(character, "Bold"));
    e.insert(JXScriptElementItalicFontKey, flag(character, "Italic"));
    // Without this child the underline key stays out, and readers of the dictionary take that as
    // 0, no underline.
    if (const XMLElement underline = firstChildElementWithName(character, QStringLiteral("UnderlineStyle"));
        !underline.isNull()) {
        e.insert(
            PLMScriptSettingsUnderlineStyleKey, fromTable(underline.stringValue(), {{"double", 2}, {"single", 1}}, 0));
        if (attributeFlag(underline, "ByWord"))
            e.insert(PLMScriptSettingsUnderlineByWordKey, true);
    }
    e.insert(JXScriptElementAllCapsKey, flag(character, "AllCaps"));
    const QColor color = JXColorFromXMLStringValue(text(character, "TextColor"));
    // A text that gives no valid colour is read as black, the same value the writer leaves out of
    // the file.
    e.insert(JXScriptElementTextColorKey, QVariant::fromValue(color.isValid() ? color : QColor(0, 0, 0)));
    if (const XMLElement delimiter = firstChildElementWithName(character, QStringLiteral("StyleDelimiter"));
        !delimiter.isNull()) {
        // The file stores the delimiter in brackets, so these come off before the comparison:
        // "(:)" gives ":" and mode 0, a bracketed tab gives mode 1. Without the child the mode is
        // 2, no delimiter.
        const QString string = stringValueWithBracketsRemoved(delimiter.stringValue());
        if (string == u"\t") {
            e.insert(PLMScriptSettingsStyleDelimiterModeKey, qint64(1));
        } else {
            e.insert(PLMScriptSettingsStyleDelimiterModeKey, qint64(0));
            e.insert(PLMScriptSettingsStyleDelimiterStringKey, string);
        }
        e.insert(JXScriptElementItalicsAfterDelimiterKey, attributeFlag(delimiter, "ItalicsAfter"));
    } else {
        e.insert(PLMScriptSettingsStyleDelimiterModeKey, qint64(2));
        e.insert(JXScriptElementItalicsAfterDelimiterKey, false);
    }

    const XMLElement paragraph = firstChildElementWithName(element, QStringLiteral("ParagraphFormat"));
    e.insert(JXScriptElementParenthesisKey, flag(paragraph, "Parenthetical"));
    e.insert(JXScriptElementKeepWithNextKey, flag(paragraph, "KeepWithNext"));
    // The prefix keys are set only when the file has the child; a missing prefix then also stays
    // out of the standard form.
    if (const XMLElement prefix = firstChildElementWithName(paragraph, QStringLiteral("CompilePrefix"));
        !prefix.isNull()) {
        e.insert(JXScriptElementCompilePrefixKey, prefix.stringValue());
        e.insert(JXScriptElementCompilePrefixForPrintOnlyKey, attributeFlag(prefix, "PrintOnly"));
    }
    e.insert(JXScriptElementCompileNumberingType,
        fromTable(text(paragraph, "Numbering"), {{"left", 1}, {"right", 2}, {"both", 3}}, 0));
    // Left has no row of its own: it is the value for a missing or unknown name, and the writer
    // spells each code outside 1 to 4 as "Left".
    e.insert(JXScriptElementAlignmentKey,
        fromTable(text(paragraph, "Alignment"), {{"right", 1}, {"justified", 3}, {"center", 2}, {"natural", 4}}, 0));
    // Tenths of a line; 2.3 is 22.999... in binary and still 23 tenths.
    const double multiple = text(paragraph, "Spacing").toDouble();
    // Same rule as in PLMScriptElementForms: a missing or zero spacing becomes ten tenths, one
    // line. "1.5" gives 15, "0" gives 10.
    qint64 tenths = has(paragraph, "Spacing") ? qint64(std::trunc(multiple * 10 + std::copysign(1e-9, multiple))) : 10;
    e.insert(PLMScriptSettingsSpacingKey, tenths == 0 ? qint64(10) : tenths);
    e.insert(JXScriptElementSpacingBeforeKey, text(paragraph, "SpaceBefore").toLongLong());
    e.insert(JXScriptElementFirstLineHeadIndentInInchesKey, text(paragraph, "FirstLineIndent").toDouble());
    e.insert(JXScriptElementHeadIndentInInchesKey, text(paragraph, "Indent").toDouble());
    e.insert(JXScriptElementTailIndentInInchesKey, text(paragraph, "TailIndent").toDouble());
    e.insert(JXScriptElementFirstTabInInchesKey, text(paragraph, "FirstTab").toDouble());
    e.insert(JXScriptElementDefaultTabIntervalInInchesKey, text(paragraph, "DefaultTabInterval").toDouble());
    e.insert(JXScriptElementMinimumTabNumberKey, text(paragraph, "MinTabs").toLongLong());
    // Left to right is 0, so -1 is needed for "not given"; standardFromEditable and elementToXML
    // both leave negative directions out.
    e.insert(JXScriptElementWritingDirectionKey,
        fromTable(text(paragraph, "WritingDirection"), {{"righttoleft", 1}, {"lefttoright", 0}}, -1));
    e.insert(PLMScriptSettingsFixedLineHeightKey, text(paragraph, "FixedLineHeight").toDouble());

    e.insert(JXScriptElementNextElementOnReturnKey, referenceFromXML(element, "NextElement", references));
    e.insert(JXScriptElementAddColonBeforeReturnKey, flag(element, "InsertColonBeforeReturn"));
    e.insert(JXScriptElementAllowTabsKey, flag(element, "AllowTabs"));
    e.insert(JXScriptElementEmptyLineTabShouldInsertStringKey, flag(element, "EmptyLineTabInsertsText"));
    e.insert(JXScriptElementNextElementOnEmptyLineTabKey,
        referenceFromXML(element, "NextElementOnEmptyLineTab", references));
    e.insert(JXScriptElementStringToInsertOnEmptyLineTabKey,
        stringValueWithBracketsRemoved(text(element, "TextToInsertOnEmptyLineTab")));
    e.insert(JXScriptElementNextElementOnTabAfterTypingKey,
        referenceFromXML(element, "NextElementOnTabAfterTyping", references));
    e.insert(JXScriptElementStringToInsertOnTabAfterTypingKey,
        stringValueWithBracketsRemoved(text(element, "TextToInsertOnTab")));

    const XMLElement list = firstChildElementWithName(element, QStringLiteral("AutoCompleteList"));
    QVariantList completions;
    for (const XMLElement& completion :
        childrenNamed(firstChildElementWithName(list, QStringLiteral("Completions")), "Completion")) {
        QString entryTitle = completion.stringValue();
        if (entryTitle.isEmpty())
            continue;
        if (localise)
            entryTitle = platform::localized(entryTitle);
        QVariantMap entry {{JXScriptCompletionTitleKey, entryTitle}};
        // The key is stored only when the attribute exists, so the dictionary keeps "not given"
        // apart from "No". The writer does not: it puts NewLineAfter on each completion.
        if (!completion.attributeForName(QStringLiteral("NewLineAfter")).isNull())
            entry.insert(JXScriptCompletionGoToNextLineKey, attributeFlag(completion, "NewLineAfter"));
        completions.append(entry);
    }
    e.insert(JXScriptElementAutoCompleteListKey, completions);
    e.insert(JXScriptElementUseScriptAutoCompleteListKey, flag(list, "AppendProjectAutoCompleteList"));
    e.insert(JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey,
        fromTable(text(list, "ProjectListAutoCompleteBehavior"), {{"gotonextline", 1}, {"inserttab", 2}}, 0));
    e.insert(JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey,
        flag(list, "AutomaticallyAddPhrasesToProjectList"));
    if (has(list, "PhraseStartDelimiter"))
        e.insert(JXScriptElementAutoCompletePhraseStartDelimiterKey,
            stringValueWithBracketsRemoved(text(list, "PhraseStartDelimiter")));
    if (has(list, "PhraseEndDelimiter"))
        e.insert(JXScriptElementAutoCompletePhraseEndDelimiterKey,
            stringValueWithBracketsRemoved(text(list, "PhraseEndDelimiter")));
    return e;
}

// Reads a format kept as a property list, whose elements are in the standard form. Gives none when
// the file does not open, does not parse or has something other than a dictionary at the top.
std::optional<PLMScriptSettings> settingsFromPropertyList(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const std::optional<QVariant> value = platform::readPropertyList(file.readAll());
    if (!value || value->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = value->toMap();
    PLMScriptSettings settings;
    settings.title = map.contains(PLMScriptSettingsFormatTitleKey)
        ? map.value(PLMScriptSettingsFormatTitleKey).toString()
        : platform::localized("Screenplay");
    // Only a missing elements key brings in the default screenplay elements; an empty list is kept
    // and gives a format without elements.
    if (!map.contains(PLMScriptSettingsElementsKey)) {
        settings.elements = JXScreenplayTextHelper::defaultScreenplayElements();
    } else {
        for (const QVariant& item : map.value(PLMScriptSettingsElementsKey).toList()) {
            QVariantMap element = item.toMap();
            const QVariantList strings = element.value(JXScriptElementAutoCompleteListKey).toList();
            // The list holds bare strings here, so each is wrapped in a dictionary with a title,
            // the shape the XML reader gives as well. Going to the next line is set to false for
            // each.
            if (!strings.isEmpty()) {
                QVariantList entries;
                for (const QVariant& string : strings)
                    entries.append(QVariantMap {
                        {JXScriptCompletionTitleKey, string.toString()}, {JXScriptCompletionGoToNextLineKey, false}});
                element.insert(JXScriptElementAutoCompleteListKey, entries);
            }
            settings.elements.append(element);
        }
    }
    // A missing unit reads as 0, inches.
    settings.paragraphStyleUnits = map.value(PLMScriptSettingsParagraphStyleUnitsKey).toLongLong();
    return settings;
}

} // namespace

// Undoes validXMLStringValueEnclosedInBrackets by dropping the first and last characters: "(: )"
// gives ": ". It does not look at what it drops, so pass it only values stored with brackets.
// Strings shorter than two characters come back unchanged.
QString stringValueWithBracketsRemoved(const QString& string)
{
    return string.size() >= 2 ? string.mid(1, string.size() - 2) : string;
}

// Tests the path text alone and touches no file. The answer decides whether titles and completions
// are localised on loading.
bool isScriptFormatPathContainedInAppBundle(const QString& path)
{
    return path.startsWith(QStringLiteral(":/ScriptFormats/"), Qt::CaseInsensitive);
}

std::optional<PLMScriptSettings> scriptSettingsFromXMLFileAtPath(const QString& path)
{
    return scriptSettingsFromXMLFileAtPath_makeBindingsCompatible(path, false);
}

std::optional<PLMScriptSettings> scriptSettingsFromXMLFileAtPath_makeBindingsCompatible(
    const QString& path, bool bindingsCompatible)
{
    const bool resource = isScriptFormatPathContainedInAppBundle(path);
    const platform::XMLDocument document = loadFormatDocument(path);
    // Both sources end in the form asked for, by opposite conversions: property list elements are
    // standard and are converted when the editable form is wanted, XML elements are editable and
    // are converted when it is not.
    if (document.isNull()) {
        std::optional<PLMScriptSettings> settings = settingsFromPropertyList(path);
        if (settings && bindingsCompatible)
            settings->elements
                = PLMScriptElementForms::bindingsCompatibleScriptElementsFromStandardElements(settings->elements);
        return settings;
    }
    const XMLElement root = document.rootElement();
    PLMScriptSettings settings;
    settings.title = has(root, "Name") ? text(root, "Name") : platform::localized("Screenplay");
    if (resource)
        settings.title = platform::localized(settings.title);
    const QString units = text(root, "Units");
    // "Inches" gives 0, "CM" 1 and other text 2, which the writer spells "Points". The match is
    // case-sensitive, so "cm" gives 2. A null string counts as inches, but an empty one that is
    // not null does not.
    settings.paragraphStyleUnits = units.isNull() || units == u"Inches" ? 0 : units == u"CM" ? 1 : 2;
    const QList<XMLElement> elements
        = childrenNamed(firstChildElementWithName(root, QStringLiteral("ScriptElements")), "Element");
    // Titles are gathered from all elements before the first one is built, since a reference may
    // name an element further down the list.
    QStringList references;
    for (const XMLElement& element : elements)
        references.append(text(element, "Title"));
    for (const XMLElement& element : elements)
        settings.elements.append(editableElementFromXML(element, references, resource));
    if (!bindingsCompatible)
        settings.elements
            = PLMScriptElementForms::standardScriptElementsFromBindingsCompatibleElements(settings.elements);
    return settings;
}

// The brackets put visible characters at both ends, so a value that begins or ends with
// whitespace, or is nothing else, keeps a clear edge in the file.
QString validXMLStringValueEnclosedInBrackets(const QString& string)
{
    return QLatin1Char('(') + JXStringUtilities::validXMLString(string) + QLatin1Char(')');
}

namespace {

void addText(XMLElement& parent, const char* name, const QString& value)
{
    JXXMLElementAdditions::addChildElementWithName_stringValue(
        parent, QString::fromLatin1(name), JXStringUtilities::validXMLString(value));
}

void addFlag(XMLElement& parent, const char* name, bool on)
{
    if (on)
        addText(parent, name, QStringLiteral("Yes"));
}

void addReference(XMLElement& parent, const char* name, qint64 tag, const QStringList& references)
{
    // A tag outside the list is stored as -1 with the first title: with Scene and Action, tag 1
    // gives "Action" and Index 1, while -1 or 7 gives "Scene" and Index -1. referenceFromXML
    // expects that first title beside -1. For an empty list, references.value(0) gives an empty
    // text instead of failing.
    const bool inside = tag >= 0 && tag < references.size();
    // Other readers go by the title (the first element's for none); this one also by the index.
    XMLElement reference = JXXMLElementAdditions::addChildElementWithName_stringValue(
        parent, QString::fromLatin1(name), inside ? references.at(tag) : references.value(0));
    JXXMLElementAdditions::addAttributeWithName_stringValue(
        reference, QStringLiteral("Index"), QString::number(inside ? tag : -1));
}

// Writes one editable element. value() gives an invalid QVariant for a missing key, which turns
// into false, 0 or an empty string, so a sparse dictionary can be written too. The titles in
// references must already have gone through validXMLString, because addReference writes them as
// they are.
XMLElement elementToXML(const QVariantMap& d, const QStringList& references)
{
    const auto value = [&](const QString& key) { return d.value(key); };
    XMLElement element = XMLElement::create(QStringLiteral("Element"));
    const QString title = value(JXScriptElementTitleKey).toString();
    addText(element, "Title", title.isEmpty() ? platform::localized("Element") : title);
    addText(element, "KeyEquivalent", value(JXScriptElementKeyEquivalentKey).toString());

    XMLElement character = XMLElement::create(QStringLiteral("CharacterFormat"));
    QFont font = JXScreenplayTextHelper::defaultFont();
    const qint64 index = value(PLMScriptSettingsFontNameIndexKey).toLongLong();
    const double size
        = d.contains(PLMScriptSettingsFontSizeKey) ? value(PLMScriptSettingsFontSizeKey).toDouble() : 12.0;
    // The file gets the font itself, not its list position, which has meaning only for this run's
    // font list. A missing or out-of-range position, or a family that gives no font, writes the
    // default font.
    if (d.contains(PLMScriptSettingsFontNameIndexKey) && index >= 0
        && index < PLMScriptElementForms::fontList().size()) {
        if (const std::optional<QFont> listed
            = platform::FontManager::fontWithName(PLMScriptElementForms::fontList().at(index), size))
            font = *listed;
    }
    character.addChild(JXXMLElementFromFont(font, QStringLiteral("Font")));
    addFlag(character, "Bold", value(JXScriptElementBoldFontKey).toBool());
    addFlag(character, "Italic", value(JXScriptElementItalicFontKey).toBool());
    const qint64 underline = value(PLMScriptSettingsUnderlineStyleKey).toLongLong();
    XMLElement underlineElement
        = JXXMLElementAdditions::addChildElementWithName_stringValue(character, QStringLiteral("UnderlineStyle"),
            underline == 1       ? QStringLiteral("Single")
                : underline == 2 ? QStringLiteral("Double")
                                 : QStringLiteral("None"));
    if (value(PLMScriptSettingsUnderlineByWordKey).toBool())
        JXXMLElementAdditions::addAttributeWithName_stringValue(
            underlineElement, QStringLiteral("ByWord"), QStringLiteral("Yes"));
    addFlag(character, "AllCaps", value(JXScriptElementAllCapsKey).toBool());
    const QVariant color = value(JXScriptElementTextColorKey);
    if (color.typeId() == QMetaType::QColor && color.value<QColor>().isValid()
        && !JXColorAdditions::isBlack(color.value<QColor>()))
        addText(character, "TextColor", JXXMLStringValueFromColor(color.value<QColor>()));
    const qint64 mode = value(PLMScriptSettingsStyleDelimiterModeKey).toLongLong();
    const QString delimiter = mode == 1 ? QStringLiteral("\t")
        : mode == 0                     ? value(PLMScriptSettingsStyleDelimiterStringKey).toString()
                                        : QString();
    const bool italicsAfter = value(JXScriptElementItalicsAfterDelimiterKey).toBool();
    // The child is also written for an empty delimiter when italicsAfter is set, since the flag
    // lives in its attribute and would be lost without it. It then reads back as mode 0 with an
    // empty text, which means no delimiter as well.
    if (!delimiter.isEmpty() || italicsAfter) {
        XMLElement delimiterElement
            = JXXMLElementAdditions::addChildElementWithName_stringValue(character, QStringLiteral("StyleDelimiter"),
                delimiter.isEmpty() ? QString() : validXMLStringValueEnclosedInBrackets(delimiter));
        if (italicsAfter)
            JXXMLElementAdditions::addAttributeWithName_stringValue(
                delimiterElement, QStringLiteral("ItalicsAfter"), QStringLiteral("Yes"));
    }
    element.addChild(character);

    XMLElement paragraph = XMLElement::create(QStringLiteral("ParagraphFormat"));
    addFlag(paragraph, "Parenthetical", value(JXScriptElementParenthesisKey).toBool());
    addFlag(paragraph, "KeepWithNext", value(JXScriptElementKeepWithNextKey).toBool());
    const QString prefix = value(JXScriptElementCompilePrefixKey).toString();
    const bool printOnly = value(JXScriptElementCompilePrefixForPrintOnlyKey).toBool();
    // As with the delimiter, an empty prefix is still written when its attribute has to be kept.
    if (!prefix.isEmpty() || printOnly) {
        XMLElement prefixElement = JXXMLElementAdditions::addChildElementWithName_stringValue(
            paragraph, QStringLiteral("CompilePrefix"), JXStringUtilities::validXMLString(prefix));
        if (printOnly)
            JXXMLElementAdditions::addAttributeWithName_stringValue(
                prefixElement, QStringLiteral("PrintOnly"), QStringLiteral("Yes"));
    }
    if (const qint64 numbering = value(JXScriptElementCompileNumberingType).toLongLong(); numbering != 0)
        addText(paragraph, "Numbering",
            numbering == 1       ? QStringLiteral("Left")
                : numbering == 2 ? QStringLiteral("Right")
                                 : QStringLiteral("Both"));
    const qint64 alignment = value(JXScriptElementAlignmentKey).toLongLong();
    addText(paragraph, "Alignment",
        alignment == 1       ? QStringLiteral("Right")
            : alignment == 2 ? QStringLiteral("Center")
            : alignment == 3 ? QStringLiteral("Justified")
            : alignment == 4 ? QStringLiteral("Natural")
                             : QStringLiteral("Left"));
    // Tenths are written as a line multiple, 15 as 1.5. A missing spacing is written as zero,
    // which the reader takes as one line.
    addText(paragraph, "Spacing", JXStringFromDouble(double(value(PLMScriptSettingsSpacingKey).toLongLong()) / 10.0));
    addText(paragraph, "SpaceBefore", QString::number(value(JXScriptElementSpacingBeforeKey).toLongLong()));
    // Writes a length only when the dictionary has the key, so a 0 that was set is still written.
    const auto length = [&](const char* name, const QString& key) {
        if (d.contains(key))
            addText(paragraph, name, JXStringFromDouble(value(key).toDouble()));
    };
    length("FirstLineIndent", JXScriptElementFirstLineHeadIndentInInchesKey);
    length("Indent", JXScriptElementHeadIndentInInchesKey);
    length("TailIndent", JXScriptElementTailIndentInInchesKey);
    length("FirstTab", JXScriptElementFirstTabInInchesKey);
    if (const double interval = value(JXScriptElementDefaultTabIntervalInInchesKey).toDouble(); interval > 0)
        addText(paragraph, "DefaultTabInterval", JXStringFromDouble(interval));
    if (const qint64 tabs = value(JXScriptElementMinimumTabNumberKey).toLongLong(); tabs >= 1)
        addText(paragraph, "MinTabs", QString::number(tabs));
    if (d.contains(JXScriptElementWritingDirectionKey)) {
        if (const qint64 direction = value(JXScriptElementWritingDirectionKey).toLongLong(); direction >= 0)
            addText(paragraph, "WritingDirection",
                direction == 1 ? QStringLiteral("RightToLeft") : QStringLiteral("LeftToRight"));
    }
    if (const double fixed = value(PLMScriptSettingsFixedLineHeightKey).toDouble(); fixed > 0)
        addText(paragraph, "FixedLineHeight", JXStringFromDouble(fixed));
    element.addChild(paragraph);

    // A missing key must become -1 here: the plain conversion would give 0 and name the first
    // element as the target.
    const auto tag = [&](const QString& key) { return d.contains(key) ? value(key).toLongLong() : qint64(-1); };
    addReference(element, "NextElement", tag(JXScriptElementNextElementOnReturnKey), references);
    addFlag(element, "InsertColonBeforeReturn", value(JXScriptElementAddColonBeforeReturnKey).toBool());
    addFlag(element, "AllowTabs", value(JXScriptElementAllowTabsKey).toBool());
    addFlag(element, "EmptyLineTabInsertsText", value(JXScriptElementEmptyLineTabShouldInsertStringKey).toBool());
    addReference(element, "NextElementOnEmptyLineTab", tag(JXScriptElementNextElementOnEmptyLineTabKey), references);
    if (const QString insert = value(JXScriptElementStringToInsertOnEmptyLineTabKey).toString(); !insert.isEmpty())
        addText(element, "TextToInsertOnEmptyLineTab", validXMLStringValueEnclosedInBrackets(insert));
    addReference(
        element, "NextElementOnTabAfterTyping", tag(JXScriptElementNextElementOnTabAfterTypingKey), references);
    if (const QString insert = value(JXScriptElementStringToInsertOnTabAfterTypingKey).toString(); !insert.isEmpty())
        addText(element, "TextToInsertOnTab", validXMLStringValueEnclosedInBrackets(insert));

    XMLElement list = XMLElement::create(QStringLiteral("AutoCompleteList"));
    const QVariantList completions = value(JXScriptElementAutoCompleteListKey).toList();
    if (!completions.isEmpty()) {
        XMLElement completionsElement = XMLElement::create(QStringLiteral("Completions"));
        for (const QVariant& item : completions) {
            const QVariantMap entry = item.toMap();
            // Entries without a title key are skipped; the reader passes over empty titles too.
            if (!entry.contains(JXScriptCompletionTitleKey))
                continue;
            XMLElement completion = JXXMLElementAdditions::addChildElementWithName_stringValue(completionsElement,
                QStringLiteral("Completion"),
                JXStringUtilities::validXMLString(entry.value(JXScriptCompletionTitleKey).toString()));
            JXXMLElementAdditions::addAttributeWithName_stringValue(completion, QStringLiteral("NewLineAfter"),
                entry.value(JXScriptCompletionGoToNextLineKey).toBool() ? QStringLiteral("Yes") : QStringLiteral("No"));
        }
        list.addChild(completionsElement);
    }
    addFlag(list, "AppendProjectAutoCompleteList", value(JXScriptElementUseScriptAutoCompleteListKey).toBool());
    const qint64 behaviour = value(JXScriptElementInsertionBehaviourAfterGeneralAutoCompleteKey).toLongLong();
    // Behaviour 0 and unknown codes are left out, and the reader turns a missing child into 0.
    if (behaviour == 1 || behaviour == 2)
        addText(list, "ProjectListAutoCompleteBehavior",
            behaviour == 1 ? QStringLiteral("GoToNextLine") : QStringLiteral("InsertTab"));
    addFlag(list, "AutomaticallyAddPhrasesToProjectList",
        value(JXScriptElementAutomaticallyAddPhrasesToAutoCompleteListKey).toBool());
    if (const QString start = value(JXScriptElementAutoCompletePhraseStartDelimiterKey).toString(); !start.isEmpty())
        addText(list, "PhraseStartDelimiter", validXMLStringValueEnclosedInBrackets(start));
    if (const QString end = value(JXScriptElementAutoCompletePhraseEndDelimiterKey).toString(); !end.isEmpty())
        addText(list, "PhraseEndDelimiter", validXMLStringValueEnclosedInBrackets(end));
    element.addChild(list);
    return element;
}

} // namespace

// Builds the document in memory and returns its bytes; writing them to disk is left to the caller.
// Set bindingsCompatible when the settings are already in the editable form; otherwise they are
// converted first, since elementToXML reads editable keys.
QByteArray scriptSettingsXMLDataFromScriptSettings_fromBindingsCompatibleFormat(
    const PLMScriptSettings& settings, bool bindingsCompatible)
{
    XMLElement root = XMLElement::create(RootName);
    JXXMLElementAdditions::addAttributeWithName_stringValue(root, QStringLiteral("Version"), QStringLiteral("1.0"));
    addText(root, "Name", settings.title.isEmpty() ? platform::localized("Screenplay") : settings.title);
    addText(root, "Units",
        settings.paragraphStyleUnits == 0       ? QStringLiteral("Inches")
            : settings.paragraphStyleUnits == 1 ? QStringLiteral("CM")
                                                : QStringLiteral("Points"));
    const PLMScriptElementForms::ElementList elements = bindingsCompatible
        ? settings.elements
        : PLMScriptElementForms::bindingsCompatibleScriptElementsFromStandardElements(settings.elements);
    QStringList references;
    // The titles go through the same validXMLString as the Title children; otherwise a title
    // changed by it would no longer match the references to it.
    for (const QVariantMap& element : elements)
        references.append(JXStringUtilities::validXMLString(element.value(JXScriptElementTitleKey).toString()));
    XMLElement list = XMLElement::create(QStringLiteral("ScriptElements"));
    for (const QVariantMap& element : elements)
        list.addChild(elementToXML(element, references));
    root.addChild(list);
    platform::XMLDocument document = platform::XMLDocument::create(root);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
}

// A file that cannot be read and a format with an empty name both show as "Untitled Script
// Format", whereas loading an XML format without a Name child calls it "Screenplay".
QString titleOfScriptFormatAtPath(const QString& path)
{
    const bool resource = isScriptFormatPathContainedInAppBundle(path);
    QString title;
    const platform::XMLDocument document = loadFormatDocument(path);
    if (!document.isNull()) {
        title = text(document.rootElement(), "Name");
    } else {
        QFile file(path);
        const std::optional<QVariant> value
            = file.open(QIODevice::ReadOnly) ? platform::readPropertyList(file.readAll()) : std::nullopt;
        if (!value || value->typeId() != QMetaType::QVariantMap)
            return platform::localized("Untitled Script Format");
        title = value->toMap().value(PLMScriptSettingsFormatTitleKey).toString();
    }
    if (!title.isEmpty() && resource)
        title = platform::localized(title);
    return title.isEmpty() ? platform::localized("Untitled Script Format") : title;
}

void localizeScriptSettingsXMLFileAtPath(const QString& path)
{
    // A property list or an unreadable file gives no document here and is left as it is.
    platform::XMLDocument document = loadFormatDocument(path);
    if (document.isNull())
        return;
    XMLElement root = document.rootElement();
    const auto localise = [](XMLElement element) {
        if (!element.isNull() && !element.stringValue().isEmpty())
            element.setStringValue(platform::localized(element.stringValue()));
    };
    localise(firstChildElementWithName(root, QStringLiteral("Name")));
    for (const XMLElement& element :
        childrenNamed(firstChildElementWithName(root, QStringLiteral("ScriptElements")), "Element")) {
        localise(firstChildElementWithName(element, QStringLiteral("Title")));
        const XMLElement completions = firstChildElementWithName(
            firstChildElementWithName(element, QStringLiteral("AutoCompleteList")), QStringLiteral("Completions"));
        for (const XMLElement& completion : childrenNamed(completions, "Completion"))
            localise(completion);
    }
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    platform::writeDataToFileAtomically(
        JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document), path);
}

// Lists the built-in screenplay first, then the files of both folders. Each entry pairs a title
// with the built-in token or a bare file name, the two kinds of choice that changeScriptSettings
// takes.
QList<MenuEntry> scriptFormatsMenuEntries(const QString& userFolder, const QString& programFolder)
{
    QList<MenuEntry> entries {{platform::localized("Screenplay"), PLMScriptFormatScreenplayDefaultToken}};
    QStringList paths;
    for (const QString& folder : {userFolder, programFolder}) {
        // An empty folder path is skipped because QDir takes an empty path as the current
        // directory, whose XML files would then be listed.
        if (folder.isEmpty())
            continue;
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            if (QFileInfo(name).suffix().compare(u"xml", Qt::CaseInsensitive) == 0)
                paths.append(dir.filePath(name));
        }
    }
    // The user's files are gathered first and the sort is stable, so of two files with the same
    // name the user's comes before the program's; both stay in the list. The order follows file
    // names, not the titles shown.
    std::stable_sort(paths.begin(), paths.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive) < 0;
    });
    for (const QString& path : paths)
        entries.append({titleOfScriptFormatAtPath(path), QFileInfo(path).fileName()});
    return entries;
}

} // namespace PLMScriptFormatFile
