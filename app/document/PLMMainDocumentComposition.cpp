// The project's composition mode, made on first use by the maker the program installs.
#include "app/document/PLMMainDocument.h"

#include "app/document/PLMCompositionMode.h"

PLMCompositionMode* compositionModeOfDocument(const PLMProjectPort& document)
{
    return document.compositionModeIfMade();
}

PLMCompositionMode* PLMMainDocument::compositionMode()
{
    if (!m_compositionMode && compositionModeMaker())
        m_compositionMode = compositionModeMaker()(*this);
    return m_compositionMode.get();
}
