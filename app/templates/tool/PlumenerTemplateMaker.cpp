// Build tool: makes one of the program's own project templates from its text description.
// Usage: PlumenerTemplateMaker DESCRIPTION.txt OUTPUT.plumtemplate
#include "app/templates/PLMBuiltInTemplateMaker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Plumener"));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: PlumenerTemplateMaker DESCRIPTION OUTPUT\n");
        return 2;
    }
    QDir().mkpath(QFileInfo(arguments.at(2)).absolutePath());
    QString message;
    if (!PLMBuiltInTemplateMaker::makeTemplateFromDescription(arguments.at(1), arguments.at(2), &message)) {
        std::fprintf(stderr, "PlumenerTemplateMaker: %s\n", qPrintable(message));
        return 1;
    }
    return 0;
}
