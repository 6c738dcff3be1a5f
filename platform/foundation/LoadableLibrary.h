#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <QtGlobal>

namespace platform {

// Libraries of the program's own that it loads on first use, not at start ("libPlmQPDF.so" and the like):
// each sits beside the program's library (the build puts them in one folder, and so does an install), so
// that a session that never needs what one holds never maps it or the libraries it links.
class PLM_PLATFORM_EXPORT LoadableLibrary {
public:
    // The path the library of that file name is loaded from: beside the library (or program) that holds this
    // code, or in the private lib/plumener folder of an installed program beside its bin folder.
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
