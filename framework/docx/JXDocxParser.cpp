/*
 * Reads a DOCX package from a local file into an attributed string plus tables of styles and
 * default attributes. The static entry point sets up one parser per call from the options, and
 * readWithError drives it: open the archive, locate the parts, load an outline of the main
 * document, then read relationships, styles and notes before the body. The main part's bytes are
 * kept beside the outline, which holds only the root and the section properties. The number of the
 * part being read selects the relationship table, so it has to match the content at hand. Archive
 * and bytes are released once the body is finished.
 */
#include "framework/docx/JXDocxParser.h"

#include "framework/conversion/JXDocxImportMapping.h"
#include "framework/docx/JXDocxWriterSettings.h"
#include "framework/foundation/JXZipArchiveReader.h"
#include "platform/foundation/Exception.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/xml/XMLStreamReader.h"
#include "platform/text/FontManager.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

using platform::Attributes;
using platform::XMLDocument;
using platform::XMLElement;

namespace docxparser {

// Compared as a whole string: a main part declared with another content type is found only if it
// is stored as word/document.xml.
const QString mainDocumentType
    = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
const QString contentTypePrefix = QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.");

// The two literals are lookup keys for the localised strings, so changing their wording also
// changes what is looked up.
platform::Error docxError(const char* description, const char* suggestion)
{
    return platform::Error(JXDocxErrorDomain, 1,
        {{platform::LocalizedDescriptionKey, platform::localized(description)},
            {platform::LocalizedRecoverySuggestionErrorKey, platform::localized(suggestion)}});
}

// "word/document.xml" gives "word"; a part at the top of the package gives an empty string.
QString folderOfPart(const QString& partName)
{
    const qsizetype slash = partName.lastIndexOf(u'/');
    return slash < 0 ? QString() : partName.left(slash);
}

} // namespace docxparser

JXDocxParser::JXDocxParser(QUrl docxURL)
    : m_docxURL(std::move(docxURL))
{
}

JXDocxParser::~JXDocxParser() = default;

// A part name of the package (or a relationship target resolved against a part's folder) in the form the
// archive stores it; empty when it leaves the package.
QString JXDocxParser::partNameForTarget_inFolder(const QString& target, const QString& folder)
{
    // A leading slash makes the target relative to the package, so the folder is ignored:
    // "/word/styles.xml" becomes "word/styles.xml". Otherwise "../media/a.png" in the folder
    // "word" becomes "media/a.png".
    QString path = target;
    if (path.startsWith(u'/'))
        path = path.mid(1);
    else if (!folder.isEmpty())
        path = folder + u'/' + path;
    QStringList components;
    for (const QString& component : path.split(u'/')) {
        if (component.isEmpty() || component == u".")
            continue;
        if (component == u"..") {
            // A step above the package root rejects the whole target instead of being dropped, so
            // it cannot end up naming some other part.
            if (components.isEmpty())
                return {};
            components.removeLast();
            continue;
        }
        components.append(component);
    }
    return components.join(u'/');
}

bool JXDocxParser::stringValueOfValAttributeIsYes(const QString& value)
{
    // A null value means the attribute is absent, and an on/off element without one, such as a
    // bare w:b, is switched on. Any value outside the four negative words also counts as yes.
    if (value.isNull())
        return true;
    const QString lower = value.toLower();
    return lower != u"0" && lower != u"no" && lower != u"false" && lower != u"off";
}

double JXDocxParser::measure(const QString& text, double unitsPerPoint)
{
    // A bare number is taken to be in the caller's units already and comes back unscaled, while a
    // number with a unit is converted through points. With 20 units per point, "1440" stays 1440
    // and "1in" becomes 1 * 72 * 20 = 1440. Malformed or non-finite input gives 0.
    const QString value = text.trimmed();
    bool ok = false;
    const double plain = value.toDouble(&ok);
    // Two letters of unit and at least one digit need three characters, so anything shorter that
    // is not a number ends here.
    if (ok || value.size() < 3)
        return ok && std::isfinite(plain) ? plain : 0;
    static const std::pair<QLatin1StringView, double> pointsPerUnit[]
        = {{QLatin1StringView("pt"), 1}, {QLatin1StringView("pc"), 12}, {QLatin1StringView("pi"), 12},
            {QLatin1StringView("in"), 72}, {QLatin1StringView("cm"), 72 / 2.54}, {QLatin1StringView("mm"), 72 / 25.4}};
    for (const auto& [unit, points] : pointsPerUnit) {
        if (!value.endsWith(unit, Qt::CaseInsensitive))
            continue;
        // Chopping two characters relies on each unit in the table having two letters; a longer
        // unit would need its own length here.
        const double amount = value.chopped(2).trimmed().toDouble(&ok);
        return ok && std::isfinite(amount) ? amount * points * unitsPerPoint : 0;
    }
    return 0;
}

QFont JXDocxParser::defaultTextFontWithSize(double size)
{
    // The order is the preference: the first family the font manager can supply wins, and the user
    // font is used when none of them is available.
    for (const char* name : {"Calibri", "Helvetica", "Times New Roman", "Palatino"}) {
        if (const std::optional<QFont> font = platform::FontManager::fontWithName(QString::fromLatin1(name), size))
            return *font;
    }
    return platform::FontManager::userFont(size);
}

XMLElement JXDocxParser::firstChildElement(const XMLElement& element, const QString& name)
{
    if (element.isNull())
        return {};
    // The search goes through childElements, so an element inside a fallback branch is found as if
    // it were a direct child.
    for (const XMLElement& child : childElements(element)) {
        if (child.name() == name)
            return child;
    }
    return {};
}

QString JXDocxParser::attributeValue(const XMLElement& element, const QString& name)
{
    if (element.isNull())
        return {};
    const platform::XMLNode attribute = element.attributeForName(name);
    // An absent attribute has to stay a null string: stringValueOfValAttributeIsYes and
    // getContentWidth both tell "not given" from a given value by isNull.
    return attribute.isNull() ? QString() : attribute.stringValue();
}

QList<XMLElement> JXDocxParser::childElements(const XMLElement& element)
{
    QList<XMLElement> children = element.childElements();
    bool hasAlternates = false;
    // This first pass lets the common case return the list as it is, without building a second
    // one.
    for (const XMLElement& child : std::as_const(children))
        hasAlternates = hasAlternates || child.name() == u"mc:AlternateContent";
    if (!hasAlternates)
        return children;
    // The choice branches need the features of one word processor; the fallback is the portable form.
    QList<XMLElement> expanded;
    for (const XMLElement& child : std::as_const(children)) {
        if (child.name() != u"mc:AlternateContent") {
            expanded.append(child);
            continue;
        }
        for (const XMLElement& branch : child.childElements()) {
            if (branch.name() == u"mc:Fallback") {
                // The recursion expands alternates nested in the fallback. The expanded children
                // take the place of the alternate element, so document order is kept; an alternate
                // without a fallback adds nothing.
                expanded.append(childElements(branch));
                break;
            }
        }
    }
    return expanded;
}

bool JXDocxParser::openPackage(platform::Error* error)
{
    using namespace docxparser;
    const QString path = m_docxURL.toLocalFile();
    // An empty path and an unreadable archive are reported alike; the archive reader's own error
    // is not asked for.
    std::unique_ptr<JXZipArchiveReader> archive
        = path.isEmpty() ? nullptr : JXZipArchiveReader::readerForZipFileAtPath_error(path, nullptr);
    if (!archive) {
        platform::setError(
            error, docxError("Could not extract Docx file.", "The file is not a DOCX document or it is damaged."));
        return false;
    }
    m_package = std::make_unique<Package>();
    // Stored names are keyed by their case-folded form, since packages may spell a part
    // differently in the archive and in the content types. If two entries differ only in case, the
    // later one replaces the earlier.
    for (const QString& name : archive->entryNames())
        m_package->storedNamesByFoldedName.insert(name.toCaseFolded(), name);
    m_package->archive = std::move(archive);
    return true;
}

std::optional<QByteArray> JXDocxParser::partData(const QString& partName, platform::Error* error) const
{
    // Needs an open package: m_package is dereferenced unchecked, so this may run only between
    // openPackage and the reset at the end of readWithError.
    const QString stored = m_package->storedName(partName);
    platform::Error readError;
    // The size limit bounds what one entry may expand to in memory. The archive's reason for a
    // failure is collected separately and then worked into an error that names the part.
    std::optional<QByteArray> data
        = m_package->archive->dataForEntry_maximumSize_error(stored, maximumPartSize, &readError);
    if (!data)
        platform::setError(error,
            platform::Error(JXDocxErrorDomain, 1,
                {{platform::LocalizedDescriptionKey, platform::localized("Could not extract Docx file.")},
                    {platform::LocalizedRecoverySuggestionErrorKey,
                        platform::localized("The part \"%1\" of the Docx package cannot be read: %2")
                            .arg(partName, readError.localizedRecoverySuggestion())}}));
    return data;
}

std::optional<XMLDocument> JXDocxParser::loadPart(const QString& partName, platform::Error* error) const
{
    const std::optional<QByteArray> data = partData(partName, error);
    if (!data)
        return std::nullopt;
    // Spaces between words can be a text node of their own, which a parse without this option
    // could drop.
    XMLDocument document = XMLDocument::fromData(*data, platform::XMLNodeOption::PreserveWhitespace, error);
    if (document.isNull())
        return std::nullopt;
    // Later lookups compare names with fixed prefixes such as w:body, so this has to be done
    // before the document is handed out.
    nameElementsByNamespace(document, *data);
    return document;
}

std::optional<XMLDocument> JXDocxParser::loadMainDocumentOutline(const QString& partName, platform::Error* error)
{
    using Event = platform::XMLStreamReader::Event;
    std::optional<QByteArray> data = partData(partName, error);
    if (!data)
        return std::nullopt;
    // Decided once for the whole part, so that the streaming loop below pays for renaming only
    // when the part needs it.
    const bool renames = partNamesNamespacesOtherwise(*data);
    platform::XMLStreamReader reader(*data);
    const auto failed = [&]() -> std::optional<XMLDocument> {
        platform::setError(error, reader.error());
        return std::nullopt;
    };
    // The element just started, named as the reader names it.
    const auto started = [&]() {
        XMLElement element = reader.startTagElement();
        if (renames)
            nameElementByNamespace(element);
        return element;
    };
    Event event = reader.next();
    // Text events ahead of the root, such as a line end after the declaration, are passed over;
    // anything else than a start tag there fails the read.
    while (event == Event::Text)
        event = reader.next();
    if (event != Event::StartElement)
        return failed();
    XMLElement root = started();
    XMLDocument outline = XMLDocument::create(root);
    // The whole part is read once here, so that damaged XML fails the read before any text is made; the body's
    // blocks are skipped, its section properties kept.
    XMLElement body;
    while ((event = reader.next()) != Event::EndDocument) {
        if (event == Event::Failed)
            return failed();
        if (event != Event::StartElement)
            continue;
        XMLElement child = started();
        // Only the first w:body directly under the root, at depth 2, is entered. Every other
        // element is skipped with its whole subtree, and skipping still reads it, so damage inside
        // is noticed.
        if (child.name() != u"w:body" || !body.isNull() || reader.depth() != 2) {
            if (!reader.skipElement())
                return failed();
            continue;
        }
        body = child;
        bool sawSection = false;
        // Ends at the body's own end tag, the first end event that leaves the depth below 2.
        // Reaching the end of the document before that counts as a failure.
        while ((event = reader.next()) != Event::EndElement || reader.depth() >= 2) {
            if (event == Event::Failed || event == Event::EndDocument)
                return failed();
            if (event != Event::StartElement)
                continue;
            // Only a direct child of the body qualifies: section properties inside a paragraph are
            // passed over with that paragraph. After the first match the flag short-circuits the
            // test, so further blocks are not even built as elements.
            if (sawSection || started().name() != u"w:sectPr") {
                if (!reader.skipElement())
                    return failed();
                continue;
            }
            XMLElement section = reader.readElement();
            if (section.isNull())
                return failed();
            // started() renamed only the element it built for the test; readElement returns a new
            // one with its subtree, which needs the same treatment.
            if (renames)
                nameElementByNamespace(section);
            body.addChild(section);
            sawSection = true;
        }
        root.addChild(body);
    }
    // The bytes are moved last, when the reader built over them is done. An early return therefore
    // leaves the members as they were.
    m_documentData = std::move(*data);
    m_documentNamesNamespacesOtherwise = renames;
    return outline;
}

bool JXDocxParser::locatePartsAndLoadMainDocument(platform::Error* error)
{
    using namespace docxparser;
    const QString defaultMain = QStringLiteral("word/document.xml");
    // The conventional name wins over the content types: a part declared as the main document is
    // used only when word/document.xml is not stored.
    QString mainPart = m_package->storedName(defaultMain).isEmpty() ? QString() : defaultMain;
    const bool hasContentTypes = !m_package->storedName(QStringLiteral("[Content_Types].xml")).isEmpty();
    if (hasContentTypes) {
        const std::optional<XMLDocument> types = loadPart(QStringLiteral("[Content_Types].xml"), error);
        if (!types)
            return false;
        // The two arrays run in parallel, index by index, and the loop below counts to 5; a new
        // kind of part needs an entry in both and a higher bound.
        QString* partFields[] = {&m_footnotesPart, &m_endnotesPart, &m_commentsPart, &m_stylesPart, &m_numberingPart};
        const char* partTypes[] = {"footnotes+xml", "endnotes+xml", "comments+xml", "styles+xml", "numbering+xml"};
        for (const XMLElement& entry : types->rootElement().childElements()) {
            if (entry.localName() != u"Override")
                continue;
            const QString type = attributeValue(entry, QStringLiteral("ContentType"));
            // Part names in the content types start at the package root, hence the empty folder.
            const QString partName
                = partNameForTarget_inFolder(attributeValue(entry, QStringLiteral("PartName")), QString());
            const QString stored = m_package->storedName(partName);
            if (type == mainDocumentType) {
                if (mainPart.isEmpty() && !stored.isEmpty())
                    mainPart = stored;
                continue;
            }
            for (int index = 0; index < 5; ++index) {
                if (type != contentTypePrefix + QLatin1String(partTypes[index]))
                    continue;
                QString& field = *partFields[index];
                // A part in the word folder is the one word processors use; a second listing does not move it.
                if (!field.isEmpty() && folderOfPart(field).compare(u"word", Qt::CaseInsensitive) == 0)
                    break;
                // The name is kept as the archive stores it, and is empty when the listed part is
                // not there; relationshipsOfPart answers an empty table for that.
                field = stored;
                break;
            }
        }
    }
    if (!mainPart.isEmpty()) {
        // An error is passed on at once here; the messages at the end are for a package in which
        // no main part was found.
        std::optional<XMLDocument> document = loadMainDocumentOutline(mainPart, error);
        if (!document)
            return false;
        if (document->rootElement().name() != u"w:document") {
            platform::setError(
                error, docxError("Invalid document.", "The root element of the main document XML file is invalid."));
            return false;
        }
        m_documentXMLDoc = *document;
        m_documentPart = mainPart;
        return true;
    }
    if (hasContentTypes)
        platform::setError(
            error, docxError("Could not find document text.", "There was a problem locating the document.xml file."));
    else
        platform::setError(error,
            docxError("Docx error: could not find document text.",
                "There was a problem locating the document.xml file in the Docx package."));
    return false;
}

QHash<QString, QString> JXDocxParser::relationshipsOfPart(const QString& partName, QSet<QString>* externalIDs) const
{
    using namespace docxparser;
    QHash<QString, QString> table;
    if (partName.isEmpty())
        return table;
    const QString folder = folderOfPart(partName);
    // The extra 1 steps over the slash. For "word/document.xml" the file name is "document.xml"
    // and the relationships are looked up in "word/_rels/document.xml.rels".
    const QString fileName = partName.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    const QString relsPart = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/") + fileName
        + QStringLiteral(".rels");
    if (m_package->storedName(relsPart).isEmpty())
        return table;
    // Relationships are optional: a missing or damaged part yields an empty table and no error, so
    // the text can still be read.
    const std::optional<XMLDocument> rels = loadPart(relsPart, nullptr);
    if (!rels)
        return table;
    for (const XMLElement& relationship : rels->rootElement().childElements()) {
        const QString identifier = attributeValue(relationship, QStringLiteral("Id"));
        const QString target = attributeValue(relationship, QStringLiteral("Target"));
        if (!identifier.isNull() && !target.isNull()) {
            // Targets are kept as written, since an external one may be a web address; an internal
            // one still has to go through partNameForTarget_inFolder. A repeated identifier keeps
            // the last target. The caller must pass a set for externalIDs, as it is not checked
            // for null.
            table.insert(identifier, target);
            if (attributeValue(relationship, QStringLiteral("TargetMode")).compare(u"External", Qt::CaseInsensitive)
                == 0)
                externalIDs->insert(identifier);
        }
    }
    return table;
}

QString JXDocxParser::valueForRelationshipID(const QString& identifier) const
{
    // Relationship identifiers are unique only within one part: "rId1" in the footnotes and "rId1"
    // in the body can name different targets. The number must therefore be set to the part being
    // read before any lookup.
    switch (m_currentParseType) {
    case 1:
        return m_footnoteRelationships.value(identifier);
    case 2:
        return m_endnoteRelationships.value(identifier);
    case 3:
        return m_commentRelationships.value(identifier);
    default:
        return m_relationships.value(identifier);
    }
}

bool JXDocxParser::relationshipIsExternal(const QString& identifier) const
{
    // Uses the same numbering as the tables, 0 for the body to 3 for the comments; a number
    // outside that range falls back to the body, as the default case does for the tables.
    return m_externalRelationshipIDs[m_currentParseType >= 0 && m_currentParseType < 4 ? m_currentParseType : 0]
        .contains(identifier);
}

QString JXDocxParser::partBeingRead() const
{
    switch (m_currentParseType) {
    case 1:
        return m_footnotesPart;
    case 2:
        return m_endnotesPart;
    case 3:
        return m_commentsPart;
    default:
        return m_documentPart;
    }
}

void JXDocxParser::getContentWidth()
{
    // Works on the outline, which holds the body's section properties even though its blocks were
    // skipped.
    const XMLElement body = firstChildElement(m_documentXMLDoc.rootElement(), QStringLiteral("w:body"));
    const XMLElement pageSize
        = firstChildElement(firstChildElement(body, QStringLiteral("w:sectPr")), QStringLiteral("w:pgSz"));
    const QString widthText = attributeValue(pageSize, QStringLiteral("w:w"));
    // Without a page width, contentWidth keeps the value it had.
    if (widthText.isNull())
        return;
    // Page sizes are in twentieths of a point, so "12240" gives 612 points. Scaling by 20 and
    // dividing again lets a value with a unit come out the same: "8.5in" is 12240 units, then 612.
    const double width = measure(widthText, 20) / 20;
    const XMLElement margins
        = firstChildElement(firstChildElement(body, QStringLiteral("w:sectPr")), QStringLiteral("w:pgMar"));
    // One inch on each side, used when the section has no margins element; a single missing side
    // below counts as 72 too. Margins of 1800 left and right give 90 + 90 = 180, leaving 432 of
    // 612 points.
    double marginWidth = 144;
    if (!margins.isNull()) {
        const QString left = attributeValue(margins, QStringLiteral("w:left"));
        const QString right = attributeValue(margins, QStringLiteral("w:right"));
        marginWidth = (left.isNull() ? 72 : measure(left, 20) / 20) + (right.isNull() ? 72 : measure(right, 20) / 20);
    }
    contentWidth = width - marginWidth;
    // Catches margins that eat up the page as well as a width that could not be read and came back
    // as 0. The replacement 468 is a 612 point page less 144 points of margins.
    if (contentWidth < 100)
        contentWidth = 468;
}

bool JXDocxParser::readWithError(platform::Error* error)
{
    using namespace docxparser;
    if (m_docxURL.isEmpty() || !m_docxURL.isLocalFile()) {
        platform::setError(error, docxError("Could not extract Docx file.", "No URL set for the .docx file."));
        return false;
    }
    // The order matters: locating the parts looks names up in the package that openPackage
    // creates. On failure the package is dropped, which gives up the archive.
    if (!openPackage(error) || !locatePartsAndLoadMainDocument(error)) {
        m_package.reset();
        return false;
    }
    getContentWidth();
    // The set's index is the parse type under which relationshipIsExternal later looks it up: 0
    // body, 1 footnotes, 2 endnotes, 3 comments.
    m_relationships = relationshipsOfPart(m_documentPart, &m_externalRelationshipIDs[0]);
    m_footnoteRelationships = relationshipsOfPart(m_footnotesPart, &m_externalRelationshipIDs[1]);
    m_endnoteRelationships = relationshipsOfPart(m_endnotesPart, &m_externalRelationshipIDs[2]);
    m_commentRelationships = relationshipsOfPart(m_commentsPart, &m_externalRelationshipIDs[3]);
    // The calls before this one have filled the part names and relationship tables, and the ones
    // from here to the body build on one another's members, so keep the sequence when adding a
    // step.
    buildStyles();
    getListParagraphStyles();
    getNotesIdentifiers();
    // The body's comment ranges are its own: none the notes and comments left open carries into it.
    m_openCommentRanges.clear();
    m_commentSpans.clear();
    m_referencedCommentSerials.clear();
    m_referencedCommentIDs.clear();
    createAttributedStringFromBody();
    drawPendingMetafiles();
    // Released only after the body and the pending metafiles are done. From here on partData must
    // not be called, as it needs the package.
    m_documentXMLDoc = XMLDocument();
    m_documentData.clear();
    m_package.reset();
    return true;
}

QVariantMap JXDocxParser::styleTableAsDictionary(const QMap<QString, JXDocxStyleRecord>& table, bool characterStyles)
{
    QVariantMap dictionary;
    for (auto style = table.cbegin(); style != table.cend(); ++style) {
        QVariantMap entry;
        // Empty fields are left out rather than stored empty, so a reader of the dictionary can
        // test for the key. The attributes and the two font flags are present for each style.
        if (!style->name.isEmpty())
            entry.insert(JXDocxStyleName, style->name);
        if (!style->basedOnID.isEmpty())
            entry.insert(QStringLiteral("BasedOnID"), style->basedOnID);
        if (!style->nextStyleIdentifier.isEmpty())
            entry.insert(JXDocxStyleNextStyleIdentifier, style->nextStyleIdentifier);
        entry.insert(JXDocxStyleAttributes, QVariant::fromValue(style->attributes));
        entry.insert(JXDocxStyleAffectsFont, style->affectsFont);
        entry.insert(JXDocxStyleAffectsFontSize, style->affectsFontSize);
        // These entries apply to paragraph styles alone; a character style's dictionary has no
        // such keys.
        if (!characterStyles) {
            entry.insert(JXDocxParagraphStyleAffectsCharacterAttributes, style->affectsCharacterAttributes);
            if (!style->activeParagraphProperties.isEmpty())
                entry.insert(QStringLiteral("ActiveParaProperties"),
                    QStringList(style->activeParagraphProperties.cbegin(), style->activeParagraphProperties.cend()));
            if (style->newlineAttributes)
                entry.insert(QStringLiteral("NewlineAttribs"), QVariant::fromValue(*style->newlineAttributes));
        }
        dictionary.insert(style.key(), entry);
    }
    return dictionary;
}

std::optional<platform::AttributedString> JXDocxParser::readDocxURL_options_documentAttributes_error(
    const QUrl& url, const QVariantMap& options, QVariantMap* documentAttributes, platform::Error* error)
{
    JXDocxParser parser(url);
    // An option that is missing reads as an invalid variant, which gives false, an empty list or
    // an empty string.
    parser.convertFootnotesToInline = options.value(JXDocxConvertFootnotesToInlineOption).toBool();
    parser.convertCommentsToInline = options.value(JXDocxConvertCommentsToInlineOption).toBool();
    parser.allowsNegativeTailIndents = options.value(JXDocxAllowsNegativeTailIndents).toBool();
    // The flag tells an absent list from an empty one, which the list by itself could not show.
    parser.hasAllowedParagraphStyles = options.contains(JXDocxAllowedParagraphStyleNamesAndIDsOption);
    parser.allowedParagraphStyleNamesAndIDs = options.value(JXDocxAllowedParagraphStyleNamesAndIDsOption).toList();
    parser.hasAllowedCharacterStyles = options.contains(JXDocxAllowedCharacterStyleNamesAndIDsOption);
    parser.allowedCharacterStyleNamesAndIDs = options.value(JXDocxAllowedCharacterStyleNamesAndIDsOption).toList();
    parser.footnoteMarker = options.value(JXDocxFootnoteMarker).toString();
    // Failures arrive in two ways, as a false return with the error already set or as an
    // exception, and both leave here as nullopt. The parser is a local object, so an exception
    // also frees the package that readWithError had no chance to reset.
    try {
        if (!parser.readWithError(error))
            return std::nullopt;
    } catch (const std::exception& exception) {
        // No other DOCX reader stands behind this one: the failure is reported, and import may take its
        // outside converter.
        qWarning("-initWithDocxURL:options:attributes:error: threw an exception: %s", exception.what());
        // A platform exception carries its reason as a QString and is preferred; any other
        // standard exception offers only the bytes of what(), read as UTF-8.
        const auto* platformException = dynamic_cast<const platform::Exception*>(&exception);
        platform::setError(error,
            platform::Error(JXDocxErrorDomain, 1,
                {{platform::LocalizedDescriptionKey, platform::localized("Could not extract Docx file.")},
                    {platform::LocalizedRecoverySuggestionErrorKey,
                        platformException ? platformException->reason() : QString::fromUtf8(exception.what())}}));
        return std::nullopt;
    }
    // Filled in only after a successful read, so a failed one leaves the caller's map untouched.
    // On success the map is replaced as a whole, and empty tables and unset defaults have no key.
    if (documentAttributes) {
        QVariantMap results;
        if (!parser.paragraphStyles.isEmpty())
            results.insert(JXDocxParagraphStyles, styleTableAsDictionary(parser.paragraphStyles, false));
        if (!parser.characterStyles.isEmpty())
            results.insert(JXDocxCharacterStyles, styleTableAsDictionary(parser.characterStyles, true));
        if (parser.defaultParagraphAttributes)
            results.insert(JXDocxDefaultParagraphAttributes, QVariant::fromValue(*parser.defaultParagraphAttributes));
        if (parser.defaultCharacterAttributes)
            results.insert(JXDocxDefaultCharacterAttributes, QVariant::fromValue(*parser.defaultCharacterAttributes));
        *documentAttributes = results;
    }
    // A document that produced no string answers an empty one, because nullopt stands for failure.
    return parser.attributedString.value_or(platform::AttributedString());
}

void JXDocxParser::installAsDocxReader()
{
    // The setter receives the static function itself, so its signature has to stay in step with
    // the type setDocxReader takes.
    JXAttributedStringDocxAdditions::setDocxReader(&JXDocxParser::readDocxURL_options_documentAttributes_error);
}
