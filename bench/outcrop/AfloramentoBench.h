// What the outcrop benchmarks share: DEMO's session on its base sheet and one
// complete stored outcrop, as the window saves it.
#pragma once

#include "Conexoes.h"
#include "SessaoUsuario.h"

namespace bench {

inline constexpr qint64 kFolhaDemo = 206232130; // SF-23-X-A-III, DEMO's base sheet

inline void sessaoDemo()
{
    strUsuario = QStringLiteral("DEMO");
    strBaseUsuario = QString::number(kFolhaDemo);
}

// AR-0050 with every column the window fills; inside the caller's transaction.
inline qint64 insereAfloramentoCompleto()
{
    cnPrincipal.exec(QStringLiteral(
        "INSERT INTO BV_CADASTRO_LOCALIZACAO (AFLO_CAMPO, LATITUDE, STNORTE, LONGITUDE, COD_DATUM, ALTITUDE_M,"
        " COD_FOLHA, COD_MUNICIPIO, DATA_CADASTRO, DIMENSAO_M, TOPONIMIA, COD_METODO_GEOPOS, ERRO_LOCACIONAL,"
        " COD_CENTRO_DE_CUSTO, COD_TIPO_AFLORAMENTO, NOTAS, COD_GEOLOGO, wgs_lat, wgs_lon) VALUES"
        " ('AR-0050', '-20.25', 0, '-43.75', 2, '1050', ?1, 3106200, '20/03/2026', '30',"
        " 'Serra da Moeda, corte da rodovia', 1, 'Dezenas de metros (5 a 15 m)', 1, 1,"
        " 'Sequência de quartzitos e filitos com intrusões básicas.', 1,"
        " '-20,2503293936304', '-43,7501937210056')"),
        {kFolhaDemo});
    return cnPrincipal.lastInsertId();
}

} // namespace bench
