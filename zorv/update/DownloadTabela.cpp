#include "DownloadTabela.h"

#include "PastaPrograma.h"
#include "platform/Http.h"
#include "platform/Partilha.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

QString enderecoTabela(const QString &servico, const QString &pTabela)
{
    const QUrl base(servico.trimmed(), QUrl::StrictMode);
    const QString esquema = base.scheme().toLower();
    if (!base.isValid() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))
        || base.host().isEmpty() || !base.userInfo().isEmpty())
        return {};
    // Only scheme, host and port are taken from the settings; the path and
    // the query are the program's own.
    QUrl u;
    u.setScheme(esquema);
    u.setHost(base.host());
    u.setPort(base.port());
    u.setPath(QStringLiteral("/zorv/tarvell.atualiza_tabela_access"));
    u.setQuery(QStringLiteral("p_tabela=") + QString::fromLatin1(QUrl::toPercentEncoding(pTabela)));
    return u.toString(QUrl::FullyEncoded);
}

QString arquivoTabela(const QString &pTabela)
{
    return caminhoPrograma(QStringLiteral("update_bd/") + pTabela + QStringLiteral(".txt"));
}

namespace {

// An error page stored as a table file would be run as statements: a body
// that begins with "<" (after blanks) or is sent as HTML is not one.
bool pareceHtml(const QString &tipo, QFile &arquivo)
{
    if (tipo.trimmed().startsWith(QLatin1String("text/html"), Qt::CaseInsensitive))
        return true;
    if (!arquivo.seek(0))
        return true;
    const QByteArray inicio = arquivo.read(512).trimmed();
    return inicio.startsWith('<');
}

} // namespace

QString destinoDoBaixado(const QString &caminho)
{
    // ".<name>.<pid>-<random>.novo" beside <name> (partilha::criaArquivoProprio)
    const QFileInfo info(caminho);
    const QString nome = info.fileName();
    static const QRegularExpression proprio(QStringLiteral("^\\.(.+)\\.[0-9]+-[0-9a-f]+\\.novo$"));
    const QRegularExpressionMatch m = proprio.match(nome);
    if (!m.hasMatch())
        return info.absoluteFilePath();
    return info.absoluteDir().filePath(m.captured(1));
}

ResultadoDownload BaixaArquivoUrl(const QString &url, const QString &destino, ClienteHttp &cliente, QString &baixado)
{
    baixado.clear();
    // A folder made here is another user's to use too.
    if (partilha::criaPasta(QFileInfo(destino).absolutePath()) != 0)
        return ResultadoDownload::Falhou;
    // The group's bits, never others', from its making: a user outside the
    // group never opens it, so never holds a descriptor the passwords of
    // bv_usuarios arrive through.
    QString proprio;
    if (partilha::criaArquivoProprio(destino, proprio, partilha::Uso::Reservado) != 0)
        return ResultadoDownload::Falhou;
    QFile arquivo(proprio);
    if (!arquivo.open(QIODevice::ReadWrite | QIODevice::ExistingOnly)) {
        QFile::remove(proprio);
        return ResultadoDownload::Falhou;
    }

    const ResultadoHttp r = cliente.baixa(url, arquivo);
    ResultadoDownload resultado = ResultadoDownload::Baixado;
    if (r.falha == FalhaHttp::Conexao || r.falha == FalhaHttp::TempoEsgotado)
        resultado = ResultadoDownload::ServicoInacessivel;
    else if (!r.ok() || r.status != 200 || r.recebidos == 0 || !arquivo.flush() || pareceHtml(r.tipo, arquivo))
        resultado = ResultadoDownload::Falhou;
    arquivo.close();
    if (resultado != ResultadoDownload::Baixado)
        QFile::remove(proprio);
    else
        baixado = proprio;
    return resultado;
}
