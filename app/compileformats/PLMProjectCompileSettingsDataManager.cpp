/*
 * Translates compile file types, replacement rows and MultiMarkdown metadata rows between their
 * stored XML form and the values used in memory. One table links type numbers to names in both
 * directions, and each kind of row has a reader and a writer that mirror each other. The functions
 * keep no state. The writers give a null element for an empty list, which callers must test for
 * before adding it to a parent, and the readers accept a null element as an empty list.
 */
#include "PLMProjectCompileSettingsDataManager.h"

#include "app/compileformats/PLMCompileEngineValues.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "framework/foundation/JXXMLValues.h"

#include <QVariantMap>
#include <utility>

using platform::XMLElement;

namespace projectcompilesettingsdatamanager {

struct FileTypeName {
    PLMCompileOutputType type;
    const char* name;
};

// These names are file format: besides being stored as text, they serve as element names in the
// format settings and the last used formats. A new name must therefore be a valid XML element name
// and differ from the others in more than case, since reading ignores case and takes the first
// match. Renaming one makes the older name read as 0.
constexpr FileTypeName fileTypeNames[] = {{PLMCompileOutputType::Print, "Print"}, {PLMCompileOutputType::PDF, "pdf"},
    {PLMCompileOutputType::RTF, "rtf"}, {PLMCompileOutputType::RTFD, "rtfd"}, {PLMCompileOutputType::DOCX, "docx"},
    {PLMCompileOutputType::DOC, "doc"}, {PLMCompileOutputType::ODT, "odt"}, {PLMCompileOutputType::PlainText, "txt"},
    {PLMCompileOutputType::HTML, "html"}, {PLMCompileOutputType::FinalDraftFDX, "fdx"},
    {PLMCompileOutputType::Fountain, "Fountain"}, {PLMCompileOutputType::EPub3, "epub3"},
    {PLMCompileOutputType::EPub2, "epub2"}, {PLMCompileOutputType::KindleKF8, "kf8"},
    {PLMCompileOutputType::KindleMobi, "mobi"}, {PLMCompileOutputType::WebArchive, "webarchive"},
    {PLMCompileOutputType::FinalDraftFCF, "fcf"}, {PLMCompileOutputType::MultiMarkdown, "mmd"},
    {PLMCompileOutputType::MultiMarkdownLaTeX, "mmd-latex"}, {PLMCompileOutputType::MultiMarkdownODT, "mmd-odt"},
    {PLMCompileOutputType::MultiMarkdownHTML, "mmd-html"}, {PLMCompileOutputType::MultiMarkdownFlatODT, "mmd-odf"},
    {PLMCompileOutputType::MultiMarkdownPDF, "mmd-pdf"}, {PLMCompileOutputType::PandocDOCX, "pandoc-docx"},
    {PLMCompileOutputType::PandocDocBook, "pandoc-docbook"}, {PLMCompileOutputType::PandocEPub, "pandoc-epub"}};

// The replacement flags with their attributes, in writing order.
const std::pair<QString, const char*> replacementFlags[]
    = {{PLMReplacementIgnoreKey, "Ignore"}, {PLMReplacementRegExKey, "RegEx"},
        {PLMReplacementCaseSensitiveKey, "CaseSensitive"}, {PLMReplacementWholeWordKey, "WholeWord"}};

QList<XMLElement> childElementsNamed(const XMLElement& element, const QString& name)
{
    // A null element stands for a section the file lacks; it gives no children, so the row readers
    // need no check of their own.
    return element.isNull() ? QList<XMLElement>() : element.elementsForName(name);
}

} // namespace projectcompilesettingsdatamanager

qint64 PLMProjectCompileSettingsDataManager::compileFileTypeForFileTypeString(const QString& text)
{
    const QString lower = text.toLower();
    for (const auto& entry : projectcompilesettingsdatamanager::fileTypeNames) {
        // Both sides are lower-cased, so "FOUNTAIN" and "fountain" both find the entry "Fountain".
        if (lower == QString::fromLatin1(entry.name).toLower())
            return qint64(compileOutputTypeCode(entry.type));
    }
    // Zero is also the number of "Print", so a caller cannot tell an unknown name from that type
    // by the result.
    return 0;
}

QString PLMProjectCompileSettingsDataManager::fileTypeStringForCompileFileType(qint64 type)
{
    for (const auto& entry : projectcompilesettingsdatamanager::fileTypeNames) {
        // The sign is tested before the cast, because -1 as an unsigned number would become
        // 18446744073709551615.
        if (type >= 0 && quint64(type) == entry.type)
            return QString::fromLatin1(entry.name);
    }
    return QStringLiteral("Print");
}

// Tells a real name from the "Print" that fileTypeStringForCompileFileType() falls back to.
// Writers that use the name as an element name ask this first: type 15 gives false here and would
// otherwise be stored under "Print".
bool PLMProjectCompileSettingsDataManager::compileFileTypeHasOwnString(qint64 type)
{
    for (const auto& entry : projectcompilesettingsdatamanager::fileTypeNames) {
        if (type >= 0 && quint64(type) == entry.type)
            return true;
    }
    return false;
}

QVariantList PLMProjectCompileSettingsDataManager::replacementsFromXMLElement(const XMLElement& element)
{
    using namespace projectcompilesettingsdatamanager;
    QVariantList rows;
    for (const XMLElement& child : childElementsNamed(element, QStringLiteral("Replacement"))) {
        QVariantMap row;
        row.insert(PLMReplacementVariableKey,
            JXXMLElementAdditions::firstChildElementWithName(child, QStringLiteral("Replace")).stringValue());
        row.insert(PLMReplacementReplacementKey,
            JXXMLElementAdditions::firstChildElementWithName(child, QStringLiteral("With")).stringValue());
        // Every flag key is stored in the row, whether or not the attribute is present, so later
        // code finds the same keys in each row.
        for (const auto& [key, attribute] : replacementFlags)
            row.insert(key, JXBoolFromXMLStringValue(child.attributeForName(QLatin1String(attribute)).stringValue()));
        rows.append(row);
    }
    return rows;
}

XMLElement PLMProjectCompileSettingsDataManager::replacementsXMLElementFromReplacements_name(
    const QVariantList& replacements, const QString& elementName)
{
    using namespace projectcompilesettingsdatamanager;
    // A null element tells the caller to leave the whole section out.
    if (replacements.isEmpty())
        return {};
    XMLElement element = XMLElement::create(elementName);
    for (const QVariant& value : replacements) {
        const QVariantMap row = value.toMap();
        XMLElement child = XMLElement::create(QStringLiteral("Replacement"));
        for (const auto& [key, attribute] : replacementFlags) {
            // Only flags that are on are written; a flag that is off leaves no attribute behind.
            if (row.value(key).toBool())
                JXXMLElementAdditions::addAttributeWithName_stringValue(
                    child, QLatin1String(attribute), JXXMLStringValueFromBool(true));
        }
        // Search and replacement texts may hold characters such as < and &, which CDATA carries
        // without escaping.
        JXXMLElementAdditions::addChildElementWithName_CDATAStringValue(
            child, QStringLiteral("Replace"), row.value(PLMReplacementVariableKey).toString());
        JXXMLElementAdditions::addChildElementWithName_CDATAStringValue(
            child, QStringLiteral("With"), row.value(PLMReplacementReplacementKey).toString());
        element.addChild(child);
    }
    return element;
}

QVariantList PLMProjectCompileSettingsDataManager::multiMarkdownMetaDataFromXMLElement(const XMLElement& element)
{
    using namespace projectcompilesettingsdatamanager;
    QVariantList rows;
    for (const XMLElement& child : childElementsNamed(element, QStringLiteral("Value"))) {
        // The placeholder mark wins over everything else: a marked element becomes the engine's
        // standard placeholder row, and its Key and text are not read.
        if (JXBoolFromXMLStringValue(
                child.attributeForName(QStringLiteral("IsProjectMetaDataPlaceholder")).stringValue())) {
            rows.append(PLMCompileEngineValues::mmdProjectMetaDataPlaceholder());
            continue;
        }
        QVariantMap row;
        row.insert(PLMMetaDataRowKeyKey, child.attributeForName(QStringLiteral("Key")).stringValue());
        row.insert(PLMMetaDataRowDataKey, child.stringValue());
        rows.append(row);
    }
    return rows;
}

XMLElement PLMProjectCompileSettingsDataManager::multiMarkdownMetaDataXMLElementFromMetaData_name(
    const QVariantList& rows, const QString& elementName)
{
    if (rows.isEmpty())
        return {};
    XMLElement element = XMLElement::create(elementName);
    for (const QVariant& value : rows) {
        const QVariantMap row = value.toMap();
        // The placeholder is stored as a bare mark in its place among the rows, so its position
        // survives but any key or data in the row is not written.
        if (row.value(PLMMetaDataRowIsProjectMetaDataHolderKey).toBool()) {
            XMLElement child = XMLElement::create(QStringLiteral("Value"));
            JXXMLElementAdditions::addAttributeWithName_stringValue(
                child, QStringLiteral("IsProjectMetaDataPlaceholder"), JXXMLStringValueFromBool(true));
            element.addChild(child);
            continue;
        }
        // The helper attaches the new child to the element and returns it, so there is no
        // addChild() here as there is for the placeholder. The Key is set afterwards through the
        // returned handle.
        XMLElement child = JXXMLElementAdditions::addChildElementWithName_CDATAStringValue(
            element, QStringLiteral("Value"), row.value(PLMMetaDataRowDataKey).toString());
        JXXMLElementAdditions::addAttributeWithName_stringValue(
            child, QStringLiteral("Key"), row.value(PLMMetaDataRowKeyKey).toString());
    }
    return element;
}
