#pragma once

#include <QString>

namespace plmcommand {

// The view commands that the panes, the composition window, the scratchpad and the project window each
// answer for their own views: text zoom (the zoom menu's items carry the percentage as their tag) and moving
// the focus to the next view.
inline const QString zoomIn = QStringLiteral("zoomIn");
inline const QString zoomOut = QStringLiteral("zoomOut");
inline const QString scaleTextView = QStringLiteral("scaleTextView");
inline const QString navigateToNextView = QStringLiteral("navigateToNextView");

} // namespace plmcommand
