#pragma once

#include "app/PlumenerExport.h"

#include <QString>

#include <array>
#include <optional>

// The SHA-1 digest of an item file as last written or read (40 hexadecimal digits), held in its 20 bytes: a
// project keeps several for every item it has opened, for the whole session, and as strings they took five
// times the room. A string that is no such digest is held as none: the file is then written again on the next
// save, as one never written would be.
class PLM_EXPORT PLMFileDigest {
public:
    PLMFileDigest() = default;
    PLMFileDigest(const QString& hex); // NOLINT: digests are assigned from their strings
    PLMFileDigest(const std::optional<QString>& hex); // NOLINT

    bool has_value() const { return m_present; }
    void reset() { *this = PLMFileDigest(); }
    // The digest's hexadecimal string, lowercase; empty for none.
    QString hex() const;

    bool operator==(const PLMFileDigest& other) const = default;
    // Whether this digest is the one that string spells; never for none.
    bool operator==(const QString& hex) const;

private:
    std::array<unsigned char, 20> m_bytes {};
    bool m_present = false;
};
