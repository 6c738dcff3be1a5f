// Mutated binder archives of first-format and oldest-format packages for the update steps that read them:
// the rebuild of the oldest format, the re-encoding of the archive, its values, keywords, saved searches and
// item settings, and the project index made from it. No input may crash, hang or set off a sanitizer, and
// an index the steps write must read as one.
#include "FuzzSupport.h"

#include "app/legacy/PLMOldFileFormatConverter.h"
#include "app/projectfiles/PLMProjectIndex.h"

#include <QDir>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PLMOldFileFormatConverter converter;
    const QString folder = fuzzsupport::scratchFolder();
    const QString package = QDir(folder).filePath(QStringLiteral("Old.plum"));
    for (const bool oldest : {true, false}) {
        QDir(package).removeRecursively();
        fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("Old.plum/binder.plumproj"));
        if (oldest) {
            converter.updatePlumenerGoldProjectAtPath(package);
            continue;
        }
        if (const std::optional<QByteArray> recoded = converter.plumener_1_1_ProjectDataFrom_1_0_DataAtPath(
                QDir(package).filePath(QStringLiteral("binder.plumproj"))))
            fuzzsupport::writtenToScratchFile(reinterpret_cast<const uint8_t*>(recoded->constData()),
                size_t(recoded->size()), QStringLiteral("Old.plum/binder.plumproj"));
        converter.updateKeywordsForProjectAtPath(package);
        converter.convertSavedSearchesToCollectionsInProjectAtPath(package);
        converter.updateVersion1PropertiesToVersion2InstanceVariablesForProjectAtPath(package);
        if (converter.updateBinderPlumProjFileToXMLForProjectAtPath(package)) {
            const platform::XMLElement root = PLMProjectIndex::plumenerProjectXMLElementFromFile(
                QDir(package).filePath(QStringLiteral("binder.plumproj")));
            if (root.isNull())
                abort();
        }
    }
    // The rebuild never leaves its private folder beside the package.
    for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.contains(QStringLiteral(".rebuild-")) || entry.endsWith(QStringLiteral(".old")))
            abort();
    }
    return 0;
}
