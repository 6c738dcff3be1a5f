#pragma once

#include "app/PlumenerExport.h"
#include "app/metadata/PLMProjectSettingsPane.h"
#include "app/preferences/PLMProjectFormattingPreferences.h"
#include "app/projectfiles/PLMProjectPreferences.h"
#include "framework/styles/JXTextFormatBarController.h"

#include <QFont>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class JXAttributesChangingTextView;
class JXFontChoosingView;
class JXRulerView;
class PLMProjectPort;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A project's own formatting preferences ("Settings/projectpreferences.xml"): the attributes of new text,
// a footnotes font and a footnote marker that replace the application's for this project. The class
// operations are the one place the program asks for the attributes of new text, imported plain text and
// footnotes; they take the project's package path (empty: no project) or its document, and answer with
// PLMProjectFormattingPreferences (which keeps what was read per package).
//
// The instance is the Formatting pane of the project settings sheet.
class PLM_EXPORT PLMProjectPreferencesController : public PLMProjectSettingsPane,
                                                   public JXTextFormatBarControllerDelegate {
public:
    // --- Class operations

    static PLMProjectPreferences defaultProjectPreferences();
    static QString projectPreferencesPathForPackage(const QString& packagePath);
    static QString projectPreferencesPathForMainDocument(const PLMProjectPort* document);
    // The stored settings completed with the defaults (every field set).
    static PLMProjectPreferences projectPreferencesForPackage(const QString& packagePath);
    static PLMProjectPreferences projectPreferencesForMainDocument(const PLMProjectPort* document);
    // Writes the file as a whole and, only when that worked, posts PLMProjectPreferencesDidChangeNotification
    // with the document as object (null: nothing is posted).
    static bool saveProjectPreferences_forPackage(
        const PLMProjectPreferences& preferences, const QString& packagePath, const void* document = nullptr);
    static bool saveProjectPreferences_forMainDocument(
        const PLMProjectPreferences& preferences, PLMProjectPort* document);

    static bool isTextFormattingOverriddenForPackage(const QString& packagePath);
    static bool isTextFormattingOverriddenForMainDocument(const PLMProjectPort* document);
    // The attributes of new text: the project's when it overrides the preferences, else the application's;
    // the paragraph takes the preferred writing direction, and an alignment against it becomes natural.
    static platform::Attributes defaultTextAttributesForPackage(const QString& packagePath);
    static platform::Attributes defaultTextAttributesForMainDocument(const PLMProjectPort* document);
    // Nothing when a custom import font is chosen but none is stored.
    static std::optional<platform::Attributes> defaultPlainTextImportAttributesForPackage(const QString& packagePath);
    static std::optional<platform::Attributes> defaultPlainTextImportAttributesForMainDocument(
        const PLMProjectPort* document);
    // Nothing when footnotes use no font of their own.
    static std::optional<QFont> defaultFootnotesFontForPackage(const QString& packagePath);
    static std::optional<QFont> defaultFootnotesFontForMainDocument(const PLMProjectPort* document);
    static platform::Attributes defaultInspectorFootnotesAttributesForPackage(const QString& packagePath);
    static platform::Attributes defaultInspectorFootnotesAttributesForMainDocument(const PLMProjectPort* document);
    // The custom marker, or a null string.
    static QString inspectorFootnoteMarkerForPackage(const QString& packagePath);
    static QString inspectorFootnoteMarkerForMainDocument(const PLMProjectPort* document);

    // Replaces the file writer (tests inject failures); null restores the project files' own.
    using Writer = PLMProjectFormattingPreferences::Writer;
    static void setWriterForTesting(Writer writer);

    // --- The pane

    PLMProjectPreferencesController();
    ~PLMProjectPreferencesController() override;

    QWidget* paneView() override;
    void setProjectDocument(PLMProjectPort* document) override;
    PLMProjectPort* mainDocument() const { return m_mainDocument; }
    // Overrides the package the pane reads and writes (tests without a document).
    void setPackagePath(const QString& packagePath) { m_packagePath = packagePath; }
    QString packagePath() const;
    void synchronizeWithMainDocument() override { prepareInterfaceWithCurrentProjectPrefs(); }
    bool prepareToSave() override;
    void saveToMainDocument() override;
    QWidget* defaultFirstResponder() override;

    void prepareInterfaceWithCurrentProjectPrefs();
    // Writes the pane's state; false (and the reason in lastSaveError) when the file could not be written.
    bool saveProjectPreferences();
    QString lastSaveError() const { return m_lastSaveError; }
    void updateInterface();
    void applyCurrentTextAttributesToEditor();
    void makeFootnoteMarkerButtonsDefault();
    // The pane's state as it would be saved.
    PLMProjectPreferences preferencesFromInterface() const;

    QCheckBox* overrideFormattingButton() const { return m_overrideFormattingButton; }
    JXAttributesChangingTextView* editorAttributesTextView() const { return m_editorAttributesTextView; }
    JXTextFormatBarController* formatBarController() const { return m_formatBarController.get(); }
    QPushButton* useCurrentButton() const { return m_useCurrentButton; }
    QCheckBox* useCustomFootnoteFontButton() const { return m_useCustomFootnoteFontButton; }
    JXFontChoosingView* footnotesFontChoosingView() const { return m_footnotesFontChoosingView; }
    QCheckBox* useFootnotesMarkerButton() const { return m_useFootnotesMarkerButton; }
    QLineEdit* footnoteMarkerTextField() const { return m_footnoteMarkerTextField; }
    JXRulerView* rulerView() const { return m_rulerView; }

    platform::TextView* textViewForTextFormatBarController(JXTextFormatBarController& controller) override;
    bool textFormatBarControllerCanEditUnfocussedTextView(JXTextFormatBarController& controller) override;

private:
    void loadView();
    void sampleTextDidChange();

    PLMProjectPort* m_mainDocument = nullptr;
    QString m_packagePath;
    QString m_lastSaveError;
    std::unique_ptr<QWidget> m_view;
    std::unique_ptr<JXTextFormatBarController> m_formatBarController;
    QCheckBox* m_overrideFormattingButton = nullptr;
    JXAttributesChangingTextView* m_editorAttributesTextView = nullptr;
    QWidget* m_editorFormattingHolderView = nullptr;
    JXRulerView* m_rulerView = nullptr;
    QPushButton* m_useCurrentButton = nullptr;
    QCheckBox* m_useCustomFootnoteFontButton = nullptr;
    JXFontChoosingView* m_footnotesFontChoosingView = nullptr;
    QCheckBox* m_useFootnotesMarkerButton = nullptr;
    QLineEdit* m_footnoteMarkerTextField = nullptr;
    QPushButton* m_makeMarkerDefaultButton = nullptr;
    QLabel* m_saveErrorLabel = nullptr;
    bool m_keepingSamplePlain = false;
};
