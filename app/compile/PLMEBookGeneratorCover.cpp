#include "PLMEBookGenerator.h"

#include "app/binder/PLMBinderController.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/compile/PLMCompileAttributeNames.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMMultiMarkdownOutputs.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/document/PLMMainDocument.h"
#include "framework/conversion/JXAttributedStringInlineNotes.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "framework/text/JXURLAdditions.h"
#include "platform/appkit/ImageRep.h"
#include "platform/text/AttributeNames.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QUrl>

namespace plmebookgeneratorcover {

QString tr(const char* text)
{
    return QCoreApplication::translate("PLMEBookGenerator", text);
}

bool writeAtomically(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.commit();
}

// The item identifier of an internal document link, or empty for any other value.
QString linkedItemID(const QVariant& value)
{
    return JXURLAdditions::isPlumenerLink(value) ? JXURLAdditions::plumenerLinkUniqueID(value) : QString();
}

} // namespace plmebookgeneratorcover

using namespace plmebookgeneratorcover;

void PLMEBookGenerator::installPandocCoverWriter()
{
    PLMMultiMarkdownOutputs::EBookServices services;
    services.writeCoverImage = [](const QString& folder, PLMCompileDraftHelper& engine) {
        return writeCoverImageToImagesFolder_compileDraftHelper(folder, engine);
    };
    PLMMultiMarkdownOutputs::setEBookServices(std::move(services));
}

PLMBinderDocumentPointer PLMEBookGenerator::coverBinderDocumentForCompileDraftHelper(PLMCompileDraftHelper& helper)
{
    const QString choice
        = helper.projectCompileOptions().value(PLMCompileProjectEBookCoverBinderDocumentUUID).toString();
    if (choice.isEmpty() || choice == QLatin1String("None"))
        return nullptr;
    if (choice == QLatin1String("FrontMatter")) {
        const PLMBinderDocumentPointer folder = helper.frontMatterBinderDocumentForFinalCompile();
        return folder ? folder->firstDescendantOfType(PLMBinderDocument::ImageType) : nullptr;
    }
    PLMBinderController* binder = helper.binderController();
    return binder ? binder->binderDocumentForUniqueID(choice) : nullptr;
}

std::optional<QString> PLMEBookGenerator::writeCoverImageToImagesFolder_compileDraftHelper(
    const QString& folder, PLMCompileDraftHelper& helper)
{
    const PLMBinderDocumentPointer cover = coverBinderDocumentForCompileDraftHelper(helper);
    if (!cover || !helper.mainDocument())
        return std::nullopt;
    const QString source = helper.mainDocument()->filePathForBinderDocument(cover);
    const QString extension = QFileInfo(source).suffix().toLower();
    const bool jpeg = extension == QLatin1String("jpg") || extension == QLatin1String("jpeg");
    QImageReader reader(source);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    const platform::BitmapImageFileType type
        = jpeg ? platform::BitmapImageFileType::JPEG : platform::BitmapImageFileType::PNG;
    const QVariantMap properties = JXImageAdditions::repPropertiesForType_useJPEGCompression(type, true);
    const QVariant factor = properties.value(platform::ImageCompressionFactor);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, jpeg ? "JPEG" : "PNG", factor.isValid() ? qRound(factor.toDouble() * 100) : -1))
        return std::nullopt;
    const QString path = JXFileManagerAdditions::uniquePathForPath(
        QDir(folder).filePath(tr("cover") + (jpeg ? QStringLiteral(".jpg") : QStringLiteral(".png"))));
    if (!writeAtomically(path, data))
        return std::nullopt;
    return QFileInfo(path).fileName();
}

std::optional<QString> PLMEBookGenerator::writeCoverImageToFolderIfNecessary_iTunesArtworkPath(
    const QString& contentFolder, QString* iTunesArtworkPath) const
{
    if (iTunesArtworkPath)
        iTunesArtworkPath->clear();
    if (!m_compileDraftHelper || !coverBinderDocumentForCompileDraftHelper(*m_compileDraftHelper))
        return std::nullopt;
    const QString images = tr("images");
    const QString folder = QDir(contentFolder).filePath(images);
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return std::nullopt;
    if (!info.exists() && !QDir(contentFolder).mkdir(images))
        return std::nullopt;
    const std::optional<QString> name = writeCoverImageToImagesFolder_compileDraftHelper(folder, *m_compileDraftHelper);
    if (!name)
        return std::nullopt;
    return images + QLatin1Char('/') + *name;
}

bool PLMEBookGenerator::shouldGenerateHTMLCoverPage() const
{
    if (isKindleType(m_eBookType) || !m_compileDraftHelper)
        return false;
    const QVariantMap& options = m_compileDraftHelper->projectCompileOptions();
    if (!options.value(PLMCompileProjectEBookIncludeHTMLCover).toBool())
        return false;
    if (!options.value(PLMCompileProjectEBookCoverSVGCode).toString().isEmpty())
        return true;
    const PLMBinderDocumentPointer cover = coverBinderDocumentForCompileDraftHelper(*m_compileDraftHelper);
    if (!cover || cover->type() != PLMBinderDocument::ImageType || !mainDocument())
        return false;
    return QFileInfo::exists(mainDocument()->filePathForBinderDocument(cover));
}

bool PLMEBookGenerator::writeHTMLCoverToFile_imageSubpath(
    const QString& path, const std::optional<QString>& imageSubpath) const
{
    const QVariantMap options = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    QString svg = options.value(PLMCompileProjectEBookCoverSVGCode).toString();
    if (!imageSubpath && svg.isEmpty())
        return false;
    QString title = options.value(PLMCompileProjectEBookCoverTitle).toString();
    if (title.isEmpty())
        title = tr("Cover");
    title = title.toHtmlEscaped();

    QString page;
    if (!isHTML5Type(m_eBookType)) {
        page += QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n");
        page += QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.1//EN\" "
                               "\"http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd\">\n");
        page += QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\">\n<head>\n");
        page += QStringLiteral("<meta name=\"generator\" content=\"HTML Tidy, see www.w3.org\" />\n");
        page += QStringLiteral("<title>%1</title>\n").arg(title);
        page += QStringLiteral(
            "<meta http-equiv=\"Content-Type\" content=\"application/xhtml+xml; charset=utf-8\" />\n");
        page += QStringLiteral("</head>\n");
    } else {
        page += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE html>\n");
        page += m_eBookType == EPub3
            ? QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" "
                             "xmlns:epub=\"http://www.idpf.org/2007/ops\" xml:lang=\"en\">\n")
            : QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\">\n");
        page += QStringLiteral("<head>\n<title>%1</title>\n<meta charset=\"utf-8\" />\n</head>\n").arg(title);
    }
    const QString subpath = imageSubpath.value_or(QString()).toHtmlEscaped();
    if (!svg.isEmpty()) {
        if (imageSubpath)
            svg.replace(QStringLiteral("{$cover_subpath}"), subpath);
        const qint64 width = options.value(PLMCompileProjectEBookCoverSVGViewBoxWidth).toLongLong();
        const qint64 height = options.value(PLMCompileProjectEBookCoverSVGViewBoxHeight).toLongLong();
        page += QStringLiteral("<body class=\"cover\">\n");
        page += QStringLiteral("<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100%\" height=\"100%\" "
                               "viewBox=\"0 0 %1 %2\">\n")
                    .arg(width > 0 ? width : 600)
                    .arg(height > 0 ? height : 800);
        page += svg + QStringLiteral("\n</svg>\n");
    } else if (!isHTML5Type(m_eBookType)) {
        page += QStringLiteral("<body>\n<div style=\"text-align: center; page-break-after: always;\">\n");
        page += QStringLiteral("<img src=\"%1\" alt=\"Cover\" style=\"height: 100%;\" />\n</div>\n").arg(subpath);
    } else {
        QSize size(600, 800);
        if (m_compileDraftHelper && mainDocument()) {
            if (const PLMBinderDocumentPointer cover
                = coverBinderDocumentForCompileDraftHelper(*m_compileDraftHelper)) {
                const QSize pixels = QImageReader(mainDocument()->filePathForBinderDocument(cover)).size();
                size = pixels.isValid() ? pixels : QSize(0, 0);
            }
        }
        page += QStringLiteral("<body id=\"cover\">\n<div id=\"cover-image\">\n");
        page += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                               "version=\"1.1\" width=\"100%\" height=\"100%\" viewBox=\"0 0 %1 %2\" "
                               "preserveAspectRatio=\"xMidYMid\">\n")
                    .arg(size.width())
                    .arg(size.height());
        page += QStringLiteral("<image width=\"%1\" height=\"%2\" xlink:href=\"%3\" />\n</svg>\n</div>\n")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(subpath);
    }
    page += QStringLiteral("</body>\n</html>");
    return writeAtomically(path, page.toUtf8());
}

QVariantMap PLMEBookGenerator::linkInfoForTextComponents(const QList<platform::AttributedString>& components) const
{
    QVariantMap map;
    const QVariantMap options = m_compileDraftHelper ? m_compileDraftHelper->projectCompileOptions() : QVariantMap();
    const bool contentsPage = options.value(PLMCompileProjectEBookGenerateHTMLToC).toBool();
    const QString contentsTitle = options.value(PLMCompileProjectEBookHTMLToCTitle).toString().toLower();
    PLMBinderController* binder = binderController();
    bool contentsFound = false;
    qint64 bodyCounter = 0;
    for (const platform::AttributedString& text : components) {
        const platform::Range all(0, text.length());
        std::optional<QString> pageTitle;
        if (contentsPage) {
            text.enumerateAttribute(PLMTitle, all, {}, [&](const QVariant& value, platform::Range range, bool& stop) {
                if (value.isValid()) {
                    pageTitle = text.string().mid(range.location, range.length);
                    stop = true;
                }
            });
        }
        QVariantList records;
        text.enumerateAttribute(PLMBinderDocTitleInfo, all, {}, [&](const QVariant& value, platform::Range, bool&) {
            if (value.isValid())
                records.append(value);
        });
        const QVariantMap first = records.isEmpty() ? QVariantMap() : records.first().toMap();
        const QString uuid = first.value(QStringLiteral("BinderUUID")).toString();
        if (uuid.isEmpty() || !binder || !binder->binderDocumentForUniqueID(uuid))
            continue;
        if (contentsPage && !contentsFound) {
            const QString title = pageTitle.value_or(first.value(QStringLiteral("Title")).toString());
            if (title.toLower() == contentsTitle) {
                map.insert(uuid, QStringLiteral("contents.xhtml"));
                contentsFound = true;
                continue;
            }
        }
        if (text.string().contains(JXEndnotesPlacementMarker)) {
            map.insert(uuid, QStringLiteral("footnotes.xhtml"));
            continue;
        }
        const QString fileName
            = QStringLiteral("body%1.xhtml").arg(bodyCounter == 0 ? QString() : QString::number(bodyCounter));
        bool firstSection = true;
        for (const QVariant& record : records) {
            const QString id = record.toMap().value(QStringLiteral("BinderUUID")).toString();
            if (id.isEmpty())
                continue;
            QString target = fileName;
            if (!firstSection && m_compileDraftHelper && m_compileDraftHelper->documentLinkIDMap().contains(id))
                target += QStringLiteral("#doc%1").arg(m_compileDraftHelper->documentLinkIDMap().value(id));
            map.insert(id, target);
            firstSection = false;
        }
        ++bodyCounter;
    }
    return map;
}

platform::AttributedString PLMEBookGenerator::attributedStringWithLinksFromAttributedString_linkInfo(
    const platform::AttributedString& text, const QVariantMap& linkInfo)
{
    // Link URLs carry the identifier in lower case.
    QHash<QString, QString> targets;
    for (auto it = linkInfo.cbegin(); it != linkInfo.cend(); ++it)
        targets.insert(it.key().toLower(), it.value().toString());
    platform::MutableAttributedString result(text);
    qsizetype index = 0;
    while (index < result.length()) {
        platform::Range run;
        const QVariant link = result.attribute(
            platform::LinkAttributeName, index, &run, platform::Range(index, result.length() - index));
        const QString uuid = linkedItemID(link);
        if (uuid.isEmpty()) {
            index = run.max();
            continue;
        }
        const auto target = targets.constFind(uuid.toLower());
        if (result.string().mid(run.location, run.length).toLower() == QLatin1String("<$htmlref>")) {
            const QString shown = target != targets.cend() ? *target : QStringLiteral("??");
            result.replaceCharacters(run, shown);
            result.removeAttribute(platform::LinkAttributeName, platform::Range(run.location, shown.length()));
            index = run.location + shown.length();
            continue;
        }
        if (target != targets.cend())
            result.addAttribute(platform::LinkAttributeName, *target, run);
        else
            result.removeAttribute(platform::LinkAttributeName, run);
        index = run.max();
    }
    return result;
}

platform::AttributedString PLMEBookGenerator::attributedStringByRemovingPlumenerLinksFromAttributedString(
    const platform::AttributedString& text)
{
    platform::MutableAttributedString result(text);
    QList<platform::Range> ranges;
    text.enumerateAttribute(platform::LinkAttributeName, platform::Range(0, text.length()), {},
        [&](const QVariant& value, platform::Range range, bool&) {
            if (!linkedItemID(value).isEmpty())
                ranges.append(range);
        });
    for (const platform::Range& range : ranges)
        result.removeAttribute(platform::LinkAttributeName, range);
    return result;
}

bool PLMEBookGenerator::addEBookTitleInfo_toTOCTreeWithRoot(const QVariantMap& titleInfo, QVariantList* root) const
{
    if (!root)
        return false;
    const QString uuid = titleInfo.value(QStringLiteral("BinderUUID")).toString();
    if (uuid.isEmpty()) {
        root->append(titleInfo);
        return true;
    }
    PLMBinderController* binder = binderController();
    const PLMBinderDocumentPointer item = binder ? binder->binderDocumentForUniqueID(uuid) : nullptr;
    if (!item)
        return false;
    for (QVariant& entry : *root) {
        QVariantMap record = entry.toMap();
        const QString recordID = record.value(QStringLiteral("BinderUUID")).toString();
        const PLMBinderDocumentPointer ancestor
            = recordID.isEmpty() ? nullptr : binder->binderDocumentForUniqueID(recordID);
        if (!ancestor || !item->isDescendantOfNode(ancestor))
            continue;
        QVariantList children = record.value(QStringLiteral("Children")).toList();
        if (!addEBookTitleInfo_toTOCTreeWithRoot(titleInfo, &children))
            children.append(titleInfo);
        record.insert(QStringLiteral("Children"), children);
        entry = record;
        return true;
    }
    return false;
}
