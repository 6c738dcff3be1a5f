#pragma once

// The style sheets HTML and e-book output write beside their pages, one file a sheet.

#include "app/PlumenerExport.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace PLMCompileStylesheetFiles {

// The subpath ("css/" and a name) of the file in the "css" folder beside basePath that holds exactly this
// sheet; when none does, the sheet is written to a new "stylesheet.css" there by write. None when the folder
// cannot be made or the sheet not written.
PLM_EXPORT std::optional<QString> stylesheetSubPath(const QString& css, const QString& basePath,
    const std::function<bool(const QByteArray& data, const QString& path)>& write);

} // namespace PLMCompileStylesheetFiles
