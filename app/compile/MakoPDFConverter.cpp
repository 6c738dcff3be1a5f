/*
 * Turns a PDF into PDF/X-1a by running Ghostscript as a child process on two inputs: a small
 * generated PostScript file that declares the standard and the output intent, then the PDF itself.
 * The conversion looks up the program and profile, writes the definition into a temporary folder,
 * runs the process and checks its result. The failure exits all go through one helper, which
 * deletes the output, so a file left at that path means success. The converter object holds no
 * state of its own.
 */
#include "app/compile/MakoPDFConverter.h"

#include "framework/conversion/JXPDFQuartzFilter.h"
#include "platform/foundation/ChildProcessTether.h"
#include "platform/foundation/FileWriting.h"
#include "platform/foundation/OwnedTemporaries.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace makopdfconverter {

// A PostScript string literal: backslashes and parentheses escaped.
QString postScriptString(const QString& text)
{
    // Backslashes go first: done last, they would double the ones just put before the parentheses.
    // The path a(b becomes (a\(b).
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'(', QStringLiteral("\\("))
        .replace(u')', QStringLiteral("\\)"));
    return u'(' + escaped + u')';
}

} // namespace makopdfconverter

MakoPDFConverter& MakoPDFConverter::sharedConverter()
{
    static MakoPDFConverter converter;
    return converter;
}

bool MakoPDFConverter::isAvailable() const
{
    return !JXPDFQuartzFilter::ghostscriptPath().isEmpty() && !JXPDFQuartzFilter::defaultOutputProfilePath().isEmpty();
}

bool MakoPDFConverter::writePDFX1aDefinitionToPath(const QString& path, const QString& outputProfilePath)
{
    // Each object is named with _objdef before a later line refers to it, so the order of the
    // lines matters. /N 4 is the number of colour components in the profile, four for CMYK.
    const QString definition = QStringLiteral(
        "%!\n"
        "/ICCProfile %1 def\n"
        "[ /GTS_PDFXVersion (PDF/X-1a:2001) /GTS_PDFXConformance (PDF/X-1a:2001) /Trapped /False /DOCINFO "
        "pdfmark\n"
        "[ /_objdef {icc_PDFX} /type /stream /OBJ pdfmark\n"
        "[ {icc_PDFX} << /N 4 >> /PUT pdfmark\n"
        "[ {icc_PDFX} ICCProfile (r) file /PUT pdfmark\n"
        "[ /_objdef {OutputIntent_PDFX} /type /dict /OBJ pdfmark\n"
        "[ {OutputIntent_PDFX} << /Type /OutputIntent /S /GTS_PDFX /OutputCondition (Commercial and specialty "
        "printing) /Info (none) /OutputConditionIdentifier (CGATS TR001) /RegistryName (http://www.color.org) "
        "/DestOutputProfile {icc_PDFX} >> /PUT pdfmark\n"
        "[ {Catalog} << /OutputIntents [ {OutputIntent_PDFX} ] >> /PUT pdfmark\n")
                                   .arg(makopdfconverter::postScriptString(outputProfilePath));
    return platform::writeDataToFileAtomically(definition.toUtf8(), path);
}

bool MakoPDFConverter::convertPDFAtPath_toPDFX1aAtPath(
    const QString& input, const QString& output, QString* message) const
{
    // Removes whatever is at output, even a file that was there before the call, and accepts a
    // null message.
    auto fail = [&](const QString& why) {
        QFile::remove(output);
        if (message)
            *message = why;
        return false;
    };
    const QString gs = JXPDFQuartzFilter::ghostscriptPath();
    const QString profile = JXPDFQuartzFilter::defaultOutputProfilePath();
    if (gs.isEmpty() || profile.isEmpty())
        return fail(QStringLiteral("Ghostscript or its CMYK profile is not installed."));
    // Named after this process, so that the next conversion removes what a killed one left.
    const QString prefix = QStringLiteral("plm-pdfx-");
    platform::removeTemporariesOfEndedOwners(QDir::tempPath(), platform::ownedTemporaryPattern(prefix));
    // Lives until the function returns, so the definition file is still there while Ghostscript
    // reads it; the folder is then deleted.
    QTemporaryDir folder(platform::ownedTemporaryTemplate(QDir::tempPath(), prefix));
    const QString definition = folder.filePath(QStringLiteral("PDFX_def.ps"));
    // The folder is tested first, so nothing is written when it could not be made.
    if (!folder.isValid() || !writePDFX1aDefinitionToPath(definition, profile))
        return fail(QStringLiteral("The PDF/X definition could not be written."));
    QProcess process;
    process.setProgram(gs);
    // Passed as a list with no shell between, so paths with spaces need no quoting. SAFER
    // restricts file reading, hence the explicit permission for the profile the definition opens.
    // The definition comes before input so that its marks are in force before the pages are read.
    process.setArguments({QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
        QStringLiteral("-dQUIET"), QStringLiteral("-sDEVICE=pdfwrite"), QStringLiteral("-dPDFX"),
        QStringLiteral("-dCompatibilityLevel=1.3"), QStringLiteral("-sColorConversionStrategy=CMYK"),
        QStringLiteral("-sProcessColorModel=DeviceCMYK"), QStringLiteral("-dHaveTransparency=false"),
        QStringLiteral("-dEmbedAllFonts=true"), QStringLiteral("--permit-file-read=") + profile,
        QStringLiteral("-sOutputFile=") + output, QStringLiteral("-f"), definition, input});
    platform::ChildProcessTether tether(process);
    process.start();
    // Waits up to 300000 ms, five minutes. The answer is also false when the program could not
    // start, so that case ends with the same message.
    if (!process.waitForFinished(300000)) {
        tether.stopGroup();
        process.waitForFinished();
        return fail(QStringLiteral("Ghostscript did not finish the PDF/X-1a conversion."));
    }
    // The exit status is tested first because the exit code means nothing after a crash. A zero
    // code without an output file still counts as failure.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !QFile::exists(output))
        return fail(QStringLiteral("Ghostscript could not convert the PDF to PDF/X-1a: %1")
                        .arg(QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
    return true;
}
