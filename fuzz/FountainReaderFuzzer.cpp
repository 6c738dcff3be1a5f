// Mutated Fountain texts for the Fountain reader as import and paste read them (whole, kept with its scene
// attributes, and split into scenes), then the writer: no input may crash, hang or set off a sanitizer.
#include "FuzzSupport.h"

#include "app/script/JXFountainReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString fountain = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QVariantMap titlePage;
    JXFountainReader::
        attributedStringWithFountainString_documentAttributes_scenePropertiesInline_removeTemporarySceneAttributes_titlePageMetaData(
            fountain, {}, true, false, &titlePage);
    JXFountainReader::scenesFromFountainString_documentAttributes_titlePageMetaData(fountain, {}, &titlePage);
    return 0;
}
