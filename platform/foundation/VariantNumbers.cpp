/*
 * Classifies a QVariant by the type it holds, without trying a conversion, so the string "42" is
 * not a number here.
 */
#include "VariantNumbers.h"

namespace platform {

bool isNumberVariant(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isFloatingPointVariant(const QVariant& value)
{
    const int type = value.metaType().id();
    // Narrower than isNumberVariant: an integer or boolean passes there but not here.
    return type == QMetaType::Double || type == QMetaType::Float;
}

} // namespace platform
