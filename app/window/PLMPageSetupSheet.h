#pragma once

#include "app/PlumenerExport.h"
#include "platform/appkit/PrintInfo.h"

#include <QDialog>
#include <QHash>
#include <QString>

class PLMPageLayoutSettings;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QTabWidget;

// The project's Page Setup sheet: paper and orientation of the project's print settings, and the printing
// options of the page layout settings on tabs (margins, documents, index cards, outline). Accepting saves
// both; cancelling shows the saved options again.
class PLM_EXPORT PLMPageSetupSheet : public QDialog {
    Q_OBJECT
public:
    PLMPageSetupSheet(
        PLMPageLayoutSettings& controller, const platform::PrintInfo& printInfo, QWidget* parent = nullptr);

    // The options and print settings into the controls.
    void updateInterface();
    // Applies the margin unit's suffix to the four margin fields (the numbers stay as they are).
    void updateMarginUnits();
    // The print settings as the controls set them (paper and orientation).
    const platform::PrintInfo& printInfo() const { return m_printInfo; }

    // Controls, by option key (tests drive them).
    QCheckBox* checkBoxForKey(const QString& key) const { return m_checkBoxes.value(key); }
    QDoubleSpinBox* marginFieldForKey(const QString& key) const { return m_marginFields.value(key); }
    QComboBox* marginUnitPopUp() const { return m_unitPopUp; }
    // The family pop-up and size box of a font key.
    QComboBox* fontFamilyPopUpForKey(const QString& key) const { return m_fontFamilies.value(key); }
    QComboBox* fontSizeBoxForKey(const QString& key) const { return m_fontSizes.value(key); }
    QComboBox* paperPopUp() const { return m_paperPopUp; }
    QRadioButton* landscapeButton() const { return m_landscape; }

    void accept() override;
    void reject() override;

private:
    void addCheckBox(class QFormLayout* layout, const QString& key, const QString& title);
    void addFontRow(class QFormLayout* layout, const QString& key, const QString& title);
    void readControlsIntoAttributes();
    QFont fontFromControls(const QString& key, const QFont& fallback) const;

    PLMPageLayoutSettings& m_controller;
    platform::PrintInfo m_printInfo;
    QTabWidget* m_tabs = nullptr;
    QHash<QString, QCheckBox*> m_checkBoxes;
    QHash<QString, QDoubleSpinBox*> m_marginFields;
    QHash<QString, QComboBox*> m_fontFamilies;
    QHash<QString, QComboBox*> m_fontSizes;
    QComboBox* m_unitPopUp = nullptr;
    QComboBox* m_paperPopUp = nullptr;
    QRadioButton* m_portrait = nullptr;
    QRadioButton* m_landscape = nullptr;
};
