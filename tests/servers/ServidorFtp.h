#pragma once
// pyftpdlib on 127.0.0.1 (control and passive ports chosen free), one
// account with a password over a folder the test writes.

#include "ServidorTeste.h"

#include <QMap>

struct OpcoesServidorFtp {
    // Files (relative to the root) sent only up to a number of bytes, while
    // SIZE still lists the whole file.
    QMap<QString, qint64> truncados;
    qint64 bytesPorSegundo = 0; // 0: no limit
};

class ServidorFtp : public ServidorTeste {
public:
    using Opcoes = OpcoesServidorFtp;
    bool inicia(const QString &raiz, const QString &usuario, const QString &senha, const Opcoes &opcoes = {});
};
