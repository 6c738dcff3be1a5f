// Mutated project UI states ("Settings/ui-common.xml") for their reader, and what it reads for the writer: no
// input may crash, hang or set off a sanitizer, and what was read always writes XML that reads.
#include "FuzzSupport.h"

#include "app/document/PLMCrossPlatformUIStates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString project = fuzzsupport::scratchFolder() + QStringLiteral("/Fuzz.plum");
    if (fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("Fuzz.plum/Settings/ui-common.xml")).isEmpty())
        return 0;
    PLMCrossPlatformUIStates states;
    states.loadSettingsFromProjectAtPath_isNewProject(project, false);
    fuzzsupport::strictRoot(states.XMLDataOfSettings());
    return 0;
}
