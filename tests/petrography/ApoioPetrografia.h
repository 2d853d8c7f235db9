#pragma once
// What the petrography tests start from: an outcrop AR-0001 on a sheet with
// the cost centre 1523, a granite with rock samples, the current outcrop
// pointing at it, the petrography windows registered with the rock module
// (whose return to the rock window is recorded here), and helpers to read
// both databases.

#include "AfloramentoGlobais.h"
#include "Apoio.h"
#include "Auxiliares.h"
#include "Conexoes.h"
#include "Form.h"
#include "GanchosPetrografia.h"
#include "GanchosRocha.h"
#include "LookupCombo.h"
#include "RegistroPetrografia.h"

#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <memory>

namespace petro_teste {

inline const qint64 kFolha = 101190000;
inline const qint64 kGranito = 101;

inline QVariant valorEm(db::Connection &cn, const QString &sql, const db::Params &p = {})
{
    const auto v = cn.scalar(sql, p);
    return v ? *v : QVariant();
}

inline int conta(db::Connection &cn, const QString &tabela, const QString &coluna, qint64 valor)
{
    return valorEm(cn, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?1").arg(tabela, coluna), {valor}).toInt();
}

// Selects the entry with that text; false when it is not listed.
inline bool escolhe(LookupCombo *c, const QString &texto)
{
    const int i = c->findText(texto);
    if (i < 0)
        return false;
    c->setCurrentIndex(i);
    return true;
}

struct Ambiente {
    PastaTeste pasta;
    MessageRecorder rec;
    qint64 aflo = 0, granito = 0;
    std::shared_ptr<QString> numeroCampo = std::make_shared<QString>(QStringLiteral("AR-0001"));
    QList<qint64> voltas; // rock keys handed back to the rock window

    Ambiente()
    {
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, TOPONIMIA, COD_FOLHA) "
                                        "VALUES ('AR-0001', 'Serra Azul', ?1)"),
                         {kFolha});
        aflo = cnPrincipal.lastInsertId();
        granito = rocha(kGranito);
        const qint64 a = aflo;
        auto n = numeroCampo;
        setFonteAfloramentoAtual([a, n] { return AfloramentoAtual{a, QStringLiteral("Serra Azul"), *n}; });
        strCentroCusto = QStringLiteral("1523");
        Forms::setFimDoPrograma([] {});
        registraJanelasPetrografia();
        ganchosRocha().voltaParaRocha = [this](qint64 r) { voltas << r; };
        ganchosPetrografia().abreMicroscopia = {};
    }
    ~Ambiente()
    {
        Forms::descartaTodas();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setFonteAfloramentoAtual({});
        ganchosRocha() = {};
        ganchosPetrografia() = {};
        strCentroCusto.clear();
    }

    qint64 rocha(qint64 tipo)
    {
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_ROCHAS (COD_AFLORAMENTO_TEMP, COD_TIPO_ROCHA, COTA, "
                                        "PERCENTAGEM_RX_AFLORAMENTO) VALUES (?1, ?2, '10', 100)"),
                         {aflo, tipo});
        return cnPrincipal.lastInsertId();
    }

    qint64 amostra(qint64 rocha, const QString &numero, int tipo = 9, qint64 chave = 0)
    {
        if (chave > 0) {
            cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_AMOSTRA_TEMP, COD_ROCHA_TEMP, "
                                            "COD_TIPO_AMOSTRA, NUM_CAMPO_AMOSTRA) VALUES (?1, ?2, ?3, ?4)"),
                             {chave, rocha, tipo, numero});
            return chave;
        }
        cnPrincipal.exec(QStringLiteral("INSERT INTO BV_AMOSTRAS_COLETADAS (COD_ROCHA_TEMP, COD_TIPO_AMOSTRA, "
                                        "NUM_CAMPO_AMOSTRA) VALUES (?1, ?2, ?3)"),
                         {rocha, tipo, numero});
        return cnPrincipal.lastInsertId();
    }

    // The sample's register row, as the register writes it.
    void registra(qint64 amostra, const QString &numero)
    {
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_CADASTRO (COD_AMOSTRA, NUM_CAMPO_AMOSTRA, COD_AFLORAMENTO, "
                                          "COD_FOLHA, COD_ROCHA) VALUES (?1, ?2, ?3, ?4, ?5)"),
                           {amostra, numero, aflo, kFolha, granito});
    }

    qint64 petrografo(qint64 cod, const QString &nome)
    {
        cnPetrografia.exec(QStringLiteral("INSERT INTO PET_BB_PETROGRAFO (COD_PETROGRAFO, DES_PETROGRAFO) VALUES (?1, ?2)"),
                           {cod, nome});
        return cod;
    }
};

} // namespace petro_teste
