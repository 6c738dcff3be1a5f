#pragma once

// Shared by the fuzz targets of the program's file readers: the setting the readers run in, and the XML
// reading the program does (strict first, then the tidying read that repairs damaged markup).

#include "framework/conversion/JXPackageRTFCodec.h"
#include "framework/foundation/JXXMLDocumentAdditions.h"
#include "platform/foundation/xml/XMLDocument.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace fuzzsupport {

// A private folder that lives as long as the process.
inline QString scratchFolder()
{
    static QTemporaryDir folder;
    return folder.path();
}

// The input written to a file of the scratch folder (relative path, folders made), as a reader of a package
// file meets it; its full path, or empty when it could not be written.
inline QString writtenToScratchFile(const uint8_t* data, size_t size, const QString& relativePath)
{
    const QString path = scratchFolder() + u'/' + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

// The root element of the input read as the program reads its files, when it has the name; else null.
inline platform::XMLElement rootNamed(const uint8_t* data, size_t size, QLatin1String name)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::XMLDocument document = platform::XMLDocument::fromData(
        bytes, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
    if (document.isNull())
        document = JXXMLDocumentAdditions::XMLDocumentWithDataPreservingWhitespace_error(bytes, nullptr);
    const platform::XMLElement root = document.rootElement();
    return !root.isNull() && root.name() == name ? root : platform::XMLElement();
}

// Every entry below the folder (hidden ones, links and special files too), sorted: what a reader left there.
inline QStringList entriesBelow(const QString& folder)
{
    QStringList entries;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << it.next();
    entries.sort();
    return entries;
}

// Written data must read strictly.
inline platform::XMLElement strictRoot(const QByteArray& written)
{
    const platform::XMLDocument reread = platform::XMLDocument::fromData(
        written, platform::XMLNodeOption::PreserveWhitespace | platform::XMLNodeOption::PreserveCDATA);
    if (reread.isNull())
        abort();
    return reread.rootElement();
}

} // namespace fuzzsupport

// The application lives until the process ends and is never destroyed: as a static it went at exit after
// the font system's own statics, made later on first use, and left their caches to the leak check. Held
// here, where the leak check finds it, everything it keeps stays reachable.
inline QGuiApplication* fuzzApplication = nullptr;

// Headless, with the program's codec for the RTF text inside XML files.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    fuzzApplication = new QGuiApplication(*argc, *argv);
    JXPackageRTFCodec::install();
    return 0;
}
