#pragma once

#include "app/compilesheet/PLMCompileSheetEditors.h"

#include <QPointer>
#include <memory>

class QLabel;
class QPushButton;

// The format editor until it is built: a page telling so, whose Cancel button leaves it. It keeps what it was
// last opened on.
class PLM_EXPORT PLMCompileFormatEditorStandIn : public PLMCompileFormatEditorInterface {
public:
    PLMCompileFormatEditorStandIn();
    ~PLMCompileFormatEditorStandIn() override;

    void setCompileDraftSheetController(PLMCompileDraftSheetController* controller) override;
    QWidget* view() override;
    QWidget* defaultFirstResponder() override;
    void setFormatCompileOptions_fileType_locationType_originalPath_baseFormatIdentifier_editedLayoutIdentifier(
        const QVariantMap& options, quint64 fileType, qint64 locationType, const QString& originalPath,
        const QString& baseFormatIdentifier, const QString& editedLayoutIdentifier) override;
    void setShowsUUIDPopover(bool shows) override { showsUUIDPopover = shows; }

    QVariantMap options;
    quint64 fileType = 0;
    qint64 locationType = 0;
    QString originalPath;
    QString baseFormatIdentifier;
    QString editedLayoutIdentifier;
    bool showsUUIDPopover = false;

private:
    PLMCompileDraftSheetController* m_controller = nullptr;
    std::unique_ptr<QWidget> m_view;
    QPointer<QLabel> m_label;
    QPointer<QPushButton> m_cancelButton;
};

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
    void formatEditorDidRemoveAllSectionLayouts() override { sectionLayoutsMap.clear(); }
    void willOpenFormatEditorForSectionLayoutWithIdentifier(const QString& identifier) override
    {
        editedLayoutIdentifier = identifier;
    }

    QString formatName;
    std::optional<QFont> separatorsFont;
    QVariantList sectionLayoutsMap;
    QString editedLayoutIdentifier;
    int reopenCount = 0;

private:
    PLMCompileDraftSheetController* m_controller = nullptr;
    std::unique_ptr<QWidget> m_view;
    QPointer<QLabel> m_label;
    QPointer<QPushButton> m_cancelButton;
};
