/*
 * Asks the user before DOC or ODT files are handled without LibreOffice and turns the answer into
 * go on or stop. The short form supplies a default explanation and site and passes everything to
 * the long one, which asks only when the converters cannot be used and a file name has one of the
 * two suffixes.
 */
#include "app/document/PLMConverterWarning.h"

#include "framework/conversion/JXAttributedStringAsposeConverters.h"
#include "framework/foundation/JXRunAlertPanel.h"
#include "platform/appkit/Workspace.h"
#include "platform/foundation/Localized.h"

#include <QFileInfo>
#include <QUrl>
#include <algorithm>

bool PLMConverterWarning::showConverterWarningIfNecessary(const QString& okTitle, const QStringList& fileNames)
{
    return showConverterWarningIfNecessary(okTitle, fileNames,
        platform::localized("DOC and ODT files are written by LibreOffice. Without it, DOC files are written as RTF "
                            "and ODT files cannot be written."),
        QUrl(QStringLiteral("https://www.libreoffice.org/download/")));
}

bool PLMConverterWarning::showConverterWarningIfNecessary(
    const QString& okTitle, const QStringList& fileNames, const QString& informativeText, const QUrl& site)
{
    if (JXAttributedStringAsposeConverters::canUseAsposeConverters())
        return true;
    // Only the last suffix counts, in upper or lower case: "Report.DOC" matches, "report.docx" and
    // "report.doc.rtf" do not.
    const bool wordOrOpenDocument = std::any_of(fileNames.cbegin(), fileNames.cend(), [](const QString& name) {
        const QString suffix = QFileInfo(name).suffix().toLower();
        return suffix == QLatin1String("doc") || suffix == QLatin1String("odt");
    });
    if (!wordOrOpenDocument)
        return true;
    const qint64 answer = JXRunAlertPanel(platform::localized("Better file conversion is available if LibreOffice is "
                                                              "installed."),
        informativeText, okTitle, platform::localized("Visit LibreOffice Site"), platform::localized("Cancel"),
        QStringLiteral("JavaConversionWarning"));
    // 1000 stands for the first button, okTitle, and 1001 for the second, so opening the site
    // answers false just as Cancel does.
    if (answer == 1001)
        platform::Workspace::openURL(site);
    return answer == 1000;
}
