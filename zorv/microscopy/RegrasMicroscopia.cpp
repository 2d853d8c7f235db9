#include "RegrasMicroscopia.h"

#include "Conexoes.h"
#include "GanchosPetrografia.h"
#include "Mensagens.h"

qint64 laminaMicroscopia()
{
    const GanchosPetrografia &g = ganchosPetrografia();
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
    return cn.scalar(QStringLiteral("SELECT 1 FROM PET_CLASSIFICACAO WHERE COD_LAMINA = ?1 LIMIT 1"), {lamina}).has_value();
}

QString tipoLamina(db::Connection &cn, qint64 lamina)
{
    const auto v = cn.scalar(QStringLiteral("SELECT COD_TP_SECAO FROM PET_CADASTRO_LAMINA WHERE COD_LAMINA = ?1"), {lamina});
    if (!v || v->isNull())
        return {};
    return v->toString().toUpper();
}

bool listasAbertas(bool classificada, const QString &tipo)
{
    return classificada || tipo == QLatin1String("3");
}

bool VerificaNomeRocha()
{
    try {
        return temClassificacao(cnPetrografia, laminaMicroscopia());
    } catch (const std::exception &e) {
        MsgErroSuporte(e, msgMicro::nomeRocha);
        return false;
    }
}

QString VerificaTipoLamina()
{
    try {
        return tipoLamina(cnPetrografia, laminaMicroscopia());
    } catch (const std::exception &e) {
        MsgErroSuporte(e, msgMicro::tipoLamina);
        return {};
    }
}
