#pragma once
// What one line of a table-update file may do, in one table: the actions
// SQLite may take for it, the lookups it may read, the functions it may
// call, the limits while it runs and the one exception, a key update that
// carries on into local rows. The authorizer below reads nothing else, and
// an action, table or function that is not here is refused.

#include <QByteArray>
#include <QtGlobal>
#include <array>
#include <sqlite3.h>
#include <string_view>
#include <utility>
#include <vector>

// Which objects an allowed action may concern.
enum class AlcanceLinha {
    Sempre,        // the SELECT of a subquery
    Legiveis,      // a refreshed lookup, or a key column SQLite reads for its relations
    Permitidas,    // a function of the allowlist
    Alvo,          // the reloaded table (BB_SUBST_MINERAL too for the lines routed to it)
    AlvoOuCascata, // the same, or the column of a local table that follows the
                   // target's key, in a statement whose first write is the target's
};

struct AcaoLinha {
    int codigo; // the authorizer's action code
    AlcanceLinha alcance;
};

// A lookup the service refreshes.
struct ConsultaAtualizada {
    std::string_view tabela;
    bool legivel; // by a line of any file; the users' table only by its own
                  // file, once the full reload emptied it
};

struct RegrasLinha {
    // Anything else (schema, pragma, attach, transaction, recursive query)
    // is refused.
    std::array<AcaoLinha, 6> acoes;
    // The lookups the service refreshes: together, with their indexes, they
    // hold at most limiteConsultas.
    std::array<ConsultaAtualizada, 7> consultas;
    // Functions a line may call: none makes a value much larger than its
    // arguments, none reaches outside the statement.
    std::array<std::string_view, 30> funcoes;
    // No value, nor a whole row, longer than this while a line runs: the
    // longest value a shipped lookup holds is 63 bytes, and a text field of
    // the service's Access tables holds at most 255 characters (765 bytes in
    // UTF-8), a few to a row. Only a key update that really cascades into
    // longer local rows runs with it raised to their length, and it is put
    // back as soon as that statement ends.
    int limiteValor;
    // The refreshed lookups of one database, their indexes included, after
    // any file: the map sheets, the largest, take some 3 MB. A file that
    // would take them past it (or further past it) is refused whole. It is
    // also how far one file may grow a database file before its statement is
    // stopped.
    qint64 limiteConsultas;
};

inline constexpr RegrasLinha kRegrasLinha{
    {{{SQLITE_SELECT, AlcanceLinha::Sempre},
      {SQLITE_READ, AlcanceLinha::Legiveis},
      {SQLITE_FUNCTION, AlcanceLinha::Permitidas},
      {SQLITE_INSERT, AlcanceLinha::Alvo},
      {SQLITE_UPDATE, AlcanceLinha::AlvoOuCascata},
      {SQLITE_DELETE, AlcanceLinha::Alvo}}},
    {{{"BV_USUARIOS", false},
      {"BB_GEOLOGO", true},
      {"BB_CENTRO_CUSTO", true},
      {"PET_BB_PETROGRAFO", true},
      {"BB_TIPOS_ROCHA", true},
      {"BV_BB_BASE_CARTOGRAFICA", true},
      {"BB_SUBST_MINERAL", true}}},
    {"abs", "avg", "coalesce", "count", "date", "datetime", "glob", "ifnull", "iif", "instr", "julianday", "length", "like",
     "likelihood", "likely", "lower", "ltrim", "max", "min", "nullif", "round", "rtrim", "substr", "substring", "sum", "time",
     "total", "trim", "unlikely", "upper"},
    8192,
    32LL * 1024 * 1024,
};

inline constexpr int kLimiteValorLinha = kRegrasLinha.limiteValor;
inline constexpr qint64 kLimiteConsultasBanco = kRegrasLinha.limiteConsultas;

// What the authorizer knows of one database while a file's lines run.
struct AutorizacaoLinha {
    QByteArray tabela;
    std::vector<std::pair<QByteArray, QByteArray>> cascatas; // child table, column that follows the key
    std::vector<std::pair<QByteArray, QByteArray>> chaves;   // table, key column of a relation
    bool alvoLegivel = true; // the users' table only once the full reload emptied it
    bool substMineral = false; // the line is routed to the mineral-occurrence database
    bool propria = false;      // a statement of the program itself, not of the file
    // Of the statement being prepared:
    bool escreveu = false;
    bool primeiraNoAlvo = false;
    bool cascata = false; // it may carry a key update on into a local table
    void novaInstrucao() { escreveu = primeiraNoAlvo = cascata = false; }
};

// The authorizer callback; its context is an AutorizacaoLinha.
int autorizaLinha(void *contexto, int acao, const char *a3, const char *a4, const char *banco, const char *gatilho);

// The row of a lookup the service refreshes (case does not matter), or null.
const ConsultaAtualizada *consultaAtualizada(const char *tabela);
