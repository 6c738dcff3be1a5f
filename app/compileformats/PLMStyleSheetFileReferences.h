#pragma once

#include "app/PlumenerExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The local files a stylesheet names: every "url(...)" (fonts, backgrounds, "@import url(...)") and every
// "@import" string. The e-book converters read such files into the book, so a stylesheet that came with a
// received project could carry any file of this machine into it.
namespace PLMStyleSheetFileReferences {

struct Reference {
    qsizetype start = 0;
    qsizetype length = 0; // the whole "url(...)" or the "@import" string
    QStringList paths; // the local files it may name (relative names against the folder), canonical when they exist
};

// The references to local files; web and data addresses are none.
PLM_EXPORT QList<Reference> localFileReferences(const QString& css, const QString& folder);

// The existing files outside the allowed places that the stylesheet names, each once.
PLM_EXPORT QStringList filesOutside(
    const QString& css, const QString& folder, const std::function<bool(const QString& path)>& isInside);

// The stylesheet with every reference outside the allowed places left out ("none" in place of a url(),
// an empty string in place of an import) unless mayUse agrees to the list of those files (asked once, only
// when one of them exists).
PLM_EXPORT QString withOutsideReferencesChecked(const QString& css, const QString& folder,
    const std::function<bool(const QString& path)>& isInside,
    const std::function<bool(const QStringList& paths)>& mayUse);

} // namespace PLMStyleSheetFileReferences
