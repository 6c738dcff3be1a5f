#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>

// A compile destination that is a folder. Only the types whose output can be a folder of the file's own name (a
// text with its pictures, an HTML page with its pictures and stylesheets, a LaTeX file with its pictures and
// support files) replace such a folder, and only one that holds their earlier output. Whatever else that folder
// holds (a file of the writer's, a folder) is no output of the type: it goes only when the writer says so.
class PLM_EXPORT PLMCompileFolderDestination {
public:
    PLMCompileFolderDestination(quint64 type, QString path);

    // Why the compile refuses the destination (empty: it does not, or no folder stands there). Asks first when
    // the folder holds what the type did not write there, naming it; a "Cancel" refuses.
    QString refusal() const;

    // What the folder holds beyond what the type writes into a folder of its output, by path inside it (a
    // folder's entries below it each named); empty when it holds only that.
    QStringList entriesTheTypeDidNotWrite() const;
    // Whether the type writes a folder of its output's name at all.
    bool typeMakesFolders() const;

private:
    bool isOwnTopLevelEntry(const QString& name, bool isFolder) const;
    QString refusalText() const;

    quint64 m_type;
    QString m_path;
};
