/*
 * Turns a rock type's stored class and fragmentary flag into the set of complement lists the rock
 * may use. The exported checks take the type from the loaded rock window. They run the lookups
 * through leEMostra, keeping each std::exception as an exception_ptr instead of letting it escape.
 * The kept failures are reported afterwards through MsgErroSuporte, and a failed answer counts as
 * "".
 */
#include "ClasseRocha.h"

#include "Conexoes.h"
#include "LeituraExibicao.h"
#include "Mensagens.h"
#include "frmIncluir_Rochas.h"

#include <exception>
#include <stdexcept>
#include <utility>

QString classeRocha(db::Connection &cn, qint64 tipoRocha)
{
    const auto v = cn.scalar(QStringLiteral("SELECT CLASSE_ROCHA FROM BB_TIPOS_ROCHA WHERE COD_ROCHA = ?1"), {tipoRocha});
    if (!v || v->isNull())
        return {};
    bool ok = false;
    const double classe = v->toDouble(&ok);
    // The class is read as a number; text that does not convert throws instead of quietly becoming
    // 0.
    if (!ok)
        throw std::runtime_error("classe da rocha não numérica: " + v->toString().toStdString());
    // The comparison is on a double, so a stored 2.0 gives "M", while 2.5 passes every test and
    // reaches the throw below.
    if (classe == 1)
        return QStringLiteral("I");
    if (classe == 2)
        return QStringLiteral("M");
    // Class 3 gives the same "" as a NULL class, so listasDaRocha opens all four class-gated lists
    // for it.
    if (classe == 3)
        return {};
    if (classe == 4 || classe == 5 || classe == 6)
        return QStringLiteral("S");
    throw std::runtime_error("classe da rocha fora de 1 a 6: " + v->toString().toStdString());
}

QString indFragRocha(db::Connection &cn, qint64 tipoRocha)
{
    const auto v = cn.scalar(QStringLiteral("SELECT IND_FRAG FROM BB_TIPOS_ROCHA WHERE COD_ROCHA = ?1"), {tipoRocha});
    if (!v || v->isNull())
        return {};
    // Upper-cased so that a stored "s" still opens the fragmentary list, which compares against
    // "S" exactly.
    return v->toString().toUpper();
}

ListasDaRocha listasDaRocha(const QString &classe, const QString &indFrag)
{
    const bool vazia = classe.isEmpty();
    // Example: "S" opens only sedimento and marcaOndulada, "I" only enclaves, "M" enclaves and
    // metamorfismo; "" opens all four.
    const bool I = classe == QLatin1String("I"), M = classe == QLatin1String("M"), S = classe == QLatin1String("S");
    ListasDaRocha l;
    l.enclaves = vazia || M || I;
    l.metamorfismo = vazia || M;
    l.sedimento = vazia || S;
    l.marcaOndulada = vazia || S;
    // Only "S" opens it, so a flag that failed to load, and so reads as "", keeps the fragmentary
    // list closed.
    l.fragmentaria = indFrag == QLatin1String("S");
    return l;
}

namespace {
// The type selected in the rock window's combo, or the stored type its list
// no longer offers while the combo is untouched (the save keeps it; without
// a lookup row it has no class and no flag); throws without either.
qint64 tipoSelecionado()
{
    frmIncluir_Rochas *r = Forms::loaded<frmIncluir_Rochas>();
    if (!r)
        throw std::runtime_error("janela da rocha não carregada");
    if (r->cbRocha->escolhido())
        return r->cbRocha->codigo();
    // The stored type is used only when the combo still shows what was loaded; a stored value that
    // is not a number falls through to the throw.
    if (r->preenchido(r->cbRocha)) {
        bool ok = false;
        const qint64 guardado = r->rsT.valor(QStringLiteral("COD_TIPO_ROCHA")).toLongLong(&ok);
        if (ok)
            return guardado;
    }
    throw std::runtime_error("nenhum tipo de rocha selecionado");
}
} // namespace

namespace {
// One lookup's answer, or its failure kept for the show.
struct Resposta {
    QString valor;
    std::exception_ptr falha;
};
// Only std::exception is caught; anything else still propagates out of the read.
template <class Pergunta> Resposta pergunta(Pergunta p)
{
    try {
        return {p(), nullptr};
    } catch (const std::exception &) {
        return {{}, std::current_exception()};
    }
}
// Each answer calls tipoSelecionado on its own, so with no type selected both lookups in
// leListasDaRocha fail and both get reported.
Resposta leClasse() { return pergunta([] { return classeRocha(cnPrincipal, tipoSelecionado()); }); }
Resposta leIndFrag() { return pergunta([] { return indFragRocha(cnPrincipal, tipoSelecionado()); }); }
// The answer, after the failure's support report ("" for a failure).
QString mostra(const Resposta &r, const QString &frase)
{
    if (r.falha) {
        try {
            // The exception is rethrown so that the std::exception itself can be handed to
            // MsgErroSuporte; the value returned for a failure stays empty.
            std::rethrow_exception(r.falha);
        } catch (const std::exception &e) {
            MsgErroSuporte(e, frase);
        }
    }
    return r.valor;
}
} // namespace

QString VerificaClasseRocha()
{
    QString classe;
    leEMostra(leClasse, [&classe](const Resposta &r) { classe = mostra(r, msgClasse::classe); });
    return classe;
}

QString VerificaIndFragRocha()
{
    QString indFrag;
    leEMostra(leIndFrag, [&indFrag](const Resposta &r) { indFrag = mostra(r, msgClasse::indFrag); });
    return indFrag;
}

std::optional<ListasDaRocha> leListasDaRocha()
{
    std::optional<ListasDaRocha> l;
    // Both lookups finish before any report is shown; the reports come in order, class first. If
    // the show step never runs, l stays empty.
    leEMostra([] { return std::pair{leClasse(), leIndFrag()}; }, [&l](const std::pair<Resposta, Resposta> &r) {
        const QString classe = mostra(r.first, msgClasse::classe);
        l = listasDaRocha(classe, mostra(r.second, msgClasse::indFrag));
    });
    return l;
}
