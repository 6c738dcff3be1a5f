#pragma once

#include "platform/PlatformExport.h"

#include <QString>

namespace platform {

// A folder whose files must stay inside it, such as the package of an open project, which may have come from
// anyone. While a ConfinedFolder object lives, the platform's file readers (readFileContents and the readers
// built on it) refuse a path that lies inside the folder as written but outside it once symbolic links are
// resolved, and writeDataToFileAtomically refuses to write into a folder that resolves outside it. A link
// that resolves inside the folder is followed as usual. Folders may be confined by several objects at once
// (they count), also from several threads.
class PLM_PLATFORM_EXPORT ConfinedFolder {
public:
    explicit ConfinedFolder(const QString& folder);
    ~ConfinedFolder();
    ConfinedFolder(const ConfinedFolder&) = delete;
    ConfinedFolder& operator=(const ConfinedFolder&) = delete;

    const QString& folder() const { return m_folder; }

private:
    QString m_folder;
};

// Whether the path stays inside every confined folder that holds it as written (true when none does). With
// resolveLastComponent false only the folder the path names an entry of is resolved, as for a file that a
// write replaces rather than follows. Components that do not exist yet resolve as written.
PLM_PLATFORM_EXPORT bool pathStaysInsideConfinedFolders(const QString& path, bool resolveLastComponent = true);

} // namespace platform
