#pragma once

#include "framework/text/JXBaseTextView.h"

#include <QStringList>
#include <QVariant>

class QMimeData;

// Text views that show a fixed sample whose characters the user cannot change and whose formatting is what
// is edited: the compile-format and style editors and the formatting samples of the preferences use them.
// Typing, pasting, deleting and dropping text change no characters; formatting commands work as usual.
// Copy and paste carry formatting only; until the text system has font and ruler pasteboard formats the
// views write and read nothing there.

// Edits one set of attributes: the whole sample is always selected (without a highlight), every formatting
// command changes all of it, and the owner reads the result back as one attribute dictionary.
class JX_EXPORT JXAttributesChangingTextView : public JXBaseTextView {
    Q_OBJECT
public:
    explicit JXAttributesChangingTextView(QWidget* parent = nullptr);
    ~JXAttributesChangingTextView() override;

    // Replaces the sample and selects all of it.
    void setString(const QString& string);
    // Gives the whole sample the attributes (through the change protocol) and makes them the typing
    // attributes; nothing changes when the change is refused.
    void setAttributes(const platform::Attributes& attributes);
    // The first character's attributes (the typing attributes of an empty sample), reduced to the standard
    // text attributes and the allowed custom ones.
    platform::Attributes attributes() const;

    QStringList allowedCustomAttributes() const { return m_allowedCustomAttributes; }
    void setAllowedCustomAttributes(const QStringList& names) { m_allowedCustomAttributes = names; }
    bool disablesWritingDirectionActions() const { return m_disablesWritingDirectionActions; }
    void setDisablesWritingDirectionActions(bool disables) { m_disablesWritingDirectionActions = disables; }

    bool shouldChangeTextInRanges(
        const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings) override;
    void setSelectedRanges(
        const QList<platform::Range>& ranges, platform::SelectionAffinity affinity, bool stillSelecting) override;
    QColor selectionBackgroundColor() const override;
    void drawViewBackgroundInRect(QPainter& painter, QRectF rect) override;
    void didChangeText() override;
    // The ruler is always off, and the writing direction while disablesWritingDirectionActions is set.
    bool validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item) override;
    void writeSelectionToPasteboard(QMimeData& data) override;
    bool readSelectionFromPasteboard(const QMimeData& data, bool plainTextOnly) override;
    using JXBaseTextView::readSelectionFromPasteboard;
    void rulerViewDidMoveMarker(platform::RulerView& ruler, const platform::RulerMarker& marker) override;
    void rulerViewDidRemoveMarker(platform::RulerView& ruler, const platform::RulerMarker& marker) override;
    void rulerViewDidAddMarker(platform::RulerView& ruler, const platform::RulerMarker& marker) override;

private:
    QStringList m_allowedCustomAttributes;
    bool m_disablesWritingDirectionActions = false;
};

class JXFormattingChangingTextView;

// What the owner of a formatting-changing view hears: the new attributes of every tag value whose format
// changed, once per value and change.
class JX_EXPORT JXFormattingChangingTextViewDelegate {
public:
    virtual ~JXFormattingChangingTextViewDelegate() = default;
    virtual void textView_didChangeAttributes_forFormatValue(
        JXFormattingChangingTextView& textView, const platform::Attributes& attributes, const QVariant& value)
        = 0;
};

// Edits several sets at once: the sample is made of runs tagged with the formatting attribute (an element
// type, for example), and a formatting change anywhere in a run is carried over to every run with the same
// tag value; the delegate (when it also is a JXFormattingChangingTextViewDelegate) hears each value's new
// attributes.
class JX_EXPORT JXFormattingChangingTextView : public JXBaseTextView {
    Q_OBJECT
public:
    explicit JXFormattingChangingTextView(QWidget* parent = nullptr);
    ~JXFormattingChangingTextView() override;

    // Replaces the sample. The selection stays when the characters are the same, else the insertion point
    // goes to the start. Undo never reaches a previous sample: the actions on this view's storage are
    // dropped (and only those, as the undo manager may be the window's).
    void setTextForFormatting(const platform::AttributedString& text);
    // Carries the formatting found in the ranges over to every run with the same tag values, and tells the
    // delegate.
    void updateTextInRanges(const QList<platform::Range>& ranges);
    // The custom attributes kept in the formats handed out (none here; subclasses name theirs).
    virtual QStringList allowedCustomAttributes() const { return {}; }

    QString formattingAttributeName() const { return m_formattingAttributeName; }
    void setFormattingAttributeName(const QString& name) { m_formattingAttributeName = name; }
    bool removesNonConformingStyles() const { return m_removesNonConformingStyles; }
    void setRemovesNonConformingStyles(bool removes) { m_removesNonConformingStyles = removes; }

    void setTypingAttributes(const platform::Attributes& attributes) override;
    bool shouldChangeTextInRanges(
        const QList<platform::Range>& affectedRanges, const std::optional<QStringList>& replacementStrings) override;
    void didChangeText() override;
    void setSelectedRanges(
        const QList<platform::Range>& ranges, platform::SelectionAffinity affinity, bool stillSelecting) override;
    void writeSelectionToPasteboard(QMimeData& data) override;
    bool readSelectionFromPasteboard(const QMimeData& data, bool plainTextOnly) override;
    using JXBaseTextView::readSelectionFromPasteboard;
    void rulerViewDidMoveMarker(platform::RulerView& ruler, const platform::RulerMarker& marker) override;
    void rulerViewDidRemoveMarker(platform::RulerView& ruler, const platform::RulerMarker& marker) override;
    void rulerViewDidAddMarker(platform::RulerView& ruler, const platform::RulerMarker& marker) override;

private:
    platform::Attributes formatForAttributes(platform::Attributes attributes);
    void setTypingAttributesChangingSelection(const platform::Attributes& attributes);

    QString m_formattingAttributeName;
    bool m_removesNonConformingStyles = false;
    std::optional<QList<platform::Range>> m_changedRanges;
};
