/*
 * Turns picture files into icon files inside one folder, and renames, deletes and copies the files
 * there. An import sorts the given paths into regular and "@2x" images, pairs them by base name
 * into candidates, builds TIFF or PNG bytes for each candidate and writes them. Import and copy
 * both go through makeFolder and then write, which uses one process-wide writer; renaming and
 * deleting act on the files directly. A name has to pass isPlainFileName before it is joined to a
 * folder.
 */
#include "app/metadata/PLMIconFiles.h"

#include "platform/appkit/TIFFEncoder.h"
#include "platform/foundation/FileWriting.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QUuid>

namespace iconfiles {

constexpr int IconPixels = 90;
const QString DoubleResolutionSuffix = QStringLiteral("@2x");

// The installed replacement, empty until setWriterForTesting fills it. The whole process shares
// it, so a test that sets one has to pass null afterwards.
PLMIconFiles::Writer& writer()
{
    static PLMIconFiles::Writer installed;
    return installed;
}

bool write(const QString& path, const QByteArray& data)
{
    return writer() ? writer()(path, data) : platform::writeDataToFileAtomically(data, path);
}

QImage loadImage(const QString& path)
{
    QImageReader reader(path);
    // Applies the orientation stored in the file, as camera photos have it; without this the width
    // and height used for fitting could be swapped.
    reader.setAutoTransform(true);
    return reader.read();
}

// An image that cannot be encoded gives empty data, which importFiles counts as a failure.
QByteArray pngData(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? data : QByteArray();
}

bool makeFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return true;
    // Only the folder itself is made: its parent (the package, the support folder) must be there.
    return QFileInfo(info.absolutePath()).isDir() && QDir().mkdir(folder);
}

// One icon file to write. An empty doubleResolution marks a single image; regular may then be an
// "@2x" file without a partner, whose baseName keeps the suffix.
struct Candidate {
    QString regular; // the regular image of a pair, or the single image
    QString doubleResolution; // the "@2x" partner of a pair
    QString baseName;
};

} // namespace iconfiles

using namespace iconfiles;

void PLMIconFiles::setWriterForTesting(Writer replacement)
{
    writer() = std::move(replacement);
}

bool PLMIconFiles::isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..") && !name.contains(u'/')
        && !name.contains(u'\\') && !name.contains(QChar(0));
}

bool PLMIconFiles::isImageFile(const QString& path)
{
    return QFileInfo(path).isFile() && !QImageReader::imageFormat(path).isEmpty();
}

QByteArray PLMIconFiles::squareIconPNG(const QString& path)
{
    const QImage image = loadImage(path);
    if (image.isNull())
        return {};
    // The picture fits the square of its shorter side, centred on transparency, then takes the icon's size.
    const int side = std::min(image.width(), image.height());
    QImage square(side, side, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    {
        // A 200 x 100 picture gives side 100 and a fitted size of 100 x 50, drawn at (0, 25).
        const QSize fitted = image.size().scaled(side, side, Qt::KeepAspectRatio);
        // The inner block ends the painter before scaled() reads the square.
        QPainter painter(&square);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint((side - fitted.width()) / 2, (side - fitted.height()) / 2), fitted), image);
    }
    return pngData(square.scaled(IconPixels, IconPixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

PLMIconFiles::ImportResult PLMIconFiles::importFiles(
    const QStringList& paths, const QString& folder, const ReplaceQuestion& replace)
{
    ImportResult result;
    QStringList regular;
    QHash<QString, QString> doubles; // base name without "@2x" -> path
    QStringList doubleOrder;
    for (const QString& path : paths) {
        if (!isImageFile(path)) {
            result.failed = true;
            continue;
        }
        const QString base = QFileInfo(path).completeBaseName();
        if (base.endsWith(DoubleResolutionSuffix) && base.size() > DoubleResolutionSuffix.size()) {
            const QString key = base.left(base.size() - DoubleResolutionSuffix.size());
            doubles.insert(key, path);
            doubleOrder << key;
        } else {
            regular << path;
        }
    }
    QList<Candidate> candidates;
    for (const QString& path : std::as_const(regular)) {
        const QString base = QFileInfo(path).completeBaseName();
        const QString partner = doubles.value(base);
        // Both pictures must load to make a pair. If one is broken the two go on as singles, so
        // the good one is still imported and the broken one sets failed later.
        if (!partner.isEmpty() && !loadImage(path).isNull() && !loadImage(partner).isNull()) {
            candidates.append({path, partner, base});
            doubles.remove(base);
        } else {
            candidates.append({path, QString(), base});
        }
    }
    // What is left in doubles has no partner. The separate key list keeps the order given, because
    // a QHash has none.
    for (const QString& key : std::as_const(doubleOrder))
        if (const QString path = doubles.take(key); !path.isEmpty())
            candidates.append({path, QString(), QFileInfo(path).completeBaseName()});
    if (candidates.isEmpty())
        return result;
    if (!makeFolder(folder)) {
        result.failed = true;
        return result;
    }
    for (const Candidate& candidate : std::as_const(candidates)) {
        QByteArray data;
        QString fileName;
        if (!candidate.doubleResolution.isEmpty()) {
            fileName = candidate.baseName + QStringLiteral(".tiff");
            data = platform::encodeTIFF(
                {{loadImage(candidate.doubleResolution), 144}, {loadImage(candidate.regular), 72}});
        } else {
            fileName = candidate.baseName + QStringLiteral(".png");
            data = squareIconPNG(candidate.regular);
        }
        if (data.isEmpty() || !isPlainFileName(fileName)) {
            result.failed = true;
            continue;
        }
        const QString target = QDir(folder).filePath(fileName);
        // Checked just before each write, so "Map.png" and "Map.jpg" in one import meet here: the
        // second finds the "Map.png" just written and asks. A refusal, or no question function,
        // skips the file without setting failed.
        if (QFileInfo::exists(target) && !(replace && replace(fileName)))
            continue;
        if (!write(target, data)) {
            result.failed = true;
            continue;
        }
        result.written << fileName;
    }
    return result;
}

PLMIconFiles::RenameResult PLMIconFiles::renameIcon(
    const QString& folder, const QString& oldName, const QString& typedName, QString* newName)
{
    if (!isPlainFileName(typedName) || !isPlainFileName(oldName))
        return RenameResult::Refused;
    QString name = typedName;
    const QString extension = QFileInfo(oldName).suffix();
    // "Map" typed for "Cog.png" becomes "Map.png"; a name typed with a suffix stays as it is.
    if (QFileInfo(typedName).suffix().isEmpty() && !extension.isEmpty())
        name += u'.' + extension;
    if (newName)
        *newName = name;
    const QDir directory(folder);
    const QString oldPath = directory.filePath(oldName);
    const QString newPath = directory.filePath(name);
    if (name == oldName)
        return RenameResult::Unchanged;
    if (!QFileInfo::exists(oldPath))
        return RenameResult::Failed;
    if (name.compare(oldName, Qt::CaseInsensitive) == 0) {
        // Through a free name, so that a folder that ignores case does not take the two for one file.
        const QString temporary
            = directory.filePath(QStringLiteral(".rename-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        if (!QFile::rename(oldPath, temporary))
            return RenameResult::Failed;
        if (!QFile::rename(temporary, newPath)) {
            // Puts the file back under its old name instead of leaving it under the temporary one.
            // QFile::rename does not overwrite, so a different file already at newPath also leads
            // here.
            QFile::rename(temporary, oldPath);
            return RenameResult::Failed;
        }
        return RenameResult::Renamed;
    }
    if (QFileInfo::exists(newPath))
        return RenameResult::Exists;
    return QFile::rename(oldPath, newPath) ? RenameResult::Renamed : RenameResult::Failed;
}

bool PLMIconFiles::removeIcon(const QString& folder, const QString& name)
{
    return isPlainFileName(name) && QFile::remove(QDir(folder).filePath(name));
}

bool PLMIconFiles::copyIcon(const QString& fromFolder, const QString& name, const QString& toFolder)
{
    if (!isPlainFileName(name))
        return false;
    QFile source(QDir(fromFolder).filePath(name));
    if (!source.open(QIODevice::ReadOnly))
        return false;
    // The source is read before the target folder is made, so a missing icon leaves no empty
    // folder behind.
    const QByteArray data = source.readAll();
    return makeFolder(toFolder) && write(QDir(toFolder).filePath(name), data);
}
