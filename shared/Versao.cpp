/*
 * Turns version texts into numbers and checks a published version text. It also answers whether a
 * version's update finished, from VERSAO_BREL on the main connection. A process-wide EstadoVersao
 * is reached through estadoVersao.
 */
#include "Versao.h"

#include "Conexoes.h"
#include "PastaPrograma.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <limits>

int AjustaNumeroVersao(int numero)
{
    // Two-digit numbers gain a zero. "4.1" becomes 41 and then 410, while "1.2.3" stays 123.
    return QString::number(numero).size() == 2 ? numero * 10 : numero;
}

std::optional<int> NumeroVersao(const QString &versao)
{
    QString s = versao.trimmed();
    s.remove(QLatin1Char('.'));
    bool ok = false;
    const int n = s.toInt(&ok);
    // Numbers outside qint16's range are refused, as is any text that, without its dots, is no
    // integer.
    if (!ok || n > std::numeric_limits<qint16>::max() || n < std::numeric_limits<qint16>::min())
        return std::nullopt;
    return AjustaNumeroVersao(n);
}

bool ColumnExists(const QString &arquivo, const QString &tabela, const QString &coluna)
{
    db::Connection cn;
    cn.open(caminhoPrograma(QStringLiteral("bd/") + arquivo));
    if (!cn.hasTable(tabela))
        throw db::DbError(1, QStringLiteral("no such table: %1").arg(tabela));
    return cn.hasColumn(tabela, coluna);
}

bool AtualizacaoConcluida(const QString &versao)
{
    QString v = versao;
    // A comma-separated version is looked up with dots.
    v.replace(QLatin1Char(','), QLatin1Char('.'));
    auto st = cnPrincipal.query(
        QStringLiteral("SELECT ATUALIZACAO_BEM_SUCEDIDA FROM VERSAO_BREL WHERE VERSAO = ?1"), {v});
    // With no row, the presence of the help folder decides. A NULL flag counts as done.
    if (!st.next())
        return DiretorioExiste(caminhoPrograma(QStringLiteral("help")));
    if (st.isNull(0))
        return true;
    return st.int64(0) != 0;
}

bool DiretorioExiste(const QString &caminho)
{
    return QFileInfo(caminho).isDir();
}

EstadoVersao &estadoVersao()
{
    static EstadoVersao estado;
    return estado;
}

bool VersaoBemFormada(const QString &versao)
{
    // Only digits and single dots, and a non-negative number.
    static const QRegularExpression forma(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    const std::optional<int> n = NumeroVersao(versao);
    return forma.match(versao).hasMatch() && n && *n >= 0;
}

std::optional<QString> VersaoPublicada(const QByteArray &conteudo)
{
    if (conteudo.size() > kLimiteArquivoVersao)
        return std::nullopt;
    const QString v = QString::fromLatin1(conteudo).trimmed();
    // At most 8 characters after trimming, read as Latin-1.
    if (v.size() > 8 || !VersaoBemFormada(v))
        return std::nullopt;
    return v;
}
