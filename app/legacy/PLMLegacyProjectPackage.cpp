/*
 * Builds the paths and file names of a previous-format package, reads item file names back into
 * their parts, and computes the checksums of the docs folder. The path functions only join
 * strings, so nothing is created or checked on disk. Naming and parsing are two halves of one
 * scheme and must change together. No state is kept between calls; only the checksum functions
 * touch files, and they record the bytes found at that moment, so they belong after the last item
 * file is written.
 */
#include "PLMLegacyProjectPackage.h"

#include "platform/foundation/FileReading.h"
#include "platform/foundation/FileWriting.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace PLMLegacyProjectPackage {

namespace {

// The subpath must be relative, because QDir::filePath returns an absolute one unchanged and the
// project folder would be lost.
QString pathInPackage(const QString& projectPath, QStringView subpath)
{
    return QDir(projectPath).filePath(subpath.toString());
}

} // namespace

QString filesFolderPath(const QString& projectPath)
{
    return pathInPackage(projectPath, u"Files");
}

QString docsFolderPath(const QString& projectPath)
{
    return pathInPackage(projectPath, u"Files/Docs");
}

QString settingsFolderPath(const QString& projectPath)
{
    return pathInPackage(projectPath, u"Settings");
}

QString snapshotsFolderPath(const QString& projectPath)
{
    return pathInPackage(projectPath, u"Snapshots");
}

QString versionFilePath(const QString& projectPath)
{
    return pathInPackage(projectPath, u"Files/version.txt");
}

QString searchIndexesFilePath(const QString& projectPath)
{
    return pathInPackage(projectPath, u"Files/search.indexes");
}

QString checksumsFilePath(const QString& projectPath)
{
    return QDir(docsFolderPath(projectPath)).filePath(QStringLiteral("docs.checksum"));
}

QString uiSettingsFilePath(const QString& projectPath)
{
    return pathInPackage(projectPath, u"Settings/ui.plist");
}

QString compileSettingsFilePath(const QString& projectPath)
{
    return pathInPackage(projectPath, u"Settings/compile.plist");
}

QString scriptFormatFilePath(const QString& projectPath)
{
    return pathInPackage(projectPath, u"Settings/scriptformat.xml");
}

QString projectPreferencesFilePath(const QString& projectPath)
{
    return pathInPackage(projectPath, u"Settings/projectpreferences.xml");
}

QString legacyCompileFolderPath(const QString& projectPath)
{
    return pathInPackage(projectPath, u"Settings/LegacyCompile/2");
}

QString projectIndexFilePath(const QString& projectPath)
{
    // Without cleanPath a trailing slash would leave QFileInfo an empty file name. Only the last
    // extension is dropped: "/a/My.Novel.plum/" gives "My.Novel.plumx" inside the package.
    const QFileInfo package(QDir::cleanPath(projectPath));
    return QDir(projectPath).filePath(package.completeBaseName() + QStringLiteral(".plumx"));
}

QString itemFileName(qint64 n, ItemFileKind kind, const QString& extension)
{
    const QString number = QString::number(n);
    switch (kind) {
    case ItemFileKind::Text:
        return number + QStringLiteral(".rtf");
    case ItemFileKind::Comments:
        return number + QStringLiteral(".comments");
    case ItemFileKind::Styles:
        return number + QStringLiteral(".styles");
    case ItemFileKind::Notes:
        return number + QStringLiteral("_notes.rtf");
    case ItemFileKind::NotesStyles:
        return number + QStringLiteral("_notes.styles");
    case ItemFileKind::Synopsis:
        return number + QStringLiteral("_synopsis.txt");
    case ItemFileKind::Links:
        return number + QStringLiteral(".links");
    case ItemFileKind::OwnFile:
        // The extension comes without its dot. An empty one would give "12.", which
        // parseItemFileName rejects, since it needs at least one character after the dot.
        return number + QLatin1Char('.') + extension;
    case ItemFileKind::IndexCardImage:
        return number + QStringLiteral("_icImage.") + extension;
    }
    // Reached only by a value outside the enumerators; the switch has no default, so compilers can
    // warn when a new kind is left unhandled.
    return number;
}

QString snapshotFolderName(qint64 n)
{
    return QString::number(n) + QStringLiteral(".snapshots");
}

std::optional<ItemFileName> parseItemFileName(const QString& fileName)
{
    // At most 18 digits are accepted, so toLongLong cannot overflow. The extension starts after
    // the first dot: "12.tar.gz" gives 12 and "tar.gz". "docs.checksum" fails for want of a
    // leading number.
    static const QRegularExpression pattern(QStringLiteral("^(-?[0-9]{1,18})(_notes|_synopsis|_icImage)?\\.(.+)$"));
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    ItemFileName name;
    name.n = match.captured(1).toLongLong();
    const QString suffix = match.captured(2);
    const QString extension = match.captured(3);
    // Notes have just two valid extensions, so "12_notes.txt" is refused rather than taken for the
    // item's own file.
    if (suffix == QLatin1String("_notes")) {
        if (extension == QLatin1String("rtf"))
            name.kind = ItemFileKind::Notes;
        else if (extension == QLatin1String("styles"))
            name.kind = ItemFileKind::NotesStyles;
        else
            return std::nullopt;
    } else if (suffix == QLatin1String("_synopsis")) {
        if (extension != QLatin1String("txt"))
            return std::nullopt;
        name.kind = ItemFileKind::Synopsis;
    } else if (suffix == QLatin1String("_icImage")) {
        name.kind = ItemFileKind::IndexCardImage;
        name.extension = extension;
    } else if (extension == QLatin1String("rtf")) {
        name.kind = ItemFileKind::Text;
    } else if (extension == QLatin1String("comments")) {
        name.kind = ItemFileKind::Comments;
    } else if (extension == QLatin1String("styles")) {
        name.kind = ItemFileKind::Styles;
    } else if (extension == QLatin1String("links")) {
        name.kind = ItemFileKind::Links;
    } else {
        // Comparisons above are case-sensitive, so "12.RTF" lands here as an own file with
        // extension "RTF", not as Text.
        name.kind = ItemFileKind::OwnFile;
        name.extension = extension;
    }
    return name;
}

QByteArray checksumsDataForDocsFolder(const QString& docsFolder)
{
    // Hidden files are included, and sorting by name without regard to case keeps the line order
    // independent of the directory's own order. The checksum file matches none of the filters, so
    // rewriting it never feeds on its earlier contents.
    const QStringList names = QDir(docsFolder)
                                  .entryList({QStringLiteral("*.rtf"), QStringLiteral("*.RTF"), QStringLiteral("*.txt"),
                                                 QStringLiteral("*.TXT")},
                                      QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    QStringList lines;
    for (const QString& name : names) {
        // The name filters match any case; only these four extensions count.
        const QString extension = QFileInfo(name).suffix();
        // A mixed-case name such as "12.Rtf" passes the filters but is dropped here.
        if (extension != QLatin1String("rtf") && extension != QLatin1String("RTF") && extension != QLatin1String("txt")
            && extension != QLatin1String("TXT"))
            continue;
        const std::optional<QByteArray> bytes = platform::readFileContents(QDir(docsFolder).filePath(name));
        if (!bytes)
            continue;
        lines.append(name + QLatin1Char('=')
            + QString::fromLatin1(QCryptographicHash::hash(*bytes, QCryptographicHash::Sha1).toHex()));
    }
    // A folder with no matching files yields empty data.
    return lines.join(QLatin1Char('\n')).toUtf8();
}

bool writeChecksumsForDocsFolder(const QString& docsFolder)
{
    // The result reports the write alone; files skipped as unreadable do not make it false.
    return platform::writeDataToFileAtomically(
        checksumsDataForDocsFolder(docsFolder), QDir(docsFolder).filePath(QStringLiteral("docs.checksum")));
}

} // namespace PLMLegacyProjectPackage
