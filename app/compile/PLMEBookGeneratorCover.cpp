/*
 * Picks the cover picture of an e-book, writes it re-encoded into the book's image folder and
 * builds the HTML page that shows it. The choice of the cover runs through one function, so the
 * image writer, the page test and the page writer agree on the document and on whether its file
 * may be used. The image writer hands back a bare file name, the folder writer turns that into a
 * subpath of the content folder, and the page writer puts a subpath into its markup. An empty
 * optional means that the book gets no cover picture, whatever the reason.
 */
#include "PLMEBookGenerator.h"

#include "app/binder/PLMBinderDocument.h"
#include "app/binder/PLMBinderTree.h"
#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compile/PLMEBookWorkFiles.h"
#include "app/compile/PLMMultiMarkdownOutputs.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMItemFilesPort.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/images/JXImageAdditions.h"
#include "platform/appkit/ImageRep.h"
#include "platform/foundation/Localized.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace plmebookgeneratorcover {

QString tr(const char* text)
{
    return QCoreApplication::translate("PLMEBookGenerator", text);
}

// Files of the book folder, which a failed run throws away.
bool writeAtomically(const QString& path, const QByteArray& data)
{
    // A plain work file write is enough here, since nobody keeps a half-made book folder.
    return PLMEBookWorkFiles::writeFile(path, data);
}

} // namespace plmebookgeneratorcover

using namespace plmebookgeneratorcover;

// Lends the cover and metadata code to the MultiMarkdown outputs. Both callbacks work without a
// generator object, so they stay usable after any single generator is gone.
void PLMEBookGenerator::installPandocCoverWriter()
{
    PLMMultiMarkdownOutputs::EBookServices services;
    services.opfMetaDataElements = &pandocOPFMetaDataElements;
    services.writeCoverImage = [](const QString& folder, PLMCompileDraftHelper& engine) {
        return writeCoverImageToImagesFolder_compileDraftHelper(folder, engine);
    };
    PLMMultiMarkdownOutputs::setEBookServices(std::move(services));
}

// Null stands both for no cover chosen and for a cover whose file may not be used; callers treat
// the two alike.
PLMBinderDocumentPointer PLMEBookGenerator::coverBinderDocumentForCompileDraftHelper(PLMCompileDraftHelper& helper)
{
    const PLMBinderDocumentPointer cover = helper.coverBinderDocumentForChoice(
        helper.projectCompileOptions().value(PLMCompileProjectEBookCoverBinderDocumentUUID).toString());
    // A cover whose file leads out of the package comes only with the compile's yes to it.
    return cover && helper.outsideFiles().mayUseContentOfBinderDocument(cover) ? cover : nullptr;
}

// Decodes the picture and encodes it anew instead of copying the file: a jpg or jpeg source stays
// JPEG, any other format becomes PNG. Gives the file name without its folder. Only an unreadable
// picture is noted for the author; a failed encoding or write just gives no name.
std::optional<QString> PLMEBookGenerator::writeCoverImageToImagesFolder_compileDraftHelper(
    const QString& folder, PLMCompileDraftHelper& helper)
{
    const PLMBinderDocumentPointer cover = coverBinderDocumentForCompileDraftHelper(helper);
    if (!cover || !helper.mainDocument())
        return std::nullopt;
    const QString source = PLMItemFilesPort::of(helper.mainDocument())->filePathForBinderDocument(cover);
    // Lower case first, so that "Front.JPG" counts as a JPEG too.
    const QString extension = QFileInfo(source).suffix().toLower();
    const bool jpeg = extension == QLatin1String("jpg") || extension == QLatin1String("jpeg");
    QImageReader reader(source);
    // Turns the pixels as the picture's orientation data asks. The new file is made from these
    // pixels, so a photo taken sideways comes out upright.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        helper.outsideFiles().noteLeftOutOfOutput(
            platform::localized("The cover picture \"%1\" could not be read (it is too large "
                                "or damaged) and was left out.")
                .arg(cover->title()));
        return std::nullopt;
    }
    const platform::BitmapImageFileType type
        = jpeg ? platform::BitmapImageFileType::JPEG : platform::BitmapImageFileType::PNG;
    const QVariantMap properties = JXImageAdditions::repPropertiesForType_useJPEGCompression(type, true);
    const QVariant factor = properties.value(platform::ImageCompressionFactor);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    // The compression factor runs from 0 to 1 and Qt's quality from 0 to 100, so 0.8 becomes 80.
    // Without a factor, -1 asks Qt for its default quality.
    if (!image.save(&buffer, jpeg ? "JPEG" : "PNG", factor.isValid() ? qRound(factor.toDouble() * 100) : -1))
        return std::nullopt;
    // The name may differ from the plain "cover.jpg" when that one is taken, which is why the
    // result below is read back from the path.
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
    // Asked before the folder is made, so a book without a usable cover gets no empty images
    // folder.
    if (!m_compileDraftHelper || !coverBinderDocumentForCompileDraftHelper(*m_compileDraftHelper))
        return std::nullopt;
    const QString images = tr("images");
    const QString folder = QDir(contentFolder).filePath(images);
    const QFileInfo info(folder);
    // An images folder that is already there is reused; a plain file of that name means no cover.
    if (info.exists() && !info.isDir())
        return std::nullopt;
    if (!info.exists() && !QDir(contentFolder).mkdir(images))
        return std::nullopt;
    const std::optional<QString> name = writeCoverImageToImagesFolder_compileDraftHelper(folder, *m_compileDraftHelper);
    if (!name)
        return std::nullopt;
    // A relative path with a forward slash, as links inside the book need it, for example
    // "images/cover.jpg".
    return images + QLatin1Char('/') + *name;
}

// Kindle books get no HTML cover page. For the others the option must be on, and the author's own
// SVG code then suffices without a picture; otherwise the cover must be an image document whose
// file exists.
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
    return QFileInfo::exists(PLMItemFilesPort::of(mainDocument())->filePathForBinderDocument(cover));
}

// Writes one of three bodies: the author's SVG code if there is any, a plain img element for the
// older XHTML books, or an SVG frame around the picture for HTML5 books. With neither a subpath
// nor SVG code there is nothing to show, and no file is written.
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
    // Escaped because it goes into markup: "Salt & Sea" must become "Salt &amp;amp; Sea" or the
    // page is no longer well-formed XML.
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
        // The placeholder lets the author's code name the picture without knowing its final path.
        // Without a picture it stays as written.
        if (imageSubpath)
            svg.replace(QStringLiteral("{$cover_subpath}"), subpath);
        // A missing or non-numeric value reads as 0, and each side then falls back by itself: a
        // width of 1000 with no height gives the view box "0 0 1000 800".
        const qint64 width = options.value(PLMCompileProjectEBookCoverSVGViewBoxWidth).toLongLong();
        const qint64 height = options.value(PLMCompileProjectEBookCoverSVGViewBoxHeight).toLongLong();
        page += QStringLiteral("<body class=\"cover\">\n");
        page += QStringLiteral("<svg version=\"1.1\" xmlns=\"http://www.w3.org/2000/svg\" "
                               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100%\" height=\"100%\" "
                               "viewBox=\"0 0 %1 %2\">\n")
                    .arg(width > 0 ? width : 600)
                    .arg(height > 0 ? height : 800);
        // Joined on after the numbers are filled in, so a "%1" in the author's code is not taken
        // for a place marker.
        page += svg + QStringLiteral("\n</svg>\n");
    } else if (!isHTML5Type(m_eBookType)) {
        page += QStringLiteral("<body>\n<div style=\"text-align: center; page-break-after: always;\">\n");
        page += QStringLiteral("<img src=\"%1\" alt=\"Cover\" style=\"height: 100%;\" />\n</div>\n").arg(subpath);
    } else {
        // Stands only when no cover document is found. Otherwise the picture's own size sets both
        // the view box and the image element, so a 1200 by 1800 picture gets "0 0 1200 1800" and
        // is scaled as a whole to the reader's screen.
        QSize size(600, 800);
        if (m_compileDraftHelper && mainDocument()) {
            if (const PLMBinderDocumentPointer cover
                = coverBinderDocumentForCompileDraftHelper(*m_compileDraftHelper)) {
                const QSize pixels
                    = QImageReader(PLMItemFilesPort::of(mainDocument())->filePathForBinderDocument(cover)).size();
                size = pixels.isValid() ? pixels : QSize(0, 0);
            }
        }
        page += QStringLiteral("<body id=\"cover\">\n<div id=\"cover-image\">\n");
        page += QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                               "version=\"1.1\" width=\"100%\" height=\"100%\" viewBox=\"0 0 %1 %2\" "
                               "preserveAspectRatio=\"xMidYMid\">\n")
                    .arg(size.width())
                    .arg(size.height());
        // The subpath is filled in last, so a percent sign in it cannot swallow one of the
        // numbers.
        page += QStringLiteral("<image width=\"%1\" height=\"%2\" xlink:href=\"%3\" />\n</svg>\n</div>\n")
                    .arg(size.width())
                    .arg(size.height())
                    .arg(subpath);
    }
    page += QStringLiteral("</body>\n</html>");
    return writeAtomically(path, page.toUtf8());
}
