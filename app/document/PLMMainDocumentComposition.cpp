// The composition mode a project has made (made on first use by PLMProjectObjects).
#include "app/document/PLMMainDocument.h"

#include "app/document/PLMCompositionMode.h"

PLMCompositionMode* compositionModeOfDocument(const PLMProjectPort& document)
{
    return PLMProjectObjectsPort::of(document).compositionModeIfMade();
}
