#pragma once

#include "platform/PlatformExport.h"
#include "platform/text/TextAlignment.h"
#include "platform/text/TextTab.h"

#include <QList>
#include <QMetaType>
#include <QSharedDataPointer>
#include <memory>

namespace platform {

class TextBlock;
class TextList;

// How lines that do not fit are broken, with the platform's codes.
enum class LineBreakMode {
    WordWrapping = 0,
    CharWrapping = 1,
    Clipping = 2,
    TruncatingHead = 3,
    TruncatingTail = 4,
    TruncatingMiddle = 5,
};

// The paragraph attributes of text (the value of ParagraphStyleAttributeName), as the platform defines
// them. A value type, implicitly shared; the setters change this copy only.
//
// Measures are in points. Indents count from the leading margin, except a tail indent of 0 or less, which
// counts back from the trailing margin (0 = at the margin). A line height multiple of 0 means 1. Minimum
// and maximum line height 0 mean no limit.
//
// Text lists (outermost first) and text blocks (outermost first; a table cell is a TextTableBlock) are
// shared objects: paragraphs of one list or one cell hold the same object, and equality compares them by
// identity, so neighbouring lists or tables never merge.
class PLM_PLATFORM_EXPORT ParagraphStyle {
public:
    // The platform's default paragraph style: natural alignment, no indents or spacing, twelve left tab
    // stops every 28 points.
    ParagraphStyle();
    ParagraphStyle(const ParagraphStyle& other);
    ParagraphStyle(ParagraphStyle&& other) noexcept;
    ParagraphStyle& operator=(const ParagraphStyle& other);
    ParagraphStyle& operator=(ParagraphStyle&& other) noexcept;
    ~ParagraphStyle();

    static ParagraphStyle defaultParagraphStyle() { return {}; }
    static QList<TextTab> defaultTabStops();

    TextAlignment alignment() const;
    void setAlignment(TextAlignment alignment);

    double firstLineHeadIndent() const;
    void setFirstLineHeadIndent(double indent);
    double headIndent() const;
    void setHeadIndent(double indent);
    double tailIndent() const;
    void setTailIndent(double indent);

    double lineHeightMultiple() const;
    void setLineHeightMultiple(double multiple);
    double minimumLineHeight() const;
    void setMinimumLineHeight(double height);
    double maximumLineHeight() const;
    void setMaximumLineHeight(double height);
    // Space added between the lines of the paragraph.
    double lineSpacing() const;
    void setLineSpacing(double spacing);
    // Space after the paragraph, and before it.
    double paragraphSpacing() const;
    void setParagraphSpacing(double spacing);
    double paragraphSpacingBefore() const;
    void setParagraphSpacingBefore(double spacing);

    // Tab stops, kept in order of location (a stop added at an equal location goes after the others).
    const QList<TextTab>& tabStops() const;
    void setTabStops(const QList<TextTab>& tabStops);
    void addTabStop(const TextTab& tab);
    // Removes the first stop equal to tab.
    void removeTabStop(const TextTab& tab);
    // The interval of the implied stops after the last tab stop; 0 = none.
    double defaultTabInterval() const;
    void setDefaultTabInterval(double interval);

    WritingDirection baseWritingDirection() const;
    void setBaseWritingDirection(WritingDirection direction);
    LineBreakMode lineBreakMode() const;
    void setLineBreakMode(LineBreakMode mode);
    // 0 = no hyphenation, up to 1.
    float hyphenationFactor() const;
    void setHyphenationFactor(float factor);
    float tighteningFactorForTruncation() const;
    void setTighteningFactorForTruncation(float factor);
    bool allowsDefaultTighteningForTruncation() const;
    void setAllowsDefaultTighteningForTruncation(bool allows);
    // HTML heading level 1 to 6 of the paragraph; 0 = not a heading.
    qsizetype headerLevel() const;
    void setHeaderLevel(qsizetype level);

    const QList<std::shared_ptr<TextList>>& textLists() const;
    void setTextLists(const QList<std::shared_ptr<TextList>>& lists);
    const QList<std::shared_ptr<TextBlock>>& textBlocks() const;
    void setTextBlocks(const QList<std::shared_ptr<TextBlock>>& blocks);

    // Every setting equal (measures exactly), lists and blocks by identity.
    bool operator==(const ParagraphStyle& other) const;
    // The same, the blocks left out (the cells of one table differ only there).
    bool equalsApartFromTextBlocks(const ParagraphStyle& other) const;

private:
    struct Data;
    static const QSharedDataPointer<Data>& defaultData();
    QSharedDataPointer<Data> d;
};

PLM_PLATFORM_EXPORT size_t qHash(const ParagraphStyle& style, size_t seed = 0);

} // namespace platform

Q_DECLARE_METATYPE(platform::ParagraphStyle)
