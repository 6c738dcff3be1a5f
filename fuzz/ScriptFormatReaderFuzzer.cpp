// Mutated script format files (the XML form and the older property-list form), as a project's format or a
// format the user loads: reading in both element forms may not crash, hang or set off a sanitizer, and what
// was read writes a format file that reads again.
#include "FuzzSupport.h"

#include "app/script/PLMScriptFormatFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    static const QString path = QDir(folder.path()).filePath(QStringLiteral("scriptformat.xml"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    PLMScriptFormatFile::titleOfScriptFormatAtPath(path);
    PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath(path);
    const std::optional<PLMScriptSettings> editable
        = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath_makeBindingsCompatible(path, true);
    if (!editable)
        return 0;
    const QByteArray written
        = PLMScriptFormatFile::scriptSettingsXMLDataFromScriptSettings_fromBindingsCompatibleFormat(*editable, true);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(written);
    }
    const std::optional<PLMScriptSettings> reread
        = PLMScriptFormatFile::scriptSettingsFromXMLFileAtPath_makeBindingsCompatible(path, true);
    if (!reread || reread->elements.size() != editable->elements.size())
        abort();
    return 0;
}
