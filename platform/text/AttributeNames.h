#pragma once

#include <QChar>
#include <QString>

// The names of the text attributes, with the texts the platform documents for them: stored texts and
// pasteboard data carry these strings, so they never change.
namespace platform {

// Character attributes and the types of their values.
inline const QString FontAttributeName = QStringLiteral("NSFont"); // QFont
inline const QString ParagraphStyleAttributeName = QStringLiteral("NSParagraphStyle"); // ParagraphStyle
inline const QString ForegroundColorAttributeName = QStringLiteral("NSColor"); // QColor
inline const QString BackgroundColorAttributeName = QStringLiteral("NSBackgroundColor"); // QColor
inline const QString LigatureAttributeName = QStringLiteral("NSLigature"); // integer: 0 none, 1 default, 2 all
inline const QString KernAttributeName = QStringLiteral("NSKern"); // real, points
inline const QString StrikethroughStyleAttributeName = QStringLiteral("NSStrikethrough"); // integer, UnderlineStyle
inline const QString StrikethroughColorAttributeName = QStringLiteral("NSStrikethroughColor"); // QColor
inline const QString UnderlineStyleAttributeName = QStringLiteral("NSUnderline"); // integer, UnderlineStyle
inline const QString UnderlineColorAttributeName = QStringLiteral("NSUnderlineColor"); // QColor
inline const QString StrokeColorAttributeName = QStringLiteral("NSStrokeColor"); // QColor
inline const QString StrokeWidthAttributeName = QStringLiteral("NSStrokeWidth"); // real, percent of font size
inline const QString ShadowAttributeName = QStringLiteral("NSShadow"); // Shadow
inline const QString TextEffectAttributeName = QStringLiteral("NSTextEffect"); // string
inline const QString AttachmentAttributeName = QStringLiteral("NSAttachment"); // std::shared_ptr<TextAttachment>
inline const QString LinkAttributeName = QStringLiteral("NSLink"); // QUrl or QString
inline const QString ToolTipAttributeName = QStringLiteral("NSToolTip"); // string
inline const QString BaselineOffsetAttributeName = QStringLiteral("NSBaselineOffset"); // real, points
inline const QString SuperscriptAttributeName = QStringLiteral("NSSuperScript"); // integer: >0 up, <0 down
inline const QString ObliquenessAttributeName = QStringLiteral("NSObliqueness"); // real, skew
inline const QString ExpansionAttributeName = QStringLiteral("NSExpansion"); // real, log of expansion
inline const QString WritingDirectionAttributeName = QStringLiteral("NSWritingDirection"); // list of integers
inline const QString VerticalGlyphFormAttributeName = QStringLiteral("CTVerticalForms"); // integer
inline const QString CursorAttributeName = QStringLiteral("NSCursor");
inline const QString CharacterShapeAttributeName = QStringLiteral("NSCharacterShape"); // integer
inline const QString GlyphInfoAttributeName = QStringLiteral("NSGlyphInfo");
inline const QString MarkedClauseSegmentAttributeName = QStringLiteral("NSMarkedClauseSegment"); // integer
inline const QString TextAlternativesAttributeName = QStringLiteral("NSTextAlternatives");
inline const QString SpellingStateAttributeName = QStringLiteral("NSSpellingState"); // integer bits 1, 2

// The option of a text tab whose value is the set of characters that end a column (a decimal tab).
inline const QString TabColumnTerminatorsAttributeName = QStringLiteral("NSTabColumnTerminatorsAttributeName");

// Values of the underline and strikethrough attributes: a line style, optionally combined with a pattern
// and the by-word flag (single dotted by word = Single | PatternDot | ByWord).
namespace UnderlineStyle {
inline constexpr int None = 0x00;
inline constexpr int Single = 0x01;
inline constexpr int Thick = 0x02;
inline constexpr int Double = 0x09;
inline constexpr int PatternSolid = 0x0000;
inline constexpr int PatternDot = 0x0100;
inline constexpr int PatternDash = 0x0200;
inline constexpr int PatternDashDot = 0x0300;
inline constexpr int PatternDashDotDot = 0x0400;
inline constexpr int ByWord = 0x8000;
// The bits of the line style and of the pattern.
inline constexpr int StyleMask = 0x00FF;
inline constexpr int PatternMask = 0x0700;
} // namespace UnderlineStyle

// Values of the writing direction attribute's entries: the direction and how it was set.
namespace WritingDirectionFormat {
inline constexpr int Embedding = 0 << 1;
inline constexpr int Override = 1 << 1;
} // namespace WritingDirectionFormat

// Values of the spelling state attribute.
namespace SpellingState {
inline constexpr int SpellingFlag = 1;
inline constexpr int GrammarFlag = 2;
} // namespace SpellingState

// The character that stands for an attachment in the text.
inline constexpr QChar AttachmentCharacter = QChar(0xFFFC);

} // namespace platform
