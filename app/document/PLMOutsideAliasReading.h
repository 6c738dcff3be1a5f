#pragma once

#include "app/PlumenerExport.h"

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

    // Whether the files may be read: one question names those not answered yet; a file declined once
    // stays declined.
    bool mayReadFiles(const QStringList& targets);

private:
    QHash<QString, bool> m_answers;
};
