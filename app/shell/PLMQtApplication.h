#pragma once

#include "app/PlumenerExport.h"

#include <QApplication>

// The program's QApplication: an exception that escapes the handling of an event goes to the application
// object's internal-error report instead of ending the program.
class PLM_EXPORT PLMQtApplication : public QApplication {
public:
    PLMQtApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};
