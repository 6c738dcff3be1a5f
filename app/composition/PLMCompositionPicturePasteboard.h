#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/AttributedString.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QMimeData;

// The picture a drop or a paste of text carries: a text of exactly one character, an image attachment, in the
// first of the program's formatted text (read only in the form and version its codec knows, within its
// bounds), a flat RTFD package or RTF. The pictures of an RTFD are taken from the package only, never through
// a symbolic link. Input from other programs: anything else is no picture.
namespace PLMCompositionPicturePasteboard {

// Reads the flat RTFD form of the project (nothing for bytes that are no such package).
using FlatRTFDReader = std::function<std::optional<platform::AttributedString>(const QByteArray& data)>;

inline const QString FlatRTFDType = QStringLiteral("com.apple.flat-rtfd");
inline const QString RTFType = QStringLiteral("text/rtf");

// The image's bytes, and its file name through filename; nothing without one.
PLM_EXPORT std::optional<QByteArray> imageFromText(
    const QMimeData& data, const FlatRTFDReader& readFlatRTFD, QString* filename = nullptr);

} // namespace PLMCompositionPicturePasteboard
