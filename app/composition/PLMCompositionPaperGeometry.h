#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QVariant>

#include <optional>

// The arithmetic of composition mode's paper and strip, in points of the composition screen (W × H). Paper
// positions are codes: 0 against the left (top) edge, 1 centred on the line one third across (two thirds up),
// 2 centred, 3 centred on the line two thirds across (one third up), 4 against the right (bottom) edge; any
// other code behaves as 2. Vertical places are measured upwards from the bottom of the screen. Rounding is to
// the nearest whole number, halves away from zero.
struct PLM_EXPORT PLMCompositionPaperGeometry {
    static constexpr double minimumPaperWidth = 400;
    static constexpr double minimumPaperHeight = 36;

    static qint64 normalizedPositionCode(qint64 code);
    // A stored code: absent reads as the fallback; anything that is no whole number, or one outside 0-4, as 2.
    static qint64 positionCodeFromStoredValue(const QVariant& stored, qint64 fallback = 0);
    // A stored size: none for an absent value or one that is no number.
    static std::optional<double> sizeFromStoredValue(const QVariant& stored);

    // The paper's size on a screen of the given extent: the request limited to the screen, rounded, made even.
    static double paperExtent(double requested, double screenExtent);
    // The left edge of a paper w wide (x) and the bottom edge of one h high (y), rounded and kept on the screen.
    static double horizontalOrigin(qint64 code, double screenWidth, double paperWidth);
    static double verticalOrigin(qint64 code, double screenHeight, double paperHeight);
    // What the project keeps for a request: the request truncated while below the screen's extent, else -1.
    static qint64 storedExtent(double requested, double screenExtent);
    // The default height of the preferences, on a scale from 36 to 1000 stretched to the screen's height.
    static double defaultPaperHeight(double preference, double screenHeight);
};

// How many of the strip's buttons (in their order) fit beside the text-mode tabs, which keep 250 points.
struct PLM_EXPORT PLMCompositionStripFit {
    static constexpr double textTabsRoom = 250;
    qsizetype count = 0;
    double holderWidth = 0;

    static PLMCompositionStripFit fitButtons(const QList<double>& buttonWidths, double availableWidth);
    bool operator==(const PLMCompositionStripFit&) const = default;
};
