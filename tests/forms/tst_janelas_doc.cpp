// The table of windows in docs/janelas.md ("Where each window lives") and
// the code name the same windows: a window added to the code without its
// row, a row left behind by a window that is gone or moved, or a row whose
// file does not declare its window fails here.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {

const QString kRaiz = QStringLiteral(BRELVO_FONTES);

struct Linha {
    QString arquivo;
    QString declarada;
};

QString le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The rows of the table under "## Where each window lives".
QHash<QString, Linha> tabelaDoc()
{
    QHash<QString, Linha> r;
    const QString texto = le(kRaiz + QStringLiteral("/docs/janelas.md"));
    const qsizetype inicio = texto.indexOf(QStringLiteral("## Where each window lives"));
    if (inicio < 0)
        return r;
    const QRegularExpression linha(QStringLiteral(R"(^\| `(\w+)` \| ([^ |]+) \| (.+?) \|$)"),
                                   QRegularExpression::MultilineOption);
    const qsizetype fim = texto.indexOf(QStringLiteral("\n## "), inicio + 1);
    const QString secao = texto.mid(inicio, fim < 0 ? -1 : fim - inicio);
    for (auto it = linha.globalMatch(secao); it.hasNext();) {
        const auto m = it.next();
        r.insert(m.captured(1), {m.captured(2), m.captured(3)});
    }
    return r;
}

// Every window the code declares: a class frm... defined with a base (a
// template is a family, not a window) or a using frm... = alias, in the
// headers of the two programs. Name -> header, relative to the source root.
QHash<QString, QString> janelasDoCodigo()
{
    QHash<QString, QString> r;
    const QRegularExpression classe(QStringLiteral(R"(^(template\s*<[^\n]*>\s*\n)?class (frm\w+)\s*(?:final\s*)?:)"),
                                    QRegularExpression::MultilineOption);
    const QRegularExpression alias(QStringLiteral(R"(^using (frm\w+) =)"), QRegularExpression::MultilineOption);
    for (const QString &pasta : {QStringLiteral("zorv"), QStringLiteral("atualizabrelvo")}) {
        QDirIterator it(kRaiz + QLatin1Char('/') + pasta, {QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            const QString relativo = QDir(kRaiz).relativeFilePath(caminho);
            const QString texto = le(caminho);
            for (auto m = classe.globalMatch(texto); m.hasNext();) {
                const auto c = m.next();
                if (c.captured(1).isEmpty())
                    r.insert(c.captured(2), relativo);
            }
            for (auto m = alias.globalMatch(texto); m.hasNext();)
                r.insert(m.next().captured(1), relativo);
        }
    }
    return r;
}

} // namespace

class TstJanelasDoc : public QObject {
    Q_OBJECT
    QHash<QString, Linha> m_doc;
    QHash<QString, QString> m_codigo;

private slots:
    void initTestCase()
    {
        m_doc = tabelaDoc();
        m_codigo = janelasDoCodigo();
        // Both sides were read: a renamed heading or folder would otherwise
        // leave two empty sets that agree.
        QVERIFY2(m_doc.size() >= 80, qPrintable(QString::number(m_doc.size())));
        QVERIFY2(m_codigo.size() >= 80, qPrintable(QString::number(m_codigo.size())));
    }

    // Every window of the code has its row, naming the header that declares it.
    void codigoNaTabela()
    {
        QStringList faltam, outroArquivo;
        for (auto it = m_codigo.cbegin(); it != m_codigo.cend(); ++it) {
            if (!m_doc.contains(it.key()))
                faltam << it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')');
            else if (m_doc.value(it.key()).arquivo != it.value())
                outroArquivo << it.key() + QStringLiteral(": ") + m_doc.value(it.key()).arquivo + QStringLiteral(" != ")
                                    + it.value();
        }
        faltam.sort();
        QVERIFY2(faltam.isEmpty(), qPrintable(QStringLiteral("sem linha em docs/janelas.md: ") + faltam.join(", ")));
        QVERIFY2(outroArquivo.isEmpty(), qPrintable(outroArquivo.join(", ")));
    }

    // Every row names a window the code declares, in the file and the way the
    // row says.
    void tabelaNoCodigo()
    {
        QStringList sobram, malDeclaradas;
        for (auto it = m_doc.cbegin(); it != m_doc.cend(); ++it) {
            if (!m_codigo.contains(it.key())) {
                sobram << it.key();
                continue;
            }
            const QString texto = le(kRaiz + QLatin1Char('/') + it.value().arquivo);
            const QString decl = it.value().declarada;
            bool confere = false;
            if (decl == QStringLiteral("own file"))
                confere = QFileInfo(it.value().arquivo).baseName() == it.key() && texto.contains(QStringLiteral("class ") + it.key());
            else if (decl.startsWith(QLatin1Char('`')) && decl.endsWith(QLatin1Char('`')))
                confere = texto.contains(decl.mid(1, decl.size() - 2));
            if (!confere)
                malDeclaradas << it.key() + QStringLiteral(": ") + decl;
        }
        sobram.sort();
        QVERIFY2(sobram.isEmpty(), qPrintable(QStringLiteral("na tabela, não no código: ") + sobram.join(", ")));
        QVERIFY2(malDeclaradas.isEmpty(), qPrintable(malDeclaradas.join(", ")));
    }
};

QTEST_MAIN(TstJanelasDoc)
#include "tst_janelas_doc.moc"
