// The DOCX writer's pictures: each distinct picture file is stored once as a media part with its bytes
// unconverted, and each occurrence is drawn inline in its run.
#include "JXDocxWriter.h"

#include "framework/foundation/DataSHA1.h"
#include "platform/appkit/Image.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/TextAttachment.h"

#include <QFile>
#include <QFileInfo>

namespace jxdocxwriterimages {

// The list is compared with a file suffix that has no dot and is already lower-cased, so a new
// entry must be lower-case and without the dot.
const QStringList& supportedImageExtensions()
{
    static const QStringList extensions {QStringLiteral("bmp"), QStringLiteral("eps"), QStringLiteral("gif"),
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("pdf"), QStringLiteral("pict"),
        QStringLiteral("pct"), QStringLiteral("png"), QStringLiteral("tiff"), QStringLiteral("tif")};
    return extensions;
}

// A picture that does not decode still needs a size: an inch square.
constexpr double undecodedSide = 72;

// Gives an element with the attributes in the order listed and no children.
JXDocxElement leaf(const QByteArray& name, std::initializer_list<std::pair<QByteArray, QString>> attributes)
{
    JXDocxElement element(name);
    for (const auto& [attribute, value] : attributes)
        element.attribute(attribute, value);
    return element;
}

} // namespace jxdocxwriterimages

// Cleans the part before the last dot and keeps the extension as it is: spaces become underscores,
// letters and digits stay, and other characters, underscores among them, are dropped. "My photo
// (1).png" gives "My_photo_1.png".
QString JXDocxWriter::validMediaFilenameForFilename(const QString& filename)
{
    // A dot in first place does not start an extension, so a name such as ".png" is cleaned as a
    // whole and gives "png".
    const qsizetype dot = filename.lastIndexOf(u'.');
    const QString base = dot > 0 ? filename.left(dot) : filename;
    const QString extension = dot > 0 ? filename.mid(dot + 1) : QString();
    QString cleaned;
    for (const QChar c : base) {
        if (c == u' ')
            cleaned.append(u'_');
        else if (c.isLetterOrNumber())
            cleaned.append(c);
    }
    return extension.isEmpty() ? cleaned : cleaned + u'.' + extension;
}

// Registers the picture of one attachment: its bytes, its size and a relationship in the current
// part. addImageToRunElement_attributes draws from the records made here, so this must come first,
// with the same currentNoteAnchorType. An attachment turned away by one of the early returns gets
// no record, and nothing is drawn for it.
void JXDocxWriter::addTextAttachmentToRelationships(const std::shared_ptr<platform::TextAttachment>& attachment)
{
    using namespace jxdocxwriterimages;
    if (!attachment || !attachment->fileWrapper())
        return;
    const platform::FileWrapper& wrapper = *attachment->fileWrapper();
    if (!wrapper.isRegularFile() && !wrapper.isSymbolicLink())
        return;
    // The preferred name wins over the stored one. It decides both whether the extension is
    // supported and what the media part is called.
    const QString name = wrapper.preferredFilename().isEmpty() ? wrapper.filename() : wrapper.preferredFilename();
    if (!supportedImageExtensions().contains(QFileInfo(name).suffix().toLower()))
        return;
    QByteArray data;
    if (wrapper.isRegularFile()) {
        data = wrapper.regularFileContents();
    } else {
        // A link whose target can't be opened leaves the data empty and is dropped by the check
        // below.
        QFile file(wrapper.symbolicLinkDestinationURL().toLocalFile());
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
    }
    if (data.isEmpty())
        return;
    JXDocxImageRecord record;
    const platform::Image image = platform::Image::fromData(data);
    if (!image.isNull() && !image.size().isEmpty()) {
        record.widthPoints = image.size().width();
        record.heightPoints = image.size().height();
    } else {
        record.widthPoints = undecodedSide;
        record.heightPoints = undecodedSide;
    }
    const QString cleaned = validMediaFilenameForFilename(name);
    // Name, byte count and hash together identify a picture. The same bytes under the same cleaned
    // name share one media part, while the same bytes under two names are stored twice.
    const QString key = QStringLiteral("%1::%2::%3").arg(cleaned).arg(data.size()).arg(DataSHA256::sha256Hash(data));
    if (const auto known = imageIDsByDataID.constFind(key); known != imageIDsByDataID.cend()) {
        // The stored name may differ from the cleaned one: a second, different photo.png was
        // stored as photo-1.png, and a repeat of it must point there.
        record.fileName = known.value();
    } else {
        // Another picture of the same name is stored beside it as name-1, name-2 ...
        QString stored = cleaned;
        const QFileInfo parts(cleaned);
        // Counts up until the name is free: with photo.png and photo-1.png taken, the next
        // different picture becomes photo-2.png.
        for (int number = 1; mediaDataByName.contains(stored); ++number)
            stored = parts.suffix().isEmpty()
                ? QStringLiteral("%1-%2").arg(cleaned).arg(number)
                : QStringLiteral("%1-%2.%3").arg(parts.completeBaseName()).arg(number).arg(parts.suffix());
        imageNames.append(stored);
        mediaDataByName.insert(stored, data);
        imageIDsByDataID.insert(key, stored);
        record.fileName = stored;
    }
    // The key is the attachment's address, so drawing must meet the same attachment object, not an
    // equal copy.
    imageInfoByAttachment.insert(attachment.get(), record);
    // The relationship lives in the part whose runs hold the picture.
    const QString relationship = imageRelationshipKey(currentNoteAnchorType, record.fileName);
    if (!relationshipIDs.contains(relationship))
        relationshipIDs.insert(relationship, {nextRelationshipIdentifier(), 4, record.fileName, currentNoteAnchorType});
}

void JXDocxWriter::addImageToRunElement_attributes(JXDocxElement& run, const platform::Attributes& attributes)
{
    using jxdocxwriterimages::leaf;
    const QVariant value = attributes.value(platform::AttachmentAttributeName);
    if (value.metaType() != QMetaType::fromType<std::shared_ptr<platform::TextAttachment>>())
        return;
    const std::shared_ptr<platform::TextAttachment> attachment
        = value.value<std::shared_ptr<platform::TextAttachment>>();
    const auto record = imageInfoByAttachment.constFind(attachment.get());
    if (record == imageInfoByAttachment.cend())
        return;
    // Looks under the part being written now. If currentNoteAnchorType differs from its value at
    // registration, the relationship may not be found and the run stays without a picture.
    const auto relationship = relationshipIDs.constFind(imageRelationshipKey(currentNoteAnchorType, record->fileName));
    if (relationship == relationshipIDs.cend())
        return;
    // The size the attachment is shown at, else the picture's own.
    const QRectF bounds = attachment->bounds();
    // The bounds count when both sides are positive. With a width of 100 and a height of 0, both
    // sides come from the record, so the two sources are not mixed.
    const double width = bounds.width() > 0 && bounds.height() > 0 ? bounds.width() : record->widthPoints;
    const double height = bounds.width() > 0 && bounds.height() > 0 ? bounds.height() : record->heightPoints;
    // DrawingML measures in English Metric Units, 12700 to a point: 72 points give 914400. The
    // cast cuts off any fraction.
    const QString cx = QString::number(qint64(width * 12700));
    const QString cy = QString::number(qint64(height * 12700));
    // The counter moves on for each drawing, not for each file, so a picture shown twice gets two
    // numbers. Both name elements of one drawing share the same number.
    const QString number = QString::number(nextImageID++);
    const QString picture = QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");

    // The schema fixes the order of the children here: extent, docPr, cNvGraphicFramePr, then
    // graphic. Each element is filled before it is appended to its parent, so the tree comes out
    // whole even where append takes a copy.
    JXDocxElement inline_("wp:inline");
    inline_.append(leaf("wp:extent", {{"cx", cx}, {"cy", cy}}));
    inline_.append(leaf("wp:docPr", {{"id", number}, {"name", record->fileName}}));
    inline_.append(JXDocxElement("wp:cNvGraphicFramePr"));
    JXDocxElement nonVisual("pic:nvPicPr");
    nonVisual.append(leaf("pic:cNvPr", {{"id", number}, {"name", record->fileName}}));
    nonVisual.append(JXDocxElement("pic:cNvPicPr"));
    JXDocxElement fill("pic:blipFill");
    fill.append(leaf("a:blip",
        {{"r:embed", relationship->identifier},
            {"xmlns:r", QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships")}}));
    JXDocxElement stretch("a:stretch");
    stretch.append(JXDocxElement("a:fillRect"));
    fill.append(stretch);
    JXDocxElement transform("a:xfrm");
    transform.append(leaf("a:off", {{"x", QStringLiteral("0")}, {"y", QStringLiteral("0")}}));
    // The same size as in wp:extent, so that the picture fills the space reserved for it in the
    // line.
    transform.append(leaf("a:ext", {{"cx", cx}, {"cy", cy}}));
    JXDocxElement geometry("a:prstGeom");
    geometry.attribute("prst", QStringLiteral("rect"));
    geometry.append(JXDocxElement("a:avLst"));
    JXDocxElement shape("pic:spPr");
    shape.append(transform);
    shape.append(geometry);
    JXDocxElement pic("pic:pic");
    pic.attribute("xmlns:pic", picture);
    pic.append(nonVisual);
    pic.append(fill);
    pic.append(shape);
    JXDocxElement data("a:graphicData");
    data.attribute("uri", picture);
    data.append(pic);
    JXDocxElement graphic("a:graphic");
    graphic.attribute("xmlns:a", QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main"));
    graphic.append(data);
    inline_.append(graphic);
    JXDocxElement drawing("w:drawing");
    drawing.append(inline_);
    run.append(drawing);
}
