#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMSearchIndexStrings.h"

#include <QString>

class PLMProjectPort;
class PLMBinderDocument;
class PLMProgressPanel;

using PLMBinderDocumentPointer = std::shared_ptr<PLMBinderDocument>;

// The project's search strings by item UUID, and the panel their rebuilds show; for search, the search index
// and imports.
// The project document implements it; a caller holding a project takes this part with of().
class PLM_EXPORT PLMProjectSearchStringsPort {
public:
    virtual ~PLMProjectSearchStringsPort();

    // This part of a project (null for null).
    static PLMProjectSearchStringsPort& of(PLMProjectPort& project);
    static const PLMProjectSearchStringsPort& of(const PLMProjectPort& project);
    static PLMProjectSearchStringsPort* of(PLMProjectPort* project);
    static const PLMProjectSearchStringsPort* of(const PLMProjectPort* project);

    // Search strings by item UUID.
    // The project's strings file is read on another thread while the project opens; the table takes its
    // contents at the first use of any of these (or when the open has settled), whichever comes first.
    virtual const PLMSearchIndexStringsTable& searchIndexStrings() const = 0;
    virtual PLMSearchIndexStringsTable& mutableSearchIndexStrings() = 0;

    // The item's strings with a new title (not a change of the project).
    virtual void updateSearchIndexStringsWithNewTitle_forBinderDocument(
        const QString& title, const PLMBinderDocumentPointer& item)
        = 0;

    // The panel of search-string rebuilds (null until one was shown).
    virtual PLMProgressPanel* syncSearchStringsPanel() const = 0;
};
