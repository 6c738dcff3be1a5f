#pragma once

#include <QString>

// The ids of the menus' commands the composition window performs for the text it shows: the mode and the
// text's display (the other views that show text answer them too).
namespace plmcommand {

inline const QString toggleFullScreenCompositionMode = QStringLiteral("toggleFullScreenCompositionMode");
inline const QString changeTextMode = QStringLiteral("changeTextMode");
inline const QString toggleLineNumbers = QStringLiteral("toggleLineNumbers");
inline const QString toggleLineNumbersInFives = QStringLiteral("toggleLineNumbersInFives");
inline const QString toggleWrapToPage = QStringLiteral("toggleWrapToPage");
inline const QString toggleTwoUp = QStringLiteral("toggleTwoUp");
inline const QString scrollToNextPage = QStringLiteral("scrollToNextPage");
inline const QString scrollToPreviousPage = QStringLiteral("scrollToPreviousPage");
inline const QString toggleHighlightTextSelection = QStringLiteral("toggleHighlightTextSelection");

} // namespace plmcommand
