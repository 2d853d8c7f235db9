#include "Espera.h"

#include "Database.h"

#include "Borda.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <sqlite3.h>

namespace db {

namespace {

int nivelDoLaco()
{
    QThread *t = QThread::currentThread();
    return t ? t->loopLevel() : 0;
}

// What runs now on the thread, innermost last: a part of a step
// (TentativaRepetivel), or our code that Qt entered while one ran (an event
// delivered; a box's event loop delivers events too). A statement belongs
// to a part only when the part is innermost and no event loop started
// since. A part sets no widget and emits nothing (it reads; its step shows
// after it), so no slot of ours runs inside one.
struct Lugar {
    bool parte;
    int laco; // the event-loop level it began at
};
thread_local QList<Lugar> t_pilha;
// Set on the window thread: its events pass the edge (a db failure stops there).
thread_local bool t_borda = false;
ErroNaBorda g_erroNaBorda;
thread_local int t_dentroDaEspera = 0;
thread_local EsperaDoPasso t_esperaPasso; // set on the window thread only
thread_local quint64 t_commits = 0;

thread_local int t_transacoes = 0; // db::Transaction objects alive
ObservaForaDoPasso g_observa = nullptr;

// The wait cursor while a statement sleeps, back once the event loop runs
// again (the statement is over by then, whichever way it ended).
void mostraEspera()
{
    static bool mostrando = false;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (mostrando || !app || QThread::currentThread() != app->thread())
        return;
    mostrando = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QTimer::singleShot(0, app, [] {
        QGuiApplication::restoreOverrideCursor();
        mostrando = false;
    });
}

bool emParte()
{
    return !t_pilha.isEmpty() && t_pilha.last().parte && t_pilha.last().laco == nivelDoLaco();
}

// Our code entered from Qt on the window thread, outside a part.
bool sobABorda() { return t_borda && !t_pilha.isEmpty() && !emParte(); }

int empilha(Lugar l)
{
    t_pilha.append(l);
    return int(t_pilha.size()) - 1;
}

// Whatever stood above it goes with it: an exception that left a slot
// (its emission's end never told) leaves no mark behind.
void desempilha(int lugar)
{
    if (lugar < t_pilha.size())
        t_pilha.resize(lugar);
}

void naBorda(const std::exception &e)
{
    if (g_erroNaBorda)
        g_erroNaBorda(e);
}

// A statement of the window thread waits the slice in SQLite at most; its
// naps grow (1, 1, 2, 2, 4 ... ms) so that a lock that goes at once is taken
// at once and a longer one costs few wake-ups.
int fatia(int vezes, qint64 passou)
{
    if (passou >= kFatiaMs)
        return 0;
    sqlite3_sleep(int(std::min<qint64>(qint64(1) << std::min(vezes / 2, 4), kFatiaMs - passou)));
    return 1;
}

// SQLite's own schedule of naps while a lock is refused, then 100 ms each;
// the bound (limite) is on the clock.
int dorme(int vezes, qint64 passou, int limite)
{
    static constexpr int naps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int nNaps = int(sizeof(naps) / sizeof(naps[0]));
    if (passou >= limite)
        return 0;
    sqlite3_sleep(int(std::min<qint64>(vezes < nNaps ? naps[vezes] : 100, limite - passou)));
    return 1;
}

qint64 passouDesde(int vezes)
{
    thread_local QElapsedTimer desde;
    if (vezes == 0 || !desde.isValid())
        desde.start();
    return desde.elapsed();
}

// A statement of a part waits the slice; one the windows run under the
// edge outside a part does not wait (its road did not read in a part, and
// nothing may wait for long inside Qt's frames); one off the edge (outside
// a part before the event loop; any other thread) sleeps to `limite`, under
// the wait cursor from 200 ms where `cursor`.
int esperaAte(int vezes, int limite, bool cursor)
{
    if (t_dentroDaEspera > 0)
        return 0;
    const qint64 passou = passouDesde(vezes);
    if (emParte())
        return fatia(vezes, passou);
    if (sobABorda())
        return 0;
    if (cursor && passou >= 200)
        mostraEspera();
    return dorme(vezes, passou, limite);
}

// Reads wait as long as saves: one behind a save that waits for a copy
// waits for the copy too.
int esperaLock(void *, int vezes) { return esperaAte(vezes, esperaLockMs, true); }

// A connection that was not meant to outwait copies: 2 s, as it always had.
int esperaLockCurta(void *, int vezes) { return esperaAte(vezes, 2000, false); }

} // namespace

void esperaCopias(Connection &cn) { sqlite3_busy_handler(cn.handle(), esperaLock, &cn); }
void esperaCurta(Connection &cn) { sqlite3_busy_handler(cn.handle(), esperaLockCurta, &cn); }

void defineEsperaDoPasso(EsperaDoPasso espera) { t_esperaPasso = std::move(espera); }

FimDaEspera esperaNoPasso(const Ocupado &o)
{
    if (!t_esperaPasso || t_dentroDaEspera > 0 || emParte())
        return FimDaEspera::SemPasso;
    return t_esperaPasso(o);
}

bool aguardaParaSeguir(const QString &arquivo, int codigo)
{
    switch (esperaNoPasso(Ocupado{{arquivo}, codigo, false})) {
    case FimDaEspera::Segue:
        return true;
    case FimDaEspera::Desistida: {
        DbError e = DbError::doSqlite(SQLITE_BUSY, QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY)), arquivo);
        e.m_esperaDesistida = true;
        throw e;
    }
    case FimDaEspera::SemPasso:
        break;
    }
    sqlite3_sleep(5);
    return false;
}

void observaForaDoPasso(ObservaForaDoPasso observa) { g_observa = observa; }

void vaiComecar(const Connection &cn, const char *sql)
{
    if (g_observa && t_dentroDaEspera == 0 && sobABorda())
        g_observa(cn, sql ? sql : "");
}

TentativaRepetivel::TentativaRepetivel() : m_lugar(empilha({true, nivelDoLaco()})) {}
TentativaRepetivel::~TentativaRepetivel() { desempilha(m_lugar); }
EntradaDoQt::EntradaDoQt() : m_lugar(empilha({false, nivelDoLaco()})) {}
EntradaDoQt::~EntradaDoQt() { desempilha(m_lugar); }

bool instalaBordaDoQt(ErroNaBorda erro)
{
    g_erroNaBorda = std::move(erro);
    t_borda = true;
    return dynamic_cast<AplicacaoComBorda *>(QCoreApplication::instance()) != nullptr;
}

bool bordaNaThread() { return t_borda; }

void erroNaBorda(const std::exception &e) { naBorda(e); }

void erroNaBorda(const Ocupado &o)
{
    naBorda(DbError::doSqlite(o.codigo, QStringLiteral("database is locked"), arquivoTravado(o.arquivos)));
}

DentroDaEspera::DentroDaEspera() { ++t_dentroDaEspera; }
DentroDaEspera::~DentroDaEspera() { --t_dentroDaEspera; }

bool emUso(int codigo)
{
    const int primario = codigo & 0xff;
    return primario == SQLITE_BUSY || primario == SQLITE_LOCKED;
}

bool emParteDePasso() { return emParte() && t_dentroDaEspera == 0; }

bool lancaOcupado(int codigo) { return emUso(codigo) && emParteDePasso(); }

bool transacaoAberta() { return t_transacoes > 0; }

quint64 commitsFeitos() { return t_commits; }

QString arquivoTravado(const QStringList &arquivos)
{
    for (const bool escrita : {false, true}) {
        for (const QString &a : arquivos) {
            sqlite3 *sonda = nullptr;
            if (sqlite3_open_v2(a.toUtf8().constData(), &sonda, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
                sqlite3_close(sonda);
                continue;
            }
            const int rc = sqlite3_exec(sonda, escrita ? "BEGIN IMMEDIATE; ROLLBACK" : "SELECT count(*) FROM sqlite_master",
                                        nullptr, nullptr, nullptr);
            sqlite3_close(sonda);
            if (emUso(rc))
                return a;
        }
    }
    return arquivos.value(0);
}

namespace detalhe {
void abriuTransacao() { ++t_transacoes; }
void fechouTransacao() { --t_transacoes; }
void contaCommit() { ++t_commits; }
} // namespace detalhe

} // namespace db
