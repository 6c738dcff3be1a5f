/*
 * Turns file extensions into MIME type names and answers from them which files the import takes as
 * text or as media. typeForFileExtension is the common step: the lists are filled with the names
 * it gives, and files are later looked up by the same names, so both sides agree. The text lists
 * depend on a preference; they are built on first request, kept under a mutex and dropped by
 * refresh(). The media lists are made once and stay unchanged.
 */
#include "framework/foundation/PLMAcceptableTextTypes.h"

#include "platform/foundation/UserDefaults.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMutex>
#include <QVariantList>
#include <optional>

namespace {

// The types of the formats the program reads that the shared MIME database may not know.
const std::pair<const char*, const char*> ownTypes[] = {
    {"rtfd", "application/x-rtfd"},
    {"fcf", "application/x-fcf"},
    {"fdx", "application/x-fdx"},
    {"fountain", "text/x-fountain"},
    {"spmd", "text/x-spmd"},
    {"mmd", "text/x-multimarkdown"},
    {"opml", "text/x-opml+xml"},
    {"md", "text/markdown"},
    {"webarchive", "application/x-webarchive"},
    {"plum", "application/x-plumener-project"},
};

// An unset optional means not built yet; an empty list counts as built, so a preference without
// entries is not read again at each call.
struct Lists {
    std::optional<QStringList> text;
    std::optional<QStringList> custom;
};

// The media lists do not follow the preferences, so they are made once.
struct MediaLists {
    QStringList images;
    QStringList audiovisual;
    QStringList media;
};

// The static is initialised once even with several threads calling, and never changes afterwards,
// so references into it can be handed out without a lock.
const MediaLists& mediaLists()
{
    static const MediaLists cached = [] {
        MediaLists made;
        for (const QByteArray& type : QImageReader::supportedMimeTypes()) {
            if (!made.images.contains(QString::fromLatin1(type)))
                made.images.append(QString::fromLatin1(type));
        }
        for (const QMimeType& type : QMimeDatabase().allMimeTypes()) {
            const QString name = type.name();
            if (name.startsWith(QLatin1String("audio/")) || name.startsWith(QLatin1String("video/")))
                made.audiovisual.append(name);
        }
        made.audiovisual.sort();
        // Images come first in their reader's order, then the sorted audio and video types; a type
        // on both lists keeps its image position.
        for (const QStringList* list : {&made.images, &made.audiovisual}) {
            for (const QString& type : *list) {
                if (!made.media.contains(type))
                    made.media.append(type);
            }
        }
        for (const char* type : {"text/html", "application/x-webarchive"}) {
            if (!made.media.contains(QString::fromLatin1(type)))
                made.media.append(QString::fromLatin1(type));
        }
        return made;
    }();
    return cached;
}

QMutex& listsMutex()
{
    static QMutex mutex;
    return mutex;
}

// The reference is to shared state: hold listsMutex for as long as it is used.
Lists& lists()
{
    static Lists cached;
    return cached;
}

QStringList buildCustomTypes()
{
    QStringList types;
    const QVariantList entries
        = platform::UserDefaults::standard().objectForKey(QStringLiteral("PLMImportableTextTypes")).toList();
    for (const QVariant& entry : entries) {
        const QVariant extension = entry.toMap().value(QStringLiteral("Extension"));
        // A missing key, a value that is not a string and a blank string are all skipped. Of " MD
        // " and "md", both giving "text/markdown", one entry is kept.
        if (extension.typeId() != QMetaType::QString || extension.toString().trimmed().isEmpty())
            continue;
        const QString type = PLMAcceptableTextTypes::typeForFileExtension(extension.toString().trimmed());
        if (!types.contains(type))
            types.append(type);
    }
    return types;
}

QStringList buildTextTypes(const QStringList& custom)
{
    // The formats the import reads, by name, in the order they are offered.
    QStringList types {QStringLiteral("application/rtf"), QStringLiteral("application/x-rtfd"),
        QStringLiteral("text/plain"), QStringLiteral("application/msword"),
        QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
        QStringLiteral("application/vnd.oasis.opendocument.text"), QStringLiteral("application/x-fcf"),
        QStringLiteral("application/x-fdx"), QStringLiteral("text/x-fountain"), QStringLiteral("text/x-opml+xml"),
        QStringLiteral("text/markdown"), QStringLiteral("text/x-mac-plain-text")};
    // The database may name a format differently from the fixed list above, so the name that a
    // lookup by extension really yields is added too. "spmd" enters the list only here.
    for (const char* extension :
        {"rtfd", "rtf", "txt", "doc", "docx", "odt", "fcf", "fdx", "fountain", "spmd", "opml"}) {
        const QString type = PLMAcceptableTextTypes::typeForFileExtension(QString::fromLatin1(extension));
        if (!types.contains(type))
            types.append(type);
    }
    for (const QString& type : custom) {
        if (!types.contains(type))
            types.append(type);
    }
    return types;
}

} // namespace

namespace PLMAcceptableTextTypes {

// The own table wins over the database, and case does not matter: "MD" gives "text/markdown". An
// extension neither knows, say "qqq", gets the made-up name "application/x-extension-qqq", so
// unknown extensions stay distinct instead of sharing the database's default type.
QString typeForFileExtension(const QString& extension)
{
    const QString lower = extension.toLower();
    for (const auto& [own, type] : ownTypes) {
        if (lower == QLatin1String(own))
            return QString::fromLatin1(type);
    }
    // Matching by extension needs only a name, so no such file has to exist.
    const QMimeType type
        = QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + lower, QMimeDatabase::MatchExtension);
    if (type.isValid() && !type.isDefault())
        return type.name();
    return QStringLiteral("application/x-extension-") + lower;
}

QStringList acceptableCustomPlainTextTypes()
{
    QMutexLocker locker(&listsMutex());
    if (!lists().custom)
        lists().custom = buildCustomTypes();
    return *lists().custom;
}

QStringList acceptableTextTypes()
{
    // Fetched before locking, because that call takes the same mutex, which is not recursive;
    // calling it under the lock would deadlock.
    const QStringList custom = acceptableCustomPlainTextTypes();
    QMutexLocker locker(&listsMutex());
    if (!lists().text)
        lists().text = buildTextTypes(custom);
    return *lists().text;
}

// Needed after PLMImportableTextTypes changes. Both lists go together, since the text list
// contains the custom one; lists returned earlier are copies and stay as they were.
void refresh()
{
    QMutexLocker locker(&listsMutex());
    lists() = Lists {};
}

// Goes by the last extension alone: "README" is refused without a look at its contents.
bool isAcceptableTextFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    return !suffix.isEmpty() && acceptableTextTypes().contains(typeForFileExtension(suffix));
}

const QStringList& imageTypes()
{
    return mediaLists().images;
}

const QStringList& audiovisualTypes()
{
    return mediaLists().audiovisual;
}

const QStringList& acceptableMediaTypes()
{
    return mediaLists().media;
}

QStringList acceptableImportTypes()
{
    QStringList types = acceptableTextTypes();
    for (const QString& type : acceptableMediaTypes()) {
        if (!types.contains(type))
            types.append(type);
    }
    return types;
}

QStringList unacceptableAliasTypes()
{
    QStringList types = acceptableTextTypes();
    types.append(typeForFileExtension(QStringLiteral("plum")));
    return types;
}

// The extension is asked before the folder test, so a folder named "Book.plum" gets the project
// type, not "inode/directory".
QString typeForFileAtPath(const QString& path)
{
    const QFileInfo info(path);
    if (!info.suffix().isEmpty())
        return typeForFileExtension(info.suffix());
    if (info.isDir())
        return QStringLiteral("inode/directory");
    // Without an extension the contents tell (plain text, for most such files).
    return QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchContent).name();
}

// An exact match wins, even for a media type. Otherwise media types are refused before inheritance
// is tried, as "text/html" would pass through its parent "text/plain".
bool type_conformsToOneOf(const QString& type, const QStringList& types)
{
    if (types.contains(type))
        return true;
    // Web pages are plain text to the shared MIME database, but the import keeps them as pages.
    if (acceptableMediaTypes().contains(type))
        return false;
    const QMimeType mime = QMimeDatabase().mimeTypeForName(type);
    // For example "text/x-multimarkdown", when unknown to the database, conforms if "text/plain"
    // is among the types; an unknown "application/" type does not.
    if (!mime.isValid()) // a text format the database does not know (MultiMarkdown) is still text
        return type.startsWith(QLatin1String("text/")) && types.contains(QStringLiteral("text/plain"));
    for (const QString& candidate : types) {
        if (mime.inherits(candidate))
            return true;
    }
    return false;
}

} // namespace PLMAcceptableTextTypes
