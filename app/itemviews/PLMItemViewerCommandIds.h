#pragma once

#include <QString>

namespace plmcommand {

// The commands the item viewers (quick reference and copyholder) answer, by id (the action name menus,
// toolbars and shortcuts send). The PDF display commands are the text editor room's.

// The shown item: its format, links, outside editors, the binder and collections.
inline const QString openInExternalEditor = QStringLiteral("openInExternalEditor");

// The viewer's history.
inline const QString clearNavigationHistory = QStringLiteral("clearNavigationHistory");

// PDFs and media.
inline const QString togglePDFViewAutoScales = QStringLiteral("togglePDFViewAutoScales");
inline const QString makePDFViewActualSize = QStringLiteral("makePDFViewActualSize");
inline const QString sizePDFViewToFit = QStringLiteral("sizePDFViewToFit");
inline const QString toggleBacktrack = QStringLiteral("toggleBacktrack");
inline const QString playOrPauseMedia = QStringLiteral("playOrPauseMedia");
inline const QString stepMediaBackward = QStringLiteral("stepMediaBackward");
inline const QString stepMediaForward = QStringLiteral("stepMediaForward");

// The copyholder: its neighbours, and the item in a panel or Quick Look.
inline const QString openInQuickLook = QStringLiteral("openInQuickLook");

} // namespace plmcommand
