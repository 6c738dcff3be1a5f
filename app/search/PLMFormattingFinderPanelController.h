#pragma once

#include "app/PlumenerExport.h"
#include "app/ports/PLMFormattingFinderWindowPort.h"
#include "app/search/PLMFormattingFinder.h"
#include "platform/foundation/Range.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class JXColorPickerButton;
class JXProgressIndicator;
class PLMFormattingFinderWindowPort;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
namespace platform {
class AttributedString;
}

// Find by Formatting: one panel for the application, always on the frontmost project. It finds, one match
// at a time forward or backward, text carrying a kind of formatting in the item of the focused editor and
// then the following (or preceding) items, among the editor's items or through the whole project, wrapping
// at the end, and selects the match in the editor. It also updates the text of a selected document link to
// its target's title.
class PLM_EXPORT PLMFormattingFinderPanelController : public QWidget {
    Q_OBJECT
public:
    static PLMFormattingFinderPanelController& sharedInstance();
    // Lets the project's command show the panel.
    static void install();
    ~PLMFormattingFinderPanelController() override;

    void showWindow();
    // The panel's page for a find type, its colour picker and labels.
    void switchToFindType(int tag);
    void updateLinkType();
    void updateStyles();
    void updateRevisionColors();
    // Enables the controls for the frontmost project and the selection.
    void windowDidUpdate();

    PLMFormattingFindCriteria currentCriteria(const PLMFormattingFinderWindowPort* services) const;
    // Runs the search: forward when forward is set (the Find Next button, tag 1).
    void findFormatting(bool forward);
    // The selection when it is exactly a whole document link (its identifier given out), else not found.
    platform::Range selectedPlumenerLinkRange(QString* uniqueID) const;
    void replacePlumenerLinkText();

    void saveCurrentSettings() const;
    void restoreSettings();
    QColor savedFindHighlightColor() const;
    QColor savedFindTextColor() const;
    QColor savedFindAnnotationColor() const;

    // The controls, by the names the program and its tests use.
    QComboBox* formattingTypePopUpButton() const { return m_formattingType; }
    QLineEdit* containingTextField() const { return m_containingText; }
    QLabel* containingTextLabel() const { return m_containingTextLabel; }
    QComboBox* searchInPopUpButton() const { return m_searchIn; }
    QComboBox* linkTypePopUpButton() const { return m_linkType; }
    QPushButton* replacePlumenerLinkButton() const { return m_replaceLinkButton; }
    QStackedWidget* tabView() const { return m_tabView; }
    QString currentTabIdentifier() const;
    QCheckBox* boldButton() const { return m_bold; }
    QCheckBox* italicButton() const { return m_italic; }
    QCheckBox* underlineButton() const { return m_underline; }
    QCheckBox* strikethroughButton() const { return m_strikethrough; }
    QCheckBox* keepWithNextButton() const { return m_keepWithNext; }
    JXColorPickerButton* colorPickerButton() const { return m_colorPicker; }
    QCheckBox* limitColorSearchToColorButton() const { return m_limitColor; }
    JXColorPickerButton* colorWell() const { return m_colorWell; }
    QComboBox* limitAnnotationSearchToColorPopUpButton() const { return m_annotationLimit; }
    QComboBox* revisionColorPopUp() const { return m_revisionColor; }
    QComboBox* commentTypePopUpButton() const { return m_commentType; }
    QComboBox* stylesPopUpButton() const { return m_styles; }
    QLabel* messageTextField() const { return m_message; }
    QLabel* notFoundTextField() const { return m_notFound; }
    QPushButton* findNextButton() const { return m_findNext; }
    QPushButton* findPreviousButton() const { return m_findPrevious; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    PLMFormattingFinderPanelController();
    void buildInterface();
    void showMatch(
        PLMFormattingFinderWindowPort& services, const PLMBinderDocumentPointer& item, platform::Range range);

    QComboBox* m_formattingType = nullptr;
    QLabel* m_containingTextLabel = nullptr;
    QLineEdit* m_containingText = nullptr;
    QComboBox* m_searchIn = nullptr;
    QLabel* m_message = nullptr;
    QComboBox* m_linkType = nullptr;
    QPushButton* m_replaceLinkButton = nullptr;
    JXColorPickerButton* m_colorWell = nullptr;
    QStackedWidget* m_tabView = nullptr;
    QComboBox* m_annotationLimit = nullptr;
    QCheckBox* m_bold = nullptr;
    QCheckBox* m_italic = nullptr;
    QCheckBox* m_underline = nullptr;
    QCheckBox* m_strikethrough = nullptr;
    QCheckBox* m_keepWithNext = nullptr;
    JXColorPickerButton* m_colorPicker = nullptr;
    QCheckBox* m_limitColor = nullptr;
    QComboBox* m_revisionColor = nullptr;
    QComboBox* m_commentType = nullptr;
    QComboBox* m_styles = nullptr;
    QPushButton* m_findNext = nullptr;
    QPushButton* m_findPrevious = nullptr;
    JXProgressIndicator* m_progress = nullptr;
    QLabel* m_notFound = nullptr;
    QMetaObject::Connection m_focusConnection;
};
