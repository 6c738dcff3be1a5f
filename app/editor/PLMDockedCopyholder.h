#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"

#include <QtGlobal>

class JXBaseTextView;
class QWidget;

// The copyholder docked in an editor pane, as the pane asks it: the item it shows, whether the keyboard
// focus is inside it, its text view and its place beside the editor.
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
    // The whole copyholder inside the editor (none when it has no view of its own): the keyboard focus in it
    // is not the editor's.
    virtual QWidget* view() const { return nullptr; }
    // Its place beside the editor: 0 top, 1 bottom, 2 left, 3 right (a copyholder that cannot move stays on top).
    virtual qint64 position() const { return 0; }
    virtual void setPosition(qint64 position) { Q_UNUSED(position); }
    // Whether it shows a snapshot compared with the current text.
    virtual bool isDisplayingSnapshot() const { return false; }
    // Puts the title in its header bar into editing.
    virtual void editTitle() { }
};
