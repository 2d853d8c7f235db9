#pragma once
// A benchmark run by the test suite (CTest sets BRELVO_BANCADA_SUITE) shows
// that it still runs at its smallest size: a missed time target is printed
// in its report and never fails the suite, which is no timing test. Run by
// hand it exits non-zero on a missed target, as before.

#include <QTextStream>
#include <QtGlobal>

namespace bench {

inline bool naSuite() { return !qEnvironmentVariableIsEmpty("BRELVO_BANCADA_SUITE"); }

// The exit code of a bench that ran: 0 when its targets were met, or when
// the suite runs it; 1 otherwise.
inline int fim(bool metas)
{
    if (!metas && naSuite()) {
        QTextStream(stdout) << "metas fora do alcance nesta execução (relatadas acima; a suíte não mede tempo)\n";
        return 0;
    }
    return metas ? 0 : 1;
}

} // namespace bench
