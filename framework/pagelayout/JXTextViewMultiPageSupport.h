#pragma once

#include "framework/AppKitExport.h"

// Hooks a page text view adopts to hear that it became a page of a page layout view, or is about to leave
// one. The page view sends them to every page text view that adopts this interface.
class JX_EXPORT JXTextViewMultiPageSupport {
public:
    virtual ~JXTextViewMultiPageSupport() = default;
    // Right after the view became a page.
    virtual void didAddAsPage() { }
    // Right before the page view takes it away.
    virtual void willRemoveFromPageView() { }
};
