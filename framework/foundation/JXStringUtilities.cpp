#include "JXStringUtilities.h"

#include <QUuid>

namespace JXStringUtilities {

QString uniqueString()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace JXStringUtilities
