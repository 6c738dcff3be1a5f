// Mutated notes of the mind-mapping program (the property list a drop onto a freeform corkboard carries,
// written by another program) for the reader: no input may crash, hang or set off a sanitizer, every note read
// is a text or a whole picture, and a picture's name never leaves its folder.
#include "app/editor/PLMMindMapNotes.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const PLMMindMapNotes read = PLMMindMapNotes::fromData(bytes);
    for (const PLMMindMapNote& note : read.notes) {
        if (!note.isText() && !note.isPicture())
            abort();
        if (note.imageName.contains(QLatin1Char('/')))
            abort();
    }
    return 0;
}
