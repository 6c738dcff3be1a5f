// Mutated e-book stylesheets, as a received project's compile format brings them: the files their url()s and
// imports name (escapes, quotes and addresses decoded) and the stylesheet with them left out may not crash,
// hang or set off a sanitizer.
#include "FuzzSupport.h"

#include "app/compileformats/PLMStyleSheetFileReferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString css = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString folder = fuzzsupport::scratchFolder();
    const auto nothingInside = [](const QString&) { return false; };
    (void)PLMStyleSheetFileReferences::localFileReferences(css, folder).size();
    (void)PLMStyleSheetFileReferences::withOutsideReferencesChecked(css, folder, nothingInside, [](const QStringList&) {
        return false;
    }).size();
    return 0;
}
