#pragma once

#include "framework/AppKitExport.h"
#include "framework/notes/JXComment.h"
#include "platform/appkit/ViewController.h"
#include "platform/foundation/Range.h"
#include "platform/foundation/UndoManager.h"
#include "platform/text/Attributes.h"
#include "platform/text/TextView.h"

#include <QColor>
#include <QPointer>
#include <QSize>
#include <memory>

class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class JXCommentsEditor;
class JXLayoutManager;
class JXCommentPopoverBackgroundView;

namespace platform {
class Menu;
class MenuItem;
class Popover;
class TextStorage;
} // namespace platform

// The content of the comment popover: a header strip in the note's colour with its label and the previous
// and next arrows, the editor of the note's text and a delete button. Every change reaches the text as an
// edited copy of the comment (same unique ID) put over the anchor through the text view, one undo step of
// the text; typing in the editor has the controller's own undo manager.
class JX_EXPORT JXTextCommentPopoverViewController : public platform::ViewController,
                                                     public platform::TextViewDelegate {
public:
    // The tags of the arrow buttons.
    static constexpr qint64 PreviousCommentTag = 0;
    static constexpr qint64 NextCommentTag = 1;

    JXTextCommentPopoverViewController();
    ~JXTextCommentPopoverViewController() override;

    // --- Settings from the show's options

    bool showsFootnoteNumber() const { return m_showsFootnoteNumber; }
    void setShowsFootnoteNumber(bool shows) { m_showsFootnoteNumber = shows; }
    QString footnoteMarker() const { return m_footnoteMarker; }
    void setFootnoteMarker(const QString& marker) { m_footnoteMarker = marker; }
    platform::Attributes defaultFootnoteAttributes() const { return m_defaultFootnoteAttributes; }
    void setDefaultFootnoteAttributes(const platform::Attributes& attributes)
    {
        m_defaultFootnoteAttributes = attributes;
    }
    platform::Attributes defaultCommentAttributes() const { return m_defaultCommentAttributes; }
    void setDefaultCommentAttributes(const platform::Attributes& attributes)
    {
        m_defaultCommentAttributes = attributes;
    }
    QColor textOverrideColor() const { return m_textOverrideColor; }
    void setTextOverrideColor(const QColor& color) { m_textOverrideColor = color; }
    unsigned textColorOverrideType() const { return m_textColorOverrideType; }
    void setTextColorOverrideType(unsigned type) { m_textColorOverrideType = type; }

    // --- The shown note

    platform::TextView* textView() const { return m_textView; }
    // Binds to a text view (not retained): drops the shown comment, empties the undo manager and copies the
    // view's checking and substitution settings to the editor.
    void setTextView(platform::TextView* textView);
    const JXCommentRef& currentComment() const { return m_currentComment; }
    platform::Range currentCommentRange() const { return m_currentCommentRange; }
    // Loads the comment into the editor (nothing when it is the one shown).
    void setCurrentComment_range(const JXCommentRef& comment, platform::Range range);
    void setReadOnly(bool readOnly);
    platform::Popover* popover() const { return m_popover; }
    void setPopover(platform::Popover* popover) { m_popover = popover; }

    void updateCommentTypeLabel();
    void updateWithCommentColor();
    void updateHeaderTextColor();

    // --- Size and zoom

    double scaleFactor() const { return m_scaleFactor; }
    QSize initialPopoverSize() const { return m_initialPopoverSize; }
    QSize scaledPopoverSize() const;
    void rescaleCommentEditorWithNewScaleFactor(double scale);

    // Puts the editor's text over the anchor when it changed ("Edit Comment").
    void saveAndResetCurrentComment();

    // --- Actions

    void deleteComment();
    // NextCommentTag steps forward, any other tag back; both wrap around the text.
    void navigate(qint64 senderTag);
    void changeColorFromContextualMenu(platform::MenuItem& sender);
    void convertToDefaultFormatting();
    void changeFootnoteStatusFromMenu(platform::MenuItem& sender);
    // The header's menu (owned by the caller); none without an editable shown note.
    std::unique_ptr<platform::Menu> menuForBackgroundView();

    // The text view delegate of the editor.
    platform::UndoManager* undoManagerForTextView(platform::TextView& textView) override;
    void textDidChange(platform::TextView& textView) override;

    // --- The parts of the view

    JXCommentsEditor* commentEditor() const;
    QLabel* commentTypeLabel() const;
    QPushButton* deleteButton() const;
    QToolButton* previousCommentButton() const;
    QToolButton* nextCommentButton() const;
    QWidget* headerView() const;
    QWidget* backgroundView() const;
    QScrollArea* commentScrollView() const;
    platform::UndoManager& commentUndoManager() { return m_commentUndoManager; }

    // Shows the controller's popover at the anchor of the range in the view of the layout manager that shows
    // it, with the editor taking the typing.
    void showPopoverAtRange(platform::TextView& firstTextView, platform::Range range);

protected:
    std::unique_ptr<QWidget> makeView() override;

private:
    // An edited copy of the shown comment (same unique ID), put over the anchor when the view agrees.
    bool putCopyOverAnchor(const JXCommentRef& copy, const QString& actionName);
    void fitEditorToScrollView();
    bool isDark(const QWidget* view) const;

    bool m_showsFootnoteNumber = false;
    QPointer<JXCommentPopoverBackgroundView> m_headerView;
    QPointer<JXCommentPopoverBackgroundView> m_backgroundView;
    QPointer<QLabel> m_commentTypeLabel;
    QPointer<JXCommentsEditor> m_commentEditor;
    QPointer<QScrollArea> m_scrollView;
    QPointer<QPushButton> m_deleteButton;
    QPointer<QToolButton> m_previousCommentButton;
    QPointer<QToolButton> m_nextCommentButton;
    QPointer<platform::TextView> m_textView;
    JXCommentRef m_currentComment;
    platform::UndoManager m_commentUndoManager;
    QString m_footnoteMarker;
    platform::Attributes m_defaultFootnoteAttributes;
    platform::Attributes m_defaultCommentAttributes;
    QColor m_textOverrideColor;
    unsigned m_textColorOverrideType = 0;
    platform::Popover* m_popover = nullptr;
    double m_scaleFactor = 0;
    platform::Range m_currentCommentRange = platform::Range::notFound();
    QSize m_initialPopoverSize;
    // The editor's text system.
    std::shared_ptr<platform::TextStorage> m_editorStorage;
    std::shared_ptr<JXLayoutManager> m_editorLayoutManager;
};
