/*
 * Gives each sample test an outcrop "AR-0001" with a granite and a gneiss in the main database,
 * and points the current-outcrop source at it. The outcrop's field number sits in a shared string,
 * so a test can change it later. The helpers insert samples, analyses and petrography register
 * rows, inject a refusing trigger into the register, and read numbers or counts back from either
 * connection. Members are destroyed after the destructor body, so the forms are discarded and
 * cleared while pasta and rec still exist.
 */
#pragma once
// What the sample tests start from: an outcrop "AR-0001" with a granite and a
// gneiss, the current outcrop pointing at it, the rock record's key set, and
// helpers to look at both databases.

#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Form.h"

#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <memory>

namespace amostra_teste {

inline QVariant valorEm(db::Connection &cn, const QString &sql, const db::Params &p = {})
{
    // An empty scalar result becomes an invalid QVariant, so a caller's toInt() reads 0 instead of
    // dereferencing nothing.
    const auto v = cn.scalar(sql, p);
    return v ? *v : QVariant();
}

struct AmbienteAmostras {
    PastaTeste pasta;
    MessageRecorder rec;
    // Keys come from lastInsertId after each insert in the constructor, and stay 0 until then.
    qint64 aflo = 0, granito = 0, gnaisse = 0;
    // The outcrop window's field number, as the sample window reads it.
    std::shared_ptr<QString> numeroCampo = std::make_shared<QString>(QStringLiteral("AR-0001"));

    AmbienteAmostras()
    {
        // The outcrop goes in first: rocha() binds aflo, so lastInsertId must be read before any
        // other insert.
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, TOPONIMIA) VALUES ('AR-0001', 'Serra Azul')"));
        aflo = cnPrincipal.lastInsertId();
        // Codes 101 and 207 are the values rocha_teste::kGranito and kGnaisse carry; both rocks
        // get 100 percent.
        granito = rocha(101, QStringLiteral("10"));
        gnaisse = rocha(207, QStringLiteral("20"));
        const qint64 a = aflo;
        auto n = numeroCampo;
        // The lambda captures the key and the shared_ptr, not this. A test that assigns
        // *numeroCampo (for example "BR-0002") changes what the source returns on its next call.
        setFonteAfloramentoAtual([a, n] { return AfloramentoAtual{a, QStringLiteral("Serra Azul"), *n}; });
        Forms::setFimDoPrograma([] {});
    }
    ~AmbienteAmostras()
    {
        Forms::descartaTodas();
        // Delivering posted DeferredDelete events destroys windows queued with deleteLater within
        // this test rather than in the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setFonteAfloramentoAtual({});
    }

    qint64 rocha(qint64 tipo, const QString &cota)
    {
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, "
                                        "PERCENTAGEM_RX_AFLORAMENTO) VALUES (?1, ?2, ?3, 100)"),
                         {aflo, tipo, cota});
        return cnPrincipal.lastInsertId();
    }

    // Class 9 is the one the window shows as "9   Rocha".
    qint64 amostra(qint64 rocha, const QString &numero, int tipo = 9)
    {
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_ROCHA_TEMP, COD_TIPO_AMOSTRA, "
                                        "NUM_CAMPO_AMOSTRA) VALUES (?1, ?2, ?3)"),
                         {rocha, tipo, numero});
        return cnPrincipal.lastInsertId();
    }

    qint64 analise(qint64 amostra, int tipo)
    {
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_ANALISES (COD_AMOSTRA_TEMP, COD_TIPO_ANALISE) VALUES (?1, ?2)"),
                         {amostra, tipo});
        return cnPrincipal.lastInsertId();
    }

    // The sample's petrography register row.
    void registra(qint64 amostra, const QString &numero)
    {
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA) VALUES (?1, ?2)"),
                           {amostra, numero});
    }

    // A failure injected in the petrography database: its register refuses
    // the statement ("UPDATE" or "DELETE").
    void falhaNaPetrografia(const QString &comando)
    {
        // The statement keyword is spliced into the trigger text. The trigger aborts every such
        // statement on PET_CADASTRO until it is dropped by its name FALHA_TESTE.
        cnPetrografia.execScript(QStringLiteral("CREATE TRIGGER FALHA_TESTE BEFORE %1 ON PET_CADASTRO "
                                                "BEGIN SELECT RAISE(ABORT, 'falha injetada'); END;")
                                     .arg(comando));
    }

    QVariant numeroPrincipal(qint64 amostra)
    {
        return valorEm(cnPrincipal, QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM BV_AMOSTRAS_COLETADAS WHERE COD_AMOSTRA_TEMP = ?1"),
                       {amostra});
    }
    QVariant numeroPetrografia(qint64 amostra)
    {
        return valorEm(cnPetrografia, QStringLiteral("SELECT NUM_CAMPO_AMOSTRA FROM PET_CADASTRO WHERE COD_AMOSTRA = ?1"),
                       {amostra});
    }
    int conta(db::Connection &cn, const QString &tabela, const QString &coluna, qint64 chave)
    {
        // The table and column are spliced into the SQL text; only the key is bound.
        return valorEm(cn, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?1").arg(tabela, coluna), {chave}).toInt();
    }
};

} // namespace amostra_teste
