// The saving part's own answers: where a package keeps its index file, beside the index that names it.

#include "app/ports/PLMProjectSavingPort.h"

#include "app/projectfiles/PLMProjectIndex.h"
#include "framework/foundation/JXFileManagerAdditions.h"
#include <QFileInfo>

QString PLMProjectSavingPort::plumXMLPathForProjectPath(const QString& projectPath)
{
    return PLMProjectIndex::plumXMLPathForProjectPath(projectPath);
}

QString PLMProjectSavingPort::firstExistingPlumXMLFileForProjectPath(const QString& projectPath)
{
    const QString expected = plumXMLPathForProjectPath(projectPath);
    if (QFileInfo(expected).isFile())
        return expected;
    const auto others = JXFileManagerAdditions::pathsSortedByDateForContentsOfType_atPath_ascending(
        QStringLiteral("plumx"), projectPath, false);
    if (!others || others->isEmpty())
        return QString();
    return others->first();
}
