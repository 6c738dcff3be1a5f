#pragma once

#include "platform/text/AttributedString.h"

#include <QSharedData>
#include <vector>

namespace platform {

// The storage of an attributed string: the characters and the runs in order. Invariants: runs is empty
// exactly when the string is; runs[0].start is 0; starts increase strictly; neighbours differ.
struct AttributedString::Data : QSharedData {
    QString string;
    std::vector<AttributeRun> runs;
};

} // namespace platform
