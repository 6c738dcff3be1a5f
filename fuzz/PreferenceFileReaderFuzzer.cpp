// Mutated preference and theme files (property lists from elsewhere, older ones with archived colours and
// fonts): no input may crash, hang or set off a sanitizer while its values are read into the stored forms,
// and what comes out is a property list the preferences can store.
#include "app/preferences/PLMPreferenceFiles.h"
#include "platform/foundation/PropertyList.h"

#include <QByteArray>
#include <QVariantMap>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::optional<QVariant> read = platform::readPropertyList(bytes);
    if (!read || read->typeId() != QMetaType::QVariantMap)
        return 0;
    const QVariantMap preferences = read->toMap();
    for (auto it = preferences.cbegin(); it != preferences.cend(); ++it) {
        const QVariant value = PLMPreferenceFiles::valueInStoredForm(it.key(), it.value());
        if (!platform::canonicalPropertyList(value))
            abort();
    }
    return 0;
}
