#include "platform/foundation/LoadableLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>

namespace platform {

QString LoadableLibrary::folder()
{
    // Where the code asking lies is no guide: for code linked into the program, dladdr answers the name the
    // program was started by, which for a bare name from the PATH or a menu is the current folder's.
    static const QString found = [] {
        const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
        if (executable.isEmpty() || !QFileInfo(executable).isAbsolute())
            return QString();
        return QDir::cleanPath(QFileInfo(executable).absolutePath() + QStringLiteral("/../lib/plumener"));
    }();
    return found;
}

QString LoadableLibrary::pathOf(const QString& fileName)
{
    const QString libraries = folder();
    return libraries.isEmpty() ? QString() : libraries + u'/' + fileName;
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
