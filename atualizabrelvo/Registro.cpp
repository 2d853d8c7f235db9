/*
 * Records the installed server version in VERSAO_BREL inside one transaction. When VERSAO_INT is
 * missing, it adds the column and fills it for every row whose version parses. It inserts rows
 * only when the version has no row yet. An invalid version throws before the transaction opens.
 */
#include "Atualizador.h"

#include "Versao.h"

namespace {

const QString kVersaoBase = QStringLiteral("4.2");

} // namespace

QList<LinhaVersao> RegistraVersao(db::Connection &cn, const QString &versao)
{
    const std::optional<int> numero = NumeroVersao(versao);
    if (!numero)
        throw db::DbError(1, QStringLiteral("versão inválida: %1").arg(versao));

    // Any throw before commit leaves the table unchanged, as the header states.
    db::Transaction t(cn);
    if (!cn.hasColumn(QStringLiteral("VERSAO_BREL"), QStringLiteral("VERSAO_INT"))) {
        cn.exec(QStringLiteral("ALTER TABLE VERSAO_BREL ADD COLUMN VERSAO_INT INTEGER"));
        // Every row gets the number of its version, not only 4.21's.
        QStringList versoes;
        {
            auto st = cn.query(QStringLiteral("SELECT DISTINCT VERSAO FROM VERSAO_BREL WHERE VERSAO IS NOT NULL"));
            while (st.next())
                versoes << st.text(0);
        }
        // Rows whose VERSAO does not parse keep VERSAO_INT as NULL.
        for (const QString &v : versoes) {
            if (const auto n = NumeroVersao(v))
                cn.exec(QStringLiteral("UPDATE VERSAO_BREL SET VERSAO_INT = ?1 WHERE VERSAO = ?2"), {*n, v});
        }
    }

    QList<LinhaVersao> novas;
    const auto existe = [&cn](const QString &v) {
        return cn.scalar(QStringLiteral("SELECT 1 FROM VERSAO_BREL WHERE VERSAO = ?1"), {v}).has_value();
    };
    // A version already present adds nothing and returns an empty list.
    if (!existe(versao)) {
        // The base row marks 4.2's step done; for 4.2 itself it would hide
        // the step, so 4.2 gets only its own row.
        if (versao != kVersaoBase && !existe(kVersaoBase))
            novas.append({kVersaoBase, 1, *NumeroVersao(kVersaoBase)});
        // Example: "4.21" on a table without "4.2" adds ("4.2", 1, its number) and then ("4.21",
        // 0, its number); the 0 marks this version's step as still due.
        novas.append({versao, 0, *numero});
        for (const LinhaVersao &l : novas) {
            cn.exec(QStringLiteral("INSERT INTO VERSAO_BREL (VERSAO, ATUALIZACAO_BEM_SUCEDIDA, VERSAO_INT) "
                                   "VALUES (?1, ?2, ?3)"),
                    {l.versao, l.concluida, l.numero});
        }
    }
    t.commit();
    return novas;
}
