#pragma once

#include "app/PlumenerExport.h"
#include "app/binder/PLMBinderDocument.h"
#include "app/ports/PLMScriptSettingsPort.h"
#include "app/script/PLMProjectScriptFormat.h"
#include "framework/controls/JXDNDArrayController.h"
#include "platform/appkit/TableView.h"
#include "platform/text/Attributes.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>
#include <QVariantMap>

#include <functional>
#include <optional>

// The script settings sheet: the project's script format (title, units and its elements with every element
// setting) edited in the editable element form, reset to the built-in screenplay, loaded from and saved to
// format files, saved into the user's format folder, elements taken from the current text or an FDX file.
// OK writes the project's format file and, when the element formatting changed, offers the conversion of
// the script text already written.
//
// One per project, made on first use and kept; every showing starts from the project's format. Main thread.
class PLM_EXPORT PLMScriptSettingsSheetController final : public QObject {
public:
    using ElementList = QList<QVariantMap>;

    explicit PLMScriptSettingsSheetController(PLMScriptSettingsProjectPort& project);
    ~PLMScriptSettingsSheetController() override;

    // --- Class operations
    static const QStringList& fontList();
    static ElementList bindingsCompatibleScriptElementsFromStandardElements(const ElementList& elements);
    static ElementList standardScriptElementsFromBindingsCompatibleElements(const ElementList& elements);
    // A new editable element.
    static QVariantMap defaultElement();
    // The element keys whose change is a change of the element formatting.
    static const QStringList& scriptFormattingKeys();
    // Whether the elements both formats have agree in every formatting key.
    static bool scriptFormattingOfSettings_areEqualToFormattingOfSettings(
        const PLMScriptSettings& a, const PLMScriptSettings& b);
    // The position among the FDX descriptions once "General" is left out; -1 when none has the type.
    static qint64 indexOfElementWithName_inFDXElements(const QString& name, const QList<QVariantMap>& descriptions);
    // The built-in screenplay element of that name (the seven built-in titles); none for any other.
    static std::optional<QVariantMap> defaultScriptElementAttributesForName(const QString& name);
    // Script elements made from an FDX file's element descriptions ("General" left out).
    static ElementList scriptElementsFromFDXElements(const QList<QVariantMap>& descriptions);
    // A file name for a user format: the name without path separators, leading dots or characters file
    // names cannot hold.
    static QString safeFormatFileName(const QString& name);

    // --- The window
    QDialog* window();
    // Resets to the project's format and shows the window.
    void showWindow();
    QString windowTitleForDocumentDisplayName() const;

    // --- State
    ElementList scriptElements() const;
    void setScriptElements(const ElementList& elements);
    PLMScriptSettings scriptSettings() const;
    PLMScriptSettings originalScriptSettings() const;
    int selectedElementIndex() const;
    void selectElement(int index);
    QString formatTitle() const;
    void setFormatTitle(const QString& title);
    qint64 unitsTag() const;
    void setUnitsTag(qint64 tag);
    // The five unit labels' text.
    QString unitLabelText() const;
    // The selected element's value of the key; setting one edits the selected element as its control does.
    QVariant selectedElementValue(const QString& key) const;
    void setSelectedElementValue(const QString& key, const QVariant& value);
    JXDNDArrayController& elementsController() { return *m_elementsController; }
    JXDNDArrayController& autoCompleteController() { return *m_autoCompleteController; }
    platform::TableView* tableView() const { return m_tableView; }
    platform::TableView* autoCompleteTableView() const { return m_autoCompleteTableView; }
    QTabBar* tabBar() const { return m_tabBar; }

    // --- Actions
    void resetToSaved();
    void resetDefaults();
    void changeUnits(qint64 tag);
    void updateUnitTextFields();
    void addNewElement();
    void deleteSelectedElement();
    // The drag of the elements controller ended: the references follow the moved element.
    void elementsWereDragged(const QList<qint64>& oldIndexes, qint64 newFirstIndex);
    void insertAutoCompleteItem();
    // The settings of the current text view's typing attributes, for the selected element; beeps without one.
    void useCurrentFontAndParagraphAttributes();
    void takeSettingsFromTypingAttributes(const platform::Attributes& attributes);
    // With an open panel / from the file.
    void loadSettings();
    void loadSettingsFromPath(const QString& path);
    // With a save panel / to the file; false when the write failed (after its alert).
    void saveSettings();
    bool saveSettingsToPath(const QString& path);
    // With the name panel / under the name in the user's format folder (after the overwrite question).
    void saveSettingsToApplicationSupport();
    bool saveSettingsToApplicationSupportWithName(const QString& name);
    void loadSettingsFromFDXFile();
    void loadSettingsFromFDXPath(const QString& path);
    // OK (true) applies the edited format; Cancel hides the window.
    void closePanel(bool ok);

private:
    void windowDidLoad();
    void refreshControls();
    void refreshAutoCompleteList();
    void addBinding(std::function<void()> refresh);
    // Sets one key of one element (an invalid value removes it).
    void setElementValue(const QString& key, const QVariant& value, int row);
    // Applies a change of the elements' references to every element it changed.
    void changeElementReferences(const std::function<void(ElementList&)>& change);
    // Ends an in-place edit of a table, keeping the typed text.
    static void commitEditing(platform::TableView* table);

    PLMScriptSettingsProjectPort& m_project;
    // Owned: the window goes with the controller (a child of no window, it does not go with the project
    // window first).
    std::unique_ptr<QDialog> m_window;
    JXDNDArrayController* m_elementsController = nullptr;
    JXDNDArrayController* m_autoCompleteController = nullptr;
    QPointer<platform::TableView> m_tableView;
    QPointer<platform::TableView> m_autoCompleteTableView;
    QPointer<QTabBar> m_tabBar;
    QPointer<QStackedWidget> m_pages;
    QPointer<QLineEdit> m_formatTitleTextField;
    QPointer<QComboBox> m_unitsPopup;
    QList<QPointer<QLabel>> m_unitLabels;
    QList<std::function<void()>> m_refreshers;
    bool m_refreshing = false;
    // Set while a control stores its value into the selected element.
    bool m_quietElementChange = false;
    quint64 m_changeObserver = 0;
    quint64 m_dragObserver = 0;
};
