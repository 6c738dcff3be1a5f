#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>
#include <QUrl>

// The warning that DOC and ODT files are written poorly without LibreOffice, shown before a compile or an
// export writes them and before files are imported as such.
namespace PLMConverterWarning {

// Shows it (suppressible) when LibreOffice is missing and one of the files is DOC or ODT: false for Cancel or
// the site button, true otherwise.
PLM_EXPORT bool showConverterWarningIfNecessary(const QString& okTitle, const QStringList& fileNames);
// The same with its own explanation under the message and the page its site button opens.
PLM_EXPORT bool showConverterWarningIfNecessary(
    const QString& okTitle, const QStringList& fileNames, const QString& informativeText, const QUrl& site);

} // namespace PLMConverterWarning
