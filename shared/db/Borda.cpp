#include "Borda.h"

#include "Database.h"

bool AplicacaoComBorda::notify(QObject *receptor, QEvent *evento)
{
    if (!db::bordaNaThread())
        return QApplication::notify(receptor, evento);
    // What its handlers run is no part of a step running below, and a db
    // failure they let out stops here.
    const db::EntradaDoQt entrada;
    try {
        return QApplication::notify(receptor, evento);
    } catch (const db::DbError &e) {
        db::erroNaBorda(e);
    } catch (const db::Ocupado &o) {
        db::erroNaBorda(o);
    }
    return true;
}
