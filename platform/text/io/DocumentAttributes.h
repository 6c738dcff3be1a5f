#pragma once

#include <QString>

// The keys of the document attributes that readers hand out and writers take beside an attributed text
// (page size, margins, view, metadata), with the texts the platform documents for them, and the document
// type values.
namespace platform {

inline const QString PaperSizeDocumentAttribute = QStringLiteral("PaperSize"); // QSizeF, points
inline const QString LeftMarginDocumentAttribute = QStringLiteral("LeftMargin"); // double, points
inline const QString RightMarginDocumentAttribute = QStringLiteral("RightMargin"); // double, points
inline const QString TopMarginDocumentAttribute = QStringLiteral("TopMargin"); // double, points
inline const QString BottomMarginDocumentAttribute = QStringLiteral("BottomMargin"); // double, points
inline const QString ViewSizeDocumentAttribute = QStringLiteral("ViewSize"); // QSizeF, points
inline const QString ViewZoomDocumentAttribute = QStringLiteral("ViewZoom"); // double, percent
inline const QString ViewModeDocumentAttribute = QStringLiteral("ViewMode"); // int: 0 wrap to window, 1 page layout
// bool: the reader stopped before the end of its input, and text after that point is not in the result.
inline const QString TextLeftUnreadDocumentAttribute = QStringLiteral("PLMTextLeftUnread");
inline const QString DocumentTypeDocumentAttribute = QStringLiteral("DocumentType"); // one of the types below
inline const QString ReadOnlyDocumentAttribute = QStringLiteral("ReadOnly"); // int: > 0 read-only
inline const QString BackgroundColorDocumentAttribute = QStringLiteral("BackgroundColor"); // QColor
inline const QString HyphenationFactorDocumentAttribute = QStringLiteral("HyphenationFactor"); // double, 0 to 1
inline const QString DefaultTabIntervalDocumentAttribute = QStringLiteral("DefaultTabInterval"); // double, points
inline const QString CharacterEncodingDocumentAttribute = QStringLiteral("CharacterEncoding"); // int
// HTML output: the elements to leave out (QStringList, names compared without case) and the indent of each
// nesting level of block elements (int, spaces).
inline const QString ExcludedElementsDocumentAttribute = QStringLiteral("ExcludedElements");
inline const QString PrefixSpacesDocumentAttribute = QStringLiteral("PrefixSpaces");
// bool: HTML headings carry their CSS in a style attribute instead of a class (e-book content files).
inline const QString InlineHeadingStylesDocumentAttribute = QStringLiteral("InlineHeadingStyles");
inline const QString TitleDocumentAttribute = QStringLiteral("NSTitleDocumentAttribute"); // string
inline const QString CompanyDocumentAttribute = QStringLiteral("NSCompanyDocumentAttribute"); // string
inline const QString CopyrightDocumentAttribute = QStringLiteral("NSCopyrightDocumentAttribute"); // string
inline const QString SubjectDocumentAttribute = QStringLiteral("NSSubjectDocumentAttribute"); // string
inline const QString AuthorDocumentAttribute = QStringLiteral("NSAuthorDocumentAttribute"); // string
inline const QString KeywordsDocumentAttribute = QStringLiteral("NSKeywordsDocumentAttribute"); // QStringList
inline const QString CommentDocumentAttribute = QStringLiteral("NSCommentDocumentAttribute"); // string
inline const QString EditorDocumentAttribute = QStringLiteral("NSEditorDocumentAttribute"); // string
inline const QString CreationTimeDocumentAttribute = QStringLiteral("NSCreationTimeDocumentAttribute"); // QDateTime
inline const QString ModificationTimeDocumentAttribute
    = QStringLiteral("NSModificationTimeDocumentAttribute"); // QDateTime

// Values of DocumentTypeDocumentAttribute.
inline const QString PlainTextDocumentType = QStringLiteral("NSPlainText");
inline const QString RTFTextDocumentType = QStringLiteral("NSRTF");
inline const QString RTFDTextDocumentType = QStringLiteral("NSRTFD");
inline const QString HTMLTextDocumentType = QStringLiteral("NSHTML");
inline const QString DocFormatTextDocumentType = QStringLiteral("NSDocFormat");
inline const QString WordMLTextDocumentType = QStringLiteral("NSWordML");
inline const QString OfficeOpenXMLTextDocumentType = QStringLiteral("NSOfficeOpenXML");
inline const QString OpenDocumentTextDocumentType = QStringLiteral("NSOpenDocument");
inline const QString WebArchiveTextDocumentType = QStringLiteral("NSWebArchive");

} // namespace platform
