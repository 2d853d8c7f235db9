#pragma once
// Fixtures of the version check and the post-update steps: a program folder
// whose Zorv.ini points at a loopback FTP update server (and, for the
// steps, the table-update service), the server's tree, and VERSAO_BREL
// written and read as text.

#include "Apoio.h"
#include "Configuracao.h"
#include "Conexoes.h"
#include "ServidorFtp.h"
#include "Versao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

inline const QString kContaFtp = QStringLiteral("tarvell_aplic");
inline const QString kSenhaFtp = QStringLiteral("senha-de-teste-9");

inline QByteArray conteudoDe(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

inline void grava(const QString &caminho, const QByteArray &dados)
{
    ServidorTeste::escreve(QFileInfo(caminho).absolutePath(), QFileInfo(caminho).fileName(), dados);
}

// Points Zorv.ini at the servers (an FTP port of 0 leaves it unconfigured).
inline void configuraServidores(int portaFtp, const QString &servico = QString())
{
    Configuracao c;
    if (portaFtp > 0) {
        c.ftpServidor = QStringLiteral("127.0.0.1");
        c.ftpPorta = portaFtp;
        c.ftpUsuario = kContaFtp;
        c.ftpSenha = kSenhaFtp;
    }
    c.servicoTabelas = servico;
    gravarConfiguracao(c);
}

// A port nothing listens on: a server that is down.
inline int portaFechada()
{
    ServidorFtp s;
    QTemporaryDir d;
    if (!s.inicia(d.path(), kContaFtp, kSenhaFtp))
        return 1;
    const int p = s.porta();
    s.para();
    return p;
}

// VERSAO_BREL as "VERSAO:flag:VERSAO_INT" rows joined by ";" ("-" for NULL).
// comFlag/comNumero: whether those columns exist at all.
inline void escreveVersoes(const QString &linhas, bool comFlag = true, bool comNumero = true)
{
    cnPrincipal.exec(QStringLiteral("DROP TABLE VERSAO_BREL"));
    cnPrincipal.exec(QStringLiteral("CREATE TABLE VERSAO_BREL (VERSAO TEXT(8)%1%2)")
                         .arg(comFlag ? QStringLiteral(", ATUALIZACAO_BEM_SUCEDIDA INTEGER") : QString())
                         .arg(comNumero ? QStringLiteral(", VERSAO_INT INTEGER") : QString()));
    for (const QString &l : linhas.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList c = l.split(QLatin1Char(':'));
        auto valor = [&](int i) { return c.value(i) == QLatin1String("-") ? db::Value() : db::Value(c.value(i).toInt()); };
        QStringList colunas{QStringLiteral("VERSAO")};
        db::Params p{c.value(0)};
        if (comFlag) {
            colunas << QStringLiteral("ATUALIZACAO_BEM_SUCEDIDA");
            p.push_back(valor(1));
        }
        if (comNumero) {
            colunas << QStringLiteral("VERSAO_INT");
            p.push_back(valor(2));
        }
        QStringList marcas;
        for (size_t i = 1; i <= p.size(); ++i)
            marcas << QStringLiteral("?%1").arg(qulonglong(i));
        cnPrincipal.exec(QStringLiteral("INSERT INTO VERSAO_BREL (%1) VALUES (%2)")
                             .arg(colunas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                         p);
    }
}

// "VERSAO:flag" of every row in table order ("-" for NULL).
inline QString flagsVersoes(const QString &arquivoBanco)
{
    db::Connection cn;
    cn.open(arquivoBanco);
    auto st = cn.query(QStringLiteral("SELECT VERSAO, ATUALIZACAO_BEM_SUCEDIDA FROM VERSAO_BREL ORDER BY rowid"));
    QStringList l;
    while (st.next())
        l << st.text(0) + QLatin1Char(':') + (st.isNull(1) ? QStringLiteral("-") : QString::number(st.int64(1)));
    return l.join(QLatin1Char(';'));
}

inline void limpaEstadoVersao() { estadoVersao() = EstadoVersao{}; }
