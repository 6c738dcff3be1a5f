#include "platform/foundation/LoadableLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <dlfcn.h>

namespace platform {

QString LoadableLibrary::pathOf(const QString& fileName)
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<const void*>(&LoadableLibrary::pathOf), &info) == 0 || !info.dli_fname)
        return {};
    const QDir folder = QFileInfo(QFile::decodeName(info.dli_fname)).absoluteDir();
    // Beside the library or program asking; an installed program (bin/) keeps them in its private lib/plumener.
    const QString beside = folder.filePath(fileName);
    const QString installed = folder.filePath(QStringLiteral("../lib/plumener/") + fileName);
    return !QFileInfo::exists(beside) && QFileInfo::exists(installed) ? QDir::cleanPath(installed) : beside;
}

bool LoadableLibrary::isAvailable(const QString& fileName)
{
    const QString path = pathOf(fileName);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QFunctionPointer LoadableLibrary::resolve(const QString& fileName, const char* symbol)
{
    // Each caller keeps what it resolved in a static of its own; a library loaded once stays loaded.
    QLibrary library(pathOf(fileName));
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const QFunctionPointer function = library.resolve(symbol);
    if (!function)
        qWarning("The library %s could not be loaded (%s).", qPrintable(fileName), qPrintable(library.errorString()));
    return function;
}

} // namespace platform
