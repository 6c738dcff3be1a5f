// Mutated favourites ("Settings/favorites.xml") and project notes ("Files/ProjectNotes/index.xml") for their
// readers, and what they read for the writers and a read again: no input may crash, hang or set off a
// sanitizer, and what was read always writes a file that reads.
#include "FuzzSupport.h"

#include "app/projectfiles/PLMXMLGenerator.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const PLMXMLGenerator& generator = PLMXMLGenerator::sharedInstance();
    const QString favorites = fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("favorites.xml"));
    if (const std::optional<QVariantMap> read = generator.favoritesInfoAtPath(favorites)) {
        const QString again = fuzzsupport::scratchFolder() + QStringLiteral("/again-favorites.xml");
        if (generator.saveFavoritesInfo_toPath(*read, again) && !generator.favoritesInfoAtPath(again))
            abort();
    }
    const QString notes = fuzzsupport::scratchFolder() + QStringLiteral("/ProjectNotes");
    QDir(notes).removeRecursively();
    fuzzsupport::writtenToScratchFile(data, size, QStringLiteral("ProjectNotes/index.xml"));
    const QList<PLMProjectNote> read = generator.projectNotesAtPath(notes);
    fuzzsupport::strictRoot(generator.XMLDataFromProjectNotes(read));
    return 0;
}
