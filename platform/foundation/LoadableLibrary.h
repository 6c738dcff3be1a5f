#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QtGlobal>

namespace platform {

// Libraries of the program's own that it loads on first use, not at start ("libPlmQPDF.so" and the like), and
// its helper programs: a session that never needs what one holds never maps it or the libraries it links.
class PLM_PLATFORM_EXPORT LoadableLibrary {
public:
    // The private folder they are all found in: lib/plumener beside the bin folder of the running executable
    // (the kernel's name for it, never the name it was started by, the PATH or the current folder). The build
    // tree has that folder as a link to the one it builds them in. Empty when the executable cannot be named.
    static QString folder();
    // The path the library or helper of that file name is loaded or started from, in that folder.
    static QString pathOf(const QString& fileName);
    // Whether the library is there (some are built only where what they need is installed); nothing is loaded.
    static bool isAvailable(const QString& fileName);
    // The symbol of the library, which is loaded on the first call and stays loaded (what it hands out lives
    // on); nullptr when the library or the symbol is missing, said on the log. Callers keep the answer.
    static QFunctionPointer resolve(const QString& fileName, const char* symbol);
    // What the library's entry point (an `extern "C"` function without arguments) hands out: its table of
    // functions or engine. nullptr when the library is not there or lacks the entry point. Callers keep the
    // answer in a static of their own.
    template <typename Table> static const Table* entryTable(const QString& fileName, const char* entryPoint)
    {
        if (!isAvailable(fileName))
            return nullptr;
        using Entry = const Table* (*)();
        const auto entry = reinterpret_cast<Entry>(resolve(fileName, entryPoint));
        return entry ? entry() : nullptr;
    }
};

} // namespace platform
