// Mutated keyed archives (as "binder.plumproj" of older projects holds) for the archive reader, beside the
// property-list target: no input may crash, hang or set off a sanitizer. A decoder for one class of the
// oldest binder reaches into its members, as the binder readers do.
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/PropertyList.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::optional<platform::KeyedUnarchiver> archive = platform::KeyedUnarchiver::fromData(bytes);
    if (!archive)
        return 0;
    archive->setClassDecoder(QStringLiteral("SGBinderItem"),
        [](platform::KeyedUnarchiver& unarchiver,
            const platform::KeyedUnarchiver::Object& object) -> std::optional<QVariant> {
            QVariantMap decoded;
            for (auto it = object.fields.cbegin(); it != object.fields.cend(); ++it) {
                const std::optional<QVariant> value = unarchiver.decodeObjectForKey(object, it.key());
                if (!value)
                    return std::nullopt;
                if (value->isValid())
                    decoded.insert(it.key(), *value);
            }
            return decoded;
        });
    archive->decodeTopLevelObjectForKey(QStringLiteral("FileTypeVersion"));
    archive->decodeRootObject();
    return 0;
}
