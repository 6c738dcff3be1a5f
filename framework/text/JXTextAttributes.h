#pragma once

#include <QString>

// The framework's own text attributes: the vocabulary that editors, converters and compile share. Stored
// texts carry these names, so they never change.

// The UUID string of the paragraph style and of the character style in force over a range.
inline const QString JXParagraphStyleIDAttributeName = QStringLiteral("JXParagraphStyleIDAttributeName");
inline const QString JXCharacterStyleIDAttributeName = QStringLiteral("JXCharacterStyleIDAttributeName");

// A linked comment or footnote over its anchor: an identity value (platform::identityValue of a
// std::shared_ptr<JXComment>), so two comments never merge into one run.
inline const QString JXCommentAttributeName = QStringLiteral("JXCommentAttributeName");

// An inline annotation (its value a colour) and an inline footnote (1 typed, 2 made from a linked footnote,
// 3 made from a comment or annotation).
inline const QString JXAnnotationAttributeName = QStringLiteral("JXAnnotationAttribute");
inline const QString JXFootnoteAttributeName = QStringLiteral("JXFootnoteAttribute");
inline const QString JXLinkedCommentAttributeName = QStringLiteral("JXLinkedCommentAttribute");

// Keep-with-next, a paragraph attribute: absent or 0 none; 1 keep with the next paragraph and do not split;
// 2 keep with the next paragraph but this one may split.
inline const QString JXKeepWithNextAttributeName = QStringLiteral("JXKeepWithNextAttributeName");
// On a numbered footnote marker laid out for page footnotes: the footnote's prepared text.
inline const QString JXPageViewFootnoteAttributeName = QStringLiteral("JXPageViewFootnoteAttributeName");

// Text whose formatting conversions keep.
inline const QString JXPreserveFormattingAttributeName = QStringLiteral("JXPreserveFormattingAttribute");

// Over a line that is script markup kept as text (true): a section or synopsis line of an imported Fountain
// script. Script writers write it as that markup; a line that only looks like it is the writer's own text.
inline const QString JXScriptMarkupLineAttributeName = QStringLiteral("PLMFountainMarkupLine");

// An image that compile placed from a tag (true): the same picture may stand several times in one text.
inline const QString JXRepeatingImageAttributeName = QStringLiteral("JXRepeatingImageAttributeName");

// The MathML source of an equation image; stands only on attachment characters.
inline const QString JXImageMathMLAttributeName = QStringLiteral("JXImageMathMLAttributeName");

// Text that stands for a linked image whose file is missing ("MISSING_IMAGE:" and the path looked for):
// a QVariantMap {"imgWidth": width, "imgHeight": height} (integers, points), so that writing the text
// again gives back the image link with its size.
inline const QString JXBrokenImageLinkAttributeName = QStringLiteral("JXBrokenImageLinkAttributeName");

// Where superscript was turned into a baseline offset: the superscript's direction (a non-zero integer).
inline const QString JXBaselineConvertedFromSuperscriptAttributeName
    = QStringLiteral("JXBaselineConvertedFromSuperscriptAttributeName");

// Titles and separators of a joined text (JXAggregateTextStorage): a title paragraph and the marked
// character of each separator carry these, with the value true.
inline const QString JXAggregatedTitleAttributeName = QStringLiteral("JXAggregatedTitleAttributeName");
inline const QString JXAggregatedSeparatorAttributeName = QStringLiteral("JXAggregatedSeparatorAttributeName");
