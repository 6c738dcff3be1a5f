#pragma once

#include <QString>

namespace plmcommand {

// The commands the text editor room answers, by id (the action name menus, toolbars and shortcuts send).

// View > PDF Display.
inline const QString togglePDFPagesMode = QStringLiteral("togglePDFPagesMode");
inline const QString togglePDFContinuousMode = QStringLiteral("togglePDFContinuousMode");

} // namespace plmcommand
