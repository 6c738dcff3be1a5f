#pragma once

#include "framework/text/JXBaseTextView.h"

#include <QColor>
#include <QList>
#include <optional>

// The height of one line set in the attributes (measured on "Abg" in a text system of its own); baselineOffset,
// when given, receives the baseline's height above the line's bottom (the font's rounded descender when the
// layout reports none).
JX_EXPORT double JXDefaultLineHeightFromAttributes(
    const platform::Attributes& attributes, double* baselineOffset = nullptr);

// The rich-text view of an item's notes: it can rule notepad lines behind the text, on each line's baseline
// or at the bottom of its line, and a margin line at the text's left edge; text tables get no lines. It
// refuses page breaks and keeps styles off notes, comments and preserved formatting.
class JX_EXPORT JXNotesTextView : public JXBaseTextView {
    Q_OBJECT
public:
    explicit JXNotesTextView(QWidget* parent = nullptr);
    explicit JXNotesTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent = nullptr);
    ~JXNotesTextView() override;

    // Each setter redraws the whole view.
    bool drawsNotepadLines() const { return m_drawsNotepadLines; }
    void setDrawsNotepadLines(bool draws);
    bool drawsTextOnLine() const { return m_drawsTextOnLine; }
    void setDrawsTextOnLine(bool onLine);
    // Drawn only together with the notepad lines.
    bool drawsMarginWithLines() const { return m_drawsMarginWithLines; }
    void setDrawsMarginWithLines(bool draws);

    // What the background drawing rules in a rectangle (view coordinates): the heights of the horizontal
    // lines, the margin's x when it falls in the rectangle, and their colour.
    struct NotepadLines {
        QList<double> lineYs;
        std::optional<double> marginX;
        QColor color;
    };
    NotepadLines notepadLinesInRect(QRectF rect);

    void drawViewBackgroundInRect(QPainter& painter, QRectF rect) override;
    // While lines are drawn every request covers the whole visible rectangle, so the lines never tear;
    // otherwise requests that avoid layout grow by 2 points above and below.
    void setNeedsDisplayInRect(QRectF rect, bool avoidAdditionalLayout) override;
    // The page break command is always off.
    bool validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item) override;
    QStringList attributesToIgnoreForStylesManager(const JXStylesManager& manager) const override;

private:
    QRectF visibleViewRect() const;

    bool m_drawsNotepadLines = false;
    bool m_drawsTextOnLine = true;
    bool m_drawsMarginWithLines = false;
};
