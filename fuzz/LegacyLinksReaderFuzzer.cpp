// Mutated older links files for their readers: the XML "Links" element put into a main text and a notes
// text, and the property-list form converted to XML and read back. No input may crash, hang or set off a
// sanitizer.
#include "FuzzSupport.h"

#include "app/projectfiles/PLMXMLGenerator.h"
#include "platform/foundation/FileWriting.h"

#include <QDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const PLMXMLGenerator& generator = PLMXMLGenerator::sharedInstance();
    if (const platform::XMLElement links = fuzzsupport::rootNamed(data, size, QLatin1String("Links"));
        !links.isNull()) {
        platform::MutableAttributedString text(QStringLiteral("A text with some characters to link to."));
        generator.restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText(links, text, false);
        generator.restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText(links, text, true);
    }
    const QString path = QDir(fuzzsupport::scratchFolder()).filePath(QStringLiteral("1.links"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (platform::writeDataToFileAtomically(bytes, path)) {
        if (const std::optional<QByteArray> xml = generator.XMLLinksDataFromPlistLinkFileAtPath(path)) {
            const platform::XMLElement links = fuzzsupport::rootNamed(
                reinterpret_cast<const uint8_t*>(xml->constData()), size_t(xml->size()), QLatin1String("Links"));
            if (links.isNull())
                abort();
            platform::MutableAttributedString text(QStringLiteral("Another text."));
            generator.restorePlumenerLinksAndCommentsFromLegacyXMLElement_inText_isNotesText(links, text, false);
        }
    }
    return 0;
}
