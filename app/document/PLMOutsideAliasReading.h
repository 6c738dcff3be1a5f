#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMProjectPortTypes.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The content file of a research item may be a link to a file outside the package: a received project could
// so make the program read any file of this computer as a web page or a PDF. Such a file is read only after
// the writer agreed to it by name; the answer holds for the rest of the session of the project.
class PLM_EXPORT PLMOutsideAliasReading {
public:
    // The canonical path of the file the content path leads to when that lies outside the package; empty
    // for a file inside it and for a link to nothing.
    static QString outsideTargetOfContentPath(const QString& contentPath, const QString& projectPath);
    // Media imported as an alias: the content file is a symbolic link to a file outside the package. When the
    // link's target moved with the project (an upward walk from the project's folder finds the same relative
    // place) or lies somewhere below the project's folder under its own name, that file is answered and
    // remembered in the item; otherwise the content path itself.
    static QString resolvedAliasPath(
        const PLMBinderDocumentPointer& item, const QString& contentPath, const QString& projectPath);

    // Whether the files may be read: one question names those not answered yet; a file declined once
    // stays declined.
    bool mayReadFiles(const QStringList& targets);

private:
    QHash<QString, bool> m_answers;
};
