#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class JXCellEditorHeightWatcher;

namespace platform {
class TextView;
}

// The cell view of a binder-style row: indented by outline level, an optional icon at the left, the title
// (with an optional suffix after it), and at the right, from the right edge inwards, an optional button, a
// rounded count badge, a keyboard-shortcut text and a label-colour dot. An empty title may show the owner's
// placeholder instead. In a cell taller than rowHeight, the button, centred text and a top-aligned icon sit in
// the top band of that height. Text colours stay readable on selected rows and coloured or dark row backgrounds.
// Owners set its properties for the row's item; the list view draws it into the cell. Main thread only.
class JX_EXPORT JXImageAndTextCellView : public QWidget {
    Q_OBJECT
public:
    explicit JXImageAndTextCellView(QWidget* parent = nullptr);
    ~JXImageAndTextCellView() override;

    QString stringValue() const { return m_stringValue; }
    void setStringValue(const QString& value);
    QFont cellFont() const { return m_font; }
    void setCellFont(const QFont& font);
    const platform::Image& image() const { return m_image; }
    void setImage(const platform::Image& image);
    double imagePadding() const { return m_imagePadding; }
    void setImagePadding(double padding);
    bool verticallyCentersText() const { return m_verticallyCentersText; }
    void setVerticallyCentersText(bool centers);
    bool alignsImageAtTop() const { return m_alignsImageAtTop; }
    void setAlignsImageAtTop(bool top);
    // 0: none.
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    int indentationLevel() const { return m_indentationLevel; }
    void setIndentationLevel(int level);
    // 8 points a level, cut back to the width less 20 (never below 0) where it would reach the width.
    double indentPadding() const;
    double totalImagePadding() const { return m_imagePadding + 3.0; }
    QString keyboardShortcut() const { return m_keyboardShortcut; }
    void setKeyboardShortcut(const QString& shortcut);
    // The cell shows the button at its right edge and owns it (nullptr removes the old one).
    QWidget* rightButton() const { return m_rightButton; }
    void setRightButton(QWidget* button);
    QString suffixString() const { return m_suffixString; }
    void setSuffixString(const QString& suffix);
    QColor suffixColor() const { return m_suffixColor; }
    void setSuffixColor(const QColor& color);
    bool hasCount() const { return m_hasCount; }
    void setHasCount(bool hasCount);
    qint64 count() const { return m_count; }
    void setCount(qint64 count);
    // Invalid: no dot.
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor& color);
    // Invalid: the default colours.
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    // The colour of the row behind the cell (a label tint), invalid when the row has none.
    QColor rowViewBackgroundColor() const { return m_rowViewBackgroundColor; }
    void setRowViewBackgroundColor(const QColor& color);
    bool tableBackgroundContrastsWithWhite() const { return m_tableBackgroundContrastsWithWhite; }
    void setTableBackgroundContrastsWithWhite(bool contrasts);
    // Drawn in the title's place whenever it has text and the cell is not being edited.
    const std::optional<platform::AttributedString>& emptyTitleAttributedPlaceholder() const { return m_placeholder; }
    void setEmptyTitleAttributedPlaceholder(const std::optional<platform::AttributedString>& placeholder);
    // The row's state: selected, and emphasized (selected in the focused list).
    bool isRowSelected() const { return m_rowSelected; }
    bool isEmphasized() const { return m_emphasized; }
    void setRowSelected(bool selected, bool emphasized);
    bool isEditing() const { return m_editing; }
    void setEditing(bool editing);
    // The whole title when the one shown is shortened (empty: the shown one): an edit in place edits it.
    QString realStringValue() const { return m_realStringValue; }
    void setRealStringValue(const QString& value) { m_realStringValue = value; }
    // Whether the title wraps in the field editor (a row that grows while it is edited).
    bool wraps() const { return m_wraps; }
    void setWraps(bool wraps) { m_wraps = wraps; }
    // The list hands over the field editor as the edit in the cell begins (null as it ends): the cell is
    // editing, the editor starts from the whole title, and a wrapping title posts
    // JXTableCellViewEditorShouldUpdateRowHeightNotification as the editor needs another height.
    void setFieldEditor(platform::TextView* editor);
    bool isObservingFieldEditor() const;

    // Where the title goes: the bounds less the icon at the left and the count badge and the label dot at
    // the right.
    QRectF textFieldFrame() const;
    // Where the icon is drawn inside the rectangle (empty without an image).
    QRectF imageRectForBounds(const QRectF& bounds) const;
    // The width the count badge takes off the title, the gap after it included (0 without a count).
    double countBadgeWidth() const;
    // The width the shortcut text takes off the title, the gap after it included (0 without one).
    double keyboardShortcutWidth() const;
    // The bounds less the indentation and the right button.
    QRectF drawingBounds() const;
    // Where the row view draws its attention highlight for the frame: after the indentation.
    QRectF attentionHighlightRectForFrame(const QRectF& frame) const;
    // The font's line height and baseline offset, measured once per font for the whole program.
    struct FontMetrics {
        double baselineOffset = 0;
        double defaultLineHeight = 0;
    };
    static FontMetrics fontMetricsFor(const QFont& font);
    // The colour the title is drawn in.
    QColor effectiveTextColor() const;
    // The parts a drag of the row shows: "icon" (the image, possibly none, where it is drawn) and "label"
    // (the title, or the placeholder of an empty title, on a transparent image of the title's frame). Empty
    // when the row's own picture serves: no icon, and a title or no placeholder.
    struct DraggingImageComponent {
        QString key;
        QRectF frame;
        QImage contents;
    };
    QList<DraggingImageComponent> draggingImageComponents() const;
    // Whether the row behind the cell reads as dark (white text).
    bool rowHasDarkBackground() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont effectiveFont() const;
    QFont badgeFont() const;
    double lineHeight() const;
    QFont shortcutFont() const;
    void updateRightButtonFrameIfNecessary();

    QString m_stringValue;
    QFont m_font;
    bool m_hasFont = false;
    platform::Image m_image;
    double m_imagePadding = 2.0;
    bool m_verticallyCentersText = true;
    bool m_alignsImageAtTop = false;
    double m_rowHeight = 0;
    int m_indentationLevel = 0;
    QString m_keyboardShortcut;
    QPointer<QWidget> m_rightButton;
    QString m_suffixString;
    QColor m_suffixColor;
    bool m_hasCount = false;
    qint64 m_count = 0;
    QColor m_labelColor;
    QColor m_textColor;
    QColor m_rowViewBackgroundColor;
    bool m_tableBackgroundContrastsWithWhite = false;
    std::optional<platform::AttributedString> m_placeholder;
    bool m_rowSelected = false;
    bool m_emphasized = false;
    bool m_editing = false;
    QString m_realStringValue;
    bool m_wraps = false;
    std::unique_ptr<JXCellEditorHeightWatcher> m_editorWatcher;
};
