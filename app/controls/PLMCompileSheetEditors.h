#pragma once

#include "app/PlumenerExport.h"

#include <QFont>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

class PLMCompileDraftSheetPort;
class QWidget;

// What the compile window uses of the compile format editor shown inside it.
class PLM_EXPORT PLMCompileFormatEditorInterface {
public:
    virtual ~PLMCompileFormatEditorInterface() = default;
    // The controller the editor reports to (nullptr detaches it).
    virtual void setCompileDraftSheetController(PLMCompileDraftSheetPort* controller) = 0;
    // The editor's view (made once, owned by the editor) and the control to focus when it is shown.
    virtual QWidget* view() = 0;
    virtual QWidget* defaultFirstResponder() = 0;
    // Loads a format: its options, the output type, 3 to save into the project or 2 into My Formats, the file
    // being edited (empty for a new one), the format it was made from and the layout to open (both may be empty).
    virtual void setFormatCompileOptions_fileType_locationType_originalPath_baseFormatIdentifier_editedLayoutIdentifier(
        const QVariantMap& options, quint64 fileType, qint64 locationType, const QString& originalPath,
        const QString& baseFormatIdentifier, const QString& editedLayoutIdentifier)
        = 0;
    virtual void setShowsUUIDPopover(bool shows) = 0;
};

// What the compile window uses of the section layouts chooser shown inside it.
class PLM_EXPORT PLMCompileSectionsLayoutChooserInterface {
public:
    virtual ~PLMCompileSectionsLayoutChooserInterface() = default;
    virtual void setCompileDraftSheetController(PLMCompileDraftSheetPort* controller) = 0;
    virtual QWidget* view() = 0;
    virtual QWidget* defaultFirstResponder() = 0;
    virtual void setFormatName(const QString& name) = 0;
    virtual void setSeparatorsFont(const std::optional<QFont>& font) = 0;
    // Takes the section type to layout entries and shows them.
    virtual void updateWithSectionLayoutsMap(const QVariantList& map) = 0;
    virtual void didReopenAfterClosingFormatEditor() = 0;
    virtual void formatEditorDidRemoveAllSectionLayouts() = 0;
    // The format editor is about to open on that layout (the chooser shows it again afterwards).
    virtual void willOpenFormatEditorForSectionLayoutWithIdentifier(const QString& identifier) { (void)identifier; }
};

// What the compile window uses of the chooser of the previous edition's compile presets: made on the first
// import request and kept; each request lists the presets again (or asks for a file when there are none).
class PLM_EXPORT PLMLegacyCompileFormatChooserInterface {
public:
    virtual ~PLMLegacyCompileFormatChooserInterface() = default;
    virtual void setCompileDraftSheetController(PLMCompileDraftSheetPort* controller) = 0;
    virtual void importLegacyFormat() = 0;
};
