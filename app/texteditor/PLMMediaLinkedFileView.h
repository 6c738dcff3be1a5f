/*
 * Lets the media viewer use the framework's linked-file view through an interface, by inheriting
 * both and passing the calls to the base class.
 */
#pragma once

#include "app/texteditor/PLMMediaViews.h"
#include "framework/media/JXLinkedFileView.h"

// The framework's linked-file view as the media viewer asks for it.
class PLM_EXPORT PLMMediaLinkedFileView : public JXLinkedFileView, public PLMMediaLinkedFileViewing {
    Q_OBJECT
public:
    explicit PLMMediaLinkedFileView(QWidget* parent = nullptr)
        : JXLinkedFileView(parent)
    {
    }
    QWidget* widget() override { return this; }
    void setFilePath_title(const QString& path, const QString& title) override
    {
        // The class prefix matters: an unqualified call would resolve to this override and
        // recurse.
        JXLinkedFileView::setFilePath_title(path, title);
    }
    QString filePath() const override { return JXLinkedFileView::filePath(); }
    QString title() const override { return JXLinkedFileView::title(); }
};
