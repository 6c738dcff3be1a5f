#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Cell.h"
#include "platform/appkit/Image.h"
#include "platform/text/Shadow.h"

#include <QColor>
#include <QString>
#include <optional>

// The text cell of outline and table columns that also draws an icon before the text, indents by outline
// level, keeps the text on one row's height in taller rows, draws a count badge, a label colour (a pill
// behind the text, or a disc when the row is highlighted or asked to), an optional text shadow and an
// attention highlight, and edits its text in the rectangle it draws it in. Frames grow downwards; a copy
// (the copy constructor) carries every property.
class JX_EXPORT JXImageAndTextCell : public platform::TextFieldCell {
public:
    JXImageAndTextCell() = default;

    const platform::Image& image() const { return m_image; }
    void setImage(const platform::Image& image) { m_image = image; }
    double imagePadding() const { return m_imagePadding; }
    void setImagePadding(double padding) { m_imagePadding = padding; }
    double totalImagePadding() const { return m_imagePadding + 3.0; }
    const std::optional<platform::Shadow>& shadow() const { return m_shadow; }
    void setShadow(const std::optional<platform::Shadow>& shadow) { m_shadow = shadow; }
    QColor labelColor() const { return m_labelColor; }
    void setLabelColor(const QColor& color) { m_labelColor = color; }
    bool drawsLabelAsDisc() const { return m_drawsLabelAsDisc; }
    void setDrawsLabelAsDisc(bool disc) { m_drawsLabelAsDisc = disc; }
    bool alignsImageAtTop() const { return m_alignsImageAtTop; }
    void setAlignsImageAtTop(bool top) { m_alignsImageAtTop = top; }
    bool verticallyCentersText() const { return m_verticallyCentersText; }
    void setVerticallyCentersText(bool centres) { m_verticallyCentersText = centres; }
    bool hasCount() const { return m_hasCount; }
    void setHasCount(bool has) { m_hasCount = has; }
    qint64 count() const { return m_count; }
    void setCount(qint64 count) { m_count = count; }
    // Unset: white digits on the system grey.
    QColor countTextColor() const { return m_countTextColor; }
    void setCountTextColor(const QColor& color) { m_countTextColor = color; }
    QColor countBackgroundColor() const { return m_countBackgroundColor; }
    void setCountBackgroundColor(const QColor& color) { m_countBackgroundColor = color; }
    // Keeps the frame within the visible width.
    bool sizeToFit() const { return m_sizeToFit; }
    void setSizeToFit(bool fits) { m_sizeToFit = fits; }
    // The height of one row (0: none); taller frames keep the text and the icon in their top band.
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height) { m_rowHeight = height; }
    // 8 points a level.
    int indentationLevel() const { return m_indentationLevel; }
    void setIndentationLevel(int level) { m_indentationLevel = level; }
    bool ignoresBackgroundDrawing() const { return m_ignoresBackgroundDrawing; }
    void setIgnoresBackgroundDrawing(bool ignores) { m_ignoresBackgroundDrawing = ignores; }
    // Hands the placeholder and the title delimiter on to the field editor.
    bool showsPlaceholderStringInTitlesOrFirstLines() const { return m_showsPlaceholderInTitles; }
    void setShowsPlaceholderStringInTitlesOrFirstLines(bool shows) { m_showsPlaceholderInTitles = shows; }
    QString titleDelimiterAttribute() const { return m_titleDelimiterAttribute; }
    void setTitleDelimiterAttribute(const QString& name) { m_titleDelimiterAttribute = name; }
    // Fills and outlines the row in yellow and keeps the selection colour out.
    bool drawsAttentionHighlight() const { return m_drawsAttentionHighlight; }
    void setDrawsAttentionHighlight(bool draws) { m_drawsAttentionHighlight = draws; }

    // The frame moved right and narrowed by the indentation (never to less than 20 points).
    QRectF indentInFrame(const QRectF& frame) const;
    // The frame's top row band (with a row height), less what centres the text in it.
    QRectF centerInFrame(const QRectF& frame) const;
    QRectF imageFrameForCellFrame_inView(const QRectF& frame, const QWidget* controlView) const;

    void setDrawsBackground(bool draws) override;
    QSizeF cellSize() const override;
    QSizeF cellSizeForBounds(const QRectF& bounds) const override;
    void drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* controlView) override;
    void drawInteriorWithFrame(QPainter& painter, const QRectF& frame, QWidget* controlView) override;
    QColor highlightColorWithFrame(const QRectF& frame, QWidget* controlView) const override;
    void editWithFrame(
        const QRectF& frame, QWidget* controlView, platform::TextView& editor, const platform::Event* event) override;
    void selectWithFrame(const QRectF& frame, QWidget* controlView, platform::TextView& editor, qsizetype start,
        qsizetype length) override;
    void setUpFieldEditorAttributes(platform::TextView& editor) override;

private:
    QRectF editingFrame(const QRectF& frame) const;
    void fillLabelGradient(QPainter& painter, const QPainterPath& path, const QRectF& bounds) const;

    platform::Image m_image;
    double m_imagePadding = 4.0;
    std::optional<platform::Shadow> m_shadow;
    QColor m_labelColor;
    bool m_drawsLabelAsDisc = false;
    bool m_alignsImageAtTop = false;
    bool m_verticallyCentersText = true;
    bool m_hasCount = false;
    qint64 m_count = 0;
    QColor m_countTextColor;
    QColor m_countBackgroundColor;
    bool m_sizeToFit = false;
    double m_rowHeight = 0;
    int m_indentationLevel = 0;
    bool m_ignoresBackgroundDrawing = false;
    bool m_showsPlaceholderInTitles = false;
    QString m_titleDelimiterAttribute;
    bool m_drawsAttentionHighlight = false;
};
