#pragma once

#include "framework/AppKitExport.h"

#include <QMap>
#include <QString>
#include <QVariantMap>

// Pictures beside a text on its way through the platform's RTF reader or writer: tag text to the
// picture's description.
//
// Read from RTF (tags "<IMG<n>_PLMV_TAG>"): "ImageData" (PNG or JPEG bytes as the file held them),
// "Filename", "MathML" (empty when none) and, when the RTF shows the picture at another size than its
// own, "DisplaySize" (QSizeF, points); PDF pictures "PDFData" and "Filename".
// Written to RTF (tags "<<**ZRT_IMG_TAG<n>**>>"): "imgData", "filename" (RTF-escaped, without extension),
// "isJPEG", "picw", "pich" (pixels), "picwgoal", "pichgoal" (twips), optionally "picscale" (percent) and
// "MathML"; PDF pictures "pdfData" and "filename".
using JXRTFImageInfo = QMap<QString, QVariantMap>;

inline const QString JXRTFImageDataKey = QStringLiteral("ImageData");
inline const QString JXRTFImageFilenameKey = QStringLiteral("Filename");
inline const QString JXRTFImageMathMLKey = QStringLiteral("MathML");
inline const QString JXRTFImagePDFDataKey = QStringLiteral("PDFData");
inline const QString JXRTFImageDisplaySizeKey = QStringLiteral("DisplaySize");

// Surgery on raw RTF text held as a string (one character per byte): picture groups cut out into tags on
// reading and written in place of tags on writing.
namespace JXMutableStringRTFHelperMethods {

// Replaces every picture group ("\pict", with its "\shppict" or "\object" group around it; alternatives in
// "\nonshppict" groups are deleted) and, with includeCustomPDFData, every "{\*\plumenerpdf ...}" group by
// a tag "<IMG<n>_PLMV_TAG>", n counting from 0 (bitmaps first), and fills imageInfo. withoutLoadingImages
// replaces each picture by "?" and describes none. Pictures whose data does not decode are removed.
JX_EXPORT void convertRTFImageTagsToPlumenerTagsWithoutLoadingImages_includeCustomPDFData_imageInfo(
    QString& rtf, bool withoutLoadingImages, bool includeCustomPDFData, JXRTFImageInfo* imageInfo);

// Writes a picture group in place of each writer tag "<<**ZRT_IMG_TAG<i>**>>" (a missing tag is passed
// over). With useTemporaryDataPlaceholders the hexadecimal data is left as a short placeholder and the
// answer maps each placeholder to its data; otherwise the answer is empty.
JX_EXPORT QMap<QString, QString> insertImageInfoIntoRTF_includeFilenames_useTemporaryDataPlaceholders(
    QString& rtf, const JXRTFImageInfo& imageInfo, bool includeFilenames, bool useTemporaryDataPlaceholders);

// Puts the data back in place of the first occurrence of each placeholder.
JX_EXPORT void replaceRTFImageDataPlaceholdersWithData(QString& rtf, const QMap<QString, QString>& placeholders);

} // namespace JXMutableStringRTFHelperMethods
