/*
 * Builds one fixed palette of forty colours and hands the same list to every caller. The first
 * call runs the initialiser, which turns a table of red, green and blue fractions into QColor
 * values; later calls return a reference to the finished list without building or copying
 * anything. The reference stays usable until the program's static objects are destroyed.
 */
#include "app/metadata/PLMColorAdditions.h"

namespace PLMColorAdditions {

const QList<QColor>& keywordColors()
{
    // Four bands of ten hues, from light to muted.
    static const QList<QColor> colors = [] {
        // Row order is part of the contract, because a colour is picked by its position: row 0
        // opens the light band, row 10 the next one. Moving a row changes which keyword gets which
        // colour.
        static constexpr float components[40][3] = {
            {0.96f, 0.73f, 0.99f},
            {0.80f, 0.73f, 0.99f},
            {0.71f, 0.80f, 0.99f},
            {0.64f, 0.89f, 0.95f},
            {0.64f, 0.95f, 0.84f},
            {0.75f, 0.94f, 0.64f},
            {0.89f, 0.94f, 0.64f},
            {1.00f, 0.95f, 0.66f},
            {1.00f, 0.84f, 0.71f},
            {1.00f, 0.73f, 0.71f},
            {0.94f, 0.54f, 0.99f},
            {0.67f, 0.55f, 0.99f},
            {0.51f, 0.67f, 0.99f},
            {0.40f, 0.87f, 0.96f},
            {0.32f, 0.93f, 0.72f},
            {0.56f, 0.87f, 0.37f},
            {0.76f, 0.88f, 0.24f},
            {1.00f, 0.86f, 0.16f},
            {1.00f, 0.65f, 0.38f},
            {1.00f, 0.47f, 0.42f},
            {0.79f, 0.39f, 0.84f},
            {0.53f, 0.42f, 0.78f},
            {0.33f, 0.49f, 0.83f},
            {0.11f, 0.66f, 0.78f},
            {0.15f, 0.69f, 0.49f},
            {0.32f, 0.65f, 0.15f},
            {0.56f, 0.68f, 0.14f},
            {0.81f, 0.69f, 0.12f},
            {0.82f, 0.41f, 0.11f},
            {0.81f, 0.31f, 0.27f},
            {0.80f, 0.65f, 0.82f},
            {0.69f, 0.64f, 0.81f},
            {0.56f, 0.65f, 0.84f},
            {0.56f, 0.76f, 0.80f},
            {0.54f, 0.80f, 0.71f},
            {0.65f, 0.76f, 0.59f},
            {0.77f, 0.80f, 0.60f},
            {0.86f, 0.81f, 0.53f},
            {0.86f, 0.73f, 0.63f},
            {0.85f, 0.54f, 0.51f},
        };
        QList<QColor> list;
        // fromRgbF takes fractions from 0 to 1 and leaves alpha at its default of 1.
        for (const auto& rgb : components)
            list.append(QColor::fromRgbF(rgb[0], rgb[1], rgb[2]));
        return list;
    }();
    return colors;
}

} // namespace PLMColorAdditions
