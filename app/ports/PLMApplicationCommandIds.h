#pragma once

#include <QString>

namespace plmcommand {

// The application's own commands that the rooms below the shell send through the application port (the start
// panel's tutorial, manual and video entries, its Quit button).
inline const QString terminatePlumener = QStringLiteral("terminatePlumener");
inline const QString openTutorial = QStringLiteral("openTutorial");
inline const QString resetTutorial = QStringLiteral("resetTutorial");
inline const QString showHelpManual = QStringLiteral("showHelpManual");
inline const QString goToVideoTutorials = QStringLiteral("goToVideoTutorials");

} // namespace plmcommand
