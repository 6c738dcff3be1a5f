/*
 * Reads, writes, lists and names the notes that are kept as files in one folder, with the format
 * chosen by the extension of the file name. Reading and saving branch alike into RTFD package, RTF
 * data and plain text, so a further kind has to be added to both and to the folder listing. A new
 * note goes through the same save function with an empty text. Nothing is cached: the preferences
 * and the folder are read again on each call.
 */
#include "app/tools/PLMScratchPadNotes.h"

#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include "framework/foundation/PLMAcceptableTextTypes.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/TextDecoding.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/AttributeNames.h"
#include "platform/text/FileWrapper.h"
#include "platform/text/FontManager.h"
#include "platform/text/MutableAttributedString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>

namespace PLMScratchPadNotes {

namespace {

const QString Rtfd = QStringLiteral("rtfd");
const QString Rtf = QStringLiteral("rtf");

// An RTFD package is a folder: written beside the old one first, so a failed write leaves the old note.
bool writePackageAtomically(platform::FileWrapper& package, const QString& path)
{
    // The temporary name is a sibling of the target, so the later renames stay in one folder, and
    // the random id keeps two saves apart. "A.rtfd" becomes "A.rtfd.", 32 hex digits and ".tmp"; a
    // folder with that ending is not listed as a note.
    const QString temporary
        = path + QStringLiteral(".") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".tmp");
    if (!package.writeToPath(temporary)) {
        QDir(temporary).removeRecursively();
        return false;
    }
    const QString previous = temporary + QStringLiteral("-old");
    const bool hadOld = QFileInfo::exists(path);
    // The old note is moved aside first because QDir::rename does not replace an existing entry.
    // From here until the new package is in place, the old note exists only under the name in
    // previous.
    if (hadOld && !QDir().rename(path, previous)) {
        QDir(temporary).removeRecursively();
        return false;
    }
    if (!QDir().rename(temporary, path)) {
        // Moves the old note back to its own name, since the caller is told that nothing was
        // saved.
        if (hadOld)
            QDir().rename(previous, path);
        QDir(temporary).removeRecursively();
        return false;
    }
    if (hadOld) {
        // Whatever stood at the path may have been a single file instead of a folder, and the two
        // need different calls to delete. The new note is already in place, so a leftover does not
        // turn the save into a failure.
        if (QFileInfo(previous).isDir())
            QDir(previous).removeRecursively();
        else
            QFile::remove(previous);
    }
    return true;
}

} // namespace

QStringList acceptablePlainTextExtensions()
{
    // The last entry is the empty extension, which makes a name without a dot, such as "README",
    // count as plain text.
    QStringList extensions = {QStringLiteral("txt"), QStringLiteral("tex"), QStringLiteral("md"), QStringLiteral("mmd"),
        QStringLiteral("markdown"), QString()};
    const QMimeDatabase database;
    static const QString ownType = QStringLiteral("application/x-extension-");
    for (const QString& type : PLMAcceptableTextTypes::acceptableCustomPlainTextTypes()) {
        // A type "application/x-extension-foo" gives "foo" directly; any other type name is looked
        // up in Qt's MIME database for its preferred suffix. A type without a known suffix gives
        // an empty string and is dropped below, as is a suffix already in the list.
        QString extension
            = type.startsWith(ownType) ? type.mid(ownType.size()) : database.mimeTypeForName(type).preferredSuffix();
        if (!extension.isEmpty() && !extensions.contains(extension))
            extensions.append(extension);
    }
    return extensions;
}

// The comparison is case-sensitive: "md" passes, but "MD" does only if a custom type yields it.
bool isPlainTextExtension(const QString& extension)
{
    return extension.isEmpty() || acceptablePlainTextExtensions().contains(extension);
}

QString notesFolderPath()
{
    return platform::UserDefaults::standard().stringForKey(QStringLiteral("PLMScratchPadNotesFolderPath"));
}

QString titleOfFilename(const QString& filename)
{
    // Only the last dot counts, and a dot in first place does not: "a.b.txt" has the title "a.b",
    // while ".txt" is all title. extensionOfFilename must split at the same dot, or the two parts
    // would no longer fit together.
    const qsizetype dot = filename.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? filename.left(dot) : filename;
}

QString extensionOfFilename(const QString& filename)
{
    const qsizetype dot = filename.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? filename.mid(dot + 1) : QString();
}

QStringList noteFilenamesInFolder(const QString& folder)
{
    // An empty path would make QDir list the program's current directory.
    if (folder.isEmpty())
        return {};
    const QStringList plain = acceptablePlainTextExtensions();
    QStringList names;
    // Hidden and System bring in entries that Qt would otherwise leave out by file attribute; the
    // test for a leading dot then decides alone what is hidden.
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (name.startsWith(QLatin1Char('.')))
            continue;
        const QString extension = extensionOfFilename(name);
        // Any folder that is not a package is passed over, even one with a text extension such as
        // "drafts.txt".
        if (entry.isDir()) {
            if (extension.toLower() == Rtfd)
                names.append(name);
            continue;
        }
        if (extension == Rtfd || extension == Rtf || plain.contains(extension))
            names.append(name);
    }
    // Orders by case-folded character values, not by the rules of the user's language.
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return names;
}

std::optional<platform::AttributedString> textOfNoteAtPath(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QString extension = extensionOfFilename(QFileInfo(path).fileName()).toLower();
    if (extension == Rtfd) {
        const std::shared_ptr<platform::FileWrapper> package = platform::FileWrapper::fromPath(path);
        if (!package)
            return std::nullopt;
        auto text = JXAttributedStringAdditions::initWithExtendedRTFDFileWrapper_documentAttributes(*package, nullptr);
        if (!text)
            return std::nullopt;
        return platform::AttributedString(*text);
    }
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray data = file.readAll();
    if (extension == Rtf) {
        auto text
            = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(data, nullptr, {});
        if (!text)
            return std::nullopt;
        return platform::AttributedString(*text);
    }
    if (!isPlainTextExtension(extensionOfFilename(QFileInfo(path).fileName())))
        return std::nullopt;
    // Bytes that do not decode as UTF-8 are read as Latin-1, which cannot fail because each byte
    // maps to one character. Saving writes UTF-8, so the single byte E9 ("é") becomes C3 A9 after
    // the next save.
    std::optional<QString> string = platform::TextDecoding::stringFromUTF8Data(data);
    if (!string)
        string = QString::fromLatin1(data); // ASCII read byte by byte
    // A plain file stores no font, so the whole text gets the user's fixed-pitch one; saving drops
    // it again.
    platform::Attributes attributes;
    attributes.insert(platform::FontAttributeName, platform::FontManager::userFixedPitchFont());
    return platform::AttributedString(*string, attributes);
}

bool saveText_toFile(const platform::AttributedString& text, const QString& path)
{
    const QString extension = extensionOfFilename(QFileInfo(path).fileName()).toLower();
    const platform::Range whole(0, text.length());
    if (extension == Rtfd) {
        const auto package
            = JXAttributedStringAdditions::extendedRTFDFileWrapperFromRange_documentAttributes(text, whole, {});
        // When the conversion gives no package, the disk is not touched and the old note stays.
        return package && writePackageAtomically(*package, path);
    }
    if (extension == Rtf) {
        const auto data = JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes(text, whole, {});
        return data && platform::writeDataToFileAtomically(*data, path);
    }
    if (!isPlainTextExtension(extensionOfFilename(QFileInfo(path).fileName())))
        return false;
    // Only the characters are written here; fonts and other attributes of the text are lost.
    return platform::writeDataToFileAtomically(text.string().toUtf8(), path);
}

QString newNoteExtension()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const qint64 format = defaults.integerForKey(QStringLiteral("PLMScratchPadDefaultTextFormat"));
    if (format == 2)
        return Rtf;
    // Every value other than 0 and 2 ends here, so a stored 7 gives RTFD just as 1 does.
    if (format != 0)
        return Rtfd;
    // The stored extension is returned unchecked and without a dot. It has to be one that
    // isPlainTextExtension accepts, or saveText_toFile refuses to write the note.
    const QString extension = defaults.stringForKey(QStringLiteral("PLMScratchPadPlainTextExtension"));
    return extension.isEmpty() ? QStringLiteral("txt") : extension;
}

QString createEmptyNoteInFolder(const QString& folder, const QString& extension, QString* pathTried)
{
    // The result is not looked at: if the folder cannot be made, the write below fails and reports
    // it.
    QDir().mkpath(folder);
    const QString path = JXFileManagerAdditions::uniquePathForPath(
        QDir(folder).filePath(platform::localized("Untitled Note") + QStringLiteral(".") + extension));
    // Set before the write, so that the caller can name the path when the write fails.
    if (pathTried)
        *pathTried = path;
    return saveText_toFile(platform::AttributedString(), path) ? path : QString();
}

QString notesSeparator()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const qint64 breaks = defaults.integerForKey(QStringLiteral("PLMScratchPadNotesSeparatorBreaks"));
    if (breaks == 1)
        return QStringLiteral("\n");
    if (breaks == 2)
        return QStringLiteral("\n\n");
    // Reached for any value but 1 and 2. A custom "***" gives a line break, the three stars and
    // another line break; an empty one falls back to a blank line.
    const QString custom = defaults.stringForKey(QStringLiteral("PLMScratchPadNotesCustomSeparator"));
    return custom.isEmpty() ? QStringLiteral("\n\n") : QStringLiteral("\n%1\n").arg(custom);
}

platform::AttributedString joinedTexts(const QList<platform::AttributedString>& texts, const QString& separator)
{
    platform::MutableAttributedString joined;
    for (const platform::AttributedString& text : texts) {
        if (text.length() == 0)
            continue;
        // Tests what has been joined so far, not the position in the list, so skipped texts leave
        // no stray separators: "A", "" and "B" give A, one separator, B.
        if (joined.length() > 0)
            joined.append(platform::AttributedString(separator));
        joined.append(text);
    }
    return platform::AttributedString(joined);
}

bool isAcceptableNoteTitle(const QString& title)
{
    // Trimming serves only the test for emptiness, so " a " is accepted with its spaces. A leading
    // dot would make noteFilenamesInFolder skip the note, and both kinds of slash are refused on
    // every platform.
    return !title.trimmed().isEmpty() && !title.startsWith(QLatin1Char('.')) && !title.contains(QLatin1Char('/'))
        && !title.contains(QLatin1Char('\\')) && !title.contains(QChar(0));
}

} // namespace PLMScratchPadNotes
