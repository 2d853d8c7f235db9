#include "AplicaTabela.h"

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

// What a file line may do: one statement writing the reloaded table (or
// BB_SUBST_MINERAL on the mineral-occurrence database for the lines routed
// there); no schema, pragma, attach or transaction.
// A key update of the table may carry on into the columns that the schema
// updates in cascade; SQLite reports those writes like any other, after the
// write of the table itself, so they are allowed only in a statement whose
// first write is the table's.
// A line reads only the lookups the service refreshes (the users' table
// only from its own file, which a full reload has emptied first), never
// field data; the key columns that relate the table to others are open too,
// for SQLite's own foreign-key work reads them. No recursive query, no
// function that makes a value larger than its arguments.
struct Autorizacao {
    QByteArray tabela;
    std::vector<std::pair<QByteArray, QByteArray>> cascatas; // child table, column
    std::vector<std::pair<QByteArray, QByteArray>> chaves;   // table, key column
    bool alvoLegivel = true;    // the users' table only once the full reload emptied it
    bool substMineral = false;
    bool cascata = false;       // a statement was allowed to cascade into a child table
    bool escreveu = false;      // this statement wrote something already
    bool primeiraNoAlvo = false;
    void novaInstrucao() { escreveu = primeiraNoAlvo = false; }
};

// The lookups the service refreshes, which any line may read.
constexpr const char *kLegiveis[] = {"BB_GEOLOGO", "BB_CENTRO_CUSTO", "PET_BB_PETROGRAFO", "BB_TIPOS_ROCHA",
                                     "BV_BB_BASE_CARTOGRAFICA", "BB_SUBST_MINERAL"};

// Functions whose result may be much larger than what the line wrote.
constexpr const char *kFuncoesRecusadas[] = {"zeroblob", "randomblob", "printf", "format", "replace", "hex", "unhex",
                                             "concat", "concat_ws", "group_concat", "string_agg",
                                             "json_group_array", "json_group_object", "load_extension",
                                             "fts3_tokenizer"};

bool legivel(const Autorizacao &a, const char *tabela, const char *coluna)
{
    if (qstricmp(tabela, a.tabela.constData()) == 0)
        return a.alvoLegivel;
    for (const char *t : kLegiveis)
        if (qstricmp(tabela, t) == 0)
            return true;
    if (coluna)
        for (const auto &[t, c] : a.chaves)
            if (qstricmp(tabela, t.constData()) == 0 && qstricmp(coluna, c.constData()) == 0)
                return true;
    return false;
}

int autoriza(void *contexto, int acao, const char *a3, const char *a4, const char *banco, const char *)
{
    auto *a = static_cast<Autorizacao *>(contexto);
    switch (acao) {
    case SQLITE_SELECT:
        return SQLITE_OK;
    case SQLITE_READ:
        // A table read for its rows alone (count(*)) comes without a column and a schema.
        return a3 && (!banco || qstrcmp(banco, "main") == 0) && legivel(*a, a3, a4) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION:
        if (!a4)
            return SQLITE_DENY;
        for (const char *f : kFuncoesRecusadas)
            if (qstricmp(a4, f) == 0)
                return SQLITE_DENY;
        return SQLITE_OK;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: {
        if (!a3 || !banco || qstrcmp(banco, "main") != 0)
            return SQLITE_DENY;
        const bool alvo = qstricmp(a3, a->tabela.constData()) == 0
            || (a->substMineral && qstricmp(a3, kSubstMineral.data()) == 0);
        if (!a->escreveu) {
            a->escreveu = true;
            a->primeiraNoAlvo = alvo;
        }
        if (alvo)
            return SQLITE_OK;
        if (acao == SQLITE_UPDATE && a->primeiraNoAlvo && a4)
            for (const auto &[filha, coluna] : a->cascatas)
                if (qstricmp(a3, filha.constData()) == 0 && qstricmp(a4, coluna.constData()) == 0) {
                    a->cascata = true;
                    return SQLITE_OK;
                }
        return SQLITE_DENY;
    }
    default:
        // SQLITE_RECURSIVE among them: a recursive query can make rows without end.
        return SQLITE_DENY;
    }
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

// The longest row a cascade from the table may rewrite: SQLite's length
// limit bounds whole rows too, and an outcrop's description has no limit of
// its own. Values stored as text are counted in bytes, with room for the
// row's header.
qint64 maiorLinhaCascata(db::Connection &cn, const std::vector<Referencia> &refs)
{
    qint64 maior = 0;
    QStringList vistas;
    for (const Referencia &r : refs) {
        if (!r.cascata || vistas.contains(r.filha, Qt::CaseInsensitive))
            continue;
        vistas << r.filha;
        QStringList partes;
        auto st = cn.query(QStringLiteral("SELECT name FROM pragma_table_info(?1)"), {r.filha});
        while (st.next())
            partes << QStringLiteral("coalesce(length(CAST(%1 AS BLOB)), 0) + 9").arg(identificador(st.text(0)));
        if (partes.isEmpty())
            continue;
        const auto v = cn.scalar(QStringLiteral("SELECT max(%1) FROM main.%2").arg(partes.join(QStringLiteral(" + ")),
                                                                                    identificador(r.filha)));
        if (v && v->isValid())
            maior = std::max(maior, v->toLongLong() + 9);
    }
    return maior;
}

// While a file's lines run: no value (or row) longer than the bound, and the
// file may not grow past what it held by more than the allowance. Both are
// settings of the connection, put back when the guard goes.
class LimitesLinhas {
public:
    // Returns the length limit the connection had.
    int aplica(db::Connection &cn, int comprimento)
    {
        Antes a{&cn, sqlite3_limit(cn.handle(), SQLITE_LIMIT_LENGTH, -1), 0};
        const qint64 paginas = cn.scalar(QStringLiteral("PRAGMA main.page_count"))->toLongLong();
        const qint64 tamanhoPagina = cn.scalar(QStringLiteral("PRAGMA main.page_size"))->toLongLong();
        a.maxPaginas = cn.scalar(QStringLiteral("PRAGMA main.max_page_count"))->toLongLong();
        m_antes.push_back(a);
        cn.exec(QStringLiteral("PRAGMA main.max_page_count = %1")
                    .arg(paginas + kCrescimentoMaximoBanco / std::max<qint64>(tamanhoPagina, 512)));
        sqlite3_limit(cn.handle(), SQLITE_LIMIT_LENGTH, comprimento);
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
    Autorizacao autorizacao;
    std::unique_ptr<db::Prazo> prazo;
    int comprimentoAnterior = 0;   // the connection's own length limit
    bool cascataMedida = false;    // the limit was raised for the rows a cascade rewrites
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

// A key update about to cascade into local rows longer than the bound on
// values: the bound rises to the longest of them (measured once, outside
// the authorizer and the bound), for they are the geologist's, not the file's.
void medeCascata(Banco &b)
{
    if (!b.autorizacao.cascata || b.cascataMedida)
        return;
    b.cascataMedida = true;
    sqlite3 *bd = b.cn->handle();
    sqlite3_set_authorizer(bd, nullptr, nullptr);
    sqlite3_limit(bd, SQLITE_LIMIT_LENGTH, b.comprimentoAnterior);
    const qint64 maior = maiorLinhaCascata(*b.cn, b.refs);
    sqlite3_limit(bd, SQLITE_LIMIT_LENGTH,
                  int(std::clamp<qint64>(maior, kLimiteValorLinha, std::max(b.comprimentoAnterior, kLimiteValorLinha))));
    sqlite3_set_authorizer(bd, &autoriza, &b.autorizacao);
}

// Runs one line; false with the reason when it is refused or fails.
bool executaLinha(Banco &b, std::string_view linha, QString &motivo)
{
    sqlite3 *bd = b.cn->handle();
    Autorizacao &autorizacao = b.autorizacao;
    autorizacao.novaInstrucao();
    sqlite3_stmt *st = nullptr;
    const char *resto = nullptr;
    const char *fim = linha.data() + linha.size();
    if (sqlite3_prepare_v2(bd, linha.data(), int(linha.size()), &st, &resto) != SQLITE_OK) {
        motivo = QString::fromUtf8(sqlite3_errmsg(bd));
        return false;
    }
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt *)> guarda(st, &sqlite3_finalize);
    // Whatever follows the statement must be blanks or comments.
    while (resto && resto < fim) {
        sqlite3_stmt *outro = nullptr;
        const char *depois = nullptr;
        autorizacao.novaInstrucao();
        const int rc = sqlite3_prepare_v2(bd, resto, int(fim - resto), &outro, &depois);
        if (outro)
            sqlite3_finalize(outro);
        if (rc != SQLITE_OK || outro) {
            motivo = QStringLiteral("mais de uma instrução na linha");
            return false;
        }
        if (depois <= resto)
            break;
        resto = depois;
    }
    if (!st)
        return true;
    // A table-update line exists to change the table: a bare read (or a
    // WITH ... SELECT) only costs time.
    if (sqlite3_stmt_readonly(st)) {
        motivo = QStringLiteral("linha sem escrita");
        return false;
    }
    medeCascata(b);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        motivo = QString::fromUtf8(sqlite3_errmsg(bd));
        return false;
    }
    return true;
}

bool ehArquivoMapaAtualizacao(const QString &caminho)
{
    return QFileInfo(caminho).absoluteFilePath()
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

class Aplicacao {
public:
    Aplicacao(const QString &tabela, const CaptionProgresso &progresso, QDeadlineTimer prazo)
        : m_tabela(tabela), m_progresso(progresso), m_prazo(prazo)
    {
    }
    ResultadoAplicacao executa(const QString &caminho, std::vector<Banco> &bancos, bool recargaTotal);
    bool esgotado() const { return m_esgotado; }
    // Before anything else runs on the connections (restoring a setting,
    // the rollback, the commit): once passed, the deadline would stop it too.
    void tiraPrazos(std::vector<Banco> &bancos)
    {
        for (Banco &b : bancos)
            if (b.prazo) {
                m_esgotado = m_esgotado || b.prazo->esgotado();
                b.prazo.reset();
            }
    }

private:
    ResultadoAplicacao falha(int linha, const QString &motivo) { return {false, linha, motivo}; }
    void mostra(const QString &caption)
    {
        if (m_progresso)
            m_progresso(caption);
    }

    QString m_tabela;
    const CaptionProgresso &m_progresso;
    QDeadlineTimer m_prazo;
    bool m_esgotado = false;
};

ResultadoAplicacao Aplicacao::executa(const QString &caminho, std::vector<Banco> &bancos, bool recargaTotal)
{
    if (!nomeSimples(m_tabela))
        return falha(0, QStringLiteral("nome de tabela inválido"));
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        return falha(0, arquivo.errorString());
    const QByteArray texto = cp1252ParaUtf8(arquivo.readAll());
    arquivo.close();
    const std::vector<std::string_view> linhas = divideLinhas(texto);
    const bool mapa = ehArquivoMapaAtualizacao(caminho);

    int total = 0;
    if (mapa) {
        total = linhas.empty() ? 0 : leCabecalho(linhas.front());
        if (total == 0)
            return falha(1, QStringLiteral("cabeçalho inválido"));
    }
    const bool usuarios = m_tabela.compare(QLatin1String("bv_usuarios"), Qt::CaseInsensitive) == 0;

    for (Banco &b : bancos) {
        if (!b.cn->isOpen())
            return falha(0, QStringLiteral("banco de dados não conectado"));
        if (!b.cn->hasTable(m_tabela) && !b.cn->scalar(QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE"), {m_tabela}))
            return falha(0, QStringLiteral("tabela ausente"));
        b.refs = referencias(*b.cn, m_tabela);
        b.autorizacao.tabela = m_tabela.toUtf8();
        b.autorizacao.alvoLegivel = recargaTotal || !usuarios;
        for (const Referencia &r : b.refs)
            if (r.cascata)
                b.autorizacao.cascatas.emplace_back(r.filha.toUtf8(), r.colunaFilha.toUtf8());
        QStringList alvos{m_tabela};
        if (b.recMin)
            alvos << QString::fromLatin1(kSubstMineral.data(), qsizetype(kSubstMineral.size()));
        b.autorizacao.chaves = colunasDeChave(*b.cn, alvos);
    }
    // A clear password stays in memory until it is hashed: no page of the
    // users table is written to the file before the commit.
    struct Derrame {
        db::Connection *cn = nullptr;
        ~Derrame()
        {
            if (cn && cn->isOpen())
                try { cn->exec(QStringLiteral("PRAGMA cache_spill = ON")); } catch (...) {}
        }
    } derrame;
    if (usuarios) {
        for (Banco &b : bancos)
            if (b.cn == &cnPrincipal) {
                derrame.cn = b.cn;
                b.cn->exec(QStringLiteral("PRAGMA cache_spill = OFF"));
            }
    }

    // Put back after the deadlines are gone (declared first, undone last).
    LimitesLinhas limites;
    struct SemPrazo {
        Aplicacao &a;
        std::vector<Banco> &bancos;
        ~SemPrazo() { a.tiraPrazos(bancos); }
    } semPrazo{*this, bancos};
    for (Banco &b : bancos) {
        b.transacao.emplace(*b.cn);
        b.prazo = std::make_unique<db::Prazo>(*b.cn, m_prazo);
        // Relations are checked at the commit, after the lines refilled the
        // lookup, not at each statement.
        b.cn->exec(QStringLiteral("PRAGMA defer_foreign_keys = ON"));
        if (recargaTotal) {
            if (!b.refs.empty()) {
                b.cn->exec(QStringLiteral("DROP TABLE IF EXISTS ") + kAnteriores);
                b.cn->exec(QStringLiteral("CREATE TABLE %1 AS SELECT * FROM main.%2").arg(kAnteriores, identificador(m_tabela)));
            }
            b.cn->exec(QStringLiteral("DELETE FROM main.") + identificador(m_tabela));
        }
    }

    struct Guarda {
        std::vector<Banco> &bancos;
        ~Guarda()
        {
            for (Banco &b : bancos)
                if (b.cn->isOpen())
                    sqlite3_set_authorizer(b.cn->handle(), nullptr, nullptr);
        }
    } guarda{bancos};
    for (Banco &b : bancos) {
        b.comprimentoAnterior = limites.aplica(*b.cn, kLimiteValorLinha);
        sqlite3_set_authorizer(b.cn->handle(), &autoriza, &b.autorizacao);
    }

    int passo = mapa ? passoProgresso(total) : 0;
    int contagem = 0;
    int instrucoes = 0;
    QString motivo;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const int n = int(i) + 1;
        const std::string_view linha = linhas[i];
        if (mapa) {
            if (n == 1)
                continue;
            if (n == total) {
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
        for (Banco &b : bancos) {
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
    for (Banco &b : bancos)
        sqlite3_set_authorizer(b.cn->handle(), nullptr, nullptr);
    limites.restaura();
    if (instrucoes == 0)
        return falha(0, QStringLiteral("arquivo sem instruções"));

    for (Banco &b : bancos) {
        if (recargaTotal)
            mantemReferenciadas(b, m_tabela);
        if (usuarios && b.cn == &cnPrincipal) {
            // Within the file's deadline: a reply too large to hash in time
            // is refused whole, like any late file.
            int pendentes = 0;
            protegeSenhasUsuarios(*b.cn, m_prazo, &pendentes);
            if (pendentes > 0) {
                m_esgotado = true;
                return falha(0, QStringLiteral("%1 senhas sem hash no prazo").arg(pendentes));
            }
        }
        int pendentes = 0, maximo = 0;
        sqlite3_db_status(b.cn->handle(), SQLITE_DBSTATUS_DEFERRED_FKS, &pendentes, &maximo, 0);
        if (pendentes > 0)
            return falha(0, QStringLiteral("registros locais perderiam a referência"));
    }
    // The commit itself is never interrupted.
    tiraPrazos(bancos);
    for (Banco &b : bancos) {
        b.transacao->commit();
        b.transacao.reset();
    }
    return {true, 0, {}};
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
    std::vector<Banco> bancos;
    bancos.reserve(3);
    if (principal)
        bancos.push_back({&cnPrincipal, false, {}, {}, {}, {}});
    if (recMin)
        bancos.push_back({&cnRecMin, true, {}, {}, {}, {}});
    if (petrografia)
        bancos.push_back({&cnPetrografia, false, {}, {}, {}, {}});
    ResultadoAplicacao r;
    Aplicacao a(tabela, progresso, prazo);
    try {
        r = a.executa(caminho, bancos, recargaTotal);
    } catch (const db::DbError &e) {
        r = {false, 0, e.message()};
    } catch (const std::exception &e) {
        r = {false, 0, QString::fromLocal8Bit(e.what())};
    }
    a.tiraPrazos(bancos);
    if (a.esgotado()) {
        r.aplicada = false;
        r.tempoEsgotado = true;
        r.motivo = QStringLiteral("tempo de aplicação esgotado (") + r.motivo + QLatin1Char(')');
    }
    // Uncommitted transactions roll back here, before the file goes.
    bancos.clear();
    QFile::remove(caminho);
    return r;
}
