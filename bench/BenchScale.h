#pragma once

// Every benchmark runs at its full size, or at a small one when given --quick:
// `bench/run-all --quick` runs them all in under a minute, so that the tests can run
// them and a broken benchmark fails there instead of rotting unseen.
#include "common/db/Connection.h"

#include <cstring>

class BenchScale
{
public:
    // Takes --quick out of the arguments before Qt or an option parser reads them.
    BenchScale(int &argc, char **argv)
    {
        int kept = 0;
        for (int i = 0; i < argc; ++i) {
            if (i > 0 && std::strcmp(argv[i], "--quick") == 0)
                m_quick = true;
            else
                argv[kept++] = argv[i];
        }
        argc = kept;
        argv[argc] = nullptr;
    }

    bool quick() const { return m_quick; }
    // The full size, or the small one of a quick run.
    int operator()(int full, int small) const { return m_quick ? small : full; }
    // A quick run writes the database without forced writes: the fixtures commit row by
    // row, and a quick run is there to show that the benchmark works, not its figures.
    void skipForcedWritesIfQuick(const QString &database) const
    {
        if (m_quick)
            db::Connection::setForcedWrites({database}, false);
    }

private:
    bool m_quick = false;
};
