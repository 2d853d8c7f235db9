#pragma once
// Thin RAII layer over the SQLite C API. Every value reaches SQL as a bound
// parameter; failures are thrown as DbError with SQLite's extended code so the
// support report can show it.

#include <QDeadlineTimer>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <vector>

#include "Espera.h"

struct sqlite3;
struct sqlite3_stmt;

namespace db {

class DbError : public std::runtime_error {
public:
    DbError(int code, const QString &message);
    // A failure in SQLite's own words (English), which the support report
    // puts in Portuguese where the user can act on it; arquivo names the
    // database file when it is known for sure, erroSistema is the errno of
    // the file operation behind it (0 when none or unknown). A write the
    // system refused for want of rights names the files refused.
    static DbError doSqlite(int code, const QString &message, const QString &arquivo = {}, int erroSistema = 0);
    // Damage that cannot be told to one file names every file it may be in.
    static DbError doSqlite(int code, const QString &message, const QStringList &arquivos, int erroSistema = 0);
    int code() const { return m_code; }
    QString message() const { return m_message; }
    bool textoDoSqlite() const { return m_doSqlite; }
    QString arquivo() const { return m_arquivos.value(0); }
    QStringList arquivos() const { return m_arquivos; }
    int erroSistema() const { return m_erroSistema; }
    // SQLite's corrupt or not-a-database result: the file named by arquivo()
    // is damaged.
    bool dano() const;
    // A lock's wait given up (the user's "Cancelar" or the bound): the
    // step that waited tells it, with one box of its own.
    bool esperaDesistida() const { return m_esperaDesistida; }

private:
    friend class Connection;
    friend bool aguardaParaSeguir(const QString &arquivo, int codigo);
    bool m_esperaDesistida = false;
    int m_code;
    QString m_message;
    bool m_doSqlite = false;
    QStringList m_arquivos;
    int m_erroSistema = 0;
};

// Whether a result code says the file itself is damaged (SQLite's corrupt
// or not-a-database result, or the file system's corruption).
bool codigoDeDano(int code);

// Told every time a statement meets damage, with the damaged file's whole
// path, before the DbError is thrown; also for statements refused after
// recusaPorDano. On a connection with attached files the file is the one
// the failing statement reads or writes (its tables and indexes); when it
// touches several, the ones that fail their check (a full one for a broken
// index, which the quick check does not see), or all of them when none
// does: the hook is told once for each. Runs on the thread of the statement; must not use the
// connection. One hook for the process; an empty one unsets it.
using AoDanificar = std::function<void(const QString &arquivo)>;
void setAoDanificar(AoDanificar gancho);

// A bound value: null, integer, real or text.
using Value = QVariant;
using Params = std::vector<Value>;

class Connection;

// One prepared statement. Step through rows with next(); read columns by index
// or by name. Finalised when destroyed.
class Statement {
public:
    Statement(Connection &conn, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    Statement(Statement &&other) noexcept;

    Statement &bind(int index, const Value &value); // 1-based
    Statement &bindAll(const Params &params);
    void reset();

    // Advances to the next row; false when no row is left (statements
    // without a result run completely on the first call).
    bool next();
    void run(); // runs to completion

    int columnCount() const;
    QString columnName(int col) const;
    int columnIndex(const QString &name) const; // case-insensitive, -1 when absent
    bool isNull(int col) const;
    QString text(int col) const;    // NULL gives the empty text
    // The column's text as SQLite holds it in UTF-8, without a copy: valid
    // until the next step, reset or read of the same column as another type.
    QByteArrayView utf8(int col) const;
    qint64 int64(int col) const;
    double real(int col) const;
    Value value(int col) const;     // QVariant() for NULL
    Value value(const QString &name) const;

private:
    void check(int rc) const;
    Connection *m_conn;
    sqlite3_stmt *m_stmt = nullptr;
};

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Opens an existing database file (never creates one unless create is
    // true). Throws DbError on failure and leaves the connection closed.
    // Every page is checked as it is read (cell_size_check): a page whose
    // cells a failing disk overwrote is damage met, never rows read blank.
    void open(const QString &path, bool create = false);
    // Opens an existing file to read only: nothing is ever written to it,
    // a hot journal beside it included (SQLite refuses to read the file then,
    // SQLITE_READONLY_ROLLBACK, instead of rolling the journal back into it).
    // imutavel: the file read as it lies on disk, without locks and without
    // its journal (only while nobody writes it, or for a look at its bytes).
    void openReadOnly(const QString &path, bool imutavel = false);
    void close() noexcept;
    bool isOpen() const { return m_db != nullptr; }
    QString path() const { return m_path; }

    // Runs one statement with parameters, discarding rows.
    void exec(const QString &sql, const Params &params = {});
    // Runs a script of several statements without parameters (schema files).
    void execScript(const QString &sql);
    Statement query(const QString &sql, const Params &params = {});
    // First column of the first row, or nullopt without a row.
    std::optional<Value> scalar(const QString &sql, const Params &params = {});

    qint64 lastInsertId() const;
    int changes() const;
    bool inTransaction() const;
    bool hasColumn(const QString &table, const QString &column); // exact, case-sensitive
    bool hasTable(const QString &table);

    sqlite3 *handle() const;                 // throws DbError when closed
    [[noreturn]] void raise(int rc) const;   // throws the connection's last error
    // The same for the failure of statement st (the file it damaged is told
    // by what it reads and writes).
    [[noreturn]] void raise(int rc, sqlite3_stmt *st) const;
    // ATTACH of an existing file under a schema name (a plain identifier),
    // read-only when asked (nothing is ever written to it through this
    // connection). SQLite reads the file's schema at once: damage met then
    // is the attached file's. Throws DbError as every statement does.
    void attach(const QString &arquivo, const QString &nome, bool somenteLeitura = false);
    // For statements run on handle() directly: throws as raise does when rc
    // says the file is damaged (or the connection refuses statements since
    // recusaPorDano); any other result is the caller's.
    void exigeSemDano(int rc, sqlite3_stmt *st = nullptr) const;

    // The file found damaged: an open transaction is rolled back now, and
    // every statement from here on is refused (DbError SQLITE_CORRUPT naming
    // the file), so nothing more reaches the file through this connection.
    // Lasts until the connection closes.
    void recusaPorDano();
    // The files of the connection (whole paths): the main one, then those
    // attached, in their order.
    QStringList arquivosAbertos() const;
    bool recusada() const { return m_recusada; }
    [[noreturn]] void recusa() const; // the refusal, told as damage met
private:
    friend class Statement;
    friend class Transaction;
    static void comecaNaOrdem(Connection &conn);
    void abre(const QString &path, int flags, bool imutavel = false);
    [[noreturn]] void raiseSql(int rc, const QByteArray &sql) const;
    QStringList arquivosDoDano(int code, const QByteArray &sql) const;
    // A failure the system's rights made (a write refused, a journal it
    // could not make or open), and the open files it was refused on.
    static bool recusaPermissao(int code, int sistema);
    QStringList arquivosSemPermissao() const;
    bool passaVerificacao(const QByteArray &nome, bool completa) const;
    mutable bool m_verificando = false; // a damage check runs: what it meets names nothing
    // Throws code's DbError; damage names the damaged files (those sql
    // touches, when known) and, after the opening, tells the hook.
    [[noreturn]] void lanca(int code, const QString &mensagem, int sistema = 0, const QByteArray &sql = {}) const;
    sqlite3 *m_db = nullptr;
    QString m_path;
    bool m_recusada = false;
    bool m_abrindo = false;
    QString m_anexando; // the file an ATTACH under way reads
};

// Commits when commit() is called; rolls back otherwise. Nested use joins
// the outer transaction through a savepoint. It takes the write lock of
// every file of the connection at once (an attached one opened to read
// only excepted), in one order for the whole program: brelvo.db,
// petrografia.db, recmin.db, then any other. Two users saving across two
// files never each hold the file the other waits for.
class Transaction {
public:
    explicit Transaction(Connection &conn);
    ~Transaction();
    void commit();

private:
    Connection &m_conn;
    QString m_savepoint;
    bool m_done = false;
};

// Attaches another database file to a connection under a schema name for the
// guard's lifetime, so one transaction can write rows of both files.
// SQLite refuses ATTACH and DETACH inside a transaction: create the guard
// before the transaction opens and drop it after the transaction ends. The
// constructor throws DbError when the connection is in a transaction, when the
// name is not a plain identifier ([A-Za-z_][A-Za-z0-9_]*) or when the file is
// missing (ATTACH would create an empty one). The destructor never throws; a
// DETACH refused there (a transaction still open) leaves the file attached
// until the connection closes.
class Anexo {
public:
    Anexo(Connection &conn, const QString &arquivo, const QString &nome);
    // The file of another open connection (throws DbError when it is closed).
    Anexo(Connection &conn, const Connection &outro, const QString &nome);
    ~Anexo();
    Anexo(const Anexo &) = delete;
    Anexo &operator=(const Anexo &) = delete;
    QString nome() const { return m_nome; }

private:
    Connection &m_conn;
    QString m_nome;
};

// Interrupts whatever statement of the connection still runs when the
// deadline passes (SQLite's progress handler): the statement fails with
// SQLITE_INTERRUPT and esgotado() turns true. One guard per connection at a
// time; the destructor removes the handler.
class Prazo {
public:
    Prazo(Connection &conn, QDeadlineTimer prazo);
    ~Prazo();
    Prazo(const Prazo &) = delete;
    Prazo &operator=(const Prazo &) = delete;
    bool esgotado() const { return m_esgotado; }

private:
    static int verifica(void *contexto);
    Connection &m_conn;
    QDeadlineTimer m_prazo;
    bool m_esgotado = false;
};

// The collation registered on every connection: case- and accent-insensitive
// comparison as a Brazilian user expects ("Ácido" next to "Acido").
inline constexpr const char *kCollation = "PTBR";
int compareFolded(const QString &a, const QString &b);
QString foldForCompare(const QString &s);

} // namespace db
