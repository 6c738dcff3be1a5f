// Mutated name list files for the name generator: the bytes as an imported comma-separated file, and as a
// list file that generation reads (forenames, surnames, a short run): no input may crash, hang or set off a
// sanitizer.
#include "FuzzSupport.h"

#include "app/tools/PLMNameGenerator.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    PLMNameGenerator::nameListFromCSVData(bytes);

    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    PLMNameGenerator::Settings settings;
    settings.includedPaths = {path};
    settings.numberOfNames = 5;
    settings.numberOfForenames = 2;
    settings.obscurityLevel = 80;
    PLMNameGenerator::generateNames(settings);
    return 0;
}
