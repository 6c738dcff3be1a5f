/*
 * Turns a compile format file into an options map and back, and settles which e-book types the
 * format supports. Reading checks the file first, sets the flags that describe it, lets one reader
 * per section fill a local map, adds defaults for missing keys, and hands the map to the e-book
 * update before storing it in m_options. Writing goes the other way: it works from m_options
 * alone, one element per section. Root children with unknown names travel through the same map as
 * text, so a read followed by a write keeps them.
 */
#include "PLMCompileFormatDataManager.h"

#include "app/compileformats/PLMCompileEngineValues.h"
#include "app/compileformats/PLMCompileFormatElementCoding.h"
#include "app/compileformats/PLMCompileFormatKeys.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "framework/foundation/JXApplicationAdditions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXXMLElementAdditions.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>

using platform::XMLElement;

namespace compileformatdatamanager {

// The root's sections in file order. Reading takes each section's first element of that name.
const QStringList& sectionNames()
{
    // A section that xmlData writes must also be named here. If it were missing, its element would
    // be read by its own reader and kept as unknown too, and the next write would put it in the
    // file twice.
    static const QStringList names {QStringLiteral("SupportedTypes"), QStringLiteral("SectionLayouts"),
        QStringLiteral("FormattingOptions"), QStringLiteral("SeparatorSettings"), QStringLiteral("Styles"),
        QStringLiteral("TitleLinks"), QStringLiteral("Layout"), QStringLiteral("Transformations"),
        QStringLiteral("Replacements"), QStringLiteral("Statistics"), QStringLiteral("Tables"),
        QStringLiteral("FootnotesAndComments"), QStringLiteral("PageSettings"), QStringLiteral("PrintPDF"),
        QStringLiteral("RTF"), QStringLiteral("ScriptFormats"), QStringLiteral("HTML"), QStringLiteral("PlainText"),
        QStringLiteral("MMD"), QStringLiteral("EBookSettings"), QStringLiteral("PostProcessing")};
    return names;
}

XMLElement section(const XMLElement& root, const QString& name)
{
    // Gives a null element when the file has no such section, which the readers accept.
    return JXXMLElementAdditions::firstChildElementWithName(root, name);
}

// True when the path lies inside the folder (its cleaned form, not merely a longer name beginning alike).
bool pathIsInsideFolder(const QString& path, const QString& folder)
{
    if (folder.isEmpty())
        return false;
    // Both paths are made absolute and lose their "." and ".." parts, so that the comparison does
    // not depend on how either was spelled.
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString cleanFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The added slash makes the match end at a folder boundary: with the folder /opt/plum,
    // /opt/plum/a.plmformat is inside and /opt/plum2/a.plmformat is not.
    return cleanPath == cleanFolder || cleanPath.startsWith(cleanFolder + QLatin1Char('/'));
}

// Root children that are not sections of this version, as XML text with their CDATA sections.
QStringList unknownSections(const XMLElement& root)
{
    QStringList kept;
    const QStringList& known = sectionNames();
    for (const XMLElement& child : root.childElements()) {
        if (!known.contains(child.name()))
            kept.append(child.XMLString(platform::XMLNodeOption::PreserveCDATA));
    }
    return kept;
}

// Parses with the CDATA option that unknownSections wrote with, so that the kept text comes back
// in the same form.
XMLElement elementFromKeptText(const QString& text)
{
    const platform::XMLDocument document = platform::XMLDocument::fromXMLString(
        text, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
    XMLElement root = document.rootElement();
    // The element still belongs to the temporary document here; detached, it can be added under
    // the root that xmlData builds.
    if (!root.isNull())
        root.detach();
    return root;
}

} // namespace compileformatdatamanager

bool PLMCompileFormatDataManager::readFromURL(const QUrl& url)
{
    using namespace compileformatdatamanager;
    // Each check down to the identifier returns before a member is written, so a failed read
    // leaves the flags and options as they were.
    if (!url.isLocalFile())
        return false;
    const QString path = url.toLocalFile();
    if (!QFileInfo(path).isFile())
        return false;
    const platform::XMLDocument document
        = JXXMLDocumentAdditions::XMLDocumentWithContentsOfURLPreservingWhitespace_error(url);
    if (document.isNull())
        return false;
    const XMLElement root = document.rootElement();
    if (root.isNull() || root.name() != QLatin1String("CompileFormat"))
        return false;
    const QString identifier = root.attributeForName(QStringLiteral("ID")).stringValue();
    // A missing attribute and an empty one both end here.
    if (identifier.isEmpty()) {
        qWarning().noquote() << QStringLiteral("**Invalid Compile Format: identifier missing. path: %1").arg(path);
        return false;
    }

    // Not used by name: as a local it lives until the function returns, and so spans the section
    // readers. When the e-book update rewrites the file, xmlData makes a second one while this one
    // is still alive.
    const PLMCompileFormatCodingCache codingCache;
    // The flags describe this file only.
    m_builtInFormat = pathIsInsideFolder(path, JXBundle::mainBundle().path);
    // supportedTypesFromXMLElement sets the two e-book type flags only for formats that are not
    // built in, so without this reset a reused manager would carry over the flags of the file read
    // before.
    m_legacyEbookFormat = false;
    m_containsModernEbookFormat = false;
    m_sectionLayoutsNeedEbookUpdate = false;

    QVariantMap options;
    options.insert(PLMCompileFormatIdentifier, identifier);
    const QString name = root.attributeForName(QStringLiteral("Name")).stringValue();
    options.insert(PLMCompileFormatName, name.isEmpty() ? platform::localized("Untitled Format") : name);

    // Has to come after m_builtInFormat is set, because the reader decides by it whether to add
    // e-book types, and before the e-book update, which acts on the flags set here.
    options.insert(PLMCompileFormatSupportedFileTypes, supportedTypesFromXMLElement(section(root, "SupportedTypes")));
    options.insert(PLMCompileFormatSectionLayouts, sectionLayoutsFromXMLElement(section(root, "SectionLayouts")));
    readFormattingOptionsXMLElement_intoOptions(section(root, "FormattingOptions"), options);
    readSeparatorSettingsXMLElement_intoOptions(section(root, "SeparatorSettings"), options);
    options.insert(PLMCompileFormatStyles, stylesFromXMLElement(section(root, "Styles")));
    readDocumentTitleLinksXMLElement_intoOptions(section(root, "TitleLinks"), options);
    readLayoutElement_intoOptions(section(root, "Layout"), options);
    readTransformationsElement_intoOptions(section(root, "Transformations"), options);
    options.insert(PLMCompileFormatReplacements,
        PLMProjectCompileSettingsDataManager::replacementsFromXMLElement(section(root, "Replacements")));
    readStatisticsElement_intoOptions(section(root, "Statistics"), options);
    readTablesElement_intoOptions(section(root, "Tables"), options);
    readFootnotesAndCommentsElement_intoOptions(section(root, "FootnotesAndComments"), options);
    readPageSettingsElement_intoOptions(section(root, "PageSettings"), options);
    readPrintPDFElement_intoOptions(section(root, "PrintPDF"), options);
    readRTFOptionsElement_intoOptions(section(root, "RTF"), options);
    readScriptFormatsElement_intoOptions(section(root, "ScriptFormats"), options);
    readHTMLOptionsElement_intoOptions(section(root, "HTML"), options);
    readPlainTextOptionsElement_intoOptions(section(root, "PlainText"), options);
    readMultiMarkdownElement_intoOptions(section(root, "MMD"), options);
    readEBookOptionsElement_intoOptions(section(root, "EBookSettings"), options);
    readPostProcessingElement_intoOptions(section(root, "PostProcessing"), options);
    // The key is stored only when there is something to keep; a format without unknown sections
    // has no such entry from this step.
    const QStringList unknown = unknownSections(root);
    if (!unknown.isEmpty())
        options.insert(PLMCompileFormatUnknownSectionsKey, unknown);

    // Whatever the file leaves unset takes the empty format's value; what it set is never replaced.
    const QVariantMap empty = PLMCompileEngineValues::emptyCompileFormatOptions();
    // The test is for the key and not for its value, so a false, a zero or an empty text stored by
    // a reader counts as set.
    for (auto it = empty.constBegin(); it != empty.constEnd(); ++it) {
        if (!options.contains(it.key()))
            options.insert(it.key(), it.value());
    }

    // Runs last because it works on the complete map. It may also write the file, and its changes
    // reach m_options whether or not that writing succeeds.
    modernizeEbookOptionsIfNecessary_atURL(options, url);
    m_options = options;
    return true;
}

// Reads through a temporary manager, so the flags are lost to the caller. Reading here can still
// rewrite an older file, since it goes through readFromURL.
std::optional<QVariantMap> PLMCompileFormatDataManager::compileFormatOptionsFromURL(const QUrl& url)
{
    PLMCompileFormatDataManager manager;
    if (!manager.readFromURL(url))
        return std::nullopt;
    return manager.formatCompileOptions();
}

// Takes everything from m_options, so the options must be set before the call. A missing name or
// identifier simply leaves its attribute out.
QByteArray PLMCompileFormatDataManager::xmlData() const
{
    using namespace compileformatdatamanager;
    const PLMCompileFormatCodingCache codingCache;
    XMLElement root = XMLElement::create(QStringLiteral("CompileFormat"));
    if (m_options.contains(PLMCompileFormatName))
        JXXMLElementAdditions::addAttributeWithName_stringValue(root, QStringLiteral("Name"),
            JXStringUtilities::validXMLString(m_options.value(PLMCompileFormatName).toString()));
    if (m_options.contains(PLMCompileFormatIdentifier))
        JXXMLElementAdditions::addAttributeWithName_stringValue(
            root, QStringLiteral("ID"), m_options.value(PLMCompileFormatIdentifier).toString());

    // The order of this array is the order in the file and matches sectionNames.
    const XMLElement sections[] = {supportedFileTypesXMLElement(), sectionLayoutsXMLElement(),
        formattingOptionsXMLElement(), separatorSettingsXMLElement(), stylesXMLElement(),
        documentTitleLinksXMLElement(), layoutXMLElement(), transformationsXMLElement(),
        PLMProjectCompileSettingsDataManager::replacementsXMLElementFromReplacements_name(
            m_options.value(PLMCompileFormatReplacements).toList(), QStringLiteral("Replacements")),
        statisticsXMLElement(), tableOptionsXMLElement(), footnotesAndCommentsXMLElement(), pageSettingsXMLElement(),
        printPDFXMLElement(), RTFOptionsXMLElement(), scriptFormatsXMLElement(), HTMLOptionsXMLElement(),
        plainTextOptionsXMLElement(), multiMarkdownXMLElement(), eBookOptionsXMLElement(), postProcessingXMLElement()};
    for (const XMLElement& element : sections) {
        if (!element.isNull())
            root.addChild(element);
    }
    // Unknown sections keep their order among themselves but move behind the known ones, wherever
    // they stood before. Text that gives no root element is skipped.
    for (const QString& text : m_options.value(PLMCompileFormatUnknownSectionsKey).toStringList()) {
        const XMLElement kept = elementFromKeptText(text);
        if (!kept.isNull())
            root.addChild(kept);
    }

    platform::XMLDocument document = platform::XMLDocument::create(root);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
}

XMLElement PLMCompileFormatDataManager::supportedFileTypesXMLElement() const
{
    const QVariantList types = m_options.value(PLMCompileFormatSupportedFileTypes).toList();
    // An empty list writes no section, and a missing section reads back as an empty list, unless
    // the defaults or the e-book rules have a say.
    if (types.isEmpty())
        return {};
    XMLElement element = XMLElement::create(QStringLiteral("SupportedTypes"));
    for (const QVariant& type : types)
        JXXMLElementAdditions::addChildElementWithName_stringValue(element, QStringLiteral("Type"),
            PLMProjectCompileSettingsDataManager::fileTypeStringForCompileFileType(type.toLongLong()));
    return element;
}

// Besides returning the list it sets the legacy and modern e-book flags, which is why it is not
// const. The types keep the file's order, with added ones at the end.
QVariantList PLMCompileFormatDataManager::supportedTypesFromXMLElement(const XMLElement& element)
{
    QList<qint64> types;
    if (!element.isNull()) {
        for (const XMLElement& child : element.elementsForName(QStringLiteral("Type"))) {
            const QString text = child.stringValue();
            if (text.isEmpty())
                continue;
            // Duplicates are dropped by number, so two names that map to the same type give one
            // entry.
            const qint64 type = PLMProjectCompileSettingsDataManager::compileFileTypeForFileTypeString(text);
            if (!types.contains(type))
                types.append(type);
        }
    }
    // E-book types of user and project formats: a format of the older e-book types also gets the modern
    // ones (ePub 3 for ePub 2, Kindle KF8 for Kindle Mobi), and is marked for the e-book update.
    if (!m_builtInFormat) {
        // The flags must be taken before the modern types are appended, or the legacy test could
        // not succeed. A file with 12 alone is legacy and gives the list 12, 11. A file with 12
        // and 13 counts as modern, so it is not legacy, yet it still gains 11.
        constexpr qint64 epub3 = 11, epub2 = 12, kf8 = 13, mobi = 14;
        m_containsModernEbookFormat = types.contains(epub3) || types.contains(kf8);
        m_legacyEbookFormat = (types.contains(epub2) || types.contains(mobi)) && !m_containsModernEbookFormat;
        if (types.contains(epub2) && !types.contains(epub3))
            types.append(epub3);
        if (types.contains(mobi) && !types.contains(kf8))
            types.append(kf8);
    }
    QVariantList list;
    for (const qint64 type : types)
        list.append(type);
    return list;
}
