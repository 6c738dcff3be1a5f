/*
 * Copies text settings between the settings manager and a plain value struct, in both directions.
 * Reading normalises the line numbering interval and the scale factor, while writing passes values
 * on as they are and calls a setter only where the manager's value differs.
 */
#include "app/texteditor/PLMTextEditorSettingsConversion.h"

#include "app/document/PLMTextEditorSettingsManager.h"

PLMTextEditorTextSettings PLMTextEditorSettingsConversion::textSettingsFromManager(
    const PLMTextEditorSettingsManager& manager)
{
    PLMTextEditorTextSettings settings;
    settings.rulerVisible = manager.isRulerVisible();
    settings.usesTypewriterScrolling = manager.usesTypewriterScrolling();
    settings.textFocusMode = manager.textFocusMode();
    settings.usesFacingPages = manager.usesFacingPages();
    settings.showsLineNumbers = manager.showsLineNumbers();
    // Only intervals of 5 and 1 come out of here; a stored 3 or 0 reads as 1.
    settings.lineNumberingInterval = manager.lineNumberingInterval() == 5 ? 5 : 1;
    // A factor of zero or less falls back to 1.0, since the editor's rescaling ignores such
    // values.
    settings.textScaleFactor = manager.textScaleFactor() > 0 ? manager.textScaleFactor() : 1.0;
    settings.wrapsToPage = manager.wrapsToPage();
    return settings;
}

// Comparing first spares the manager setter calls for unchanged values. A value normalised on
// reading does count as a difference: a manager interval of 3 was read as 1, so writing the
// settings back sets it to 1.
void PLMTextEditorSettingsConversion::writeTextSettings_toManager(
    const PLMTextEditorTextSettings& settings, PLMTextEditorSettingsManager& manager)
{
    if (manager.isRulerVisible() != settings.rulerVisible)
        manager.setRulerVisible(settings.rulerVisible);
    if (manager.usesTypewriterScrolling() != settings.usesTypewriterScrolling)
        manager.setUsesTypewriterScrolling(settings.usesTypewriterScrolling);
    if (manager.textFocusMode() != settings.textFocusMode)
        manager.setTextFocusMode(settings.textFocusMode);
    if (manager.usesFacingPages() != settings.usesFacingPages)
        manager.setUsesFacingPages(settings.usesFacingPages);
    if (manager.showsLineNumbers() != settings.showsLineNumbers)
        manager.setShowsLineNumbers(settings.showsLineNumbers);
    if (manager.lineNumberingInterval() != qint64(settings.lineNumberingInterval))
        manager.setLineNumberingInterval(qint64(settings.lineNumberingInterval));
    if (manager.textScaleFactor() != settings.textScaleFactor)
        manager.setTextScaleFactor(settings.textScaleFactor);
    if (manager.wrapsToPage() != settings.wrapsToPage)
        manager.setWrapsToPage(settings.wrapsToPage);
}
