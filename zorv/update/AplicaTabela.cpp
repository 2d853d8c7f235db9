#include "AplicaTabela.h"

#include "ComandoDeEscrita.h"
#include "Conexoes.h"
#include "DownloadTabela.h"
#include "Senha.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <memory>
#include <optional>
#include <sqlite3.h>
#include <string_view>
#include <vector>

namespace {

const QString kCaptionMapa = QStringLiteral("v.4.2 - Baixando arquivo 5 de 5 (");
constexpr std::string_view kSubstMineral = "bb_subst_mineral";

// Windows-1252 straight to UTF-8 (what SQLite reads). 0x81, 0x8D, 0x8F,
// 0x90 and 0x9D have no character and keep their control code, as Windows
// itself converts them.
QByteArray cp1252ParaUtf8(const QByteArray &dados)
{
    static const char16_t altos[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QByteArray saida;
    saida.reserve(dados.size() + dados.size() / 8);
    for (const char c : dados) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80) {
            saida.append(c);
            continue;
        }
        const char16_t u = b < 0xA0 ? altos[b - 0x80] : char16_t(b);
        if (u < 0x800) {
            saida.append(char(0xC0 | (u >> 6)));
            saida.append(char(0x80 | (u & 0x3F)));
        } else {
            saida.append(char(0xE0 | (u >> 12)));
            saida.append(char(0x80 | ((u >> 6) & 0x3F)));
            saida.append(char(0x80 | (u & 0x3F)));
        }
    }
    return saida;
}

// Lines end at CR LF or CR; a lone LF belongs to the line.
std::vector<std::string_view> divideLinhas(const QByteArray &texto)
{
    std::vector<std::string_view> linhas;
    const char *p = texto.constData();
    const qsizetype n = texto.size();
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (p[i] != '\r')
            continue;
        linhas.emplace_back(p + inicio, size_t(i - inicio));
        if (i + 1 < n && p[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n)
        linhas.emplace_back(p + inicio, size_t(n - inicio));
    return linhas;
}

bool soEspacos(std::string_view s)
{
    for (const char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\f' && c != '\v')
            return false;
    return true;
}

QString identificador(const QString &nome) { return QLatin1Char('"') + QString(nome).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"'); }

bool nomeSimples(const QString &nome)
{
    if (nome.isEmpty() || !(nome[0].isLetter() || nome[0] == QLatin1Char('_')))
        return false;
    for (const QChar c : nome)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}

// A column of a child table that references the reloaded lookup.
struct Referencia {
    QString filha;
    QString colunaFilha;
    QString colunaMae;
    bool cascata; // the child's column follows a key update
};

std::vector<Referencia> referencias(db::Connection &cn, const QString &tabela)
{
    std::vector<Referencia> r;
    QStringList tabelas;
    {
        auto st = cn.query(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table'"));
        while (st.next())
            tabelas << st.text(0);
    }
    QString chave;
    for (const QString &t : std::as_const(tabelas)) {
        auto st = cn.query(QStringLiteral("SELECT \"table\", \"from\", \"to\", on_update FROM pragma_foreign_key_list(?1)"), {t});
        while (st.next()) {
            if (st.text(0).compare(tabela, Qt::CaseInsensitive) != 0)
                continue;
            QString mae = st.text(2);
            if (mae.isEmpty()) {
                if (chave.isEmpty()) {
                    auto pk = cn.scalar(QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk = 1"), {tabela});
                    chave = pk ? pk->toString() : QString();
                }
                mae = chave;
            }
            if (!mae.isEmpty())
                r.push_back({t, st.text(1), mae,
                             st.text(3).compare(QLatin1String("NO ACTION"), Qt::CaseInsensitive) != 0
                                 && st.text(3).compare(QLatin1String("RESTRICT"), Qt::CaseInsensitive) != 0});
        }
    }
    return r;
}

// The key columns that relate the given tables to any other, on either
// side: SQLite reads them for its foreign-key checks and cascades.
std::vector<std::pair<QByteArray, QByteArray>> colunasDeChave(db::Connection &cn, const QStringList &alvos)
{
    std::vector<std::pair<QByteArray, QByteArray>> r;
    auto chavePrimaria = [&](const QString &t) {
        auto pk = cn.scalar(QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk = 1"), {t});
        return pk ? pk->toString() : QString();
    };
    QStringList tabelas;
    {
        auto st = cn.query(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table'"));
        while (st.next())
            tabelas << st.text(0);
    }
    for (const QString &t : std::as_const(tabelas)) {
        auto st = cn.query(QStringLiteral("SELECT \"table\", \"from\", \"to\" FROM pragma_foreign_key_list(?1)"), {t});
        while (st.next()) {
            const QString mae = st.text(0);
            if (!alvos.contains(t, Qt::CaseInsensitive) && !alvos.contains(mae, Qt::CaseInsensitive))
                continue;
            r.emplace_back(t.toUtf8(), st.text(1).toUtf8());
            const QString para = st.isNull(2) || st.text(2).isEmpty() ? chavePrimaria(mae) : st.text(2);
            r.emplace_back(mae.toUtf8(), para.toUtf8());
        }
    }
    return r;
}

// The length of a table's rows as SQLite's length limit counts them, or
// a little more: each value stored as text counted in bytes, with room for
// the row's header.
QString tamanhoLinha(db::Connection &cn, const QString &tabela)
{
    QStringList partes;
    auto st = cn.query(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {tabela});
    while (st.next())
        partes << QStringLiteral("coalesce(length(CAST(%1 AS BLOB)), 0) + 9").arg(identificador(st.text(0)));
    return partes.isEmpty() ? QString() : partes.join(QStringLiteral(" + ")) + QStringLiteral(" + 9");
}

// The longest row a cascade from the table may rewrite: SQLite's length
// limit bounds whole rows too, and an outcrop's description has no limit of
// its own.
qint64 maiorLinhaCascata(db::Connection &cn, const std::vector<Referencia> &refs)
{
    qint64 maior = 0;
    QStringList vistas;
    for (const Referencia &r : refs) {
        if (!r.cascata || vistas.contains(r.filha, Qt::CaseInsensitive))
            continue;
        vistas << r.filha;
        const QString tamanho = tamanhoLinha(cn, r.filha);
        if (tamanho.isEmpty())
            continue;
        const auto v = cn.scalar(QStringLiteral("SELECT max(%1) FROM main.%2").arg(tamanho, identificador(r.filha)));
        if (v && v->isValid())
            maior = std::max(maior, v->toLongLong());
    }
    return maior;
}

// The bytes the refreshed lookups of a database take, their indexes
// included: the pages in use of each, overflow pages too, as SQLite's page
// statistics count them.
qint64 tamanhoConsultas(db::Connection &cn, const QString &alvo)
{
    QStringList arvores;
    {
        auto st = cn.query(QStringLiteral("SELECT name, tbl_name FROM main.sqlite_master "
                                          "WHERE type IN ('table', 'index') AND rootpage > 0"));
        while (st.next()) {
            const QString tabela = st.text(1);
            if (tabela.compare(alvo, Qt::CaseInsensitive) == 0 || consultaAtualizada(tabela.toUtf8().constData()))
                arvores << st.text(0);
        }
    }
    qint64 total = 0;
    for (const QString &a : std::as_const(arvores))
        total += cn.scalar(QStringLiteral("SELECT coalesce(sum(pgsize), 0) FROM dbstat('main', 1) WHERE name = ?1"), {a})
                     ->toLongLong();
    return total;
}

// While a file's lines run: no value (or row) longer than the bound, and no
// statement may grow the file past what it held by more than the bound on
// the lookups. Both are settings of the connection, put back when the guard
// goes.
class LimitesLinhas {
public:
    // Returns the length limit the connection had.
    int aplica(db::Connection &cn)
    {
        Antes a{&cn, sqlite3_limit(cn.handle(), SQLITE_LIMIT_LENGTH, -1), 0};
        const qint64 paginas = cn.scalar(QStringLiteral("PRAGMA main.page_count"))->toLongLong();
        const qint64 tamanhoPagina = cn.scalar(QStringLiteral("PRAGMA main.page_size"))->toLongLong();
        a.maxPaginas = cn.scalar(QStringLiteral("PRAGMA main.max_page_count"))->toLongLong();
        m_antes.push_back(a);
        cn.exec(QStringLiteral("PRAGMA main.max_page_count = %1")
                    .arg(paginas + kLimiteConsultasBanco / std::max<qint64>(tamanhoPagina, 512)));
        sqlite3_limit(cn.handle(), SQLITE_LIMIT_LENGTH, kLimiteValorLinha);
        return a.comprimento;
    }
    // A setting that could not be put back (the deadline stopped the pragma)
    // is tried again when the guard goes, after the deadlines.
    void restaura() noexcept
    {
        std::vector<Antes> falharam;
        for (const Antes &a : m_antes) {
            if (!a.cn->isOpen())
                continue;
            try {
                sqlite3_limit(a.cn->handle(), SQLITE_LIMIT_LENGTH, a.comprimento);
                a.cn->exec(QStringLiteral("PRAGMA main.max_page_count = %1").arg(a.maxPaginas));
            } catch (...) {
                falharam.push_back(a);
            }
        }
        m_antes = std::move(falharam);
    }
    ~LimitesLinhas() { restaura(); }

private:
    struct Antes {
        db::Connection *cn;
        int comprimento;
        qint64 maxPaginas;
    };
    std::vector<Antes> m_antes;
};

// One chosen database during an application.
struct Banco {
    db::Connection *cn;
    bool recMin;
    std::vector<Referencia> refs;
    std::optional<db::Transaction> transacao;
    AutorizacaoLinha autorizacao;
    std::unique_ptr<db::Prazo> prazo;
    int comprimentoAnterior = 0;     // the connection's own length limit
    qint64 consultasAntes = 0;       // what its refreshed lookups took before the file
    std::optional<qint64> maiorCascata; // the longest local row a cascade rewrites, once measured
};

// A statement of the program's own among the file's lines: the authorizer
// lets it through.
class Propria {
public:
    explicit Propria(Banco &b) : m_a(b.autorizacao) { m_a.propria = true; }
    ~Propria() { m_a.propria = false; }
    Propria(const Propria &) = delete;
    Propria &operator=(const Propria &) = delete;

private:
    AutorizacaoLinha &m_a;
};

const QString kAnteriores = QStringLiteral("temp.zorv_lookup_anterior");

// Brings back the rows the file dropped that local records still use.
void mantemReferenciadas(Banco &b, const QString &tabela)
{
    if (b.refs.empty())
        return;
    const QString t = QStringLiteral("main.") + identificador(tabela);
    QStringList colunasMae;
    for (const Referencia &r : b.refs)
        if (!colunasMae.contains(r.colunaMae))
            colunasMae << r.colunaMae;
    QStringList condicoes;
    for (const QString &mae : std::as_const(colunasMae)) {
        QStringList usos;
        for (const Referencia &r : b.refs)
            if (r.colunaMae == mae)
                usos << QStringLiteral("EXISTS (SELECT 1 FROM main.%1 c WHERE c.%2 = a.%3)")
                            .arg(identificador(r.filha), identificador(r.colunaFilha), identificador(mae));
        condicoes << QStringLiteral("(NOT EXISTS (SELECT 1 FROM %1 n WHERE n.%2 = a.%2) AND (%3))")
                         .arg(t, identificador(mae), usos.join(QStringLiteral(" OR ")));
    }
    b.cn->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 a WHERE %3")
                   .arg(t, kAnteriores, condicoes.join(QStringLiteral(" AND "))));
    b.cn->exec(QStringLiteral("DROP TABLE ") + kAnteriores);
}

using Instrucao = std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)>;

// The line's one statement (empty for a line of comments); false with the
// reason when it does not compile, is refused or is followed by another.
bool preparaUnica(Banco &b, std::string_view linha, Instrucao &st, bool &podeCascata, QString &motivo)
{
    sqlite3 *bd = b.cn->handle();
    // Raw statements, but the connection's one check all the same: a file
    // found damaged is refused, and damage met here takes its road.
    b.cn->exigeSemDano(SQLITE_OK);
    AutorizacaoLinha &autorizacao = b.autorizacao;
    autorizacao.novaInstrucao();
    sqlite3_stmt *p = nullptr;
    const char *resto = nullptr;
    const char *fim = linha.data() + linha.size();
    // Reading the schema takes the file's lock: a lock met is the part's.
    const int rc = sqlite3_prepare_v2(bd, linha.data(), int(linha.size()), &p, &resto);
    st.reset(p);
    if (db::emUso(rc))
        b.cn->raise(rc);
    b.cn->exigeSemDano(rc);
    if (rc != SQLITE_OK) {
        motivo = QString::fromUtf8(sqlite3_errmsg(bd));
        return false;
    }
    podeCascata = autorizacao.cascata;
    // Whatever follows the statement must be blanks or comments.
    while (resto && resto < fim) {
        sqlite3_stmt *outro = nullptr;
        const char *depois = nullptr;
        autorizacao.novaInstrucao();
        const int rc2 = sqlite3_prepare_v2(bd, resto, int(fim - resto), &outro, &depois);
        if (outro)
            sqlite3_finalize(outro);
        if (rc2 != SQLITE_OK || outro) {
            motivo = QStringLiteral("mais de uma instrução na linha");
            return false;
        }
        if (depois <= resto)
            break;
        resto = depois;
    }
    return true;
}

// Steps a line to its end; a lock met is thrown as db::Statement's are (in
// the refresh's part: the whole file runs again after the wait).
int passa(db::Connection &cn, sqlite3_stmt *st)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (db::emUso(rc))
        cn.raise(rc, st);
    return rc;
}

// The bound on values raised for one statement, put back when it ends.
class LimiteErguido {
public:
    LimiteErguido(Banco &b, int limite) : m_bd(b.cn->handle()) { sqlite3_limit(m_bd, SQLITE_LIMIT_LENGTH, limite); }
    ~LimiteErguido() { sqlite3_limit(m_bd, SQLITE_LIMIT_LENGTH, kLimiteValorLinha); }
    LimiteErguido(const LimiteErguido &) = delete;
    LimiteErguido &operator=(const LimiteErguido &) = delete;

private:
    sqlite3 *m_bd;
};

// A row of the written lookups longer than the bound on values.
bool consultaAlemDoLimite(Banco &b)
{
    Propria p(b);
    QStringList alvos{QString::fromUtf8(b.autorizacao.tabela)};
    if (b.autorizacao.substMineral)
        alvos << QString::fromLatin1(kSubstMineral.data(), qsizetype(kSubstMineral.size()));
    for (const QString &t : std::as_const(alvos)) {
        const QString tamanho = tamanhoLinha(*b.cn, t);
        if (!tamanho.isEmpty()
            && b.cn->scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM main.%1 WHERE %2 > ?1)").arg(identificador(t), tamanho),
                            {kLimiteValorLinha})
                   ->toBool())
            return true;
    }
    return false;
}

// A statement of the program's own (not of the file) during the lines.
void executaPropria(Banco &b, const QString &sql)
{
    Propria p(b);
    b.cn->exec(sql);
}

// The bound on values for a key update that cascades into local rows: the
// longest of the rows it may rewrite, measured once per file.
int limiteCascata(Banco &b)
{
    if (!b.maiorCascata) {
        Propria p(b);
        LimiteErguido comprimento(b, b.comprimentoAnterior);
        b.maiorCascata = maiorLinhaCascata(*b.cn, b.refs);
    }
    return int(std::clamp<qint64>(*b.maiorCascata, kLimiteValorLinha, std::max(b.comprimentoAnterior, kLimiteValorLinha)));
}

// A key update that may carry on into local rows runs inside a savepoint.
// Stopped by the bound on values, it rewrote local rows longer than the
// bound (the geologist's, not the file's): it is taken back and runs again
// with the bound raised to the longest of them, for that statement alone,
// and the lookup's own rows must still keep within the bound.
int passaComCascata(Banco &b, sqlite3_stmt *st, QString &motivo)
{
    executaPropria(b, QStringLiteral("SAVEPOINT zorv_cascata"));
    int rc = passa(*b.cn, st);
    if (rc == SQLITE_TOOBIG) {
        sqlite3_reset(st);
        executaPropria(b, QStringLiteral("ROLLBACK TO zorv_cascata"));
        LimiteErguido erguido(b, limiteCascata(b));
        rc = passa(*b.cn, st);
        if (rc == SQLITE_DONE && consultaAlemDoLimite(b)) {
            motivo = QStringLiteral("valor da tabela maior que o limite");
            return SQLITE_TOOBIG;
        }
    }
    if (rc == SQLITE_DONE)
        executaPropria(b, QStringLiteral("RELEASE zorv_cascata"));
    return rc;
}

// Runs one line; false with the reason when it is refused or fails.
bool executaLinha(Banco &b, std::string_view linha, QString &motivo)
{
    Instrucao st(nullptr, &sqlite3_finalize);
    bool podeCascata = false;
    if (!preparaUnica(b, linha, st, podeCascata, motivo))
        return false;
    if (!st)
        return true;
    // A table-update line exists to change the table: a bare read (or a
    // WITH ... SELECT) only costs time.
    if (sqlite3_stmt_readonly(st.get())) {
        motivo = QStringLiteral("linha sem escrita");
        return false;
    }
    const int rc = podeCascata ? passaComCascata(b, st.get(), motivo) : passa(*b.cn, st.get());
    b.cn->exigeSemDano(rc, st.get());
    if (rc != SQLITE_DONE) {
        if (motivo.isEmpty())
            motivo = QString::fromUtf8(sqlite3_errmsg(b.cn->handle()));
        return false;
    }
    return true;
}

bool ehArquivoMapaAtualizacao(const QString &caminho)
{
    // The download's own file for that name counts as the file.
    return destinoDoBaixado(caminho)
        == QFileInfo(arquivoTabela(QStringLiteral("bv_bb_base_cartografica_update"))).absoluteFilePath();
}

// The header of the map-sheet update file: a whole number 1..32767.
int leCabecalho(std::string_view linha)
{
    const QByteArray t = QByteArray(linha.data(), qsizetype(linha.size())).trimmed();
    if (t.isEmpty() || t.size() > 5)
        return 0;
    for (const char c : t)
        if (c < '0' || c > '9')
            return 0;
    const int n = t.toInt();
    return n >= 1 && n <= 32767 ? n : 0;
}

// Clear passwords stay in memory until they are hashed: no page of the
// users' table is written to the file before the commit.
class SenhasSoNaMemoria {
public:
    SenhasSoNaMemoria(std::vector<Banco> &bancos, bool usuarios)
    {
        if (!usuarios)
            return;
        for (Banco &b : bancos)
            if (b.cn == &cnPrincipal) {
                m_cn = b.cn;
                m_cn->exec(QStringLiteral("PRAGMA cache_spill = OFF"));
            }
    }
    ~SenhasSoNaMemoria()
    {
        if (m_cn && m_cn->isOpen())
            try {
                m_cn->exec(QStringLiteral("PRAGMA cache_spill = ON"));
            } catch (...) {
            }
    }
    SenhasSoNaMemoria(const SenhasSoNaMemoria &) = delete;
    SenhasSoNaMemoria &operator=(const SenhasSoNaMemoria &) = delete;

private:
    db::Connection *m_cn = nullptr;
};

class Aplicacao {
public:
    Aplicacao(const QString &tabela, const CaptionProgresso &progresso, QDeadlineTimer prazo, std::vector<Banco> &bancos,
              bool recargaTotal)
        : m_tabela(tabela), m_progresso(progresso), m_prazo(prazo), m_bancos(bancos), m_recargaTotal(recargaTotal),
          m_usuarios(tabela.compare(QLatin1String("bv_usuarios"), Qt::CaseInsensitive) == 0)
    {
    }
    ResultadoAplicacao executa(const QString &caminho);
    bool esgotado() const { return m_esgotado; }
    // Before anything else runs on the connections (restoring a setting,
    // the rollback, the commit): once passed, the deadline would stop it too.
    void tiraPrazos()
    {
        for (Banco &b : m_bancos)
            if (b.prazo) {
                m_esgotado = m_esgotado || b.prazo->esgotado();
                b.prazo.reset();
            }
    }

private:
    bool leArquivo(const QString &caminho);
    bool preparaBancos();
    void abreTransacoes();
    bool executaLinhas(LimitesLinhas &limites);
    bool completaRecarga();
    bool confereConsultas();
    bool confereReferencias();
    void confirma();

    bool falha(int linha, const QString &motivo)
    {
        m_falha = {false, linha, motivo};
        return false;
    }
    void mostra(const QString &caption)
    {
        if (m_progresso)
            m_progresso(caption);
    }

    QString m_tabela;
    const CaptionProgresso &m_progresso;
    QDeadlineTimer m_prazo;
    std::vector<Banco> &m_bancos;
    bool m_recargaTotal;
    bool m_usuarios;
    bool m_esgotado = false;
    ResultadoAplicacao m_falha;
    QByteArray m_texto;
    std::vector<std::string_view> m_linhas;
    int m_total = 0; // the map-sheet update file's header, 0 for other files
};

// Each step owns its guard; the settings of the lines are put back after the
// deadlines are gone (declared first, undone last), and a transaction left
// open rolls back when the caller drops the databases.
ResultadoAplicacao Aplicacao::executa(const QString &caminho)
{
    if (!leArquivo(caminho) || !preparaBancos())
        return m_falha;
    SenhasSoNaMemoria senhas(m_bancos, m_usuarios);
    LimitesLinhas limites;
    struct SemPrazo {
        Aplicacao &a;
        ~SemPrazo() { a.tiraPrazos(); }
    } semPrazo{*this};
    abreTransacoes();
    if (!executaLinhas(limites) || !completaRecarga() || !confereConsultas() || !confereReferencias())
        return m_falha;
    confirma();
    return {true, 0, {}};
}

// The file's text and lines, and the map-sheet update file's header.
bool Aplicacao::leArquivo(const QString &caminho)
{
    if (!nomeSimples(m_tabela))
        return falha(0, QStringLiteral("nome de tabela inválido"));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return falha(0, arquivo.errorString());
    m_texto = cp1252ParaUtf8(arquivo.readAll());
    arquivo.close();
    m_linhas = divideLinhas(m_texto);
    if (ehArquivoMapaAtualizacao(caminho)) {
        m_total = m_linhas.empty() ? 0 : leCabecalho(m_linhas.front());
        if (m_total == 0)
            return falha(1, QStringLiteral("cabeçalho inválido"));
    }
    return true;
}

// Each database open and holding the table; what the authorizer needs of it.
bool Aplicacao::preparaBancos()
{
    for (Banco &b : m_bancos) {
        if (!b.cn->isOpen())
            return falha(0, QStringLiteral("banco de dados não conectado"));
        if (!b.cn->hasTable(m_tabela)
            && !b.cn->scalar(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"),
                             {m_tabela}))
            return falha(0, QStringLiteral("tabela ausente"));
        b.refs = referencias(*b.cn, m_tabela);
        b.autorizacao.tabela = m_tabela.toUtf8();
        b.autorizacao.alvoLegivel = m_recargaTotal || !m_usuarios;
        for (const Referencia &r : b.refs)
            if (r.cascata)
                b.autorizacao.cascatas.emplace_back(r.filha.toUtf8(), r.colunaFilha.toUtf8());
        QStringList alvos{m_tabela};
        if (b.recMin)
            alvos << QString::fromLatin1(kSubstMineral.data(), qsizetype(kSubstMineral.size()));
        b.autorizacao.chaves = colunasDeChave(*b.cn, alvos);
    }
    return true;
}

// One transaction per database under the file's deadline; the lookups
// measured, then the table emptied for a full reload.
void Aplicacao::abreTransacoes()
{
    for (Banco &b : m_bancos) {
        b.transacao.emplace(*b.cn);
        b.prazo = std::make_unique<db::Prazo>(*b.cn, m_prazo);
        // Relations are checked at the commit, after the lines refilled the
        // lookup, not at each statement.
        b.cn->exec(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        b.consultasAntes = tamanhoConsultas(*b.cn, m_tabela);
        if (m_recargaTotal) {
            if (!b.refs.empty()) {
                b.cn->exec(QStringLiteral("DROP TABLE IF EXISTS ") + kAnteriores);
                b.cn->exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM main.%2").arg(kAnteriores, identificador(m_tabela)));
            }
            b.cn->exec(QStringLiteral("DELETE FROM main.") + identificador(m_tabela));
        }
    }
}

// The file's lines under the authorizer and the bounds, each on the
// databases it is meant for.
bool Aplicacao::executaLinhas(LimitesLinhas &limites)
{
    struct Autorizador {
        std::vector<Banco> &bancos;
        ~Autorizador()
        {
            for (Banco &b : bancos)
                if (b.cn->isOpen())
                    sqlite3_set_authorizer(b.cn->handle(), nullptr, nullptr);
        }
    } autorizador{m_bancos};
    for (Banco &b : m_bancos) {
        b.comprimentoAnterior = limites.aplica(*b.cn);
        sqlite3_set_authorizer(b.cn->handle(), &autorizaLinha, &b.autorizacao);
    }
    const int passo = m_total > 0 ? passoProgresso(m_total) : 0;
    int contagem = 0;
    int instrucoes = 0;
    QString motivo;
    for (size_t i = 0; i < m_linhas.size(); ++i) {
        const int n = int(i) + 1;
        const std::string_view linha = m_linhas[i];
        if (m_total > 0) {
            if (n == 1)
                continue;
            if (n == m_total) {
                mostra(kCaptionMapa + QStringLiteral("100%)"));
            } else if (passo > 0 && n % passo == 0) {
                ++contagem;
                if (contagem > 10)
                    mostra(kCaptionMapa + QString::number(contagem) + QStringLiteral("%)"));
            }
        }
        if (soEspacos(linha))
            continue;
        if (linha.find('\0') != std::string_view::npos)
            return falha(n, QStringLiteral("caractere nulo na linha"));
        const bool soRecMin = linha.find(kSubstMineral) != std::string_view::npos;
        bool executou = false;
        for (Banco &b : m_bancos) {
            if (soRecMin && !b.recMin)
                continue;
            b.autorizacao.substMineral = soRecMin;
            if (!executaLinha(b, linha, motivo))
                return falha(n, motivo);
            executou = true;
        }
        if (executou)
            ++instrucoes;
    }
    for (Banco &b : m_bancos)
        sqlite3_set_authorizer(b.cn->handle(), nullptr, nullptr);
    limites.restaura();
    if (instrucoes == 0)
        return falha(0, QStringLiteral("arquivo sem instruções"));
    return true;
}

// What the full reload keeps, and the users' passwords hashed within the
// file's deadline: a reply too large to hash in time is refused whole, like
// any late file.
bool Aplicacao::completaRecarga()
{
    for (Banco &b : m_bancos) {
        if (m_recargaTotal)
            mantemReferenciadas(b, m_tabela);
        if (m_usuarios && b.cn == &cnPrincipal) {
            int pendentes = 0;
            protegeSenhasUsuarios(*b.cn, m_prazo, &pendentes);
            if (pendentes > 0) {
                m_esgotado = true;
                return falha(0, QStringLiteral("%1 senhas sem hash no prazo").arg(pendentes));
            }
        }
    }
    return true;
}

// The refreshed lookups of each database within their bound, whatever
// earlier files and starts brought; a database already past it (an older
// version's refreshes) may still take a file that does not add to them.
bool Aplicacao::confereConsultas()
{
    for (Banco &b : m_bancos) {
        const qint64 depois = tamanhoConsultas(*b.cn, m_tabela);
        if (depois > kLimiteConsultasBanco && depois > b.consultasAntes)
            return falha(0, QStringLiteral("as tabelas atualizadas de %1 passariam de %2 MB (%3 bytes)")
                                .arg(QFileInfo(b.cn->path()).fileName())
                                .arg(kLimiteConsultasBanco / (1024 * 1024))
                                .arg(depois));
    }
    return true;
}

bool Aplicacao::confereReferencias()
{
    for (Banco &b : m_bancos) {
        int pendentes = 0, maximo = 0;
        sqlite3_db_status(b.cn->handle(), SQLITE_DBSTATUS_DEFERRED_FKS, &pendentes, &maximo, 0);
        if (pendentes > 0)
            return falha(0, QStringLiteral("registros locais perderiam a referência"));
    }
    return true;
}

// The commit itself is never interrupted.
void Aplicacao::confirma()
{
    tiraPrazos();
    for (Banco &b : m_bancos) {
        b.transacao->commit();
        b.transacao.reset();
    }
}

} // namespace

int passoProgresso(int total)
{
    const int q = total / 100;
    const int r = total % 100;
    if (r > 50 || (r == 50 && (q % 2) != 0))
        return q + 1;
    return q;
}

ResultadoAplicacao AplicaAtualizacaoTabela(const QString &caminho, const QString &tabela, bool principal, bool recMin,
                                           bool petrografia, bool recargaTotal, const CaptionProgresso &progresso,
                                           QDeadlineTimer prazo)
{
    ResultadoAplicacao r;
    // One part of the start's step: another user's lock unwinds the whole
    // file's application (its transactions roll back) and it runs again
    // after the wait, with the windows answering.
    const Escrita escrita = escreveNoPasso(
        [&] {
            std::vector<Banco> bancos;
            bancos.reserve(3);
            if (principal)
                bancos.push_back({&cnPrincipal, false});
            if (recMin)
                bancos.push_back({&cnRecMin, true});
            if (petrografia)
                bancos.push_back({&cnPetrografia, false});
            Aplicacao a(tabela, progresso, prazo, bancos, recargaTotal);
            try {
                r = a.executa(caminho);
            } catch (const db::DbError &e) {
                r = {false, 0, e.message()};
            } catch (const std::exception &e) {
                r = {false, 0, QString::fromLocal8Bit(e.what())};
            }
            a.tiraPrazos();
            if (a.esgotado()) {
                r.aplicada = false;
                r.tempoEsgotado = true;
                r.motivo = QStringLiteral("tempo de aplicação esgotado (") + r.motivo + QLatin1Char(')');
            }
            // Uncommitted transactions roll back here, before the file goes.
        });
    if (escrita != Escrita::Feita) {
        r = {false, 0, QStringLiteral("banco de dados em uso; espera desistida")};
        r.desistida = escrita == Escrita::Desistida;
    }
    QFile::remove(caminho);
    return r;
}
