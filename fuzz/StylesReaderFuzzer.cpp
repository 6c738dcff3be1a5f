// Mutated styles files ("Files/styles.xml") for the styles reader, and what it reads for the writer and a
// strict read again: no input may crash, hang or set off a sanitizer, and every style read is written.
#include "FuzzSupport.h"

#include "framework/styles/JXStylesManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const platform::XMLElement root = fuzzsupport::rootNamed(data, size, QLatin1String("Styles"));
    if (root.isNull())
        return 0;
    const JXStyleList styles = JXStylesManager::stylesFromXMLRepresentation(root);
    const JXStyleList reread = JXStylesManager::stylesFromXMLRepresentation(
        fuzzsupport::strictRoot(JXStylesManager::XMLDataFromStyles(styles)));
    if (reread.size() != styles.size())
        abort();
    return 0;
}
