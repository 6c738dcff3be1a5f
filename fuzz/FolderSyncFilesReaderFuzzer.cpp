// Mutated folder sync settings files ("Settings/User/folder-sync.settings", from a received project) and names
// of files in the sync folder (any other program may have named them): no input may crash, hang or set off a
// sanitizer; settings read always write a file that reads, a name made from any title stays within the file
// system's 255 bytes, and plain text in the Windows code page always decodes.
#include "FuzzSupport.h"

#include "app/sync/PLMFolderSyncFileNames.h"
#include "app/sync/PLMFolderSyncTextEncoding.h"
#include "framework/foundation/JXXMLDictionaryDecoder.h"
#include "framework/foundation/JXXMLDictionaryEncoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString settings = fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("folder-sync.settings"));
    if (const std::optional<QVariantMap> read = JXXMLDictionaryDecoder::dictionaryFromFile(settings)) {
        const QString again = fuzzsupport::scratchFolder() + QStringLiteral("/again-folder-sync.settings");
        if (JXXMLDictionaryEncoder::writeDictionary_toFile_rootElementName(
                *read, again, QStringLiteral("FolderSyncSettings"))
            && !JXXMLDictionaryDecoder::dictionaryFromFile(again))
            abort();
    }

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString decoded = PLMFolderSyncTextEncoding::stringFromWindows1252Data(bytes);
    if (decoded.size() != bytes.size())
        abort();
    const QString name = QString::fromUtf8(bytes);
    const QMap<QString, qint64> map {{QStringLiteral("A"), 12}, {QStringLiteral("B"), 3}};
    std::optional<qint64> number;
    PLMFolderSyncFileNames::binderUniqueIDForFile_syncIDMap_mappedID(name, map, &number);
    for (const bool numbering : {false, true}) {
        PLMFolderSyncFileNames::titleForFile_usesFileNumbering(name, numbering);
        const QString made = PLMFolderSyncFileNames::filenameForTitle_number_index_total_numbering_extension(
            name, number.value_or(7), 41, 1200, numbering, QStringLiteral("rtf"));
        if (made.toUtf8().size() > 255 || made.contains(u'/'))
            abort();
    }
    return 0;
}
