#pragma once

// The binder items a compile works over and the project it reads them from, as the compile's owners name
// them in their declarations.

#include <QList>
#include <memory>

class PLMBinderDocument;
class PLMBinderTree;
class PLMProjectPort;
using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;
