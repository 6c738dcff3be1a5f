#include "JXRandom.h"

#include <QRandomGenerator>
#include <QSet>
#include <atomic>
#include <cstdlib>

namespace jxrandom {
std::atomic<bool> seeded {false};
} // namespace jxrandom

void JXSeedRandomNumbersIfNecessary()
{
    if (jxrandom::seeded.exchange(true))
        return;
    ::srandom(QRandomGenerator::system()->generate());
}

void JXSeedRandomNumbers(unsigned seed)
{
    jxrandom::seeded.store(true);
    ::srandom(seed);
}

double JXRandomFraction()
{
    JXSeedRandomNumbersIfNecessary();
    return double(::random()) / 2147483647.0;
}

qint64 JXRandomInteger(qint64 low, qint64 high)
{
    if (high <= low)
        return low;
    JXSeedRandomNumbersIfNecessary();
    const quint64 span = quint64(high) - quint64(low) + 1; // 0 only for the whole 64-bit range
    const quint64 drawn = quint64(::random());
    return qint64(quint64(low) + (span == 0 ? drawn : drawn % span));
}

platform::IndexSet JXRandomIndexes(qint64 low, qint64 high, qint64 count)
{
    if (high <= low)
        return {low};
    JXSeedRandomNumbersIfNecessary();
    if (quint64(count) >= quint64(high) - quint64(low) + 1 && count > 0)
        return platform::IndexSet::range(low, high - low + 1);
    platform::IndexSet indexes;
    for (qint64 i = 0; i < count; ++i) {
        qint64 index = JXRandomInteger(low, high);
        while (indexes.contains(index))
            index = JXRandomInteger(low, high);
        indexes.add(index);
    }
    return indexes;
}

QList<qint64> JXRandomNumbersFromRange(qint64 location, qint64 length)
{
    QList<qint64> numbers;
    QSet<qint64> drawn;
    numbers.reserve(length > 0 ? length : 0);
    for (qint64 i = 0; i < length; ++i) {
        qint64 value = JXRandomInteger(location, location + length - 1);
        while (drawn.contains(value))
            value = JXRandomInteger(location, location + length - 1);
        drawn.insert(value);
        numbers.append(value);
    }
    return numbers;
}
