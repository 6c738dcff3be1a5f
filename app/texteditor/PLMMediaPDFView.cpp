/*
 * Translates the framework PDF view's change events into the interface's own and hands them to the
 * owner's callback, if one is set.
 */
#include "app/texteditor/PLMMediaPDFView.h"

PLMMediaPDFView::PLMMediaPDFView(QWidget* parent)
    : JXPDFView(parent)
{
}

void PLMMediaPDFView::viewDidChange(ViewChange change)
{
    if (!didChange)
        return;
    // There is no default case, so a value not listed here reports nothing; a new ViewChange needs
    // its own case.
    switch (change) {
    case ViewChange::Page:
        didChange(Change::Page);
        break;
    case ViewChange::Scale:
        didChange(Change::Scale);
        break;
    case ViewChange::AutoScale:
        didChange(Change::AutoScale);
        break;
    case ViewChange::DisplayMode:
        didChange(Change::DisplayMode);
        break;
    }
}
