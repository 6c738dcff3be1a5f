/*
 * Stands in for the format editor in tests of the compile window and keeps the values it was
 * opened with in public members that a test can read. Once installed, a factory hands out a new
 * fake for each request. The window then passes in its controller and the compile options and
 * shows the view, and a click on Cancel goes back through the controller to close the editor.
 */
#pragma once

// A format editor that only records what the compile window opened it on; its Cancel button leaves it.

#include "app/compilesheet/PLMCompileDraftSheetController.h"
#include "app/controls/PLMCompileSheetEditors.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

class FakeCompileFormatEditor : public PLMCompileFormatEditorInterface {
public:
    FakeCompileFormatEditor()
        : m_view(std::make_unique<QWidget>())
    {
        m_view->setObjectName(QStringLiteral("formatEditorView"));
        auto* layout = new QVBoxLayout(m_view.get());
        m_cancelButton = new QPushButton(QStringLiteral("Cancel"), m_view.get());
        layout->addWidget(m_cancelButton);
        // The controller is looked up when the button is clicked, not when it is connected, so it
        // may be set after construction. Until then a click does nothing.
        QObject::connect(m_cancelButton, &QPushButton::clicked, m_view.get(), [this] {
            if (m_controller)
                m_controller->setShowsFormatEditor_animate(false, true);
        });
    }
    // A view that still has a parent is released and deleted later by the event loop, so it is not
    // destroyed in the middle of this call. One without a parent is deleted by the unique_ptr.
    ~FakeCompileFormatEditor() override
    {
        // The window may hold the view while it shows: let it go with whichever goes first.
        if (m_view && m_view->parent())
            m_view.release()->deleteLater();
    }
    // Makes every compile window use a fake editor (nullptr: none).
    static void install(bool on)
    {
        // The lambda is wrapped in the factory type because a conditional expression finds no
        // common type for a bare lambda and nullptr. The factory is set on the class and not on
        // one window, so a test that installs it has to call install(false) to undo it.
        PLMCompileDraftSheetController::setFormatEditorFactory(on
                ? PLMCompileDraftSheetController::FormatEditorFactory(
                    [] { return std::make_unique<FakeCompileFormatEditor>(); })
                : nullptr);
    }

    void setCompileDraftSheetController(PLMCompileDraftSheetPort* controller) override { m_controller = controller; }
    QWidget* view() override { return m_view.get(); }
    QWidget* defaultFirstResponder() override { return m_cancelButton; }
    void setFormatCompileOptions_fileType_locationType_originalPath_baseFormatIdentifier_editedLayoutIdentifier(
        const QVariantMap& formatOptions, quint64 type, qint64 location, const QString& path,
        const QString& baseIdentifier, const QString& layoutIdentifier) override
    {
        // Each call overwrites the last one, so a test sees only the most recent opening.
        options = formatOptions;
        fileType = type;
        locationType = location;
        originalPath = path;
        baseFormatIdentifier = baseIdentifier;
        editedLayoutIdentifier = layoutIdentifier;
    }
    void setShowsUUIDPopover(bool shows) override { showsUUIDPopover = shows; }

    QVariantMap options;
    quint64 fileType = 0;
    qint64 locationType = 0;
    QString originalPath;
    QString baseFormatIdentifier;
    QString editedLayoutIdentifier;
    bool showsUUIDPopover = false;

private:
    PLMCompileDraftSheetPort* m_controller = nullptr;
    std::unique_ptr<QWidget> m_view;
    // Owned by m_view as its child widget; this pointer only refers to it.
    QPushButton* m_cancelButton = nullptr;
};
