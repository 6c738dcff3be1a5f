// Mutated template files (the XML description with the zipped project, or the older property list) and
// template descriptions in projects ("Settings/templateinfo.xml") for their readers: no input may crash, hang
// or set off a sanitizer.
#include "FuzzSupport.h"

#include "app/document/PLMTemplateXMLGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const PLMTemplateXMLGenerator& generator = PLMTemplateXMLGenerator::sharedInstance();
    const QString path = fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("Fuzz.plmtemplate"));
    QByteArray zipData;
    (void)generator.attributesForTemplateAtPath_zipData_localize(path, &zipData, false);
    fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("Fuzz.plum/Settings/templateinfo.xml"));
    (void)generator.templateAttributesForProjectAtPath(fuzzsupport::scratchFolder() + QStringLiteral("/Fuzz.plum"));
    return 0;
}
