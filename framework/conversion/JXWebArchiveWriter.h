#pragma once

#include "framework/AppKitExport.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

// Web archives: one HTML page as the main resource of a binary property list ("bplist00"), as browsers that
// read ".webarchive" files expect: WebMainResource with WebResourceData, WebResourceMIMEType,
// WebResourceTextEncodingName, WebResourceURL and WebResourceFrameName.
namespace JXWebArchiveWriter {

// A binary property list of maps (string keys), lists, strings, byte arrays, booleans and integers.
JX_EXPORT QByteArray binaryPropertyList(const QVariant& root);
// The archive of an HTML page given in UTF-8.
JX_EXPORT QByteArray webArchiveWithHTML(const QByteArray& html, const QString& url);

} // namespace JXWebArchiveWriter
