#include "framework/media/JXWebViewLoader.h"

#include "framework/media/JXWebViewing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QtGlobal>
#include <dlfcn.h>

JXWebViewing::~JXWebViewing() = default;

namespace jxwebviewloader {

using Maker = JXWebViewing* (*)(QWidget* parent);

// The library sits beside the framework's own: the build puts both in one folder, and so does an install.
QString libraryPath()
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<const void*>(&libraryPath), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteDir().filePath(QStringLiteral("libPlmWebView.so"));
}

Maker loadedMaker()
{
    static const Maker maker = [] {
        QLibrary library(libraryPath());
        // Kept loaded: the views it makes live on after this function.
        library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
        const auto resolved = reinterpret_cast<Maker>(library.resolve("jxMakeWebView"));
        if (!resolved)
            qWarning("The web view library could not be loaded (%s): web pages show as plain text.",
                qPrintable(library.errorString()));
        return resolved;
    }();
    return maker;
}

} // namespace jxwebviewloader

bool JXWebViewLoader::isAvailable()
{
    const QString path = jxwebviewloader::libraryPath();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

JXWebViewing* JXWebViewLoader::makeWebView(QWidget* parent)
{
    const jxwebviewloader::Maker maker = isAvailable() ? jxwebviewloader::loadedMaker() : nullptr;
    return maker ? maker(parent) : nullptr;
}
