#include "platform/foundation/LoadableLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <dlfcn.h>

namespace platform {

QString LoadableLibrary::pathOf(const QString& fileName)
{
    Dl_info info {};
    if (dladdr(reinterpret_cast<const void*>(&LoadableLibrary::pathOf), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QFile::decodeName(info.dli_fname)).absoluteDir().filePath(fileName);
}

bool LoadableLibrary::isAvailable(const QString& fileName)
{
    const QString path = pathOf(fileName);
    return !path.isEmpty() && QFileInfo(path).isFile();
}

QFunctionPointer LoadableLibrary::resolve(const QString& fileName, const char* symbol)
{
    // Resolved once per symbol: the PDF finishing of a compile and a view's pages may ask from two threads.
    static QMutex mutex;
    static QHash<QString, QFunctionPointer> resolved;
    const QString key = fileName + u'\n' + QLatin1String(symbol);
    const QMutexLocker locker(&mutex);
    if (const auto known = resolved.constFind(key); known != resolved.cend())
        return *known;
    QLibrary library(pathOf(fileName));
    library.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    const QFunctionPointer function = library.resolve(symbol);
    if (!function)
        qWarning("The library %s could not be loaded (%s).", qPrintable(fileName), qPrintable(library.errorString()));
    resolved.insert(key, function);
    return function;
}

} // namespace platform
