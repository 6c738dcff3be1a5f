#pragma once

#include "app/PlumenerExport.h"

class PLMProjectPort;
class PLMProjectDisplayOptions;

// The project's display options (text checking, vertical layout, where label colours, status stamps and
// card numbers show); for the views that read or change them. The project's metadata models
// (PLMProjectMetadataModels, owned by the document) implement it; a caller holding a project takes this part
// with of().
class PLM_EXPORT PLMProjectDisplayOptionsPort {
public:
    virtual ~PLMProjectDisplayOptionsPort();

    // This part of a project (null for null).
    static PLMProjectDisplayOptionsPort& of(PLMProjectPort& project);
    static const PLMProjectDisplayOptionsPort& of(const PLMProjectPort& project);
    static PLMProjectDisplayOptionsPort* of(PLMProjectPort* project);
    static const PLMProjectDisplayOptionsPort* of(const PLMProjectPort* project);

    virtual PLMProjectDisplayOptions& projectDisplayOptions() = 0;
    virtual const PLMProjectDisplayOptions& projectDisplayOptions() const = 0;
};
