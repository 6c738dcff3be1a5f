#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

class JXBaseTextView;
class QWidget;

// The copyholder docked in an editor pane, as the pane asks it: the item it shows, whether the keyboard
// focus is inside it, and its text view.
class PLM_EXPORT PLMDockedCopyholder {
public:
    virtual ~PLMDockedCopyholder();

    virtual PLMBinderDocumentPointer binderDocument() const = 0;
    virtual void setBinderDocument(const PLMBinderDocumentPointer& item) = 0;
    virtual bool hasFocus() const = 0;
    // Its text view while it shows a text, else null.
    virtual JXBaseTextView* textView() const = 0;
    // The view that takes the focus for what it shows.
    virtual QWidget* currentView() const = 0;
};
