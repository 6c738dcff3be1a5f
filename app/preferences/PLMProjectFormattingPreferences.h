#pragma once

#include "app/PlumenerExport.h"
#include "app/projectfiles/PLMProjectPreferences.h"
#include "platform/text/Attributes.h"

#include <QFont>
#include <QString>
#include <functional>
#include <optional>

// Posted (object: the project document) after a project's formatting preferences were written.
inline const QString PLMProjectPreferencesDidChangeNotification
    = QStringLiteral("PLMProjectPreferencesDidChangeNotification");
// Not registered: the marker settings new projects start from.
inline const QString PLMFootnotesUseMarkerInNewProjects = QStringLiteral("PLMFootnotesUseMarkerInNewProjects");
inline const QString PLMFootnoteMarkerForNewProjects = QStringLiteral("PLMFootnoteMarkerForNewProjects");

// A project's own formatting preferences ("Settings/projectpreferences.xml"), read by its package path (empty:
// no project): the attributes of new text, a footnotes font and a footnote marker that replace the
// application's for this project. The one place the program asks for the attributes of new text, imported
// plain text and footnotes; the project document asks here, without the settings pane that edits them
// (PLMProjectPreferencesController, which offers the same operations for a document too). Reading the file and
// decoding its attributes costs far more than the callers can afford at each keystroke, so what was read is
// kept per package and used again while the file's time and size stay the same.
class PLM_EXPORT PLMProjectFormattingPreferences {
public:
    static PLMProjectPreferences defaultProjectPreferences();
    static QString projectPreferencesPathForPackage(const QString& packagePath);
    // The stored settings completed with the defaults (every field set).
    static PLMProjectPreferences projectPreferencesForPackage(const QString& packagePath);
    // Writes the file as a whole and, only when that worked, posts PLMProjectPreferencesDidChangeNotification
    // with the document as object (null: nothing is posted).
    static bool saveProjectPreferences_forPackage(
        const PLMProjectPreferences& preferences, const QString& packagePath, const void* document = nullptr);

    static bool isTextFormattingOverriddenForPackage(const QString& packagePath);
    // The attributes of new text: the project's when it overrides the preferences, else the application's;
    // the paragraph takes the preferred writing direction, and an alignment against it becomes natural.
    static platform::Attributes defaultTextAttributesForPackage(const QString& packagePath);
    // Nothing when a custom import font is chosen but none is stored.
    static std::optional<platform::Attributes> defaultPlainTextImportAttributesForPackage(const QString& packagePath);
    // Nothing when footnotes use no font of their own.
    static std::optional<QFont> defaultFootnotesFontForPackage(const QString& packagePath);
    static platform::Attributes defaultInspectorFootnotesAttributesForPackage(const QString& packagePath);
    // The custom marker, or a null string.
    static QString inspectorFootnoteMarkerForPackage(const QString& packagePath);

    // Replaces the file writer (tests inject failures); null restores the project files' own.
    using Writer = std::function<bool(const PLMProjectPreferences& preferences, const QString& path)>;
    static void setWriterForTesting(Writer writer);
};
