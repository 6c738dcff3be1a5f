#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/textview/ZRTTextView.h"

#include <QPointer>
#include <functional>
#include <memory>

class JXLayoutManager;
class PLMEditorPaneWindowPort;
class PLMProjectPort;
class PLMNotesTextView;
class PLMTextEditorScrollView;
class PLMTextScaleHelper;
namespace platform {
class ScrollView;
class TextContainer;
class UndoManager;
} // namespace platform

// The synopsis and notes page of a quick reference panel: one notes text view on the panel's own layout
// manager, attached to the project's storage of the shown item (never a copy), so that every other view of
// the same synopsis or notes sees the edits at once. The notes keep the project's notes undo manager of the
// item and their zoom under "NotesScaleFactor"; the synopsis uses the panel's undo manager and 100 %.
// Main thread only.
class PLM_EXPORT PLMQuickReferenceNotesPage : public ZRTTextViewDelegate {
public:
    PLMQuickReferenceNotesPage();
    ~PLMQuickReferenceNotesPage() override;

    // The page's view (the scroll view around the text view), named "NOTES".
    QWidget* view() const;
    PLMNotesTextView* textView() const { return m_textView; }
    JXLayoutManager& layoutManager() const { return *m_layoutManager; }
    PLMTextScaleHelper& scaleHelper() const { return *m_scaleHelper; }

    // The project gives the zoom helper its UI state and the text view its binder.
    void setMainDocument(PLMProjectPort* document);
    // The panel's own undo manager (the synopsis's; not owned).
    void setPanelUndoManager(platform::UndoManager* undoManager) { m_panelUndoManager = undoManager; }
    // The project window that takes over typed document links (may answer none).
    void setWindowServicesProvider(std::function<PLMEditorPaneWindowPort*()> provider)
    {
        m_windowServices = std::move(provider);
    }

    // Attaches the text of the item (its notes in notes mode, else its synopsis); none detaches only.
    void reloadSynopsisOrNotesText(const PLMBinderDocumentPointer& item, bool notesMode);
    void removeSynopsisOrNotesText();
    bool isNotesMode() const { return m_notesMode; }
    bool isAttached() const;
    // "Notes" or "Synopsis".
    QString sectionTitle() const;

    // --- Preferences and appearance

    void updateSynopsisNotesTextViewBackgroundColor();
    void updateNotepadLines();
    void updateTypingAttributesOfEmptyNotes();
    void updateRevisionColors();
    // dark: the application draws with a dark palette.
    void updateNotesOrSynopsisTextColorOverride(bool dark);
    void updateNotesOrSynopsisInsertionPointColor(bool dark);
    void updateRulerUnits();
    QString rulerUnits() const { return m_rulerUnits; }

    // --- Text view delegate

    std::optional<bool> textViewShouldChangeTextInRanges(platform::TextView& textView,
        const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings) override;
    void textDidChange(platform::TextView& textView) override;
    std::optional<platform::Attributes> textViewShouldChangeTypingAttributes(platform::TextView& textView,
        const platform::Attributes& oldTypingAttributes, const platform::Attributes& newTypingAttributes) override;
    platform::UndoManager* undoManagerForTextView(platform::TextView& textView) override;
    std::optional<QStringList> textViewCompletionsForPartialWordRange(platform::TextView& textView,
        const QStringList& words, platform::Range partialWordRange, qsizetype* indexOfSelectedItem) override;
    std::optional<bool> textViewClickedOnLink(
        platform::TextView& textView, const QVariant& link, qsizetype characterIndex) override;
    JXStylesManager* stylesManagerForTextView(JXBaseTextView& textView) override;

private:
    QColor revisionColor() const;
    bool darkTextOverride(QColor* color) const;

    PLMProjectPort* m_mainDocument = nullptr;
    platform::UndoManager* m_panelUndoManager = nullptr;
    platform::UndoManager* m_notesUndoManager = nullptr;
    std::function<PLMEditorPaneWindowPort*()> m_windowServices;
    std::shared_ptr<JXLayoutManager> m_layoutManager;
    std::shared_ptr<platform::TextContainer> m_textContainer;
    QPointer<PLMTextEditorScrollView> m_scrollView;
    QPointer<PLMNotesTextView> m_textView;
    std::unique_ptr<PLMTextScaleHelper> m_scaleHelper;
    PLMBinderDocumentPointer m_item;
    bool m_notesMode = false;
    bool m_dark = false;
    qsizetype m_lengthBeforeChange = 0;
    QString m_rulerUnits = QStringLiteral("Centimeters");
};
