#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/PDFDocument.h"

#include <QColor>
#include <QString>
#include <functional>
#include <optional>

class JXTextCommentsView;

namespace platform {
class TextView;
}

// What a text view's delegate may tell the Find panel. Every answer is optional.
class JX_EXPORT JXTextViewDelegateFinding {
public:
    virtual ~JXTextViewDelegateFinding() = default;
    // The comments margin searched after the text (nullptr: none).
    virtual JXTextCommentsView* commentsViewForTextView(platform::TextView& textView) { return nullptr; }
    // The colour of text a replacement inserts (invalid: left as it was).
    virtual QColor findAndReplaceTextColorForTextView(platform::TextView& textView) { return QColor(); }
};

// A PDF view the Find panel can search: it keeps a current selection the panel moves from hit to hit.
class JX_EXPORT JXFindPanelPDFSearching {
public:
    virtual ~JXFindPanelPDFSearching() = default;
    virtual platform::PDFDocument* findDocument() const = 0;
    virtual std::optional<platform::PDFSelection> currentFindSelection() const = 0;
    // Selects the hit and shows its page; animated where the view can.
    virtual void setCurrentFindSelection(const platform::PDFSelection& selection, bool animate) = 0;
    // The text of the current selection (empty without one).
    virtual QString currentFindSelectionString() const = 0;
};

// A web view the Find panel can search. The answer may come later (the web engine answers on its own
// time): whether the page holds the string, and whether the search went past the end to find it.
class JX_EXPORT JXFindPanelWebSearching {
public:
    virtual ~JXFindPanelWebSearching() = default;
    virtual void findString(const QString& string, bool forwards, bool caseSensitive, bool wrap,
        const std::function<void(bool found, bool wrapped)>& answer)
        = 0;
    virtual QString selectedFindString() const = 0;
};
