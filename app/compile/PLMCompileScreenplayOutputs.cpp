/*
 * Turns a compiled script text into FDX, Fountain or FCF bytes and writes them to disk. The FDX
 * and Fountain builders first take the pictures out of the text, then set up their writer from the
 * engine and, when there is a main document, from its script settings. The write function picks
 * the builder by output type and goes to the disk only once it holds data, so a failed conversion
 * never reaches the path.
 */
#include "PLMCompileScreenplayOutputs.h"

#include "app/compile/PLMCompileDraftHelper.h"
#include "app/compileformats/PLMCompileOutputType.h"
#include "app/compileformats/PLMProjectCompileSettingsKeys.h"
#include "app/ports/PLMProjectFormatsPort.h"
#include "app/script/JXFCFWriter.h"
#include "app/script/JXFDXConverter.h"
#include "app/script/JXFountainWriter.h"
#include "app/script/JXScreenplayTextHelper.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "platform/foundation/Error.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/Localized.h"
#include "platform/text/MutableAttributedString.h"

namespace {

// Script files hold no pictures: each one (its object character) is left out, and the alert after the file is
// written says so once.
platform::AttributedString withoutPictures(
    PLMCompileDraftHelper& engine, const platform::AttributedString& text, const QString& format)
{
    const QChar object(0xFFFC);
    // A text without pictures is handed back as it came, with no copy made and nothing noted for
    // the user.
    if (!text.string().contains(object))
        return text;
    platform::MutableAttributedString copy(text);
    // Runs from the last picture to the first, so a deletion never shifts one still to be found:
    // with pictures at 3 and 7, 7 goes first and 3 still holds. A hit at 0 ends the loop, because
    // lastIndexOf takes a start of -1 as the end of the string.
    for (qsizetype at = copy.string().lastIndexOf(object); at >= 0;
         at = at > 0 ? copy.string().lastIndexOf(object, at - 1) : -1)
        copy.deleteCharacters(platform::Range(at, 1));
    engine.outsideFiles().noteLeftOutOfOutput(
        platform::localized("The pictures in the text were left out: %1 cannot hold pictures.").arg(format));
    return copy;
}

} // namespace

std::optional<QByteArray> PLMCompileScreenplayOutputs::FDXDataForCompiledText(
    PLMCompileDraftHelper& engine, const platform::AttributedString& text)
{
    JXFDXConverter converter;
    // The option is negated on its way in: it says to remove colours, the call asks whether to
    // include them. An unset option reads as false, so colours stay in by default.
    if (const PLMProjectPort* document = engine.mainDocument())
        converter.setScriptElements(PLMProjectFormatsPort::of(document)->FDXScriptElementsIncludingColors(
            !engine.projectCompileOptions().value(PLMCompileProjectRemoveTextColor).toBool()));
    const QString format = QStringLiteral("FDX");
    converter.setAttributedString(withoutPictures(engine, text, format));
    const std::optional<platform::AttributedString> titlePage = engine.titlePageFDXAttributedString();
    // An absent title page is passed on as absent; one that is there loses its pictures like the
    // body.
    converter.setTitlePage(titlePage ? std::optional(withoutPictures(engine, *titlePage, format)) : titlePage);
    converter.setHeaderFooterAttributes(engine.FDXHeaderFooterAttributesForCompiledText(text));
    converter.setPageLayoutAttributes(engine.FDXPageLayoutAttributes());
    converter.setLeftMargin(engine.FDXLeftMarginInInches());
    converter.setRightMargin(engine.FDXRightMarginInInches());
    engine.setUpFDXNumberingOptions(converter);
    converter.setRevisionColors(engine.FDXRevisionColors());
    return converter.FDXData();
}

QString PLMCompileScreenplayOutputs::fountainStringForCompiledText(
    PLMCompileDraftHelper& engine, const platform::AttributedString& text)
{
    JXScreenplayTextHelper helper;
    if (const PLMProjectPort* document = engine.mainDocument()) {
        const PLMScriptSettings settings = PLMProjectFormatsPort::of(document)->currentScriptSettings();
        helper.setParagraphStyleUnits(quint64(settings.paragraphStyleUnits));
        helper.setScriptElements(settings.elements);
    } else {
        // With no project to ask, the default screenplay elements stand in for the project's own.
        helper.setScriptElements(JXScreenplayTextHelper::defaultScreenplayElements());
    }
    return JXFountainWriter::fountainStringFromAttributedString_scriptHelper_titlePageMetaData(
        withoutPictures(engine, text, QStringLiteral("Fountain")), helper, engine.fountainTitlePageMetaData());
}

bool PLMCompileScreenplayOutputs::writeCompiledText_ofType_toPath(PLMCompileDraftHelper& engine,
    const platform::AttributedString& text, quint64 type, const QString& path, QString* message)
{
    std::optional<QByteArray> data;
    if (type == PLMCompileOutputType::FinalDraftFDX)
        data = FDXDataForCompiledText(engine, text);
    else if (type == PLMCompileOutputType::Fountain)
        data = fountainStringForCompiledText(engine, text).toUtf8();
    else if (type == PLMCompileOutputType::FinalDraftFCF)
        data = JXFCFWriter::FCFDataFromAttributedString_scriptElementFormats(text,
            engine.mainDocument() ? PLMProjectFormatsPort::of(engine.mainDocument())->FCFScriptElementFormats()
                                  : QMap<qint64, platform::Attributes>());
    // Also reached for a type that is none of the three, since no branch above fills the data
    // then.
    if (!data) {
        if (message)
            *message = platform::localized("The script could not be written.");
        return false;
    }
    platform::Error error;
    if (platform::writeDataToFileAtomically(*data, path, &error))
        return true;
    if (message)
        *message = error.localizedDescription();
    return false;
}
