#pragma once

#include <QtGlobal>

namespace platform {

// How an edit or a completion list ended: the text movement of the key that ended it (the platform's values).
enum TextMovement : qint64 {
    OtherTextMovement = 0,
    ReturnTextMovement = 0x10,
    TabTextMovement = 0x11,
    BacktabTextMovement = 0x12,
    CancelTextMovement = 0x17,
};

} // namespace platform
