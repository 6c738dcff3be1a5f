/*
 * Answers which file types the text import accepts, by turning file extensions into MIME type
 * names and looking them up in a list. The list joins built-in types with those the user added in
 * the preferences; both lists are built on first request, cached behind one mutex and handed out
 * as copies. After a change to the preference, refresh must be called, or the cached lists keep
 * their old content.
 */
#include "app/shell/PLMAcceptableTextTypes.h"

#include "platform/foundation/UserDefaults.h"

#include <QFileInfo>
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
};

struct Lists {
    std::optional<QStringList> text;
    std::optional<QStringList> custom;
};

QMutex& listsMutex()
{
    static QMutex mutex;
    return mutex;
}

Lists& lists()
{
    static Lists cached;
    return cached;
}

// Reads the user's entries, skipping one whose "Extension" is not a string or is blank. Different
// extensions can lead to one type, which is kept once. Runs with the mutex held, so nothing called
// from here may lock it again.
QStringList buildCustomTypes()
{
    QStringList types;
    const QVariantList entries
        = platform::UserDefaults::standard().objectForKey(QStringLiteral("PLMImportableTextTypes")).toList();
    for (const QVariant& entry : entries) {
        const QVariant extension = entry.toMap().value(QStringLiteral("Extension"));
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
    // Adds what the extensions resolve to on this machine, as the MIME database may use other
    // names than the list above. "rtfd" adds nothing, its type being there already; "spmd" adds
    // text/x-spmd.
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

// The program's own table wins over the MIME database, which is asked by name alone, so no file
// has to exist. An extension unknown to both still gets a distinct type: "abc" would become
// application/x-extension-abc, which lets a custom extension be matched later.
QString typeForFileExtension(const QString& extension)
{
    const QString lower = extension.toLower();
    for (const auto& [own, type] : ownTypes) {
        if (lower == QLatin1String(own))
            return QString::fromLatin1(type);
    }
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
    // Fetched before locking: the call takes the same non-recursive mutex and would deadlock under
    // the locker below.
    const QStringList custom = acceptableCustomPlainTextTypes();
    QMutexLocker locker(&listsMutex());
    if (!lists().text)
        lists().text = buildTextTypes(custom);
    return *lists().text;
}

void refresh()
{
    QMutexLocker locker(&listsMutex());
    // Both lists go together, since the full list contains the custom one.
    lists() = Lists {};
}

bool isAcceptableTextFile(const QString& path)
{
    // The suffix is what follows the last dot; a name without one is refused. "Draft.FOUNTAIN" is
    // accepted, as the lookup lower-cases it.
    const QString suffix = QFileInfo(path).suffix();
    return !suffix.isEmpty() && acceptableTextTypes().contains(typeForFileExtension(suffix));
}

} // namespace PLMAcceptableTextTypes
