#include "app/importpanels/PLMImportFileProblems.h"

#include "framework/conversion/JXPasswordProtection.h"
#include "framework/foundation/JXZipArchiveSizeCheck.h"
#include "platform/foundation/FileReading.h"
#include "platform/foundation/Localized.h"
#include "platform/foundation/PathUtilities.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>

std::optional<PLMImportFileProblems::Kind> PLMImportFileProblems::problemBeforeReading(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile() && info.size() > platform::MaximumReadFileSize)
        return Kind::TooLarge;
    // Only the documents a password can lock: word processor files, by name or, without a name, by content.
    static const QStringList lockable {QStringLiteral("odt"), QStringLiteral("ott"), QStringLiteral("docx"),
        QStringLiteral("docm"), QStringLiteral("dotx"), QStringLiteral("doc"), QString()};
    if (!lockable.contains(info.suffix().toLower()))
        return std::nullopt;
    if (JXPasswordProtection::isPasswordProtectedDocumentAtPath(path))
        return Kind::PasswordProtected;
    // A zipped document whose archive breaks the unpacking rules (a zip bomb, an entry that gives more than it
    // declares, a damaged directory) reaches neither a reader nor the converter.
    QFile file(path);
    if (file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayLiteral("PK\x03\x04")) {
        file.close();
        if (!JXZipArchiveSizeCheck::checkZipFileAtPath_destination_error(path, QString(), nullptr))
            return Kind::DamagedOrTooLargeUnpacked;
    }
    return std::nullopt;
}

void PLMImportFileProblems::note(Kind kind, const QString& path)
{
    if (!contains(kind, path))
        m_problems.append({kind, path});
}

bool PLMImportFileProblems::contains(Kind kind, const QString& path) const
{
    return m_problems.contains(std::pair {kind, path});
}

void PLMImportFileProblems::noteMendedReading(
    const QString& path, const platform::TextDecoding::TextFileReading& reading)
{
    using platform::TextDecoding::displayNameOfEncoding;
    const QString name = platform::lastPathComponent(path);
    // A file read more than once in a run is named once.
    const auto add = [this](bool unreadableCharacters, const QString& detail) {
        if (std::none_of(m_mendedTexts.begin(), m_mendedTexts.end(), [&](const MendedText& text) {
                return text.unreadableCharacters == unreadableCharacters && text.detail == detail;
            }))
            m_mendedTexts.append({unreadableCharacters, detail});
    };
    if (reading.unreadableCharacters > 0) {
        const QString characters = reading.unreadableCharacters == 1
            ? platform::localized("1 character")
            : platform::localized("%1 characters").arg(reading.unreadableCharacters);
        add(true,
            platform::localized("\u201C%1\u201D (%2, %3)")
                .arg(name, displayNameOfEncoding(reading.encoding), characters));
    }
    if (!reading.overruledDeclaration.isEmpty()) {
        add(false,
            platform::localized("\u201C%1\u201D (declares %2, written in %3)")
                .arg(name, displayNameOfEncoding(reading.overruledDeclaration),
                    displayNameOfEncoding(reading.encoding)));
    }
}

QString PLMImportFileProblems::message() const
{
    const auto namesOf = [this](Kind kind) {
        QStringList names;
        for (const auto& [problem, path] : m_problems) {
            if (problem != kind)
                continue;
            if (kind == Kind::TextTooLarge)
                names << platform::localized("\u201C%1\u201D (%2 MB)")
                             .arg(platform::lastPathComponent(path))
                             .arg((QFileInfo(path).size() + (1 << 20) - 1) >> 20);
            else
                names << platform::localized("\u201C%1\u201D").arg(platform::lastPathComponent(path));
        }
        return names.join(QStringLiteral(", "));
    };
    QStringList paragraphs;
    if (const QString names = namesOf(Kind::PasswordProtected); !names.isEmpty())
        paragraphs << platform::localized("These files are protected by a password and were not imported: %1. Remove "
                                          "the password in the program that made them and import them again.")
                          .arg(names);
    if (const QString names = namesOf(Kind::TooLarge); !names.isEmpty())
        paragraphs << platform::localized("These files are too large to import (over %1 MB to read): %2. Split them "
                                          "into smaller files, or save them with smaller pictures, and import those.")
                          .arg(platform::MaximumReadFileSize >> 20)
                          .arg(names);
    if (const QString names = namesOf(Kind::TextTooLarge); !names.isEmpty())
        paragraphs << platform::localized("These texts are too large to import as one item (over %1 MB): %2. Nothing "
                                          "of them was imported. Split them into smaller files and import those.")
                          .arg(MaximumPlainTextFileSize >> 20)
                          .arg(names);
    if (const QString names = namesOf(Kind::DamagedOrTooLargeUnpacked); !names.isEmpty())
        paragraphs << platform::localized("These files are damaged, or would unpack to more than can be read, and "
                                          "were not imported: %1. Open them in the program that made them, save "
                                          "them again, and import the new files.")
                          .arg(names);
    if (const QString names = namesOf(Kind::ReadInPart); !names.isEmpty())
        paragraphs << platform::localized("The reading of these files stopped before the end of the file, and what "
                                          "follows that point was not imported: %1.")
                          .arg(names);
    const auto mended = [this](bool unreadableCharacters) {
        QStringList details;
        for (const MendedText& text : m_mendedTexts) {
            if (text.unreadableCharacters == unreadableCharacters)
                details << text.detail;
        }
        return details.join(QStringLiteral(", "));
    };
    if (const QString details = mended(true); !details.isEmpty())
        paragraphs << platform::localized("Some characters of these texts could not be read in their encoding and "
                                          "stand as \u201C\uFFFD\u201D; the rest came in: %1.")
                          .arg(details);
    if (const QString details = mended(false); !details.isEmpty())
        paragraphs << platform::localized("These texts declare one encoding but are written in another, and were "
                                          "read in the one they are written in: %1.")
                          .arg(details);
    return paragraphs.join(QStringLiteral("\n\n"));
}
