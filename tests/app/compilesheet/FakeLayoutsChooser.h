/*
 * Stands in for the chooser of section layouts in tests of the compile window, with a plain widget
 * and one button as its view. The window obtains it from the installed factory, gives it a
 * controller and then pushes in the format name, font and layouts map, which stay readable in
 * public members. Cancel closes it through the same controller.
 */
#pragma once

// A section layouts chooser that only records what the compile window gave it; its Cancel button leaves it.

#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/controls/PLMCompileSheetEditors.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

class FakeLayoutsChooser : public PLMCompileSectionsLayoutChooserInterface {
public:
    FakeLayoutsChooser()
        : m_view(std::make_unique<QWidget>())
    {
        m_view->setObjectName(QStringLiteral("sectionLayoutsChooserView"));
        auto* layout = new QVBoxLayout(m_view.get());
        m_cancelButton = new QPushButton(QStringLiteral("Cancel"), m_view.get());
        layout->addWidget(m_cancelButton);
        QObject::connect(m_cancelButton, &QPushButton::clicked, m_view.get(), [this] {
            // Guards against a click before the window has set its controller, since the button
            // exists from construction on.
            if (m_controller)
                m_controller->setShowsSectionLayoutsChooser(false);
        });
    }
    // As a child of another widget the view is handed to the event loop for deletion; otherwise it
    // goes together with the unique_ptr.
    ~FakeLayoutsChooser() override
    {
        if (m_view && m_view->parent())
            m_view.release()->deleteLater();
    }
    // Makes every compile window use a fake chooser (false: none).
    static void install(bool on)
    {
        // Every call of the factory builds a separate fake, so values recorded by one chooser do
        // not carry over to the next.
        PLMCompileDraftSheetController::setLayoutsChooserFactory(on
                ? PLMCompileDraftSheetController::LayoutsChooserFactory(
                    [] { return std::make_unique<FakeLayoutsChooser>(); })
                : nullptr);
    }

    void setCompileDraftSheetController(PLMCompileDraftSheetPort* controller) override { m_controller = controller; }
    QWidget* view() override { return m_view.get(); }
    QWidget* defaultFirstResponder() override { return m_cancelButton; }
    void setFormatName(const QString& name) override { formatName = name; }
    void setSeparatorsFont(const std::optional<QFont>& font) override { separatorsFont = font; }
    void updateWithSectionLayoutsMap(const QVariantList& map) override { sectionLayoutsMap = map; }
    // Counted instead of flagged, so a test can tell one return from the format editor from a
    // repeated one.
    void didReopenAfterClosingFormatEditor() override { ++reopenCount; }
    // The one call that changes an earlier record: the map reads as empty until the window sends a
    // new one.
    void formatEditorDidRemoveAllSectionLayouts() override { sectionLayoutsMap.clear(); }
    void willOpenFormatEditorForSectionLayoutWithIdentifier(const QString& identifier) override
    {
        editedLayoutIdentifier = identifier;
    }

    QString formatName;
    // Empty both before the first call and after a call that passes no font, so the two cases look
    // alike to a test.
    std::optional<QFont> separatorsFont;
    QVariantList sectionLayoutsMap;
    QString editedLayoutIdentifier;
    int reopenCount = 0;

private:
    PLMCompileDraftSheetPort* m_controller = nullptr;
    std::unique_ptr<QWidget> m_view;
    QPushButton* m_cancelButton = nullptr;
};
