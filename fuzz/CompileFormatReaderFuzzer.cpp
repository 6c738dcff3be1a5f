// Mutated compile formats (".plmformat" files) and project compile settings ("Settings/compile.xml") for their
// readers, and what they read for their writers and a read again: no input may crash, hang or set off a
// sanitizer, and what was read always writes a file that reads.
#include "FuzzSupport.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileFormatDataManager.h"
#include "app/compileformats/PLMProjectCompileSettingsDataManager.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString format = fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("Input.plmformat"));
    if (format.isEmpty())
        return 0;
    PLMCompileFormatDataManager reader;
    if (reader.readFromURL(QUrl::fromLocalFile(format))) {
        PLMCompileFormatDataManager writer;
        writer.setFormatCompileOptions(reader.formatCompileOptions());
        const QString again
            = fuzzsupport::writtenToScratchFile(reinterpret_cast<const uint8_t*>(writer.xmlData().constData()),
                size_t(writer.xmlData().size()), QStringLiteral("Again.plmformat"));
        PLMCompileFormatDataManager reread;
        if (!reread.readFromURL(QUrl::fromLocalFile(again)))
            abort();
    }
    static PLMCompileDraftHelper engine;
    PLMProjectCompileSettingsDataManager settings;
    settings.setCompileDraftHelper(&engine);
    if (settings.readFromURL(QUrl::fromLocalFile(format))) {
        const QByteArray written = settings.xmlData();
        fuzzsupport::strictRoot(written);
    }
    return 0;
}
