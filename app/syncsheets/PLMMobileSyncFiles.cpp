/*
 * Small stateless wrappers over Qt's file classes, plus readers that turn a file into text and a
 * test of whether one text holds another. Moves and removals build on removePath, and the two
 * calls that handle a companion file build on sibling. The readers report failure as an empty
 * optional, so a caller can tell an unreadable file from an empty one.
 */
#include "PLMMobileSyncFiles.h"

#include "framework/conversion/JXAttributedStringPlumener.h"
#include "framework/foundation/JXStringComparisons.h"
#include "framework/notes/JXCommentedTextAdditions.h"
#include "platform/foundation/FileReading.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace mobilesync {

QStringList entriesOfFolder(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList relativePathsInFolder(const QString& folder)
{
    // QDirIterator promises no order, so the list is sorted at the end to be the same on each run.
    QStringList paths;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    const QDir base(folder);
    while (it.hasNext())
        paths.append(base.relativeFilePath(it.next()));
    paths.sort();
    return paths;
}

bool removePath(const QString& path)
{
    const QFileInfo info(path);
    // isDir follows links, so without the isSymLink test a link to a folder would have the
    // contents of its target deleted. QFile::remove takes away just the link.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

bool movePathReplacing(const QString& from, const QString& to)
{
    // QFile::rename refuses an existing target, hence the removal first. exists is false for a
    // link whose target is gone, so links are tested separately.
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink())
        removePath(to);
    return QFile::rename(from, to);
}

QString sibling(const QString& path, const QString& extension)
{
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + u'.' + extension);
}

void moveSiblingIfPresent(const QString& path, const QString& extension, const QString& to)
{
    // When there is no such sibling, whatever lies at the target stays as it is.
    const QString from = sibling(path, extension);
    if (QFileInfo::exists(from))
        movePathReplacing(from, to);
}

void removeSiblingIfPresent(const QString& path, const QString& extension)
{
    const QString from = sibling(path, extension);
    if (QFileInfo::exists(from))
        QFile::remove(from);
}

std::pair<QString, QString> nameAndExtension(const QString& lowerRelativePath)
{
    const qsizetype slash = lowerRelativePath.lastIndexOf(u'/');
    const qsizetype dot = lowerRelativePath.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder: "a.b/content" has its dot at 1 and its
    // slash at 3, so the extension is empty. No case is changed here; the caller passes lower
    // case.
    if (dot < 0 || dot <= slash)
        return {lowerRelativePath, QString()};
    return {lowerRelativePath.left(dot), lowerRelativePath.mid(dot + 1)};
}

std::optional<platform::MutableAttributedString> readRTFFile(const QString& path, bool notes)
{
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return std::nullopt;
    if (data->isEmpty())
        return platform::MutableAttributedString();
    QVariantMap options;
    if (notes)
        options.insert(JXPlumenerRTFIsNotesTextOption, true);
    platform::Error error;
    platform::MutableAttributedString text
        = JXAttributedStringPlumener::initWithPlumenerPackageRTF_options(*data, options, &error);
    if (!error.domain.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> readUTF8File(const QString& path)
{
    const std::optional<QByteArray> data = platform::readFileContents(path);
    if (!data)
        return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(*data);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString commentsOfText(platform::MutableAttributedString& text, const QString& commentsPath)
{
    if (QFileInfo::exists(commentsPath))
        JXTextStorageCommentedTextStorageAdditions::loadCommentsFromURL(text, commentsPath);
    return JXAttributedStringCommentedTextAdditions::allCommentsAsString(text);
}

bool contains(const QString& text, const QString& part)
{
    return part.isEmpty() || text.contains(part);
}

int exactContainment(const QString& main, const QString& copy)
{
    // Equal texts, two empty ones included, end here, so main wins a tie. An empty copy is held by
    // any main.
    if (contains(main, copy))
        return JXStringComparisons::JXContainmentReceiverContainsArgument;
    if (contains(copy, main))
        return JXStringComparisons::JXContainmentArgumentContainsReceiver;
    return JXStringComparisons::JXContainmentNone;
}

} // namespace mobilesync
