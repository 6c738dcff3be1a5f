#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/Range.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>

class PLMCompileDraftHelper;
class PLMCompileFormatEditorInterface;
class PLMCompileSectionsLayoutChooserInterface;
class PLMLegacyCompileFormatChooserInterface;
class PLMOptionsRecord;
class PLMSectionLayoutsViewInterface;
class QLabel;
class QProgressBar;
class QRectF;
class QWidget;

namespace platform {
class MutableAttributedString;
class PopoverDelegate;
} // namespace platform

// Posted (object: the compile engine) after a format was saved by the format editor, or a My Formats format
// imported or deleted: every open compile window reads the format folders again.
inline const QString PLMCompileDraftFormatsDidChangeNotification
    = QStringLiteral("PLMCompileDraftFormatsDidChangeNotification");

// The compile window's section layouts (the boxes of its contents tab) as its format editor and the layouts
// chooser shown inside the window ask them.
class PLM_EXPORT PLMCompileSectionLayoutsPort {
public:
    virtual ~PLMCompileSectionLayoutsPort();

    // Whether a layout of that identifier can be edited (the As-Is layout and the placeholders cannot).
    static bool isSectionLayoutEditableWithIdentifier(const QString& identifier);

    virtual QVariantMap sectionLayoutPreviewInfoForIdentifier(const QString& identifier) = 0;
    virtual QVariantMap asIsPreviewInfo() const = 0;
    virtual QVariantList usedSectionTypes() const = 0;
    virtual QString assignedSectionTypesStringForSectionLayoutWithIdentifier_inFormatWithIdentifier(
        const QString& identifier, const QString& formatIdentifier) const = 0;
    virtual bool showOrHideEditSectionLayoutPopoverInView_forSectionWithIdentifier_name_delegate_editIconRect(
        QWidget* view, const QString& identifier, const QString& name, platform::PopoverDelegate* delegate,
        const QRectF& iconRect)
        = 0;
    virtual void editSectionLayoutWithIdentifier_name_canShowUneditableWarning(
        QString identifier, const QString& name, bool canShowWarning)
        = 0;
    // Resolves the image placeholders of a custom separator as the window's own boxes show them.
    virtual void sectionLayoutsView_updateAttributedCustomSeparatorInText_atRange(
        PLMSectionLayoutsViewInterface& view, platform::MutableAttributedString& text, platform::Range range)
        = 0;
};

// The compile window as the compile format editor, the section layouts chooser and the chooser of the previous
// edition's presets, shown inside it, ask it: the project, the chosen output type and format with its options,
// the window's modes, its section layouts and page preview, and the test compiles. The window makes those parts
// through the factories the format editor's code installs at launch.
class PLM_EXPORT PLMCompileDraftSheetPort {
public:
    using FormatEditorFactory = std::function<std::unique_ptr<PLMCompileFormatEditorInterface>()>;
    using LayoutsChooserFactory = std::function<std::unique_ptr<PLMCompileSectionsLayoutChooserInterface>()>;
    using LegacyFormatChooserFactory = std::function<std::unique_ptr<PLMLegacyCompileFormatChooserInterface>()>;

    virtual ~PLMCompileDraftSheetPort();

    static void setFormatEditorFactory(FormatEditorFactory factory);
    static void setLayoutsChooserFactory(LayoutsChooserFactory factory);
    static void setLegacyFormatChooserFactory(LegacyFormatChooserFactory factory);
    static const FormatEditorFactory& formatEditorFactory();
    static const LayoutsChooserFactory& layoutsChooserFactory();
    static const LegacyFormatChooserFactory& legacyFormatChooserFactory();

    // Whether an e-book converter for Kindle output is found (on the search path, or the one chosen).
    static bool isKindleGenInstalled();

    virtual QWidget* window() = 0;
    virtual PLMCompileDraftHelper* compileDraftHelper() const = 0;
    // The project's section type records ("Identifier", "Name") in order, and its package's path.
    virtual QVariantList projectSectionTypes() const = 0;
    virtual QString projectPath() const = 0;

    virtual const QMap<QString, std::shared_ptr<PLMOptionsRecord>>& formatSettings() const = 0;
    virtual const QVariantMap& formatCompileOptions() const = 0;
    // The section type of each item the window now includes, in order (items without one left out).
    virtual QStringList sectionTypeIdentifiersOfCurrentContents() const = 0;

    virtual void selectFormatWithIdentifier_fileType(const QString& identifier, quint64 type) = 0;
    virtual void cloneDuplicatedFormatSettingsForNewFormatIdentifier(const QString& identifier) = 0;
    virtual void showFormatEditorWithNewFormatCompileOptions_saveInProjectByDefault(
        const QVariantMap& options, bool saveInProject)
        = 0;
    virtual void setShowsFormatEditor_animate(bool show, bool animate) = 0;
    virtual void setShowsSectionLayoutsChooser(bool show) = 0;
    virtual void setSectionLayoutsMap(const QVariantList& map) = 0;
    virtual PLMCompileSectionsLayoutChooserInterface* sectionLayoutsChooser() const = 0;

    // The window's section layouts, and the pages its page preview shows for the options.
    virtual PLMCompileSectionLayoutsPort& sectionLayouts() const = 0;
    virtual QVariantList pageLayoutPreviewListForFormatCompileOptions_fileType(
        const QVariantMap& formatOptions, quint64 fileType) const = 0;

    // The format editor's test compile of the options, its progress shown in the bar and label given; the
    // completion says whether the file was written.
    virtual void compileDraftUsingFormatCompileOptions_compileFileType_progressIndicator_label(
        const QVariantMap& formatOptions, quint64 type, QProgressBar* progress, QLabel* label,
        std::function<void(bool written)> completion)
        = 0;
    // The format editor's "Test HTML...": the HTML files of the options written into the folder.
    virtual bool writeHTMLTestFilesToPath_formatCompileOptions_compileFileType(
        const QString& path, const QVariantMap& formatOptions, quint64 type)
        = 0;
};
