// Mutated checksum tables ("docs.checksum": a line per file, its name, "=" and its digest), read the way an
// opening reads them into its table of strings: no input may crash, hang or set off a sanitizer, and the table
// holds exactly what the general reader of such lines reads (a line with more than one "=" is skipped, one
// without any is a name with an empty value, the last of repeated names wins).
#include "FuzzSupport.h"

#include "framework/foundation/JXDictionaryAdditions.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QHash<QString, QString> table
        = JXDictionaryAdditions::stringTableFromStringDividedByEqualSignsAndNewlines(text);
    const QVariantMap expected = JXDictionaryAdditions::dictionaryFromStringDividedByEqualSignsAndNewlines(text);
    if (table.size() != expected.size())
        std::abort();
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto found = table.constFind(it.key());
        if (found == table.cend() || *found != it.value().toString())
            std::abort();
    }
    return 0;
}
