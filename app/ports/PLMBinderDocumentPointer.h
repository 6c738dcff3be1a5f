#pragma once

// How every layer names a binder item without reading its class: the shared pointer and list that the ports
// take and return (the item itself is app/binder/PLMBinderDocument.h).

#include <QList>
#include <QMetaType>
#include <memory>

class PLMBinderDocument;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;
using PLMBinderDocumentList = QList<PLMBinderDocumentPointer>;

Q_DECLARE_METATYPE(PLMBinderDocumentPointer)
Q_DECLARE_METATYPE(PLMBinderDocumentList)
