// The project document the document controller opens and creates projects in.

#include "app/document/PLMMainDocument.h"

std::shared_ptr<platform::Document> PLMProjectPort::makeProjectDocument()
{
    return std::make_shared<PLMMainDocument>();
}
