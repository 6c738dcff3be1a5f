// Build tool: makes one of the program's own project templates from its text description.
// Usage: PlumenerTemplateMaker DESCRIPTION.txt OUTPUT.plumtemplate
//        PlumenerTemplateMaker --project DESCRIPTION.txt OUTPUT.plum.zip (the project itself, zipped)
#include "app/templates/PLMBuiltInTemplateMaker.h"
#include "framework/foundation/JXZipManager.h"
#include "platform/foundation/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    // The compile formats of templates hold fonts, which need the GUI application (offscreen at build time).
    QGuiApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Plumener"));
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments.at(1) == QLatin1String("--project")) {
        // The package is written under its own name ("Tutorial.plum" for "Tutorial.plum.zip") and zipped whole.
        const QFileInfo output(arguments.at(3));
        const QString packageName = output.fileName().chopped(4);
        QTemporaryDir temporary;
        const QString package = QDir(temporary.path()).filePath(packageName);
        QString message;
        if (!temporary.isValid()
            || !PLMBuiltInTemplateMaker::makeProjectFromDescription(arguments.at(2), package, &message)) {
            std::fprintf(stderr, "PlumenerTemplateMaker: %s\n", qPrintable(message));
            return 1;
        }
        QDir().mkpath(output.absolutePath());
        QFile::remove(output.absoluteFilePath());
        platform::Error error;
        if (!JXZipManager::sharedZipManager().createZipFileAtPath_fromFile_error(
                output.absoluteFilePath(), package, &error)) {
            std::fprintf(stderr, "PlumenerTemplateMaker: %s\n", qPrintable(error.localizedRecoverySuggestion()));
            return 1;
        }
        return 0;
    }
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
