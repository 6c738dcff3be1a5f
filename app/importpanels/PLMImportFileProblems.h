#pragma once

#include "app/PlumenerExport.h"
#include "platform/foundation/TextDecoding.h"

#include <QList>
#include <QString>
#include <optional>
#include <utility>

// The files of one import run that came in short or not at all for a reason the writer can act on, each named
// in the run's closing message: a document locked by a password, a file larger than the readers take, a zipped
// document that is damaged or would unpack to more than the readers take, a text whose reader stopped before the
// end of its file, a plain text larger than one item can hold; and the texts that came in mended: characters their
// encoding could not read, an encoding declaration the text plainly belies.
class PLM_EXPORT PLMImportFileProblems {
public:
    enum class Kind { PasswordProtected, TooLarge, DamagedOrTooLargeUnpacked, ReadInPart, TextTooLarge };

    // The largest plain text (by its file's size) the import makes one item of. The text is held several times over
    // on its way in (decoded, written as RTF with its letters beyond ASCII escaped, indexed): at this size that
    // stays under a gigabyte whatever the letters; a larger text is refused before any of it is read.
    static constexpr qint64 MaximumPlainTextFileSize = qint64(64) << 20;

    // The problem that keeps a file from being read at all, found before any reader or converter opens it.
    static std::optional<Kind> problemBeforeReading(const QString& path);

    void note(Kind kind, const QString& path);
    bool contains(Kind kind, const QString& path) const;
    // What the reading of a text file mended: characters its encoding could not read (standing as U+FFFD), a
    // declared encoding the text was not read in.
    void noteMendedReading(const QString& path, const platform::TextDecoding::TextFileReading& reading);
    bool isEmpty() const { return m_problems.isEmpty() && m_mendedTexts.isEmpty(); }
    void clear()
    {
        m_problems.clear();
        m_mendedTexts.clear();
    }
    // One paragraph for each kind met, naming its files; empty without problems.
    QString message() const;

private:
    struct MendedText {
        bool unreadableCharacters;
        // The file's name with what was mended, as the message shows it.
        QString detail;
    };

    QList<std::pair<Kind, QString>> m_problems;
    QList<MendedText> m_mendedTexts;
};
