#pragma once

// Attributes that mark parts of the compiled text, shared by the compile pipeline and the writers, and the
// notifications of a compile. Each constant's text is its name, but for the image record keys and the
// temporary footnote marks, which keep the texts the compile has always written. The section, bookmark and
// column marks the RTF writers read are the conversion options' own.

#include "framework/conversion/JXExtendedRTFOptions.h"

#include <QString>

// The keys of an image record the compile writes beside its output: the picture's data and the file name it is
// written under.
inline const QString PLMCompileImageOriginalContentKey = QStringLiteral("OriginalContent");
inline const QString PLMCompileImageExportFileNameKey = QStringLiteral("ExportFileName");

// The linked footnotes that ride at the end of the text through the whole-text passes of a print compile: the
// block they are in, and each copy's ID on its text.
inline const QString PLMCompileTemporaryFootnotesBlockAttributeName = QStringLiteral("JXTempCustomFootnotesBlock");
inline const QString PLMCompileTemporaryFootnoteAttributeName = QStringLiteral("JXTempCustomFootnote");

inline const QString PLMCompileRawMarkupStyleAttributeName = QStringLiteral("PLMCompileRawMarkupStyleAttributeName");
inline const QString PLMCompileSeparatorAttributeName = QStringLiteral("PLMCompileSeparatorAttributeName");
inline const QString PLMCompileXMLMarkerAttributeName = QStringLiteral("PLMCompileXMLMarkerAttributeName");
inline const QString PLMCompiledTextIsFrontMatterAttributeName
    = QStringLiteral("PLMCompiledTextIsFrontMatterAttributeName");
inline const QString PLMCompiledTextIsBackMatterAttributeName
    = QStringLiteral("PLMCompiledTextIsBackMatterAttributeName");
inline const QString PLMCompiledTextRectoVersoSettingAttributeName
    = QStringLiteral("PLMCompiledTextRectoVersoSettingAttributeName");
inline const QString PLMCompilePreserveLink = QStringLiteral("PLMCompilePreserveLink");
// The link that stood on text whose link was removed for print or PDF.
inline const QString PLMDeletedLinkAttribute = QStringLiteral("PLMDeletedLinkAttribute");
inline const QString JXPreserveSeparatorFont = QStringLiteral("JXPreserveSeparatorFont");
inline const QString PLMCompileFirstRegularHTMLParagraphAttributeName
    = QStringLiteral("PLMCompileFirstRegularHTMLParagraphAttributeName");
inline const QString PLMCompileHTMLSectionIsHiddenAttributeName
    = QStringLiteral("PLMCompileHTMLSectionIsHiddenAttributeName");
inline const QString PLMCompileMainTextOrNotesAttributeName = QStringLiteral("PLMCompileMainTextOrNotesAttributeName");
inline const QString PLMCompileReplacementsHandledAttributeName
    = QStringLiteral("PLMCompileReplacementsHandledAttributeName");
inline const QString PLMCompileScriptwritingParagraphAttributeName
    = QStringLiteral("PLMCompileScriptwritingParagraphAttributeName");
inline const QString PLMCompileSmallCapsAttributeName = QStringLiteral("PLMCompileSmallCapsAttributeName");
inline const QString PLMCompileTagAttributeName = QStringLiteral("PLMCompileTagAttributeName");
inline const QString PLMCompileImageWidthPercentAttributeName
    = QStringLiteral("PLMCompileImageWidthPercentAttributeName");

// Title line and section marks.
inline const QString PLMTitlePrefix = QStringLiteral("PLMTitlePrefix");
inline const QString PLMTitle = QStringLiteral("PLMTitle");
inline const QString PLMTitleSuffix = QStringLiteral("PLMTitleSuffix");
inline const QString PLMTitleComponentCase = QStringLiteral("PLMTitleComponentCase");
inline const QString PLMBinderDocTitleInfo = QStringLiteral("PLMBinderDocTitleInfo");
inline const QString PLMMainTextArea = QStringLiteral("PLMMainTextArea");
inline const QString PLMExpectedFont = QStringLiteral("PLMExpectedFont");
inline const QString PLMDualDialogueBlock = QStringLiteral("PLMDualDialogueBlock");
inline const QString PLMSectionPrefixAttribute = QStringLiteral("PLMSectionPrefixAttribute");
inline const QString PLMSectionSuffixAttribute = QStringLiteral("PLMSectionSuffixAttribute");

// Everything before the first of these (and the marker itself) is cut from a compile that was lengthened
// at the front for numbering.
inline const QString PLMAutoNumberDeleteUpToHereTag = QStringLiteral("<<<$!AUTO-NUMBER-TAG-DELETE-UP-TO-HERE!$>>");

// Posted after a compile stored new note numbers in the project's linked notes (object: the project document).
inline const QString PLMInspectorFootnoteNumberingWasUpdatedNotification
    = QStringLiteral("PLMInspectorFootnoteNumberingWasUpdatedNotification");
inline const QString PLMCompileDraftWillStartProcessingBinderDocuments
    = QStringLiteral("PLMCompileDraftWillStartProcessingBinderDocuments");
inline const QString PLMCompileDraftDidProcessBinderDocumentNotification
    = QStringLiteral("PLMCompileDraftDidProcessBinderDocumentNotification");
inline const QString PLMCompileDraftAvailableFormatsChangedSinceLastReadFromDiskNotification
    = QStringLiteral("PLMCompileDraftAvailableFormatsChangedSinceLastReadFromDiskNotification");
