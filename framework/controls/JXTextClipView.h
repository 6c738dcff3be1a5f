#pragma once

#include "framework/AppKitExport.h"

namespace platform {
class ScrollView;
}

// Text scroll views with a clip view kept on whole points. Qt lays widgets out on whole pixels already, so
// giving a scroll view this clip view only keeps its document view.
class JX_EXPORT JXTextClipView {
public:
    static void replaceClipViewWithRetinaFixForScrollView(platform::ScrollView* scrollView);
};
