#pragma once

#include "app/PlumenerExport.h"
#include "app/compile/PLMEBookGenerator.h"
#include "app/compileformats/PLMCompileOutputType.h"

#include "platform/text/AttributedString.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <optional>

class PLMCompileDraftHelper;
class PLMCompileDraftSheetHost;

// Every output type of the compile and the writer that writes it, one row a type: how the text reaches the
// writer, the writer built in (or the one the program installs at launch), what the writer needs before it
// writes, and the e-book the generator makes of the type. The compile looks its type up here and branches on
// nothing else; the writers installed at launch (DOCX, HTML, e-books) are kept here too.
class PLM_EXPORT PLMCompileWriterTable {
public:
    // What a writer needs before it writes. A failed check gives the words the writer itself gives, so the author
    // reads the same message whichever finds the lack first.
    enum class Check {
        // A folder at the path holds only the type's earlier output, or the author lets it go (before compiling).
        Destination,
        // LibreOffice ("soffice") for the types the converter writes.
        LibreOffice,
        // DOCX: LibreOffice unless the framework's own DOCX writer is installed and preferred.
        LibreOfficeUnlessOwnDocxWriter,
        // pandoc on the search path.
        Pandoc,
        // the TeX engine of MultiMarkdown's PDF (xelatex or pdflatex).
        LaTeX,
        // calibre's "ebook-convert" (the e-book generator's Kindle writers).
        KindleConverter,
    };
    // How the writer gets the text.
    enum class Text {
        OwnCompile, // the writer compiles (the print job lays out its own pages)
        Compiled,
        CompiledWithImages, // with the pictures to export beside it (plain text)
    };
    // Whether a writer installed for the type writes it.
    enum class Installed {
        Never,
        InPlaceOfBuiltIn, // an installed writer writes in place of the built-in one (when there is one)
        KindleThenPlain, // the installed Kindle writer (with its log), else a plain installed one
    };
    // The installed writers' forms (PLMCompileRun's): the compiled text to the path with the compile's document
    // attributes for the type, a message on failure; the Kindle writers also give their log.
    using EngineOutputWriter = std::function<bool(PLMCompileDraftHelper& engine, const platform::AttributedString& text,
        const QString& path, const QVariantMap& documentAttributes, QString* message)>;
    using EngineLoggingOutputWriter = std::function<bool(PLMCompileDraftHelper& engine,
        const platform::AttributedString& text, const QString& path, QString* message, QString* log)>;
    // What a writer asks of the compile run that hands it the text.
    struct RunServices {
        std::function<bool(const QString& pdfPath, const QStringList& tagNames, QString* message)> printOrWritePDF;
        std::function<void(const QString& path)> openCompiledDocument;
        std::function<bool(const QString& path, const QVariantMap& format, QString* message,
            const QStringList& imageFiles, QString* movedPath)>
            postProcessTextFile;
        std::function<void(const QString& log)> showLogPanel;
    };
    // One write: the compile run, the compiled text, and what the writer answers.
    struct Job {
        const RunServices& run;
        PLMCompileDraftSheetHost& sheet;
        PLMCompileDraftHelper& engine;
        quint64 type = 0;
        QString path;
        QStringList tagNames;
        QString* message = nullptr;
        const platform::AttributedString* text = nullptr; // none for a writer that compiles itself
        QVariantList images;
        QString opened; // the item opened once written: the file, or the text inside the folder made for it
    };
    using Writer = bool (*)(Job& job);
    struct Row {
        PLMCompileOutputType type;
        Text text = Text::Compiled;
        Writer builtIn = nullptr; // none: only an installed writer writes the type
        Installed installed = Installed::Never;
        QList<Check> checks;
        std::optional<PLMEBookGenerator::Type> eBookType;
        const char* unavailableKind = nullptr; // names the type when no writer is installed for it
    };

    // The rows, in stored order of the types.
    static const QList<Row>& rows();
    // The row of a type; a number of another program's (no row) is written by an installed writer alone.
    static Row rowFor(quint64 type);
    // The generator's e-book type of an output type; nothing for a type that is no generator's e-book.
    static std::optional<PLMEBookGenerator::Type> eBookTypeForOutputType(quint64 type);

    // The first check of the row that fails, in the writer's words; empty when none does. The destination is
    // checked before compiling, the converters once the text is compiled.
    static QString refusalBeforeCompiling(const Row& row, const QString& path);
    static QString refusalBeforeWriting(const Row& row, const Job& job);
    // Writes the job's text with the installed writer or the built-in one, after the checks of either.
    static bool write(const Row& row, Job& job);
    // Whether a writer is there for the type (built in or installed).
    static bool hasWriter(quint64 type);
    // Why no writer is there for a type that the program installs one for at launch; empty when one is.
    static QString unavailableReason(quint64 type);

    // The installed writers (PLMCompileRun::setOutputWriter and setKindleWriter); none removes one. Setting a
    // writer drops the checks of the one it replaces.
    static void setOutputWriter(PLMCompileOutputType type, EngineOutputWriter writer);
    static void setKindleWriter(PLMCompileOutputType type, EngineLoggingOutputWriter writer);
    // What the installed writer of the type needs before it writes.
    static void setInstalledWriterChecks(PLMCompileOutputType type, const QList<Check>& checks);
    static EngineOutputWriter outputWriter(quint64 type);
    // The e-book generator as the installed writer of every type with an e-book type: ePub 3 and 2, and
    // Kindle KF8 and legacy mobi (which need calibre's converter and give its log).
    static void installEBookWriters();

    // The web archive of the compiled text.
    static bool writeWebArchive(
        PLMCompileDraftHelper& engine, const platform::AttributedString& text, const QString& path, QString* message);
};
