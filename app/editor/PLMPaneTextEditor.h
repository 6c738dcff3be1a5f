#pragma once

#include "app/PlumenerExport.h"
#include "framework/text/JXBaseTextView.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <memory>

class JXLayoutManager;
class QWidget;

namespace platform {
class TextViewDelegate;
}

// The text system an editor pane shows its texts in: one layout manager (which a shown text storage
// takes), its first text view and the widget that holds it (the pane's "TEXT" tab). The pane attaches and
// detaches text storages on the layout manager itself and is the text view's delegate.
//
// The pane makes a plain one (a base text view in a scroll area) unless a maker is installed
// (PLMDocumentViewController::setTextEditorMaker): the program's text editor takes its place there.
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
    virtual void setTextBackgroundPreferencesKey(const QString& key) { Q_UNUSED(key); }
    virtual void setIsComparingSnapshot(bool comparing) { Q_UNUSED(comparing); }
};

// The plain text system: a base text view with its own layout manager and text container in a scroll area.
class PLM_EXPORT PLMBasicPaneTextEditor : public PLMPaneTextEditor {
public:
    PLMBasicPaneTextEditor();
    ~PLMBasicPaneTextEditor() override;

    QWidget* view() override;
    std::shared_ptr<JXLayoutManager> layoutManager() const override { return m_layoutManager; }
    JXBaseTextView* textView() const override;
    void setTextDelegate(platform::TextViewDelegate* delegate) override;

private:
    std::shared_ptr<JXLayoutManager> m_layoutManager;
    // Owned until a parent (the pane's tab view) takes it.
    QPointer<QWidget> m_view;
    QPointer<JXBaseTextView> m_textView;
};
