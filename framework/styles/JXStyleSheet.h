#pragma once

#include "framework/AppKitExport.h"

#include <QColor>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
namespace platform {
class TabView;
}

// The style sheet of the styles manager: the window-modal dialog in which a new style is named and set up,
// or an existing one redefined. The manager fills and reads the controls; the buttons end the sheet with
// their tags (OK 1, Cancel 0). Pop-up items keep their tag or represented object as item data.
class JX_EXPORT JXStyleSheet : public QDialog {
    Q_OBJECT
public:
    explicit JXStyleSheet(QWidget* parent = nullptr);
    ~JXStyleSheet() override;

    QLabel* titleTextField = nullptr;
    QLineEdit* styleNameTextField = nullptr;
    // Items "NEWSTYLE" (addStyleTypePopUp), "REPARASTYLE" (redefineStyleTypePopUp) and "RECHARSTYLE".
    platform::TabView* styleTypeTabView = nullptr;
    QComboBox* addStyleTypePopUp = nullptr;
    QComboBox* redefineStyleTypePopUp = nullptr;
    QCheckBox* saveFontButton = nullptr;
    QCheckBox* saveFontSizeButton = nullptr;
    QComboBox* shortcutPopUp = nullptr;
    QLabel* nextStyleLabel = nullptr;
    QComboBox* nextStylePopUp = nullptr;
    QFrame* nextStyleDivider = nullptr;
    QCheckBox* drawHighlightBoxButton = nullptr;
    QPushButton* highlightBoxColorWell = nullptr;
    QFrame* darkModeHighlightPreviewView = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

    // The colour well's colour; setting it repaints the well.
    QColor highlightBoxColor() const { return m_highlightBoxColor; }
    void setHighlightBoxColor(const QColor& color);
    void setPreviewColor(const QColor& color);

    // The tag (item data) of a pop-up's selected item, and selecting the item of a tag (false: none has it).
    static qint64 selectedTag(const QComboBox& popUp);
    static bool selectItemWithTag(QComboBox& popUp, qint64 tag);

    bool isNextStyleInfoCollapsed() const { return m_nextStyleCollapsed; }
    void setNextStyleInfoCollapsed(bool collapsed);

Q_SIGNALS:
    // A button ended the sheet with its tag.
    void buttonClicked(qint64 tag);
    void styleTypeChanged();
    void shortcutChanged();
    void highlightBoxSettingChanged();
    void highlightBoxColorChanged();

private:
    void chooseHighlightBoxColor();

    QColor m_highlightBoxColor;
    QVBoxLayout* m_nextStyleRow = nullptr;
    bool m_nextStyleCollapsed = false;
};
