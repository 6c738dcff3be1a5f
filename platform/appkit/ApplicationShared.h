#pragma once

#include <QCoreApplication>

namespace platform {

// The one object of a type that serves the whole application (a panel), made on first use by the maker its
// owner gives (the type's constructor may be private to it) and deleted as the application object goes:
// widgets must not outlive it.
template <typename T> class ApplicationShared {
public:
    static T& get(T* (*make)())
    {
        T*& object = slot();
        if (!object) {
            object = make();
            qAddPostRoutine(&destroy);
        }
        return *object;
    }
    static bool exists() { return slot() != nullptr; }

private:
    static T*& slot()
    {
        static T* object = nullptr;
        return object;
    }
    static void destroy()
    {
        delete slot();
        slot() = nullptr;
    }
};

} // namespace platform
