#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "framework/notes/JXTextCommentsView.h"

#include <QPointer>
#include <functional>
#include <vector>

class PLMProjectPort;
class PLMQuickReferenceViewController;
class ZRTTextView;

// The comments and footnotes page of a quick reference panel: the comments margin of the embedded text,
// where comments open (this page or a popover at the anchor), its changes reported to the project as text
// changes, its zoom following the text editor's and its attributes the project's. Main thread only.
class PLM_EXPORT PLMQuickReferenceCommentsPage : public JXTextCommentsViewDelegate {
public:
    explicit PLMQuickReferenceCommentsPage(PLMQuickReferenceViewController& quickRef);
    ~PLMQuickReferenceCommentsPage() override;

    JXTextCommentsView* commentsView() const { return m_commentsView; }
    QWidget* view() const;
    void setMainDocument(PLMProjectPort* document);
    void setBinderDocument(const PLMBinderDocumentPointer& item);
    // The panel shows this page (and selects it before a comment goes there).
    void setPageShownProvider(std::function<bool()> shown) { m_pageShown = std::move(shown); }
    void setShowPage(std::function<void()> show) { m_showPage = std::move(show); }

    // true: the comments page, false: a popover. In the page always the page; otherwise the preference
    // PLMOpenCommentsInPopovers, reversed by Alt or Ctrl unless modifiers are ignored.
    bool shouldOpenCommentsInInspectorIgnoringModifiers(bool ignore) const;
    static bool opensCommentsInPage(
        bool pageShown, bool popoverPreference, bool ignore, Qt::KeyboardModifiers modifiers);
    void goToComment(const JXCommentRef& comment);
    void editComment(const JXCommentRef& comment, ZRTTextView& textView, bool isFootnote, bool isAdding);

    void updateCommentsViewScaleSettings();
    void updateCommentAttributes();
    void updateButtons();
    void updateCommentsAppearance(bool dark);
    void updateFootnotesBackgroundColor(bool dark);

    // --- Comments view delegate

    std::optional<platform::TextView*> textViewForTextCommentsView(JXTextCommentsView& view) override;
    void commentsDidChangeInTextCommentsView_commentRanges_changeType(
        JXTextCommentsView& view, const QList<platform::Range>& ranges, int changeType) override;
    void textCommentsView_didExpandCommentAtIndex(JXTextCommentsView& view, qsizetype index) override;
    void textCommentsView_didCollapseCommentAtIndex(JXTextCommentsView& view, qsizetype index) override;
    std::optional<double> currentEditorScaleFactorForTextCommentsView(JXTextCommentsView& view) override;
    std::optional<bool> textCommentsViewShouldZoomIn(JXTextCommentsView& view) override;
    std::optional<bool> textCommentsViewShouldZoomOut(JXTextCommentsView& view) override;
    std::optional<QStringList> textCommentsView_completions_forPartialWordRange_editor_indexOfSelectedItem(
        JXTextCommentsView& view, const QStringList& words, platform::Range range, JXCommentsEditor& editor,
        qsizetype* indexOfSelectedItem) override;

    QWidget* addCommentButton() const { return m_addComment; }
    QWidget* addFootnoteButton() const { return m_addFootnote; }
    QWidget* removeCommentButton() const { return m_removeComment; }

private:
    void reportChange();

    PLMQuickReferenceViewController& m_quickRef;
    PLMProjectPort* m_mainDocument = nullptr;
    QString m_uuid;
    QPointer<QWidget> m_page;
    QPointer<JXTextCommentsView> m_commentsView;
    QPointer<QWidget> m_addComment;
    QPointer<QWidget> m_addFootnote;
    QPointer<QWidget> m_removeComment;
    std::function<bool()> m_pageShown;
    std::function<void()> m_showPage;
    std::vector<platform::ObserverToken> m_observers;
};
