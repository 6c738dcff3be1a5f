#pragma once

#include <QFont>

#include <utility>
#include <vector>

namespace platform {

// Fonts equal to the ones asked for (same properties, same resolve mask) whose private data is this holder's
// alone. Qt's font private data keeps the font engines of the thread that asked last: a thread shaping with fonts
// another thread's layouts share makes each throw the other's engines out and look its own up again for every
// paragraph and run (under the font database's lock, which the two then also fight over). A thread that shapes
// on its own asks its holder for its fonts.
class FontPrivateCopies {
public:
    const QFont& copyOf(const QFont& font);
    void clear() { m_copies.clear(); }

private:
    std::vector<std::pair<QFont, QFont>> m_copies;
};

} // namespace platform
