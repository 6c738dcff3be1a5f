/*
 * Reads and writes project templates: XML files with a title, a category, an icon and a styles
 * flag and, for a full template, the project folder as a Base64 zip archive. The writing calls and
 * a project's own "templateinfo.xml" share one element builder; reading goes through one XML
 * parser, with a property list form as the fallback for attributes alone. Making a project unpacks
 * the archive in a temporary folder, moves the package into place, removes files that must not be
 * carried over and then writes the template attributes into it.
 */
#include "app/document/PLMTemplateXMLGenerator.h"

#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"
#include "framework/foundation/JXDataHexAdditions.h"
#include "framework/foundation/JXFileManagerExtensions.h"
#include "framework/foundation/JXStringUtilities.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "framework/foundation/JXZipManager.h"
#include "framework/foundation/PlumErrorAdditions.h"
#include "framework/foundation/desktop/JXFileCoordinatorAdditions.h"
#include "platform/appkit/DocumentController.h"
#include "platform/appkit/ImageRep.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/ResourceBundle.h"
#include "platform/foundation/xml/XMLDocument.h"
#include "platform/foundation/xml/XMLNode.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>

using platform::XMLElement;
using platform::XMLNode;

namespace plmtemplatexmlgenerator {

const QString rootName = QStringLiteral("PlumenerTemplate");
const QString settingsRootName = QStringLiteral("TemplateSettings");

// A null string means no override, so setting a null folder brings the resource folder back; an
// empty string that is not null still counts as an override.
QString& builtInFolderOverride()
{
    static QString folder;
    return folder;
}

platform::Error makeError(const char* description, const QString& suggestion)
{
    return PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(
        platform::localized(description), suggestion);
}

// The argument fills the "%1" of the description when argumentInDescription is set, else that of
// the suggestion, and there only when it is not null, so texts without a placeholder stay as they
// are. Translation comes first: the text is looked up with its "%1" still in it, and the path is
// put in afterwards.
void fail(platform::Error* error, const char* description, const char* suggestion, const QString& argument = {},
    bool argumentInDescription = false)
{
    QString text = platform::localized(description);
    QString detail = platform::localized(suggestion);
    if (argumentInDescription)
        text = text.arg(argument);
    else if (!argument.isNull())
        detail = detail.arg(argument);
    platform::setError(error, PlumErrorAdditions::plumenerErrorWithDescription_recoverySuggestion(text, detail));
}

// TIFF data of the image, empty when none can be made.
QByteArray tiffData(const QImage& image)
{
    if (image.isNull())
        return {};
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "tiff");
    // A failed write, as when Qt has no TIFF writer, gives no bytes at all instead of a part of
    // them, and the template is then written without a picture.
    return writer.write(image) ? data : QByteArray();
}

// The picture with the most pixels of image data (the pages of a TIFF file are the resolutions of an icon).
QImage largestImage(const QByteArray& data)
{
    QImage largest;
    for (const platform::ImageRep& page : platform::ImageRep::allFromData(data)) {
        const QImage pixels = page.bitmapForm().pixels();
        // The product is taken in 64 bits, so that long sides do not overflow an int. Pages of
        // 16x16, 64x64 and 32x32 have 256, 4096 and 1024 pixels, so the second is kept; of two
        // equal pages the earlier one stays, because only a strictly larger one replaces it.
        if (!pixels.isNull() && qint64(pixels.width()) * pixels.height() > qint64(largest.width()) * largest.height())
            largest = pixels;
    }
    return largest;
}

// "Type" = "Base64" (any case) decodes as Base64; else hexadecimal first, then Base64.
std::optional<QByteArray> decodedData(const XMLElement& element)
{
    const QString text = element.stringValue();
    if (text.trimmed().isEmpty())
        return std::nullopt;
    // Decoding stops at the first invalid character and then gives nothing, so damaged text does
    // not pass as a shorter picture or archive. Text that decodes to no bytes counts as no data
    // too.
    const auto base64 = [&text]() -> std::optional<QByteArray> {
        const QByteArray::FromBase64Result result
            = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!result || result.decoded.isEmpty())
            return std::nullopt;
        return result.decoded;
    };
    const XMLNode type = element.attributeForName(QStringLiteral("Type"));
    if (!type.isNull() && type.stringValue().toLower() == QLatin1String("base64"))
        return base64();
    // Hexadecimal has to come first, because its digits are Base64 characters as well: "CAFE" is
    // the two bytes CA FE as hexadecimal, but would also decode as Base64, to the three bytes 08
    // 01 44.
    if (std::optional<QByteArray> hex = JXDataHexAdditions::dataWithHexadecimalRepresentation(text))
        return hex;
    return base64();
}

// Of repeated elements the first one counts. Without any, the answer is a null element, which the
// callers test with isNull before they read it.
XMLElement firstChild(const XMLElement& element, const QString& name)
{
    const QList<XMLElement> children = element.elementsForName(name);
    return children.isEmpty() ? XMLElement() : children.first();
}

QByteArray documentData(const XMLElement& root)
{
    // Version and encoding are set before the document is turned into bytes, so that its XML
    // declaration carries them.
    platform::XMLDocument document = platform::XMLDocument::create(root);
    document.setVersion(QStringLiteral("1.0"));
    document.setCharacterEncoding(QStringLiteral("UTF-8"));
    return JXXMLDocumentAdditions::XMLDataWithPrettyPrintAndInvalidSequencesEscaped(document);
}

bool isPackageFolder(const QFileInfo& info)
{
    // isDir follows links, so a link to a folder has to be refused separately. The extension
    // counts in any case: "Novel.PLUM" is taken too.
    return info.isDir() && !info.isSymLink() && info.suffix().compare(QLatin1String("plum"), Qt::CaseInsensitive) == 0;
}

void removeItem(const QString& path)
{
    // A link is removed itself and not followed: isDir is true for a link to a folder, and
    // removing recursively there would reach the contents of the folder it points to. exists is
    // false for a link whose target is gone, hence the second test of isSymLink. A missing path is
    // no error.
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

} // namespace plmtemplatexmlgenerator

PLMTemplateXMLGenerator& PLMTemplateXMLGenerator::sharedInstance()
{
    static PLMTemplateXMLGenerator store;
    return store;
}

// Without create, the answer may be the path of a folder that does not exist, so a caller must be
// ready for that. An empty string means that there is no support folder or that the templates
// folder could not be made.
QString PLMTemplateXMLGenerator::userTemplatesFolderCreatingIfNecessary(bool create) const
{
    const QString support = JXFileManagerExtensions::processesApplicationSupportFolder(create);
    if (support.isEmpty())
        return {};
    const QString folder = QDir(support).filePath(QStringLiteral("ProjectTemplates"));
    if (!create || QFileInfo(folder).isDir())
        return folder;
    if (!QDir().mkdir(folder)) {
        platform::Error error;
        plmtemplatexmlgenerator::fail(&error, "Could not create ProjectTemplates directory.",
            "There was a problem creating the project templates directory inside ~/.local/share/Plumener. Please "
            "ensure you have the correct permissions to allow Plumener to create a new directory at this location.");
        // There is no error parameter to hand the failure back through, so the user is told here
        // and the caller gets just an empty path.
        platform::DocumentController::shared().presentError(error);
        return {};
    }
    return folder;
}

QString PLMTemplateXMLGenerator::builtInTemplatesFolder()
{
    if (!plmtemplatexmlgenerator::builtInFolderOverride().isNull())
        return plmtemplatexmlgenerator::builtInFolderOverride();
    return QDir(platform::ResourceBundle::mainBundle().resourceFolder())
        .filePath(QStringLiteral("Default Support Folder/ProjectTemplates"));
}

void PLMTemplateXMLGenerator::setBuiltInTemplatesFolder(const QString& folder)
{
    plmtemplatexmlgenerator::builtInFolderOverride() = folder;
}

// --- Look-ups --------------------------------------------------------------------------------------------------

QString PLMTemplateXMLGenerator::xmlNameOfTemplateCategory(qint64 category)
{
    // The position is the category number, and the names are what template files store: renaming
    // one would make existing files read as Miscellaneous. A number outside 0 to 4, such as -1 or
    // 7, is written as the last name.
    static const char* const names[] = {"Blank", "Fiction", "NonFiction", "Scriptwriting", "Miscellaneous"};
    return QString::fromLatin1(category >= 0 && category <= 4 ? names[category] : names[4]);
}

qint64 PLMTemplateXMLGenerator::templateCategoryForXMLName(const QString& name)
{
    // The match is exact, including case: "Fiction" gives 1, while "fiction" falls through to
    // Miscellaneous, as any unknown name does.
    for (qint64 category = 0; category <= 4; ++category) {
        if (name == xmlNameOfTemplateCategory(category))
            return category;
    }
    return PLMTemplateCategoryMiscellaneous;
}

const QStringList& PLMTemplateXMLGenerator::templateIconNames()
{
    // The position of a name is its icon type: "TemplateBlank" is 0 and "TemplateNovelWithIcon" is
    // 2. Inserting or reordering names therefore shifts the numbers, and new ones can only go in
    // just before the end without renumbering the icons ahead of them. The last name is the
    // fallback of both look-ups and has to stay last.
    static const QStringList names {QStringLiteral("TemplateBlank"), QStringLiteral("TemplateNovel"),
        QStringLiteral("TemplateNovelWithIcon"), QStringLiteral("TemplateShortStory"),
        QStringLiteral("TemplateShortStoryWithIcon"), QStringLiteral("TemplateAcademic"),
        QStringLiteral("TemplateAcademicWithIcon"), QStringLiteral("TemplateAcademicWithIconAlternative"),
        QStringLiteral("TemplateLecture"), QStringLiteral("TemplateResearch"), QStringLiteral("TemplateSciencePaper"),
        QStringLiteral("TemplateScreenplay"), QStringLiteral("TemplateScreenplayWithIcon"),
        QStringLiteral("TemplateScreenplayWithIconAlternative"),
        QStringLiteral("TemplateScreenplayWithIconAlternative2"), QStringLiteral("TemplateStagePlay"),
        QStringLiteral("TemplatePlayUK"), QStringLiteral("TemplatePlayUKWithIcon"),
        QStringLiteral("TemplatePlayUKModern"), QStringLiteral("TemplatePlayUKModernWithIcon"),
        QStringLiteral("TemplatePlayUS"), QStringLiteral("TemplatePlayUSWithIcon"), QStringLiteral("TemplateRadio"),
        QStringLiteral("TemplateRadioAlternative"), QStringLiteral("TemplateTelevision"),
        QStringLiteral("TemplateTapedDrama"), QStringLiteral("TemplateComic"), QStringLiteral("TemplateComicWithIcon"),
        QStringLiteral("Template3ColDocumentary"), QStringLiteral("Template3ColDocumentaryWithIcon"),
        QStringLiteral("TemplatePoetry"), QStringLiteral("TemplatePoetryWithIcon"), QStringLiteral("TemplateRecipe"),
        QStringLiteral("TemplateRecipeWithIcon"), QStringLiteral("TemplateGenericText")};
    return names;
}

QString PLMTemplateXMLGenerator::templateIconNameForType(quint64 type)
{
    const QStringList& names = templateIconNames();
    return type < quint64(names.size()) ? names.at(qsizetype(type)) : names.last();
}

quint64 PLMTemplateXMLGenerator::templateIconTypeForName(const QString& name)
{
    // An unknown name gives -1, which as an unsigned number would be huge, so it is turned into
    // the last index. Looked up again, that index gives "TemplateGenericText".
    const qsizetype index = templateIconNames().indexOf(name);
    return index < 0 ? quint64(templateIconNames().size() - 1) : quint64(index);
}

QStringList PLMTemplateXMLGenerator::projectFilesToExcludeFromZipDataInProjectAtPath(const QString& projectPath)
{
    // Each entry starts with the project folder's own name: "Work/Novel.plum" gives
    // "Novel.plum/Files/user.lock". The path is cleaned first because fileName is empty for a path
    // that ends in a slash.
    const QString name = QFileInfo(QDir::cleanPath(projectPath)).fileName();
    return {name + QStringLiteral("/Files/user.lock"), name + QStringLiteral("/Settings/User/*"),
        name + QStringLiteral("/Files/writing.history"), name + QStringLiteral("/Settings/recents.txt")};
}

// --- Writing ---------------------------------------------------------------------------------------------------

XMLElement PLMTemplateXMLGenerator::xmlElementForTemplateAttributes_encodingProjectAtPath_projectZipData_error(
    const QVariantMap& attributes, const QString& projectPath, const std::optional<QByteArray>& zipData,
    platform::Error* error) const
{
    QString encoded;
    // A project path takes precedence over archive bytes handed in. With neither, encoded stays
    // empty and the element built below carries attributes alone.
    if (!projectPath.isEmpty()) {
        // The folder and what is left in it are deleted at the end of this block, on the early
        // returns too. Its validity is tested before the zip is made, so that nothing is written
        // to a path derived from a folder that could not be created.
        QTemporaryDir temporary(QDir(QDir::tempPath()).filePath(QStringLiteral("PlumTemplate-XXXXXX")));
        const QString zipPath = QDir(temporary.path()).filePath(QStringLiteral("PlumTemplate.zip"));
        // Exclusions are dropped from a private copy: as zip patterns, names with brackets would not match.
        if (!temporary.isValid()
            || !JXZipManager::sharedZipManager().createZipFileUsingDittoAtPath_fromFile_excludingFiles_error(zipPath,
                QDir::cleanPath(projectPath), projectFilesToExcludeFromZipDataInProjectAtPath(projectPath), nullptr)) {
            plmtemplatexmlgenerator::fail(error,
                "The template could not be created because the project could not be compressed.",
                "The project data could not be compressed into a template file. Check that you have enough free disk "
                "space and the correct permissions.");
            return {};
        }
        const std::optional<QByteArray> data = platform::readFileContents(zipPath);
        // The archive is in memory by now, so its disk space is given back before the Base64 copy
        // is made.
        QFile::remove(zipPath);
        if (!data) {
            plmtemplatexmlgenerator::fail(error,
                "The template could not be created because the compressed project data could not be read.",
                "The project data could not be compressed into a template file. Check that you have enough free disk "
                "space and memory.");
            return {};
        }
        encoded = QString::fromLatin1(data->toBase64());
    } else if (zipData) {
        encoded = QString::fromLatin1(zipData->toBase64());
    }
    // An archive that was asked for but has no bytes is an error. Without this test it would pass
    // as a request for attributes alone and give an element from which no project can be made.
    if ((!projectPath.isEmpty() || zipData) && encoded.isEmpty()) {
        plmtemplatexmlgenerator::fail(error,
            "The template could not be created because there was a problem reading the compressed project data.",
            "There was a problem creating the compressed data necessary for the template from the selected project. "
            "Please check you have enough free disk space.");
        return {};
    }
    const bool hasProjectData = !encoded.isEmpty();

    // The root's name tells the two kinds apart: "PlumenerTemplate" with an archive,
    // "TemplateSettings" without. The reader accepts both.
    XMLElement root = XMLElement::create(
        hasProjectData ? plmtemplatexmlgenerator::rootName : plmtemplatexmlgenerator::settingsRootName);
    root.addAttribute(XMLNode::attribute(QStringLiteral("Version"), QStringLiteral("1.0")));
    const QString title = JXStringUtilities::validXMLString(attributes.value(PLMTemplateTitleKey).toString());
    // An empty title adds no element, and the reader then leaves the title out of its map.
    if (!title.isEmpty())
        root.addChild(XMLElement::create(QStringLiteral("Title"), title));
    const QVariant category = attributes.value(PLMTemplateCategoryKey);
    // The element is always written. A missing key must not go through toLongLong, which would
    // give 0 and so "Blank"; it becomes Miscellaneous instead.
    XMLElement categoryElement = XMLElement::create(QStringLiteral("Category"),
        xmlNameOfTemplateCategory(category.isValid() ? category.toLongLong() : PLMTemplateCategoryMiscellaneous));
    const QString custom = attributes.value(PLMTemplateCustomCategoryNameKey).toString();
    if (!custom.isEmpty())
        categoryElement.addAttribute(
            XMLNode::attribute(QStringLiteral("Custom"), JXStringUtilities::validXMLString(custom)));
    root.addChild(categoryElement);
    const QString imageName = attributes.value(PLMTemplateImageNameKey).toString();
    if (!imageName.isEmpty())
        root.addChild(XMLElement::create(QStringLiteral("ImageName"), imageName));
    // Only a yes is written, since the reader takes a missing element as a no.
    if (attributes.value(PLMTemplateIncludesStylesKey).toBool())
        root.addChild(XMLElement::create(QStringLiteral("IncludeStyles"), QStringLiteral("Yes")));
    // An icon of several resolutions comes as its own TIFF data, which a QImage could not hold.
    QByteArray tiff = attributes.value(PLMTemplateCustomImageDataKey).toByteArray();
    // The image is used only when there is no TIFF data. A caller that puts a new image into a map
    // read from a template has to replace or remove the data as well, or the former picture is
    // written again.
    if (tiff.isEmpty())
        tiff = plmtemplatexmlgenerator::tiffData(attributes.value(PLMTemplateCustomImageKey).value<QImage>());
    if (!tiff.isEmpty()) {
        XMLElement image = XMLElement::create(QStringLiteral("CustomImageData"), QString::fromLatin1(tiff.toBase64()));
        // The type is stated because text without it is tried as hexadecimal first.
        image.addAttribute(XMLNode::attribute(QStringLiteral("Type"), QStringLiteral("Base64")));
        root.addChild(image);
    }
    if (hasProjectData) {
        XMLElement zip = XMLElement::create(QStringLiteral("ProjectZipData"), encoded);
        zip.addAttribute(XMLNode::attribute(QStringLiteral("Type"), QStringLiteral("Base64")));
        root.addChild(zip);
    }
    return root;
}

// Zips the project into a new template file. An existing file at the path is replaced without a
// question, unlike in saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error,
// which has a flag for that.
bool PLMTemplateXMLGenerator::createTemplateAtPath_fromProjectAtPath_templateAttributes_error(
    const QString& templatePath, const QString& projectPath, const QVariantMap& attributes,
    platform::Error* error) const
{
    const XMLElement root = xmlElementForTemplateAttributes_encodingProjectAtPath_projectZipData_error(
        attributes, projectPath, {}, error);
    if (root.isNull())
        return false;
    // The atomic write replaces an existing template only once the new one is complete.
    if (!platform::writeDataToFileAtomically(plmtemplatexmlgenerator::documentData(root), templatePath)) {
        plmtemplatexmlgenerator::fail(error, "The template could not be written to disk.",
            "A problem occurred while trying to write the new template to '%1'. Please ensure you have enough free "
            "disk space. Also check that you aren't using any characters in the template title that are not valid in "
            "file names.",
            templatePath);
        return false;
    }
    // Posted only after the write has succeeded, so that an observer can read the template at the
    // path it is given.
    platform::NotificationCenter::defaultCenter().post(
        PLMProjectTemplateWasCreatedNotification, this, {{PLMProjectTemplateUserInfoKeyPath, templatePath}});
    return true;
}

// Works from archive bytes instead of a project folder, so the bytes that the reading methods give
// can be written back with changed attributes. Bytes that are present but empty are refused by the
// element builder; no bytes at all give a file with attributes alone, from which no project can be
// made.
bool PLMTemplateXMLGenerator::saveTemplateWithAttributes_zipData_toPath_overwrite_notify_cleanup_error(
    const QVariantMap& attributes, const std::optional<QByteArray>& zipData, const QString& templatePath,
    bool overwrite, bool notify, const std::function<void()>& cleanup, platform::Error* error) const
{
    const XMLElement root
        = xmlElementForTemplateAttributes_encodingProjectAtPath_projectZipData_error(attributes, {}, zipData, error);
    if (root.isNull())
        return false;
    const QFileInfo existing(templatePath);
    // exists follows links and is false for one whose target is gone, so isSymLink is asked as
    // well and such a link also counts as an occupied path.
    if (existing.exists() || existing.isSymLink()) {
        if (!overwrite) {
            plmtemplatexmlgenerator::fail(
                error, "Could not save template.", "A template already exists at the save path.");
            return false;
        }
        // A real folder is refused even with overwrite set, before anything is written; a link to
        // a folder passes this test.
        if (existing.isDir() && !existing.isSymLink()) {
            plmtemplatexmlgenerator::fail(error, "Could not save template.",
                "A template already exists at the save path which could not be removed.");
            return false;
        }
    }
    if (!platform::writeDataToFileAtomically(plmtemplatexmlgenerator::documentData(root), templatePath)) {
        plmtemplatexmlgenerator::fail(error, "The template could not be written to disk.",
            "A problem occurred while trying to write the new template to '%1'. Please ensure you have enough free "
            "disk space. Also check that you aren't using any characters in the template title that are not valid in "
            "file names.",
            templatePath);
        return false;
    }
    // Runs once the new file is complete and before observers hear of it. The failing returns
    // above skip it, so a caller must not count on it to release something in every case.
    if (cleanup)
        cleanup();
    if (notify)
        platform::NotificationCenter::defaultCenter().post(
            PLMProjectTemplateWasCreatedNotification, this, {{PLMProjectTemplateUserInfoKeyPath, templatePath}});
    return true;
}

// --- Reading ---------------------------------------------------------------------------------------------------

std::optional<QVariantMap> PLMTemplateXMLGenerator::xmlTemplateAttributesAtPath_projectZipData_localize(
    const QString& path, QByteArray* zipData, bool localize) const
{
    // Cleared before anything can fail, so that bytes from an earlier call are not taken for this
    // template's archive.
    if (zipData)
        zipData->clear();
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return std::nullopt;
    const platform::XMLDocument document
        = platform::XMLDocument::fromData(*data, platform::XMLNodeOption::PreserveWhitespace);
    // Data that cannot be parsed and XML with another root both end without a value, which is what
    // sends attributesForTemplateAtPath_zipData_localize on to the property list form.
    const XMLElement root = document.isNull() ? XMLElement() : document.rootElement();
    if (root.isNull()
        || (root.name() != plmtemplatexmlgenerator::rootName
            && root.name() != plmtemplatexmlgenerator::settingsRootName))
        return std::nullopt;

    QVariantMap attributes;
    // With localize set the map holds the translated title, and writing that map back stores the
    // translation in the file.
    if (const XMLElement title = plmtemplatexmlgenerator::firstChild(root, QStringLiteral("Title")); !title.isNull())
        attributes.insert(
            PLMTemplateTitleKey, localize ? platform::localized(title.stringValue()) : title.stringValue());
    const XMLElement category = plmtemplatexmlgenerator::firstChild(root, QStringLiteral("Category"));
    // Category, custom category name and styles flag are put into the map even when the file lacks
    // them; title, image name and picture are left out instead, so a caller has to expect those
    // keys to be missing.
    attributes.insert(PLMTemplateCategoryKey,
        category.isNull() ? qint64(PLMTemplateCategoryMiscellaneous)
                          : templateCategoryForXMLName(category.stringValue()));
    const XMLNode custom = category.isNull() ? XMLNode() : category.attributeForName(QStringLiteral("Custom"));
    attributes.insert(PLMTemplateCustomCategoryNameKey, custom.isNull() ? QString("") : custom.stringValue());
    if (const XMLElement imageName = plmtemplatexmlgenerator::firstChild(root, QStringLiteral("ImageName"));
        !imageName.isNull())
        attributes.insert(PLMTemplateImageNameKey, imageName.stringValue());
    const XMLElement styles = plmtemplatexmlgenerator::firstChild(root, QStringLiteral("IncludeStyles"));
    attributes.insert(
        PLMTemplateIncludesStylesKey, !styles.isNull() && styles.stringValue().toLower() == QLatin1String("yes"));
    if (const XMLElement image = plmtemplatexmlgenerator::firstChild(root, QStringLiteral("CustomImageData"));
        !image.isNull()) {
        if (const std::optional<QByteArray> bytes = plmtemplatexmlgenerator::decodedData(image)) {
            const QImage decoded = plmtemplatexmlgenerator::largestImage(*bytes);
            // Bytes that decode but hold no readable picture add neither key, so image data from
            // this method always comes with its image.
            if (!decoded.isNull()) {
                attributes.insert(PLMTemplateCustomImageKey, decoded);
                // Kept whole, so that rewriting the template keeps every resolution.
                attributes.insert(PLMTemplateCustomImageDataKey, *bytes);
            }
        }
    }
    // The archive can be by far the largest part of the file, so it is decoded only for a caller
    // that wants it. One that cannot be decoded does not fail the reading: the attributes are
    // answered and zipData stays empty.
    if (zipData) {
        if (const XMLElement zip = plmtemplatexmlgenerator::firstChild(root, QStringLiteral("ProjectZipData"));
            !zip.isNull()) {
            if (std::optional<QByteArray> bytes = plmtemplatexmlgenerator::decodedData(zip))
                *zipData = std::move(*bytes);
        }
    }
    return attributes;
}

std::optional<QVariantMap> PLMTemplateXMLGenerator::attributesForTemplateAtPath_zipData_localize(
    const QString& path, QByteArray* zipData, bool localize) const
{
    if (std::optional<QVariantMap> attributes
        = xmlTemplateAttributesAtPath_projectZipData_localize(path, zipData, localize))
        return attributes;
    // The failed XML attempt has already cleared zipData. This form also sets no styles flag,
    // which therefore reads as false from the map.
    const std::optional<QVariant> list = platform::readPropertyListFile(path);
    if (!list || list->typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap plist = list->toMap();
    QVariantMap attributes;
    if (plist.contains(QStringLiteral("title"))) {
        const QString title = plist.value(QStringLiteral("title")).toString();
        attributes.insert(PLMTemplateTitleKey, localize ? platform::localized(title) : title);
    }
    if (plist.contains(QStringLiteral("category")))
        attributes.insert(PLMTemplateCategoryKey, plist.value(QStringLiteral("category")).toLongLong());
    attributes.insert(PLMTemplateCustomCategoryNameKey, QString(""));
    if (plist.contains(QStringLiteral("imageName")))
        attributes.insert(PLMTemplateImageNameKey, plist.value(QStringLiteral("imageName")).toString());
    // A missing key gives no bytes and so a null image, and no image key is set.
    const QImage image = QImage::fromData(plist.value(QStringLiteral("customImageData")).toByteArray());
    if (!image.isNull())
        attributes.insert(PLMTemplateCustomImageKey, image);
    // The package of this form is a serialized file wrapper of another platform: no archive data comes of it.
    return attributes;
}

std::optional<QVariantMap> PLMTemplateXMLGenerator::attributesForTemplateAtPath_localize(
    const QString& path, bool localize) const
{
    return attributesForTemplateAtPath_zipData_localize(path, nullptr, localize);
}

std::optional<QVariantMap> PLMTemplateXMLGenerator::templateAttributesForProjectAtPath(const QString& projectPath) const
{
    // Reads the file that applyUpdatedTemplateAttributes_toProjectAtPath_isOriginalProject writes.
    // The title is not localized, so it can be written back unchanged; without a readable file
    // there is no value.
    return xmlTemplateAttributesAtPath_projectZipData_localize(
        QDir(projectPath).filePath(QStringLiteral("Settings/templateinfo.xml")), nullptr, false);
}

void PLMTemplateXMLGenerator::applyUpdatedTemplateAttributes_toProjectAtPath_isOriginalProject(
    const QVariantMap& attributes, const QString& projectPath, bool isOriginalProject) const
{
    const QString settings = QDir(projectPath).filePath(QStringLiteral("Settings"));
    // mkdir makes one level only, so a missing project folder ends the call here, without a
    // report.
    if (!QFileInfo(settings).isDir() && !QDir().mkdir(settings))
        return;
    // Neither a project nor archive bytes are passed, so the file gets the "TemplateSettings" root
    // and holds attributes alone.
    const XMLElement root
        = xmlElementForTemplateAttributes_encodingProjectAtPath_projectZipData_error(attributes, {}, {}, nullptr);
    if (root.isNull())
        return;
    platform::writeDataToFileAtomically(
        plmtemplatexmlgenerator::documentData(root), QDir(settings).filePath(QStringLiteral("templateinfo.xml")));
    // The conversion is for a project that is not the one the template was taken from, such as one
    // just made from it. It runs whether or not the write above succeeded.
    if (!isOriginalProject)
        PLMProjectCompileSettingsDataManager::convertCompileSettingsToProjectTemplateSettingsForProjectAtPath(
            projectPath);
}

void PLMTemplateXMLGenerator::applyUpdatedTemplateAttributes_toProjectAtPath_isOriginalProject_localize(
    const QVariantMap& attributes, const QString& projectPath, bool isOriginalProject, bool) const
{
    applyUpdatedTemplateAttributes_toProjectAtPath_isOriginalProject(attributes, projectPath, isOriginalProject);
}

QStringList PLMTemplateXMLGenerator::readCustomProjectTemplateNamesFromDisk() const
{
    // Reading the names must not create the folder, hence false; a folder that does not exist
    // simply lists no templates.
    const QDir folder(userTemplatesFolderCreatingIfNecessary(false));
    QStringList names;
    for (const QFileInfo& info : folder.entryInfoList({QStringLiteral("*.plumtemplate")}, QDir::Files)) {
        const std::optional<QVariantMap> attributes = attributesForTemplateAtPath_localize(info.filePath(), false);
        // A custom name counts only together with Miscellaneous; on a template of another category
        // it is ignored, and unreadable files are passed over.
        if (!attributes || attributes->value(PLMTemplateCategoryKey).toLongLong() != PLMTemplateCategoryMiscellaneous)
            continue;
        const QString name = attributes->value(PLMTemplateCustomCategoryNameKey).toString();
        // Repeats are dropped by exact spelling while the sort ignores case, so "Essays" and
        // "essays" both stay and end up side by side, in no fixed order.
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

// --- Making projects -------------------------------------------------------------------------------------------

bool PLMTemplateXMLGenerator::createProjectAtPath_fromTemplateAtPath_localize_error(
    const QString& newPath, const QString& templatePath, bool localize, platform::Error* error) const
{
    // The checks and the unpacking use a temporary folder, so a failure before the move leaves
    // newPath untouched. After the move nothing is reported any more: the clean-up and settings
    // steps do what they can and the answer is true.
    if (!QFileInfo::exists(templatePath)) {
        plmtemplatexmlgenerator::fail(error, "No template could be found at path '%1'.",
            "The specified template could not be found on disk, so the project could not be created.", templatePath,
            true);
        return false;
    }
    QByteArray zipData;
    const std::optional<QVariantMap> attributes
        = xmlTemplateAttributesAtPath_projectZipData_localize(templatePath, &zipData, localize);
    if (!attributes) {
        // The older private form cannot make projects here.
        plmtemplatexmlgenerator::fail(error, "The template at '%1' is invalid.",
            "The specified file was not a valid template, so the project could not be created.", templatePath, true);
        return false;
    }
    // A file of attributes alone, or one whose archive could not be decoded, has passed the test
    // above and is caught here.
    if (zipData.isEmpty()) {
        plmtemplatexmlgenerator::fail(error, "The template at '%1' is invalid.",
            "No project data could be found in the specified template file.", templatePath, true);
        return false;
    }
    QTemporaryDir temporary(QDir(QDir::tempPath()).filePath(QStringLiteral("PlumTemplate-XXXXXX")));
    // Under the template's own name, which an unzip error then names.
    const QString zipPath = QDir(temporary.path()).filePath(QFileInfo(templatePath).fileName());
    if (!temporary.isValid() || !platform::writeDataToFileAtomically(zipData, zipPath)) {
        plmtemplatexmlgenerator::fail(error, "The compressed project data could not be extracted from the template.",
            "The project could not be created because the necessary data could not be extracted and written to disk. "
            "Please check that you have enough free disk space and the correct permissions to write to this location.");
        return false;
    }
    // The bytes are on disk now, so their memory is given back before the archive is unpacked.
    zipData.clear();
    const QString unzipFolder = QDir(temporary.path()).filePath(QStringLiteral("PlumTemplateUnzip"));
    platform::Error unzipError;
    // The short circuit keeps the archive from being unpacked when its target folder could not be
    // made.
    const bool unzipped = QDir().mkdir(unzipFolder)
        && JXZipManager::sharedZipManager().unzipFileAtPathUsingDitto_toDirectory_error(
            zipPath, unzipFolder, &unzipError);
    QFile::remove(zipPath);
    if (!unzipped) {
        const QString detail = unzipError.localizedRecoverySuggestion();
        QString suggestion = platform::localized(
            "The project could not be created because the necessary data could not be extracted, decompressed and "
            "written to disk. Please check that you have enough free disk space and the correct permissions to write "
            "to this location.%1");
        // "%1" becomes either nothing or a blank line followed by the unzip tool's own words. The
        // finished text goes through makeError, which localizes only the description; fail would
        // look the filled-in text up as a translation.
        suggestion = suggestion.arg(detail.isEmpty() ? QString() : QStringLiteral("\n\nUnzip Error: ") + detail);
        platform::setError(error,
            plmtemplatexmlgenerator::makeError(
                "The project data could not be extracted from the template.", suggestion));
        return false;
    }
    // The entry taken must be a real folder: a file or a link named "x.plum" is no package.
    QString package;
    // Only the top level is searched. The entries come sorted by name, so of "A.plum" and "B.plum"
    // the first is taken, and hidden ones are listed too, so a package whose name starts with a
    // dot is still found.
    for (const QFileInfo& info :
        QDir(unzipFolder)
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name)) {
        if (plmtemplatexmlgenerator::isPackageFolder(info)) {
            package = info.filePath();
            break;
        }
    }
    if (package.isEmpty()) {
        plmtemplatexmlgenerator::fail(error, "The template at '%1' is invalid.",
            "No project data could be extracted from the specified template file.", templatePath, true);
        return false;
    }
    // The package gets the name in newPath, so the name it had in the archive does not matter
    // afterwards.
    if (!JXFileCoordinatorAdditions::moveItemAtPath_toPath_error(package, newPath)) {
        plmtemplatexmlgenerator::fail(error, "The project could not be created at '%1'.",
            "Please check that you have enough free disk space and the correct permissions to write to this location.",
            newPath, true);
        return false;
    }
    const QDir project(newPath);
    // These are the items that projectFilesToExcludeFromZipDataInProjectAtPath names, removed
    // again from the new project. Here the whole "User" folder goes, where the exclusion names
    // only its contents.
    plmtemplatexmlgenerator::removeItem(project.filePath(QStringLiteral("Files/user.lock")));
    plmtemplatexmlgenerator::removeItem(project.filePath(QStringLiteral("Settings/User")));
    // Left out of archives made here; an archive made elsewhere may still carry them.
    plmtemplatexmlgenerator::removeItem(project.filePath(QStringLiteral("Files/writing.history")));
    plmtemplatexmlgenerator::removeItem(project.filePath(QStringLiteral("Settings/recents.txt")));
    // The styles stay only when the template says yes; a template without the element therefore
    // loses its "styles.xml".
    if (!attributes->value(PLMTemplateIncludesStylesKey).toBool())
        plmtemplatexmlgenerator::removeItem(project.filePath(QStringLiteral("Files/styles.xml")));
    // This has to follow the move, because it writes into the "Settings" folder at newPath. The
    // attributes are those read above, so with localize set the translated title is what the
    // project keeps; false also has the compile settings converted.
    applyUpdatedTemplateAttributes_toProjectAtPath_isOriginalProject(*attributes, newPath, false);
    QFile folder(newPath);
    if (folder.open(QIODevice::ReadOnly)) {
        const QDateTime now = QDateTime::currentDateTime();
        folder.setFileTime(now, QFileDevice::FileModificationTime);
        folder.setFileTime(now, QFileDevice::FileBirthTime);
    }
    return true;
}
