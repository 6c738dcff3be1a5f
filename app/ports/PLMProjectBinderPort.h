#pragma once

#include "app/PlumenerExport.h"

class PLMBinderTree;
class PLMProjectPort;

// The project's binder, the tree of its items the document owns; for the views and engines that walk,
// select or change the binder.
// The project's items (PLMProjectItems, which the project document owns and which holds the tree) implement
// it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectBinderPort {
public:
    virtual ~PLMProjectBinderPort();

    // This part of a project (null for null).
    static PLMProjectBinderPort& of(PLMProjectPort& project);
    static const PLMProjectBinderPort& of(const PLMProjectPort& project);
    static PLMProjectBinderPort* of(PLMProjectPort* project);
    static const PLMProjectBinderPort* of(const PLMProjectPort* project);

    // The project's binder (with a window, the binder's controller that is it); null once the project closed.
    virtual PLMBinderTree* binderController() const = 0;
};
