#pragma once

#include "framework/AppKitExport.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

// User defaults keys (booleans): the "LibreOffice is needed" prompt is not to be shown again; DOCX is
// written through LibreOffice rather than the framework's own writer.
inline const QString JXDoNotShowDownloadAsposeConvertersPrompt
    = QStringLiteral("JXDoNotShowDownloadAsposeConvertersPrompt");
inline const QString JXUseAsposeForDocxConversion = QStringLiteral("JXUseAsposeForDocxConversion");

// The outside document converter: LibreOffice run headless ("soffice"), which converts between RTF and DOC,
// DOCX, ODT, PDF and plain text. Nothing is installed by the program: the converter is available when
// "soffice" is on the search path and answers "--version" with a version not older than the oldest one
// tested. The answer is asked once and kept; the set-up panel asks again. One per process.
class JX_EXPORT JXAsposePanelsController {
public:
    static JXAsposePanelsController& sharedInstance();

    JXAsposePanelsController();
    ~JXAsposePanelsController();
    JXAsposePanelsController(const JXAsposePanelsController&) = delete;
    JXAsposePanelsController& operator=(const JXAsposePanelsController&) = delete;

    // The program run: "soffice" found on the search path unless another was set; empty when none is found.
    QString converterProgramPath() const;
    // Another program name or path (tests); forgets the kept answer.
    void setConverterProgram(const QString& program);

    // The version the converter reports ("7.4.7.2"), asked once; nothing when it is missing or answers none.
    std::optional<QString> converterVersion();
    // The converter's whole answer to "--version" (empty when it did not run).
    QString converterVersionOutput();
    // Forgets the kept answer, so that the next question runs the converter again.
    void recheck();
    bool asposeConvertersAreAvailable();

    // The first dotted version number in the text ("LibreOffice 7.4.7.2 40(Build:2)" gives "7.4.7.2").
    static std::optional<QString> versionFromOutput(const QString& output);
    // Compares dotted versions number by number ("7.10" is newer than "7.4"; a missing number counts as 0):
    // negative, zero or positive.
    static int compareVersions(const QString& a, const QString& b);
    // The oldest LibreOffice the conversions were tried with.
    static QString minimumConverterVersion() { return QStringLiteral("6.0"); }

    // The converter's own settings folder for this process, so that conversions neither use nor disturb the
    // user's LibreOffice settings and run beside an open LibreOffice.
    QString privateProfilePath();
    // Waits (up to a few seconds, then stops them) for the converter's processes that use the private profile:
    // LibreOffice's office process outlives the launcher a conversion waits for by a moment, and would write
    // into folders that are removed or keep running after the compile.
    void waitForConverterProcessesToEnd();
    // The longest a conversion may run, in milliseconds (120 s unless set).
    int conversionTimeLimit() const { return m_timeLimit; }
    void setConversionTimeLimit(int milliseconds) { m_timeLimit = milliseconds; }

    // "LibreOffice is needed": an alert that says how to install LibreOffice Writer, with a button to the page
    // and a do-not-show-again box; false (nothing shown) without a page or when the user turned it off.
    bool showDownloadConverterPromptWithURL(const QString& pageURL);
    // The set-up panel of the preferences: whether the converter was found, its version, "Check Again" and
    // how to install LibreOffice Writer. Runs modally.
    void showSetUpAsposeConvertersPanelWithURL(const QString& pageURL, QWidget* parent = nullptr);
    // The panel itself, not yet shown (tests look into it).
    std::unique_ptr<QDialog> makeSetUpPanel(const QString& pageURL, QWidget* parent = nullptr);
    // The panel's message for the current answer.
    QString setUpMessage();

private:
    void askConverter();

    QString m_program = QStringLiteral("soffice");
    bool m_asked = false;
    std::optional<QString> m_version;
    QString m_output;
    std::unique_ptr<QTemporaryDir> m_profile;
    int m_timeLimit = 120000;
};
