#pragma once

#include "framework/AppKitExport.h"
#include "platform/appkit/Image.h"

#include <QSizeF>
#include <QString>

// The picture of a file for menus and lists: a thumbnail of its contents (the first page of a PDF file, the
// picture of an image file), or the file type's icon when there is none.
namespace JXImageQuickLookAdditions {

// An image of size holding the thumbnail at size and at twice the size (each no larger than that, in the
// picture's proportions); in icon mode the thumbnail lies on a white page with a thin frame. Files without a
// thumbnail (folders, packages, other types) give their type's icon at size: the desktop theme's icon of
// the MIME type, else a document or folder drawn here. A null image for an empty path.
JX_EXPORT platform::Image iconWithQuickLookPreviewOfFileAtPath_size_isIcon(
    const QString& path, QSizeF size, bool isIcon);

// The icon alone: the desktop theme's icon of the file's type, else our own drawing of a document (with
// the extension on it) or a folder.
JX_EXPORT platform::Image iconForFile(const QString& path, QSizeF size);

} // namespace JXImageQuickLookAdditions
