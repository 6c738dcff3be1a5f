#pragma once

#include "app/PlumenerExport.h"

#include <QString>

// The identifiers of the editors' collection representatives, which the binder controller resolves; they
// are never saved and never name a folder.
inline const QString PLMMainEditorRepresentationUUID = QStringLiteral("MAIN_EDITOR_UUID");
inline const QString PLMSupportingEditorRepresentationUUID = QStringLiteral("SUPPORTING_EDITOR_UUID");

// Pasteboard types of binder items.
inline const QString PLMPasteboardTypeBinderItem = QStringLiteral("com.quorvane.plumener.pasteboard.binderItem");
inline const QString PLMPasteboardTypeBinderUUID = QStringLiteral("com.quorvane.plumener.pasteboard.binder-uuid");

namespace PLMBinderIdentifiers {

// True for the 36-character text of a UUID (hexadecimal digits in either case). Item identifiers name the
// item's folder in the package, so anything else (a damaged or crafted file or pasteboard) is replaced
// before it can reach a path.
PLM_EXPORT bool isValidItemIdentifier(const QString& identifier);

} // namespace PLMBinderIdentifiers
