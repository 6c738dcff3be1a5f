// Another project's package as the project import reads it before anything is copied: its version file and
// its index's binder, whose identifiers become folder names only in the UUID form. No input may crash, hang
// or set off a sanitizer, and no name that passes may climb out of the package.
#include "FuzzSupport.h"

#include "app/import/PLMProjectPackageCopy.h"
#include "app/projectfiles/PLMProjectIndex.h"
#include "platform/foundation/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const std::optional<qint64> version = PLMProjectPackageCopy::versionNumberFromVersionFileData(bytes);
        version && (*version < 0 || *version > 999999999))
        abort();
    const platform::XMLElement root = fuzzsupport::rootNamed(data, size, QLatin1String("PlumenerProject"));
    if (root.isNull())
        return 0;
    try {
        const std::optional<PLMBinderDocumentList> items
            = PLMProjectIndex::binderContentsFromPlumenerProjectXMLElement(root);
        for (const PLMBinderDocumentPointer& item :
            PLMBinderDocument::allBinderDocumentsWithDescendantsFromArray(items.value_or(PLMBinderDocumentList()))) {
            const QString uuid = item->uniqueID();
            if (PLMProjectPackageCopy::isUniqueIDName(uuid)
                && (uuid.contains(u'/') || uuid.contains(u'.') || uuid.size() != 36))
                abort();
        }
    } catch (const platform::Exception&) {
        return 0; // corrupt data: the import offers the recovery
    }
    return 0;
}
