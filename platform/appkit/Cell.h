#pragma once

#include "platform/PlatformExport.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QSizeF>
#include <QVariant>

class QPainter;
class QWidget;

namespace platform {

class TextView;
struct Event;

// The style of the background a cell is drawn on (the platform's values): emphasized is a selected row of
// the list that has the keyboard focus.
enum class CellBackgroundStyle { Normal = 0, Emphasized = 1 };

// A painter of one column's cells in a cell-based table or outline: the view prepares the column's one cell
// for each row it draws (object value, font, highlight, background style, then its delegate's will-display
// message) and asks it to draw into the cell's frame; for an in-place edit it places the view's field
// editor on the frame the cell gives. Frames are in the control view's coordinates, which grow downwards.
class PLM_PLATFORM_EXPORT Cell {
public:
    virtual ~Cell();

    QVariant objectValue() const { return m_objectValue; }
    virtual void setObjectValue(const QVariant& value) { m_objectValue = value; }
    // The object value as plain text (the characters of rich text).
    QString stringValue() const;
    // The control view's font until one is set.
    QFont font() const { return m_font; }
    void setFont(const QFont& font)
    {
        m_font = font;
        m_fontSet = true;
    }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }
    CellBackgroundStyle backgroundStyle() const { return m_backgroundStyle; }
    void setBackgroundStyle(CellBackgroundStyle style) { m_backgroundStyle = style; }
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    virtual bool isTextFieldCell() const { return false; }

    // --- Drawing ---------------------------------------------------------------------------------------------

    // The frame (background) and then the interior.
    virtual void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* controlView);
    virtual void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* controlView);
    // The size the contents want, unbounded and within the bounds' width.
    virtual QSizeF cellSize() const;
    virtual QSizeF cellSizeForBounds(const QRectF& bounds) const;
    // The colour a highlighted cell is filled with; invalid for none (the view draws the selection).
    virtual QColor highlightColorWithFrame(const QRectF& frame, QWidget* controlView) const;

    // --- Editing in place ------------------------------------------------------------------------------------

    // Places the field editor on the frame inside the control view, fills it with the cell's text and gives
    // it the keyboard focus. The event is the one that started the edit, if any.
    virtual void editWithFrame(const QRectF& frame, QWidget* controlView, TextView& editor, const Event* event);
    // As editWithFrame, then selects the range.
    virtual void selectWithFrame(
        const QRectF& frame, QWidget* controlView, TextView& editor, qsizetype start, qsizetype length);
    // Called by the two above once the editor holds the cell's text.
    virtual void setUpFieldEditorAttributes(TextView& editor);

protected:
    QFont effectiveFont(const QWidget* controlView) const;
    // The text the field editor starts with.
    virtual AttributedString textForEditing(const QWidget* controlView) const;

private:
    QVariant m_objectValue;
    QFont m_font;
    bool m_fontSet = false;
    bool m_highlighted = false;
    bool m_editable = true;
    CellBackgroundStyle m_backgroundStyle = CellBackgroundStyle::Normal;
};

// A cell of text: an object value of rich text is drawn as it is, any other value as its text in the cell's
// font and colour. The text is laid out like a field editor lays it out (2 points of line fragment padding,
// wrapping at the frame's width when the cell wraps), so an edit starts where the text was drawn.
class PLM_PLATFORM_EXPORT TextFieldCell : public Cell {
public:
    bool isTextFieldCell() const override { return true; }
    bool wraps() const { return m_wraps; }
    void setWraps(bool wraps) { m_wraps = wraps; }
    // A one-line text wider than the cell ends in "…" inside it (a plain, single-run text; another is clipped).
    bool truncatesTail() const { return m_truncatesTail; }
    void setTruncatesTail(bool truncates) { m_truncatesTail = truncates; }
    bool drawsBackground() const { return m_drawsBackground; }
    virtual void setDrawsBackground(bool draws) { m_drawsBackground = draws; }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor& color) { m_backgroundColor = color; }
    // Invalid: the control view's text colour.
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color) { m_textColor = color; }
    QString placeholderString() const { return m_placeholder; }
    void setPlaceholderString(const QString& placeholder) { m_placeholder = placeholder; }

    AttributedString attributedStringValue(const QWidget* controlView) const;

    void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* controlView) override;
    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* controlView) override;
    QSizeF cellSize() const override;
    QSizeF cellSizeForBounds(const QRectF& bounds) const override;
    void setUpFieldEditorAttributes(TextView& editor) override;

protected:
    AttributedString textForEditing(const QWidget* controlView) const override;

private:
    bool m_wraps = false;
    bool m_truncatesTail = false;
    bool m_drawsBackground = false;
    QColor m_backgroundColor;
    QColor m_textColor;
    QString m_placeholder;
};

} // namespace platform
