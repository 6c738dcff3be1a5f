/*
 * Declares a chooser that mostly records what it is told: the setters and notifications write to
 * public fields that can be read back, and only the format name also reaches the page. The page is
 * owned here until destruction.
 */
#pragma once

#include "app/compilesheet/PLMCompileSheetEditors.h"

#include <QPointer>
#include <memory>

class QLabel;
class QPushButton;

// The section layouts chooser until it is built: a page with the format's name and its assignments, whose
// Cancel button leaves it.
class PLM_EXPORT PLMCompileSectionsLayoutChooserStandIn : public PLMCompileSectionsLayoutChooserInterface {
public:
    PLMCompileSectionsLayoutChooserStandIn();
    ~PLMCompileSectionsLayoutChooserStandIn() override;

    void setCompileDraftSheetController(PLMCompileDraftSheetController* controller) override;
    QWidget* view() override;
    QWidget* defaultFirstResponder() override;
    void setFormatName(const QString& name) override;
    void setSeparatorsFont(const std::optional<QFont>& font) override { separatorsFont = font; }
    void updateWithSectionLayoutsMap(const QVariantList& map) override;
    void didReopenAfterClosingFormatEditor() override { ++reopenCount; }
    // Clears just the assignments; the format name, font and last edited identifier stay.
    void formatEditorDidRemoveAllSectionLayouts() override { sectionLayoutsMap.clear(); }
    void willOpenFormatEditorForSectionLayoutWithIdentifier(const QString& identifier) override
    {
        editedLayoutIdentifier = identifier;
    }

    QString formatName;
    std::optional<QFont> separatorsFont;
    QVariantList sectionLayoutsMap;
    QString editedLayoutIdentifier;
    // Goes up by one per reopening and is never reset here.
    int reopenCount = 0;

private:
    // Not owned, and null until set; it must outlive its use by the Cancel button.
    PLMCompileDraftSheetController* m_controller = nullptr;
    std::unique_ptr<QWidget> m_view;
    QPointer<QLabel> m_label;
    QPointer<QPushButton> m_cancelButton;
};
