#pragma once

#include "framework/AppKitExport.h"
#include "platform/text/AttributedString.h"
#include "platform/text/MutableAttributedString.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The program's own rich-text flavour: what travels between its views keeps styles, inline notes and linked
// comments. It is no object archive but a versioned property list: {"Version": 1, "RTF": the text in the
// project-package RTF, "Comments": the "Comments" XML of its linked comments, "Styles": the styles string
// of the RTF, "StyleNames": {style UUID: name}}. Styles travel as pasted-style information (ID and name),
// so that the receiving styles manager can map them onto its own.
inline const QString JXPasteboardTypeFormattedText = QStringLiteral("com.quorvane.plumener.pasteboard.formatted-text");

namespace JXFormattedTextPasteboard {

// Data larger than this is refused unread.
inline constexpr qsizetype MaximumDataLength = 256 * 1024 * 1024;

// The flavour's data for the text. Style IDs and pasted-style information both go as styles; the text
// itself does not change.
JX_EXPORT QByteArray dataWithAttributedString(const platform::AttributedString& text);

// The text of the data, its comments anchored again (each with the unique ID it was copied with) and its
// styles as pasted-style information; nothing for data of another form or version, or that cannot be read.
JX_EXPORT std::optional<platform::MutableAttributedString> attributedStringWithData(const QByteArray& data);

} // namespace JXFormattedTextPasteboard
