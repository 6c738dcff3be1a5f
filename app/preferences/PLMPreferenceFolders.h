#pragma once

#include "app/PlumenerExport.h"
#include "platform/text/Attributes.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace platform {
class TextView;
}

// The folders the preferences choose (scratchpad notes, automatic backups, shared project templates) and
// the preference actions that do more than set a value: resetting warnings, the composition-mode defaults
// and editor width of the project in front, the styles of new projects. Every write goes through the
// shared defaults controller.
namespace PLMPreferenceFolders {

// What to do with the notes of the old scratchpad folder.
enum class NotesChoice { Copy, Ignore, Move };
// Stores the new notes folder; with notes in the old one (not in the Trash) asks whether to copy or move
// them (the alert, or the given answer). Answers false when some note could not be copied or moved.
PLM_EXPORT bool setScratchPadFolderPath(const QString& path, const std::function<NotesChoice()>& ask = {});
// The notes of a scratchpad folder: every kind the scratchpad shows (RTFD packages, RTF, plain text).
PLM_EXPORT QStringList scratchPadNotePaths(const QString& folder);
PLM_EXPORT bool setBackupFolderPath(const QString& path);
PLM_EXPORT bool setExternalTemplatesFolderPath(const QString& path);
// The shared templates folder: the stored one, else "Templates" of the support folder (created).
PLM_EXPORT QString externalTemplatesFolderPath();
// Removes the preference only (asks first unless told not to); the folder and its files stay.
PLM_EXPORT bool clearExternalTemplatesFolder(bool ask = true);

PLM_EXPORT const QStringList& allWarnings();
PLM_EXPORT void resetAllWarnings();

// The composition paper of a project as the default for new projects, on the 0..1000 scale where 1000 is
// as wide (high) as the screen. Sizes that leave nothing to scale against give 1000.
PLM_EXPORT double defaultPaperWidthForWidth(double paperWidth, double screenWidth);
PLM_EXPORT double defaultPaperHeightForHeight(double paperHeight, double screenHeight, double compositionScreenHeight);

// The composition settings of the project in front, as the program supplies them (nothing without one).
struct FrontProjectCompositionSettings {
    double screenWidth = 0, screenHeight = 0, compositionScreenHeight = 0;
    std::optional<double> paperWidth, paperHeight, backgroundFade;
    std::optional<qint64> horizontalPosition, verticalPosition;
    std::optional<double> textScale;
    std::optional<bool> typewriter, pageLayout, facingPages;
};
struct PLM_EXPORT FrontProject {
    std::function<std::optional<FrontProjectCompositionSettings>()> compositionSettings;
    std::function<std::optional<double>()> editorWidth;
    std::function<QString()> packagePath;
    static FrontProject& shared();
};
PLM_EXPORT bool useCurrentFullScreenSettings();
PLM_EXPORT bool setEditorWidthToCurrent();
// Replaces "default_styles.xml" of the support folder by the project's styles, atomically; reports a
// failure and keeps the old file then.
PLM_EXPORT bool updateDefaultStylesFromProjectPackage(const QString& packagePath);
PLM_EXPORT bool resetStylesToDefaults();

// The bibliography manager: a desktop entry, stored by its id (the file name without ".desktop").
PLM_EXPORT void setBibliographyManagerFromDesktopEntry(const QString& path);
PLM_EXPORT void resetBibliographyManager();

// The text zoom pop-up: a zoom in percent (-1 asks for another value; nothing keeps the zoom).
PLM_EXPORT void changeTextScale(qint64 tag, const std::function<std::optional<qint64>(qint64 current)>& ask = {});

// The attributes the default editor text takes from a text view: its typing attributes when it is empty,
// else those at the start of the selection (of the last character when the selection is at the end),
// without the framework's own attributes, tables and lists.
PLM_EXPORT platform::Attributes textAttributesToApplyFromTextView(const platform::TextView& view);

// The file extensions imported as plain text, in the table's order ("Extension" of each entry).
PLM_EXPORT QStringList importTextTypeExtensions();
// Stores the whole table; extensions are kept without surrounding blanks or a leading dot, empty rows too
// (a row just added is empty until the user types its extension).
PLM_EXPORT void setImportTextTypeExtensions(const QStringList& extensions);

// Where users who miss an outside program (the document converter, MultiMarkdown, pandoc, LaTeX, calibre) are
// sent: the README's list of the packages that bring them, installed beside the program, else the web page.
PLM_EXPORT QString converterDownloadPageURL();

} // namespace PLMPreferenceFolders
