#pragma once
// Deadlines of the tests that start servers and programs as processes.

#include <QFile>
#include <QThread>
#include <algorithm>

// A deadline for this machine: the nominal one stretched by the load per
// core (a machine busy with other work is slow, not broken) and by
// BRELVO_PRAZO_FATOR (a slow machine). Waits end as soon as their condition
// holds, so a longer deadline costs nothing when all goes well.
inline int prazoTeste(int nominalMs)
{
    double fator = 1.0;
    bool ok = false;
    const double dado = qEnvironmentVariable("BRELVO_PRAZO_FATOR").toDouble(&ok);
    if (ok && dado > 0)
        fator = dado;
    QFile carga(QStringLiteral("/proc/loadavg"));
    if (carga.open(QIODevice::ReadOnly)) {
        const double media = carga.readAll().split(' ').value(0).toDouble(&ok);
        const int nucleos = std::max(1, QThread::idealThreadCount());
        if (ok)
            fator *= std::clamp(media / nucleos, 1.0, 10.0);
    }
    return static_cast<int>(nominalMs * fator);
}
