#pragma once
// The table-update service on 127.0.0.1 (servidor_http.py): answers each
// p_tabela from <raiz>/<value>.txt, or as a table of modes says (404, 500,
// an HTML page, no body, a cut body, a slow reply), and can log each
// request line to a file.

#include "ServidorTeste.h"

#include <QFile>
#include <QMap>

struct OpcoesServidorHttp {
    QMap<QString, QString> modos; // p_tabela value -> 404, 500, html, htmltexto, vazio, cortado, lento
    double atrasoSegundos = 5.0;  // of a "lento" reply
    QString log;                  // file that receives each request line
};

class ServidorHttp : public ServidorTeste {
public:
    using Opcoes = OpcoesServidorHttp;
    bool inicia(const QString &raiz, const Opcoes &opcoes = {})
    {
        m_log = opcoes.log;
        QStringList args{QStringLiteral("--raiz"), raiz, QStringLiteral("--atraso"), QString::number(opcoes.atrasoSegundos)};
        if (!opcoes.log.isEmpty())
            args << QStringLiteral("--log") << opcoes.log;
        for (auto it = opcoes.modos.cbegin(); it != opcoes.modos.cend(); ++it)
            args << QStringLiteral("--modo") << it.key() + QLatin1Char(':') + it.value();
        return ServidorTeste::inicia(QStringLiteral(BRELVO_SERVIDORES_DIR "/servidor_http.py"), args);
    }
    // scheme, host and port, as the settings hold it
    QString url() const { return QStringLiteral("http://%1:%2").arg(host()).arg(porta()); }
    // The request lines logged so far.
    QStringList pedidos() const
    {
        QFile f(m_log);
        if (m_log.isEmpty() || !f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString m_log;
};
