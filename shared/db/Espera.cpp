#include "Espera.h"

#include "Database.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <sqlite3.h>
#include <unwind.h>

namespace db {

namespace {

int nivelDoLaco()
{
    QThread *t = QThread::currentThread();
    return t ? t->loopLevel() : 0;
}

// Each TentativaRepetivel alive, innermost last: where it lives on the
// stack and the event-loop level it was made at.
struct Lugar {
    std::uintptr_t pilha;
    int laco;
};
thread_local QList<Lugar> t_tentativas;
thread_local int t_dentroDaEspera = 0;
thread_local EsperaForaDoPasso t_esperaFora; // set on the window thread only
thread_local quint64 t_commits = 0;

thread_local int t_transacoes = 0; // db::Transaction objects alive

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

// Whether a return address lies in one of Qt's libraries. Answers are kept:
// a handful of call sites come back again and again.
bool noQt(std::uintptr_t ip)
{
    thread_local QList<std::pair<std::uintptr_t, bool>> vistos;
    for (const auto &[onde, qt] : std::as_const(vistos))
        if (onde == ip)
            return qt;
    Dl_info info{};
    const bool qt = dladdr(reinterpret_cast<void *>(ip), &info) && info.dli_fname &&
                    std::strstr(info.dli_fname, "libQt6") != nullptr;
    if (vistos.size() < 256)
        vistos.append({ip, qt});
    return qt;
}

struct Travessia {
    std::uintptr_t ate; // the part's own frame holds this address
    bool qt = false;    // a Qt frame stands between here and it
};

_Unwind_Reason_Code passo(_Unwind_Context *ctx, void *arg)
{
    auto *t = static_cast<Travessia *>(arg);
    if (_Unwind_GetCFA(ctx) > t->ate)
        return _URC_END_OF_STACK; // the part's own frame: nothing of Qt's on the way
    int antes = 0;
    const std::uintptr_t ip = _Unwind_GetIPInfo(ctx, &antes);
    if (ip && noQt(ip - (antes ? 0 : 1))) {
        t->qt = true;
        return _URC_END_OF_STACK;
    }
    return _URC_NO_REASON;
}

// A statement run by something Qt calls back while the part runs (a slot of
// a signal the part emits, an event it sends, a box's event loop) is not the
// part: nothing may unwind through Qt's frames (the other slots of an
// emission would not run, a widget would be left half shown). Found on the
// stack itself, so no road has to declare it.
bool quadroDoQtNoCaminho(std::uintptr_t parte)
{
    Travessia t{parte};
    _Unwind_Backtrace(passo, &t);
    return t.qt;
}

bool emParte()
{
    return !t_tentativas.isEmpty() && t_tentativas.last().laco == nivelDoLaco() &&
           !quadroDoQtNoCaminho(t_tentativas.last().pilha);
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

// The wait of a statement off the window thread runs to `limite`, under the
// wait cursor from 200 ms where `cursor`.
int esperaAte(int vezes, int limite, bool cursor)
{
    if (t_dentroDaEspera > 0)
        return 0;
    const qint64 passou = passouDesde(vezes);
    if (emParte() || t_esperaFora)
        return fatia(vezes, passou);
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

void defineEsperaForaDoPasso(EsperaForaDoPasso espera)
{
    t_esperaFora = std::move(espera);
}

bool esperaCabe() { return t_esperaFora && t_dentroDaEspera == 0 && !emParte(); }

bool esperaForaDoPasso(const Ocupado &o) { return esperaCabe() && t_esperaFora(o); }

TentativaRepetivel::TentativaRepetivel()
{
    t_tentativas.append({reinterpret_cast<std::uintptr_t>(this), nivelDoLaco()});
}
TentativaRepetivel::~TentativaRepetivel() { t_tentativas.removeLast(); }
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
