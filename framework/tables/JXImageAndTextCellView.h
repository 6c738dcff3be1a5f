#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"
#include "platform/text/AttributedString.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <optional>

// The cell view of a binder-style row: an optional icon at the left, the title, and at the right, from the
// right edge inwards, a rounded count badge and a label-colour dot. An empty title may show the owner's
// placeholder instead. Text colours stay readable on selected rows and coloured or dark row backgrounds.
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

    // Where the title goes: the bounds less the icon at the left and the count badge and the label dot at
    // the right.
    QRectF textFieldFrame() const;
    // Where the icon is drawn inside the rectangle (empty without an image).
    QRectF imageRectForBounds(const QRectF& bounds) const;
    // The width the count badge takes off the title, the gap after it included (0 without a count).
    double countBadgeWidth() const;
    // The colour the title is drawn in.
    QColor effectiveTextColor() const;
    // Whether the row behind the cell reads as dark (white text).
    bool rowHasDarkBackground() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont effectiveFont() const;
    QFont badgeFont() const;
    double lineHeight() const;

    QString m_stringValue;
    QFont m_font;
    bool m_hasFont = false;
    platform::Image m_image;
    double m_imagePadding = 2.0;
    bool m_verticallyCentersText = true;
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
};
