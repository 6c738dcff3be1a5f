#pragma once

// The commands the text editor room answers, by id (the action name menus, toolbars and shortcuts send).

#include <QString>

namespace plmcommand {

// View > PDF Display.
inline const QString togglePDFPagesMode = QStringLiteral("togglePDFPagesMode");
inline const QString togglePDFContinuousMode = QStringLiteral("togglePDFContinuousMode");

} // namespace plmcommand
