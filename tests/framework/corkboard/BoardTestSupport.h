#pragma once

// The boards the corkboard view's tests show: in a scroll view of a given visible size, or filling a window.

#include "framework/corkboard/JXCorkboardView.h"
#include "platform/appkit/ScrollView.h"
#include "platform/text/AttributeNames.h"

#include <QFont>
#include <QVBoxLayout>
#include <QWidget>

namespace boardtest {

// The board as the document view of a scroll view without scroll bars or frame, shown (offscreen) so that its
// visible area is the size: hidden widgets defer their resize events.
inline void showWithoutScrollers(platform::ScrollView& scrollView, JXCorkboardView* view, QSize visible)
{
    scrollView.setFrameShape(QFrame::NoFrame);
    scrollView.setHasVerticalScroller(false);
    scrollView.setHasHorizontalScroller(false);
    scrollView.resize(visible);
    scrollView.setDocumentView(view);
    scrollView.show();
}

// The board as the document view of a frameless scroll view that fills the window.
inline void fillWindow(QWidget& window, platform::ScrollView* scrollView, JXCorkboardView* view)
{
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollView);
    scrollView->setFrameShape(QFrame::NoFrame);
    scrollView->setDocumentView(view);
}

// Fonts of 10 points for the texts and the titles: whichever face the system picks, the title band keeps its
// minimum of 26.
inline void useTenPointFonts(JXCorkboardView& view, bool imageTitles = true)
{
    platform::Attributes font;
    font.insert(platform::FontAttributeName, QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    view.setTextAttributes(font);
    view.setTextTitleAttributes(font);
    if (imageTitles)
        view.setImageTitleAttributes(font);
}

} // namespace boardtest
