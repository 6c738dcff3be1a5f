#pragma once

// The words of the snapshot benchmarks' texts: a small vocabulary drawn by the generator, a sentence every
// fifteen words.

#include <QString>
#include <QStringList>
#include <random>

namespace benchsnapshots {

inline QString words(std::mt19937& random, int count)
{
    static const QStringList vocabulary {QStringLiteral("storm"), QStringLiteral("night"), QStringLiteral("the"),
        QStringLiteral("lantern"), QStringLiteral("harbour"), QStringLiteral("whispered"), QStringLiteral("and"),
        QStringLiteral("cold"), QStringLiteral("door"), QStringLiteral("waited")};
    QString text;
    for (int i = 0; i < count; ++i) {
        text += vocabulary.at(random() % vocabulary.size());
        text += (i % 15 == 14) ? QStringLiteral(".\n") : QStringLiteral(" ");
    }
    return text;
}

} // namespace benchsnapshots
