// Mutated RTF for the extended reader (surgery, platform reader, tags to attributes, notes and comments),
// with the project's styles and an outline format, under both forms of imported notes: no input may crash,
// hang or set off a sanitizer, and whatever reads is written again by the extended writer.
#include "FuzzSupport.h"

#include "framework/conversion/JXExtendedRTFOptions.h"
#include "framework/conversion/JXExtendedRTFReader.h"
#include "framework/conversion/JXExtendedRTFWriter.h"
#include "framework/conversion/JXRTFStyleSheetImport.h"
#include "framework/styles/JXStyle.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/text/io/RtfReader.h"

namespace extendedrtfreaderfuzzer {

QVariantMap style(const QString& uuid, const QString& name, qint64 type)
{
    return {{JXStyleUUIDKey, uuid}, {JXStyleNameKey, name}, {JXStyleTypeKey, type}};
}

const QVariantMap& options()
{
    static const QVariantMap options {
        {JXRTFStyles,
            QVariantList {style(QStringLiteral("H1"), QStringLiteral("Heading 1"), 0),
                style(QStringLiteral("BODY"), QStringLiteral("Normal"), 0),
                style(QStringLiteral("STRESS"), QStringLiteral("Emphasis"), 1)}},
        {JXRTFOutlineTagFormat, QStringLiteral("<$--PLM_OUTLINE::%@-->")},
    };
    return options;
}

} // namespace extendedrtfreaderfuzzer

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (!platform::RtfReader::looksLikeRTF(bytes))
        bytes.prepend("{\\rtf1 ");
    // The first byte chooses the form of imported notes.
    const bool notesInline = size > 0 && (data[0] & 1);
    platform::UserDefaults::standard().setBool(JXRTFImportCommentsInline, notesInline);
    platform::UserDefaults::standard().setBool(JXRTFImportFootnotesInline, notesInline);
    QVariantMap documentAttributes;
    const std::optional<platform::MutableAttributedString> text
        = JXAttributedStringAdditions::initWithExtendedRTF_documentAttributes_RTFAttributes(
            bytes, &documentAttributes, extendedrtfreaderfuzzer::options());
    if (!text)
        abort();
    QList<QVariantMap> used;
    JXStringAttributedStringAdditions::RTFStylesInfo(QString::fromLatin1(bytes), &used);
    JXAttributedStringAdditions::extendedRTFFromRange_documentAttributes(*text, platform::Range(0, text->length()), {});
    return 0;
}
