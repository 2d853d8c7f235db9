// Times the map-sheet lookup over the shipped sheet index: many random points
// inside Brazil's span, at the 1:100.000 and 1:50.000 scales, against a plain
// min/max scan of the same table. Prints the mean time per lookup and the
// ratio. Run by hand: bench_folha [points]

#include "ApoioBench.h"
#include "CriaBanco.h"
#include "FolhaCartografica.h"
#include "db/Database.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <vector>

namespace {

struct Ponto { double lat, lon; };

std::optional<QString> buscaSemIndice(db::Connection &cn, int escala, double lat, double lon)
{
    const auto v = cn.scalar(QStringLiteral(
        "SELECT COD_INTERNACIONAL FROM BV_BB_BASE_CARTOGRAFICA WHERE COD_ESCALA = ?1"
        " AND ?2 BETWEEN min(LAT_SUL, LAT_NORTE) AND max(LAT_SUL, LAT_NORTE)"
        " AND ?3 BETWEEN min(LNG_ESTE, LNG_OESTE) AND max(LNG_ESTE, LNG_OESTE)"
        " ORDER BY COD_INTERNACIONAL LIMIT 1"), {escala, lat, lon});
    if (!v || v->isNull())
        return std::nullopt;
    return v->toString();
}

} // namespace

int main(int argc, char **argv)
{
    const int n = bench::argumento(argc, argv, 20000, 1);
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("brelvo.db"));
    const QDir sql(QStringLiteral(BRELVO_DB_DIR));
    QStringList scripts{sql.filePath(QStringLiteral("brelvo.sql"))};
    const QDir conteudo(sql.filePath(QStringLiteral("brelvo.d")));
    for (const QString &f : conteudo.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        scripts << conteudo.filePath(f);
    const double criacao = bench::segundos([&] { criaBanco(arquivo, scripts); });
    std::printf("database made from %lld scripts in %.1f ms\n", (long long)scripts.size(), criacao * 1e3);

    db::Connection cn;
    cn.open(arquivo);
    std::mt19937 rng(20260310);
    std::uniform_real_distribution<double> lat(-33.7, 5.2), lon(-73.9, -34.8);
    std::vector<Ponto> pontos(n);
    for (auto &p : pontos)
        p = {lat(rng), lon(rng)};

    for (int escala : {kEscala100000, kEscala50000}) {
        int achados = 0, divergentes = 0;
        const double nsIndice = bench::segundos([&] {
            for (const auto &p : pontos)
                achados += localizaFolha(cn, escala, p.lat, p.lon).has_value();
        }) * 1e9 / n;
        // The plain scan runs beside a lookup that checks it; the lookup's share is taken out.
        const double nsPlano = bench::segundos([&] {
            for (const auto &p : pontos)
                divergentes += buscaSemIndice(cn, escala, p.lat, p.lon) != localizaFolha(cn, escala, p.lat, p.lon);
        }) * 1e9 / n - nsIndice;
        std::printf("scale %d: %d points, %d in a sheet, %d disagreements\n", escala, n, achados, divergentes);
        std::printf("  localizaFolha %.1f us per lookup (target < 1000 us); plain scan %.1f us; ratio %.1fx\n",
                    nsIndice / 1e3, nsPlano / 1e3, nsPlano / nsIndice);
    }
    return 0;
}
