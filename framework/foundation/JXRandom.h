#pragma once

#include "framework/AppKitExport.h"
#include "platform/foundation/IndexSet.h"

#include <QList>

// Random numbers from the C library's random() generator, seeded once per process from the system's
// cryptographic source.
JX_EXPORT void JXSeedRandomNumbersIfNecessary();
// A fixed seed, so that a run can be repeated (tests); later draws follow from it.
JX_EXPORT void JXSeedRandomNumbers(unsigned seed);
// From 0 to 1, both included.
JX_EXPORT double JXRandomFraction();
// From low to high, both included; low when high is not greater (without drawing).
JX_EXPORT qint64 JXRandomInteger(qint64 low, qint64 high);
// count distinct indexes from low to high; all of them when count covers the range; {low} when high is
// not greater than low.
JX_EXPORT platform::IndexSet JXRandomIndexes(qint64 low, qint64 high, qint64 count);
// Every integer of the range once, in random order.
JX_EXPORT QList<qint64> JXRandomNumbersFromRange(qint64 location, qint64 length);
