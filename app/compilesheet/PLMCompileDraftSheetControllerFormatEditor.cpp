// What the format editor and the layouts chooser shown inside the compile window ask of it (its port).
#include "PLMCompileDraftSheetController.h"

#include "app/compilesheet/PLMCompilePageLayoutPreview.h"
#include "app/compilesheet/PLMCompileRun.h"
#include "app/compilesheet/PLMCompileSectionLayoutsPane.h"

// Serves the format editor by handing each request to the layouts pane, the preview or the compile
// run that does the work. The runs get this controller as their context, and the format options
// come from the caller rather than from the format selected in the list.
PLMCompileSectionLayoutsPort& PLMCompileDraftSheetController::sectionLayouts() const
{
    return sectionLayoutsPane();
}

QVariantList PLMCompileDraftSheetController::pageLayoutPreviewListForFormatCompileOptions_fileType(
    const QVariantMap& formatOptions, quint64 fileType) const
{
    return pageLayoutPreview().pageLayoutPreviewListForFormatCompileOptions_fileType(formatOptions, fileType);
}

void PLMCompileDraftSheetController::compileDraftUsingFormatCompileOptions_compileFileType_progressIndicator_label(
    const QVariantMap& formatOptions, quint64 type, QProgressBar* progress, QLabel* label,
    std::function<void(bool written)> completion)
{
    // Stored before the run starts, because the run is given the controller but neither of these
    // widgets; setting them afterwards would leave it with those of an earlier run.
    progressIndicator = progress;
    convertingFormatLabel = label;
    PLMCompileRun::compileDraftUsingFormatCompileOptions_compileFileType(
        *this, formatOptions, type, std::move(completion));
}

bool PLMCompileDraftSheetController::writeHTMLTestFilesToPath_formatCompileOptions_compileFileType(
    const QString& path, const QVariantMap& formatOptions, quint64 type)
{
    return PLMCompileRun::writeHTMLTestFilesToPath_formatCompileOptions_compileFileType(
        *this, path, formatOptions, type);
}
