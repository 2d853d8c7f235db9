/*
 * Answers the hub's questions about the section on screen: its key, whether it is classified, its
 * section type, and whether the complement lists open. leListasAbertas runs both database
 * questions, each of which may fail on its own, and reports any failure before deciding.
 */
#include "RegrasMicroscopia.h"

#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "GanchosPetrografia.h"
#include "Mensagens.h"

#include <exception>

qint64 laminaMicroscopia()
{
    const GanchosPetrografia &g = ganchosPetrografia();
    // No hook and a key of 0 or less both give 0, the value the other functions treat as no
    // section.
    if (!g.laminaAtual)
        return 0;
    const qint64 cod = g.laminaAtual().cod;
    return cod > 0 ? cod : 0;
}

db::Value laminaParaGravar()
{
    const qint64 cod = laminaMicroscopia();
    return cod > 0 ? db::Value(cod) : db::Value();
}

bool temClassificacao(db::Connection &cn, qint64 lamina)
{
    // True when at least one classification row exists; LIMIT 1 stops at the first.
    return cn.scalar(QStringLiteral("SELECT 1 FROM PET_CLASSIFICACAO WHERE COD_LAMINA = ?1 LIMIT 1"), {lamina}).has_value();
}

QString tipoLamina(db::Connection &cn, qint64 lamina)
{
    const auto v = cn.scalar(QStringLiteral("SELECT COD_TP_SECAO FROM PET_CADASTRO_LAMINA WHERE COD_LAMINA = ?1"), {lamina});
    if (!v || v->isNull())
        return {};
    // The type is upper-cased, so "a" and "A" compare equal.
    return v->toString().toUpper();
}

bool listasAbertas(bool classificada, const QString &tipo)
{
    // The lists open for a classified section, or for type "3" whatever its classification.
    return classificada || tipo == QLatin1String("3");
}

namespace {
// What the complements' gate reads; a question that failed keeps its
// failure, told once the read is over.
struct GateLida {
    bool classificada = false;
    QString tipo;
    std::exception_ptr semNome, semTipo;
};

GateLida leGate()
{
    GateLida g;
    const qint64 lamina = laminaMicroscopia();
    // The two questions have separate try blocks, so a failed classification question still lets
    // the type be read.
    try {
        g.classificada = temClassificacao(cnPetrografia, lamina);
    } catch (const std::exception &) {
        g.semNome = std::current_exception();
    }
    try {
        g.tipo = tipoLamina(cnPetrografia, lamina);
    } catch (const std::exception &) {
        g.semTipo = std::current_exception();
    }
    return g;
}

void contaSeFalhou(const std::exception_ptr &falha, const QString &oQue)
{
    if (!falha)
        return;
    try {
        std::rethrow_exception(falha);
    } catch (const std::exception &e) {
        MsgErroSuporte(e, oQue);
    }
}
} // namespace

std::optional<bool> leListasAbertas()
{
    std::optional<bool> abertas;
    // abertas stays empty unless leEMostra hands the read to this lambda.
    leEMostra(leGate, [&abertas](const GateLida &g) {
        contaSeFalhou(g.semNome, msgMicro::nomeRocha);
        contaSeFalhou(g.semTipo, msgMicro::tipoLamina);
        // A failed question answers as none: not classified, no type.
        abertas = listasAbertas(g.classificada, g.tipo);
    });
    return abertas;
}
