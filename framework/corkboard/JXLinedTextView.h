#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"
#include "platform/text/TextView.h"

#include <QColor>
#include <QFont>
#include <optional>

class JXLinedTextView;

// What the view's delegate may answer besides platform::TextViewDelegate: whether one image file dropped
// onto the view is taken in (false: the drop is done and nothing is inserted). A delegate that derives
// from this answers; one that does not leaves every drop to the platform.
class JX_EXPORT JXLinedTextViewDelegate {
public:
    virtual ~JXLinedTextViewDelegate() = default;
    virtual std::optional<bool> textView_shouldAcceptImageFileDrag(JXLinedTextView& textView, const QString& path)
    {
        return std::nullopt;
    }
};

// A text view ruled like an index card: horizontal lines under the text lines (on their baselines, or at
// the bottoms of the line fragments) and on to the bottom of the view, optionally over a faint picture. Plain
// text may get a fixed line spacing, given also to the first text typed or pasted into an empty view.
// Speech runs from the caret; the layout-orientation and (in plain text) writing-direction commands are off.
class JX_EXPORT JXLinedTextView : public platform::TextView {
    Q_OBJECT
public:
    explicit JXLinedTextView(QWidget* parent = nullptr);
    explicit JXLinedTextView(std::shared_ptr<platform::TextContainer> textContainer, QWidget* parent = nullptr);
    ~JXLinedTextView() override;

    // Each setter redraws the visible area.
    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor& color);
    const std::optional<platform::Image>& image() const { return m_image; }
    void setImage(const std::optional<platform::Image>& image);
    bool drawsLines() const { return m_drawsLines; }
    void setDrawsLines(bool draws);
    bool drawsLinesOverImage() const { return m_drawsLinesOverImage; }
    void setDrawsLinesOverImage(bool draws);
    bool drawsTextOnLine() const { return m_drawsTextOnLine; }
    void setDrawsTextOnLine(bool onLine);
    // How far above a line fragment's bottom the lines lie (0 with drawsTextOnLine off).
    double baselineOffset() const { return m_baselineOffset; }
    double lineHeightMultiple() const { return m_lineHeightMultiple; }
    void setLineHeightMultiple(double multiple);
    // The attributes plain text gets while a spacing other than 1 is in force (empty otherwise).
    const std::optional<platform::Attributes>& currentPlainTextAttributes() const
    {
        return m_currentPlainTextAttributes;
    }

    // The font and colour of the whole text and of typing.
    QFont font() const { return m_font; }
    void setFont(const QFont& font);
    QColor textColor() const { return m_textColor; }
    void setTextColor(const QColor& color);
    void setTypingAttributes(const platform::Attributes& attributes) override;

    void updatePlainTextFormattingWithLineSpacing();
    void applyLineSpacingToPlainTextFormatting();
    void applyLineSpacingToPlainTextFormattingInRange(platform::Range range);
    void recalculateBaselineOffset();
    // The height of one line of typing: at least 14, 16 without any attributes.
    double defaultLineHeightForTypingAttributes() const;
    // The heights of the ruled lines in the rectangle (view coordinates).
    QList<double> ruledLineYsInRect(QRectF rect);

    void drawViewBackgroundInRect(QPainter& painter, QRectF rect) override;
    void setNeedsDisplayInRect(QRectF rect, bool avoidAdditionalLayout) override;
    // The layout orientation never changes here, and a plain text has no writing direction: those
    // commands are off; the others answer as the text view does.
    bool validateUserInterfaceItem(const platform::CommandId& action, platform::MenuItemState& item);
    std::unique_ptr<platform::Menu> menuForEvent(const QContextMenuEvent* event) override;
    // With an insertion point the text is spoken from it to the end; the insertion point stays.
    void startSpeaking() override;
    void toggleSpeaking();
    bool readSelectionFromPasteboard(const QMimeData& data, bool plainTextOnly) override;
    bool shouldChangeTextInRanges(
        const QList<platform::Range>& ranges, const std::optional<QStringList>& replacementStrings) override;
    void didChangeText() override;

protected:
    void dropEvent(QDropEvent* event) override;

private:
    void setUpLinedTextView();
    void registerCommands();
    bool refusesCommand(const platform::CommandId& action) const;
    void redisplayVisibleArea();
    QRectF visibleViewRect() const;

    QColor m_lineColor;
    std::optional<platform::Image> m_image;
    bool m_drawsLines = true;
    bool m_drawsLinesOverImage = false;
    bool m_drawsTextOnLine = true;
    double m_baselineOffset = 0;
    double m_lineHeightMultiple = 1.0;
    std::optional<platform::Attributes> m_currentPlainTextAttributes;
    qsizetype m_textLengthBeforeChange = 0;
    QFont m_font;
    QColor m_textColor;
    bool m_readingDrop = false;
};
