#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/editor/PLMPanePlumenings.h"
#include "platform/foundation/NotificationCenter.h"

#include <functional>
#include <vector>

class JXBaseTextView;
class PLMEditorSubviewOwner;
class PLMMediaController;
class PLMPaneTextEditor;
class PLMTextEditorController;

namespace platform {
struct PDFSelection;
class TextStorage;
} // namespace platform

// The marks a project search leaves in an editor pane: temporary attributes over the matches in the shown
// text, highlighted selections in a shown PDF. It follows the window's searches and the colour preferences
// from the moment observe() is called until it goes.
class PLM_EXPORT PLMEditorSearchMarks : public PLMPanePlumenings::SearchMarks {
public:
    // What it asks of the pane beyond its subview interface.
    struct Hooks {
        std::function<PLMMediaController*()> mediaController;
        // What the layout manager holds while the pane shows no text.
        std::function<const platform::TextStorage*()> emptyTextStorage;
    };

    PLMEditorSearchMarks(PLMEditorSubviewOwner& pane, PLMPanePlumenings& plumenings, Hooks hooks);
    ~PLMEditorSearchMarks();
    PLMEditorSearchMarks(const PLMEditorSearchMarks&) = delete;
    PLMEditorSearchMarks& operator=(const PLMEditorSearchMarks&) = delete;

    void observe();
    // Hears nothing more (the pane is going).
    void stopObserving();
    // Marks what the window's last search found in the shown text (or PDF).
    void applySearchHighlightingIfNecessary() override;
    void searchParametersDidChange(const platform::Notification& notification);
    void clearSearchHighlighting(const platform::Notification& notification);
    // After an edit: asks every view showing the item to drop its marks, when the preference says so.
    void removeSearchHighlightingIfNecessary();
    void updateSearchHighlightingColorsIfNecessary();
    bool didApplySearchHighlighting() const { return m_didApplySearchHighlighting; }
    // A PDF match: highlighted with the plain highlight colour.
    void didMatchString(const platform::PDFSelection& selection);

private:
    void removeSearchMarks();

    PLMEditorSubviewOwner& m_pane;
    PLMPanePlumenings& m_plumenings;
    Hooks m_hooks;
    bool m_didApplySearchHighlighting = false;
    std::vector<platform::ObserverToken> m_observers;
};
