#include "Borda.h"

#include "Database.h"

namespace {
// The edge itself: what runs below is no part of a step running further
// down, and a db failure it lets out stops here, told once.
template <class F>
bool naBorda(F &&corpo)
{
    const db::EntradaDoQt entrada;
    try {
        corpo();
        return true;
    } catch (const db::DbError &e) {
        db::erroNaBorda(e);
    } catch (const db::Ocupado &o) {
        db::erroNaBorda(o);
    }
    return false;
}
} // namespace

bool AplicacaoComBorda::notify(QObject *receptor, QEvent *evento)
{
    if (!db::bordaNaThread())
        return QApplication::notify(receptor, evento);
    bool tratado = true;
    naBorda([&] { tratado = QApplication::notify(receptor, evento); });
    return tratado;
}

namespace db {

void borda::chama(void (*corpo)(void *), void *dados)
{
    // Off the window thread (no edge there) the slot runs as connect would.
    if (!bordaNaThread()) {
        corpo(dados);
        return;
    }
    naBorda([&] { corpo(dados); });
}

QValidator::State ValidadorNaBorda::validate(QString &texto, int &posicao) const
{
    State estado = Intermediate;
    borda::chamaNaBorda([&] { estado = valida(texto, posicao); });
    return estado;
}

void ValidadorNaBorda::fixup(QString &texto) const
{
    borda::chamaNaBorda([&] { corrige(texto); });
}

} // namespace db
