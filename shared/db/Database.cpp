#include "Database.h"

#include <QList>
#include <QSet>
#include <QUrl>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <sqlite3.h>
#include <cerrno>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace db {

DbError::DbError(int code, const QString &message)
    : std::runtime_error(message.toStdString()), m_code(code), m_message(message)
{
}

bool codigoDeDano(int code)
{
    const int primario = code & 0xff;
    return primario == SQLITE_CORRUPT || primario == SQLITE_NOTADB || code == SQLITE_IOERR_CORRUPTFS;
}

bool DbError::dano() const { return m_doSqlite && codigoDeDano(m_code); }

namespace {
AoDanificar &ganchoDano()
{
    static AoDanificar g;
    return g;
}
void avisaDano(const QString &arquivo)
{
    if (const AoDanificar &g = ganchoDano())
        g(arquivo);
}
} // namespace

void setAoDanificar(AoDanificar gancho) { ganchoDano() = std::move(gancho); }

DbError DbError::doSqlite(int code, const QString &message, const QString &arquivo, int erroSistema)
{
    return doSqlite(code, message, arquivo.isEmpty() ? QStringList() : QStringList{arquivo}, erroSistema);
}

DbError DbError::doSqlite(int code, const QString &message, const QStringList &arquivos, int erroSistema)
{
    DbError e(code, message);
    e.m_doSqlite = true;
    e.m_arquivos = arquivos;
    e.m_erroSistema = erroSistema;
    return e;
}

// The errno behind a failed file operation, for the codes that say less
// than it ("unable to open" for a missing file and a read-only folder alike).
static int erroSistemaDe(sqlite3 *db, int code)
{
    const int primario = code & 0xff;
    if (!db || (primario != SQLITE_CANTOPEN && primario != SQLITE_IOERR))
        return 0;
    return sqlite3_system_errno(db);
}

// ---- folding -------------------------------------------------------------

QString foldForCompare(const QString &s)
{
    QString n = s.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(n.size());
    for (QChar c : n) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out.append(c.toCaseFolded());
    }
    return out;
}

int compareFolded(const QString &a, const QString &b)
{
    int c = QString::compare(foldForCompare(a), foldForCompare(b));
    if (c != 0)
        return c < 0 ? -1 : 1;
    // Equal when folded: keep a stable order (unaccented first).
    c = QString::compare(a, b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// compareFolded on UTF-8. Lookup texts are mostly ASCII: while both sides
// are, ASCII folding decides at the first letter that differs, without
// building folded copies; anything else goes the full way.
static int collate(void *, int la, const void *a, int lb, const void *b)
{
    const auto *pa = static_cast<const unsigned char *>(a);
    const auto *pb = static_cast<const unsigned char *>(b);
    const int n = la < lb ? la : lb;
    int bruto = 0; // first raw difference: the tie-break when equal folded
    int i = 0;
    for (; i < n; ++i) {
        const unsigned ca = pa[i], cb = pb[i];
        if (ca >= 0x80 || cb >= 0x80)
            break;
        if (ca == cb)
            continue;
        const unsigned fa = (ca >= 'A' && ca <= 'Z') ? ca + 32 : ca;
        const unsigned fb = (cb >= 'A' && cb <= 'Z') ? cb + 32 : cb;
        if (fa != fb)
            return fa < fb ? -1 : 1;
        if (!bruto)
            bruto = ca < cb ? -1 : 1;
    }
    if (i == n) {
        if (la == lb)
            return bruto;
        // The longer side's tail decides, unless it could fold away.
        const unsigned char *resto = la > lb ? pa : pb;
        bool ascii = true;
        for (int j = n; j < (la > lb ? la : lb) && ascii; ++j)
            ascii = resto[j] < 0x80;
        if (ascii)
            return la < lb ? -1 : 1;
    }
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), la);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lb);
    return compareFolded(sa, sb);
}

// ---- Statement -----------------------------------------------------------

Statement::Statement(Connection &conn, const QString &sql) : m_conn(&conn)
{
    if (conn.recusada())
        conn.recusa();
    const QByteArray utf8 = sql.toUtf8();
    // Reading the schema takes the file's lock as a statement does.
    const int rc = sqlite3_prepare_v2(conn.handle(), utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    if (rc != SQLITE_OK)
        conn.raiseSql(rc, utf8);
}

Statement::Statement(Statement &&other) noexcept : m_conn(other.m_conn), m_stmt(other.m_stmt)
{
    other.m_stmt = nullptr;
}

Statement::~Statement()
{
    if (m_stmt)
        sqlite3_finalize(m_stmt);
}

void Statement::check(int rc) const
{
    if (rc != SQLITE_OK)
        m_conn->raise(rc, m_stmt);
}

Statement &Statement::bind(int index, const Value &v)
{
    int rc;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(m_stmt, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_stmt, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(m_stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray t = v.toString().toUtf8();
            rc = sqlite3_bind_text(m_stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
        }
        }
    }
    check(rc);
    return *this;
}

Statement &Statement::bindAll(const Params &params)
{
    for (size_t i = 0; i < params.size(); ++i)
        bind(int(i) + 1, params[i]);
    return *this;
}

void Statement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

bool Statement::next()
{
    if (m_conn->recusada())
        m_conn->recusa(); // also a statement prepared before the damage was met
    if (!sqlite3_stmt_busy(m_stmt))
        vaiComecar(*m_conn, sqlite3_sql(m_stmt));
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        m_conn->raise(rc, m_stmt);
    return false;
}

void Statement::run()
{
    while (next()) {
    }
}

int Statement::columnCount() const { return sqlite3_column_count(m_stmt); }

QString Statement::columnName(int col) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, col));
}

int Statement::columnIndex(const QString &name) const
{
    const int n = columnCount();
    for (int i = 0; i < n; ++i)
        if (columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Statement::isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }

QString Statement::text(int col) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    if (!p)
        return QString();
    return QString::fromUtf8(p, sqlite3_column_bytes(m_stmt, col));
}

QByteArrayView Statement::utf8(int col) const
{
    const auto *p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, col));
    return p ? QByteArrayView(p, sqlite3_column_bytes(m_stmt, col)) : QByteArrayView();
}

qint64 Statement::int64(int col) const { return sqlite3_column_int64(m_stmt, col); }
double Statement::real(int col) const { return sqlite3_column_double(m_stmt, col); }

Value Statement::value(int col) const
{
    switch (sqlite3_column_type(m_stmt, col)) {
    case SQLITE_NULL:
        return Value();
    case SQLITE_INTEGER:
        return Value(qint64(sqlite3_column_int64(m_stmt, col)));
    case SQLITE_FLOAT:
        return Value(sqlite3_column_double(m_stmt, col));
    case SQLITE_BLOB:
        return Value(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, col)),
                                sqlite3_column_bytes(m_stmt, col)));
    default:
        return Value(text(col));
    }
}

Value Statement::value(const QString &name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(SQLITE_ERROR, QStringLiteral("no such column: %1").arg(name));
    return value(i);
}

// ---- Connection ----------------------------------------------------------

Connection::~Connection() { close(); }

void Connection::open(const QString &path, bool create)
{
    abre(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0));
}

void Connection::openReadOnly(const QString &path, bool imutavel) { abre(path, SQLITE_OPEN_READONLY, imutavel); }

void Connection::abre(const QString &path, int flags, bool imutavel)
{
    close();
    m_path = path;
    sqlite3 *db = nullptr;
    QByteArray nome = QFileInfo(path).absoluteFilePath().toUtf8();
    if (imutavel) {
        nome = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
        flags |= SQLITE_OPEN_URI;
    }
    int rc = sqlite3_open_v2(nome.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        int code = db ? sqlite3_extended_errcode(db) : rc;
        const int sistema = erroSistemaDe(db, code);
        sqlite3_close(db);
        throw DbError::doSqlite(code, QStringLiteral("%1 (%2)").arg(msg, path), path, sistema);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_create_collation(db, kCollation, SQLITE_UTF8, nullptr, &collate);
    m_db = db;
    esperaCurta(*this);
    // Opened by a part of a user's step (the export's own file): its first
    // statements already wait as the step's do.
    if (emParteDePasso())
        esperaCopias(*this);
    m_abrindo = true; // what the opening finds is the opener's to tell
    try {
        // A file that is not a database fails here, not later in a window.
        exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        // Without it SQLite reads a page whose cell pointers went bad as
        // rows of nothing: a record shown blank, a save that finds no row.
        exec(QStringLiteral("PRAGMA cell_size_check=ON"));
        scalar(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        m_abrindo = false;
    } catch (const DbError &e) {
        close();
        // A damaged or locked file: name it, as the opening above does.
        if (e.textoDoSqlite()) {
            DbError nomeado = DbError::doSqlite(e.code(), QStringLiteral("%1 (%2)").arg(e.message(), path), path,
                                                e.erroSistema());
            nomeado.m_esperaDesistida = e.m_esperaDesistida; // the step tells it
            throw nomeado;
        }
        throw;
    } catch (...) {
        close();
        throw;
    }
}

void Connection::close() noexcept
{
    m_recusada = false;
    m_abrindo = false;
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

sqlite3 *Connection::handle() const
{
    if (!m_db)
        throw DbError(SQLITE_MISUSE, QStringLiteral("A conexão com o banco de dados não está aberta."));
    return m_db;
}

void Connection::raise(int rc) const
{
    if (!m_db)
        throw DbError::doSqlite(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    raiseSql(rc, {});
}

void Connection::raise(int rc, sqlite3_stmt *st) const
{
    const char *sql = st ? sqlite3_sql(st) : nullptr;
    raiseSql(rc, sql ? QByteArray(sql) : QByteArray());
}

void Connection::raiseSql(int rc, const QByteArray &sql) const
{
    if (!m_db)
        throw DbError::doSqlite(rc, QString::fromUtf8(sqlite3_errstr(rc)));
    const int code = sqlite3_extended_errcode(m_db);
    lanca(code, QString::fromUtf8(sqlite3_errmsg(m_db)), erroSistemaDe(m_db, code), sql);
}

void Connection::exigeSemDano(int rc, sqlite3_stmt *st) const
{
    if (m_recusada)
        recusa();
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE || !m_db)
        return;
    if (codigoDeDano(sqlite3_extended_errcode(m_db)))
        raise(rc, st);
}

void Connection::lanca(int code, const QString &mensagem, int sistema, const QByteArray &sql) const
{
    if (lancaOcupado(code))
        throw Ocupado{arquivosAbertos(), code};
    if (emUso(code)) {
        // The file another connection holds, for the box that says so.
        DbError e = DbError::doSqlite(code, mensagem, arquivoTravado(arquivosAbertos()), sistema);
        throw e;
    }
    if (!codigoDeDano(code) || m_verificando) {
        // A write the system refused this user: the file, for the box that
        // names it and says whom to ask (never a report for support).
        throw DbError::doSqlite(code, mensagem, recusaPermissao(code, sistema) ? arquivosSemPermissao() : QStringList(),
                                sistema);
    }
    const QStringList arquivos = arquivosDoDano(code, sql);
    if (!m_abrindo)
        for (const QString &a : arquivos)
            avisaDano(a);
    throw DbError::doSqlite(code, mensagem, arquivos, sistema);
}

namespace {

// Whether this process may write the file (or make files in the folder),
// by its effective rights.
bool podeGravar(const QString &caminho, bool pasta)
{
#ifdef Q_OS_UNIX
    const int modo = pasta ? W_OK | X_OK : W_OK;
    return ::faccessat(AT_FDCWD, QFile::encodeName(caminho).constData(), modo, AT_EACCESS) == 0 || errno == ENOENT;
#else
    const QFileInfo f(caminho);
    return !f.exists() || f.isWritable();
#endif
}

} // namespace

bool Connection::recusaPermissao(int code, int sistema)
{
    if (sistema == EACCES || sistema == EPERM)
        return true;
    // Read-only for want of rights (not a moved file, a hot journal, or a
    // connection opened to read: those name nothing here).
    return code == SQLITE_READONLY || code == SQLITE_READONLY_DIRECTORY;
}

QStringList Connection::arquivosSemPermissao() const
{
    // The files (and their folders, where the journal is made) this user
    // may not write; a journal left by another user counts for its file.
    QStringList recusados;
    const QStringList abertos = arquivosAbertos();
    for (const QString &a : abertos) {
        bool recusado = !podeGravar(a, false) || !podeGravar(QFileInfo(a).absolutePath(), true);
        for (const char *sufixo : {"-journal", "-wal", "-shm"})
            recusado = recusado || !podeGravar(a + QLatin1String(sufixo), false);
        if (recusado)
            recusados << a;
    }
    return recusados;
}

QStringList Connection::arquivosAbertos() const
{
    if (!m_anexando.isEmpty())
        return {m_anexando};
    QStringList arquivos{QFileInfo(m_path).absoluteFilePath()};
    if (!m_db)
        return arquivos;
    for (int i = 1; const char *nome = sqlite3_db_name(m_db, i); ++i) {
        const char *arquivo = sqlite3_db_filename(m_db, nome);
        if (qstrcmp(nome, "temp") != 0 && arquivo && *arquivo)
            arquivos << QFileInfo(QString::fromUtf8(arquivo)).absoluteFilePath();
    }
    return arquivos;
}

void Connection::recusaPorDano()
{
    m_recusada = true;
    // What a save had written before it met the damage goes with it.
    if (m_db && !sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Connection::recusa() const
{
    const QString arquivo = QFileInfo(m_path).absoluteFilePath();
    avisaDano(arquivo);
    throw DbError::doSqlite(SQLITE_CORRUPT, QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT)), arquivo);
}

namespace {

} // namespace

// Whether a file of the connection passes its check: the full one for a
// broken index (the quick check does not compare indexes with tables). A
// statement like any other: a file another connection holds is waited for
// as every statement waits, and a wait given up (or no wait fitting) throws
// the busy failure; a held file never fails its check.
bool Connection::passaVerificacao(const QByteArray &nome, bool completa) const
{
    // Schema names are plain identifiers (Anexo refuses others).
    const QString sql = QStringLiteral("PRAGMA \"%1\".%2")
                            .arg(QString::fromUtf8(nome), completa ? QStringLiteral("integrity_check(1)")
                                                                   : QStringLiteral("quick_check(1)"));
    const QScopedValueRollback<bool> verificando(m_verificando, true);
    try {
        Statement st(const_cast<Connection &>(*this), sql);
        return st.next() && st.text(0) == QLatin1String("ok");
    } catch (const DbError &e) {
        if (emUso(e.code()))
            throw;
        return false;
    }
}

// SQLite does not say which file of a connection a damaged page belongs to.
// The failing statement's program does: the b-trees it opens, each with the
// number of its file. When it opens several files (or its text is not known,
// or does not compile, the schema itself damaged), those that fail their
// check are the damaged ones; when none fails, every one is named rather
// than a guess. Checks run only on this rare road.
QStringList Connection::arquivosDoDano(int code, const QByteArray &sql) const
{
    struct Arquivo {
        int seq;
        QByteArray nome;
        QString caminho;
    };
    QList<Arquivo> arquivos;
    sqlite3_stmt *lista = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA database_list", -1, &lista, nullptr) == SQLITE_OK) {
        while (sqlite3_step(lista) == SQLITE_ROW) {
            const QByteArray nome = reinterpret_cast<const char *>(sqlite3_column_text(lista, 1));
            const QString caminho = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(lista, 2)));
            if (nome != "temp" && !caminho.isEmpty())
                arquivos.append({sqlite3_column_int(lista, 0), nome, QFileInfo(caminho).absoluteFilePath()});
        }
    }
    sqlite3_finalize(lista);
    const QString principal = QFileInfo(m_path).absoluteFilePath();
    if (!m_anexando.isEmpty())
        return {m_anexando};
    if (arquivos.size() <= 1)
        return {principal};

    QList<Arquivo> candidatos;
    bool conhecidos = false;
    if (!sql.isEmpty()) {
        sqlite3_stmt *plano = nullptr;
        if (sqlite3_prepare_v2(m_db, ("EXPLAIN " + sql).constData(), -1, &plano, nullptr) == SQLITE_OK && plano) {
            QSet<int> abertos;
            int rc;
            while ((rc = sqlite3_step(plano)) == SQLITE_ROW) {
                const char *op = reinterpret_cast<const char *>(sqlite3_column_text(plano, 1));
                if (qstrcmp(op, "OpenRead") == 0 || qstrcmp(op, "OpenWrite") == 0 || qstrcmp(op, "ReopenIdx") == 0)
                    abertos.insert(sqlite3_column_int(plano, 4)); // P3: the file's number
            }
            conhecidos = rc == SQLITE_DONE;
            for (const Arquivo &a : arquivos)
                if (abertos.contains(a.seq))
                    candidatos.append(a);
        }
        sqlite3_finalize(plano);
    }
    if (!conhecidos || candidatos.isEmpty())
        candidatos = arquivos;
    QStringList nomes;
    for (const Arquivo &a : candidatos)
        nomes << a.caminho;
    if (candidatos.size() == 1)
        return nomes;
    const bool indice = code == SQLITE_CORRUPT_INDEX;
    QStringList falham;
    for (const Arquivo &a : candidatos)
        if (!passaVerificacao(a.nome, indice))
            falham << a.caminho;
    return falham.isEmpty() ? nomes : falham;
}

void Connection::exec(const QString &sql, const Params &params)
{
    Statement st(*this, sql);
    st.bindAll(params);
    st.run();
}

void Connection::execScript(const QString &sql)
{
    if (m_recusada)
        recusa();
    char *err = nullptr;
    int rc = sqlite3_exec(handle(), sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        QString msg = err ? QString::fromUtf8(err) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(err);
        lanca(sqlite3_extended_errcode(m_db), msg, 0, {});
    }
}

Statement Connection::query(const QString &sql, const Params &params)
{
    Statement st(*this, sql);
    st.bindAll(params);
    return st;
}

std::optional<Value> Connection::scalar(const QString &sql, const Params &params)
{
    Statement st = query(sql, params);
    if (!st.next())
        return std::nullopt;
    return st.value(0);
}

qint64 Connection::lastInsertId() const { return sqlite3_last_insert_rowid(handle()); }
int Connection::changes() const { return sqlite3_changes(handle()); }
bool Connection::inTransaction() const { return sqlite3_get_autocommit(handle()) == 0; }

bool Connection::hasColumn(const QString &table, const QString &column)
{
    Statement st = query(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {table});
    while (st.next())
        if (st.text(0) == column)
            return true;
    return false;
}

bool Connection::hasTable(const QString &table)
{
    return scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1 COLLATE NOCASE"),
                  {table})
        .has_value();
}

// ---- Transaction ---------------------------------------------------------

namespace {

// The place of a file in the program's one order of write locks.
int ordemDoArquivo(const QString &caminho)
{
    static const QStringList ordem{QStringLiteral("brelvo.db"), QStringLiteral("petrografia.db"),
                                   QStringLiteral("recmin.db")};
    const int i = ordem.indexOf(QFileInfo(caminho).fileName().toLower());
    return i < 0 ? int(ordem.size()) : i;
}

} // namespace

// BEGIN IMMEDIATE takes the files' write locks in the connection's own
// order (its main file first). With attached files, a deferred BEGIN and a
// write that changes nothing per file takes them in the program's order.
void Connection::comecaNaOrdem(Connection &conn)
{
    sqlite3 *db = conn.handle();
    struct Esquema {
        QByteArray nome;
        int ordem;
        int seq;
    };
    QList<Esquema> esquemas;
    for (int i = 0; const char *nome = sqlite3_db_name(db, i); ++i) {
        const QByteArray n(nome);
        const char *arquivo = sqlite3_db_filename(db, nome);
        if (n == "temp" || !arquivo || !*arquivo || sqlite3_db_readonly(db, nome) == 1)
            continue;
        esquemas.append({n, ordemDoArquivo(QString::fromUtf8(arquivo)), i});
    }
    if (esquemas.size() <= 1) {
        conn.exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    std::stable_sort(esquemas.begin(), esquemas.end(),
                     [](const Esquema &a, const Esquema &b) { return a.ordem < b.ordem; });
    conn.exec(QStringLiteral("BEGIN"));
    int rc = SQLITE_DONE;
    for (const Esquema &e : std::as_const(esquemas)) {
        // Every file of the system has sqlite_sequence (AUTOINCREMENT
        // keys). Nothing is read first: a file read in this transaction
        // would not wait for its write lock (SQLite's deadlock rule).
        const QByteArray sql = "DELETE FROM \"" + e.nome + "\".sqlite_sequence WHERE 0";
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK || !st) {
            sqlite3_finalize(st);
            continue; // no such table: its lock comes with its first write
        }
        rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            break;
    }
    if (rc == SQLITE_DONE)
        return;
    // The files taken so far go before the lock is told (a part unwinds
    // and waits): another user waits for none of them meanwhile.
    const int codigo = sqlite3_extended_errcode(db);
    const QString mensagem = QString::fromUtf8(sqlite3_errmsg(db));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    conn.lanca(codigo, mensagem);
}


Transaction::Transaction(Connection &conn) : m_conn(conn)
{
    if (conn.inTransaction()) {
        static int counter = 0;
        m_savepoint = QStringLiteral("sp%1").arg(++counter);
        conn.exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        // A save reads its pages from the file, not from what the
        // connection kept since an earlier read: a page a failing disk
        // damaged meanwhile (the file's change counter unchanged) is met,
        // never written over from a stale copy. Pages come back from the
        // system's cache, a few per save.
        sqlite3_db_release_memory(conn.handle());
        Connection::comecaNaOrdem(conn);
    }
    detalhe::abriuTransacao();
}

Transaction::~Transaction()
{
    detalhe::fechouTransacao();
    if (m_done || !m_conn.isOpen())
        return;
    try {
        if (m_savepoint.isEmpty()) {
            m_conn.exec(QStringLiteral("ROLLBACK"));
        } else {
            m_conn.exec(QStringLiteral("ROLLBACK TO ") + m_savepoint);
            m_conn.exec(QStringLiteral("RELEASE ") + m_savepoint);
        }
    } catch (...) {
    }
}

void Transaction::commit()
{
    if (m_savepoint.isEmpty()) {
        m_conn.exec(QStringLiteral("COMMIT"));
        detalhe::contaCommit();
    } else {
        m_conn.exec(QStringLiteral("RELEASE ") + m_savepoint);
    }
    m_done = true;
}

// ---- Anexo ---------------------------------------------------------------

static QString caminhoAberto(const Connection &outro, const QString &nome)
{
    if (!outro.isOpen())
        throw DbError(SQLITE_MISUSE, QStringLiteral("O banco de dados a anexar como %1 não está conectado.").arg(nome));
    if (outro.recusada())
        outro.recusa(); // nothing more reaches a damaged file, through any connection
    return outro.path();
}

Anexo::Anexo(Connection &conn, const Connection &outro, const QString &nome)
    : Anexo(conn, caminhoAberto(outro, nome), nome)
{
}

Anexo::Anexo(Connection &conn, const QString &arquivo, const QString &nome) : m_conn(conn), m_nome(nome)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // The name is part of the SQL text (it cannot be bound), so only a plain identifier passes.
    if (!identificador.match(nome).hasMatch())
        throw DbError(SQLITE_MISUSE, QStringLiteral("Nome inválido para um banco anexado: \"%1\".").arg(nome));
    if (conn.inTransaction())
        throw DbError(SQLITE_MISUSE,
                      QStringLiteral("Não é possível anexar %1 dentro de uma transação.").arg(nome));
    if (!QFileInfo(arquivo).isFile())
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("Arquivo de banco de dados não encontrado: %1").arg(arquivo));
    conn.attach(arquivo, nome);
}

void Connection::attach(const QString &arquivo, const QString &nome, bool somenteLeitura)
{
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // The name is part of the SQL text (it cannot be bound).
    if (!identificador.match(nome).hasMatch())
        throw DbError(SQLITE_MISUSE, QStringLiteral("Nome inválido para um banco anexado: \"%1\".").arg(nome));
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    QString alvo = caminho;
    if (somenteLeitura) {
        alvo = QString::fromUtf8(QUrl::fromLocalFile(caminho).toEncoded()) + QStringLiteral("?mode=ro");
    }
    m_anexando = caminho;
    try {
        exec(QStringLiteral("ATTACH DATABASE ?1 AS ") + nome, {alvo});
    } catch (...) {
        m_anexando.clear();
        throw;
    }
    m_anexando.clear();
}

Anexo::~Anexo()
{
    try {
        if (m_conn.isOpen())
            m_conn.exec(QStringLiteral("DETACH DATABASE ") + m_nome);
    } catch (...) {
    }
}

// ---- Prazo ---------------------------------------------------------------

Prazo::Prazo(Connection &conn, QDeadlineTimer prazo) : m_conn(conn), m_prazo(prazo)
{
    // Every thousand virtual-machine steps: a clock read costs far less.
    sqlite3_progress_handler(conn.handle(), 1000, &Prazo::verifica, this);
}

Prazo::~Prazo()
{
    if (m_conn.isOpen())
        sqlite3_progress_handler(m_conn.handle(), 0, nullptr, nullptr);
}

int Prazo::verifica(void *contexto)
{
    auto *p = static_cast<Prazo *>(contexto);
    if (p->m_prazo.hasExpired())
        p->m_esgotado = true;
    return p->m_esgotado ? 1 : 0;
}

} // namespace db
