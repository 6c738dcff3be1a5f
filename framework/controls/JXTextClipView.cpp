#include "JXTextClipView.h"

#include "platform/appkit/ScrollView.h"

void JXTextClipView::replaceClipViewWithRetinaFixForScrollView(platform::ScrollView* scrollView)
{
    // The document view stays where it is: nothing else changes.
    (void)scrollView;
}
