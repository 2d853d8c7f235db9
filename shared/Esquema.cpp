#include "Esquema.h"

#include "Conexoes.h"
#include "Mensagens.h"
#include "PastaPrograma.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <sqlite3.h>
#include <stdexcept>

// Schema names and table names reach the SQL text as quoted identifiers: they
// come from sqlite_master, never from what a user typed.

namespace {

QString q(const QString &nome)
{
    QString n = nome;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

struct Objeto {
    QString tipo, nome, tabela, sql;
};

struct Coluna {
    QString nome, tipo, padrao;
    bool naoNulo = false;
    bool chave = false;
    bool temPadrao = false;
};

// Foreign keys switched off for the connection (outside any transaction, where
// SQLite ignores the pragma) and restored when the guard goes.
class ChavesDesligadas {
public:
    explicit ChavesDesligadas(db::Connection &cn) : m_cn(cn)
    {
        m_antes = cn.scalar(QStringLiteral("PRAGMA foreign_keys"))->toInt() != 0;
        cn.exec(QStringLiteral("PRAGMA foreign_keys=OFF"));
    }
    ~ChavesDesligadas()
    {
        try {
            if (m_antes && m_cn.isOpen())
                m_cn.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        } catch (...) {
        }
    }

private:
    db::Connection &m_cn;
    bool m_antes = true;
};

class Comparacao {
public:
    explicit Comparacao(db::Connection &cn) : m_cn(cn) {}

    QStringList executa()
    {
        const auto modelo = objetos(QStringLiteral("modelo"));
        auto atual = porNome(objetos(QStringLiteral("main")));

        for (const Objeto &t : modelo) {
            if (t.tipo != QLatin1String("table"))
                continue;
            if (!atual.contains(t.nome.toUpper())) {
                criaTabela(t);
                continue;
            }
            // A column whose declared type changed takes the new affinity
            // only in a new table: the copy converts the stored values.
            if (chaves(QStringLiteral("main"), t.nome) != chaves(QStringLiteral("modelo"), t.nome)
                || tiposMudaram(t)) {
                refaz(t);
                continue;
            }
            if (!acrescentaColunas(t))
                refaz(t);
        }

        // Indexes, views and triggers after the tables; a rebuilt table lost its own.
        atual = porNome(objetos(QStringLiteral("main")));
        for (const QString tipo : {QStringLiteral("index"), QStringLiteral("view"), QStringLiteral("trigger")}) {
            for (const Objeto &o : modelo) {
                if (o.tipo != tipo)
                    continue;
                const auto it = atual.constFind(o.nome.toUpper());
                if (it != atual.cend() && it->sql.simplified() == o.sql.simplified())
                    continue;
                if (it != atual.cend())
                    m_cn.exec(QStringLiteral("DROP %1 main.%2").arg(it->tipo.toUpper(), q(it->nome)));
                m_cn.exec(o.sql);
                m_alteracoes << tipo + QLatin1Char(' ') + o.nome;
            }
        }

        // Only the tables made here: an old violation elsewhere is not this upgrade's to judge.
        for (const QString &t : m_verificar) {
            db::Statement st = m_cn.query(QStringLiteral("PRAGMA main.foreign_key_check(%1)").arg(q(t)));
            if (st.next())
                throw db::DbError(SQLITE_CONSTRAINT_FOREIGNKEY,
                                  QStringLiteral("FOREIGN KEY constraint failed: %1 (rowid %2) -> %3")
                                      .arg(st.text(0), st.text(1), st.text(2)));
        }
        return m_alteracoes;
    }

private:
    QList<Objeto> objetos(const QString &esquema)
    {
        QList<Objeto> lista;
        db::Statement st = m_cn.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM %1.sqlite_master "
                                                     "WHERE sql IS NOT NULL AND substr(name, 1, 7) <> 'sqlite_' "
                                                     "AND name <> ?1 COLLATE NOCASE ORDER BY rowid")
                                          .arg(esquema),
                                      {kTabelaAssinatura});
        while (st.next())
            lista << Objeto{st.text(0), st.text(1), st.text(2), st.text(3)};
        return lista;
    }

    static QHash<QString, Objeto> porNome(const QList<Objeto> &lista)
    {
        QHash<QString, Objeto> h;
        for (const Objeto &o : lista)
            h.insert(o.nome.toUpper(), o);
        return h;
    }

    QList<Coluna> colunas(const QString &esquema, const QString &tabela)
    {
        QList<Coluna> lista;
        db::Statement st = m_cn.query(
            QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?1, ?2)"),
            {tabela, esquema});
        while (st.next()) {
            Coluna c;
            c.nome = st.text(0);
            c.tipo = st.text(1);
            c.naoNulo = st.int64(2) != 0;
            c.temPadrao = !st.isNull(3);
            c.padrao = st.text(3);
            c.chave = st.int64(4) != 0;
            lista << c;
        }
        return lista;
    }

    bool tiposMudaram(const Objeto &t)
    {
        QHash<QString, QString> atuais;
        for (const Coluna &c : colunas(QStringLiteral("main"), t.nome))
            atuais.insert(c.nome.toUpper(), c.tipo.simplified().toUpper());
        for (const Coluna &c : colunas(QStringLiteral("modelo"), t.nome)) {
            const auto it = atuais.constFind(c.nome.toUpper());
            if (it != atuais.constEnd() && *it != c.tipo.simplified().toUpper())
                return true;
        }
        return false;
    }

    // Each foreign key as one comparable text, in a stable order.
    QStringList chaves(const QString &esquema, const QString &tabela)
    {
        QMap<qint64, QStringList> porId;
        db::Statement st = m_cn.query(QStringLiteral("SELECT id, \"table\", \"from\", \"to\", on_update, on_delete "
                                                     "FROM pragma_foreign_key_list(?1, ?2) ORDER BY id, seq"),
                                      {tabela, esquema});
        while (st.next()) {
            QStringList &partes = porId[st.int64(0)];
            if (partes.isEmpty())
                partes << st.text(1).toUpper() << st.text(4).toUpper() << st.text(5).toUpper();
            partes << st.text(2).toUpper() + QLatin1Char('>') + st.text(3).toUpper();
        }
        QStringList lista;
        for (const QStringList &p : porId)
            lista << p.join(QLatin1Char('|'));
        lista.sort();
        return lista;
    }

    void criaTabela(const Objeto &t)
    {
        m_cn.exec(t.sql);
        m_cn.exec(QStringLiteral("INSERT INTO main.%1 SELECT * FROM modelo.%1").arg(q(t.nome)));
        m_alteracoes << QStringLiteral("table ") + t.nome;
        m_verificar << t.nome;
    }

    // False when a missing column cannot be added in place (part of the key,
    // or NOT NULL without a default): the table is rebuilt instead.
    bool acrescentaColunas(const Objeto &t)
    {
        QSet<QString> existentes;
        for (const Coluna &c : colunas(QStringLiteral("main"), t.nome))
            existentes.insert(c.nome.toUpper());
        QList<Coluna> faltam;
        for (const Coluna &c : colunas(QStringLiteral("modelo"), t.nome)) {
            if (existentes.contains(c.nome.toUpper()))
                continue;
            if (c.chave || (c.naoNulo && !c.temPadrao))
                return false;
            faltam << c;
        }
        for (const Coluna &c : faltam) {
            QString def = q(c.nome) + QLatin1Char(' ') + c.tipo;
            if (c.naoNulo)
                def += QStringLiteral(" NOT NULL");
            if (c.temPadrao)
                def += QStringLiteral(" DEFAULT ") + c.padrao;
            m_cn.exec(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2").arg(q(t.nome), def));
            m_alteracoes << QStringLiteral("column ") + t.nome + QLatin1Char('.') + c.nome;
        }
        return true;
    }

    // SQLite's procedure for a change ALTER TABLE cannot make: a new table
    // under a temporary name, the rows copied, the old one dropped and the new
    // one renamed (never the other way round, which would rewrite the
    // references of the child tables). Columns the old table has and the
    // template lacks are kept, and so is its AUTOINCREMENT counter.
    void refaz(const Objeto &t)
    {
        static const QRegularExpression nomeCriado(
            QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\"(?:[^\"]|\"\")+\"|\\[[^\\]]+\\]|`[^`]+`|[A-Za-z0-9_$]+)"),
            QRegularExpression::CaseInsensitiveOption);
        const auto m = nomeCriado.match(t.sql);
        if (!m.hasMatch())
            throw db::DbError(SQLITE_ERROR, QStringLiteral("definição não reconhecida: %1").arg(t.nome));
        const QString novo = t.nome + QStringLiteral("_esquema_novo");
        QString sql = t.sql;
        sql.replace(m.capturedStart(1), m.capturedLength(1), q(novo));

        const QList<Coluna> velhas = colunas(QStringLiteral("main"), t.nome);
        QSet<QString> doModelo;
        for (const Coluna &c : colunas(QStringLiteral("modelo"), t.nome))
            doModelo.insert(c.nome.toUpper());

        m_cn.exec(sql);
        QStringList lista;
        for (const Coluna &c : velhas) {
            if (!doModelo.contains(c.nome.toUpper()))
                m_cn.exec(QStringLiteral("ALTER TABLE main.%1 ADD COLUMN %2 %3").arg(q(novo), q(c.nome), c.tipo));
            lista << q(c.nome);
        }
        const QString cols = lista.join(QStringLiteral(", "));
        m_cn.exec(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %2 FROM main.%3").arg(q(novo), cols, q(t.nome)));

        std::optional<db::Value> contador;
        if (m_cn.hasTable(QStringLiteral("sqlite_sequence")))
            contador = m_cn.scalar(QStringLiteral("SELECT seq FROM main.sqlite_sequence WHERE name = ?1 COLLATE NOCASE"),
                                   {t.nome});

        // The old table's own indexes and triggers go with it; those the
        // template does not declare come back afterwards.
        QStringList proprios;
        {
            QSet<QString> nomesModelo;
            for (const Objeto &o : objetos(QStringLiteral("modelo")))
                nomesModelo.insert(o.nome.toUpper());
            db::Statement st = m_cn.query(QStringLiteral("SELECT name, sql FROM main.sqlite_master WHERE type IN "
                                                         "('index', 'trigger') AND sql IS NOT NULL "
                                                         "AND tbl_name = ?1 COLLATE NOCASE ORDER BY rowid"),
                                          {t.nome});
            while (st.next())
                if (!nomesModelo.contains(st.text(0).toUpper()))
                    proprios << st.text(1);
        }

        m_cn.exec(QStringLiteral("DROP TABLE main.%1").arg(q(t.nome)));
        m_cn.exec(QStringLiteral("ALTER TABLE main.%1 RENAME TO %2").arg(q(novo), q(t.nome)));
        if (contador && contador->isValid()) {
            m_cn.exec(QStringLiteral("UPDATE main.sqlite_sequence SET seq = max(seq, ?2) WHERE name = ?1"),
                      {t.nome, *contador});
            if (m_cn.changes() == 0)
                m_cn.exec(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?1, ?2)"),
                          {t.nome, *contador});
        }
        for (const QString &s : proprios)
            m_cn.exec(s);
        m_alteracoes << QStringLiteral("rebuilt ") + t.nome;
        m_verificar << t.nome;
    }

    db::Connection &m_cn;
    QStringList m_alteracoes;
    QStringList m_verificar;
};

} // namespace

QStringList atualizaEsquema(db::Connection &cn, const QString &nome, const QString &dirSql, const ComoParte &parte)
{
    // The program's own scripts' fingerprint was computed when it was
    // built: an up-to-date database costs the start no script read.
    const QString embutida = dirSql == kDirSqlEmbutido ? assinaturaEmbutida(nome) : QString();
    QString gravada;
    const bool lida = emParte(parte, [&] {
        if (const BancoEsquema *banco = bancoDoNome(nome))
            exigeTabelasDoSistema(cn, *banco);
        gravada = assinaturaGravada(cn);
    });
    if (!lida || (!embutida.isEmpty() && gravada == embutida))
        return {};
    const QStringList scripts = scriptsBanco(dirSql, nome);
    const QString assinatura = embutida.isEmpty() ? assinaturaEsquema(dirSql, scripts) : embutida;
    if (gravada == assinatura)
        return {};
    if (cn.inTransaction())
        throw db::DbError(SQLITE_MISUSE, QStringLiteral("A estrutura do banco não é atualizada dentro de uma transação."));

    // The model is this run's own file, made before the part that writes:
    // a wait for the shared file runs the comparison again, not the model.
    QTemporaryDir pasta;
    if (!pasta.isValid())
        throw db::DbError(SQLITE_CANTOPEN, QStringLiteral("sem pasta temporária para o modelo do banco"));
    const QString modelo = pasta.filePath(QStringLiteral("modelo.db"));
    criaBanco(modelo, scripts);

    QStringList alteracoes;
    emParte(parte, [&] {
        // Order matters: keys off before the attachment, the attachment
        // before the transaction; they are undone the other way round.
        ChavesDesligadas chaves(cn);
        db::Anexo anexo(cn, modelo, QStringLiteral("modelo"));
        db::Transaction t(cn);
        alteracoes = Comparacao(cn).executa();
        gravaAssinatura(cn, assinatura);
        t.commit();
    });
    return alteracoes;
}

void AtualizaEsquemas(const ComoParte &parte)
{
    const struct {
        db::Connection &cn;
        QString arquivo;
    } conexoes[] = {
        {cnPrincipal, kArquivoPrincipal},
        {cnPetrografia, kArquivoPetrografia},
        {cnRecMin, kArquivoRecMin},
    };
    for (const auto &c : conexoes) {
        if (!c.cn.isOpen())
            continue;
        for (const BancoEsquema &b : bancosEsquema()) {
            if (b.arquivo != c.arquivo)
                continue;
            try {
                atualizaEsquema(c.cn, b.nome, kDirSqlEmbutido, parte);
            } catch (const std::exception &e) {
                MsgErroSuporte(e, kFraseEsquema);
            }
        }
    }
}
