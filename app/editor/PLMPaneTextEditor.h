#pragma once

#include "app/PlumenerExport.h"
#include "app/texteditor/PLMTextEditorController.h"
#include "framework/text/JXBaseTextView.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class JXLayoutManager;
class PLMTextEditorSettingsManager;
class QWidget;

namespace platform {
class TextViewDelegate;
}

// The text system an editor pane shows its texts in: one layout manager (which a shown text storage
// takes), its first text view and the widget that holds it (the pane's "TEXT" tab). The pane attaches and
// detaches text storages on the layout manager itself and is the text view's delegate.
//
// The pane makes the program's text editor (PLMEditorPaneTextEditor) unless a maker is installed
// (PLMDocumentViewController::setTextEditorMaker).
class PLM_EXPORT PLMPaneTextEditor {
public:
    virtual ~PLMPaneTextEditor();

    // The widget for the pane's text tab; the pane's tab view takes it.
    virtual QWidget* view() = 0;
    virtual std::shared_ptr<JXLayoutManager> layoutManager() const = 0;
    virtual JXBaseTextView* textView() const = 0;
    virtual void setTextDelegate(platform::TextViewDelegate* delegate) = 0;
    virtual bool hasMultiplePages() const { return false; }
    virtual void sizeTextViewToFitCurrentScale() { }
    virtual void updateStatistics() { }
    // The statistics field for the pane's footer; none for a text system without one.
    virtual QWidget* statisticsTextField() const { return nullptr; }
    // The text's other footer controls, in their order after the statistics (the page controls and the zoom
    // pop-up); none for a text system without them.
    virtual QList<QWidget*> footerControls() const { return {}; }
    virtual void setTextBackgroundPreferencesKey(const QString& key) { Q_UNUSED(key); }
    virtual void setIsComparingSnapshot(bool comparing) { Q_UNUSED(comparing); }
    // The project's settings of this editor's text (page view, ruler, line numbers, zoom ...): applied once
    // the text shows in a window, and every change the user makes is written back. Not owned; nullptr for
    // none.
    virtual void setTextSettingsManager(PLMTextEditorSettingsManager* manager) { Q_UNUSED(manager); }
    // Paging through the text while it shows in a page layout view.
    virtual bool showsPageLayoutView() const { return false; }
    virtual void scrollToPreviousPage() { }
    virtual void scrollToNextPage() { }
};

// The program's text editor in a pane: a PLMTextEditorController (interface type 0) with its writing text view.
class PLM_EXPORT PLMEditorPaneTextEditor : public PLMPaneTextEditor {
public:
    PLMEditorPaneTextEditor();
    ~PLMEditorPaneTextEditor() override;

    QWidget* view() override;
    std::shared_ptr<JXLayoutManager> layoutManager() const override;
    JXBaseTextView* textView() const override;
    // A PLMTextEditorControllerDelegate becomes the text editor's delegate (and so the text view's and the
    // layout manager's); any other delegate only the text view's.
    void setTextDelegate(platform::TextViewDelegate* delegate) override;
    bool hasMultiplePages() const override;
    void sizeTextViewToFitCurrentScale() override;
    void updateStatistics() override;
    QWidget* statisticsTextField() const override;
    QList<QWidget*> footerControls() const override;
    void setTextSettingsManager(PLMTextEditorSettingsManager* manager) override;
    void setTextBackgroundPreferencesKey(const QString& key) override;
    void setIsComparingSnapshot(bool comparing) override;
    bool showsPageLayoutView() const override;
    void scrollToPreviousPage() override;
    void scrollToNextPage() override;

    PLMTextEditorController& controller() { return *m_controller; }

    // The settings value of the controller and the project's settings object, one from the other.
    static PLMTextEditorTextSettings textSettingsFromManager(const PLMTextEditorSettingsManager& manager);
    static void writeTextSettings_toManager(
        const PLMTextEditorTextSettings& settings, PLMTextEditorSettingsManager& manager);

private:
    std::unique_ptr<PLMTextEditorController> m_controller;
    PLMTextEditorSettingsManager* m_textSettingsManager = nullptr;
};
