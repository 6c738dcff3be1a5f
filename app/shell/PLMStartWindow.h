#pragma once

#include "app/PlumenerExport.h"
#include "app/shell/PLMAppDelegate.h"

#include <QPointer>
#include <memory>

class QWidget;

// The start panel until the project templates panel exists: a small window titled with the program's name
// that offers to open a project (the File menu's Open command) or to quit.
class PLM_EXPORT PLMStartWindow : public PLMAppDelegate::StartPanel {
public:
    PLMStartWindow();
    ~PLMStartWindow() override;

    void show() override;
    void close() override;
    bool isVisible() const override;
    QWidget* window() const { return m_window.get(); }

private:
    std::unique_ptr<QWidget> m_window;
};
