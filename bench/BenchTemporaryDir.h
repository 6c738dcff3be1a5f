#pragma once

#include <QList>
#include <QTemporaryDir>
#include <cstdlib>

// A temporary folder that is removed when the benchmark program ends. The programs end by quick_exit (their
// statics cannot outlive the application object), which destroys no static: a plain QTemporaryDir held by one
// stayed behind at every run, hundreds of megabytes for the large projects.
class BenchTemporaryDir : public QTemporaryDir {
public:
    BenchTemporaryDir()
    {
        static const bool removedAtExit = std::at_quick_exit([] {
            for (BenchTemporaryDir* folder : std::as_const(living()))
                folder->remove();
        }) == 0;
        Q_UNUSED(removedAtExit);
        living().append(this);
    }
    ~BenchTemporaryDir() { living().removeAll(this); }
    BenchTemporaryDir(const BenchTemporaryDir&) = delete;
    BenchTemporaryDir& operator=(const BenchTemporaryDir&) = delete;

private:
    static QList<BenchTemporaryDir*>& living()
    {
        static QList<BenchTemporaryDir*> folders;
        return folders;
    }
};
