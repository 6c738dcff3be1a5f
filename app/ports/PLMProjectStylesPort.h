#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QStringList>

class PLMProjectPort;
class PLMProgressPanel;

// The project's own side of its styles: styles imported from elsewhere, the progress panel of the updates
// that bring every text of the project up to date with a redefined or deleted style, and the items that carry
// styles.
// The project's styles object implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectStylesPort {
public:
    virtual ~PLMProjectStylesPort();

    // This part of a project (null for null).
    static PLMProjectStylesPort& of(PLMProjectPort& project);
    static const PLMProjectStylesPort& of(const PLMProjectPort& project);
    static PLMProjectStylesPort* of(PLMProjectPort* project);
    static const PLMProjectStylesPort* of(const PLMProjectPort* project);

    // Imports the styles of a package or document (the project itself and no path: nothing).
    virtual void importStylesFromPath(const QString& path) = 0;
    // The progress panel of project-wide style updates (null before the first).
    virtual PLMProgressPanel* stylesUpdatePanel() const = 0;

    // The items whose main text (text-like items) or notes carry any style; a closed item counts only when
    // one of its styles files exists and is not empty.
    virtual QStringList uniqueIDsOfAllBinderDocumentsWithStyles() = 0;
};
