/*
 * Turns the folder of a written book into a finished e-book: it makes the OPF package document,
 * the NCX contents, the mimetype and container files, and the zip archive. Manifest records and
 * the contents tree arrive as lists of maps with shared keys such as Filename, Linear and
 * Children. The archive is read from the folder, so the other files must be written there first.
 * The result is built under a work name beside the output and checked by reading it back before it
 * takes the output's place; until that swap, whatever stood there is not touched.
 */
#include "PLMEBookGenerator.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMEBookWorkFiles.h"
#include "app/compile/PLMMultiMarkdownOutputs.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMItemTextQueriesPort.h"
#include "app/ports/PLMProjectPathPort.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/JXStringMIMEExtensions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/foundation/PLMUserInformation.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QXmlStreamWriter>
#include <algorithm>
#include <array>

namespace plmebookgeneratorpackage {

const QString OPFNamespacePkg = QStringLiteral("http://www.idpf.org/2007/opf");
const QString DCNamespacePkg = QStringLiteral("http://purl.org/dc/elements/1.1/");
const QString NCXNamespacePkg = QStringLiteral("http://www.daisy.org/z3986/2005/ncx/");
const QString IBooksPrefixPkg
    = QStringLiteral("ibooks: http://vocabulary.itunes.apple.com/rdf/ibooks/vocabulary-extensions-1.0/");

// Uses the class name as context, so the free functions here find their texts among the class's
// translations.
QString trPkg(const char* text)
{
    return QCoreApplication::translate("PLMEBookGenerator", text);
}

// Files of the work folder are thrown away on failure, so they need no syncing to disk.
bool writeWorkFilePkg(const QString& path, const QByteArray& data)
{
    return PLMEBookWorkFiles::writeFile(path, data);
}

bool writeAtomicallyPkg(const QString& path, const QByteArray& data)
{
    return PLMEBookWorkFiles::writeFinishedFile(path, data);
}

// The finished book read back before it takes the old one's place: whatever the writes answered, a book that
// is not on the disk as it was made never replaces one that is.
bool isWrittenWholePkg(const QString& path, const QByteArray& data)
{
    return PLMEBookWorkFiles::isWrittenWhole(path, data);
}

// What the failure of the book's last write says: what is full, when that is why.
QString finishedWriteFailurePkg(const QString& outputPath, qint64 size)
{
    const QString full = PLMEBookWorkFiles::fullDiskDescription(outputPath, size);
    // An empty answer means that a full disk is not the reason, and the general message is given
    // instead.
    if (!full.isEmpty())
        return full;
    return trPkg("The ePub file could not be written beside \"%1\". Check that the folder can be written to and that "
                 "there is enough space.")
        .arg(outputPath);
}

// The error pointer may be null; the caller then learns of the failure from the return value
// alone.
void failPkg(platform::Error* error, const QString& description, const QString& suggestion)
{
    if (error)
        *error = PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(description, suggestion);
}

bool isEPub3StylePkg(quint64 type)
{
    return PLMEBookGenerator::isHTML5Type(type);
}

// The option must be shown, switched on and filled in. The package's prefix attribute and the
// ibooks:version element both depend on this one test; if they differed, the element could use a
// prefix that was not declared.
bool appleBooksVersionIsDuePkg(const QVariantMap& project)
{
    return platform::UserDefaults::standard().boolForKey(QStringLiteral("PLMShowAppleBooksVersionOption"))
        && project.value(PLMCompileProjectEBookUseAppleBooksVersion).toBool()
        && !project.value(PLMCompileProjectEBookAppleBooksVersion).toString().isEmpty();
}

// Takes off the last extension only and ignores dots in folder names: "css/main.css" gives
// "css/main", "a.b.c" gives "a.b", and "a.b/file" stays whole because its dot comes before the
// slash. A name that starts with its only dot is also left whole.
QString withoutExtensionPkg(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const qsizetype slash = fileName.lastIndexOf(u'/');
    return dot > slash + 0 && dot > 0 ? fileName.left(dot) : fileName;
}

// "/books/My.Novel.epub" gives "My.Novel": the folders go first, then the last extension.
QString baseNamePkg(const QString& path)
{
    return withoutExtensionPkg(QFileInfo(path).fileName());
}

// The path beside target that a finished result is built at before it replaces target.
QString siblingWorkPathPkg(const QString& target)
{
    // For "Novel.epub" the name is ".Novel.epub.part", changed when it is already taken. Staying
    // in the same folder lets the final step be a plain rename, without copying between disks.
    const QFileInfo info(target);
    return JXFileManagerAdditions::uniquePathForPath(
        info.absoluteDir().filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".part")));
}

// A missing path counts as success, so cleaning up needs no test beforehand.
bool removeItemPkg(const QString& path)
{
    const QFileInfo info(path);
    // The link test comes first because isFile and isDir follow links. Without it, a link to a
    // folder would have the folder's contents deleted in place of the link.
    if (info.isSymLink() || info.isFile())
        return QFile::remove(path);
    if (info.isDir())
        return QDir(path).removeRecursively();
    return true;
}

// Puts the finished item in place of whatever stood at target.
bool replaceItemPkg(const QString& target, const QString& finished, platform::Error* error)
{
    // exists follows links and answers false for one whose target is gone, so links are tested
    // separately. The old item has to be moved aside because QFile::rename does not overwrite.
    const QString old
        = QFileInfo::exists(target) || QFileInfo(target).isSymLink() ? siblingWorkPathPkg(target) : QString();
    // When the old item cannot be moved, nothing has changed yet and it still stands at the
    // target.
    if (!old.isEmpty() && !QFile::rename(target, old)) {
        failPkg(error, trPkg("The e-book could not be saved."),
            trPkg("The file at \"%1\" could not be replaced. Check that the folder can be written to.").arg(target));
        return false;
    }
    // If the new item cannot take the place, the old one is moved back. The finished item stays
    // where it was built, and the caller has to remove it.
    if (!QFile::rename(finished, target)) {
        if (!old.isEmpty())
            QFile::rename(old, target);
        failPkg(error, trPkg("The e-book could not be saved."),
            trPkg("The e-book could not be moved to \"%1\". Check that the folder can be written to.").arg(target));
        return false;
    }
    // The old item is deleted only now that the new one is in place. A leftover does not turn the
    // save into a failure.
    if (!old.isEmpty())
        removeItemPkg(old);
    return true;
}

// Copies a folder with its subfolders and hidden files. It stops at the first failure and leaves
// what was copied so far. QFile::copy does not overwrite, so a file already at the destination
// also counts as a failure.
bool copyFolderPkg(const QString& source, const QString& destination)
{
    if (!QDir().mkpath(destination))
        return false;
    const QDir from(source);
    for (const QFileInfo& entry : from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(destination).filePath(entry.fileName());
        if (entry.isSymLink())
            continue; // the generator makes no links; never follow one out of the folder
        if (entry.isDir() ? !copyFolderPkg(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// Attributes come before the text because the stream writer accepts them only directly after the
// start of an element.
void writeElementsPkg(QXmlStreamWriter& xml, const QList<PLMEBookGenerator::OPFElement>& elements)
{
    for (const PLMEBookGenerator::OPFElement& element : elements) {
        xml.writeStartElement(element.name);
        for (const auto& [name, value] : element.attributes)
            xml.writeAttribute(name, value);
        if (!element.text.isEmpty())
            xml.writeCharacters(element.text);
        xml.writeEndElement();
    }
}

// The play order is passed by reference, so one count runs through the whole recursion in reading
// order. A part gets 1, its two chapters 2 and 3, and the next part 4. The id is made from the
// same number and is therefore unique within the file.
void writeNavPointsPkg(QXmlStreamWriter& xml, const QVariantList& records, qint64& playOrder)
{
    for (const QVariant& entry : records) {
        const QVariantMap record = entry.toMap();
        xml.writeStartElement(QStringLiteral("navPoint"));
        xml.writeAttribute(QStringLiteral("id"), QStringLiteral("navPoint-%1").arg(playOrder));
        xml.writeAttribute(QStringLiteral("playOrder"), QString::number(playOrder));
        ++playOrder;
        xml.writeStartElement(QStringLiteral("navLabel"));
        xml.writeTextElement(QStringLiteral("text"), record.value(QStringLiteral("FullTitle")).toString());
        xml.writeEndElement();
        // An empty element closes itself, so no end call belongs to it; the src attribute written
        // next is still part of it.
        xml.writeEmptyElement(QStringLiteral("content"));
        xml.writeAttribute(QStringLiteral("src"), record.value(QStringLiteral("Filename")).toString());
        // Child points go inside the parent's navPoint, so this has to come before the parent is
        // closed.
        writeNavPointsPkg(xml, record.value(QStringLiteral("Children")).toList(), playOrder);
        xml.writeEndElement();
    }
}

// Goes by the file extension alone; the content of the file is not looked at.
QString mimeTypePkg(const QString& path)
{
    return JXStringMIMEExtensions::MIMETypeForFileExtension(QFileInfo(path).suffix());
}

} // namespace plmebookgeneratorpackage

using namespace plmebookgeneratorpackage;

// Gives a fragment without an XML declaration, such as "<dc:language>en</dc:language>". A prefix
// like "dc" is not declared in it, so the document that takes it in has to do that.
QString PLMEBookGenerator::OPFElement::xmlString() const
{
    QString out;
    QXmlStreamWriter xml(&out);
    xml.writeStartElement(name);
    for (const auto& [attribute, value] : attributes)
        xml.writeAttribute(attribute, value);
    if (!text.isEmpty())
        xml.writeCharacters(text);
    xml.writeEndElement();
    return out;
}

// "123e4567-e89b-12d3-a456-426614174000" gets the prefix, while an ISBN comes back unchanged. The
// OPF and the NCX both pass their identifier through here, which keeps the two in the same form.
QString PLMEBookGenerator::identifierURN(const QString& identifier)
{
    // "urn:uuid:" names UUIDs only; an ISBN or other identifier stays as the author wrote it.
    if (!QUuid::fromString(identifier).isNull())
        return QStringLiteral("urn:uuid:") + identifier;
    return identifier;
}

// Builds the metadata in the order it is written. EPUB 3 types describe a person's role and
// sorting name in separate meta elements, other types in opf attributes on the person. With
// omitPandocMetadata the title and the creators are left out, while contributors and the other
// details remain.
QList<PLMEBookGenerator::OPFElement>
PLMEBookGenerator::standardOPFMetaDataElementsForCompileDraftHelper_eBookType_identifier_omitPandocMetadata(
    PLMCompileDraftHelper& helper, quint64 type, const QString& identifier, bool omitPandocMetadata)
{
    const QVariantMap& project = helper.projectCompileOptions();
    const bool epub3 = isEPub3StylePkg(type);
    // Variables are replaced only in values stored as strings; other values are simply turned into
    // text.
    const auto replaced = [&](const QVariant& value) {
        return value.metaType() == QMetaType::fromType<QString>()
            ? helper.stringByReplacingVariablesInString(value.toString())
            : value.toString();
    };
    // The project's file name without folder and extension, used when the metadata has no title.
    // Without a main document it is empty, and the title becomes "Untitled".
    const QString packageName
        = helper.mainDocument() ? baseNamePkg(PLMProjectPathPort::of(helper.mainDocument())->projectPath()) : QString();
    QList<OPFElement> elements;
    if (!omitPandocMetadata) {
        QString title = helper.metaDataProjectTitle();
        if (title.isEmpty())
            title = packageName;
        if (title.isEmpty())
            title = QStringLiteral("Untitled");
        elements.append({QStringLiteral("dc:title"), {}, helper.stringByReplacingVariablesInString(title)});
    }
    // The id "PrimaryID" is what the package element names as its unique identifier, so the two
    // must change together. With an empty identifier a new one is made on each call, so a caller
    // that wants the OPF and NCX to agree has to pass one.
    elements.append({QStringLiteral("dc:identifier"), {{QStringLiteral("id"), QStringLiteral("PrimaryID")}},
        identifierURN(identifier.isEmpty() ? JXStringUtilities::uniqueString() : identifier)});
    const QString language = project.value(PLMCompileProjectEBookLanguage).toString();
    elements.append({QStringLiteral("dc:language"), {}, language.isEmpty() ? QStringLiteral("en") : language});
    // EPUB 3 requires this date, in UTC, to the second and with a closing Z. Local time would be
    // wrong here because the Z is written as fixed text.
    if (epub3)
        elements.append({QStringLiteral("meta"), {{QStringLiteral("property"), QStringLiteral("dcterms:modified")}},
            QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"))});
    const QVariantMap details = project.value(PLMCompileProjectEBookAuthorAndContributorDetails).toMap();
    // Adds meta elements that point to a person by id. For the id "author1" and the role "aut",
    // the element has refines="#author1" and property="role" with the text "aut". Empty values add
    // nothing.
    const auto refinements = [&](const QString& id, const QString& role, const QString& fileAs) {
        if (!role.isEmpty())
            elements.append({QStringLiteral("meta"),
                {{QStringLiteral("refines"), u'#' + id}, {QStringLiteral("property"), QStringLiteral("role")}}, role});
        if (!fileAs.isEmpty())
            elements.append({QStringLiteral("meta"),
                {{QStringLiteral("refines"), u'#' + id}, {QStringLiteral("property"), QStringLiteral("file-as")}},
                fileAs});
    };
    if (!omitPandocMetadata) {
        QVariantList names = project.value(PLMCompileProjectDocumentAuthors).toList();
        // Blank names go first, since a list holding only blanks would otherwise keep the
        // fallbacks below from being used. These are the author in the metadata, then the full
        // name of the user; when both are empty there is no creator.
        names.removeIf([](const QVariant& name) { return name.toString().isEmpty(); });
        if (names.isEmpty()) {
            QString single = helper.metaDataAuthorName();
            if (single.isEmpty())
                single = PLMUserInformation::sharedUserInformation().fullName();
            if (!single.isEmpty())
                names.append(single);
        }
        qint64 index = 0;
        for (const QVariant& name : std::as_const(names)) {
            // The details are keyed by the name as it was entered, so the lookup has to use it
            // before variables are replaced.
            const QVariantMap record = details.value(name.toString()).toMap();
            QString role = record.value(QStringLiteral("Role")).toString();
            // "aut" is the standard relator code for an author, and creators without a role of
            // their own get it. Contributors have no such default.
            if (role.isEmpty())
                role = QStringLiteral("aut");
            const QString fileAs = record.value(QStringLiteral("FileAs")).toString();
            OPFElement creator {QStringLiteral("dc:creator"), {}, replaced(name)};
            if (!epub3) {
                creator.attributes.append({QStringLiteral("opf:role"), role});
                if (!fileAs.isEmpty())
                    creator.attributes.append({QStringLiteral("opf:file-as"), fileAs});
                elements.append(creator);
            } else {
                // The ids run author, author1, author2. They have to be unique in the document
                // because the refinements refer to them.
                const QString id = index == 0 ? QStringLiteral("author") : QStringLiteral("author%1").arg(index);
                creator.attributes.append({QStringLiteral("id"), id});
                elements.append(creator);
                refinements(id, role, fileAs);
            }
            ++index;
        }
    }
    qint64 contributorIndex = 0;
    for (const QVariant& name : project.value(PLMCompileProjectEBookContributors).toList()) {
        if (name.toString().isEmpty())
            continue;
        const QVariantMap record = details.value(name.toString()).toMap();
        const QString role = record.value(QStringLiteral("Role")).toString();
        const QString fileAs = record.value(QStringLiteral("FileAs")).toString();
        OPFElement contributor {QStringLiteral("dc:contributor"), {}, replaced(name)};
        // Without a role or sorting name nothing has to refer to the person, so no id is written
        // and the number does not advance. The ids that are written thus stay consecutive:
        // contrib, contrib1 and so on.
        if (role.isEmpty() && fileAs.isEmpty()) {
            elements.append(contributor);
        } else if (!epub3) {
            if (!role.isEmpty())
                contributor.attributes.append({QStringLiteral("opf:role"), role});
            if (!fileAs.isEmpty())
                contributor.attributes.append({QStringLiteral("opf:file-as"), fileAs});
            elements.append(contributor);
        } else {
            const QString id
                = contributorIndex == 0 ? QStringLiteral("contrib") : QStringLiteral("contrib%1").arg(contributorIndex);
            ++contributorIndex;
            contributor.attributes.append({QStringLiteral("id"), id});
            elements.append(contributor);
            refinements(id, role, fileAs);
        }
    }
    for (const QVariant& subject : project.value(PLMCompileProjectDocumentSubjects).toList())
        if (!subject.toString().isEmpty())
            elements.append({QStringLiteral("dc:subject"), {}, replaced(subject)});
    //  The description, perhaps the text of an item ("<$include:Title>").
    QString description = project.value(PLMCompileProjectEBookDescription).toString();
    if (!description.isEmpty()) {
        const QString lower = description.toLower();
        // The opening part is 10 characters long, and a length above 11 leaves room for at least
        // one character of title before the closing bracket. For "<$include:Blurb>", 16 characters
        // long, mid(10, 5) gives "Blurb".
        if (lower.startsWith(QLatin1String("<$include:")) && lower.endsWith(u'>') && description.length() > 11) {
            const QString title = description.mid(10, description.length() - 11);
            PLMBinderTree* binder = helper.binderController();
            // Only text and folder items are considered. When none matches, the description stays
            // as it was typed, placeholder included.
            const PLMBinderDocumentPointer item = binder
                ? binder->firstBinderDocumentWithTitle_types_withLoosePunctuation(
                    title, QList<qint64> {PLMBinderDocument::TextType, PLMBinderDocument::FolderType}, true)
                : nullptr;
            if (item && helper.mainDocument())
                description = PLMItemTextQueriesPort::of(helper.mainDocument())->textStringForBinderDocument(item);
        }
        elements.append({QStringLiteral("dc:description"), {}, helper.stringByReplacingVariablesInString(description)});
    }
    // One loop serves both fields, so the element name is chosen by comparing the key.
    for (const QString& key : {PLMCompileProjectEBookPublisher, PLMCompileProjectEBookRights}) {
        const QString value = project.value(key).toString();
        if (!value.isEmpty())
            elements.append(
                {key == PLMCompileProjectEBookPublisher ? QStringLiteral("dc:publisher") : QStringLiteral("dc:rights"),
                    {}, helper.stringByReplacingVariablesInString(value)});
    }
    const QString date = project.value(PLMCompileProjectEBookDate).toString();
    if (!date.isEmpty()) {
        OPFElement element {QStringLiteral("dc:date"), {}, date};
        // opf:event belongs to the older package format and is written for EPub2 only. Other types
        // get the bare date.
        if (type == EPub2)
            element.attributes.append({QStringLiteral("opf:event"), QStringLiteral("publication")});
        elements.append(element);
    }
    //  Only OPF 3.0 knows meta properties and prefixes.
    if (epub3 && appleBooksVersionIsDuePkg(project))
        elements.append({QStringLiteral("meta"), {{QStringLiteral("property"), QStringLiteral("ibooks:version")}},
            project.value(PLMCompileProjectEBookAppleBooksVersion).toString()});
    return elements;
}

// Offers the metadata to Pandoc as strings of XML. Version 2 selects the EPUB 2 form, and other
// numbers select EPUB 3. The title and creators are left out through the last argument.
QStringList PLMEBookGenerator::pandocOPFMetaDataElements(
    PLMCompileDraftHelper& engine, int ePubVersion, const QString& identifier)
{
    QStringList strings;
    for (const OPFElement& element :
        standardOPFMetaDataElementsForCompileDraftHelper_eBookType_identifier_omitPandocMetadata(
            engine, ePubVersion == 2 ? EPub2 : EPub3, identifier, true)) {
        // Pandoc writes its own modification date.
        if (element.name != QLatin1String("meta"))
            strings.append(element.xmlString());
    }
    return strings;
}

// Writes metadata, manifest, spine and guide in the order the package format prescribes. The order
// of manifestInfo becomes the reading order in the spine. The spine and the cover refer to
// manifest items by id, so ids must be formed the same way wherever they are used.
QByteArray PLMEBookGenerator::OPFDataForManifest_uniqueIdentifier_coverSubPath_cssFiles_imageFiles_startHTMLFilename(
    const QVariantList& manifestInfo, const QString& identifier, const std::optional<QString>& coverSubPath,
    const QStringList& cssFiles, const QStringList& imageFiles, const QString& startHTMLFilename)
{
    const QVariantMap project = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    const bool html5 = isHTML5Type(m_eBookType);
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("package"));
    xml.writeDefaultNamespace(OPFNamespacePkg);
    xml.writeAttribute(QStringLiteral("version"), html5 ? QStringLiteral("3.0") : QStringLiteral("2.0"));
    // Has to match the id on the dc:identifier element in the metadata.
    xml.writeAttribute(QStringLiteral("unique-identifier"), QStringLiteral("PrimaryID"));
    if (html5 && appleBooksVersionIsDuePkg(project))
        xml.writeAttribute(QStringLiteral("prefix"), IBooksPrefixPkg);

    xml.writeStartElement(QStringLiteral("metadata"));
    // The metadata elements are written under literal names such as "dc:title", so their prefixes
    // have to be declared by hand here.
    xml.writeAttribute(QStringLiteral("xmlns:dc"), DCNamespacePkg);
    xml.writeAttribute(QStringLiteral("xmlns:opf"), OPFNamespacePkg);
    if (m_compileDraftHelper)
        writeElementsPkg(xml,
            standardOPFMetaDataElementsForCompileDraftHelper_eBookType_identifier_omitPandocMetadata(
                *m_compileDraftHelper, m_eBookType, identifier, false));
    // The content names the id of the cover image's manifest item further down; changing one
    // without the other would lose the cover in readers that go by this element.
    if (coverSubPath) {
        xml.writeEmptyElement(QStringLiteral("meta"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("cover"));
        xml.writeAttribute(QStringLiteral("content"), QStringLiteral("cover-image"));
    }
    xml.writeEndElement();

    // Writes one manifest entry, with its attributes in the order given.
    const auto item = [&](const QList<std::pair<QString, QString>>& attributes) {
        xml.writeEmptyElement(QStringLiteral("item"));
        for (const auto& [name, value] : attributes)
            xml.writeAttribute(name, value);
    };
    xml.writeStartElement(QStringLiteral("manifest"));
    // KindleKF8 books have no NCX. The toc attribute of the spine is left out under the same
    // condition, as it would otherwise refer to an item that is not there.
    if (m_eBookType != KindleKF8) {
        QList<std::pair<QString, QString>> ncx {{QStringLiteral("id"), QStringLiteral("ncx")},
            {QStringLiteral("href"), QStringLiteral("toc.ncx")},
            {QStringLiteral("media-type"), QStringLiteral("application/x-dtbncx+xml")}};
        // The fallback names the id "contents". It exists in either case: from the record of
        // contents.xhtml, or from the entry added below when that page is not generated.
        if (m_eBookType == EPub3)
            ncx.append({QStringLiteral("fallback"), QStringLiteral("contents")});
        item(ncx);
    }
    // The fallback is the id given to a style sheet named "stylesheet.css" below, where
    // "css/stylesheet.css" becomes "stylesheet-css". A file of that name has to be among cssFiles
    // for it to lead anywhere.
    if (m_eBookType == EPub2 && project.value(PLMCompileProjectEBookIncludeXPGT).toBool())
        item({{QStringLiteral("id"), QStringLiteral("pagetemplate")},
            {QStringLiteral("href"), QStringLiteral("page-template.xpgt")},
            {QStringLiteral("media-type"), QStringLiteral("application/vnd.adobe-page-template+xml")},
            {QStringLiteral("fallback"), QStringLiteral("stylesheet-css")}});
    for (const QVariant& entry : manifestInfo) {
        const QVariantMap record = entry.toMap();
        const QString fileName = record.value(QStringLiteral("Filename")).toString();
        // The id is the file name without its extension, so "body1.xhtml" gives "body1". The spine
        // derives its references in the same way, and two records must not differ in extension
        // only.
        QList<std::pair<QString, QString>> attributes {{QStringLiteral("id"), withoutExtensionPkg(fileName)}};
        QStringList properties;
        if (html5 && fileName == QLatin1String("contents.xhtml"))
            properties << QStringLiteral("nav");
        else if (html5 && record.value(QStringLiteral("ContainsMathML")).toBool())
            properties << QStringLiteral("mathml");
        // EPUB 3 wants a page that holds SVG to be marked as such in the manifest, and this marks
        // the cover page.
        if (m_eBookType == EPub3 && fileName == QLatin1String("cover.xhtml"))
            properties << QStringLiteral("svg");
        // An empty properties attribute is not written.
        if (!properties.isEmpty())
            attributes.append({QStringLiteral("properties"), properties.join(u' ')});
        attributes.append({QStringLiteral("href"), fileName});
        attributes.append({QStringLiteral("media-type"), QStringLiteral("application/xhtml+xml")});
        item(attributes);
    }
    // EPUB 3 needs a navigation document even when the reader gets no contents page. It is then
    // listed here but not in the spine, which is built from manifestInfo alone, so it is no page
    // of the reading order.
    if (html5 && !project.value(PLMCompileProjectEBookGenerateHTMLToC).toBool())
        item({{QStringLiteral("id"), QStringLiteral("contents")}, {QStringLiteral("properties"), QStringLiteral("nav")},
            {QStringLiteral("href"), QStringLiteral("contents.xhtml")},
            {QStringLiteral("media-type"), QStringLiteral("application/xhtml+xml")}});
    // HTML5 types use one style sheet with a fixed path and take no notice of cssFiles; the other
    // types list the files they are given.
    if (html5)
        item({{QStringLiteral("id"), QStringLiteral("style")},
            {QStringLiteral("href"), QStringLiteral("css/stylesheet.css")},
            {QStringLiteral("media-type"), QStringLiteral("text/css")}});
    else
        for (const QString& css : cssFiles)
            item({{QStringLiteral("id"), QStringLiteral("%1-css").arg(baseNamePkg(css))}, {QStringLiteral("href"), css},
                {QStringLiteral("media-type"), QStringLiteral("text/css")}});
    if (coverSubPath) {
        QList<std::pair<QString, QString>> cover {{QStringLiteral("id"), QStringLiteral("cover-image")},
            {QStringLiteral("href"), *coverSubPath}, {QStringLiteral("media-type"), mimeTypePkg(*coverSubPath)}};
        // The EPUB 3 way of marking the cover image, in addition to the meta element above.
        if (html5)
            cover.append({QStringLiteral("properties"), QStringLiteral("cover-image")});
        item(cover);
    }
    // Numbers are padded to three digits: img-000, img-001 and, past the padding, img-1000. They
    // follow the order of imageFiles, so the same list gives the same ids.
    qint64 imageNumber = 0;
    for (const QString& image : imageFiles)
        item({{QStringLiteral("id"), QString::asprintf("img-%.3lld", static_cast<long long>(imageNumber++))},
            {QStringLiteral("href"), image}, {QStringLiteral("media-type"), mimeTypePkg(image)}});
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("spine"));
    if (m_eBookType != KindleKF8)
        xml.writeAttribute(QStringLiteral("toc"), QStringLiteral("ncx"));
    for (const QVariant& entry : manifestInfo) {
        const QVariantMap record = entry.toMap();
        xml.writeEmptyElement(QStringLiteral("itemref"));
        xml.writeAttribute(
            QStringLiteral("idref"), withoutExtensionPkg(record.value(QStringLiteral("Filename")).toString()));
        // A record without the Linear key counts as part of the normal reading order; only a
        // stored 0 or false gives "no".
        const bool linear
            = !record.contains(QStringLiteral("Linear")) || record.value(QStringLiteral("Linear")).toBool();
        xml.writeAttribute(QStringLiteral("linear"), linear ? QStringLiteral("yes") : QStringLiteral("no"));
    }
    xml.writeEndElement();

    // The entries of the guide as kind, title and file. A title stored in the settings is used
    // even when it is empty; the translated default stands in only when the key is missing.
    QList<std::array<QString, 3>> references;
    if (!isKindleType(m_eBookType) && shouldGenerateHTMLCoverPage())
        references.append({QStringLiteral("cover"),
            project.contains(PLMCompileProjectEBookCoverTitle)
                ? project.value(PLMCompileProjectEBookCoverTitle).toString()
                : trPkg("Cover"),
            QStringLiteral("cover.xhtml")});
    if (project.value(PLMCompileProjectEBookGenerateHTMLToC).toBool())
        references.append({QStringLiteral("toc"),
            project.contains(PLMCompileProjectEBookHTMLToCTitle)
                ? project.value(PLMCompileProjectEBookHTMLToCTitle).toString()
                : trPkg("Contents"),
            QStringLiteral("contents.xhtml")});
    // The starting page goes into the guide for Kindle books, for EPUB 3 meant for Kindle
    // conversion, and when landmarks are omitted. The landmarks can otherwise carry the same
    // information.
    if (!startHTMLFilename.isEmpty()
        && (isKindleType(m_eBookType) || omitEpub3Landmarks()
            || (m_eBookType == EPub3 && optimizeEpub3ForKindleConversion())))
        references.append({QStringLiteral("text"), QStringLiteral("Start Here"), startHTMLFilename});
    // A guide without references is not valid in OPF 2, so the element is written only when there
    // is something to put in it.
    if (!references.isEmpty()) {
        xml.writeStartElement(QStringLiteral("guide"));
        for (const auto& [kind, title, href] : std::as_const(references)) {
            xml.writeEmptyElement(QStringLiteral("reference"));
            xml.writeAttribute(QStringLiteral("type"), kind);
            xml.writeAttribute(QStringLiteral("title"), title);
            xml.writeAttribute(QStringLiteral("href"), href);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

// The list itself counts as one level, so a flat list gives 1, parts with chapters give 2, and an
// empty list still gives 1.
qint64 PLMEBookGenerator::depthOfTOC(const QVariantList& tocInfo)
{
    qint64 deepest = 0;
    for (const QVariant& entry : tocInfo) {
        const QVariantList children = entry.toMap().value(QStringLiteral("Children")).toList();
        if (!children.isEmpty())
            deepest = std::max(deepest, depthOfTOC(children));
    }
    return 1 + deepest;
}

// Writes the older form of the contents, in which the records and their children become nested
// navPoint elements. It only reads tocInfo, so the tree must be complete before the call.
QByteArray PLMEBookGenerator::NCXDataForTOC_uniqueIdentifier(const QVariantList& tocInfo, const QString& identifier)
{
    QByteArray data;
    QXmlStreamWriter xml(&data);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    // The document type belongs to the older format and is left out for HTML5 types.
    if (!isHTML5Type(m_eBookType))
        xml.writeDTD(QStringLiteral("<!DOCTYPE ncx PUBLIC \"-//NISO//DTD ncx 2005-1//EN\" "
                                    "\"http://www.daisy.org/z3986/2005/ncx-2005-1.dtd\">"));
    xml.writeStartElement(QStringLiteral("ncx"));
    xml.writeDefaultNamespace(NCXNamespacePkg);
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2005-1"));
    xml.writeStartElement(QStringLiteral("head"));
    // Readers compare dtb:uid with the identifier in the OPF, so both should be built from the
    // same non-empty identifier. The page counts are 0 because the book has no fixed pages.
    const QList<std::pair<QString, QString>> metas {
        {QStringLiteral("dtb:uid"),
            identifierURN(identifier.isEmpty() ? JXStringUtilities::uniqueString() : identifier)},
        {QStringLiteral("dtb:depth"), QString::number(depthOfTOC(tocInfo))},
        {QStringLiteral("dtb:totalPageCount"), QStringLiteral("0")},
        {QStringLiteral("dtb:maxPageNumber"), QStringLiteral("0")}};
    for (const auto& [name, content] : metas) {
        xml.writeEmptyElement(QStringLiteral("meta"));
        xml.writeAttribute(QStringLiteral("name"), name);
        xml.writeAttribute(QStringLiteral("content"), content);
    }
    xml.writeEndElement();
    // Falls back to the project's file name. Without a main document the title can stay empty.
    QString title = m_compileDraftHelper ? m_compileDraftHelper->metaDataProjectTitle() : QString();
    if (title.isEmpty() && mainDocument())
        title = baseNamePkg(PLMProjectPathPort::of(mainDocument())->projectPath());
    xml.writeStartElement(QStringLiteral("docTitle"));
    xml.writeTextElement(QStringLiteral("text"), title);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("navMap"));
    // The count is a member, so it has to be set back for each document; otherwise a second call
    // would carry on from the first one's numbers. Afterwards it is one more than the last number
    // used.
    ncxPlayOrder = 1;
    writeNavPointsPkg(xml, tocInfo, ncxPlayOrder);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return data;
}

// The file must hold exactly these characters, with no line break at the end, for readers to
// recognise the format. For Kindle types the answer is false without an error being filled in, so
// callers have to check the type before taking false as a failure.
bool PLMEBookGenerator::createEPUBmimetypeFileInFolder_error(const QString& bookFolder, platform::Error* error) const
{
    if (isKindleType(m_eBookType))
        return false;
    if (writeWorkFilePkg(
            QDir(bookFolder).filePath(QStringLiteral("mimetype")), QByteArrayLiteral("application/epub+zip")))
        return true;
    failPkg(error, trPkg("Could not create mimetype file."),
        trPkg("There was a problem creating the mimetype file for the ePub. The file could not be created."));
    return false;
}

// Writes the container file through which a reader finds the package document. rootFile is the
// path of the OPF file counted from the top of the book folder, not from META-INF.
bool PLMEBookGenerator::createEPUBMetaInfFolderAtPath_error(
    const QString& bookFolder, platform::Error* error, const QString& rootFile) const
{
    // mkdir also answers false when the folder already exists, so that case is checked before it
    // is taken as a failure.
    if (!QDir(bookFolder).mkdir(QStringLiteral("META-INF"))
        && !QFileInfo(QDir(bookFolder).filePath("META-INF")).isDir()) {
        failPkg(error, trPkg("Could not create META-INF folder."),
            trPkg("There was a problem creating the META-INF content folder. The file could not be created."));
        return false;
    }
    // The path goes into an XML attribute, so a folder name with "&" has to be escaped before it
    // is filled in.
    QString rootFileAttribute = rootFile.toHtmlEscaped();
    const QString container = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
                                             "<container version=\"1.0\" "
                                             "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
                                             "\t<rootfiles>\n"
                                             "\t\t<rootfile full-path=\"%1\" "
                                             "media-type=\"application/oebps-package+xml\"/>\n"
                                             "\t</rootfiles>\n"
                                             "</container>")
                                  .arg(rootFileAttribute);
    if (writeWorkFilePkg(QDir(bookFolder).filePath(QStringLiteral("META-INF/container.xml")), container.toUtf8()))
        return true;
    failPkg(error, trPkg("Could not create container.xml."),
        trPkg("There was a problem creating the META-INF/container.xml file. The file could not be created."));
    return false;
}

// Packs the folder in memory, with file contents and the finished archive held as byte arrays. One
// file that cannot be read stops the whole archive, so an incomplete book is not returned.
std::optional<QByteArray> PLMEBookGenerator::ePubArchiveDataFromFolder_error(
    const QString& bookFolder, platform::Error* error)
{
    const QDir folder(bookFolder);
    QList<JXZipArchiveEntry> entries;
    QFile mimetype(folder.filePath(QStringLiteral("mimetype")));
    if (!mimetype.open(QIODevice::ReadOnly)) {
        failPkg(error, trPkg("EPUB compression failure."), trPkg("The mimetype file of the book could not be read."));
        return std::nullopt;
    }
    // EPUB wants mimetype as the first entry and stored uncompressed. It is therefore added ahead
    // of the walk, with false where the other files have true.
    entries.append({QStringLiteral("mimetype"), mimetype.readAll(), false});
    // Files only, the content before META-INF, each folder's files by name.
    QStringList files;
    QDirIterator walk(bookFolder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString path = walk.next();
        const QString relative = folder.relativeFilePath(path);
        // mimetype is already in the list and would otherwise appear twice. Links are left out so
        // that nothing from outside the folder gets in, and .DS_Store files are not part of a
        // book.
        if (relative == QLatin1String("mimetype") || walk.fileInfo().isSymLink()
            || walk.fileName().compare(QLatin1String(".DS_Store"), Qt::CaseInsensitive) == 0)
            continue;
        files.append(relative);
    }
    // A directory walk gives no fixed order, so the names are sorted to make the order of entries
    // repeatable. When just one of the two is in META-INF, returning metaB puts the other first:
    // "OPS/body.xhtml" comes before "META-INF/container.xml", although plain sorting would reverse
    // them.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        const bool metaA = a.startsWith(QLatin1String("META-INF/"));
        const bool metaB = b.startsWith(QLatin1String("META-INF/"));
        return metaA != metaB ? metaB : a < b;
    });
    for (const QString& relative : std::as_const(files)) {
        QFile file(folder.filePath(relative));
        if (!file.open(QIODevice::ReadOnly)) {
            failPkg(error, trPkg("EPUB compression failure."),
                trPkg("The file \"%1\" of the book could not be read.").arg(relative));
            return std::nullopt;
        }
        entries.append({relative, file.readAll(), true});
    }
    // The book is packed as tightly as the archiver's -9 packs it.
    constexpr int bookCompressionLevel = 9;
    platform::Error zipError;
    std::optional<QByteArray> data = JXZipManager::zipArchiveDataForEntries_modificationDate_compressionLevel_error(
        entries, QDateTime::currentDateTime(), bookCompressionLevel, &zipError);
    // The recovery suggestion is preferred as the explanation, and the description is used when
    // there is none.
    if (!data)
        failPkg(error, trPkg("EPUB compression failure."),
            zipError.localizedRecoverySuggestion().isEmpty() ? zipError.localizedDescription()
                                                             : zipError.localizedRecoverySuggestion());
    return data;
}

// Saves the book in one of two forms: a single file, or a folder with the book, its source files
// and a readme. Both are built at the work path and then swapped in by the same step, so the two
// lambdas below serve both.
bool PLMEBookGenerator::createEPUBFileAtPath_fromTemporaryFolder_error(
    const QString& outputPath, const QString& bookFolder, platform::Error* error) const
{
    const QVariantMap project = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    // Packing comes before anything is written beside the output, so a failure here leaves nothing
    // to clean up.
    const std::optional<QByteArray> archive = ePubArchiveDataFromFolder_error(bookFolder, error);
    if (!archive)
        return false;
    const QString work = siblingWorkPathPkg(outputPath);
    // The book written whole at path; else the work beside the output is removed and the failure told.
    const auto wroteBook = [&](const QString& path) {
        if (writeAtomicallyPkg(path, *archive) && isWrittenWholePkg(path, *archive))
            return true;
        // Removes the work path and not the path just written. In the folder form the book lies
        // inside the work folder, and the whole folder has to go.
        removeItemPkg(work);
        failPkg(error, trPkg("EPUB compression failure."), finishedWriteFailurePkg(outputPath, archive->size()));
        return false;
    };
    // The work takes the output's place; what stood there stays when it cannot.
    const auto replacedOutput = [&] {
        // replaceItemPkg has filled in the error when it fails, so only the unfinished work has to
        // be removed here.
        if (replaceItemPkg(outputPath, work, error))
            return true;
        removeItemPkg(work);
        return false;
    };
    // Here the work path is the book itself. The second step runs only if the first succeeds, so a
    // book that failed its check never replaces the old one.
    if (!project.value(PLMCompileProjectEBookSaveEPUBSourceFiles).toBool())
        return wroteBook(work) && replacedOutput();
    // The output becomes a folder holding the sources and the book, put together beside it first.
    const QString outputName = QFileInfo(outputPath).fileName();
    // The output's own name is used for the folder, and the book inside needs the extension:
    // "Novel" gives "Novel.epub", while "Novel.EPUB" is kept as it is.
    QString bookName = outputName;
    if (QFileInfo(outputName).suffix().compare(QLatin1String("epub"), Qt::CaseInsensitive) != 0)
        bookName += QStringLiteral(".epub");
    if (!QDir().mkdir(work) || !QDir(work).mkdir(QStringLiteral("source"))) {
        removeItemPkg(work);
        failPkg(error, trPkg("EPUB compression failure."),
            trPkg("The folder for the ePub and its source files could not be made beside \"%1\".").arg(outputPath));
        return false;
    }
    const QString source = QDir(work).filePath(QStringLiteral("source"));
    // For an output named "Novel.epub" the sources go into "source/Novel" inside the work folder.
    const QString copied = QDir(source).filePath(baseNamePkg(outputPath));
    copyFolderPkg(bookFolder, copied);
    // The script comes from the application's built-in resources, and a copy of a resource file
    // starts out read-only. The permissions are therefore set by hand, which also makes it
    // executable.
    QFile::copy(QStringLiteral(":/ePub/make-epub.sh"), QDir(source).filePath(QStringLiteral("make-epub.sh")));
    QFile::setPermissions(QDir(source).filePath(QStringLiteral("make-epub.sh")),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
            | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The readme names the place where the sources will be after the swap. For "/books/Novel.epub"
    // that is "/books/Novel.epub/source/Novel"; the present path below the work folder would no
    // longer exist by the time it is read.
    const QString finalSource
        = QDir(QDir(outputPath).filePath(QStringLiteral("source"))).filePath(baseNamePkg(outputPath));
    const QString readme
        = trPkg("To create a new ePub file from the source files, run the \"make-epub.sh\" tool inside the \"source\" "
                "folder. Alternatively, you can create the ePub file yourself on the command line by following the "
                "instructions below - the make-epub tool simply automates the process.\n\n")
        + trPkg(
            "1. Open a terminal.\n\n2. In the terminal, go to the folder containing the source files by typing "
            "\"cd path/to/source/files\" and then hitting return (e.g. \"cd %1\").\n\n3. Type the following and hit "
            "return (replacing \"filename\" with the name of the ePub file you wish to create):\n\nzip -X0 "
            "../filename.epub mimetype && zip -Xr9Dq ../filename.epub OPS META-INF -x '*.DS_Store'")
              .arg(finalSource);
    writeAtomicallyPkg(QDir(source).filePath(QStringLiteral("readme.txt")), readme.toUtf8());
    // The book is written last, into the prepared folder, and the folder as a whole then takes the
    // output's place.
    return wroteBook(QDir(work).filePath(bookName)) && replacedOutput();
}
