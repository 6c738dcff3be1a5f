#pragma once

#include "app/PlumenerExport.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class PLMProjectPort;

// The "Copy to ... Again" entry of an editor's item menu: where items were last copied to, when that is
// another open project. Only the project window knows its recent destination folders, so the window installs
// the finder; without one (no window code loaded) the entry is left out.
namespace PLMCopyToProjectAgain {

struct Destination {
    QString title; // the destination package's file name
    // {"BinderUUID": the destination window's most recent folder, "Document": the project's identifier}
    QVariantMap representedObject;
};

using Finder = std::function<std::optional<Destination>(const PLMProjectPort* project)>;

PLM_EXPORT void setDestinationFinder(Finder finder);
// The last destination when it is another project than this one; nothing otherwise or without a finder.
PLM_EXPORT std::optional<Destination> destinationOtherThan(const PLMProjectPort* project);

} // namespace PLMCopyToProjectAgain
