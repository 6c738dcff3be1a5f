// Mutated older compile settings (property lists of the previous edition, with archived fonts, colours and
// text attributes) for their conversion into a compile format, which is then written as a format file, and
// into project compile settings. No input may crash, hang or set off a sanitizer.
#include "FuzzSupport.h"

#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/legacy/PLMLegacyCompileFormatConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzzsupport::writtenToScratchFile(
        data, size, QStringLiteral("Book.plum/Settings/LegacyCompile/2/compile.plist"));
    if (path.isEmpty())
        return 0;
    const PLMLegacyCompileFormatConverter& converter = PLMLegacyCompileFormatConverter::sharedInstance();
    PLMCompileFormatDataManager manager;
    manager.setFormatCompileOptions(converter.compileFormatSettingsFromLegacySettingsPropertyListAtPath(path));
    manager.xmlData();
    converter.projectCompileSettingsByAddingLegacySettingsPropertyListAtPath_toProjectCompileSettings_binderIDToUUIDMap(
        path, QVariantMap(), {{3, QStringLiteral("UUID-3")}});
    return 0;
}
